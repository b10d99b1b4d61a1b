/*
 * Keeps a zone group's member zones in a hash keyed by zone address, with weak pointers as values,
 * so a destroyed zone drops out of every listing that resolves them. Membership is two-sided:
 * appending sets the zone's group link to the group's own weak pointer, and removing or
 * reassigning clears that link only while it still points at this group. The read paths (fromJson,
 * deserialize, createMemento) fill only the pending number list, which the owning manager later
 * takes and resolves to zones of its system. JSON and binary output list the live members' numbers
 * in ascending order.
 */
#include "detectionzonesgroup.h"

#include "detectionzone.h"
#include "detectionzonesmanager.h"
#include <components/records/jsonmembers.h>
#include <components/records/recordreader.h>
#include <components/system/firealarmsystem.h>
#include <components/tree/modellogging.h>

#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QtDebug>

#include <algorithm>

namespace Hardware {

const QString DetectionZonesGroup::JSON_ID = QStringLiteral("id");
const QString DetectionZonesGroup::JSON_NAME = QStringLiteral("userDescr");
const QString DetectionZonesGroup::JSON_DETZONES = QStringLiteral("detectionZones");

DetectionZonesGroup::DetectionZonesGroup(FireAlarmSystem* system, const QString& name)
    : Version(1, 0)
    , m_system(system)
    , m_name(name)
{
}

DetectionZonesGroup::DetectionZonesGroup(const DetectionZonesGroup* other)
    : Version(other ? other->version() : Version(1, 0))
    , m_system(other ? other->m_system : nullptr)
    , m_id(other ? other->m_id : 0)
    , m_name(other ? other->m_name : QString())
{
}

DetectionZonesGroup::~DetectionZonesGroup() = default;

DetectionZonesGroup* DetectionZonesGroup::createMemento(FireAlarmSystem* target) const
{
    auto* copy = new DetectionZonesGroup(this);
    // The system is replaced after the copy is made, so the memento belongs to target rather than
    // to this group's system.
    copy->m_system = target;
    // The copy names its zones by number; its manager finds them in target.
    copy->m_pending = getDetectionZoneNumbers();
    return copy;
}

DetectionZonesGroup::Zones DetectionZonesGroup::getDetectionZones() const
{
    // Expired weak pointers are skipped here but stay in m_zones until a removal or reassignment
    // takes them out.
    QVector<QSharedPointer<DetectionZone>> live;
    live.reserve(m_zones.size());
    for (const QWeakPointer<DetectionZone>& zone : m_zones) {
        if (const QSharedPointer<DetectionZone> strong = zone.toStrongRef()) {
            live.append(strong);
        }
    }
    // The hash order is arbitrary, so the live zones are sorted by zone number: members numbered
    // 7, 2 and 5 come out as 2, 5, 7.
    std::sort(live.begin(), live.end(),
              [](const QSharedPointer<DetectionZone>& a, const QSharedPointer<DetectionZone>& b) {
                  return a->getId() < b->getId();
              });
    Zones zones;
    zones.reserve(live.size());
    for (const QSharedPointer<DetectionZone>& zone : qAsConst(live)) {
        zones.append(zone);
    }
    return zones;
}

QVector<int> DetectionZonesGroup::getDetectionZoneNumbers() const
{
    QVector<int> numbers;
    for (const QWeakPointer<DetectionZone>& zone : getDetectionZones()) {
        numbers.append(zone.toStrongRef()->getId());
    }
    return numbers;
}

bool DetectionZonesGroup::containsZone(const DetectionZone* zone) const
{
    // Comparing the resolved pointer makes a stale entry count as absent: when a zone is destroyed
    // its weak pointer resolves to null, which never equals zone. A null zone is also false.
    const auto it = m_zones.constFind(zone);
    return zone && it != m_zones.cend() && it.value().toStrongRef().data() == zone;
}

void DetectionZonesGroup::dropMember(const DetectionZone* zone)
{
    // Called by the group that a zone moves to, which overwrites the zone's link right afterwards.
    m_zones.remove(zone);
}

void DetectionZonesGroup::assignDetectionZones(const Zones& zones)
{
    // Links are cleared only where they still point here, so a member that already moved to
    // another group keeps its new link.
    for (const QWeakPointer<DetectionZone>& member : qAsConst(m_zones)) {
        const QSharedPointer<DetectionZone> strong = member.toStrongRef();
        if (strong && strong->getDetectionZonesGroup() == this) {
            strong->clearDetectionZonesGroup();
        }
    }
    m_zones.clear();
    // The hash is keyed by zone, so a zone listed twice becomes one member, and a zone held by
    // another group moves here.
    appendDetectionZones(&zones);
}

bool DetectionZonesGroup::appendDetectionZone(const QWeakPointer<DetectionZone>& zone)
{
    const QSharedPointer<DetectionZone> strong = zone.toStrongRef();
    // Without m_self the zone could not be linked back, so nothing is added; the manager's
    // enterGroup sets m_self before it appends any zones.
    if (!strong || m_self.isNull()) {
        return false;
    }
    if (!containsZone(strong.data())) {
        // A zone is in at most one group: it leaves the group that holds it.
        DetectionZonesGroup* previous = strong->getDetectionZonesGroup();
        if (previous && previous != this) {
            previous->dropMember(strong.data());
        }
        m_zones.insert(strong.data(), zone);
    }
    // The link is set even for a zone that was already a member, so appending it again restores a
    // link that was cleared elsewhere.
    strong->setDetectionZonesGroup(m_self);
    return true;
}

void DetectionZonesGroup::appendDetectionZones(const Zones* zones)
{
    if (!zones) {
        return;
    }
    for (const QWeakPointer<DetectionZone>& zone : *zones) {
        appendDetectionZone(zone);
    }
}

void DetectionZonesGroup::removeDetectionZone(const QWeakPointer<DetectionZone>& zone)
{
    const QSharedPointer<DetectionZone> strong = zone.toStrongRef();
    // A zone that is gone or is not a member leaves the group unchanged.
    if (!strong || !containsZone(strong.data())) {
        return;
    }
    if (strong->getDetectionZonesGroup() == this) {
        strong->clearDetectionZonesGroup();
    }
    dropMember(strong.data());
}

QVector<int> DetectionZonesGroup::takePendingZoneNumbers()
{
    QVector<int> pending;
    // Swapping hands out the list and leaves m_pending empty, so a second call returns nothing and
    // the numbers are resolved only once.
    pending.swap(m_pending);
    return pending;
}

void DetectionZonesGroup::toJson(QJsonObject& obj) const
{
    // Zone numbers come from the live members, so numbers that are still pending are not written.
    Version::toJson(obj);
    obj.insert(JSON_ID, m_id);
    obj.insert(JSON_NAME, m_name);
    QJsonArray zones;
    for (const int number : getDetectionZoneNumbers()) {
        zones.append(number);
    }
    obj.insert(JSON_DETZONES, zones);
}

void DetectionZonesGroup::fromJson(const QJsonObject& obj)
{
    const JsonMembers members(obj, QStringLiteral("a zone group"));
    setVersion(Version::readFromJson(obj, version()));
    m_id = members.integer(JSON_ID, 0);
    m_name = members.text(JSON_NAME);
    // Earlier pending numbers are dropped; members already in m_zones are left as they are.
    m_pending.clear();
    for (const QJsonValue& value : members.array(JSON_DETZONES)) {
        // Only whole numbers are kept: 4 passes, while 4.5, a string or null fails the test and is
        // logged and skipped.
        if (value.isDouble() && value.toDouble() == value.toInt()) {
            m_pending.append(value.toInt());
        } else {
            qCWarning(lcModel).noquote()
                << "Zone group" << m_id << "names a zone that is no number; it is skipped";
        }
    }
}

void DetectionZonesGroup::serialize(QDataStream& out) const
{
    // The count is that of the live members, and their numbers follow in ascending order, in the
    // layout that deserialize reads.
    const QVector<int> numbers = getDetectionZoneNumbers();
    out << qint32(m_id) << m_name << qint32(numbers.size());
    for (const int number : numbers) {
        out << qint32(number);
    }
}

void DetectionZonesGroup::deserialize(QDataStream& in)
{
    qint32 id = 0;
    QString name;
    qint32 count = 0;
    in >> id >> name;
    // A failed read of the id or name, or a count that RecordReader::readCount refuses, returns
    // before any field changes.
    if (!RecordReader::ok(in) || !RecordReader::readCount(in, sizeof(qint32), &count)) {
        return;
    }
    QVector<int> numbers;
    for (qint32 i = 0; i < count; ++i) {
        qint32 number = 0;
        in >> number;
        numbers.append(number);
    }
    // Fields are assigned only after the whole record has read well, so a damaged record leaves
    // the group as it was.
    if (!RecordReader::ok(in)) {
        return;
    }
    m_id = id;
    m_name = name;
    m_pending = numbers;
}

} // namespace Hardware
