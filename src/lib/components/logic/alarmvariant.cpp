/*
 * Holds one alarm variant's settings and the detection zones it names, and moves them to and from
 * JSON objects and framed binary records. Zones are held weakly in a list, with an address set
 * that keeps each live zone once. A variant that was read, or copied for another system, has no
 * zones, only their numbers in the pending list. Its manager later takes those numbers and turns
 * them into zones through appendZone. Both writers emit the live zone numbers followed by the
 * pending ones, so numbers not yet looked up are not lost when a variant is written again.
 */
#include "alarmvariant.h"

#include "detectionzone.h"
#include <components/records/jsonmembers.h>
#include <components/records/recordreader.h>
#include <components/tree/executionstatus.h>
#include <components/tree/modellogging.h>
#include <components/tree/statusmessage.h>

#include <hardwareenums.h>
#include <qthalmarmaps.h>

#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QtDebug>

#include <algorithm>
#include <limits>

namespace Hardware {

const QString AlarmVariant::JSON_HAS_ZONES_FIELD = QStringLiteral("hasZonesField");

namespace {

// The record layouts: the base variant id grew to 16 bits and the zone list came with 1.2, the zone-list
// flag with 1.3, the outer-zone coincidence with 1.4.
const Version WIDE_BASE_AND_ZONES_SINCE(1, 2);
const Version ZONES_FIELD_SINCE(1, 3);
const Version OUTER_ZONE_COINCIDENCE_SINCE(1, 4);
// Every new variant starts at this version, serialize writes this layout whatever version() holds,
// and fromJson passes it to Version::readFromJson.
const Version CURRENT_VERSION(1, 4);

// Saturates an int into the range of T instead of letting it wrap: clamped<quint8>(300) gives 255,
// clamped<quint8>(-5) gives 0, clamped<qint16>(40000) gives 32767.
template <class T>
T clamped(int value)
{
    return static_cast<T>(qBound<int>(std::numeric_limits<T>::min(), value, std::numeric_limits<T>::max()));
}

} // namespace

// All settings start at zero, with no zones and no pending numbers.
AlarmVariant::AlarmVariant(FireAlarmSystem* system)
    : Version(CURRENT_VERSION)
    , m_system(system)
{
}

AlarmVariant::AlarmVariant(FireAlarmSystem* system, int id, quint16 baseVariantId, quint8 alarmMode,
                           quint8 preAlarm, quint8 personnelAbsentAlarmMode, quint8 mcpAlarmMode,
                           quint8 preReset, qint16 preResetTime, quint8 coincidence, quint8 groupsCoincidence,
                           qint16 coincidenceTime, quint8 interactivity, quint8 advance2Alarm,
                           quint8 editable, quint8 noBlocking, quint8 outerZoneCoincidence,
                           const QString& description, bool hasZonesField, const Zones& zones)
    : Version(CURRENT_VERSION)
    , m_system(system)
    , m_id(id)
    , m_alarmMode(alarmMode)
    , m_preAlarm(preAlarm)
    , m_personnelAbsentAlarmMode(personnelAbsentAlarmMode)
    , m_mcpAlarmMode(mcpAlarmMode)
    , m_preReset(preReset)
    , m_preResetTime(preResetTime)
    , m_coincidence(coincidence)
    , m_groupsCoincidence(groupsCoincidence)
    , m_coincidenceTime(coincidenceTime)
    , m_interactivity(interactivity)
    , m_advance2Alarm(advance2Alarm)
    , m_editable(editable)
    , m_baseVariantId(baseVariantId)
    , m_noBlocking(noBlocking)
    , m_outerZoneCoincidence(outerZoneCoincidence)
    , m_userDescription(description)
    , m_hasZonesField(hasZonesField)
{
    // Goes through setZones so that expired and repeated zones are dropped and m_zoneSet matches
    // m_zones from the start.
    setZones(zones);
}

// m_zones and m_zoneSet are left empty, because weak references to another system's zones must not
// be shared. m_pending gets the live zone numbers followed by the other variant's own pending
// numbers. Zones {4, 7} plus pending {9} become pending {4, 7, 9}, for the target system's manager
// to look up. The version is taken from the other variant, not reset to the current one.
AlarmVariant::AlarmVariant(const AlarmVariant& other, FireAlarmSystem* target)
    : Version(other.version())
    , m_system(target)
    , m_id(other.m_id)
    , m_alarmMode(other.m_alarmMode)
    , m_preAlarm(other.m_preAlarm)
    , m_personnelAbsentAlarmMode(other.m_personnelAbsentAlarmMode)
    , m_mcpAlarmMode(other.m_mcpAlarmMode)
    , m_preReset(other.m_preReset)
    , m_preResetTime(other.m_preResetTime)
    , m_coincidence(other.m_coincidence)
    , m_groupsCoincidence(other.m_groupsCoincidence)
    , m_coincidenceTime(other.m_coincidenceTime)
    , m_interactivity(other.m_interactivity)
    , m_advance2Alarm(other.m_advance2Alarm)
    , m_editable(other.m_editable)
    , m_baseVariantId(other.m_baseVariantId)
    , m_noBlocking(other.m_noBlocking)
    , m_outerZoneCoincidence(other.m_outerZoneCoincidence)
    , m_userDescription(other.m_userDescription)
    , m_hasZonesField(other.m_hasZonesField)
    , m_pending(other.getDetectionZones() + other.m_pending)
{
}

AlarmVariant::~AlarmVariant() = default;

// A null target keeps this variant's own system. The caller owns the returned object.
AlarmVariant* AlarmVariant::createMemento(FireAlarmSystem* target) const
{
    return new AlarmVariant(*this, target ? target : m_system);
}

// Zones that have expired are skipped, so the result can be shorter than m_zones. The reserve is
// only an upper bound.
QVector<int> AlarmVariant::getDetectionZones() const
{
    QVector<int> numbers;
    numbers.reserve(m_zones.size());
    for (const QWeakPointer<DetectionZone>& zone : m_zones) {
        if (const QSharedPointer<DetectionZone> strong = zone.toStrongRef()) {
            numbers.append(strong->getId());
        }
    }
    return numbers;
}

// Both containers are cleared together, and each zone then passes through appendZone. An empty
// list leaves the variant with no zones. The pending numbers are not touched.
void AlarmVariant::setZones(const Zones& zones)
{
    m_zones.clear();
    m_zoneSet.clear();
    for (const QWeakPointer<DetectionZone>& zone : zones) {
        appendZone(zone);
    }
}

void AlarmVariant::appendZone(const QWeakPointer<DetectionZone>& zone)
{
    // An expired zone is never stored.
    const QSharedPointer<DetectionZone> strong = zone.toStrongRef();
    if (!strong) {
        return;
    }
    if (m_zoneSet.contains(strong.data())) {
        // Either the zone is named already, or a zone that is gone had its address: drop the gone ones.
        m_zones.erase(std::remove_if(m_zones.begin(), m_zones.end(),
                                     [](const QWeakPointer<DetectionZone>& entry) { return entry.isNull(); }),
                      m_zones.end());
        // The set is rebuilt from the entries that survived the pruning, so it again holds exactly
        // the live addresses.
        m_zoneSet.clear();
        for (const QWeakPointer<DetectionZone>& entry : qAsConst(m_zones)) {
            m_zoneSet.insert(entry.toStrongRef().data());
        }
        if (m_zoneSet.contains(strong.data())) {
            return;
        }
    }
    // The weak reference is stored, not the strong one, so the variant does not keep a deleted
    // zone alive.
    m_zones.append(zone);
    m_zoneSet.insert(strong.data());
}

// Only these settings can be changed after creation. Alarm mode, coincidences, base and
// editability keep their values. The zones are replaced as a whole.
void AlarmVariant::update(quint8 mcpAlarmMode, qint16 preResetTime, qint16 coincidenceTime, quint8 noBlocking,
                          quint8 outerZoneCoincidence, const QString& description, const Zones& zones)
{
    m_mcpAlarmMode = mcpAlarmMode;
    m_preResetTime = preResetTime;
    m_coincidenceTime = coincidenceTime;
    m_noBlocking = noBlocking;
    m_outerZoneCoincidence = outerZoneCoincidence;
    m_userDescription = description;
    setZones(zones);
}

// The swap leaves m_pending empty, so each number is handed out to be looked up once only.
QVector<int> AlarmVariant::takePendingZoneNumbers()
{
    QVector<int> pending;
    pending.swap(m_pending);
    return pending;
}

// ---------------------------------------------------------------------------------------------------------
// Records

void AlarmVariant::toJson(QJsonObject& obj) const
{
    // Without the maps nothing at all is written, not even the version, and obj is left as it was.
    const QtHalmarMaps* maps = QtHalmarMaps::instance();
    if (!maps) {
        qCCritical(lcModel) << "Instance of qtHalmarMaps is NULL";
        return;
    }
    Version::toJson(obj);
    obj.insert(maps->getJsonName(JsonVariantId), m_id);
    obj.insert(maps->getJsonName(JsonVariantAlarmMode), m_alarmMode);
    obj.insert(maps->getJsonName(JsonVariantPreAlarm), m_preAlarm);
    obj.insert(maps->getJsonName(JsonVariantPersonnelAbsentAlarmMode), m_personnelAbsentAlarmMode);
    obj.insert(maps->getJsonName(JsonVariantCallPointAlarmMode), m_mcpAlarmMode);
    obj.insert(maps->getJsonName(JsonVariantPreReset), m_preReset);
    obj.insert(maps->getJsonName(JsonVariantPreResetTime), m_preResetTime);
    obj.insert(maps->getJsonName(JsonVariantCoincidence), m_coincidence);
    obj.insert(maps->getJsonName(JsonVariantGroupsCoincidence), m_groupsCoincidence);
    obj.insert(maps->getJsonName(JsonVariantCoincidenceTime), m_coincidenceTime);
    obj.insert(maps->getJsonName(JsonVariantInteractivity), m_interactivity);
    obj.insert(maps->getJsonName(JsonVariantSecondStageAcceleration), m_advance2Alarm);
    obj.insert(maps->getJsonName(JsonVariantEditable), m_editable);
    obj.insert(maps->getJsonName(JsonVariantBaseId), m_baseVariantId);
    obj.insert(maps->getJsonName(JsonVariantNoBlocking), m_noBlocking);
    obj.insert(maps->getJsonName(JsonVariantOuterZoneCoincidence), m_outerZoneCoincidence);
    obj.insert(maps->getJsonName(JsonVariantUserDescription), m_userDescription);
    // This key is fixed here and is not looked up through the maps.
    obj.insert(JSON_HAS_ZONES_FIELD, m_hasZonesField);
    QJsonArray zones;
    // Live zones come first and pending numbers after them, matching the order that serialize
    // writes.
    for (const int number : getDetectionZones() + m_pending) {
        zones.append(number);
    }
    obj.insert(maps->getJsonName(JsonVariantZones), zones);
}

void AlarmVariant::fromJson(const QJsonObject& obj, DeserializationHelper* helper)
{
    Q_UNUSED(helper)
    const QtHalmarMaps* maps = QtHalmarMaps::instance();
    if (!maps) {
        qCCritical(lcModel) << "Instance of qtHalmar is NULL";
        return;
    }
    const JsonMembers members(obj, QStringLiteral("an alarm variant"));
    // Every numeric member is read with 0 as the fallback.
    const auto number = [&](JsonKey key) { return members.integer(maps->getJsonName(key), 0); };
    // The version is read first, because whether the outer-zone coincidence is read depends on it.
    setVersion(Version::readFromJson(obj, CURRENT_VERSION));
    // The id is an int and is taken as it is, without clamping.
    m_id = number(JsonVariantId);
    m_alarmMode = clamped<quint8>(number(JsonVariantAlarmMode));
    m_preAlarm = clamped<quint8>(number(JsonVariantPreAlarm));
    m_personnelAbsentAlarmMode = clamped<quint8>(number(JsonVariantPersonnelAbsentAlarmMode));
    m_mcpAlarmMode = clamped<quint8>(number(JsonVariantCallPointAlarmMode));
    m_preReset = clamped<quint8>(number(JsonVariantPreReset));
    m_preResetTime = clamped<qint16>(number(JsonVariantPreResetTime));
    m_coincidence = clamped<quint8>(number(JsonVariantCoincidence));
    m_groupsCoincidence = clamped<quint8>(number(JsonVariantGroupsCoincidence));
    m_coincidenceTime = clamped<qint16>(number(JsonVariantCoincidenceTime));
    m_interactivity = clamped<quint8>(number(JsonVariantInteractivity));
    m_advance2Alarm = clamped<quint8>(number(JsonVariantSecondStageAcceleration));
    m_editable = clamped<quint8>(number(JsonVariantEditable));
    m_baseVariantId = clamped<quint16>(number(JsonVariantBaseId));
    m_noBlocking = clamped<quint8>(number(JsonVariantNoBlocking));
    // Older variants have no outer-zone coincidence, whatever the object holds.
    m_outerZoneCoincidence = version() >= OUTER_ZONE_COINCIDENCE_SINCE
                                 ? clamped<quint8>(number(JsonVariantOuterZoneCoincidence))
                                 : 0;
    m_userDescription = members.text(maps->getJsonName(JsonVariantUserDescription));
    m_hasZonesField = members.flag(JSON_HAS_ZONES_FIELD, false);
    // Zones from before are dropped. The numbers read below stay pending until the manager looks
    // them up.
    setZones(Zones());
    m_pending.clear();
    for (const QJsonValue& value : members.array(maps->getJsonName(JsonVariantZones))) {
        // Only whole numbers are kept: 3 is kept, while 3.5 or the string "3" is skipped with a
        // warning.
        if (value.isDouble() && value.toDouble() == value.toInt()) {
            m_pending.append(value.toInt());
        } else {
            qCWarning(lcModel).noquote()
                << "Alarm variant" << m_id << "names a zone that is no number; it is skipped";
        }
    }
}

void AlarmVariant::serialize(QDataStream& out) const
{
    // The zone count written below is the size of this combined list.
    const QVector<int> numbers = getDetectionZones() + m_pending;
    // The field order must match the 1.4 branch of deserialize exactly, since the reader has no
    // field names to go by.
    out << START_MARKER << CURRENT_VERSION << qint32(m_id) << m_alarmMode << m_preAlarm
        << m_personnelAbsentAlarmMode << m_mcpAlarmMode << m_preReset << m_preResetTime << m_coincidence
        << m_groupsCoincidence << m_coincidenceTime << m_interactivity << m_advance2Alarm << m_editable
        << m_baseVariantId << m_noBlocking << m_outerZoneCoincidence << m_userDescription << m_hasZonesField
        << qint32(numbers.size());
    for (const int number : numbers) {
        out << qint32(number);
    }
    out << END_MARKER;
}

void AlarmVariant::deserialize(QDataStream& in)
{
    // Fields are read into a scratch variant and copied over only after readFramed returns. A
    // throw from the framed read therefore leaves this variant unchanged.
    AlarmVariant read(m_system);
    Version stored;
    qint32 id = 0;
    QVector<int> numbers;
    RecordReader::readFramed(
        in, START_MARKER, END_MARKER, StatusMessage::AlarmVariantDescriptorError, [&](QDataStream& body) {
            body >> stored >> id >> read.m_alarmMode >> read.m_preAlarm >> read.m_personnelAbsentAlarmMode >>
                read.m_mcpAlarmMode >> read.m_preReset >> read.m_preResetTime >> read.m_coincidence >>
                read.m_groupsCoincidence >> read.m_coincidenceTime >> read.m_interactivity >>
                read.m_advance2Alarm >> read.m_editable;
            // From 1.2 on the base id has 16 bits. Older records hold one byte, which is widened
            // here.
            if (stored >= WIDE_BASE_AND_ZONES_SINCE) {
                body >> read.m_baseVariantId;
            } else {
                quint8 base = 0;
                body >> base;
                read.m_baseVariantId = base;
            }
            body >> read.m_noBlocking;
            // Records older than 1.4 have no outer-zone coincidence, so it stays 0 from the
            // scratch variant. Likewise, records older than 1.3 leave the zone-list flag false.
            if (stored >= OUTER_ZONE_COINCIDENCE_SINCE) {
                body >> read.m_outerZoneCoincidence;
            }
            body >> read.m_userDescription;
            if (stored >= ZONES_FIELD_SINCE) {
                body >> read.m_hasZonesField;
            }
            if (stored >= WIDE_BASE_AND_ZONES_SINCE) {
                qint32 count = 0;
                // Before any number is read, the stream state and the count are checked, with four
                // bytes as the size of each element. If either check fails, the body stops here
                // without reading numbers.
                if (!RecordReader::ok(body) || !RecordReader::readCount(body, sizeof(qint32), &count)) {
                    return;
                }
                for (qint32 i = 0; i < count; ++i) {
                    qint32 number = 0;
                    body >> number;
                    numbers.append(number);
                }
            }
            // The stream state is checked once more after the last field of the record.
            RecordReader::ok(body);
        });
    // The stored version is kept, so version() reflects the record's layout even though serialize
    // writes the current one.
    setVersion(stored);
    m_id = id;
    m_alarmMode = read.m_alarmMode;
    m_preAlarm = read.m_preAlarm;
    m_personnelAbsentAlarmMode = read.m_personnelAbsentAlarmMode;
    m_mcpAlarmMode = read.m_mcpAlarmMode;
    m_preReset = read.m_preReset;
    m_preResetTime = read.m_preResetTime;
    m_coincidence = read.m_coincidence;
    m_groupsCoincidence = read.m_groupsCoincidence;
    m_coincidenceTime = read.m_coincidenceTime;
    m_interactivity = read.m_interactivity;
    m_advance2Alarm = read.m_advance2Alarm;
    m_editable = read.m_editable;
    m_baseVariantId = read.m_baseVariantId;
    m_noBlocking = read.m_noBlocking;
    m_outerZoneCoincidence = read.m_outerZoneCoincidence;
    m_userDescription = read.m_userDescription;
    m_hasZonesField = read.m_hasZonesField;
    // Zones are cleared and the numbers read wait in m_pending for the manager to resolve.
    setZones(Zones());
    m_pending = numbers;
}

} // namespace Hardware
