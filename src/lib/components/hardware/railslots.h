#pragma once

#include <components/tree/componentlink.h>
#include <components/tree/executionstatus.h>

#include <cataloguenumbers.h>
#include <componentposition.h>

#include <functional>
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QDataStream;

namespace Hardware {

class AbstractComponent;

// The numbered slots of a rail (numbered from 0): which of the rail's modules stands in which slot. Each
// module stands in at most one slot and each slot holds at most one module. A slot only ever points at a
// child of its rail: the link follows the module's life, so a module destroyed without the rail's clean-up
// leaves a free slot, never a dangling one.
class RailSlots
{
public:
    using Location = ComponentsData::ComponentPosition::Location;

    // The location of a position that names the wanted slot.
    static constexpr Location SLOT_LOCATION = ComponentsData::Locations::Slot;
    static const QString JSON_POSITION; // "position"

    explicit RailSlots(const AbstractComponent& rail)
        : m_rail(rail)
    {
    }
    RailSlots(const RailSlots&) = delete;
    RailSlots& operator=(const RailSlots&) = delete;

    // count free slots (a negative count gives none).
    void reset(int count);
    bool isLaidOut() const { return !m_slots.isEmpty(); }
    int size() const { return m_slots.size(); }
    int freeCount() const;
    // The module in slot, null for a free slot or one outside the range.
    AbstractComponent* at(int slot) const;
    // The slot of module, -1 when it stands in none.
    int indexOf(const AbstractComponent* module) const;
    // One entry per slot, null for a free one.
    QVector<AbstractComponent*> content() const;
    // The modules in slot order, without gaps.
    QVector<AbstractComponent*> modules() const;
    int firstFree() const;
    // Enters module (a child of the rail, or one being installed below it) in a free slot.
    bool place(int slot, AbstractComponent* module);
    // Frees the slot of module.
    void release(const AbstractComponent* module);
    // Puts module, which stands on the rail, into target. A module already standing in target takes the
    // slot module leaves, so no module ever loses its place. False (and nothing changes) when module is
    // not on the rail or target is no slot of it.
    bool move(AbstractComponent* module, int target);
    // Replaces the order of the slots by modules followed by free slots; the number of slots stays.
    void arrange(const QVector<AbstractComponent*>& modules);

    // The slot choice on installing child below the rail, for the children that take a slot (takesSlot).
    // layOut builds the slots when there are none; false means the rail cannot be laid out (status 49).
    // Statuses: 20 (wanted slot beyond the last, or occupied), 22 (no free slot), 49 (wanted slot equal
    // to the slot count, or no layout), 4 when the child got its slot.
    bool choose(ExecutionStatus* status, AbstractComponent* child,
                const ComponentsData::ComponentPosition& position, const std::function<bool()>& layOut);

    // For every slot the design identifier of its module, or the catalogue's no-id text.
    QStringList identifiers() const;
    // Occupied slots as {"position": slot, "kvId": identifier}.
    QJsonArray toJson() const;
    // The (slot, identifier) pairs of "location" entries, each as a two-element list.
    static QVector<QVariantList> entriesFromJson(const QJsonArray& entries);
    // Count, then (int32 slot, identifier) per occupied slot.
    void serialize(QDataStream& out) const;
    // False on a damaged record; entries receives the pairs as in entriesFromJson.
    static bool deserialize(QDataStream& in, QVector<QVariantList>* entries);
    // Applies one (slot, identifier) entry of a record, once the rail's children exist: the module must
    // be a direct child of the rail that stands in no slot yet, and the slot must exist and be free.
    bool placeFromRecord(const QVariant& entry);

    // Remembers the identifiers of other's slot contents, for a copy to point at its own modules.
    void rememberForCopy(const RailSlots& other);
    // Points the slots at the rail's children with the remembered identifiers.
    void relinkCopy();

private:
    // Entries placed while their module was being installed are turned into links that follow the
    // module's life once it is a child of the rail; entries whose installation failed are dropped. Only
    // addresses are compared, so a module released meanwhile is never touched.
    void settle() const;
    bool isChild(const AbstractComponent* component) const;
    void fail(ExecutionStatus* status, ExecutionStatus::Status value, const QString& note = QString()) const;

    const AbstractComponent& m_rail;
    mutable QVector<ComponentLink<AbstractComponent>> m_slots;
    mutable QVector<int> m_pending;
    QStringList m_copyIds;
};

} // namespace Hardware
