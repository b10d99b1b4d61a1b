#pragma once

#include <QHash>
#include <QMultiHash>
#include <QSharedPointer>
#include <QString>

namespace Hardware {

class AbstractComponent;
class ComponentRecords;
class ExecutionStatus;

// Joins components read one by one from a document into a tree, as the recorded parent -> child
// identifiers say. The records are not trusted: a component is attached at most once, never below
// itself or its own descendants, never deeper than AbstractComponent::MAX_TREE_DEPTH, and only below the
// parent its identifier names (a child's identifier is its parent's, a separator and one segment). A
// listed child without a record, and a record the walk from the root never reaches, are faults as well:
// the tree would lose them silently otherwise. Refused records are logged and skipped, and the first
// fault, naming the record, is the note of the status. The walk uses an explicit stack, so any document
// ends without exhausting the call stack.
//
// The records come either as two hashes (parent id -> child ids, id -> component) or as a
// ComponentRecords table; both are joined by the same walk.
class ComponentTreeJoiner
{
public:
    ComponentTreeJoiner(const QMultiHash<QString, QString>* structure,
                        const QHash<QString, QSharedPointer<AbstractComponent>>* all);
    explicit ComponentTreeJoiner(const ComponentRecords* records);

    // Joins the tree below root. False when a record was refused, a listed child has no record or a record
    // is not reached from root; then status (when given) is FileReadError with the first fault in words
    // ("S1 lists S1.N9, which has no entry", "entry 35 (S1.N2) is not reachable from the system").
    bool join(AbstractComponent* root, ExecutionStatus* status) const;

private:
    // The walk, over either form of the records.
    template <typename Records>
    static bool joinRecords(const Records& records, AbstractComponent* root, ExecutionStatus* status);

    const QMultiHash<QString, QString>* m_structure = nullptr;
    const QHash<QString, QSharedPointer<AbstractComponent>>* m_all = nullptr;
    const ComponentRecords* m_records = nullptr;
};

} // namespace Hardware
