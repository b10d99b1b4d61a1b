#include "componenttreejoiner.h"

#include "componentrecords.h"
#include <components/tree/abstractcomponent.h>
#include <components/tree/executionstatus.h>
#include <components/tree/modellogging.h>
#include <components/tree/statusmessage.h>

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
    bool complete = true;
    bool tooDeep = false;
    // A component read from a document has no parent until it is joined here, so a component that
    // already has one (or is the root) is listed a second time, or would close a cycle.
    QVector<Pending> stack{{root, records.rootKey(*root), 1}};
    QVarLengthArray<Child<Key>, 32> children;
    while (!stack.isEmpty()) {
        const Pending current = stack.takeLast();
        children.clear();
        records.children(current.key, &children);
        for (const Child<Key>& child : children) {
            AbstractComponent* const component = child.component ? child.component->data() : nullptr;
            if (!component) {
                continue;
            }
            if (component == root || component->getParentComponent()) {
                qCWarning(lcModel).noquote() << "Component" << child.id << "listed again below"
                                             << records.recordedId(current.key) << "is skipped";
                complete = false;
                continue;
            }
            if (current.depth + 1 > AbstractComponent::MAX_TREE_DEPTH) {
                qCWarning(lcModel).noquote() << "Component" << child.id << "lies deeper than"
                                             << AbstractComponent::MAX_TREE_DEPTH << "levels and is skipped";
                complete = false;
                tooDeep = true;
                continue;
            }
            // The tree shares the component with the records.
            if (!current.component->addToSubcomponentTable(*child.component)) {
                complete = false;
                continue;
            }
            stack.append({component, child.key, current.depth + 1});
        }
    }
    if (tooDeep && status) {
        status->setStatus(ExecutionStatus::FileReadError, StatusMessage::FileReadError);
    }
    return complete;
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
