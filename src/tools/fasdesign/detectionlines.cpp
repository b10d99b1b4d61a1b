/*
 * Gathers every line port of a system into Line records and supplies the short texts the reports
 * print for lines and their elements. collect() finds the ports recursively. describe() fills each
 * record with the node and module above the port and the port's line elements sorted by position.
 * It then walks the main chain from the first wired element along east links. The member set
 * bounds every walk, and the main-chain set serves as the visited set, so links that loop back or
 * leave the line end the walk. The text helpers each read one element or port and never touch a
 * Line.
 */
#include "detectionlines.h"

#include <components/hardware/node.h>
#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/system/firealarmsystem.h>
#include <components/tree/subcompsearch.h>
#include <protocolsfield.h>

#include <QStringList>

#include <algorithm>
#include <climits>
#include <tuple>

using Hardware::AbstractComponent;
using Hardware::DLPort;
using Hardware::LineElement;

namespace {

namespace Parts = ComponentsData::Parts;

// A missing or non-numeric position maps to INT_MAX, so such elements sort after every placed one.
int positionOf(const LineElement* element)
{
    bool ok = false;
    const int position = element->getPositionParam(LineElement::LOCATION_POSITION).toInt(&ok);
    return ok ? position : INT_MAX;
}

bool byPosition(const LineElement* a, const LineElement* b)
{
    // Position comes first, then logical number, then design identifier, so ties still get a fixed
    // order. For example, two elements both at position 3 fall back to their numbers.
    return std::make_tuple(positionOf(a), a->getLogicalNumber(), a->getKorvanId()) <
           std::make_tuple(positionOf(b), b->getLogicalNumber(), b->getKorvanId());
}

int numberOf(const AbstractComponent* component)
{
    // A null node or module takes number -1 and, in idOf, an empty identifier, so lines without
    // one still compare.
    return component ? component->getLogicalNumber() : -1;
}

QString idOf(const AbstractComponent* component)
{
    return component ? component->getKorvanId() : QString();
}

bool byNodeModuleLine(const DetectionLines::Line& a, const DetectionLines::Line& b)
{
    // Lines compare by node number and identifier, then by module identifier (not module number),
    // then by the port's line number and identifier.
    return std::make_tuple(numberOf(a.node), idOf(a.node), idOf(a.module), a.port->getLogicalNumber(),
                           a.port->getKorvanId()) <
           std::make_tuple(numberOf(b.node), idOf(b.node), idOf(b.module), b.port->getLogicalNumber(),
                           b.port->getKorvanId());
}

} // namespace

bool DetectionLines::Line::isLoop() const
{
    // Anything but an open line follows the loop flag, as the port itself does.
    return port->getLoopType() != DLPort::OPEN_LINE;
}

bool DetectionLines::Line::isOnMainChain(const LineElement* element) const
{
    return m_onMainChain.contains(element);
}

QVector<const LineElement*> DetectionLines::Line::eastNeighbours(const LineElement* element) const
{
    QVector<const LineElement*> neighbours;
    // LOCATION_ALL takes east links of every kind; links to non-elements or to elements outside
    // this line are dropped.
    for (const AbstractComponent* east : element->getEastComponents(LineElement::LOCATION_ALL)) {
        const auto* next = dynamic_cast<const LineElement*>(east);
        if (next && m_members.contains(next)) {
            neighbours.append(next);
        }
    }
    return neighbours;
}

QVector<const LineElement*> DetectionLines::Line::wiredElements() const
{
    QVector<const LineElement*> wired;
    for (const AbstractComponent* component : port->getWiredComponents()) {
        const auto* element = dynamic_cast<const LineElement*>(component);
        // Duplicate wiring entries collapse to one while first-seen order is kept, and describe()
        // starts the main chain from the first of them.
        if (element && m_members.contains(element) && !wired.contains(element)) {
            wired.append(element);
        }
    }
    return wired;
}

DetectionLines::Line DetectionLines::describe(const DLPort& port)
{
    Line line;
    line.port = &port;
    line.node = port.getParentComponent(Hardware::Node::PART, false);
    line.module = port.getParentComponent(Parts::Module, false);
    for (const AbstractComponent* child : port.getAllSubcomponentsPtr()) {
        if (const auto* element = dynamic_cast<const LineElement*>(child)) {
            line.elements.append(element);
            line.m_members.insert(element);
        }
    }
    std::sort(line.elements.begin(), line.elements.end(), byPosition);

    // A loop follows loop-flagged links and an open line branch-flagged ones; isLoop() treats
    // every loop type except open line as a loop, an unknown one included.
    const AbstractComponent::Location mainFlag =
        line.isLoop() ? LineElement::LOCATION_LOOP : LineElement::LOCATION_BRANCH;
    // value(0) gives null when the port is wired to no element of the line, which leaves the chain
    // empty and complete false.
    const LineElement* current = line.wiredElements().value(0);
    bool complete = current != nullptr;
    while (current) {
        if (line.m_onMainChain.contains(current)) {
            complete = false; // the chain runs back into itself
            break;
        }
        line.m_onMainChain.insert(current);
        line.mainChain.append(current);
        // Only the first flagged east neighbour continues the chain. When there is none, the chain
        // ends and stays complete.
        const AbstractComponent* next = current->getEastComponents(mainFlag).value(0);
        current = dynamic_cast<const LineElement*>(next);
        if (next && (!current || !line.m_members.contains(current))) {
            complete = false; // a link out of the line
            break;
        }
    }
    // A repeat, an exit from the line, an empty chain, or a port whose type is not LOOP all give
    // false. For example, chain 1, 2, 3 ending at 3 on a LOOP port gives true.
    line.closedLoop = complete && port.getLoopType() == DLPort::LOOP;
    return line;
}

QVector<DetectionLines::Line> DetectionLines::collect(const Hardware::FireAlarmSystem& system)
{
    QVector<Line> lines;
    const QVector<AbstractComponent*> ports =
        system.getSubcomponents(Parts::Port, Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive));
    // Port parts that do not cast to DLPort are left out; the sort below gives the report order.
    for (const AbstractComponent* component : ports) {
        if (const auto* port = dynamic_cast<const DLPort*>(component)) {
            lines.append(describe(*port));
        }
    }
    std::sort(lines.begin(), lines.end(), byNodeModuleLine);
    return lines;
}

QString DetectionLines::elementName(const LineElement& element)
{
    return QStringLiteral("L%1/E%2").arg(element.getLineNumber()).arg(element.getLogicalNumber());
}

QString DetectionLines::zoneText(const LineElement& element)
{
    // The id splits three ways: negative gives empty, zero gives "no zone", and a positive id is
    // looked up in the design.
    const int zone = element.getDetectionZoneId();
    if (zone < 0) {
        return QString();
    }
    if (zone == 0) {
        return QStringLiteral("no zone");
    }
    // The zone manager is reached through the top component. When that is no FireAlarmSystem or
    // has no manager, the zone reads as undefined.
    const auto* system = dynamic_cast<const Hardware::FireAlarmSystem*>(element.getTopComponent());
    const Hardware::DetectionZonesManager* zones = system ? system->getDetectionZonesManager() : nullptr;
    const Hardware::DetectionZone* defined = zones ? zones->getDetectionZone(zone) : nullptr;
    if (!defined) {
        return QStringLiteral("Z%1 (undefined zone)").arg(zone);
    }
    const QString name = defined->getUserDescription().trimmed();
    // The name is trimmed, so a name of only spaces prints as the bare number.
    return name.isEmpty() ? QStringLiteral("Z%1").arg(zone) : QStringLiteral("Z%1 %2").arg(zone).arg(name);
}

QString DetectionLines::deviceText(const LineElement& element)
{
    const QString own = element.getUserDescription().trimmed();
    // A blank or whitespace-only own description falls back to the catalogue description of the
    // type.
    return own.isEmpty() ? element.getComponentType().getDescription() : own;
}

QString DetectionLines::protocolText(const DLPort& port)
{
    const QString name = ComponentsData::ProtocolsField::getProtocolName(port.getProtocol());
    return name.isEmpty() ? QStringLiteral("unknown protocol") : name;
}

QString DetectionLines::topologyText(const LineElement& element)
{
    // The branch flag is tested first, so an element carrying both flags reads as branch.
    if (element.getPositionParam(LineElement::LOCATION_BRANCH).toBool()) {
        return QStringLiteral("branch");
    }
    if (element.getPositionParam(LineElement::LOCATION_LOOP).toBool()) {
        return QStringLiteral("loop");
    }
    return QStringLiteral("unplaced");
}

QString DetectionLines::loopTypeText(const DLPort& port)
{
    switch (port.getLoopType()) {
    case DLPort::LOOP:
        return QStringLiteral("loop");
    case DLPort::OPEN_LINE:
        return QStringLiteral("open line");
    default:
        return QStringLiteral("loop type unknown");
    }
}

QString DetectionLines::lineTitle(const Line& line)
{
    QStringList parts;
    // The node and module appear only when present, while the port's name is always the last part.
    for (const AbstractComponent* component : {line.node, line.module}) {
        if (component) {
            parts.append(component->getExComponentName());
        }
    }
    parts.append(line.port->getExComponentName());
    return parts.join(QStringLiteral(" / "));
}
