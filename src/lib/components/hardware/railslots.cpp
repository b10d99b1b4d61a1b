/*
 * Keeps the slot table of a rail as one link per slot, plus a list of slots whose module was
 * entered before it became a child of the rail. Every reading method first calls settle, which
 * turns those pending entries into life-following links or drops them, so queries never return a
 * module whose installation failed. Placement goes through place, which checks range, vacancy and
 * uniqueness; choose wraps it with the layout and status rules of installation. Records are
 * written as (slot, identifier) pairs and read in two steps: deserialize or entriesFromJson
 * collect the pairs, then placeFromRecord applies each once the rail's children exist.
 */
#include "railslots.h"

#include <components/records/recordreader.h>
#include <components/tree/abstractcomponent.h>
#include <components/tree/modellogging.h>

#include <componentid.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QJsonObject>
#include <QtDebug>

namespace Hardware {

const QString RailSlots::JSON_POSITION = QStringLiteral("position");

namespace {

// A slot number and an identifier at least a length field long.
constexpr qint32 MIN_ENTRY_SIZE = 4 + 4;

} // namespace

void RailSlots::reset(int count)
{
    m_slots.clear();
    // Pending indices belong to the old table, so they go with it.
    m_pending.clear();
    m_slots.resize(qMax(0, count));
}

bool RailSlots::isChild(const AbstractComponent* component) const
{
    // Only direct children count; null or a module deeper below the rail is no child.
    return component && component->getParentComponent() == &m_rail;
}

void RailSlots::settle() const
{
    if (m_pending.isEmpty()) {
        return;
    }
    // Children are gathered once; a pending module kept only if it made it into this list, so one
    // whose installation was undone leaves its slot free.
    const QVector<AbstractComponent*> children = m_rail.getAllSubcomponentsPtr();
    for (const int slot : qAsConst(m_pending)) {
        if (slot >= m_slots.size()) {
            continue;
        }
        // An untracked link hands back the plain address without touching the module.
        AbstractComponent* module = m_slots[slot].get();
        if (module && children.contains(module)) {
            m_slots[slot].reset(module);
        } else {
            m_slots[slot].reset();
        }
    }
    m_pending.clear();
}

int RailSlots::freeCount() const
{
    settle();
    int count = 0;
    for (const ComponentLink<AbstractComponent>& slot : qAsConst(m_slots)) {
        // An empty link, including one whose module was destroyed, counts as a free slot.
        count += slot ? 0 : 1;
    }
    return count;
}

AbstractComponent* RailSlots::at(int slot) const
{
    settle();
    // A slot outside the range reads as free instead of failing.
    return slot >= 0 && slot < m_slots.size() ? m_slots.at(slot).get() : nullptr;
}

int RailSlots::indexOf(const AbstractComponent* module) const
{
    if (!module) {
        return -1;
    }
    settle();
    for (int i = 0; i < m_slots.size(); ++i) {
        if (m_slots.at(i).pointsTo(module)) {
            return i;
        }
    }
    return -1;
}

QVector<AbstractComponent*> RailSlots::content() const
{
    settle();
    QVector<AbstractComponent*> result;
    result.reserve(m_slots.size());
    for (const ComponentLink<AbstractComponent>& slot : qAsConst(m_slots)) {
        result.append(slot.get());
    }
    return result;
}

QVector<AbstractComponent*> RailSlots::modules() const
{
    QVector<AbstractComponent*> result;
    for (AbstractComponent* module : content()) {
        if (module) {
            result.append(module);
        }
    }
    return result;
}

int RailSlots::firstFree() const
{
    settle();
    for (int i = 0; i < m_slots.size(); ++i) {
        if (!m_slots.at(i)) {
            return i;
        }
    }
    return -1;
}

bool RailSlots::place(int slot, AbstractComponent* module)
{
    settle();
    // Rejects null, a slot out of range or occupied, and a module already standing elsewhere, so a
    // module in slot 0 cannot also be placed in slot 2.
    if (!module || slot < 0 || slot >= m_slots.size() || m_slots.at(slot) || indexOf(module) >= 0) {
        return false;
    }
    m_slots[slot].reset(module);
    if (!isChild(module)) {
        // Being installed: it becomes a child once the installation has finished.
        m_pending.append(slot);
    }
    return true;
}

void RailSlots::release(const AbstractComponent* module)
{
    if (!module) {
        return;
    }
    settle();
    for (ComponentLink<AbstractComponent>& slot : m_slots) {
        if (slot.pointsTo(module)) {
            slot.reset();
        }
    }
}

bool RailSlots::move(AbstractComponent* module, int target)
{
    // indexOf settles first, so the swap only ever moves settled links.
    const int from = indexOf(module);
    if (from < 0 || target < 0 || target >= m_slots.size()) {
        return false;
    }
    if (from != target) {
        // The module standing in target, if any, takes the slot that is left.
        std::swap(m_slots[from], m_slots[target]);
    }
    return true;
}

void RailSlots::arrange(const QVector<AbstractComponent*>& modules)
{
    settle();
    const int count = m_slots.size();
    // With 4 slots and modules {A, B} the table becomes A, B, free, free; with six modules only
    // the first four are kept.
    m_slots.clear();
    for (AbstractComponent* module : modules) {
        if (m_slots.size() < count) {
            m_slots.append(ComponentLink<AbstractComponent>(module));
        }
    }
    m_slots.resize(count);
}

void RailSlots::fail(ExecutionStatus* status, ExecutionStatus::Status value, const QString& note) const
{
    if (!status) {
        return;
    }
    if (note.isEmpty()) {
        status->setStatus(value);
    } else {
        status->setStatus(value, note);
    }
}

bool RailSlots::choose(ExecutionStatus* status, AbstractComponent* child,
                       const ComponentsData::ComponentPosition& position, const std::function<bool()>& layOut)
{
    if (!child) {
        fail(status, ExecutionStatus::ComponentIsUndefined);
        return false;
    }
    // layOut runs only while the rail has no slots; its failure reports the rail's symbol with a
    // translated note.
    if (!isLaidOut() && !layOut()) {
        fail(status, ExecutionStatus::WrongSlotConfiguration,
             m_rail.getComponentType().getSymbolText() + QStringLiteral(": ") +
                 QCoreApplication::translate("Hardware::AbstractComponent",
                                             "unable to set slot default configuration"));
        return false;
    }
    // A position without a slot location gives -1; any negative wish takes the first free slot.
    const int wanted = position.hasParam(SLOT_LOCATION) ? position.getParamValue(SLOT_LOCATION).toInt() : -1;
    // With 8 slots, a wish of 9 is a wrong location, a wish of 8 a wrong slot configuration, and 0
    // to 7 a specific slot.
    if (wanted > size()) {
        qCWarning(lcModel).noquote() << "Position is wrong:" << wanted
                                     << child->getComponentType().getSymbolText();
        fail(status, ExecutionStatus::WrongLocation);
        return false;
    }
    int slot = wanted;
    if (wanted < 0) {
        slot = firstFree();
        if (slot < 0) {
            fail(status, ExecutionStatus::NoFreeSlots);
            return false;
        }
    } else if (wanted == size()) {
        fail(status, ExecutionStatus::WrongSlotConfiguration);
        return false;
    }
    if (!place(slot, child)) {
        // Occupied, or the child stands in another slot already.
        fail(status, ExecutionStatus::WrongLocation);
        return false;
    }
    if (status) {
        status->setStatus(ExecutionStatus::NoError);
    }
    return true;
}

QStringList RailSlots::identifiers() const
{
    QStringList ids;
    for (const AbstractComponent* module : content()) {
        // Free slots give the no-id text, so list index equals slot number, which relinkCopy
        // relies on.
        ids.append(module ? module->getKorvanId() : ComponentsData::ComponentId::NO_ID);
    }
    return ids;
}

QJsonArray RailSlots::toJson() const
{
    QJsonArray entries;
    const QVector<AbstractComponent*> current = content();
    for (int i = 0; i < current.size(); ++i) {
        if (current.at(i)) {
            entries.append(QJsonObject{
                {JSON_POSITION, i},
                {QLatin1String(ComponentsData::ComponentId::JSON_KV_ID), current.at(i)->getKorvanId()}});
        }
    }
    return entries;
}

QVector<QVariantList> RailSlots::entriesFromJson(const QJsonArray& entries)
{
    QVector<QVariantList> result;
    for (const QJsonValue value : entries) {
        const QJsonObject entry = value.toObject();
        result.append(
            QVariantList{entry.value(JSON_POSITION).toInt(-1),
                         entry.value(QLatin1String(ComponentsData::ComponentId::JSON_KV_ID)).toString()});
    }
    return result;
}

void RailSlots::serialize(QDataStream& out) const
{
    const QVector<AbstractComponent*> current = content();
    qint32 count = 0;
    for (const AbstractComponent* module : current) {
        count += module ? 1 : 0;
    }
    out << count;
    for (int i = 0; i < current.size(); ++i) {
        if (current.at(i)) {
            out << qint32(i) << current.at(i)->getKorvanId();
        }
    }
}

bool RailSlots::deserialize(QDataStream& in, QVector<QVariantList>* entries)
{
    qint32 count = 0;
    // A false result means the count is unusable and nothing further is read.
    if (!RecordReader::readCount(in, MIN_ENTRY_SIZE, &count)) {
        return false;
    }
    for (qint32 i = 0; i < count; ++i) {
        qint32 slot = -1;
        QString id;
        in >> slot >> id;
        // Reading stops at the first damaged pair; pairs already appended stay in entries.
        if (!RecordReader::ok(in)) {
            return false;
        }
        if (entries) {
            entries->append(QVariantList{slot, id});
        }
    }
    return true;
}

bool RailSlots::placeFromRecord(const QVariant& entry)
{
    const QVariantList pair = entry.toList();
    if (pair.size() != 2) {
        return false;
    }
    bool ok = false;
    const int slot = pair.at(0).toInt(&ok);
    const QString id = pair.at(1).toString();
    AbstractComponent* module = id.isEmpty() ? nullptr : m_rail.getSubcomponent(id);
    const char* fault = nullptr;
    // Checks run in order and the first failing one names the fault; an empty or unknown
    // identifier fails as naming no module.
    if (!isChild(module)) {
        fault = "names no module of the rail";
    } else if (!ok || slot < 0 || slot >= size()) {
        fault = "names no slot of the rail";
    } else if (at(slot)) {
        fault = "names an occupied slot";
    } else if (indexOf(module) >= 0) {
        fault = "names a module that has a slot already";
    }
    if (fault) {
        qCWarning(lcModel).noquote() << "Slot record" << pair.at(0).toString() << id << "of"
                                     << m_rail.getKorvanId() << fault << "and is skipped";
        return false;
    }
    // place repeats the checks and also marks a module that is not yet a child as pending.
    return place(slot, module);
}

void RailSlots::rememberForCopy(const RailSlots& other)
{
    // The copy gets the same number of free slots; links are set only by relinkCopy once the
    // copied children exist.
    reset(other.size());
    m_copyIds = other.identifiers();
}

void RailSlots::relinkCopy()
{
    for (int i = 0; i < m_copyIds.size() && i < m_slots.size(); ++i) {
        AbstractComponent* module = m_rail.getSubcomponent(m_copyIds.at(i));
        // Free slots, unknown identifiers and non-children stay free; clearing the list makes a
        // second call do nothing.
        if (m_copyIds.at(i) != ComponentsData::ComponentId::NO_ID && isChild(module)) {
            m_slots[i].reset(module);
        }
    }
    m_copyIds.clear();
}

} // namespace Hardware
