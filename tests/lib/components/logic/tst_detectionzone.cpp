/*
 * Checks one DetectionZone at a time: how it admits members up to a capacity, sorts ports by kind
 * and keeps its in-zone numbers. It also checks how it drops members that are destroyed or
 * released, how it copies itself into another system, and how it round-trips through JSON and a
 * binary record. Most tests build a fresh design with makeDesign and hang members under node N1
 * through the fixture, so every test starts from the same two zones. initTestCase runs once before
 * any test, so the fixture's creators are registered before any design is built.
 */
#include "fixture.h"

#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/system/firealarmsystem.h>
#include <components/tree/executionstatus.h>

#include <QDataStream>
#include <QJsonObject>
#include <QtTest>

using Fixture::ZoneMember;
using Hardware::AbstractComponent;
using Hardware::DetectionZone;
using Hardware::ExecutionStatus;
using Hardware::FireAlarmSystem;
using SystemQsp = QSharedPointer<FireAlarmSystem>;

// Registering the enum as a metatype is what lets binaryRecord_data use ExecutionStatus::Status as
// a QTest column type.
Q_DECLARE_METATYPE(ExecutionStatus::Status)

namespace {

// System S1 with zones 3 and 5 and node S1.N1, below which the tests hang their zone members.
SystemQsp makeDesign(const QString& id = QStringLiteral("S1"))
{
    const SystemQsp system = Fixture::makeSystem(8192, id);
    system->getDetectionZonesManager()->addDetectionZone(3, 1, 2, QStringLiteral("Hall"));
    system->getDetectionZonesManager()->addDetectionZone(5, 1, 2, QStringLiteral("Stairs"));
    Fixture::addChild(system.data(), Fixture::NODE, QStringLiteral("N1"));
    return system;
}

// Builds the node id from the system's own id plus ".N1", so the lookup still matches when
// makeDesign is given an id other than S1.
AbstractComponent* nodeOf(const SystemQsp& system)
{
    return system->getSubcomponent(system->getKorvanId() + QStringLiteral(".N1"));
}

// Splits on single spaces and skips empty pieces, so "" yields an empty vector and "1 2 4" yields
// {1, 2, 4}; a piece that is not a number becomes 0 through toInt.
QVector<int> numbers(const QString& text)
{
    QVector<int> result;
    for (const QString& piece : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        result.append(piece.toInt());
    }
    return result;
}

} // namespace

class TestDetectionZone : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fixture::registerCreators(); }
    void addMember_data();
    void addMember();
    void portsByKind();
    void firstFreeNumber_data();
    void firstFreeNumber();
    void destroyedMemberLeaves();
    void deleteAllReleasesEveryMember();
    void copyForAnotherSystem();
    void jsonRoundTrip();
    void binaryRecord_data();
    void binaryRecord();
};

void TestDetectionZone::addMember_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("again");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("after");
    // before is the number of members added ahead of the candidate. With capacity 3 and two
    // members already listed, the third is accepted and the size becomes 3; with capacity 2 the
    // same candidate is refused.
    QTest::newRow("room left") << 3 << 2 << false << true << 3;
    QTest::newRow("full") << 2 << 2 << false << false << 2;
    // Re-adding E0 reports success but does not grow the list, so the size stays at 2.
    QTest::newRow("already listed") << 2 << 2 << true << true << 2;
}

void TestDetectionZone::addMember()
{
    QFETCH(int, capacity);
    QFETCH(int, before);
    QFETCH(bool, again);
    QFETCH(bool, accepted);
    QFETCH(int, after);
    const SystemQsp system = makeDesign();
    // The zone is built on its own rather than taken from the manager; the system only supplies
    // the components that join it.
    DetectionZone zone(3, 0, 1, 1, QStringLiteral("Hall"));
    QVector<ZoneMember*> members;
    // One member more than before is created, so the last one is never added in the loop below and
    // can serve as the new candidate.
    for (int i = 0; i < before + 1; ++i) {
        members.append(
            Fixture::addZoneMember(nodeOf(system), Fixture::DETECTOR, QStringLiteral("E%1").arg(i)));
    }
    for (int i = 0; i < before; ++i) {
        QVERIFY(zone.addDetector(members.at(i), capacity));
    }
    ZoneMember* candidate = again ? members.first() : members.last();
    if (again) {
        // The expected warning must be registered before the call that prints it. Its text names
        // zone 3 and the member's full id, S1.N1.E0.
        QTest::ignoreMessage(QtWarningMsg, "Detection zone:3 already contains component S1.N1.E0");
    } else if (!accepted) {
        QTest::ignoreMessage(QtWarningMsg, "Detection zone:3 has maximum size.");
    }
    QCOMPARE(zone.addDetector(candidate, capacity), accepted);
    QCOMPARE(zone.getDetectors().size(), after);
    // Detectors never land in the input-port list.
    QVERIFY(zone.getInputPorts().isEmpty());
}

void TestDetectionZone::portsByKind()
{
    const SystemQsp system = makeDesign();
    Hardware::DetectionZonesManager* zones = system->getDetectionZonesManager();
    DetectionZone* zone = zones->getDetectionZone(3);
    ZoneMember* line =
        Fixture::addZoneMember(nodeOf(system), Fixture::PORT_CONVENTIONAL, QStringLiteral("C1"));
    ZoneMember* input = Fixture::addZoneMember(nodeOf(system), Fixture::PORT_LS, QStringLiteral("P1"));
    // A conventional-line port and an LS port each go into their own list, which the two
    // comparisons below check.
    QVERIFY(zone->addPort(line, 1));
    QVERIFY(zone->addPort(input, 1));
    QCOMPARE(zone->getConventionalLineList(), DetectionZone::Members{line});
    QCOMPARE(zone->getInputPorts(), DetectionZone::Members{input});
    // removePort releases the port's number as well.
    input->setNbrInZone(zones, 3, 4, 0);
    QCOMPARE(zone->getNbrsInZone(), numbers(QStringLiteral("4")));
    zone->removePort(input);
    QVERIFY(zone->getInputPorts().isEmpty());
    QVERIFY(zone->getNbrsInZone().isEmpty());
    // Removing the LS port leaves the conventional line untouched.
    QCOMPARE(zone->getConventionalLineList().size(), 1);
}

void TestDetectionZone::firstFreeNumber_data()
{
    QTest::addColumn<QString>("taken");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("expected");
    // getFirstFreeNbrInZone returns the smallest unused number from 1 to max, or 0 when all of
    // them are taken. Numbers above max do not block 1, and max 0 always gives 0.
    QTest::newRow("gap at 3") << "1 2 4" << 4 << 3;
    QTest::newRow("all taken") << "1 2 3 4" << 4 << 0;
    QTest::newRow("none taken") << "" << 4 << 1;
    QTest::newRow("taken above max") << "5 6" << 4 << 1;
    QTest::newRow("max 0") << "" << 0 << 0;
}

void TestDetectionZone::firstFreeNumber()
{
    QFETCH(QString, taken);
    QFETCH(int, max);
    QFETCH(int, expected);
    DetectionZone zone(1, 0, 1, 1, QString());
    for (const int n : numbers(taken)) {
        QVERIFY(zone.appendNbrInZone(n));
    }
    QCOMPARE(zone.getFirstFreeNbrInZone(max), expected);
    // Appending a number that is already held is refused.
    if (!taken.isEmpty()) {
        QVERIFY(!zone.appendNbrInZone(numbers(taken).first()));
    }
}

void TestDetectionZone::destroyedMemberLeaves()
{
    const SystemQsp system = makeDesign();
    Hardware::DetectionZonesManager* zones = system->getDetectionZonesManager();
    ZoneMember* gone = Fixture::addZoneMember(nodeOf(system), Fixture::DETECTOR, QStringLiteral("E1"));
    ZoneMember* kept = Fixture::addZoneMember(nodeOf(system), Fixture::DETECTOR, QStringLiteral("E2"));
    ZoneMember* port = Fixture::addZoneMember(nodeOf(system), Fixture::PORT_LS, QStringLiteral("P1"));
    for (ZoneMember* member : {gone, kept, port}) {
        member->setDetectionZoneId(zones, 3);
    }
    gone->setNbrInZone(zones, 3, 1, 0);
    kept->setNbrInZone(zones, 3, 2, 0);
    port->setNbrInZone(zones, 3, 3, 0);
    DetectionZone* zone = zones->getDetectionZone(3);
    QCOMPARE(zone->getNbrsInZone(), numbers(QStringLiteral("1 2 3")));

    // Removing a component from its node also takes it out of the zone's member lists and frees
    // its number, which the checks below verify for E1 and P1.
    nodeOf(system)->removeFromSubcomponentTableAndSendEvent(QStringLiteral("S1.N1.E1"), false);
    nodeOf(system)->removeFromSubcomponentTableAndSendEvent(QStringLiteral("S1.N1.P1"), false);
    QCOMPARE(zone->getDetectors(), DetectionZone::Members{kept});
    QVERIFY(zone->getInputPorts().isEmpty());
    QCOMPARE(zone->getNbrsInZone(), numbers(QStringLiteral("2")));
    // Number 1 is free again because E1 released it, while E2 still holds 2.
    QCOMPARE(zone->getFirstFreeNbrInZone(4), 1);
    // Renumbering and deleting the zone touch only the live member.
    QVERIFY(zones->changeZoneId(3, 4));
    QCOMPARE(kept->getDetectionZoneId(), 4);
    QVector<QString> released;
    // released receives the ids of the members still in the zone when it is deleted, which here is
    // only E2.
    QVERIFY(zones->deleteDetectionZone(4, &released));
    QCOMPARE(released, QVector<QString>{QStringLiteral("S1.N1.E2")});
}

void TestDetectionZone::deleteAllReleasesEveryMember()
{
    const SystemQsp system = makeDesign();
    Hardware::DetectionZonesManager* zones = system->getDetectionZonesManager();
    QVector<ZoneMember*> members;
    // Each pass adds one detector and one LS port, giving E1..E4 and P1..P4, and all eight are put
    // into zone 5 below.
    for (int i = 1; i <= 4; ++i) {
        members.append(
            Fixture::addZoneMember(nodeOf(system), Fixture::DETECTOR, QStringLiteral("E%1").arg(i)));
        members.append(
            Fixture::addZoneMember(nodeOf(system), Fixture::PORT_LS, QStringLiteral("P%1").arg(i)));
    }
    for (ZoneMember* member : members) {
        member->setDetectionZoneId(zones, 5);
    }
    DetectionZone* zone = zones->getDetectionZone(5);
    QVector<QString> released;
    // Each member leaves through the manager while the zone walks its members.
    zone->deleteAll(zones, &released);
    QVERIFY(zone->getDetectors().isEmpty());
    QVERIFY(zone->getInputPorts().isEmpty());
    for (ZoneMember* member : members) {
        QCOMPARE(member->getDetectionZoneId(), 0);
    }
    // Every one of the eight members ends up with zone id 0, yet released receives only four ids.
    QCOMPARE(released.size(), 4);
}

// The copy resolves members by id in the target system. E1 exists there as a detector and is kept,
// E2 is absent and is dropped, and P1 exists only as a node and is not taken as the port.
void TestDetectionZone::copyForAnotherSystem()
{
    const SystemQsp source = makeDesign();
    const SystemQsp target = makeDesign();
    Hardware::DetectionZonesManager* zones = source->getDetectionZonesManager();
    ZoneMember* both = Fixture::addZoneMember(nodeOf(source), Fixture::DETECTOR, QStringLiteral("E1"));
    ZoneMember* onlySource = Fixture::addZoneMember(nodeOf(source), Fixture::DETECTOR, QStringLiteral("E2"));
    ZoneMember* port = Fixture::addZoneMember(nodeOf(source), Fixture::PORT_LS, QStringLiteral("P1"));
    for (ZoneMember* member : {both, onlySource, port}) {
        member->setDetectionZoneId(zones, 3);
    }
    both->setNbrInZone(zones, 3, 1, 0);
    onlySource->setNbrInZone(zones, 3, 2, 0);
    // Number 7 is added without any member behind it.
    zones->getDetectionZone(3)->appendNbrInZone(7);
    ZoneMember* targetBoth = Fixture::addZoneMember(nodeOf(target), Fixture::DETECTOR, QStringLiteral("E1"));
    // A component of the same identifier but of another kind is not taken as the port.
    Fixture::addChild(nodeOf(target), Fixture::NODE, QStringLiteral("P1"));

    // The test takes ownership of the zone that createMemento returns and deletes it when the
    // scope ends.
    const QScopedPointer<DetectionZone> copy(zones->getDetectionZone(3)->createMemento(target.data()));
    // The copy compares equal to the source even though its member lists differ, so operator==
    // does not look at the members.
    QCOMPARE(*copy, *zones->getDetectionZone(3));
    QCOMPARE(copy->getDetectors(), DetectionZone::Members{targetBoth});
    QVERIFY(copy->getInputPorts().isEmpty());
    // Number 2 belonged to E2 and goes with it, while 7 has no member and is carried over
    // unchanged.
    QCOMPARE(copy->getNbrsInZone(), numbers(QStringLiteral("1 7")));
    QVERIFY(!copy->belongToDetectionZonesGroup());
}

void TestDetectionZone::jsonRoundTrip()
{
    const DetectionZone zone(12, 0, 3, 4, QStringLiteral("Archive"));
    QJsonObject obj;
    zone.toJson(obj);
    QCOMPARE(obj.value(QStringLiteral("id")).toInt(), 12);
    // The fourth constructor argument, 4, appears in the JSON under personnelAbsentVariant.
    QCOMPARE(obj.value(QStringLiteral("personnelAbsentVariant")).toInt(), 4);
    QCOMPARE(obj.value(QStringLiteral("userDescription")).toString(), QStringLiteral("Archive"));
    DetectionZone read;
    // A default-constructed zone filled by fromJson must compare equal to the zone that was
    // written.
    read.fromJson(obj);
    QCOMPARE(read, zone);
}

void TestDetectionZone::binaryRecord_data()
{
    QTest::addColumn<int>("damagedByte");
    QTest::addColumn<ExecutionStatus::Status>("status");
    // damagedByte holds either a byte index or a code: -1 leaves the record intact, 0 zeroes the
    // first byte, -2 zeroes the last byte, and -3 cuts off the last three bytes.
    QTest::newRow("intact") << -1 << ExecutionStatus::NoError;
    QTest::newRow("start marker") << 0 << ExecutionStatus::InvalidStartDescriptor;
    QTest::newRow("end marker") << -2 << ExecutionStatus::InvalidEndDescriptor;
    QTest::newRow("truncated") << -3 << ExecutionStatus::FileReadError;
}

void TestDetectionZone::binaryRecord()
{
    QFETCH(int, damagedByte);
    QFETCH(ExecutionStatus::Status, status);
    const DetectionZone zone(12, 0, 3, 4, QStringLiteral("Archive"));
    QByteArray bytes;
    {
        // The inner scope closes the writing stream before bytes is changed and read back.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        zone.serialize(out);
    }
    if (damagedByte == 0) {
        bytes[0] = 0;
    } else if (damagedByte == -2) {
        bytes[bytes.size() - 1] = 0;
    } else if (damagedByte == -3) {
        bytes.chop(3);
    }
    DetectionZone read;
    QDataStream in(bytes);
    try {
        read.deserialize(in);
        // Reaching this line means nothing was thrown, which is allowed only in the intact row;
        // that record must also be read to its very end.
        QCOMPARE(status, ExecutionStatus::NoError);
        QCOMPARE(read, zone);
        QVERIFY(in.atEnd());
    } catch (const ExecutionStatus& thrown) {
        QCOMPARE(thrown.getStatus(), status);
        // After a throw, the test expects read to still equal a default-constructed zone.
        QCOMPARE(read, DetectionZone());
    }
}

QTEST_GUILESS_MAIN(TestDetectionZone)
#include "tst_detectionzone.moc"
