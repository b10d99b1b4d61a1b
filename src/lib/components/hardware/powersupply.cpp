/*
 * Implements the power supply component: its logical number, its single cable connector, the flags
 * marking a type or battery the user chose, and its versioned records. The number lives either in
 * a numbering-module subcomponent, to which getting and setting are passed, or in the position
 * parameter at NUMBER_LOCATION with a matching entry in the SystemConfig. Record version 1.1 adds
 * the type flag and 1.2 adds the battery flag. Reading a record defers the cable identifier.
 * Resolving that reference first registers the stored number again and then connects the cable.
 * While the type flag is set, changeComponentType keeps the current type.
 */
#include "powersupply.h"

#include "cable.h"
#include <components/records/deserializationhelper.h>
#include <components/records/jsonmembers.h>
#include <components/records/projecthelper.h>
#include <components/records/recordreader.h>
#include <components/system/systemconfig.h>
#include <components/tree/modellogging.h>

#include <componentsdatabase.h>
#include <virtualbranchesfield.h>

#include <QDataStream>
#include <QJsonObject>
#include <QtDebug>

namespace Hardware {

using ComponentsData::ComponentRecord;
using ComponentsData::ComponentsDatabase;

// Records are written in this component's own version(), so a supply of version 1.0 writes no
// flags and one of version 1.1 writes no battery flag.
const Version PowerSupply::RECORD_VERSION(1, 2);
const Version PowerSupply::TYPE_FLAG_SINCE(1, 1);
const Version PowerSupply::BATTERY_FLAG_SINCE(1, 2);
const QString PowerSupply::JSON_CABLE_ID = QStringLiteral("cableId");
const QString PowerSupply::JSON_SET_BY_USER = QStringLiteral("typeSetByUser");
const QString PowerSupply::JSON_BATT_SET_BY_USER = QStringLiteral("battSetByUser");

namespace {

// The one connector position of a power supply.
constexpr AbstractComponent::ConnectorPosition CABLE_POSITION =
    ComponentsData::ConnectorPositionEnum::POWER_SUPPLY;

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction

PowerSupply::PowerSupply(const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(RECORD_VERSION, id, getDefaultName(), PART, symbol, parent)
{
}

// The flags are copied; the number sits in the copied position parameters and is not registered
// for the copy here.
PowerSupply::PowerSupply(const PowerSupply& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
    , m_typeSetByUser(other.m_typeSetByUser)
    , m_battSetByUser(other.m_battSetByUser)
{
    // A copied cable connects the copy in its second pass; an awaited identifier is kept.
    m_cable.defer(other.m_cable.pendingId(), this);
}

// Leaves the cable, then removes the supply from the registry.
PowerSupply::~PowerSupply()
{
    m_cable.release(this);
    // During the teardown of a whole system the registry is already gone and nothing is reachable here.
    if (SystemConfig* config = getSystemConfig()) {
        config->unregisterComponent(this);
    }
}

QString PowerSupply::getDefaultName()
{
    return QStringLiteral("PowerSupply");
}

AbstractComponent* PowerSupply::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new PowerSupply(*this, helper, parent);
}

QString PowerSupply::getExComponentName() const
{
    // The number comes from getLogicalNumber, so a supply without one shows " [-1]".
    return getComponentType().getSymbolText() + QStringLiteral(" [") + QString::number(getLogicalNumber()) +
           QLatin1Char(']');
}

// ---------------------------------------------------------------------------------------------------------
// Logical number

AbstractComponent* PowerSupply::numberingModule() const
{
    // Returns the numbering-module subcomponent, or null when the supply has none.
    return getSubcomponent(NUMBERING_MODULE_PART, NUMBERING_MODULE_SYMBOL, true);
}

int PowerSupply::getLogicalNumber() const
{
    // A numbering module's number takes precedence over the position parameter.
    if (const AbstractComponent* module = numberingModule()) {
        return module->getLogicalNumber();
    }
    bool ok = false;
    // A parameter that does not convert to an integer, for example one never set, gives -1.
    const int number = getPositionParam(NUMBER_LOCATION).toInt(&ok);
    return ok ? number : -1;
}

void PowerSupply::setLogicalNumber(int number, SystemConfig* systemConfig)
{
    // The module takes care of the number and its registration, so nothing is registered for the
    // supply itself.
    if (AbstractComponent* module = numberingModule()) {
        module->setLogicalNumber(number, systemConfig);
        return;
    }
    SystemConfig* config = systemConfig ? systemConfig : getSystemConfig();
    if (!config) {
        return;
    }
    if (getQsp().isNull()) {
        // Only an entry of a component owned by the tree follows its life; any other could outlive it.
        qCWarning(lcModel).noquote() << "Power supply" << getKorvanId()
                                     << "is not in a component tree and is not numbered";
        return;
    }
    // The number the registry holds for this supply; 0 is treated as no entry.
    const int registered = config->getPowerSupplyNumber(this);
    int result = number;
    if (number < 1) {
        // A request below 1 takes the first free number for this supply's symbol.
        result = config->getFreePowerSupplyNumber(getSymbol());
    } else if (config->getPowerSupply(number) != this) {
        // An explicit number is taken only when it is free: two supplies never share a number.
        result = config->getFreePowerSupplyNumber(getSymbol(), number);
    }
    // A result below 1 means no number is free, and the supply keeps what it has.
    if (result < 1) {
        qCWarning(lcModel).noquote() << "No power supply number is free for" << getKorvanId()
                                     << "- it keeps number" << getLogicalNumber();
        return;
    }
    // Already registered under the result, with the parameter agreeing: nothing changes.
    if (result == registered && getLogicalNumber() == result) {
        return;
    }
    // The old entry is removed before the new one is made, so the supply is never registered under
    // two numbers.
    if (registered != 0) {
        config->removePowerSupply(registered, this);
    }
    if (!config->setPowerSupply(result, this)) {
        qCWarning(lcModel).noquote() << "Power supply" << getKorvanId() << "cannot be registered under"
                                     << result;
        return;
    }
    // The parameter is written only after registration succeeds; getLogicalNumber reads it from
    // here.
    setPositionParam(NUMBER_LOCATION, result);
}

// ---------------------------------------------------------------------------------------------------------
// Cable slot

QList<Cable*> PowerSupply::getCables() const
{
    if (Cable* cable = m_cable.cable()) {
        return {cable};
    }
    return {};
}

QVector<AbstractComponent::ConnectorPosition> PowerSupply::getFreeConnectorsPosition() const
{
    if (!m_cable.isFree()) {
        return {};
    }
    return {CABLE_POSITION};
}

AbstractComponent::ConnectorPosition PowerSupply::getConnectorPosition(const Cable* cable) const
{
    // An awaited identifier counts too, so a cable read from a record finds its position before it
    // is resolved.
    return m_cable.holds(cable) || m_cable.awaits(cable) ? CABLE_POSITION
                                                         : ComponentsData::ConnectorPositionEnum::NONE;
}

void PowerSupply::connectCable(Cable* cable, ConnectorPosition position)
{
    // Positions other than CABLE_POSITION are ignored.
    if (position != CABLE_POSITION) {
        return;
    }
    m_cable.connect(cable, this);
}

void PowerSupply::disconnectCable(const Cable* cable)
{
    m_cable.disconnect(cable);
}

void PowerSupply::deferCableId(const QString& id, DeserializationHelper* helper)
{
    m_cable.defer(id, this);
    // The record is made also without a cable: its resolution registers the supply's number again.
    if (helper) {
        helper->append(this, FieldPowerSupplyCable, m_cable.pendingId());
    }
}

bool PowerSupply::resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config)
{
    // Only the cable field is handled; any other field gives false and is not passed to the base
    // class.
    if (field != FieldPowerSupplyCable) {
        return false;
    }
    Q_UNUSED(value)
    // The registry tables are not stored: a supply numbered by location 34 registers again. A supply with
    // a numbering module leaves that to the module.
    if (!numberingModule()) {
        const int stored = getLogicalNumber();
        // For example, a stored 5 calls setLogicalNumber(5) on the helper's configuration. It
        // keeps 5 when the registry has 5 free for this supply, else it takes the next free
        // number.
        if (stored >= 1) {
            setLogicalNumber(stored, &config);
        }
    }
    // The cable is connected only after the number has been registered.
    return m_cable.resolve(this, CABLE_POSITION);
}

// ---------------------------------------------------------------------------------------------------------
// Type

QList<AbstractComponent::ComponentType> PowerSupply::getSimilarComponentTypes(const ComponentType& type) const
{
    // A type of another part has no similar types.
    if (type.getPart() != PART) {
        return {};
    }
    // The similar types are read from the type's database record as a VirtualBranchesField.
    const QVariant similar = ComponentsDatabase::getFieldValue(type, ComponentRecord::SIMILAR_TYPES);
    const QVector<ComponentType> types = similar.value<ComponentsData::VirtualBranchesField>().getTypes();
    return QList<ComponentType>(types.cbegin(), types.cend());
}

bool PowerSupply::changeComponentType(const ComponentType& newType,
                                      const ComponentConfiguration* configuration)
{
    // A type the user chose is kept, and true is returned, so the caller sees success without any
    // change.
    if (m_typeSetByUser) {
        return true;
    }
    return AbstractComponent::changeComponentType(newType, configuration);
}

// ---------------------------------------------------------------------------------------------------------
// Records

void PowerSupply::serialize(QDataStream& out) const
{
    out << m_cable.id();
    if (version() >= TYPE_FLAG_SINCE) {
        out << m_typeSetByUser;
    }
    if (version() >= BATTERY_FLAG_SINCE) {
        out << m_battSetByUser;
    }
}

// The flags are read only when the record's version has them; older records leave both false.
void PowerSupply::deserialize(QDataStream& in, const Version& version)
{
    QString id;
    in >> id;
    bool typeFlag = false;
    bool battFlag = false;
    if (version >= TYPE_FLAG_SINCE) {
        in >> typeFlag;
    }
    if (version >= BATTERY_FLAG_SINCE) {
        in >> battFlag;
    }
    // A damaged record is refused by the stream reader; nothing of it is taken.
    if (!RecordReader::ok(in)) {
        return;
    }
    // The flags are set only once the whole record has been read without error.
    m_typeSetByUser = typeFlag;
    m_battSetByUser = battFlag;
    // loadFixUp may give null; deferCableId then defers the identifier without recording a
    // reference.
    deferCableId(id, RecordReader::loadFixUp(this));
}

void PowerSupply::convertToJson(QJsonObject& obj) const
{
    obj.insert(JSON_CABLE_ID, m_cable.id());
    if (version() >= TYPE_FLAG_SINCE) {
        obj.insert(JSON_SET_BY_USER, m_typeSetByUser);
    }
    if (version() >= BATTERY_FLAG_SINCE) {
        obj.insert(JSON_BATT_SET_BY_USER, m_battSetByUser);
    }
}

void PowerSupply::parseFromJson(const QJsonObject& obj, const Version& version, DeserializationHelper* helper)
{
    // Both flags are reset first, so documents older than 1.1 end with both false.
    m_typeSetByUser = false;
    m_battSetByUser = false;
    const JsonMembers members(obj, getKorvanId());
    if (version >= TYPE_FLAG_SINCE) {
        // The current value, false, is passed as the fallback for the flag.
        m_typeSetByUser = members.flag(JSON_SET_BY_USER, m_typeSetByUser);
    }
    if (version >= BATTERY_FLAG_SINCE) {
        // Documents written before the battery flag had its own key hold it under the type flag's key.
        const QString& key = obj.contains(JSON_BATT_SET_BY_USER) ? JSON_BATT_SET_BY_USER : JSON_SET_BY_USER;
        m_battSetByUser = members.flag(key, m_battSetByUser);
    }
    // The cable identifier is deferred last, through the helper that jsonLoadFixUp gives, which
    // may be null.
    deferCableId(members.text(JSON_CABLE_ID), RecordReader::jsonLoadFixUp(helper));
}

} // namespace Hardware
