// Component modes: defaults from the catalogue, checked changes, and the JSON and binary forms of the
// component record (round trips, and damaged or unknown input).
#include "accessoriesfield.h"
#include "componentmode.h"
#include "componentmodehelper.h"
#include "componentsdatabase.h"
#include "vnefilterfield.h"

#include <QBuffer>
#include <QDataStream>
#include <QtTest>

#include <functional>

using namespace ComponentsData;

namespace {

// The bytes written here are the binary record of the mode. The tests compare these records to
// tell modes apart.
QByteArray streamed(const ComponentMode& mode)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << mode;
    return bytes;
}

// The mode starts empty and takes the type's defaults from the catalogue modes field.
ComponentMode defaultModeOf(const ComponentType& type)
{
    ComponentMode mode;
    mode.setDefaultMode(ComponentsDatabase::getModesField(type), false);
    return mode;
}

// Types whose modes hold every kind of value: plain, texts, maps, accessories, filters, phone books.
void addTypeRows()
{
    QTest::addColumn<ComponentType>("type");
    QTest::newRow("detector (176, 16208)") << ComponentType(176, 16208);
    QTest::newRow("DL port (112, 4208)") << ComponentType(112, 4208);
    QTest::newRow("universal port (112, 4218)") << ComponentType(112, 4218);
    QTest::newRow("operator panel (64, 4192)") << ComponentType(64, 4192);
    QTest::newRow("QB module (96, 12562)") << ComponentType(96, 12562);
    QTest::newRow("telephone notifier (67, 4198)") << ComponentType(67, 4198);
    QTest::newRow("WZ output (112, 4269)") << ComponentType(112, 4269);
}

// Changes the default mode so that a round trip has more than defaults to carry.
void customise(ComponentMode* mode)
{
    // The ids go in out of order, so a round trip must keep them as a set, not in insertion order.
    mode->insertId(7);
    mode->insertId(3);
    // The message holds a quote and a line feed, so any escaping in the text and JSON forms is
    // exercised.
    mode->setMessage(774, QStringLiteral("Alarm: hall \"A\"\nfloor 2"));
    // Each change is made only if the type has that mode, so every row changes only what its type
    // offers.
    if (mode->contains(26)) {
        mode->setPropertyIntValue(26, 8, 12);
    }
    if (mode->contains(8448)) {
        AccessoriesField accessories = mode->getPropertyValue(8448).value<AccessoriesField>();
        // The first accessory is checked, so the accessory field differs from its default.
        accessories.setChecked(accessories.getAccessories().first(), true);
        mode->setPropertyValue(8448, 20, QVariant::fromValue(accessories));
    }
    if (mode->contains(78)) {
        // Node 3 and zone 120 are taken out of the filter, so the filter carries its own values.
        VneFilterField filter;
        filter.setNodeUnselected(3, true);
        filter.setZoneUnselected(120, true);
        mode->setPropertyValue(78, 6145, QVariant::fromValue(filter));
    }
}

using ModeBuilder = std::function<ComponentMode()>;

// A zone setting (mode 18, property 260) with its zone number and number in zone.
ComponentMode zoneInput(int zone)
{
    ComponentMode mode;
    // An empty value still selects setting 260. The two detail parameters (detail 776 and 777,
    // parameter 8) carry the numbers.
    mode.setPropertyValue(18, 260, QVariant());
    mode.setDetailParam(18, 776, 8, zone);
    mode.setDetailParam(18, 777, 8, 2);
    return mode;
}

// User currents (mode 110, property 25) with the quiescent current of current type 1.
ComponentMode userCurrents(double quiescent)
{
    ComponentMode mode;
    // The map is keyed by current type as text. The second entry stays fixed, so rows that differ
    // in quiescent current differ only in that value.
    mode.setPropertyValue(110, 25, QVariantMap{{QStringLiteral("1"), quiescent}, {QStringLiteral("4"), 2.5}});
    return mode;
}

ComponentMode withMessage(const QString& text)
{
    ComponentMode mode;
    // The zone setting gives the fingerprint a mode line ahead of the ids and messages.
    mode.setPropertyIntValue(26, 8, 3);
    mode.setMessage(774, text);
    return mode;
}

using ModeChange = std::function<void(ComponentMode*)>;

// The default mode of the detector (176, 16208) with change applied.
QByteArray detectorRecord(const ModeChange& change)
{
    // Every record starts from the detector's defaults, so records differ only where the change
    // touches them.
    ComponentMode mode = defaultModeOf(ComponentType(176, 16208));
    change(&mode);
    return streamed(mode);
}

} // namespace

// Both function types must be registered as metatypes before they can be QTest columns.
Q_DECLARE_METATYPE(ModeBuilder)
Q_DECLARE_METATYPE(ModeChange)

class tst_ComponentMode : public QObject
{
    Q_OBJECT

private slots:
    void defaultModeTakesCatalogueDefaults();
    void jsonRoundTrip_data() { addTypeRows(); }
    void jsonRoundTrip();
    void streamRoundTrip_data() { addTypeRows(); }
    void streamRoundTrip();
    void streamLayoutStartsWithHighestMode();
    void damagedStreamLeavesModeUnchanged_data();
    void damagedStreamLeavesModeUnchanged();
    void unknownIdsAreDroppedAndTheRestKept();
    void settingNotOfferedIsRefused();
    void detailNotOfferedIsRefused();
    void setPropertyWritesDetailValues();
    void selectSettingTakesFirstOutputMode();
    void componentReferencesAreCollectedWeakly();
    void changesStayWithTheirMode_data();
    void changesStayWithTheirMode();
    void referencesResolveIntoTheirModeOnly();
    void consecutiveRecordsReadAsWritten_data();
    void consecutiveRecordsReadAsWritten();
    void fingerprint_data();
    void fingerprint();
    void fingerprintTellsSettingsApart_data();
    void fingerprintTellsSettingsApart();
};

void tst_ComponentMode::defaultModeTakesCatalogueDefaults()
{
    // Modes 5 and 6 take the catalogue's default settings 82 and 84, and mode 6 is the main
    // setting.
    const ComponentMode mode = defaultModeOf(ComponentType(112, 4208));
    QCOMPARE(mode.getPropertyId(5), 82);
    QCOMPARE(mode.getPropertyId(6), 84);
    QCOMPARE(mode.getMainSetting(), 6);
    // Modes without a default choice stay unset.
    QVERIFY(!mode.contains(7));
}

void tst_ComponentMode::jsonRoundTrip()
{
    QFETCH(ComponentType, type);
    ComponentMode mode = defaultModeOf(type);
    customise(&mode);

    // The read starts from the type's defaults, so the check shows that fromJson restores the
    // customised values in place of the defaults.
    ComponentMode read = defaultModeOf(type);
    QVERIFY(read.fromJson(mode.toJson(type)));
    QCOMPARE(read, mode);
}

void tst_ComponentMode::streamRoundTrip()
{
    QFETCH(ComponentType, type);
    ComponentMode mode = defaultModeOf(type);
    customise(&mode);

    const QByteArray bytes = streamed(mode);
    QDataStream in(bytes);
    ComponentMode read = defaultModeOf(type);
    // readFrom must take exactly one record: no stream error and nothing left over.
    QVERIFY(read.readFrom(in));
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(read, mode);
}

void tst_ComponentMode::streamLayoutStartsWithHighestMode()
{
    ComponentMode mode;
    // Modes 26 and 109 are set in rising order, but the record still lists the higher one first.
    mode.setPropertyIntValue(26, 8, 4);
    mode.setPropertyIntValue(109, 22, 2);
    QDataStream in(streamed(mode));
    qint32 count = 0;
    qint32 firstMode = 0;
    qint32 property = 0;
    QVariant value;
    in >> count >> firstMode >> property >> value;
    QCOMPARE(count, 2);
    QCOMPARE(firstMode, 109);
    QCOMPARE(property, 22);
    QCOMPARE(value.toInt(), 2);
}

void tst_ComponentMode::damagedStreamLeavesModeUnchanged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray huge;
    {
        // A count of 0x7FFFFFFF with nothing after it must be refused, not taken as a promise of
        // that many entries.
        QDataStream out(&huge, QIODevice::WriteOnly);
        out << qint32(0x7FFFFFFF);
    }
    QByteArray negative;
    {
        QDataStream out(&negative, QIODevice::WriteOnly);
        out << qint32(-1);
    }
    ComponentMode mode;
    mode.setPropertyIntValue(26, 8, 4);
    mode.setMessage(774, QStringLiteral("text"));
    const QByteArray whole = streamed(mode);

    QTest::newRow("huge mode count") << huge;
    QTest::newRow("negative mode count") << negative;
    // Dropping the last 3 bytes cuts the record inside its last entry.
    QTest::newRow("truncated record") << whole.left(whole.size() - 3);
    QTest::newRow("empty") << QByteArray();
}

void tst_ComponentMode::damagedStreamLeavesModeUnchanged()
{
    QFETCH(QByteArray, bytes);
    ComponentMode mode = defaultModeOf(ComponentType(176, 16208));
    const ComponentMode before = mode;
    QDataStream in(bytes);
    // On any of these inputs readFrom returns false and leaves the stream in an error state.
    QVERIFY(!mode.readFrom(in));
    QVERIFY(in.status() != QDataStream::Ok);
    // The mode compares equal to its earlier state, so a failed read must not apply any entry it
    // had already read.
    QCOMPARE(mode, before);
}

void tst_ComponentMode::unknownIdsAreDroppedAndTheRestKept()
{
    const ComponentType detector(176, 16208);
    ComponentMode source;
    source.setPropertyIntValue(26, 8, 5);
    // Both entries are written here with no catalogue check, so toJson carries them.
    source.setPropertyValue(4, 12289, QVariant()); // a port mode the detector does not offer
    source.setPropertyValue(99999, 3, QVariant()); // a mode the catalogue does not know

    ComponentMode read = defaultModeOf(detector);
    // Each dropped entry gives its own warning, in the order shown.
    QTest::ignoreMessage(QtWarningMsg, "Mode entry dropped: mode 4 property 12289");
    QTest::ignoreMessage(QtWarningMsg, "Mode entry dropped: mode 99999 property 3");
    // fromJson returns false when it drops anything, but still keeps the entries it accepts, as
    // the zone value 5 shows.
    QVERIFY(!read.fromJson(source.toJson(detector)));
    QCOMPARE(read.getPropertyIntValue(26), 5);
    QVERIFY(!read.contains(4));
    QVERIFY(!read.contains(99999));
}

void tst_ComponentMode::settingNotOfferedIsRefused()
{
    ComponentMode mode = defaultModeOf(ComponentType(176, 16208));
    QTest::ignoreMessage(QtWarningMsg, "Mode setting not offered: 1 2307");
    // Setting 2307 is not offered for mode 1 on this detector, so the change is refused with a
    // warning.
    QVERIFY(!mode.setPropertyValue(1, 2307, QVariant())); // an XEB setting on an XEK detector
    // After the refusal mode 1 still holds its default setting 3585.
    QCOMPARE(mode.getPropertyId(1), 3585);
}

void tst_ComponentMode::detailNotOfferedIsRefused()
{
    // Detail 768 (zone flag) is listed for the module input 4224, not for the line-element input 4226.
    const ComponentType input(112, 4226);
    ComponentMode mode = defaultModeOf(input);
    QTest::ignoreMessage(QtWarningMsg, "Mode detail not offered: 18 768");
    // setProperty takes the modes field, the mode, the new setting and the details to write for
    // each mode. One detail the input does not offer refuses the whole change.
    QVERIFY(!mode.setProperty(ComponentsDatabase::getModesField(input), 18, 260, {{18, {{768, 1}}}}, false));
    // Mode 18 keeps its earlier setting 257, so the setting is not half changed.
    QCOMPARE(mode.getPropertyId(18), 257);
}

void tst_ComponentMode::setPropertyWritesDetailValues()
{
    const ComponentType input(112, 4224);
    ComponentMode mode = defaultModeOf(input);
    // On the module input 4224 both details are offered, and the change goes through.
    QVERIFY(mode.setProperty(ComponentsDatabase::getModesField(input), 18, 260, {{18, {{776, 14}, {768, 1}}}},
                             false));
    QCOMPARE(mode.getPropertyId(18), 260);
    QCOMPARE(mode.getDetailValue(18, 776).toInt(), 14);
    // Details not written keep the catalogue's defaults.
    QCOMPARE(mode.getDetailValue(18, 777).toInt(), 0);
}

void tst_ComponentMode::selectSettingTakesFirstOutputMode()
{
    // Each port answers with its first output mode: 21 for 4218 and 22 for 4269.
    QCOMPARE(defaultModeOf(ComponentType(112, 4218)).selectSetting(), 21);
    QCOMPARE(defaultModeOf(ComponentType(112, 4269)).selectSetting(), 22);
    // The module input 4224 has no output mode and answers NO_MODE.
    QCOMPARE(defaultModeOf(ComponentType(112, 4224)).selectSetting(), ComponentMode::NO_MODE);
}

void tst_ComponentMode::componentReferencesAreCollectedWeakly()
{
    const ComponentType wz(112, 4269);
    ComponentMode source = defaultModeOf(wz);
    // Setting 1285 of mode 22 gets, in detail 521 parameter 9, the design identifier of another
    // component.
    QVERIFY(source.setPropertyValue(22, 1285, QVariant()));
    QVERIFY(source.setDetailParam(22, 521, 9, QStringLiteral("S1.N1.E4.P2")));

    ComponentModeHelper helper;
    {
        ComponentMode read = defaultModeOf(wz);
        // Passing the helper to fromJson lets it note every parameter that names another
        // component.
        QVERIFY(read.fromJson(source.toJson(wz), &helper));
        // The helper reports the design identifier and the parameter number for each reference it
        // noted.
        const QVector<ComponentModeHelper::IOParam> params = helper.getIOInOutputParamList();
        QCOMPARE(params.size(), 1);
        QCOMPARE(params.first().designId, QStringLiteral("S1.N1.E4.P2"));
        QCOMPARE(params.first().parameter, 9);
    }
    // The mode has gone: its reference is no longer handed out.
    QVERIFY(helper.getIOInOutputParamList().isEmpty());
}

// Modes that start with the same settings share what they have not changed: a change to one of them
// (a default mode, a copy, a mode read from a record) leaves the others and the catalogue's defaults as
// they were.
void tst_ComponentMode::changesStayWithTheirMode_data()
{
    QTest::addColumn<ComponentType>("type");
    QTest::addColumn<ModeChange>("change");
    const ComponentType detector(176, 16208);
    const ComponentType input(112, 4224);
    // The rows change the detector's zone value, clear that value, write a detail parameter on the
    // input, write details through setProperty, and remove mode 26.
    QTest::newRow("value of a default setting")
        << detector << ModeChange([](ComponentMode* mode) { QVERIFY(mode->setPropertyIntValue(26, 8, 12)); });
    QTest::newRow("no value instead of the default value")
        << detector
        << ModeChange([](ComponentMode* mode) { QVERIFY(mode->setPropertyValue(26, 8, QVariant())); });
    QTest::newRow("detail parameter of a default setting")
        << input << ModeChange([](ComponentMode* mode) { QVERIFY(mode->setDetailParam(18, 776, 8, 14)); });
    QTest::newRow("details written by setProperty") << input << ModeChange([input](ComponentMode* mode) {
        QVERIFY(
            mode->setProperty(ComponentsDatabase::getModesField(input), 18, 260, {{18, {{776, 3}}}}, false));
    });
    QTest::newRow("mode removed") << detector
                                  << ModeChange([](ComponentMode* mode) { mode->removeMode(26); });
}

void tst_ComponentMode::changesStayWithTheirMode()
{
    QFETCH(ComponentType, type);
    QFETCH(ModeChange, change);
    // The changed mode, a second default mode, a copy taken before the change and two modes read
    // from the same record all start from the same bytes.
    ComponentMode changed = defaultModeOf(type);
    const ComponentMode unchanged = defaultModeOf(type);
    const ComponentMode copy(changed);
    const QByteArray before = streamed(changed);
    ComponentMode readChanged;
    ComponentMode readUnchanged;
    // Each mode is read from its own stream over the same record.
    for (ComponentMode* read : {&readChanged, &readUnchanged}) {
        QDataStream in(before);
        QVERIFY(read->readFrom(in));
    }

    // The change goes to the default mode and to one of the read modes only.
    change(&changed);
    change(&readChanged);

    // The change must show up in the record, or the row would prove nothing.
    QVERIFY(streamed(changed) != before);
    // A read mode takes a change the same way as a default mode.
    QCOMPARE(streamed(readChanged), streamed(changed));
    QCOMPARE(streamed(unchanged), before);
    QCOMPARE(streamed(copy), before);
    QCOMPARE(streamed(readUnchanged), before);
    // A fresh default mode still matches the old record, so the catalogue's defaults were left as
    // they were.
    QCOMPARE(streamed(defaultModeOf(type)), before);
}

// Each mode read from one record gets its own copy of a setting that names another component: the
// reference resolved for one of them is written into that mode alone.
void tst_ComponentMode::referencesResolveIntoTheirModeOnly()
{
    const ComponentType wz(112, 4269);
    ComponentMode source = defaultModeOf(wz);
    QVERIFY(source.setPropertyValue(22, 1285, QVariant()));
    QVERIFY(source.setDetailParam(22, 521, 9, QStringLiteral("S1.N1.E4.P2")));
    const QByteArray record = streamed(source);

    ComponentModeHelper helper;
    ComponentMode first;
    ComponentMode second;
    for (ComponentMode* read : {&first, &second}) {
        QDataStream in(record);
        // Reading with the helper notes a reference for each read, so two reads give two entries.
        QVERIFY(read->readFrom(in, &helper));
    }
    const QVector<ComponentModeHelper::IOParam> params = helper.getIOInOutputParamList();
    QCOMPARE(params.size(), 2);
    ComponentModeParams resolved;
    resolved.insert(9, QStringLiteral("resolved"));
    // The first entry's weak pointer is made strong and new values are written through it. The
    // checks that follow show that this entry belongs to the first read mode.
    params.first().property.toStrongRef()->setParamsValues(521, resolved);

    // Only the first mode sees the resolved value; the second keeps the identifier from the
    // record.
    QCOMPARE(first.getProperty(22)->getParamValue(521, 9).toString(), QStringLiteral("resolved"));
    QCOMPARE(second.getProperty(22)->getParamValue(521, 9).toString(), QStringLiteral("S1.N1.E4.P2"));
    // The source mode's record is unchanged, so the reads did not share the source's setting
    // either.
    QCOMPARE(streamed(source), record);
}

// Records read one after another, each into a new mode, come back as they were written, whether a record
// repeats the one before it or differs from it anywhere.
void tst_ComponentMode::consecutiveRecordsReadAsWritten_data()
{
    QTest::addColumn<QList<QByteArray>>("records");
    // Each record starts from the detector's defaults and changes one thing: the lowest mode, the
    // highest mode, one mode fewer, or ids and a message added.
    const QByteArray defaults = detectorRecord([](ComponentMode*) {});
    const QByteArray lowestChanged =
        detectorRecord([](ComponentMode* mode) { mode->setPropertyIntValue(1, 3585, 4); });
    const QByteArray highestChanged =
        detectorRecord([](ComponentMode* mode) { mode->setPropertyValue(8448, 20, QVariant()); });
    const QByteArray oneFewer = detectorRecord([](ComponentMode* mode) { mode->removeMode(26); });
    const QByteArray withIdsAndMessage = detectorRecord([](ComponentMode* mode) {
        mode->insertId(3);
        mode->setMessage(774, QStringLiteral("text"));
    });
    QTest::newRow("the same record three times") << QList<QByteArray>{defaults, defaults, defaults};
    QTest::newRow("lowest mode changed") << QList<QByteArray>{defaults, lowestChanged, defaults};
    QTest::newRow("highest mode changed") << QList<QByteArray>{defaults, highestChanged, defaults};
    QTest::newRow("one setting fewer") << QList<QByteArray>{defaults, oneFewer, defaults};
    QTest::newRow("same settings with ids and a message")
        << QList<QByteArray>{defaults, withIdsAndMessage, defaults};
    // A record of another type between two detector records checks that a read is not shaped by
    // the record read before it.
    QTest::newRow("another type between")
        << QList<QByteArray>{defaults, streamed(defaultModeOf(ComponentType(112, 4224))), defaults};
}

void tst_ComponentMode::consecutiveRecordsReadAsWritten()
{
    QFETCH(QList<QByteArray>, records);
    for (const QByteArray& record : qAsConst(records)) {
        // Each record goes into a new mode, and writing that mode back must give the same bytes.
        ComponentMode read;
        QDataStream in(record);
        QVERIFY(read.readFrom(in));
        QCOMPARE(streamed(read), record);
    }
}

// Each row gives a mode and the fingerprint lines it writes inside its component's block.
void tst_ComponentMode::fingerprint_data()
{
    QTest::addColumn<ModeBuilder>("build");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("withDetails");
    QTest::addColumn<QString>("expected");

    // An empty mode writes no lines at all, whatever the label.
    QTest::newRow("empty mode") << ModeBuilder([] { return ComponentMode(); }) << "XEK_1 " << true
                                << QString();
    // Each setting line is "prefix label: MODE name(id)=name(id) value". A setting with no value
    // ends after the setting name, and the label's trailing space is not written.
    QTest::newRow("zone 12 of a detector")
        << ModeBuilder([] {
               ComponentMode mode;
               mode.setPropertyIntValue(26, 8, 12);
               mode.setPropertyValue(81, 8192, QVariant());
               return mode;
           })
        << "XEK_1 [3] " << true
        << "\n\t\tXEK_1 [3]: MODE DETECTION_ZONE(26)=ZONE(8) 12"
           "\n\t\tXEK_1 [3]: MODE COINCIDENCE_GROUP(81)=COINCIDENCE_GROUP_A(8192)";
    // Detail lines add the detail indent and a tab after the prefix, written as
    // mode.detail.parameter=value.
    QTest::newRow("input in zone 14 with details")
        << ModeBuilder([] { return zoneInput(14); }) << "IN [1]" << true
        << "\n\t\tIN [1]: MODE INPUT_ZONE(18)=ZONE_ASSIGNED(260)"
           "\n\t\t  \tIN [1]: DETAIL 18.776.8=14"
           "\n\t\t  \tIN [1]: DETAIL 18.777.8=2";
    // Without details only the setting line is written.
    QTest::newRow("input in zone 14 without details")
        << ModeBuilder([] { return zoneInput(14); }) << "IN [1]" << false
        << "\n\t\tIN [1]: MODE INPUT_ZONE(18)=ZONE_ASSIGNED(260)";
    // With an empty label the "label: " part is left out, and a map value is written as compact
    // JSON.
    QTest::newRow("user currents") << ModeBuilder([] { return userCurrents(1.5); }) << QString() << true
                                   << "\n\t\tMODE USER_CURRENTS(110)=USER_CURRENTS(25) {\"1\":1.5,\"4\":2.5}";
    // Ids the catalogue does not name show empty names before their numbers in parentheses.
    QTest::newRow("mode and property the catalogue does not name") << ModeBuilder([] {
        ComponentMode mode;
        mode.setPropertyValue(99999, 77777, QStringLiteral("x"));
        return mode;
    }) << QString() << true << "\n\t\tMODE (99999)=(77777) \"x\"";
    // Ids are written in rising order after the settings. The message is quoted, with its quote
    // and line feed escaped so it stays on one line.
    QTest::newRow("ids and a message over two lines") << ModeBuilder([] {
        ComponentMode mode = withMessage(QStringLiteral("Hall \"A\"\nfloor 2"));
        mode.insertId(7);
        mode.insertId(3);
        return mode;
    }) << "E" << true
                                                      << "\n\t\tE: MODE DETECTION_ZONE(26)=ZONE(8) 3"
                                                         "\n\t\tE: IDS 3,7"
                                                         "\n\t\tE: MESSAGE 774=\"Hall \\\"A\\\"\\nfloor 2\"";
}

void tst_ComponentMode::fingerprint()
{
    QFETCH(ModeBuilder, build);
    QFETCH(QString, label);
    QFETCH(bool, withDetails);
    QFETCH(QString, expected);
    // The arguments are the line prefix, the extra indent for detail lines, the label and whether
    // to write details.
    QCOMPARE(build().toFingerprint(QStringLiteral("\t\t"), QStringLiteral("  "), label, withDetails),
             expected);
}

// Each row gives two modes that differ in one setting; their fingerprints must differ.
void tst_ComponentMode::fingerprintTellsSettingsApart_data()
{
    QTest::addColumn<ModeBuilder>("first");
    QTest::addColumn<ModeBuilder>("second");

    // Each pair differs in one place: a zone number, a current value, a checked accessory or a
    // node in a filter.
    QTest::newRow("zone 14 and zone 15")
        << ModeBuilder([] { return zoneInput(14); }) << ModeBuilder([] { return zoneInput(15); });
    QTest::newRow("user currents 1.5 and 1.75")
        << ModeBuilder([] { return userCurrents(1.5); }) << ModeBuilder([] { return userCurrents(1.75); });
    QTest::newRow("accessory checked and unchecked") << ModeBuilder([] {
        ComponentMode mode = defaultModeOf(ComponentType(176, 16208));
        AccessoriesField accessories = mode.getPropertyValue(8448).value<AccessoriesField>();
        accessories.setChecked(accessories.getAccessories().first(), true);
        mode.setPropertyValue(8448, 20, QVariant::fromValue(accessories));
        return mode;
    }) << ModeBuilder([] { return defaultModeOf(ComponentType(176, 16208)); });
    QTest::newRow("node filter 3 and 4") << ModeBuilder([] {
        ComponentMode mode;
        VneFilterField filter;
        filter.setNodeUnselected(3, true);
        mode.setPropertyValue(78, 6145, QVariant::fromValue(filter));
        return mode;
    }) << ModeBuilder([] {
        ComponentMode mode;
        VneFilterField filter;
        filter.setNodeUnselected(4, true);
        mode.setPropertyValue(78, 6145, QVariant::fromValue(filter));
        return mode;
    });
    // The first message holds text that looks like a line feed and a second message line. Escaping
    // keeps it apart from the mode that has two real messages.
    QTest::newRow("message with a line feed and two messages")
        << ModeBuilder([] { return withMessage(QStringLiteral("a\n\tE: MESSAGE 775=\"b\"")); })
        << ModeBuilder([] {
               ComponentMode mode = withMessage(QStringLiteral("a"));
               mode.setMessage(775, QStringLiteral("b"));
               return mode;
           });
}

void tst_ComponentMode::fingerprintTellsSettingsApart()
{
    QFETCH(ModeBuilder, first);
    QFETCH(ModeBuilder, second);
    // Both modes are printed with the same prefix and label, so any difference comes from the
    // modes themselves.
    const QString a = first().toFingerprint(QStringLiteral("\t"), QString(), QStringLiteral("E"), true);
    const QString b = second().toFingerprint(QStringLiteral("\t"), QString(), QStringLiteral("E"), true);
    QVERIFY2(a != b, qPrintable(a));
    // The same mode gives the same text every time.
    QCOMPARE(first().toFingerprint(QStringLiteral("\t"), QString(), QStringLiteral("E"), true), a);
}

QTEST_GUILESS_MAIN(tst_ComponentMode)
#include "tst_componentmode.moc"
