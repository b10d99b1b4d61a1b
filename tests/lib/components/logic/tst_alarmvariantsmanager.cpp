/*
 * Tests the alarm variants manager of a fire alarm system: its factory variants and templates, the
 * adding, updating, deleting and renumbering of user variants, how detection zones follow these
 * changes, and round trips through JSON, binary streams and whole-system documents. Every test
 * builds its own system, mostly through makeDesign, so zones 1 to 3 exist and user variants start
 * at 16, after the fifteen factory variants of family 1. oldRecord writes single records in
 * earlier binary layouts, so reading older data, and damaged data that must throw an
 * ExecutionStatus, can be checked without stored files. The last tests cover copying by memento,
 * joining two managers, retranslation and the numbering of user variants.
 */
#include "fixture.h"

#include <components/logic/alarmvariant.h>
#include <components/logic/alarmvariantsmanager.h>
#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/system/firealarmsystem.h>
#include <components/tree/executionstatus.h>

#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using Hardware::AlarmVariant;
using Hardware::AlarmVariantsManager;
using Hardware::DetectionZonesManager;
using Hardware::ExecutionStatus;
using Hardware::FireAlarmSystem;
using SystemQsp = QSharedPointer<FireAlarmSystem>;

namespace {

// A new system of family 1 (factory variants 1 .. 15, user variants up to 64, templates 1, 2, 3, 100 and
// 101; zone lists for markers 100 .. 119) with zones 1 .. 3 on variant 1.
SystemQsp makeDesign(int symbol = 8192)
{
    const SystemQsp system = Fixture::makeSystem(symbol, QStringLiteral("S1"));
    for (int zone = 1; zone <= 3; ++zone) {
        // Each zone gets variant 1 in both of its variant arguments, so no user variant is in use
        // until a test reassigns a zone.
        system->getDetectionZonesManager()->addDetectionZone(zone, 1, 1, QStringLiteral("Zone %1").arg(zone));
    }
    return system;
}

AlarmVariantsManager* variantsOf(const SystemQsp& system)
{
    return system->getAlarmVariantsManager();
}

// A record of the given layout version, written the way that version wrote it.
QByteArray oldRecord(qint8 major, qint8 minor, int id, const QVector<qint32>& zones)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const Version version(major, minor);
    // After the start marker and the version come the id and single-byte fields, including a
    // pre-reset time of 30 and a coincidence time of 60 as qint16, which oldRecords reads back.
    out << quint16(0x6666) << version << qint32(id) << quint8(2) << quint8(1) << quint8(2) << quint8(1)
        << quint8(1) << qint16(30) << quint8(1) << quint8(0) << qint16(60) << quint8(0) << quint8(1)
        << quint8(1);
    // From layout 1.2 on the base variant id is a quint16 (300); before that it is one byte (3).
    // oldRecords expects exactly these bases.
    if (version >= Version(1, 2)) {
        out << quint16(300);
    } else {
        out << quint8(3);
    }
    out << quint8(1);
    // Only layout 1.4 and later carry this byte, which oldRecords reads back as outer zone
    // coincidence 1.
    if (version >= Version(1, 4)) {
        out << quint8(1);
    }
    out << QStringLiteral("Old");
    if (version >= Version(1, 3)) {
        // This bool exists from 1.3 on, and oldRecords expects hasZonesField to be true only for
        // 1.3 and 1.4.
        out << true;
    }
    if (version >= Version(1, 2)) {
        // The zone list, a qint32 count followed by the numbers, exists from 1.2 on. Zone 9 is not
        // in the design, so reading keeps only zone 2.
        out << qint32(zones.size());
        for (const qint32 zone : zones) {
            out << zone;
        }
    }
    // The end marker closes the record, and damagedStream alters its last byte.
    out << quint16(0x9999);
    return bytes;
}

} // namespace

class TestAlarmVariantsManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fixture::registerCreators(); }
    void templates_data();
    void templates();
    void factoryVariants_data();
    void factoryVariants();
    void addVariant_data();
    void addVariant();
    void updateVariant_data();
    void updateVariant();
    void deleteVariant_data();
    void deleteVariant();
    void changeVariantId_data();
    void changeVariantId();
    void jsonRoundTrip();
    void jsonOuterZoneCoincidence_data();
    void jsonOuterZoneCoincidence();
    void streamRoundTrip();
    void oldRecords_data();
    void oldRecords();
    void damagedStream_data();
    void damagedStream();
    void systemDocumentRoundTrip();
    void copyAndJoin();
    void retranslateKeepsUserNames();
    void userNumbersAboveFactory_data();
    void userNumbersAboveFactory();
};

void TestAlarmVariantsManager::templates_data()
{
    QTest::addColumn<int>("marker");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("zonesField");
    QTest::newRow("marker 1") << 1 << true << false;
    QTest::newRow("marker getConst(39) = 100") << 100 << true << true;
    QTest::newRow("marker 101") << 101 << true << true;
    // 4 is no template marker and finds nothing.
    QTest::newRow("marker 4") << 4 << false << false;
}

void TestAlarmVariantsManager::templates()
{
    QFETCH(int, marker);
    QFETCH(bool, present);
    QFETCH(bool, zonesField);
    const SystemQsp system = makeDesign();
    const AlarmVariantsManager* variants = variantsOf(system);
    // The design's zone-list markers span 100 to 119; the rows expect a zones field only for
    // templates 100 and 101, which lie in that span.
    QCOMPARE(system->getConst(Hardware::ConstZoneListMarkerFirst), 100);
    QCOMPARE(system->getConst(Hardware::ConstZoneListMarkerLast), 119);
    // value() on a missing key gives a null pointer, so a marker that is not present yields found
    // == nullptr.
    const AlarmVariant* found = variants->getAllAlarmVariantsTemplates().value(marker).data();
    QCOMPARE(found != nullptr, present);
    if (found) {
        QCOMPARE(found->getId(), marker);
        QCOMPARE(found->getBaseVariantId(), quint16(marker));
        QCOMPARE(found->hasZonesField(), zonesField);
        // A variant of the same number comes first.
        const AlarmVariant* variant = variants->getAlarmVariant(marker);
        // With the second argument true, lookup falls back to the templates; marker 1 therefore
        // returns factory variant 1 rather than template 1.
        QCOMPARE(variants->getAlarmVariant(marker, true), variant ? variant : found);
    }
    // Templates are no variants.
    QCOMPARE(variants->getAlarmVariant(100), nullptr);
}

void TestAlarmVariantsManager::factoryVariants_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("extraBase");
    QTest::newRow("family 1") << 8192 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15} << 0;
    // Family 3 lacks factory numbers 9, 10 and 13 and ends with 16, an editable variant based on
    // template 100 that counts as not factory.
    QTest::newRow("family 3") << 8240 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 14, 15, 16} << 100;
}

void TestAlarmVariantsManager::factoryVariants()
{
    QFETCH(int, symbol);
    QFETCH(QList<int>, numbers);
    QFETCH(int, extraBase);
    const SystemQsp system = makeDesign(symbol);
    const AlarmVariantsManager* variants = variantsOf(system);
    QCOMPARE(variants->getAllAlarmVariants().keys(), numbers);
    QVERIFY(!variants->getAlarmVariant(1)->getUserDescription().isEmpty());
    // Factory variants are not editable (0); the extra variant of family 3 is editable (1).
    QCOMPARE(variants->getAlarmVariant(1)->getEditable(), quint8(0));
    if (extraBase) {
        const AlarmVariant* extra = variants->getAlarmVariant(numbers.last());
        QCOMPARE(extra->getBaseVariantId(), quint16(extraBase));
        QCOMPARE(extra->getEditable(), quint8(1));
        QVERIFY(extra->hasZonesField());
        QVERIFY(!extra->getUserDescription().isEmpty());
        QCOMPARE(variants->getNotFactoryVariants().size(), 1);
    } else {
        QVERIFY(variants->getNotFactoryVariants().isEmpty());
    }
}

void TestAlarmVariantsManager::addVariant_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QVector<int>>("zones");
    QTest::addColumn<int>("id");
    QTest::addColumn<QVector<int>>("named");
    QTest::newRow("from variant 2") << 2 << QVector<int>{} << 16 << QVector<int>{};
    // Zone 9 does not exist and the second 3 repeats, so the new variant keeps 3 and 1 in the
    // order given.
    QTest::newRow("from template 100 with zones 3, 9, 1, 3")
        << 100 << QVector<int>{3, 9, 1, 3} << 16 << QVector<int>{3, 1};
    // An unknown base makes addVariant return -1 and add nothing, so the size stays the same.
    QTest::newRow("from unknown base 77") << 77 << QVector<int>{} << -1 << QVector<int>{};
}

void TestAlarmVariantsManager::addVariant()
{
    QFETCH(int, base);
    QFETCH(QVector<int>, zones);
    QFETCH(int, id);
    QFETCH(QVector<int>, named);
    const SystemQsp system = makeDesign();
    AlarmVariantsManager* variants = variantsOf(system);
    const int before = variants->size();
    // The MCP alarm mode 2, pre-reset time 45 and coincidence time 90 passed here are checked
    // below; the new variant takes the first free user number, 16.
    QCOMPARE(variants->addVariant(quint16(base), 2, 45, 90, 1, 1, QStringLiteral("Mine"), zones), id);
    QCOMPARE(variants->size(), id > 0 ? before + 1 : before);
    if (id > 0) {
        const AlarmVariant* made = variants->getAlarmVariant(id);
        // The base may be a variant or a template, so it is looked up with the template fallback.
        // The alarm mode, coincidence and zones field must match it, since they are not among the
        // arguments.
        const AlarmVariant* from = variants->getAlarmVariant(base, true);
        QCOMPARE(made->getBaseVariantId(), quint16(base));
        QCOMPARE(made->getAlarmMode(), from->getAlarmMode());
        QCOMPARE(made->getCoincidence(), from->getCoincidence());
        QCOMPARE(made->hasZonesField(), from->hasZonesField());
        QCOMPARE(made->getMcpAlarmMode(), quint8(2));
        QCOMPARE(made->getPreResetTime(), qint16(45));
        QCOMPARE(made->getCoincidenceTime(), qint16(90));
        QCOMPARE(made->getEditable(), quint8(1));
        QCOMPARE(made->getUserDescription(), QStringLiteral("Mine"));
        QCOMPARE(made->getDetectionZones(), named);
    }
}

void TestAlarmVariantsManager::updateVariant_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("changed");
    QTest::newRow("user variant 16") << 16 << true;
    QTest::newRow("factory variant 2") << 2 << false;
    QTest::newRow("absent variant 40") << 40 << false;
}

void TestAlarmVariantsManager::updateVariant()
{
    QFETCH(int, id);
    QFETCH(bool, changed);
    const SystemQsp system = makeDesign();
    AlarmVariantsManager* variants = variantsOf(system);
    // Variant 16, made from template 100 with zone 1, is the only user variant and the only one
    // updateVariant may change.
    QCOMPARE(variants->addVariant(100, 1, 10, 20, 0, 0, QStringLiteral("Mine"), {1}), 16);
    const QString factoryName = variants->getAlarmVariant(2)->getUserDescription();
    // Factory variant 2 and the absent 40 are refused, and 16 then keeps its old name and zones.
    QCOMPARE(variants->updateVariant(id, 100, 3, 11, 21, 1, 1, QStringLiteral("Renamed"), {2, 3}), changed);
    QCOMPARE(variants->getAlarmVariant(16)->getUserDescription(),
             changed ? QStringLiteral("Renamed") : QStringLiteral("Mine"));
    QCOMPARE(variants->getAlarmVariant(16)->getDetectionZones(),
             (changed ? QVector<int>{2, 3} : QVector<int>{1}));
    // Even the refused update of factory variant 2 leaves its name as it was.
    QCOMPARE(variants->getAlarmVariant(2)->getUserDescription(), factoryName);
}

void TestAlarmVariantsManager::deleteVariant_data()
{
    QTest::addColumn<int>("zoneVariant");
    QTest::addColumn<int>("zoneAbsentVariant");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("unused") << 1 << 1 << true;
    // Zone 2 uses 16 as its normal variant here, and as its personnel-absent variant in the next
    // row; either use blocks the delete.
    QTest::newRow("used by zone 2") << 16 << 1 << false;
    QTest::newRow("used by zone 2 when personnel is absent") << 1 << 16 << false;
}

void TestAlarmVariantsManager::deleteVariant()
{
    QFETCH(int, zoneVariant);
    QFETCH(int, zoneAbsentVariant);
    QFETCH(bool, deleted);
    const SystemQsp system = makeDesign();
    AlarmVariantsManager* variants = variantsOf(system);
    QCOMPARE(variants->addVariant(2, 1, 0, 0, 0, 0, QStringLiteral("Mine"), {}), 16);
    system->getDetectionZonesManager()->updateDetectionZone(2, zoneVariant, zoneAbsentVariant,
                                                            QStringLiteral("Zone 2"));
    // deleteVariant fills message only when it refuses, naming the zone by number and description,
    // as in "2 Zone 2".
    QString message;
    QCOMPARE(variants->deleteVariant(16, &message), deleted);
    QCOMPARE(variants->getAlarmVariant(16) == nullptr, deleted);
    QCOMPARE(message.isEmpty(), deleted);
    if (!deleted) {
        QVERIFY2(message.contains(QStringLiteral("2 Zone 2")), qPrintable(message));
    }
    // An absent variant cannot be deleted.
    QVERIFY(!variants->deleteVariant(40));
}

void TestAlarmVariantsManager::changeVariantId_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("changed");
    QTest::newRow("20 to 21") << 20 << 21 << true;
    QTest::newRow("20 to taken 1") << 20 << 1 << false;
    QTest::newRow("absent 30 to 31") << 30 << 31 << false;
    // 65 is above the highest user number, 64, and is refused, as is 0.
    QTest::newRow("20 to 65 above the highest") << 20 << 65 << false;
    QTest::newRow("20 to 0") << 20 << 0 << false;
}

void TestAlarmVariantsManager::changeVariantId()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, changed);
    const SystemQsp system = makeDesign();
    AlarmVariantsManager* variants = variantsOf(system);
    // Makes user variants 16 to 20; 20 is named V20 and is the one the rows try to renumber.
    for (int i = 16; i <= 20; ++i) {
        QCOMPARE(variants->addVariant(2, 1, 0, 0, 0, 0, QStringLiteral("V%1").arg(i), {}), i);
    }
    DetectionZonesManager* zones = system->getDetectionZonesManager();
    // Zone 1 uses 20 in both slots, zone 2 only as its normal variant and zone 3 only when
    // personnel is absent, so each slot must follow the renumbering on its own.
    zones->updateDetectionZone(1, 20, 20, QStringLiteral("Both"));
    zones->updateDetectionZone(2, 20, 1, QStringLiteral("Normal"));
    zones->updateDetectionZone(3, 1, 20, QStringLiteral("Absent"));
    QCOMPARE(variants->changeVariantId(from, to), changed);
    // On a refusal, variant 20 and every zone keep the old number.
    const int now = changed ? to : 20;
    QCOMPARE(variants->getAlarmVariant(now)->getUserDescription(), QStringLiteral("V20"));
    QCOMPARE(variants->getAlarmVariant(now)->getId(), now);
    QCOMPARE(zones->getDetectionZone(1)->getVariant(), now);
    QCOMPARE(zones->getDetectionZone(1)->getPersonelAbsentVariant(), now);
    QCOMPARE(zones->getDetectionZone(2)->getVariant(), now);
    QCOMPARE(zones->getDetectionZone(2)->getPersonelAbsentVariant(), 1);
    QCOMPARE(zones->getDetectionZone(3)->getVariant(), 1);
    QCOMPARE(zones->getDetectionZone(3)->getPersonelAbsentVariant(), now);
    // Zone descriptions are untouched: "Both" still maps to zone 1.
    QCOMPARE(zones->getAllDescriptions().value(QStringLiteral("Both")), 1);
}

void TestAlarmVariantsManager::jsonRoundTrip()
{
    const SystemQsp system = makeDesign();
    AlarmVariantsManager* variants = variantsOf(system);
    // Variant 16 from template 101 with zones 2 and 3 is written as the last of 16 entries, after
    // the fifteen factory ones.
    QCOMPARE(variants->addVariant(101, 3, 12, 34, 1, 1, QStringLiteral("Listed"), {2, 3}), 16);
    QJsonObject doc;
    variants->toJson(doc);
    const QJsonArray written = doc.value(QStringLiteral("alarmVariants")).toArray();
    QCOMPARE(written.size(), 16);
    const QJsonObject last = written.last().toObject();
    QCOMPARE(last.value(QStringLiteral("zones")).toArray(), (QJsonArray{2, 3}));
    QCOMPARE(last.value(QStringLiteral("hasZonesField")).toBool(), true);
    QCOMPARE(last.value(QStringLiteral("baseVariantId")).toInt(), 101);

    // Reading into a fresh design must yield the same variant numbers as the source.
    const SystemQsp other = makeDesign();
    variantsOf(other)->fromJson(doc);
    QCOMPARE(variantsOf(other)->getAllAlarmVariants().keys(), variants->getAllAlarmVariants().keys());
    const AlarmVariant* read = variantsOf(other)->getAlarmVariant(16);
    QCOMPARE(read->getDetectionZones(), (QVector<int>{2, 3}));
    QCOMPARE(read->getMcpAlarmMode(), quint8(3));
    QCOMPARE(read->getCoincidenceTime(), qint16(34));
    QCOMPARE(read->getOuterZoneCoincidence(), quint8(1));
    QCOMPARE(read->getUserDescription(), QStringLiteral("Listed"));
    QJsonObject again;
    variantsOf(other)->toJson(again);
    // Writing again must reproduce the document exactly, so the round trip neither loses nor
    // alters a field.
    QCOMPARE(again, doc);
}

void TestAlarmVariantsManager::jsonOuterZoneCoincidence_data()
{
    QTest::addColumn<int>("minor");
    QTest::addColumn<QJsonArray>("zones");
    QTest::addColumn<int>("outer");
    QTest::addColumn<QVector<int>>("named");
    // Before layout 1.4 the outerZoneCoincidence key is not taken, and the value reads as 0.
    QTest::newRow("version 1.3 with key 17") << 3 << QJsonArray{1} << 0 << QVector<int>{1};
    QTest::newRow("version 1.4 with key 17") << 4 << QJsonArray{1} << 1 << QVector<int>{1};
    // Zone 7 is not in the design and is dropped, which leaves 2.
    QTest::newRow("version 1.4 naming missing zone 7") << 4 << QJsonArray{7, 2} << 1 << QVector<int>{2};
}

void TestAlarmVariantsManager::jsonOuterZoneCoincidence()
{
    QFETCH(int, minor);
    QFETCH(QJsonArray, zones);
    QFETCH(int, outer);
    QFETCH(QVector<int>, named);
    const SystemQsp system = makeDesign();
    // A minimal variant object with no hasZonesField key, so the variant reads back without a
    // zones field even though its base is template 100.
    const QJsonObject variant{{QStringLiteral("verMajor"), 1},
                              {QStringLiteral("verMinor"), minor},
                              {QStringLiteral("id"), 20},
                              {QStringLiteral("baseVariantId"), 100},
                              {QStringLiteral("outerZoneCoincidence"), 1},
                              {QStringLiteral("zones"), zones}};
    // fromJson reads the same top-level key that toJson writes.
    variantsOf(system)->fromJson(QJsonObject{{QStringLiteral("alarmVariants"), QJsonArray{variant}}});
    const AlarmVariant* read = variantsOf(system)->getAlarmVariant(20);
    QVERIFY(read);
    QCOMPARE(read->getOuterZoneCoincidence(), quint8(outer));
    QCOMPARE(read->hasZonesField(), false);
    QCOMPARE(read->getDetectionZones(), named);
}

void TestAlarmVariantsManager::streamRoundTrip()
{
    const SystemQsp system = makeDesign();
    AlarmVariantsManager* variants = variantsOf(system);
    QCOMPARE(variants->addVariant(100, 3, 12, 34, 1, 1, QStringLiteral("Listed"), {3, 1}), 16);
    QByteArray bytes;
    {
        // Scoped so the writing stream is gone before the bytes are read.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        variants->serialize(out);
    }
    // The target has the same zone numbers but no names, so reading matches the zones by number.
    const SystemQsp other = Fixture::makeSystem(8192, QStringLiteral("S1"));
    for (int zone = 1; zone <= 3; ++zone) {
        other->getDetectionZonesManager()->addDetectionZone(zone, 1, 1, QString());
    }
    QDataStream in(bytes);
    variantsOf(other)->deserialize(in);
    // atEnd shows that deserialize consumed every byte serialize wrote.
    QVERIFY(in.atEnd());
    // Fifteen factory variants plus variant 16.
    QCOMPARE(variantsOf(other)->size(), 16);
    const AlarmVariant* read = variantsOf(other)->getAlarmVariant(16);
    // The zone order 3, 1 is kept as written.
    QCOMPARE(read->getDetectionZones(), (QVector<int>{3, 1}));
    QCOMPARE(read->getBaseVariantId(), quint16(100));
    QCOMPARE(read->getOuterZoneCoincidence(), quint8(1));
    QVERIFY(read->hasZonesField());
    QCOMPARE(read->getUserDescription(), QStringLiteral("Listed"));
}

void TestAlarmVariantsManager::oldRecords_data()
{
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("outer");
    QTest::addColumn<bool>("zonesField");
    QTest::addColumn<QVector<int>>("zones");
    // Layout 1.1 has a one-byte base of 3 and no zone list, so the zones come back empty.
    QTest::newRow("layout 1.1") << 1 << 3 << 0 << false << QVector<int>{};
    QTest::newRow("layout 1.2") << 2 << 300 << 0 << false << QVector<int>{2};
    QTest::newRow("layout 1.3") << 3 << 300 << 0 << true << QVector<int>{2};
    QTest::newRow("layout 1.4") << 4 << 300 << 1 << true << QVector<int>{2};
}

void TestAlarmVariantsManager::oldRecords()
{
    QFETCH(int, minor);
    QFETCH(int, base);
    QFETCH(int, outer);
    QFETCH(bool, zonesField);
    QFETCH(QVector<int>, zones);
    const SystemQsp system = makeDesign();
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // deserialize expects a qint32 record count first, here 1, followed by the records.
        out << qint32(1);
    }
    bytes += oldRecord(1, qint8(minor), 30, {2, 9});
    QDataStream in(bytes);
    variantsOf(system)->deserialize(in);
    QVERIFY(in.atEnd());
    const AlarmVariant* read = variantsOf(system)->getAlarmVariant(30);
    QVERIFY(read);
    QCOMPARE(read->getBaseVariantId(), quint16(base));
    QCOMPARE(read->getOuterZoneCoincidence(), quint8(outer));
    QCOMPARE(read->hasZonesField(), zonesField);
    QCOMPARE(read->getDetectionZones(), zones);
    QCOMPARE(read->getUserDescription(), QStringLiteral("Old"));
    QCOMPARE(read->getPreResetTime(), qint16(30));
    QCOMPARE(read->getCoincidenceTime(), qint16(60));
}

void TestAlarmVariantsManager::damagedStream_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QByteArray count;
    {
        QDataStream out(&count, QIODevice::WriteOnly);
        out << qint32(1);
    }
    const QByteArray good = oldRecord(1, 4, 30, {1});
    QByteArray badStart = good;
    // Changes the first byte of the start marker.
    badStart[0] = '\x12';
    QByteArray badEnd = good;
    // Clears the last byte of the end marker.
    badEnd[badEnd.size() - 1] = '\x00';
    QByteArray hugeZones = good;
    // The zone count precedes the one zone number and the end marker.
    hugeZones[hugeZones.size() - 10] = '\x7f';
    QTest::newRow("bad start marker") << count + badStart << int(ExecutionStatus::InvalidStartDescriptor);
    QTest::newRow("bad end marker") << count + badEnd << int(ExecutionStatus::InvalidEndDescriptor);
    QTest::newRow("huge zone count") << count + hugeZones << int(ExecutionStatus::FileReadError);
    // Dropping three bytes removes the end marker and the last byte of the zone number.
    QTest::newRow("cut short") << count + good.left(good.size() - 3) << int(ExecutionStatus::FileReadError);
    QByteArray two;
    {
        QDataStream out(&two, QIODevice::WriteOnly);
        out << qint32(2);
    }
    // The first record is good and the second is damaged; the whole read still throws.
    QTest::newRow("second record damaged")
        << two + good + badEnd << int(ExecutionStatus::InvalidEndDescriptor);
    // These four bytes read big-endian as a count of 65536 records, far more than follow.
    QTest::newRow("count beyond the bytes")
        << QByteArray("\x00\x01\x00\x00", 4) + good << int(ExecutionStatus::FileReadError);
}

void TestAlarmVariantsManager::damagedStream()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    const SystemQsp system = makeDesign();
    QDataStream in(bytes);
    // deserialize reports damage by throwing an ExecutionStatus, and a normal return fails the
    // row.
    try {
        variantsOf(system)->deserialize(in);
        QFAIL("no status thrown");
    } catch (const ExecutionStatus& thrown) {
        QCOMPARE(int(thrown.getStatus()), status);
        // The note is compared only for the marker errors.
        if (status != ExecutionStatus::FileReadError) {
            QCOMPARE(thrown.getNote(), QStringLiteral("Alarm variant descriptor error !"));
        }
    }
    // Even a good first record read before a damaged one is not kept: variant 30 is absent and
    // only the fifteen factory variants remain.
    QVERIFY(!variantsOf(system)->getAlarmVariant(30));
    QCOMPARE(variantsOf(system)->size(), 15);
}

void TestAlarmVariantsManager::systemDocumentRoundTrip()
{
    const SystemQsp system = makeDesign();
    QCOMPARE(variantsOf(system)->addVariant(100, 3, 12, 34, 1, 1, QStringLiteral("Listed"), {2}), 16);
    QJsonObject doc;
    system->convertToJson(doc);
    QVERIFY(doc.contains(QStringLiteral("alarmVariants")));
    QVERIFY(doc.contains(QStringLiteral("zonesGroupManager")));
    // Built directly rather than through the fixture, then filled by parseFromJson with version
    // 1.6.
    const QSharedPointer<FireAlarmSystem> read(new FireAlarmSystem(QStringLiteral("S1"), 8192, nullptr));
    read->parseFromJson(doc, Version(1, 6), nullptr);
    QCOMPARE(variantsOf(read)->getAllAlarmVariants().keys(),
             variantsOf(system)->getAllAlarmVariants().keys());
    QCOMPARE(variantsOf(read)->getAlarmVariant(16)->getDetectionZones(), (QVector<int>{2}));
    QCOMPARE(variantsOf(read)->getAllAlarmVariantsTemplates().keys(),
             variantsOf(system)->getAllAlarmVariantsTemplates().keys());
    // The variants section must be consumed, not left among the unread sections.
    QVERIFY(!read->getUnreadJsonSections().contains(QStringLiteral("alarmVariants")));
}

void TestAlarmVariantsManager::copyAndJoin()
{
    const SystemQsp system = makeDesign();
    QCOMPARE(variantsOf(system)->addVariant(100, 3, 12, 34, 1, 1, QStringLiteral("Listed"), {2}), 16);
    QSharedPointer<Hardware::AbstractComponent> copyOwner;
    // Copying takes two steps: createMemento makes the copy in copyOwner, and
    // createMementoSecondStep is then run on the copy with the source.
    system->createMemento(&copyOwner, nullptr, nullptr);
    auto* copy = static_cast<FireAlarmSystem*>(copyOwner.data());
    copy->createMementoSecondStep(*system, nullptr);
    const AlarmVariant* copied = copy->getAlarmVariantsManager()->getAlarmVariant(16);
    QVERIFY(copied);
    // zones() holds weak references; each is made strong for comparison, and the copied variant's
    // zone must be the copy's zone 2, not the source's.
    QCOMPARE(copied->zones().size(), 1);
    QCOMPARE(copied->zones().first().toStrongRef(), copy->getDetectionZonesManager()->getDetectionZoneQsp(2));

    const SystemQsp other = makeDesign();
    QCOMPARE(variantsOf(other)->addVariant(2, 1, 0, 0, 0, 0, QStringLiteral("Theirs"), {}), 16);
    QCOMPARE(variantsOf(other)->addVariant(101, 1, 0, 0, 0, 0, QStringLiteral("Second"), {3}), 17);
    // Joining keeps the system's own 16 and adds 17, whose zone 3 must be the system's own zone,
    // not that of the other design.
    variantsOf(system)->join(variantsOf(other));
    QCOMPARE(variantsOf(system)->getAlarmVariant(16)->getUserDescription(), QStringLiteral("Listed"));
    const AlarmVariant* joined = variantsOf(system)->getAlarmVariant(17);
    QVERIFY(joined);
    QCOMPARE(joined->zones().first().toStrongRef(),
             system->getDetectionZonesManager()->getDetectionZoneQsp(3));
}

void TestAlarmVariantsManager::retranslateKeepsUserNames()
{
    const SystemQsp system = makeDesign();
    AlarmVariantsManager* variants = variantsOf(system);
    QCOMPARE(variants->addVariant(2, 1, 0, 0, 0, 0, QStringLiteral("Mine"), {}), 16);
    // 9 is a factory number already in use, so the renumbering is refused and 16 stays.
    QVERIFY(variants->changeVariantId(16, 9) == false);
    // Overwrites a factory name so that retranslation can be seen to replace it.
    variants->getAlarmVariant(3)->setUserDescription(QStringLiteral("Stale"));
    system->retranslate(QLocale(QStringLiteral("en_US")), Hardware::LanguageForced);
    QVERIFY(variants->getAlarmVariant(3)->getUserDescription() != QStringLiteral("Stale"));
    QVERIFY(!variants->getAlarmVariant(3)->getUserDescription().isEmpty());
    // A user variant's name is kept through retranslation.
    QCOMPARE(variants->getAlarmVariant(16)->getUserDescription(), QStringLiteral("Mine"));
}

void TestAlarmVariantsManager::userNumbersAboveFactory_data()
{
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("id");
    QTest::newRow("factory variant 15 deleted") << 15 << 16;
    QTest::newRow("factory variant 1 deleted") << 1 << 16;
    QTest::newRow("nothing deleted") << 0 << 16;
}

// A free factory number is never given to a user variant, which would then count as a factory variant.
void TestAlarmVariantsManager::userNumbersAboveFactory()
{
    QFETCH(int, deleted);
    QFETCH(int, id);
    // Built without zones, since none are needed here.
    const SystemQsp system = Fixture::makeSystem(8192, QStringLiteral("S1"));
    AlarmVariantsManager* variants = variantsOf(system);
    // Deleting 15 or 1 leaves a free number among 1 to 15, yet the new variant must still get 16.
    if (deleted) {
        QVERIFY(variants->deleteVariant(deleted));
    }
    QCOMPARE(variants->addVariant(2, 1, 0, 0, 0, 0, QStringLiteral("Mine"), {}), id);
    // Only the new variant counts as not factory.
    QCOMPARE(variants->getNotFactoryVariants().size(), 1);
    QCOMPARE(variants->getNotFactoryVariants().first()->getUserDescription(), QStringLiteral("Mine"));
}

QTEST_GUILESS_MAIN(TestAlarmVariantsManager)
#include "tst_alarmvariantsmanager.moc"
