#include "componentrecords.h"

#include <components/tree/abstractcomponent.h>
#include <components/tree/modellogging.h>

#include <QHash>
#include <QJsonValue>
#include <QtDebug>

namespace Hardware {

namespace {

constexpr int MIN_CAPACITY = 16;
constexpr int MAX_CAPACITY = 1 << 29;

// Qt's string hash without a seed. A seed would not keep a document from choosing identifiers that collide
// (identifiers of one length that collide without a seed collide under every seed: the seed only adds a
// term that depends on the length), and it made loads measurably slower.
uint hashOf(const QString& id)
{
    return qHash(id, 0U);
}

int capacityFor(int count)
{
    int capacity = MIN_CAPACITY;
    while (capacity < MAX_CAPACITY && capacity < 2 * count) {
        capacity *= 2;
    }
    return capacity;
}

} // namespace

void ComponentRecords::reserve(int count)
{
    if (count <= 0) {
        return;
    }
    m_records.reserve(count);
    const int capacity = capacityFor(count);
    if (capacity > m_slots.size()) {
        rehash(capacity);
    }
}

bool ComponentRecords::add(const QString& id, const QSharedPointer<AbstractComponent>& component,
                           const QJsonValue& children)
{
    if (id.isEmpty() || !component) {
        return false;
    }
    if (m_records.size() >= MAX_CAPACITY / 2) {
        qCWarning(lcModel).noquote() << "More than" << MAX_CAPACITY / 2 << "components:" << id
                                     << "is not recorded";
        return false;
    }
    if (m_slots.isEmpty() || 2 * (m_records.size() + 1) > m_slots.size()) {
        rehash(capacityFor(m_records.size() + 1));
    }
    const uint hash = hashOf(id);
    const int slot = slotOf(id, hash);
    if (m_slots.at(slot) >= 0) {
        return false;
    }
    Record record;
    record.id = id;
    record.hash = hash;
    record.component = component;
    if (children.isArray()) {
        record.children = children.toArray();
    } else if (!children.isUndefined()) {
        qCWarning(lcModel).noquote() << "Subcomponents of" << id << "are not an array";
    }
    m_slots[slot] = m_records.size();
    m_records.append(std::move(record));
    return true;
}

int ComponentRecords::indexOf(const QString& id) const
{
    if (m_slots.isEmpty()) {
        return -1;
    }
    return m_slots.at(slotOf(id, hashOf(id)));
}

int ComponentRecords::slotOf(const QString& id, uint hash) const
{
    const int mask = m_slots.size() - 1;
    const int* const table = m_slots.constData();
    // The index is never full (twice the records), so the probe ends at a free slot.
    for (int slot = static_cast<int>(hash & static_cast<uint>(mask));; slot = (slot + 1) & mask) {
        const int index = table[slot];
        if (index < 0) {
            return slot;
        }
        const Record& record = m_records.at(index);
        if (record.hash == hash && record.id == id) {
            return slot;
        }
    }
}

void ComponentRecords::rehash(int capacity)
{
    m_slots.fill(-1, capacity);
    const int mask = capacity - 1;
    for (int index = 0; index < m_records.size(); ++index) {
        int slot = static_cast<int>(m_records.at(index).hash & static_cast<uint>(mask));
        while (m_slots.at(slot) >= 0) {
            slot = (slot + 1) & mask;
        }
        m_slots[slot] = index;
    }
}

} // namespace Hardware
