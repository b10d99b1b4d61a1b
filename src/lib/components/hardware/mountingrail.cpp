/*
 * Models a cabinet's mounting rail: a row of module slots kept in a RailSlots member, plus two
 * cable slots at the west and east connector positions. Installing a module goes through the slot
 * choice, which lays the slots out on demand through defaultContent(); removing a module frees its
 * slot. Reading a binary or JSON record connects nothing at once. Cable identifiers and slot
 * entries are queued on the deserialization helper and come back through resolveDeferredField()
 * once the components they name exist. Copies take two passes: the constructor remembers the slots
 * and cables, and createMementoSecondStep() relinks the slots in the copied tree.
 */
#include "mountingrail.h"

#include "cable.h"
#include <components/records/deserializationhelper.h>
#include <components/records/jsonmembers.h>
#include <components/records/projecthelper.h>
#include <components/records/recordreader.h>
#include <components/tree/modellogging.h>

#include <componentrecord.h>
#include <componentsdatabase.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QJsonObject>
#include <QtDebug>

namespace Hardware {

const QString MountingRail::JSON_LOCATION = QStringLiteral("location");
const QString MountingRail::JSON_WEST_CABLE = QStringLiteral("westCableId");
const QString MountingRail::JSON_EAST_CABLE = QStringLiteral("eastCableId");

namespace {

// Record version handed to the base class; deserialize() and parseFromJson() ignore the version
// they are given.
const Version RAIL_VERSION(1, 0);

} // namespace

// partOf(symbol) picks the Part from the catalogue, so a short-rail symbol gives the short Part.
// The slots start empty and are laid out only by defaultContent() or changeComponentType().
MountingRail::MountingRail(const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(RAIL_VERSION, id, getDefaultName(), partOf(symbol), symbol, parent)
    , m_slots(*this)
{
}

MountingRail::MountingRail(const MountingRail& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
    , m_slots(*this)
{
    // The copied modules do not exist under the new parent yet, so only the source's occupation is
    // remembered; relinkCopy() in the second pass maps it onto the copied modules.
    m_slots.rememberForCopy(other.m_slots);
    // Copied cables connect the copy in their second pass; awaited identifiers are kept.
    m_westCable.defer(other.m_westCable.pendingId(), this);
    m_eastCable.defer(other.m_eastCable.pendingId(), this);
}

MountingRail::~MountingRail()
{
    // Both cable slots are released with this rail passed in, before the slot members themselves
    // go away.
    m_westCable.release(this);
    m_eastCable.release(this);
}

QList<Cable*> MountingRail::getCables() const
{
    QList<Cable*> cables;
    // East comes first, then west, and empty sides are skipped, so the list holds zero to two
    // cables.
    for (const CableSlot* slot : {&m_eastCable, &m_westCable}) {
        if (Cable* cable = slot->cable()) {
            cables.append(cable);
        }
    }
    return cables;
}

QVector<AbstractComponent::ConnectorPosition> MountingRail::getFreeConnectorsPosition() const
{
    QVector<ConnectorPosition> positions;
    // West is offered before east; an occupied side is left out, so a rail with both cables gives
    // an empty vector.
    if (m_westCable.isFree()) {
        positions.append(WEST_POSITION);
    }
    if (m_eastCable.isFree()) {
        positions.append(EAST_POSITION);
    }
    return positions;
}

AbstractComponent::ConnectorPosition MountingRail::getConnectorPosition(const Cable* cable) const
{
    // A cable counts as standing on a side while it is only awaited by identifier after a read, so
    // its position is known before its deferred field resolves.
    if (m_westCable.holds(cable) || m_westCable.awaits(cable)) {
        return WEST_POSITION;
    }
    if (m_eastCable.holds(cable) || m_eastCable.awaits(cable)) {
        return EAST_POSITION;
    }
    // A cable on neither side gives NONE.
    return ComponentsData::ConnectorPositionEnum::NONE;
}

void MountingRail::connectCable(Cable* cable, ConnectorPosition position)
{
    // Any position other than east or west is ignored and nothing connects.
    if (position == EAST_POSITION) {
        m_eastCable.connect(cable, this);
    } else if (position == WEST_POSITION) {
        m_westCable.connect(cable, this);
    }
}

void MountingRail::disconnectCable(const Cable* cable)
{
    // Both sides are asked because the caller names no position; the cable is dropped from
    // whichever side has it.
    m_westCable.disconnect(cable);
    m_eastCable.disconnect(cable);
}

QString MountingRail::getDefaultName()
{
    return QStringLiteral("MountingRail");
}

AbstractComponent::Part MountingRail::partOf(Symbol symbol)
{
    // The regular Part is tried before the short one, and the first whose catalogue record exists
    // for this symbol wins. When neither has a record, the regular Part is returned.
    for (const Part part : {PART, SHORT_PART}) {
        if (ComponentsData::ComponentsDatabase::getComponentRecord(ComponentType(part, symbol))) {
            return part;
        }
    }
    return PART;
}

AbstractComponent* MountingRail::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new MountingRail(*this, helper, parent);
}

void MountingRail::createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy)
{
    AbstractComponent::createMementoSecondStep(root, parentCopy);
    // The base class copies the subtree first; only after that do the copied modules exist for
    // relinkCopy() to find.
    m_slots.relinkCopy();
}

int MountingRail::configuredSlotCount() const
{
    const ComponentConfiguration* configuration = getConfigurationVariant();
    // Capacity less the components the configuration creates in parallel, clamped at zero.
    // Capacity 8 with 2 parallel components gives 6 slots; capacity 2 with 3 gives 0, not -1.
    return configuration
               ? qMax(0, configuration->getCapacity() - configuration->getParallelComponentsQuantity())
               : 0;
}

bool MountingRail::defaultContent()
{
    // Without a configuration there is no slot count to lay out.
    if (!getConfigurationVariant()) {
        return false;
    }
    // Slots already laid out are kept, so a repeated call does not empty slots that hold modules.
    if (!m_slots.isLaidOut()) {
        m_slots.reset(configuredSlotCount());
    }
    return true;
}

ExecutionStatus MountingRail::slotLayoutError() const
{
    return ExecutionStatus(ExecutionStatus::WrongSlotConfiguration,
                           getComponentType().getSymbolText() + QStringLiteral(": ") +
                               QCoreApplication::translate("Hardware::AbstractComponent",
                                                           "unable to set slot default configuration"));
}

bool MountingRail::changeComponentType(const ComponentType& newType,
                                       const ComponentConfiguration* configuration)
{
    const ComponentType oldType = getComponentType();
    const ComponentConfiguration* oldConfiguration = getConfigurationVariant();
    // Modules and the full slot content are taken before the base class retypes, because the old
    // indexes are needed to put the modules back.
    const QVector<AbstractComponent*> modules = m_slots.modules();
    const QVector<AbstractComponent*> before = m_slots.content();
    if (!AbstractComponent::changeComponentType(newType, configuration)) {
        return false;
    }
    const int count = configuredSlotCount();
    // Too many modules for the new count: the old type and configuration are restored and the
    // slots are left untouched. For example, 5 modules and a new layout of 4 slots is refused.
    if (modules.size() > count) {
        qCWarning(lcModel).noquote() << "Rail" << getKorvanId() << "holds" << modules.size() << "modules;"
                                     << newType.toString() << "has" << count << "slots";
        AbstractComponent::changeComponentType(oldType, oldConfiguration);
        return false;
    }
    // First pass: each module goes back to its old index. Where place() refuses that index, for
    // instance past the new count, the module waits in moved. Second pass: the waiting modules
    // fill the first free slots in their old order. With modules at 0 and 5 and 4 new slots, slot
    // 0 keeps its module and the other lands in slot 1.
    m_slots.reset(count);
    QVector<AbstractComponent*> moved;
    for (int slot = 0; slot < before.size(); ++slot) {
        if (before.at(slot) && !m_slots.place(slot, before.at(slot))) {
            moved.append(before.at(slot));
        }
    }
    for (AbstractComponent* module : qAsConst(moved)) {
        // The count check above guarantees that every moved module finds a free slot.
        m_slots.place(m_slots.firstFree(), module);
    }
    return true;
}

bool MountingRail::prepareSubcomponentInstallation_Task(ExecutionStatus* status, AbstractComponent* child,
                                                        const ComponentPosition& position)
{
    // Only modules need a slot; a null child and children of any other Part pass untouched.
    if (!child || child->getPart() != MODULE_PART) {
        return true;
    }
    // The callback lets the slot choice lay the slots out on demand before it picks one.
    return m_slots.choose(status, child, position, [this]() { return defaultContent(); });
}

void MountingRail::cleanUpBeforeDeleteSubcomponent(AbstractComponent* child)
{
    // The module's slot is freed before the base class does its own clean-up.
    m_slots.release(child);
    AbstractComponent::cleanUpBeforeDeleteSubcomponent(child);
}

AbstractComponent::Symbol MountingRail::finalQHEType() const
{
    const ComponentConfiguration* configuration = getConfigurationVariant();
    if (!configuration) {
        return 0;
    }
    // Only the first entry of module Part that the configuration creates in parallel decides; any
    // later entry is never looked at.
    for (const ComponentsData::ParallelComponent& created :
         configuration->getComponentsToParallelCreation()) {
        if (created.getComponentType().getPart() != MODULE_PART) {
            continue;
        }
        // A line module of the rail that the same entry of the configuration admits stands for it.
        const QVector<ComponentsData::ComponentConfigurationEntity> entities =
            configuration->getConfigurationDetailsCopy(created.getComponentType());
        // The first module in m_slots.modules() that an entity of that entry accepts gives the
        // symbol. When none is accepted, the entry's own symbol is used.
        for (const AbstractComponent* module : m_slots.modules()) {
            for (const ComponentsData::ComponentConfigurationEntity& entity : entities) {
                if (entity.accepts(module->getComponentType())) {
                    return module->getSymbol();
                }
            }
        }
        return created.getComponentType().getSymbol();
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// Records

void MountingRail::serialize(QDataStream& out) const
{
    // Cable identifiers come before the slots; deserialize() reads them in the same order.
    out << m_westCable.id() << m_eastCable.id();
    m_slots.serialize(out);
}

void MountingRail::deserialize(QDataStream& in, const Version& version)
{
    Q_UNUSED(version)
    QString west;
    QString east;
    in >> west >> east;
    QVector<QVariantList> entries;
    // A short stream or an unreadable slot list leaves the rail with no cables and no slots.
    if (!RecordReader::ok(in) || !RailSlots::deserialize(in, &entries)) {
        return;
    }
    // The helper may be null; deferCables() then only stores the identifiers, and deferSlots()
    // warns and restores no slots.
    DeserializationHelper* helper = RecordReader::loadFixUp(this);
    deferCables(helper, west, east);
    // A missing layout matters only when slots are recorded; a rail with no slot records reads
    // fine without a configuration.
    if (!entries.isEmpty() && !defaultContent()) {
        // The binary reader reports a damaged project through the status it throws.
        const ExecutionStatus error = slotLayoutError();
        qCCritical(lcModel).noquote() << error.getNote() << getKorvanId();
        throw error;
    }
    deferSlots(helper, entries);
}

void MountingRail::convertToJson(QJsonObject& obj) const
{
    obj.insert(JSON_WEST_CABLE, m_westCable.id());
    obj.insert(JSON_EAST_CABLE, m_eastCable.id());
    obj.insert(JSON_LOCATION, m_slots.toJson());
}

void MountingRail::parseFromJson(const QJsonObject& obj, const Version& version,
                                 DeserializationHelper* helper)
{
    Q_UNUSED(version)
    const JsonMembers members(obj, getKorvanId());
    // Unlike deserialize(), this reader always lays the slots out. A rail that cannot be laid out
    // keeps its cables and drops its slot entries with a warning instead of throwing.
    deferCables(helper, members.text(JSON_WEST_CABLE), members.text(JSON_EAST_CABLE));
    const QVector<QVariantList> entries = RailSlots::entriesFromJson(members.array(JSON_LOCATION));
    if (!defaultContent()) {
        qCWarning(lcModel).noquote() << slotLayoutError().getNote() << getKorvanId() << "- its"
                                     << entries.size() << "slot records are skipped";
        return;
    }
    deferSlots(helper, entries);
}

void MountingRail::deferCables(DeserializationHelper* helper, const QString& west, const QString& east)
{
    // The identifiers are stored in the slots before the helper check, so awaited cables are known
    // even without a helper. Only non-empty identifiers are queued.
    m_westCable.defer(west, this);
    m_eastCable.defer(east, this);
    if (!helper) {
        return;
    }
    if (!m_westCable.pendingId().isEmpty()) {
        helper->append(this, FieldRailWestCable, m_westCable.pendingId());
    }
    if (!m_eastCable.pendingId().isEmpty()) {
        helper->append(this, FieldRailEastCable, m_eastCable.pendingId());
    }
}

void MountingRail::deferSlots(DeserializationHelper* helper, const QVector<QVariantList>& entries)
{
    if (!helper) {
        if (!entries.isEmpty()) {
            qCWarning(lcModel).noquote()
                << "Rail" << getKorvanId()
                << "read without a deserialization helper; its slots are not restored";
        }
        return;
    }
    // One deferred entry is queued per recorded slot; each comes back through
    // resolveDeferredField() as FieldMountingRailLocation.
    for (const QVariantList& entry : entries) {
        helper->append(this, FieldMountingRailLocation, entry);
    }
}

bool MountingRail::resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config)
{
    // Only slot entries use value. A cable field resolves from the identifier its slot kept in
    // deferCables(). Every other field goes to the base class.
    switch (field) {
    case FieldMountingRailLocation:
        return m_slots.placeFromRecord(value);
    case FieldRailWestCable:
        return m_westCable.resolve(this, WEST_POSITION);
    case FieldRailEastCable:
        return m_eastCable.resolve(this, EAST_POSITION);
    default:
        break;
    }
    return AbstractComponent::resolveDeferredField(field, value, config);
}

} // namespace Hardware
