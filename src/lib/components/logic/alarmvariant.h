#pragma once

#include <version.h>

#include <QSet>
#include <QString>
#include <QVector>
#include <QWeakPointer>

class QDataStream;
class QJsonObject;

namespace Hardware {

class DeserializationHelper;
class DetectionZone;
class FireAlarmSystem;

// One alarm variant: the rules by which the panel turns a fire signal from a detection zone into an alarm
// (one or two stages, pre-alarm, pre-reset, coincidences, interactivity, acceleration of the second stage,
// the modes for call points and for the time personnel is absent). The mode codes are the panel's own.
//
// A variant whose base-variant marker carries a zone list names zones; it holds them weakly. A variant
// read from a project or copied knows its zones by number (pendingZoneNumbers) until its manager finds
// them among the system's zones.
class AlarmVariant : public Version
{
public:
    using Zones = QVector<QWeakPointer<DetectionZone>>;

    // Binary record markers.
    static constexpr quint16 START_MARKER = 0x6666;
    static constexpr quint16 END_MARKER = 0x9999;
    // The JSON key of the zone-list flag.
    static const QString JSON_HAS_ZONES_FIELD; // "hasZonesField"
    // The smallest binary record (the oldest layout, with an empty description).
    static constexpr qint32 MIN_RECORD_SIZE = 31;

    explicit AlarmVariant(FireAlarmSystem* system = nullptr);
    AlarmVariant(FireAlarmSystem* system, int id, quint16 baseVariantId, quint8 alarmMode, quint8 preAlarm,
                 quint8 personnelAbsentAlarmMode, quint8 mcpAlarmMode, quint8 preReset, qint16 preResetTime,
                 quint8 coincidence, quint8 groupsCoincidence, qint16 coincidenceTime, quint8 interactivity,
                 quint8 advance2Alarm, quint8 editable, quint8 noBlocking, quint8 outerZoneCoincidence,
                 const QString& description, bool hasZonesField, const Zones& zones);
    // A copy for target: the zones are named by number, for target's manager to find.
    AlarmVariant(const AlarmVariant& other, FireAlarmSystem* target);
    virtual ~AlarmVariant();
    AlarmVariant& operator=(const AlarmVariant&) = delete;

    AlarmVariant* createMemento(FireAlarmSystem* target = nullptr) const;

    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    quint8 getAlarmMode() const { return m_alarmMode; }
    quint8 getPreAlarm() const { return m_preAlarm; }
    quint8 getPersonelAbsentAlarmMode() const { return m_personnelAbsentAlarmMode; }
    quint8 getMcpAlarmMode() const { return m_mcpAlarmMode; }
    quint8 getPreReset() const { return m_preReset; }
    qint16 getPreResetTime() const { return m_preResetTime; }
    quint8 getCoincidence() const { return m_coincidence; }
    quint8 getGroupsCoincidence() const { return m_groupsCoincidence; }
    qint16 getCoincidenceTime() const { return m_coincidenceTime; }
    quint8 getInteractivity() const { return m_interactivity; }
    quint8 getAdvance2Alarm() const { return m_advance2Alarm; }
    quint8 getEditable() const { return m_editable; }
    quint16 getBaseVariantId() const { return m_baseVariantId; }
    quint8 getNoBlocking() const { return m_noBlocking; }
    quint8 getOuterZoneCoincidence() const { return m_outerZoneCoincidence; }
    const QString& getUserDescription() const { return m_userDescription; }
    void setUserDescription(const QString& text) { m_userDescription = text; }
    bool hasZonesField() const { return m_hasZonesField; }
    bool hasGroupsCoincidence() const { return m_coincidence + m_groupsCoincidence == 2; }

    // The numbers of the live zones, in the order they were named.
    QVector<int> getDetectionZones() const;
    const Zones& zones() const { return m_zones; }
    void setZones(const Zones& zones);
    // A zone named already stays once.
    void appendZone(const QWeakPointer<DetectionZone>& zone);

    void update(quint8 mcpAlarmMode, qint16 preResetTime, qint16 coincidenceTime, quint8 noBlocking,
                quint8 outerZoneCoincidence, const QString& description, const Zones& zones);

    // Zone numbers read or copied, not yet looked up.
    QVector<int> takePendingZoneNumbers();
    const QVector<int>& pendingZoneNumbers() const { return m_pending; }

    void toJson(QJsonObject& obj) const;
    // The zone numbers are kept pending (see AlarmVariantsManager, which finds the zones).
    void fromJson(const QJsonObject& obj, DeserializationHelper* helper = nullptr);
    void serialize(QDataStream& out) const;
    // Reads the record by its own version (1.0 .. 1.4). A wrong marker throws InvalidStartDescriptor or
    // InvalidEndDescriptor (note 2), a damaged record FileReadError; nothing changes then.
    void deserialize(QDataStream& in);

private:
    FireAlarmSystem* m_system;
    int m_id = 0;
    quint8 m_alarmMode = 0;
    quint8 m_preAlarm = 0;
    quint8 m_personnelAbsentAlarmMode = 0;
    quint8 m_mcpAlarmMode = 0;
    quint8 m_preReset = 0;
    qint16 m_preResetTime = 0;
    quint8 m_coincidence = 0;
    quint8 m_groupsCoincidence = 0;
    qint16 m_coincidenceTime = 0;
    quint8 m_interactivity = 0;
    quint8 m_advance2Alarm = 0;
    quint8 m_editable = 0;
    quint16 m_baseVariantId = 0;
    quint8 m_noBlocking = 0;
    quint8 m_outerZoneCoincidence = 0;
    QString m_userDescription;
    bool m_hasZonesField = false;
    Zones m_zones;
    // the addresses of m_zones, to keep each zone once without a search
    QSet<const DetectionZone*> m_zoneSet;
    QVector<int> m_pending;
};

} // namespace Hardware
