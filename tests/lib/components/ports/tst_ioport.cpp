/*
 * Tests IOPort on its own terms: its defaults and its copy, the zone and group settings it reads
 * from and writes to its component modes, and the names and descriptions it builds from its
 * symbol, its number and its place in the tree. It also covers its JSON and binary records
 * together with the deferred load fix-up, and its links to detection zones and I/O connections.
 * Each test builds a fresh tree through the Fixture helpers: makePort gives a module with one
 * port, placePort a node, module and optional element under a system, and makeZoneDesign a system
 * with two detection zones and two ports. NumberedModule gives owners a fixed logical number, so
 * the names and descriptions have known numbers to print. Phrases come from QtHalmarTr through
 * phrase(), which returns an empty string when no translator instance exists.
 */
#include "fixture.h"

#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/ports/componentwithports.h>
#include <components/ports/ioport.h>
#include <components/records/deserializationhelper.h>
#include <components/records/projecthelper.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/tree/systemfactory.h>
#include <qthalmarconfig.h>
#include <qthalmartr.h>
#include <zt7tools.h>

#include <QBuffer>
#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using Hardware::AbstractComponent;
using Hardware::ComponentWithPorts;
using Hardware::IOPort;
using Symbol = ComponentsData::ComponentType::Symbol;

using CurrentsMap = QMap<int, double>;

namespace {

// Symbol codes that the rows pass as they stand.
constexpr Symbol LS = 4259;
constexpr Symbol UNIVERSAL = 4218;
constexpr Symbol INPUT = 4224;

// A module (or another owner) that carries a logical number.
class NumberedModule : public ComponentWithPorts
{
public:
    // Defaults to the fixture's QHE2 module type. It is built directly rather than through
    // Fixture::addOwner, so this override of the logical number is the one in use.
    NumberedModule(const QString& id, int number,
                   const ComponentsData::ComponentType& type = Fixture::MODULE_QHE2)
        : ComponentWithPorts(Version(1, 0), id, type, nullptr)
        , m_number(number)
    {
    }
    // Lets names and descriptions that print the owner's number show a known value, such as 4 or 7
    // in the rows.
    int getLogicalNumber() const override { return m_number; }

private:
    int m_number;
};

// The root shared pointer keeps alive the tree that owner and port point into.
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
    // The port is added without a number; each test sets one only when it needs it.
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
    void portTypeName_data();
    void portTypeName();
    void pluralName_data();
    void pluralName();
    void portTypeDescription_data();
    void portTypeDescription();
    void exComponentName_data();
    void exComponentName();
    void groupNumber_data();
    void groupNumber();
    void modifyGroupNumber_data();
    void modifyGroupNumber();
    void defaultMessage_data();
    void defaultMessage();
    void supplyCurrents_data();
    void supplyCurrents();
    void kvPort();
    void descriptions_data();
    void descriptions();
    void reportParentAndPath();
    void zoneAssignment_data();
    void zoneAssignment();
    void zoneMoveAndLeave();
    void numberInZone_data();
    void numberInZone();
    void removedPortLeavesZone();
};

namespace {

// Reads phrase k from the translator singleton if one exists and returns an empty string
// otherwise, which portTypeName refuses as an expected value.
QString phrase(int k)
{
    return QtHalmarTr::instance() ? QtHalmarTr::instance()->phrase(k) : QString();
}

} // namespace

void TestIOPort::newPort()
{
    const IOPort port(QStringLiteral("~P1"), LS, nullptr);
    QCOMPARE(port.getPart(), IOPort::PART);
    QCOMPARE(port.getSymbol(), LS);
    QCOMPARE(port.getLogicalNumber(), -1);
    QCOMPARE(port.getQtHalmarId(), 0);
    QVERIFY(port.isInUse());
    // Reads the Version base of the port, which a new port sets to 1.1.
    QCOMPARE(static_cast<const Version&>(port), Version(1, 1));
    QVERIFY(port.getComponentName().isEmpty());
    QCOMPARE(port.getParentSystemSymbol(), ComponentsData::ComponentType::NO_SYMBOL);
}

void TestIOPort::factoryCreatesPorts()
{
    // The factory picks the class from the type: part 112 with a port symbol yields an IOPort.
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
    QScopedPointer<AbstractComponent> copy(owned.port->createMemento(nullptr, nullptr));
    auto* port = dynamic_cast<IOPort*>(copy.data());
    QVERIFY(port);
    QCOMPARE(port->getLogicalNumber(), 3);
    QCOMPARE(port->getQtHalmarId(), 41);
    // The copy keeps its number and panel id, but it comes back in use even though the source was
    // switched out of use.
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
    // Without mode 18 there is no zone setting at all, so every zone read gives -1.
    QTest::newRow("input without mode 18") << int(INPUT) << 0 << 0 << QVariant() << -1 << -1;
    QTest::newRow("universal input in zone 5") << int(UNIVERSAL) << 12289 << 260 << QVariant(5) << 5 << 5;
    // A universal port switched to 12290 reports -1 from getDetectionZoneId, while
    // getInputDetectionZoneId still reads 5 from the setting.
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
        // Removes mode 18 entirely, so the port has no zone setting.
        owned.port->getComponentMode()->removeMode(18);
    } else {
        AbstractComponent::ModeDetails details;
        if (zone.isValid()) {
            // Detail 777 is set to 2, which getNbrInZone returns whenever the zone is positive.
            details[18].insert(776, zone);
            details[18].insert(777, 2);
        }
        QVERIFY(owned.port->modifyComponentMode(18, property, details, true, false));
    }
    QCOMPARE(owned.port->getDetectionZoneId(), expected);
    QCOMPARE(owned.port->getInputDetectionZoneId(), expectedInput);
    // Without a positive zone, getNbrInZone gives the same value as the zone, 0 or -1.
    QCOMPARE(owned.port->getNbrInZone(), expected > 0 ? 2 : expected);
}

void TestIOPort::relatedModeSettings_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVector<int>>("expected");
    // Only the WZ symbol, 4269, has related settings, one for each listed property; the rows use
    // properties 1280, 1281, 1282 and 1285.
    QTest::newRow("WZ 1280") << 4269 << 1280 << QVector<int>{104};
    QTest::newRow("WZ 1281") << 4269 << 1281 << QVector<int>{106};
    QTest::newRow("WZ 1282") << 4269 << 1282 << QVector<int>{105};
    QTest::newRow("WZ 1285") << 4269 << 1285 << QVector<int>{107};
    // An unlisted property of WZ, or any property of another symbol, gives an empty list.
    QTest::newRow("WZ 5") << 4269 << 5 << QVector<int>{};
    QTest::newRow("LS 1285") << int(LS) << 1285 << QVector<int>{};
}

void TestIOPort::relatedModeSettings()
{
    QFETCH(int, symbol);
    QFETCH(int, property);
    QFETCH(QVector<int>, expected);
    // A port with no parent is enough, since the answer depends only on the symbol and the
    // property.
    const IOPort port(QStringLiteral("~P1"), symbol, nullptr);
    QCOMPARE(port.availableRelatedModeSettings(property, 0), expected);
}

void TestIOPort::portStatus_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("property"); // set before asking; 0: default mode
    QTest::addColumn<int>("expected");
    // Per the row names, 2 stands for used and 3 for not used.
    QTest::newRow("LS default, main setting") << int(LS) << 0 << 0 << 2;
    QTest::newRow("LS not used") << int(LS) << 20 << 6 << 3;
    QTest::newRow("LS mode 25 used") << int(LS) << 25 << 3 << 2;
    QTest::newRow("LS mode 25 not used") << int(LS) << 25 << 4 << 3;
    // Inputs report 3 by default, the same value as an output that is not used.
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
    // Rows that set mode 20 ask for status 0, which reads the main setting; mode 25 rows ask for
    // mode 25 itself, and default rows ask for 0.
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

    // Read into a new port with the same id and no owner.
    IOPort read(QStringLiteral("S1.M1.P1"), LS, nullptr);
    Hardware::DeserializationHelper helper;
    read.parseFromJson(obj, Version(1, 6), &helper);
    // The panel id is set at once, while the logical number stays -1 until its deferred record is
    // applied.
    QCOMPARE(read.getQtHalmarId(), 7);
    QCOMPARE(read.getLogicalNumber(), -1); // applied by the load fix-up
    // Three records come out in the order panel id, logical number 2 and detection zone; the panel
    // id is recorded as well as set.
    QCOMPARE(helper.records().size(), 3);
    QCOMPARE(helper.records().at(0).field, Hardware::FieldPanelId);
    QCOMPARE(helper.records().at(1).field, Hardware::FieldLogicalNumber);
    QCOMPARE(helper.records().at(1).value.toInt(), 2);
    // The port joins the zone its setting names once the project is read.
    QCOMPARE(helper.records().at(2).field, Hardware::FieldDetectionZone);
}

void TestIOPort::jsonRecordOfAnOldDocument()
{
    QJsonObject obj{{QStringLiteral("qtHalmarId"), 3},
                    {QStringLiteral("logicalNumber"), 1},
                    {QStringLiteral("wiredComps"),
                     QJsonArray{QJsonObject{{QStringLiteral("kvId"), QStringLiteral("S1.N1.M2")}}}}};
    // Version 1.0 documents carry wiredComps and 1.1 does not read them.
    for (const Version& version : {Version(1, 0), Version(1, 1)}) {
        IOPort read(QStringLiteral("S1.M1.P1"), LS, nullptr);
        Hardware::DeserializationHelper helper;
        read.parseFromJson(obj, version, &helper);
        const bool old = version.minorVersion() == 0;
        // 1.0 adds a fourth record, placed first, holding the wired component's kvId.
        QCOMPARE(helper.records().size(), old ? 4 : 3);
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
    // deserialize is not handed a helper, yet the records counted below show up in the one created
    // here for the system.
    const QSharedPointer<Hardware::DeserializationHelper> helper =
        Hardware::ProjectHelper::instance()->createDeserializationHelper(system.data());
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The 1.0 layout begins with a qint32 (1 here) and an id string; every layout then holds
        // panel id 9 and number 4.
        if (version.minorVersion() == 0) {
            out << qint32(1) << QStringLiteral("S1.N1.M2");
        }
        out << qint32(9) << qint32(4);
    }
    IOPort read(QStringLiteral("S1.N1.M1.P1"), LS, nullptr);
    QDataStream in(bytes);
    // Every byte is consumed in both layouts.
    read.deserialize(in, version);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(read.getQtHalmarId(), 9);
    // Unlike the JSON path, the binary read sets the number at once.
    QCOMPARE(read.getLogicalNumber(), 4);
    // The wired components add one record, and the zone record comes last.
    QCOMPARE(helper->records().size(), version.minorVersion() == 0 ? 2 : 1);
    QCOMPARE(helper->records().last().field, Hardware::FieldDetectionZone);
}

void TestIOPort::binaryRecordWithoutLoadFixUp()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << qint32(9) << qint32(4);
    }
    // X7 belongs to no system, so the read has no load fix-up to hand its records to; it logs a
    // critical message naming the port and still applies the number.
    IOPort read(QStringLiteral("X7.P1"), LS, nullptr);
    QDataStream in(bytes);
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
    // Queues a logical number of 5 for the port, which parse with an empty QFileInfo then applies.
    helper.append(port, Hardware::FieldLogicalNumber, 5);
    QVERIFY(helper.parse(QFileInfo()));
    // The number becomes 5, but the index entry stays under 2 and is not duplicated.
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
    // Links the output to the input; the middle argument is passed as null.
    config->addOutputPortToConnectedPortsList(output, nullptr, input);
    QCOMPARE(config->getIoConnections().size(), 1);
    // Linking the input to another output drops its first link.
    IOPort* other = Fixture::addPort(module, LS, QStringLiteral("P2"));
    config->addOutputPortToConnectedPortsList(other, nullptr, input);
    QCOMPARE(config->getIoConnections().size(), 1);
    // The two maps mirror each other: one goes from output to input, the other from input to
    // output.
    QCOMPARE(config->getIoConnections().value(other), input);
    QCOMPARE(config->getAllConnectedOutputs().value(input), other);
    // The element goes with its port, without any clean-up step for the port.
    system->removeFromSubcomponentTableAndSendEvent(element->getKorvanId(), false);
    // Removing the element that holds the input clears the link from both maps.
    QVERIFY(config->getIoConnections().isEmpty());
    QVERIFY(config->getAllConnectedOutputs().isEmpty());
}

void TestIOPort::portTypeName_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    // The text returned when the symbol, or the symbol together with n, has no name.
    const QString unknown = IOPort::UNKNOWN_PORT_TYPE;
    // Names with %1 or %2 come back as unfilled templates.
    QTest::newRow("4100") << 4100 << 0 << QStringLiteral("Wejście ");
    QTest::newRow("4230") << 4230 << 0 << QStringLiteral("Alarm próg %1");
    QTest::newRow("4250") << 4250 << 0 << QStringLiteral("TPR nr %1, linia nr %2");
    QTest::newRow("4218") << 4218 << 0 << QStringLiteral("Universal ");
    QTest::newRow("4208") << 4208 << 0 << QStringLiteral("Adressable detection line");
    // For 4239 and 4241 the name depends on n and comes from translator phrases; any other n,
    // including 0, gives the unknown text.
    QTest::newRow("4239, 1") << 4239 << 1 << phrase(52);
    QTest::newRow("4239, 2") << 4239 << 2 << phrase(53);
    QTest::newRow("4239, 3") << 4239 << 3 << unknown;
    QTest::newRow("4241, 4") << 4241 << 4 << phrase(58);
    QTest::newRow("4241, 5") << 4241 << 5 << unknown;
    QTest::newRow("4241, 0") << 4241 << 0 << unknown;
    // A listed symbol without a name, an unlisted symbol and an out-of-range symbol all give the
    // unknown text.
    QTest::newRow("4228 without a name") << 4228 << 0 << unknown;
    QTest::newRow("4229 not listed") << 4229 << 0 << unknown;
    QTest::newRow("9999") << 9999 << 0 << unknown;
}

void TestIOPort::portTypeName()
{
    QFETCH(int, symbol);
    QFETCH(int, n);
    QFETCH(QString, expected);
    // Stops phrase() rows from passing on an empty expectation when no translator exists.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(IOPort::getPortTypeName(symbol, n), expected);
}

void TestIOPort::pluralName_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QString>("expected");
    QTest::newRow("4100") << 4100 << QStringLiteral("Wejścia");
    QTest::newRow("4225") << 4225 << QStringLiteral("Wejścia HV");
    QTest::newRow("4218") << 4218 << QStringLiteral("Universals ");
    QTest::newRow("4288") << 4288 << QStringLiteral("Sounder");
    // A symbol with no plural, or an unknown symbol, gives UNKNOWN_PORT_TYPE_PLURAL.
    QTest::newRow("4230 without a plural") << 4230 << IOPort::UNKNOWN_PORT_TYPE_PLURAL;
    QTest::newRow("9999") << 9999 << IOPort::UNKNOWN_PORT_TYPE_PLURAL;
}

void TestIOPort::pluralName()
{
    QFETCH(int, symbol);
    QFETCH(QString, expected);
    QCOMPARE(IOPort::getPortsTypeNamePlural(symbol), expected);
}

void TestIOPort::portTypeDescription_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("function"); // mode 4 property of a universal port; 0: no mode 4
    QTest::addColumn<QString>("expected");
    // 4100 has a name but no description, so the result is empty.
    QTest::newRow("4100") << 4100 << 0 << QString();
    QTest::newRow("4223") << 4223 << 0 << QStringLiteral("Wejście");
    // 4229 has no entry but falls in the range described as input.
    QTest::newRow("4229 not listed, in the input range") << 4229 << 0 << QStringLiteral("Wejście");
    QTest::newRow("4288") << 4288 << 0 << QStringLiteral("Wyjście");
    QTest::newRow("4208") << 4208 << 0 << QStringLiteral("Linia dozorowa");
    QTest::newRow("4209") << 4209 << 0 << QStringLiteral("Konwencjonalna");
    // A universal port's description names its mode 4 function; without mode 4 only the base text
    // remains.
    QTest::newRow("4218 input") << 4218 << 12289 << QStringLiteral("Universal - Wejście");
    QTest::newRow("4218 output") << 4218 << 12290 << QStringLiteral("Universal - Wyjście");
    QTest::newRow("4218 without a function") << 4218 << 0 << QStringLiteral("Universal");
}

void TestIOPort::portTypeDescription()
{
    QFETCH(int, symbol);
    QFETCH(int, function);
    QFETCH(QString, expected);
    Owned owned = makePort(symbol);
    // For the rows without a function, mode 4 is removed so that the universal row really has
    // none; the else branch checks for a mode object first, because a port may have none.
    if (function != 0) {
        QVERIFY(owned.port->modifyComponentMode(4, function, QVariant()));
    } else if (owned.port->getComponentMode()) {
        owned.port->getComponentMode()->removeMode(4);
    }
    QCOMPARE(owned.port->getPortTypeDescription(), expected);
}

void TestIOPort::exComponentName_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    // Kind A appends the number to the type name.
    QTest::newRow("A, appended: 4226") << 4226 << 3 << QStringLiteral("Wejście 3");
    QTest::newRow("A, appended: 4218") << 4218 << 3 << QStringLiteral("Universal 3");
    // %1 takes the port's number.
    QTest::newRow("A, %1: 4230") << 4230 << 3 << QStringLiteral("Alarm próg 3");
    // %1 takes the owner's number, 7 from NumberedModule, and %2 the port's number, 3.
    QTest::newRow("A, %1 and %2: 4250") << 4250 << 3 << QStringLiteral("TPR nr 7, linia nr 3");
    // Without a placeholder, the name is a short prefix followed by the number.
    QTest::newRow("A, no placeholder: 4251") << 4251 << 3 << QStringLiteral("PK3");
    // Kind B gives its own short form for each symbol.
    QTest::newRow("B: 4259") << 4259 << 3 << QStringLiteral("LS3");
    QTest::newRow("B: 4262") << 4262 << 3 << QStringLiteral("PK1-3");
    // Kind C returns the name without the number.
    QTest::newRow("C, no placeholder: 4233") << 4233 << 3 << QStringLiteral("Stan wysterowania wyjścia MAG");
    // Kind D picks the translator phrase by number; 4 has no phrase and gives the unknown text.
    QTest::newRow("D: 4239, 2") << 4239 << 2 << phrase(53);
    QTest::newRow("D: 4239, 4") << 4239 << 4 << IOPort::UNKNOWN_PORT_TYPE;
    // Kind E, and unlisted symbols, give the bare number.
    QTest::newRow("E: 4100") << 4100 << 3 << QStringLiteral("3");
    QTest::newRow("not listed: 4229") << 4229 << 3 << QStringLiteral("3");
}

void TestIOPort::exComponentName()
{
    QFETCH(int, symbol);
    QFETCH(int, number);
    QFETCH(QString, expected);
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot();
    const QSharedPointer<NumberedModule> module(new NumberedModule(QStringLiteral("S1.M1"), 7));
    root->addToSubcomponentTable(module);
    IOPort* port = Fixture::addPort(module.data(), symbol, QStringLiteral("P1"));
    port->setLogicalNumber(number, nullptr);
    QCOMPARE(port->getExComponentName(), expected);
}

void TestIOPort::groupNumber_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("property");
    QTest::addColumn<int>("detail"); // 0: the value is the property's value
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expected"); // asked with the default 65535
    QTest::newRow("4263, mode 58") << 4263 << 58 << 12 << 0 << QVariant(7) << 7;
    QTest::newRow("4286, mode 58") << 4286 << 58 << 12 << 0 << QVariant(8) << 8;
    QTest::newRow("4258, mode 24") << 4258 << 24 << 10 << 0 << QVariant(4) << 4;
    QTest::newRow("4264, mode 59") << 4264 << 59 << 11 << 0 << QVariant(9) << 9;
    QTest::newRow("4288, mode 108") << 4288 << 108 << 21 << 0 << QVariant(3) << 3;
    QTest::newRow("4218, mode 21") << 4218 << 21 << 5 << 520 << QVariant(5) << 5;
    QTest::newRow("4259, main setting") << 4259 << 20 << 5 << 520 << QVariant(6) << 6;
    // A value that is not a number falls back to the default passed in, 65535.
    QTest::newRow("4259, not a number") << 4259 << 20 << 5 << 520 << QVariant(QStringLiteral("x")) << 65535;
    QTest::newRow("4269, main setting") << 4269 << 22 << 1280 << 520 << QVariant(11) << 11;
    // With property 1285 and no sounder port beside it, the result is -1, neither the stored 11
    // nor the default.
    QTest::newRow("4269 driving the sounder, no sounder") << 4269 << 22 << 1285 << 520 << QVariant(11) << -1;
}

void TestIOPort::groupNumber()
{
    QFETCH(int, symbol);
    QFETCH(int, mode);
    QFETCH(int, property);
    QFETCH(int, detail);
    QFETCH(QVariant, value);
    QFETCH(int, expected);
    Owned owned = makePort(symbol);
    // Sets either the property's own value or, when detail is non-zero, that detail of the mode.
    if (detail == 0) {
        QVERIFY(owned.port->modifyComponentMode(mode, property, value));
    } else {
        QVERIFY(owned.port->modifyComponentMode(mode, property, {{mode, {{detail, value}}}}, false, false));
    }
    QCOMPARE(owned.port->getGroupNumber(65535), expected);
}

void TestIOPort::modifyGroupNumber_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("4263, mode 58") << 4263 << true;
    QTest::newRow("4258, mode 24") << 4258 << true;
    QTest::newRow("4264, mode 59") << 4264 << true;
    QTest::newRow("4259, mode 20") << 4259 << true;
    QTest::newRow("4218, mode 21") << 4218 << true;
    // The sounder's group cannot be set this way, even though getGroupNumber reads it from mode
    // 108.
    QTest::newRow("4288, sounder") << 4288 << false;
}

void TestIOPort::modifyGroupNumber()
{
    QFETCH(int, symbol);
    QFETCH(bool, accepted);
    Owned owned = makePort(symbol);
    QCOMPARE(owned.port->modifyGroupNumber(12), accepted);
    if (accepted) {
        QCOMPARE(owned.port->getGroupNumber(65535), 12);
    }
}

void TestIOPort::defaultMessage_data()
{
    QTest::addColumn<bool>("placed"); // under a node and a module
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>(
        "expected"); // "PHRASE" / "STATUS": the panel's input phrase without / with status
    QTest::newRow("empty, placed") << true << QString() << QStringLiteral("PHRASE");
    // Without a node above the module, an empty text gives an empty string rather than the phrase.
    QTest::newRow("empty, not placed") << false << QString() << QString();
    QTest::newRow("plain text") << true << QStringLiteral("Door 3") << QStringLiteral("Door 3");
    QTest::newRow("#InputPortPhrase,true")
        << true << QStringLiteral("#InputPortPhrase,true") << QStringLiteral("STATUS");
    QTest::newRow("#InputPortPhrase,false")
        << true << QStringLiteral("#InputPortPhrase,false") << QStringLiteral("PHRASE");
    QTest::newRow("#InputPortPhrase alone")
        << true << QStringLiteral("#InputPortPhrase") << QStringLiteral("PHRASE");
    // A third field makes the text fall back to the plain phrase, as does a bare #InputPortPhrase.
    QTest::newRow("#InputPortPhrase,true,x")
        << true << QStringLiteral("#InputPortPhrase,true,x") << QStringLiteral("PHRASE");
    // When the port is not placed, the # form cannot be built, and the result names the port's id
    // instead.
    QTest::newRow("#InputPortPhrase, not placed") << false << QStringLiteral("#InputPortPhrase,true")
                                                  << QStringLiteral("unknown component origin: S1.M1.P1");
    // Any other text starting with # comes back flagged as unknown.
    QTest::newRow("#Other") << true << QStringLiteral("#Other,1") << QStringLiteral("unknown text: #Other,1");
    QTest::newRow("#") << true << QStringLiteral("#") << QStringLiteral("unknown text: #");
}

void TestIOPort::defaultMessage()
{
    QFETCH(bool, placed);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot();
    AbstractComponent* parent = root.data();
    if (placed) {
        parent = Fixture::addChild(parent, Fixture::NODE, QStringLiteral("N1"));
        // Node number 2 is the value the panel phrases below are built with.
        parent->setLogicalNumber(2, nullptr);
    }
    // Module number 4 is also part of the phrase.
    const QSharedPointer<NumberedModule> module(
        new NumberedModule(parent->getKorvanId() + QStringLiteral(".M1"), 4));
    parent->addToSubcomponentTable(module);
    IOPort* port = Fixture::addPort(module.data(), INPUT, QStringLiteral("P1"));
    port->setLogicalNumber(3, nullptr);
    const QtHalmarConfig panel;
    // Both expected phrases are built by the panel config from node 2, the module's symbol, module
    // number 4, port symbol INPUT and port number 3; the zero arguments are passed as they stand.
    const QString plain =
        panel.getInputPortPhrase(2, Fixture::MODULE_QHE2.getSymbol(), 4, 0, 0, 0, 0, INPUT, 3);
    const QString withStatus = panel.getDeviceStatusAndInputPortPhrase(
        true, 2, Fixture::MODULE_QHE2.getSymbol(), 4, 0, 0, 0, 0, INPUT, 3);
    // The two must differ, or the STATUS and PHRASE rows could not tell the cases apart.
    QVERIFY(plain != withStatus);
    const QString wanted = expected == QLatin1String("PHRASE")   ? plain
                           : expected == QLatin1String("STATUS") ? withStatus
                                                                 : expected;
    QCOMPARE(port->getQtHalmarDefaultMessage(text), wanted);
}

void TestIOPort::supplyCurrents_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QVector<int>>("types");
    QTest::addColumn<CurrentsMap>("expected");
    // An empty list of types asks for every current the port has.
    QTest::newRow("universal, all") << 4218 << QVector<int>{} << CurrentsMap{{1, 0.4}, {4, 0.4}, {2, 15.0}};
    QTest::newRow("universal, alarm") << 4218 << QVector<int>{2} << CurrentsMap{{2, 15.0}};
    // A type the port does not supply is left out of the result rather than set to 0.
    QTest::newRow("universal, output current") << 4218 << QVector<int>{3} << CurrentsMap{};
    QTest::newRow("LS output") << int(LS) << QVector<int>{} << CurrentsMap{};
    QTest::newRow("conventional line not used") << 4209 << QVector<int>{1} << CurrentsMap{};
}

void TestIOPort::supplyCurrents()
{
    QFETCH(int, symbol);
    QFETCH(QVector<int>, types);
    QFETCH(CurrentsMap, expected);
    Owned owned = makePort(symbol);
    QVector<Hardware::CurrentType> asked;
    for (int type : types) {
        asked.append(static_cast<Hardware::CurrentType>(type));
    }
    const Hardware::Currents currents = owned.port->getInputCurrent(asked);
    CurrentsMap got;
    for (auto it = currents.cbegin(); it != currents.cend(); ++it) {
        got.insert(int(it.key()), double(it.value()));
    }
    QCOMPARE(got.keys(), expected.keys());
    // Each value is compared as a float with qFuzzyCompare, which allows for rounding between the
    // returned value and the double literals.
    for (int key : expected.keys()) {
        QVERIFY(qFuzzyCompare(float(got.value(key)), float(expected.value(key))));
    }
}

void TestIOPort::kvPort()
{
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot();
    const QSharedPointer<NumberedModule> module(new NumberedModule(QStringLiteral("S1.M1"), 4));
    root->addToSubcomponentTable(module);
    IOPort* port = Fixture::addPort(module.data(), LS, QStringLiteral("P1"));
    port->setLogicalNumber(2, nullptr);
    // A port under an owner carries the owner's symbol and number 4 in its KvPort.
    QCOMPARE(port->toKvPort(), ComponentsData::KvPort(LS, 2, Fixture::MODULE_QHE2.getSymbol(), 4));
    // The value from getKorvanValue decodes back to just the port's symbol and number.
    QCOMPARE(ComponentsData::Zt7Tools::portFromKorvanValue(port->getKorvanValue()),
             ComponentsData::KvPort(LS, 2));
    // A port directly under the root has no owner, so its KvPort holds only the symbol and number.
    IOPort* loose = Fixture::addPort(root.data(), LS, QStringLiteral("P9"));
    loose->setLogicalNumber(5, nullptr);
    QCOMPARE(loose->toKvPort(), ComponentsData::KvPort(LS, 5));
}

namespace {

// The system shared pointer keeps alive the tree the port lives in.
struct Placed
{
    QSharedPointer<Hardware::FireAlarmSystem> system;
    IOPort* port = nullptr;
};

// System S1 (8192), node 3, module QHE-2 number 4; the port (number 2) sits on the module, or on element 7
// (SAL-4001, in zone 6) of addressable line 1 of the module.
Placed placePort(Symbol symbol, bool onElement)
{
    Placed placed;
    placed.system = Fixture::makeSystem();
    AbstractComponent* node = Fixture::addChild(placed.system.data(), Fixture::NODE, QStringLiteral("N1"));
    node->setLogicalNumber(3, nullptr);
    const QSharedPointer<NumberedModule> module(
        new NumberedModule(node->getKorvanId() + QStringLiteral(".M1"), 4));
    node->addToSubcomponentTable(module);
    AbstractComponent* parent = module.data();
    if (onElement) {
        // Adds line port 4208, numbered 1, under the module; element E1, numbered 7, is placed
        // below that line.
        IOPort* line = Fixture::addPort(module.data(), 4208, QStringLiteral("P1"));
        line->setLogicalNumber(1, nullptr);
        const QSharedPointer<NumberedModule> element(
            new NumberedModule(line->getKorvanId() + QStringLiteral(".E1"), 7, {176, 15874}));
        line->addToSubcomponentTable(element);
        // Default modes are set first, then mode 26 property 8 with value 6, the setting the
        // descriptions print as zone 6.
        element->setDefaultComponentMode(false, false);
        element->modifyComponentMode(26, 8, 6);
        parent = element.data();
    }
    placed.port = Fixture::addPort(parent, symbol, QStringLiteral("P9"));
    placed.port->setLogicalNumber(2, nullptr);
    return placed;
}

} // namespace

void TestIOPort::descriptions_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<bool>("onElement");
    QTest::addColumn<QVariant>("setting"); // the output group (detail 520 of mode 20) or the zone (776 of 18)
    QTest::addColumn<QString>("expected");
    // The suffix written for an output with no group.
    const QString undeclared = QStringLiteral("\nGrupa wyjść: --- Wyjścia niezadeklarowane ---");
    // An output in a group ends with the group number and a separator.
    QTest::newRow("output in group 5")
        << int(LS) << false << QVariant(5) << QStringLiteral("Hall\nN:3, QHE-2 [4] LS2\nGrupa wyjść: 5, ");
    QTest::newRow("output without a group")
        << int(LS) << false << QVariant() << QStringLiteral("Hall\nN:3, QHE-2 [4] LS2") + undeclared;
    // An element's output lists the line and element, the element's type and its zone.
    QTest::newRow("output of an element in zone 6")
        << 4256 << true << QVariant()
        << QStringLiteral("Hall\nN:3, QHE-2 [4], L1/E7, SAL-4001 PK2, Z: 6") + undeclared;
    // Input descriptions write "N:" with a space after it.
    QTest::newRow("input in zone 5") << int(INPUT) << false << QVariant(5)
                                     << QStringLiteral("Hall\nN: 3, QHE-2 [4] LS2, Z: 5");
    QTest::newRow("input without a zone")
        << int(INPUT) << false << QVariant() << QStringLiteral("Hall\nN: 3, QHE-2 [4] WE2");
}

void TestIOPort::descriptions()
{
    QFETCH(int, symbol);
    QFETCH(bool, onElement);
    QFETCH(QVariant, setting);
    QFETCH(QString, expected);
    const Placed placed = placePort(symbol, onElement);
    IOPort* port = placed.port;
    port->setUserDescription(QStringLiteral("Hall"));
    const bool input = symbol == INPUT;
    if (setting.isValid()) {
        if (input) {
            QVERIFY(port->modifyComponentMode(18, 260, {{18, {{776, setting}}}}, false, false));
        } else {
            QVERIFY(port->modifyGroupNumber(static_cast<unsigned short>(setting.toInt())));
        }
    }
    const QString shortText =
        input ? port->shortInputPortDescription(true) : port->shortOutputPortDescription(true);
    // Only the input-in-zone row contains "LS2, Z"; the replace turns it into "WE2, Z" before
    // comparing, and leaves every other row as written.
    QCOMPARE(shortText, QString(expected).replace(QStringLiteral("LS2, Z"), QStringLiteral("WE2, Z")));
    const QString withoutUser =
        input ? port->shortInputPortDescription(false) : port->shortOutputPortDescription(false);
    // Asking without the user part drops the user description "Hall".
    QVERIFY(!withoutUser.contains(QStringLiteral("Hall")));
    // The long form names the same place.
    const QString longText = input ? port->inputPortDescription(true) : port->outputPortDescription(true);
    QVERIFY2(longText.contains(QStringLiteral("QHE-2 [4]")), qPrintable(longText));
    QVERIFY2(longText.contains(port->getExComponentName()), qPrintable(longText));
}

void TestIOPort::reportParentAndPath()
{
    const Placed placed = placePort(4256, true);
    AbstractComponent* element = placed.port->getParentComponent();
    // A port reports under its parent element, and the element reports under itself.
    QCOMPARE(IOPort::getReportParent(placed.port), element);
    QCOMPARE(IOPort::getReportParent(element), element);
    // With 96 passed, the path starts at the line below the module, then the element, then the
    // port.
    QCOMPARE(placed.port->getPortPathDescription(96), QStringLiteral("LD [1] / SAL-4001 [7] / Wyjście PK2"));
    QCOMPARE(placed.port->titleShortPortDescription(), QStringLiteral("L1/E7 [QHE-2 4]"));
}

namespace {

// System S1 with zones 3 and 5 and node S1.N1 holding module S1.N1.M1 with ports P1 and P2 of symbol.
struct ZoneDesign
{
    QSharedPointer<Hardware::FireAlarmSystem> system;
    Hardware::DetectionZonesManager* zones = nullptr;
    IOPort* first = nullptr;
    IOPort* second = nullptr;
};

ZoneDesign makeZoneDesign(Symbol symbol)
{
    ZoneDesign design;
    design.system = Fixture::makeSystem();
    design.zones = design.system->getDetectionZonesManager();
    // Zones 3 and 5 exist; zone 9, used in the rows, does not.
    design.zones->addDetectionZone(3, 1, 1, QStringLiteral("Hall"));
    design.zones->addDetectionZone(5, 1, 1, QStringLiteral("Stairs"));
    AbstractComponent* node = Fixture::addChild(design.system.data(), Fixture::NODE, QStringLiteral("N1"));
    ComponentWithPorts* module = Fixture::addOwner(node, Fixture::MODULE_QHE2, QStringLiteral("M1"));
    design.first = Fixture::addPort(module, symbol, QStringLiteral("P1"));
    design.second = Fixture::addPort(module, symbol, QStringLiteral("P2"));
    return design;
}

} // namespace

void TestIOPort::zoneAssignment_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("function"); // mode 4 property, 0: not set
    QTest::addColumn<int>("zone");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("zoneAfter");
    QTest::addColumn<QString>("warning");
    QTest::newRow("input to zone 3") << int(INPUT) << 0 << 3 << true << 3 << "";
    // An absent zone is refused with a warning, and the port's zone stays 0.
    QTest::newRow("input to an absent zone")
        << int(INPUT) << 0 << 9 << false << 0 << "Unable to find detecion zone: 9";
    QTest::newRow("universal output to zone 3") << int(UNIVERSAL) << 12290 << 3 << true << 3 << "";
    // An LS output has no zone setting, so it is refused and its zone reads -1.
    QTest::newRow("output port") << int(LS) << 0 << 3 << false << -1
                                 << "does not contain detection zone property";
}

void TestIOPort::zoneAssignment()
{
    QFETCH(int, symbol);
    QFETCH(int, function);
    QFETCH(int, zone);
    QFETCH(bool, accepted);
    QFETCH(int, zoneAfter);
    QFETCH(QString, warning);
    const ZoneDesign design = makeZoneDesign(symbol);
    IOPort* port = design.first;
    if (function != 0) {
        QVERIFY(port->modifyComponentMode(4, function, QVariant()));
    }
    if (!warning.isEmpty()) {
        // escape turns the warning text into a literal pattern.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    }
    QCOMPARE(port->setDetectionZoneId(design.zones, zone), accepted);
    QCOMPARE(port->getDetectionZoneId(), zoneAfter);
    // Ports that are accepted are listed among the zone's input ports, including the universal
    // output.
    QCOMPARE(design.zones->getInputPorts(3).contains(port), accepted);
    if (accepted && symbol == INPUT) {
        // The flagged input is marked as being in a zone.
        QCOMPARE(port->getComponentModePropertyParamValue(18, 768).toInt(), 1);
    }
}

void TestIOPort::zoneMoveAndLeave()
{
    const ZoneDesign design = makeZoneDesign(INPUT);
    IOPort* port = design.first;
    QVERIFY(port->setDetectionZoneId(design.zones, 3));
    // The port takes number 2 in zone 3, and the zone lists it.
    QVERIFY(port->setNbrInZone(design.zones, 3, 2, 0));
    QCOMPARE(port->getNbrInZone(), 2);
    QCOMPARE(design.zones->getDetectionZone(3)->getNbrsInZone(), QVector<int>{2});

    // Moving to zone 5 takes the port off zone 3's list and adds it to zone 5's.
    QVERIFY(port->setDetectionZoneId(design.zones, 5));
    QCOMPARE(port->getDetectionZoneId(), 5);
    QVERIFY(design.zones->getInputPorts(3).isEmpty());
    QCOMPARE(design.zones->getInputPorts(5), QVector<AbstractComponent*>{port});
    // The number was released in the zone the port left and is taken again in the new one.
    QVERIFY(design.zones->getDetectionZone(3)->getNbrsInZone().isEmpty());
    QVERIFY(port->setNbrInZone(design.zones, 5, 2, 3));
    QCOMPARE(design.zones->getDetectionZone(5)->getNbrsInZone(), QVector<int>{2});

    // Zone 0 takes the port out of every zone and switches mode 18 to property 257.
    QVERIFY(port->setDetectionZoneId(design.zones, 0));
    QCOMPARE(port->getDetectionZoneId(), 0);
    QCOMPARE(port->getComponentModePropertyId(18), 257);
    QVERIFY(design.zones->getInputPorts(5).isEmpty());
}

void TestIOPort::numberInZone_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("numberAfter");
    QTest::newRow("free number") << int(INPUT) << 0 << 3 << true << 3;
    // Number 1 is held by the second port, so the request is refused and the first port keeps 0.
    QTest::newRow("number held by the other port") << int(INPUT) << 0 << 1 << false << 0;
    // A universal output cannot take a number in a zone, so it is refused and reads -1.
    QTest::newRow("universal output") << int(UNIVERSAL) << 12290 << 3 << false << -1;
}

void TestIOPort::numberInZone()
{
    QFETCH(int, symbol);
    QFETCH(int, function);
    QFETCH(int, number);
    QFETCH(bool, accepted);
    QFETCH(int, numberAfter);
    const ZoneDesign design = makeZoneDesign(symbol);
    // The second port holds number 1 in zone 3 before the first port joins.
    QVERIFY(design.second->setDetectionZoneId(design.zones, 3));
    QVERIFY(design.second->setNbrInZone(design.zones, 3, 1, 0));
    QVERIFY(design.first->setDetectionZoneId(design.zones, 3));
    // Switches the first port to output only after it has joined the zone.
    if (function != 0) {
        QVERIFY(design.first->modifyComponentMode(4, function, QVariant()));
    }
    // Only the taken-number row warns; the universal output is refused without a message.
    if (!accepted && function == 0) {
        QTest::ignoreMessage(QtWarningMsg, "Number in zone 1 is taken in detection zone 3");
    }
    QCOMPARE(design.first->setNbrInZone(design.zones, 3, number, 0), accepted);
    QCOMPARE(design.first->getNbrInZone(), numberAfter);
    QCOMPARE(design.second->getNbrInZone(), 1);
    // The zone gains a number only when the request is accepted.
    QCOMPARE(design.zones->getDetectionZone(3)->getNbrsInZone().size(), accepted ? 2 : 1);
}

void TestIOPort::removedPortLeavesZone()
{
    const ZoneDesign design = makeZoneDesign(INPUT);
    QVERIFY(design.first->setDetectionZoneId(design.zones, 3));
    QVERIFY(design.first->setNbrInZone(design.zones, 3, 4, 0));
    // removeNbrInZone frees the number in the zone and resets the port's number to 0.
    design.first->removeNbrInZone(design.zones->getDetectionZone(3));
    QCOMPARE(design.first->getNbrInZone(), 0);
    QVERIFY(design.zones->getDetectionZone(3)->getNbrsInZone().isEmpty());

    QVERIFY(design.second->setDetectionZoneId(design.zones, 3));
    QVERIFY(design.second->setNbrInZone(design.zones, 3, 4, 0));
    // Removing the module takes the second port with it. The zone drops that port and its number
    // without any call on the port itself.
    AbstractComponent* node = design.system->getSubcomponent(QStringLiteral("S1.N1"));
    node->removeFromSubcomponentTableAndSendEvent(QStringLiteral("S1.N1.M1"), false);
    QVERIFY(design.zones->getInputPorts(3).isEmpty());
    QVERIFY(design.zones->getDetectionZone(3)->getNbrsInZone().isEmpty());
}

// Runs the test class without creating a GUI application object.
QTEST_GUILESS_MAIN(TestIOPort)
#include "tst_ioport.moc"
