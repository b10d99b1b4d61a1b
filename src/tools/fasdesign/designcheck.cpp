/*
 * Runs the design checks on a loaded system and writes one line per fault to a text stream. Every
 * check adds to a single fault counter passed by pointer, and each fault is counted through
 * fault(). run() takes the nodes in logical-number order and checks the bus once for the whole
 * system. It then checks the wiring and the detection lines of each node, and ends with an OK or
 * FAILED summary line. Fault locations come from path(), which walks parent links up to the node
 * and labels each step with segment().
 */
#include "designcheck.h"

#include <components/hardware/cable.h>
#include <components/hardware/dinrail.h>
#include <components/hardware/mountingrail.h>
#include <components/hardware/node.h>
#include <components/hardware/powersupply.h>
#include <components/lines/dlport.h>
#include <components/modules/qnx.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/tree/componentssort.h>

#include <QStringList>
#include <QTextStream>

using Hardware::AbstractComponent;
using Hardware::Node;

namespace {

// The slot a component stands in on its rail, -1 when its parent is no rail.
int railSlot(const AbstractComponent& component)
{
    const AbstractComponent* parent = component.getParentComponent();
    // Mounting rails and DIN rails are tried in turn; a parent of any other kind, or no parent at
    // all, gives -1, so segment adds no slot text.
    if (const auto* rail = dynamic_cast<const Hardware::MountingRail*>(parent)) {
        return rail->getModulePosition(&component);
    }
    if (const auto* rail = dynamic_cast<const Hardware::DinRail*>(parent)) {
        return rail->getModulePosition(&component);
    }
    return -1;
}

// The label of one path step: the hardware tree name, or the type's symbol text when that name is
// empty, then " (slot n)" when railSlot finds a slot. Slot 0 is shown, because only negative
// values are dropped.
QString segment(const AbstractComponent& component)
{
    QString text = component.getHardwareTreeName();
    if (text.isEmpty()) {
        text = component.getComponentType().getSymbolText();
    }
    const int slot = railSlot(component);
    if (slot >= 0) {
        text += QStringLiteral(" (slot %1)").arg(slot);
    }
    return text;
}

// One fault line; counts it.
void fault(QTextStream& out, int* faults, const QString& where, const QString& what)
{
    out << where << ": " << what << '\n';
    // The counter is shared by every check of one run, so the total that run() reports is the
    // number of fault() calls.
    ++*faults;
}

// The sides of each node that have no neighbour, for a ring (where every node needs both).
void checkRing(QTextStream& out, const QList<AbstractComponent*>& nodes, int* faults)
{
    for (const AbstractComponent* component : nodes) {
        const auto* node = dynamic_cast<const Node*>(component);
        // Components that do not cast to Node are skipped without a fault.
        if (!node) {
            continue;
        }
        // A node with neither neighbour gives two faults, one for each side.
        if (!node->getWestNode()) {
            fault(out, faults, DesignCheck::path(*node),
                  QStringLiteral("no west neighbour, the ring is open"));
        }
        if (!node->getEastNode()) {
            fault(out, faults, DesignCheck::path(*node),
                  QStringLiteral("no east neighbour, the ring is open"));
        }
    }
}

// Says nothing when validateNodesDesign passes; otherwise it first tries to blame single nodes
// and, failing that, blames the system.
void checkBus(QTextStream& out, const Hardware::FireAlarmSystem& system,
              const QList<AbstractComponent*>& nodes, int* faults)
{
    if (system.validateNodesDesign()) {
        return;
    }
    const Hardware::SystemConfig* config = system.getSystemConfig();
    // Without a system configuration the bus is taken to be a ring, so the side checks of
    // checkRing still run.
    const Hardware::SystemBusConfiguration bus = config ? config->getBusConfiguration() : Hardware::BusRing;
    // Comparing against before tells whether checkRing found any open side.
    const int before = *faults;
    if (bus == Hardware::BusRing) {
        checkRing(out, nodes, faults);
    }
    // A line, or a ring whose every node has both neighbours and yet does not close (two rings): the fault
    // belongs to the system as a whole.
    if (*faults == before) {
        // The bus name is the entry of the system's bus list at the configured value, lowercased;
        // QStringList::value gives an empty string for an index outside the list.
        fault(out, faults, segment(system),
              QStringLiteral("the nodes do not form the %1 the system configuration asks for")
                  .arg(Hardware::SystemConfig::getSystemBusList().value(bus).toLower()));
    }
}

// Explains why an unconnected component is unconnected. Link modules are told apart by side, and
// other components by whether any cable touches them at all.
QString missedText(const Node& node, const AbstractComponent& component)
{
    if (component.getPart() == Node::LINK_MODULE_PART) {
        const auto* link = dynamic_cast<const Hardware::QNX*>(&component);
        // Membership in the node's west link list decides the side. A link module not in that list
        // reads as east, and so does a component whose cast to QNX gave null.
        const bool west = node.getWestQnxList().contains(const_cast<Hardware::QNX*>(link));
        return QStringLiteral("the cables from the power supply do not reach the link modules of the %1 side")
            .arg(west ? QStringLiteral("west") : QStringLiteral("east"));
    }
    if (component.getCables().isEmpty()) {
        return QStringLiteral("no cable connected, not fed from the power supply");
    }
    return QStringLiteral("not reached by the cables from the power supply");
}

// Runs three checks per node: a power supply somewhere below it, every component the node lists as
// unconnected, and every cable's end count against its type's limit.
void checkWiring(QTextStream& out, const Node& node, int* faults)
{
    const QVector<AbstractComponent*> supplies = node.getSubcomponents(
        Hardware::PowerSupply::PART, Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive));
    // A node with the always-valid symbol is spared only the supply check.
    if (supplies.isEmpty() && node.getSymbol() != Node::ALWAYS_VALID_SYMBOL) {
        fault(out, faults, DesignCheck::path(node), QStringLiteral("no power supply"));
    }
    for (const AbstractComponent* component : node.getUnconnectedComponents()) {
        fault(out, faults, DesignCheck::path(*component), missedText(node, *component));
    }
    // A cable joins at most as many components as its type has connections (a type that names none
    // sets no limit).
    for (const Hardware::Cable* cable : node.getAllCables()) {
        // The first connector counts as one end when something is on it, and each component on the
        // second counts as one more. For example, a supply on the first and three modules on the
        // second give 4 ends, a fault for a type with 3 connections.
        const int ends =
            (cable->getComponentOnFirstConnector() ? 1 : 0) + cable->getComponentsOnSecondConnector().size();
        if (cable->getMaxConnections() > 0 && ends > cable->getMaxConnections()) {
            fault(out, faults, DesignCheck::path(*cable),
                  QStringLiteral("%1 (%2) joins %3 components, its type provides %4 connections")
                      .arg(cable->getComponentType().getSymbolText(), cable->getKorvanId())
                      .arg(ends)
                      .arg(cable->getMaxConnections()));
        }
    }
}

// Each addressable detection line of the node against the limits of its settings: elements for its loop
// type, peak current for its current setting, protocol of its elements.
void checkLines(QTextStream& out, const Node& node, int* faults)
{
    for (const AbstractComponent* component : node.getSubcomponents(
             Hardware::DLPort::PART, Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive))) {
        // Components under the port part that are not DLPort are skipped; the limit test and the
        // detail text come from the port itself.
        const auto* line = dynamic_cast<const Hardware::DLPort*>(component);
        if (line && line->hasLineParameterError()) {
            fault(out, faults, DesignCheck::path(*line),
                  QStringLiteral("beyond the limits of its settings (%1)").arg(line->getParamsInfo(true)));
        }
    }
}

} // namespace

// Walks from the component up through its parents, prepending each label, and stops at the first
// step whose part is the node part, so the path starts at the node. A walk that runs out of
// parents without meeting a node returns only the component's own label, not the partial chain.
QString DesignCheck::path(const AbstractComponent& component)
{
    QStringList segments;
    for (const AbstractComponent* step = &component; step; step = step->getParentComponent()) {
        segments.prepend(segment(*step));
        if (step->getPart() == Node::PART) {
            return segments.join(QStringLiteral(" / "));
        }
    }
    return segment(component);
}

int DesignCheck::run(QTextStream& out, const Hardware::FireAlarmSystem& system)
{
    int faults = 0;
    // Sorting by logical number makes faults come out in node order, the same on every run of one
    // design.
    const QList<AbstractComponent*> nodes =
        system.getAllNodes(Hardware::ComponentsSort(Hardware::ComponentsSort::ByLogicalNumber));
    checkBus(out, system, nodes, &faults);
    for (const AbstractComponent* component : nodes) {
        // Entries that are not Node are not checked, but they still count in the node total of the
        // OK line.
        if (const auto* node = dynamic_cast<const Node*>(component)) {
            checkWiring(out, *node, &faults);
            checkLines(out, *node, &faults);
        }
    }
    if (faults == 0) {
        out << "OK: " << nodes.size() << (nodes.size() == 1 ? " node" : " nodes")
            << ", bus and wiring complete, detection lines within their settings\n";
    } else {
        out << "FAILED: " << faults << (faults == 1 ? " fault" : " faults") << " in " << segment(system)
            << '\n';
    }
    // The return value is the fault count, so zero means the design passed.
    return faults;
}
