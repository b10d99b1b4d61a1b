/*
 * Holds the logical configuration of one panel family in number-keyed std::maps that own their
 * objects, from alarm variants and criteria to zones, action elements and schedules, plus timers
 * and a five-text vignette. createNewSystem fills it from PanelData's factory data, and the add
 * methods put objects in by number, replacing any already there. Each object stored this way is
 * also indexed by address as a (part, number) reference. That index is how design elements from a
 * configuration map become panel references and back. Phrase methods build port and zone labels
 * from the data set's text patterns, and serial numbers convert to and from hex text.
 */
#include "qthalmarconfig.h"

#include "cataloguenumbers.h"
#include "componenttype.h"
#include "environment.h"
#include "panellogging.h"
#include "qthalmargrupawyjsc.h"
#include "qthalmarharmonogram.h"
#include "qthalmarkryterium.h"
#include "qthalmarprzyciskprogramowalny.h"
#include "qthalmarscenariusz.h"
#include "qthalmarstrefadozorowa.h"
#include "qthalmarwariantalarmowania.h"
#include "qthalmarzaplanowanezadanie.h"

#include <QtDebug>

namespace {

// Element kinds (catalogue part codes) of the panel's logical elements.
enum ElementPart : int
{
    // Each value is a catalogue part code, so the part of a QtHalmarElementRef can be compared
    // with these directly.
    PartDetectionLine = ComponentsData::Parts::DlPort,
    PartDetectionZone = ComponentsData::Parts::DetectionZone,
    PartOutputsGroup = ComponentsData::Parts::OutputsGroup,
    PartInputPort = ComponentsData::Parts::InputPort,
    PartOutputPort = ComponentsData::Parts::OutputPort,
    PartSchedule = ComponentsData::Parts::Schedule,
    PartScheduledTask = ComponentsData::Parts::ScheduledTask,
    PartCriterion = ComponentsData::Parts::Criterion,
    PartAlarmVariant = ComponentsData::Parts::AlarmVariant,
    PartScenario = ComponentsData::Parts::Scenario,
    PartUserButton = ComponentsData::Parts::UserButton,
    PartLineElement = ComponentsData::Parts::LineElement,
    PartModule = ComponentsData::Parts::Module,
    PartPort = ComponentsData::Parts::Port,
};

// Gives the value of one hex digit in either case, or -1 for any other character; for example, 'b'
// and 'B' both give 11.
int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') {
        return u - '0';
    }
    if (u >= 'a' && u <= 'f') {
        return u - 'a' + 10;
    }
    if (u >= 'A' && u <= 'F') {
        return u - 'A' + 10;
    }
    return -1;
}

// Returns raw pointers in ascending key order, because std::map iterates sorted; the map keeps
// ownership.
template <typename T>
QList<T*> values(const std::map<int, std::unique_ptr<T>>& map)
{
    QList<T*> result;
    for (const auto& entry : map) {
        result.append(entry.second.get());
    }
    return result;
}

// Returns null when no object has that number.
template <typename T>
T* find(const std::map<int, std::unique_ptr<T>>& map, int number)
{
    const auto it = map.find(number);
    return it == map.end() ? nullptr : it->second.get();
}

// Looks up PanelData::instance() on every call, so a data set reloaded after setDataDirectory is
// seen at once; a missing data set or family is logged and gives null.
const PanelData::Family* familyData(int family)
{
    const PanelData* data = PanelData::instance();
    if (!data) {
        qCCritical(lcPanel) << "Instance of qtHalmar is NULL";
        return nullptr;
    }
    const PanelData::Family* f = data->family(family);
    if (!f) {
        qCWarning(lcPanel) << "No constants for panel family" << family;
    }
    return f;
}

// Empty when there is no data set or no pattern of that name, which leaves that piece of a phrase
// empty.
QString pattern(const QString& name)
{
    const PanelData* data = PanelData::instance();
    return data ? data->pattern(name) : QString();
}

} // namespace

// The family chooses the constants table that getConst and getModuleMaxConst read; the object
// starts empty until createNewSystem or the add methods fill it.
QtHalmarConfig::QtHalmarConfig(int family, QObject* parent)
    : QObject(parent)
    , m_family(family)
{
}

// Defined here, where the owned element types are complete, as the unique_ptr destructors require.
QtHalmarConfig::~QtHalmarConfig() = default;

// Drops every owned object together with its address index; the vignette keeps its five slots but
// each text is emptied.
void QtHalmarConfig::clear()
{
    m_variants.clear();
    m_criteria.clear();
    m_groups.clear();
    m_zones.clear();
    m_scenarios.clear();
    m_buttons.clear();
    m_schedules.clear();
    m_tasks.clear();
    m_panelObjects.clear();
    m_timers.clear();
    for (QString& text : m_vignette) {
        text.clear();
    }
}

// Any reference stored earlier for the same address is replaced.
void QtHalmarConfig::indexPanelObject(const void* object, int part, int number)
{
    m_panelObjects.insert(object, QtHalmarElementRef{part, number});
}

// Removing an address that is not indexed does nothing.
void QtHalmarConfig::unindexPanelObject(const void* object)
{
    m_panelObjects.remove(object);
}

// clear() runs before the data check, so factory objects never mix with an earlier system's, and a
// missing data set leaves an empty configuration.
void QtHalmarConfig::createNewSystem()
{
    clear();
    const PanelData* data = PanelData::instance();
    if (!data) {
        qCCritical(lcPanel) << "Instance of qtHalmar is NULL";
        return;
    }
    FactoryNames names;
    // Factory names are looked up first by part code, then by the object's number.
    Environment::instance()->readFactoryNames(&names);
    for (const PanelData::AlarmVariant& v : data->alarmVariants()) {
        auto variant = std::make_unique<QtHalmarWariantAlarmowania>(v);
        variant->setOpisUzytkownika(names.value(PartAlarmVariant).value(v.number));
        // The object is indexed before the move into the map; its address stays valid because only
        // the unique_ptr moves, not the object.
        indexPanelObject(variant.get(), PartAlarmVariant, v.number);
        m_variants[v.number] = std::move(variant);
    }
    for (const PanelData::Criterion& c : data->criteria()) {
        // Each criterion gets this configuration and its factory name at construction.
        auto criterion = std::make_unique<QtHalmarKryterium>(this, c, names.value(PartCriterion).value(c.id));
        indexPanelObject(criterion.get(), PartCriterion, c.id);
        m_criteria[c.id] = std::move(criterion);
    }
    for (const PanelData::OutputsGroup& g : data->outputsGroups()) {
        auto group = std::make_unique<QtHalmarGrupaWyjsc>(g, names.value(PartOutputsGroup).value(g.number));
        indexPanelObject(group.get(), PartOutputsGroup, g.number);
        m_groups[g.number] = std::move(group);
    }
    for (const PanelData::Schedule& s : data->schedules()) {
        // Schedules go through addHarmonogram with no map, so they are stored and indexed like the
        // others but not bound to any design element.
        QtHalmarHarmonogram* schedule = addHarmonogram(s.id, nullptr, nullptr, s.type);
        schedule->setDescription(s.description);
        schedule->setActive(s.active);
        schedule->setEditable(s.editable);
        schedule->setDays(s.days);
        // The QTime pairs become SchedulePeriod values in the same order.
        QVector<ComponentsData::SchedulePeriod> periods;
        for (const auto& period : s.periods) {
            periods.append(ComponentsData::SchedulePeriod(period.first, period.second));
        }
        schedule->setPeriods(periods);
    }
    // Inserting by timer number replaces an earlier timer with the same number.
    for (const Timer& t : data->timers()) {
        m_timers.insert(t.timer, t);
    }
}

// A constant missing from the family's table falls back to otherConstants; for example, with
// constants {5: 32} and otherConstants 0, constant 5 gives 32 and constant 7 gives 0; with no data
// or family the result is 0.
int QtHalmarConfig::getConst(Hardware::SystemConst c) const
{
    const PanelData::Family* f = familyData(m_family);
    return f ? f->constants.value(c, f->otherConstants) : 0;
}

// Uses the same fallback scheme for per-symbol module limits, with otherModuleMax as the default.
int QtHalmarConfig::getModuleMaxConst(int symbol) const
{
    const PanelData::Family* f = familyData(m_family);
    return f ? f->moduleMax.value(symbol, f->otherModuleMax) : 0;
}

QList<QtHalmarWariantAlarmowania*> QtHalmarConfig::getWariantyAlarmowania() const
{
    return values(m_variants);
}

QList<QtHalmarKryterium*> QtHalmarConfig::getKryteria() const
{
    return values(m_criteria);
}

// Returns the criterion's own inputs; a null criterion gives an empty list.
QList<QtHalmarKryteriumWejscie*> QtHalmarConfig::getKryteriaWejscie(const QtHalmarKryterium* kryterium) const
{
    return kryterium ? kryterium->inputs() : QList<QtHalmarKryteriumWejscie*>();
}

QtHalmarKryterium* QtHalmarConfig::getKryteriumPtr(int id) const
{
    return find(m_criteria, id);
}

QList<QtHalmarGrupaWyjsc*> QtHalmarConfig::getGrupyWyjsc() const
{
    return values(m_groups);
}

QtHalmarGrupaWyjsc* QtHalmarConfig::getGrypaWyjscPtr(int number) const
{
    return find(m_groups, number);
}

QList<QtHalmarStrefaDozorowa*> QtHalmarConfig::getStrefyDozorowe() const
{
    return values(m_zones);
}

QtHalmarStrefaDozorowa* QtHalmarConfig::getStrefaDozorowaPtr(int id) const
{
    return find(m_zones, id);
}

// Builds the list in ascending zone id, because the zones live in a std::map; each entry carries
// the id, the two variant values and the description.
QList<ComponentsData::ConfigurationMap::DetectionZoneInfo> QtHalmarConfig::getDetectionZoneList() const
{
    QList<ComponentsData::ConfigurationMap::DetectionZoneInfo> result;
    for (const auto& entry : m_zones) {
        const QtHalmarStrefaDozorowa& z = *entry.second;
        result.append({z.getId(), z.getWariant(), z.getWariantPN(), z.getOpis()});
    }
    return result;
}

QList<QtHalmarScenariusz*> QtHalmarConfig::getScenariusze() const
{
    return values(m_scenarios);
}

QList<QtHalmarPrzyciskProgramowalny*> QtHalmarConfig::getPrzyciskiProgramowalne() const
{
    return values(m_buttons);
}

QList<QtHalmarHarmonogram*> QtHalmarConfig::getHarmonogramy() const
{
    return values(m_schedules);
}

QList<QtHalmarZaplanowaneZadanie*> QtHalmarConfig::getZaplanowaneZadania() const
{
    return values(m_tasks);
}

namespace {

// Puts a new panel object under number, replacing (and unindexing) the one there, and registers the
// pair with the design element when a map and a design element are given.
template <typename T>
T* store(std::map<int, std::unique_ptr<T>>& table, int number, std::unique_ptr<T> object,
         QHash<const void*, QtHalmarElementRef>& index, int part, ComponentsData::ConfigurationMap* map,
         void* design)
{
    // operator[] creates an empty slot for a new number, so the check below fires only when an
    // object is being replaced.
    auto& slot = table[number];
    if (slot) {
        // The outgoing object leaves the index and the map before its unique_ptr is overwritten,
        // so neither keeps its address.
        index.remove(slot.get());
        if (map) {
            map->removePanelObject(slot.get());
        }
    }
    slot = std::move(object);
    index.insert(slot.get(), QtHalmarElementRef{part, number});
    // Without a map or a design element, the object is stored and indexed but stays unbound.
    if (map && design) {
        map->insert(slot.get(), ComponentsData::SystemElementGenericPointer(part, design));
    }
    return slot.get();
}

} // namespace

// Ids below 1 are refused with a warning and give null; zones added here are never bound to a
// design element.
QtHalmarStrefaDozorowa* QtHalmarConfig::addStrefaDozorowa(int id, int variant, int personnelAbsentVariant,
                                                          const QString& text)
{
    if (id < 1) {
        qCWarning(lcPanel) << "Refusing panel detection zone" << id;
        return nullptr;
    }
    return store(m_zones, id,
                 std::make_unique<QtHalmarStrefaDozorowa>(id, variant, personnelAbsentVariant, text),
                 m_panelObjects, PartDetectionZone, nullptr, nullptr);
}

// A scenario with the same id replaces the old one; map and scenario may be null to store it
// unbound, and the same holds for the adds below.
QtHalmarScenariusz* QtHalmarConfig::addScenariusz(int id, Hardware::EventType action, Map* map,
                                                  void* scenario)
{
    return store(m_scenarios, id, std::make_unique<QtHalmarScenariusz>(this, id, action), m_panelObjects,
                 PartScenario, map, scenario);
}

QtHalmarPrzyciskProgramowalny* QtHalmarConfig::addPrzyciskProgramowalny(int id, Hardware::EventType action,
                                                                        Map* map, void* button)
{
    return store(m_buttons, id, std::make_unique<QtHalmarPrzyciskProgramowalny>(this, id, action),
                 m_panelObjects, PartUserButton, map, button);
}

QtHalmarHarmonogram* QtHalmarConfig::addHarmonogram(int id, Map* map, void* schedule, int type)
{
    return store(m_schedules, id, std::make_unique<QtHalmarHarmonogram>(id, type), m_panelObjects,
                 PartSchedule, map, schedule);
}

QtHalmarZaplanowaneZadanie* QtHalmarConfig::addZaplanowaneZadanie(int id, Hardware::EventType action,
                                                                  Map* map, void* task)
{
    return store(m_tasks, id, std::make_unique<QtHalmarZaplanowaneZadanie>(this, id, action), m_panelObjects,
                 PartScheduledTask, map, task);
}

// Binds a panel object to its design element; a null map, a null object or a null design pointer
// is silently ignored.
void QtHalmarConfig::appendToLoadConfigurationMap(Map* map, const void* panelObject,
                                                  const ElementPointer& design)
{
    if (map && panelObject && !design.isNull()) {
        map->insert(panelObject, design);
    }
}

// Only the logical parts owned here resolve to an object; ports, lines, modules and other parts
// give null, which sends resolveElement to the map's number lookup.
const void* QtHalmarConfig::panelObject(int part, int number) const
{
    switch (part) {
    case PartDetectionZone:
        return find(m_zones, number);
    case PartOutputsGroup:
        return find(m_groups, number);
    case PartCriterion:
        return find(m_criteria, number);
    case PartAlarmVariant:
        return find(m_variants, number);
    case PartScenario:
        return find(m_scenarios, number);
    case PartUserButton:
        return find(m_buttons, number);
    case PartSchedule:
        return find(m_schedules, number);
    case PartScheduledTask:
        return find(m_tasks, number);
    default:
        return nullptr;
    }
}

// Objects that exist here are looked up by address; any other reference, such as a port, is looked
// up in the map by part and number.
QtHalmarConfig::ElementPointer QtHalmarConfig::resolveElement(const QtHalmarElementRef& ref,
                                                              const Map& map) const
{
    if (const void* object = panelObject(ref.part, ref.number)) {
        return map.getDesignElement(object);
    }
    return map.getDesignElement(ref.part, ref.number);
}

// Tries an address match first, then the map's number for the element; a null design or a negative
// number gives the empty reference.
QtHalmarElementRef QtHalmarConfig::elementRef(const ElementPointer& design, const Map& map) const
{
    if (design.isNull()) {
        return {};
    }
    if (const void* object = map.getPanelObject(design.getPointer())) {
        // only objects of this configuration count: the map may hold those of another one
        const auto it = m_panelObjects.constFind(object);
        if (it != m_panelObjects.constEnd()) {
            return it.value();
        }
    }
    // Reached when the map has no panel object for the element, or has one that belongs to another
    // configuration.
    const int number = map.getPanelNumber(design.getPart(), design.getPointer());
    return number < 0 ? QtHalmarElementRef{} : QtHalmarElementRef{design.getPart(), number};
}

// References that resolve to no design element are left out, so the result can be shorter than
// refs.
QList<QtHalmarConfig::ElementPointer> QtHalmarConfig::resolveElements(const QtHalmarElementRefs& refs,
                                                                      const Map& map) const
{
    QList<ElementPointer> result;
    for (const QtHalmarElementRef& ref : refs) {
        const ElementPointer design = resolveElement(ref, map);
        if (!design.isNull()) {
            result.append(design);
        }
    }
    return result;
}

QtHalmarElementRefs QtHalmarConfig::elementRefs(const QList<ElementPointer>& elements, const Map& map) const
{
    QtHalmarElementRefs result;
    for (const ElementPointer& design : elements) {
        const QtHalmarElementRef ref = elementRef(design, map);
        // elementRef reports failure with an empty reference, which is filtered out here by its
        // part of 0.
        if (ref.part != 0) {
            result.append(ref);
        }
    }
    return result;
}

// Maps a criterion-input range to the catalogue part of its elements; line elements and devices
// share one part, and any other range gives 0.
int QtHalmarConfig::partOfRange(Hardware::InputsRange range)
{
    switch (range) {
    case Hardware::InputsRangeDetectionZones:
        return PartDetectionZone;
    case Hardware::InputsRangeLineElements:
    case Hardware::InputsRangeDevices:
        return PartLineElement;
    case Hardware::InputsRangeInputPorts:
        return PartInputPort;
    case Hardware::InputsRangeOutputsGroups:
        return PartOutputsGroup;
    case Hardware::InputsRangeOutputPorts:
        return PartOutputPort;
    case Hardware::InputsRangeDetectionLines:
        return PartDetectionLine;
    case Hardware::InputsRangeCriteria:
        return PartCriterion;
    default:
        return 0;
    }
}

// Status 2 marks a void timer; such timers are returned only when includeVoid is set.
QVector<QtHalmarConfig::Timer> QtHalmarConfig::getSystemTimers(bool includeVoid) const
{
    constexpr int VoidStatus = 2;
    QVector<Timer> result;
    for (const Timer& t : m_timers) {
        if (includeVoid || t.status != VoidStatus) {
            result.append(t);
        }
    }
    return result;
}

// Adds or replaces the timer under its number.
void QtHalmarConfig::setSystemTimer(const Timer& timer)
{
    m_timers.insert(timer.timer, timer);
}

// The five vignette texts sit at fixed indices 0 to 4 in this order, and setVignette writes the
// same slots.
void QtHalmarConfig::getVignette(QString& company, QString& contactPerson, QString& tel1, QString& tel2,
                                 QString& notes) const
{
    company = m_vignette[0];
    contactPerson = m_vignette[1];
    tel1 = m_vignette[2];
    tel2 = m_vignette[3];
    notes = m_vignette[4];
}

void QtHalmarConfig::setVignette(const QString& company, const QString& contactPerson, const QString& tel1,
                                 const QString& tel2, const QString& notes)
{
    m_vignette[0] = company;
    m_vignette[1] = contactPerson;
    m_vignette[2] = tel1;
    m_vignette[3] = tel2;
    m_vignette[4] = notes;
}

QString QtHalmarConfig::portPhrase(bool input, int node, int moduleSymbol, int moduleNumber, int line,
                                   int elementNumber, int submoduleNumber, int portSymbol,
                                   int portNumber) const
{
    const QString separator = pattern(QStringLiteral("separator"));
    QStringList pieces;
    pieces << pattern(QStringLiteral("node")).arg(node);
    // A positive line or element number picks the element form; the submodule piece appears only
    // in that form, and the module arguments are then ignored.
    if (line > 0 || elementNumber > 0) {
        if (line > 0) {
            pieces << pattern(QStringLiteral("line")).arg(line);
        }
        if (elementNumber > 0) {
            pieces << pattern(QStringLiteral("element")).arg(elementNumber);
        }
        if (submoduleNumber > 0) {
            pieces << pattern(QStringLiteral("submodule")).arg(submoduleNumber);
        }
    } else {
        // A symbol with no catalogue text is shown by its number instead.
        const QString moduleText = ComponentsData::ComponentType(PartModule, moduleSymbol).getSymbolText();
        // Each chained arg() fills the lowest remaining placeholder, so the module pattern takes
        // the symbol text first and the module number second.
        pieces << pattern(QStringLiteral("module"))
                      .arg(moduleText.isEmpty() ? QString::number(moduleSymbol) : moduleText)
                      .arg(moduleNumber);
    }
    const ComponentsData::ComponentType::PortKind kind =
        ComponentsData::ComponentType(PartPort, portSymbol).getPortType();
    // Addressable and conventional line ports use the line-port pattern whatever the input flag
    // says.
    const bool linePort = kind == ComponentsData::ComponentType::PortKind::AddressableLine ||
                          kind == ComponentsData::ComponentType::PortKind::ConventionalLine;
    pieces << pattern(linePort ? QStringLiteral("linePort")
                      : input  ? QStringLiteral("inputPort")
                               : QStringLiteral("outputPort"))
                  .arg(portNumber);
    return pieces.join(separator);
}

QString QtHalmarConfig::getInputPortPhrase(int node, int moduleSymbol, int moduleNumber, int line,
                                           int elementSymbol, int elementNumber, int submoduleNumber,
                                           int portSymbol, int portNumber) const
{
    Q_UNUSED(elementSymbol)
    return portPhrase(true, node, moduleSymbol, moduleNumber, line, elementNumber, submoduleNumber,
                      portSymbol, portNumber);
}

QString QtHalmarConfig::getOutputPortPhrase(int node, int moduleSymbol, int moduleNumber, int line,
                                            int elementSymbol, int elementNumber, int submoduleNumber,
                                            int portSymbol, int portNumber) const
{
    Q_UNUSED(elementSymbol)
    return portPhrase(false, node, moduleSymbol, moduleNumber, line, elementNumber, submoduleNumber,
                      portSymbol, portNumber);
}

QString QtHalmarConfig::getDeviceStatusAndInputPortPhrase(bool deviceStatus, int node, int moduleSymbol,
                                                          int moduleNumber, int line, int elementSymbol,
                                                          int elementNumber, int submoduleNumber,
                                                          int portSymbol, int portNumber) const
{
    const QString phrase = getInputPortPhrase(node, moduleSymbol, moduleNumber, line, elementSymbol,
                                              elementNumber, submoduleNumber, portSymbol, portNumber);
    // The device-status prefix and ": " go in front of the whole input-port phrase.
    return deviceStatus ? pattern(QStringLiteral("deviceStatus")) + QStringLiteral(": ") + phrase : phrase;
}

// Chooses the label by port kind alone: output, line, or the input pattern for every other kind.
QString QtHalmarConfig::getShortPortPhrase(int ownerSymbol, int portSymbol, int logicalNumber) const
{
    Q_UNUSED(ownerSymbol)
    switch (ComponentsData::ComponentType(PartPort, portSymbol).getPortType()) {
    case ComponentsData::ComponentType::PortKind::Output:
        return pattern(QStringLiteral("outputPort")).arg(logicalNumber);
    case ComponentsData::ComponentType::PortKind::AddressableLine:
    case ComponentsData::ComponentType::PortKind::ConventionalLine:
        return pattern(QStringLiteral("linePort")).arg(logicalNumber);
    default:
        return pattern(QStringLiteral("inputPort")).arg(logicalNumber);
    }
}

// A non-empty description is appended after ": "; for example, zone 4 with "Hall" gives the filled
// zone pattern followed by ": Hall".
QString QtHalmarConfig::getDetectionZonePhrase(int zone, const QString& description) const
{
    const QString text = pattern(QStringLiteral("zone")).arg(zone);
    return description.isEmpty() ? text : text + QStringLiteral(": ") + description;
}

// Each byte becomes two lowercase hex digits, so the text is 2 * SERIAL_NUMBER_SIZE characters
// long; a null pointer gives that many zeros.
QString QtHalmarConfig::serialNumberToString(const unsigned char* bytes)
{
    if (!bytes) {
        return QString(2 * SERIAL_NUMBER_SIZE, QLatin1Char('0'));
    }
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), SERIAL_NUMBER_SIZE).toHex());
}

// Parses exactly 2 * SERIAL_NUMBER_SIZE hex digits in either case, with the high nibble first.
bool QtHalmarConfig::stringToSerialNumber(const QString& text, unsigned char* out)
{
    if (!out) {
        return false;
    }
    // out is zeroed first, so every failure below leaves it all zeros.
    std::fill(out, out + SERIAL_NUMBER_SIZE, 0);
    if (text.size() != 2 * SERIAL_NUMBER_SIZE) {
        return false;
    }
    // Decoding into a local buffer and copying only on success keeps out zeroed when a later digit
    // is bad.
    unsigned char bytes[SERIAL_NUMBER_SIZE] = {};
    for (int i = 0; i < SERIAL_NUMBER_SIZE; ++i) {
        const int high = hexDigit(text.at(2 * i));
        const int low = hexDigit(text.at(2 * i + 1));
        if (high < 0 || low < 0) {
            return false;
        }
        // For example, "0A" gives 0 * 16 + 10 = 10.
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    std::copy(bytes, bytes + SERIAL_NUMBER_SIZE, out);
    return true;
}
