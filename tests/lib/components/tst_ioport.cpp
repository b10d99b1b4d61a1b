/*
 * Checks IOPort: the defaults of a new port, creation through SystemFactory, copies made as
 * mementos, reading detection zones back from modes, related mode settings and port status per
 * mode. It also covers JSON and binary records and the removal of IO connections when the port's
 * owner goes away. makePort gives a port a root and an owning module, so that methods looking at
 * the parent have one. Several tests show the split in reading: some fields are set on the port at
 * once, others are appended to a DeserializationHelper and set only when its parse runs.
 */
#include "fixture.h"

#include <componentwithports.h>
#include <deserializationhelper.h>
#include <ioport.h>
#include <projecthelper.h>
#include <systemconfig.h>
#include <systemfactory.h>

#include <QBuffer>
#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using Hardware::AbstractComponent;
using Hardware::ComponentWithPorts;
using Hardware::IOPort;
using Symbol = ComponentsData::ComponentType::Symbol;

namespace {

constexpr Symbol LS = 4259;
constexpr Symbol UNIVERSAL = 4218;
constexpr Symbol INPUT = 4224;

// root is the only owning member; owner and port point into the tree built below it, so an Owned
// must be kept while they are used.
struct Owned
{
    QSharedPointer<Fixture::Component> root;
    ComponentWithPorts* owner = nullptr;
    IOPort* port = nullptr;
};

// Root S1, module S1.M1 with one port S1.M1.P1 of symbol.
Owned makePort(Symbol symbol)
{
    Owned owned;
    owned.root = Fixture::makeRoot();
    owned.owner = Fixture::addOwner(owned.root.data(), Fixture::MODULE_QHE2, QStringLiteral("M1"));
    owned.port = Fixture::addPort(owned.owner, symbol, QStringLiteral("P1"));
    return owned;
}

} // namespace

class TestIOPort : public QObject
{
    Q_OBJECT

private slots:
    void newPort();
    void factoryCreatesPorts();
    void copyKeepsNumberAndPanelId();
    void zoneReadBack_data();
    void zoneReadBack();
    void relatedModeSettings_data();
    void relatedModeSettings();
    void portStatus_data();
    void portStatus();
    void jsonRecord();
    void jsonRecordOfAnOldDocument();
    void binaryRecord_data();
    void binaryRecord();
    void binaryRecordWithoutLoadFixUp();
    void logicalNumberFromTheLoadFixUpKeepsTheIndex();
    void destroyedPortLeavesItsConnections();
};

void TestIOPort::newPort()
{
    const IOPort port(QStringLiteral("~P1"), LS, nullptr);
    QCOMPARE(port.getPart(), IOPort::PART);
    QCOMPARE(port.getSymbol(), LS);
    QCOMPARE(port.getLogicalNumber(), -1);
    QCOMPARE(port.getQtHalmarId(), 0);
    QVERIFY(port.isInUse());
    // IOPort converts to Version, so the port's own version compares directly.
    QCOMPARE(static_cast<const Version&>(port), Version(1, 1));
    QVERIFY(port.getComponentName().isEmpty());
    // With no parent there is no parent system, so the symbol is NO_SYMBOL.
    QCOMPARE(port.getParentSystemSymbol(), ComponentsData::ComponentType::NO_SYMBOL);
}

void TestIOPort::factoryCreatesPorts()
{
    QScopedPointer<AbstractComponent> created(
        Hardware::SystemFactory::create(ComponentsData::ComponentType(112, LS), nullptr));
    QVERIFY(dynamic_cast<IOPort*>(created.data()));
    QCOMPARE(created->getSymbol(), LS);
}

void TestIOPort::copyKeepsNumberAndPanelId()
{
    Owned owned = makePort(LS);
    owned.port->setLogicalNumber(3, nullptr);
    owned.port->setQtHalmarId(41);
    owned.port->setInUse(false);
    // createMemento copies the logical number and panel id but not the in-use flag: the port is
    // set unused, yet the copy reports in use.
    QScopedPointer<AbstractComponent> copy(owned.port->createMemento(nullptr, nullptr));
    auto* port = dynamic_cast<IOPort*>(copy.data());
    QVERIFY(port);
    QCOMPARE(port->getLogicalNumber(), 3);
    QCOMPARE(port->getQtHalmarId(), 41);
    QVERIFY(port->isInUse());
}

void TestIOPort::zoneReadBack_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("function");  // mode 4 property, 0: not set
    QTest::addColumn<int>("property");  // mode 18 property, 0: mode 18 not set
    QTest::addColumn<QVariant>("zone"); // detail 776
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("expectedInput");
    QTest::newRow("input in zone 5") << int(INPUT) << 0 << 260 << QVariant(5) << 5 << 5;
    QTest::newRow("input without detail 776") << int(INPUT) << 0 << 260 << QVariant() << 0 << 0;
    // Without mode 18 both zone ids are -1; with mode 18 but no detail 776 they are 0.
    QTest::newRow("input without mode 18") << int(INPUT) << 0 << 0 << QVariant() << -1 << -1;
    QTest::newRow("universal input in zone 5") << int(UNIVERSAL) << 12289 << 260 << QVariant(5) << 5 << 5;
    // Rows with a nonzero function set mode 4 first; the "universal output" row expects
    // getDetectionZoneId to give -1 while getInputDetectionZoneId still reads zone 5.
    QTest::newRow("universal output in zone 5") << int(UNIVERSAL) << 12290 << 260 << QVariant(5) << -1 << 5;
}

void TestIOPort::zoneReadBack()
{
    QFETCH(int, symbol);
    QFETCH(int, function);
    QFETCH(int, property);
    QFETCH(QVariant, zone);
    QFETCH(int, expected);
    QFETCH(int, expectedInput);
    Owned owned = makePort(symbol);
    if (function != 0) {
        QVERIFY(owned.port->modifyComponentMode(4, function, QVariant()));
    }
    if (property == 0) {
        owned.port->getComponentMode()->removeMode(18);
    } else {
        AbstractComponent::ModeDetails details;
        if (zone.isValid()) {
            details[18].insert(776, zone);
            // Detail 777 is given 2, the count getNbrInZone is expected to return below once a
            // zone is found.
            details[18].insert(777, 2);
        }
        QVERIFY(owned.port->modifyComponentMode(18, property, details, true, false));
    }
    QCOMPARE(owned.port->getDetectionZoneId(), expected);
    QCOMPARE(owned.port->getInputDetectionZoneId(), expectedInput);
    // When no zone is found getNbrInZone follows the zone id: 0 for the row without detail 776, -1
    // for the row without mode 18.
    QCOMPARE(owned.port->getNbrInZone(), expected > 0 ? 2 : expected);
}

void TestIOPort::relatedModeSettings_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVector<int>>("expected");
    // For symbol 4269 each of these properties maps to one related setting, not in ascending order
    // (1281 gives 106, 1282 gives 105); property 5 and the LS symbol give none.
    QTest::newRow("WZ 1280") << 4269 << 1280 << QVector<int>{104};
    QTest::newRow("WZ 1281") << 4269 << 1281 << QVector<int>{106};
    QTest::newRow("WZ 1282") << 4269 << 1282 << QVector<int>{105};
    QTest::newRow("WZ 1285") << 4269 << 1285 << QVector<int>{107};
    QTest::newRow("WZ 5") << 4269 << 5 << QVector<int>{};
    QTest::newRow("LS 1285") << int(LS) << 1285 << QVector<int>{};
}

void TestIOPort::relatedModeSettings()
{
    QFETCH(int, symbol);
    QFETCH(int, property);
    QFETCH(QVector<int>, expected);
    const IOPort port(QStringLiteral("~P1"), symbol, nullptr);
    QCOMPARE(port.availableRelatedModeSettings(property, 0), expected);
}

void TestIOPort::portStatus_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("property"); // set before asking; 0: default mode
    QTest::addColumn<int>("expected");
    QTest::newRow("LS default, main setting") << int(LS) << 0 << 0 << 2;
    QTest::newRow("LS not used") << int(LS) << 20 << 6 << 3;
    // Mode 25 answers by its property: 3 gives status 2 and 4 gives status 3.
    QTest::newRow("LS mode 25 used") << int(LS) << 25 << 3 << 2;
    QTest::newRow("LS mode 25 not used") << int(LS) << 25 << 4 << 3;
    QTest::newRow("input not in a zone") << int(INPUT) << 0 << 0 << 3;
    QTest::newRow("universal input") << int(UNIVERSAL) << 0 << 0 << 3;
}

void TestIOPort::portStatus()
{
    QFETCH(int, symbol);
    QFETCH(int, mode);
    QFETCH(int, property);
    QFETCH(int, expected);
    Owned owned = makePort(symbol);
    if (property != 0) {
        QVERIFY(owned.port->modifyComponentMode(mode, property, QVariant()));
    }
    // The mode asked for is 0 except in mode 25 rows: for "LS not used" mode 20 is set to 6 and
    // status is asked for mode 0, expecting 3, while "LS mode 25 not used" asks for mode 25
    // itself.
    QCOMPARE(int(owned.port->getPortStatus(property != 0 && mode != 25 ? 0 : mode)), expected);
}

void TestIOPort::jsonRecord()
{
    Owned owned = makePort(LS);
    owned.port->setLogicalNumber(2, nullptr);
    owned.port->setQtHalmarId(7);
    QJsonObject obj;
    owned.port->convertToJson(obj);
    QCOMPARE(obj.value(QStringLiteral("qtHalmarId")).toInt(), 7);
    QCOMPARE(obj.value(QStringLiteral("logicalNumber")).toInt(), 2);

    IOPort read(QStringLiteral("S1.M1.P1"), LS, nullptr);
    Hardware::DeserializationHelper helper;
    // Reading JSON sets the panel id at once but leaves the logical number at -1; both fields also
    // become records, panel id first, then logical number with value 2.
    read.parseFromJson(obj, Version(1, 6), &helper);
    QCOMPARE(read.getQtHalmarId(), 7);
    QCOMPARE(read.getLogicalNumber(), -1); // applied by the load fix-up
    QCOMPARE(helper.records().size(), 2);
    QCOMPARE(helper.records().at(0).field, Hardware::FieldPanelId);
    QCOMPARE(helper.records().at(1).field, Hardware::FieldLogicalNumber);
    QCOMPARE(helper.records().at(1).value.toInt(), 2);
}

void TestIOPort::jsonRecordOfAnOldDocument()
{
    QJsonObject obj{{QStringLiteral("qtHalmarId"), 3},
                    {QStringLiteral("logicalNumber"), 1},
                    {QStringLiteral("wiredComps"),
                     QJsonArray{QJsonObject{{QStringLiteral("kvId"), QStringLiteral("S1.N1.M2")}}}}};
    // The same object is read as 1.0 and 1.1: only 1.0 takes wiredComps, adding a
    // FieldWiredComponents record with the kvId ahead of the two usual ones, while 1.1 ignores the
    // key.
    for (const Version& version : {Version(1, 0), Version(1, 1)}) {
        IOPort read(QStringLiteral("S1.M1.P1"), LS, nullptr);
        Hardware::DeserializationHelper helper;
        read.parseFromJson(obj, version, &helper);
        const bool old = version.minorVersion() == 0;
        QCOMPARE(helper.records().size(), old ? 3 : 2);
        if (old) {
            QCOMPARE(helper.records().at(0).field, Hardware::FieldWiredComponents);
            QCOMPARE(helper.records().at(0).value.toString(), QStringLiteral("S1.N1.M2"));
        }
    }
}

void TestIOPort::binaryRecord_data()
{
    QTest::addColumn<int>("minor");
    QTest::newRow("1.6") << 6;
    QTest::newRow("1.0 with wired components") << 0;
}

void TestIOPort::binaryRecord()
{
    QFETCH(int, minor);
    const Version version(1, minor);
    const QSharedPointer<Hardware::FireAlarmSystem> system = Fixture::makeSystem();
    // The helper made here for the system receives the records deserialize defers, although the
    // port is never attached to the system.
    const QSharedPointer<Hardware::DeserializationHelper> helper =
        Hardware::ProjectHelper::instance()->createDeserializationHelper(system.data());
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The 1.0 layout starts with a qint32 and the wired component's id; both versions then
        // hold the panel id 9 and the logical number 4 as qint32.
        if (version.minorVersion() == 0) {
            out << qint32(1) << QStringLiteral("S1.N1.M2");
        }
        out << qint32(9) << qint32(4);
    }
    IOPort read(QStringLiteral("S1.N1.M1.P1"), LS, nullptr);
    QDataStream in(bytes);
    read.deserialize(in, version);
    QCOMPARE(in.status(), QDataStream::Ok);
    // Ok status and atEnd show deserialize read exactly the fields of the chosen layout.
    QVERIFY(in.atEnd());
    QCOMPARE(read.getQtHalmarId(), 9);
    // Unlike the JSON read, the binary read sets the logical number at once; only the 1.0 wired
    // component becomes a record.
    QCOMPARE(read.getLogicalNumber(), 4);
    QCOMPARE(helper->records().size(), version.minorVersion() == 0 ? 1 : 0);
}

void TestIOPort::binaryRecordWithoutLoadFixUp()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << qint32(9) << qint32(4);
    }
    IOPort read(QStringLiteral("X7.P1"), LS, nullptr);
    QDataStream in(bytes);
    // No system or helper is made for this port; the test expects one critical message naming the
    // port, and the logical number from the stream is still applied.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("X7.P1 .*, position:")));
    read.deserialize(in, Version(1, 6));
    QCOMPARE(read.getLogicalNumber(), 4);
}

void TestIOPort::logicalNumberFromTheLoadFixUpKeepsTheIndex()
{
    // The owner's record indexed the port under 2 while the port's own record says 5 (a line port's
    // logical number differs from its place).
    const QSharedPointer<Hardware::FireAlarmSystem> system = Fixture::makeSystem();
    ComponentWithPorts* owner = Fixture::addOwner(system.data(), Fixture::MODULE_QHE2, QStringLiteral("M1"));
    IOPort* port = Fixture::addPort(owner, LS, QStringLiteral("P1"));
    QVERIFY(owner->insertPort(LS, 2, port));
    Hardware::DeserializationHelper helper(system.data());
    helper.append(port, Hardware::FieldLogicalNumber, 5);
    QVERIFY(helper.parse(QFileInfo()));
    // Applying 5 changes only the port's own number: the owner still finds it at index 2 and holds
    // one LS port.
    QCOMPARE(port->getLogicalNumber(), 5);
    QCOMPARE(owner->getPortNum(LS, port), 2);
    QCOMPARE(owner->countPorts(LS), 1);
}

void TestIOPort::destroyedPortLeavesItsConnections()
{
    const QSharedPointer<Hardware::FireAlarmSystem> system = Fixture::makeSystem();
    ComponentWithPorts* module = Fixture::addOwner(system.data(), Fixture::MODULE_QHE2, QStringLiteral("M1"));
    ComponentWithPorts* element = Fixture::addOwner(system.data(), {176, 15874}, QStringLiteral("E1"));
    IOPort* output = Fixture::addPort(module, LS, QStringLiteral("P1"));
    IOPort* input = Fixture::addPort(element, INPUT, QStringLiteral("P1"));
    Hardware::SystemConfig* config = system->getSystemConfig();
    // The module's LS output is connected to the element's input, giving one connection entry.
    config->addOutputPortToConnectedPortsList(output, nullptr, input);
    QCOMPARE(config->getIoConnections().size(), 1);
    // The element goes with its port, without any clean-up step for the port.
    system->removeFromSubcomponentTableAndSendEvent(element->getKorvanId(), false);
    // Both connection views are left empty by the element's removal alone.
    QVERIFY(config->getIoConnections().isEmpty());
    QVERIFY(config->getAllConnectedOutputs().isEmpty());
}

QTEST_GUILESS_MAIN(TestIOPort)
#include "tst_ioport.moc"
