/*
 * Checks DeserializationHelper, which collects deferred records of an owner component, a field and
 * a value, and applies them to a loaded system in parse. Records keep the order they were appended
 * in and can be taken all at once or removed per owner. parse needs a FireAlarmSystem; applying a
 * record sets a logical number, registers a serial number or panel id with the system's
 * configuration, or rejoins a detection zone, and out-of-range values or owners outside the system
 * are skipped with a warning while parse still returns true. ProjectHelper's JSON helper is
 * checked as well: its parse applies records to the given system, warns about those belonging to
 * no project and leaves its list empty.
 */
#include "fixture.h"

#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/records/deserializationhelper.h>
#include <components/records/projecthelper.h>
#include <components/system/firealarmsystem.h>
#include <components/system/serialnumber.h>
#include <components/system/systemconfig.h>
#include <qthalmaridcontroller.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

using Fixture::Component;
using Hardware::AbstractComponent;
using Hardware::DeserializationHelper;
using Hardware::FireAlarmSystem;

class TestDeserializationHelper : public QObject
{
    Q_OBJECT

private slots:
    void recordsKeepTheirOrder();
    void removeRecordsOf();
    void parseWithoutSystem();
    void logicalNumbers_data();
    void logicalNumbers();
    void serialNumberIsRegistered();
    void panelIds();
    void ownerOutsideTheSystemIsSkipped();
    void jsonRecordsMoveToTheirProject();
    void zoneMembersJoinAfterLoad_data();
    void zoneMembersJoinAfterLoad();
};

void TestDeserializationHelper::recordsKeepTheirOrder()
{
    DeserializationHelper helper;
    Component a(QStringLiteral("A"), Fixture::NODE);
    // The three append forms: owner, field and value; owner and field without a value; and a whole
    // record.
    helper.append(&a, Hardware::FieldLogicalNumber, 3);
    // A null owner is accepted when appending.
    helper.append(nullptr, Hardware::FieldAlarmVariantZone);
    helper.append({Hardware::FieldSerialNumber, &a, QStringLiteral("x")});
    QCOMPARE(helper.records().size(), 3);
    QCOMPARE(helper.records().at(0).field, Hardware::FieldLogicalNumber);
    QCOMPARE(helper.records().at(1).owner, nullptr);
    QCOMPARE(helper.records().at(2).value.toString(), QStringLiteral("x"));
    // takeRecords hands over the list and leaves the helper empty.
    QCOMPARE(helper.takeRecords().size(), 3);
    QVERIFY(helper.records().isEmpty());
}

void TestDeserializationHelper::removeRecordsOf()
{
    DeserializationHelper helper;
    Component a(QStringLiteral("A"), Fixture::NODE);
    Component b(QStringLiteral("B"), Fixture::NODE);
    helper.append(&a, Hardware::FieldLogicalNumber, 1);
    helper.append(&b, Hardware::FieldLogicalNumber, 2);
    helper.append(&a, Hardware::FieldSerialNumber, QStringLiteral("s"));
    // Every record of a is removed, whatever its field, and b's stays.
    helper.removeRecordsOf(&a);
    QCOMPARE(helper.records().size(), 1);
    QCOMPARE(helper.records().at(0).owner, &b);
}

void TestDeserializationHelper::parseWithoutSystem()
{
    const QSharedPointer<Component> root = Fixture::makeRoot();
    // A helper over a root that is not a FireAlarmSystem cannot parse.
    DeserializationHelper plain(root.data());
    QVERIFY(!plain.parse(QFileInfo()));
    // A FireAlarmSystem built directly, with a null last argument, fails as well.
    FireAlarmSystem bare(QStringLiteral("S1"), 8192, nullptr);
    DeserializationHelper withoutRegistry(&bare);
    QVERIFY(!withoutRegistry.parse(QFileInfo()));
}

void TestDeserializationHelper::logicalNumbers_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("number");
    QTest::newRow("7") << QVariant(7) << 7;
    // 0 and 65536 lie outside the accepted range, as does a text; each leaves the number at -1.
    QTest::newRow("0") << QVariant(0) << -1;
    QTest::newRow("65536") << QVariant(65536) << -1;
    QTest::newRow("text") << QVariant(QStringLiteral("x")) << -1;
}

void TestDeserializationHelper::logicalNumbers()
{
    QFETCH(QVariant, value);
    QFETCH(int, number);
    const QSharedPointer<FireAlarmSystem> system = Fixture::makeSystem();
    Component* node = Fixture::addChild(system.data(), Fixture::NODE, QStringLiteral("N1"));
    // The number is cleared first, so a skipped record shows as -1 instead of an earlier value.
    node->setLogicalNumber(-1, nullptr);
    DeserializationHelper helper(system.data());
    helper.append(node, Hardware::FieldLogicalNumber, value);
    if (number < 0) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("is out of range and is skipped")));
    }
    // Skipping an out-of-range value is not a parse failure.
    QVERIFY(helper.parse(QFileInfo()));
    QCOMPARE(node->getLogicalNumber(), number);
}

void TestDeserializationHelper::serialNumberIsRegistered()
{
    const QSharedPointer<FireAlarmSystem> system = Fixture::makeSystem();
    Component* element = Fixture::addChild(system.data(), Fixture::NODE, QStringLiteral("N1"));
    const QString text = Hardware::SerialNumber(true).toString();
    DeserializationHelper helper(system.data());
    helper.append(element, Hardware::FieldSerialNumber, text);
    QVERIFY(helper.parse(QFileInfo()));
    // After parse the configuration finds the element by its serial number text.
    QCOMPARE(system->getSystemConfig()->getLineElementForSerialNumber(text), element);
}

void TestDeserializationHelper::panelIds()
{
    const QSharedPointer<FireAlarmSystem> system = Fixture::makeSystem();
    Component* port = Fixture::addChild(system.data(), Fixture::PORT_WE, QStringLiteral("P1"));
    DeserializationHelper helper(system.data());
    helper.append(port, Hardware::FieldPanelId, 40);
    QVERIFY(helper.parse(QFileInfo()));
    // The panel id 40 is marked as used.
    QVERIFY(system->getSystemConfig()->getQtHalmarIdControler()->isUsed(40));
}

void TestDeserializationHelper::ownerOutsideTheSystemIsSkipped()
{
    const QSharedPointer<FireAlarmSystem> system = Fixture::makeSystem();
    const QSharedPointer<Component> other = Fixture::makeSmallTree();
    AbstractComponent* foreign = other->getSubcomponent(QStringLiteral("S1.N1"));
    DeserializationHelper helper(system.data());
    // The owner belongs to another tree than the helper's system.
    helper.append(foreign, Hardware::FieldSerialNumber, QStringLiteral("AB0000000001"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("lies outside the loaded system")));
    QVERIFY(helper.parse(QFileInfo()));
    // Nothing was registered for the skipped record.
    QCOMPARE(system->getSystemConfig()->getLineElementForSerialNumber(QStringLiteral("AB0000000001")),
             nullptr);
}

void TestDeserializationHelper::jsonRecordsMoveToTheirProject()
{
    Hardware::ProjectHelper* projects = Hardware::ProjectHelper::instance();
    const QSharedPointer<FireAlarmSystem> system = Fixture::makeSystem();
    system->prepareSettingsDependingOnType(FireAlarmSystem::RECORD_VERSION);
    Component* node = Fixture::addChild(system.data(), Fixture::NODE, QStringLiteral("N1"));
    const QSharedPointer<Component> stray = Fixture::makeRoot(QStringLiteral("X1"));
    projects->createJsonDeserializationHelper();
    projects->getJsonDeserializationHelper()->append(node, Hardware::FieldLogicalNumber, 4);
    // stray is a root outside any project, so its record belongs to no project.
    projects->getJsonDeserializationHelper()->append(stray.data(), Hardware::FieldLogicalNumber, 5);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("1 deferred references belong to no project")));
    // The record of node is applied through the system, while the stray one is counted in the
    // warning and dropped.
    QVERIFY(projects->jsonDeserializationHelperParse(QFileInfo(), system.data()));
    QCOMPARE(node->getLogicalNumber(), 4);
    // stray keeps its initial logical number, 0.
    QCOMPARE(stray->getLogicalNumber(), 0);
    // Parsing empties the shared helper.
    QVERIFY(projects->getJsonDeserializationHelper()->records().isEmpty());
    // The helper comes from ProjectHelper::instance(), so the system's entries are cleared for
    // later tests.
    projects->clear(system.data());
}

void TestDeserializationHelper::zoneMembersJoinAfterLoad_data()
{
    QTest::addColumn<bool>("detector");
    QTest::addColumn<int>("zone");
    QTest::addColumn<bool>("member");
    // Rows cover a detector and a port in zone 5, a detector whose setting names no zone (0), and
    // one with no zone setting at all (-1).
    QTest::newRow("detector in zone 5") << true << 5 << true;
    QTest::newRow("port in zone 5") << false << 5 << true;
    QTest::newRow("detector in no zone") << true << 0 << false;
    QTest::newRow("detector without zone setting") << true << -1 << false;
}

void TestDeserializationHelper::zoneMembersJoinAfterLoad()
{
    QFETCH(bool, detector);
    QFETCH(int, zone);
    QFETCH(bool, member);
    const QSharedPointer<Hardware::FireAlarmSystem> system = Fixture::makeSystem();
    Hardware::DetectionZonesManager* zones = system->getDetectionZonesManager();
    QVERIFY(zones->addDetectionZone(5, 1, 1, QString()));
    // The last argument gives the member a zone setting only when zone is not negative.
    Fixture::ZoneMember* component =
        Fixture::addZoneMember(system.data(), detector ? Fixture::DETECTOR : Fixture::PORT_CONVENTIONAL,
                               QStringLiteral("Z"), zone >= 0);
    // Sets the member's zone and its number 3 in the zone, then removes both from the zone's side,
    // so only the member's own setting still names zone 5.
    if (zone > 0) {
        // The member's setting names the zone, as read from a project; the zone lists no members.
        QVERIFY(component->setDetectionZoneId(zones, zone));
        QVERIFY(component->setNbrInZone(zones, zone, 3, 0));
        zones->removeComponent(zone, component);
        zones->getDetectionZone(zone)->removeNbrInZone(3);
    }
    DeserializationHelper helper(system.data());
    // The zone record carries no value; the zone to join comes from the member.
    helper.append(component, Hardware::FieldDetectionZone);
    QVERIFY(helper.parse(QFileInfo()));
    // Only zone 5 exists, so a member can be listed only there.
    const int found = zone == 5 ? 5 : 0;
    const bool listed = found > 0 && (zones->getDetectors(found).contains(component) ||
                                      zones->getConventionalLine(found).contains(component));
    QCOMPARE(listed, member);
    if (member) {
        // Joining also restores the member's number 3 in the zone.
        QCOMPARE(zones->getDetectionZone(5)->getNbrsInZone(), QVector<int>{3});
    }
}

QTEST_GUILESS_MAIN(TestDeserializationHelper)
#include "tst_deserializationhelper.moc"
