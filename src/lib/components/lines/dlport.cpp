/*
 * Models a detection line port that checks catalogue rules and records which of its elements are
 * wired. Wired components are held as weak pointers and also serve as the chain starts of
 * m_topology, which does the linking, walking, numbering and repair of the line. Placing an
 * element runs CatalogueChecks: protocol, element counts on the line and in the system,
 * cooperation, line current and branch limits. A setting change runs checkMode. Loading defers the
 * wired ids through a DeserializationHelper, and resolveDeferredField wires them once the tree
 * exists. A memento copy keeps ids in its constructor and wires them in createMementoSecondStep.
 * countLineElements caches its result against subcomponentCount, and resetting m_countedAt to -1
 * forces a recount.
 */
#include "dlport.h"

#include "lineelement.h"
#include <components/hardware/currentcalc.h>
#include <components/ports/componentwithports.h>
#include <components/records/deserializationhelper.h>
#include <components/records/jsonmembers.h>
#include <components/records/projecthelper.h>
#include <components/records/recordreader.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/tree/modellogging.h>
#include <components/tree/subcompsearch.h>

#include <componentrecord.h>
#include <componentsdatabase.h>
#include <modepropertyfield.h>
#include <moderecord.h>
#include <virtualbranchesfield.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonObject>
#include <QtDebug>

#include <algorithm>

namespace Hardware {

// Key of the id inside each object of the JSON wired list, written by convertToJson.
const QString DLPort::JSON_KV_ID = QStringLiteral("kvId");

namespace {

using Symbol = AbstractComponent::Symbol;
using ModeId = AbstractComponent::ModeId;
using ModePropertyId = AbstractComponent::ModePropertyId;

// Context under which dlTr looks up every user-visible text of this file.
const char* const TR_CONTEXT = "Hardware::DLPort";

// Records below this version are read whole as port records; from this version on, a wired list
// comes before the port part.
constexpr Version DLPORT_VERSION(2, 0);
// The port part of a record written by this class carries no wired list of its own; it is laid out as
// a 1.1 port record.
constexpr Version PORT_PART_VERSION(1, 1);
// A binary record never lists more wired components than this.
constexpr qint32 MAX_WIRED_IN_RECORD = 0xFFFF;

// Translates text in TR_CONTEXT, so all messages of the line share one translation context.
QString dlTr(const char* text)
{
    return QCoreApplication::translate(TR_CONTEXT, text);
}

// The modes a line setting brings along: property -> mode (related property -1), and property with a
// related property of a group -> mode.
struct RelatedMode
{
    // Extension setting the lookup is asked about.
    ModePropertyId property;
    // Related properties this entry answers for; any one of them matches.
    QVector<ModePropertyId> related; // empty: asked with related property -1
    // Mode handed back when the entry matches.
    ModeId mode;
};

// Built once on first call and searched in order by availableRelatedModeSettings, where the first
// match wins. For example, spur with related -1 gives RelatedSpur, spur with RelatedP1B gives
// RelatedSpurP1, and spur with RelatedP3A falls through to RelatedOther.
const QVector<RelatedMode>& relatedModes()
{
    namespace Modes = ComponentsData::Modes;
    namespace Properties = ComponentsData::Properties;
    static const QVector<ModePropertyId> p1{Properties::RelatedP1C, Properties::RelatedP1D,
                                            Properties::RelatedP1A, Properties::RelatedP1B};
    static const QVector<ModePropertyId> p2{Properties::RelatedP2C, Properties::RelatedP2D,
                                            Properties::RelatedP2A, Properties::RelatedP2B};
    static const QVector<ModePropertyId> p3{Properties::RelatedP3A};
    constexpr ModePropertyId isolators = Properties::ExtensionIsolators;
    constexpr ModePropertyId radio = Properties::ExtensionRadio;
    constexpr ModePropertyId spur = Properties::ExtensionSpur;
    static const QVector<RelatedMode> table{
        {isolators, {}, Modes::RelatedIsolators},
        {radio, {}, Modes::RelatedRadio},
        {spur, {}, Modes::RelatedSpur},
        {spur, p1, Modes::RelatedSpurP1},
        {spur, p2, Modes::RelatedSpurP2},
        {radio, p3, Modes::RelatedRadioP3},
        {isolators, p3, Modes::RelatedIsolatorsP3},
        // Every other extension with a related property of a group brings the remaining settings along.
        {isolators, p1, Modes::RelatedOther},
        {isolators, p2, Modes::RelatedOther},
        {radio, p1, Modes::RelatedOther},
        {radio, p2, Modes::RelatedOther},
        {spur, p3, Modes::RelatedOther}};
    return table;
}

// Display numbers of the known protocols; getProtocolNumberName answers "-?-" for any other id.
const QHash<ModePropertyId, QString>& protocolNames()
{
    static const QHash<ModePropertyId, QString> names{{DLPort::PROTOCOL_7700, QStringLiteral("7700")},
                                                      {DLPort::PROTOCOL_9900, QStringLiteral("9900")}};
    return names;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction

DLPort::DLPort(const QString& id, AbstractComponent* parent)
    : DLPort(id, SYMBOL, parent)
{
}

// Every line is created at DLPORT_VERSION, so its records carry the wired list.
DLPort::DLPort(const QString& id, Symbol symbol, AbstractComponent* parent)
    : IOPort(DLPORT_VERSION, id, symbol, parent)
{
}

// The wired pointers of other point into the original tree, so only their ids are kept here. They
// are turned into components of the copy in createMementoSecondStep, after the whole copy exists,
// and m_wired starts empty.
DLPort::DLPort(const DLPort& other, ComponentModeHelper* helper, AbstractComponent* newParent)
    : IOPort(other, helper, newParent)
    , m_autoUpdateNumbers(other.m_autoUpdateNumbers)
{
    for (const AbstractComponent* wired : other.getWiredComponents()) {
        m_copyWiredIds.append(wired->getKorvanId());
    }
}

DLPort::~DLPort() = default;

AbstractComponent* DLPort::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new DLPort(*this, helper, parent);
}

// Must run after the copy tree is complete. Each kept id is looked up in the copy and wired only
// when it is an element of this line; ids that resolve to nothing or to a foreign component are
// dropped. Clearing the id list makes a second call wire nothing.
void DLPort::createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy)
{
    IOPort::createMementoSecondStep(root, parentCopy);
    m_wired.clear();
    for (const QString& id : qAsConst(m_copyWiredIds)) {
        AbstractComponent* element = getSubcomponent(id);
        if (isOwnElement(element)) {
            addWiredComponent(element);
        }
    }
    m_copyWiredIds.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Wired components

QVector<AbstractComponent*> DLPort::getWiredComponents() const
{
    // Expired entries are skipped here but stay in m_wired until addWiredComponent or
    // removeWiredComponent prunes them.
    QVector<AbstractComponent*> live;
    live.reserve(m_wired.size());
    for (const QWeakPointer<AbstractComponent>& wired : m_wired) {
        if (const QSharedPointer<AbstractComponent> component = wired.toStrongRef()) {
            live.append(component.data());
        }
    }
    return live;
}

// Returns false for a null component, for one already wired and for one not held by a shared
// pointer. The scan runs backwards, so removeAt never shifts an index that is still to be visited.
bool DLPort::addWiredComponent(AbstractComponent* component)
{
    if (!component) {
        return false;
    }
    // Links to components that are gone are dropped; a component is wired once.
    for (int i = m_wired.size() - 1; i >= 0; --i) {
        const QSharedPointer<AbstractComponent> wired = m_wired.at(i).toStrongRef();
        if (!wired) {
            m_wired.removeAt(i);
        } else if (wired.data() == component) {
            return false;
        }
    }
    // A weak link can only be taken from a shared owner; a component outside shared ownership
    // cannot be wired.
    const QSharedPointer<AbstractComponent> owned = component->getQsp();
    if (!owned) {
        qCWarning(lcModel).noquote() << "Line" << getKorvanId() << "cannot wire" << component->getKorvanId()
                                     << ": it has no owner";
        return false;
    }
    m_wired.append(owned.toWeakRef());
    return true;
}

// Removes every entry equal to component and every expired entry along with it; a null argument
// therefore only prunes expired links.
void DLPort::removeWiredComponent(const AbstractComponent* component)
{
    for (int i = m_wired.size() - 1; i >= 0; --i) {
        const QSharedPointer<AbstractComponent> wired = m_wired.at(i).toStrongRef();
        if (!wired || wired.data() == component) {
            m_wired.removeAt(i);
        }
    }
}

void DLPort::clearWiredComponents()
{
    m_wired.clear();
}

// Decided by the topology, which knows which elements belong to this line.
bool DLPort::isOwnElement(const AbstractComponent* component) const
{
    return m_topology.isOwnElement(component);
}

// ---------------------------------------------------------------------------------------------------------
// Line settings and catalogue limits

AbstractComponent::ModePropertyId DLPort::getProtocol() const
{
    return getComponentModePropertyId(PROTOCOL_MODE);
}

// A protocol of 0 stands for the line's current protocol; for example, PROTOCOL_9900 gives "9900"
// and an unknown id gives "-?-".
QString DLPort::getProtocolNumberName(ModePropertyId protocol) const
{
    const ModePropertyId asked = protocol == 0 ? getProtocol() : protocol;
    return protocolNames().value(asked, QStringLiteral("-?-"));
}

// Without a mode, or with any value other than LOOP or OPEN_LINE, the answer is NO_LOOP_TYPE, for
// which getMaxLineElements returns 0.
AbstractComponent::ModePropertyId DLPort::getLoopType() const
{
    if (!getComponentMode()) {
        return NO_LOOP_TYPE;
    }
    const ModePropertyId loopType = getComponentModePropertyId(LOOP_TYPE_MODE);
    return loopType == LOOP || loopType == OPEN_LINE ? loopType : NO_LOOP_TYPE;
}

AbstractComponent::Symbol DLPort::getSystemSymbol() const
{
    return getParentSystemSymbol();
}

DLPort::ComponentFamily DLPort::systemFamily() const
{
    // Family 0 when the line has no system ancestor.
    const AbstractComponent* system = getParentComponent(SYSTEM_PART, false);
    return system ? system->getComponentType().getFamily() : 0;
}

// Reads MAX_ELEMENTS_PARAM of the loop type's property as a map keyed by the decimal text of a
// system symbol. Returns 0 for no loop type, an absent mode or property, an absent key, a
// non-numeric value or a non-positive limit. Callers read 0 as "no limit known".
int DLPort::getMaxLineElements(Symbol systemSymbol, const ComponentType& portType, ModePropertyId loopType)
{
    if (loopType == NO_LOOP_TYPE) {
        return 0;
    }
    const ComponentsData::ModeRecord* mode =
        ComponentsData::ComponentsDatabase::getModesField(portType).getMode(LOOP_TYPE_MODE);
    const ComponentsData::ModePropertyField* property = mode ? mode->getProperty(loopType) : nullptr;
    if (!property) {
        return 0;
    }
    // A system type may take the line limits of another system type.
    const QVariant limitsOf = ComponentsData::ComponentsDatabase::getFieldValue(
        ComponentType(SYSTEM_PART, systemSymbol), ComponentsData::ComponentRecord::LINE_LIMITS_OF);
    // If the system record names another symbol in LINE_LIMITS_OF, that symbol's entry is read;
    // for example, a system whose record names symbol T is looked up under the key
    // QString::number(T).
    const Symbol limitsSymbol = limitsOf.isValid() ? limitsOf.toInt() : systemSymbol;
    bool ok = false;
    const int max =
        property->getParamValue(MAX_ELEMENTS_PARAM).toMap().value(QString::number(limitsSymbol)).toInt(&ok);
    return ok && max > 0 ? max : 0;
}

// Uses this port's own catalogue type, unlike the static getMaxLineElements, which takes the port
// type as an argument.
const ComponentsData::ModePropertyField* DLPort::loopTypeProperty(ModePropertyId loopType) const
{
    const ComponentsData::ModeRecord* mode =
        ComponentsData::ComponentsDatabase::getModesField(getComponentType()).getMode(LOOP_TYPE_MODE);
    return mode ? mode->getProperty(loopType) : nullptr;
}

// ok must not be null; it is written on every path. The result is 0 with *ok false when the
// property is absent or its value is not an integer.
int DLPort::loopTypeParam(ModePropertyId loopType, ModeParameterId parameter, bool* ok) const
{
    const ComponentsData::ModePropertyField* property = loopTypeProperty(loopType);
    const QVariant value = property ? property->getParamValue(parameter) : QVariant();
    bool converted = false;
    const int number = value.toInt(&converted);
    *ok = value.isValid() && converted;
    return *ok ? number : 0;
}

// ---------------------------------------------------------------------------------------------------------
// Checks

ExecutionStatus DLPort::checkProtocol(ExecutionStatus status, const ComponentType& type,
                                      ComponentFamily family)
{
    // The family lets the protocol check depend on the system the line belongs to; the message
    // names the element type and the line's current protocol.
    if (!ComponentType::worksOnProtocol(type, getProtocol(), family)) {
        status.setStatus(ExecutionStatus::BadProtocol, type.getSymbolText() + QStringLiteral(" (") +
                                                           getProtocolNumberName(0) + QLatin1Char(')'));
    }
    return status;
}

// Checks run in order: the catalogue limit, the system-wide total, then this line's count, and the
// first failure is returned.
ExecutionStatus DLPort::checkMaxElements(ExecutionStatus status, ModePropertyId loopType, bool adding,
                                         bool countNew)
{
    const Symbol systemSymbol = getSystemSymbol();
    const int max = getMaxLineElements(systemSymbol, getComponentType(), loopType);
    if (max == 0) {
        status.setStatus(ExecutionStatus::CannotGetFromDB, QStringLiteral("DLMaxLineElements"));
        return status;
    }
    // A system type that takes the line limits of another one is also limited in its total of line
    // elements.
    const bool systemLimited =
        ComponentsData::ComponentsDatabase::getFieldValue(ComponentType(SYSTEM_PART, systemSymbol),
                                                          ComponentsData::ComponentRecord::LINE_LIMITS_OF)
            .isValid();
    if (systemLimited) {
        const auto* system = dynamic_cast<const FireAlarmSystem*>(getParentComponent(SYSTEM_PART, false));
        const int systemMax = system ? system->getConst(ConstMaxLineElementsInSystem) : 0;
        const int remaining = getRemainingLEQuantity();
        // A system already over its maximum (a joined or loaded design) refuses as well.
        if (remaining + (adding ? 1 : 0) + (countNew ? 1 : 0) <= 0) {
            status.setStatus(ExecutionStatus::LineElementsNumberInSystemExceeded,
                             dlTr("max.:") + QLatin1Char(' ') + QString::number(systemMax));
            return status;
        }
    }
    const int count = countLineElements();
    // With countNew the limit is one higher: for max 250, a count of 251 passes and 252 is
    // refused. The message shows the raised limit.
    const int limit = max + (countNew ? 1 : 0);
    if (limit < count) {
        status.setStatus(ExecutionStatus::LineElementsNumberExceeded,
                         dlTr("max.:") + QLatin1Char(' ') + QString::number(limit));
    }
    return status;
}

ExecutionStatus DLPort::checkCompatibility(ExecutionStatus status, const ComponentType& type)
{
    // A line with no system ancestor is never refused for cooperation.
    const AbstractComponent* system = getParentComponent(SYSTEM_PART, false);
    if (system && !type.hasCooperationWith(system->getComponentType().getFamily())) {
        status.setStatus(ExecutionStatus::ComponentsDoNotCooperate,
                         type.getSymbolText() + QStringLiteral(", ") +
                             system->getComponentType().getSymbolText());
    }
    return status;
}

// Returns false and leaves *maximum untouched when the current mode, the setting's property or a
// numeric MAX_CURRENT_PARAM is absent.
bool DLPort::readMaxLineCurrent(const ComponentsData::ModesField& modes, ModePropertyId setting,
                                double* maximum)
{
    const ComponentsData::ModeRecord* mode = modes.getMode(CURRENT_MODE);
    const ComponentsData::ModePropertyField* property = mode ? mode->getProperty(setting) : nullptr;
    const QVariant value = property ? property->getParamValue(MAX_CURRENT_PARAM) : QVariant();
    bool ok = false;
    const double read = value.toDouble(&ok);
    if (!value.isValid() || !ok) {
        return false;
    }
    *maximum = read;
    return true;
}

// A setting of 0 means the line's current setting of CURRENT_MODE. maximum may be null, in which
// case only whether a maximum exists is reported.
bool DLPort::getMaxLineCurrent(ModePropertyId currentSetting, double* maximum) const
{
    double read = 0.0;
    const ModePropertyId setting =
        currentSetting == 0 ? getComponentModePropertyId(CURRENT_MODE) : currentSetting;
    if (!readMaxLineCurrent(ComponentsData::ComponentsDatabase::getModesField(getComponentType()), setting,
                            &read)) {
        return false;
    }
    if (maximum) {
        *maximum = read;
    }
    return true;
}

// extra is added to the peak before comparing, and a setting of 0 means the line's current
// setting. A peak equal to the maximum still passes.
ExecutionStatus DLPort::checkLineCurrent(ExecutionStatus status, const ComponentsData::ModesField& modes,
                                         float extra, AbstractComponent* newComponent,
                                         ModePropertyId currentSetting)
{
    const ModePropertyId setting =
        currentSetting == 0 ? getComponentModePropertyId(CURRENT_MODE) : currentSetting;
    double max = 0.0;
    if (!readMaxLineCurrent(modes, setting, &max)) {
        status.setStatus(ExecutionStatus::CannotGetFromDB, QStringLiteral("propMaxCurrent"));
        return status;
    }
    // The current is calculated without newComponent, and then its own input current is added. An
    // element already linked into the line is therefore counted exactly once.
    Currents currents = CurrentCalc::calculateInputCurrent(this, CurrentCalc::WithoutComp(newComponent));
    if (newComponent) {
        CurrentCalc::addCurrents(&currents, newComponent->getInputCurrent({}));
    }
    if (max < double(currents.value(CurrentTypePeak, 0.0F) + extra)) {
        status.setStatus(ExecutionStatus::MaxLineCurrentExceeded,
                         dlTr("max. line current") + QStringLiteral(": ") + QString::number(max, 'g', 6) +
                             QStringLiteral("mA"));
    }
    return status;
}

// The check is asked with the new property value. For LOOP_TYPE_MODE a passing check also rewrites
// the flags of the elements; modes other than the three handled here always give NoError.
ExecutionStatus DLPort::checkMode(ModeId mode, ModePropertyId property)
{
    ExecutionStatus status(ExecutionStatus::NoError);
    switch (mode) {
    case LOOP_TYPE_MODE:
        return checkLineElementsTopology(status, property);
    case PROTOCOL_MODE:
        return checkLineElementsProtocol(status, property);
    case CURRENT_MODE:
        return checkLineCurrent(status, ComponentsData::ComponentsDatabase::getModesField(getComponentType()),
                                0.0F, nullptr, property);
    default:
        return status;
    }
}

// Uses the first of the three line modes whose catalogue record contains the property; a property
// outside them is left to the port's own rules.
bool DLPort::componentModeIsAvailable(ModePropertyId property, const QVariant& value)
{
    const ComponentsData::ModesField& modes =
        ComponentsData::ComponentsDatabase::getModesField(getComponentType());
    for (ModeId mode : {PROTOCOL_MODE, LOOP_TYPE_MODE, CURRENT_MODE}) {
        const ComponentsData::ModeRecord* record = modes.getMode(mode);
        if (record && record->containsProperty(property)) {
            return componentModeIsAvailable(mode, property, value).isSuccess();
        }
    }
    return IOPort::componentModeIsAvailable(property, value);
}

// Only mode and property decide; the value is not looked at.
ExecutionStatus DLPort::componentModeIsAvailable(ModeId mode, ModePropertyId property, const QVariant& value)
{
    Q_UNUSED(value)
    return checkMode(mode, property);
}

// Only a port of SYMBOL has related settings. A relatedProperty of -1 matches entries with no
// related list; any other value must appear in the entry's list. The result holds one mode or
// none.
QVector<AbstractComponent::ModeId> DLPort::availableRelatedModeSettings(ModePropertyId property,
                                                                        ModePropertyId relatedProperty) const
{
    if (getSymbol() != SYMBOL) {
        return {};
    }
    for (const RelatedMode& entry : relatedModes()) {
        if (entry.property != property) {
            continue;
        }
        if (relatedProperty == -1 ? entry.related.isEmpty() : entry.related.contains(relatedProperty)) {
            return {entry.mode};
        }
    }
    return {};
}

// ---------------------------------------------------------------------------------------------------------
// Line number and name

QString DLPort::getExComponentName() const
{
    // For example, "Line005" with number 5 reads "Line005 [5]".
    return getComponentName() + QStringLiteral(" [") + QString::number(getLogicalNumber()) + QLatin1Char(']');
}

void DLPort::setDefaultLineName()
{
    // The number is padded to at least three digits: 5 gives "Line005" and 1234 gives "Line1234".
    setComponentName(dlTr("Line") + QStringLiteral("%1").arg(getLogicalNumber(), 3, 10, QLatin1Char('0')),
                     true);
}

// With a config, the number is whatever getFreeDetectionLineNumber gives for n. Without one, n is
// kept only within 1..0xFFFF. A result of 0, or the number the line already has, changes nothing,
// and the line is not renamed either.
void DLPort::setLogicalNumber(int n, SystemConfig* systemConfig)
{
    SystemConfig* config = systemConfig ? systemConfig : getSystemConfig();
    int number = n;
    if (config) {
        number = config->getFreeDetectionLineNumber(n);
    } else if (n < 1 || n > 0xFFFF) {
        number = 0;
    }
    if (number == 0 || number == getLogicalNumber()) {
        return;
    }
    updateSystemConfigAndLogicalNum(number, config);
    // The module indexes its lines under index numbers of their own: the port keeps its index number, and
    // a port not yet indexed takes the one after the highest.
    if (ComponentWithPorts* owner = getPortOwner()) {
        // An index above 0xFFFF cannot be stored in the quint16 the module takes, so the line is
        // then left unindexed and a warning is logged.
        if (owner->getPortNum(getSymbol(), this) == ComponentWithPorts::NOT_INDEXED) {
            const int index = owner->highestPortNumber(getSymbol()) + 1;
            if (index > 0xFFFF || !owner->insertPort(getSymbol(), static_cast<quint16>(index), this)) {
                qCWarning(lcModel).noquote() << "Line" << getKorvanId() << "is not indexed by its module";
            }
        }
    }
    setDefaultLineName();
}

// The old registration is removed only when it differs from n. If another line holds n, the config
// keeps no entry for this line, yet n is still stored as the line's number.
void DLPort::updateSystemConfigAndLogicalNum(int n, SystemConfig* systemConfig)
{
    if (systemConfig) {
        const int old = systemConfig->getDetectionLineNumber(this);
        if (old != 0 && old != n) {
            systemConfig->removeDetectionLine(old, this);
        }
        if (n > 0 && old != n && !systemConfig->setDetectionLine(n, this)) {
            qCWarning(lcModel).noquote() << "Line number" << n << "of" << getKorvanId()
                                         << "is held by another line; the line is not registered";
        }
    }
    // The index number in the module comes from the module's own record, not from the line number.
    storeLogicalNumber(n);
}

int DLPort::getKorvanValue() const
{
    return IOPort::getKorvanValue();
}

// ---------------------------------------------------------------------------------------------------------
// Records

void DLPort::serialize(QDataStream& out) const
{
    // Layout: a count, then one id per entry, then the port part; deserialize reads them in the
    // same order. Expired entries are counted and written as NO_ID, and deserialize skips them.
    out << qint32(m_wired.size());
    for (const QWeakPointer<AbstractComponent>& wired : m_wired) {
        const QSharedPointer<AbstractComponent> component = wired.toStrongRef();
        out << (component ? component->getKorvanId() : ComponentsData::ComponentId::NO_ID);
    }
    IOPort::serialize(out);
}

// For older records the whole record is a port record. Otherwise the ids are read even without a
// helper, so that the stream reaches the port part; they are only discarded. If reading the ids
// fails, the port part is not read.
void DLPort::deserialize(QDataStream& in, const Version& version)
{
    if (version < DLPORT_VERSION) {
        IOPort::deserialize(in, version);
        return;
    }
    DeserializationHelper* helper = RecordReader::loadFixUp(this);
    if (!helper) {
        const QIODevice* device = in.device();
        qCCritical(lcModel).noquote()
            << "No load fix-up for line" << getKorvanId() << getComponentType().toString()
            << ", position:" << (device ? device->pos() : -1);
    }
    // Cleared first, so the wired list is built only from the ids this record defers.
    clearWiredComponents();
    QStringList ids;
    if (!RecordReader::readIdentifiers(in, &ids, MAX_WIRED_IN_RECORD)) {
        return;
    }
    for (const QString& id : qAsConst(ids)) {
        if (helper && !id.isEmpty() && id != ComponentsData::ComponentId::NO_ID) {
            helper->append(this, FieldWiredComponents, id);
        }
    }
    // The port part of these records is always laid out as PORT_PART_VERSION, whatever the
    // record's version.
    IOPort::deserialize(in, PORT_PART_VERSION);
}

// Only live wired components are written, each as an object holding its id under JSON_WIRED_COMPS,
// before the port's own members.
void DLPort::convertToJson(QJsonObject& obj) const
{
    QJsonArray wired;
    for (const AbstractComponent* component : getWiredComponents()) {
        wired.append(QJsonObject{{JSON_KV_ID, component->getKorvanId()}});
    }
    obj.insert(JSON_WIRED_COMPS, wired);
    IOPort::convertToJson(obj);
}

// Nothing is deferred without a helper or for documents older than DLPORT_VERSION, so the line
// then ends up with no wired components from this record.
void DLPort::parseFromJson(const QJsonObject& obj, const Version& version, DeserializationHelper* helper)
{
    clearWiredComponents();
    if (version >= DLPORT_VERSION && helper) {
        for (const QString& id : JsonMembers(obj, getKorvanId()).identifierObjects(JSON_WIRED_COMPS)) {
            helper->append(this, FieldWiredComponents, id);
        }
    }
    // The port reader hands the same list over again for documents of minor version 0; the resolution
    // wires each element once.
    IOPort::parseFromJson(obj, version, helper);
}

// The deferred value is a component id. An id that does not name an element of this line is logged
// and reported as false, while an id already wired counts as success.
bool DLPort::resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config)
{
    if (field != FieldWiredComponents) {
        return IOPort::resolveDeferredField(field, value, config);
    }
    AbstractComponent* element = getSubcomponent(value.toString());
    if (!isOwnElement(element)) {
        qCWarning(lcModel).noquote() << "Wired component" << value.toString() << "of line" << getKorvanId()
                                     << "is not an element of the line and is skipped";
        return false;
    }
    if (getWiredComponents().contains(element)) {
        // Handed over twice (by this record and the port's): wired once.
        return true;
    }
    return addWiredComponent(element);
}

// ---------------------------------------------------------------------------------------------------------
// Counting

QVector<AbstractComponent*> DLPort::virtualBranchInnerElements(const ComponentType& type) const
{
    // Holders are the direct line-element children whose type is listed in VIRTUAL_BRANCHES. A
    // type with NO_PART takes every holder; any other type takes only holders of exactly that
    // type.
    const ComponentsData::VirtualBranchesField branches =
        ComponentsData::ComponentsDatabase::getFieldValue(getComponentType(),
                                                          ComponentsData::ComponentRecord::VIRTUAL_BRANCHES)
            .value<ComponentsData::VirtualBranchesField>();
    QVector<AbstractComponent*> inner;
    if (branches.isEmpty()) {
        return inner;
    }
    for (AbstractComponent* child : getAllSubcomponentsPtr()) {
        if (child->getPart() != LINE_ELEMENT_PART || !branches.contains(child->getComponentType()) ||
            (type.getPart() != ComponentType::NO_PART && child->getComponentType() != type)) {
            continue;
        }
        inner += child->getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(0));
    }
    return inner;
}

// The cache is valid while subcomponentCount equals m_countedAt, and -1 never equals it. Inner
// elements of the holders are counted again on every call. For example, 10 line elements, two of
// them holders with 3 and 4 inner elements, give 17.
int DLPort::countLineElements() const
{
    if (m_countedAt != subcomponentCount()) {
        // The line changed since the last count: the elements and the virtual-branch elements are
        // gathered again; otherwise only the inner elements of the latter are counted.
        const ComponentsData::VirtualBranchesField branches =
            ComponentsData::ComponentsDatabase::getFieldValue(
                getComponentType(), ComponentsData::ComponentRecord::VIRTUAL_BRANCHES)
                .value<ComponentsData::VirtualBranchesField>();
        m_countedElements = 0;
        m_branchHolders.clear();
        for (AbstractComponent* child : getAllSubcomponentsPtr()) {
            if (child->getPart() != LINE_ELEMENT_PART) {
                continue;
            }
            ++m_countedElements;
            if (branches.contains(child->getComponentType())) {
                m_branchHolders.append(child->getQsp().toWeakRef());
            }
        }
        m_countedAt = subcomponentCount();
    }
    int count = m_countedElements;
    for (const QWeakPointer<AbstractComponent>& holder : qAsConst(m_branchHolders)) {
        if (const QSharedPointer<AbstractComponent> element = holder.toStrongRef()) {
            count += element->countSubcomponents(LINE_ELEMENT_PART, false);
        }
    }
    return count;
}

// Without a system or a config the answer is 0, which lets checkMaxElements pass only when an
// added or new element lifts the sum above zero. The result may be negative when the system holds
// more than its maximum.
int DLPort::getRemainingLEQuantity() const
{
    const auto* system = dynamic_cast<const FireAlarmSystem*>(getParentComponent(SYSTEM_PART, false));
    const SystemConfig* config = getSystemConfig();
    if (!system || !config) {
        return 0;
    }
    // Each line keeps its own count between changes, so this costs one step per line of the system.
    int used = 0;
    const QMap<int, AbstractComponent*> lines = config->getAllDetectionLines();
    for (const AbstractComponent* line : lines) {
        if (const auto* port = dynamic_cast<const DLPort*>(line)) {
            used += port->countLineElements();
        }
    }
    // A registered line is already counted among the system's lines, so only an unregistered one
    // is added here, and it is never counted twice.
    if (config->getDetectionLineNumber(this) == 0) {
        // A line without a number yet counts as well.
        used += countLineElements();
    }
    return system->getConst(ConstMaxLineElementsInSystem) - used;
}

// Only direct line-element subcomponents are counted here, not inner elements, so the result can
// differ from max minus countLineElements. It is 0 when no limit is known and may be negative.
int DLPort::getNumberOfLineElementsToAdd() const
{
    const int max = getMaxLineElements(getSystemSymbol(), getComponentType(), getLoopType());
    return max == 0 ? 0 : max - countSubcomponents(LINE_ELEMENT_PART, false);
}

// ---------------------------------------------------------------------------------------------------------
// Changes of the line settings

ExecutionStatus DLPort::checkLineElementsTopology(ExecutionStatus status, ModePropertyId newLoopType)
{
    // The limit is taken for the new loop type. Without a known limit the change is refused as a
    // catalogue error before any element is looked at.
    const int max = getMaxLineElements(getSystemSymbol(), getComponentType(), newLoopType);
    if (max == 0) {
        status.setStatus(ExecutionStatus::CannotGetFromDB, QStringLiteral("DLMaxLineElements"));
        return status;
    }
    const QVector<AbstractComponent*> elements = getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(0));
    const QString tooMany = dlTr("max. line elements:") + QLatin1Char(' ') + QString::number(max);
    if (newLoopType == OPEN_LINE) {
        for (const AbstractComponent* element : elements) {
            // Only a change into OPEN_LINE is refused, and only while the line is not already an
            // open line and an element carries BRANCH_FLAG.
            if (element->getPositionParam(BRANCH_FLAG).toBool() && getLoopType() != OPEN_LINE) {
                status.setStatus(ExecutionStatus::DetectionLineContainsBranch,
                                 dlTr("Remove all branches first !"));
                return status;
            }
        }
    }
    if (elements.size() > max) {
        status.setStatus(ExecutionStatus::LineElementsInBranchExceeded, tooMany);
        return status;
    }
    // The elements of the line take the flag of the new line type.
    const Location drop = newLoopType == OPEN_LINE ? LOOP_FLAG : BRANCH_FLAG;
    const Location take = newLoopType == OPEN_LINE ? BRANCH_FLAG : LOOP_FLAG;
    for (AbstractComponent* element : elements) {
        element->removePositionParam(drop);
        element->setPositionParam(take, true);
    }
    return status;
}

QVector<AbstractComponent*>
DLPort::checkElementsToChangeProtocol(ModePropertyId protocol,
                                      const QVector<AbstractComponent*>& elements) const
{
    // Keeps the input order and answers for the given protocol, not the current one, so it can
    // test a planned change.
    const ComponentFamily family = systemFamily();
    QVector<AbstractComponent*> refused;
    for (AbstractComponent* element : elements) {
        if (!ComponentType::worksOnProtocol(element->getComponentType(), protocol, family)) {
            refused.append(element);
        }
    }
    return refused;
}

ExecutionStatus DLPort::checkLineElementsProtocol(ExecutionStatus status, ModePropertyId protocol)
{
    const QVector<AbstractComponent*> refused =
        checkElementsToChangeProtocol(protocol, getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(0)));
    if (refused.isEmpty()) {
        return status;
    }
    QStringList texts;
    for (const AbstractComponent* element : LineTopology::sortedByPosition(refused)) {
        texts.append(QStringLiteral("L%1/E%2 (").arg(getLogicalNumber()).arg(element->getLogicalNumber()) +
                     element->getComponentType().getSymbolText() + QLatin1Char(')'));
    }
    status.setStatus(ExecutionStatus::BadProtocol);
    status.appendNote(texts.join(QStringLiteral(", ")));
    return status;
}

// Lists each refused symbol text once, in order of first appearance, for the current protocol.
ExecutionStatus DLPort::getUnsupportedElementsTypesByProtocol(ExecutionStatus status)
{
    QStringList types;
    for (const AbstractComponent* element : checkElementsToChangeProtocol(
             getProtocol(), getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(0)))) {
        const QString text = element->getComponentType().getSymbolText();
        if (!types.contains(text)) {
            types.append(text);
        }
    }
    if (!types.isEmpty()) {
        status.setStatus(ExecutionStatus::BadProtocol, types.join(QStringLiteral(", ")));
    }
    return status;
}

// ---------------------------------------------------------------------------------------------------------
// The line as its topology reads it

LineTopology::Shape DLPort::shapeOf(ModePropertyId loopType)
{
    // Every value other than OPEN_LINE, NO_LOOP_TYPE included, is read as a loop.
    return loopType == OPEN_LINE ? LineTopology::Shape::OpenLine : LineTopology::Shape::Loop;
}

AbstractComponent* DLPort::linePort() const
{
    // The topology interface hands out a non-const port, so const is cast away.
    return const_cast<DLPort*>(this);
}

LineTopology::Shape DLPort::lineShape() const
{
    return shapeOf(getLoopType());
}

// One more than the elements counted, inner ones included.
int DLPort::lineWalkBound() const
{
    // No walk visits more elements than the line holds (inner elements included).
    return countLineElements() + 1;
}

// The catalogue's VIRTUAL_BRANCHES types, the same ones countLineElements and
// virtualBranchInnerElements treat as holders.
QVector<AbstractComponent::ComponentType> DLPort::innerElementHolders() const
{
    return ComponentsData::ComponentsDatabase::getFieldValue(
               getComponentType(), ComponentsData::ComponentRecord::VIRTUAL_BRANCHES)
        .value<ComponentsData::VirtualBranchesField>()
        .getTypes();
}

// The topology's chain starts are the wired components; these four methods map its chain-start
// interface onto m_wired.
QVector<AbstractComponent*> DLPort::chainStarts() const
{
    return getWiredComponents();
}

bool DLPort::addChainStart(AbstractComponent* component)
{
    return addWiredComponent(component);
}

void DLPort::removeChainStart(const AbstractComponent* component)
{
    removeWiredComponent(component);
}

void DLPort::clearChainStarts()
{
    clearWiredComponents();
}

// ---------------------------------------------------------------------------------------------------------
// Walks along the line

AbstractComponent* DLPort::getLastLineElement(ModePropertyId loopType) const
{
    // A port other than SYMBOL has no line to walk and reports itself as the last element.
    if (getSymbol() != SYMBOL) {
        return const_cast<DLPort*>(this);
    }
    return m_topology.lastElement(shapeOf(loopType));
}

DLPort::LineElements DLPort::getLineElementsOnLoop() const
{
    return m_topology.mainChain();
}

int DLPort::getNumberOfWiredLineElements() const
{
    return m_topology.inLineOrder(false).size();
}

// ---------------------------------------------------------------------------------------------------------
// Elements

LineElement* DLPort::getLineElement(int logicalNumber) const
{
    // Searches the direct line elements and returns the first with that number. It returns null
    // when none has it or when the match is not a LineElement.
    for (AbstractComponent* child : getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(0))) {
        if (child->getLogicalNumber() == logicalNumber) {
            return dynamic_cast<LineElement*>(child);
        }
    }
    return nullptr;
}

DLPort::LineElements DLPort::getLineElementsSortedByPos(bool withInner) const
{
    LineElements result;
    getDLPElementsSortedByPos(&result, withInner);
    return result;
}

void DLPort::getDLPElementsSortedByPos(LineElements* result, bool withInner) const
{
    // A null result is ignored.
    if (!result) {
        return;
    }
    QVector<AbstractComponent*> all = getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(0));
    // Inner elements are added before sorting, so they take their places by position among the
    // direct elements.
    if (withInner) {
        all += virtualBranchInnerElements(ComponentType());
    }
    *result = LineTopology::toElements(LineTopology::sortedByPosition(all));
}

DLPort::LineElements DLPort::getLineElementsSortedByName(bool withInner) const
{
    QVector<AbstractComponent*> all = getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(0));
    if (withInner) {
        all += virtualBranchInnerElements(ComponentType());
    }
    // The stable sort keeps equal names in gathering order, so direct elements come before inner
    // elements of the same name.
    std::stable_sort(all.begin(), all.end(), [](const AbstractComponent* a, const AbstractComponent* b) {
        return a->getComponentName() < b->getComponentName();
    });
    return LineTopology::toElements(all);
}

DLPort::LineElements DLPort::getVirtualBranchesElements(const ComponentType& type) const
{
    return LineTopology::toElements(virtualBranchInnerElements(type));
}

// Returns the warning limit when an open line has more wired elements than
// OPEN_LINE_WARNING_PARAM; for example, limit 32 with 33 wired gives 32. Otherwise, or without the
// parameter, it returns 0.
int DLPort::validateOpenElementsNumberWarning() const
{
    if (getLoopType() != OPEN_LINE) {
        return 0;
    }
    bool ok = false;
    const int limit = loopTypeParam(OPEN_LINE, OPEN_LINE_WARNING_PARAM, &ok);
    return ok && getNumberOfWiredLineElements() > limit ? limit : 0;
}

// Three checks: too many elements, too much peak current and elements refused by the protocol. An
// element limit or maximum current that cannot be read skips its own check.
bool DLPort::hasLineParameterError() const
{
    const int max = getMaxLineElements(getSystemSymbol(), getComponentType(), getLoopType());
    if (max > 0 && countLineElements() > max) {
        return true;
    }
    double maxCurrent = 0.0;
    if (getMaxLineCurrent(0, &maxCurrent) &&
        maxCurrent < double(CurrentCalc::calculateInputCurrent(this).value(CurrentTypePeak, 0.0F))) {
        return true;
    }
    return !checkElementsToChangeProtocol(getProtocol(),
                                          getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(0)))
                .isEmpty();
}

// For example "9900, loop, 12/250 elements, 35.5/400 mA". Without limits only "9900, loop, 12
// elements" is given, and an unknown loop type reads "-?-".
QString DLPort::getParamsInfo(bool withLimits) const
{
    QString loopType = QStringLiteral("-?-");
    if (getLoopType() == LOOP) {
        loopType = dlTr("loop");
    } else if (getLoopType() == OPEN_LINE) {
        loopType = dlTr("open line");
    }
    QString elements = QString::number(countLineElements());
    const int max = getMaxLineElements(getSystemSymbol(), getComponentType(), getLoopType());
    if (withLimits && max > 0) {
        elements += QLatin1Char('/') + QString::number(max);
    }
    QStringList parts{getProtocolNumberName(0), loopType, elements + QLatin1Char(' ') + dlTr("elements")};
    double maxCurrent = 0.0;
    if (withLimits && getMaxLineCurrent(0, &maxCurrent)) {
        const float peak = CurrentCalc::calculateInputCurrent(this).value(CurrentTypePeak, 0.0F);
        parts.append(QString::number(double(peak), 'g', 6) + QLatin1Char('/') +
                     QString::number(maxCurrent, 'g', 6) + QStringLiteral(" mA"));
    }
    return parts.join(QStringLiteral(", "));
}

// For each WZ port of each direct line element, the port is reset to its default mode when its
// main setting is not a property of the catalogue's main mode. Ports whose type has no main mode
// are skipped. Only resets that changed the setting are counted.
int DLPort::acceptSettingsWZPortsOnDLP()
{
    int changed = 0;
    for (AbstractComponent* component : getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(0))) {
        auto* element = dynamic_cast<LineElement*>(component);
        if (!element) {
            continue;
        }
        const ComponentWithPorts::PortsMap ports = element->getWZPorts();
        for (IOPort* port : ports) {
            const ModePropertyId setting = LineElement::wzMainSetting(*port);
            const ComponentsData::ModeRecord* main =
                ComponentsData::ComponentsDatabase::getModesField(port->getComponentType())
                    .getMode(ComponentMode::getMainSetting(port->getComponentType()));
            // A port with NO_PROPERTY is reset too, since the setting test only protects a real
            // property.
            if (!main || (setting != ComponentMode::NO_PROPERTY && main->getProperty(setting))) {
                continue;
            }
            port->setDefaultComponentMode(false, false);
            if (LineElement::wzMainSetting(*port) != setting) {
                ++changed;
            }
        }
    }
    return changed;
}

// ---------------------------------------------------------------------------------------------------------
// Numbers and positions

QVector<int> DLPort::getFreeLeLogicalNumbers(const LineElement* except) const
{
    // Free numbers run up to the current element limit; with an unknown limit that limit is 0.
    return m_topology.freeNumbers(getMaxLineElements(getSystemSymbol(), getComponentType(), getLoopType()),
                                  except);
}

// Only direct line elements are compared, and the element itself is excluded, so keeping its own
// number counts as available.
bool DLPort::isLineElementLogicalNumberAvailable(const LineElement* element, int number) const
{
    for (const AbstractComponent* child : getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(0))) {
        if (child != element && child->getLogicalNumber() == number) {
            return false;
        }
    }
    return true;
}

void DLPort::setLineElementPosition(AbstractComponent* component, int position)
{
    LineTopology::setPosition(component, position);
}

void DLPort::updateLineElementLogicalNumNamePosition(AbstractComponent* component, bool renumber,
                                                     int position, bool onlyMarked, QVector<int>* freeNumbers)
{
    m_topology.updateElement(component, renumber, position, onlyMarked, freeNumbers);
}

void DLPort::updateElementsPositions(bool renumber, bool onlyMarked, QVector<int>* freeNumbers)
{
    // Only a port of SYMBOL has positions to update.
    if (getSymbol() == SYMBOL) {
        m_topology.updatePositions(renumber, onlyMarked, freeNumbers);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Placing an element

ExecutionStatus DLPort::checkNumberOfBranchElements(ExecutionStatus status, ModePropertyId loopType,
                                                    AbstractComponent* previous, const ComponentType& type,
                                                    const ComponentsData::ModesField& modes)
{
    // Symbols of NEVER_ON_BRANCH_GROUP are refused before it is known whether the previous element
    // is on a branch.
    const QVector<Symbol> neverOnBranch = ComponentType::symbolsAssociatedWithPart(NEVER_ON_BRANCH_GROUP);
    if (neverOnBranch.contains(type.getSymbol())) {
        status.setStatus(ExecutionStatus::CannotBeAdded,
                         dlTr("Unable to add %1 to branch").arg(type.getSymbolText()));
        return status;
    }
    auto* previousElement = dynamic_cast<LineElement*>(previous);
    // If the previous element is not a line element or carries no BRANCH_FLAG, the element does
    // not go on a branch and no branch limit applies.
    if (!previousElement || !previousElement->getPositionParam(BRANCH_FLAG).toBool()) {
        return status;
    }
    const QVector<Symbol> neverAdjacent = ComponentType::symbolsAssociatedWithPart(NEVER_ADJACENT_GROUP);
    if (neverAdjacent.contains(previousElement->getSymbol()) || neverAdjacent.contains(type.getSymbol())) {
        status.setStatus(ExecutionStatus::CannotBeAdded, dlTr("Incorrect element type"));
        return status;
    }
    const ComponentsData::ModeRecord* mode = modes.getMode(LOOP_TYPE_MODE);
    const ComponentsData::ModePropertyField* property = mode ? mode->getProperty(loopType) : nullptr;
    bool ok = false;
    // An absent property or a non-numeric MAX_PER_BRANCH_PARAM is reported as a catalogue error.
    const int maxBranch = property ? property->getParamValue(MAX_PER_BRANCH_PARAM).toInt(&ok) : 0;
    if (!ok) {
        status.setStatus(ExecutionStatus::CannotGetFromDB, QStringLiteral("DLMaxBranchElements"));
        return status;
    }
    const QVector<Symbol> callPoints = ComponentType::symbolsAssociatedWithPart(CALL_POINTS_GROUP);
    // The new element counts as a call point when its symbol is in CALL_POINTS_GROUP.
    int calls = callPoints.contains(type.getSymbol()) ? 1 : 0;
    // The branch the previous element is on, westwards from it and eastwards.
    const LineElements branch = m_topology.branchThrough(previousElement);
    const int count = branch.size();
    for (const LineElement* element : branch) {
        calls += callPoints.contains(element->getSymbol()) ? 1 : 0;
    }
    // count excludes the new element, so a branch already at its limit refuses it: with maxBranch
    // 5 and 5 elements on the branch, the sixth is refused.
    if (count >= maxBranch) {
        status.setStatus(ExecutionStatus::LineElementsInBranchExceeded,
                         dlTr("max.:") + QString::number(maxBranch));
        return status;
    }
    // calls equals count + 1 only when the branch and the new element are all call points. With 3
    // on the branch, 2 of them call points, and a new non-call point, calls is 2 and the element
    // is refused; with no call points at all, calls is 0 and it passes.
    if (calls != 0 && calls != count + 1) {
        // A branch with call points holds call points only.
        status.setStatus(ExecutionStatus::CannotBeAdded, dlTr("invalid type"));
        return status;
    }
    // Read only once the branch is known to hold call points only, or none.
    const int maxCalls = property->getParamValue(MAX_CALL_POINTS_PARAM).toInt(&ok);
    if (!ok) {
        status.setStatus(ExecutionStatus::CannotGetFromDB, QStringLiteral("DLMaxBranchCallPoints"));
        return status;
    }
    if (calls > maxCalls) {
        status.setStatus(ExecutionStatus::BEXsInBranchExceeded,
                         dlTr("max MCP's:") + QString::number(maxCalls));
    }
    return status;
}

namespace {

// The catalogue's rules of a line as placing an element asks them: the element itself (protocol, elements
// on the line and in the system, cooperation with the panel, line current, in this order), and the branch
// limits when the element goes on a branch of a loop.
class CatalogueChecks final : public LineTopology::PlacingChecks
{
public:
    // The modes and loop type are taken once here, so every check of one placement uses the loop
    // type the line had when placing began.
    CatalogueChecks(DLPort& line, DLPort::ComponentFamily family, bool skipChecks, bool countNew,
                    bool checkCooperation)
        : m_line(line)
        , m_modes(ComponentsData::ComponentsDatabase::getModesField(line.getComponentType()))
        , m_loopType(line.getLoopType())
        , m_family(family)
        , m_skipChecks(skipChecks)
        , m_countNew(countNew)
        , m_checkCooperation(checkCooperation)
    {
    }

    // skipChecks skips only these element checks, not checkBranch. Each check runs only while the
    // status is still a success, so the first failure is the one returned.
    ExecutionStatus checkElement(ExecutionStatus status, LineElement& element) override
    {
        if (m_skipChecks) {
            return status;
        }
        const ComponentsData::ComponentType type = element.getComponentType();
        status = m_line.checkProtocol(status, type, m_family);
        if (status.isSuccess()) {
            status = m_line.checkMaxElements(status, m_loopType, true, m_countNew);
        }
        if (status.isSuccess() && m_checkCooperation) {
            status = m_line.checkCompatibility(status, type);
        }
        if (status.isSuccess()) {
            // The element is passed as the new component, so its current is counted once even if
            // it is already in the tree.
            status = m_line.checkLineCurrent(status, m_modes, 0.0F, &element, 0);
        }
        return status;
    }

    // Always run, even when element checks are skipped.
    ExecutionStatus checkBranch(ExecutionStatus status, LineElement& previous, LineElement& element) override
    {
        return m_line.checkNumberOfBranchElements(status, m_loopType, &previous, element.getComponentType(),
                                                  m_modes);
    }

private:
    DLPort& m_line;
    const ComponentsData::ModesField& m_modes;
    const DLPort::ModePropertyId m_loopType;
    const DLPort::ComponentFamily m_family;
    const bool m_skipChecks;
    const bool m_countNew;
    const bool m_checkCooperation;
};

} // namespace

// A null element gives back the InProgress status unchanged, and a port other than SYMBOL refuses
// with WrongIOPortType.
ExecutionStatus DLPort::addSubcomponentToDetectionLinePort(ComponentFamily family, LineElement* element,
                                                           const ComponentPosition& position, bool skipChecks,
                                                           bool countNew, bool checkCooperation)
{
    ExecutionStatus status(ExecutionStatus::InProgress);
    if (!element) {
        return status;
    }
    if (getSymbol() != SYMBOL) {
        status.setStatus(ExecutionStatus::WrongIOPortType);
        return status;
    }
    // The topology finds the place and links the element in, asking the catalogue's rules on the way.
    CatalogueChecks checks(*this, family, skipChecks, countNew, checkCooperation);
    status = m_topology.place(status, element, position, checks);
    if (!status.isSuccess()) {
        return status;
    }
    // With manual numbering the element keeps a positive, unused number and otherwise takes the
    // first free one, and positions are updated without renumbering. With automatic numbering the
    // whole line is renumbered.
    if (!m_autoUpdateNumbers) {
        const int number = element->getLogicalNumber();
        if (number <= 0 || !isLineElementLogicalNumberAvailable(element, number)) {
            const QVector<int> free = getFreeLeLogicalNumbers(nullptr);
            if (!free.isEmpty()) {
                element->setLogicalNumber(free.first(), getSystemConfig());
            } else {
                qCWarning(lcModel).noquote()
                    << "No free number left on line" << getKorvanId() << "for" << element->getKorvanId();
            }
        }
        updateElementsPositions(false, false, nullptr);
    } else {
        updateElementsPositions(true, false, nullptr);
    }
    // On success the status carries the placed element.
    status.setComponent(element);
    return status;
}

// ---------------------------------------------------------------------------------------------------------
// Removing an element

ExecutionStatus DLPort::checkDeleteLineElement(const AbstractComponent* child) const
{
    // Only an element of this line that the topology cannot unlink is refused; any other child
    // gives NoError.
    ExecutionStatus status(ExecutionStatus::NoError);
    const auto* element = dynamic_cast<const LineElement*>(child);
    if (element && isOwnElement(element) && !m_topology.canUnlink(*element)) {
        status.setStatus(ExecutionStatus::UnableToDelete,
                         dlTr("Remove the branch at %1 first").arg(element->getKorvanId()));
    }
    return status;
}

bool DLPort::subcomponentCanBeDeleted(const AbstractComponent* child) const
{
    // This line and the port must both allow the deletion.
    return checkDeleteLineElement(child).isSuccess() && IOPort::subcomponentCanBeDeleted(child);
}

void DLPort::cleanUpBeforeDeleteSubcomponent(AbstractComponent* child)
{
    // Forces the next countLineElements to recount, since the child is still counted at this
    // point.
    m_countedAt = -1;
    auto* element = dynamic_cast<LineElement*>(child);
    // A child that is not an element of this line is only dropped from the wired list before the
    // port's own cleanup.
    if (!element || !isOwnElement(element)) {
        removeWiredComponent(child);
        IOPort::cleanUpBeforeDeleteSubcomponent(child);
        return;
    }
    // Unlinked before the port's cleanup, while the element is still a subcomponent.
    m_topology.unlink(*element);
    IOPort::cleanUpBeforeDeleteSubcomponent(child);
    // The element is no longer reached along the line: positions are counted without it.
    updateElementsPositions(m_autoUpdateNumbers, false, nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Repair after loading

int DLPort::repairDetectionLine()
{
    // The count cache and the positions are renewed only when the repair changed something, and
    // numbers are kept.
    const int changes = m_topology.repair();
    if (changes > 0) {
        m_countedAt = -1;
        updateElementsPositions(false, false, nullptr);
    }
    return changes;
}

int DLPort::settleLinksAfterLoad()
{
    // The cycles first, so that each dropped link is named as such; the repair then finds the line intact
    // or mends what the cycles left (an element whose west link pointed into the cycle).
    const int dropped = m_topology.dropEastCycles();
    const int repaired = m_topology.repair();
    if (dropped + repaired > 0) {
        m_countedAt = -1;
        updateElementsPositions(false, false, nullptr);
    }
    return dropped + repaired;
}

} // namespace Hardware
