/*
 * Keeps one port subcomponent consistent with the port index of its owning ComponentWithPorts, and
 * with the detection zones and group settings held in its component mode. Number changes go
 * through the owner: setLogicalNumber, setPortSymbol and loading all call insertPort or indexPort,
 * and the destructor calls removePort through m_indexedBy, so the index and m_logicalNumber stay
 * in step. Records write only the panel id and logical number. While loading, fields that need the
 * whole project are handed to the DeserializationHelper and resolved later. Zone membership and
 * number in zone live in the InputZone setting, and every change to them is made together with a
 * DetectionZonesManager.
 */
#include "ioport.h"

#include "componentwithports.h"
#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/records/deserializationhelper.h>
#include <components/records/jsonmembers.h>
#include <components/records/projecthelper.h>
#include <components/records/recordreader.h>
#include <components/system/systemconfig.h>
#include <components/tree/modellogging.h>

#include <catalogue.h>
#include <componentmode.h>
#include <componentsdatabase.h>
#include <zt7tools.h>

#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonObject>
#include <QtDebug>

#include <algorithm>
#include <iterator>

namespace Hardware {

// Keys written by convertToJson and read by parseFromJson; the wired components key is only read
// from records of minor version 0.
const QString IOPort::JSON_QTHALMAR_ID = QStringLiteral("qtHalmarId");
const QString IOPort::JSON_LOGICAL_NUMBER = QStringLiteral("logicalNumber");
const QString IOPort::JSON_WIRED_COMPS = QStringLiteral("wiredComps");
const QString IOPort::JSON_POSITION = QStringLiteral("position");
const QString IOPort::NO_USER_DESCRIPTION_FIELD = QStringLiteral("--- ! x ! ---");
const QString IOPort::UNKNOWN_PORT_TYPE = QStringLiteral("??? port type ???");
const QString IOPort::UNKNOWN_PORT_TYPE_PLURAL = QStringLiteral("--- ??? port type ??? ---");

namespace {

using Part = AbstractComponent::Part;
using Symbol = AbstractComponent::Symbol;
using ModeId = AbstractComponent::ModeId;
using ModePropertyId = AbstractComponent::ModePropertyId;
using ModePropDetailId = AbstractComponent::ModePropDetailId;

namespace Parts = ComponentsData::Parts;
namespace PortSymbols = ComponentsData::Symbols::Port;
namespace Modes = ComponentsData::Modes;
namespace Properties = ComponentsData::Properties;
namespace Details = ComponentsData::Details;

// Version given to ports created without one; records of minor version 0 are the older layout that
// still lists wired component identifiers.
constexpr Version NEW_PORT_VERSION(1, 1);

// An integer setting value; false for a missing value or one that is not a number.
bool toGroup(const QVariant& value, int* group)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    // The validity and null checks stop a null value from counting as group 0. For example, "12"
    // gives 12 and true, while a value that is not a number returns false and leaves *group
    // untouched.
    if (!value.isValid() || value.isNull() || !ok) {
        return false;
    }
    *group = number;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction and destruction

IOPort::IOPort(const QString& id, Symbol symbol, AbstractComponent* parent)
    : IOPort(NEW_PORT_VERSION, id, symbol, parent)
{
}

// Ports always carry PART and an empty name; only the symbol varies.
IOPort::IOPort(const Version& version, const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(version, id, QString(), PART, symbol, parent)
{
}

// Only the logical number and panel id carry over. The index entry does not: the owner's copy
// constructor indexes the copied ports.
IOPort::IOPort(const IOPort& other, ComponentModeHelper* helper, AbstractComponent* newParent)
    : AbstractComponent(other, helper, newParent)
    , m_logicalNumber(other.m_logicalNumber)
    , m_qtHalmarId(other.m_qtHalmarId)
{
}

// Leaving the index here means ComponentWithPorts never keeps a pointer to a destroyed port.
// removePort(const IOPort*) finds the entry by pointer, whatever its symbol and number.
IOPort::~IOPort()
{
    if (m_indexedBy) {
        m_indexedBy->removePort(this);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Overrides

AbstractComponent* IOPort::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new IOPort(*this, helper, parent);
}

void IOPort::createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy)
{
    // The port adds nothing of its own to the second copy pass.
    AbstractComponent::createMementoSecondStep(root, parentCopy);
}

// Without an owner the number is only stored. With one, the number must be accepted by the owner's
// index before m_logicalNumber changes, so the two never disagree after a successful call.
void IOPort::setLogicalNumber(int n, SystemConfig* systemConfig)
{
    Q_UNUSED(systemConfig)
    ComponentWithPorts* owner = getPortOwner();
    if (!owner) {
        m_logicalNumber = n;
        return;
    }
    // Read before any change so that NO_NUMBER can tell an already numbered port from a new one.
    const int indexed = owner->getPortNum(getSymbol(), this);
    if (n == NO_NUMBER) {
        if (indexed != ComponentWithPorts::NOT_INDEXED) {
            // The port has its number already.
            return;
        }
        // The next free number at the top of the range: if the highest number for this symbol is
        // 3, the port gets 4; with none indexed it gets 1.
        n = owner->highestPortNumber(getSymbol()) + 1;
    }
    // The index keys are quint16 and number 0 is not used, so only 1 to 65535 can be indexed.
    if (n < 1 || n > 0xFFFF) {
        qCWarning(lcModel).noquote() << "Port number" << n << "refused for" << getKorvanId() << "; it keeps"
                                     << m_logicalNumber;
        return;
    }
    // Nothing to do when the port already holds this number in the index; this also avoids an
    // extra port usage update for line elements.
    if (n == m_logicalNumber && indexed == n) {
        return;
    }
    // insertPort refuses a number another port holds. The port then keeps its old number and index
    // entry.
    if (!owner->insertPort(getSymbol(), static_cast<quint16>(n), this)) {
        return;
    }
    m_logicalNumber = n;
    // Line elements derive their port usage from the numbers, so it is recomputed after each
    // accepted change.
    if (owner->getPart() == Parts::LineElement) {
        owner->setK9900PortsUsage();
    }
}

// Current drawn by the port, depending on its symbol: Ls ports draw none, Uni ports read theirs
// from the PortCurrents setting, Lk ports use the base calculation only while in use, and any
// other symbol reports none.
Currents IOPort::getInputCurrent(const QVector<CurrentType>& types) const
{
    switch (getSymbol()) {
    case PortSymbols::Ls:
        return {};
    case PortSymbols::Uni: {
        // The property value is a map from the decimal text of a current type to its value.
        const QVariantMap supply = getComponentModePropertyValue(
                                       Modes::PortCurrents, getComponentModePropertyId(Modes::PortCurrents))
                                       .toMap();
        // An empty request means all three supported types; any other type asked for is skipped.
        const QVector<CurrentType> asked =
            types.isEmpty() ? QVector<CurrentType>{CurrentTypeQuiescent, CurrentTypePeak, CurrentTypeAlarm}
                            : types;
        Currents currents;
        for (CurrentType type : asked) {
            if (type != CurrentTypeQuiescent && type != CurrentTypePeak && type != CurrentTypeAlarm) {
                continue;
            }
            bool ok = false;
            // A missing or non-numeric entry leaves that type out of the result rather than
            // reporting 0.
            const float value = supply.value(QString::number(int(type))).toFloat(&ok);
            if (ok) {
                currents.insert(type, value);
            }
        }
        return currents;
    }
    case PortSymbols::Lk:
        // Mode 0 means the main setting, so an Lk port draws current only when its main setting
        // marks it as used.
        if (getPortStatus(0) == ComponentsData::StatusEnum::USED) {
            return AbstractComponent::getInputCurrent(types);
        }
        return {};
    default:
        return {};
    }
}

// Only WZ output ports have related settings. Each choice of the output brings along exactly one
// related mode, and relatedProperty is not consulted.
QVector<AbstractComponent::ModeId> IOPort::availableRelatedModeSettings(ModePropertyId property,
                                                                        ModePropertyId relatedProperty) const
{
    Q_UNUSED(relatedProperty)
    if (getSymbol() != PortSymbols::Wz4269) {
        return {};
    }
    // The related settings each choice of a WZ output brings along.
    static const QHash<ModePropertyId, ModeId> related{
        {Properties::WzOwnGroup, Modes::WzRelatedOwn},
        {Properties::WzFollowsAlarm, Modes::WzRelatedAlarm},
        {Properties::WzFollowsFault, Modes::WzRelatedFault},
        {Properties::WzFollowsSounder, Modes::WzRelatedSounder}};
    const auto it = related.constFind(property);
    return it != related.cend() ? QVector<ModeId>{it.value()} : QVector<ModeId>();
}

// ---------------------------------------------------------------------------------------------------------
// Records

void IOPort::serialize(QDataStream& out) const
{
    // No version or identifiers are written; deserialize reads these two int32 values back, after
    // the identifier list in minor version 0 records.
    out << qint32(m_qtHalmarId) << qint32(m_logicalNumber);
}

void IOPort::deserialize(QDataStream& in, const Version& version)
{
    // May be null when the load does not run through a fix-up; the cases below handle that.
    DeserializationHelper* helper = RecordReader::loadFixUp(this);
    // The identifier list is read even without a helper, which keeps the stream aligned; the
    // identifiers are then dropped.
    if (version.minorVersion() == 0) {
        QStringList ids;
        if (!RecordReader::readIdentifiers(in, &ids)) {
            return;
        }
        for (const QString& id : qAsConst(ids)) {
            if (helper) {
                helper->append(this, FieldWiredComponents, id);
            }
        }
    }
    qint32 panelId = 0;
    qint32 number = NO_NUMBER;
    in >> panelId >> number;
    // On a short or failed stream the port keeps its previous panel id and number.
    if (!RecordReader::ok(in)) {
        return;
    }
    m_qtHalmarId = panelId;
    // Without a helper the number is still applied and indexed when possible, but the zone
    // membership is never resolved.
    if (!helper) {
        const QIODevice* device = in.device();
        qCCritical(lcModel).noquote()
            << ExecutionStatus::statusToString(ExecutionStatus::InternalError) << "no load fix-up for port"
            << getKorvanId() << getComponentType().toString()
            << ", position:" << (device ? device->pos() : -1);
        updateSystemConfigAndLogicalNum(number, nullptr);
        return;
    }
    updateSystemConfigAndLogicalNum(number, helper->getSystemConfig());
    // Zone membership is resolved after loading, from the zone the port's setting names.
    helper->append(this, FieldDetectionZone);
}

void IOPort::convertToJson(QJsonObject& obj) const
{
    obj.insert(JSON_QTHALMAR_ID, m_qtHalmarId);
    obj.insert(JSON_LOGICAL_NUMBER, m_logicalNumber);
}

void IOPort::parseFromJson(const QJsonObject& obj, const Version& version, DeserializationHelper* helper)
{
    // A missing helper is only logged; values are then applied directly and nothing is deferred.
    if (!helper) {
        qCCritical(lcModel).noquote() << ExecutionStatus::statusToString(ExecutionStatus::InternalError)
                                      << "no load fix-up for port" << getKorvanId();
    }
    const JsonMembers members(obj, getKorvanId());
    if (version.minorVersion() == 0 && helper) {
        for (const QString& id : members.identifierObjects(JSON_WIRED_COMPS)) {
            helper->append(this, FieldWiredComponents, id);
        }
    }
    // The panel id is applied at once and also deferred, so it can be resolved once every
    // component exists.
    if (const std::optional<int> panelId = members.optionalInteger(JSON_QTHALMAR_ID)) {
        m_qtHalmarId = *panelId;
        if (helper) {
            helper->append(this, FieldPanelId, m_qtHalmarId);
        }
    }
    // With a helper the number goes through the deferred field, so the owner's index is filled
    // once the tree is linked. Without one it is stored unindexed.
    if (const std::optional<int> number = members.optionalInteger(JSON_LOGICAL_NUMBER)) {
        if (helper) {
            helper->append(this, FieldLogicalNumber, *number);
        } else {
            m_logicalNumber = *number;
        }
    }
    if (helper) {
        // Zone membership is not written: the port joins the zone its setting names after loading.
        helper->append(this, FieldDetectionZone);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Added operations

int IOPort::getKorvanValue() const
{
    // The value is derived from the symbol and logical number only; the parent module is not part
    // of it.
    return ComponentsData::Zt7Tools::getKorvanValue(ComponentsData::KvPort(getSymbol(), m_logicalNumber));
}

// Gives -1 when the port has no InputZone setting and the stored value when it is an integer. When
// the value is missing, it gives 0 if the type's database defines the detail under ZoneAssigned
// (the port could be in a zone but is not) and -1 otherwise.
int IOPort::zoneDetail(ModePropDetailId detail) const
{
    const QSharedPointer<ComponentMode> mode = getComponentMode();
    if (!mode || !mode->contains(Modes::InputZone)) {
        return -1;
    }
    const QVariant value = mode->getDetailValue(Modes::InputZone, detail);
    bool ok = false;
    const int number = value.toInt(&ok);
    if (value.isValid() && ok) {
        return number;
    }
    return ComponentsData::ComponentsDatabase::containsPropertyDetail(getComponentType(), Modes::InputZone,
                                                                      Properties::ZoneAssigned, detail)
               ? 0
               : -1;
}

int IOPort::getDetectionZoneId() const
{
    // A universal port counts as in a zone only while configured as an input;
    // getInputDetectionZoneId reads the detail without this check.
    if (getSymbol() == PortSymbols::Uni &&
        getComponentModePropertyId(Modes::PortFunction) != Properties::UniversalInput) {
        return -1;
    }
    return zoneDetail(Details::ZoneNumber);
}

int IOPort::getInputDetectionZoneId() const
{
    return zoneDetail(Details::ZoneNumber);
}

int IOPort::getNbrInZone() const
{
    if (getSymbol() == PortSymbols::Uni &&
        getComponentModePropertyId(Modes::PortFunction) != Properties::UniversalInput) {
        return -1;
    }
    return zoneDetail(Details::NumberInZone);
}

// ---------------------------------------------------------------------------------------------------------
// Zone assignment and number in zone

bool IOPort::setDetectionZoneId(DetectionZonesManager* manager, int zone)
{
    // Universal ports must first be switched to input before they can join a zone.
    return getSymbol() == PortSymbols::Uni ? setQRUPortDetectionZoneId(manager, zone)
                                           : setInputDetectionZoneId(manager, zone);
}

bool IOPort::setQRUPortDetectionZoneId(DetectionZonesManager* manager, int zone)
{
    // A universal port takes part in zones as an input.
    if (!modifyComponentMode(Modes::PortFunction, Properties::UniversalInput, QVariant())) {
        return false;
    }
    return setInputDetectionZoneId(manager, zone);
}

// The manager is updated first and the setting second. oldZone is read before either, so a refused
// setting change can put the port back into its previous zone.
bool IOPort::setInputDetectionZoneId(DetectionZonesManager* manager, int zone)
{
    if (!manager) {
        qCCritical(lcModel) << "DetectionZonesManager is NULL";
        return false;
    }
    const int oldZone = getDetectionZoneId();
    if (!manager->addPort(zone, this)) {
        return false;
    }
    const ModePropertyId property = getComponentModePropertyId(Modes::InputZone);
    bool done = false;
    // Leaving every zone takes two steps: the zone number is first cleared under ZoneAssigned,
    // then the setting switches to ZoneNotAssigned.
    if (property == Properties::ZoneAssigned && zone == 0) {
        // Out of every zone: the zone detail is cleared and the setting says "no zone".
        const ModeDetails cleared{{Modes::InputZone, {{Details::ZoneNumber, 0}}}};
        done = modifyComponentMode(Modes::InputZone, Properties::ZoneAssigned, cleared, false, false) &&
               modifyComponentMode(Modes::InputZone, Properties::ZoneNotAssigned, ModeDetails(), false, true);
    } else {
        ModeDetails details;
        // A port coming from the not-assigned setting also gets the zone flag, where its type
        // defines one.
        if (property != Properties::ZoneAssigned &&
            ComponentsData::ComponentsDatabase::containsPropertyDetail(
                getComponentType(), Modes::InputZone, Properties::ZoneAssigned, Details::ZoneFlag)) {
            details[Modes::InputZone].insert(Details::ZoneFlag, 1);
        }
        details[Modes::InputZone].insert(Details::ZoneNumber, zone);
        done = modifyComponentMode(Modes::InputZone, Properties::ZoneAssigned, details, false, true);
    }
    if (!done) {
        qCWarning(lcModel).noquote() << "Unable to set detection zone" << getComponentType().getSymbolText()
                                     << zone << getKorvanId();
        // The manager took the port into zone; it goes back where its setting says it is.
        if (DetectionZone* taken = manager->getDetectionZone(zone)) {
            if (oldZone != zone) {
                taken->removeInputPort(this);
                taken->removeConventionalLine(this);
            }
        }
        // It rejoins its previous zone with its number in that zone. Zone 0 and -1 are not real
        // zones and are skipped.
        if (oldZone > 0 && oldZone != zone) {
            if (DetectionZone* previous = manager->getDetectionZone(oldZone)) {
                previous->addPort(this, manager->portCapacity(this));
                previous->appendNbrInZone(getNbrInZone(), this);
            }
        }
        return false;
    }
    return true;
}

// Moves the port's number in zone from oldZone to zone. Universal ports configured for something
// other than input are refused. An unknown target, a number of 0 or a number the zone does not
// accept leaves the port without a number and still returns true.
bool IOPort::setNbrInZone(DetectionZonesManager* manager, int zone, int nbr, int oldZone)
{
    if (getSymbol() == PortSymbols::Uni) {
        const ModePropertyId function = getComponentModePropertyId(Modes::PortFunction);
        if (function != ComponentMode::NO_PROPERTY && function != Properties::UniversalInput) {
            return false;
        }
    }
    // Without a manager both zones are null, so the call only clears the number stored in the
    // setting.
    DetectionZone* target = manager ? manager->getDetectionZone(zone) : nullptr;
    DetectionZone* previous = manager ? manager->getDetectionZone(oldZone) : nullptr;
    // Same zone and same number: nothing changes.
    if (target == previous && getNbrInZone() == nbr) {
        return true;
    }
    // A number another member holds is refused before anything is released.
    if (target && nbr != 0 && target->getNbrsInZone().contains(nbr) &&
        !(target == previous && getNbrInZone() == nbr)) {
        qCWarning(lcModel).noquote() << "Number in zone" << nbr << "is taken in detection zone" << zone;
        return false;
    }
    // The old number is released before the new one is taken, so moving within one zone frees the
    // old number.
    if (previous) {
        removeNbrInZone(previous);
    }
    if (!target || nbr == 0 || !target->appendNbrInZone(nbr, this)) {
        return true;
    }
    // The setting is written only after the zone accepted the number, so both hold the same value.
    const ModeDetails details{{Modes::InputZone, {{Details::NumberInZone, nbr}}}};
    return modifyComponentMode(Modes::InputZone, Properties::ZoneAssigned, details, false, false);
}

void IOPort::removeNbrInZone(DetectionZone* zone)
{
    // -1 means the port is not in a zone and 0 means it has no number; neither is held by the
    // zone.
    const int number = getNbrInZone();
    if (zone && number != -1 && number != 0) {
        zone->removeNbrInZone(number);
    }
    // The number is cleared where the port has one; a port out of every zone keeps its "no zone" setting.
    if (getComponentModePropertyId(Modes::InputZone) == Properties::ZoneAssigned) {
        const ModeDetails details{{Modes::InputZone, {{Details::NumberInZone, 0}}}};
        modifyComponentMode(Modes::InputZone, Properties::ZoneAssigned, details, false, false);
    }
}

// Always stores n as the logical number. The owner's index is filled only when there is an owner,
// the port is not yet indexed and n (1 to 65535) is free; otherwise the number stays outside the
// index.
void IOPort::updateSystemConfigAndLogicalNum(int n, SystemConfig* systemConfig)
{
    Q_UNUSED(systemConfig)
    m_logicalNumber = n;
    // A port the owner's record did not index (an older record) is indexed under its number when free.
    ComponentWithPorts* owner = getPortOwner();
    if (owner && !m_indexedBy && n >= 1 && n <= 0xFFFF &&
        !owner->getPort(getSymbol(), static_cast<quint16>(n))) {
        owner->insertPort(getSymbol(), static_cast<quint16>(n), this);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Identity

void IOPort::setPortSymbol(Symbol symbol)
{
    // The number is looked up under the old symbol before the type changes, because getPortNum
    // searches under the symbol it is given.
    ComponentWithPorts* owner = m_indexedBy;
    const int number = owner ? owner->getPortNum(getSymbol(), this) : ComponentWithPorts::NOT_INDEXED;
    // A refused type change leaves the index untouched, and an unindexed port only changes its
    // type.
    if (!setComponentType(PART, symbol, false) || !owner) {
        return;
    }
    // The port moves to the index of its new symbol: under the same number when that is free there,
    // else after the highest number of the new symbol.
    owner->removePort(this);
    // indexPort is enough here because removePort has just taken the port out of the index, which
    // indexPort requires.
    if (number >= 0 && !owner->getPort(symbol, static_cast<quint16>(number))) {
        owner->indexPort(symbol, static_cast<quint16>(number), this);
        return;
    }
    // For example, if number 2 is already taken under the new symbol and its highest number is 5,
    // the port is indexed as 6.
    const int next = owner->highestPortNumber(symbol) + 1;
    // When 65535 is already used there is no number left, and the port stays unindexed with no
    // logical number.
    if (next > 0xFFFF) {
        qCWarning(lcModel).noquote() << "No port number left for" << getKorvanId() << "; it is not indexed";
        m_logicalNumber = NO_NUMBER;
        return;
    }
    owner->indexPort(symbol, static_cast<quint16>(next), this);
    // The logical number follows the move only when it matched the index entry.
    if (m_logicalNumber == number) {
        m_logicalNumber = next;
    }
}

AbstractComponent::Symbol IOPort::getParentSystemSymbol() const
{
    // The nearest System ancestor supplies the symbol; without one the result is NO_SYMBOL.
    const AbstractComponent* system = getParentComponent(Parts::System, false);
    return system ? system->getSymbol() : ComponentType::NO_SYMBOL;
}

// Walks up at most MAX_TREE_DEPTH + 1 ancestors. The nearest submodule wins at once; otherwise the
// nearest line element anywhere above, and only then the nearest module or power module. A port
// under a module that sits under a line element therefore belongs to the line element.
ComponentWithPorts* IOPort::getPortOwner() const
{
    AbstractComponent* lineElement = nullptr;
    AbstractComponent* module = nullptr;
    AbstractComponent* current = getParentComponent();
    for (int steps = 0; current && steps <= MAX_TREE_DEPTH; ++steps) {
        const Part part = current->getPart();
        if (part == Parts::Submodule) {
            return dynamic_cast<ComponentWithPorts*>(current);
        }
        if (part == Parts::LineElement && !lineElement) {
            lineElement = current;
        } else if ((part == Parts::Module || part == Parts::PowerModule) && !module) {
            module = current;
        }
        current = current->getParentComponent();
    }
    // dynamic_cast gives null when the chosen ancestor is not a ComponentWithPorts.
    return dynamic_cast<ComponentWithPorts*>(lineElement ? lineElement : module);
}

// Reports about a port name its owner, or its direct parent when there is no owner; any other
// component is returned unchanged.
AbstractComponent* IOPort::getReportParent(AbstractComponent* component)
{
    const auto* port = dynamic_cast<const IOPort*>(component);
    if (!port) {
        return component;
    }
    AbstractComponent* owner = port->getPortOwner();
    return owner ? owner : port->getParentComponent();
}

ComponentsData::KvPort IOPort::toKvPort() const
{
    const AbstractComponent* parent = getParentComponent();
    // Only a direct module or submodule parent adds its symbol and number to the port's identity.
    if (parent && (parent->getPart() == Parts::Module || parent->getPart() == Parts::Submodule)) {
        return ComponentsData::KvPort(getSymbol(), m_logicalNumber, parent->getSymbol(),
                                      parent->getLogicalNumber());
    }
    return ComponentsData::KvPort(getSymbol(), m_logicalNumber);
}

// ---------------------------------------------------------------------------------------------------------
// Settings

IOPort::StatusId IOPort::getPortStatus(ModeId mode) const
{
    // Mode 0 asks for the main setting. A universal port without a main setting uses the setting
    // of its current function, and a function other than input or output means NOT_USED. The
    // PortStatus setting maps On to USED. Any other setting takes its status from the database
    // entry of its chosen property, and UNKNOWN stands in wherever something is missing.
    const QSharedPointer<ComponentMode> componentMode = getComponentMode();
    if (!componentMode) {
        return ComponentsData::StatusEnum::UNKNOWN;
    }
    if (mode == 0) {
        mode = ComponentMode::getMainSetting(getComponentType());
        if (mode == ComponentMode::NO_MODE && getSymbol() == PortSymbols::Uni) {
            switch (componentMode->getPropertyId(Modes::PortFunction)) {
            case Properties::UniversalInput:
                mode = Modes::InputZone;
                break;
            case Properties::UniversalOutput:
                mode = Modes::UniversalOutput;
                break;
            default:
                return ComponentsData::StatusEnum::NOT_USED;
            }
        }
    }
    const ModePropertyId property = componentMode->getPropertyId(mode);
    if (!componentMode->contains(mode) || property == ComponentMode::NO_PROPERTY) {
        return ComponentsData::StatusEnum::UNKNOWN;
    }
    if (mode == Modes::PortStatus) {
        return property == Properties::On ? ComponentsData::StatusEnum::USED
                                          : ComponentsData::StatusEnum::NOT_USED;
    }
    const ComponentsData::ModeRecord* record =
        ComponentsData::ComponentsDatabase::getModesField(getComponentType()).getMode(mode);
    const ComponentsData::ModePropertyField* field = record ? record->getProperty(property) : nullptr;
    return field ? field->getStatus() : ComponentsData::StatusEnum::UNKNOWN;
}

// WZ outputs take their group from getGroupNumberFromWZ_AD. Other ports look up the catalogue: a
// setting with a property reads that property's value, one with a negative property reads a
// detail, and with no setting the main setting's OutputGroup detail is read. Any value that is not
// a number gives def.
int IOPort::getGroupNumber(unsigned short def) const
{
    if (getSymbol() == PortSymbols::Wz4269) {
        bool ok = false;
        const int group = getGroupNumberFromWZ_AD(&ok);
        return ok ? group : def;
    }
    const ComponentsData::Catalogue::PortGroupSetting* setting =
        ComponentsData::ComponentsDatabase::catalogue().portGroupSetting(getSymbol());
    QVariant value;
    if (setting && setting->property >= 0) {
        value = getComponentModePropertyValue(setting->mode, setting->property);
    } else if (setting) {
        value = getComponentModePropertyParamValue(setting->mode, setting->detail);
    } else {
        const ModeId main = ComponentMode::getMainSetting(getComponentType());
        if (main != ComponentMode::NO_MODE) {
            value = getComponentModePropertyParamValue(main, Details::OutputGroup);
        }
    }
    int group = 0;
    return toGroup(value, &group) ? group : def;
}

// A WZ output that follows the sounder uses the group of the Syg port beside it under the same
// owner; with no such port, the group is -1 and still counts as found. Other WZ outputs read the
// main setting's OutputGroup detail.
int IOPort::getGroupNumberFromWZ_AD(bool* ok) const
{
    bool found = false;
    int group = -1;
    if (getComponentModePropertyId(Modes::WzOutput) == Properties::WzFollowsSounder) {
        const ComponentWithPorts* owner = getPortOwner();
        const AbstractComponent* parent = owner ? owner : getParentComponent();
        const AbstractComponent* sounder =
            parent ? parent->getSubcomponent(ComponentType(PART, PortSymbols::Syg), false) : nullptr;
        if (!sounder) {
            // No sounder output: the WZ output drives no group.
            found = true;
        } else {
            found =
                toGroup(sounder->getComponentModePropertyValue(Modes::SounderGroup, Properties::GroupSounder),
                        &group);
        }
    } else {
        const ModeId main = ComponentMode::getMainSetting(getComponentType());
        if (main != ComponentMode::NO_MODE) {
            found = toGroup(getComponentModePropertyParamValue(main, Details::OutputGroup), &group);
        }
    }
    if (ok) {
        *ok = found;
    }
    return found ? group : -1;
}

bool IOPort::modifyGroupNumber(unsigned short group)
{
    // A port whose group reads as -1 is refused, for example a WZ output that follows the sounder
    // when there is no sounder port.
    if (getGroupNumber(NO_GROUP_ASKED) == -1) {
        return false;
    }
    const ComponentsData::Catalogue::PortGroupSetting* setting =
        ComponentsData::ComponentsDatabase::catalogue().portGroupSetting(getSymbol());
    // A writable group property is written directly. Otherwise the group goes into the OutputGroup
    // detail of the selected setting, keeping its property.
    if (setting && setting->property >= 0 && !setting->readOnly) {
        return modifyComponentMode(setting->mode, setting->property, int(group));
    }
    const QSharedPointer<ComponentMode> mode = getComponentMode();
    const ModeId selected = mode ? mode->selectSetting() : ComponentMode::NO_MODE;
    if (selected == ComponentMode::NO_MODE) {
        return false;
    }
    ModeDetails details;
    details[selected].insert(Details::OutputGroup, int(group));
    return modifyComponentMode(selected, mode->getPropertyId(selected), details, false, false);
}

// ---------------------------------------------------------------------------------------------------------
// Tree and panel configuration

void IOPort::removeComponentFromConfiguration(AbstractComponent* component)
{
    // Only direct subcomponents of this port are uninstalled; anything else is ignored.
    if (!component || component->getParentComponent() != this) {
        return;
    }
    uninstallSubcomponent_Task(component, false, true);
}

void IOPort::populateCommonOutputPortParams(const ComponentsData::ConfigurationMap::OutputPortInfo& info,
                                            ComponentsData::ConfigurationMap* map)
{
    // A negative panel output id, or no map, means the port is not entered in the map.
    if (info.panelOutputId >= 0 && map) {
        map->insertId(PART, info.panelOutputId, getKorvanId());
        map->insertElement(PART, info.panelOutputId, ComponentsData::SystemElementGenericPointer(PART, this));
    }
    if (!info.description.isEmpty()) {
        setUserDescription(info.description);
    }
    // The panel id is always taken from info, even when nothing was entered in the map.
    m_qtHalmarId = info.panelId;
}

bool IOPort::populateOutputPortParams(ModeId mode,
                                      const ComponentsData::ConfigurationMap::OutputPortInfo& info,
                                      ComponentsData::ConfigurationMap* map)
{
    populateCommonOutputPortParams(info, map);
    // The common fields are applied even when the setting change is refused.
    return modifyComponentMode(mode, getComponentModePropertyId(mode), info.modeValue);
}

bool IOPort::populateInputPortParams(ModeId mode, const ComponentsData::ConfigurationMap::InputPortInfo& info,
                                     ComponentsData::ConfigurationMap* map)
{
    // A panel id of 0 is not entered in the map.
    if (map && m_qtHalmarId != 0) {
        map->insertElement(PART, m_qtHalmarId, ComponentsData::SystemElementGenericPointer(PART, this));
    }
    for (ModePropDetailId detail : {Details::MessageAlarm, Details::MessageFault}) {
        if (info.texts.contains(detail)) {
            setMessage(detail, info.texts.value(detail));
        }
    }
    ModeDetails details;
    // Walks the detail ids from ZoneFlag through ZoneGroup as one consecutive range and copies
    // only the ones info provides. If none are given, nothing changes and the call returns true.
    for (ModePropDetailId detail = Details::ZoneFlag; detail <= Details::ZoneGroup; ++detail) {
        if (info.values.contains(detail)) {
            details[mode].insert(detail, info.values.value(detail));
        }
    }
    if (details.isEmpty()) {
        return true;
    }
    return modifyComponentMode(mode, Properties::ZoneAssigned, details, false, true);
}

} // namespace Hardware
