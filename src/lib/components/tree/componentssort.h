#pragma once

#include <componentposition.h>

#include <QVector>

namespace Hardware {

class AbstractComponent;

// An ordering of component lists (by name, type, logical number, connection along the bus, or a position
// parameter) and the functions that produce the ordered lists. The functions return new lists; only
// ByPositionParam writes into the components (see sortComponentListByPositionParam). All run in
// O(n log n), except ByConnection, which works on the few nodes of a system.
class ComponentsSort
{
public:
    using Components = QVector<AbstractComponent*>;
    using Location = ComponentsData::ComponentPosition::Location;

    enum Method : int
    {
        NoSort = 0,
        ByName = 1,
        BySymbol = 2,
        ByLogicalNumber = 3,
        BySymbolIdAndLogicalNumber = 4,
        ByConnection = 5,
        ByPositionParam = 6,
    };

    // The key written into components that lack the position parameter.
    static constexpr int MISSING_POSITION_KEY = 2147483647;

    ComponentsSort() = default;
    explicit ComponentsSort(Method method)
        : m_method(method)
    {
    }
    ComponentsSort(Method method, Location location)
        : m_method(method)
        , m_location(location)
    {
    }

    Method method() const { return m_method; }
    Location location() const { return m_location; }

    // Orders list by the method of sort; NoSort or an unknown method returns the list unchanged.
    static Components sort(const Components& list, const ComponentsSort& sort);
    // By component name, then logical number; equal ones keep their order.
    static Components sortComponentListByName(const Components& list);
    // By the symbol text of the type; equal ones keep their order.
    static Components sortComponentListBySymbol(const Components& list);
    // Numbers from 1 ascending (equal numbers in reverse order), then the components numbered below 1 in
    // their order.
    static Components sortComponentListByLogicalNumber(const Components& list);
    // Grouped by numeric Symbol ascending; each group, taken newest first, by logical number.
    static Components sortComponentListBySymbolIdAndLogicalNumber(const Components& list);
    // Only the nodes (Part 32), in their order along the inter-node bus; the ring mode comes from the
    // first node (closed ring when it cannot tell).
    static Components sortComponentListByConnection(const Components& list);
    static Components sortComponentListByConnection(const Components& list, bool closedRing);
    // By the integer at location in each position, as by logical number. A component whose parameter is
    // missing or not an integer gets MISSING_POSITION_KEY written there.
    static Components sortComponentListByPositionParam(const Components& list, Location location);

private:
    Method m_method = NoSort;
    Location m_location = 1;
};

} // namespace Hardware
