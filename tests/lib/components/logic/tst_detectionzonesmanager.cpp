/*
 * Exercises the detection zone manager of a fire alarm system on a small design built by
 * makeDesign: two zones and one node, with zone members hung under the node by the Fixture
 * helpers. Each test builds its own system, so test functions share no state, and initTestCase
 * registers the fixture's component creators once before any test runs. Membership is driven
 * through the members' own setDetectionZoneId and setNbrInZone, then read back from the manager,
 * from the members and from the manager's description index. Later tests check that zones survive
 * copying, joining, binary and JSON round trips, panel import and weak element pointers.
 */
#include "fixture.h"

#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/pointers/systemelementspointers.h>
#include <components/system/firealarmsystem.h>
#include <components/tree/systemfactory.h>

#include <configurationmap.h>
#include <qthalmarconfig.h>

#include <QBuffer>
#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using Fixture::ZoneMember;
using Hardware::AbstractComponent;
using Hardware::DetectionZone;
using Hardware::DetectionZonesManager;
using Hardware::FireAlarmSystem;
using SystemQsp = QSharedPointer<FireAlarmSystem>;

namespace {

// System S1 (family 1: zones up to 1024, 32 detectors, 32 input ports and 8 conventional lines per zone)
// with zones 3 and 5 and node S1.N1, below which the tests hang their zone members.
SystemQsp makeDesign(const QString& id = QStringLiteral("S1"))
{
    const SystemQsp system = Fixture::makeSystem(8192, id);
    // Both zones use variant 1 and personnel-absent variant 2, which canDeleteVariant and the
    // fingerprint test rely on.
    system->getDetectionZonesManager()->addDetectionZone(3, 1, 2, QStringLiteral("Hall"));
    system->getDetectionZonesManager()->addDetectionZone(5, 1, 2, QStringLiteral("Stairs"));
    Fixture::addChild(system.data(), Fixture::NODE, QStringLiteral("N1"));
    return system;
}

// Finds the node by the path built from getKorvanId plus ".N1", so it works for whatever id was
// given to makeDesign.
AbstractComponent* nodeOf(const SystemQsp& system)
{
    return system->getSubcomponent(system->getKorvanId() + QStringLiteral(".N1"));
}

// The tests compare these keys against ascending vectors, e.g. {5, 7} after zone 3 becomes 7.
QVector<int> zoneNumbers(const DetectionZonesManager& zones)
{
    return zones.getAllDetectionZones().keys().toVector();
}

// A zone object as the panel names its keys.
QJsonObject zoneObject(int id, int variant, const QString& description)
{
    // Both variant keys take the same value, so a zone read from this object has equal variant and
    // personnel-absent variant.
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("variant"), variant},
                       {QStringLiteral("personnelAbsentVariant"), variant},
                       {QStringLiteral("userDescription"), description}};
}

} // namespace

// Each slot is a separate test; a _data slot supplies rows that QFETCH reads in the slot of the
// same name, which then runs once per row.
class TestDetectionZonesManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fixture::registerCreators(); }
    void addDetectionZone_data();
    void addDetectionZone();
    void moveBetweenZones_data();
    void moveBetweenZones();
    void refusals_data();
    void refusals();
    void changeZoneId();
    void changeZoneIdRefused_data();
    void changeZoneIdRefused();
    void freeZones_data();
    void freeZones();
    void checkDisableInputs();
    void canDeleteVariant();
    void descriptionsFollowZones();
    void jsonSkipsInvalidNumbers();
    void joinCopiesZones();
    void systemCopyAndSections();
    void fingerprint();
    void addSystemZones();
    void zoneReferences();
};

// Rows cover the accepted range 1..1024 at both ends, a zero variant of either kind, zone 0 and a
// number makeDesign already took; every refused row must leave only the two original zones.
void TestDetectionZonesManager::addDetectionZone_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("personnelAbsent");
    QTest::addColumn<bool>("added");
    QTest::newRow("new zone") << 7 << 1 << 2 << true;
    QTest::newRow("highest zone number") << 1024 << 1 << 1 << true;
    QTest::newRow("above highest zone number") << 1025 << 1 << 1 << false;
    QTest::newRow("variant 0") << 7 << 0 << 2 << false;
    QTest::newRow("personnel absent variant 0") << 7 << 1 << 0 << false;
    QTest::newRow("zone 0") << 0 << 1 << 1 << false;
    QTest::newRow("existing zone") << 3 << 1 << 1 << false;
}

void TestDetectionZonesManager::addDetectionZone()
{
    QFETCH(int, id);
    QFETCH(int, variant);
    QFETCH(int, personnelAbsent);
    QFETCH(bool, added);
    const SystemQsp system = makeDesign();
    DetectionZonesManager* zones = system->getDetectionZonesManager();
    DetectionZone* zone = zones->addDetectionZone(id, variant, personnelAbsent, QStringLiteral("New"));
    QCOMPARE(zone != nullptr, added);
    // makeDesign created two zones, so a successful add gives 3.
    QCOMPARE(zones->size(), added ? 3 : 2);
    QCOMPARE(zones->getAllDescriptions().contains(QStringLiteral("New")), added);
    // Zone 3 keeps its description even in the row where adding zone 3 again is refused.
    QCOMPARE(zones->getDetectionZone(3)->getUserDescription(), QStringLiteral("Hall"));
}

// fillTarget members of the same type are first put into zone 5, and finalZone is where the moved
// member must end. Detectors and input ports stop at 32 per zone and conventional lines at 8, so
// 31 input ports leave room for one more while 32 do not.
void TestDetectionZonesManager::moveBetweenZones_data()
{
    QTest::addColumn<Fixture::ComponentType>("type");
    QTest::addColumn<int>("fillTarget");
    QTest::addColumn<int>("finalZone");
    QTest::newRow("detector") << Fixture::DETECTOR << 0 << 5;
    QTest::newRow("detector into full zone") << Fixture::DETECTOR << 32 << 3;
    QTest::newRow("input port") << Fixture::PORT_LS << 31 << 5;
    QTest::newRow("input port into full zone") << Fixture::PORT_LS << 32 << 3;
    QTest::newRow("conventional line into full zone") << Fixture::PORT_CONVENTIONAL << 8 << 3;
}

void TestDetectionZonesManager::moveBetweenZones()
{
    QFETCH(Fixture::ComponentType, type);
    QFETCH(int, fillTarget);
    QFETCH(int, finalZone);
    const SystemQsp system = makeDesign();
    DetectionZonesManager* zones = system->getDetectionZonesManager();
    // Fills zone 5 with fillTarget members named F0, F1, and so on.
    for (int i = 0; i < fillTarget; ++i) {
        Fixture::addZoneMember(nodeOf(system), type, QStringLiteral("F%1").arg(i))
            ->setDetectionZoneId(zones, 5);
    }
    ZoneMember* member = Fixture::addZoneMember(nodeOf(system), type, QStringLiteral("X"));
    member->setDetectionZoneId(zones, 3);
    QVERIFY(zones->getDetectionZone(3)->contains(member));
    // A move into a full zone is refused with this warning and the member stays in zone 3;
    // ignoreMessage has to be armed before the call that logs it.
    if (finalZone == 3) {
        QTest::ignoreMessage(QtWarningMsg, "Detection zone:5 has maximum size.");
    }
    member->setDetectionZoneId(zones, 5);
    QCOMPARE(member->getDetectionZoneId(), finalZone);
    QCOMPARE(zones->getDetectionZone(3)->contains(member), finalZone == 3);
    QCOMPARE(zones->getDetectionZone(5)->contains(member), finalZone == 5);
    // Leaving every zone.
    member->setDetectionZoneId(zones, 0);
    QVERIFY(!zones->getDetectionZone(3)->contains(member));
    QVERIFY(!zones->getDetectionZone(5)->contains(member));
}

// Each row makes addDetector fail and names the warning it must log. Rows with withSetting false
// build the detector without its detection zone setting; the negative zone is refused with the
// missing-property warning even though the setting is present.
void TestDetectionZonesManager::refusals_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<bool>("withSetting");
    QTest::addColumn<QString>("warning");
    QTest::newRow("absent zone") << 9 << true << "Unable to find detecion zone: 9";
    QTest::newRow("without zone setting")
        << 3 << false << "The component VQE-16 , position:{} does not contain detection zone property";
    QTest::newRow("out of zone without zone setting") << 0 << false << "Unknown old ZoneId: VQE-16 ";
    QTest::newRow("negative zone")
        << -2 << true << "The component VQE-16 , position:{} does not contain detection zone property";
}

void TestDetectionZonesManager::refusals()
{
    QFETCH(int, zone);
    QFETCH(bool, withSetting);
    QFETCH(QString, warning);
    const SystemQsp system = makeDesign();
    DetectionZonesManager* zones = system->getDetectionZonesManager();
    ZoneMember* member =
        Fixture::addZoneMember(nodeOf(system), Fixture::DETECTOR, QStringLiteral("E1"), withSetting);
    QTest::ignoreMessage(QtWarningMsg, warning.toUtf8().constData());
    // After a refusal neither zone 3 nor the requested zone may hold the detector.
    QVERIFY(!zones->addDetector(zone, member));
    QVERIFY(zones->getDetectors(3).isEmpty());
    QVERIFY(zones->getDetectors(zone).isEmpty());
}

// Renumbering zone 3 to 7 must carry everything tied to it: its members, the number list, each
// member's own zone id, a component setting that names the zone, and the description index.
void TestDetectionZonesManager::changeZoneId()
{
    const SystemQsp system = makeDesign();
    DetectionZonesManager* zones = system->getDetectionZonesManager();
    ZoneMember* detector = Fixture::addZoneMember(nodeOf(system), Fixture::DETECTOR, QStringLiteral("E1"));
    ZoneMember* port = Fixture::addZoneMember(nodeOf(system), Fixture::PORT_LS, QStringLiteral("P1"));
    detector->setDetectionZoneId(zones, 3);
    port->setDetectionZoneId(zones, 3);
    // Gives the port an entry in the zone's number list, which must still read {2} after the
    // rename.
    port->setNbrInZone(zones, 3, 2, 0);
    // A component that names the zone in its detection-zone setting.
    AbstractComponent* named = Fixture::addChild(nodeOf(system), Fixture::DETECTOR, QStringLiteral("E2"));
    named->setDefaultComponentMode(false, false);
    QVERIFY(named->modifyComponentMode(26, 8, 3));

    QVERIFY(zones->changeZoneId(3, 7));
    // Zone 3 is gone and 7 appears, with zone 5 untouched.
    QCOMPARE(zoneNumbers(*zones), (QVector<int>{5, 7}));
    DetectionZone* zone = zones->getDetectionZone(7);
    QCOMPARE(zone->getId(), 7);
    QCOMPARE(zone->getDetectors(), DetectionZone::Members{detector});
    QCOMPARE(zone->getInputPorts(), DetectionZone::Members{port});
    QCOMPARE(zone->getNbrsInZone(), QVector<int>{2});
    QCOMPARE(detector->getDetectionZoneId(), 7);
    QCOMPARE(port->getDetectionZoneId(), 7);
    QCOMPARE(named->getComponentModePropertyValue(26, 8).toInt(), 7);
    QCOMPARE(zones->getAllDescriptions().values(QStringLiteral("Hall")), QList<int>{7});
}

// Refused renames: target already taken, source absent, target 0 and target above 1024.
void TestDetectionZonesManager::changeZoneIdRefused_data()
{
    QTest::addColumn<int>("oldId");
    QTest::addColumn<int>("newId");
    QTest::newRow("new number taken") << 3 << 5;
    QTest::newRow("old number absent") << 4 << 6;
    QTest::newRow("new number 0") << 3 << 0;
    QTest::newRow("new number above highest") << 3 << 1025;
}

void TestDetectionZonesManager::changeZoneIdRefused()
{
    QFETCH(int, oldId);
    QFETCH(int, newId);
    const SystemQsp system = makeDesign();
    DetectionZonesManager* zones = system->getDetectionZonesManager();
    ZoneMember* detector = Fixture::addZoneMember(nodeOf(system), Fixture::DETECTOR, QStringLiteral("E1"));
    detector->setDetectionZoneId(zones, 3);
    // The fingerprint taken before the call shows that a refused rename leaves the manager
    // unchanged.
    const QString before = zones->toFingerprint();
    QVERIFY(!zones->changeZoneId(oldId, newId));
    QCOMPARE(zones->toFingerprint(), before);
    QCOMPARE(detector->getDetectionZoneId(), 3);
    QCOMPARE(zones->getAllDescriptions().values(QStringLiteral("Hall")), QList<int>{3});
}

// getFreeDetectionZones(from, count) lists up to count unused numbers from "from" upward, skipping
// zones 3 and 5 and stopping at 1024. From 1 with count 4: 1, 2, skip 3, 4, skip 5, 6. From 1022
// only three numbers remain; a start at 0 begins at 1; a start at the largest int or a count of 0
// gives an empty list.
void TestDetectionZonesManager::freeZones_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("expected");
    QTest::newRow("around the zones") << 1 << 4 << QVector<int>{1, 2, 4, 6};
    QTest::newRow("from 0") << 0 << 1 << QVector<int>{1};
    QTest::newRow("near the highest number") << 1022 << 5 << QVector<int>{1022, 1023, 1024};
    QTest::newRow("from the largest int") << std::numeric_limits<int>::max() << 5 << QVector<int>{};
    QTest::newRow("count 0") << 1 << 0 << QVector<int>{};
}

void TestDetectionZonesManager::freeZones()
{
    QFETCH(int, from);
    QFETCH(int, count);
    QFETCH(QVector<int>, expected);
    const SystemQsp system = makeDesign();
    QCOMPARE(system->getDetectionZonesManager()->getFreeDetectionZones(from, count), expected);
}

// Zone 5 is filled with eight conventional lines, its limit. A further conventional line is then
// reported as barred from zone 5, while an input port gets an empty list because zone 5 still has
// room for ports; zone 3, being empty, is never listed.
void TestDetectionZonesManager::checkDisableInputs()
{
    const SystemQsp system = makeDesign();
    DetectionZonesManager* zones = system->getDetectionZonesManager();
    for (int i = 0; i < 8; ++i) {
        Fixture::addZoneMember(nodeOf(system), Fixture::PORT_CONVENTIONAL, QStringLiteral("C%1").arg(i))
            ->setDetectionZoneId(zones, 5);
    }
    const ZoneMember* line =
        Fixture::addZoneMember(nodeOf(system), Fixture::PORT_CONVENTIONAL, QStringLiteral("C"));
    const ZoneMember* input = Fixture::addZoneMember(nodeOf(system), Fixture::PORT_LS, QStringLiteral("P"));
    QCOMPARE(zones->checkDisableInputs(line), QVector<int>{5});
    QCOMPARE(zones->checkDisableInputs(input), QVector<int>{});
}

// Variant 9 is used by no zone, so deletion is allowed and the message stays empty; variant 2 is
// the personnel-absent variant of both zones, so the message lists each blocking zone as number
// and description on its own line.
void TestDetectionZonesManager::canDeleteVariant()
{
    const SystemQsp system = makeDesign();
    DetectionZonesManager* zones = system->getDetectionZonesManager();
    QString message;
    QVERIFY(zones->canDeleteVariant(&message, 9));
    QVERIFY(message.isEmpty());
    QVERIFY(!zones->canDeleteVariant(&message, 2));
    QCOMPARE(message, QStringLiteral("You cannot delete alarm variant 2\n"
                                     "First you should remove this alarm variant from detection zones:\n"
                                     "3 Hall\n5 Stairs\n"));
}

// The description index must follow updates and deletes: renaming zone 3 drops "Hall", refused
// updates (absent zone 4, variant 0) change nothing, and deleting zone 5 leaves one entry.
void TestDetectionZonesManager::descriptionsFollowZones()
{
    const SystemQsp system = makeDesign();
    DetectionZonesManager* zones = system->getDetectionZonesManager();
    QVERIFY(zones->updateDetectionZone(3, 2, 2, QStringLiteral("Lobby")));
    QVERIFY(!zones->updateDetectionZone(4, 2, 2, QStringLiteral("Lobby")));
    QVERIFY(!zones->updateDetectionZone(3, 0, 2, QStringLiteral("Other")));
    QVERIFY(!zones->getAllDescriptions().contains(QStringLiteral("Hall")));
    QCOMPARE(zones->getAllDescriptions().values(QStringLiteral("Lobby")), QList<int>{3});
    QVERIFY(zones->deleteDetectionZone(5, nullptr));
    // A second delete of the same zone is refused.
    QVERIFY(!zones->deleteDetectionZone(5, nullptr));
    QCOMPARE(zones->getAllDescriptions().size(), 1);
    // The deleted number 5 still gets index 1, yet index 1 holds no zone, since only zone 3
    // remains at index 0.
    QCOMPARE(zones->getDetectionZoneIndex(3), 0);
    QCOMPARE(zones->getDetectionZoneIndex(5), 1);
    QCOMPARE(zones->getDetectionZoneByIndex(0), zones->getDetectionZone(3));
    QVERIFY(!zones->getDetectionZoneByIndex(1));
}

// fromJson keeps a zone the document does not mention (5), replaces one it names again (3), adds
// 8, and skips numbers outside 1..1024 with one warning each.
void TestDetectionZonesManager::jsonSkipsInvalidNumbers()
{
    const SystemQsp system = makeDesign();
    DetectionZonesManager* zones = system->getDetectionZonesManager();
    const QJsonObject document{
        {DetectionZonesManager::JSON_DETECTION_ZONES,
         QJsonArray{zoneObject(0, 1, QStringLiteral("Zero")), zoneObject(-4, 1, QStringLiteral("Negative")),
                    zoneObject(2000, 1, QStringLiteral("Too high")), zoneObject(3, 4, QStringLiteral("Read")),
                    zoneObject(8, 1, QStringLiteral("Eight"))}}};
    QTest::ignoreMessage(QtWarningMsg, "Detection zone 0 is not a valid zone number and is skipped");
    QTest::ignoreMessage(QtWarningMsg, "Detection zone -4 is not a valid zone number and is skipped");
    QTest::ignoreMessage(QtWarningMsg, "Detection zone 2000 is not a valid zone number and is skipped");
    zones->fromJson(document);
    QCOMPARE(zoneNumbers(*zones), (QVector<int>{3, 5, 8}));
    QCOMPARE(zones->getDetectionZone(3)->getVariant(), 4);
    // The replaced zone leaves no description behind.
    QVERIFY(!zones->getAllDescriptions().contains(QStringLiteral("Hall")));
    // Three descriptions remain: "Read", "Stairs" and "Eight".
    QCOMPARE(zones->getAllDescriptions().size(), 3);
}

// Both systems share the id S1. Joining adds zone 6 from the other system as a separate but equal
// object and keeps this system's own zone 3 despite the other's changes.
void TestDetectionZonesManager::joinCopiesZones()
{
    const SystemQsp system = makeDesign(QStringLiteral("S1"));
    DetectionZonesManager* zones = system->getDetectionZonesManager();
    {
        const SystemQsp other = makeDesign(QStringLiteral("S1"));
        DetectionZonesManager* otherZones = other->getDetectionZonesManager();
        otherZones->updateDetectionZone(3, 9, 9, QStringLiteral("Other hall"));
        otherZones->addDetectionZone(6, 1, 1, QStringLiteral("Roof"));
        Fixture::addZoneMember(nodeOf(other), Fixture::DETECTOR, QStringLiteral("E1"))
            ->setDetectionZoneId(otherZones, 6);
        system->joinManagers(other.data());
        QCOMPARE(zoneNumbers(*zones), (QVector<int>{3, 5, 6}));
        QVERIFY(zones->getDetectionZone(6) != otherZones->getDetectionZone(6));
        QCOMPARE(*zones->getDetectionZone(6), *otherZones->getDetectionZone(6));
        // The member of the other system is not in this system.
        QVERIFY(zones->getDetectors(6).isEmpty());
    }
    // The other system is gone; the joined zone is this system's own.
    QCOMPARE(zones->getDetectionZone(3)->getUserDescription(), QStringLiteral("Hall"));
    // Zone 6 stays readable and updatable after the other system is destroyed, so the joined zone
    // does not depend on the other manager.
    QCOMPARE(zones->getDetectionZone(6)->getUserDescription(), QStringLiteral("Roof"));
    QVERIFY(zones->updateDetectionZone(6, 2, 2, QStringLiteral("Roof 2")));
}

// createMemento is followed by createMementoSecondStep; after both, the copy has its own manager
// bound to the copy, with the same zones and the copied E1 registered in zone 5.
void TestDetectionZonesManager::systemCopyAndSections()
{
    const SystemQsp system = makeDesign();
    DetectionZonesManager* zones = system->getDetectionZonesManager();
    ZoneMember* detector = Fixture::addZoneMember(nodeOf(system), Fixture::DETECTOR, QStringLiteral("E1"));
    detector->setDetectionZoneId(zones, 5);

    QSharedPointer<AbstractComponent> copyOwner;
    auto* copy = static_cast<FireAlarmSystem*>(system->createMemento(&copyOwner, nullptr, nullptr));
    copy->createMementoSecondStep(*system, nullptr);
    DetectionZonesManager* copied = copy->getDetectionZonesManager();
    QVERIFY(copied && copied != zones);
    QCOMPARE(copied->getFireAlarmSystem(), copy);
    QCOMPARE(copied->toFingerprint(), zones->toFingerprint());
    QCOMPARE(copied->getDetectors(5),
             DetectionZone::Members{copy->getSubcomponent(QStringLiteral("S1.N1.E1"))});

    // Binary section: the zones only; members register again from their own settings.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The stream is closed by its scope before the bytes are read back.
        system->serialize(out);
    }
    FireAlarmSystem read(QStringLiteral("S1"), 8192, nullptr);
    QDataStream in(bytes);
    read.deserialize(in, FireAlarmSystem::RECORD_VERSION);
    // atEnd shows that deserialize consumed exactly what serialize wrote.
    QVERIFY(in.atEnd());
    QCOMPARE(zoneNumbers(*read.getDetectionZonesManager()), (QVector<int>{3, 5}));
    QCOMPARE(*read.getDetectionZonesManager()->getDetectionZone(5), *zones->getDetectionZone(5));

    // JSON section.
    QJsonObject obj;
    system->convertToJson(obj);
    QCOMPARE(obj.value(DetectionZonesManager::JSON_DETECTION_ZONES).toArray().size(), 2);
    FireAlarmSystem fromJson(QStringLiteral("S1"), 8192, nullptr);
    // The JSON target gets createSystemConfig before parsing; the binary target above is read
    // without it.
    fromJson.createSystemConfig(nullptr, false);
    fromJson.parseFromJson(obj, FireAlarmSystem::RECORD_VERSION, nullptr);
    QCOMPARE(*fromJson.getDetectionZonesManager()->getDetectionZone(3), *zones->getDetectionZone(3));
}

// Each zone appears in number order with its description, counts of detectors (LE), input ports
// (PORT) and conventional lines (CONV), then its variant and personnel-absent variant.
void TestDetectionZonesManager::fingerprint()
{
    const SystemQsp system = makeDesign();
    DetectionZonesManager* zones = system->getDetectionZonesManager();
    Fixture::addZoneMember(nodeOf(system), Fixture::DETECTOR, QStringLiteral("E1"))
        ->setDetectionZoneId(zones, 3);
    Fixture::addZoneMember(nodeOf(system), Fixture::PORT_CONVENTIONAL, QStringLiteral("C1"))
        ->setDetectionZoneId(zones, 5);
    QCOMPARE(zones->toFingerprint(),
             QStringLiteral("----START:DETECTION ZONES MANAGER"
                            "\n\tZONE ID 3: (\"Hall\", LE-> 1, PORT-> 0, CONV-> 0, V-> 1, V_PA-> 2)"
                            "\n\tZONE ID 5: (\"Stairs\", LE-> 0, PORT-> 0, CONV-> 1, V-> 1, V_PA-> 2)"
                            "\n----END:DETECTION ZONES MANAGER"));
}

// Imports zones from a panel configuration: zone 4 with variants 2 and 3 is taken, and zone 9 with
// variant 0 is refused with a warning.
void TestDetectionZonesManager::addSystemZones()
{
    const SystemQsp system = makeDesign();
    DetectionZonesManager* zones = system->getDetectionZonesManager();
    QtHalmarConfig config(1);
    config.createNewSystem();
    const QtHalmarStrefaDozorowa* panelZone = config.addStrefaDozorowa(4, 2, 3, QStringLiteral("Plant"));
    config.addStrefaDozorowa(9, 0, 3, QStringLiteral("Refused"));
    ComponentsData::ConfigurationMap map;
    QTest::ignoreMessage(QtWarningMsg, "The panel's detection zone 9 is refused");
    zones->addSystemZones(&config, &map);
    // The design's own zones 3 and 5 do not survive the import; only 4 remains, with one
    // description.
    QCOMPARE(zoneNumbers(*zones), QVector<int>{4});
    QCOMPARE(zones->getAllDescriptions().size(), 1);
    // The map links the panel's zone to the design's new zone object, recorded under part 259.
    const ComponentsData::SystemElementGenericPointer design = map.getDesignElement(panelZone);
    QCOMPARE(design.getPart(), 259);
    QCOMPARE(design.getPointer(), static_cast<void*>(zones->getDetectionZone(4)));
}

// A weak element pointer to zone 5 can be built from the zone object or from its number as text;
// both resolve to the same zone and compare equal inside a SystemElementsPointers list.
void TestDetectionZonesManager::zoneReferences()
{
    const SystemQsp system = makeDesign();
    DetectionZonesManager* zones = system->getDetectionZonesManager();
    const auto fromZone = Hardware::SystemFactory::createSystemElementWeakPointer(system.data(), 259,
                                                                                  zones->getDetectionZone(5));
    const auto fromText =
        Hardware::SystemFactory::createSystemElementWeakPointer(system.data(), 259, QStringLiteral("5"));
    QCOMPARE(fromZone->getIdText(), QStringLiteral("5"));
    QCOMPARE(fromText->getTarget(), static_cast<void*>(zones->getDetectionZone(5)));
    Hardware::SystemElementsPointers list({fromZone});
    QVERIFY(list.contains(fromText, false));
    QVERIFY(list == Hardware::SystemElementsPointers({fromText}));

    QSharedPointer<AbstractComponent> copyOwner;
    auto* copy = static_cast<FireAlarmSystem*>(system->createMemento(&copyOwner, nullptr, nullptr));
    copy->createMementoSecondStep(*system, nullptr);
    // Mapping the list onto the copied system yields the copy's own zone 5, not the original.
    QCOMPARE(list.getElementsPointersMapToOtherFas(copy),
             QList<void*>{copy->getDetectionZonesManager()->getDetectionZone(5)});

    // Deleting the zone empties the list that pointed to it.
    QVERIFY(zones->deleteDetectionZone(5, nullptr));
    QCOMPARE(list.size(), 0);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestDetectionZonesManager)
#include "tst_detectionzonesmanager.moc"
