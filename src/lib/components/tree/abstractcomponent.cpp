/*
 * Base of the hardware component tree. Each component owns its children as shared pointers in
 * m_subcomponents, keyed by identifier, and mirrors them in the multi-map m_currentConfiguration
 * from type to raw pointer, which the configuration variant uses to count children. The parent is
 * held as a link whose raw pointer is given out only while the link is not null, and every upward
 * or downward walk is bounded by MAX_TREE_DEPTH. Copies are made by the copy constructor and then
 * given their parent links by createMementoSecondStep. Identifiers clash-free by CLASH_MARK and
 * renames post tree events. JSON writes each component followed by its children, and reading
 * records child identifiers for ComponentTreeJoiner.
 */
#include "abstractcomponent.h"

#include "modellogging.h"

#include <algorithm>

#include "componentdump.h"
#include "configurationcheck.h"
#include <components/events/hardwaretreeevent.h>
#include <components/events/systeminterface.h>
#include <components/records/componentstreamreader.h>
#include <components/records/componentstreamwriter.h>
#include <components/records/componenttreejoiner.h>
#include <components/records/eventpump.h>
#include <components/records/jsonmembers.h>
#include <components/records/projecthelper.h>

#include <componentmodehelper.h>
#include <componentsdatabase.h>
#include <configurationvariantspersistentmode.h>

#include <QCoreApplication>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>
#include <QTextStream>

namespace Hardware {

using ComponentsData::ComponentRecord;
using ComponentsData::ComponentsDatabase;

// These keys are shared with other sections; WirelessDevices writes compMode, compPosition and
// compSN with them.
const QString AbstractComponent::JSON_COMPONENT_NAME = QStringLiteral("compName");
const QString AbstractComponent::JSON_COMPONENT_MODE = QStringLiteral("compMode");
const QString AbstractComponent::JSON_CONFIGURATION_VARIANT = QStringLiteral("confVariantId");
const QString AbstractComponent::JSON_COMPONENT_POSITION = QStringLiteral("compPosition");
const QString AbstractComponent::JSON_SUBCOMPONENTS = QStringLiteral("subcomponents");
const QString AbstractComponent::JSON_COMPONENT_SN = QStringLiteral("compSN");

namespace {

// The number an identifier ends with (the child counter of a real identifier, the process-wide counter of
// a temporary one), so that children are handled in the order in which they were made; -1 without one.
qint64 trailingNumber(const QString& id)
{
    // Example: for "ab12" start moves back over "2" and "1" to 2, and the result is 12; for "ab"
    // start stays at the end and the result is -1. At most 18 digits are taken, so the number
    // always fits a qint64.
    int start = id.size();
    while (start > 0 && id.at(start - 1).isDigit() && id.size() - start < 18) {
        --start;
    }
    return start < id.size() ? id.midRef(start).toLongLong() : -1;
}

// Children in the order in which they were made, whatever order the table holds them in.
void sortByCreation(QVector<QSharedPointer<AbstractComponent>>& children)
{
    // Identifiers without trailing digits get -1 and come first.
    std::sort(children.begin(), children.end(),
              [](const QSharedPointer<AbstractComponent>& a, const QSharedPointer<AbstractComponent>& b) {
                  const qint64 na = trailingNumber(a->getKorvanId());
                  const qint64 nb = trailingNumber(b->getKorvanId());
                  // Equal numbers fall back to the identifier text, so "x3" comes before "y3".
                  return na != nb ? na < nb : a->getKorvanId() < b->getKorvanId();
              });
}

// An invalid value, or a text such as "abc" that does not convert to a number, counts as not
// numeric.
bool isNumeric(const QVariant& value)
{
    bool ok = false;
    value.toDouble(&ok);
    return value.isValid() && ok;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction and destruction

AbstractComponent::AbstractComponent(const Version& version, const QString& id, const QString& name,
                                     const ComponentType& type, AbstractComponent* parent,
                                     const ComponentPosition& position)
    : AbstractComponent(version, id, name, type.getPart(), type.getSymbol(), parent, position)
{
}

// The delegating constructor above only splits the type into part and symbol for this one.
AbstractComponent::AbstractComponent(const Version& version, const QString& id, const QString& name,
                                     Part part, Symbol symbol, AbstractComponent* parent,
                                     const ComponentPosition& position)
    : Version(version)
    , ComponentsData::ComponentId(id)
    , m_position(position)
{
    // The parent link is set before the type, and the name only when one is given.
    setUp(parent, part, symbol, name);
}

// The parent of the copy is not set here; createMementoSecondStep links the copied tree after the
// copy is complete.
AbstractComponent::AbstractComponent(const AbstractComponent& other, ComponentModeHelper* helper,
                                     AbstractComponent* newParent)
    : Version(other)
    , ComponentsData::ComponentId(other)
    , m_status(other.m_status)
    , m_componentName(other.m_componentName)
    , m_componentType(other.m_componentType)
    , m_copyToken(QSharedPointer<CopyToken>::create())
{
    Q_UNUSED(newParent)
    if (other.m_componentMode) {
        // The mode is copied as a new object through the helper, so the copy and the source do not
        // share one mode.
        m_componentMode = QSharedPointer<ComponentMode>::create(*other.m_componentMode, helper);
    }
    if (other.m_configurationVariant) {
        // The variant is looked up again by its identifier for the copy's type; an unknown
        // identifier leaves the copy without a variant and logs a warning.
        setConfigurationVariant(other.m_configurationVariant->getConfId());
    }
    m_position = other.m_position;
    // The source remembers this copy for as long as the copy lives.
    other.m_memento = this;
    // getMemento returns the copy only while this token is alive, so the source never hands out a
    // destroyed copy.
    other.m_mementoAlive = m_copyToken;
    for (auto it = other.m_subcomponents.cbegin(); it != other.m_subcomponents.cend(); ++it) {
        // The virtual createMemento lets each child class copy its own fields; the children are
        // copied depth-first as this constructor recurses.
        AbstractComponent* copy = it.value()->createMemento(helper, this);
        if (!copy) {
            // A child that yields no copy is missing from the copied tree and from its
            // configuration mirror.
            qCWarning(lcModel).noquote() << "No copy made of" << it.key();
            continue;
        }
        const QSharedPointer<AbstractComponent> child(copy);
        m_subcomponents.insert(it.key(), child);
        // The mirror of the copy holds the copied children, not the originals.
        m_currentConfiguration.insert(copy->m_componentType, copy);
    }
}

AbstractComponent::~AbstractComponent()
{
    if (AbstractComponent* parent = getParentComponent()) {
        // The entry is removed by this pointer, so other children of the same type stay in the
        // parent's mirror.
        parent->m_currentConfiguration.remove(m_componentType, this);
    }
}

void AbstractComponent::setUp(AbstractComponent* parent, Part part, Symbol symbol, const QString& name)
{
    if (parent) {
        // The parent's own shared pointer becomes the link, so the child's link is valid from
        // construction on.
        setParentLink(parent->getQsp());
    }
    // insideConstruction true keeps the parent's mirror untouched, since the child is not entered
    // there yet.
    setComponentType(part, symbol, true);
    if (!name.isEmpty()) {
        setComponentName(name, true);
    }
}

QString AbstractComponent::getDefaultName()
{
    // The text is translated in the context "Hardware::AbstractComponent".
    return QCoreApplication::translate("Hardware::AbstractComponent", "Component");
}

// ---------------------------------------------------------------------------------------------------------
// Default virtual operations

AbstractComponent* AbstractComponent::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    // The base copy is a plain AbstractComponent; a class with its own fields overrides this to
    // copy as its own class.
    return new AbstractComponent(*this, helper, parent);
}

void AbstractComponent::createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy)
{
    // Called on the copy tree: at the copy root self is its own shared pointer, below it self is
    // the entry under this identifier in the parent copy's table.
    const QSharedPointer<AbstractComponent> self =
        parentCopy ? parentCopy->m_subcomponents.value(getKorvanId()) : getQsp();
    // All children of a level are linked before any of them descends, so each level finds its own
    // shared pointer in the table of its parent.
    const QVector<ComponentQsp> children = getAllSubcomponents();
    for (const ComponentQsp& child : children) {
        child->setParentLink(self);
    }
    for (const ComponentQsp& child : children) {
        child->createMementoSecondStep(root, this);
    }
}

AbstractComponent::Symbol AbstractComponent::getIconSymbol() const
{
    // The icon and the scheme use the component's own symbol unless a subclass overrides them.
    return getSymbol();
}

AbstractComponent::Symbol AbstractComponent::getSchemeSymbol() const
{
    return getSymbol();
}

QString AbstractComponent::getSpecificSymbolText() const
{
    return m_componentType.getSymbolText();
}

QString AbstractComponent::getExComponentName() const
{
    return m_componentName;
}

QString AbstractComponent::getHardwareTreeName() const
{
    // The tree name follows getExComponentName, so overriding that changes both.
    return getExComponentName();
}

AbstractComponent::PriceListNames AbstractComponent::componentNamesForPriceList() const
{
    // One price-list entry: the symbol text with a count of 1.
    return {qMakePair(m_componentType.getSymbolText(), 1)};
}

AbstractComponent::PriceListNames AbstractComponent::getComponentAccessoriesNamesForPriceList() const
{
    return {};
}

void AbstractComponent::setUserDescription(const QString& description)
{
    // Description and name share one field, so setting one overwrites the other.
    setComponentName(description, true);
}

QString AbstractComponent::getUserDescription() const
{
    return m_componentName;
}

void AbstractComponent::setLogicalNumber(int number, SystemConfig* systemConfig)
{
    // The base has no logical number and ignores the one given; getLogicalNumber returns 0.
    Q_UNUSED(number)
    Q_UNUSED(systemConfig)
}

int AbstractComponent::getLogicalNumber() const
{
    // The 0 is also the first part of the ordering key in getAllSubcomponentsMapPtr, so base
    // children of one symbol are ordered by identifier there.
    return 0;
}

bool AbstractComponent::subcomponentCanBeAdded(const ComponentType& type) const
{
    // Without a configuration variant no child may be added.
    if (!m_configurationVariant) {
        return false;
    }
    // The variant decides with the number of children of that type already held. Example: with two
    // children of the type in the mirror, canBeAdded is asked with a count of 2.
    return m_configurationVariant->canBeAdded(type, m_currentConfiguration.count(type));
}

bool AbstractComponent::subcomponentCanBeDeleted(const AbstractComponent* child) const
{
    // The base allows every child to be deleted.
    Q_UNUSED(child)
    return true;
}

void AbstractComponent::setRootQsp(const QSharedPointer<AbstractComponent>* rootQsp)
{
    Q_UNUSED(rootQsp)
}

SystemConfig* AbstractComponent::getSystemConfig() const
{
    // The walk goes up the parents until a class that holds a system configuration answers; at a
    // base root the result is null.
    const AbstractComponent* parent = getParentComponent();
    return parent ? parent->getSystemConfig() : nullptr;
}

QList<Cable*> AbstractComponent::getCables() const
{
    return {};
}

QVector<AbstractComponent::ConnectorPosition> AbstractComponent::getFreeConnectorsPosition() const
{
    return {};
}

AbstractComponent::ConnectorPosition AbstractComponent::getConnectorPosition(const Cable* cable) const
{
    Q_UNUSED(cable)
    return ComponentsData::ConnectorPositionEnum::NONE;
}

Currents AbstractComponent::getInputCurrent(const QVector<CurrentType>& types) const
{
    // The currents come from the catalogue record of the component's own type.
    return getInputCurrent(m_componentType, types);
}

void AbstractComponent::afterModifyingComponentMode() {}

bool AbstractComponent::componentModeIsAvailable(ModePropertyId property, const QVariant& value)
{
    // The base accepts every mode value; subclasses narrow what is available.
    Q_UNUSED(property)
    Q_UNUSED(value)
    return true;
}

ExecutionStatus AbstractComponent::componentModeIsAvailable(ModeId mode, ModePropertyId property,
                                                            const ModeDetails& details)
{
    Q_UNUSED(mode)
    Q_UNUSED(property)
    Q_UNUSED(details)
    return ExecutionStatus(ExecutionStatus::NoError);
}

ExecutionStatus AbstractComponent::componentModeIsAvailable(ModeId mode, ModePropertyId property,
                                                            const QVariant& value)
{
    Q_UNUSED(mode)
    Q_UNUSED(property)
    Q_UNUSED(value)
    return ExecutionStatus(ExecutionStatus::NoError);
}

QVector<AbstractComponent::ModeId>
AbstractComponent::availableRelatedModeSettings(ModePropertyId property, ModePropertyId relatedProperty) const
{
    Q_UNUSED(property)
    Q_UNUSED(relatedProperty)
    return {};
}

QList<AbstractComponent::ComponentType>
AbstractComponent::getSimilarComponentTypes(const ComponentType& type) const
{
    Q_UNUSED(type)
    return {};
}

QString AbstractComponent::getQtHalmarDefaultMessage(const QString& key) const
{
    Q_UNUSED(key)
    return {};
}

bool AbstractComponent::changeComponentType(const ComponentType& newType,
                                            const ComponentConfiguration* configuration)
{
    // The old type and variant are kept so that restore can put both back after a failed attempt.
    const ComponentType oldType = m_componentType;
    const ComponentConfiguration* oldVariant = m_configurationVariant;
    const auto restore = [&]() {
        // Restoring with insideConstruction false also moves this child back to its old type in
        // the parent's mirror.
        setComponentType(oldType, false);
        m_configurationVariant = oldVariant;
        return false;
    };
    // Only a type that getSimilarComponentTypes lists is accepted; the base lists none, so the
    // base always refuses.
    if (!getSimilarComponentTypes(oldType).contains(newType)) {
        return false;
    }
    if (!setComponentType(newType, false)) {
        return restore();
    }
    if (configuration) {
        // checkOnly false applies the variant; a variant the component does not fit makes the
        // whole change fail and restores the old state.
        if (setConfigurationVariant(configuration, false, nullptr)) {
            return true;
        }
        return restore();
    }
    if (const ComponentRecord* record = ComponentsDatabase::getComponentRecord(newType)) {
        if (record->hasField(ComponentRecord::CONFIGURATION_VARIANTS)) {
            // Without a given variant the catalogue variants of the new type are tried in order,
            // and the first one that fits is kept.
            for (const ComponentConfiguration* candidate : record->getConfigurations()) {
                if (setConfigurationVariant(candidate, false, nullptr)) {
                    return true;
                }
            }
        }
    }
    // No fitting variant, or no catalogue record: the type and variant return to what they were.
    return restore();
}

QVector<AbstractComponent::Symbol> AbstractComponent::getAccessoriesChecked() const
{
    return {};
}

QStringList AbstractComponent::getAccessoriesCheckedTxtList() const
{
    return {};
}

QString AbstractComponent::toFingerprintSpecificValues() const
{
    return {};
}

void AbstractComponent::serialize(QDataStream& out) const
{
    // The base has no fields of its own in the binary record; subclasses add theirs here.
    Q_UNUSED(out)
}

void AbstractComponent::deserialize(QDataStream& in, const Version& version)
{
    Q_UNUSED(in)
    Q_UNUSED(version)
}

void AbstractComponent::convertToJson(QJsonObject& obj) const
{
    // The base adds no fields to the JSON object; subclasses add theirs here.
    Q_UNUSED(obj)
}

void AbstractComponent::parseFromJson(const QJsonObject& obj, const Version& version,
                                      DeserializationHelper* helper)
{
    Q_UNUSED(obj)
    Q_UNUSED(version)
    Q_UNUSED(helper)
}

void AbstractComponent::prepareSettingsDependingOnType(const Version& version)
{
    // Called while reading JSON, after the type is set and before the name, mode and variant are
    // read.
    Q_UNUSED(version)
}

bool AbstractComponent::prepareSubcomponentInstallation_Task(ExecutionStatus* status,
                                                             AbstractComponent* child,
                                                             const ComponentPosition& position)
{
    // Returning true lets installSubcomponent_Task go on; a subclass may refuse and set status.
    Q_UNUSED(status)
    Q_UNUSED(child)
    Q_UNUSED(position)
    return true;
}

void AbstractComponent::cleanUpBeforeDeleteSubcomponent(AbstractComponent* child)
{
    // Runs before a child leaves the tables, unless the caller asks to skip it.
    Q_UNUSED(child)
}

void AbstractComponent::connectCable(Cable* cable, ConnectorPosition position)
{
    Q_UNUSED(cable)
    Q_UNUSED(position)
}

void AbstractComponent::disconnectCable(const Cable* cable)
{
    Q_UNUSED(cable)
}

QString AbstractComponent::toStringSpecificValues() const
{
    return {};
}

bool AbstractComponent::componentMayOccurInConfigurationInSomeSituations(const ComponentType& type) const
{
    // The base never allows a type to appear outside its variant.
    Q_UNUSED(type)
    return false;
}

QSharedPointer<AbstractComponent> AbstractComponent::getRootQsp() const
{
    // A root without an override has no shared pointer of its own, so getQsp on it returns null.
    return {};
}

bool AbstractComponent::resolveDeferredField(ComponentField, const QVariant&, SystemConfig&)
{
    // false means the field was not resolved by this component.
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Names and types

void AbstractComponent::setComponentName(const QString& name, bool overwrite)
{
    // Without overwrite a name is only written into an empty one.
    if (!overwrite && !m_componentName.isEmpty()) {
        return;
    }
    m_componentName = name;
}

void AbstractComponent::updateComponentName()
{
    // The catalogue field lists the modes whose settings change the name; without the field the
    // name is left as it is.
    const QVariant modes =
        ComponentsDatabase::getFieldValue(m_componentType, ComponentRecord::PRICE_DEPENDS_ON_MODES);
    if (modes.isValid()) {
        updateComponentName(modes.value<QVector<qint32>>());
    }
}

void AbstractComponent::updateComponentName(const QVector<ModeId>& modes)
{
    // The name is the symbol text followed by the NAME_SUFFIX of each chosen property, in the
    // order of modes. Example: symbol text "S" and suffixes "-a" and "-b" give "S-a-b"; without a
    // mode it is just "S".
    QString name = m_componentType.getSymbolText();
    if (m_componentMode) {
        const ComponentsData::ModesField& modesField = ComponentsDatabase::getModesField(m_componentType);
        for (const ModeId modeId : modes) {
            const QSharedPointer<const ComponentsData::ComponentModeProperty> chosen =
                m_componentMode->getProperty(modeId);
            const ComponentsData::ModeRecord* record = modesField.getMode(modeId);
            // A mode that is not set, or that the catalogue does not list, adds no suffix.
            if (!chosen || !record) {
                continue;
            }
            const ComponentsData::ModePropertyField* field = record->getProperty(chosen->getId());
            if (!field) {
                continue;
            }
            const QVariant suffix = field->getParamValue(ComponentsData::ModeParameterEnum::NAME_SUFFIX);
            if (suffix.isValid()) {
                name += suffix.toString();
            }
        }
    }
    setComponentName(name, true);
}

bool AbstractComponent::setComponentType(Part part, Symbol symbol, bool insideConstruction)
{
    const ComponentType oldType = m_componentType;
    // On an undefined pair the type is put back and false is returned, so the component keeps a
    // defined type.
    if (!m_componentType.setType(part, symbol, true)) {
        qCCritical(lcModel) << "Undefined type:" << part << symbol;
        m_componentType = oldType;
        return false;
    }
    // The parent's mirror is changed only after construction and only when the type really
    // changed.
    if (!insideConstruction && oldType != m_componentType) {
        if (AbstractComponent* parent = getParentComponent()) {
            parent->changeSubcomponentTypeInCurrentConfiguration(this, oldType, m_componentType);
        }
    }
    return true;
}

bool AbstractComponent::setComponentType(const ComponentType& type, bool insideConstruction)
{
    return setComponentType(type.getPart(), type.getSymbol(), insideConstruction);
}

// ---------------------------------------------------------------------------------------------------------
// Configuration variant

bool AbstractComponent::setConfigurationVariant(const QString& confId)
{
    // An empty identifier clears the variant and counts as success.
    if (confId.isEmpty()) {
        m_configurationVariant = nullptr;
        return true;
    }
    const ComponentConfiguration* found =
        ComponentsDatabase::getConfigurationVariant(m_componentType, confId);
    // An unknown identifier keeps the current variant and returns false.
    if (!found) {
        qCWarning(lcModel).noquote() << "Unknown configuration variant" << confId << "of"
                                     << m_componentType.toString();
        return false;
    }
    m_configurationVariant = found;
    return true;
}

bool AbstractComponent::setConfigurationVariant(const ComponentConfiguration* configuration, bool checkOnly,
                                                ExecutionStatus* status)
{
    // ConfigurationCheck tests the component against the variant; with checkOnly true nothing is
    // changed.
    return ConfigurationCheck(*this, configuration).apply(checkOnly, status);
}

void AbstractComponent::setDefaultConfigurationVariant()
{
    // The variant is replaced by whatever the catalogue gives as default for the type.
    m_configurationVariant = ComponentsDatabase::getDefaultConfiguration(m_componentType);
}

bool AbstractComponent::currentConfigurationContains(Part part) const
{
    // The keys of the mirror are the child types, so this is true when any child has the part.
    for (auto it = m_currentConfiguration.keyBegin(); it != m_currentConfiguration.keyEnd(); ++it) {
        if (it->getPart() == part) {
            return true;
        }
    }
    return false;
}

bool AbstractComponent::currentConfigurationContains(const QVector<Part>& parts) const
{
    for (const Part part : parts) {
        if (currentConfigurationContains(part)) {
            return true;
        }
    }
    return false;
}

void AbstractComponent::changeSubcomponentTypeInCurrentConfiguration(AbstractComponent* child,
                                                                     const ComponentType& oldType,
                                                                     const ComponentType& newType)
{
    // The child is moved to newType only if it was entered under oldType; otherwise the mirror is
    // not changed.
    if (m_currentConfiguration.remove(oldType, child) > 0) {
        m_currentConfiguration.insert(newType, child);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Mode

QSharedPointer<AbstractComponent::ComponentMode> AbstractComponent::getComponentMode(bool create) const
{
    if (!m_componentMode && create) {
        // With create, a new empty mode is returned but not kept by this component; changes to it
        // do not reach the component.
        return QSharedPointer<ComponentMode>::create();
    }
    return m_componentMode;
}

void AbstractComponent::setDefaultComponentMode(bool keepSet, bool updateName)
{
    const ComponentsData::ModesField& modesField = ComponentsDatabase::getModesField(m_componentType);
    // A type without modes in the catalogue keeps its current mode, which may be none.
    if (!modesField.isEmpty()) {
        if (!m_componentMode) {
            m_componentMode = QSharedPointer<ComponentMode>::create();
        }
        // keepSet is handed to ComponentMode::setDefaultMode, which uses the catalogue modes
        // field.
        m_componentMode->setDefaultMode(modesField, keepSet);
    }
    if (updateName) {
        updateComponentName();
    }
}

bool AbstractComponent::modifyComponentMode(ModeId mode, ModePropertyId property, const QVariant& value)
{
    // Without a mode nothing can be changed and false is returned.
    if (!m_componentMode) {
        return false;
    }
    // Properties whose value has a fixed kind.
    bool done = false;
    // Text and integer properties are converted to their fixed kind before they are stored.
    if (property == ComponentsData::Properties::StringValue) {
        done = m_componentMode->setPropertyStringValue(mode, property, value.toString());
    } else if (property == ComponentsData::Properties::IntValue) {
        done = m_componentMode->setPropertyIntValue(mode, property, value.toInt());
    } else {
        done = m_componentMode->setPropertyValue(mode, property, value);
    }
    // The name is recomputed from the modes the catalogue ties to the price of this mode, whatever
    // done holds.
    const QVector<ModeId> nameModes = ComponentsDatabase::priceDependsOnModes(m_componentType, mode);
    if (!nameModes.isEmpty()) {
        updateComponentName(nameModes);
    }
    return done;
}

bool AbstractComponent::modifyComponentMode(ModeId mode, ModePropertyId property, const ModeDetails& details,
                                            bool resetDetails, bool updateName)
{
    if (!m_componentMode) {
        return false;
    }
    // This form sets the property together with its details through the catalogue modes field;
    // resetDetails is passed on.
    const bool done = m_componentMode->setProperty(ComponentsDatabase::getModesField(m_componentType), mode,
                                                   property, details, resetDetails);
    if (updateName) {
        const QVector<ModeId> nameModes = ComponentsDatabase::priceDependsOnModes(m_componentType, mode);
        if (!nameModes.isEmpty()) {
            updateComponentName(nameModes);
        }
    }
    return done;
}

QVariant AbstractComponent::getComponentModePropertyValue(ModeId mode, ModePropertyId property) const
{
    // A value is given only when the mode's chosen property is the one asked for; otherwise an
    // invalid QVariant is returned.
    if (!m_componentMode || m_componentMode->getPropertyId(mode) != property) {
        return {};
    }
    return m_componentMode->getPropertyValue(mode);
}

AbstractComponent::ModePropertyId AbstractComponent::getComponentModePropertyId(ModeId mode) const
{
    // NO_PROPERTY stands for a component without a mode.
    return m_componentMode ? m_componentMode->getPropertyId(mode) : ComponentMode::NO_PROPERTY;
}

QVariant AbstractComponent::getComponentModePropertyParamValue(ModeId mode, ModePropDetailId detail) const
{
    return m_componentMode ? m_componentMode->getDetailValue(mode, detail) : QVariant();
}

bool AbstractComponent::containsMessages() const
{
    // Without a mode there are no messages; the setters below do nothing then.
    return m_componentMode && m_componentMode->containsMessages();
}

void AbstractComponent::setMessage(ModePropDetailId detail, const QString& text)
{
    if (m_componentMode) {
        m_componentMode->setMessage(detail, text);
    }
}

void AbstractComponent::setMessage(QHash<ModePropDetailId, QVariant>* messages)
{
    // A null hash is ignored.
    if (m_componentMode && messages) {
        m_componentMode->setMessages(*messages);
    }
}

QString AbstractComponent::getMessage(ModePropDetailId detail) const
{
    return m_componentMode ? m_componentMode->getMessage(detail) : QString();
}

QMap<AbstractComponent::ModePropDetailId, QString> AbstractComponent::getAllMessages() const
{
    return m_componentMode ? m_componentMode->getAllMessages() : QMap<ModePropDetailId, QString>();
}

void AbstractComponent::setPersistentMode(
    const ComponentsData::ConfigurationVariantsPersistentMode* persistent)
{
    // A persistent entry applies only to the component whose position it covers.
    if (m_componentMode && persistent && persistent->contains(m_position)) {
        m_componentMode->setPersistentSettings(persistent->getComponentMode());
    }
}

void AbstractComponent::removePersistentMode()
{
    // Back to the catalogue's defaults: what a persistent mode fixed is dropped.
    if (m_componentMode) {
        // The name is recomputed with the defaults.
        setDefaultComponentMode(false, true);
    }
}

void AbstractComponent::setPersistentModes()
{
    // Without a variant there are no persistent modes to hand out.
    if (!m_configurationVariant) {
        return;
    }
    // Each persistent mode of the variant is offered to every direct child, and each child keeps
    // only the ones that cover its position.
    const QVector<ComponentQsp> children = getAllSubcomponents();
    for (const ComponentsData::ConfigurationVariantsPersistentMode& persistent :
         m_configurationVariant->getPersistentModes()) {
        for (const ComponentQsp& child : children) {
            child->setPersistentMode(&persistent);
        }
    }
}

void AbstractComponent::componentModeFromJson(const QJsonObject& obj)
{
    // A missing compMode reads as an empty object.
    const QJsonObject modeObj = obj.value(JSON_COMPONENT_MODE).toObject();
    // The defaults are set first with keepSet true, so properties absent from the JSON keep the
    // catalogue defaults; the name is not refreshed here.
    setDefaultComponentMode(true, false);
    if (m_componentMode && !modeObj.isEmpty()) {
        m_componentMode->fromJson(modeObj, ComponentModeHelper::instance());
    }
}

// ---------------------------------------------------------------------------------------------------------
// Tree: parents and look-ups

AbstractComponent* AbstractComponent::getParentComponent() const
{
    // The raw pointer is returned only while the parent link is not null.
    return m_parent.isNull() ? nullptr : m_parentRaw;
}

AbstractComponent* AbstractComponent::getParentComponent(Part part, bool includeSelf) const
{
    if (includeSelf && getPart() == part) {
        return const_cast<AbstractComponent*>(this);
    }
    AbstractComponent* current = getParentComponent();
    // NO_PART asks for the direct parent.
    if (part == ComponentType::NO_PART) {
        return current;
    }
    // At most MAX_TREE_DEPTH + 1 ancestors are checked; the first with the part wins, so the
    // nearest one is returned.
    for (int steps = 0; current && steps <= MAX_TREE_DEPTH; ++steps) {
        if (current->getPart() == part) {
            return current;
        }
        current = current->getParentComponent();
    }
    return nullptr;
}

AbstractComponent* AbstractComponent::getParentComponentBySymbol(Symbol symbol, bool includeSelf) const
{
    if (includeSelf && getSymbol() == symbol) {
        return const_cast<AbstractComponent*>(this);
    }
    AbstractComponent* current = getParentComponent();
    // The nearest ancestor with the symbol is returned, within the same bound.
    for (int steps = 0; current && steps <= MAX_TREE_DEPTH; ++steps) {
        if (current->getSymbol() == symbol) {
            return current;
        }
        current = current->getParentComponent();
    }
    return nullptr;
}

AbstractComponent* AbstractComponent::getParentComponent(Part part, Symbol symbol, bool includeSelf) const
{
    // ANY_SYMBOL matches by part alone.
    if (symbol == ComponentType::ANY_SYMBOL) {
        return getParentComponent(part, includeSelf);
    }
    const ComponentType wanted(part, symbol);
    if (includeSelf && m_componentType == wanted) {
        return const_cast<AbstractComponent*>(this);
    }
    AbstractComponent* current = getParentComponent();
    for (int steps = 0; current && steps <= MAX_TREE_DEPTH; ++steps) {
        if (current->m_componentType == wanted) {
            return current;
        }
        current = current->getParentComponent();
    }
    return nullptr;
}

AbstractComponent* AbstractComponent::getTopComponent() const
{
    const AbstractComponent* current = this;
    // After MAX_TREE_DEPTH + 1 steps the component reached is returned, even if it still has a
    // parent.
    for (int steps = 0; steps <= MAX_TREE_DEPTH; ++steps) {
        AbstractComponent* parent = current->getParentComponent();
        if (!parent) {
            break;
        }
        current = parent;
    }
    return const_cast<AbstractComponent*>(current);
}

bool AbstractComponent::isSelfOrAncestor(const AbstractComponent* candidate) const
{
    const AbstractComponent* current = this;
    // The component itself counts, so up to MAX_TREE_DEPTH + 2 components on the chain are
    // checked.
    for (int steps = 0; current && steps <= MAX_TREE_DEPTH + 1; ++steps) {
        if (current == candidate) {
            return true;
        }
        current = current->getParentComponent();
    }
    return false;
}

QSharedPointer<AbstractComponent> AbstractComponent::getQsp(const QString& id) const
{
    // An empty identifier or the component's own identifier gives its own shared pointer: the
    // entry in the parent's table, or getRootQsp at the root.
    if (id.isEmpty() || id == getKorvanId()) {
        const AbstractComponent* parent = getParentComponent();
        return parent ? parent->m_subcomponents.value(getKorvanId()) : getRootQsp();
    }
    const AbstractComponent* current = this;
    // Each step goes one level down the identifier path, so the walk ends within the tree depth. A child
    // whose identifier does not follow the path (a temporary one) is found as a key of the level it is in.
    for (int steps = 0; current && steps <= MAX_TREE_DEPTH; ++steps) {
        const QString childId = current->getChildPartKorvanId(id);
        if (!childId.isEmpty()) {
            const auto onPath = current->m_subcomponents.constFind(childId);
            if (onPath != current->m_subcomponents.cend()) {
                // A child identifier as long as the wanted one is the wanted component itself; a
                // shorter one is a level on the path.
                if (childId.size() == id.size()) {
                    return onPath.value();
                }
                current = onPath.value().data();
                continue;
            }
        }
        // When the path breaks off, only the current level is searched by the full identifier; an
        // empty pointer means not found.
        return current->m_subcomponents.value(id);
    }
    return {};
}

AbstractComponent* AbstractComponent::getSubcomponent(const QString& id) const
{
    // An empty identifier never names a component.
    if (id.isEmpty()) {
        return nullptr;
    }
    // The component's own identifier gives itself without a table look-up.
    if (id == getKorvanId()) {
        return const_cast<AbstractComponent*>(this);
    }
    return getQsp(id).data();
}

template <typename Match>
const AbstractComponent* AbstractComponent::findFirst(const Match& match, bool recursive, int depth) const
{
    // Below MAX_TREE_DEPTH levels nothing more is searched.
    if (depth > MAX_TREE_DEPTH) {
        return nullptr;
    }
    for (const ComponentQsp& child : m_subcomponents) {
        // Each child is tested before its descendants and before its next sibling's subtree, so
        // the first match in table order is returned.
        if (match(*child)) {
            return child.data();
        }
        if (recursive) {
            if (const AbstractComponent* found = child->findFirst(match, true, depth + 1)) {
                return found;
            }
        }
    }
    return nullptr;
}

template <typename Match>
int AbstractComponent::countMatching(const Match& match, bool recursive, int depth) const
{
    // Only children are counted, never the component itself; below the depth bound the count is 0.
    if (depth > MAX_TREE_DEPTH) {
        return 0;
    }
    int count = 0;
    for (const ComponentQsp& child : m_subcomponents) {
        if (match(*child)) {
            ++count;
        }
        if (recursive) {
            count += child->countMatching(match, true, depth + 1);
        }
    }
    return count;
}

namespace {

// The second argument only picks the overload by the element type of the result: a raw pointer or
// a shared pointer.
AbstractComponent* asRaw(const QSharedPointer<AbstractComponent>& child, AbstractComponent*)
{
    return child.data();
}

QSharedPointer<AbstractComponent> asRaw(const QSharedPointer<AbstractComponent>& child,
                                        const QSharedPointer<AbstractComponent>&)
{
    return child;
}

} // namespace

template <typename Result, typename Match>
void AbstractComponent::collect(Result* result, const Match& match, SubcompSearch search, int depth) const
{
    // A null result, or a level past the depth bound, adds nothing.
    if (!result || depth > MAX_TREE_DEPTH) {
        return;
    }
    // ClearResult is dropped after the first clear, so the deeper levels append to the same
    // result.
    if (search.has(SubcompSearch::ClearResult)) {
        result->clear();
        search.flags &= ~SubcompSearch::ClearResult;
    }
    using Element = typename Result::value_type;
    bool matchedHere = false;
    // All matches of a level are appended before any child is searched, so results come level by
    // level inside each subtree.
    for (const ComponentQsp& child : m_subcomponents) {
        if (match(*child)) {
            result->append(asRaw(child, Element()));
            matchedHere = true;
        }
    }
    // StopAtMatch stops descent below a level that matched, for all its children.
    if (!search.has(SubcompSearch::Recursive) || (matchedHere && search.has(SubcompSearch::StopAtMatch))) {
        return;
    }
    for (const ComponentQsp& child : m_subcomponents) {
        // SkipSymbols only keeps the search out of those children's subtrees; the children
        // themselves can still match at their level.
        if (search.has(SubcompSearch::SkipSymbols) && search.symbols.contains(child->getSymbol())) {
            continue;
        }
        child->collect(result, match, search, depth + 1);
    }
}

AbstractComponent* AbstractComponent::getSubcomponent(Part part, bool recursive) const
{
    // The const cast lets the const search return a changeable child.
    return const_cast<AbstractComponent*>(
        findFirst([part](const AbstractComponent& c) { return c.getPart() == part; }, recursive, 0));
}

AbstractComponent* AbstractComponent::getSubcomponent(const ComponentType& type, bool recursive) const
{
    return const_cast<AbstractComponent*>(
        findFirst([&type](const AbstractComponent& c) { return c.m_componentType == type; }, recursive, 0));
}

AbstractComponent* AbstractComponent::getSubcomponent(Part part, Symbol symbol, bool recursive) const
{
    // ANY_SYMBOL matches by part alone.
    if (symbol == ComponentType::ANY_SYMBOL) {
        return getSubcomponent(part, recursive);
    }
    return getSubcomponent(ComponentType(part, symbol), recursive);
}

bool AbstractComponent::containsComponent(Part part, bool recursive) const
{
    return getSubcomponent(part, recursive) != nullptr;
}

bool AbstractComponent::containsComponentBySymbol(Symbol symbol, bool recursive) const
{
    // A found component converts to true.
    return findFirst([symbol](const AbstractComponent& c) { return c.getSymbol() == symbol; }, recursive, 0);
}

bool AbstractComponent::containsComponent(const ComponentType& type, bool recursive) const
{
    return getSubcomponent(type, recursive) != nullptr;
}

bool AbstractComponent::containsComponent(const QVector<Part>& parts, bool recursive) const
{
    return findFirst([&parts](const AbstractComponent& c) { return parts.contains(c.getPart()); }, recursive,
                     0);
}

int AbstractComponent::countSubcomponents(const ComponentType& type, bool recursive) const
{
    return countMatching([&type](const AbstractComponent& c) { return c.m_componentType == type; }, recursive,
                         0);
}

int AbstractComponent::countSubcomponents(Part part, bool recursive) const
{
    return countMatching([part](const AbstractComponent& c) { return c.getPart() == part; }, recursive, 0);
}

int AbstractComponent::countSubcomponents(const QVector<Part>& parts, bool recursive) const
{
    return countMatching([&parts](const AbstractComponent& c) { return parts.contains(c.getPart()); },
                         recursive, 0);
}

int AbstractComponent::countSubcomponentsBySymbols(const QVector<Symbol>& symbols, bool recursive) const
{
    return countMatching([&symbols](const AbstractComponent& c) { return symbols.contains(c.getSymbol()); },
                         recursive, 0);
}

void AbstractComponent::getSubcomponentsByName(QVector<AbstractComponent*>* result, const QString& name,
                                               const SubcompSearch& search) const
{
    // The name must match exactly.
    collect(
        result, [&name](const AbstractComponent& c) { return c.m_componentName == name; }, search, 0);
}

void AbstractComponent::getSubcomponents(QVector<AbstractComponent*>* result, Part part,
                                         const SubcompSearch& search) const
{
    collect(
        result, [part](const AbstractComponent& c) { return c.getPart() == part; }, search, 0);
}

void AbstractComponent::getSubcomponents(QVector<AbstractComponent*>* result, Part part, Symbol symbol,
                                         const SubcompSearch& search) const
{
    if (symbol == ComponentType::ANY_SYMBOL) {
        // ANY_SYMBOL matches by part alone.
        getSubcomponents(result, part, search);
        return;
    }
    getSubcomponents(result, ComponentType(part, symbol), search);
}

void AbstractComponent::getSubcomponents(QVector<AbstractComponent*>* result, const ComponentType& type,
                                         const SubcompSearch& search) const
{
    collect(
        result, [&type](const AbstractComponent& c) { return c.m_componentType == type; }, search, 0);
}

void AbstractComponent::getSubcomponents(QVector<ComponentQsp>* result, Part part,
                                         const SubcompSearch& search) const
{
    collect(
        result, [part](const AbstractComponent& c) { return c.getPart() == part; }, search, 0);
}

void AbstractComponent::getSubcomponents(QVector<ComponentQsp>* result, const ComponentType& type,
                                         const SubcompSearch& search) const
{
    collect(
        result, [&type](const AbstractComponent& c) { return c.m_componentType == type; }, search, 0);
}

QVector<AbstractComponent*> AbstractComponent::getSubcomponents(Part part, const SubcompSearch& search) const
{
    // A fresh result is filled, so the ClearResult flag changes nothing here.
    QVector<AbstractComponent*> result;
    getSubcomponents(&result, part, search);
    return result;
}

QVector<AbstractComponent*> AbstractComponent::getSubcomponents(const ComponentType& type,
                                                                const SubcompSearch& search) const
{
    QVector<AbstractComponent*> result;
    getSubcomponents(&result, type, search);
    return result;
}

QVector<AbstractComponent::ComponentQsp> AbstractComponent::getAllSubcomponents() const
{
    // The result is a snapshot, so the table may change while callers walk it.
    QVector<ComponentQsp> result;
    result.reserve(m_subcomponents.size());
    for (const ComponentQsp& child : m_subcomponents) {
        result.append(child);
    }
    return result;
}

QVector<AbstractComponent::ComponentQsp> AbstractComponent::getSortedSubcomponents() const
{
    QVector<ComponentQsp> result = getAllSubcomponents();
    // Identifiers are compared as text, so "x10" comes before "x9".
    std::sort(result.begin(), result.end(), [](const ComponentQsp& a, const ComponentQsp& b) {
        return a->getKorvanId() < b->getKorvanId();
    });
    return result;
}

QVector<AbstractComponent*> AbstractComponent::getAllSubcomponentsPtr() const
{
    QVector<AbstractComponent*> result;
    result.reserve(m_subcomponents.size());
    for (const ComponentQsp& child : m_subcomponents) {
        result.append(child.data());
    }
    return result;
}

QMap<AbstractComponent::Symbol, QMap<QPair<int, QString>, AbstractComponent*>>
AbstractComponent::getAllSubcomponentsMapPtr() const
{
    // Children are grouped by symbol and, within a symbol, ordered by logical number and then by
    // identifier.
    QMap<Symbol, QMap<QPair<int, QString>, AbstractComponent*>> ordered;
    for (const ComponentQsp& child : m_subcomponents) {
        ordered[child->getSymbol()].insert(qMakePair(child->getLogicalNumber(), child->getKorvanId()),
                                           child.data());
    }
    return ordered;
}

// ---------------------------------------------------------------------------------------------------------
// Tree: changes

QString AbstractComponent::freeKey(const QString& id) const
{
    QString key = id;
    // Example: when "a" and "a" with one CLASH_MARK are both taken, the key is "a" with two marks.
    while (m_subcomponents.contains(key)) {
        key += ComponentsData::ComponentId::CLASH_MARK;
    }
    return key;
}

void AbstractComponent::setParentLink(const QSharedPointer<AbstractComponent>& parent)
{
    // The link and the raw pointer are set together, so getParentComponent never gives the raw
    // pointer of another link.
    m_parent = parent;
    m_parentRaw = parent.data();
}

void AbstractComponent::insertChild(const QString& key, const QSharedPointer<AbstractComponent>& child)
{
    // The child's identifier is set to the key, so the key and the identifier always agree.
    child->setKorvanId(key);
    m_subcomponents.insert(key, child);
    linkChild(child);
}

void AbstractComponent::linkChild(const QSharedPointer<AbstractComponent>& child)
{
    // The child enters the mirror under its type and gets this component's shared pointer as
    // parent.
    m_currentConfiguration.insert(child->m_componentType, child.data());
    child->setParentLink(getQsp());
    // Grandchildren whose link does not point at the child are relinked, as after a copy or a
    // read.
    relinkBelow(child, 0);
}

void AbstractComponent::enterReadChild(const QSharedPointer<AbstractComponent>& child,
                                       const QSharedPointer<AbstractComponent>& self)
{
    // A free identifier is entered as it is; a taken one gets a clash-free key.
    QSharedPointer<AbstractComponent>& slot = m_subcomponents[child->getKorvanId()];
    if (slot.isNull()) {
        slot = child;
    } else {
        const QString key = freeKey(child->getKorvanId());
        child->setKorvanId(key);
        m_subcomponents.insert(key, child);
    }
    m_currentConfiguration.insert(child->m_componentType, child.data());
    // The parent's shared pointer is passed in, because getQsp may not find it while the tree is
    // being read; no relinking happens below the child.
    child->setParentLink(self);
}

void AbstractComponent::relinkBelow(const QSharedPointer<AbstractComponent>& component, int depth)
{
    if (depth > MAX_TREE_DEPTH) {
        return;
    }
    for (const ComponentQsp& child : qAsConst(component->m_subcomponents)) {
        // Only a subtree whose link is wrong is visited; a subtree already pointing right is left
        // alone.
        if (child->getParentComponent() != component.data()) {
            child->setParentLink(component);
            relinkBelow(child, depth + 1);
        }
    }
}

QSharedPointer<AbstractComponent> AbstractComponent::takeChild(const QString& key)
{
    // The child is returned to the caller and lives on as long as the caller holds it.
    const QSharedPointer<AbstractComponent> child = m_subcomponents.take(key);
    if (child) {
        m_currentConfiguration.remove(child->m_componentType, child.data());
        // The cleared link makes getParentComponent of the child null.
        child->setParentLink({});
    }
    return child;
}

bool AbstractComponent::addToSubcomponentTable(const QSharedPointer<AbstractComponent>& child)
{
    if (!child) {
        return false;
    }
    // Placing a component below itself or below one of its descendants would make a cycle.
    if (isSelfOrAncestor(child.data())) {
        qCWarning(lcModel).noquote() << "Refused to place" << child->getKorvanId() << "below itself";
        return false;
    }
    // A child made with this component as its parent points here before it is entered; a child with
    // another parent, or one already entered here, is refused.
    if (const AbstractComponent* parent = child->getParentComponent()) {
        if (parent != this) {
            qCWarning(lcModel).noquote() << "Refused to place" << child->getKorvanId() << "below"
                                         << getKorvanId() << ": it already has a parent";
            return false;
        }
        if (m_currentConfiguration.contains(child->m_componentType, child.data())) {
            qCWarning(lcModel).noquote() << "Refused to place" << child->getKorvanId() << "below"
                                         << getKorvanId() << ": it is there already";
            return false;
        }
    }
    // The usual case, a free identifier, hashes the identifier once.
    QSharedPointer<AbstractComponent>& slot = m_subcomponents[child->getKorvanId()];
    if (slot.isNull()) {
        slot = child;
        linkChild(child);
        return true;
    }
    // A taken identifier is entered under a clash-free key, and the child's identifier is changed
    // to it.
    insertChild(freeKey(child->getKorvanId()), child);
    return true;
}

bool AbstractComponent::installSubcomponent_Task(ExecutionStatus* status,
                                                 const QSharedPointer<AbstractComponent>& child,
                                                 const ComponentPosition& position)
{
    // A null child sets ComponentIsUndefined and installs nothing.
    if (!child) {
        if (status) {
            status->setStatus(ExecutionStatus::ComponentIsUndefined);
        }
        return false;
    }
    // The hook may refuse and set its own status.
    if (!prepareSubcomponentInstallation_Task(status, child.data(), position)) {
        return false;
    }
    child->setPosition(position);
    // A refusal by the table sets CannotBeAdded.
    if (!addToSubcomponentTable(child)) {
        if (status) {
            status->setStatus(ExecutionStatus::CannotBeAdded);
        }
        return false;
    }
    return true;
}

void AbstractComponent::uninstallSubcomponent_Task(AbstractComponent* child, bool skipCleanUp, bool sendEvent)
{
    if (!child) {
        return;
    }
    if (!skipCleanUp) {
        // The hook runs while the child is still in the tables.
        cleanUpBeforeDeleteSubcomponent(child);
    }
    removeFromSubcomponentAndConfigurationTables(child, sendEvent);
}

void AbstractComponent::removeFromSubcomponentAndConfigurationTables(AbstractComponent* child, bool sendEvent)
{
    if (!child) {
        return;
    }
    // The child leaves the mirror by its pointer, so other children of the same type stay.
    m_currentConfiguration.remove(child->m_componentType, child);
    removeFromSubcomponentTableAndSendEvent(child->getKorvanId(), sendEvent);
}

void AbstractComponent::removeFromSubcomponentTableAndSendEvent(const QString& id, bool sendEvent)
{
    // Held until the event is posted, so that a child destroyed here is not reachable meanwhile.
    const QSharedPointer<AbstractComponent> child = takeChild(id);
    // The removal event is posted only when a child was really taken and the caller asks for it.
    if (child && sendEvent) {
        postTreeEvent(HardwareTreeEvent::ActionRemoved, id, QString());
    }
}

void AbstractComponent::postTreeEvent(int action, const QString& idA, const QString& idB) const
{
    // The event carries this component and the two identifiers; the action number is cast to the
    // event's action type.
    SystemInterface::instance()->postEvent(new HardwareTreeEvent(
        const_cast<AbstractComponent*>(this), static_cast<HardwareTreeEvent::Action>(action), idA, idB));
}

bool AbstractComponent::modifySubcomponentTable(const QString& oldIdArg, const QString& newIdArg,
                                                AbstractComponent* previousParent, bool move)
{
    // Copies: the arguments may be the identifier of the very component that is renamed here.
    const QString oldId = oldIdArg;
    const QString newId = newIdArg;
    // Renaming to the same identifier with the child already here changes nothing.
    if (oldId == newId && m_subcomponents.contains(oldId)) {
        return true;
    }
    QSharedPointer<AbstractComponent> child = m_subcomponents.value(oldId);
    if (child) {
        takeChild(oldId);
        // When moving from another parent, that parent cleans up first, then loses the entry only
        // if it still holds this child.
        if (previousParent && previousParent != this && move) {
            previousParent->cleanUpBeforeDeleteSubcomponent(child.data());
            // Only an entry that holds this very child is removed there.
            if (previousParent->m_subcomponents.value(child->getKorvanId()) == child) {
                previousParent->takeChild(child->getKorvanId());
            }
        }
    } else {
        // A child not in this table is searched from the previous parent or else from the top of
        // the tree.
        const AbstractComponent* searchFrom = previousParent ? previousParent : getTopComponent();
        child = searchFrom->getQsp(oldId);
        // false when no component has oldId, or when this component is that component or lies
        // above it.
        if (!child || child->isSelfOrAncestor(this)) {
            return false;
        }
        AbstractComponent* currentParent = child->getParentComponent();
        if (currentParent) {
            // A component has one owner: it leaves its current table whether or not this is a move.
            if (move && previousParent) {
                previousParent->cleanUpBeforeDeleteSubcomponent(child.data());
            }
            // The component leaves its current parent's table whether or not this is a move.
            currentParent->takeChild(child->getKorvanId());
        }
    }
    // The new identifier is made clash-free before the child is entered.
    const QString key = freeKey(newId);
    insertChild(key, child);
    if (move) {
        // The event names the old identifier and the key really used.
        postTreeEvent(HardwareTreeEvent::ActionIdChanged, oldId, key);
    }
    return true;
}

void AbstractComponent::updateParent(const QSharedPointer<AbstractComponent>& parent,
                                     const QSharedPointer<AbstractComponent>& self, bool recursive)
{
    // A null parent, or this component itself, leaves the link as it is.
    if (parent && parent.data() != this) {
        setParentLink(parent);
    }
    if (!recursive) {
        return;
    }
    // Without self the component's own shared pointer is looked up with getQsp.
    const QSharedPointer<AbstractComponent> own = self ? self : getQsp();
    for (const ComponentQsp& child : getAllSubcomponents()) {
        child->updateParent(own, child, true);
    }
}

void AbstractComponent::setNewKorvanIdAndParent(QVector<QString>* oldIds, AbstractComponent* newParent,
                                                AbstractComponent* previousParent, bool move)
{
    if (newParent) {
        // The component's own old identifier is recorded without clash marks; the children's old
        // identifiers are recorded as they are.
        if (oldIds) {
            QString plain = getKorvanId();
            plain.remove(ComponentsData::ComponentId::CLASH_MARK);
            oldIds->append(plain);
        }
        // The new parent decides the identifier from the type and the current identifier.
        const QString newId = newParent->obtainChildKorvanId(m_componentType, getKorvanId());
        // The table is changed only when the identifier or the parent changes.
        if (newId != getKorvanId() || getParentComponent() != newParent) {
            newParent->modifySubcomponentTable(getKorvanId(), newId, previousParent, move);
        }
    }
    // Renames are applied as one batch: all entries leave the table first, so that a new identifier that
    // equals another child's old one never overwrites that child.
    // Children are named in the order in which they were made: the table's own order is a hash order that
    // differs from run to run, and the same design must get the same identifiers every time.
    QVector<ComponentQsp> children = getAllSubcomponents();
    sortByCreation(children);
    QVector<QPair<QString, QString>> renames;
    for (const ComponentQsp& child : qAsConst(children)) {
        if (oldIds) {
            oldIds->append(child->getKorvanId());
        }
        const QString newChildId = obtainChildKorvanId(child->m_componentType, child->getKorvanId());
        if (newChildId != child->getKorvanId()) {
            renames.append(qMakePair(child->getKorvanId(), newChildId));
        }
    }
    QVector<QPair<QSharedPointer<AbstractComponent>, QString>> taken;
    for (const auto& rename : renames) {
        taken.append(qMakePair(m_subcomponents.take(rename.first), rename.second));
    }
    for (int i = 0; i < taken.size(); ++i) {
        // A new identifier that equals that of a child not renamed still gets a clash mark here.
        const QString key = freeKey(taken.at(i).second);
        const QSharedPointer<AbstractComponent>& child = taken.at(i).first;
        child->setKorvanId(key);
        m_subcomponents.insert(key, child);
        if (move) {
            // taken and renames share one index, so each event names the identifier the child had
            // before.
            postTreeEvent(HardwareTreeEvent::ActionIdChanged, renames.at(i).first, key);
        }
    }
    // The renamed children then rename their own children, without a new parent.
    for (const ComponentQsp& child : getAllSubcomponents()) {
        child->setNewKorvanIdAndParent(oldIds, nullptr, nullptr, move);
    }
}

void AbstractComponent::setRealKorvanId(AbstractComponent* parent, bool rootMayGenerate)
{
    // A real identifier is kept; only a temporary one is replaced.
    if (!korvanIdIsTemporary()) {
        return;
    }
    AbstractComponent* owner = parent ? parent : getParentComponent();
    if (!owner) {
        // A root may make its own identifier only when allowed; otherwise it keeps the temporary
        // one.
        if (!rootMayGenerate) {
            return;
        }
        setKorvanId(generateKorvanId(m_componentType, QString(), QString()));
        postTreeEvent(HardwareTreeEvent::ActionIdAssigned, getKorvanId(), QString());
    } else {
        // The owner first gets a real identifier itself, so the new child identifier is derived
        // from a real one; its own root may not generate.
        owner->setRealKorvanId(nullptr, false);
        if (korvanIdIsTemporary()) {
            const QString oldId = getKorvanId();
            const QString newId = owner->obtainChildKorvanId(m_componentType, QString());
            // When the table change fails, the identifier is still set on the component itself.
            if (!owner->modifySubcomponentTable(oldId, newId, nullptr, true)) {
                setKorvanId(newId);
            }
        }
    }
    // The children follow below the new identifier (temporary ones get real identifiers there).
    setNewKorvanIdAndParent(nullptr, nullptr, nullptr, true);
}

// ---------------------------------------------------------------------------------------------------------
// Currents

Currents AbstractComponent::getInputCurrent(const ComponentType& type, const QVector<CurrentType>& types)
{
    const ComponentRecord* record = ComponentsDatabase::getComponentRecord(type);
    if (!record) {
        // Without a catalogue record the result is empty and a warning is logged.
        qCWarning(lcModel).noquote() << "- ComponentRecord not found" << type.toString(true);
        return {};
    }
    Currents currents;
    // No types asked: alarm, quiescent and peak are given, and a quiescent or peak value that is
    // not numeric takes the alarm value. Example: alarm 5, no quiescent, peak 8 give alarm 5,
    // quiescent 5, peak 8.
    if (types.isEmpty()) {
        const float alarm = record->getFieldValue(ComponentRecord::ALARM_CURRENT).toFloat();
        currents.insert(CurrentTypeAlarm, alarm);
        const QVariant quiescent = record->getFieldValue(ComponentRecord::QUIESCENT_CURRENT);
        currents.insert(CurrentTypeQuiescent, isNumeric(quiescent) ? quiescent.toFloat() : alarm);
        const QVariant peak = record->getFieldValue(ComponentRecord::PEAK_CURRENT);
        currents.insert(CurrentTypePeak, isNumeric(peak) ? peak.toFloat() : alarm);
        return currents;
    }
    // With types asked, only those whose field is numeric are given; the others are left out.
    for (const CurrentType currentType : types) {
        const QVariant value = record->getFieldValue(mapCurrentTypes(currentType));
        if (isNumeric(value)) {
            currents.insert(currentType, value.toFloat());
        }
    }
    return currents;
}

float AbstractComponent::getOutputCurrent() const
{
    // A missing or non-numeric output current reads as 0.
    return ComponentsDatabase::getFieldValue(m_componentType, ComponentRecord::OUTPUT_CURRENT).toFloat();
}

void AbstractComponent::getInputCurrentForComponentMode(ModeId mode, ModePropertyId property,
                                                        Currents* currents) const
{
    // A null map, an unknown mode or an unknown property leaves the currents as they are.
    if (!currents) {
        return;
    }
    const ComponentsData::ModeRecord* record =
        ComponentsDatabase::getModesField(m_componentType).getMode(mode);
    const ComponentsData::ModePropertyField* field = record ? record->getProperty(property) : nullptr;
    if (!field) {
        return;
    }
    // The mode's current replaces quiescent and peak; alarm is not touched.
    const float current = field->getParamValue(ComponentsData::ModeParameterEnum::CURRENT).toFloat();
    currents->insert(CurrentTypeQuiescent, current);
    currents->insert(CurrentTypePeak, current);
}

CurrentType AbstractComponent::mapCurrentTypes(RecordField field)
{
    // Any other field maps to CurrentTypeNone.
    switch (field) {
    case ComponentRecord::QUIESCENT_CURRENT:
        return CurrentTypeQuiescent;
    case ComponentRecord::ALARM_CURRENT:
        return CurrentTypeAlarm;
    case ComponentRecord::OUTPUT_CURRENT:
        return CurrentTypeOutput;
    case ComponentRecord::PEAK_CURRENT:
        return CurrentTypePeak;
    default:
        return CurrentTypeNone;
    }
}

AbstractComponent::RecordField AbstractComponent::mapCurrentTypes(CurrentType type)
{
    // CurrentTypeNone maps to field 0.
    switch (type) {
    case CurrentTypeQuiescent:
        return ComponentRecord::QUIESCENT_CURRENT;
    case CurrentTypeAlarm:
        return ComponentRecord::ALARM_CURRENT;
    case CurrentTypeOutput:
        return ComponentRecord::OUTPUT_CURRENT;
    case CurrentTypePeak:
        return ComponentRecord::PEAK_CURRENT;
    case CurrentTypeNone:
        break;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// JSON object

void AbstractComponent::toJson(QTextStream* out) const
{
    if (!out) {
        return;
    }
    const QIODevice* device = out->device();
    // The progress counter is advanced by one per component, under the name of the stream's device
    // (empty without a device).
    ProjectHelper::instance()->increaseProgressCounterAndPostEvent(device ? device->objectName() : QString(),
                                                                   1);

    QJsonObject obj;
    Version::toJson(obj);
    ComponentsData::ComponentId::toJson(obj);
    obj.insert(JSON_COMPONENT_NAME, m_componentName);
    m_componentType.toJson(obj);
    // The mode is written only when there is one; the variant likewise.
    if (m_componentMode) {
        obj.insert(JSON_COMPONENT_MODE, m_componentMode->toJson(m_componentType));
    }
    obj.insert(JSON_COMPONENT_POSITION, m_position.toJson());
    if (m_configurationVariant) {
        obj.insert(JSON_CONFIGURATION_VARIANT, m_configurationVariant->getConfId());
    }
    // The children are taken once: the host may change the tree while events are processed. They are
    // written in identifier order, so that a design is always written the same way.
    const QVector<ComponentQsp> children = getSortedSubcomponents();
    if (!children.isEmpty()) {
        QJsonArray ids;
        for (const ComponentQsp& child : children) {
            ids.append(child->getKorvanId());
        }
        obj.insert(JSON_SUBCOMPONENTS, ids);
    }
    convertToJson(obj);
    *out << QJsonDocument(obj).toJson(QJsonDocument::Indented) << ",\n";
    for (const ComponentQsp& child : children) {
        child->toJson(out);
    }
}

void AbstractComponent::fromJson(const QJsonObject& obj, QMultiHash<QString, QString>* structure,
                                 DeserializationHelper* helper)
{
    // The type starts from the current one, and the JSON overrides whatever part of it it holds.
    ComponentType type = m_componentType;
    type.fromJson(obj);
    fromJsonOfType(obj, type, structure, helper);
}

void AbstractComponent::fromJsonOfType(const QJsonObject& obj, const ComponentType& type,
                                       QMultiHash<QString, QString>* structure, DeserializationHelper* helper)
{
    // Pending events are processed before each component is read.
    EventPump::processPendingEvents();
    const Version version = Version::readFromJson(obj, *this);
    ComponentsData::ComponentId::fromJson(obj);
    m_componentType = type;
    // The type is set first because the settings, the mode defaults and the variant look-up below
    // all depend on it.
    prepareSettingsDependingOnType(version);

    const JsonMembers members(obj, getKorvanId());
    // A missing name reads through JsonMembers, whose messages name the component by its
    // identifier.
    m_componentName = members.text(JSON_COMPONENT_NAME);
    componentModeFromJson(obj);
    // Position and variant are read only when present; otherwise they keep their values.
    if (const std::optional<QJsonObject> position = members.optionalObject(JSON_COMPONENT_POSITION)) {
        m_position.fromJson(*position);
    }
    if (const std::optional<QString> variant = members.optionalText(JSON_CONFIGURATION_VARIANT)) {
        setConfigurationVariant(*variant);
    }

    // Any children held before are dropped; the tree is rebuilt later from structure.
    m_subcomponents.clear();
    m_currentConfiguration.clear();
    // Without a structure the caller reads the children itself (or has no use for them).
    const QJsonValue children = structure ? obj.value(JSON_SUBCOMPONENTS) : QJsonValue(QJsonValue::Undefined);
    if (children.isArray()) {
        for (const QJsonValue& child : children.toArray()) {
            if (child.isString()) {
                // Each child identifier is recorded under this component's identifier, so
                // ComponentTreeJoiner can join the tree after all objects are read.
                structure->insert(getKorvanId(), child.toString());
            } else {
                qCWarning(lcModel).noquote() << "Subcomponent entry of" << getKorvanId() << "is not a text";
            }
        }
    } else if (!children.isUndefined()) {
        qCWarning(lcModel).noquote() << "Subcomponents of" << getKorvanId() << "are not an array";
    }
    // Subclass fields are read last, after the common ones.
    parseFromJson(obj, version, helper);
}

bool AbstractComponent::createComponentStructure(QMultiHash<QString, QString>* structure,
                                                 QHash<QString, QSharedPointer<AbstractComponent>>* all,
                                                 ExecutionStatus* status)
{
    // The joiner takes the recorded identifiers and the components read, keyed by identifier, and
    // builds the tree below this component.
    return ComponentTreeJoiner(structure, all).join(this, status);
}

// ---------------------------------------------------------------------------------------------------------
// Copies and dumps

AbstractComponent* AbstractComponent::getMemento() const
{
    // The copy is given only while it is alive; after it is destroyed the result is null.
    return m_mementoAlive.isNull() ? nullptr : m_memento;
}

AbstractComponent* AbstractComponent::getMementoWithin(const AbstractComponent& copyRoot) const
{
    AbstractComponent* copy = getMemento();
    // The copy is given only when copyRoot finds that very component under its identifier.
    if (!copy || copyRoot.getSubcomponent(copy->getKorvanId()) != copy) {
        return nullptr;
    }
    return copy;
}

QString AbstractComponent::toString(const QString& prefix) const
{
    // Texts and inventories are produced by ComponentDump.
    return ComponentDump::toString(*this, prefix);
}

QString AbstractComponent::toFingerprint(const QString& indent, const QString& prefix) const
{
    return ComponentDump::toFingerprint(*this, indent, prefix);
}

void AbstractComponent::inventoryComponents(QHash<QPair<Part, QString>, int>* inventory) const
{
    ComponentDump::inventoryComponents(*this, inventory);
}

void AbstractComponent::inventoryComponentsName(QHash<ComponentType, QHash<QString, int>>* inventory) const
{
    ComponentDump::inventoryComponentsName(*this, inventory);
}

QString AbstractComponent::getSubcomponentsInfo(const AbstractComponent* root, bool detailed,
                                                const QVector<Part>& parts)
{
    return ComponentDump::getSubcomponentsInfo(root, detailed, parts);
}

// ---------------------------------------------------------------------------------------------------------
// Binary record

QDataStream& operator<<(QDataStream& out, const AbstractComponent& component)
{
    // The component record is written by ComponentStreamWriter.
    ComponentStreamWriter(out).write(component);
    return out;
}

QDataStream& operator>>(QDataStream& in, AbstractComponent& component)
{
    // The component record is read by ComponentStreamReader.
    ComponentStreamReader(in).read(component);
    return in;
}

} // namespace Hardware
