/*
 * Checks DetectionZonesGroupManager and DetectionZonesGroup: creating groups with ids 1 to 128,
 * editing their members, renumbering and removing groups, and parsing and producing the Korvan
 * text value. It also checks reading and writing JSON and binary streams, including damaged ones,
 * copying through the system memento, joining another manager, and gating on the document version.
 * Groups hold shared pointers to zones taken from the zones manager, and each zone keeps a link
 * back to its group. Nearly every test checks that both sides agree, using groupOfZone to read the
 * zone's side. Each test builds a fresh design with zones 1 to 5 through makeDesign.
 */
#include "fixture.h"

#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesgroup.h>
#include <components/logic/detectionzonesgroupmanager.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/system/firealarmsystem.h>
#include <components/tree/executionstatus.h>

#include <QBuffer>
#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using Hardware::DetectionZone;
using Hardware::DetectionZonesGroup;
using Hardware::DetectionZonesGroupManager;
using Hardware::DetectionZonesManager;
using Hardware::ExecutionStatus;
using Hardware::FireAlarmSystem;
using SystemQsp = QSharedPointer<FireAlarmSystem>;
using Zones = DetectionZonesGroup::Zones;

namespace {

// System S1 (family 1: 128 zone groups) with zones 1 .. 5.
SystemQsp makeDesign()
{
    const SystemQsp system = Fixture::makeSystem(8192, QStringLiteral("S1"));
    for (int zone = 1; zone <= 5; ++zone) {
        system->getDetectionZonesManager()->addDetectionZone(zone, 1, 1, QStringLiteral("Zone %1").arg(zone));
    }
    return system;
}

// Returns the zones' shared pointers in the order asked; a number asked twice appears twice, which
// newGroup_data uses.
Zones zonesOf(const SystemQsp& system, const QVector<int>& numbers)
{
    Zones zones;
    for (const int number : numbers) {
        zones.append(system->getDetectionZonesManager()->getDetectionZoneQsp(number));
    }
    return zones;
}

// Group number -> its zone numbers, and zone number -> its group number (0 for none), of the whole system.
QMap<int, QVector<int>> membership(const SystemQsp& system)
{
    // The QMap is keyed by group id, so two systems compare equal whatever order getAllGroups
    // returns.
    QMap<int, QVector<int>> groups;
    for (const auto& group : system->getDetectionZonesGroupManager()->getAllGroups()) {
        groups.insert(group->getGroupId(), group->getDetectionZoneNumbers());
    }
    return groups;
}

int groupOfZone(const SystemQsp& system, int zone)
{
    // Reads the zone's own link to its group. The zone must exist, because the pointer is used
    // without a check.
    const DetectionZonesGroup* group =
        system->getDetectionZonesManager()->getDetectionZone(zone)->getDetectionZonesGroup();
    return group ? group->getGroupId() : 0;
}

QJsonObject groupsDocument(const QJsonArray& groups)
{
    // Wraps the group array in the zonesGroupManager object with version 1.0. This is the same key
    // path jsonRoundTrip reads from toJson's output.
    return QJsonObject{
        {QStringLiteral("zonesGroupManager"), QJsonObject{{QStringLiteral("verMajor"), 1},
                                                          {QStringLiteral("verMinor"), 0},
                                                          {QStringLiteral("zonesGroup"), groups}}}};
}

QJsonObject groupObject(int id, const QString& name, const QJsonArray& zones)
{
    // One group entry with the keys id, userDescr and detectionZones, in the form fromJson reads.
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("userDescr"), name},
                       {QStringLiteral("detectionZones"), zones}};
}

} // namespace

class TestDetectionZonesGroupManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fixture::registerCreators(); }
    void newGroup_data();
    void newGroup();
    void editMembers_data();
    void editMembers();
    void removeAndRenumber();
    void korvanValue_data();
    void korvanValue();
    void readJson_data();
    void readJson();
    void jsonRoundTrip();
    void streamRoundTrip();
    void damagedStream_data();
    void damagedStream();
    void missingRecordInOldFiles();
    void copyPointsAtCopiedZones();
    void joinKeepsOwnClaims();
    void zoneReportsItsGroup();
    void versionGate_data();
    void versionGate();
};

void TestDetectionZonesGroupManager::newGroup_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVector<int>>("zones");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QVector<int>>("members");
    // Ids 1 and 128 are accepted, while 0, 129 and the already used 7 are refused. A zone named
    // twice is stored once.
    QTest::newRow("group 1 with zones 1 and 2") << 1 << QVector<int>{1, 2} << true << QVector<int>{1, 2};
    QTest::newRow("zone 2 named twice") << 1 << QVector<int>{2, 2} << true << QVector<int>{2};
    QTest::newRow("highest group number") << 128 << QVector<int>{3} << true << QVector<int>{3};
    QTest::newRow("group 0") << 0 << QVector<int>{1} << false << QVector<int>();
    QTest::newRow("above the highest group number") << 129 << QVector<int>{1} << false << QVector<int>();
    // Creating group 7 a second time fails, and the group keeps its zone 4.
    QTest::newRow("existing group 7") << 7 << QVector<int>{1} << false << QVector<int>{4};
}

void TestDetectionZonesGroupManager::newGroup()
{
    QFETCH(int, id);
    QFETCH(QVector<int>, zones);
    QFETCH(bool, made);
    QFETCH(QVector<int>, members);
    const SystemQsp system = makeDesign();
    DetectionZonesGroupManager* groups = system->getDetectionZonesGroupManager();
    Zones existing = zonesOf(system, {4});
    // Group 7 with zone 4 exists before each row, so the size is 2 after a successful creation and
    // 1 after a refused one.
    QVERIFY(groups->newGroup(7, QStringLiteral("Existing"), &existing));
    Zones asked = zonesOf(system, zones);
    DetectionZonesGroup* group = groups->newGroup(id, QStringLiteral("New"), &asked);
    QCOMPARE(group != nullptr, made);
    QCOMPARE(groups->size(), made ? 2 : 1);
    // In the "existing group 7" row this finds the old group, so the loop checks that zone 4 still
    // points at 7.
    if (groups->getGroup(id)) {
        QCOMPARE(groups->getGroup(id)->getDetectionZoneNumbers(), members);
        for (const int zone : members) {
            QCOMPARE(groupOfZone(system, zone), id);
        }
    }
    if (!made) {
        // A refused creation leaves zone 1 without a group.
        QCOMPARE(groupOfZone(system, 1), 0);
    }
}

void TestDetectionZonesGroupManager::editMembers_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QVector<int>>("group1");
    QTest::addColumn<QVector<int>>("group2");
    QTest::addColumn<QVector<int>>("zoneGroups"); // group of zones 1 .. 5
    // Start: group 1 holds zones 1 and 2, group 2 holds zone 3.
    QTest::newRow("append zone 1 again")
        << "append 1 to 1" << QVector<int>{1, 2} << QVector<int>{3} << QVector<int>{1, 1, 2, 0, 0};
    // Appending a zone held by another group moves it: group 1 gets 1, 2, 3, group 2 becomes
    // empty, and zone 3 now reports group 1.
    QTest::newRow("append zone 3 held by group 2")
        << "append 3 to 1" << QVector<int>{1, 2, 3} << QVector<int>{} << QVector<int>{1, 1, 1, 0, 0};
    // assignDetectionZones replaces the whole list: zone 1 loses its link, while zones 2 and 4
    // point at group 1.
    QTest::newRow("assign zones 2 and 4")
        << "assign 2 4 to 1" << QVector<int>{2, 4} << QVector<int>{3} << QVector<int>{0, 1, 2, 1, 0};
    // updateGroup(2) with zone 1 takes zone 1 away from group 1 and drops zone 3 from group 2, so
    // zone 3 reports 0.
    QTest::newRow("update group 2 with zone 1")
        << "update 2 with 1" << QVector<int>{2} << QVector<int>{1} << QVector<int>{2, 1, 0, 0, 0};
    QTest::newRow("remove zone 2") << "remove 2 from 1" << QVector<int>{1} << QVector<int>{3}
                                   << QVector<int>{1, 0, 2, 0, 0};
    QTest::newRow("remove zone 3 not held")
        << "remove 3 from 1" << QVector<int>{1, 2} << QVector<int>{3} << QVector<int>{1, 1, 2, 0, 0};
    // Deleting zone 2 through the zones manager also removes it from group 1.
    QTest::newRow("delete zone 2") << "delete zone 2" << QVector<int>{1} << QVector<int>{3}
                                   << QVector<int>{1, 0, 2, 0, 0};
}

void TestDetectionZonesGroupManager::editMembers()
{
    QFETCH(QString, edit);
    QFETCH(QVector<int>, group1);
    QFETCH(QVector<int>, group2);
    QFETCH(QVector<int>, zoneGroups);
    const SystemQsp system = makeDesign();
    DetectionZonesGroupManager* groups = system->getDetectionZonesGroupManager();
    Zones first = zonesOf(system, {1, 2});
    Zones second = zonesOf(system, {3});
    groups->newGroup(1, QStringLiteral("North"), &first);
    groups->newGroup(2, QStringLiteral("South"), &second);
    DetectionZonesGroup* one = groups->getGroup(1);
    if (edit == QLatin1String("append 1 to 1")) {
        // Appending a zone the group already holds still reports success.
        QVERIFY(one->appendDetectionZone(zonesOf(system, {1}).first()));
    } else if (edit == QLatin1String("append 3 to 1")) {
        QVERIFY(one->appendDetectionZone(zonesOf(system, {3}).first()));
    } else if (edit == QLatin1String("assign 2 4 to 1")) {
        one->assignDetectionZones(zonesOf(system, {2, 4}));
    } else if (edit == QLatin1String("update 2 with 1")) {
        QVERIFY(groups->updateGroup(2, QStringLiteral("South"), zonesOf(system, {1})));
    } else if (edit == QLatin1String("remove 2 from 1")) {
        // removeDetectionZone takes a weak pointer, so the shared pointer from zonesOf is
        // converted first.
        QWeakPointer<DetectionZone> zone = zonesOf(system, {2}).first();
        one->removeDetectionZone(zone);
    } else if (edit == QLatin1String("remove 3 from 1")) {
        QWeakPointer<DetectionZone> zone = zonesOf(system, {3}).first();
        one->removeDetectionZone(zone);
    } else if (edit == QLatin1String("delete zone 2")) {
        QVERIFY(system->getDetectionZonesManager()->deleteDetectionZone(2, nullptr));
    }
    QCOMPARE(one->getDetectionZoneNumbers(), group1);
    QCOMPARE(groups->getGroup(2)->getDetectionZoneNumbers(), group2);
    for (int zone = 1; zone <= 5; ++zone) {
        // Skips zone 2 after the "delete zone 2" row, since groupOfZone would otherwise use a
        // missing zone.
        if (system->getDetectionZonesManager()->getDetectionZone(zone)) {
            QCOMPARE(groupOfZone(system, zone), zoneGroups.at(zone - 1));
        }
    }
}

void TestDetectionZonesGroupManager::removeAndRenumber()
{
    const SystemQsp system = makeDesign();
    DetectionZonesGroupManager* groups = system->getDetectionZonesGroupManager();
    Zones zones = zonesOf(system, {1, 2});
    groups->newGroup(1, QStringLiteral("North"), &zones);
    // A null zone list creates group 2 with no members.
    groups->newGroup(2, QStringLiteral("South"), nullptr);
    // changeGroupId refuses an id that is already used (2), a source that does not exist (9) and
    // the target 0.
    QVERIFY(!groups->changeGroupId(1, 2));
    QVERIFY(!groups->changeGroupId(9, 10));
    QVERIFY(!groups->changeGroupId(1, 0));
    QVERIFY(groups->changeGroupId(1, 5));
    // Renumbering moves the key, the group's own id and its zones' links, so zone 1 now reports 5;
    // keys come back in ascending order.
    QCOMPARE(groups->getDetectionZonesGroupKeys(), (QList<int>{2, 5}));
    QCOMPARE(groups->getGroup(5)->getGroupId(), 5);
    QCOMPARE(groupOfZone(system, 1), 5);
    // Id 1 no longer exists after the renumbering, so removing it fails.
    QVERIFY(!groups->removeGroup(1));
    QVERIFY(groups->removeGroup(5));
    // Removing group 5 unlinks both of its zones, 1 and 2.
    QCOMPARE(groupOfZone(system, 1), 0);
    QVERIFY(!system->getDetectionZonesManager()->getDetectionZone(2)->belongToDetectionZonesGroup());
    QCOMPARE(groups->size(), 1);
}

void TestDetectionZonesGroupManager::korvanValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("groups");
    // The text is a run of {id|name} entries. The output is sorted by id, the first entry for a
    // repeated id wins, and an entry whose id is not a number is skipped.
    QTest::newRow("{1|North}{2|South}") << "{1|North}{2|South}"
                                        << "{1|North}{2|South}";
    QTest::newRow("{2|South}{1|North}") << "{2|South}{1|North}"
                                        << "{1|North}{2|South}";
    QTest::newRow("{1|North}{1|Again}") << "{1|North}{1|Again}"
                                        << "{1|North}";
    // An empty name is kept, so {3|} survives while {x|Bad} is dropped.
    QTest::newRow("{x|Bad}{3|}") << "{x|Bad}{3|}"
                                 << "{3|}";
    // Ids 0 and 129 are outside 1..128, and both are dropped.
    QTest::newRow("{0|Zero}{129|High}") << "{0|Zero}{129|High}"
                                        << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDetectionZonesGroupManager::korvanValue()
{
    QFETCH(QString, text);
    QFETCH(QString, groups);
    const SystemQsp system = makeDesign();
    DetectionZonesGroupManager* manager = system->getDetectionZonesGroupManager();
    manager->setDetectionZonesGroupFromKorvanValue(text);
    QCOMPARE(manager->getKorvanGroupValue(), groups);
    // Each group's weak self pointer must resolve to the very shared pointer the manager holds.
    for (const auto& group : manager->getAllGroups()) {
        QCOMPARE(group->getMyWeakPointer().toStrongRef(), group);
    }
}

void TestDetectionZonesGroupManager::readJson_data()
{
    QTest::addColumn<QJsonArray>("groups");
    QTest::addColumn<QString>("expected"); // "id:zones;..."
    QTest::newRow("group naming missing zone 9")
        << QJsonArray{groupObject(1, QStringLiteral("North"), QJsonArray{1, 9})} << "1:1";
    // Zone 3 goes to the first group that names it, and group 2 keeps only zone 2. Group 1's list
    // {3, 1} is reported as 1,3.
    QTest::newRow("two groups claiming zone 3")
        << QJsonArray{groupObject(1, QStringLiteral("North"), QJsonArray{3, 1}),
                      groupObject(2, QStringLiteral("South"), QJsonArray{3, 2})}
        << "1:1,3;2:2";
    QTest::newRow("zone 4 named twice")
        << QJsonArray{groupObject(1, QStringLiteral("North"), QJsonArray{4, 4})} << "1:4";
    QTest::newRow("group 0 and group 200")
        << QJsonArray{groupObject(0, QStringLiteral("Zero"), QJsonArray{1}),
                      groupObject(200, QStringLiteral("High"), QJsonArray{2})}
        << "";
    // The second entry for id 1 is ignored, so zone 2 stays ungrouped.
    QTest::newRow("group 1 twice") << QJsonArray{groupObject(1, QStringLiteral("North"), QJsonArray{1}),
                                                 groupObject(1, QStringLiteral("Again"), QJsonArray{2})}
                                   << "1:1";
    // The string "2" is not taken as a zone number, so only 5 joins.
    QTest::newRow("zone that is no number")
        << QJsonArray{groupObject(1, QStringLiteral("North"), QJsonArray{QStringLiteral("2"), 5})} << "1:5";
    // A non-object array element is skipped, while a group with an empty name and no zones is kept
    // and shows as "2:".
    QTest::newRow("group that is no object")
        << QJsonArray{7, groupObject(2, QString(), QJsonArray{})} << "2:";
}

void TestDetectionZonesGroupManager::readJson()
{
    QFETCH(QJsonArray, groups);
    QFETCH(QString, expected);
    const SystemQsp system = makeDesign();
    DetectionZonesGroupManager* manager = system->getDetectionZonesGroupManager();
    Zones old = zonesOf(system, {5});
    // Group 9 on zone 5 exists before reading, to show that fromJson replaces the groups instead
    // of merging into them.
    manager->newGroup(9, QStringLiteral("Replaced"), &old);
    manager->fromJson(groupsDocument(groups));
    QStringList got;
    const auto members = membership(system);
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        QStringList zones;
        for (const int zone : it.value()) {
            zones.append(QString::number(zone));
            // Every zone a group lists must point back at that group.
            QCOMPARE(groupOfZone(system, zone), it.key());
        }
        got.append(QString::number(it.key()) + QLatin1Char(':') + zones.join(QLatin1Char(',')));
    }
    QCOMPARE(got.join(QLatin1Char(';')), expected);
    // The group read before is replaced.
    QVERIFY(!manager->getGroup(9));
    QVERIFY(groupOfZone(system, 5) != 9);
}

void TestDetectionZonesGroupManager::jsonRoundTrip()
{
    const SystemQsp system = makeDesign();
    Zones north = zonesOf(system, {2, 1});
    Zones south = zonesOf(system, {5});
    system->getDetectionZonesGroupManager()->newGroup(1, QStringLiteral("North"), &north);
    system->getDetectionZonesGroupManager()->newGroup(3, QStringLiteral("South"), &south);
    QJsonObject doc;
    system->getDetectionZonesGroupManager()->toJson(doc);
    const QJsonArray written = doc.value(QStringLiteral("zonesGroupManager"))
                                   .toObject()
                                   .value(QStringLiteral("zonesGroup"))
                                   .toArray();
    QCOMPARE(written.size(), 2);
    // Zones given as {2, 1} are written sorted as {1, 2}, and groups are written in id order, so
    // index 1 is group 3, South.
    QCOMPARE(written.at(0).toObject().value(QStringLiteral("detectionZones")).toArray(), (QJsonArray{1, 2}));
    QCOMPARE(written.at(1).toObject().value(QStringLiteral("userDescr")).toString(), QStringLiteral("South"));

    const SystemQsp other = makeDesign();
    // Reading the same document into a second design rebuilds the same membership and zone links.
    other->getDetectionZonesGroupManager()->fromJson(doc);
    QCOMPARE(membership(other), membership(system));
    QCOMPARE(other->getDetectionZonesGroupManager()->getKorvanGroupValue(),
             QStringLiteral("{1|North}{3|South}"));
    QCOMPARE(groupOfZone(other, 5), 3);
}

void TestDetectionZonesGroupManager::streamRoundTrip()
{
    const SystemQsp system = makeDesign();
    Zones north = zonesOf(system, {4, 1});
    system->getDetectionZonesGroupManager()->newGroup(2, QStringLiteral("North"), &north);
    // A group with an empty name and no zones must survive the binary round trip and come back as
    // {6|}.
    system->getDetectionZonesGroupManager()->newGroup(6, QString(), nullptr);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        system->getDetectionZonesGroupManager()->serialize(out);
    }
    const SystemQsp other = makeDesign();
    QDataStream in(bytes);
    other->getDetectionZonesGroupManager()->deserialize(in);
    // The reader must consume exactly what the writer produced.
    QVERIFY(in.atEnd());
    QCOMPARE(membership(other), membership(system));
    QCOMPARE(other->getDetectionZonesGroupManager()->getKorvanGroupValue(), QStringLiteral("{2|North}{6|}"));
}

void TestDetectionZonesGroupManager::damagedStream_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    // Builds one valid stream holding group 1 with zones 1 and 2, then derives each damaged
    // variant from a copy of it.
    const SystemQsp system = makeDesign();
    Zones north = zonesOf(system, {1, 2});
    system->getDetectionZonesGroupManager()->newGroup(1, QStringLiteral("North"), &north);
    QByteArray good;
    {
        QDataStream out(&good, QIODevice::WriteOnly);
        system->getDetectionZonesGroupManager()->serialize(out);
    }
    QByteArray badStart = good;
    badStart[0] = '\x12';
    QByteArray badEnd = good;
    badEnd[badEnd.size() - 1] = '\x00';
    QByteArray hugeCount = good;
    // The group count follows the marker and the version.
    hugeCount[4] = '\x7f';
    QByteArray hugeZoneCount = good;
    // The zone count of the group follows its id and its name ("North": 4 + 10 bytes).
    hugeZoneCount[8 + 4 + 14] = '\x7f';
    QTest::newRow("bad start marker") << badStart << int(ExecutionStatus::InvalidStartDescriptor);
    QTest::newRow("bad end marker") << badEnd << int(ExecutionStatus::InvalidEndDescriptor);
    QTest::newRow("huge group count") << hugeCount << int(ExecutionStatus::FileReadError);
    QTest::newRow("huge zone count") << hugeZoneCount << int(ExecutionStatus::FileReadError);
    // Dropping the last 6 bytes leaves the record incomplete, which must be reported as a read
    // error.
    QTest::newRow("cut short") << good.left(good.size() - 6) << int(ExecutionStatus::FileReadError);
    QTest::newRow("empty") << QByteArray() << int(ExecutionStatus::FileReadError);
}

void TestDetectionZonesGroupManager::damagedStream()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    const SystemQsp system = makeDesign();
    Zones kept = zonesOf(system, {3});
    // Group 4 on zone 3 exists before reading, to show that a failed read keeps the groups that
    // were already there.
    system->getDetectionZonesGroupManager()->newGroup(4, QStringLiteral("Kept"), &kept);
    QDataStream in(bytes);
    try {
        system->getDetectionZonesGroupManager()->deserialize(in);
        // Every row is damaged, so returning normally fails the test.
        QFAIL("no status thrown");
    } catch (const ExecutionStatus& thrown) {
        QCOMPARE(int(thrown.getStatus()), status);
        // Start and end marker errors carry the manager's descriptor note; read errors are not
        // checked for a note.
        if (status != ExecutionStatus::FileReadError) {
            QCOMPARE(thrown.getNote(),
                     QStringLiteral("Detection zones group manager data descriptor error !"));
        }
    }
    // After the failure, group 4 is still present and zone 3 still links to it.
    QCOMPARE(system->getDetectionZonesGroupManager()->getKorvanGroupValue(), QStringLiteral("{4|Kept}"));
    QCOMPARE(groupOfZone(system, 3), 4);
}

void TestDetectionZonesGroupManager::missingRecordInOldFiles()
{
    // A file of an earlier writer holds the next section's bytes where the record would be.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << qint32(0);
    }
    const SystemQsp system = makeDesign();
    // A QBuffer is used so that the read position can be checked afterwards.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    system->getDetectionZonesGroupManager()->readStream(in);
    QCOMPARE(system->getDetectionZonesGroupManager()->size(), 0);
    // readStream creates no groups and puts the position back to 0, leaving the bytes for the
    // section that follows.
    QCOMPARE(buffer.pos(), qint64(0));
}

void TestDetectionZonesGroupManager::copyPointsAtCopiedZones()
{
    const SystemQsp system = makeDesign();
    Zones north = zonesOf(system, {1, 3});
    system->getDetectionZonesGroupManager()->newGroup(1, QStringLiteral("North"), &north);
    QSharedPointer<Hardware::AbstractComponent> copyOwner;
    // Copying is done in two steps: createMemento makes the copy, and createMementoSecondStep,
    // given the original, completes it.
    system->createMemento(&copyOwner, nullptr, nullptr);
    auto* copy = static_cast<FireAlarmSystem*>(copyOwner.data());
    copy->createMementoSecondStep(*system, nullptr);
    DetectionZonesGroup* copied = copy->getDetectionZonesGroupManager()->getGroup(1);
    QVERIFY(copied);
    QCOMPARE(copied->getDetectionZoneNumbers(), (QVector<int>{1, 3}));
    // Each zone of the copied group must be the copy's own zone object, and it must link back to
    // the copied group.
    for (const auto& zone : copied->getDetectionZones()) {
        QCOMPARE(zone.toStrongRef(),
                 copy->getDetectionZonesManager()->getDetectionZoneQsp(zone.toStrongRef()->getId()));
        QCOMPARE(zone.toStrongRef()->getDetectionZonesGroup(), copied);
    }
    // The original keeps its own links.
    QCOMPARE(system->getDetectionZonesManager()->getDetectionZone(1)->getDetectionZonesGroup(),
             system->getDetectionZonesGroupManager()->getGroup(1));
}

void TestDetectionZonesGroupManager::joinKeepsOwnClaims()
{
    const SystemQsp system = makeDesign();
    Zones own = zonesOf(system, {1});
    system->getDetectionZonesGroupManager()->newGroup(1, QStringLiteral("Own"), &own);
    const SystemQsp other = makeDesign();
    Zones first = zonesOf(other, {2});
    Zones second = zonesOf(other, {1, 3});
    other->getDetectionZonesGroupManager()->newGroup(1, QStringLiteral("Theirs"), &first);
    other->getDetectionZonesGroupManager()->newGroup(2, QStringLiteral("Second"), &second);
    // Group 1 already exists, so the system keeps its own version. The other system's group 2 is
    // added, but zone 1 is already claimed by group 1, so only zone 3 joins it.
    system->getDetectionZonesGroupManager()->join(other->getDetectionZonesGroupManager());
    QCOMPARE(system->getDetectionZonesGroupManager()->getKorvanGroupValue(),
             QStringLiteral("{1|Own}{2|Second}"));
    QCOMPARE(membership(system), (QMap<int, QVector<int>>{{1, {1}}, {2, {3}}}));
    // The zone link is set to the system's own group 2, not to the other system's group.
    QCOMPARE(system->getDetectionZonesManager()->getDetectionZone(3)->getDetectionZonesGroup(),
             system->getDetectionZonesGroupManager()->getGroup(2));
    // The other system's zones keep their own groups.
    QCOMPARE(groupOfZone(other, 1), 2);
}

void TestDetectionZonesGroupManager::zoneReportsItsGroup()
{
    const SystemQsp system = makeDesign();
    DetectionZone* zone = system->getDetectionZonesManager()->getDetectionZone(2);
    // The zone's Korvan value is taken before it joins a group, then again while it is in group
    // 17, and then after the group is removed.
    const QString without = zone->getKorvanValue();
    Zones zones = zonesOf(system, {2});
    system->getDetectionZonesGroupManager()->newGroup(17, QStringLiteral("North"), &zones);
    const QString with = zone->getKorvanValue();
    QVERIFY(with != without);
    QVERIFY2(with.contains(QStringLiteral("17")), qPrintable(with));
    system->getDetectionZonesGroupManager()->removeGroup(17);
    // Removing the group restores the exact text the zone had before.
    QCOMPARE(zone->getKorvanValue(), without);
}

void TestDetectionZonesGroupManager::versionGate_data()
{
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("groups");
    // A document read as version 1.3 yields no groups, while 1.4 restores group 1.
    QTest::newRow("document 1.3") << 3 << "";
    QTest::newRow("document 1.4") << 4 << "{1|North}";
}

void TestDetectionZonesGroupManager::versionGate()
{
    QFETCH(int, minor);
    QFETCH(QString, groups);
    const SystemQsp system = makeDesign();
    Zones zones = zonesOf(system, {2});
    system->getDetectionZonesGroupManager()->newGroup(1, QStringLiteral("North"), &zones);
    QJsonObject doc;
    system->convertToJson(doc);
    FireAlarmSystem read(QStringLiteral("S1"), 8192, nullptr);
    // The system is built fresh with its configuration created before parseFromJson reads the
    // document written by convertToJson.
    read.createSystemConfig(nullptr, false);
    read.parseFromJson(doc, Version(1, static_cast<VersionNumPiece>(minor)), nullptr);
    QCOMPARE(read.getDetectionZonesGroupManager()->getKorvanGroupValue(), groups);
    QCOMPARE(read.getDetectionZonesManager()->getDetectionZone(2)->belongToDetectionZonesGroup(),
             !groups.isEmpty());
    // In both rows no section of the document is left unread.
    QVERIFY(read.getUnreadJsonSections().isEmpty());
}

QTEST_GUILESS_MAIN(TestDetectionZonesGroupManager)
#include "tst_detectionzonesgroupmanager.moc"
