/*
 * Implements the root of a fire alarm system tree, which owns a detection-zones manager, a system
 * config, a vignette and a map of wireless line elements keyed by serial number. systemSetUp or
 * deserialization creates those parts. Copies are made in two steps: the copy constructor copies
 * the component, then createMementoSecondStep copies the parts once the copied tree exists. Limits
 * come from per-family override tables, falling back to a lazily built panel model. Records are
 * JSON or a binary stream whose sections are read back in write order, and a text fingerprint
 * lists modules and zones.
 */
#include "firealarmsystem.h"

#include "busnode.h"
#include "componentssort.h"
#include "deserializationhelper.h"
#include "detectionzonesmanager.h"
#include "executionstatus.h"
#include "lineelement.h"
#include "projecthelper.h"
#include "serialnumber.h"
#include "statusmessage.h"
#include "systemconfig.h"
#include "systemfactory.h"
#include "vignette.h"

#include <commonfunc.h>
#include <componentsdatabase.h>
#include <environment.h>
#include <prefixmanager.h>
#include <qthalmarconfig.h>
#include <streamguard.h>
#include <trbox.h>

#include <QDataStream>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QtDebug>
#include <QTextStream>
#include <QTranslator>

#include <algorithm>

namespace Hardware {

const QString FireAlarmSystem::SYSTEM_JSON_DESCRIPTOR = QStringLiteral("system");
const QString FireAlarmSystem::JSON_NODES = QStringLiteral("nodes");
const QString FireAlarmSystem::JSON_WIRELESS = QStringLiteral("wireless");
// Key in the system config's additional info under which the software version is kept as
// dot-separated pieces, which getSoftVersion parses back as hexadecimal.
const QString FireAlarmSystem::SOFT_VERSION_KEY = QStringLiteral("K8800_SOFT_VER");
// The version this class writes; deserialize reads the vignette and wireless sections only when
// the record's version reaches VIGNETTE_SINCE or WIRELESS_SINCE.
const Version FireAlarmSystem::RECORD_VERSION(1, 6);
const Version FireAlarmSystem::SCHEDULES_SINCE(1, 1);
const Version FireAlarmSystem::USER_BUTTONS_SINCE(1, 2);
const Version FireAlarmSystem::VIGNETTE_SINCE(1, 3);
const Version FireAlarmSystem::ZONE_GROUPS_SINCE(1, 4);
const Version FireAlarmSystem::SCENARIOS_SINCE(1, 5);
const Version FireAlarmSystem::WIRELESS_SINCE(1, 6);

namespace {

namespace Parts = ComponentsData::Parts;
namespace Families = ComponentsData::Families;
namespace SystemSymbols = ComponentsData::Symbols::System;
// Index passed to TrBox::context when retranslate looks up the translated name of node 1.
constexpr int NODE_NAME_CONTEXT = 5;
// The smallest binary record of a component: markers, version, type, identifier, flags.
constexpr qint32 MIN_COMPONENT_RECORD_SIZE = 20;

// System constants that differ from the panel model's, per family.
const QHash<int, int>& family1Constants()
{
    // Built once on first call and keyed by SystemConst values; getConst consults it only for the
    // Sys9900 family, and a key missing here falls through to the panel model.
    static const QHash<int, int> constants{
        {37, 100}, {41, 100}, {43, 1089}, {44, 99},  {46, 792},  {47, 32},  {48, 256}, {49, 160},
        {50, 256}, {51, 160}, {52, 1000}, {53, 600}, {54, 1200}, {55, 64},  {56, 64},  {57, 20},
        {58, 20},  {59, 32},  {67, -1},   {68, -1},  {69, 100},  {71, 100}, {72, 51},  {73, 64},
        {74, 20},  {76, 20},  {77, 128},  {78, 128}, {79, 64}};
    return constants;
}

const QHash<int, int>& family3Constants()
{
    // Consulted by getConst only for K8800_FAMILY, after the line-element special case; missing
    // keys fall through to the panel model.
    static const QHash<int, int> constants{
        {0, 13},  {1, 15},  {2, 40},  {3, 40},   {4, 254},  {5, 40},  {6, 32},    {7, 32},
        {9, 64},  {10, 4},  {11, 3},  {12, 40},  {13, 64},  {15, 2},  {34, 2048}, {36, 3},
        {37, 1},  {41, 16}, {42, 16}, {48, 256}, {49, 160}, {50, 64}, {51, 64},   {55, 64},
        {56, 64}, {57, 20}, {58, 20}, {59, 32},  {67, 1},   {68, 32}, {70, 0},    {72, 51},
        {73, 32}, {74, 4},  {76, 2},  {77, 5},   {78, 8},   {79, 64}};
    return constants;
}

// K8800 system types and the byte the panel knows them by.
const QVector<QPair<AbstractComponent::Symbol, unsigned char>>& k8800Bytes()
{
    // A vector, so lookups scan in this order; getByteK8800SystemType returns 0 for an unlisted
    // symbol, the same byte as K8800_1L.
    static const QVector<QPair<AbstractComponent::Symbol, unsigned char>> bytes{{SystemSymbols::K8800_64, 1},
                                                                                {SystemSymbols::K8800_128, 2},
                                                                                {SystemSymbols::K8800_256, 4},
                                                                                {SystemSymbols::K8800_1L, 0},
                                                                                {SystemSymbols::K8800_2L, 8}};
    return bytes;
}

// K8800 system types with a fixed number of line elements in the whole system.
const QHash<AbstractComponent::Symbol, int>& k8800LineElements()
{
    // Used only for ConstMaxLineElementsInSystem; K8800 types not listed here take that limit from
    // the panel model.
    static const QHash<AbstractComponent::Symbol, int> limits{
        {SystemSymbols::K8800_64, 64}, {SystemSymbols::K8800_128, 128}, {SystemSymbols::K8800_256, 256}};
    return limits;
}

// Logs the reason, then throws a FileReadError status, so a caller never goes on reading a stream
// it has found damaged.
[[noreturn]] void throwReadError(const char* what)
{
    qCritical().noquote() << "System record damaged:" << what;
    throw ExecutionStatus(ExecutionStatus::FileReadError, StatusMessage::FileReadError);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction

FireAlarmSystem::FireAlarmSystem(const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(RECORD_VERSION, id, QStringLiteral("FAS"), PART, symbol, parent)
{
}

// Copies the base component and the port name only; the zones manager, config and vignette stay
// empty until createMementoSecondStep fills them.
FireAlarmSystem::FireAlarmSystem(const FireAlarmSystem& other, ComponentModeHelper* helper,
                                 AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
    , m_communicationPortName(other.m_communicationPortName)
{
}

// Removes this system's entries from the project helper first, then releases the wireless devices
// and the owned parts one by one, the config last.
FireAlarmSystem::~FireAlarmSystem()
{
    ProjectHelper::instance()->clear(this);
    m_wireless.clear();
    m_vignette.reset();
    m_detectionZonesManager.reset();
    m_systemConfig.reset();
}

void FireAlarmSystem::systemSetUp(bool createNew, const QSharedPointer<QtHalmarConfig>& config,
                                  ComponentsData::ConfigurationMap* map)
{
    // A symbol that is neither AnyType nor tied to PART gets no managers, so the zones manager,
    // vignette and config all stay null.
    if (getSymbol() != SystemSymbols::AnyType &&
        !ComponentType::symbolsAssociatedWithPart(PART).contains(getSymbol())) {
        return;
    }
    // The managers of the logical configuration, in their fixed order (zones before everything that
    // refers to them), then the vignette.
    m_detectionZonesManager.reset(new DetectionZonesManager(this));
    m_vignette.reset(new Vignette());
    // When loading rather than creating, no default zones are added and the vignette stays empty
    // for the record to fill; the given config may be null.
    if (!createNew) {
        createSystemConfig(config.data(), map != nullptr);
        setDefaultLanguage();
        return;
    }
    // Without a model, a fresh panel model of this family with a new system supplies the defaults
    // for the config and zones.
    QSharedPointer<QtHalmarConfig> model = config;
    if (!model) {
        model.reset(new QtHalmarConfig(getComponentType().getFamily()));
        model->createNewSystem();
    }
    createSystemConfig(model.data(), map != nullptr);
    m_detectionZonesManager->addSystemZones(model.data(), map);
    // K8800 systems keep an empty vignette; only other families take it from the model.
    if (!isK8800()) {
        m_vignette->setFromQtHalmar(model.data());
    }
    setDefaultLanguage();
}

void FireAlarmSystem::createSystemConfig(const QtHalmarConfig* config, bool withMap)
{
    // A config that already exists is kept, so the later calls from prepareSettingsDependingOnType
    // and deserialize leave it intact.
    if (m_systemConfig) {
        return;
    }
    // Only Sys9900 honours withMap; K8800 and Sys7700 always pass false, and any other family gets
    // no config, so config-dependent methods then do nothing.
    switch (getComponentType().getFamily()) {
    case Families::Sys9900:
        m_systemConfig.reset(new SystemConfig(this, config, withMap));
        break;
    case Families::K8800:
    case Families::Sys7700:
        m_systemConfig.reset(new SystemConfig(this, config, false));
        break;
    default:
        break;
    }
}

void FireAlarmSystem::prepareSettingsDependingOnType(const Version& version)
{
    Q_UNUSED(version)
    if (getSymbol() == SystemSymbols::Old && setComponentType(PART, SystemSymbols::Sys9900, false)) {
        setDefaultConfigurationVariant();
    }
    createSystemConfig(nullptr, false);
    ProjectHelper::instance()->createDeserializationHelper(this);
}

void FireAlarmSystem::setRootKorvanId()
{
    // The root id is the family's prefix followed by '1'.
    setKorvanId(ComponentsData::PrefixManager::getPrefix(getComponentType()) + QLatin1Char('1'));
}

void FireAlarmSystem::setRootQsp(const QSharedPointer<AbstractComponent>* rootQsp)
{
    // Null clears the held pointer; otherwise the system keeps the same shared pointer the caller
    // holds and leaves its parent.
    if (!rootQsp) {
        m_rootQsp.clear();
        return;
    }
    m_rootQsp = *rootQsp;
    detachFromParent();
}

// ---------------------------------------------------------------------------------------------------------
// Copies

AbstractComponent* FireAlarmSystem::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new FireAlarmSystem(*this, helper, parent);
}

AbstractComponent* FireAlarmSystem::createMemento(QSharedPointer<AbstractComponent>* out,
                                                  ComponentModeHelper* helper, AbstractComponent* parent)
{
    // Without out, the caller owns the returned raw copy; with out, out owns it and the copy
    // records out as its root pointer.
    AbstractComponent* copy = createMemento(helper, parent);
    if (out) {
        out->reset(copy);
        copy->setRootQsp(out);
    }
    return copy;
}

void FireAlarmSystem::createMementoSecondStep(AbstractComponent& source, AbstractComponent* parentCopy)
{
    AbstractComponent::createMementoSecondStep(source, parentCopy);
    // Only another FireAlarmSystem has parts to copy; a source of another type or this object
    // itself leaves the parts untouched.
    const auto* original = dynamic_cast<const FireAlarmSystem*>(&source);
    if (!original || original == this) {
        return;
    }
    // The managers are copied once the copied tree exists, since they refer to its components.
    if (original->m_detectionZonesManager) {
        // The copied zones manager is bound to this copy rather than to the original.
        m_detectionZonesManager.reset(original->m_detectionZonesManager->createMemento(this));
    }
    if (original->m_systemConfig) {
        m_systemConfig.reset(original->m_systemConfig->createMemento(this));
    }
    if (original->m_vignette) {
        m_vignette.reset(original->m_vignette->createMemento());
    }
}

void FireAlarmSystem::joinManagers(FireAlarmSystem* other)
{
    // Null or this object is ignored, and only the zones managers are merged, and only when both
    // systems have one.
    if (!other || other == this) {
        return;
    }
    if (m_detectionZonesManager && other->m_detectionZonesManager) {
        m_detectionZonesManager->join(other->m_detectionZonesManager.data());
    }
    // The other managers of the logical configuration join here as they are added.
}

// ---------------------------------------------------------------------------------------------------------
// Names and versions

QString FireAlarmSystem::getExComponentName() const
{
    // A name "Main" with symbol text "S" gives "Main [S]".
    return getComponentName() + QStringLiteral(" [") + getComponentType().getSymbolText() + QLatin1Char(']');
}

QString FireAlarmSystem::getHardwareTreeName() const
{
    // Non-K8800 systems, and K8800 ones without a readable version, get no version suffix.
    return getExComponentName() + getSoftVersionString();
}

void FireAlarmSystem::setSoftVersion(const QVector<unsigned int>& version)
{
    // Without a config the version is dropped silently.
    if (!m_systemConfig) {
        return;
    }
    QStringList pieces;
    for (const unsigned int number : version) {
        // Each number is converted with uintToBcdString, and the pieces are joined with dots.
        pieces.append(CommonFunc::uintToBcdString(number, false));
    }
    m_systemConfig->setAdditionalInfo(SOFT_VERSION_KEY, pieces.join(QLatin1Char('.')));
}

QVector<unsigned int> FireAlarmSystem::getSoftVersion() const
{
    if (!m_systemConfig) {
        return {};
    }
    QVector<unsigned int> version;
    // An unset key gives an empty text, which splits into one empty piece, fails to parse and so
    // yields an empty vector.
    for (const QString& piece : m_systemConfig->getAdditionalInfo(SOFT_VERSION_KEY).split(QLatin1Char('.'))) {
        bool ok = false;
        // Pieces are read as hexadecimal, so "12.3A" gives {18, 58}; any piece that fails empties
        // the whole result.
        const unsigned int number = piece.toUInt(&ok, 16);
        if (!ok) {
            return {};
        }
        version.append(number);
    }
    return version;
}

QString FireAlarmSystem::getSoftVersionString() const
{
    if (!isK8800()) {
        return {};
    }
    const QVector<unsigned int> version = getSoftVersion();
    if (version.isEmpty()) {
        return {};
    }
    QStringList pieces;
    for (const unsigned int number : version) {
        pieces.append(CommonFunc::uintToBcdString(number, false));
    }
    // Each parsed number is converted back with uintToBcdString and prefixed with " v.", ready to
    // append to the tree name.
    return QStringLiteral(" v.") + pieces.join(QLatin1Char('.'));
}

void FireAlarmSystem::setHardwareId(const QString& id)
{
    if (m_systemConfig) {
        m_systemConfig->setHardwareId(id);
    }
}

QString FireAlarmSystem::getHardwareId() const
{
    return m_systemConfig ? m_systemConfig->getHardwareId() : QString();
}

// ---------------------------------------------------------------------------------------------------------
// Limits

bool FireAlarmSystem::isK8800() const
{
    return ComponentType::isFamilyMember(K8800_FAMILY, getSymbol());
}

const QtHalmarConfig& FireAlarmSystem::panelLimits() const
{
    // Built on first use in a mutable member, so const callers can fill the cache.
    if (!m_panelLimits) {
        m_panelLimits.reset(new QtHalmarConfig(getComponentType().getFamily()));
    }
    // The family is set again on every call, so the cache follows a component type changed after
    // it was built.
    m_panelLimits->setFamily(getComponentType().getFamily());
    return *m_panelLimits;
}

int FireAlarmSystem::getConst(SystemConst constant) const
{
    // Order: special cases of the family, then its override table, then the panel model for
    // everything else or any other family.
    const int family = getComponentType().getFamily();
    if (family == Families::Sys9900) {
        if (constant == ConstMaxUserAlarmVariant) {
            // For Sys9900 the user alarm-variant maximum is the panel's own alarm-variant maximum,
            // not a table value.
            return panelLimits().getConst(ConstPanelAlarmVariantsMax);
        }
        if (static_cast<int>(constant) == 45) {
            return panelLimits().getConst(ConstMaxDetectionLine);
        }
        const auto it = family1Constants().constFind(constant);
        if (it != family1Constants().cend()) {
            return it.value();
        }
    } else if (family == K8800_FAMILY) {
        if (constant == ConstMaxLineElementsInSystem) {
            // For example K8800_128 gives 128, while K8800_1L, which is not in the table, asks the
            // panel model.
            const auto limit = k8800LineElements().constFind(getSymbol());
            return limit != k8800LineElements().cend() ? limit.value() : panelLimits().getConst(constant);
        }
        const auto it = family3Constants().constFind(constant);
        if (it != family3Constants().cend()) {
            return it.value();
        }
    }
    return panelLimits().getConst(constant);
}

int FireAlarmSystem::getPanelModuleMaxConst(Symbol symbol) const
{
    return panelLimits().getModuleMaxConst(symbol);
}

unsigned char FireAlarmSystem::getByteK8800SystemType(Symbol symbol)
{
    // Linear scan; an unknown symbol falls through and returns 0.
    for (const auto& entry : k8800Bytes()) {
        if (entry.first == symbol) {
            return entry.second;
        }
    }
    return 0;
}

FireAlarmSystem::Symbol FireAlarmSystem::getSystemTypeFromK8800Byte(unsigned char byte)
{
    // Only the bytes of the sized types name a type; 0 and 8 are written but never read back.
    for (const auto& entry : k8800Bytes()) {
        // Any byte other than 1, 2 or 4, for example 3, also gives NO_SYMBOL.
        if (entry.second == byte && (byte == 1 || byte == 2 || byte == 4)) {
            return entry.first;
        }
    }
    return ComponentType::NO_SYMBOL;
}

bool FireAlarmSystem::setSystemTypeFromK8800Byte(unsigned char byte)
{
    const Symbol symbol = getSystemTypeFromK8800Byte(byte);
    // A byte that names no type never reaches setComponentType, and the call returns false.
    return symbol != ComponentType::NO_SYMBOL && setComponentType(getPart(), symbol, false);
}

// ---------------------------------------------------------------------------------------------------------
// Language

void FireAlarmSystem::setDefaultLanguage()
{
    if (m_systemConfig) {
        // An empty language name with LanguageDefault mode; nothing happens without a config.
        m_systemConfig->setLanguage(QString(), LanguageDefault);
    }
}

void FireAlarmSystem::setLanguage(const QLocale& locale, LanguageSetMode mode)
{
    if (m_systemConfig) {
        m_systemConfig->setLanguage(locale.name(), mode);
    }
}

void FireAlarmSystem::retranslate(const QLocale& locale, LanguageSetMode mode)
{
    setLanguage(locale, mode);
    // Sorted by logical number, so the first entry is node 1 only if such a node exists.
    const QList<AbstractComponent*> nodes = getAllNodes(ComponentsSort(ComponentsSort::ByLogicalNumber));
    if (!nodes.isEmpty() && nodes.first()->getLogicalNumber() == 1) {
        AbstractComponent* first = nodes.first();
        const QByteArray source = first->getComponentName().toUtf8();
        const QSharedPointer<QTranslator> translator = Environment::instance()->loadTranslator(locale.name());
        // The current name is the source text; with no translator or an empty translation the name
        // is kept.
        const QString translated =
            translator ? translator->translate(TrBox::context(NODE_NAME_CONTEXT), source.constData())
                       : QString();
        if (!translated.isEmpty()) {
            first->setComponentName(translated, true);
        }
    }
    // The managers of the logical configuration retranslate their factory elements here.
}

// ---------------------------------------------------------------------------------------------------------
// Nodes

AbstractComponent* FireAlarmSystem::getNode(int number) const
{
    // Searches only this system's node subcomponents and returns the first with that number, or
    // null.
    for (AbstractComponent* node : getSubcomponents(Parts::Node, SubcompSearch())) {
        if (node->getLogicalNumber() == number) {
            return node;
        }
    }
    return nullptr;
}

QList<AbstractComponent*> FireAlarmSystem::getAllNodes(const ComponentsSort& sort) const
{
    return ComponentsSort::sort(getSubcomponents(Parts::Node, SubcompSearch()), sort).toList();
}

AbstractComponent* FireAlarmSystem::getNodeById(const QString& id) const
{
    AbstractComponent* child = getQsp(id).data();
    // Accepts only a node that is a direct child of this system; anything else found by id gives
    // null.
    return child && child->getParentComponent() == this && child->getPart() == Parts::Node ? child : nullptr;
}

QSharedPointer<AbstractComponent> FireAlarmSystem::getNodeByName(const QString& name) const
{
    QMap<QString, QSharedPointer<AbstractComponent>> matches;
    for (const ComponentQsp& child : getAllSubcomponents()) {
        if (child->getPart() == Parts::Node && child->getComponentName() == name) {
            // Keyed by Korvan id, so among nodes of the same name the smallest id in string order
            // wins, for example "N10" before "N2".
            matches.insert(child->getKorvanId(), child);
        }
    }
    // No node of that name gives a null pointer.
    return matches.isEmpty() ? QSharedPointer<AbstractComponent>() : matches.first();
}

bool FireAlarmSystem::validateNodesDesign() const
{
    // Counts nodes linked on both sides and on one side; zero or one node is always valid.
    const QList<AbstractComponent*> nodes = getAllNodes(ComponentsSort(ComponentsSort::ByLogicalNumber));
    if (nodes.size() <= 1) {
        return true;
    }
    int bothSides = 0;
    int oneSide = 0;
    for (const AbstractComponent* node : nodes) {
        const auto* bus = dynamic_cast<const BusNode*>(node);
        const bool east = bus && bus->getEastNode();
        const bool west = bus && bus->getWestNode();
        if (east && west) {
            ++bothSides;
        } else if (east || west) {
            ++oneSide;
        }
    }
    const int count = nodes.size();
    // Without a config the bus is taken to be a ring; a bus configuration other than ring or line
    // is invalid.
    switch (m_systemConfig ? m_systemConfig->getBusConfiguration() : BusRing) {
    case BusRing:
        return bothSides == count;
    case BusLine:
        // A line needs exactly two ends and every other node linked on both sides: with four
        // nodes, 2 ends and 2 inner nodes pass.
        return oneSide == 2 && bothSides == count - 2;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Wireless devices

void FireAlarmSystem::addWireless(const QString& serial, const QSharedPointer<AbstractComponent>& device)
{
    // An empty serial or null device is ignored; a serial already held has its device replaced.
    if (!serial.isEmpty() && device) {
        m_wireless.insert(serial, device);
    }
}

QStringList FireAlarmSystem::checkForDuplicateWirelessSerialNumbers(const QStringList& serials) const
{
    QStringList duplicates;
    // Returns each held serial that appears in the list once, in the map's order, whatever its
    // count in the list.
    for (auto it = m_wireless.cbegin(); it != m_wireless.cend(); ++it) {
        if (serials.contains(it.key())) {
            duplicates.append(it.key());
        }
    }
    return duplicates;
}

QMap<QString, AbstractComponent*> FireAlarmSystem::getAllTempWirelessSerialNumbersMap() const
{
    QMap<QString, AbstractComponent*> map;
    for (auto it = m_wireless.cbegin(); it != m_wireless.cend(); ++it) {
        // Null entries are skipped; the returned raw pointers stay owned by the wireless map.
        if (it.value()) {
            map.insert(it.key(), it.value().data());
        }
    }
    return map;
}

void FireAlarmSystem::cleanWireless()
{
    if (m_wireless.isEmpty()) {
        return;
    }
    // Besides emptying the map, removes the line-number position from every VqeRd line element
    // anywhere in the tree.
    m_wireless.clear();
    for (AbstractComponent* element :
         getSubcomponents(ComponentType(Parts::LineElement, ComponentsData::Symbols::LineElement::VqeRd),
                          SubcompSearch(SubcompSearch::Recursive))) {
        element->removePositionParam(ComponentsData::Locations::LineNumber);
    }
}

void FireAlarmSystem::writeWirelessJson(QJsonObject& obj) const
{
    QJsonArray wireless;
    for (auto it = m_wireless.cbegin(); it != m_wireless.cend(); ++it) {
        // Each stored device is dereferenced, relying on the adders storing only non-null devices.
        const AbstractComponent& device = *it.value();
        QJsonObject entry;
        if (const QSharedPointer<ComponentMode> mode = device.getComponentMode()) {
            entry.insert(JSON_COMPONENT_MODE, mode->toJson(device.getComponentType()));
        }
        entry.insert(JSON_COMPONENT_POSITION, device.getPosition().toJson());
        entry.insert(JSON_COMPONENT_SN, it.key());
        wireless.append(entry);
    }
    obj.insert(JSON_WIRELESS, wireless);
}

void FireAlarmSystem::parseWirelessFromJson(const QJsonValue& value)
{
    // A value that is not an array reads as empty, so nothing is added; the map is not cleared
    // first.
    for (const QJsonValue& item : value.toArray()) {
        const QJsonObject entry = item.toObject();
        const QString serial = entry.value(JSON_COMPONENT_SN).toString();
        if (serial.isEmpty()) {
            continue;
        }
        // Entries of unknown type are skipped with a warning from createWireless.
        const QSharedPointer<AbstractComponent> device = createWireless(serial);
        if (!device) {
            continue;
        }
        device->componentModeFromJson(entry);
        const QJsonValue position = entry.value(JSON_COMPONENT_POSITION);
        if (position.isObject()) {
            ComponentPosition read;
            read.fromJson(position.toObject());
            device->setPosition(read);
        }
        // The device is built before this check; for a repeated serial, including one already held
        // before parsing, the earlier device stays and the new one is dropped.
        if (m_wireless.contains(serial)) {
            qWarning().noquote() << "Wireless device" << serial << "listed again is skipped";
            continue;
        }
        m_wireless.insert(serial, device);
    }
}

QSharedPointer<AbstractComponent> FireAlarmSystem::createWireless(const QString& serial) const
{
    // The device type comes from the serial number, always as a line element.
    const ComponentType type(Parts::LineElement, SerialNumber(serial).getSymbol());
    // Only a device type the catalogue knows is made; a number without one names no device.
    QSharedPointer<AbstractComponent> device;
    if (ComponentsData::ComponentsDatabase::getComponentRecord(type)) {
        ExecutionStatus status;
        device.reset(SystemFactory::createComponent(&status, type, nullptr, nullptr));
    }
    auto* element = dynamic_cast<LineElement*>(device.data());
    if (!element) {
        qWarning().noquote() << "Wireless device" << serial << "of unknown type is skipped";
        return {};
    }
    // The new element gets a temporary id, the serial and the default mode before it is returned.
    element->setTempKorvanId(type);
    element->setSerialNumberForTempWireless(serial);
    element->setDefaultComponentMode(false, false);
    return device;
}

void FireAlarmSystem::writeWirelessStream(QDataStream& out) const
{
    // Layout: count, then for each device its part, symbol and record; readWirelessStream expects
    // the same order.
    out << static_cast<qint32>(m_wireless.size());
    for (auto it = m_wireless.cbegin(); it != m_wireless.cend(); ++it) {
        out << static_cast<qint32>(it.value()->getPart()) << static_cast<qint32>(it.value()->getSymbol())
            << *it.value();
    }
}

void FireAlarmSystem::readWirelessStream(QDataStream& in)
{
    qint32 count = 0;
    // MIN_COMPONENT_RECORD_SIZE is given as the least bytes per device; a refused count aborts the
    // whole read.
    if (!ComponentsData::StreamGuard::readCount(in, MIN_COMPONENT_RECORD_SIZE, &count)) {
        throwReadError("bad number of wireless devices");
    }
    for (qint32 i = 0; i < count; ++i) {
        qint32 part = 0;
        qint32 symbol = 0;
        in >> part >> symbol;
        if (!ComponentsData::StreamGuard::ok(in)) {
            throwReadError("wireless devices cannot be read");
        }
        const ComponentType type(part, symbol);
        QSharedPointer<AbstractComponent> device;
        // Only a line element the catalogue knows is built; any other part or type aborts the
        // read.
        if (part == Parts::LineElement && ComponentsData::ComponentsDatabase::getComponentRecord(type)) {
            ExecutionStatus status;
            device.reset(SystemFactory::createComponent(&status, type, nullptr, nullptr));
        }
        auto* element = dynamic_cast<LineElement*>(device.data());
        if (!element) {
            qWarning().noquote() << "Wireless device of type" << part << symbol << "cannot be made";
            throwReadError("wireless device of unknown type");
        }
        in >> *device;
        // The record must describe the device that was made for it.
        if (device->getComponentType() != type) {
            throwReadError("wireless device record of another type");
        }
        // The serial comes from the record just read, not from the part and symbol before it.
        const QString serial = element->serialNumberToString();
        if (m_wireless.contains(serial)) {
            // The first device of a serial number stays; the later one goes, with what it left to resolve.
            qWarning().noquote() << "Wireless device" << serial << "listed again is skipped";
            // Removes the dropped device's pending records so nothing later resolves against it.
            if (DeserializationHelper* helper = ProjectHelper::instance()->getDeserializationHelper(this)) {
                helper->removeRecordsOf(device.data());
            }
            continue;
        }
        m_wireless.insert(serial, device);
    }
}

void FireAlarmSystem::readEmptySection(QDataStream& in, const char* what)
{
    qint32 count = 0;
    in >> count;
    // A failed read or a negative count marks the record as damaged.
    if (in.status() != QDataStream::Ok || count < 0) {
        throwReadError(what);
    }
    // A positive count throws too, since these sections cannot be read; only zero lets reading
    // continue.
    if (count > 0) {
        qCritical().noquote() << "System record holds" << count << what << "that cannot be read";
        throw ExecutionStatus(ExecutionStatus::FileReadError, StatusMessage::FileReadError);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Records

void FireAlarmSystem::convertToJson(QJsonObject& obj) const
{
    if (m_detectionZonesManager) {
        m_detectionZonesManager->toJson(obj);
    } else {
        // Without a manager, what a manager with no system writes is used, so the zone keys are
        // still present.
        DetectionZonesManager(nullptr).toJson(obj);
    }
    if (m_systemConfig) {
        m_systemConfig->toJson(obj);
    }
    if (m_vignette) {
        m_vignette->toJson(obj);
    }
    writeWirelessJson(obj);
}

void FireAlarmSystem::parseFromJson(const QJsonObject& obj, const Version& version,
                                    DeserializationHelper* helper)
{
    Q_UNUSED(helper)
    if (!m_detectionZonesManager) {
        m_detectionZonesManager.reset(new DetectionZonesManager(this));
    }
    m_detectionZonesManager->fromJson(obj);
    if (m_systemConfig) {
        m_systemConfig->fromJson(obj);
        m_systemConfig->setSystemParamsAfterRead();
    }
    // The vignette is always replaced, so records older than VIGNETTE_SINCE end up with an empty
    // one.
    m_vignette.reset(new Vignette());
    if (version >= VIGNETTE_SINCE) {
        m_vignette->fromJson(obj);
    }
    // Wireless devices are added to those already held, and serials already present are skipped.
    parseWirelessFromJson(obj.value(JSON_WIRELESS));
}

void FireAlarmSystem::serialize(QDataStream& out) const
{
    // Section order must match deserialize: zones, alarm variants, output groups, config,
    // criteria, vignette, wireless.
    if (m_detectionZonesManager) {
        m_detectionZonesManager->serialize(out);
    } else {
        DetectionZonesManager(nullptr).serialize(out);
    }
    // Alarm variants and output groups: none written by this library yet.
    out << qint32(0) << qint32(0);
    if (m_systemConfig) {
        m_systemConfig->serialize(out);
    } else {
        // A config with no system is written when none exists, so the config section is always
        // present.
        SystemConfig(nullptr, nullptr, false).serialize(out);
    }
    // Criteria.
    out << qint32(0);
    (m_vignette ? *m_vignette : Vignette()).serialize(out);
    // Written whatever the version, since RECORD_VERSION already reaches WIRELESS_SINCE.
    writeWirelessStream(out);
}

void FireAlarmSystem::deserialize(QDataStream& in, const Version& version)
{
    // Records written before zones were kept hold a count of 0 here.
    m_detectionZonesManager.reset(new DetectionZonesManager(this));
    m_detectionZonesManager->deserialize(in);
    readEmptySection(in, "alarm variants");
    readEmptySection(in, "output groups");
    // Creates the config if missing, since prepareSettingsDependingOnType may have changed the
    // family.
    createSystemConfig(nullptr, false);
    if (m_systemConfig) {
        m_systemConfig->deserialize(in);
        m_systemConfig->setSystemParamsAfterRead();
    } else {
        // A throwaway config consumes the section, keeping the stream aligned for the sections
        // after it.
        SystemConfig(nullptr, nullptr, false).deserialize(in);
    }
    readEmptySection(in, "criteria");
    m_vignette.reset(new Vignette());
    if (version >= VIGNETTE_SINCE) {
        m_vignette->deserialize(in);
    }
    // Older records end before this section, so the wireless map is left as it was.
    if (version >= WIRELESS_SINCE) {
        readWirelessStream(in);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Fingerprint

int FireAlarmSystem::saveFingerprint(QIODevice* device) const
{
    // Returns 1 when the device cannot be written, 2 when the stream fails, 0 on success.
    if (!device || !device->isOpen() || !device->isWritable()) {
        qWarning().noquote() << "The fingerprint of" << getKorvanId() << "has no writable device";
        return 1;
    }
    QTextStream out(device);
    out.setCodec("UTF-8");
    if (m_systemConfig) {
        const SystemConfig::ModulesMap modules = m_systemConfig->getModulesMap();
        // Modules are written in the order of the modules map, each with a tab prefix.
        for (const QMap<int, AbstractComponent*>& numbered : modules) {
            for (const AbstractComponent* module : numbered) {
                out << module->toFingerprint(QStringLiteral("\t"), QString());
            }
        }
    }
    // Detection zones, output groups and criteria, each after a line break.
    out << '\n';
    if (m_detectionZonesManager) {
        out << m_detectionZonesManager->toFingerprint();
    }
    // Two trailing line breaks close the zones section and the output groups and criteria
    // sections, which are empty here.
    out << '\n' << '\n';
    // Flushed before the status check, so write errors surface in the return value.
    out.flush();
    if (out.status() != QTextStream::Ok) {
        qWarning().noquote() << "The fingerprint of" << getKorvanId() << "could not be written";
        return 2;
    }
    return 0;
}

} // namespace Hardware
