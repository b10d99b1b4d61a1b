/*
 * Tests FireAlarmSystem across its roles: constants looked up by system symbol, the K8800 type
 * byte, the software version kept in the system config, setup of the config and vignette, node
 * lookup and topology checks, wireless devices listed by serial number, two-step copies, the
 * fingerprint text, and the JSON and binary forms of its sections. Most tests start from
 * Fixture::makeSystem and build nodes with addNodes. Readers are separate FireAlarmSystem objects,
 * and each is given a config with createSystemConfig before JSON parsing. Binary tests serialize a
 * system, patch bytes at known places, and expect deserialize either to stop exactly at the end of
 * the stream or to throw an ExecutionStatus.
 */
#include "fixture.h"

#include <commonfunc.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/records/deserializationhelper.h>
#include <components/records/projecthelper.h>
#include <components/system/firealarmsystem.h>
#include <components/system/serialnumber.h>
#include <components/system/systemconfig.h>
#include <components/system/vignette.h>
#include <components/tree/componentssort.h>
#include <components/tree/systemfactory.h>
#include <qthalmarconfig.h>

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using Fixture::Component;
using Hardware::AbstractComponent;
using Hardware::FireAlarmSystem;
using Hardware::SystemConfig;

Q_DECLARE_METATYPE(Hardware::SystemConst)

namespace {

using SystemQsp = QSharedPointer<FireAlarmSystem>;
using Links = QVector<QPair<int, int>>;

// Nodes 1 .. count below system, linked as pairs of (west, east) indexes say (-1: no link).
QVector<Fixture::Node*> addNodes(FireAlarmSystem* system, const QVector<QPair<int, int>>& links)
{
    // Every node is made before any link is set, because a link may point to a later index.
    QVector<Fixture::Node*> nodes;
    for (int i = 0; i < links.size(); ++i) {
        const QSharedPointer<Fixture::Node> node(
            new Fixture::Node(QStringLiteral("S1.N%1").arg(i + 1), i + 1, true));
        // The local pointer ends with the loop, so the raw pointers returned rely on the system's
        // table to keep each node alive.
        system->addToSubcomponentTable(node);
        nodes.append(node.data());
    }
    for (int i = 0; i < links.size(); ++i) {
        nodes[i]->link(links[i].first < 0 ? nullptr : nodes[links[i].first],
                       links[i].second < 0 ? nullptr : nodes[links[i].second]);
    }
    return nodes;
}

// The system's sections as JSON text.
QByteArray sectionsOf(const FireAlarmSystem& system)
{
    // Compact JSON text lets one QCOMPARE compare the sections of two systems.
    QJsonObject obj;
    system.convertToJson(obj);
    return QJsonDocument(obj).toJson(QJsonDocument::Compact);
}

} // namespace

class TestFireAlarmSystem : public QObject
{
    Q_OBJECT

private slots:
    void getConst_data();
    void getConst();
    void k8800Byte_data();
    void k8800Byte();
    void setSystemTypeFromByte();
    void softVersion_data();
    void softVersion();
    void setUp_data();
    void setUp();
    void names();
    void rootPointerIsWeak();
    void factoryMakesSystems();
    void nodes();
    void validateNodesDesign_data();
    void validateNodesDesign();
    void retranslateNodeName();
    void wireless();
    void copy();
    void fingerprint();
    void sectionsRoundTrip();
    void versionGates_data();
    void versionGates();
    void binarySections();
    void unreadJsonSections_data();
    void unreadJsonSections();
    void binaryRecordsNotRead_data();
    void binaryRecordsNotRead();
    void wirelessStream_data();
    void wirelessStream();
    void wirelessSerialListedTwice_data();
    void wirelessSerialListedTwice();
};

// Expected values are either fixed numbers or what QtHalmarConfig of the same family gives, for
// constants the system is expected to take from the panel config. Constant 66 varies by symbol:
// 64, 128 and 256 for 8240, 8241 and 8242, but the panel's value for 8243.
void TestFireAlarmSystem::getConst_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("constant");
    QTest::addColumn<int>("expected");
    QTest::newRow("family 1, 37") << 8192 << 37 << 100;
    QTest::newRow("family 1, 43") << 8192 << 43 << 1089;
    QTest::newRow("family 1, 67") << 8192 << 67 << -1;
    QTest::newRow("family 1, 79") << 8192 << 79 << 64;
    QTest::newRow("family 1, 42 from the panel's 0")
        << 8192 << 42 << QtHalmarConfig(1).getConst(Hardware::ConstPanelAlarmVariantsMax);
    QTest::newRow("family 1, 45 from the panel's 15")
        << 8192 << 45 << QtHalmarConfig(1).getConst(Hardware::ConstMaxDetectionLine);
    QTest::newRow("family 1, 15 from the panel")
        << 8192 << 15 << QtHalmarConfig(1).getConst(Hardware::ConstMaxDetectionLine);
    QTest::newRow("family 3, 0") << 8240 << 0 << 13;
    QTest::newRow("family 3, 15") << 8240 << 15 << 2;
    QTest::newRow("family 3, 34") << 8240 << 34 << 2048;
    QTest::newRow("family 3, 70") << 8240 << 70 << 0;
    QTest::newRow("family 3, 66 of 8240") << 8240 << 66 << 64;
    QTest::newRow("family 3, 66 of 8241") << 8241 << 66 << 128;
    QTest::newRow("family 3, 66 of 8242") << 8242 << 66 << 256;
    QTest::newRow("family 3, 66 of 8243 from the panel")
        << 8243 << 66 << QtHalmarConfig(3).getConst(Hardware::ConstMaxLineElementsInSystem);
    QTest::newRow("family 3, 17 from the panel")
        << 8240 << 17 << QtHalmarConfig(3).getConst(Hardware::ConstMaxOperatorPanel);
    QTest::newRow("family 4, 37 from the panel")
        << 8208 << 37 << QtHalmarConfig(4).getConst(Hardware::SystemConst(37));
}

void TestFireAlarmSystem::getConst()
{
    QFETCH(int, symbol);
    QFETCH(int, constant);
    QFETCH(int, expected);
    const FireAlarmSystem system(QStringLiteral("S1"), symbol, nullptr);
    QCOMPARE(system.getConst(static_cast<Hardware::SystemConst>(constant)), expected);
}

void TestFireAlarmSystem::k8800Byte_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("readBack");
    QTest::newRow("8240") << 8240 << 1 << 8240;
    QTest::newRow("8241") << 8241 << 2 << 8241;
    QTest::newRow("8242") << 8242 << 4 << 8242;
    QTest::newRow("8243") << 8243 << 0 << 4096;
    QTest::newRow("8244") << 8244 << 8 << 4096;
    QTest::newRow("8192") << 8192 << 0 << 4096;
}

void TestFireAlarmSystem::k8800Byte()
{
    QFETCH(int, symbol);
    QFETCH(int, written);
    QFETCH(int, readBack);
    QCOMPARE(int(FireAlarmSystem::getByteK8800SystemType(symbol)), written);
    QCOMPARE(FireAlarmSystem::getSystemTypeFromK8800Byte(static_cast<unsigned char>(written)), readBack);
    QCOMPARE(FireAlarmSystem::getSystemTypeFromK8800Byte(3), 4096);
}

void TestFireAlarmSystem::setSystemTypeFromByte()
{
    FireAlarmSystem system(QStringLiteral("S1"), 8240, nullptr);
    // Byte 4 switches the symbol to 8242; byte 8 is refused and leaves the symbol unchanged.
    QVERIFY(system.setSystemTypeFromK8800Byte(4));
    QCOMPARE(system.getSymbol(), 8242);
    QCOMPARE(int(system.getByteK8800SystemType()), 4);
    QVERIFY(!system.setSystemTypeFromK8800Byte(8));
    QCOMPARE(system.getSymbol(), 8242);
}

// Each number is stored as text and joined with dots: 15 becomes F and 0x0215 becomes 215. The
// expected values of getSoftVersion are built by the same uintToBcdString conversion read back as
// hexadecimal.
void TestFireAlarmSystem::softVersion_data()
{
    QTest::addColumn<QVector<unsigned int>>("numbers");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("treeSuffix");
    QTest::newRow("1.2.15") << QVector<unsigned int>{1, 2, 15} << "1.2.F"
                            << " v.1.2.F";
    QTest::newRow("0x0215") << QVector<unsigned int>{0x0215} << "215"
                            << " v.215";
    QTest::newRow("none") << QVector<unsigned int>() << ""
                          << "";
}

void TestFireAlarmSystem::softVersion()
{
    QFETCH(QVector<unsigned int>, numbers);
    QFETCH(QString, stored);
    QFETCH(QString, treeSuffix);
    const SystemQsp system = Fixture::makeSystem(8240);
    system->setSoftVersion(numbers);
    QCOMPARE(system->getSystemConfig()->getAdditionalInfo(FireAlarmSystem::SOFT_VERSION_KEY), stored);
    QVector<unsigned int> expected;
    for (const unsigned int number : numbers) {
        expected.append(CommonFunc::uintToBcdString(number, false).toUInt(nullptr, 16));
    }
    QCOMPARE(system->getSoftVersion(), expected);
    // With symbol 8240, the tree name gets the version after v., or nothing when no version is
    // set.
    QCOMPARE(system->getHardwareTreeName(), system->getExComponentName() + treeSuffix);

    // Text that is not a version is expected to read back as an empty list.
    system->getSystemConfig()->setAdditionalInfo(FireAlarmSystem::SOFT_VERSION_KEY, QStringLiteral("1.x"));
    QVERIFY(system->getSoftVersion().isEmpty());
}

void TestFireAlarmSystem::setUp_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<bool>("createNew");
    QTest::addColumn<bool>("configured");
    QTest::newRow("8192 new") << 8192 << true << true;
    QTest::newRow("8192 existing") << 8192 << false << true;
    // 4097 is expected to be set up even though it lies outside the part's symbols. Only 8200
    // fails, with a critical message that names the symbol.
    QTest::newRow("4097 outside the part's symbols") << 4097 << true << true;
    QTest::newRow("8240 K8800") << 8240 << true << true;
    QTest::newRow("8208 family 4") << 8208 << true << true;
    QTest::newRow("8200 not a system symbol") << 8200 << true << false;
}

void TestFireAlarmSystem::setUp()
{
    QFETCH(int, symbol);
    QFETCH(bool, createNew);
    QFETCH(bool, configured);
    if (!configured) {
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("Undefined type: 16 %1").arg(symbol)));
    }
    FireAlarmSystem system(QStringLiteral("S1"), symbol, nullptr);
    system.systemSetUp(createNew, {}, nullptr);
    QCOMPARE(system.getSystemConfig() != nullptr, configured);
    QCOMPARE(system.getVignette() != nullptr, configured);
    if (configured) {
        // A new config is expected to start in en_US and to point back at the system that set it
        // up.
        QCOMPARE(system.getSystemConfig()->getLanguageInfo().first, QStringLiteral("en_US"));
        QCOMPARE(system.getSystemConfig()->getFireAlarmSystem(), &system);
    }
}

void TestFireAlarmSystem::names()
{
    const SystemQsp system = Fixture::makeSystem();
    QCOMPARE(system->getComponentName(), QStringLiteral("FAS"));
    QCOMPARE(system->getExComponentName(), QStringLiteral("FAS [SYS-9900]"));
    system->setSoftVersion({1, 2});
    // With the fixture's default symbol the version is not added to the tree name, unlike 8240 in
    // softVersion.
    QCOMPARE(system->getHardwareTreeName(), system->getExComponentName());
    system->setHardwareId(QStringLiteral("HW7"));
    QCOMPARE(system->getHardwareId(), QStringLiteral("HW7"));
    system->setKorvanId(QStringLiteral("~X"));
    // Replaces the temporary ~X with the system's identifier, S1.
    system->setRootKorvanId();
    QCOMPARE(system->getKorvanId(), QStringLiteral("S1"));
}

// A system built under a parent loses that parent once it is given an owning pointer as its root,
// and it holds that owner only weakly.
void TestFireAlarmSystem::rootPointerIsWeak()
{
    QWeakPointer<AbstractComponent> watch;
    {
        const QSharedPointer<Component> parent = Fixture::makeRoot(QStringLiteral("C1"), Fixture::NODE);
        auto* system = new FireAlarmSystem(QStringLiteral("S1"), 8192, parent.data());
        QSharedPointer<AbstractComponent> owner(system);
        QCOMPARE(system->getParentComponent(), parent.data());
        system->setRootQsp(&owner);
        QCOMPARE(system->getParentComponent(), nullptr);
        QCOMPARE(system->getRootQsp(), owner);
        QCOMPARE(system->getQsp(), owner);
        watch = owner;
        // The variant that held the owner goes away: the system must not keep itself alive.
        const QSharedPointer<AbstractComponent> moved = owner;
        // The copy in moved keeps the system alive after owner is reset, and getRootQsp still
        // yields it. Both are gone by the end of the scope.
        owner.reset();
        QCOMPARE(system->getRootQsp(), moved);
    }
    QVERIFY(watch.isNull());
}

void TestFireAlarmSystem::factoryMakesSystems()
{
    // With no parent or helpers, the factory is expected to make a system with a temporary
    // identifier and configuration variant 1.
    const std::unique_ptr<AbstractComponent> made(
        Hardware::SystemFactory::createComponent(nullptr, Fixture::SYSTEM, nullptr, nullptr));
    QVERIFY(dynamic_cast<FireAlarmSystem*>(made.get()));
    QVERIFY(made->korvanIdIsTemporary());
    QCOMPARE(made->getConfigurationVariant()->getConfId(), QStringLiteral("1"));
}

void TestFireAlarmSystem::nodes()
{
    const SystemQsp system = Fixture::makeSystem();
    // Three nodes in a line: N1 links east to N2, N2 links both ways, and N3 links west to N2.
    const QVector<Fixture::Node*> nodes = addNodes(system.data(), {{-1, 1}, {0, 2}, {1, -1}});
    nodes[1]->setComponentName(QStringLiteral("Second"), true);
    // getNode looks up the logical number that addNodes gives, i + 1, so 2 is the second node.
    QCOMPARE(system->getNode(2), nodes[1]);
    QCOMPARE(system->getNode(9), nullptr);
    QCOMPARE(system->getNodeById(QStringLiteral("S1.N3")), nodes[2]);
    QCOMPARE(system->getNodeById(QStringLiteral("S1.N9")), nullptr);
    QCOMPARE(system->getNodeByName(QStringLiteral("Second")).data(), nodes[1]);
    QVERIFY(!system->getNodeByName(QStringLiteral("None")));
    const auto sorted =
        system->getAllNodes(Hardware::ComponentsSort(Hardware::ComponentsSort::ByLogicalNumber));
    QCOMPARE(sorted, (QList<AbstractComponent*>{nodes[0], nodes[1], nodes[2]}));
}

// As the row names pair them, bus 1 is the ring and 2 is the bus line. A line of links is expected
// to be valid only as a bus, and a closed ring only as a ring. No nodes or a single node passes,
// and two unlinked nodes fail as a bus.
void TestFireAlarmSystem::validateNodesDesign_data()
{
    QTest::addColumn<Links>("links");
    QTest::addColumn<int>("bus");
    QTest::addColumn<bool>("valid");
    const QVector<QPair<int, int>> line{{-1, 1}, {0, 2}, {1, -1}};
    const QVector<QPair<int, int>> ring{{2, 1}, {0, 2}, {1, 0}};
    QTest::newRow("no nodes") << QVector<QPair<int, int>>() << 1 << true;
    QTest::newRow("one node") << QVector<QPair<int, int>>{{-1, -1}} << 1 << true;
    QTest::newRow("three in a bus, bus") << line << 2 << true;
    QTest::newRow("three in a bus, ring") << line << 1 << false;
    QTest::newRow("three in a ring, ring") << ring << 1 << true;
    QTest::newRow("three in a ring, bus") << ring << 2 << false;
    QTest::newRow("two unlinked, bus") << QVector<QPair<int, int>>{{-1, -1}, {-1, -1}} << 2 << false;
}

void TestFireAlarmSystem::validateNodesDesign()
{
    QFETCH(Links, links);
    QFETCH(int, bus);
    QFETCH(bool, valid);
    const SystemQsp system = Fixture::makeSystem();
    // The bus setting is made before the nodes are added, and validation reads both.
    system->getSystemConfig()->setBusConfiguration(static_cast<Hardware::SystemBusConfiguration>(bus));
    addNodes(system.data(), links);
    QCOMPARE(system->validateNodesDesign(), valid);
}

void TestFireAlarmSystem::retranslateNodeName()
{
    const SystemQsp system = Fixture::makeSystem();
    const QVector<Fixture::Node*> nodes = addNodes(system.data(), {{-1, 1}, {0, -1}});
    // Both nodes carry the Polish main-panel name, yet only the first is expected to be renamed in
    // English.
    nodes[0]->setComponentName(QStringLiteral("Centrala główna"), true);
    nodes[1]->setComponentName(QStringLiteral("Centrala główna"), true);
    system->retranslate(QLocale(QLocale::English, QLocale::UnitedStates), Hardware::LanguageByUser);
    QCOMPARE(nodes[0]->getComponentName(), QStringLiteral("Main control panel"));
    QCOMPARE(nodes[1]->getComponentName(), QStringLiteral("Centrala główna"));
    // The language source passed to retranslate is kept in the config.
    QCOMPARE(system->getSystemConfig()->getLanguageInfo().second, Hardware::LanguageByUser);
}

void TestFireAlarmSystem::wireless()
{
    const SystemQsp system = Fixture::makeSystem();
    QVERIFY(system->checkForDuplicateWirelessSerialNumbers({}).isEmpty());
    const QSharedPointer<AbstractComponent> device(new Component(QStringLiteral("W"), Fixture::PORT_WE));
    system->addWireless(QStringLiteral("B2"), device);
    // One device may be held under two serials.
    system->addWireless(QStringLiteral("A1"), device);
    // The serials already held, A1 and B2, come back sorted; X is not held and is left out.
    QCOMPARE(system->checkForDuplicateWirelessSerialNumbers(
                 {QStringLiteral("B2"), QStringLiteral("X"), QStringLiteral("A1")}),
             (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
    QCOMPARE(system->getAllTempWirelessSerialNumbersMap().keys(),
             (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
    system->cleanWireless();
    QVERIFY(system->getAllTempWirelessSerialNumbersMap().isEmpty());

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Wireless device 000000000000 of unknown type")));
    // The first entry is expected to warn that its device type is unknown, and neither entry
    // leaves a device behind.
    system->parseWirelessFromJson(
        QJsonArray{QJsonObject{{QStringLiteral("compSN"), QStringLiteral("000000000000")}},
                   QJsonObject{{QStringLiteral("compMode"), QJsonObject()}}});
    QVERIFY(system->getAllTempWirelessSerialNumbersMap().isEmpty());
}

void TestFireAlarmSystem::copy()
{
    const SystemQsp system = Fixture::makeSystem();
    addNodes(system.data(), {{-1, -1}});
    system->getVignette()->set(QStringLiteral("Company"), QString(), QString(), QString(), QString());
    system->setCommunicationPortName(QStringLiteral("COM3"));
    QSharedPointer<AbstractComponent> copy;
    // The first step gives a copy with no system config yet. createMementoSecondStep then builds a
    // config and a vignette of the copy's own, equal in content to the source's.
    AbstractComponent* made = system->createMemento(&copy, nullptr, nullptr);
    QCOMPARE(copy.data(), made);
    QCOMPARE(copy->getRootQsp(), copy);
    QCOMPARE(copy->getSystemConfig(), nullptr);
    copy->createMementoSecondStep(*system, nullptr);
    auto* copied = static_cast<FireAlarmSystem*>(copy.data());
    QVERIFY(copied->getSystemConfig() && copied->getSystemConfig() != system->getSystemConfig());
    QCOMPARE(copied->getSystemConfig()->getFireAlarmSystem(), copied);
    QVERIFY(copied->getVignette() && copied->getVignette() != system->getVignette());
    QCOMPARE(*copied->getVignette(), *system->getVignette());
    // Besides the tree and the JSON sections, the port name is expected to carry over.
    QCOMPARE(Fixture::dumpTree(*copied), Fixture::dumpTree(*system));
    QCOMPARE(copy->getSubcomponent(QStringLiteral("S1.N1"))->getParentComponent(), copied);
    QCOMPARE(sectionsOf(*copied), sectionsOf(*system));
    QCOMPARE(copied->communicationPortName(), QStringLiteral("COM3"));
}

void TestFireAlarmSystem::fingerprint()
{
    const SystemQsp system = Fixture::makeSystem();
    Component module(QStringLiteral("S1.N1.M1"), Fixture::MODULE_QHE2);
    // Registers a module in the config so the fingerprint has one module block to write.
    system->getSystemConfig()->setModule(4368, 1, &module);
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    // A result of 0 means the fingerprint was written.
    QCOMPARE(system->saveFingerprint(&buffer), 0);
    // The module's block, a line break, the zones block, two line breaks.
    QCOMPARE(QString::fromUtf8(buffer.data()),
             QStringLiteral("\n\tSTART:MODULE QHE_2\n\tEND:MODULE QHE_2\n"
                            "----START:DETECTION ZONES MANAGER\n----END:DETECTION ZONES MANAGER\n\n"));

    QBuffer readOnly;
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    // A device not open for writing, or no device at all, is refused with a warning and a nonzero
    // result.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("has no writable device")));
    QVERIFY(system->saveFingerprint(&readOnly) != 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("has no writable device")));
    QVERIFY(system->saveFingerprint(nullptr) != 0);
}

void TestFireAlarmSystem::sectionsRoundTrip()
{
    const SystemQsp system = Fixture::makeSystem();
    system->getVignette()->set(QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("1"),
                               QStringLiteral("2"), QStringLiteral("N"));
    system->getSystemConfig()->setBatteryRuntime(12);
    system->getDetectionZonesManager()->addDetectionZone(4, 1, 2, QStringLiteral("Zone 4"));
    QJsonObject obj;
    system->convertToJson(obj);
    // A system with no wireless devices still writes the wireless member, as an empty array.
    QCOMPARE(obj.value(FireAlarmSystem::JSON_WIRELESS), QJsonValue(QJsonArray()));

    FireAlarmSystem read(QStringLiteral("S1"), 8192, nullptr);
    // The reader gets a config first and then parses at the current record version.
    read.createSystemConfig(nullptr, false);
    read.parseFromJson(obj, FireAlarmSystem::RECORD_VERSION, nullptr);
    QCOMPARE(sectionsOf(read), sectionsOf(*system));
}

// Reads one document at several versions: the battery runtime is read at each, the vignette only
// from 1.3 on.
void TestFireAlarmSystem::versionGates_data()
{
    QTest::addColumn<int>("minor");
    QTest::addColumn<bool>("vignetteRead");
    QTest::newRow("1.2") << 2 << false;
    QTest::newRow("1.3") << 3 << true;
    QTest::newRow("1.6") << 6 << true;
}

void TestFireAlarmSystem::versionGates()
{
    QFETCH(int, minor);
    QFETCH(bool, vignetteRead);
    // A hand-made document with every section present.
    const QJsonObject document = QJsonDocument::fromJson(R"({
        "systemConfig": {"verMajor": 1, "verMinor": 2, "batteryRuntime": 10, "remainingConfig": []},
        "vignette": {"verMajor": 1, "verMinor": 0, "companyName": "Old company"},
        "wireless": []
    })")
                                     .object();
    FireAlarmSystem read(QStringLiteral("S1"), 8192, nullptr);
    read.createSystemConfig(nullptr, false);
    read.parseFromJson(document, Version(1, static_cast<VersionNumPiece>(minor)), nullptr);
    QCOMPARE(read.getSystemConfig()->getBatteryRuntime(), static_cast<unsigned short>(10));
    QVERIFY(read.getVignette());
    // At 1.2 the vignette exists but keeps an empty company name.
    QCOMPARE(read.getVignette()->companyName(), vignetteRead ? QStringLiteral("Old company") : QString());
}

void TestFireAlarmSystem::binarySections()
{
    const SystemQsp system = Fixture::makeSystem();
    system->getVignette()->set(QStringLiteral("C"), QString(), QString(), QString(), QStringLiteral("N"));
    system->getSystemConfig()->setBusConfiguration(Hardware::BusLine);
    system->getDetectionZonesManager()->addDetectionZone(4, 1, 2, QStringLiteral("Zone 4"));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        system->serialize(out);
    }
    FireAlarmSystem read(QStringLiteral("S1"), 8192, nullptr);
    {
        QDataStream in(bytes);
        read.deserialize(in, FireAlarmSystem::RECORD_VERSION);
        QVERIFY(in.atEnd());
    }
    QCOMPARE(sectionsOf(read), sectionsOf(*system));

    // A record of 1.6 written before zones were kept: a zone count of 0.
    const SystemQsp withoutZones = Fixture::makeSystem();
    QByteArray older;
    {
        QDataStream out(&older, QIODevice::WriteOnly);
        withoutZones->serialize(out);
    }
    // The record opens with a 32-bit zone count; with no zones its four bytes are zero.
    QCOMPARE(older.left(4), QByteArray(4, '\0'));
    FireAlarmSystem readOlder(QStringLiteral("S1"), 8192, nullptr);
    {
        QDataStream in(older);
        readOlder.deserialize(in, FireAlarmSystem::RECORD_VERSION);
        QVERIFY(in.atEnd());
    }
    QCOMPARE(readOlder.getDetectionZonesManager()->size(), 0);

    QByteArray zones = bytes;
    // QDataStream writes the count big-endian, so byte 3 is its low byte and the count 1 becomes
    // 2.
    zones[3] = 2; // two detection zones, but the bytes after the first are not a zone record
    QDataStream in(zones);
    FireAlarmSystem damaged(QStringLiteral("S1"), 8192, nullptr);
    // Reading a second zone from bytes that do not hold one throws, rather than returning a
    // half-read system.
    QVERIFY_EXCEPTION_THROWN(damaged.deserialize(in, FireAlarmSystem::RECORD_VERSION),
                             Hardware::ExecutionStatus);
}

// Each row adds members to a system's own JSON and lists the members expected to be kept. Because
// the comparison is exact, kept is listed in code-unit order of the names, so Criteria comes
// first.
void TestFireAlarmSystem::unreadJsonSections_data()
{
    QTest::addColumn<int>("minor");
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("nothing beyond the sections read") << 6 << QByteArray("{}") << QStringList();
    QTest::newRow("sections not built yet and a member of a newer document")
        << 6 << QByteArray(R"({"outputsGroups": [{"id": 1}], "Criteria": [{"id": 7}],
                         "scenariosManager": {"scenarios": [{"id": 3, "elements": ["S1.N1"]}]},
                         "futureSection": {"answer": 42}})")
        << QStringList{QStringLiteral("Criteria"), QStringLiteral("futureSection"),
                       QStringLiteral("outputsGroups"), QStringLiteral("scenariosManager")};
    // Sections of a newer kind than the document are not read (user buttons came with 1.2, scenarios
    // with 1.5).
    QTest::newRow("1.2 document with sections of 1.2 and 1.5")
        << 2
        << QByteArray(R"({"userButtonsManager": {"buttons": []}, "scenariosManager": {"scenarios": []}})")
        << QStringList{QStringLiteral("userButtonsManager")};
}

// Members the library does not read are kept, named in a warning and written back unchanged.
void TestFireAlarmSystem::unreadJsonSections()
{
    QFETCH(int, minor);
    QFETCH(QByteArray, members);
    QFETCH(QStringList, kept);
    const SystemQsp system = Fixture::makeSystem();
    QJsonObject document;
    system->convertToJson(document);
    const QJsonObject extra = QJsonDocument::fromJson(members).object();
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        document.insert(it.key(), it.value());
    }

    // Each kept member is expected to be named in one warning with exactly this text.
    for (const QString& key : kept) {
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^The project's (section|member) %1 is not read by "
                                              "this version; it is kept and written back unchanged$")
                                   .arg(key)));
    }
    FireAlarmSystem read(QStringLiteral("S1"), 8192, nullptr);
    read.createSystemConfig(nullptr, false);
    read.parseFromJson(document, Version(1, static_cast<VersionNumPiece>(minor)), nullptr);
    QCOMPARE(read.getUnreadJsonSections(), kept);

    QJsonObject written;
    read.convertToJson(written);
    // Kept members are written back unchanged. Members that are not kept, such as the 1.5
    // scenarios in a 1.2 document, are not written at all.
    for (const QString& key : kept) {
        QCOMPARE(written.value(key), extra.value(key));
    }
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        QCOMPARE(written.contains(it.key()), kept.contains(it.key()));
    }

    // A copy keeps them too.
    QSharedPointer<AbstractComponent> copy;
    read.createMemento(&copy, nullptr, nullptr);
    copy->createMementoSecondStep(read, nullptr);
    // The kept members survive a two-step copy as well.
    QCOMPARE(static_cast<FireAlarmSystem*>(copy.data())->getUnreadJsonSections(), kept);
}

void TestFireAlarmSystem::binaryRecordsNotRead_data()
{
    // Offsets in the record of a system without zones, wireless devices or a registry of note: the count
    // of output groups follows the end marker of the last alarm variant; criteria follow the registry's
    // end marker; the schedules would follow the criteria.
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArray>("replaced");
    QTest::addColumn<QByteArray>("inserted");
    QTest::addColumn<QString>("note");
    const QByteArray count3("\0\0\0\3", 4);
    // The count after the last end marker of the alarm variants is overwritten with 3.
    QTest::newRow("three output groups") << QByteArray("\x99\x99", 2) << count3 << QByteArray()
                                         << QStringLiteral("the project holds 3 output groups");
    QTest::newRow("three criteria") << QByteArray("\xC0\xF2", 2) << count3 << QByteArray()
                                    << QStringLiteral("the project holds 3 criteria");
    // Here four bytes are inserted after the marker and a zero criteria count, instead of a count
    // being replaced.
    QTest::newRow("a schedules record")
        << QByteArray("\xC0\xF2\0\0\0\0", 6) << QByteArray() << QByteArray("\xEE\x11\0\0", 4)
        << QStringLiteral("the project holds a record of schedules");
}

// Records of sections this library does not read make the binary form unreadable: refused, with a note
// that says why, never skipped.
void TestFireAlarmSystem::binaryRecordsNotRead()
{
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, replaced);
    QFETCH(QByteArray, inserted);
    QFETCH(QString, note);
    const SystemQsp system = Fixture::makeSystem();
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        system->serialize(out);
    }
    // The first occurrence of after (the last one for the end marker of the alarm variants), then the count
    // replaced or the record inserted.
    const int at = after == QByteArray("\x99\x99", 2) ? bytes.lastIndexOf(after) : bytes.indexOf(after);
    QVERIFY(at >= 0);
    const int position = at + after.size();
    // A replacement overwrites the same number of bytes and keeps the record's length; an
    // insertion makes it longer.
    if (!replaced.isEmpty()) {
        bytes.replace(position, replaced.size(), replaced);
    }
    // Inserting an empty array changes nothing, so both kinds of row can share this line.
    bytes.insert(position, inserted);

    // The critical message and the thrown note both begin with the row's reason.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^System record: ") + note));
    FireAlarmSystem read(QStringLiteral("S1"), 8192, nullptr);
    QDataStream in(bytes);
    try {
        read.deserialize(in, FireAlarmSystem::RECORD_VERSION);
        QFAIL("the record was read");
    } catch (const Hardware::ExecutionStatus& thrown) {
        QCOMPARE(thrown.getStatus(), Hardware::ExecutionStatus::FileReadError);
        QVERIFY2(thrown.getNote().startsWith(note), qPrintable(thrown.getNote()));
    }
}

void TestFireAlarmSystem::wirelessStream_data()
{
    // Each row writes a part and a symbol over those of one detector device. Only the pair it was
    // written with, 176 and 16208, is expected to read.
    QTest::addColumn<qint32>("part");
    QTest::addColumn<qint32>("symbol");
    QTest::addColumn<bool>("read");
    QTest::newRow("detector") << qint32(176) << qint32(16208) << true;
    // The record names another type than the device it holds: no device of that type can read it.
    QTest::newRow("a port") << qint32(112) << qint32(4224) << false;
    QTest::newRow("unknown symbol") << qint32(176) << qint32(12345) << false;
    QTest::newRow("another line element") << qint32(176) << qint32(16432) << false;
}

void TestFireAlarmSystem::wirelessStream()
{
    QFETCH(qint32, part);
    QFETCH(qint32, symbol);
    QFETCH(bool, read);
    const SystemQsp system = Fixture::makeSystem();
    // The record with no device at all. Its length is the offset where the device's part and
    // symbol begin once one device is added, right after the count.
    QByteArray before;
    {
        QDataStream out(&before, QIODevice::WriteOnly);
        system->serialize(out);
    }
    // The serial begins with the two characters for symbol 16208, so the JSON entry makes a device
    // of that type.
    const QString serial = Hardware::SerialNumber::getTwoFirstChars(16208) + QStringLiteral("123A100009");
    system->parseWirelessFromJson(QJsonArray{QJsonObject{{QStringLiteral("compSN"), serial}}});
    QVERIFY(system->getAllTempWirelessSerialNumbersMap().contains(serial));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        system->serialize(out);
    }
    // The wireless section closes the record: a count, then each device's part, symbol and record.
    {
        QDataStream patch(&bytes, QIODevice::ReadWrite);
        patch.device()->seek(before.size());
        // Overwrites the device's part and symbol in place; the count before them stays at 1.
        patch << part << symbol;
    }
    FireAlarmSystem loaded(QStringLiteral("S1"), 8192, nullptr);
    QDataStream in(bytes);
    if (!read) {
        QVERIFY_EXCEPTION_THROWN(loaded.deserialize(in, FireAlarmSystem::RECORD_VERSION),
                                 Hardware::ExecutionStatus);
        return;
    }
    loaded.deserialize(in, FireAlarmSystem::RECORD_VERSION);
    // A correct read consumes the whole record.
    QVERIFY(in.atEnd());
    const QMap<QString, AbstractComponent*> wireless = loaded.getAllTempWirelessSerialNumbersMap();
    QCOMPARE(wireless.keys(), QStringList{serial});
    QCOMPARE(wireless.first()->getComponentType(), ComponentsData::ComponentType(176, 16208));
}

// A serial listed twice keeps one device and gives a warning. In JSON this is direct; in binary
// the bytes are changed so that the first serial appears twice.
void TestFireAlarmSystem::wirelessSerialListedTwice_data()
{
    QTest::addColumn<bool>("binary");
    QTest::newRow("json") << false;
    QTest::newRow("binary") << true;
}

void TestFireAlarmSystem::wirelessSerialListedTwice()
{
    QFETCH(bool, binary);
    const QString first = Hardware::SerialNumber::getTwoFirstChars(16208) + QStringLiteral("123A100001");
    const QString second = Hardware::SerialNumber::getTwoFirstChars(16208) + QStringLiteral("123A100002");
    const SystemQsp system = Fixture::makeSystem();
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Wireless device .* listed again is skipped")));
    if (!binary) {
        system->parseWirelessFromJson(QJsonArray{QJsonObject{{QStringLiteral("compSN"), first}},
                                                 QJsonObject{{QStringLiteral("compSN"), first}}});
        QCOMPARE(system->getAllTempWirelessSerialNumbersMap().keys(), QStringList{first});
        return;
    }
    system->parseWirelessFromJson(QJsonArray{QJsonObject{{QStringLiteral("compSN"), first}},
                                             QJsonObject{{QStringLiteral("compSN"), second}}});
    // Identifiers under the system, so that reading a device leaves references to resolve.
    const QMap<QString, AbstractComponent*> devices = system->getAllTempWirelessSerialNumbersMap();
    // Identifiers under S1 make the device records leave references for the helper to resolve.
    devices.value(first)->setKorvanId(QStringLiteral("S1.W1"));
    devices.value(second)->setKorvanId(QStringLiteral("S1.W2"));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        system->serialize(out);
    }
    // The second device's record names the first one's number.
    const auto utf16 = [](const QString& text) {
        QByteArray encoded;
        QDataStream out(&encoded, QIODevice::WriteOnly);
        out << text;
        return encoded;
    };
    // QDataStream writes each string as a 32-bit byte length followed by UTF-16, so both serials
    // encode to runs of the same length and the swap keeps the record's size. The second serial
    // must occur once so that only its record changes.
    QCOMPARE(bytes.count(utf16(second)), 1);
    bytes.replace(utf16(second), utf16(first));
    const QSharedPointer<FireAlarmSystem> loaded(new FireAlarmSystem(QStringLiteral("S1"), 8192, nullptr));
    // The helper is registered before reading so that the reference records of the devices are
    // collected in it.
    const QSharedPointer<Hardware::DeserializationHelper> helper =
        Hardware::ProjectHelper::instance()->createDeserializationHelper(loaded.data());
    QDataStream in(bytes);
    loaded->deserialize(in, FireAlarmSystem::RECORD_VERSION);
    QVERIFY(in.atEnd());
    const QMap<QString, AbstractComponent*> wireless = loaded->getAllTempWirelessSerialNumbersMap();
    QCOMPARE(wireless.keys(), QStringList{first});
    // Nothing is left to resolve for the device that was dropped.
    QVERIFY(!helper->records().isEmpty());
    // Records remain, but each one is owned by the system or by the kept device, none by the
    // dropped one.
    for (const Hardware::DeserializationHelper::DeserHelpField& record : helper->records()) {
        QVERIFY(record.owner == loaded.data() || record.owner == wireless.first());
    }
}

QTEST_GUILESS_MAIN(TestFireAlarmSystem)
#include "tst_firealarmsystem.moc"
