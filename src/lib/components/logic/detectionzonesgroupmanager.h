#pragma once

#include "detectionzonesgroup.h"
#include "numberedmanager.h"

#include <version.h>

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <QWeakPointer>

class QDataStream;
class QJsonObject;

namespace Hardware {

class DetectionZone;
class FireAlarmSystem;

// Owns the zone groups of one system, ordered by number (1 .. the system's number of zone groups). Each
// group gets its own weak pointer right after it is made, which it hands to its member zones.
//
// Reading and joining never put a zone into two groups: the first group that claims a zone keeps it, a
// later claim is skipped with a warning. Editing (newGroup, updateGroup) moves a zone that another group
// holds.
class DetectionZonesGroupManager : public Version, public NumberedManager<DetectionZonesGroup>
{
public:
    using Zones = DetectionZonesGroup::Zones;
    using Groups = Elements;

    static const QString JSON_GROUPS_MANAGER; // "zonesGroupManager"
    static const QString JSON_GROUPS;         // "zonesGroup"
    // Binary record of the manager.
    static constexpr quint16 START_MARKER = 0xDD11;
    static constexpr quint16 END_MARKER = 0xDD22;

    explicit DetectionZonesGroupManager(FireAlarmSystem* system);
    // A copy for target, whose zones exist already: each group lists target's zones of the same numbers.
    DetectionZonesGroupManager(const DetectionZonesGroupManager& other, FireAlarmSystem* target);
    ~DetectionZonesGroupManager() override;
    DetectionZonesGroupManager(const DetectionZonesGroupManager&) = delete;
    DetectionZonesGroupManager& operator=(const DetectionZonesGroupManager&) = delete;

    DetectionZonesGroupManager* createMemento(FireAlarmSystem* target) const;

    const Groups& getAllGroupsMap() const { return elements(); }
    QList<QSharedPointer<DetectionZonesGroup>> getAllGroups() const { return elements().values(); }
    QList<int> getDetectionZonesGroupKeys() const { return elements().keys(); }
    bool containsGroup(int id) const { return contains(id); }
    DetectionZonesGroup* getGroup(int id) const { return element(id); }
    DetectionZonesGroup* getDetectionZonesGroup(int id) const { return element(id); }
    QSharedPointer<DetectionZonesGroup> getDetectionZonesGroupQsp(int id) const { return elementQsp(id); }
    // The highest group number of the system.
    int maxNumber() const override;

    // A new group of id with zones (zones of other groups move here). Null when id is taken or not a
    // group number.
    DetectionZonesGroup* newGroup(const int& id, const QString& name, Zones* zones);
    // Renames the group and makes zones its members. False for an absent group.
    bool updateGroup(int id, const QString& name, const Zones& zones);
    // The group's zones lose their link. False for an absent group.
    bool removeGroup(int id);
    // False when oldId is absent, newId taken or not a group number.
    bool changeGroupId(int oldId, int newId);

    // "{1|North}{2|South}": every group in ascending number.
    QString getKorvanGroupValue() const;
    // Adds the groups of that form (without zones); pieces without a valid, free number are skipped with a
    // warning.
    void setDetectionZonesGroupFromKorvanValue(const QString& text);

    // Adds copies of the groups of other whose numbers this manager lacks, with this system's zones of the
    // same numbers; zones that a group here holds already stay there.
    void join(const DetectionZonesGroupManager* other);

    // "zonesGroupManager": {version, "zonesGroup": [groups]}.
    void toJson(QJsonObject& obj) const { writeJson(obj); }
    // Replaces the groups by those of obj; zones that do not exist are left out.
    void fromJson(const QJsonObject& obj) { readJson(obj, nullptr); }
    // int16 0xDD11, version, int32 group count, the group records, int16 0xDD22.
    void serialize(QDataStream& out) const { writeStream(out); }
    // Throws InvalidStartDescriptor / InvalidEndDescriptor (note 15) on a wrong marker and FileReadError on
    // a damaged record; nothing changes then.
    void deserialize(QDataStream& in);

    // ---- Section of the system ----
    SystemSection* copySection(FireAlarmSystem* target) const override { return createMemento(target); }
    void joinSection(const SystemSection& other) override;
    void writeJson(QJsonObject& obj) const override;
    void readJson(const QJsonObject& obj, DeserializationHelper* helper) override;
    void writeStream(QDataStream& out) const override;
    // Files written before this library wrote zone groups hold no record: the section is then left empty.
    void readStream(QDataStream& in) override;

protected:
    QString jsonKey() const override { return JSON_GROUPS_MANAGER; }
    qint32 minRecordSize() const override { return DetectionZonesGroup::MIN_RECORD_SIZE; }
    StatusMessage::Id descriptorError() const override
    {
        return StatusMessage::DetectionZonesGroupManagerDescriptorError;
    }
    const char* elementKind() const override { return "Zone group"; }
    const char* numberKind() const override { return "zone group number"; }

private:
    // Enters a group under its number with its own weak pointer; its pending zone numbers become members
    // (zones that are gone or held by another group are skipped with a warning).
    void enterGroup(const QSharedPointer<DetectionZonesGroup>& group);
    // Replaces the groups by those read; invalid or repeated numbers are skipped with a warning.
    void enterReadGroups(const QVector<QSharedPointer<DetectionZonesGroup>>& groups);
};

} // namespace Hardware
