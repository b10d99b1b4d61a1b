#pragma once

#include <QJsonArray>
#include <QSharedPointer>
#include <QString>
#include <QVector>

class QJsonValue;

namespace Hardware {

class AbstractComponent;

// The components read from the objects of a JSON document, each with the identifier its object gives
// and the identifiers of the children it lists, until ComponentTreeJoiner joins them into a tree.
//
// The table owns the components (shared: the tree shares them once joined); a component that no record
// joins dies with the table. Identifiers are looked up in an open-addressing index over the records, so
// a document of any size costs one hash per identifier and one allocation per table, not one per
// component: a load of a large design spends a noticeable part of its time in the bookkeeping of the
// records otherwise.
class ComponentRecords
{
public:
    ComponentRecords() = default;
    ComponentRecords(const ComponentRecords&) = delete;
    ComponentRecords& operator=(const ComponentRecords&) = delete;

    // Room for count records without growing.
    void reserve(int count);

    // Records component under id with the children the object lists (an array of identifiers; anything
    // else but an absent member is logged and read as no children). False, and nothing recorded, when id
    // is empty, already recorded, or component is null.
    bool add(const QString& id, const QSharedPointer<AbstractComponent>& component,
             const QJsonValue& children);

    int size() const { return m_records.size(); }
    // The record of id, or -1.
    int indexOf(const QString& id) const;
    const QString& id(int index) const { return m_records.at(index).id; }
    const QSharedPointer<AbstractComponent>& component(int index) const
    {
        return m_records.at(index).component;
    }
    const QJsonArray& children(int index) const { return m_records.at(index).children; }

private:
    struct Record
    {
        QString id;
        uint hash = 0;
        QSharedPointer<AbstractComponent> component;
        QJsonArray children;
    };

    // The slot where id is, or the empty slot where it would go.
    int slotOf(const QString& id, uint hash) const;
    void rehash(int capacity);

    QVector<Record> m_records;
    // Record indexes by hash; -1 marks a free slot. The capacity is a power of two and at least twice
    // the number of records, so probes stay short.
    QVector<int> m_slots;
};

} // namespace Hardware
