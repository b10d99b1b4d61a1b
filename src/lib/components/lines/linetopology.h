#pragma once

#include <components/tree/abstractcomponent.h>
#include <components/tree/executionstatus.h>

#include <cataloguenumbers.h>

#include <QVector>

namespace Hardware {

class LineElement;

// How line elements hang on a line, and the walks along it. Every element of a line has one west component
// (the line's port for the first element, else the element before it) and at most two east components: the
// continuation of its chain and a branch. The flag of an element's position tells the chains apart: on a loop
// the main chain carries the loop flag (11) and branches the branch flag (12); on an open line every element
// carries the branch flag and the line has no branches. The port starts one chain: its chain starts (the
// wired components of a line port) hold the first element.
//
// The topology links a new element in (finding its neighbours from the position asked for), re-links the
// line around an element that leaves it, repairs damaged links, walks the line (main chain, inner elements of
// holder elements, branches) and positions and numbers the elements along it. It knows nothing of the
// catalogue's rules of a line: the port hands over what they decide (the line's shape, the types of holder
// elements, the highest element number, a bound on the walks) through Host, and the checks placing asks
// through PlacingChecks.
//
// Every walk keeps a visited set and a bound on its steps: a component met twice, or more components than the
// line holds, ends the walk with a critical message, so damaged links never make a walk run forever.
//
// A topology is a view of its host's line and holds nothing else: the links live in the elements, the chain
// starts in the port.
class LineTopology
{
public:
    using ComponentType = ComponentsData::ComponentType;
    using ComponentPosition = ComponentsData::ComponentPosition;
    using Location = AbstractComponent::Location;
    using LineElements = QVector<LineElement*>;

    // Position parameters of a line element (those of LineElement).
    static constexpr Location POSITION = ComponentsData::Locations::Position;
    static constexpr Location PREVIOUS_ID = ComponentsData::Locations::Previous;
    static constexpr Location NEXT_ID = ComponentsData::Locations::Next;
    static constexpr Location LOOP_FLAG = ComponentsData::Locations::Loop;
    static constexpr Location BRANCH_FLAG = ComponentsData::Locations::Branch;
    // Set on an element whose number a renumbering of marked elements only gives anew.
    static constexpr Location RENUMBER_MARK = ComponentsData::Locations::RenumberMark;
    // All east components of an element.
    static constexpr Location ALL_EAST = ComponentsData::Locations::All;

    // A loop: a main chain (loop flag) with branches (branch flag) off it. An open line: one chain of
    // elements that all carry the branch flag, without branches.
    enum class Shape
    {
        Loop,
        OpenLine
    };

    // What the topology reads of the port its line hangs from, and the port's chain starts it changes.
    class Host
    {
    public:
        virtual ~Host() = default;
        // The port: the parent of the line's elements and the west component of the first one.
        virtual AbstractComponent* linePort() const = 0;
        virtual Shape lineShape() const = 0;
        // An upper bound on the components one walk along the line visits.
        virtual int lineWalkBound() const = 0;
        // The element types whose own line elements (inner elements) belong to the line; a walk takes them
        // right after their holder, by position.
        virtual QVector<ComponentType> innerElementHolders() const = 0;
        // The live chain starts, in their order.
        virtual QVector<AbstractComponent*> chainStarts() const = 0;
        // False when nothing changed (null, already a start, no owner).
        virtual bool addChainStart(AbstractComponent* component) = 0;
        virtual void removeChainStart(const AbstractComponent* component) = 0;
        virtual void clearChainStarts() = 0;
    };

    // The checks of the line's rules that placing an element asks, each at its point of the placing. Each
    // fills status and returns it; a refusal ends the placing before anything of the line changes.
    class PlacingChecks
    {
    public:
        virtual ~PlacingChecks() = default;
        // The element as such, once it is known to be an unplaced element of the line and before its
        // neighbours are looked for.
        virtual ExecutionStatus checkElement(ExecutionStatus status, LineElement& element) = 0;
        // On a loop, the element would go on a branch after previous: start a branch there or join the branch
        // previous is on.
        virtual ExecutionStatus checkBranch(ExecutionStatus status, LineElement& previous,
                                            LineElement& element) = 0;
    };

    explicit LineTopology(Host& host)
        : m_host(&host)
    {
    }

    // ---- Links ----
    // Whether component is a line element directly under the port.
    bool isOwnElement(const AbstractComponent* component) const;
    // The first chain start that is an element of this line, null when none.
    LineElement* firstElement() const;
    // The first east component of element that is a line element carrying flag, null when none.
    static LineElement* eastWithFlag(const LineElement* element, Location flag);
    // The flag of the main chain of a line of shape.
    static Location mainFlag(Shape shape);

    // ---- Walks ----
    // The end of the main chain of a line of shape (the port itself on an empty line).
    AbstractComponent* lastElement(Shape shape) const;
    // The elements of the main chain, from the port on.
    LineElements mainChain() const;
    // The elements along the line: each element of the main chain, its inner elements (withInner) and the
    // branch that starts at it, element after element.
    LineElements inLineOrder(bool withInner) const;
    // The elements of the branch through element (an element on a branch): westwards from it as long as they
    // are on the branch, then eastwards from it.
    LineElements branchThrough(LineElement* element) const;

    // ---- Numbers and positions ----
    // The elements along the line (with inner elements), then the elements the links do not reach, by
    // position.
    LineElements orderedForNumbers() const;
    // 1 .. highest without the numbers of the elements (other than except), starting at the first free number
    // at or above the last element's, then those below it; empty when highest is not positive.
    QVector<int> freeNumbers(int highest, const LineElement* except) const;
    // Positions from 1 along the line; with renumber also the numbers (see updateElement). Nothing on a line
    // whose port starts no chain.
    void updatePositions(bool renumber, bool onlyMarked, QVector<int>* freeNumbers);
    // Gives component position and, with renumber (and onlyMarked: when it carries the renumber mark, which
    // it loses), a number: position without freeNumbers; else its own number when freeNumbers holds it, or
    // the first of freeNumbers (both taken out of freeNumbers).
    void updateElement(AbstractComponent* component, bool renumber, int position, bool onlyMarked,
                       QVector<int>* freeNumbers);
    static void setPosition(AbstractComponent* component, int position);

    // ---- Placing ----
    // Links element, an unplaced element of the line, in: after the component named by PREVIOUS_ID (before
    // the one of NEXT_ID; a branch with BRANCH_FLAG), at the place of the element now at POSITION, or at the
    // end of the main chain. The element takes the flag of the chain it joins; the positions and numbers of
    // the line are not touched. Every refusal, by checks or by the links, returns before anything changes.
    ExecutionStatus place(ExecutionStatus status, LineElement* element, const ComponentPosition& position,
                          PlacingChecks& checks);

    // ---- Removing ----
    // Whether the west neighbour of element (its port, or the element before it) can take over its east
    // neighbours: an element keeps at most its maximum of east links and one branch (on a loop), and the port
    // starts one chain.
    bool canUnlink(const LineElement& element) const;
    // Takes element out of the line: its west neighbour takes over its east neighbours (an east neighbour it
    // cannot take loses its place, with a critical message), and element keeps no links.
    void unlink(LineElement& element);

    // ---- Repair ----
    // Re-establishes the links of the line: drops chain starts and links that leave the line, self-links and
    // links back to an element already met along the line, and gives every element met the west component it
    // is reached from. The number of links changed; positions are not touched.
    int repair();
    // Drops every east link that closes a cycle (a damaged project: the links would run in a circle). A walk
    // east from the chain starts, then from every other element below the port (by position, then
    // identifier), drops a link back to an element the walk came through, with a warning naming both
    // elements; a link to an element reached by another way is no cycle and stays. Each element and link is
    // taken once. The number of links dropped.
    int dropEastCycles();

    // ---- Helpers for the line's elements ----
    // components ordered by their position on the line, those without one last; the components themselves
    // are not touched.
    static QVector<AbstractComponent*> sortedByPosition(QVector<AbstractComponent*> components);
    // The line elements among components, in their order.
    static LineElements toElements(const QVector<AbstractComponent*>& components);

private:
    // The neighbours of a new element (see place).
    ExecutionStatus findNeighbours(ExecutionStatus status, LineElement* element,
                                   const ComponentPosition& position, Shape shape,
                                   AbstractComponent** previous, AbstractComponent** next) const;
    // The neighbours for a position number: the element now at that position moves east of the new one.
    void neighboursAtPosition(int positionNumber, AbstractComponent** previous,
                              AbstractComponent** next) const;

    Host* m_host;
};

} // namespace Hardware
