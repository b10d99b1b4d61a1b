#include "componenttreejoiner.h"

#include "componentrecords.h"
#include <components/tree/abstractcomponent.h>
#include <components/tree/executionstatus.h>
#include <components/tree/modellogging.h>
#include <components/tree/statusmessage.h>

#include <componentid.h>

#include <QJsonArray>
#include <QtDebug>
#include <QVarLengthArray>
#include <QVector>

#include <algorithm>

namespace Hardware {

namespace {

// A child as a source of records lists it: the component (null when no record has the identifier),
// the key of its own record and the identifier the parent lists.
template <typename Key>
struct Child
{
    const QSharedPointer<AbstractComponent>* component = nullptr;
    Key key{};
    QString id;
};

// Parent id -> child ids and id -> component, as two hashes. The key of a record is the identifier the
// records use for it (it may differ from the component's own after a clash renamed it).
class HashRecords
{
public:
    using Key = QString;

    HashRecords(const QMultiHash<QString, QString>& structure,
                const QHash<QString, QSharedPointer<AbstractComponent>>& all)
        : m_structure(structure)
        , m_all(all)
    {
    }

    Key rootKey(const AbstractComponent& root) const { return root.getKorvanId(); }
    const QString& recordedId(const Key& key) const { return key; }

    // In document order: the hash lists the most recent record first.
    template <typename List>
    void children(const Key& parent, List* out) const
    {
        for (auto it = m_structure.constFind(parent); it != m_structure.cend() && it.key() == parent; ++it) {
            const auto found = m_all.constFind(it.value());
            out->append({found == m_all.cend() ? nullptr : &found.value(), it.value(), it.value()});
        }
        std::reverse(out->begin(), out->end());
    }

    // The components the walk from root did not join: how many, and the first by identifier (the hash
    // has no order of its own).
    int unreached(const AbstractComponent& root, QString* first) const
    {
        int count = 0;
        for (auto it = m_all.cbegin(); it != m_all.cend(); ++it) {
            const AbstractComponent* component = it.value().data();
            if (component && component != &root && !component->getParentComponent()) {
                ++count;
                if (first->isEmpty() || it.key() < *first) {
                    *first = it.key();
                }
            }
        }
        if (count > 0) {
            *first = QStringLiteral("component %1").arg(*first);
        }
        return count;
    }

private:
    const QMultiHash<QString, QString>& m_structure;
    const QHash<QString, QSharedPointer<AbstractComponent>>& m_all;
};

// A ComponentRecords table; the key of a record is its index.
class TableRecords
{
public:
    using Key = int;

    explicit TableRecords(const ComponentRecords& records)
        : m_records(records)
    {
    }

    Key rootKey(const AbstractComponent& root) const { return m_records.indexOf(root.getKorvanId()); }
    QString recordedId(const Key& key) const { return key >= 0 ? m_records.id(key) : QString(); }

    template <typename List>
    void children(const Key& parent, List* out) const
    {
        if (parent < 0) {
            return;
        }
        for (const QJsonValue& entry : m_records.children(parent)) {
            if (!entry.isString()) {
                qCWarning(lcModel).noquote()
                    << "Subcomponent entry of" << m_records.id(parent) << "is not a text";
                continue;
            }
            const QString id = entry.toString();
            const int index = m_records.indexOf(id);
            out->append({index >= 0 ? &m_records.component(index) : nullptr, index, id});
        }
    }

    // The records the walk from root did not join: how many, and the first in document order.
    int unreached(const AbstractComponent& root, QString* first) const
    {
        int count = 0;
        for (int index = 0; index < m_records.size(); ++index) {
            const AbstractComponent* component = m_records.component(index).data();
            if (component && component != &root && !component->getParentComponent()) {
                if (count == 0) {
                    *first = QStringLiteral("entry %1 (%2)").arg(index).arg(m_records.id(index));
                }
                ++count;
            }
        }
        return count;
    }

private:
    const ComponentRecords& m_records;
};

} // namespace

template <typename Records>
bool ComponentTreeJoiner::joinRecords(const Records& records, AbstractComponent* root,
                                      ExecutionStatus* status)
{
    using Key = typename Records::Key;
    struct Pending
    {
        AbstractComponent* component;
        Key key;
        int depth;
    };
    // The first fault becomes the note of the status; every fault is logged.
    QString firstFault;
    const auto fault = [&firstFault](const QString& text) {
        qCWarning(lcModel).noquote() << text;
        if (firstFault.isEmpty()) {
            firstFault = text;
        }
    };
    // A component read from a document has no parent until it is joined here, so a component that
    // already has one (or is the root) is listed a second time, or would close a cycle.
    QVector<Pending> stack{{root, records.rootKey(*root), 1}};
    QVarLengthArray<Child<Key>, 32> children;
    while (!stack.isEmpty()) {
        const Pending current = stack.takeLast();
        const QString parentId = records.recordedId(current.key);
        children.clear();
        records.children(current.key, &children);
        for (const Child<Key>& child : children) {
            AbstractComponent* const component = child.component ? child.component->data() : nullptr;
            if (!component) {
                fault(QStringLiteral("%1 lists %2, which has no entry").arg(parentId, child.id));
                continue;
            }
            if (component == root || component->getParentComponent()) {
                const AbstractComponent* holder = component->getParentComponent();
                fault(component == root ? QStringLiteral("%1 lists the system %2").arg(parentId, child.id)
                      : component == current.component
                          ? QStringLiteral("%1 lists itself").arg(parentId)
                          : QStringLiteral("%1 lists %2, which %3 lists already")
                                .arg(parentId, child.id, holder ? holder->getKorvanId() : QString()));
                continue;
            }
            if (current.depth + 1 > AbstractComponent::MAX_TREE_DEPTH) {
                fault(QStringLiteral("Component %1 lies deeper than %2 levels and is skipped")
                          .arg(child.id)
                          .arg(AbstractComponent::MAX_TREE_DEPTH));
                continue;
            }
            // Look-ups follow the identifiers down the tree: a child joined below a parent its identifier
            // does not name could never be found again.
            if (ComponentsData::ComponentId::childPartOf(parentId, child.id) != child.id) {
                fault(QStringLiteral("%1 lists %2, whose identifier does not lie directly below %1")
                          .arg(parentId, child.id));
                continue;
            }
            // The tree shares the component with the records.
            if (!current.component->addToSubcomponentTable(*child.component)) {
                fault(QStringLiteral("%1 cannot be joined below %2").arg(child.id, parentId));
                continue;
            }
            stack.append({component, child.key, current.depth + 1});
        }
    }
    // A record the walk never reached would be lost with the records.
    QString first;
    const int unreached = records.unreached(*root, &first);
    if (unreached == 1) {
        fault(QStringLiteral("%1 is not reachable from the system").arg(first));
    } else if (unreached == 2) {
        fault(QStringLiteral("%1 is not reachable from the system, nor is 1 other entry").arg(first));
    } else if (unreached > 2) {
        fault(QStringLiteral("%1 is not reachable from the system, nor are %2 other entries")
                  .arg(first)
                  .arg(unreached - 1));
    }
    if (firstFault.isEmpty()) {
        return true;
    }
    if (status) {
        status->setStatus(ExecutionStatus::FileReadError, firstFault);
    }
    return false;
}

ComponentTreeJoiner::ComponentTreeJoiner(const QMultiHash<QString, QString>* structure,
                                         const QHash<QString, QSharedPointer<AbstractComponent>>* all)
    : m_structure(structure)
    , m_all(all)
{
}

ComponentTreeJoiner::ComponentTreeJoiner(const ComponentRecords* records)
    : m_records(records)
{
}

bool ComponentTreeJoiner::join(AbstractComponent* root, ExecutionStatus* status) const
{
    if (!root) {
        return false;
    }
    if (m_records) {
        return joinRecords(TableRecords(*m_records), root, status);
    }
    if (!m_structure || !m_all) {
        return false;
    }
    return joinRecords(HashRecords(*m_structure, *m_all), root, status);
}

} // namespace Hardware
