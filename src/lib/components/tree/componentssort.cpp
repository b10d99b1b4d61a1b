/*
 * Reorders component lists by name, symbol text, logical number, Symbol and number, a position
 * parameter, or bus connection. Each method returns a new list. The number-based sorts share
 * sortByKey, which puts positive keys first and breaks ties on input index. The connection sort
 * keeps only Nodes. It grows chains from east and west neighbours, then joins them into sequences
 * running west to east, breaking a closed ring at node 1.
 */
#include "componentssort.h"

#include "abstractcomponent.h"
#include <components/hardware/busnode.h>

#include <QList>
#include <QMap>

#include <algorithm>
#include <functional>

namespace Hardware {

namespace {

struct Keyed
{
    AbstractComponent* component;
    int key;
    // The input position breaks ties, so the unstable std::sort still gives one fixed order.
    int index;
};

// Keys from 1 ascending, equal keys newest first; then keys below 1 in input order.
ComponentsSort::Components sortByKey(const ComponentsSort::Components& list,
                                     const std::function<int(AbstractComponent*)>& keyOf)
{
    QVector<Keyed> numbered;
    ComponentsSort::Components rest;
    for (int i = 0; i < list.size(); ++i) {
        const int key = keyOf(list.at(i));
        if (key < 1) {
            rest.append(list.at(i));
        } else {
            numbered.append({list.at(i), key, i});
        }
    }
    // For example, with keys 2, 0, 1, 2 for a, b, c, d, the result is c, d, a, b. Here c has key
    // 1, d beats a on the tie by its larger index, and b, with key 0, goes to the tail.
    std::sort(numbered.begin(), numbered.end(), [](const Keyed& a, const Keyed& b) {
        return a.key < b.key || (a.key == b.key && a.index > b.index);
    });
    ComponentsSort::Components result;
    result.reserve(list.size());
    for (const Keyed& entry : qAsConst(numbered)) {
        result.append(entry.component);
    }
    result += rest;
    return result;
}

int logicalNumber(const AbstractComponent* component)
{
    return component ? component->getLogicalNumber() : 0;
}

// Anything that is not a BusNode, including null, has no neighbours in the helpers below.
const BusNode* busNode(const AbstractComponent* component)
{
    return dynamic_cast<const BusNode*>(component);
}

AbstractComponent* eastOf(const AbstractComponent* node)
{
    const BusNode* bus = busNode(node);
    return bus ? bus->getEastNode() : nullptr;
}

AbstractComponent* westOf(const AbstractComponent* node)
{
    const BusNode* bus = busNode(node);
    return bus ? bus->getWestNode() : nullptr;
}

} // namespace

ComponentsSort::Components ComponentsSort::sort(const Components& list, const ComponentsSort& sort)
{
    switch (sort.method()) {
    case ByName:
        return sortComponentListByName(list);
    case BySymbol:
        return sortComponentListBySymbol(list);
    case ByLogicalNumber:
        return sortComponentListByLogicalNumber(list);
    case BySymbolIdAndLogicalNumber:
        return sortComponentListBySymbolIdAndLogicalNumber(list);
    case ByConnection:
        return sortComponentListByConnection(list);
    case ByPositionParam:
        return sortComponentListByPositionParam(list, sort.location());
    case NoSort:
        break;
    }
    return list;
}

ComponentsSort::Components ComponentsSort::sortComponentListByName(const Components& list)
{
    Components result = list;
    // Orders by case-sensitive name, then by logical number; the stable sort keeps input order for
    // full ties.
    std::stable_sort(result.begin(), result.end(),
                     [](const AbstractComponent* a, const AbstractComponent* b) {
                         const int byName = QString::compare(a->getComponentName(), b->getComponentName());
                         return byName < 0 || (byName == 0 && a->getLogicalNumber() < b->getLogicalNumber());
                     });
    return result;
}

ComponentsSort::Components ComponentsSort::sortComponentListBySymbol(const Components& list)
{
    // Each symbol text is looked up once rather than at every comparison.
    QVector<QPair<QString, AbstractComponent*>> keyed;
    keyed.reserve(list.size());
    for (AbstractComponent* component : list) {
        keyed.append(qMakePair(component->getComponentType().getSymbolText(), component));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return QString::compare(a.first, b.first) < 0; });
    Components result;
    result.reserve(keyed.size());
    for (const auto& entry : qAsConst(keyed)) {
        result.append(entry.second);
    }
    return result;
}

ComponentsSort::Components ComponentsSort::sortComponentListByLogicalNumber(const Components& list)
{
    return sortByKey(list, logicalNumber);
}

ComponentsSort::Components ComponentsSort::sortComponentListBySymbolIdAndLogicalNumber(const Components& list)
{
    // QMap orders the groups by Symbol value. Prepending reverses each group, and sortByKey's
    // newest-first tie rule reverses it back. As a result, equal positive numbers keep input
    // order, while numbers below 1 come out in reverse input order.
    QMap<ComponentsData::ComponentType::Symbol, Components> groups;
    for (AbstractComponent* component : list) {
        // Newest member first.
        groups[component->getSymbol()].prepend(component);
    }
    Components result;
    result.reserve(list.size());
    for (const Components& group : qAsConst(groups)) {
        result += sortComponentListByLogicalNumber(group);
    }
    return result;
}

ComponentsSort::Components ComponentsSort::sortComponentListByPositionParam(const Components& list,
                                                                            Location location)
{
    return sortByKey(list, [location](AbstractComponent* component) {
        bool isInteger = false;
        const QVariant value = component->getPositionParam(location);
        const int key = value.toInt(&isInteger);
        if (value.isValid() && isInteger) {
            return key;
        }
        // A missing or non-integer position is written back as MISSING_POSITION_KEY and sorted
        // under that key, so this sort changes the components it orders.
        component->setPositionParam(location, MISSING_POSITION_KEY);
        return MISSING_POSITION_KEY;
    });
}

ComponentsSort::Components ComponentsSort::sortComponentListByConnection(const Components& list)
{
    // The ring flag comes from the first Node in the list, and a Node that is not a BusNode counts
    // as a closed ring. A list without Nodes gives an empty result.
    for (const AbstractComponent* component : list) {
        if (component && component->getPart() == ComponentsData::Parts::Node) {
            const BusNode* bus = busNode(component);
            return sortComponentListByConnection(list, bus ? bus->busIsClosedRing() : true);
        }
    }
    return {};
}

ComponentsSort::Components ComponentsSort::sortComponentListByConnection(const Components& list,
                                                                         bool closedRing)
{
    // Each Node joins the first chain whose front is its east neighbour or whose back is its west
    // neighbour, so each chain reads west to east. Non-nodes and nulls are dropped.
    QList<Components> chains;
    for (AbstractComponent* node : list) {
        if (!node || node->getPart() != ComponentsData::Parts::Node) {
            continue;
        }
        const AbstractComponent* east = eastOf(node);
        const AbstractComponent* west = westOf(node);
        bool placed = false;
        for (Components& chain : chains) {
            // In a closed ring, node 1 must stay at the front: nothing is placed before a chain
            // led by node 1, and node 1 is never appended, which cuts the ring there.
            if (east && chain.first() == east && !(closedRing && logicalNumber(chain.first()) == 1)) {
                chain.prepend(node);
                placed = true;
                break;
            }
            if (west && chain.last() == west && !(closedRing && logicalNumber(node) == 1)) {
                chain.append(node);
                placed = true;
                break;
            }
        }
        if (!placed) {
            // A new chain for node 1 goes to the front of the list, so the joining below starts
            // from it.
            if (logicalNumber(node) == 1) {
                chains.prepend(Components{node});
            } else {
                chains.append(Components{node});
            }
        }
    }
    if (chains.isEmpty()) {
        return {};
    }
    // For example, take a ring 1→2→3→1 by east links, with input 3, 1, 2. Node 1 is not appended
    // after 3, so the chains become [1, 2] and [3]. Then [3] joins because 3's west neighbour is
    // 2, giving 1, 2, 3.
    QList<Components> joined{chains.takeFirst()};
    while (!chains.isEmpty()) {
        bool any = false;
        for (Components& sequence : joined) {
            for (int i = 0; i < chains.size();) {
                if (westOf(chains.at(i).first()) == sequence.last()) {
                    sequence += chains.takeAt(i);
                    any = true;
                } else if (eastOf(chains.at(i).last()) == sequence.first() &&
                           !(closedRing && logicalNumber(sequence.first()) == 1)) {
                    // A chain met before the one it leads into goes in front of it, whatever order the
                    // nodes came in.
                    sequence = chains.takeAt(i) + sequence;
                    any = true;
                } else {
                    ++i;
                }
            }
        }
        // If no remaining chain attaches during a pass, the next chain starts a new sequence. Each
        // pass therefore removes at least one chain, and the loop ends.
        if (!any) {
            joined.append(chains.takeFirst());
        }
    }
    Components result;
    for (const Components& sequence : qAsConst(joined)) {
        result += sequence;
    }
    return result;
}

} // namespace Hardware
