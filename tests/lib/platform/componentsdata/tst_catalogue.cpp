// Coverage of the built-in catalogue: every type and fact the component model relies on is present.
// Each row names one required fact; a failure names the first one missing.
#include "componentsdatabase.h"
#include "componenttype.h"

#include <QtTest>

using namespace ComponentsData;

namespace {

enum class Fact
{
    Defined,          // the type exists
    Listed,           // the type is among symbolsAssociatedWithPart(part)
    DefinedNotListed, // the type exists but is not among the Part's symbols
    Family,           // arg1 = family of the type
    ClassPiece,       // text = first "_" piece of the symbol name
    Mode,             // arg1 = mode offered
    Property,         // arg1 = mode, arg2 = property offered
    Detail,           // arg1 = mode, arg2 = property, arg3 = detail listed
    Parameter,        // arg1 = mode, arg2 = property, arg3 = parameter given
    MainMode,         // arg1 = main setting mode
    // Checked with hasField on the record itself, not on any mode.
    Field,            // arg1 = record field given
    DefaultVariant,   // the type has a default configuration variant
    Variant,          // text = id of a configuration variant
    Creates,     // arg1 = part, arg2 = symbol created in parallel by the default variant, arg3 = quantity
    Slots,       // arg1 = capacity less parallel components of the default variant
    GroupMember, // arg1 = symbol group part that lists the type's symbol
    GroupName,   // text = component group name of the symbol
    Protocol,    // arg1 = protocol property the type works on
    Cooperates,  // arg1 = system family the type cooperates with
    // Compared with the id of firstProperty(), so the order of properties inside the mode matters.
    FirstModeProperty // arg1 = mode, arg2 = its first property
};

// One catalogue check: the type (part, symbol), the fact to test, and up to three integer
// arguments and a text, with unused ones left at their defaults.
struct Row
{
    // Printed first in the failure message, so it should let a reader find the row.
    const char* name;
    // Together with symbol, builds the ComponentType that missing() looks up.
    int part;
    int symbol;
    Fact fact;
    // Unused arguments stay 0. missing() looks up mode arg1 for every row, and facts that ignore
    // it just leave that result unused.
    int arg1 = 0;
    int arg2 = 0;
    int arg3 = 0;
    // Wrapped in QLatin1String in missing(), so texts must stay within Latin-1.
    const char* text = "";
};

// The facts, grouped as the component model uses them.
const Row Rows[] = {
    // Generic and placeholder types.
    {"empty type (0, 4096)", 0, 4096, Fact::Defined},
    {"aggregate accessory key (184, 4096)", 184, 4096, Fact::DefinedNotListed},
    {"placeholder system 4097 accepted, not listed", 16, 4097, Fact::DefinedNotListed},
    {"placeholder line element 4097", 176, 4097, Fact::DefinedNotListed},
    {"legacy system 4098 accepted, not listed", 16, 4098, Fact::DefinedNotListed},
    {"generic line element 16383", 176, 16383, Fact::Defined},
    // Systems.
    {"system 8192 listed", 16, 8192, Fact::Listed},
    {"system 8192 default variant", 16, 8192, Fact::DefaultVariant},
    {"system 8192 family 1", 16, 8192, Fact::Family, 1},
    {"system 8208 family 4", 16, 8208, Fact::Family, 4},
    {"K8800 8240 family 3", 16, 8240, Fact::Family, 3},
    {"K8800 8241 family 3", 16, 8241, Fact::Family, 3},
    {"K8800 8242 family 3", 16, 8242, Fact::Family, 3},
    {"K8800 8243 family 3", 16, 8243, Fact::Family, 3},
    {"K8800 8244 family 3", 16, 8244, Fact::Family, 3},
    {"placeholder 4097 has a system family", 16, 4097, Fact::Family, 1},
    {"cluster", 17, 8200, Fact::Defined},
    // Installation.
    {"node 4098", 32, 4098, Fact::DefaultVariant},
    {"node 12289", 32, 12289, Fact::Defined},
    {"cabinet 4112 variant 3", 48, 4112, Fact::Variant, 0, 0, 0, "3"},
    {"cabinet 4112 variant 2", 48, 4112, Fact::Variant, 0, 0, 0, "2"},
    {"cabinet 4113 variants", 48, 4113, Fact::Variant, 0, 0, 0, "5"},
    {"cabinet 4112 width", 48, 4112, Fact::Field, 304},
    {"cabinet 4112 height", 48, 4112, Fact::Field, 305},
    {"WPO cabinet 4114", 48, 4114, Fact::DefaultVariant},
    {"operator panel 4194", 64, 4194, Fact::Defined},
    {"operator panel modes 74", 64, 4192, Fact::Property, 74, 3},
    {"operator panel filter 78/6145", 64, 4192, Fact::Property, 78, 6145},
    {"fire control panel", 65, 4196, Fact::Defined},
    {"nox", 66, 4197, Fact::Defined},
    {"fej period 6400", 67, 4198, Fact::Property, 6400, 15},
    {"fej pin 6403", 67, 4198, Fact::Property, 6403, 17},
    {"printer", 73, 4200, Fact::Defined},
    {"mounting rail 80 has 7 slots", 80, 4144, Fact::Slots, 7},
    {"mounting rail creates its line module", 80, 4144, Fact::Creates, 96, 4368, 1},
    {"short mounting rail 81", 81, 4145, Fact::DefaultVariant},
    {"din rail 82", 82, 4146, Fact::DefaultVariant},
    {"rail base board 83", 83, 4147, Fact::Defined},
    {"rail support 84", 84, 4148, Fact::Defined},
    {"rail bus 85", 85, 4149, Fact::Defined},
    {"power supply 4128 variants", 128, 4128, Fact::Variant, 0, 0, 0, "2x17"},
    {"power supply 4129 variants", 128, 4129, Fact::Variant, 0, 0, 0, "2x28"},
    {"power supply 4128 output current", 128, 4128, Fact::Field, 114},
    {"QVY 4480 battery selection mode 79", 129, 4480, Fact::Mode, 79},
    {"QVY 4480 user currents 110/25", 129, 4480, Fact::Property, 110, 25},
    {"battery 4496 first mode 79 property", 144, 4496, Fact::FirstModeProperty, 79, 7936},
    {"battery 4498 first mode 79 property", 144, 4498, Fact::FirstModeProperty, 79, 7938},
    {"battery 4500 first mode 79 property", 144, 4500, Fact::FirstModeProperty, 79, 7940},
    {"battery 4498 charging current", 144, 4498, Fact::Field, 112},
    {"battery 4498 capacity", 144, 4498, Fact::Field, 150},
    {"cable splitter flag", 240, 15362, Fact::Field, 145},
    {"cable variants", 240, 15361, Fact::Field, 144},
    // Modules.
    {"QHE 4368 creates 2 lines", 96, 4368, Fact::Creates, 112, 4208, 2},
    {"QHE 4369", 96, 4369, Fact::Creates, 112, 4208, 4},
    {"QBN 4370 creates inputs", 96, 4370, Fact::Creates, 112, 4224, 8},
    {"QFO 4371 creates outputs", 96, 4371, Fact::Creates, 112, 4260, 8},
    {"QFA 4372", 96, 4372, Fact::Creates, 112, 4259, 4},
    {"QJE 4373 creates conventional lines", 96, 4373, Fact::Creates, 112, 4209, 8},
    {"QJA 4374", 96, 4374, Fact::Creates, 112, 4267, 4},
    {"QHV 4375", 96, 4375, Fact::Defined},
    {"QHE 12560", 96, 12560, Fact::Creates, 112, 4208, 8},
    {"QRU 12561 creates universal ports", 96, 12561, Fact::Creates, 112, 4218, 16},
    {"QRU 12561 has modes", 96, 12561, Fact::Property, 110, 25},
    {"QB 12562 interface 83", 96, 12562, Fact::Property, 83, 6656},
    {"QB 12562 TCP address 84", 96, 12562, Fact::Property, 84, 17},
    {"QB 12562 TCP port 87", 96, 12562, Fact::Property, 87, 15},
    {"QB 12562 bit rate template 7424", 96, 12562, Fact::Property, 88, 7424},
    {"QB 12562 parity 89", 96, 12562, Fact::Property, 89, 6912},
    {"QB 12562 stop bits 90", 96, 12562, Fact::Property, 90, 7168},
    {"QB 12562 registers 95", 96, 12562, Fact::Property, 95, 15},
    {"QB 12562 MAC change 112", 96, 12562, Fact::Property, 112, 4},
    {"QB 12562 MAC 113", 96, 12562, Fact::Property, 113, 17},
    {"module 12563", 96, 12563, Fact::Defined},
    {"KFW7K 12564", 96, 12564, Fact::Defined},
    {"QHE 20752", 96, 20752, Fact::Creates, 112, 4208, 16},
    {"QNX 4352", 160, 4352, Fact::Field, 116},
    {"second DIN module 4353", 160, 4353, Fact::Defined},
    {"WYR base submodule 24601", 97, 24601, Fact::Defined},
    {"VORKA base submodule 24604", 97, 24604, Fact::Defined},
    {"VORKA submodule 24605", 97, 24605, Fact::Defined},
    {"VORKA submodule 24606", 97, 24606, Fact::Defined},
    {"VORKA submodule 24607", 97, 24607, Fact::Defined},
    // Ports.
    {"DL port protocol 7700", 112, 4208, Fact::Property, 5, 81},
    {"DL port protocol 9900", 112, 4208, Fact::Property, 5, 82},
    {"DL port loop max elements", 112, 4208, Fact::Parameter, 6, 84, 256},
    {"DL port loop per branch", 112, 4208, Fact::Parameter, 6, 84, 257},
    {"DL port loop call points", 112, 4208, Fact::Parameter, 6, 84, 258},
    {"DL port loop warning", 112, 4208, Fact::Parameter, 6, 84, 259},
    {"DL port open line max elements", 112, 4208, Fact::Parameter, 6, 85, 256},
    {"DL port current 500 mA", 112, 4208, Fact::Parameter, 8, 9217, 8},
    {"DL port virtual branches", 112, 4208, Fact::Field, 160},
    {"CL port zone details 338", 112, 4209, Fact::Detail, 66, 129, 338},
    {"CL port zone details 339", 112, 4209, Fact::Detail, 66, 129, 339},
    {"CL port current", 112, 4209, Fact::Field, 113},
    {"CL port group", 112, 4209, Fact::GroupName, 0, 0, 0, "LK"},
    {"universal port function input", 112, 4218, Fact::Property, 4, 12289},
    {"universal port function output", 112, 4218, Fact::Property, 4, 12290},
    {"universal port output group", 112, 4218, Fact::Detail, 21, 5, 520},
    {"universal port currents", 112, 4218, Fact::Mode, 111},
    {"input 4224 zone flag", 112, 4224, Fact::Detail, 18, 260, 768},
    {"input 4224 zone number", 112, 4224, Fact::Detail, 18, 260, 776},
    {"input 4224 number in zone", 112, 4224, Fact::Detail, 18, 260, 777},
    {"input 4224 group", 112, 4224, Fact::GroupName, 0, 0, 0, "WE"},
    {"input 4225 group", 112, 4225, Fact::GroupName, 0, 0, 0, "HV"},
    {"input 4230 main mode", 112, 4230, Fact::MainMode, 18},
    {"output 4258 group mode 24", 112, 4258, Fact::Property, 24, 10},
    {"output 4259 group", 112, 4259, Fact::GroupName, 0, 0, 0, "LS"},
    {"output 4260 group", 112, 4260, Fact::GroupName, 0, 0, 0, "PK"},
    {"output 4260 family 512", 112, 4260, Fact::Family, 512},
    {"output 4261 group", 112, 4261, Fact::GroupName, 0, 0, 0, "PKU"},
    {"output 4262 group", 112, 4262, Fact::GroupName, 0, 0, 0, "PK1-"},
    {"output 4263 group mode 58", 112, 4263, Fact::Property, 58, 12},
    {"output 4264 group mode 59", 112, 4264, Fact::Property, 59, 11},
    {"output 4266 group", 112, 4266, Fact::GroupName, 0, 0, 0, "WZ"},
    {"WZ output 4269 group", 112, 4269, Fact::GroupName, 0, 0, 0, "WZ"},
    {"WZ output 4269 follows sounder", 112, 4269, Fact::Detail, 22, 1285, 520},
    {"output 4286 group mode 58", 112, 4286, Fact::Property, 58, 12},
    {"output 4287 group", 112, 4287, Fact::GroupName, 0, 0, 0, "PK"},
    {"sounder 4288 group mode 108", 112, 4288, Fact::Property, 108, 21},
    {"output 4270 main mode", 112, 4270, Fact::MainMode, 20},
    {"input 4100", 112, 4100, Fact::Defined},
    {"output 4101", 112, 4101, Fact::Defined},
    // Line-element classes: one symbol per class piece.
    {"class VQE", 176, 16128, Fact::ClassPiece, 0, 0, 0, "VQE"},
    {"class VZK", 176, 16144, Fact::ClassPiece, 0, 0, 0, "VZK"},
    {"class KWA", 176, 16160, Fact::ClassPiece, 0, 0, 0, "KWA"},
    {"class XEB", 176, 16176, Fact::ClassPiece, 0, 0, 0, "XEB"},
    {"class XEF", 176, 16192, Fact::ClassPiece, 0, 0, 0, "XEF"},
    {"class XEK", 176, 16208, Fact::ClassPiece, 0, 0, 0, "XEK"},
    {"class XEK905x (905)", 176, 16224, Fact::ClassPiece, 0, 0, 0, "XEK"},
    {"class XEK905x (8800)", 176, 16225, Fact::ClassPiece, 0, 0, 0, "XEK"},
    {"class XJN", 176, 16240, Fact::ClassPiece, 0, 0, 0, "XJN"},
    {"class XTV", 176, 16256, Fact::ClassPiece, 0, 0, 0, "XTV"},
    {"class XWI", 176, 24593, Fact::ClassPiece, 0, 0, 0, "XWI"},
    {"class XWL", 176, 16288, Fact::ClassPiece, 0, 0, 0, "XWL"},
    {"class XWN 15874", 176, 15874, Fact::ClassPiece, 0, 0, 0, "XWN"},
    {"class XWN 24576", 176, 24576, Fact::ClassPiece, 0, 0, 0, "XWN"},
    {"class XWN 24592", 176, 24592, Fact::ClassPiece, 0, 0, 0, "XWN"},
    {"class ZAR", 176, 16304, Fact::ClassPiece, 0, 0, 0, "ZAR"},
    {"class ZOF", 176, 16320, Fact::ClassPiece, 0, 0, 0, "ZOF"},
    {"class ZOB", 176, 16336, Fact::ClassPiece, 0, 0, 0, "ZOB"},
    {"class VORKA", 176, 16352, Fact::ClassPiece, 0, 0, 0, "VORKA"},
    {"class GUT", 176, 16368, Fact::ClassPiece, 0, 0, 0, "GUT"},
    {"class GUV", 176, 16400, Fact::ClassPiece, 0, 0, 0, "GUV"},
    {"class GUN", 176, 16416, Fact::ClassPiece, 0, 0, 0, "GUN"},
    {"class BEX", 176, 16432, Fact::ClassPiece, 0, 0, 0, "BEX"},
    {"class HAX", 176, 16448, Fact::ClassPiece, 0, 0, 0, "HAX"},
    {"class NIR 25600", 176, 25600, Fact::ClassPiece, 0, 0, 0, "NIR"},
    {"class NIR 26112", 176, 26112, Fact::ClassPiece, 0, 0, 0, "NIR"},
    {"class WYR 24600", 176, 24600, Fact::ClassPiece, 0, 0, 0, "WYR"},
    {"class WYR 24601", 176, 24601, Fact::ClassPiece, 0, 0, 0, "WYR"},
    {"class WYR 24602", 176, 24602, Fact::ClassPiece, 0, 0, 0, "WYR"},
    {"class JRX", 176, 16464, Fact::ClassPiece, 0, 0, 0, "JRX"},
    {"class mJRX", 176, 16480, Fact::ClassPiece, 0, 0, 0, "mJRX"},
    // Line-element facts.
    {"XEK anchor block 3584", 176, 16208, Fact::Property, 1, 3585},
    {"XEB property 2307", 176, 16176, Fact::Property, 1, 2307},
    {"XWN anchor block 1536", 176, 15874, Fact::Property, 1, 1537},
    {"KWA anchor block 1792", 176, 16160, Fact::Property, 1, 1793},
    {"HAX anchor block 2048", 176, 16448, Fact::Property, 1, 2049},
    {"XEF anchor block 3072", 176, 16192, Fact::Property, 1, 3073},
    {"XJN anchor block 3328", 176, 16240, Fact::Property, 1, 3329},
    {"XWL anchor block 3840", 176, 16288, Fact::Property, 1, 3841},
    {"VZK anchor block 4864", 176, 16144, Fact::Property, 1, 4865},
    {"VQE anchor block 5376", 176, 16128, Fact::Property, 1, 5377},
    {"XEK main setting", 176, 16208, Fact::MainMode, 1},
    {"element zone mode 26", 176, 16208, Fact::Property, 26, 8},
    {"element number in zone 109", 176, 16208, Fact::Property, 109, 22},
    {"element coincidence 81", 176, 16208, Fact::Property, 81, 8193},
    {"element accessories 8448", 176, 16208, Fact::Property, 8448, 20},
    {"element legacy accessories 8193", 176, 16208, Fact::Mode, 8193},
    {"element quiescent current", 176, 16208, Fact::Field, 112},
    {"element alarm current", 176, 16208, Fact::Field, 113},
    {"element protocol 7700", 176, 16208, Fact::Protocol, 81},
    {"element protocol 9900", 176, 16208, Fact::Protocol, 82},
    {"element cooperates with family 3", 176, 16208, Fact::Cooperates, 3},
    {"K8800 detector cooperates with family 3", 176, 16225, Fact::Cooperates, 3},
    {"XTV bit modes 38", 176, 16256, Fact::Property, 38, 2563},
    {"XTV bit modes 39", 176, 16256, Fact::Property, 39, 2567},
    {"XEK905x mode 44", 176, 16224, Fact::Property, 44, 28166},
    {"XEK905x mode 47", 176, 16224, Fact::Property, 47, 2826},
    {"XWI mode 47", 176, 24593, Fact::Property, 47, 2817},
    {"XWI mode 48", 176, 24593, Fact::Property, 48, 2823},
    {"XWN mode 70", 176, 15874, Fact::Property, 70, 5891},
    {"XWN mode 71", 176, 15874, Fact::Property, 71, 5895},
    {"XWN WZ output", 176, 15874, Fact::Creates, 112, 4269, 1},
    {"GUT mode 55", 176, 16368, Fact::Property, 55, 2576},
    {"GUV mode 54", 176, 16400, Fact::Property, 54, 3},
    {"NIR version mode 8196", 176, 25600, Fact::Property, 8196, 15},
    {"NIR 25600 version 0", 176, 25600, Fact::Variant, 0, 0, 0, "0"},
    {"NIR 25600 version 36", 176, 25600, Fact::Variant, 0, 0, 0, "36"},
    {"NIR 26112 version 9 creates 8 output modules", 176, 26112, Fact::Variant, 0, 0, 0, "9"},
    {"SN-dependent 16033", 176, 16033, Fact::Mode, 36901},
    {"SN-dependent 16034", 176, 16034, Fact::Mode, 36896},
    {"SN-dependent 24609", 176, 24609, Fact::Mode, 36898},
    {"SN-dependent 24610", 176, 24610, Fact::Mode, 36899},
    {"element 16390", 176, 16390, Fact::Defined},
    {"wireless element 16391", 176, 16391, Fact::Defined},
    {"NIR version entry 28672", 185, 28672, Fact::Defined},
    {"NIR version entry 28708", 185, 28708, Fact::Defined},
    // Symbol groups.
    {"call point group", 176, 16432, Fact::GroupMember, 6},
    {"never adjacent group", 176, 16304, Fact::GroupMember, 7},
    {"never on branch group", 176, 16336, Fact::GroupMember, 8},
    // Conventional elements and accessories.
    {"GUV38xx 8449", 224, 8449, Fact::Defined},
    {"GUV38xx 8451", 224, 8451, Fact::Defined},
    {"GUN38xx 8452", 224, 8452, Fact::Defined},
    {"GUN38xx 8460", 224, 8460, Fact::Defined},
    {"conventional 8448", 224, 8448, Fact::Defined},
    {"conventional 8461", 224, 8461, Fact::Defined},
    {"accessory 6144", 184, 6144, Fact::Defined},
};

// Description of what is missing, empty when the fact holds.
QString missing(const Row& row)
{
    // Every fact needs the record first. An undefined type fails with the same message even for
    // facts such as Listed or GroupMember that never read the record.
    const ComponentType type(row.part, row.symbol);
    const ComponentRecord* record = ComponentsDatabase::getComponentRecord(type);
    if (!record) {
        return QStringLiteral("type not defined");
    }
    // modes, mode and conf are computed once for all cases. mode and conf may be null, and each
    // case that uses them checks for that.
    const ModesField& modes = record->getModesField();
    const ModeRecord* mode = modes.getMode(row.arg1);
    // The default configuration variant, or null when the type has none; DefaultVariant, Creates
    // and Slots read it.
    const ComponentConfiguration* conf = record->getDefaultConfiguration();
    switch (row.fact) {
    case Fact::Defined:
        return {};
    // Listed and DefinedNotListed are opposite tests on the same list: whether the part's
    // associated symbols contain the row's symbol.
    case Fact::Listed:
        return ComponentType::symbolsAssociatedWithPart(row.part).contains(row.symbol)
                   ? QString()
                   : QStringLiteral("not listed");
    case Fact::DefinedNotListed:
        return ComponentType::symbolsAssociatedWithPart(row.part).contains(row.symbol)
                   ? QStringLiteral("listed")
                   : QString();
    // Both the record's family and the type's family membership must match arg1. The message shows
    // the record's family, so a failure of isFamilyMember alone reports the expected number
    // itself.
    case Fact::Family:
        return record->getFamily() == row.arg1 && ComponentType::isFamilyMember(row.arg1, row.symbol)
                   ? QString()
                   : QStringLiteral("family %1").arg(record->getFamily());
    // The symbol name must contain '_' and its first piece must equal text. For example, "ABC_1"
    // passes for text "ABC", but a bare "ABC" fails because split would return the whole name and
    // there is no '_'.
    case Fact::ClassPiece:
        return type.getSymbolName().split(QLatin1Char('_')).first() == QLatin1String(row.text) &&
                       type.getSymbolName().contains(QLatin1Char('_'))
                   ? QString()
                   : QStringLiteral("symbol name \"%1\"").arg(type.getSymbolName());
    case Fact::Mode:
        return mode ? QString() : QStringLiteral("mode missing");
    // Needs mode arg1 and, inside it, property arg2.
    case Fact::Property:
        return mode && mode->getProperty(row.arg2) ? QString() : QStringLiteral("property missing");
    // Answered by the database directly from type, mode, property and detail id, and not through
    // the mode fetched above.
    case Fact::Detail:
        return ComponentsDatabase::containsPropertyDetail(type, row.arg1, row.arg2, row.arg3)
                   ? QString()
                   : QStringLiteral("detail missing");
    // The braces give the local pointer its own scope, which C++ requires for a declaration after
    // a case label. The parameter counts as given when getParamValue returns a valid QVariant.
    case Fact::Parameter: {
        const ModePropertyField* property = mode ? mode->getProperty(row.arg2) : nullptr;
        return property && property->getParamValue(row.arg3).isValid() ? QString()
                                                                       : QStringLiteral("parameter missing");
    }
    case Fact::MainMode:
        // Compares the main setting id with arg1 and reports the actual id when they differ.
        return modes.getMainSetting() == row.arg1
                   ? QString()
                   : QStringLiteral("main mode %1").arg(modes.getMainSetting());
    case Fact::Field:
        return record->hasField(row.arg1) ? QString() : QStringLiteral("field missing");
    case Fact::DefaultVariant:
        return conf ? QString() : QStringLiteral("no default variant");
    // Variant ids are text, such as "2x17" or "36", looked up by that string.
    case Fact::Variant:
        return record->getConfigurationVariant(QLatin1String(row.text)) ? QString()
                                                                        : QStringLiteral("variant missing");
    // Passes when any parallel component of the default variant has type (arg1, arg2) and exactly
    // quantity arg3; a matching type with another quantity still fails.
    case Fact::Creates:
        if (!conf) {
            return QStringLiteral("no default variant");
        }
        for (const ParallelComponent& parallel : conf->getComponentsToParallelCreation()) {
            if (parallel.getComponentType() == ComponentType(row.arg1, row.arg2) &&
                parallel.getQuantity() == row.arg3) {
                return {};
            }
        }
        return QStringLiteral("not created");
    // Free slots are the capacity minus the components the default variant creates in parallel.
    // For example, a capacity of 10 with 4 parallel components gives 6.
    case Fact::Slots:
        return conf && conf->getCapacity() - conf->getParallelComponentsQuantity() == row.arg1
                   ? QString()
                   : QStringLiteral("wrong slot count");
    // arg1 is a part number whose associated symbols form the group; the type's own part plays no
    // role here.
    case Fact::GroupMember:
        return ComponentType::symbolsAssociatedWithPart(row.arg1).contains(row.symbol)
                   ? QString()
                   : QStringLiteral("not grouped");
    case Fact::GroupName:
        // The group name is looked up by symbol alone, so the part does not affect this check.
        return ComponentType::getComonentGroupName(row.symbol) == QLatin1String(row.text)
                   ? QString()
                   : QStringLiteral("group name \"%1\"").arg(ComponentType::getComonentGroupName(row.symbol));
    case Fact::Protocol:
        // Passes when arg1 is in the record's protocol list.
        return record->getProtocols().contains(row.arg1) ? QString() : QStringLiteral("protocol missing");
    case Fact::Cooperates:
        // Cooperation is asked of the ComponentType itself, not of the record.
        return type.hasCooperationWith(row.arg1) ? QString() : QStringLiteral("does not cooperate");
    case Fact::FirstModeProperty:
        // firstProperty is tested for null before getId is called on it.
        return mode && mode->firstProperty() && mode->firstProperty()->getId() == row.arg2
                   ? QString()
                   : QStringLiteral("first property differs");
    }
    // Reached only if a Fact value has no case above; every current case returns inside the
    // switch.
    return QStringLiteral("unknown fact");
}

} // namespace

// initTestCase gates the other tests on the catalogue being loaded. The other slots walk either
// the Rows table or whole lists of records.
class tst_Catalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void requiredFactsArePresent();
    void everyDetectionLinePortLimitsEverySystem();
    void everyPortHasAMainSettingWithStatuses();
    void noSymbolIsTheAnySymbolWildcard();
};

void tst_Catalogue::initTestCase()
{
    // initTestCase runs once before the test functions, and if it fails they are not run, so an
    // unloaded catalogue gives one failure instead of one per row.
    QVERIFY(ComponentsDatabase::isLoaded());
}

void tst_Catalogue::requiredFactsArePresent()
{
    // Rows are checked in array order and QFAIL stops the test at the first failure, so a later
    // missing fact shows up only once the earlier ones are present.
    for (const Row& row : Rows) {
        const QString fault = missing(row);
        if (!fault.isEmpty()) {
            // The message combines the row's name, its part and symbol, and the fault text from
            // missing().
            QFAIL(qPrintable(QStringLiteral("%1 (%2, %3): %4")
                                 .arg(QLatin1String(row.name))
                                 .arg(row.part)
                                 .arg(row.symbol)
                                 .arg(fault)));
        }
    }
}

// A line in a system whose symbol the limits do not name would get the maximum 0.
void tst_Catalogue::everyDetectionLinePortLimitsEverySystem()
{
    // Systems are the symbols associated with part 16. Each topology property of each port must
    // give a positive limit for them.
    const QVector<ComponentType::Symbol> systems = ComponentType::symbolsAssociatedWithPart(16);
    for (const ComponentRecord* port : ComponentsDatabase::getRecords(112)) {
        // Only ports that offer mode 6 are checked; the others are skipped.
        const ModeRecord* topology = port->getModesField().getMode(6);
        if (!topology) {
            continue;
        }
        for (const ModePropertyField& property : topology->getProperties()) {
            // Parameter 256 is read as a map keyed by a symbol written as a decimal string.
            const QVariantMap limits = property.getParamValue(256).toMap();
            // Key 8239 must be present in every limits map.
            QVERIFY(limits.contains(QStringLiteral("8239")));
            for (ComponentType::Symbol system : systems) {
                // Symbols 8240 to 8242 are exempt from the positive-limit rule; 8243 and 8244 are
                // not.
                const bool k8800 = system >= 8240 && system <= 8242;
                // value().toInt() gives 0 for a missing key, so a missing entry and an explicit 0
                // fail alike, and the message names the port and the system.
                QVERIFY2(k8800 || limits.value(QString::number(system)).toInt() > 0,
                         qPrintable(QStringLiteral("port %1 has no limit for system %2")
                                        .arg(port->getType().getSymbol())
                                        .arg(system)));
            }
        }
    }
}

// Port status reads the main setting and the status of each of its properties.
void tst_Catalogue::everyPortHasAMainSettingWithStatuses()
{
    for (const ComponentRecord* port : ComponentsDatabase::getRecords(112)) {
        const ComponentType::Symbol symbol = port->getType().getSymbol();
        // Port symbol 4218 is left out of this check; every other port record must pass.
        if (symbol == 4218) {
            continue;
        }
        // getMainSetting gives a mode id that is looked up in the same ModesField. A null result
        // means the main setting names a mode the port lacks.
        const ModeRecord* main = port->getModesField().getMode(port->getModesField().getMainSetting());
        QVERIFY2(main, qPrintable(QStringLiteral("port %1 has no main setting").arg(symbol)));
        // Every property of the main mode must have a status other than StatusEnum::UNKNOWN.
        for (const ModePropertyField& property : main->getProperties()) {
            QVERIFY2(
                property.getStatus() != StatusEnum::UNKNOWN,
                qPrintable(
                    QStringLiteral("port %1 property %2 has no status").arg(symbol).arg(property.getId())));
        }
    }
}

void tst_Catalogue::noSymbolIsTheAnySymbolWildcard()
{
    // Walks every type in the catalogue; none may use ANY_SYMBOL as its actual symbol.
    for (const ComponentType& type : ComponentsDatabase::catalogue().types()) {
        QVERIFY(type.getSymbol() != ComponentType::ANY_SYMBOL);
    }
}

// QTEST_GUILESS_MAIN runs the private slots under a QCoreApplication, with initTestCase first.
QTEST_GUILESS_MAIN(tst_Catalogue)
#include "tst_catalogue.moc"
