#include "componentorigin.h"

#include <components/ports/ioport.h>

#include "abstractcomponent.h"

namespace Hardware {

namespace {

constexpr AbstractComponent::Part PART_SYSTEM = 16;
constexpr AbstractComponent::Part PART_NODE = 32;
constexpr AbstractComponent::Part PART_MODULE = 96;
constexpr AbstractComponent::Part PART_SUBMODULE = 97;
constexpr AbstractComponent::Part PART_PORT = 112;
constexpr AbstractComponent::Part PART_POWER_MODULE = 129;
constexpr AbstractComponent::Part PART_LINE_ELEMENT = 176;
constexpr AbstractComponent::Location LOCATION_LINE_POSITION = 8;

// -1: a before b, 1: b before a, 0: undecided. A missing one sorts first.
template <typename Less>
int compareMembers(const AbstractComponent* a, const AbstractComponent* b, const Less& less)
{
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
    return component
               ? component->getComponentType().symbolToCsvCode()
               : ComponentsData::ComponentType(0, ComponentsData::ComponentType::NO_SYMBOL).symbolToCsvCode();
}

} // namespace

ComponentOrigin::ComponentOrigin(const AbstractComponent* component)
{
    const AbstractComponent* pendingPort = nullptr;
    const AbstractComponent* current = component;
    for (int steps = 0; current && steps <= AbstractComponent::MAX_TREE_DEPTH; ++steps) {
        switch (current->getPart()) {
        case PART_SYSTEM:
            m_system = m_system ? m_system : current;
            break;
        case PART_NODE:
            m_node = m_node ? m_node : current;
            break;
        case PART_MODULE:
        case PART_POWER_MODULE:
            if (!m_module) {
                m_module = current;
                m_modulePort = pendingPort;
            }
            pendingPort = nullptr;
            break;
        case PART_SUBMODULE:
            if (!m_submodule) {
                m_submodule = current;
                m_elementPort = pendingPort;
            }
            pendingPort = nullptr;
            break;
        case PART_LINE_ELEMENT:
            if (!m_lineElement) {
                m_lineElement = current;
                if (!m_elementPort) {
                    m_elementPort = pendingPort;
                }
            }
            pendingPort = nullptr;
            break;
        case PART_PORT:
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
    const auto moduleLess = [](const AbstractComponent& x, const AbstractComponent& y) {
        if (x.getSymbol() != y.getSymbol()) {
            return x.getComponentType().getSymbolText() < y.getComponentType().getSymbolText();
        }
        return byNumber(x, y);
    };
    const auto positionLess = [](const AbstractComponent& x, const AbstractComponent& y) {
        return x.getPositionParam(LOCATION_LINE_POSITION).toInt() <
               y.getPositionParam(LOCATION_LINE_POSITION).toInt();
    };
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
