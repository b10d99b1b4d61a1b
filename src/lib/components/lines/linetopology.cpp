/*
 * Places, walks, removes and relinks the elements of one detection line through the links each
 * LineElement keeps (one west, up to two east), using the line port, chain starts, shape and walk
 * bound its host supplies. Walks start at the first own chain start and follow the main flag: the
 * branch flag on an open line, the loop flag otherwise, with loop lines also visiting the branch
 * off each element. Every walk is bounded by a Walk, so a cycle in the links ends it with a
 * message instead of running forever. updatePositions hands out positions and logical numbers in
 * walk order. place asks findNeighbours for the neighbours, chooses the element's flag and changes
 * links only once nothing was refused; unlink hands an element's east neighbours to its west one,
 * and repair and dropEastCycles make stored links consistent again.
 */
#include "linetopology.h"

#include "lineelement.h"
#include <components/system/systemconfig.h>
#include <components/tree/modellogging.h>
#include <components/tree/subcompsearch.h>

#include <QHash>
#include <QPair>
#include <QSet>
#include <QtDebug>

#include <algorithm>
#include <climits>

namespace Hardware {

// The topology must read the same position parameters the elements write; a mismatch stops
// compilation instead of leaving places written by one side unread by the other.
static_assert(LineTopology::POSITION == LineElement::LOCATION_POSITION &&
                  LineTopology::PREVIOUS_ID == LineElement::LOCATION_PREVIOUS &&
                  LineTopology::NEXT_ID == LineElement::LOCATION_NEXT &&
                  LineTopology::LOOP_FLAG == LineElement::LOCATION_LOOP &&
                  LineTopology::BRANCH_FLAG == LineElement::LOCATION_BRANCH &&
                  LineTopology::ALL_EAST == LineElement::LOCATION_ALL,
              "the topology reads the position parameters the elements write");

namespace {

// The visited set of one walk: a component met a second time, or one more than the bound, ends the walk
// with a critical message.
class Walk
{
public:
    // bound comes from the host's lineWalkBound and counts every component entered in this walk:
    // main chain, branches and inner elements together.
    Walk(const AbstractComponent& line, int bound)
        : m_line(line)
        , m_bound(bound)
    {
    }

    // Whether the walk may go on to component.
    bool enter(const AbstractComponent* component)
    {
        // A null component is how the walks' loops reach the end of a chain, so it stops the walk
        // without a message.
        if (!component) {
            return false;
        }
        // The visited set is shared by every part of one walk, so an element reached again through
        // a branch also stops that part; the bound ends a walk of all-different elements once it
        // has entered bound of them.
        if (m_visited.contains(component) || m_visited.size() >= m_bound) {
            qCCritical(lcModel).noquote()
                << "Detection line" << m_line.getKorvanId() << "links back to" << component->getKorvanId()
                << "; the walk along the line stops there";
            return false;
        }
        m_visited.insert(component);
        return true;
    }

private:
    const AbstractComponent& m_line;
    int m_bound;
    QSet<const AbstractComponent*> m_visited;
};

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Helpers

QVector<AbstractComponent*> LineTopology::sortedByPosition(QVector<AbstractComponent*> components)
{
    // Components without a position, or with one that is not a number, get INT_MAX and sort last.
    const auto key = [](const AbstractComponent* component) {
        bool ok = false;
        const int position = component->getPositionParam(POSITION).toInt(&ok);
        return ok ? position : INT_MAX;
    };
    // stable_sort keeps the incoming order among equal positions, which dropEastCycles relies on
    // for its identifier order; positions 3, none, 1 come out as 1, 3, none.
    std::stable_sort(
        components.begin(), components.end(),
        [&key](const AbstractComponent* a, const AbstractComponent* b) { return key(a) < key(b); });
    return components;
}

LineTopology::LineElements LineTopology::toElements(const QVector<AbstractComponent*>& components)
{
    LineElements elements;
    // Components that are not LineElement are dropped, so the result may be shorter than the
    // input.
    elements.reserve(components.size());
    for (AbstractComponent* component : components) {
        if (auto* element = dynamic_cast<LineElement*>(component)) {
            elements.append(element);
        }
    }
    return elements;
}

// ---------------------------------------------------------------------------------------------------------
// Links

bool LineTopology::isOwnElement(const AbstractComponent* component) const
{
    // Only direct children of the line port with the line element part count: the port itself,
    // null, elements inside another element and elements of other lines are refused.
    const AbstractComponent* port = m_host->linePort();
    return component && component != port && component->getPart() == LineElement::PART &&
           component->getParentComponent() == port;
}

LineElement* LineTopology::firstElement() const
{
    // The first chain start that is an own element wins; any other chain start is passed over, and
    // an empty line gives null.
    for (AbstractComponent* start : m_host->chainStarts()) {
        if (auto* element = dynamic_cast<LineElement*>(start); element && isOwnElement(element)) {
            return element;
        }
    }
    return nullptr;
}

LineElement* LineTopology::eastWithFlag(const LineElement* element, Location flag)
{
    if (!element) {
        return nullptr;
    }
    // getEastComponents(flag) returns only the east components carrying flag; the first that is a
    // LineElement is taken, so with two flagged neighbours the earlier link wins.
    for (AbstractComponent* east : element->getEastComponents(flag)) {
        if (auto* next = dynamic_cast<LineElement*>(east)) {
            return next;
        }
    }
    return nullptr;
}

AbstractComponent::Location LineTopology::mainFlag(Shape shape)
{
    // An open line runs its main chain over branch-flagged elements; loop shapes follow the loop
    // flag and keep the branch flag for side branches.
    return shape == Shape::OpenLine ? BRANCH_FLAG : LOOP_FLAG;
}

// ---------------------------------------------------------------------------------------------------------
// Walks

AbstractComponent* LineTopology::lastElement(Shape shape) const
{
    LineElement* current = firstElement();
    if (!current) {
        // On an empty line the port itself is the last component, so a new element goes right
        // after it.
        return m_host->linePort();
    }
    Walk walk(*m_host->linePort(), m_host->lineWalkBound());
    // The first element is entered so that a link back to it ends the walk.
    walk.enter(current);
    const Location flag = mainFlag(shape);
    // Only the main chain is followed and branches are never entered, so the result is the end of
    // the main chain, or the last element before one met again.
    for (LineElement* next = eastWithFlag(current, flag); next && walk.enter(next);
         next = eastWithFlag(current, flag)) {
        current = next;
    }
    return current;
}

LineTopology::LineElements LineTopology::mainChain() const
{
    LineElements chain;
    Walk walk(*m_host->linePort(), m_host->lineWalkBound());
    const Location flag = mainFlag(m_host->lineShape());
    // Stops at the first null or already met element; unlike inLineOrder, branches are not
    // followed.
    for (LineElement* element = firstElement(); walk.enter(element); element = eastWithFlag(element, flag)) {
        chain.append(element);
    }
    return chain;
}

LineTopology::LineElements LineTopology::inLineOrder(bool withInner) const
{
    LineElements order;
    Walk walk(*m_host->linePort(), m_host->lineWalkBound());
    const Location flag = mainFlag(m_host->lineShape());
    // holders are the component types whose inner line elements are listed right after them.
    const QVector<ComponentType> holders =
        withInner ? m_host->innerElementHolders() : QVector<ComponentType>();
    const auto visit = [&](LineElement* element) {
        order.append(element);
        if (withInner && holders.contains(element->getComponentType())) {
            for (AbstractComponent* inner :
                 sortedByPosition(element->getSubcomponents(LineElement::PART, SubcompSearch(0)))) {
                if (auto* innerElement = dynamic_cast<LineElement*>(inner);
                    innerElement && walk.enter(inner)) {
                    order.append(innerElement);
                }
            }
        }
    };
    // For a loop with main chain A, B where B carries the branch C, D, the order is A, B, C, D;
    // each element is followed by its inner elements when its type is a holder.
    for (LineElement* element = firstElement(); walk.enter(element); element = eastWithFlag(element, flag)) {
        visit(element);
        // On an open line every element already lies on the main chain, so there is no separate
        // branch to walk.
        if (flag == BRANCH_FLAG) {
            continue;
        }
        // The branch that starts at this element, element after element.
        for (LineElement* branch = eastWithFlag(element, BRANCH_FLAG); walk.enter(branch);
             branch = eastWithFlag(branch, BRANCH_FLAG)) {
            visit(branch);
        }
    }
    return order;
}

LineTopology::LineElements LineTopology::branchThrough(LineElement* element) const
{
    LineElements branch;
    // The result is the element, then its branch-flagged west neighbours from nearest to farthest,
    // then its branch east of it in line order; the westward part stops at the first element
    // without the branch flag, so an element without that flag gives only the east part.
    Walk walk(*m_host->linePort(), m_host->lineWalkBound());
    // Westwards from the element over the branch, then eastwards from it.
    for (LineElement* west = element;
         west && west->getPositionParam(BRANCH_FLAG).toBool() && walk.enter(west);
         west = dynamic_cast<LineElement*>(west->getWestComponent())) {
        branch.append(west);
    }
    for (LineElement* east = eastWithFlag(element, BRANCH_FLAG); walk.enter(east);
         east = eastWithFlag(east, BRANCH_FLAG)) {
        branch.append(east);
    }
    return branch;
}

// ---------------------------------------------------------------------------------------------------------
// Numbers and positions

LineTopology::LineElements LineTopology::orderedForNumbers() const
{
    // The elements along the line, then those the walk does not reach, by position.
    LineElements order = inLineOrder(true);
    // A child that is not a LineElement casts to null, is never in reached and goes to rest, and
    // toElements then drops it.
    const QSet<const LineElement*> reached(order.cbegin(), order.cend());
    QVector<AbstractComponent*> rest;
    for (AbstractComponent* child :
         m_host->linePort()->getSubcomponents(LineElement::PART, SubcompSearch(0))) {
        if (!reached.contains(dynamic_cast<LineElement*>(child))) {
            rest.append(child);
        }
    }
    // Only direct children of the port are added here; inner elements the walk does not reach are
    // left out.
    return order + toElements(sortedByPosition(rest));
}

QVector<int> LineTopology::freeNumbers(int highest, const LineElement* except) const
{
    // A highest of zero or below gives no numbers.
    if (highest <= 0) {
        return {};
    }
    // Index 0 stays unused so that taken[n] stands for number n.
    QVector<bool> taken(highest + 1, false);
    // last ends as the number of the last numbered element in line order, not the highest one; it
    // stays 1 when no element has a number.
    int last = 1;
    for (const LineElement* element : orderedForNumbers()) {
        const int number = element->getLogicalNumber();
        // except is skipped so its own number counts as free; elements without a number (0 or
        // below) neither take a number nor move last.
        if (element == except || number <= 0) {
            continue;
        }
        // A number above highest marks nothing but still becomes last.
        if (number <= highest) {
            taken[number] = true;
        }
        last = number;
    }
    QVector<int> free;
    QVector<int> below;
    // With highest 5 and numbers 1 then 4 in line order, last is 4, free gets 5 and below gets 2
    // and 3, so the result is 5, 2, 3.
    for (int number = 1; number <= highest; ++number) {
        if (!taken.at(number)) {
            (number >= last ? free : below).append(number);
        }
    }
    // The numbers from the head (the first free number at or above the last element's) upwards, then
    // those below it; all ascending when none lies at or above it.
    return free + below;
}

void LineTopology::setPosition(AbstractComponent* component, int position)
{
    if (component) {
        component->setPositionParam(POSITION, position);
    }
}

void LineTopology::updateElement(AbstractComponent* component, bool renumber, int position, bool onlyMarked,
                                 QVector<int>* freeNumbers)
{
    if (!component) {
        return;
    }
    if (renumber && onlyMarked) {
        // With onlyMarked only elements carrying RENUMBER_MARK are renumbered; the mark is removed
        // from every element visited, renumbered or not.
        renumber = component->hasPositionParam(RENUMBER_MARK);
        component->removePositionParam(RENUMBER_MARK);
    }
    if (renumber) {
        const AbstractComponent* port = m_host->linePort();
        SystemConfig* config = port->getSystemConfig();
        if (!freeNumbers) {
            // Without a free list the logical number is the position itself, so the third element
            // in line order gets 3.
            component->setLogicalNumber(position, config);
        } else if (freeNumbers->removeOne(component->getLogicalNumber())) {
            // The element keeps its number.
        } else if (!freeNumbers->isEmpty()) {
            // The removeOne above lets an element whose number is still free keep it and takes
            // that number out of the list, so no later element receives it; any other element
            // takes the head of the list.
            component->setLogicalNumber(freeNumbers->takeFirst(), config);
        } else {
            // With the list used up the number stays as it is and only a warning is logged.
            qCWarning(lcModel).noquote()
                << "No free number left on line" << port->getKorvanId() << "for" << component->getKorvanId()
                << "; it keeps" << component->getLogicalNumber();
        }
    }
    // The position is written whether or not the element was renumbered.
    setPosition(component, position);
}

void LineTopology::updatePositions(bool renumber, bool onlyMarked, QVector<int>* freeNumbers)
{
    // An empty line changes nothing, not even the renumber marks.
    if (!firstElement()) {
        return;
    }
    // Positions start at 1 and follow inLineOrder(true), inner elements included, so with a free
    // list earlier elements take the first free numbers.
    int position = 0;
    for (LineElement* element : inLineOrder(true)) {
        updateElement(element, renumber, ++position, onlyMarked, freeNumbers);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Placing

void LineTopology::neighboursAtPosition(int positionNumber, AbstractComponent** previous,
                                        AbstractComponent** next) const
{
    // The element now at that position moves east of the new one.
    for (LineElement* element : inLineOrder(false)) {
        // Only the first element at that position is looked at; inner elements are not searched.
        if (element->getPositionParam(POSITION).toInt() == positionNumber) {
            AbstractComponent* west = element->getWestComponent();
            // When its west is neither the port nor an own element the outputs stay untouched and
            // findNeighbours falls back to the end of the line.
            if (west == m_host->linePort() || isOwnElement(west)) {
                *previous = west;
                *next = element;
            }
            return;
        }
    }
}

ExecutionStatus LineTopology::findNeighbours(ExecutionStatus status, LineElement* element,
                                             const ComponentPosition& position, Shape shape,
                                             AbstractComponent** previous, AbstractComponent** next) const
{
    AbstractComponent* port = m_host->linePort();
    const QString previousId = position.getParamValue(PREVIOUS_ID).toString();
    const QString nextId = position.getParamValue(NEXT_ID).toString();
    const bool branch = position.getParamValue(BRANCH_FLAG).toBool();
    // With no previous named, the element goes to the position number when an element holds it,
    // otherwise after the last element of the main chain.
    if (previousId.isEmpty()) {
        bool ok = false;
        const int number = position.getParamValue(POSITION).toInt(&ok);
        if (position.hasParam(POSITION) && ok) {
            neighboursAtPosition(number, previous, next);
        }
        if (!*previous) {
            *previous = lastElement(shape);
            *next = nullptr;
        }
    } else if (previousId == port->getKorvanId() && firstElement() && nextId.isEmpty()) {
        // Naming the port as previous on a line that already has elements, without naming the next
        // one, is refused.
        status.setStatus(ExecutionStatus::WrongLocation, previousId);
        return status;
    } else {
        AbstractComponent* wanted = port->getSubcomponent(previousId);
        // Placing an element after itself is refused.
        if (wanted == element) {
            status.setStatus(ExecutionStatus::WrongLocation, previousId);
            return status;
        }
        // Any id that is not an own element, the port's own id on an empty line included, makes
        // the port the previous component; without branch flag or next id the current first
        // element becomes next, so the new one goes to the front.
        if (!isOwnElement(wanted)) {
            *previous = port;
            if (!branch && nextId.isEmpty()) {
                *next = firstElement();
            }
        } else {
            *previous = wanted;
            auto* previousElement = dynamic_cast<LineElement*>(wanted);
            // After an element, without branch flag or next id, the new element goes between it
            // and its loop continuation, or its branch continuation when it has no loop one.
            if (!branch && nextId.isEmpty() && previousElement) {
                *next = eastWithFlag(previousElement, LOOP_FLAG);
                if (!*next) {
                    *next = eastWithFlag(previousElement, BRANCH_FLAG);
                }
            }
        }
    }
    // A named next is used only when no next was chosen above, and must be an own element other
    // than the one placed.
    if (!*next && !nextId.isEmpty()) {
        AbstractComponent* wanted = port->getSubcomponent(nextId);
        if (!isOwnElement(wanted) || wanted == element) {
            status.setStatus(ExecutionStatus::WrongLocation, nextId);
            return status;
        }
        *next = wanted;
    }
    // The next component must follow the previous one, or the links would cross.
    if (*next && *previous) {
        const auto* previousElement = dynamic_cast<const LineElement*>(*previous);
        // After the port, next must be a chain start; after an element, one of its east links.
        // Previous A with east B and a named next C elsewhere on the line is refused.
        const bool follows =
            *previous == port
                ? m_host->chainStarts().contains(*next)
                : previousElement && previousElement->getEastComponents(ALL_EAST).contains(*next);
        if (!follows) {
            status.setStatus(ExecutionStatus::WrongLocation, nextId);
        }
    }
    return status;
}

ExecutionStatus LineTopology::place(ExecutionStatus status, LineElement* element,
                                    const ComponentPosition& position, PlacingChecks& checks)
{
    if (!element) {
        return status;
    }
    // Only direct children of this line's port can be placed.
    if (!isOwnElement(element)) {
        status.setStatus(ExecutionStatus::WrongLocation, element->getKorvanId());
        return status;
    }
    // A west link, an east link or a chain start entry each show the element is already on the
    // line.
    if (element->getWestComponent() || !element->getEastComponents(ALL_EAST).isEmpty() ||
        m_host->chainStarts().contains(element)) {
        // An element already on the line is not placed a second time.
        status.setStatus(ExecutionStatus::ComponentAlreadyExists, element->getKorvanId());
        return status;
    }
    const Shape shape = m_host->lineShape();
    // The caller's checks run before any neighbour is looked up, and a refusal leaves every link
    // unchanged.
    status = checks.checkElement(status, *element);
    if (!status.isSuccess()) {
        return status;
    }
    AbstractComponent* port = m_host->linePort();
    ComponentPosition place = position;
    AbstractComponent* previous = nullptr;
    AbstractComponent* next = nullptr;
    // place is a copy, so the flags changed below never touch the caller's position.
    status = findNeighbours(status, element, place, shape, &previous, &next);
    if (!status.isSuccess()) {
        return status;
    }
    if (!previous) {
        status.setStatus(ExecutionStatus::InternalError, QStringLiteral("no previous component"));
        return status;
    }
    auto* previousElement = dynamic_cast<LineElement*>(previous);
    auto* nextElement = dynamic_cast<LineElement*>(next);
    // The previous component may only be the port or a LineElement.
    if (previous != port && !previousElement) {
        status.setStatus(ExecutionStatus::PreviousElementIsNotLineElement, previous->getKorvanId());
        return status;
    }
    // The flag the element takes (0: none).
    Location flag = 0;
    if (shape == Shape::OpenLine) {
        // On an open line every element takes the branch flag; appending after an element that
        // already continues with a branch is refused, since it would gain a second continuation.
        if (previousElement && !next && eastWithFlag(previousElement, BRANCH_FLAG)) {
            status.setStatus(ExecutionStatus::WrongLocationSecondBranch, previous->getKorvanId());
            return status;
        }
        flag = BRANCH_FLAG;
    } else if (next) {
        // In a loop an inserted element takes the flag of the element it goes before, so it joins
        // that chain or branch.
        flag = next->getPositionParam(BRANCH_FLAG).toBool() ? BRANCH_FLAG
               : next->getPositionParam(LOOP_FLAG).toBool() ? LOOP_FLAG
                                                            : 0;
    } else if (!previousElement) {
        // After the port with nothing next: the first element of an empty loop line goes on the
        // loop.
        flag = LOOP_FLAG;
    } else {
        // Appending after an element that already has a branch is refused; with only a loop
        // continuation the new element starts its branch, with none it continues that element's
        // chain, keeping the branch flag when the chain is a branch.
        if (eastWithFlag(previousElement, BRANCH_FLAG)) {
            status.setStatus(ExecutionStatus::WrongLocationSecondBranch, previous->getKorvanId());
            return status;
        }
        if (!eastWithFlag(previousElement, LOOP_FLAG)) {
            // The end of its chain: the element continues it.
            flag = previousElement->getPositionParam(BRANCH_FLAG).toBool() ? BRANCH_FLAG : LOOP_FLAG;
        } else {
            flag = BRANCH_FLAG;
        }
    }
    // Every element that ends up on a branch of a loop is checked against the branch rules.
    if (shape != Shape::OpenLine && previousElement && flag == BRANCH_FLAG) {
        // checkBranch runs for inserts and appends alike whenever a loop line's element ends up
        // with the branch flag after an element.
        status = checks.checkBranch(status, *previousElement, *element);
        if (!status.isSuccess()) {
            return status;
        }
    }
    if (previousElement) {
        // A previous element with two east links, inserting before one of them, gives 2 - 1 + 1 =
        // 2, allowed with the default maximum of 2; appending a third gives 3 and is refused.
        const int eastAfter = previousElement->getEastComponents(ALL_EAST).size() - (next ? 1 : 0) + 1;
        if (eastAfter > previousElement->getMaxEastComponents()) {
            status.setStatus(ExecutionStatus::WrongLocationSecondBranch, previous->getKorvanId());
            return status;
        }
    }

    // Nothing was refused: the element is linked in.
    place.removeParam(LOOP_FLAG);
    // Both flags are cleared first so the element carries exactly the chosen one, or none for flag
    // 0.
    place.removeParam(BRANCH_FLAG);
    if (flag != 0) {
        place.insertParam(flag, true);
    }
    element->setPosition(place);
    // Clearing first means the element's east list holds only next afterwards.
    element->clearEastComponents();
    element->setWestComponent(previous);
    if (previous == port) {
        // After the port the element becomes the only chain start; when the old first element is
        // next, it now follows the new one.
        m_host->clearChainStarts();
        m_host->addChainStart(element);
    } else {
        if (next) {
            // next leaves previous's list before the element joins it, so previous stays within
            // its east links, since addEastComponent refuses a third.
            previousElement->removeEastComponent(next);
        }
        previousElement->addEastComponent(element);
    }
    if (next) {
        // Only a LineElement next gets its west link set to the new element.
        if (nextElement) {
            nextElement->setWestComponent(element);
        }
        element->addEastComponent(next);
    }
    return status;
}

// ---------------------------------------------------------------------------------------------------------
// Removing

bool LineTopology::canUnlink(const LineElement& element) const
{
    // Branches are counted only on loop lines; on an open line every element carries the branch
    // flag.
    const bool loop = m_host->lineShape() != Shape::OpenLine;
    const QVector<AbstractComponent*> easts = element.getEastComponents(ALL_EAST);
    const AbstractComponent* west = element.getWestComponent();
    const auto* westElement = dynamic_cast<const LineElement*>(west);
    // The west neighbour takes over the east neighbours: it keeps at most its maximum of east links and one
    // branch, and the port starts one chain only.
    int total = easts.size();
    int branches = 0;
    for (const AbstractComponent* east : easts) {
        branches += east->getPositionParam(BRANCH_FLAG).toBool() && loop ? 1 : 0;
    }
    if (westElement) {
        for (const AbstractComponent* east : westElement->getEastComponents(ALL_EAST)) {
            if (east == &element) {
                continue;
            }
            ++total;
            branches += east->getPositionParam(BRANCH_FLAG).toBool() && loop ? 1 : 0;
        }
    }
    // West W with east E (the element) and branch X, and E with one loop east Y, gives total 2 and
    // one branch: allowed; with a branch Z on E as well, total 3 is refused. Without a west
    // element, only a port west with two east links is refused.
    return westElement ? total <= westElement->getMaxEastComponents() && branches <= 1
                       : west != m_host->linePort() || easts.size() <= 1;
}

void LineTopology::unlink(LineElement& element)
{
    AbstractComponent* port = m_host->linePort();
    const QVector<AbstractComponent*> easts = element.getEastComponents(ALL_EAST);
    AbstractComponent* west = element.getWestComponent();
    auto* westElement = dynamic_cast<LineElement*>(west);
    // started is read before the chain start is removed, so a chain start without a west link
    // still hands its east neighbours to the port.
    const bool started = m_host->chainStarts().contains(&element);
    m_host->removeChainStart(&element);
    if (westElement) {
        // The element leaves its west's list first, which frees the slot its first east neighbour
        // takes.
        westElement->removeEastComponent(&element);
    }
    for (AbstractComponent* east : easts) {
        bool linked = false;
        if (westElement) {
            // addEastComponent refuses past its maximum; canUnlink tells beforehand whether every
            // neighbour finds a place.
            linked = westElement->addEastComponent(east);
        } else if (west == port || started) {
            linked = m_host->addChainStart(east);
        }
        if (!linked) {
            qCCritical(lcModel).noquote()
                << "Line" << port->getKorvanId() << ": element" << east->getKorvanId()
                << "loses its place on the line with" << element.getKorvanId();
        }
        if (auto* eastElement = dynamic_cast<LineElement*>(east)) {
            // Only LineElement neighbours get a new west link: the west element, the port for a
            // new chain start, or null when no place was found.
            eastElement->setWestComponent(linked ? (westElement ? west : port) : nullptr);
        }
    }
    // The element leaves with no links, so place accepts it again.
    element.clearEastComponents();
    element.setWestComponent(nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Repair

int LineTopology::repair()
{
    AbstractComponent* port = m_host->linePort();
    int changes = 0;
    // Only direct children of the port are checked; links of inner elements are left as they are.
    const QVector<AbstractComponent*> children = port->getSubcomponents(LineElement::PART, SubcompSearch(0));
    // Chain starts that are not elements of this line, and links to components outside the line or to the
    // element itself, are dropped.
    for (AbstractComponent* start : m_host->chainStarts()) {
        if (!isOwnElement(start)) {
            m_host->removeChainStart(start);
            ++changes;
        }
    }
    for (AbstractComponent* child : children) {
        auto* element = dynamic_cast<LineElement*>(child);
        if (!element) {
            continue;
        }
        // getEastComponents returns a vector, so removing links from the element does not disturb
        // this loop.
        for (AbstractComponent* east : element->getEastComponents(ALL_EAST)) {
            if (east == element || !isOwnElement(east)) {
                element->removeEastComponent(east);
                ++changes;
            }
        }
        AbstractComponent* west = element->getWestComponent();
        // A west link to the port is kept.
        if (west && west != port && (west == element || !isOwnElement(west))) {
            element->setWestComponent(nullptr);
            ++changes;
        }
    }
    // Along the line from the port: a link back to an element already met is dropped, and every element
    // met takes the element it was reached from as its west component.
    QSet<const AbstractComponent*> met;
    // Each entry is the component an element was reached from and that element.
    QVector<QPair<AbstractComponent*, LineElement*>> pending; // (west, element)
    for (AbstractComponent* start : m_host->chainStarts()) {
        if (auto* element = dynamic_cast<LineElement*>(start)) {
            pending.append(qMakePair(port, element));
        }
    }
    // A queue read by index: every element is taken once, whatever the length of the line.
    for (int next = 0; next < pending.size(); ++next) {
        const QPair<AbstractComponent*, LineElement*> step = pending.at(next);
        LineElement* element = step.second;
        // An element reached a second time loses that link: from its west element's east list, or
        // from the chain starts when reached from the port. With A and B both linking east to C
        // and A met first, B's link to C is dropped and C keeps A as its west.
        if (met.contains(element)) {
            if (auto* westElement = dynamic_cast<LineElement*>(step.first)) {
                westElement->removeEastComponent(element);
            } else {
                m_host->removeChainStart(element);
            }
            qCCritical(lcModel).noquote()
                << "Line" << port->getKorvanId() << ": link back to" << element->getKorvanId() << "dropped";
            ++changes;
            continue;
        }
        met.insert(element);
        // The element's west becomes the component it was first reached from.
        if (element->getWestComponent() != step.first) {
            element->setWestComponent(step.first);
            ++changes;
        }
        for (AbstractComponent* east : element->getEastComponents(ALL_EAST)) {
            // Only LineElement east neighbours are queued; elements no chain start reaches keep
            // whatever west link survived the first pass.
            if (auto* eastElement = dynamic_cast<LineElement*>(east)) {
                pending.append(qMakePair(static_cast<AbstractComponent*>(element), eastElement));
            }
        }
    }
    // Counts every link dropped or reset; 0 means the line was left as it was.
    return changes;
}

int LineTopology::dropEastCycles()
{
    AbstractComponent* port = m_host->linePort();
    // The recursive search includes inner elements, so cycles among them are broken too.
    QVector<AbstractComponent*> elements =
        port->getSubcomponents(LineElement::PART, SubcompSearch(SubcompSearch::Recursive));
    // By position, then identifier: the same document always loses the same link.
    std::sort(elements.begin(), elements.end(), [](const AbstractComponent* a, const AbstractComponent* b) {
        return a->getKorvanId() < b->getKorvanId();
    });
    // Chain starts come first, so cycles on the reachable line are met walking from its front; the
    // other elements cover parts no chain start reaches, and repeats are skipped through states.
    const QVector<AbstractComponent*> starts = m_host->chainStarts() + sortedByPosition(elements);
    // An element is open while the walk goes on east of it, done once everything east of it was walked.
    enum State : char
    {
        Unseen,
        Open,
        Done
    };
    // A component missing from the hash reads as Unseen.
    QHash<const AbstractComponent*, State> states;
    states.reserve(elements.size());
    struct Frame
    {
        LineElement* element;
        // Each frame keeps its own copy of the east list, so dropping a link from the element does
        // not shift the index next.
        QVector<AbstractComponent*> east;
        int next;
    };
    QVector<Frame> stack;
    int dropped = 0;
    for (AbstractComponent* start : starts) {
        auto* first = dynamic_cast<LineElement*>(start);
        if (!first || states.value(first, Unseen) != Unseen) {
            continue;
        }
        states.insert(first, Open);
        stack.append({first, first->getEastComponents(ALL_EAST), 0});
        while (!stack.isEmpty()) {
            Frame& top = stack.last();
            // All east links of the element were walked: it is done and its frame is left.
            if (top.next == top.east.size()) {
                states.insert(top.element, Done);
                stack.removeLast();
                continue;
            }
            auto* east = dynamic_cast<LineElement*>(top.east.at(top.next++));
            if (!east) {
                continue;
            }
            const State state = states.value(east, Unseen);
            // An Open element lies on the current path, so the link back to it closes a cycle; for
            // A to B to C to A, walked from A, the link from C to A is dropped. Links to Done
            // elements are kept.
            if (state == Open) {
                qCWarning(lcModel).noquote()
                    << "The east link of line element" << top.element->getKorvanId() << "to"
                    << east->getKorvanId() << "closes a cycle and is dropped";
                top.element->removeEastComponent(east);
                ++dropped;
            } else if (state == Unseen) {
                states.insert(east, Open);
                // Appending may move the frames: top is not used after this.
                stack.append({east, east->getEastComponents(ALL_EAST), 0});
            }
        }
    }
    // The number of east links dropped.
    return dropped;
}

} // namespace Hardware
