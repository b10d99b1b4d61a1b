/*
 * Records where a component sits by walking up its parent chain and keeping the nearest component
 * of each part, starting with the component itself. A port met on the way is held back and
 * credited to the next module, power module, submodule or line element above it. The comparators
 * order two origins member by member. createCsvId joins the members' catalogue codes.
 */
#include "componentorigin.h"

#include <components/ports/ioport.h>

#include "abstractcomponent.h"

namespace Hardware {

namespace {

namespace Parts = ComponentsData::Parts;

// -1: a before b, 1: b before a, 0: undecided. A missing one sorts first.
template <typename Less>
int compareMembers(const AbstractComponent* a, const AbstractComponent* b, const Less& less)
{
    // Nulls are decided first: two nulls tie, and a lone null sorts before the other. Only two
    // real components reach less, which is tried in both directions.
    if (!a || !b) {
        return a == b ? 0 : (a ? 1 : -1);
    }
    if (less(*a, *b)) {
        return -1;
    }
    return less(*b, *a) ? 1 : 0;
}

bool byNumber(const AbstractComponent& a, const AbstractComponent& b)
{
    return a.getLogicalNumber() < b.getLogicalNumber();
}

bool bySymbolThenNumber(const AbstractComponent& a, const AbstractComponent& b)
{
    if (a.getSymbol() != b.getSymbol()) {
        return a.getSymbol() < b.getSymbol();
    }
    return byNumber(a, b);
}

QString csvOf(const AbstractComponent* component)
{
    // A missing member contributes the code of a type with part None and no symbol, so each slot
    // still produces a code.
    return component ? component->getComponentType().symbolToCsvCode()
                     : ComponentsData::ComponentType(Parts::None, ComponentsData::ComponentType::NO_SYMBOL)
                           .symbolToCsvCode();
}

} // namespace

ComponentOrigin::ComponentOrigin(const AbstractComponent* component)
{
    const AbstractComponent* pendingPort = nullptr;
    const AbstractComponent* current = component;
    // The step cap ends the walk after MAX_TREE_DEPTH + 1 components, even if the parent chain
    // never reaches null.
    for (int steps = 0; current && steps <= AbstractComponent::MAX_TREE_DEPTH; ++steps) {
        switch (current->getPart()) {
        case Parts::System:
            m_system = m_system ? m_system : current;
            break;
        case Parts::Node:
            m_node = m_node ? m_node : current;
            break;
        case Parts::Module:
        case Parts::PowerModule:
            // Only the nearest module is kept. The pending port is cleared even when a farther
            // module is skipped, so a port never reaches a module above its own.
            if (!m_module) {
                m_module = current;
                m_modulePort = pendingPort;
            }
            pendingPort = nullptr;
            break;
        case Parts::Submodule:
            if (!m_submodule) {
                m_submodule = current;
                m_elementPort = pendingPort;
            }
            pendingPort = nullptr;
            break;
        case Parts::LineElement:
            if (!m_lineElement) {
                m_lineElement = current;
                // A port directly under a line element becomes the element port unless a submodule
                // below already supplied one. For example, with port P in submodule S in line
                // element L in module M, S takes P, L keeps it, and M gets no module port.
                if (!m_elementPort) {
                    m_elementPort = pendingPort;
                }
            }
            pendingPort = nullptr;
            break;
        case Parts::Port:
            pendingPort = current;
            break;
        default:
            break;
        }
        current = current->getParentComponent();
    }
}

bool ComponentOrigin::sortComponentsOrigin(const ComponentOrigin& a, const ComponentOrigin& b)
{
    // Differing module Symbols compare by symbol text, not by Symbol value; equal Symbols fall
    // back to logical number.
    const auto moduleLess = [](const AbstractComponent& x, const AbstractComponent& y) {
        if (x.getSymbol() != y.getSymbol()) {
            return x.getComponentType().getSymbolText() < y.getComponentType().getSymbolText();
        }
        return byNumber(x, y);
    };
    // A position that is missing or not an integer reads as 0.
    const auto positionLess = [](const AbstractComponent& x, const AbstractComponent& y) {
        return x.getPositionParam(ComponentsData::Locations::Position).toInt() <
               y.getPositionParam(ComponentsData::Locations::Position).toInt();
    };
    // All six comparisons are computed before the loop, and the first non-zero one decides. The
    // system is not compared, and a full tie returns false.
    for (const int order :
         {compareMembers(a.m_node, b.m_node, byNumber), compareMembers(a.m_module, b.m_module, moduleLess),
          compareMembers(a.m_modulePort, b.m_modulePort, bySymbolThenNumber),
          compareMembers(a.m_lineElement, b.m_lineElement, positionLess),
          compareMembers(a.m_submodule, b.m_submodule, byNumber),
          compareMembers(a.m_elementPort, b.m_elementPort, bySymbolThenNumber)}) {
        if (order != 0) {
            return order < 0;
        }
    }
    return false;
}

bool ComponentOrigin::sortPorts(const AbstractComponent* a, const AbstractComponent* b)
{
    return sortComponentsOrigin(ComponentOrigin(a), ComponentOrigin(b));
}

bool ComponentOrigin::sortPorts(const IOPort* a, const IOPort* b)
{
    return sortPorts(static_cast<const AbstractComponent*>(a), static_cast<const AbstractComponent*>(b));
}

bool ComponentOrigin::sortPortsQsp(const QSharedPointer<IOPort>& a, const QSharedPointer<IOPort>& b)
{
    return sortPorts(a.data(), b.data());
}

bool ComponentOrigin::sortLineElementIoPort(const AbstractComponent* a, const AbstractComponent* b)
{
    return compareMembers(a, b, bySymbolThenNumber) < 0;
}

QString ComponentOrigin::createCsvId() const
{
    return csvOf(m_module) + csvOf(m_modulePort) + csvOf(m_lineElement) + csvOf(m_submodule) +
           csvOf(m_elementPort) + csvOf(m_submodule);
}

} // namespace Hardware
