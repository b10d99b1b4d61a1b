/*
 * Models a DIN rail whose numbered slots for modules and link modules are kept in a RailSlots
 * object bound to the rail. defaultContent sets the slot count from the configuration on
 * construction, before slot entries are read, and inside the installation check. Reading from a
 * stream or JSON does not place modules at once. Each slot entry goes to the deserialization
 * helper as a deferred field, and resolveDeferredField places it later. A memento copy first
 * remembers the source's slots and relinks them in the second step, once the copied children
 * exist.
 */
#include "dinrail.h"

#include <components/records/deserializationhelper.h>
#include <components/records/projecthelper.h>
#include <components/records/recordreader.h>
#include <components/tree/modellogging.h>

#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QtDebug>

namespace Hardware {

const QString DinRail::JSON_LOCATION = QStringLiteral("location");

namespace {

const Version RAIL_VERSION(1, 0);

} // namespace

DinRail::DinRail(const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(RAIL_VERSION, id, getDefaultName(), PART, symbol, parent)
    , m_slots(*this)
{
    defaultContent();
}

DinRail::DinRail(const DinRail& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
    , m_slots(*this)
{
    m_slots.rememberForCopy(other.m_slots);
}

DinRail::~DinRail() = default;

QString DinRail::getDefaultName()
{
    return QStringLiteral("DinRail");
}

bool DinRail::takesSlot(const ComponentType& type)
{
    return type.getPart() == ComponentsData::Parts::Module ||
           type.getPart() == ComponentsData::Parts::LinkModule;
}

AbstractComponent* DinRail::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new DinRail(*this, helper, parent);
}

void DinRail::createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy)
{
    AbstractComponent::createMementoSecondStep(root, parentCopy);
    m_slots.relinkCopy();
}

void DinRail::defaultContent()
{
    if (const ComponentConfiguration* configuration = getConfigurationVariant()) {
        // A capacity of 10 with 2 parallel components gives 8 slots. Without a configuration the
        // slots stay as they were.
        m_slots.reset(configuration->getCapacity() - configuration->getParallelComponentsQuantity());
    }
}

bool DinRail::isEmpty(int slot) const
{
    if (slot < 0) {
        return m_slots.freeCount() == m_slots.size();
    }
    return slot < m_slots.size() && !m_slots.at(slot);
}

void DinRail::arrangeModules()
{
    QVector<AbstractComponent*> first;
    QVector<AbstractComponent*> second;
    QVector<AbstractComponent*> others;
    for (AbstractComponent* module : m_slots.modules()) {
        if (module->getSymbol() == FIRST_ARRANGED) {
            first.append(module);
        } else if (module->getSymbol() == SECOND_ARRANGED) {
            second.append(module);
        } else {
            others.append(module);
        }
    }
    m_slots.arrange(first + second + others);
}

bool DinRail::prepareSubcomponentInstallation_Task(ExecutionStatus* status, AbstractComponent* child,
                                                   const ComponentPosition& position)
{
    // A null child, and children that take no slot, pass without a slot choice.
    if (!child || !takesSlot(child->getComponentType())) {
        return true;
    }
    // The callback re-runs defaultContent and returns isLaidOut(). With a configuration,
    // defaultContent frees every slot.
    return m_slots.choose(status, child, position, [this]() {
        defaultContent();
        return m_slots.isLaidOut();
    });
}

void DinRail::cleanUpBeforeDeleteSubcomponent(AbstractComponent* child)
{
    // The slot is freed before the base cleanup, so the rail keeps no pointer to the child being
    // deleted.
    m_slots.release(child);
    AbstractComponent::cleanUpBeforeDeleteSubcomponent(child);
}

void DinRail::serialize(QDataStream& out) const
{
    m_slots.serialize(out);
}

void DinRail::deserialize(QDataStream& in, const Version& version)
{
    Q_UNUSED(version)
    QVector<QVariantList> entries;
    // Slots are laid out and deferred only when the stream entries were read. Otherwise the rail
    // keeps its present slots.
    if (RailSlots::deserialize(in, &entries)) {
        defaultContent();
        deferSlots(RecordReader::loadFixUp(this), entries);
    }
}

void DinRail::convertToJson(QJsonObject& obj) const
{
    obj.insert(JSON_LOCATION, m_slots.toJson());
}

void DinRail::parseFromJson(const QJsonObject& obj, const Version& version, DeserializationHelper* helper)
{
    Q_UNUSED(version)
    defaultContent();
    deferSlots(helper, RailSlots::entriesFromJson(obj.value(JSON_LOCATION).toArray()));
}

void DinRail::deferSlots(DeserializationHelper* helper, const QVector<QVariantList>& entries)
{
    if (!helper) {
        // Without a helper the entries are dropped, with a warning only if there were some.
        if (!entries.isEmpty()) {
            qCWarning(lcModel).noquote()
                << "Rail" << getKorvanId()
                << "read without a deserialization helper; its slots are not restored";
        }
        return;
    }
    for (const QVariantList& entry : entries) {
        // Each entry becomes its own deferred field, and resolveDeferredField places them one at a
        // time.
        helper->append(this, FieldDinRailLocation, entry);
    }
}

bool DinRail::resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config)
{
    if (field == FieldDinRailLocation) {
        // The placement result is returned as the result of resolving this field.
        return m_slots.placeFromRecord(value);
    }
    return AbstractComponent::resolveDeferredField(field, value, config);
}

} // namespace Hardware
