/*
 * Keeps the configuration of one fire alarm system: numbered registries that map numbers to the
 * system's nodes, power supplies, operator panels, detection and conventional lines, port links
 * and, per module symbol, modules; a table from serial number text to element; the timers, bus
 * layout and battery run time; and a text map of further entries, among them the language
 * ("LANG"), the hardware id and the name of the configurator chunk file. A copy made for a memento
 * swaps every registered component for its memento within the new system, while join merges
 * another configuration by looking each component up by Korvan id in this system. setLanguage
 * loads a translator and the factory names, builds the per-part translation tables and sets the
 * text converter's code page. The configuration is stored as the JSON object "systemConfig", which
 * serialize writes between markers; fromJson reads the further entries before it reapplies the
 * language, so that a "LANG" entry read from the file is the one used.
 */
#include "systemconfig.h"

#include "firealarmsystem.h"
#include <components/records/recordreader.h>
#include <components/tree/abstractcomponent.h>
#include <components/tree/executionstatus.h>
#include <components/tree/modellogging.h>
#include <components/tree/statusmessage.h>

#include <commonfunc.h>
#include <environment.h>
#include <qthalmarconfig.h>
#include <qthalmaridcontroller.h>
#include <qthalmzt7chunk.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QSet>
#include <QtDebug>
#include <QTranslator>

#include <algorithm>
#include <limits>

namespace Hardware {

const QString SystemConfig::JSON_SYSTEM_CONFIG = QStringLiteral("systemConfig");
const QString SystemConfig::JSON_BUS_CONFIGURATION = QStringLiteral("busConfiguration");
const QString SystemConfig::JSON_DEFAULT_NODE_PROP = QStringLiteral("defaultNodeProperties");
const QString SystemConfig::JSON_BATT_RUNTIME = QStringLiteral("batteryRuntime");
const QString SystemConfig::JSON_ZT7_IDS = QStringLiteral("zt7Ids");
const QString SystemConfig::JSON_REMAINING_CONFIG = QStringLiteral("remainingConfig");
const QString SystemConfig::HARDWARE_ID = QStringLiteral("HID");
const QString SystemConfig::LANG = QStringLiteral("LANG");
const QString SystemConfig::ZT7_CHUNK = QStringLiteral("ZT7_CHUNK");
// QT_TRANSLATE_NOOP only marks the text for translation and yields the source text;
// getSystemBusList translates these names each time it is called.
const char* const SystemConfig::RING = QT_TRANSLATE_NOOP("Hardware::SystemConfig", "Ring");
const char* const SystemConfig::MAGISTRALA = QT_TRANSLATE_NOOP("Hardware::SystemConfig", "Magistrala");
const char* const SystemConfig::USTAWIENIA_MAGISTRALI =
    QT_TRANSLATE_NOOP("Hardware::SystemConfig", "Ustawienia magistrali");

namespace {

namespace Parts = ComponentsData::Parts;
namespace ModuleSymbols = ComponentsData::Symbols::Module;
namespace PortSymbols = ComponentsData::Symbols::Port;

// Translation context of the bus names and of K8800_EXTRA_VARIANT; it has to be the same as the
// context given to QT_TRANSLATE_NOOP above.
const char* const CONTEXT = "Hardware::SystemConfig";
// Source text of an alarm variant that setLanguage adds under
// FACTORY_K8800_EXTRA_ALARM_VARIANT_ID; it is both the key it is translated by and the text used
// when no translation is found.
const char* const K8800_EXTRA_VARIANT = "2-Stage Alarming with acceleration by other zones/elements";
const QString DEFAULT_LOCALE = QStringLiteral("en_US");
// For this locale setLanguage does not translate the factory names and keeps their source texts.
const QString POLISH_LOCALE = QStringLiteral("pl_PL");
// Parts of the logical elements that have factory names, in the order they are read.
constexpr SystemConfig::Part FACTORY_PARTS[] = {Parts::Criterion, Parts::OutputsGroup, Parts::AlarmVariant};
// Modules of which a system holds at most one.
constexpr SystemConfig::Symbol SINGLE_MODULE_SYMBOLS[] = {ModuleSymbols::Qhe8,  ModuleSymbols::Qru16,
                                                          ModuleSymbols::Qb,    ModuleSymbols::Qpr,
                                                          ModuleSymbols::Kfw7k, ModuleSymbols::Qhe16};
// A new configuration starts at NEW_REGISTRY_VERSION; one read with a stored version equal to
// OLD_ZT7_IDS_VERSION has its id controller read in the old structure.
const Version NEW_REGISTRY_VERSION(1, 2);
const Version OLD_ZT7_IDS_VERSION(1, 1);

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction and copies

SystemConfig::SystemConfig(FireAlarmSystem* system, const QtHalmarConfig* config, bool withAllTimers)
    : Version(NEW_REGISTRY_VERSION)
    , AbstractManager(system)
    , m_idController(QSharedPointer<QtHalmarIdController>::create())
{
    // Without a panel configuration the timers get fixed values: T1 30 with status Void, T2 60
    // Inactive, and T3 to T5 0 Active.
    if (!config) {
        m_timers.setTimer(SystemTimers::T1, 30, SystemTimers::Void);
        m_timers.setTimer(SystemTimers::T2, 60, SystemTimers::Inactive);
        for (const Timer timer : {SystemTimers::T3, SystemTimers::T4, SystemTimers::T5}) {
            m_timers.setTimer(timer, 0, SystemTimers::Active);
        }
        return;
    }
    // The meta enums check that the panel's timer and status numbers are members of Timer and
    // TimerStatus before they are cast; valueToKey gives null for a number that is not one.
    const QMetaEnum timers = SystemTimers::getMetaEnum(QString::fromLatin1(SystemTimers::ENUM_TIMER));
    const QMetaEnum statuses =
        SystemTimers::getMetaEnum(QString::fromLatin1(SystemTimers::ENUM_TIMER_STATUS));
    // Each panel timer that passes the check overwrites the timer of that number; one that fails
    // is logged and skipped, so that timer keeps the value it had.
    for (const QtHalmarConfig::Timer& timer : config->getSystemTimers(withAllTimers)) {
        if (!timers.valueToKey(timer.timer) || !statuses.valueToKey(timer.status)) {
            qCWarning(lcModel).noquote()
                << "Panel timer" << timer.timer << "with status" << timer.status << "is not a system timer";
            continue;
        }
        m_timers.setTimer(static_cast<Timer>(timer.timer), timer.time,
                          static_cast<TimerStatus>(timer.status));
    }
}

// Copy for a memento of system: the settings are copied, the id controller and the chunk are built
// as new objects from the other's, so the two configurations do not share them, and every
// registered component is swapped for its copy.
SystemConfig::SystemConfig(const SystemConfig& other, FireAlarmSystem* system)
    : Version(other)
    , AbstractManager(system)
    , m_busConfiguration(other.m_busConfiguration)
    , m_defaultNodeProperties(other.m_defaultNodeProperties)
    , m_batteryRuntime(other.m_batteryRuntime)
    , m_additionalInfo(other.m_additionalInfo)
    , m_idController(QSharedPointer<QtHalmarIdController>::create(*other.m_idController))
    , m_factoryTranslations(other.m_factoryTranslations)
    , m_textConverter(other.m_textConverter)
{
    // The timers are copied by writing them into a JSON object and reading that object back.
    QJsonObject timers;
    other.m_timers.toJson(timers);
    m_timers.fromJson(timers);
    if (other.m_zt7Chunk) {
        m_zt7Chunk = QSharedPointer<QtHalmZt7Chunk>::create(*other.m_zt7Chunk);
    }
    // copyOf gives null when no system is set or when the component has no memento within it.
    const auto copyOf = [this](AbstractComponent* component) { return findCopy(component); };
    m_nodes = other.m_nodes.mapped(copyOf);
    m_powerSupplies = other.m_powerSupplies.mapped(copyOf);
    m_operatorPanels = other.m_operatorPanels.mapped(copyOf);
    for (auto it = other.m_modules.cbegin(); it != other.m_modules.cend(); ++it) {
        m_modules.insert(it.key(), it.value().mapped(copyOf));
    }
    m_detectionLines = other.m_detectionLines.mapped(copyOf);
    m_conventionalLines = other.m_conventionalLines.mapped(copyOf);
    // Only serial entries that pass isLive are taken, and one whose element has no copy is left
    // out; each new entry tracks the copy, not the original.
    const QHash<QString, AbstractComponent*> serials = other.getAllSerialNumbers();
    for (auto it = serials.cbegin(); it != serials.cend(); ++it) {
        if (AbstractComponent* copy = copyOf(it.value())) {
            m_serialNumbers.insert(it.key(), makeSerialEntry(copy));
        }
    }
    m_portLinks = other.m_portLinks.mapped(copyOf);
}

SystemConfig::~SystemConfig() = default;

// The chunk gets a file name, when it has none, before the copy is built, so the chunk copy
// carries the same name; the caller takes the configuration created with new.
SystemConfig* SystemConfig::createMemento(FireAlarmSystem* system) const
{
    if (m_zt7Chunk) {
        m_zt7Chunk->setFileNameIfIsEmpty();
    }
    return new SystemConfig(*this, system);
}

// The memento of component within this configuration's system; null for a null component or when
// no system is set.
AbstractComponent* SystemConfig::findCopy(const AbstractComponent* component) const
{
    const FireAlarmSystem* system = getFireAlarmSystem();
    return component && system ? component->getMementoWithin(*system) : nullptr;
}

// The component of this system that has component's Korvan id; null when none is found or when the
// id is the system's own.
AbstractComponent* SystemConfig::findInSystem(const AbstractComponent* component) const
{
    const FireAlarmSystem* system = getFireAlarmSystem();
    if (!component || !system) {
        return nullptr;
    }
    AbstractComponent* found = system->getSubcomponent(component->getKorvanId());
    return found && found != system ? found : nullptr;
}

// Merges other's registries into this one, each component swapped for the one of this system with
// its Korvan id; serial numbers come last, and for a K8800 system only the operator panels and the
// serial numbers are merged.
void SystemConfig::join(const SystemConfig* other)
{
    joinDetectionLines(other);
    joinIOConnections(other);
    joinModules(other);
    joinNodes(other);
    joinOperatorPanels(other);
    joinSN(other);
}

void SystemConfig::joinDetectionLines(const SystemConfig* other)
{
    if (other && other != this && !isK8800()) {
        const auto mine = [this](AbstractComponent* c) { return findInSystem(c); };
        m_detectionLines.join(other->m_detectionLines, mine);
        m_conventionalLines.join(other->m_conventionalLines, mine);
    }
}

void SystemConfig::joinIOConnections(const SystemConfig* other)
{
    if (other && other != this && !isK8800()) {
        m_portLinks.join(other->m_portLinks, [this](AbstractComponent* c) { return findInSystem(c); });
    }
}

void SystemConfig::joinModules(const SystemConfig* other)
{
    if (!other || other == this || isK8800()) {
        return;
    }
    const auto mine = [this](AbstractComponent* c) { return findInSystem(c); };
    for (auto it = other->m_modules.cbegin(); it != other->m_modules.cend(); ++it) {
        m_modules[it.key()].join(it.value(), mine);
    }
}

void SystemConfig::joinNodes(const SystemConfig* other)
{
    if (other && other != this && !isK8800()) {
        m_nodes.join(other->m_nodes, [this](AbstractComponent* c) { return findInSystem(c); });
    }
}

void SystemConfig::joinOperatorPanels(const SystemConfig* other)
{
    if (other && other != this) {
        m_operatorPanels.join(other->m_operatorPanels,
                              [this](AbstractComponent* c) { return findInSystem(c); });
    }
}

// A serial number already held by a live element here keeps that element; any other is added when
// its element is found in this system.
void SystemConfig::joinSN(const SystemConfig* other)
{
    if (!other || other == this) {
        return;
    }
    const QHash<QString, AbstractComponent*> serials = other->getAllSerialNumbers();
    for (auto it = serials.cbegin(); it != serials.cend(); ++it) {
        if (getLineElementForSerialNumber(it.key())) {
            continue;
        }
        if (AbstractComponent* element = findInSystem(it.value())) {
            m_serialNumbers.insert(it.key(), makeSerialEntry(element));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Limits

int SystemConfig::systemConst(int constant) const
{
    // 0 when no system is set, and that 0 is then the limit the free-number lookups below are
    // given.
    const FireAlarmSystem* system = getFireAlarmSystem();
    return system ? system->getConst(static_cast<SystemConst>(constant)) : 0;
}

int SystemConfig::family() const
{
    const FireAlarmSystem* system = getFireAlarmSystem();
    return system ? system->getComponentType().getFamily() : 0;
}

// The symbols in SINGLE_MODULE_SYMBOLS get 1 whatever the panel allows; any other symbol gets the
// panel's limit, 0 without a system.
int SystemConfig::getModuleMaxConst(Symbol symbol) const
{
    if (std::find(std::begin(SINGLE_MODULE_SYMBOLS), std::end(SINGLE_MODULE_SYMBOLS), symbol) !=
        std::end(SINGLE_MODULE_SYMBOLS)) {
        return 1;
    }
    const FireAlarmSystem* system = getFireAlarmSystem();
    return system ? system->getPanelModuleMaxConst(symbol) : 0;
}

// ---------------------------------------------------------------------------------------------------------
// Tables

bool SystemConfig::setNode(int number, AbstractComponent* node)
{
    return m_nodes.insert(number, node);
}

bool SystemConfig::removeNode(int number, const AbstractComponent* node)
{
    return m_nodes.remove(number, node);
}

// The registered nodes in registry order; with includeUnregistered the system's nodes that hold no
// number follow, sorted by Korvan id because they pass through a QMap, where two nodes with the
// same id keep only the later one.
QList<AbstractComponent*> SystemConfig::getNodesList(bool includeUnregistered) const
{
    QList<AbstractComponent*> nodes = m_nodes.components();
    const FireAlarmSystem* system = getFireAlarmSystem();
    if (!includeUnregistered || !system) {
        return nodes;
    }
    QMap<QString, AbstractComponent*> unregistered;
    for (AbstractComponent* node : system->getSubcomponents(Parts::Node, SubcompSearch())) {
        if (m_nodes.numberOf(node) == 0) {
            unregistered.insert(node->getKorvanId(), node);
        }
    }
    return nodes + unregistered.values();
}

int SystemConfig::getFreeNodeNumber(int preferred) const
{
    // Node numbers are bounded by MAX_NODE_NUMBER, while panels, lines and modules take their
    // bound from the system or the panel.
    return orNone(m_nodes.freeNumber(preferred, MAX_NODE_NUMBER), -1);
}

QVector<int> SystemConfig::getAllFreeNodeNumbers() const
{
    return m_nodes.allFreeNumbers(MAX_NODE_NUMBER);
}

bool SystemConfig::setOperatorPanel(int number, AbstractComponent* panel)
{
    return m_operatorPanels.insert(number, panel);
}

bool SystemConfig::removeOperatorPanel(int number, const AbstractComponent* panel)
{
    return m_operatorPanels.remove(number, panel);
}

int SystemConfig::getFreeOperatorPanelNumber(int preferred) const
{
    return orNone(m_operatorPanels.freeNumber(preferred, systemConst(ConstMaxOperatorPanel)), -1);
}

QVector<int> SystemConfig::getAllFreeOperatorPanelNumbers() const
{
    return m_operatorPanels.allFreeNumbers(systemConst(ConstMaxOperatorPanel));
}

bool SystemConfig::setDetectionLine(int number, AbstractComponent* line)
{
    // Number 0 is accepted without registering anything, so it returns true and the table is
    // unchanged; the conventional line and module setters do the same.
    return number == 0 || m_detectionLines.insert(number, line);
}

bool SystemConfig::removeDetectionLine(int number, const AbstractComponent* line)
{
    return m_detectionLines.remove(number, line);
}

int SystemConfig::getFreeDetectionLineNumber(int preferred) const
{
    // Unlike the node, panel, module and power supply lookups, the registry's result is returned
    // as it is, without orNone.
    return m_detectionLines.freeNumber(preferred, systemConst(ConstMaxDetectionLine));
}

QVector<int> SystemConfig::getAllFreeDetectionLineNumbers() const
{
    return m_detectionLines.allFreeNumbers(systemConst(ConstMaxDetectionLine));
}

bool SystemConfig::setConventionalDetectionLine(int number, AbstractComponent* line)
{
    return number == 0 || m_conventionalLines.insert(number, line);
}

bool SystemConfig::removeConventionalDetectionLine(int number, const AbstractComponent* line)
{
    return m_conventionalLines.remove(number, line);
}

int SystemConfig::getFreeConventionalDetectionLineNumber() const
{
    return m_conventionalLines.firstFreeNumber(systemConst(ConstMaxConventionalLine));
}

QVector<int> SystemConfig::getAllFreeConventionalDetectionLineNumbers() const
{
    return m_conventionalLines.allFreeNumbers(systemConst(ConstMaxConventionalLine));
}

bool SystemConfig::setModule(Symbol symbol, int number, AbstractComponent* module)
{
    // operator[] creates the table of a new symbol, so the symbol stays among the keys even after
    // its last module is removed.
    return number == 0 || m_modules[symbol].insert(number, module);
}

bool SystemConfig::removeModule(Symbol symbol, int number, const AbstractComponent* module)
{
    const auto table = m_modules.find(symbol);
    // Number 0 or a symbol without a table gives false; find is used so that no empty table is
    // created.
    return number > 0 && table != m_modules.end() && table.value().remove(number, module);
}

AbstractComponent* SystemConfig::getModule(Symbol symbol, int number) const
{
    // value() gives an empty registry for an unknown symbol without adding it, so that symbol
    // reads as having no modules.
    return m_modules.value(symbol).value(number);
}

QMap<int, AbstractComponent*> SystemConfig::getModuleTable(Symbol symbol) const
{
    return m_modules.value(symbol).entries();
}

int SystemConfig::getModuleTableSize(Symbol symbol) const
{
    return m_modules.value(symbol).size();
}

QList<AbstractComponent*> SystemConfig::getModuleList(Symbol symbol) const
{
    return m_modules.value(symbol).components();
}

QList<SystemConfig::Symbol> SystemConfig::getModulesTypes() const
{
    QList<Symbol> symbols = m_modules.keys();
    std::sort(symbols.begin(), symbols.end());
    return symbols;
}

// Unlike getModulesTypes, symbols whose tables are empty are left out.
SystemConfig::ModulesMap SystemConfig::getModulesMap() const
{
    ModulesMap map;
    for (auto it = m_modules.cbegin(); it != m_modules.cend(); ++it) {
        const QMap<int, AbstractComponent*> entries = it.value().entries();
        if (!entries.isEmpty()) {
            map.insert(it.key(), entries);
        }
    }
    return map;
}

int SystemConfig::getFreeModuleNumber(Symbol symbol, int preferred) const
{
    return orNone(m_modules.value(symbol).freeNumber(preferred, getModuleMaxConst(symbol)), -1);
}

QVector<int> SystemConfig::getAllFreeModuleNumbers(Symbol symbol) const
{
    const FireAlarmSystem* system = getFireAlarmSystem();
    // The bound is the panel's limit for symbol, without the cap of 1 that getModuleMaxConst puts
    // on the single-module symbols.
    return m_modules.value(symbol).allFreeNumbers(system ? system->getPanelModuleMaxConst(symbol) : 0);
}

bool SystemConfig::setPowerSupply(int number, AbstractComponent* supply)
{
    return m_powerSupplies.insert(number, supply);
}

bool SystemConfig::removePowerSupply(int number, const AbstractComponent* supply)
{
    return m_powerSupplies.remove(number, supply);
}

int SystemConfig::getFreePowerSupplyNumber(Symbol symbol) const
{
    // Power supply numbers are bounded by the module limit of the supply's symbol.
    return orNone(m_powerSupplies.firstFreeNumber(getModuleMaxConst(symbol)), -1);
}

int SystemConfig::getFreePowerSupplyNumber(Symbol symbol, int preferred) const
{
    return orNone(m_powerSupplies.freeNumber(preferred, getModuleMaxConst(symbol)), -1);
}

// Removes component from every registry, each module table and the port links; a null component is
// ignored. The serial number table is not touched here.
void SystemConfig::unregisterComponent(const AbstractComponent* component)
{
    if (!component) {
        return;
    }
    for (NumberRegistry* table :
         {&m_nodes, &m_powerSupplies, &m_operatorPanels, &m_detectionLines, &m_conventionalLines}) {
        table->removeComponent(component);
    }
    for (NumberRegistry& table : m_modules) {
        table.removeComponent(component);
    }
    removeIOPortFromConnectedPortsList(component);
}

// ---------------------------------------------------------------------------------------------------------
// Serial numbers

SystemConfig::SerialEntry SystemConfig::makeSerialEntry(AbstractComponent* element)
{
    // element must not be null, since it is dereferenced. tracked is set only when getQsp gave a
    // non-null handle at the time the entry was made.
    SerialEntry entry;
    entry.element = element;
    entry.alive = element->getQsp();
    entry.tracked = !entry.alive.isNull();
    return entry;
}

void SystemConfig::appendSerialNumber(const QString& serial, AbstractComponent* element)
{
    // An empty serial or a null element is ignored; a serial that is already there is replaced,
    // since the table holds one element per serial.
    if (element && !serial.isEmpty()) {
        m_serialNumbers.insert(serial, makeSerialEntry(element));
    }
}

void SystemConfig::replaceSerialNumber(AbstractComponent* element, const QString& newSerial,
                                       const QString& oldSerial)
{
    // The old entry is removed only when it still belongs to element, so a serial that has passed
    // to another element keeps that element; the new serial is added after that, unless it is
    // empty.
    const auto old = m_serialNumbers.constFind(oldSerial);
    if (old != m_serialNumbers.cend() && old.value().element == element) {
        m_serialNumbers.remove(oldSerial);
    }
    appendSerialNumber(newSerial, element);
}

void SystemConfig::removeSerialNumber(const QString& serial)
{
    m_serialNumbers.remove(serial);
}

// Removes the entry only when serial is registered to element.
void SystemConfig::removeSerialNumber(const QString& serial, const AbstractComponent* element)
{
    const auto it = m_serialNumbers.constFind(serial);
    if (it != m_serialNumbers.cend() && it.value().element == element) {
        m_serialNumbers.remove(serial);
    }
}

// Entries whose element fails isLive are left out, so the result can be smaller than the table.
QHash<QString, AbstractComponent*> SystemConfig::getAllSerialNumbers() const
{
    QHash<QString, AbstractComponent*> live;
    for (auto it = m_serialNumbers.cbegin(); it != m_serialNumbers.cend(); ++it) {
        if (isLive(it.value())) {
            live.insert(it.key(), it.value().element);
        }
    }
    return live;
}

// Null for a serial that is not registered and for one whose entry fails isLive.
AbstractComponent* SystemConfig::getLineElementForSerialNumber(const QString& serial) const
{
    const auto it = m_serialNumbers.constFind(serial);
    return it != m_serialNumbers.cend() && isLive(it.value()) ? it.value().element : nullptr;
}

// The serials of the list that a live element already holds, in list order; a serial listed twice
// is returned twice.
QStringList SystemConfig::checkForDuplicateSerialNumbers(const QStringList& serials) const
{
    QStringList registered;
    for (const QString& serial : serials) {
        if (getLineElementForSerialNumber(serial)) {
            registered.append(serial);
        }
    }
    return registered;
}

// ---------------------------------------------------------------------------------------------------------
// Settings

bool SystemConfig::setBusConfiguration(SystemBusConfiguration configuration)
{
    // Any value but 1 or 2 is logged and refused, and the layout is left unchanged.
    if (configuration != BusRing && configuration != BusLine) {
        qCWarning(lcModel).noquote() << "Bus configuration" << int(configuration)
                                     << "is neither ring (1) nor bus (2)";
        return false;
    }
    m_busConfiguration = configuration;
    return true;
}

QMap<int, QString> SystemConfig::getSystemBusList()
{
    // Translated on each call, so the names follow the translator that is installed at that
    // moment.
    return {{BusRing, QCoreApplication::translate(CONTEXT, RING)},
            {BusLine, QCoreApplication::translate(CONTEXT, MAGISTRALA)}};
}

bool SystemConfig::setBatteryRuntime(unsigned short hours)
{
    // 0 is refused and the run time is left unchanged; any other value is taken as given.
    if (hours == 0) {
        qCWarning(lcModel).noquote() << "A battery run time of 0 hours is refused";
        return false;
    }
    m_batteryRuntime = hours;
    return true;
}

void SystemConfig::setTimer(Timer timer, unsigned short time, TimerStatus status)
{
    m_timers.setTimer(timer, time, status);
}

void SystemConfig::setTimerTime(Timer timer, unsigned short time)
{
    m_timers.setTime(timer, time);
}

void SystemConfig::setTimerStatus(Timer timer, TimerStatus status)
{
    m_timers.setStatus(timer, status);
}

SystemTimers::TimerData SystemConfig::getTimerData(Timer timer) const
{
    return m_timers.getTimer(timer);
}

QMap<SystemConfig::Timer, SystemTimers::TimerData> SystemConfig::getAllTimers() const
{
    return m_timers.getAll();
}

// ---------------------------------------------------------------------------------------------------------
// Legacy chunk

QString SystemConfig::zt7ChunkFileName(const QFileInfo& projectFile)
{
    // The project file's name with the suffix appended, not replaced, and without its directory.
    return projectFile.fileName() + QtHalmZt7Chunk::FILE_SUFFIX;
}

// Only a project with a "ZT7_CHUNK" entry has a chunk, looked for in the project file's directory.
// When the name is refused or the file does not load, the chunk and the entry are both dropped, so
// the project written next names no chunk.
void SystemConfig::loadZt7Chunk(const QFileInfo& projectFile)
{
    if (!m_additionalInfo.contains(ZT7_CHUNK)) {
        return;
    }
    const QSharedPointer<QtHalmZt7Chunk> chunk = QSharedPointer<QtHalmZt7Chunk>::create();
    const QString name = m_additionalInfo.value(ZT7_CHUNK);
    if (!chunk->setFileName(name) || !chunk->load(projectFile.absolutePath())) {
        qCWarning(lcModel).noquote() << "The configurator data" << name << "of" << projectFile.fileName()
                                     << "is not loaded; the project no longer names it";
        m_zt7Chunk.reset();
        m_additionalInfo.remove(ZT7_CHUNK);
        return;
    }
    m_zt7Chunk = chunk;
}

// The chunk is renamed after the project file and written into its directory; the entry is updated
// only when save returns a name, and keeps its old value otherwise.
void SystemConfig::saveZt7Chunk(const QFileInfo& projectFile)
{
    if (!m_zt7Chunk) {
        return;
    }
    m_zt7Chunk->setFileName(zt7ChunkFileName(projectFile));
    const QString written = m_zt7Chunk->save(projectFile.absolutePath());
    if (!written.isEmpty()) {
        m_additionalInfo.insert(ZT7_CHUNK, written);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Language

QPair<QString, LanguageSetMode> SystemConfig::getLanguageInfo() const
{
    // "LANG" holds "locale;mode". A value that does not split into exactly two parts gives an
    // empty locale with LanguageDefault, and a mode that is not a number gives 0: "pl_PL;x" gives
    // ("pl_PL", 0).
    const QStringList parts = m_additionalInfo.value(LANG).split(QLatin1Char(';'));
    if (parts.size() != 2) {
        return {QString(), LanguageDefault};
    }
    bool ok = false;
    const int mode = parts.at(1).toInt(&ok);
    return {parts.at(0), static_cast<LanguageSetMode>(ok ? mode : 0)};
}

bool SystemConfig::isLanguageSetBy(const QVector<LanguageSetMode>& modes) const
{
    return modes.contains(getLanguageInfo().second);
}

// An empty localeName reapplies the stored language, or en_US with LanguageDefault when none is
// stored or the stored name is no safe locale name. A given name must be a safe locale name, and a
// mode that is neither forced nor by user nor from project gives way to a language that the user
// or a project set.
bool SystemConfig::setLanguage(const QString& localeName, int mode)
{
    const QPair<QString, LanguageSetMode> stored = getLanguageInfo();
    QString locale = localeName;
    if (locale.isEmpty()) {
        if (stored.first.isEmpty() || !CommonFunc::isSafeLocaleName(stored.first)) {
            if (!stored.first.isEmpty()) {
                qCWarning(lcModel).noquote()
                    << "The stored project language" << stored.first << "is no locale name; en_US is used";
            }
            locale = DEFAULT_LOCALE;
            mode = LanguageDefault;
        } else {
            locale = stored.first;
            mode = stored.second;
        }
    } else {
        if (!CommonFunc::isSafeLocaleName(locale)) {
            qCWarning(lcModel).noquote()
                << "Project language" << locale << "is no locale name and is refused";
            return false;
        }
        // The LanguageForced bit overrides that priority; it is cleared before the mode is stored,
        // so it is never written into "LANG".
        const bool forced = (mode & LanguageForced) != 0;
        const int plain = mode & ~LanguageForced;
        if (!forced && plain != LanguageByUser && plain != LanguageFromProject &&
            (stored.second == LanguageByUser || stored.second == LanguageFromProject)) {
            return false;
        }
    }
    const int effectiveMode = mode & ~LanguageForced;

    // Each failure from here on returns before any change, so the translations, "LANG" and the
    // code page stay as they were.
    const QSharedPointer<QTranslator> translator = Environment::instance()->loadTranslator(locale);
    if (!translator) {
        qCWarning(lcModel).noquote() << "No translation for the project language" << locale;
        return false;
    }
    FactoryNames names;
    if (!Environment::instance()->readFactoryNames(&names)) {
        // The translations and the language stay as they were.
        return false;
    }
    QHash<Part, QMap<int, QString>> translations;
    const bool polish = locale == POLISH_LOCALE;
    // Each part's names are translated in the context given by the part's FACTORY_CONTEXT_ID
    // entry.
    for (const Part part : FACTORY_PARTS) {
        QMap<qint32, QString> sources = names.value(part);
        // take removes the context entry from the list, so it is not translated as a name.
        const QByteArray context = sources.take(FACTORY_CONTEXT_ID).toUtf8();
        QMap<int, QString>& translated = translations[part];
        for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
            QString text;
            if (!polish) {
                text =
                    translator->translate(context.constData(), it.value().toUtf8().constData(), nullptr, -1);
            }
            // A name without a translation keeps its source text rather than becoming empty.
            translated.insert(it.key(), text.isEmpty() ? it.value() : text);
        }
    }
    // Added after the loop, so it replaces any name of Parts::AlarmVariant that has the same id.
    const QString extra = translator->translate(CONTEXT, K8800_EXTRA_VARIANT, nullptr, -1);
    translations[Parts::AlarmVariant].insert(FACTORY_K8800_EXTRA_ALARM_VARIANT_ID,
                                             extra.isEmpty() ? QString::fromUtf8(K8800_EXTRA_VARIANT)
                                                             : extra);
    // The translations, the stored language and the code page are changed together, only after
    // everything above has succeeded.
    m_factoryTranslations = translations;
    // effectiveMode never holds LanguageForced: with "de_DE" and mode
    // LanguageByUser|LanguageForced the entry becomes "de_DE;" followed by the number of
    // LanguageByUser.
    m_additionalInfo.insert(LANG, locale + QLatin1Char(';') + QString::number(effectiveMode));
    // The code page depends on the locale's language only, not on its country.
    m_textConverter.setCodePage(Environment::instance()->getCodePage(QLocale(locale).language()));
    return true;
}

QString SystemConfig::getFactoryTranslation(Part part, int id) const
{
    // Empty for an unknown part or id.
    return m_factoryTranslations.value(part).value(id);
}

// ---------------------------------------------------------------------------------------------------------
// Dump

QString SystemConfig::toString() const
{
    // A dump for logging: the count of operator panels, for each symbol with modules its count and
    // numbers, and the further entries sorted by key.
    QString text = QStringLiteral("----- System Config -----\n");
    text += QStringLiteral("Operator Panels: %1\n").arg(getOperatorPanelTableSize());
    text += QStringLiteral("Modules:\n");
    const ModulesMap modules = getModulesMap();
    for (auto it = modules.cbegin(); it != modules.cend(); ++it) {
        QStringList numbers;
        for (const int number : it.value().keys()) {
            numbers.append(QString::number(number));
        }
        text += QStringLiteral("\t%1 %2 (%3)\n")
                    .arg(ComponentsData::ComponentType(Parts::Module, it.key()).toString(false))
                    .arg(it.value().size())
                    .arg(numbers.join(QStringLiteral(", ")));
    }
    QStringList keys = m_additionalInfo.keys();
    std::sort(keys.begin(), keys.end());
    QStringList entries;
    for (const QString& key : keys) {
        entries.append(key + QLatin1Char('=') + m_additionalInfo.value(key));
    }
    text += QStringLiteral("Remaining config:");
    if (!entries.isEmpty()) {
        text += QLatin1Char('\n') + entries.join(QLatin1Char('\n'));
    }
    text += QStringLiteral("\n----- System Config END -----\n");
    return text;
}

// ---------------------------------------------------------------------------------------------------------
// Records

void SystemConfig::toJson(QJsonObject& obj) const
{
    // All settings go into one object under "systemConfig"; the further entries are written as an
    // array of "key=value" texts.
    QJsonObject config;
    Version::toJson(config);
    config.insert(JSON_BUS_CONFIGURATION, static_cast<int>(m_busConfiguration));
    m_timers.toJson(config);
    QJsonObject nodeProperties;
    m_defaultNodeProperties.toJson(nodeProperties);
    config.insert(JSON_DEFAULT_NODE_PROP, nodeProperties);
    config.insert(JSON_BATT_RUNTIME, static_cast<int>(m_batteryRuntime));
    config.insert(JSON_ZT7_IDS, m_idController->toJson());
    // Sorted, so that the same settings always give the same text.
    QStringList keys = m_additionalInfo.keys();
    std::sort(keys.begin(), keys.end());
    QJsonArray remaining;
    for (const QString& key : keys) {
        remaining.append(QString(key + QLatin1Char('=') + m_additionalInfo.value(key)));
    }
    config.insert(JSON_REMAINING_CONFIG, remaining);
    obj.insert(JSON_SYSTEM_CONFIG, config);
}

// A missing "systemConfig" is read silently and one that is no object is logged; in both cases
// only the language is applied. Each setting read from the file overwrites the current one, and
// one that is missing or refused keeps its current value.
void SystemConfig::fromJson(const QJsonObject& obj)
{
    const QJsonValue value = obj.value(JSON_SYSTEM_CONFIG);
    if (!value.isObject()) {
        if (!value.isUndefined()) {
            qCWarning(lcModel).noquote() << "The system configuration is not an object and is not read";
        }
        // The language is applied as after reading a configuration, so that the project written next reads
        // back as the same.
        setLanguage(QString(), LanguageDefault);
        return;
    }
    const QJsonObject config = value.toObject();
    // stored is kept so it can be compared with OLD_ZT7_IDS_VERSION below.
    const Version stored = Version::readFromJson(config, *this);
    setVersion(stored);

    const QJsonValue bus = config.value(JSON_BUS_CONFIGURATION);
    if (!bus.isUndefined()) {
        const int busValue = bus.toInt(0);
        // A value that is no number, or a number that is neither 1 nor 2, is logged and the
        // current layout is kept.
        if (!bus.isDouble() || !setBusConfiguration(static_cast<SystemBusConfiguration>(busValue))) {
            qCWarning(lcModel).noquote() << "Bus configuration" << bus.toVariant().toString()
                                         << "is replaced by" << int(m_busConfiguration);
        }
    }
    m_timers.fromJson(config);
    const QJsonValue nodeProperties = config.value(JSON_DEFAULT_NODE_PROP);
    if (nodeProperties.isObject()) {
        m_defaultNodeProperties.fromJson(nodeProperties.toObject(),
                                         QStringLiteral("the default node properties"));
    }
    const QJsonValue runtime = config.value(JSON_BATT_RUNTIME);
    if (!runtime.isUndefined()) {
        // A value that is no number or is below 1 is logged and refused; a larger value is capped
        // at 65535 and a fraction is cut: 70000 gives 65535, 12.7 gives 12.
        const double hours = runtime.toDouble(-1);
        if (!runtime.isDouble() || hours < 1) {
            qCWarning(lcModel).noquote() << "Battery run time" << runtime.toVariant().toString()
                                         << "is replaced by" << m_batteryRuntime;
        } else {
            m_batteryRuntime = static_cast<unsigned short>(
                std::min(hours, double(std::numeric_limits<unsigned short>::max())));
        }
    }
    // An entry without "=" is skipped. It splits at the first "=", so a value can itself hold "=".
    // Keys already held and not in the file keep their values, since the map is not cleared.
    for (const QJsonValue& entry : config.value(JSON_REMAINING_CONFIG).toArray()) {
        const QString text = entry.toString();
        const int equals = text.indexOf(QLatin1Char('='));
        if (equals < 0) {
            continue;
        }
        m_additionalInfo.insert(text.left(equals), text.mid(equals + 1));
    }
    // Run after the further entries are read, so the "LANG" entry from the file decides the
    // language.
    setLanguage(QString(), LanguageDefault);
    const QJsonValue ids = config.value(JSON_ZT7_IDS);
    if (ids.isObject()) {
        // The old structure has to be set before the ids are read.
        if (stored == OLD_ZT7_IDS_VERSION) {
            m_idController->setReadOldZt7IdsStructure();
        }
        m_idController->fromJson(ids.toObject());
    }
}

// Only the inner object is written, as compact JSON text framed by START_MARKER and END_MARKER.
void SystemConfig::serialize(QDataStream& out) const
{
    QJsonObject obj;
    toJson(obj);
    out << START_MARKER
        << QJsonDocument(obj.value(JSON_SYSTEM_CONFIG).toObject()).toJson(QJsonDocument::Compact)
        << END_MARKER;
}

// readFramed gets the text between the markers, with ProjectSettingsDescriptorError and
// FileReadError as the statuses for its failures. Text that does not parse to a JSON object is
// logged and throws ExecutionStatus; otherwise it is wrapped under "systemConfig" again, so
// fromJson reads it as it reads a project.
void SystemConfig::deserialize(QDataStream& in)
{
    QByteArray text;
    RecordReader::readFramed(
        in, START_MARKER, END_MARKER, StatusMessage::ProjectSettingsDescriptorError,
        [&](QDataStream& body) { body >> text; }, StatusMessage::FileReadError);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (!document.isObject()) {
        qCCritical(lcModel).noquote() << "System configuration record damaged:" << error.errorString();
        throw ExecutionStatus(ExecutionStatus::FileReadError, StatusMessage::ProjectSettingsDescriptorError);
    }
    fromJson(QJsonObject{{JSON_SYSTEM_CONFIG, document.object()}});
}

} // namespace Hardware
