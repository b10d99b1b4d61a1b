#include "componenttreejoiner.h"

#include "abstractcomponent.h"
#include "executionstatus.h"
#include "statusmessage.h"

#include <QtDebug>
#include <QVarLengthArray>
#include <QVector>

#include <algorithm>

namespace Hardware {

namespace {

struct Pending
{
    AbstractComponent* component;
    QString recordedId; // the identifier the records use for it (it may have been renamed on a clash)
    int depth;
};

} // namespace

ComponentTreeJoiner::ComponentTreeJoiner(const QMultiHash<QString, QString>* structure,
                                         const QHash<QString, QSharedPointer<AbstractComponent>>* all)
    : m_structure(structure)
    , m_all(all)
{
}

bool ComponentTreeJoiner::join(AbstractComponent* root, ExecutionStatus* status) const
{
    if (!root || !m_structure || !m_all) {
        return false;
    }
    bool complete = true;
    bool tooDeep = false;
    // A component read from a document has no parent until it is joined here, so a component that
    // already has one (or is the root) is listed a second time, or would close a cycle.
    QVector<Pending> stack{{root, root->getKorvanId(), 1}};
    QVarLengthArray<QString, 32> childIds;
    while (!stack.isEmpty()) {
        const Pending current = stack.takeLast();
        // The hash lists the most recent record first; the document order is the reverse.
        childIds.clear();
        for (auto it = m_structure->constFind(current.recordedId);
             it != m_structure->cend() && it.key() == current.recordedId; ++it) {
            childIds.append(it.value());
        }
        for (int i = childIds.size() - 1; i >= 0; --i) {
            const QString& childId = childIds.at(i);
            const QSharedPointer<AbstractComponent> child = m_all->value(childId);
            if (!child) {
                continue;
            }
            if (child.data() == root || child->getParentComponent()) {
                qWarning().noquote() << "Component" << childId << "listed again below" << current.recordedId
                                     << "is skipped";
                complete = false;
                continue;
            }
            if (current.depth + 1 > AbstractComponent::MAX_TREE_DEPTH) {
                qWarning().noquote() << "Component" << childId << "lies deeper than"
                                     << AbstractComponent::MAX_TREE_DEPTH << "levels and is skipped";
                complete = false;
                tooDeep = true;
                continue;
            }
            if (!current.component->addToSubcomponentTable(child)) {
                complete = false;
                continue;
            }
            stack.append({child.data(), childId, current.depth + 1});
        }
    }
    if (tooDeep && status) {
        status->setStatus(ExecutionStatus::FileReadError, StatusMessage::FileReadError);
    }
    return complete;
}

} // namespace Hardware
