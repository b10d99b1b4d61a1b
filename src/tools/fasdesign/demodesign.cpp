#include "demodesign.h"

#include "hostlogging.h"
#include <components/hardware/cabinet.h>
#include <components/hardware/cable.h>
#include <components/hardware/dinrail.h>
#include <components/hardware/mountingrail.h>
#include <components/hardware/node.h>
#include <components/hardware/operatorpanel.h>
#include <components/hardware/powersupply.h>
#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/modules/module.h>
#include <components/modules/qnx.h>
#include <components/system/firealarmsystem.h>
#include <components/system/serialnumber.h>
#include <components/system/systemconfig.h>
#include <components/system/vignette.h>
#include <components/tree/executionstatus.h>
#include <components/tree/systemfactory.h>
#include <designeditor.h>

#include <QLocale>
#include <QPoint>

#include <iterator>

using Hardware::AbstractComponent;
using Hardware::Cabinet;
using Hardware::FireAlarmSystem;
using Hardware::Node;
using ComponentType = ComponentsData::ComponentType;
using ConnectorPosition = ComponentsData::ConnectorPositionEnum::ConnectorPosition;

namespace {

namespace Parts = ComponentsData::Parts;
namespace Symbols = ComponentsData::Symbols;

const ComponentType NODE(Parts::Node, Symbols::Node::Standard);
// CAB-600: supply, batteries and rails.
const ComponentType CABINET(Parts::Cabinet, Symbols::Cabinet::Cab600);
// CAB-WPO: one remote operator panel.
const ComponentType PANEL_CABINET(Parts::Cabinet, Symbols::Cabinet::CabWpo);
// MR-8: brings its loop module along in slot 0.
const ComponentType MODULE_RAIL(Parts::MountingRail, Symbols::MountingRail::Mr8);
// DIN-12: the link modules.
const ComponentType LINK_RAIL(Parts::DinRail, Symbols::DinRail::Din12);
const ComponentType POWER_SUPPLY(Parts::PowerSupply, Symbols::PowerSupply::Ps5A);
const ComponentType BATTERY(Parts::Battery, Symbols::Battery::Bat17Ah);
const ComponentType IO_MODULE(Parts::Module, Symbols::Module::Qfa4);
// QNX-W: a link module of the ring that also drives the bus of the remote operator panels.
const ComponentType LINK(Parts::LinkModule, Symbols::LinkModule::QnxW);
const ComponentType REMOTE_PANEL(Parts::OperatorPanel, Symbols::OperatorPanel::Op7);
// K-PS: supply to rail, two connections.
const ComponentType SUPPLY_CABLE(Parts::Cable, Symbols::Cable::KPs);
// K-WPO: a splitter with three connections.
const ComponentType BUS_CABLE(Parts::Cable, Symbols::Cable::KWpo);
// Line elements of the demo loop: an optical smoke detector, a manual call point, a sounder with a WZ
// output.
constexpr ComponentType::Symbol DETECTOR = Symbols::LineElement::XekDor4046;
constexpr ComponentType::Symbol CALL_POINT = Symbols::LineElement::BexRop;
constexpr ComponentType::Symbol SOUNDER = Symbols::LineElement::XwnSg;

// The cells of the node's cabinet grid: the main cabinet, and the remote panel's cabinet beside it.
const QPoint MAIN_CELL(0, 0);
const QPoint PANEL_CELL(1, 0);

// The equipment of one node the wiring needs to know.
struct NodeParts
{
    Node* node = nullptr;
    Hardware::PowerSupply* supply = nullptr;
    Hardware::MountingRail* moduleRail = nullptr;
    // The loop module the module rail brought along; the detection lines start at its ports.
    AbstractComponent* loopModule = nullptr;
    Hardware::DinRail* linkRail = nullptr;
    Hardware::OperatorPanel* panel = nullptr;
};

// Adds a new component of type below parent as a designer's tool does; logs and answers null on failure.
template <class T = AbstractComponent>
T* add(AbstractComponent* parent, const ComponentType& type)
{
    if (!parent) {
        return nullptr;
    }
    Hardware::ExecutionStatus status;
    AbstractComponent* component = Hardware::SystemFactory::addNewComponent(&status, type, parent);
    if (!component) {
        qCWarning(lcHost).noquote() << "Demo:" << type.toString(true) << "not added to"
                                    << parent->getKorvanId() << ":" << status.toString();
    }
    return dynamic_cast<T*>(component);
}

// A new cabinet of type standing at cell of the node's grid, when the node's building method allows the
// cell.
Cabinet* addCabinet(Node* node, const ComponentType& type, const QPoint& cell)
{
    auto* cabinet = add<Cabinet>(node, type);
    if (!cabinet) {
        return nullptr;
    }
    QVector<QPoint> allowed;
    node->getPossibleCabinetsPositions(&allowed);
    if (!allowed.contains(cell) || !node->setCabinetPosition(cell, cabinet)) {
        qCWarning(lcHost).noquote() << "Demo: no place for" << cabinet->getKorvanId() << "at"
                                    << Cabinet::positionToString(cell);
    }
    return cabinet;
}

// The power supply with its two batteries.
Hardware::PowerSupply* addSupply(Cabinet* cabinet)
{
    auto* supply = add<Hardware::PowerSupply>(cabinet, POWER_SUPPLY);
    add(cabinet, BATTERY);
    add(cabinet, BATTERY);
    return supply;
}

// The module rail: its loop module comes with it, the input/output module takes the first free slot.
Hardware::MountingRail* addModuleRail(Cabinet* cabinet)
{
    auto* rail = add<Hardware::MountingRail>(cabinet, MODULE_RAIL);
    add(rail, IO_MODULE);
    return rail;
}

// A node laid out in its main cabinet: supply, batteries, module rail and the rail for its link modules.
NodeParts addNode(FireAlarmSystem* system, const QString& name)
{
    NodeParts parts;
    parts.node = add<Node>(system, NODE);
    if (!parts.node) {
        return parts;
    }
    parts.node->setComponentName(name, true);
    Cabinet* cabinet = addCabinet(parts.node, CABINET, MAIN_CELL);
    parts.supply = addSupply(cabinet);
    parts.moduleRail = addModuleRail(cabinet);
    parts.loopModule = parts.moduleRail ? parts.moduleRail->getSlotContent(0) : nullptr;
    parts.linkRail = add<Hardware::DinRail>(cabinet, LINK_RAIL);
    return parts;
}

// A remote operator panel in its own cabinet; the node's east link module feeds it (wireNode).
void addRemotePanel(NodeParts* parts)
{
    Cabinet* cabinet = addCabinet(parts->node, PANEL_CABINET, PANEL_CELL);
    parts->panel = add<Hardware::OperatorPanel>(cabinet, REMOTE_PANEL);
}

// Joins a's east side to b's west side through one link module on each node's link rail.
void join(const NodeParts& a, const NodeParts& b)
{
    auto* east = add<Hardware::QNX>(a.linkRail, LINK);
    auto* west = add<Hardware::QNX>(b.linkRail, LINK);
    if (east && west) {
        a.node->setEastNode(b.node, LINK, {east});
        b.node->setWestNode(a.node, LINK, {west});
    }
}

// A new cable of the node from one component's connector to the given connectors of others.
void addCable(Node* node, const ComponentType& type, AbstractComponent* from, ConnectorPosition fromPosition,
              const QVector<QPair<AbstractComponent*, ConnectorPosition>>& to)
{
    auto* cable = add<Hardware::Cable>(node, type);
    if (!cable || !from) {
        return;
    }
    cable->connectToFirstConnector(from, fromPosition);
    for (const auto& end : to) {
        cable->connectToSecondConnector(end.first, end.second);
    }
}

// The node's wiring, each cable within the connections its type provides: the supply feeds the module
// rail, a splitter from the module rail the west and the east link module, and the east link module the
// remote panel's bus.
void wireNode(const NodeParts& parts)
{
    if (!parts.node || !parts.moduleRail) {
        return;
    }
    addCable(parts.node, SUPPLY_CABLE, parts.supply, ComponentsData::ConnectorPositionEnum::POWER_SUPPLY,
             {{parts.moduleRail, Hardware::MountingRail::EAST_POSITION}});
    Hardware::QNX* west = parts.node->getWestQnxList().value(0);
    Hardware::QNX* east = parts.node->getEastQnxList().value(0);
    addCable(parts.node, BUS_CABLE, parts.moduleRail, Hardware::MountingRail::WEST_POSITION,
             {{west, Hardware::QNX::CABLE_POSITION}, {east, Hardware::QNX::CABLE_POSITION}});
    if (east && parts.panel) {
        addCable(parts.node, BUS_CABLE, east, Hardware::QNX::WPO_CABLE_POSITION,
                 {{parts.panel, Hardware::OperatorPanel::TOP_POSITION}});
    }
}

// One element of the demo loop: its symbol, its zone (0: none) and whether it starts or continues the
// branch rather than the loop.
struct LoopElement
{
    ComponentType::Symbol symbol;
    int zone;
    bool onBranch;
};

// The elements of the demo loop in the order they are placed: the loop first (detectors, a call point by
// the stairs, the sounder), then a branch of two detectors off the second element.
const LoopElement LOOP_ELEMENTS[] = {
    {DETECTOR, 1, false}, {DETECTOR, 1, false}, {CALL_POINT, 1, false}, {DETECTOR, 1, false},
    {SOUNDER, 1, false},  {DETECTOR, 2, false}, {DETECTOR, 2, true},    {DETECTOR, 2, true},
};
// The element the branch starts at (index into LOOP_ELEMENTS).
constexpr int BRANCH_START = 1;

// The demo's detection zones: number and description.
const QPair<int, const char*> ZONES[] = {{1, "Ground floor"}, {2, "Server room"}};

// A serial number for the n-th demo element of symbol: the type of the device, then a fixed production
// lot and n, so every run writes the same numbers.
QString demoSerialNumber(ComponentType::Symbol symbol, int n)
{
    return Hardware::SerialNumber::getTwoFirstChars(symbol) + QStringLiteral("241A0") +
           QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

// The demo loop on the first line of the node's loop module, placed through the design editor as any host
// places elements: detectors, a call point and a sounder on the loop, a branch of two detectors, two zones;
// serial numbers fixed so the output is the same on every run.
void addDetectionLoop(Project::DesignEditor* editor, AbstractComponent* loopModule)
{
    auto* module = dynamic_cast<Hardware::ComponentWithPorts*>(loopModule);
    auto* line =
        module ? dynamic_cast<Hardware::DLPort*>(module->getPort(Hardware::DLPort::SYMBOL, 1)) : nullptr;
    if (!line) {
        qCWarning(lcHost).noquote() << "Demo: no detection line for the loop";
        return;
    }
    Hardware::ExecutionStatus status;
    for (const auto& zone : ZONES) {
        if (!editor->addZone(zone.first, QString::fromLatin1(zone.second), status)) {
            qCWarning(lcHost).noquote() << "Demo:" << status.getNote();
        }
    }
    const QString lineRef = Project::DesignEditor::referenceOf(*line);
    int branchStart = 0;
    int n = 0;
    for (int i = 0; i < int(std::size(LOOP_ELEMENTS)); ++i) {
        const LoopElement& wanted = LOOP_ELEMENTS[i];
        const QString type = ComponentType(Hardware::LineElement::PART, wanted.symbol).getSymbolText();
        const auto placement = wanted.onBranch ? Project::DesignEditor::Placement::branchOf(branchStart)
                                               : Project::DesignEditor::Placement::mainLineEnd();
        Hardware::LineElement* element = nullptr;
        if (!editor->addElement(lineRef, type, placement, wanted.zone, status, &element)) {
            qCWarning(lcHost).noquote() << "Demo:" << status.getNote();
            continue;
        }
        if (i == BRANCH_START) {
            branchStart = element->getLogicalNumber();
        }
        if (!editor->set(*element, Project::DesignEditor::KEY_SERIAL, demoSerialNumber(wanted.symbol, ++n),
                         status)) {
            qCWarning(lcHost).noquote() << "Demo:" << status.getNote();
        }
    }
}

} // namespace

QSharedPointer<Hardware::AbstractComponent> DemoDesign::build()
{
    Hardware::ExecutionStatus status;
    const QSharedPointer<Hardware::AbstractComponent> root =
        Project::DesignEditor::newSystem(Symbols::System::Sys9900, &status);
    auto* system = dynamic_cast<FireAlarmSystem*>(root.data());
    if (!system) {
        qCWarning(lcHost).noquote() << "Demo:" << status.getNote();
        return root;
    }
    system->setComponentName(QStringLiteral("Demo office building"), true);
    system->setLanguage(QLocale(QLocale::Polish, QLocale::Poland), Hardware::LanguageByUser);
    system->getVignette()->set(QStringLiteral("Fire Service Ltd"), QStringLiteral("J. Smith"),
                               QStringLiteral("+48 22 100 20 30"), QString(),
                               QStringLiteral("Service every six months"));
    Hardware::SystemConfig* config = system->getSystemConfig();
    config->setBusConfiguration(Hardware::BusRing);
    config->setBatteryRuntime(30);
    config->setTimerTime(Hardware::SystemTimers::T1, 45);
    config->setHardwareId(QStringLiteral("DEMO-0001"));

    NodeParts main = addNode(system, QStringLiteral("Main building"));
    NodeParts annex = addNode(system, QStringLiteral("Annex"));
    if (!main.node || !annex.node) {
        return root;
    }
    addRemotePanel(&main);
    join(main, annex);
    join(annex, main);
    wireNode(main);
    wireNode(annex);
    Project::DesignEditor editor(*system);
    addDetectionLoop(&editor, main.loopModule);
    return root;
}
