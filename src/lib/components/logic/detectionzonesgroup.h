#pragma once

#include <version.h>

#include <QHash>
#include <QString>
#include <QVector>
#include <QWeakPointer>

class QDataStream;
class QJsonObject;

namespace Hardware {

class DetectionZone;
class FireAlarmSystem;

// A numbered, named set of detection zones that the panel treats together. A zone belongs to at most one
// group: the group holds its zones weakly and every member zone holds the group weakly
// (DetectionZone::setDetectionZonesGroup). Adding a zone that another group holds moves it here, so no
// zone is ever listed by two groups.
//
// A group that was read from a project knows its zones by number only (pendingZoneNumbers) until its
// manager finds them among the system's zones.
class DetectionZonesGroup : public Version
{
public:
    using Zones = QVector<QWeakPointer<DetectionZone>>;

    static const QString JSON_ID;       // "id"
    static const QString JSON_NAME;     // "userDescr"
    static const QString JSON_DETZONES; // "detectionZones"

    explicit DetectionZonesGroup(FireAlarmSystem* system = nullptr, const QString& name = QString());
    // A copy of other's number and name, without zones (the copy's manager gives it the zones of its own
    // system).
    explicit DetectionZonesGroup(const DetectionZonesGroup* other);
    virtual ~DetectionZonesGroup();
    DetectionZonesGroup(const DetectionZonesGroup&) = delete;
    DetectionZonesGroup& operator=(const DetectionZonesGroup&) = delete;

    // A copy for target, with the zones of target that have the numbers of this group's zones.
    DetectionZonesGroup* createMemento(FireAlarmSystem* target) const;

    int getGroupId() const { return m_id; }
    void setGroupID(int id) { m_id = id; }
    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    const QString& getGroupName() const { return m_name; }
    void setGroupName(const QString& name) { m_name = name; }
    void changeDescription(const QString& name) { m_name = name; }

    // The weak pointer the manager owns this group by; handed to member zones.
    void setMyWeakPointer(const QWeakPointer<DetectionZonesGroup>& self) { m_self = self; }
    const QWeakPointer<DetectionZonesGroup>& getMyWeakPointer() const { return m_self; }

    // The live member zones in ascending zone number.
    Zones getDetectionZones() const;
    QVector<int> getDetectionZoneNumbers() const;
    bool containsZone(const DetectionZone* zone) const;

    // Every current member leaves (its group link is cleared), then zones become the members.
    void assignDetectionZones(const Zones& zones);
    // A zone already here stays once; a zone of another group leaves that group first. False for a zone
    // that is gone, or when this group has no weak pointer of its own yet.
    bool appendDetectionZone(const QWeakPointer<DetectionZone>& zone);
    void appendDetectionZones(const Zones* zones);
    // The zone's group link is cleared and the zone leaves the members.
    void removeDetectionZone(const QWeakPointer<DetectionZone>& zone);

    // Zone numbers read from a project, not yet looked up.
    const QVector<int>& pendingZoneNumbers() const { return m_pending; }
    QVector<int> takePendingZoneNumbers();

    // {"verMajor", "verMinor", "id", "userDescr", "detectionZones": [zone numbers]}.
    void toJson(QJsonObject& obj) const;
    // Reads number, name and the zone numbers (kept pending); members are not changed.
    void fromJson(const QJsonObject& obj);
    // int32 id, QString name, int32 zone count, int32 per zone number.
    void serialize(QDataStream& out) const;
    // Marks the stream (RecordReader) when the record is damaged; nothing changes then.
    void deserialize(QDataStream& in);
    // The smallest binary record of a group.
    static constexpr qint32 MIN_RECORD_SIZE = 4 + 4 + 4;

private:
    // Takes zone out of the members without touching its link.
    void dropMember(const DetectionZone* zone);

    FireAlarmSystem* m_system;
    int m_id = 0;
    QString m_name;
    QWeakPointer<DetectionZonesGroup> m_self;
    // zone -> the zone, weakly; a zone that is gone stays until it is looked at
    QHash<const DetectionZone*, QWeakPointer<DetectionZone>> m_zones;
    QVector<int> m_pending;
};

} // namespace Hardware
