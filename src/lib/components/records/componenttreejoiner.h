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
// itself or its own descendants, and never deeper than AbstractComponent::MAX_TREE_DEPTH; refused
// records are logged and skipped. The walk uses an explicit stack, so any document ends without
// exhausting the call stack.
//
// The records come either as two hashes (parent id -> child ids, id -> component) or as a
// ComponentRecords table; both are joined by the same walk.
class ComponentTreeJoiner
{
public:
    ComponentTreeJoiner(const QMultiHash<QString, QString>* structure,
                        const QHash<QString, QSharedPointer<AbstractComponent>>* all);
    explicit ComponentTreeJoiner(const ComponentRecords* records);

    // Joins the tree below root. False when a record was refused; a too deep tree also sets FileReadError
    // in status (when given).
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
