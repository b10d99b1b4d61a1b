/*
 * Checks DeserializationHelper, which stores deferred records while a document is read and applies
 * them later in parse() to the system it was built on; each record is an owner component, a field
 * and a value. The tests cover record order and removal, and parse refusing to run without a
 * suitable FireAlarmSystem. They also cover range checks on logical numbers, registration of
 * serial numbers and panel ids in the system configuration, and skipping of owners outside the
 * system. The last test uses the ProjectHelper-held JSON helper, which sends each record to its
 * own project.
 */
#include "fixture.h"

#include <deserializationhelper.h>
#include <firealarmsystem.h>
#include <projecthelper.h>
#include <qthalmaridcontroller.h>
#include <serialnumber.h>
#include <systemconfig.h>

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
};

void TestDeserializationHelper::recordsKeepTheirOrder()
{
    DeserializationHelper helper;
    Component a(QStringLiteral("A"), Fixture::NODE);
    helper.append(&a, Hardware::FieldLogicalNumber, 3);
    // A record may be appended without an owner and without a value; it is kept with a null owner.
    helper.append(nullptr, Hardware::FieldAlarmVariantZone);
    // The braced form lists the field before the owner, the reverse of the argument order of the
    // other two calls.
    helper.append({Hardware::FieldSerialNumber, &a, QStringLiteral("x")});
    QCOMPARE(helper.records().size(), 3);
    QCOMPARE(helper.records().at(0).field, Hardware::FieldLogicalNumber);
    QCOMPARE(helper.records().at(1).owner, nullptr);
    QCOMPARE(helper.records().at(2).value.toString(), QStringLiteral("x"));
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
    // Every record of a goes, whatever its field: of the three records two belong to a, so only
    // b's remains.
    helper.removeRecordsOf(&a);
    QCOMPARE(helper.records().size(), 1);
    QCOMPARE(helper.records().at(0).owner, &b);
}

void TestDeserializationHelper::parseWithoutSystem()
{
    const QSharedPointer<Component> root = Fixture::makeRoot();
    DeserializationHelper plain(root.data());
    // A helper built on a plain component root cannot parse; other tests show an empty QFileInfo
    // is enough for parse to succeed.
    QVERIFY(!plain.parse(QFileInfo()));
    FireAlarmSystem bare(QStringLiteral("S1"), 8192, nullptr);
    DeserializationHelper withoutRegistry(&bare);
    // A FireAlarmSystem built with a null last argument is refused as well.
    QVERIFY(!withoutRegistry.parse(QFileInfo()));
}

void TestDeserializationHelper::logicalNumbers_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("number");
    QTest::newRow("7") << QVariant(7) << 7;
    // 0 and 65536 both fall outside the accepted range while 7 is inside; a string is rejected the
    // same way.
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
    // Starting from -1 makes a skipped record visible, since the number then stays -1 instead of
    // taking the value.
    node->setLogicalNumber(-1, nullptr);
    DeserializationHelper helper(system.data());
    helper.append(node, Hardware::FieldLogicalNumber, value);
    if (number < 0) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("is out of range and is skipped")));
    }
    // Rejected rows expect the warning, yet a skipped record does not make parse return false.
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
    // After parse the configuration finds the element by the serial number's text.
    QCOMPARE(system->getSystemConfig()->getLineElementForSerialNumber(text), element);
}

void TestDeserializationHelper::panelIds()
{
    const QSharedPointer<FireAlarmSystem> system = Fixture::makeSystem();
    Component* port = Fixture::addChild(system.data(), Fixture::PORT_WE, QStringLiteral("P1"));
    DeserializationHelper helper(system.data());
    helper.append(port, Hardware::FieldPanelId, 40);
    QVERIFY(helper.parse(QFileInfo()));
    // A panel id record on a port marks that id as used in the configuration's id controller.
    QVERIFY(system->getSystemConfig()->getQtHalmarIdControler()->isUsed(40));
}

void TestDeserializationHelper::ownerOutsideTheSystemIsSkipped()
{
    const QSharedPointer<FireAlarmSystem> system = Fixture::makeSystem();
    const QSharedPointer<Component> other = Fixture::makeSmallTree();
    // The owner belongs to a separate tree, not to system, so parse skips its record.
    AbstractComponent* foreign = other->getSubcomponent(QStringLiteral("S1.N1"));
    DeserializationHelper helper(system.data());
    helper.append(foreign, Hardware::FieldSerialNumber, QStringLiteral("AB0000000001"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("lies outside the loaded system")));
    QVERIFY(helper.parse(QFileInfo()));
    // The skipped record leaves the serial number unregistered while parse still returns true.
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
    // The JSON helper lives on the ProjectHelper singleton rather than in the system, so it
    // persists beyond this test.
    projects->createJsonDeserializationHelper();
    projects->getJsonDeserializationHelper()->append(node, Hardware::FieldLogicalNumber, 4);
    // stray is a separate root X1 that belongs to no project, so its record has nowhere to go.
    projects->getJsonDeserializationHelper()->append(stray.data(), Hardware::FieldLogicalNumber, 5);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("1 deferred references belong to no project")));
    // Records are routed to their owner's project: node gets 4, stray's record is dropped with one
    // warning and stray keeps 0, and the helper is emptied.
    QVERIFY(projects->jsonDeserializationHelperParse(QFileInfo(), system.data()));
    QCOMPARE(node->getLogicalNumber(), 4);
    QCOMPARE(stray->getLogicalNumber(), 0);
    QVERIFY(projects->getJsonDeserializationHelper()->records().isEmpty());
    // The singleton would otherwise keep this system's project for later tests.
    projects->clear(system.data());
}

QTEST_GUILESS_MAIN(TestDeserializationHelper)
#include "tst_deserializationhelper.moc"
