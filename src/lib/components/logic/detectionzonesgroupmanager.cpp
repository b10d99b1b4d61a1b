/*
 * Owns zone groups as shared pointers in a numbered container, and enterGroup is the one place
 * where a group is entered: it gives the group its own weak pointer, stores it, and turns the
 * group's pending zone numbers into members by looking them up in the system's detection zone
 * manager. Copying, joining and reading all build groups that carry only pending numbers and pass
 * them through enterGroup, which refuses a zone that another group already holds. newGroup and
 * updateGroup, by contrast, move zones between groups. Reading from JSON or from a stream first
 * collects complete groups, then replaces the present ones in one step.
 */
#include "detectionzonesgroupmanager.h"

#include "detectionzone.h"
#include "detectionzonesmanager.h"
#include <components/records/recordreader.h>
#include <components/system/firealarmsystem.h>
#include <components/tree/executionstatus.h>
#include <components/tree/modellogging.h>

#include <QDataStream>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <QtDebug>

namespace Hardware {

const QString DetectionZonesGroupManager::JSON_GROUPS_MANAGER = QStringLiteral("zonesGroupManager");
const QString DetectionZonesGroupManager::JSON_GROUPS = QStringLiteral("zonesGroup");

namespace {

constexpr int MANAGER_VERSION_MAJOR = 1;
constexpr int MANAGER_VERSION_MINOR = 0;

} // namespace

DetectionZonesGroupManager::DetectionZonesGroupManager(FireAlarmSystem* system)
    : Version(MANAGER_VERSION_MAJOR, MANAGER_VERSION_MINOR)
    , NumberedManager(system)
{
}

DetectionZonesGroupManager::DetectionZonesGroupManager(const DetectionZonesGroupManager& other,
                                                       FireAlarmSystem* target)
    : Version(other.version())
    , NumberedManager(target)
{
    // Each memento is made for target and carries only zone numbers, which enterGroup resolves
    // against target's zones; groups enter in the order elements() yields them, so an earlier
    // group keeps a contested zone.
    for (const QSharedPointer<DetectionZonesGroup>& group : other.elements()) {
        enterGroup(QSharedPointer<DetectionZonesGroup>(group->createMemento(target)));
    }
}

DetectionZonesGroupManager::~DetectionZonesGroupManager() = default;

DetectionZonesGroupManager* DetectionZonesGroupManager::createMemento(FireAlarmSystem* target) const
{
    return new DetectionZonesGroupManager(*this, target);
}

int DetectionZonesGroupManager::maxNumber() const
{
    const FireAlarmSystem* system = getFireAlarmSystem();
    // Without a system the highest group number is 0.
    return system ? system->getConst(ConstMaxZoneGroup) : 0;
}

void DetectionZonesGroupManager::enterGroup(const QSharedPointer<DetectionZonesGroup>& group)
{
    // m_self must be set before zones are appended, because appendDetectionZone refuses every zone
    // while the group has no weak pointer of its own.
    group->setMyWeakPointer(group);
    insertElement(group);
    // Taking the numbers empties the pending list, so entering the same group again would not
    // resolve them a second time.
    const QVector<int> numbers = group->takePendingZoneNumbers();
    const FireAlarmSystem* system = getFireAlarmSystem();
    const DetectionZonesManager* zones = system ? system->getDetectionZonesManager() : nullptr;
    for (const int number : numbers) {
        // With no system or no zone manager, every number resolves to null and is reported as
        // missing.
        const QSharedPointer<DetectionZone> zone = zones ? zones->getDetectionZoneQsp(number) : nullptr;
        if (!zone) {
            qCWarning(lcModel).noquote() << "Zone group" << group->getGroupId() << "names detection zone"
                                         << number << "which does not exist; it is left out";
            continue;
        }
        const DetectionZonesGroup* holder = zone->getDetectionZonesGroup();
        // A zone already linked to this group is accepted again; only a link to another group
        // blocks it. If group 1 took zone 5, group 2 naming zone 5 gets a warning and goes without
        // it.
        if (holder && holder != group.data()) {
            qCWarning(lcModel).noquote()
                << "Detection zone" << number << "belongs to zone group" << holder->getGroupId()
                << "already; zone group" << group->getGroupId() << "does not take it";
            continue;
        }
        group->appendDetectionZone(zone);
    }
}

DetectionZonesGroup* DetectionZonesGroupManager::newGroup(const int& id, const QString& name, Zones* zones)
{
    // Both checks run before anything is created, so a taken number such as 3 returns null and
    // leaves group 3 and its zones untouched.
    if (contains(id) || !acceptsNumber(id)) {
        return nullptr;
    }
    const QSharedPointer<DetectionZonesGroup> group(new DetectionZonesGroup(getFireAlarmSystem(), name));
    group->setGroupID(id);
    enterGroup(group);
    // Zones are appended after enterGroup, once m_self is set; unlike the read paths, zones held
    // by other groups move here, and a null list adds nothing.
    group->appendDetectionZones(zones);
    return group.data();
}

bool DetectionZonesGroupManager::updateGroup(int id, const QString& name, const Zones& zones)
{
    DetectionZonesGroup* group = getGroup(id);
    if (!group) {
        return false;
    }
    group->setGroupName(name);
    // assignDetectionZones clears the old members' links before adding, so a zone left out of
    // zones ends up in no group.
    group->assignDetectionZones(zones);
    return true;
}

bool DetectionZonesGroupManager::removeGroup(int id)
{
    // The group is taken out first, and assigning an empty list then clears its zones' links, so
    // they no longer point at a group the manager has dropped.
    const QSharedPointer<DetectionZonesGroup> group = takeElement(id);
    if (!group) {
        return false;
    }
    group->assignDetectionZones(Zones());
    return true;
}

bool DetectionZonesGroupManager::changeGroupId(int oldId, int newId)
{
    // Zones keep their link across renumbering because it points to the group object, not to its
    // number.
    return renumberElement(oldId, newId);
}

QString DetectionZonesGroupManager::getKorvanGroupValue() const
{
    QString text;
    for (const QSharedPointer<DetectionZonesGroup>& group : elements()) {
        text += QLatin1Char('{') + QString::number(group->getGroupId()) + QLatin1Char('|') +
                group->getGroupName() + QLatin1Char('}');
    }
    return text;
}

void DetectionZonesGroupManager::setDetectionZonesGroupFromKorvanValue(const QString& text)
{
    // Splitting on '{' and then on '}' gives one entry per pair, with empty pieces dropped:
    // "{1|North}{2|South}" yields "1|North" and "2|South".
    for (const QString& piece : text.split(QLatin1Char('{'), Qt::SkipEmptyParts)) {
        for (const QString& entry : piece.split(QLatin1Char('}'), Qt::SkipEmptyParts)) {
            const int bar = entry.indexOf(QLatin1Char('|'));
            bool ok = false;
            // Text before the first '|' is the number and the rest, including any further '|', is
            // the name; an entry without '|' such as "7" makes an unnamed group 7.
            const int id = (bar < 0 ? entry : entry.left(bar)).toInt(&ok);
            const QString name = bar < 0 ? QString() : entry.mid(bar + 1);
            // A failed parse and a refused number share one warning; groups made here have no
            // zones.
            if (!ok || !newGroup(id, name, nullptr)) {
                qCWarning(lcModel).noquote()
                    << "Zone group" << entry << "has no valid, free number and is skipped";
            }
        }
    }
}

void DetectionZonesGroupManager::join(const DetectionZonesGroupManager* other)
{
    if (other) {
        joinSection(*other);
    }
}

void DetectionZonesGroupManager::joinSection(const SystemSection& other)
{
    // A section of another kind, and this manager itself, are ignored.
    const auto* manager = dynamic_cast<const DetectionZonesGroupManager*>(&other);
    if (!manager || manager == this) {
        return;
    }
    for (const QSharedPointer<DetectionZonesGroup>& group : manager->elements()) {
        // A group whose number is taken here is skipped whole; each copy belongs to this system
        // and resolves its zones here, so a zone already held by a group here stays there.
        if (!contains(group->getGroupId()) && acceptsNumber(group->getGroupId())) {
            enterGroup(QSharedPointer<DetectionZonesGroup>(group->createMemento(getFireAlarmSystem())));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Records

void DetectionZonesGroupManager::enterReadGroups(const QVector<QSharedPointer<DetectionZonesGroup>>& groups)
{
    // The groups read replace the present ones, whose zones are free again first.
    for (const int id : elements().keys()) {
        // keys() returns a list copy, so removeGroup can take groups out of the container during
        // the loop.
        removeGroup(id);
    }
    for (const QSharedPointer<DetectionZonesGroup>& group : groups) {
        const int id = group->getGroupId();
        // Numbers are checked against groups entered earlier in this loop, so if two read groups
        // both have number 4, the first is kept and the second is warned about.
        if (!acceptsNumber(id) || contains(id)) {
            qCWarning(lcModel).noquote()
                << "Zone group" << id << "is not a valid, free zone group number and is skipped";
            continue;
        }
        enterGroup(group);
    }
}

void DetectionZonesGroupManager::writeJson(QJsonObject& obj) const
{
    QJsonObject manager;
    // The manager's version sits in its own object, beside the array of groups.
    Version::toJson(manager);
    QJsonArray groups;
    for (const QSharedPointer<DetectionZonesGroup>& group : elements()) {
        QJsonObject entry;
        group->toJson(entry);
        groups.append(entry);
    }
    manager.insert(JSON_GROUPS, groups);
    obj.insert(JSON_GROUPS_MANAGER, manager);
}

void DetectionZonesGroupManager::readJson(const QJsonObject& obj, DeserializationHelper* helper)
{
    Q_UNUSED(helper)
    const QJsonValue value = obj.value(JSON_GROUPS_MANAGER);
    // A missing or null section leaves the present groups in place, unlike an empty array, which
    // removes them all.
    if (value.isUndefined() || value.isNull()) {
        return;
    }
    if (!value.isObject()) {
        qCWarning(lcModel).noquote() << "The section" << JSON_GROUPS_MANAGER
                                     << "is no object and is not read";
        return;
    }
    const QJsonObject manager = value.toObject();
    Version::fromJson(manager);
    QVector<QSharedPointer<DetectionZonesGroup>> groups;
    // A "zonesGroup" value that is not an array converts to an empty array, so the present groups
    // are then cleared.
    for (const QJsonValue& entry : manager.value(JSON_GROUPS).toArray()) {
        if (!entry.isObject()) {
            qCWarning(lcModel).noquote() << "A zone group that is no object is skipped";
            continue;
        }
        // Each group reads only its pending numbers; enterReadGroups resolves them once all groups
        // are read.
        const QSharedPointer<DetectionZonesGroup> group(new DetectionZonesGroup(getFireAlarmSystem()));
        group->fromJson(entry.toObject());
        groups.append(group);
    }
    enterReadGroups(groups);
}

void DetectionZonesGroupManager::writeStream(QDataStream& out) const
{
    // size() counts the groups written below, so the count matches the records that follow.
    out << START_MARKER << version() << qint32(size());
    for (const QSharedPointer<DetectionZonesGroup>& group : elements()) {
        group->serialize(out);
    }
    out << END_MARKER;
}

void DetectionZonesGroupManager::deserialize(QDataStream& in)
{
    Version read;
    QVector<QSharedPointer<DetectionZonesGroup>> groups;
    // Groups are gathered in a local list and entered only after readFramed returns, so when it
    // leaves by an exception the present groups stay.
    RecordReader::readFramed(in, START_MARKER, END_MARKER, descriptorError(), [&](QDataStream& body) {
        qint32 count = 0;
        body >> read;
        if (!RecordReader::ok(body) || !RecordReader::readCount(body, minRecordSize(), &count)) {
            return;
        }
        // The loop stops at the first bad stream state instead of always reading count records.
        for (qint32 i = 0; i < count && RecordReader::ok(body); ++i) {
            const QSharedPointer<DetectionZonesGroup> group(new DetectionZonesGroup(getFireAlarmSystem()));
            group->deserialize(body);
            groups.append(group);
        }
    });
    setVersion(read);
    enterReadGroups(groups);
}

void DetectionZonesGroupManager::readStream(QDataStream& in)
{
    // Only when the next value is the start marker is deserialize called; otherwise the groups are
    // left unchanged.
    if (RecordReader::nextIsMarker(in, START_MARKER)) {
        deserialize(in);
        return;
    }
    // Earlier writers of this library left the record out: the system then has no zone groups.
}

} // namespace Hardware
