#include "componenttreejoiner.h"

#include "abstractcomponent.h"
#include "executionstatus.h"
#include "statusmessage.h"

#include <QSet>
#include <QtDebug>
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
    QSet<const AbstractComponent*> attached;
    attached.reserve(m_all->size() + 1);
    attached.insert(root);
    QVector<Pending> stack{{root, root->getKorvanId(), 1}};
    while (!stack.isEmpty()) {
        const Pending current = stack.takeLast();
        QList<QString> childIds = m_structure->values(current.recordedId);
        // values() lists the most recent record first; the document order is the reverse.
        std::reverse(childIds.begin(), childIds.end());
        for (const QString& childId : childIds) {
            const QSharedPointer<AbstractComponent> child = m_all->value(childId);
            if (!child) {
                continue;
            }
            if (attached.contains(child.data()) || child->getParentComponent() ||
                current.component->getParentComponent(0, false) == child.data()) {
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
            attached.insert(child.data());
            stack.append({child.data(), childId, current.depth + 1});
        }
    }
    if (tooDeep && status) {
        status->setStatus(ExecutionStatus::FileReadError, StatusMessage::FileReadError);
    }
    return complete;
}

} // namespace Hardware
