// The named catalogue numbers: every name stands for what the embedded catalogue calls that number, each
// Symbol belongs to the Part it is grouped with, each family has the members its name promises, and no
// group names one number twice.
#include "cabinetalignenum.h"
#include "catalogue.h"
#include "cataloguenumbers.h"
#include "componentposition.h"
#include "componentsdatabase.h"
#include "componenttype.h"
#include "modeenum.h"
#include "modeparameterenum.h"
#include "modepropdetailenum.h"
#include "modepropertyenum.h"
#include "nodebuildingmethodenum.h"

#include <QSet>
#include <QtTest>

using ComponentsData::ComponentsDatabase;
using ComponentsData::ComponentType;
namespace Parts = ComponentsData::Parts;
namespace Symbols = ComponentsData::Symbols;
namespace Families = ComponentsData::Families;
namespace Locations = ComponentsData::Locations;
namespace BuildingMethods = ComponentsData::BuildingMethods;
namespace CabinetAligns = ComponentsData::CabinetAligns;
namespace Modes = ComponentsData::Modes;
namespace Properties = ComponentsData::Properties;
namespace Details = ComponentsData::Details;
namespace Parameters = ComponentsData::Parameters;
namespace Fields = ComponentsData::Fields;

namespace {

// A named number and the name (or description) the catalogue gives it.
struct Named
{
    // The constant's name as written in code. It becomes the data-row tag, so a failing row names
    // the constant.
    const char* constant;
    // The number the constant holds. It is widened to int when it goes into a test column.
    qint32 value;
    // The name the catalogue gives the number, or its description text for locations, building
    // methods and cabinet alignments. It is read as Latin-1.
    const char* catalogueName;
};

// A named Symbol with the Part it is grouped with, and the symbol name the catalogue gives the pair.
struct NamedSymbol
{
    // The Symbol constant's spelled name, used as the row tag.
    const char* constant;
    // The Part the Symbol is grouped with. The symbol number is checked only as part of the pair
    // (part, symbol).
    qint32 part;
    qint32 symbol;
    // The symbol name that the record for (part, symbol) returns. It can differ from the
    // constant's name, as with Symbols::System::Old and "NODE".
    const char* catalogueName;
};

// A named family with one Symbol (of the Part given) the family must hold.
struct NamedFamily
{
    // The family constant's spelled name, used as the row tag.
    const char* constant;
    qint32 family;
    // The Part of one type the family must hold. Only this one member is checked per family.
    qint32 memberPart;
    // The Symbol of that member. The family's member list is searched for this number alone.
    qint32 memberSymbol;
};

using NamedRows = QVector<Named>;

// Pairs each Part constant with the name in the catalogue's part table. The table is a
// function-local static, built on the first call and kept for the run, so the addresses taken in
// noGroupNamesANumberTwice stay valid.
const NamedRows& partRows()
{
    static const NamedRows rows{
        {"Parts::None", Parts::None, "NONE"},
        {"Parts::CallPoints", Parts::CallPoints, "CALL_POINTS"},
        {"Parts::NeverAdjacent", Parts::NeverAdjacent, "NEVER_ADJACENT"},
        {"Parts::NeverOnBranch", Parts::NeverOnBranch, "NEVER_ON_BRANCH"},
        {"Parts::System", Parts::System, "SYSTEM"},
        {"Parts::Cluster", Parts::Cluster, "CLUSTER"},
        {"Parts::Node", Parts::Node, "NODE"},
        {"Parts::Cabinet", Parts::Cabinet, "CABINET"},
        {"Parts::OperatorPanel", Parts::OperatorPanel, "OPERATOR_PANEL"},
        {"Parts::FireControlPanel", Parts::FireControlPanel, "FIRE_CONTROL_PANEL"},
        {"Parts::Printer", Parts::Printer, "PRINTER"},
        {"Parts::MountingRail", Parts::MountingRail, "MOUNTING_RAIL"},
        {"Parts::MountingRailShort", Parts::MountingRailShort, "MOUNTING_RAIL_SHORT"},
        {"Parts::DinRail", Parts::DinRail, "DIN_RAIL"},
        {"Parts::RailBaseBoard", Parts::RailBaseBoard, "RAIL_BASE_BOARD"},
        {"Parts::RailSupport", Parts::RailSupport, "RAIL_SUPPORT"},
        {"Parts::RailBus", Parts::RailBus, "RAIL_BUS"},
        {"Parts::Module", Parts::Module, "MODULE"},
        {"Parts::Submodule", Parts::Submodule, "SUBMODULE"},
        {"Parts::Port", Parts::Port, "PORT"},
        {"Parts::PowerSupply", Parts::PowerSupply, "POWER_SUPPLY"},
        {"Parts::PowerModule", Parts::PowerModule, "POWER_MODULE"},
        {"Parts::Battery", Parts::Battery, "BATTERY"},
        {"Parts::LinkModule", Parts::LinkModule, "LINK_MODULE"},
        {"Parts::LineElement", Parts::LineElement, "LINE_ELEMENT"},
        {"Parts::Accessory", Parts::Accessory, "ACCESSORY"},
        {"Parts::DeviceVersion", Parts::DeviceVersion, "DEVICE_VERSION"},
        {"Parts::ConventionalElement", Parts::ConventionalElement, "CONVENTIONAL_ELEMENT"},
        {"Parts::Cable", Parts::Cable, "CABLE"},
        {"Parts::DlPort", Parts::DlPort, "DL_PORT"},
        {"Parts::ClPort", Parts::ClPort, "CL_PORT"},
        {"Parts::DetectionZone", Parts::DetectionZone, "DETECTION_ZONE"},
        {"Parts::OutputsGroup", Parts::OutputsGroup, "OUTPUTS_GROUP"},
        {"Parts::InputPort", Parts::InputPort, "INPUT_PORT"},
        {"Parts::OutputPort", Parts::OutputPort, "OUTPUT_PORT"},
        {"Parts::Schedule", Parts::Schedule, "SCHEDULE"},
        {"Parts::ScheduledTask", Parts::ScheduledTask, "SCHEDULED_TASK"},
        {"Parts::Criterion", Parts::Criterion, "CRITERION"},
        {"Parts::AlarmVariant", Parts::AlarmVariant, "ALARM_VARIANT"},
        {"Parts::Scenario", Parts::Scenario, "SCENARIO"},
        {"Parts::UserButton", Parts::UserButton, "USER_BUTTON"},
        {"Parts::ModuleInputPort", Parts::ModuleInputPort, "MODULE_INPUT_PORT"},
        {"Parts::ModuleOutputPort", Parts::ModuleOutputPort, "MODULE_OUTPUT_PORT"},
        {"Parts::UniversalPort", Parts::UniversalPort, "UNIVERSAL_PORT"},
        {"Parts::LineElementRef", Parts::LineElementRef, "LINE_ELEMENT_REF"},
        {"Parts::LineElementStateRef", Parts::LineElementStateRef, "LINE_ELEMENT_STATE_REF"},
        {"Parts::DevicesState", Parts::DevicesState, "DEVICES_STATE"},
    };
    return rows;
}

// Symbol rows carry their Part because symbols() looks up the record of the pair. Several
// constants map to names unlike their own, such as Symbols::System::K8800SharedLimits to "K8800"
// and Symbols::Port::We to "WE_4224". This table is what fixes those pairings.
const QVector<NamedSymbol>& symbolRows()
{
    static const QVector<NamedSymbol> rows{
        {"Symbols::NoSymbol", Parts::None, Symbols::NoSymbol, "TYPE"},
        {"Symbols::System::AnyType", Parts::System, Symbols::System::AnyType, "SYS"},
        {"Symbols::System::Old", Parts::System, Symbols::System::Old, "NODE"},
        {"Symbols::System::Sys9900", Parts::System, Symbols::System::Sys9900, "SYSTEM_9900"},
        {"Symbols::System::K8800SharedLimits", Parts::System, Symbols::System::K8800SharedLimits, "K8800"},
        {"Symbols::System::K8800_64", Parts::System, Symbols::System::K8800_64, "K8800_64"},
        {"Symbols::System::K8800_128", Parts::System, Symbols::System::K8800_128, "K8800_128"},
        {"Symbols::System::K8800_256", Parts::System, Symbols::System::K8800_256, "K8800_256"},
        {"Symbols::System::K8800_1L", Parts::System, Symbols::System::K8800_1L, "K8800_1L"},
        {"Symbols::System::K8800_2L", Parts::System, Symbols::System::K8800_2L, "K8800_2L"},
        {"Symbols::Node::Standard", Parts::Node, Symbols::Node::Standard, "NODE"},
        {"Symbols::Node::NodeC", Parts::Node, Symbols::Node::NodeC, "NODE_C"},
        {"Symbols::Cabinet::Cab600", Parts::Cabinet, Symbols::Cabinet::Cab600, "CAB_600"},
        {"Symbols::Cabinet::CabWpo", Parts::Cabinet, Symbols::Cabinet::CabWpo, "CAB_WPO"},
        {"Symbols::OperatorPanel::Op7", Parts::OperatorPanel, Symbols::OperatorPanel::Op7, "OP_7"},
        {"Symbols::OperatorPanel::NodePanel", Parts::OperatorPanel, Symbols::OperatorPanel::NodePanel,
         "PANEL"},
        {"Symbols::MountingRail::Mr8", Parts::MountingRail, Symbols::MountingRail::Mr8, "MR_8"},
        {"Symbols::DinRail::Din12", Parts::DinRail, Symbols::DinRail::Din12, "DIN_12"},
        {"Symbols::Module::Qhe2", Parts::Module, Symbols::Module::Qhe2, "QHE_2"},
        {"Symbols::Module::Qhe4", Parts::Module, Symbols::Module::Qhe4, "QHE_4"},
        {"Symbols::Module::Qbn8", Parts::Module, Symbols::Module::Qbn8, "QBN_8"},
        {"Symbols::Module::Qfo8", Parts::Module, Symbols::Module::Qfo8, "QFO_8"},
        {"Symbols::Module::Qfa4", Parts::Module, Symbols::Module::Qfa4, "QFA_4"},
        {"Symbols::Module::Qje8", Parts::Module, Symbols::Module::Qje8, "QJE_8"},
        {"Symbols::Module::Qja4", Parts::Module, Symbols::Module::Qja4, "QJA_4"},
        {"Symbols::Module::Qhv", Parts::Module, Symbols::Module::Qhv, "QHV"},
        {"Symbols::Module::Qhe8", Parts::Module, Symbols::Module::Qhe8, "QHE_8"},
        {"Symbols::Module::Qru16", Parts::Module, Symbols::Module::Qru16, "QRU_16"},
        {"Symbols::Module::Qb", Parts::Module, Symbols::Module::Qb, "QB"},
        {"Symbols::Module::Qpr", Parts::Module, Symbols::Module::Qpr, "QPR"},
        {"Symbols::Module::Kfw7k", Parts::Module, Symbols::Module::Kfw7k, "KFW7K"},
        {"Symbols::Module::Qhe16", Parts::Module, Symbols::Module::Qhe16, "QHE_16"},
        {"Symbols::Submodule::Wyr7700B", Parts::Submodule, Symbols::Submodule::Wyr7700B, "WYR_7700B"},
        {"Symbols::Submodule::WyrExt4", Parts::Submodule, Symbols::Submodule::WyrExt4, "WYR_EXT4"},
        {"Symbols::Submodule::WyrExt2R", Parts::Submodule, Symbols::Submodule::WyrExt2R, "WYR_EXT2R"},
        {"Symbols::Port::Ld", Parts::Port, Symbols::Port::Ld, "LD"},
        {"Symbols::Port::Lk", Parts::Port, Symbols::Port::Lk, "LK"},
        {"Symbols::Port::Uni", Parts::Port, Symbols::Port::Uni, "UNI"},
        {"Symbols::Port::We4223", Parts::Port, Symbols::Port::We4223, "WE4223"},
        {"Symbols::Port::We", Parts::Port, Symbols::Port::We, "WE_4224"},
        {"Symbols::Port::Hv", Parts::Port, Symbols::Port::Hv, "HV"},
        {"Symbols::Port::We4226", Parts::Port, Symbols::Port::We4226, "WE4226"},
        {"Symbols::Port::We4227", Parts::Port, Symbols::Port::We4227, "WE4227"},
        {"Symbols::Port::We4228", Parts::Port, Symbols::Port::We4228, "WE4228"},
        {"Symbols::Port::We4229", Parts::Port, Symbols::Port::We4229, "WE4229"},
        {"Symbols::Port::We4230", Parts::Port, Symbols::Port::We4230, "WE4230"},
        {"Symbols::Port::We4253", Parts::Port, Symbols::Port::We4253, "WE4253"},
        {"Symbols::Port::We4254", Parts::Port, Symbols::Port::We4254, "WE4254"},
        {"Symbols::Port::Wy4256", Parts::Port, Symbols::Port::Wy4256, "WY4256"},
        {"Symbols::Port::Wy4257", Parts::Port, Symbols::Port::Wy4257, "WY4257"},
        {"Symbols::Port::Wy4258", Parts::Port, Symbols::Port::Wy4258, "WY4258"},
        {"Symbols::Port::Ls", Parts::Port, Symbols::Port::Ls, "LS"},
        {"Symbols::Port::Pk", Parts::Port, Symbols::Port::Pk, "PK"},
        {"Symbols::Port::Pku", Parts::Port, Symbols::Port::Pku, "PKU"},
        {"Symbols::Port::Pk1", Parts::Port, Symbols::Port::Pk1, "PK1"},
        {"Symbols::Port::Wy4263", Parts::Port, Symbols::Port::Wy4263, "WY4263"},
        {"Symbols::Port::Wy4264", Parts::Port, Symbols::Port::Wy4264, "WY4264"},
        {"Symbols::Port::Wy4265", Parts::Port, Symbols::Port::Wy4265, "WY4265"},
        {"Symbols::Port::Wz", Parts::Port, Symbols::Port::Wz, "WZ"},
        {"Symbols::Port::Pk4267", Parts::Port, Symbols::Port::Pk4267, "PK_4267"},
        {"Symbols::Port::Wy4268", Parts::Port, Symbols::Port::Wy4268, "WY4268"},
        {"Symbols::Port::Wz4269", Parts::Port, Symbols::Port::Wz4269, "WZ_4269"},
        {"Symbols::Port::Wy4270", Parts::Port, Symbols::Port::Wy4270, "WY4270"},
        {"Symbols::Port::Wy4285", Parts::Port, Symbols::Port::Wy4285, "WY4285"},
        {"Symbols::Port::Wy4286", Parts::Port, Symbols::Port::Wy4286, "WY4286"},
        {"Symbols::Port::Pk4287", Parts::Port, Symbols::Port::Pk4287, "PK_4287"},
        {"Symbols::Port::Syg", Parts::Port, Symbols::Port::Syg, "SYG"},
        {"Symbols::PowerSupply::Ps5A", Parts::PowerSupply, Symbols::PowerSupply::Ps5A, "PS_5A"},
        {"Symbols::PowerModule::Qvy", Parts::PowerModule, Symbols::PowerModule::Qvy, "QVY"},
        {"Symbols::Battery::Bat17Ah", Parts::Battery, Symbols::Battery::Bat17Ah, "BAT_17AH"},
        {"Symbols::LinkModule::QnxW", Parts::LinkModule, Symbols::LinkModule::QnxW, "QNX_W"},
        {"Symbols::LinkModule::Qnx2", Parts::LinkModule, Symbols::LinkModule::Qnx2, "QNX_2"},
        {"Symbols::LineElement::Unknown", Parts::LineElement, Symbols::LineElement::Unknown, ""},
        {"Symbols::LineElement::XwnSg", Parts::LineElement, Symbols::LineElement::XwnSg, "XWN_SG"},
        {"Symbols::LineElement::XtvDual", Parts::LineElement, Symbols::LineElement::XtvDual, "XTV_DUAL"},
        {"Symbols::LineElement::XtvDualIp", Parts::LineElement, Symbols::LineElement::XtvDualIp,
         "XTV_DUAL_IP"},
        {"Symbols::LineElement::XekDor4046", Parts::LineElement, Symbols::LineElement::XekDor4046,
         "XEK_DOR4046"},
        {"Symbols::LineElement::XekDor4046R", Parts::LineElement, Symbols::LineElement::XekDor4046R,
         "XEK_DOR4046R"},
        {"Symbols::LineElement::VqeRd", Parts::LineElement, Symbols::LineElement::VqeRd, "VQE_RD"},
        {"Symbols::LineElement::BexRop", Parts::LineElement, Symbols::LineElement::BexRop, "BEX_ROP"},
        {"Symbols::LineElement::GuvCombiSn", Parts::LineElement, Symbols::LineElement::GuvCombiSn,
         "GUV_COMBI_SN"},
        {"Symbols::LineElement::GuvCombiSnW", Parts::LineElement, Symbols::LineElement::GuvCombiSnW,
         "GUV_COMBI_SN_W"},
        {"Symbols::Cable::KWpo", Parts::Cable, Symbols::Cable::KWpo, "K_WPO"},
        {"Symbols::Cable::KPs", Parts::Cable, Symbols::Cable::KPs, "K_PS"},
        {"Symbols::DeviceVersion::NirUser", Parts::DeviceVersion, Symbols::DeviceVersion::NirUser,
         "NIR_USER"},
    };
    return rows;
}

const QVector<NamedFamily>& familyRows()
{
    // Each row names one type the family must contain. The Sys7700 row gives its symbol as the
    // literal 8208, not as a named constant.
    static const QVector<NamedFamily> rows{
        {"Families::Sys9900", Families::Sys9900, Parts::System, Symbols::System::Sys9900},
        {"Families::K8800", Families::K8800, Parts::System, Symbols::System::K8800_64},
        {"Families::Sys7700", Families::Sys7700, Parts::System, 8208}, // SYS-7700
        {"Families::OutputPorts", Families::OutputPorts, Parts::Port, Symbols::Port::Ls},
    };
    return rows;
}

// Location numbers map to description texts rather than upper-case names. locations() finds them
// in ComponentPosition::s_LocationIdDescriptions, not in the catalogue object.
const NamedRows& locationRows()
{
    static const NamedRows rows{
        {"Locations::All", Locations::All, "All places"},
        {"Locations::Cell", Locations::Cell, "Cell of the cabinet grid"},
        {"Locations::Slot", Locations::Slot, "Slot on the rail"},
        {"Locations::Position", Locations::Position, "Position on the line"},
        {"Locations::Previous", Locations::Previous, "Previous element"},
        {"Locations::Next", Locations::Next, "Next element"},
        {"Locations::Loop", Locations::Loop, "On the loop"},
        {"Locations::Branch", Locations::Branch, "On a branch"},
        {"Locations::WestSide", Locations::WestSide, "West side"},
        {"Locations::EastSide", Locations::EastSide, "East side"},
        {"Locations::PanelInDoor", Locations::PanelInDoor, "Operator panel in the cabinet door"},
        {"Locations::PanelLeft", Locations::PanelLeft, "Operator panel left of the cabinets"},
        {"Locations::PanelMiddle", Locations::PanelMiddle, "Operator panel in the middle of the cabinets"},
        {"Locations::PanelBelow", Locations::PanelBelow, "Operator panel below the cabinets"},
        {"Locations::SubmoduleNumber", Locations::SubmoduleNumber, "Submodule number"},
        {"Locations::BatteriesInNodeCabinet", Locations::BatteriesInNodeCabinet,
         "Batteries in the node cabinet"},
        {"Locations::BatteriesLeft", Locations::BatteriesLeft, "Batteries in a cabinet on the left"},
        {"Locations::BatteriesRight", Locations::BatteriesRight, "Batteries in a cabinet on the right"},
        {"Locations::BatteriesAbove", Locations::BatteriesAbove, "Batteries in a cabinet above"},
        {"Locations::BatteriesBelow", Locations::BatteriesBelow, "Batteries in a cabinet below"},
        {"Locations::CabinetTypeFixed", Locations::CabinetTypeFixed, "Cabinet type fixed"},
        {"Locations::RenumberMark", Locations::RenumberMark, "Marked for renumbering"},
        {"Locations::PowerSupplyNumber", Locations::PowerSupplyNumber, "Power supply number"},
        {"Locations::LineNumber", Locations::LineNumber, "Line number"},
    };
    return rows;
}

// Building methods are checked against NodeBuildingMethodEnum::s_IdIdNames only.
const NamedRows& buildingMethodRows()
{
    static const NamedRows rows{
        {"BuildingMethods::Row", BuildingMethods::Row, "Cabinets in a row"},
        {"BuildingMethods::Column", BuildingMethods::Column, "Cabinets in a column"},
        {"BuildingMethods::Grid", BuildingMethods::Grid, "Cabinets in a grid"},
    };
    return rows;
}

// Cabinet alignment names are plain words, compared with CabinetAlignEnum::s_IdIdNames.
const NamedRows& cabinetAlignRows()
{
    static const NamedRows rows{
        {"CabinetAligns::Default", CabinetAligns::Default, "Default"},
        {"CabinetAligns::Left", CabinetAligns::Left, "Left"},
        {"CabinetAligns::Right", CabinetAligns::Right, "Right"},
        {"CabinetAligns::Centre", CabinetAligns::Centre, "Centre"},
        {"CabinetAligns::Top", CabinetAligns::Top, "Top"},
        {"CabinetAligns::Bottom", CabinetAligns::Bottom, "Bottom"},
    };
    return rows;
}

// Mode names come from ModeEnum::s_ModeIdIdNames. Constants whose names differ from their entries,
// such as Modes::UniversalOutput with "UNIVERSAL_OUTPUT_SETTING", are pinned here.
const NamedRows& modeRows()
{
    static const NamedRows rows{
        {"Modes::PortFunction", Modes::PortFunction, "PORT_FUNCTION"},
        {"Modes::LineProtocol", Modes::LineProtocol, "LINE_PROTOCOL"},
        {"Modes::LineTopology", Modes::LineTopology, "LINE_TOPOLOGY"},
        {"Modes::LineCurrent", Modes::LineCurrent, "LINE_CURRENT"},
        {"Modes::RelatedIsolators", Modes::RelatedIsolators, "RELATED_ISOLATORS"},
        {"Modes::RelatedRadio", Modes::RelatedRadio, "RELATED_RADIO"},
        {"Modes::RelatedSpur", Modes::RelatedSpur, "RELATED_SPUR"},
        {"Modes::RelatedSpurP1", Modes::RelatedSpurP1, "RELATED_SPUR_P1"},
        {"Modes::RelatedSpurP2", Modes::RelatedSpurP2, "RELATED_SPUR_P2"},
        {"Modes::RelatedOther", Modes::RelatedOther, "RELATED_OTHER"},
        {"Modes::RelatedRadioP3", Modes::RelatedRadioP3, "RELATED_RADIO_P3"},
        {"Modes::RelatedIsolatorsP3", Modes::RelatedIsolatorsP3, "RELATED_ISOLATORS_P3"},
        {"Modes::InputZone", Modes::InputZone, "INPUT_ZONE"},
        {"Modes::OutputSetting", Modes::OutputSetting, "OUTPUT_SETTING"},
        {"Modes::UniversalOutput", Modes::UniversalOutput, "UNIVERSAL_OUTPUT_SETTING"},
        {"Modes::WzOutput", Modes::WzOutput, "WZ_OUTPUT_SETTING"},
        {"Modes::PortStatus", Modes::PortStatus, "PORT_STATUS"},
        {"Modes::DetectionZone", Modes::DetectionZone, "DETECTION_ZONE"},
        {"Modes::ClZone", Modes::ClZone, "CL_ZONE"},
        {"Modes::PanelAlarms", Modes::PanelAlarms, "PANEL_ALARMS"},
        {"Modes::PanelFaults", Modes::PanelFaults, "PANEL_FAULTS"},
        {"Modes::PanelBuzzer", Modes::PanelBuzzer, "PANEL_BUZZER"},
        {"Modes::PanelControl", Modes::PanelControl, "PANEL_CONTROL"},
        {"Modes::PanelFilter", Modes::PanelFilter, "PANEL_FILTER"},
        {"Modes::BatteryType", Modes::BatteryType, "BATTERY_TYPE"},
        {"Modes::CoincidenceGroup", Modes::CoincidenceGroup, "COINCIDENCE_GROUP"},
        {"Modes::ModbusInterface", Modes::ModbusInterface, "MODBUS_INTERFACE"},
        {"Modes::ModbusTcpAddress", Modes::ModbusTcpAddress, "MODBUS_TCP_ADDRESS"},
        {"Modes::ModbusTcpMask", Modes::ModbusTcpMask, "MODBUS_TCP_MASK"},
        {"Modes::ModbusTcpGateway", Modes::ModbusTcpGateway, "MODBUS_TCP_GATEWAY"},
        {"Modes::ModbusTcpPort", Modes::ModbusTcpPort, "MODBUS_TCP_PORT"},
        {"Modes::ModbusRtuBitrate", Modes::ModbusRtuBitrate, "MODBUS_RTU_BITRATE"},
        {"Modes::ModbusRtuParity", Modes::ModbusRtuParity, "MODBUS_RTU_PARITY"},
        {"Modes::ModbusRtuStopBits", Modes::ModbusRtuStopBits, "MODBUS_RTU_STOP_BITS"},
        {"Modes::ModbusRtuAddress", Modes::ModbusRtuAddress, "MODBUS_RTU_ADDRESS"},
        {"Modes::ModbusRtuCoils", Modes::ModbusRtuCoils, "MODBUS_RTU_COILS"},
        {"Modes::ModbusRtuInputs", Modes::ModbusRtuInputs, "MODBUS_RTU_INPUTS"},
        {"Modes::ModbusRtuInputRegisters", Modes::ModbusRtuInputRegisters, "MODBUS_RTU_INPUT_REGISTERS"},
        {"Modes::ModbusRtuHoldingRegisters", Modes::ModbusRtuHoldingRegisters,
         "MODBUS_RTU_HOLDING_REGISTERS"},
        {"Modes::WzRelatedOwn", Modes::WzRelatedOwn, "WZ_RELATED_OWN"},
        {"Modes::WzRelatedFault", Modes::WzRelatedFault, "WZ_RELATED_FAULT"},
        {"Modes::WzRelatedAlarm", Modes::WzRelatedAlarm, "WZ_RELATED_ALARM"},
        {"Modes::WzRelatedSounder", Modes::WzRelatedSounder, "WZ_RELATED_SOUNDER"},
        {"Modes::SounderGroup", Modes::SounderGroup, "SOUNDER_GROUP"},
        {"Modes::NumberInZone", Modes::NumberInZone, "NUMBER_IN_ZONE"},
        {"Modes::UserCurrents", Modes::UserCurrents, "USER_CURRENTS"},
        {"Modes::PortCurrents", Modes::PortCurrents, "PORT_CURRENTS"},
        {"Modes::ModbusMacChange", Modes::ModbusMacChange, "MODBUS_MAC_CHANGE"},
        {"Modes::ModbusMacAddress", Modes::ModbusMacAddress, "MODBUS_MAC_ADDRESS"},
        {"Modes::LegacyAccessories", Modes::LegacyAccessories, "LEGACY_ACCESSORIES"},
        {"Modes::Sensitivity", Modes::Sensitivity, "SENSITIVITY"},
        {"Modes::DayNightSwitching", Modes::DayNightSwitching, "DAY_NIGHT_SWITCHING"},
        {"Modes::Accessories", Modes::Accessories, "ACCESSORIES"},
        {"Modes::SnSubtype1", Modes::SnSubtype1, "SN_SUBTYPE_1"},
        {"Modes::SnSubtype2", Modes::SnSubtype2, "SN_SUBTYPE_2"},
        {"Modes::SnSubtype3", Modes::SnSubtype3, "SN_SUBTYPE_3"},
        {"Modes::SnSubtype4", Modes::SnSubtype4, "SN_SUBTYPE_4"},
        {"Modes::SnSubtype5", Modes::SnSubtype5, "SN_SUBTYPE_5"},
        {"Modes::SnSubtype6", Modes::SnSubtype6, "SN_SUBTYPE_6"},
    };
    return rows;
}

// Each property is checked in two places: the catalogue must know the number, and
// ModePropertyEnum's name table must give the listed name.
const NamedRows& propertyRows()
{
    static const NamedRows rows{
        {"Properties::On", Properties::On, "ON"},
        {"Properties::Off", Properties::Off, "OFF"},
        {"Properties::Zone", Properties::Zone, "ZONE"},
        {"Properties::IntValue", Properties::IntValue, "INT_VALUE"},
        {"Properties::StringValue", Properties::StringValue, "STRING_VALUE"},
        {"Properties::Accessories", Properties::Accessories, "ACCESSORIES"},
        {"Properties::GroupSounder", Properties::GroupSounder, "GROUP_SOUNDER"},
        {"Properties::NumberInZone", Properties::NumberInZone, "NUMBER_IN_ZONE"},
        {"Properties::UserCurrents", Properties::UserCurrents, "USER_CURRENTS"},
        {"Properties::Protocol7700", Properties::Protocol7700, "PROTOCOL_7700"},
        {"Properties::Protocol9900", Properties::Protocol9900, "PROTOCOL_9900"},
        {"Properties::Loop", Properties::Loop, "LOOP"},
        {"Properties::OpenLine", Properties::OpenLine, "OPEN_LINE"},
        {"Properties::ExtensionIsolators", Properties::ExtensionIsolators, "EXTENSION_ISOLATORS"},
        {"Properties::ExtensionRadio", Properties::ExtensionRadio, "EXTENSION_RADIO"},
        {"Properties::ExtensionSpur", Properties::ExtensionSpur, "EXTENSION_SPUR"},
        {"Properties::RelatedP1A", Properties::RelatedP1A, "RELATED_P1_A"},
        {"Properties::RelatedP2A", Properties::RelatedP2A, "RELATED_P2_A"},
        {"Properties::RelatedP1B", Properties::RelatedP1B, "RELATED_P1_B"},
        {"Properties::RelatedP2B", Properties::RelatedP2B, "RELATED_P2_B"},
        {"Properties::RelatedP1C", Properties::RelatedP1C, "RELATED_P1_C"},
        {"Properties::RelatedP2C", Properties::RelatedP2C, "RELATED_P2_C"},
        {"Properties::RelatedP1D", Properties::RelatedP1D, "RELATED_P1_D"},
        {"Properties::RelatedP2D", Properties::RelatedP2D, "RELATED_P2_D"},
        {"Properties::RelatedP3A", Properties::RelatedP3A, "RELATED_P3_A"},
        {"Properties::ClZoneAssigned", Properties::ClZoneAssigned, "CL_ZONE_ASSIGNED"},
        {"Properties::ZoneNotAssigned", Properties::ZoneNotAssigned, "ZONE_NOT_ASSIGNED"},
        {"Properties::ZoneAssigned", Properties::ZoneAssigned, "ZONE_ASSIGNED"},
        {"Properties::WzOwnGroup", Properties::WzOwnGroup, "WZ_OWN_GROUP"},
        {"Properties::WzFollowsAlarm", Properties::WzFollowsAlarm, "WZ_FOLLOWS_ALARM"},
        {"Properties::WzFollowsFault", Properties::WzFollowsFault, "WZ_FOLLOWS_FAULT"},
        {"Properties::WzFollowsSounder", Properties::WzFollowsSounder, "WZ_FOLLOWS_SOUNDER"},
        {"Properties::NodeZoneFilter", Properties::NodeZoneFilter, "NODE_ZONE_FILTER"},
        {"Properties::ModbusTcp", Properties::ModbusTcp, "MODBUS_TCP"},
        {"Properties::RtuParityNone", Properties::RtuParityNone, "RTU_PARITY_NONE"},
        {"Properties::RtuStopBits1", Properties::RtuStopBits1, "RTU_STOP_BITS_1"},
        {"Properties::RtuBitrate1200", Properties::RtuBitrate1200, "RTU_BITRATE_1200"},
        {"Properties::CoincidenceGroupA", Properties::CoincidenceGroupA, "COINCIDENCE_GROUP_A"},
        {"Properties::CoincidenceGroupB", Properties::CoincidenceGroupB, "COINCIDENCE_GROUP_B"},
        {"Properties::LineCurrent800mA", Properties::LineCurrent800mA, "LINE_CURRENT_800MA"},
        {"Properties::UniversalInput", Properties::UniversalInput, "UNIVERSAL_INPUT"},
        {"Properties::UniversalOutput", Properties::UniversalOutput, "UNIVERSAL_OUTPUT"},
    };
    return rows;
}

// Details are checked only against ModePropDetailEnum's name table.
const NamedRows& detailRows()
{
    static const NamedRows rows{
        {"Details::ClZoneNumber", Details::ClZoneNumber, "CL_ZONE_NUMBER"},
        {"Details::OutputGroup", Details::OutputGroup, "OUTPUT_GROUP"},
        {"Details::ZoneFlag", Details::ZoneFlag, "ZONE_FLAG"},
        {"Details::ZoneGroup", Details::ZoneGroup, "ZONE_GROUP"},
        {"Details::MessageAlarm", Details::MessageAlarm, "MESSAGE_ALARM"},
        {"Details::MessageFault", Details::MessageFault, "MESSAGE_FAULT"},
        {"Details::ZoneNumber", Details::ZoneNumber, "ZONE_NUMBER"},
        {"Details::NumberInZone", Details::NumberInZone, "NUMBER_IN_ZONE"},
    };
    return rows;
}

// Parameters, and the fields below, are known to the catalogue by camel-case keys. The tests
// compare these with ValueDef::key.
const NamedRows& parameterRows()
{
    static const NamedRows rows{
        {"Parameters::Current", Parameters::Current, "current"},
        {"Parameters::Value", Parameters::Value, "value"},
        {"Parameters::NameSuffix", Parameters::NameSuffix, "nameSuffix"},
        {"Parameters::MaxElements", Parameters::MaxElements, "maxElements"},
        {"Parameters::MaxPerBranch", Parameters::MaxPerBranch, "maxPerBranch"},
        {"Parameters::MaxCallPointsPerBranch", Parameters::MaxCallPointsPerBranch, "maxCallPointsPerBranch"},
        {"Parameters::OpenLineWarning", Parameters::OpenLineWarning, "openLineWarning"},
    };
    return rows;
}

const NamedRows& fieldRows()
{
    static const NamedRows rows{
        {"Fields::Modes", Fields::Modes, "modes"},
        {"Fields::QuiescentCurrent", Fields::QuiescentCurrent, "quiescentCurrent"},
        {"Fields::AlarmCurrent", Fields::AlarmCurrent, "alarmCurrent"},
        {"Fields::OutputCurrent", Fields::OutputCurrent, "outputCurrent"},
        {"Fields::QnxQuantity", Fields::QnxQuantity, "qnxQuantity"},
        {"Fields::ConfigurationVariants", Fields::ConfigurationVariants, "configurationVariants"},
        {"Fields::CableVariants", Fields::CableVariants, "cableVariants"},
        {"Fields::Splitter", Fields::Splitter, "splitter"},
        {"Fields::VirtualBranches", Fields::VirtualBranches, "virtualBranches"},
        {"Fields::SimilarTypes", Fields::SimilarTypes, "similarTypes"},
        {"Fields::LineLimitsOf", Fields::LineLimitsOf, "lineLimitsOf"},
        {"Fields::Width", Fields::Width, "width"},
        {"Fields::Height", Fields::Height, "height"},
        {"Fields::PriceDependsOnModes", Fields::PriceDependsOnModes, "priceDependsOnModes"},
        {"Fields::PeakCurrent", Fields::PeakCurrent, "peakCurrent"},
    };
    return rows;
}

// Rows "value" and "catalogueName", one per named number.
void addNamedRows(const NamedRows& rows)
{
    // This helper adds both columns, so a *_data slot that calls it must add no columns of its
    // own.
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("catalogueName");
    for (const Named& row : rows) {
        // The tag is the constant's spelled name, for example "Parts::Cabinet". The value goes in
        // as int because the column is declared int.
        QTest::newRow(row.constant) << int(row.value) << QString::fromLatin1(row.catalogueName);
    }
}

// The constants of a group that repeat the value of an earlier one, empty when there are none.
template <typename Row, typename Key>
QStringList repeatedValues(const QVector<Row>& rows, Key key)
{
    // decltype only inspects the type, so *rows.begin() is never evaluated and an empty group is
    // fine. The key type has to be hashable for QSet, which holds for qint32 and QPair.
    QSet<decltype(key(*rows.begin()))> seen;
    QStringList repeated;
    for (const Row& row : rows) {
        // Only repeats are listed, never the first holder of a value. For values 3, 5, 3 the
        // result names the third constant alone.
        if (seen.contains(key(row))) {
            repeated.append(QString::fromLatin1(row.constant));
        }
        // Inserting after the check stops a row from matching itself.
        seen.insert(key(row));
    }
    return repeated;
}

} // namespace

// Checks each group of named constants against the loaded components database. For every group,
// the *_data slot lists one row per constant and the slot of the same name looks that number up.
class tst_CatalogueNumbers : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls initTestCase before every other slot.
    void initTestCase();
    void parts_data();
    void parts();
    void symbols_data();
    void symbols();
    void anySymbolIsNoRealSymbol();
    void families_data();
    void families();
    void locations_data();
    void locations();
    void buildingMethods_data();
    void buildingMethods();
    void cabinetAligns_data();
    void cabinetAligns();
    void modes_data();
    void modes();
    void properties_data();
    void properties();
    void details_data();
    void details();
    void parameters_data();
    void parameters();
    void fields_data();
    void fields();
    void noGroupNamesANumberTwice();
};

void tst_CatalogueNumbers::initTestCase()
{
    // Every lookup slot below reads the loaded database, so the run stops here when it is not
    // loaded, rather than failing row by row.
    QVERIFY(ComponentsDatabase::isLoaded());
}

void tst_CatalogueNumbers::parts_data()
{
    addNamedRows(partRows());
}

// The catalogue knows the Part under the name the constant stands for.
void tst_CatalogueNumbers::parts()
{
    QFETCH(int, value);
    QFETCH(QString, catalogueName);
    // part() returns a pointer that is null when the catalogue has no such Part. The QVERIFY
    // guards the dereference.
    const ComponentsData::Catalogue::PartInfo* info = ComponentsDatabase::catalogue().part(value);
    QVERIFY(info);
    QCOMPARE(info->name, catalogueName);
}

// Symbol rows carry a part as well as a symbol, so they need their own columns and cannot use
// addNamedRows.
void tst_CatalogueNumbers::symbols_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QString>("catalogueName");
    for (const NamedSymbol& row : symbolRows()) {
        QTest::newRow(row.constant) << int(row.part) << int(row.symbol)
                                    << QString::fromLatin1(row.catalogueName);
    }
}

// The Symbol is a type of the Part it is grouped with, the product its name says.
void tst_CatalogueNumbers::symbols()
{
    QFETCH(int, part);
    QFETCH(int, symbol);
    QFETCH(QString, catalogueName);
    // The type has to be defined before its record is looked up, so a Symbol paired with the wrong
    // Part fails here.
    const ComponentType type(part, symbol);
    QVERIFY(type.isDefined());
    // The record is a pointer, checked for null before getSymbolName is called.
    const ComponentsData::ComponentRecord* record = ComponentsDatabase::getComponentRecord(type);
    QVERIFY(record);
    // The comparison is exact, so names spelled differently from their constants must match the
    // catalogue letter for letter.
    QCOMPARE(record->getSymbolName(), catalogueName);
}

void tst_CatalogueNumbers::anySymbolIsNoRealSymbol()
{
    // AnySymbol is no symbol the catalogue holds, while NoSymbol is one.
    QVERIFY(!ComponentsDatabase::catalogue().hasSymbol(Symbols::AnySymbol));
    QVERIFY(ComponentsDatabase::catalogue().hasSymbol(Symbols::NoSymbol));
    // A default-constructed ComponentType equals the pair (Parts::None, Symbols::NoSymbol).
    QCOMPARE(ComponentType(), ComponentType(Parts::None, Symbols::NoSymbol));
}

// Families get three int columns: the family number and its sample member's part and symbol.
void tst_CatalogueNumbers::families_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("memberPart");
    QTest::addColumn<int>("memberSymbol");
    for (const NamedFamily& row : familyRows()) {
        QTest::newRow(row.constant) << int(row.family) << int(row.memberPart) << int(row.memberSymbol);
    }
}

// The family is in the catalogue and holds the type its name promises.
void tst_CatalogueNumbers::families()
{
    QFETCH(int, family);
    QFETCH(int, memberPart);
    QFETCH(int, memberSymbol);
    // The catalogue has to know the family before its members are checked.
    QVERIFY(ComponentsDatabase::catalogue().family(family));
    // getFamilyMembers holds symbol numbers only, so the member's Part is used just in the reverse
    // check below.
    QVERIFY(ComponentType::getFamilyMembers(family).contains(memberSymbol));
    // The pair has to report the same family back. For example, (Parts::System,
    // Symbols::System::K8800_64) must give Families::K8800.
    QCOMPARE(ComponentType(memberPart, memberSymbol).getFamily(), family);
}

void tst_CatalogueNumbers::locations_data()
{
    addNamedRows(locationRows());
}

void tst_CatalogueNumbers::locations()
{
    QFETCH(int, value);
    QFETCH(QString, catalogueName);
    // contains() comes first because value() on a missing key returns a default value, and that
    // would fail only as a less telling string mismatch.
    QVERIFY(ComponentsData::ComponentPosition::s_LocationIdDescriptions.contains(value));
    QCOMPARE(ComponentsData::ComponentPosition::s_LocationIdDescriptions.value(value), catalogueName);
}

void tst_CatalogueNumbers::buildingMethods_data()
{
    addNamedRows(buildingMethodRows());
}

void tst_CatalogueNumbers::buildingMethods()
{
    QFETCH(int, value);
    QFETCH(QString, catalogueName);
    // Only value() is compared here. A missing number yields an empty default string, which
    // differs from every name in the building-method table.
    QCOMPARE(ComponentsData::NodeBuildingMethodEnum::s_IdIdNames.value(value), catalogueName);
}

void tst_CatalogueNumbers::cabinetAligns_data()
{
    addNamedRows(cabinetAlignRows());
}

void tst_CatalogueNumbers::cabinetAligns()
{
    QFETCH(int, value);
    QFETCH(QString, catalogueName);
    QCOMPARE(ComponentsData::CabinetAlignEnum::s_IdIdNames.value(value), catalogueName);
}

void tst_CatalogueNumbers::modes_data()
{
    addNamedRows(modeRows());
}

void tst_CatalogueNumbers::modes()
{
    QFETCH(int, value);
    QFETCH(QString, catalogueName);
    // As with building methods, a number missing from ModeEnum::s_ModeIdIdNames shows up as a
    // mismatch against an empty string.
    QCOMPARE(ComponentsData::ModeEnum::s_ModeIdIdNames.value(value), catalogueName);
}

void tst_CatalogueNumbers::properties_data()
{
    addNamedRows(propertyRows());
}

void tst_CatalogueNumbers::properties()
{
    QFETCH(int, value);
    QFETCH(QString, catalogueName);
    // property() must be non-null, so the number has to exist in the catalogue, not just in the
    // name table.
    QVERIFY(ComponentsDatabase::catalogue().property(value));
    // The name comes from ModePropertyEnum's table, separate from the catalogue object, so the two
    // sources must agree on each number.
    QCOMPARE(ComponentsData::ModePropertyEnum::s_ModePropertyIdIdNames.value(value), catalogueName);
}

void tst_CatalogueNumbers::details_data()
{
    addNamedRows(detailRows());
}

void tst_CatalogueNumbers::details()
{
    QFETCH(int, value);
    QFETCH(QString, catalogueName);
    // Details follow the same pattern, against ModePropDetailEnum::s_ModePropDetailIdIdNames.
    QCOMPARE(ComponentsData::ModePropDetailEnum::s_ModePropDetailIdIdNames.value(value), catalogueName);
}

void tst_CatalogueNumbers::parameters_data()
{
    addNamedRows(parameterRows());
}

void tst_CatalogueNumbers::parameters()
{
    QFETCH(int, value);
    QFETCH(QString, catalogueName);
    // parameter() gives null for an unknown number. The QVERIFY guards the read of key.
    const ComponentsData::Catalogue::ValueDef* parameter = ComponentsDatabase::catalogue().parameter(value);
    QVERIFY(parameter);
    // key holds the camel-case name, for example "maxElements" for Parameters::MaxElements.
    QCOMPARE(parameter->key, catalogueName);
}

void tst_CatalogueNumbers::fields_data()
{
    addNamedRows(fieldRows());
}

void tst_CatalogueNumbers::fields()
{
    QFETCH(int, value);
    QFETCH(QString, catalogueName);
    // Fields are looked up the same way, by number, and must carry the listed key.
    const ComponentsData::Catalogue::ValueDef* field = ComponentsDatabase::catalogue().field(value);
    QVERIFY(field);
    QCOMPARE(field->key, catalogueName);
}

// One number may have a name in several groups, but a group names each number once.
void tst_CatalogueNumbers::noGroupNamesANumberTwice()
{
    // For the Named groups the key is the bare value, since each group is checked as a separate
    // table.
    const auto value = [](const Named& row) { return row.value; };
    // Groups are checked one at a time, so one number may appear in two groups without complaint.
    // The braced list holds pointers, so the static tables are not copied.
    for (const NamedRows* rows :
         {&partRows(), &locationRows(), &buildingMethodRows(), &cabinetAlignRows(), &modeRows(),
          &propertyRows(), &detailRows(), &parameterRows(), &fieldRows()}) {
        const QStringList repeated = repeatedValues(*rows, value);
        // On failure the message lists the constants that repeat an earlier value. QVERIFY2
        // returns from the slot, so later groups go unchecked in that run.
        QVERIFY2(repeated.isEmpty(), qPrintable(repeated.join(QStringLiteral(", "))));
    }
    // Symbols are keyed by the (part, symbol) pair, so one symbol number under two different Parts
    // is not a repeat.
    const QStringList symbols =
        repeatedValues(symbolRows(), [](const NamedSymbol& row) { return qMakePair(row.part, row.symbol); });
    QVERIFY2(symbols.isEmpty(), qPrintable(symbols.join(QStringLiteral(", "))));
    // Families are keyed by family number only. Their member columns may repeat.
    const QStringList families =
        repeatedValues(familyRows(), [](const NamedFamily& row) { return row.family; });
    QVERIFY2(families.isEmpty(), qPrintable(families.join(QStringLiteral(", "))));
}

// Runs the tests under a QCoreApplication, since none needs a GUI. The .moc include supplies the
// meta-object code for the Q_OBJECT class in this file.
QTEST_GUILESS_MAIN(tst_CatalogueNumbers)
#include "tst_cataloguenumbers.moc"
