#include "dlport.h"

#include "lineelement.h"
#include <components/hardware/currentcalc.h>
#include <components/ports/componentwithports.h>
#include <components/records/deserializationhelper.h>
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
#include <QSet>
#include <QtDebug>

#include <algorithm>
#include <climits>

namespace Hardware {

const QString DLPort::JSON_KV_ID = QStringLiteral("kvId");

namespace {

using Symbol = AbstractComponent::Symbol;
using ModeId = AbstractComponent::ModeId;
using ModePropertyId = AbstractComponent::ModePropertyId;

const char* const TR_CONTEXT = "Hardware::DLPort";

constexpr Version DLPORT_VERSION(2, 0);
// The port part of a record written by this class carries no wired list of its own; it is laid out as
// a 1.1 port record.
constexpr Version PORT_PART_VERSION(1, 1);
// A binary record never lists more wired components than this.
constexpr qint32 MAX_WIRED_IN_RECORD = 0xFFFF;

QString dlTr(const char* text)
{
    return QCoreApplication::translate(TR_CONTEXT, text);
}

// The modes a line setting brings along: property -> mode (related property -1), and property with a
// related property of a group -> mode.
struct RelatedMode
{
    ModePropertyId property;
    QVector<ModePropertyId> related; // empty: asked with related property -1
    ModeId mode;
};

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

// components ordered by their position on the line (parameter 8), those without one last; the
// components themselves are not touched.
QVector<AbstractComponent*> sortedByPosition(QVector<AbstractComponent*> components)
{
    const auto key = [](const AbstractComponent* component) {
        bool ok = false;
        const int position = component->getPositionParam(DLPort::POSITION).toInt(&ok);
        return ok ? position : INT_MAX;
    };
    std::stable_sort(
        components.begin(), components.end(),
        [&key](const AbstractComponent* a, const AbstractComponent* b) { return key(a) < key(b); });
    return components;
}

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

DLPort::DLPort(const QString& id, Symbol symbol, AbstractComponent* parent)
    : IOPort(DLPORT_VERSION, id, symbol, parent)
{
}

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
    QVector<AbstractComponent*> live;
    live.reserve(m_wired.size());
    for (const QWeakPointer<AbstractComponent>& wired : m_wired) {
        if (const QSharedPointer<AbstractComponent> component = wired.toStrongRef()) {
            live.append(component.data());
        }
    }
    return live;
}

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
    const QSharedPointer<AbstractComponent> owned = component->getQsp();
    if (!owned) {
        qCWarning(lcModel).noquote() << "Line" << getKorvanId() << "cannot wire" << component->getKorvanId()
                                     << ": it has no owner";
        return false;
    }
    m_wired.append(owned.toWeakRef());
    return true;
}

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

bool DLPort::isOwnElement(const AbstractComponent* component) const
{
    return component && component != this && component->getPart() == LINE_ELEMENT_PART &&
           component->getParentComponent() == this;
}

// ---------------------------------------------------------------------------------------------------------
// Line settings and catalogue limits

AbstractComponent::ModePropertyId DLPort::getProtocol() const
{
    return getComponentModePropertyId(PROTOCOL_MODE);
}

QString DLPort::getProtocolNumberName(ModePropertyId protocol) const
{
    const ModePropertyId asked = protocol == 0 ? getProtocol() : protocol;
    return protocolNames().value(asked, QStringLiteral("-?-"));
}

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
    const AbstractComponent* system = getParentComponent(SYSTEM_PART, false);
    return system ? system->getComponentType().getFamily() : 0;
}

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
    const Symbol limitsSymbol = limitsOf.isValid() ? limitsOf.toInt() : systemSymbol;
    bool ok = false;
    const int max =
        property->getParamValue(MAX_ELEMENTS_PARAM).toMap().value(QString::number(limitsSymbol)).toInt(&ok);
    return ok && max > 0 ? max : 0;
}

const ComponentsData::ModePropertyField* DLPort::loopTypeProperty(ModePropertyId loopType) const
{
    const ComponentsData::ModeRecord* mode =
        ComponentsData::ComponentsDatabase::getModesField(getComponentType()).getMode(LOOP_TYPE_MODE);
    return mode ? mode->getProperty(loopType) : nullptr;
}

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
    if (!ComponentType::worksOnProtocol(type, getProtocol(), family)) {
        status.setStatus(ExecutionStatus::BadProtocol, type.getSymbolText() + QStringLiteral(" (") +
                                                           getProtocolNumberName(0) + QLatin1Char(')'));
    }
    return status;
}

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
    const int limit = max + (countNew ? 1 : 0);
    if (limit < count) {
        status.setStatus(ExecutionStatus::LineElementsNumberExceeded,
                         dlTr("max.:") + QLatin1Char(' ') + QString::number(limit));
    }
    return status;
}

ExecutionStatus DLPort::checkCompatibility(ExecutionStatus status, const ComponentType& type)
{
    const AbstractComponent* system = getParentComponent(SYSTEM_PART, false);
    if (system && !type.hasCooperationWith(system->getComponentType().getFamily())) {
        status.setStatus(ExecutionStatus::ComponentsDoNotCooperate,
                         type.getSymbolText() + QStringLiteral(", ") +
                             system->getComponentType().getSymbolText());
    }
    return status;
}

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

ExecutionStatus DLPort::componentModeIsAvailable(ModeId mode, ModePropertyId property, const QVariant& value)
{
    Q_UNUSED(value)
    return checkMode(mode, property);
}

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
    return getComponentName() + QStringLiteral(" [") + QString::number(getLogicalNumber()) + QLatin1Char(']');
}

void DLPort::setDefaultLineName()
{
    setComponentName(dlTr("Line") + QStringLiteral("%1").arg(getLogicalNumber(), 3, 10, QLatin1Char('0')),
                     true);
}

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
        if (owner->getPortNum(getSymbol(), this) == ComponentWithPorts::NOT_INDEXED) {
            const int index = owner->highestPortNumber(getSymbol()) + 1;
            if (index > 0xFFFF || !owner->insertPort(getSymbol(), static_cast<quint16>(index), this)) {
                qCWarning(lcModel).noquote() << "Line" << getKorvanId() << "is not indexed by its module";
            }
        }
    }
    setDefaultLineName();
}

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
    out << qint32(m_wired.size());
    for (const QWeakPointer<AbstractComponent>& wired : m_wired) {
        const QSharedPointer<AbstractComponent> component = wired.toStrongRef();
        out << (component ? component->getKorvanId() : ComponentsData::ComponentId::NO_ID);
    }
    IOPort::serialize(out);
}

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
    IOPort::deserialize(in, PORT_PART_VERSION);
}

void DLPort::convertToJson(QJsonObject& obj) const
{
    QJsonArray wired;
    for (const AbstractComponent* component : getWiredComponents()) {
        wired.append(QJsonObject{{JSON_KV_ID, component->getKorvanId()}});
    }
    obj.insert(JSON_WIRED_COMPS, wired);
    IOPort::convertToJson(obj);
}

void DLPort::parseFromJson(const QJsonObject& obj, const Version& version, DeserializationHelper* helper)
{
    clearWiredComponents();
    if (version >= DLPORT_VERSION && helper) {
        for (const QJsonValue& value : obj.value(JSON_WIRED_COMPS).toArray()) {
            const QString id = value.toObject().value(JSON_KV_ID).toString();
            if (!id.isEmpty()) {
                helper->append(this, FieldWiredComponents, id);
            }
        }
    }
    // The port reader hands the same list over again for documents of minor version 0; the resolution
    // wires each element once.
    IOPort::parseFromJson(obj, version, helper);
}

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
    if (config->getDetectionLineNumber(this) == 0) {
        // A line without a number yet counts as well.
        used += countLineElements();
    }
    return system->getConst(ConstMaxLineElementsInSystem) - used;
}

int DLPort::getNumberOfLineElementsToAdd() const
{
    const int max = getMaxLineElements(getSystemSymbol(), getComponentType(), getLoopType());
    return max == 0 ? 0 : max - countSubcomponents(LINE_ELEMENT_PART, false);
}

// ---------------------------------------------------------------------------------------------------------
// Changes of the line settings

ExecutionStatus DLPort::checkLineElementsTopology(ExecutionStatus status, ModePropertyId newLoopType)
{
    const int max = getMaxLineElements(getSystemSymbol(), getComponentType(), newLoopType);
    if (max == 0) {
        status.setStatus(ExecutionStatus::CannotGetFromDB, QStringLiteral("DLMaxLineElements"));
        return status;
    }
    const QVector<AbstractComponent*> elements = getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(0));
    const QString tooMany = dlTr("max. line elements:") + QLatin1Char(' ') + QString::number(max);
    if (newLoopType == OPEN_LINE) {
        for (const AbstractComponent* element : elements) {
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
    for (const AbstractComponent* element : sortedByPosition(refused)) {
        texts.append(QStringLiteral("L%1/E%2 (").arg(getLogicalNumber()).arg(element->getLogicalNumber()) +
                     element->getComponentType().getSymbolText() + QLatin1Char(')'));
    }
    status.setStatus(ExecutionStatus::BadProtocol);
    status.appendNote(texts.join(QStringLiteral(", ")));
    return status;
}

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
// Walks along the line

int DLPort::walkBound() const
{
    // No walk visits more elements than the line holds (inner elements included).
    return countLineElements() + 1;
}

LineElement* DLPort::eastWithFlag(const LineElement* element, Location flag)
{
    if (!element) {
        return nullptr;
    }
    for (AbstractComponent* east : element->getEastComponents(flag)) {
        if (auto* next = dynamic_cast<LineElement*>(east)) {
            return next;
        }
    }
    return nullptr;
}

namespace {

// The visited set of one walk: a component met a second time ends the walk with a critical message.
class Walk
{
public:
    Walk(const DLPort& line, int bound)
        : m_line(line)
        , m_bound(bound)
    {
    }

    // Whether the walk may go on to component.
    bool enter(const AbstractComponent* component)
    {
        if (!component) {
            return false;
        }
        if (m_visited.contains(component) || m_visited.size() >= m_bound) {
            qCCritical(lcModel).noquote()
                << "Detection line" << m_line.getKorvanId() << "links back to" << component->getKorvanId()
                << "; the walk along the line stops there";
            return false;
        }
        m_visited.insert(component);
        return true;
    }

private:
    const DLPort& m_line;
    int m_bound;
    QSet<const AbstractComponent*> m_visited;
};

} // namespace

LineElement* DLPort::firstWiredElement() const
{
    for (AbstractComponent* wired : getWiredComponents()) {
        if (auto* element = dynamic_cast<LineElement*>(wired); element && isOwnElement(element)) {
            return element;
        }
    }
    return nullptr;
}

AbstractComponent::Location DLPort::mainFlag(ModePropertyId loopType)
{
    return loopType == OPEN_LINE ? BRANCH_FLAG : LOOP_FLAG;
}

AbstractComponent* DLPort::getLastLineElement(ModePropertyId loopType) const
{
    LineElement* current = getSymbol() == SYMBOL ? firstWiredElement() : nullptr;
    if (!current) {
        return const_cast<DLPort*>(this);
    }
    Walk walk(*this, walkBound());
    walk.enter(current);
    const Location flag = mainFlag(loopType);
    for (LineElement* next = eastWithFlag(current, flag); next && walk.enter(next);
         next = eastWithFlag(current, flag)) {
        current = next;
    }
    return current;
}

DLPort::LineElements DLPort::getLineElementsOnLoop() const
{
    LineElements chain;
    Walk walk(*this, walkBound());
    const Location flag = mainFlag(getLoopType());
    for (LineElement* element = firstWiredElement(); walk.enter(element);
         element = eastWithFlag(element, flag)) {
        chain.append(element);
    }
    return chain;
}

DLPort::LineElements DLPort::elementsInLineOrder(bool withInner) const
{
    LineElements order;
    Walk walk(*this, walkBound());
    const ModePropertyId loopType = getLoopType();
    const Location flag = mainFlag(loopType);
    const ComponentsData::VirtualBranchesField branches =
        ComponentsData::ComponentsDatabase::getFieldValue(getComponentType(),
                                                          ComponentsData::ComponentRecord::VIRTUAL_BRANCHES)
            .value<ComponentsData::VirtualBranchesField>();
    const auto visit = [&](LineElement* element) {
        order.append(element);
        if (withInner && branches.contains(element->getComponentType())) {
            for (AbstractComponent* inner :
                 sortedByPosition(element->getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(0)))) {
                if (auto* innerElement = dynamic_cast<LineElement*>(inner);
                    innerElement && walk.enter(inner)) {
                    order.append(innerElement);
                }
            }
        }
    };
    for (LineElement* element = firstWiredElement(); walk.enter(element);
         element = eastWithFlag(element, flag)) {
        visit(element);
        if (flag == BRANCH_FLAG) {
            continue;
        }
        // The branch that starts at this element, element after element.
        for (LineElement* branch = eastWithFlag(element, BRANCH_FLAG); walk.enter(branch);
             branch = eastWithFlag(branch, BRANCH_FLAG)) {
            visit(branch);
        }
    }
    return order;
}

int DLPort::getNumberOfWiredLineElements() const
{
    return elementsInLineOrder(false).size();
}

// ---------------------------------------------------------------------------------------------------------
// Elements

LineElement* DLPort::getLineElement(int logicalNumber) const
{
    for (AbstractComponent* child : getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(0))) {
        if (child->getLogicalNumber() == logicalNumber) {
            return dynamic_cast<LineElement*>(child);
        }
    }
    return nullptr;
}

DLPort::LineElements DLPort::toElements(const QVector<AbstractComponent*>& components)
{
    LineElements elements;
    elements.reserve(components.size());
    for (AbstractComponent* component : components) {
        if (auto* element = dynamic_cast<LineElement*>(component)) {
            elements.append(element);
        }
    }
    return elements;
}

DLPort::LineElements DLPort::getLineElementsSortedByPos(bool withInner) const
{
    LineElements result;
    getDLPElementsSortedByPos(&result, withInner);
    return result;
}

void DLPort::getDLPElementsSortedByPos(LineElements* result, bool withInner) const
{
    if (!result) {
        return;
    }
    QVector<AbstractComponent*> all = getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(0));
    if (withInner) {
        all += virtualBranchInnerElements(ComponentType());
    }
    *result = toElements(sortedByPosition(all));
}

DLPort::LineElements DLPort::getLineElementsSortedByName(bool withInner) const
{
    QVector<AbstractComponent*> all = getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(0));
    if (withInner) {
        all += virtualBranchInnerElements(ComponentType());
    }
    std::stable_sort(all.begin(), all.end(), [](const AbstractComponent* a, const AbstractComponent* b) {
        return a->getComponentName() < b->getComponentName();
    });
    return toElements(all);
}

DLPort::LineElements DLPort::getVirtualBranchesElements(const ComponentType& type) const
{
    return toElements(virtualBranchInnerElements(type));
}

int DLPort::validateOpenElementsNumberWarning() const
{
    if (getLoopType() != OPEN_LINE) {
        return 0;
    }
    bool ok = false;
    const int limit = loopTypeParam(OPEN_LINE, OPEN_LINE_WARNING_PARAM, &ok);
    return ok && getNumberOfWiredLineElements() > limit ? limit : 0;
}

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
    const int max = getMaxLineElements(getSystemSymbol(), getComponentType(), getLoopType());
    if (max <= 0) {
        return {};
    }
    QVector<bool> taken(max + 1, false);
    int last = 1;
    for (const LineElement* element : orderedElementsForNumbers()) {
        const int number = element->getLogicalNumber();
        if (element == except || number <= 0) {
            continue;
        }
        if (number <= max) {
            taken[number] = true;
        }
        last = number;
    }
    QVector<int> free;
    QVector<int> below;
    for (int number = 1; number <= max; ++number) {
        if (!taken.at(number)) {
            (number >= last ? free : below).append(number);
        }
    }
    // The numbers from the head (the first free number at or above the last element's) upwards, then
    // those below it; all ascending when none lies at or above it.
    return free + below;
}

DLPort::LineElements DLPort::orderedElementsForNumbers() const
{
    // The elements along the line, then those the walk does not reach, by position.
    LineElements order = elementsInLineOrder(true);
    const QSet<const LineElement*> reached(order.cbegin(), order.cend());
    QVector<AbstractComponent*> rest;
    for (AbstractComponent* child : getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(0))) {
        if (!reached.contains(dynamic_cast<LineElement*>(child))) {
            rest.append(child);
        }
    }
    return order + toElements(sortedByPosition(rest));
}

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
    if (component) {
        component->setPositionParam(POSITION, position);
    }
}

void DLPort::updateLineElementLogicalNumNamePosition(AbstractComponent* component, bool renumber,
                                                     int position, bool onlyMarked, QVector<int>* freeNumbers)
{
    if (!component) {
        return;
    }
    if (renumber && onlyMarked) {
        renumber = component->hasPositionParam(RENUMBER_MARK);
        component->removePositionParam(RENUMBER_MARK);
    }
    if (renumber) {
        SystemConfig* config = getSystemConfig();
        if (!freeNumbers) {
            component->setLogicalNumber(position, config);
        } else if (freeNumbers->removeOne(component->getLogicalNumber())) {
            // The element keeps its number.
        } else if (!freeNumbers->isEmpty()) {
            component->setLogicalNumber(freeNumbers->takeFirst(), config);
        } else {
            qCWarning(lcModel).noquote()
                << "No free number left on line" << getKorvanId() << "for" << component->getKorvanId()
                << "; it keeps" << component->getLogicalNumber();
        }
    }
    setLineElementPosition(component, position);
}

void DLPort::updateElementsPositions(bool renumber, bool onlyMarked, QVector<int>* freeNumbers)
{
    if (getSymbol() != SYMBOL || !firstWiredElement()) {
        return;
    }
    int position = 0;
    for (LineElement* element : elementsInLineOrder(true)) {
        updateLineElementLogicalNumNamePosition(element, renumber, ++position, onlyMarked, freeNumbers);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Placing an element

void DLPort::setPreviousAndNextLineElement(int positionNumber, AbstractComponent** previous,
                                           AbstractComponent** next) const
{
    // The element now at that position moves east of the new one.
    for (LineElement* element : elementsInLineOrder(false)) {
        if (element->getPositionParam(POSITION).toInt() == positionNumber) {
            AbstractComponent* west = element->getWestComponent();
            if (west == this || isOwnElement(west)) {
                *previous = west;
                *next = element;
            }
            return;
        }
    }
}

ExecutionStatus DLPort::setPrevAndNextComp(ExecutionStatus status, LineElement* element,
                                           ComponentPosition* position, ModePropertyId loopType,
                                           AbstractComponent** previous, AbstractComponent** next) const
{
    const QString previousId = position->getParamValue(PREVIOUS_ID).toString();
    const QString nextId = position->getParamValue(NEXT_ID).toString();
    const bool branch = position->getParamValue(BRANCH_FLAG).toBool();
    if (previousId.isEmpty()) {
        bool ok = false;
        const int number = position->getParamValue(POSITION).toInt(&ok);
        if (position->hasParam(POSITION) && ok) {
            setPreviousAndNextLineElement(number, previous, next);
        }
        if (!*previous) {
            *previous = getLastLineElement(loopType);
            *next = nullptr;
        }
    } else if (previousId == getKorvanId() && firstWiredElement() && nextId.isEmpty()) {
        status.setStatus(ExecutionStatus::WrongLocation, previousId);
        return status;
    } else {
        AbstractComponent* wanted = getSubcomponent(previousId);
        if (wanted == element) {
            status.setStatus(ExecutionStatus::WrongLocation, previousId);
            return status;
        }
        if (!isOwnElement(wanted)) {
            *previous = const_cast<DLPort*>(this);
            if (!branch && nextId.isEmpty()) {
                *next = firstWiredElement();
            }
        } else {
            *previous = wanted;
            auto* previousElement = dynamic_cast<LineElement*>(wanted);
            if (!branch && nextId.isEmpty() && previousElement) {
                *next = eastWithFlag(previousElement, LOOP_FLAG);
                if (!*next) {
                    *next = eastWithFlag(previousElement, BRANCH_FLAG);
                }
            }
        }
    }
    if (!*next && !nextId.isEmpty()) {
        AbstractComponent* wanted = getSubcomponent(nextId);
        if (!isOwnElement(wanted) || wanted == element) {
            status.setStatus(ExecutionStatus::WrongLocation, nextId);
            return status;
        }
        *next = wanted;
    }
    // The next component must follow the previous one, or the links would cross.
    if (*next && *previous) {
        const auto* previousElement = dynamic_cast<const LineElement*>(*previous);
        const bool follows =
            *previous == this
                ? getWiredComponents().contains(*next)
                : previousElement && previousElement->getEastComponents(ALL_EAST).contains(*next);
        if (!follows) {
            status.setStatus(ExecutionStatus::WrongLocation, nextId);
        }
    }
    return status;
}

ExecutionStatus DLPort::checkNumberOfBranchElements(ExecutionStatus status, ModePropertyId loopType,
                                                    AbstractComponent* previous, const ComponentType& type,
                                                    const ComponentsData::ModesField& modes)
{
    const QVector<Symbol> neverOnBranch = ComponentType::symbolsAssociatedWithPart(NEVER_ON_BRANCH_GROUP);
    if (neverOnBranch.contains(type.getSymbol())) {
        status.setStatus(ExecutionStatus::CannotBeAdded,
                         dlTr("Unable to add %1 to branch").arg(type.getSymbolText()));
        return status;
    }
    auto* previousElement = dynamic_cast<LineElement*>(previous);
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
    const int maxBranch = property ? property->getParamValue(MAX_PER_BRANCH_PARAM).toInt(&ok) : 0;
    if (!ok) {
        status.setStatus(ExecutionStatus::CannotGetFromDB, QStringLiteral("DLMaxBranchElements"));
        return status;
    }
    const QVector<Symbol> callPoints = ComponentType::symbolsAssociatedWithPart(CALL_POINTS_GROUP);
    int calls = callPoints.contains(type.getSymbol()) ? 1 : 0;
    int count = 0;
    Walk walk(*this, walkBound());
    // Westwards from the previous element over the branch, then eastwards from it.
    for (LineElement* element = previousElement;
         element && element->getPositionParam(BRANCH_FLAG).toBool() && walk.enter(element);
         element = dynamic_cast<LineElement*>(element->getWestComponent())) {
        ++count;
        calls += callPoints.contains(element->getSymbol()) ? 1 : 0;
    }
    for (LineElement* element = eastWithFlag(previousElement, BRANCH_FLAG); walk.enter(element);
         element = eastWithFlag(element, BRANCH_FLAG)) {
        ++count;
        calls += callPoints.contains(element->getSymbol()) ? 1 : 0;
    }
    if (count >= maxBranch) {
        status.setStatus(ExecutionStatus::LineElementsInBranchExceeded,
                         dlTr("max.:") + QString::number(maxBranch));
        return status;
    }
    if (calls != 0 && calls != count + 1) {
        // A branch with call points holds call points only.
        status.setStatus(ExecutionStatus::CannotBeAdded, dlTr("invalid type"));
        return status;
    }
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
    if (!isOwnElement(element)) {
        status.setStatus(ExecutionStatus::WrongLocation, element->getKorvanId());
        return status;
    }
    if (element->getWestComponent() || !element->getEastComponents(ALL_EAST).isEmpty() ||
        getWiredComponents().contains(element)) {
        // An element already on the line is not placed a second time.
        status.setStatus(ExecutionStatus::ComponentAlreadyExists, element->getKorvanId());
        return status;
    }
    const ComponentsData::ModesField& modes =
        ComponentsData::ComponentsDatabase::getModesField(getComponentType());
    const ModePropertyId loopType = getLoopType();
    const ComponentType type = element->getComponentType();
    if (!skipChecks) {
        status = checkProtocol(status, type, family);
        if (status.isSuccess()) {
            status = checkMaxElements(status, loopType, true, countNew);
        }
        if (status.isSuccess() && checkCooperation) {
            status = checkCompatibility(status, type);
        }
        if (status.isSuccess()) {
            status = checkLineCurrent(status, modes, 0.0F, element, 0);
        }
        if (!status.isSuccess()) {
            return status;
        }
    }
    ComponentPosition place = position;
    AbstractComponent* previous = nullptr;
    AbstractComponent* next = nullptr;
    status = setPrevAndNextComp(status, element, &place, loopType, &previous, &next);
    if (!status.isSuccess()) {
        return status;
    }
    if (!previous) {
        status.setStatus(ExecutionStatus::InternalError, QStringLiteral("no previous component"));
        return status;
    }
    auto* previousElement = dynamic_cast<LineElement*>(previous);
    auto* nextElement = dynamic_cast<LineElement*>(next);
    if (previous != this && !previousElement) {
        status.setStatus(ExecutionStatus::PreviousElementIsNotLineElement, previous->getKorvanId());
        return status;
    }
    // The flag the element takes (0: none).
    Location flag = 0;
    if (loopType == OPEN_LINE) {
        if (previousElement && !next && eastWithFlag(previousElement, BRANCH_FLAG)) {
            status.setStatus(ExecutionStatus::WrongLocationSecondBranch, previous->getKorvanId());
            return status;
        }
        flag = BRANCH_FLAG;
    } else if (next) {
        flag = next->getPositionParam(BRANCH_FLAG).toBool() ? BRANCH_FLAG
               : next->getPositionParam(LOOP_FLAG).toBool() ? LOOP_FLAG
                                                            : 0;
    } else if (!previousElement) {
        flag = LOOP_FLAG;
    } else {
        if (eastWithFlag(previousElement, BRANCH_FLAG)) {
            status.setStatus(ExecutionStatus::WrongLocationSecondBranch, previous->getKorvanId());
            return status;
        }
        if (!eastWithFlag(previousElement, LOOP_FLAG)) {
            // The end of its chain: the element continues it.
            flag = previousElement->getPositionParam(BRANCH_FLAG).toBool() ? BRANCH_FLAG : LOOP_FLAG;
        } else {
            flag = BRANCH_FLAG;
        }
    }
    // Every element that ends up on a branch of a loop counts against the branch limits.
    if (loopType != OPEN_LINE && previousElement && flag == BRANCH_FLAG) {
        status = checkNumberOfBranchElements(status, loopType, previous, type, modes);
        if (!status.isSuccess()) {
            return status;
        }
    }
    if (previousElement) {
        const int eastAfter = previousElement->getEastComponents(ALL_EAST).size() - (next ? 1 : 0) + 1;
        if (eastAfter > previousElement->getMaxEastComponents()) {
            status.setStatus(ExecutionStatus::WrongLocationSecondBranch, previous->getKorvanId());
            return status;
        }
    }

    // Nothing was refused: the element is linked in.
    place.removeParam(LOOP_FLAG);
    place.removeParam(BRANCH_FLAG);
    if (flag != 0) {
        place.insertParam(flag, true);
    }
    element->setPosition(place);
    element->clearEastComponents();
    element->setWestComponent(previous);
    if (previous == this) {
        clearWiredComponents();
        addWiredComponent(element);
    } else {
        if (next) {
            previousElement->removeEastComponent(next);
        }
        previousElement->addEastComponent(element);
    }
    if (next) {
        if (nextElement) {
            nextElement->setWestComponent(element);
        }
        element->addEastComponent(next);
    }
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
    status.setComponent(element);
    return status;
}

// ---------------------------------------------------------------------------------------------------------
// Removing an element

ExecutionStatus DLPort::checkDeleteLineElement(const AbstractComponent* child) const
{
    ExecutionStatus status(ExecutionStatus::NoError);
    const auto* element = dynamic_cast<const LineElement*>(child);
    if (!element || !isOwnElement(element)) {
        return status;
    }
    const QVector<AbstractComponent*> easts = element->getEastComponents(ALL_EAST);
    const AbstractComponent* west = element->getWestComponent();
    const auto* westElement = dynamic_cast<const LineElement*>(west);
    // The west neighbour takes over the east neighbours: it keeps at most two east links and one branch,
    // and the port starts one chain only.
    int total = easts.size();
    int branches = 0;
    for (const AbstractComponent* east : easts) {
        branches += east->getPositionParam(BRANCH_FLAG).toBool() && getLoopType() != OPEN_LINE ? 1 : 0;
    }
    if (westElement) {
        for (const AbstractComponent* east : westElement->getEastComponents(ALL_EAST)) {
            if (east == element) {
                continue;
            }
            ++total;
            branches += east->getPositionParam(BRANCH_FLAG).toBool() && getLoopType() != OPEN_LINE ? 1 : 0;
        }
    }
    const bool fits = westElement ? total <= westElement->getMaxEastComponents() && branches <= 1
                                  : west != this || easts.size() <= 1;
    if (!fits) {
        status.setStatus(ExecutionStatus::UnableToDelete,
                         dlTr("Remove the branch at %1 first").arg(element->getKorvanId()));
    }
    return status;
}

bool DLPort::subcomponentCanBeDeleted(const AbstractComponent* child) const
{
    return checkDeleteLineElement(child).isSuccess() && IOPort::subcomponentCanBeDeleted(child);
}

void DLPort::cleanUpBeforeDeleteSubcomponent(AbstractComponent* child)
{
    m_countedAt = -1;
    auto* element = dynamic_cast<LineElement*>(child);
    if (!element || !isOwnElement(element)) {
        removeWiredComponent(child);
        IOPort::cleanUpBeforeDeleteSubcomponent(child);
        return;
    }
    const QVector<AbstractComponent*> easts = element->getEastComponents(ALL_EAST);
    AbstractComponent* west = element->getWestComponent();
    auto* westElement = dynamic_cast<LineElement*>(west);
    const bool wired = getWiredComponents().contains(element);
    removeWiredComponent(element);
    if (westElement) {
        westElement->removeEastComponent(element);
    }
    for (AbstractComponent* east : easts) {
        bool linked = false;
        if (westElement) {
            linked = westElement->addEastComponent(east);
        } else if (west == this || wired) {
            linked = addWiredComponent(east);
        }
        if (!linked) {
            qCCritical(lcModel).noquote() << "Line" << getKorvanId() << ": element" << east->getKorvanId()
                                          << "loses its place on the line with" << element->getKorvanId();
        }
        if (auto* eastElement = dynamic_cast<LineElement*>(east)) {
            eastElement->setWestComponent(linked ? (westElement ? west : this) : nullptr);
        }
    }
    element->clearEastComponents();
    element->setWestComponent(nullptr);
    IOPort::cleanUpBeforeDeleteSubcomponent(child);
    // The element is no longer reached along the line: positions are counted without it.
    updateElementsPositions(m_autoUpdateNumbers, false, nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Repair after loading

int DLPort::repairDetectionLine()
{
    int changes = 0;
    const QVector<AbstractComponent*> children = getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(0));
    // Wired components that are not elements of this line, and links to components outside the line or to
    // the element itself, are dropped.
    for (AbstractComponent* wired : getWiredComponents()) {
        if (!isOwnElement(wired)) {
            removeWiredComponent(wired);
            ++changes;
        }
    }
    for (AbstractComponent* child : children) {
        auto* element = dynamic_cast<LineElement*>(child);
        if (!element) {
            continue;
        }
        for (AbstractComponent* east : element->getEastComponents(ALL_EAST)) {
            if (east == element || !isOwnElement(east)) {
                element->removeEastComponent(east);
                ++changes;
            }
        }
        AbstractComponent* west = element->getWestComponent();
        if (west && west != this && (west == element || !isOwnElement(west))) {
            element->setWestComponent(nullptr);
            ++changes;
        }
    }
    // Along the line from the port: a link back to an element already met is dropped, and every element
    // met takes the element it was reached from as its west component.
    QSet<const AbstractComponent*> met;
    QVector<QPair<AbstractComponent*, LineElement*>> pending; // (west, element)
    for (AbstractComponent* wired : getWiredComponents()) {
        if (auto* element = dynamic_cast<LineElement*>(wired)) {
            pending.append(qMakePair(static_cast<AbstractComponent*>(this), element));
        }
    }
    // A queue read by index: every element is taken once, whatever the length of the line.
    for (int next = 0; next < pending.size(); ++next) {
        const QPair<AbstractComponent*, LineElement*> step = pending.at(next);
        LineElement* element = step.second;
        if (met.contains(element)) {
            if (auto* westElement = dynamic_cast<LineElement*>(step.first)) {
                westElement->removeEastComponent(element);
            } else {
                removeWiredComponent(element);
            }
            qCCritical(lcModel).noquote()
                << "Line" << getKorvanId() << ": link back to" << element->getKorvanId() << "dropped";
            ++changes;
            continue;
        }
        met.insert(element);
        if (element->getWestComponent() != step.first) {
            element->setWestComponent(step.first);
            ++changes;
        }
        for (AbstractComponent* east : element->getEastComponents(ALL_EAST)) {
            if (auto* eastElement = dynamic_cast<LineElement*>(east)) {
                pending.append(qMakePair(static_cast<AbstractComponent*>(element), eastElement));
            }
        }
    }
    if (changes > 0) {
        m_countedAt = -1;
        updateElementsPositions(false, false, nullptr);
    }
    return changes;
}

} // namespace Hardware
