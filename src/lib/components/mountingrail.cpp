/*
 * A rail holds modules in numbered slots kept by a RailSlots member bound to the rail. The slot
 * count comes from the configuration variant, and defaultContent lays the slots out lazily. Slot
 * records are never placed while reading: both readers hand each entry to the deserialization
 * helper, and resolveDeferredField places it once the project exists. Copies remember the
 * original's slots and relink them in the second memento pass.
 */
#include "mountingrail.h"

#include "deserializationhelper.h"
#include "projecthelper.h"

#include <componentrecord.h>
#include <componentsdatabase.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QJsonObject>
#include <QtDebug>

namespace Hardware {

const QString MountingRail::JSON_LOCATION = QStringLiteral("location");

namespace {

const Version RAIL_VERSION(1, 0);

} // namespace

MountingRail::MountingRail(const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(RAIL_VERSION, id, getDefaultName(), partOf(symbol), symbol, parent)
    , m_slots(*this)
{
}

MountingRail::MountingRail(const MountingRail& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
    , m_slots(*this)
{
    // Only remembered here; relinkCopy in createMementoSecondStep finishes the job after the base
    // second step has run.
    m_slots.rememberForCopy(other.m_slots);
}

MountingRail::~MountingRail() = default;

QString MountingRail::getDefaultName()
{
    return QStringLiteral("MountingRail");
}

// Returns the first of PART and SHORT_PART that has a catalogue record for this symbol, and PART
// when neither has one.
AbstractComponent::Part MountingRail::partOf(Symbol symbol)
{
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
    m_slots.relinkCopy();
}

// Capacity less the parallel components, clamped at 0: capacity 8 with 2 parallel gives 6 slots,
// capacity 1 with 2 gives 0; no configuration gives 0.
int MountingRail::configuredSlotCount() const
{
    const ComponentConfiguration* configuration = getConfigurationVariant();
    return configuration
               ? qMax(0, configuration->getCapacity() - configuration->getParallelComponentsQuantity())
               : 0;
}

// False without a configuration; slots already laid out are kept, so a later call does not lay
// them out again.
bool MountingRail::defaultContent()
{
    if (!getConfigurationVariant()) {
        return false;
    }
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
    // The old type, configuration, modules and slot content are taken before the base change,
    // because the rollback and the re-placement below need them.
    const ComponentType oldType = getComponentType();
    const ComponentConfiguration* oldConfiguration = getConfigurationVariant();
    const QVector<AbstractComponent*> modules = m_slots.modules();
    const QVector<AbstractComponent*> before = m_slots.content();
    if (!AbstractComponent::changeComponentType(newType, configuration)) {
        return false;
    }
    const int count = configuredSlotCount();
    // More modules than the new slot count, e.g. 5 modules for 4 slots, puts the old type and
    // configuration back and refuses.
    if (modules.size() > count) {
        qWarning().noquote() << "Rail" << getKorvanId() << "holds" << modules.size() << "modules;"
                             << newType.toString() << "has" << count << "slots";
        AbstractComponent::changeComponentType(oldType, oldConfiguration);
        return false;
    }
    m_slots.reset(count);
    QVector<AbstractComponent*> moved;
    // Each module first tries its old slot index; those that no longer fit are placed afterwards
    // in the first free slots, in their old order.
    for (int slot = 0; slot < before.size(); ++slot) {
        if (before.at(slot) && !m_slots.place(slot, before.at(slot))) {
            moved.append(before.at(slot));
        }
    }
    for (AbstractComponent* module : qAsConst(moved)) {
        m_slots.place(m_slots.firstFree(), module);
    }
    return true;
}

bool MountingRail::prepareSubcomponentInstallation_Task(ExecutionStatus* status, AbstractComponent* child,
                                                        const ComponentPosition& position)
{
    // Only modules take a slot; any other child, or null, is accepted without one.
    if (!child || child->getPart() != MODULE_PART) {
        return true;
    }
    // defaultContent goes in as a callback, so the slot manager can lay out the slots itself when
    // it needs them.
    return m_slots.choose(status, child, position, [this]() { return defaultContent(); });
}

void MountingRail::cleanUpBeforeDeleteSubcomponent(AbstractComponent* child)
{
    // The slot is released before the base class cleans up the child.
    m_slots.release(child);
    AbstractComponent::cleanUpBeforeDeleteSubcomponent(child);
}

// Only the first module entry among the parallel creations counts: a placed module that one of its
// entities accepts gives its symbol, else the entry's own symbol; 0 without a configuration or
// module entry.
AbstractComponent::Symbol MountingRail::finalQHEType() const
{
    const ComponentConfiguration* configuration = getConfigurationVariant();
    if (!configuration) {
        return 0;
    }
    for (const ComponentsData::ParallelComponent& created :
         configuration->getComponentsToParallelCreation()) {
        if (created.getComponentType().getPart() != MODULE_PART) {
            continue;
        }
        // A line module of the rail that the same entry of the configuration admits stands for it.
        const QVector<ComponentsData::ComponentConfigurationEntity> entities =
            configuration->getConfigurationDetailsCopy(created.getComponentType());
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
    m_slots.serialize(out);
}

void MountingRail::deserialize(QDataStream& in, const Version& version)
{
    Q_UNUSED(version)
    QVector<QVariantList> entries;
    // When the slot record cannot be read, nothing is laid out or deferred.
    if (!RailSlots::deserialize(in, &entries)) {
        return;
    }
    // Slots are laid out only when there are records to place; without a configuration the layout
    // error is thrown.
    if (!entries.isEmpty() && !defaultContent()) {
        // The binary reader reports a damaged project through the status it throws.
        const ExecutionStatus error = slotLayoutError();
        qCritical().noquote() << error.getNote() << getKorvanId();
        throw error;
    }
    deferSlots(ProjectHelper::instance()->getDeserializationHelper(this), entries);
}

void MountingRail::convertToJson(QJsonObject& obj) const
{
    obj.insert(JSON_LOCATION, m_slots.toJson());
}

void MountingRail::parseFromJson(const QJsonObject& obj, const Version& version,
                                 DeserializationHelper* helper)
{
    Q_UNUSED(version)
    const QVector<QVariantList> entries = RailSlots::entriesFromJson(obj.value(JSON_LOCATION).toArray());
    // Unlike the binary reader, a missing layout only warns and drops the records.
    if (!defaultContent()) {
        qWarning().noquote() << slotLayoutError().getNote() << getKorvanId() << "- its" << entries.size()
                             << "slot records are skipped";
        return;
    }
    deferSlots(helper, entries);
}

void MountingRail::deferSlots(DeserializationHelper* helper, const QVector<QVariantList>& entries)
{
    // Without a helper the records cannot be deferred and are lost, with a warning only when there
    // were some.
    if (!helper) {
        if (!entries.isEmpty()) {
            qWarning().noquote() << "Rail" << getKorvanId()
                                 << "read without a deserialization helper; its slots are not restored";
        }
        return;
    }
    for (const QVariantList& entry : entries) {
        helper->append(this, FieldMountingRailLocation, entry);
    }
}

bool MountingRail::resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config)
{
    if (field == FieldMountingRailLocation) {
        // Places one deferred entry; its success is the call's result.
        return m_slots.placeFromRecord(value);
    }
    return AbstractComponent::resolveDeferredField(field, value, config);
}

} // namespace Hardware
