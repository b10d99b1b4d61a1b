/*
 * Loads the panel data set from four JSON files in one directory: system constants per panel
 * family, JSON key names and lookup tables, phrases and text patterns, and the factory content.
 * Each reader walks its file through JsonRecord and appends every problem to one fault list
 * instead of stopping, so a single load reports all faults at once; checkConsistency then ties the
 * files together, but only when reading gave no fault. Any fault makes load return null.
 * instance() builds one process-wide copy on first use, logs its faults and keeps returning null
 * until setDataDirectory resets the state.
 */
#include "paneldata.h"

#include "hardwareenums.h"
#include "jsonrecord.h"
#include "panellogging.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QtDebug>

#include <limits>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper sits outside it; it registers
// the resource files behind the built-in data directory.
static void initPanelResources()
{
    Q_INIT_RESOURCE(components_panel);
}

namespace {

// Used only when no directory was set and COMPONENTS_PANEL_DIR is empty or unset.
const QString BuiltInDirectory = QStringLiteral(":/components/panel");
// The object kinds a JSON key in maps.json may belong to; any other "object" value is a fault.
const QStringList ObjectKinds = {QStringLiteral("alarmVariant"), QStringLiteral("detectionZone"),
                                 QStringLiteral("criterion"), QStringLiteral("criterionInput"),
                                 QStringLiteral("outputsGroup")};
// Timer indices lie in 0 .. TimerCount - 1 and timer statuses in 0 .. TimerStatusCount - 1.
constexpr int TimerCount = 5;
constexpr int TimerStatusCount = 3;

// The process-wide loading state. loaded is set even when loading failed, so a refused directory
// is not read again on every instance() call.
struct State
{
    QString directory;
    std::unique_ptr<PanelData> data;
    bool loaded = false;
};

State& state()
{
    // A function-local static is built on first use, so no other static's construction order
    // matters.
    static State s;
    return s;
}

QString fileIn(const QString& directory, const char* name)
{
    return QDir(directory).filePath(QLatin1String(name));
}

// Calls read(record) for every object of array member key of the record; non-objects are faults.
template <typename Read>
void forEachObject(JsonRecord& parent, const char* key, QStringList* faults, Read read)
{
    const QJsonArray array = parent.requireArray(key);
    for (int i = 0; i < array.size(); ++i) {
        // Each element is named after its parent, key and index, so a fault points at the exact
        // entry.
        const QString where = JsonRecord::elementName(parent.where(), key, i);
        if (!array.at(i).isObject()) {
            faults->append(where + QStringLiteral(": must be an object"));
            continue;
        }
        // Every element gets its own record that appends to the same fault list as its parent.
        JsonRecord record(array.at(i).toObject(), where, faults);
        read(record);
        record.finish();
    }
}

quint8 byteOf(JsonRecord& r, const char* key)
{
    // requireInt limits the value to 0 .. 255, so the cast to quint8 cannot wrap.
    return static_cast<quint8>(r.requireInt(key, 0, 255));
}

QTime timeOf(JsonRecord& r, const char* key)
{
    const QString text = r.requireString(key);
    // A text that does not match the format gives an invalid QTime; the fault is recorded and the
    // invalid time is still returned, so callers test isValid before comparing.
    const QTime time = QTime::fromString(text, QStringLiteral("HH:mm"));
    if (!time.isValid()) {
        r.fault(QStringLiteral("member \"%1\" must be a time \"HH:mm\"").arg(QLatin1String(key)));
    }
    return time;
}

PanelData::AlarmVariant readVariant(JsonRecord& r, bool isTemplate)
{
    // One reader serves factory variants and templates: a factory variant gets a number in 1 ..
    // 32767 and an empty description, a template keeps the default number and needs a description.
    PanelData::AlarmVariant v;
    if (!isTemplate) {
        v.number = static_cast<int>(r.requireInt("number", 1, std::numeric_limits<qint16>::max()));
    }
    // Markers lie in 1 .. 65535, so 0 is never a valid marker.
    v.marker = static_cast<quint16>(r.requireInt("marker", 1, std::numeric_limits<quint16>::max()));
    v.alarmMode = byteOf(r, "alarmMode");
    v.preAlarm = byteOf(r, "preAlarm");
    v.personnelAbsentAlarmMode = byteOf(r, "personnelAbsentAlarmMode");
    v.callPointAlarmMode = byteOf(r, "callPointAlarmMode");
    v.preReset = byteOf(r, "preReset");
    v.preResetTime = static_cast<qint16>(r.requireInt("preResetTime", 0, std::numeric_limits<qint16>::max()));
    v.coincidence = byteOf(r, "coincidence");
    v.groupsCoincidence = byteOf(r, "groupsCoincidence");
    v.coincidenceTime =
        static_cast<qint16>(r.requireInt("coincidenceTime", 0, std::numeric_limits<qint16>::max()));
    v.interactivity = byteOf(r, "interactivity");
    v.secondStageAcceleration = byteOf(r, "secondStageAcceleration");
    // The JSON bool is stored as 1 or 0.
    v.editable = r.requireBool("editable") ? 1 : 0;
    v.noBlocking = byteOf(r, "noBlocking");
    v.outerZoneCoincidence = byteOf(r, "outerZoneCoincidence");
    v.description = isTemplate ? r.requireString("description") : QString();
    return v;
}

} // namespace

const QStringList PanelData::PATTERN_NAMES = {
    QStringLiteral("node"),         QStringLiteral("module"),    QStringLiteral("line"),
    QStringLiteral("element"),      QStringLiteral("submodule"), QStringLiteral("inputPort"),
    QStringLiteral("outputPort"),   QStringLiteral("linePort"),  QStringLiteral("separator"),
    QStringLiteral("deviceStatus"), QStringLiteral("zone")};

const PanelData* PanelData::instance()
{
    State& s = state();
    // loaded is set before the load, so a failing load is tried once; later calls return null
    // without logging the faults again.
    if (!s.loaded) {
        s.loaded = true;
        initPanelResources();
        QStringList faults;
        const QString dir = dataDirectory();
        s.data = load(dir, &faults);
        if (!s.data) {
            // The faults are only logged; callers see nothing but a null pointer.
            qCCritical(lcPanel) << "Panel data in" << dir << "refused:";
            for (const QString& fault : qAsConst(faults)) {
                qCCritical(lcPanel).noquote() << "  " << fault;
            }
        }
    }
    return s.data.get();
}

void PanelData::setDataDirectory(const QString& directory)
{
    State& s = state();
    s.directory = directory;
    // Destroys the loaded data, so no pointer returned earlier by instance() may be used after
    // this call; the next instance() loads from the new directory.
    s.data.reset();
    s.loaded = false;
}

QString PanelData::dataDirectory()
{
    // An empty directory counts as unset: then COMPONENTS_PANEL_DIR is used, and when that is
    // empty too, the built-in resource directory.
    if (!state().directory.isEmpty()) {
        return state().directory;
    }
    const QString fromEnvironment = qEnvironmentVariable("COMPONENTS_PANEL_DIR");
    return fromEnvironment.isEmpty() ? BuiltInDirectory : fromEnvironment;
}

std::unique_ptr<PanelData> PanelData::load(const QString& directory, QStringList* faults)
{
    // Registered here as well, so a direct load from the built-in directory finds its files
    // without a prior instance() call.
    initPanelResources();
    std::unique_ptr<PanelData> data(new PanelData);
    // faults may already hold entries; only the faults added by this load count. With 2 entries
    // before and none added, the size stays 2 and the consistency check runs.
    const int before = faults->size();
    // All four files are read even after a fault, so one load reports the faults of every file.
    data->readConstants(fileIn(directory, "constants.json"), faults);
    data->readMaps(fileIn(directory, "maps.json"), faults);
    data->readPhrases(fileIn(directory, "phrases.json"), faults);
    data->readFactory(fileIn(directory, "factory.json"), faults);
    // Cross-file checks run only on cleanly read tables, so half-read data does not produce
    // follow-on faults.
    if (faults->size() == before) {
        data->checkConsistency(faults);
    }
    // Tested again so that faults found by checkConsistency also refuse the data.
    if (faults->size() != before) {
        return nullptr;
    }
    return data;
}

const PanelData::Family* PanelData::family(int family) const
{
    const auto it = m_families.constFind(family);
    // The pointer refers into m_families and stays valid as long as this PanelData; an unknown
    // family gives null.
    return it == m_families.constEnd() ? nullptr : &it.value();
}

void PanelData::readConstants(const QString& file, QStringList* faults)
{
    // Each family has a number from 1, its listed constants, otherConstants as the value of every
    // constant it does not list, and per-symbol module limits with otherModuleMax beside them.
    JsonRecord root(JsonRecord::readFile(file, faults), file, faults);
    forEachObject(root, "families", faults, [&](JsonRecord& r) {
        Family f;
        f.family = static_cast<int>(r.requireInt("family", 1));
        f.name = r.requireString("name");
        f.otherConstants = static_cast<int>(r.requireInt("otherConstants"));
        forEachObject(r, "constants", faults, [&](JsonRecord& c) {
            const int id = static_cast<int>(c.requireInt("id", 0));
            const int value = static_cast<int>(c.requireInt("value"));
            // The meaning is read but not kept.
            c.optionalString("meaning");
            if (f.constants.contains(id)) {
                // A duplicate is reported and still inserted, the later value winning; the fault
                // alone refuses the data.
                c.fault(QStringLiteral("constant %1 appears twice").arg(id));
            }
            f.constants.insert(id, value);
        });
        f.otherModuleMax = static_cast<int>(r.requireInt("otherModuleMax", 0));
        forEachObject(r, "moduleMax", faults, [&](JsonRecord& m) {
            const int symbol = static_cast<int>(m.requireInt("symbol", 0));
            const int max = static_cast<int>(m.requireInt("max", 0));
            if (f.moduleMax.contains(symbol)) {
                m.fault(QStringLiteral("symbol %1 appears twice").arg(symbol));
            }
            f.moduleMax.insert(symbol, max);
        });
        if (m_families.contains(f.family)) {
            r.fault(QStringLiteral("family %1 appears twice").arg(f.family));
        }
        m_families.insert(f.family, f);
    });
    root.finish();
}

void PanelData::readMaps(const QString& file, QStringList* faults)
{
    JsonRecord root(JsonRecord::readFile(file, faults), file, faults);
    // A name must be unique within one object kind, but the same name may serve in several kinds.
    QHash<QString, QSet<QString>> namesPerObject;
    forEachObject(root, "jsonNames", faults, [&](JsonRecord& r) {
        const int key = static_cast<int>(r.requireInt("key", 0));
        JsonName name{r.requireString("object"), r.requireString("name")};
        if (!ObjectKinds.contains(name.object)) {
            r.fault(QStringLiteral("unknown object kind \"%1\"").arg(name.object));
        }
        if (m_jsonNames.contains(key)) {
            r.fault(QStringLiteral("JSON key %1 appears twice").arg(key));
        }
        QSet<QString>& names = namesPerObject[name.object];
        if (names.contains(name.name)) {
            r.fault(QStringLiteral("name \"%1\" is used twice in %2 objects").arg(name.name, name.object));
        }
        names.insert(name.name);
        m_jsonNames.insert(key, name);
    });
    forEachObject(root, "outputsGroupDevices", faults, [&](JsonRecord& r) {
        const int code = static_cast<int>(r.requireInt("code", 0));
        // The device must be one of the OutputsGroupDevice values, 0 .. 5.
        const int device = static_cast<int>(r.requireInt("device", Hardware::OutputsGroupDeviceUndefined,
                                                         Hardware::OutputsGroupDeviceControl));
        if (m_outputsGroupDevices.contains(code)) {
            r.fault(QStringLiteral("device code %1 appears twice").arg(code));
        }
        m_outputsGroupDevices.insert(code, device);
    });
    // A type byte is written as the first two hexadecimal digits of a serial number, which must read
    // [0-9D][0-9A-E]; 0 means "no device type".
    static const QRegularExpression typeBytePattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9D][0-9A-E]")));
    forEachObject(root, "lineElementTypes", faults, [&](JsonRecord& r) {
        const int symbol = static_cast<int>(r.requireInt("symbol", 0));
        const QString text = r.requireString("typeByte");
        // "00" matches the pattern but is refused since 0 means no device type; "0F" fails because
        // F is outside the second class. A refused entry returns before insertion.
        if (!typeBytePattern.match(text).hasMatch() || text == QLatin1String("00")) {
            r.fault(QStringLiteral("type byte \"%1\" must be two digits [0-9D][0-9A-E], not 00").arg(text));
            return;
        }
        // Parsed as hexadecimal: "D3" gives 0xD3 = 211.
        const auto type = static_cast<quint8>(text.toUInt(nullptr, 16));
        if (m_lineTypes.contains(symbol)) {
            r.fault(QStringLiteral("symbol %1 appears twice").arg(symbol));
        }
        // m_lineTypes maps symbol to type byte and m_lineSymbols the reverse; checking both
        // directions keeps the mapping one-to-one.
        if (m_lineSymbols.contains(type)) {
            r.fault(QStringLiteral("type byte %1 is given to symbols %2 and %3")
                        .arg(text)
                        .arg(m_lineSymbols.value(type))
                        .arg(symbol));
        }
        m_lineTypes.insert(symbol, type);
        m_lineSymbols.insert(type, symbol);
    });
    // Reads one table per key: each symbol has a list of runs, each a port value and a count in 1
    // .. 256. The same reader fills the element and the module tables.
    const auto readPorts = [&](const char* key, QHash<int, QVector<PortRun>>& table) {
        forEachObject(root, key, faults, [&](JsonRecord& r) {
            const int symbol = static_cast<int>(r.requireInt("symbol", 0));
            QVector<PortRun> runs;
            forEachObject(r, "ports", faults, [&](JsonRecord& p) {
                runs.append({static_cast<int>(p.requireInt("port", 0)),
                             static_cast<int>(p.requireInt("count", 1, 256))});
            });
            if (table.contains(symbol)) {
                r.fault(QStringLiteral("symbol %1 appears twice").arg(symbol));
            }
            table.insert(symbol, runs);
        });
    };
    readPorts("elementPorts", m_elementPorts);
    readPorts("modulePorts", m_modulePorts);
    root.finish();
}

void PanelData::readPhrases(const QString& file, QStringList* faults)
{
    JsonRecord root(JsonRecord::readFile(file, faults), file, faults);
    forEachObject(root, "phrases", faults, [&](JsonRecord& r) {
        const int number = static_cast<int>(r.requireInt("number", 0));
        const QString text = r.requireString("text");
        if (m_phrases.contains(number)) {
            r.fault(QStringLiteral("phrase %1 appears twice").arg(number));
        }
        m_phrases.insert(number, text);
    });
    // Every name in PATTERN_NAMES must have a string in the "patterns" object.
    JsonRecord patterns(root.requireObject("patterns"), root.where() + QStringLiteral(".patterns"), faults);
    for (const QString& name : PATTERN_NAMES) {
        // The QByteArray from toLatin1 lives until the end of the full expression, so constData
        // stays valid during the call.
        m_patterns.insert(name, patterns.requireString(name.toLatin1().constData()));
    }
    patterns.finish();
    root.finish();
}

void PanelData::readFactory(const QString& file, QStringList* faults)
{
    JsonRecord root(JsonRecord::readFile(file, faults), file, faults);
    // Templates use the same reader as factory variants but carry no number; their markers are
    // checked for uniqueness in checkConsistency.
    forEachObject(root, "alarmVariants", faults,
                  [&](JsonRecord& r) { m_variants.append(readVariant(r, false)); });
    forEachObject(root, "templates", faults,
                  [&](JsonRecord& r) { m_templates.append(readVariant(r, true)); });
    forEachObject(root, "criteria", faults, [&](JsonRecord& r) {
        Criterion c;
        c.id = static_cast<int>(r.requireInt("id", 1));
        c.logic = static_cast<int>(r.requireInt("logic", 0));
        c.coincidence = static_cast<int>(r.requireInt("coincidence", 0));
        c.kOutOfN = static_cast<unsigned>(r.requireInt("kOutOfN", 0));
        QSet<int> numbers;
        forEachObject(r, "inputs", faults, [&](JsonRecord& i) {
            CriterionInput input;
            input.number = static_cast<int>(i.requireInt("number", 1));
            input.event = static_cast<int>(i.requireInt("event", 0));
            input.range = static_cast<int>(i.requireInt("range", 0));
            input.logic = static_cast<int>(i.requireInt("logic", 0));
            input.coincidence = static_cast<int>(i.requireInt("coincidence", 0));
            input.kOutOfN = static_cast<unsigned>(i.requireInt("kOutOfN", 0));
            input.mask = byteOf(i, "mask");
            input.notAcknowledged = i.requireBool("notAcknowledged");
            input.freezeSeconds = static_cast<quint16>(i.requireInt("freezeSeconds", 0, 0xFFFF));
            input.criterionId = static_cast<int>(i.optionalInt("criterionId", 0, 0));
            // Input numbers must be unique within one criterion, not across criteria.
            if (numbers.contains(input.number)) {
                i.fault(QStringLiteral("input %1 appears twice").arg(input.number));
            }
            numbers.insert(input.number);
            c.inputs.append(input);
        });
        m_criteria.append(c);
    });
    forEachObject(root, "outputsGroups", faults, [&](JsonRecord& r) {
        OutputsGroup g;
        g.number = static_cast<int>(r.requireInt("number", 1, 0xFFFF));
        g.criterion = static_cast<int>(r.requireInt("criterion", 0));
        g.deviceCode = static_cast<int>(r.requireInt("deviceCode", 0));
        g.activeUntilAck = r.requireBool("activeUntilAck");
        // The delay is at most 99 * 60 + 59 = 5999 seconds, that is 99 minutes 59 seconds.
        g.delaySeconds = static_cast<int>(r.requireInt("delaySeconds", 0, 99 * 60 + 59));
        m_groups.append(g);
    });
    forEachObject(root, "timers", faults, [&](JsonRecord& r) {
        Timer t;
        t.timer = static_cast<int>(r.requireInt("timer", 0, TimerCount - 1));
        t.time = static_cast<quint16>(r.requireInt("time", 0, 0xFFFF));
        t.status = static_cast<int>(r.requireInt("status", 0, TimerStatusCount - 1));
        m_timers.append(t);
    });
    forEachObject(root, "schedules", faults, [&](JsonRecord& r) {
        Schedule s;
        s.id = static_cast<int>(r.requireInt("id", 1));
        s.description = r.requireString("description");
        s.active = r.requireBool("active");
        s.editable = r.requireBool("editable");
        s.type = static_cast<int>(r.requireInt("type", 0));
        const QJsonArray days = r.requireArray("days");
        for (const QJsonValue& day : days) {
            // toInt(0) gives 0 for a non-integral number, so 2.5 fails d < 1; a string fails
            // isDouble.
            const int d = day.toInt(0);
            if (!day.isDouble() || d < 1 || d > 8 || day.toDouble() != d) {
                r.fault(QStringLiteral("days must be numbers 1 (Monday) to 7 (Sunday), or 8 (holiday)"));
                // Stops at the first bad day with one fault for the schedule; the days before it
                // are already appended.
                break;
            }
            s.days.append(d);
        }
        forEachObject(r, "periods", faults, [&](JsonRecord& p) {
            const QTime start = timeOf(p, "start");
            const QTime end = timeOf(p, "end");
            // The end must lie strictly after the start on the same day: 22:00 to 06:00 and 08:00
            // to 08:00 are both refused. Invalid times were already reported by timeOf and skip
            // this test.
            if (start.isValid() && end.isValid() && !(start < end)) {
                p.fault(QStringLiteral("a period must end after it starts"));
            }
            s.periods.append({start, end});
        });
        m_schedules.append(s);
    });
    root.finish();
}

// Rules that tie the files together: unique numbers, and the limits leave room for what the factory
// content and the model need.
void PanelData::checkConsistency(QStringList* faults) const
{
    const auto fault = [faults](const QString& text) {
        faults->append(QStringLiteral("panel data: ") + text);
    };
    // Reports every repeat, so a number appearing three times gives two faults.
    const auto checkUnique = [&](const QString& what, const QVector<int>& numbers) {
        QSet<int> seen;
        for (const int n : numbers) {
            if (seen.contains(n)) {
                fault(QStringLiteral("%1 %2 appears twice").arg(what).arg(n));
            }
            seen.insert(n);
        }
    };
    QVector<int> numbers;
    for (const AlarmVariant& v : m_variants) {
        numbers << v.number;
    }
    checkUnique(QStringLiteral("factory alarm variant"), numbers);
    numbers.clear();
    QSet<int> markers;
    for (const AlarmVariant& v : m_templates) {
        numbers << v.marker;
        markers.insert(v.marker);
    }
    checkUnique(QStringLiteral("template marker"), numbers);
    numbers.clear();
    QSet<int> criteria;
    for (const Criterion& c : m_criteria) {
        numbers << c.id;
        criteria.insert(c.id);
    }
    checkUnique(QStringLiteral("factory criterion"), numbers);
    numbers.clear();
    for (const OutputsGroup& g : m_groups) {
        numbers << g.number;
        // Criterion 0 means no criterion; any other number must be the id of a factory criterion.
        if (g.criterion != 0 && !criteria.contains(g.criterion)) {
            fault(QStringLiteral("output group %1 names criterion %2, which is no factory criterion")
                      .arg(g.number)
                      .arg(g.criterion));
        }
        // The device code must be listed in the outputsGroupDevices table of maps.json.
        if (!m_outputsGroupDevices.contains(g.deviceCode)) {
            fault(QStringLiteral("output group %1 names the unknown device code %2")
                      .arg(g.number)
                      .arg(g.deviceCode));
        }
    }
    checkUnique(QStringLiteral("factory output group"), numbers);
    numbers.clear();
    for (const Timer& t : m_timers) {
        numbers << t.timer;
    }
    checkUnique(QStringLiteral("timer"), numbers);

    for (const Family& f : m_families) {
        // c gives a listed constant, or otherConstants for an unlisted id; has tells the two
        // apart, so each check below runs only for constants the family lists.
        const auto c = [&f](int id) { return f.constants.value(id, f.otherConstants); };
        const QString name = QStringLiteral("family %1: ").arg(f.family);
        // the constants this data set answers for the family (the model fixes some others itself)
        const auto has = [&f](int id) { return f.constants.contains(id); };
        // The factory counts must equal the factory content: ConstFactoryCriteria 8 needs exactly
        // 8 criteria in factory.json.
        if (has(Hardware::ConstFactoryAlarmVariants) &&
            c(Hardware::ConstFactoryAlarmVariants) != m_variants.size()) {
            fault(name +
                  QStringLiteral("the number of factory alarm variants differs from the factory content"));
        }
        if (has(Hardware::ConstFactoryCriteria) && c(Hardware::ConstFactoryCriteria) != m_criteria.size()) {
            fault(name + QStringLiteral("the number of factory criteria differs from the factory content"));
        }
        if (has(Hardware::ConstFactoryOutputsGroups) &&
            c(Hardware::ConstFactoryOutputsGroups) != m_groups.size()) {
            fault(name +
                  QStringLiteral("the number of factory output groups differs from the factory content"));
        }
        // The factory count must stay below the limit: factory 8 with limit 8 is a fault.
        if (has(Hardware::ConstCriteriaLimit) && has(Hardware::ConstFactoryCriteria) &&
            !(c(Hardware::ConstFactoryCriteria) < c(Hardware::ConstCriteriaLimit))) {
            fault(name + QStringLiteral("no room for user criteria"));
        }
        // A limit below 2 is a fault even when the family lists no factory count.
        if (has(Hardware::ConstOutputsGroupsLimit) &&
            (c(Hardware::ConstOutputsGroupsLimit) < 2 ||
             (has(Hardware::ConstFactoryOutputsGroups) &&
              !(c(Hardware::ConstFactoryOutputsGroups) < c(Hardware::ConstOutputsGroupsLimit))))) {
            fault(name + QStringLiteral("no room for output groups"));
        }
        if (has(Hardware::ConstCriterionInputsLimit) && c(Hardware::ConstCriterionInputsLimit) < 2) {
            fault(name + QStringLiteral("no room for criterion inputs"));
        }
        if (has(Hardware::ConstMaxDetectionZone) && c(Hardware::ConstMaxDetectionZone) < 1) {
            fault(name + QStringLiteral("no detection zones"));
        }
        if (has(Hardware::ConstZoneListMarkerFirst) && has(Hardware::ConstZoneListMarkerLast)) {
            if (c(Hardware::ConstZoneListMarkerFirst) > c(Hardware::ConstZoneListMarkerLast)) {
                fault(name + QStringLiteral("the zone-list marker range is empty"));
            }
            // Only the first marker of the range must belong to a template.
            if (!markers.contains(c(Hardware::ConstZoneListMarkerFirst))) {
                fault(name + QStringLiteral("no template carries the first zone-list marker %1")
                                 .arg(c(Hardware::ConstZoneListMarkerFirst)));
            }
        }
        // Without its own constant, the user limit falls back to ConstPanelAlarmVariantsMax, which
        // c may in turn take from otherConstants.
        const int userVariantsMax = has(Hardware::ConstMaxUserAlarmVariant)
                                        ? c(Hardware::ConstMaxUserAlarmVariant)
                                        : c(Hardware::ConstPanelAlarmVariantsMax);
        // The factory count must lie in 1 .. userVariantsMax: 10 factory variants with a limit of
        // 9 are a fault.
        if (has(Hardware::ConstFactoryAlarmVariants) &&
            (c(Hardware::ConstFactoryAlarmVariants) < 1 ||
             c(Hardware::ConstFactoryAlarmVariants) > userVariantsMax)) {
            fault(name + QStringLiteral("no room for user alarm variants"));
        }
    }
}
