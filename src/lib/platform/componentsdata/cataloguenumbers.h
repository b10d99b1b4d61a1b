#pragma once

#include <QtGlobal>

// The catalogue numbers the code relies on, each named once. The catalogue (data/catalogue) defines
// them; the code only needs to name the few whose meaning it depends on. A number with two meanings (a
// Part and a mode property, a mode and a property) has one name in each group.
namespace ComponentsData {

// Parts: the kind of a component in the tree, or of a logical element of the panel.
namespace Parts {
inline constexpr qint32 None = 0;                  // no Part (the empty type)
inline constexpr qint32 CallPoints = 6;            // symbol group: the call points
inline constexpr qint32 NeverAdjacent = 7;         // symbol group: elements never adjacent on a branch
inline constexpr qint32 NeverOnBranch = 8;         // symbol group: elements never placed on a branch
inline constexpr qint32 System = 16;               // a fire alarm system
inline constexpr qint32 Cluster = 17;              // a cluster of systems
inline constexpr qint32 Node = 32;                 // a control panel node
inline constexpr qint32 Cabinet = 48;              // a cabinet of a node
inline constexpr qint32 OperatorPanel = 64;        // an operator panel
inline constexpr qint32 FireControlPanel = 65;     // a fire brigade control panel
inline constexpr qint32 Printer = 73;              // a printer
inline constexpr qint32 MountingRail = 80;         // a mounting rail
inline constexpr qint32 MountingRailShort = 81;    // a short mounting rail
inline constexpr qint32 DinRail = 82;              // a DIN rail
inline constexpr qint32 RailBaseBoard = 83;        // a rail base board
inline constexpr qint32 RailSupport = 84;          // a rail support
inline constexpr qint32 RailBus = 85;              // a rail bus
inline constexpr qint32 Module = 96;               // a plug-in module
inline constexpr qint32 Submodule = 97;            // a submodule of a module or a line element
inline constexpr qint32 Port = 112;                // a port of a module, submodule or line element
inline constexpr qint32 PowerSupply = 128;         // a power supply
inline constexpr qint32 PowerModule = 129;         // a power-supply module
inline constexpr qint32 Battery = 144;             // a battery
inline constexpr qint32 LinkModule = 160;          // a node link module
inline constexpr qint32 LineElement = 176;         // an addressable device on a detection line
inline constexpr qint32 Accessory = 184;           // an accessory of a line element
inline constexpr qint32 DeviceVersion = 185;       // a device version (no class of its own)
inline constexpr qint32 ConventionalElement = 224; // a device on a conventional line
inline constexpr qint32 Cable = 240;               // a cable
inline constexpr qint32 DlPort = 257;              // panel element: an addressable detection line
inline constexpr qint32 ClPort = 258;              // panel element: a conventional detection line
inline constexpr qint32 DetectionZone = 259;       // panel element: a detection zone
inline constexpr qint32 OutputsGroup = 260;        // panel element: an output group
inline constexpr qint32 InputPort = 261;           // panel element: an input
inline constexpr qint32 OutputPort = 262;          // panel element: an output
inline constexpr qint32 Schedule = 263;            // panel element: a schedule
inline constexpr qint32 ScheduledTask = 264;       // panel element: a scheduled task
inline constexpr qint32 Criterion = 265;           // panel element: a criterion
inline constexpr qint32 AlarmVariant = 267;        // panel element: an alarm variant
inline constexpr qint32 Scenario = 268;            // panel element: a scenario
inline constexpr qint32 UserButton = 269;          // panel element: a user button
inline constexpr qint32 ModuleInputPort = 513;     // panel element: an input of a module
inline constexpr qint32 ModuleOutputPort = 514;    // panel element: an output of a module
inline constexpr qint32 UniversalPort = 515;       // panel element: a universal input/output
inline constexpr qint32 LineElementRef = 516;      // panel element: a line element
inline constexpr qint32 LineElementStateRef = 517; // panel element: the state of a line element
inline constexpr qint32 DevicesState = 518;        // panel element: a devices state
} // namespace Parts

// Symbols: the concrete product of a Part, grouped by the Part they belong to.
namespace Symbols {
inline constexpr qint32 NoSymbol = 4096;  // no Symbol (the empty type)
inline constexpr qint32 AnySymbol = 4099; // in a search by Part and Symbol: any Symbol; never a real one

namespace System {
inline constexpr qint32 AnyType = 4097;           // SYS-?: a system whose type is still to be chosen
inline constexpr qint32 Old = 4098;               // SYS-OLD: the system type of old projects
inline constexpr qint32 Sys9900 = 8192;           // SYS-9900: the current addressable system
inline constexpr qint32 K8800SharedLimits = 8239; // K8800: the line limits shared by the K8800 types
inline constexpr qint32 K8800_64 = 8240;          // K8800-64
inline constexpr qint32 K8800_128 = 8241;         // K8800-128
inline constexpr qint32 K8800_256 = 8242;         // K8800-256
inline constexpr qint32 K8800_1L = 8243;          // K8800-1L
inline constexpr qint32 K8800_2L = 8244;          // K8800-2L
} // namespace System

namespace Node {
inline constexpr qint32 Standard = 4098; // Node: the standard node
inline constexpr qint32 NodeC = 12289;   // Node C: compact node in one cabinet
} // namespace Node

namespace Cabinet {
inline constexpr qint32 Cab600 = 4112; // CAB-600: supply, batteries and rails
inline constexpr qint32 CabWpo = 4114; // CAB-WPO: the cabinet of the remote operator panels
} // namespace Cabinet

namespace OperatorPanel {
inline constexpr qint32 Op7 = 4192;       // OP-7: a remote operator panel
inline constexpr qint32 NodePanel = 4194; // PANEL: the node's own operator panel
} // namespace OperatorPanel

namespace MountingRail {
inline constexpr qint32 Mr8 = 4144; // MR-8
} // namespace MountingRail

namespace DinRail {
inline constexpr qint32 Din12 = 4146; // DIN-12
} // namespace DinRail

namespace Module {
inline constexpr qint32 Qhe2 = 4368;   // QHE-2: line module, 2 addressable loops
inline constexpr qint32 Qhe4 = 4369;   // QHE-4: line module, 4 addressable loops
inline constexpr qint32 Qbn8 = 4370;   // QBN-8: input module, 8 supervised inputs
inline constexpr qint32 Qfo8 = 4371;   // QFO-8: output module, 8 relay outputs
inline constexpr qint32 Qfa4 = 4372;   // QFA-4: sounder line module, 4 monitored outputs
inline constexpr qint32 Qje8 = 4373;   // QJE-8: conventional line module, 8 lines
inline constexpr qint32 Qja4 = 4374;   // QJA-4: control output module, 4 outputs
inline constexpr qint32 Qhv = 4375;    // QHV: power supervision module
inline constexpr qint32 Qhe8 = 12560;  // QHE-8: line module, 8 addressable loops
inline constexpr qint32 Qru16 = 12561; // QRU-16: universal module, 16 universal inputs/outputs
inline constexpr qint32 Qb = 12562;    // QB: Modbus interface module
inline constexpr qint32 Qpr = 12563;   // QPR: printer interface module
inline constexpr qint32 Kfw7k = 12564; // KFW7K: fire brigade interface module
inline constexpr qint32 Qhe16 = 20752; // QHE-16: line module, 16 addressable loops
} // namespace Module

namespace Submodule {
inline constexpr qint32 Wyr7700B = 24601; // WYR-7700B: base module of an extinguishing release controller
inline constexpr qint32 WyrExt4 = 24614;  // WYR-EXT4: extension, 4 signal lines
inline constexpr qint32 WyrExt2R = 24615; // WYR-EXT2R: extension, 2 relays
} // namespace Submodule

namespace Port {
inline constexpr qint32 Ld = 4208;     // LD: an addressable detection line
inline constexpr qint32 Lk = 4209;     // LK: a conventional detection line
inline constexpr qint32 Uni = 4218;    // UNI: a universal input/output
inline constexpr qint32 We4223 = 4223; // WE4223: an input of a line element
inline constexpr qint32 We = 4224;     // WE: an input
inline constexpr qint32 Hv = 4225;     // HV: an input of a line element
inline constexpr qint32 We4226 = 4226; // WE4226: an input of a line element
inline constexpr qint32 We4227 = 4227; // WE4227: an input of a line element
inline constexpr qint32 We4228 = 4228; // WE4228: an input of a line element
inline constexpr qint32 We4229 = 4229; // WE4229: an input of a line element
inline constexpr qint32 We4230 = 4230; // WE4230: the first of the numbered inputs WE4230 .. WE4253
inline constexpr qint32 We4253 = 4253; // WE4253: the last of the numbered inputs WE4230 .. WE4253
inline constexpr qint32 We4254 = 4254; // WE4254: an input of a line element
inline constexpr qint32 Wy4256 = 4256; // WY4256: an output of a line element
inline constexpr qint32 Wy4257 = 4257; // WY4257: an output of a line element
inline constexpr qint32 Wy4258 = 4258; // WY4258: an output of a line element
inline constexpr qint32 Ls = 4259;     // LS: an output
inline constexpr qint32 Pk = 4260;     // PK: an output
inline constexpr qint32 Pku = 4261;    // PKU: an output
inline constexpr qint32 Pk1 = 4262;    // PK1: an output
inline constexpr qint32 Wy4263 = 4263; // WY4263: a line-element output the panel drives
inline constexpr qint32 Wy4264 = 4264; // WY4264: an output of a line element
inline constexpr qint32 Wy4265 = 4265; // WY4265: an output of a line element
inline constexpr qint32 Wz = 4266;     // WZ: a line-element output the panel drives
inline constexpr qint32 Pk4267 = 4267; // PK: an output (second type)
inline constexpr qint32 Wy4268 = 4268; // WY4268: a line-element output the panel drives
inline constexpr qint32 Wz4269 = 4269; // WZ: an output with the WZ settings
inline constexpr qint32 Wy4270 = 4270; // WY4270: the first of the numbered outputs WY4270 .. WY4285
inline constexpr qint32 Wy4285 = 4285; // WY4285: the last of the numbered outputs WY4270 .. WY4285
inline constexpr qint32 Wy4286 = 4286; // WY4286: an output of a line element
inline constexpr qint32 Pk4287 = 4287; // PK: an output (third type)
inline constexpr qint32 Syg = 4288;    // SYG: a sounder output
} // namespace Port

namespace PowerSupply {
inline constexpr qint32 Ps5A = 4128; // PS-5A
} // namespace PowerSupply

namespace PowerModule {
inline constexpr qint32 Qvy = 4480; // QVY: supply module with battery charger; it numbers the supplies
} // namespace PowerModule

namespace Battery {
inline constexpr qint32 Bat17Ah = 4498; // BAT-17Ah
} // namespace Battery

namespace LinkModule {
inline constexpr qint32 QnxW = 4352; // QNX-W: node link module with the operator panel bus
inline constexpr qint32 Qnx2 = 4353; // QNX-2: double node link module
} // namespace LinkModule

namespace LineElement {
inline constexpr qint32 Unknown = 4097;      // a placeholder element of unknown type
inline constexpr qint32 XwnSg = 15874;       // SAL-4001: sounder with a WZ output
inline constexpr qint32 XtvDual = 16033;     // DTV-4031: heat detector, subtype told by its serial number
inline constexpr qint32 XtvDualIp = 16034;   // DTV-4031IP: the same for wet rooms
inline constexpr qint32 XekDor4046 = 16208;  // DOR-4046: optical smoke detector
inline constexpr qint32 XekDor4046R = 16390; // DOR-4046R: optical smoke detector, radio-ready base
inline constexpr qint32 VqeRd = 16391;       // VQE-RD: wireless smoke detector (through a radio gateway)
inline constexpr qint32 BexRop = 16432;      // ROP-4001: manual call point
inline constexpr qint32 GuvCombiSn = 24609;  // GUV-4002: sounder beacon, subtype told by its serial number
inline constexpr qint32 GuvCombiSnW = 24610; // GUV-4002W: the same with a white flash
} // namespace LineElement

namespace Cable {
inline constexpr qint32 KWpo = 15362; // K-WPO: bus to the operator panels, a splitter
inline constexpr qint32 KPs = 15363;  // K-PS: supply to a rail
} // namespace Cable

namespace DeviceVersion {
inline constexpr qint32 NirUser = 28672; // NIR User
} // namespace DeviceVersion
} // namespace Symbols

// Families: the system families (whose panels a device works with) and the groupings of types.
namespace Families {
inline constexpr qint32 Sys9900 = 1;       // addressable panels running loop protocols 7700 and 9900
inline constexpr qint32 K8800 = 3;         // the K8800 compact panels (loop protocol 9900)
inline constexpr qint32 Sys7700 = 4;       // addressable panels running loop protocol 7700
inline constexpr qint32 OutputPorts = 512; // output ports
} // namespace Families

// Locations: the position parameters of a component in its parent.
namespace Locations {
inline constexpr qint32 All = 2;                     // all places (in a search: any location)
inline constexpr qint32 Cell = 3;                    // cell of the node's cabinet grid
inline constexpr qint32 Slot = 6;                    // slot on a rail
inline constexpr qint32 Position = 8;                // position on the detection line
inline constexpr qint32 Previous = 9;                // previous element on the line
inline constexpr qint32 Next = 10;                   // next element on the line
inline constexpr qint32 Loop = 11;                   // on the loop
inline constexpr qint32 Branch = 12;                 // on a branch
inline constexpr qint32 WestSide = 15;               // west side
inline constexpr qint32 EastSide = 16;               // east side
inline constexpr qint32 PanelInDoor = 17;            // operator panel in the cabinet door
inline constexpr qint32 PanelLeft = 19;              // operator panel left of the cabinets
inline constexpr qint32 PanelMiddle = 22;            // operator panel in the middle of the cabinets
inline constexpr qint32 PanelBelow = 23;             // operator panel below the cabinets
inline constexpr qint32 SubmoduleNumber = 24;        // number of a submodule
inline constexpr qint32 BatteriesInNodeCabinet = 25; // batteries in the node cabinet
inline constexpr qint32 BatteriesLeft = 26;          // batteries in a cabinet on the left
inline constexpr qint32 BatteriesRight = 27;         // batteries in a cabinet on the right
inline constexpr qint32 BatteriesAbove = 28;         // batteries in a cabinet above
inline constexpr qint32 BatteriesBelow = 29;         // batteries in a cabinet below
inline constexpr qint32 CabinetTypeFixed = 30;       // the cabinet's type is fixed
inline constexpr qint32 RenumberMark = 31;           // marked for renumbering
inline constexpr qint32 PowerSupplyNumber = 34;      // number of a power supply
inline constexpr qint32 LineNumber = 36;             // number of the detection line
} // namespace Locations

// Node building methods: how the cabinets of a node are laid out.
namespace BuildingMethods {
inline constexpr qint32 Row = 2;    // cabinets in a row
inline constexpr qint32 Column = 3; // cabinets in a column
inline constexpr qint32 Grid = 4;   // cabinets in a grid
} // namespace BuildingMethods

// Cabinet alignments: how the cabinets of a node are aligned.
namespace CabinetAligns {
inline constexpr qint32 Default = 0; // the default alignment
inline constexpr qint32 Left = 1;    // aligned left
inline constexpr qint32 Right = 2;   // aligned right
inline constexpr qint32 Centre = 3;  // centred
inline constexpr qint32 Top = 4;     // aligned to the top
inline constexpr qint32 Bottom = 5;  // aligned to the bottom
} // namespace CabinetAligns

// Modes: the settings of a component.
namespace Modes {
inline constexpr qint32 PortFunction = 4;               // input or output function of a universal port
inline constexpr qint32 LineProtocol = 5;               // line protocol of a detection line
inline constexpr qint32 LineTopology = 6;               // loop or open line
inline constexpr qint32 LineCurrent = 8;                // current of a detection line
inline constexpr qint32 RelatedIsolators = 9;           // settings brought along by isolators
inline constexpr qint32 RelatedRadio = 10;              // settings brought along by a radio extension
inline constexpr qint32 RelatedSpur = 11;               // settings brought along by a spur
inline constexpr qint32 RelatedSpurP1 = 13;             // spur settings of the first related group
inline constexpr qint32 RelatedSpurP2 = 14;             // spur settings of the second related group
inline constexpr qint32 RelatedOther = 15;              // the remaining related settings
inline constexpr qint32 RelatedRadioP3 = 16;            // radio settings of the third related group
inline constexpr qint32 RelatedIsolatorsP3 = 17;        // isolator settings of the third related group
inline constexpr qint32 InputZone = 18;                 // detection zone of an input port
inline constexpr qint32 OutputSetting = 20;             // setting of an output (its group)
inline constexpr qint32 UniversalOutput = 21;           // output setting of a universal port
inline constexpr qint32 WzOutput = 22;                  // setting of a WZ output
inline constexpr qint32 PortStatus = 25;                // whether a port is in use
inline constexpr qint32 DetectionZone = 26;             // detection zone of a line element
inline constexpr qint32 ClZone = 66;                    // zone of a conventional line
inline constexpr qint32 PanelAlarms = 74;               // operator panel: alarms on or off
inline constexpr qint32 PanelFaults = 75;               // operator panel: faults on or off
inline constexpr qint32 PanelBuzzer = 76;               // operator panel: buzzer on or off
inline constexpr qint32 PanelControl = 77;              // operator panel: control on or off
inline constexpr qint32 PanelFilter = 78;               // operator panel: node and zone filter
inline constexpr qint32 BatteryType = 79;               // battery type a supply module charges
inline constexpr qint32 CoincidenceGroup = 81;          // coincidence group of a line element
inline constexpr qint32 ModbusInterface = 83;           // building-management interface: TCP or RTU
inline constexpr qint32 ModbusTcpAddress = 84;          // TCP address
inline constexpr qint32 ModbusTcpMask = 85;             // TCP mask
inline constexpr qint32 ModbusTcpGateway = 86;          // TCP gateway
inline constexpr qint32 ModbusTcpPort = 87;             // TCP port
inline constexpr qint32 ModbusRtuBitrate = 88;          // RTU bit rate
inline constexpr qint32 ModbusRtuParity = 89;           // RTU parity
inline constexpr qint32 ModbusRtuStopBits = 90;         // RTU stop bits
inline constexpr qint32 ModbusRtuAddress = 91;          // RTU address
inline constexpr qint32 ModbusRtuCoils = 92;            // RTU coils
inline constexpr qint32 ModbusRtuInputs = 93;           // RTU inputs
inline constexpr qint32 ModbusRtuInputRegisters = 94;   // RTU input registers
inline constexpr qint32 ModbusRtuHoldingRegisters = 95; // RTU holding registers
inline constexpr qint32 WzRelatedOwn = 104;             // WZ output in its own group: its related settings
inline constexpr qint32 WzRelatedFault = 105;           // WZ output following faults: its related settings
inline constexpr qint32 WzRelatedAlarm = 106;           // WZ output following alarms: its related settings
inline constexpr qint32 WzRelatedSounder = 107;   // WZ output following the sounders: its related settings
inline constexpr qint32 SounderGroup = 108;       // sounder group of a sounder output
inline constexpr qint32 NumberInZone = 109;       // number of a line element in its zone
inline constexpr qint32 UserCurrents = 110;       // currents the user entered for a module
inline constexpr qint32 PortCurrents = 111;       // currents of a port's supply
inline constexpr qint32 ModbusMacChange = 112;    // whether the MAC address is changed
inline constexpr qint32 ModbusMacAddress = 113;   // MAC address
inline constexpr qint32 LegacyAccessories = 8193; // accessories as old projects stored them
inline constexpr qint32 Sensitivity = 8194;       // first of the settings old projects stored per element
inline constexpr qint32 DayNightSwitching = 8197; // last of the settings old projects stored per element
inline constexpr qint32 Accessories = 8448;       // accessories of a line element
inline constexpr qint32 SnSubtype1 = 36896;       // subtype told by the serial number: 1
inline constexpr qint32 SnSubtype2 = 36897;       // subtype told by the serial number: 2
inline constexpr qint32 SnSubtype6 = 36898;       // subtype told by the serial number: 6
inline constexpr qint32 SnSubtype3 = 36899;       // subtype told by the serial number: 3
inline constexpr qint32 SnSubtype4 = 36900;       // subtype told by the serial number: 4
inline constexpr qint32 SnSubtype5 = 36901;       // subtype told by the serial number: 5
} // namespace Modes

// Mode properties: the choices of a mode.
namespace Properties {
inline constexpr qint32 On = 3;                   // on (also: a port in use)
inline constexpr qint32 Off = 4;                  // off
inline constexpr qint32 Zone = 8;                 // the zone a line element is in
inline constexpr qint32 IntValue = 15;            // an integer value
inline constexpr qint32 StringValue = 17;         // a text value
inline constexpr qint32 Accessories = 20;         // the accessories of a line element
inline constexpr qint32 GroupSounder = 21;        // the sounder group of a sounder output
inline constexpr qint32 NumberInZone = 22;        // the number of a line element in its zone
inline constexpr qint32 UserCurrents = 25;        // the currents the user entered
inline constexpr qint32 Protocol7700 = 81;        // loop protocol 7700
inline constexpr qint32 Protocol9900 = 82;        // loop protocol 9900
inline constexpr qint32 Loop = 84;                // a loop line
inline constexpr qint32 OpenLine = 85;            // an open line
inline constexpr qint32 ExtensionIsolators = 86;  // line extension: isolators
inline constexpr qint32 ExtensionRadio = 87;      // line extension: radio
inline constexpr qint32 ExtensionSpur = 88;       // line extension: spur
inline constexpr qint32 RelatedP1A = 89;          // related property, first group, A
inline constexpr qint32 RelatedP2A = 90;          // related property, second group, A
inline constexpr qint32 RelatedP1B = 91;          // related property, first group, B
inline constexpr qint32 RelatedP2B = 92;          // related property, second group, B
inline constexpr qint32 RelatedP1C = 93;          // related property, first group, C
inline constexpr qint32 RelatedP2C = 94;          // related property, second group, C
inline constexpr qint32 RelatedP1D = 95;          // related property, first group, D
inline constexpr qint32 RelatedP2D = 96;          // related property, second group, D
inline constexpr qint32 RelatedP3A = 97;          // related property, third group
inline constexpr qint32 ClZoneAssigned = 129;     // a conventional line assigned to a zone
inline constexpr qint32 ZoneNotAssigned = 257;    // an input port in no zone
inline constexpr qint32 ZoneAssigned = 260;       // an input port in a zone
inline constexpr qint32 WzOwnGroup = 1280;        // a WZ output in its own group
inline constexpr qint32 WzFollowsAlarm = 1281;    // a WZ output following alarms
inline constexpr qint32 WzFollowsFault = 1282;    // a WZ output following faults
inline constexpr qint32 WzFollowsSounder = 1285;  // a WZ output following the sounders
inline constexpr qint32 NodeZoneFilter = 6145;    // the node and zone filter of an operator panel
inline constexpr qint32 ModbusTcp = 6656;         // interface TCP (first of the interface choices)
inline constexpr qint32 RtuParityNone = 6912;     // first of the parity choices
inline constexpr qint32 RtuStopBits1 = 7168;      // first of the stop-bit choices
inline constexpr qint32 RtuBitrate1200 = 7424;    // first of the bit-rate choices
inline constexpr qint32 CoincidenceGroupA = 8192; // coincidence group A
inline constexpr qint32 CoincidenceGroupB = 8193; // coincidence group B
inline constexpr qint32 LineCurrent800mA = 9218;  // a line current of 800 mA
inline constexpr qint32 UniversalInput = 12289;   // a universal port used as an input
inline constexpr qint32 UniversalOutput = 12290;  // a universal port used as an output
} // namespace Properties

// Mode property details: values kept under a mode's chosen property.
namespace Details {
inline constexpr qint32 ClZoneNumber = 338; // zone of a conventional line
inline constexpr qint32 OutputGroup = 520;  // output group of an output
inline constexpr qint32 ZoneFlag = 768;     // first of the zone settings of an input port
inline constexpr qint32 ZoneGroup = 773;    // last of the zone settings of an input port
inline constexpr qint32 MessageAlarm = 774; // alarm message of an input port
inline constexpr qint32 MessageFault = 775; // fault message of an input port
inline constexpr qint32 ZoneNumber = 776;   // zone of an input port
inline constexpr qint32 NumberInZone = 777; // number of an input port in its zone
} // namespace Details

// Mode parameters: values a mode property carries.
namespace Parameters {
inline constexpr qint32 Current = 7;                  // current drawn in a setting (mA)
inline constexpr qint32 Value = 8;                    // a value (the maximum current of a line)
inline constexpr qint32 NameSuffix = 12;              // text appended to the component name
inline constexpr qint32 MaxElements = 256;            // maximum elements on a line, by system symbol
inline constexpr qint32 MaxPerBranch = 257;           // maximum elements on a branch
inline constexpr qint32 MaxCallPointsPerBranch = 258; // maximum call points on a branch
inline constexpr qint32 OpenLineWarning = 259;        // elements on an open line above which it warns
} // namespace Parameters

// Record fields: the numbered fields of a type's catalogue record.
namespace Fields {
inline constexpr qint32 Modes = 80;                  // the modes of the type
inline constexpr qint32 QuiescentCurrent = 112;      // current type 1 (mA); a battery type's charging current
inline constexpr qint32 AlarmCurrent = 113;          // current type 2 (mA)
inline constexpr qint32 OutputCurrent = 114;         // current type 3 (mA): what the component supplies
inline constexpr qint32 QnxQuantity = 116;           // number of link modules the type stands for
inline constexpr qint32 ConfigurationVariants = 128; // the configuration variants
inline constexpr qint32 CableVariants = 144;         // the ways a cable is laid
inline constexpr qint32 Splitter = 145;              // the cable splits to several components
inline constexpr qint32 VirtualBranches = 160;       // types forming virtual branches of a line
inline constexpr qint32 SimilarTypes = 161;          // types the type can be exchanged for in place
inline constexpr qint32 LineLimitsOf = 162;          // system symbol whose line limits a system type uses
inline constexpr qint32 Width = 304;                 // width (mm)
inline constexpr qint32 Height = 305;                // height (mm)
inline constexpr qint32 PriceDependsOnModes = 352;   // modes whose setting is appended to the name
inline constexpr qint32 PeakCurrent = 512;           // current type 4 (mA)
} // namespace Fields

} // namespace ComponentsData
