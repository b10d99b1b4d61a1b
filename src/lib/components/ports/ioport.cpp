#include "ioport.h"

#include "componentwithports.h"
#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/records/deserializationhelper.h>
#include <components/records/projecthelper.h>
#include <components/system/systemconfig.h>
#include <components/tree/modellogging.h>

#include <catalogue.h>
#include <componentmode.h>
#include <componentsdatabase.h>
#include <zt7tools.h>

#include <QDataStream>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonObject>
#include <QtDebug>

namespace Hardware {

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

constexpr Part PART_MODULE = 96;
constexpr Part PART_SUBMODULE = 97;
constexpr Part PART_POWER_MODULE = 129;
constexpr Part PART_LINE_ELEMENT = 176;
constexpr Part PART_SYSTEM = 16;

constexpr Symbol UNIVERSAL_PORT = 4218;
constexpr Symbol LS_OUTPUT = 4259;
constexpr Symbol CONVENTIONAL_LINE = 4209;
constexpr Symbol WZ_OUTPUT = 4269;

constexpr ModeId FUNCTION_MODE = 4;
constexpr ModePropertyId FUNCTION_INPUT = 12289;
constexpr ModePropertyId FUNCTION_OUTPUT = 12290;
constexpr ModeId ZONE_MODE = 18;
constexpr ModePropertyId IN_ZONE = 260;
constexpr ModePropDetailId ZONE_DETAIL = 776;
constexpr ModePropDetailId NUMBER_IN_ZONE_DETAIL = 777;
constexpr ModePropertyId NOT_IN_ZONE = 257;
constexpr ModePropDetailId ZONE_FLAG_DETAIL = 768;
constexpr ModeId OUTPUT_MODE = 21;
constexpr ModeId USE_MODE = 25;
constexpr ModePropertyId USE_MODE_USED = 3;
constexpr ModeId SUPPLY_MODE = 111;

constexpr Version NEW_PORT_VERSION(1, 1);

constexpr Symbol SOUNDER_PORT = 4288;
constexpr ModeId WZ_MODE = 22;
constexpr ModePropertyId WZ_DRIVES_SOUNDER = 1285;
constexpr ModeId SOUNDER_MODE = 108;
constexpr ModePropertyId SOUNDER_GROUP_PROPERTY = 21;
constexpr ModePropDetailId GROUP_DETAIL = 520;
constexpr unsigned short NO_GROUP_ASKED = 65535;

// An integer setting value; false for a missing value or one that is not a number.
bool toGroup(const QVariant& value, int* group)
{
    bool ok = false;
    const int number = value.toInt(&ok);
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

IOPort::IOPort(const Version& version, const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(version, id, QString(), PART, symbol, parent)
{
}

IOPort::IOPort(const IOPort& other, ComponentModeHelper* helper, AbstractComponent* newParent)
    : AbstractComponent(other, helper, newParent)
    , m_logicalNumber(other.m_logicalNumber)
    , m_qtHalmarId(other.m_qtHalmarId)
{
}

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
    AbstractComponent::createMementoSecondStep(root, parentCopy);
}

void IOPort::setLogicalNumber(int n, SystemConfig* systemConfig)
{
    Q_UNUSED(systemConfig)
    ComponentWithPorts* owner = getPortOwner();
    if (!owner) {
        m_logicalNumber = n;
        return;
    }
    const int indexed = owner->getPortNum(getSymbol(), this);
    if (n == NO_NUMBER) {
        if (indexed != ComponentWithPorts::NOT_INDEXED) {
            // The port has its number already.
            return;
        }
        n = owner->highestPortNumber(getSymbol()) + 1;
    }
    if (n < 1 || n > 0xFFFF) {
        qCWarning(lcModel).noquote() << "Port number" << n << "refused for" << getKorvanId() << "; it keeps"
                                     << m_logicalNumber;
        return;
    }
    if (n == m_logicalNumber && indexed == n) {
        return;
    }
    if (!owner->insertPort(getSymbol(), static_cast<quint16>(n), this)) {
        return;
    }
    m_logicalNumber = n;
    if (owner->getPart() == PART_LINE_ELEMENT) {
        owner->setK9900PortsUsage();
    }
}

Currents IOPort::getInputCurrent(const QVector<CurrentType>& types) const
{
    switch (getSymbol()) {
    case LS_OUTPUT:
        return {};
    case UNIVERSAL_PORT: {
        const QVariantMap supply =
            getComponentModePropertyValue(SUPPLY_MODE, getComponentModePropertyId(SUPPLY_MODE)).toMap();
        const QVector<CurrentType> asked =
            types.isEmpty() ? QVector<CurrentType>{CurrentTypeQuiescent, CurrentTypePeak, CurrentTypeAlarm}
                            : types;
        Currents currents;
        for (CurrentType type : asked) {
            if (type != CurrentTypeQuiescent && type != CurrentTypePeak && type != CurrentTypeAlarm) {
                continue;
            }
            bool ok = false;
            const float value = supply.value(QString::number(int(type))).toFloat(&ok);
            if (ok) {
                currents.insert(type, value);
            }
        }
        return currents;
    }
    case CONVENTIONAL_LINE:
        if (getPortStatus(0) == ComponentsData::StatusEnum::USED) {
            return AbstractComponent::getInputCurrent(types);
        }
        return {};
    default:
        return {};
    }
}

QVector<AbstractComponent::ModeId> IOPort::availableRelatedModeSettings(ModePropertyId property,
                                                                        ModePropertyId relatedProperty) const
{
    Q_UNUSED(relatedProperty)
    if (getSymbol() != WZ_OUTPUT) {
        return {};
    }
    switch (property) {
    case 1280:
        return {104};
    case 1281:
        return {106};
    case 1282:
        return {105};
    case 1285:
        return {107};
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------------------------
// Records

void IOPort::serialize(QDataStream& out) const
{
    out << qint32(m_qtHalmarId) << qint32(m_logicalNumber);
}

void IOPort::deserialize(QDataStream& in, const Version& version)
{
    DeserializationHelper* helper = ProjectHelper::instance()->getDeserializationHelper(this);
    if (version.minorVersion() == 0) {
        qint32 count = 0;
        in >> count;
        if (in.status() != QDataStream::Ok || count < 0) {
            in.setStatus(QDataStream::ReadCorruptData);
            return;
        }
        for (qint32 i = 0; i < count; ++i) {
            QString id;
            in >> id;
            if (in.status() != QDataStream::Ok) {
                return;
            }
            if (helper) {
                helper->append(this, FieldWiredComponents, id);
            }
        }
    }
    qint32 panelId = 0;
    qint32 number = NO_NUMBER;
    in >> panelId >> number;
    if (in.status() != QDataStream::Ok) {
        return;
    }
    m_qtHalmarId = panelId;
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
    helper->append(this, FieldDetectionZone);
}

void IOPort::convertToJson(QJsonObject& obj) const
{
    obj.insert(JSON_QTHALMAR_ID, m_qtHalmarId);
    obj.insert(JSON_LOGICAL_NUMBER, m_logicalNumber);
}

void IOPort::parseFromJson(const QJsonObject& obj, const Version& version, DeserializationHelper* helper)
{
    if (!helper) {
        qCCritical(lcModel).noquote() << ExecutionStatus::statusToString(ExecutionStatus::InternalError)
                                      << "no load fix-up for port" << getKorvanId();
    }
    if (version.minorVersion() == 0 && helper) {
        for (const QJsonValue& value : obj.value(JSON_WIRED_COMPS).toArray()) {
            const QString id =
                value.toObject().value(QLatin1String(ComponentsData::ComponentId::JSON_KV_ID)).toString();
            if (!id.isEmpty()) {
                helper->append(this, FieldWiredComponents, id);
            }
        }
    }
    const QJsonValue panelId = obj.value(JSON_QTHALMAR_ID);
    if (panelId.isDouble()) {
        m_qtHalmarId = panelId.toInt();
        if (helper) {
            helper->append(this, FieldPanelId, m_qtHalmarId);
        }
    }
    const QJsonValue number = obj.value(JSON_LOGICAL_NUMBER);
    if (number.isDouble()) {
        if (helper) {
            helper->append(this, FieldLogicalNumber, number.toInt());
        } else {
            m_logicalNumber = number.toInt();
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
    return ComponentsData::Zt7Tools::getKorvanValue(ComponentsData::KvPort(getSymbol(), m_logicalNumber));
}

int IOPort::zoneDetail(ModePropDetailId detail) const
{
    const QSharedPointer<ComponentMode> mode = getComponentMode();
    if (!mode || !mode->contains(ZONE_MODE)) {
        return -1;
    }
    const QVariant value = mode->getDetailValue(ZONE_MODE, detail);
    bool ok = false;
    const int number = value.toInt(&ok);
    if (value.isValid() && ok) {
        return number;
    }
    return ComponentsData::ComponentsDatabase::containsPropertyDetail(getComponentType(), ZONE_MODE, IN_ZONE,
                                                                      detail)
               ? 0
               : -1;
}

int IOPort::getDetectionZoneId() const
{
    if (getSymbol() == UNIVERSAL_PORT && getComponentModePropertyId(FUNCTION_MODE) != FUNCTION_INPUT) {
        return -1;
    }
    return zoneDetail(ZONE_DETAIL);
}

int IOPort::getInputDetectionZoneId() const
{
    return zoneDetail(ZONE_DETAIL);
}

int IOPort::getNbrInZone() const
{
    if (getSymbol() == UNIVERSAL_PORT && getComponentModePropertyId(FUNCTION_MODE) != FUNCTION_INPUT) {
        return -1;
    }
    return zoneDetail(NUMBER_IN_ZONE_DETAIL);
}

// ---------------------------------------------------------------------------------------------------------
// Zone assignment and number in zone

bool IOPort::setDetectionZoneId(DetectionZonesManager* manager, int zone)
{
    return getSymbol() == UNIVERSAL_PORT ? setQRUPortDetectionZoneId(manager, zone)
                                         : setInputDetectionZoneId(manager, zone);
}

bool IOPort::setQRUPortDetectionZoneId(DetectionZonesManager* manager, int zone)
{
    // A universal port takes part in zones as an input.
    if (!modifyComponentMode(FUNCTION_MODE, FUNCTION_INPUT, QVariant())) {
        return false;
    }
    return setInputDetectionZoneId(manager, zone);
}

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
    const ModePropertyId property = getComponentModePropertyId(ZONE_MODE);
    bool done = false;
    if (property == IN_ZONE && zone == 0) {
        // Out of every zone: the zone detail is cleared and the setting says "no zone".
        const ModeDetails cleared{{ZONE_MODE, {{ZONE_DETAIL, 0}}}};
        done = modifyComponentMode(ZONE_MODE, IN_ZONE, cleared, false, false) &&
               modifyComponentMode(ZONE_MODE, NOT_IN_ZONE, ModeDetails(), false, true);
    } else {
        ModeDetails details;
        if (property != IN_ZONE && ComponentsData::ComponentsDatabase::containsPropertyDetail(
                                       getComponentType(), ZONE_MODE, IN_ZONE, ZONE_FLAG_DETAIL)) {
            details[ZONE_MODE].insert(ZONE_FLAG_DETAIL, 1);
        }
        details[ZONE_MODE].insert(ZONE_DETAIL, zone);
        done = modifyComponentMode(ZONE_MODE, IN_ZONE, details, false, true);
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

bool IOPort::setNbrInZone(DetectionZonesManager* manager, int zone, int nbr, int oldZone)
{
    if (getSymbol() == UNIVERSAL_PORT) {
        const ModePropertyId function = getComponentModePropertyId(FUNCTION_MODE);
        if (function != ComponentMode::NO_PROPERTY && function != FUNCTION_INPUT) {
            return false;
        }
    }
    DetectionZone* target = manager ? manager->getDetectionZone(zone) : nullptr;
    DetectionZone* previous = manager ? manager->getDetectionZone(oldZone) : nullptr;
    if (target == previous && getNbrInZone() == nbr) {
        return true;
    }
    // A number another member holds is refused before anything is released.
    if (target && nbr != 0 && target->getNbrsInZone().contains(nbr) &&
        !(target == previous && getNbrInZone() == nbr)) {
        qCWarning(lcModel).noquote() << "Number in zone" << nbr << "is taken in detection zone" << zone;
        return false;
    }
    if (previous) {
        removeNbrInZone(previous);
    }
    if (!target || nbr == 0 || !target->appendNbrInZone(nbr, this)) {
        return true;
    }
    const ModeDetails details{{ZONE_MODE, {{NUMBER_IN_ZONE_DETAIL, nbr}}}};
    return modifyComponentMode(ZONE_MODE, IN_ZONE, details, false, false);
}

void IOPort::removeNbrInZone(DetectionZone* zone)
{
    const int number = getNbrInZone();
    if (zone && number != -1 && number != 0) {
        zone->removeNbrInZone(number);
    }
    // The number is cleared where the port has one; a port out of every zone keeps its "no zone" setting.
    if (getComponentModePropertyId(ZONE_MODE) == IN_ZONE) {
        const ModeDetails details{{ZONE_MODE, {{NUMBER_IN_ZONE_DETAIL, 0}}}};
        modifyComponentMode(ZONE_MODE, IN_ZONE, details, false, false);
    }
}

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
    ComponentWithPorts* owner = m_indexedBy;
    const int number = owner ? owner->getPortNum(getSymbol(), this) : ComponentWithPorts::NOT_INDEXED;
    if (!setComponentType(PART, symbol, false) || !owner) {
        return;
    }
    // The port moves to the index of its new symbol: under the same number when that is free there,
    // else after the highest number of the new symbol.
    owner->removePort(this);
    if (number >= 0 && !owner->getPort(symbol, static_cast<quint16>(number))) {
        owner->indexPort(symbol, static_cast<quint16>(number), this);
        return;
    }
    const int next = owner->highestPortNumber(symbol) + 1;
    if (next > 0xFFFF) {
        qCWarning(lcModel).noquote() << "No port number left for" << getKorvanId() << "; it is not indexed";
        m_logicalNumber = NO_NUMBER;
        return;
    }
    owner->indexPort(symbol, static_cast<quint16>(next), this);
    if (m_logicalNumber == number) {
        m_logicalNumber = next;
    }
}

AbstractComponent::Symbol IOPort::getParentSystemSymbol() const
{
    const AbstractComponent* system = getParentComponent(PART_SYSTEM, false);
    return system ? system->getSymbol() : ComponentType::NO_SYMBOL;
}

ComponentWithPorts* IOPort::getPortOwner() const
{
    AbstractComponent* lineElement = nullptr;
    AbstractComponent* module = nullptr;
    AbstractComponent* current = getParentComponent();
    for (int steps = 0; current && steps <= MAX_TREE_DEPTH; ++steps) {
        const Part part = current->getPart();
        if (part == PART_SUBMODULE) {
            return dynamic_cast<ComponentWithPorts*>(current);
        }
        if (part == PART_LINE_ELEMENT && !lineElement) {
            lineElement = current;
        } else if ((part == PART_MODULE || part == PART_POWER_MODULE) && !module) {
            module = current;
        }
        current = current->getParentComponent();
    }
    return dynamic_cast<ComponentWithPorts*>(lineElement ? lineElement : module);
}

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
    if (parent && (parent->getPart() == PART_MODULE || parent->getPart() == PART_SUBMODULE)) {
        return ComponentsData::KvPort(getSymbol(), m_logicalNumber, parent->getSymbol(),
                                      parent->getLogicalNumber());
    }
    return ComponentsData::KvPort(getSymbol(), m_logicalNumber);
}

// ---------------------------------------------------------------------------------------------------------
// Settings

IOPort::StatusId IOPort::getPortStatus(ModeId mode) const
{
    const QSharedPointer<ComponentMode> componentMode = getComponentMode();
    if (!componentMode) {
        return ComponentsData::StatusEnum::UNKNOWN;
    }
    if (mode == 0) {
        mode = ComponentMode::getMainSetting(getComponentType());
        if (mode == ComponentMode::NO_MODE && getSymbol() == UNIVERSAL_PORT) {
            switch (componentMode->getPropertyId(FUNCTION_MODE)) {
            case FUNCTION_INPUT:
                mode = ZONE_MODE;
                break;
            case FUNCTION_OUTPUT:
                mode = OUTPUT_MODE;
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
    if (mode == USE_MODE) {
        return property == USE_MODE_USED ? ComponentsData::StatusEnum::USED
                                         : ComponentsData::StatusEnum::NOT_USED;
    }
    const ComponentsData::ModeRecord* record =
        ComponentsData::ComponentsDatabase::getModesField(getComponentType()).getMode(mode);
    const ComponentsData::ModePropertyField* field = record ? record->getProperty(property) : nullptr;
    return field ? field->getStatus() : ComponentsData::StatusEnum::UNKNOWN;
}

int IOPort::getGroupNumber(unsigned short def) const
{
    if (getSymbol() == WZ_OUTPUT) {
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
            value = getComponentModePropertyParamValue(main, GROUP_DETAIL);
        }
    }
    int group = 0;
    return toGroup(value, &group) ? group : def;
}

int IOPort::getGroupNumberFromWZ_AD(bool* ok) const
{
    bool found = false;
    int group = -1;
    if (getComponentModePropertyId(WZ_MODE) == WZ_DRIVES_SOUNDER) {
        const ComponentWithPorts* owner = getPortOwner();
        const AbstractComponent* parent = owner ? owner : getParentComponent();
        const AbstractComponent* sounder =
            parent ? parent->getSubcomponent(ComponentType(PART, SOUNDER_PORT), false) : nullptr;
        if (!sounder) {
            // No sounder output: the WZ output drives no group.
            found = true;
        } else {
            found =
                toGroup(sounder->getComponentModePropertyValue(SOUNDER_MODE, SOUNDER_GROUP_PROPERTY), &group);
        }
    } else {
        const ModeId main = ComponentMode::getMainSetting(getComponentType());
        if (main != ComponentMode::NO_MODE) {
            found = toGroup(getComponentModePropertyParamValue(main, GROUP_DETAIL), &group);
        }
    }
    if (ok) {
        *ok = found;
    }
    return found ? group : -1;
}

bool IOPort::modifyGroupNumber(unsigned short group)
{
    if (getGroupNumber(NO_GROUP_ASKED) == -1) {
        return false;
    }
    const ComponentsData::Catalogue::PortGroupSetting* setting =
        ComponentsData::ComponentsDatabase::catalogue().portGroupSetting(getSymbol());
    if (setting && setting->property >= 0 && !setting->readOnly) {
        return modifyComponentMode(setting->mode, setting->property, int(group));
    }
    const QSharedPointer<ComponentMode> mode = getComponentMode();
    const ModeId selected = mode ? mode->selectSetting() : ComponentMode::NO_MODE;
    if (selected == ComponentMode::NO_MODE) {
        return false;
    }
    ModeDetails details;
    details[selected].insert(GROUP_DETAIL, int(group));
    return modifyComponentMode(selected, mode->getPropertyId(selected), details, false, false);
}

// ---------------------------------------------------------------------------------------------------------
// Tree and panel configuration

void IOPort::removeComponentFromConfiguration(AbstractComponent* component)
{
    if (!component || component->getParentComponent() != this) {
        return;
    }
    uninstallSubcomponent_Task(component, false, true);
}

void IOPort::populateCommonOutputPortParams(const ComponentsData::ConfigurationMap::OutputPortInfo& info,
                                            ComponentsData::ConfigurationMap* map)
{
    if (info.panelOutputId >= 0 && map) {
        map->insertId(PART, info.panelOutputId, getKorvanId());
        map->insertElement(PART, info.panelOutputId, ComponentsData::SystemElementGenericPointer(PART, this));
    }
    if (!info.description.isEmpty()) {
        setUserDescription(info.description);
    }
    m_qtHalmarId = info.panelId;
}

bool IOPort::populateOutputPortParams(ModeId mode,
                                      const ComponentsData::ConfigurationMap::OutputPortInfo& info,
                                      ComponentsData::ConfigurationMap* map)
{
    populateCommonOutputPortParams(info, map);
    return modifyComponentMode(mode, getComponentModePropertyId(mode), info.modeValue);
}

bool IOPort::populateInputPortParams(ModeId mode, const ComponentsData::ConfigurationMap::InputPortInfo& info,
                                     ComponentsData::ConfigurationMap* map)
{
    if (map && m_qtHalmarId != 0) {
        map->insertElement(PART, m_qtHalmarId, ComponentsData::SystemElementGenericPointer(PART, this));
    }
    for (ModePropDetailId detail : {774, 775}) {
        if (info.texts.contains(detail)) {
            setMessage(detail, info.texts.value(detail));
        }
    }
    ModeDetails details;
    for (ModePropDetailId detail = 768; detail <= 773; ++detail) {
        if (info.values.contains(detail)) {
            details[mode].insert(detail, info.values.value(detail));
        }
    }
    if (details.isEmpty()) {
        return true;
    }
    return modifyComponentMode(mode, IN_ZONE, details, false, true);
}

} // namespace Hardware
