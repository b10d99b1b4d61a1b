#pragma once

#include "detectionzone.h"
#include "numberedmanager.h"

#include <version.h>

#include <componenttype.h>

#include <QMap>
#include <QMultiHash>
#include <QSharedPointer>
#include <QString>
#include <QVector>

class QDataStream;
class QJsonObject;
class QtHalmarConfig;

namespace ComponentsData {
class ConfigurationMap;
} // namespace ComponentsData

namespace Hardware {

class AbstractComponent;
class FireAlarmSystem;

// Owns the detection zones of one system, ordered by number, and the index of their descriptions. It is
// the only way components join or leave a zone: the capacity of a zone for each kind of member comes
// from the system's limits.
//
// Members are addressable detectors (line elements, catalogue part 176) and ports (part 112); both take
// part through DetectionZoneInterface.
class DetectionZonesManager : public Version, public NumberedManager<DetectionZone>
{
public:
    using Zones = Elements;
    using Members = DetectionZone::Members;
    using Symbol = ComponentsData::ComponentType::Symbol;

    static const QString JSON_DETECTION_ZONES; // "detectionZones"

    explicit DetectionZonesManager(FireAlarmSystem* system);
    // A copy for target: every zone copied for target (see DetectionZone).
    DetectionZonesManager(const DetectionZonesManager& other, FireAlarmSystem* target);
    ~DetectionZonesManager() override;
    DetectionZonesManager(const DetectionZonesManager&) = delete;
    DetectionZonesManager& operator=(const DetectionZonesManager&) = delete;

    DetectionZonesManager* createMemento(FireAlarmSystem* target) const;

    // ---- Zones ----
    const Zones& getAllDetectionZones() const { return elements(); }
    const QMultiHash<QString, int>& getAllDescriptions() const { return m_descriptions; }
    DetectionZone* getDetectionZone(int id) const { return element(id); }
    QSharedPointer<DetectionZone> getDetectionZoneQsp(int id) const { return elementQsp(id); }
    // The position of id among the zone numbers in ascending order; size() when absent.
    int getDetectionZoneIndex(int id) const { return indexOf(id); }
    // The zone at position index in ascending order; null outside.
    DetectionZone* getDetectionZoneByIndex(int index) const { return elementAt(index); }
    // Up to count numbers from from upwards (at most the highest zone number) that are not zones.
    QVector<int> getFreeDetectionZones(int from, int count) const { return freeNumbers(from, count); }

    // Refused (null) when id, variant or personnelAbsentVariant is below 1, id is above the highest zone
    // number, or id exists.
    DetectionZone* addDetectionZone(int id, int variant, int personnelAbsentVariant,
                                    const QString& description);
    // False for an absent zone or any number below 1.
    bool updateDetectionZone(int id, int variant, int personnelAbsentVariant, const QString& description);
    // Every member leaves the zone first; the design identifiers of its detectors go to releasedDetectors.
    bool deleteDetectionZone(int id, QVector<QString>* releasedDetectors);
    // Renumbers a zone: its members, the conventional lines' zone setting and the zone setting of every
    // component of the system that names oldId follow. False when oldId is absent, or newId is taken or not
    // a valid zone number.
    bool changeZoneId(int oldId, int newId);

    // ---- Members ----
    // Moves element to zone (0: out of every zone). The element leaves its old zone only once the new
    // one accepted it. False, with a warning, for an absent or full zone and for a component without a
    // zone setting.
    bool addDetector(DetectionZoneNum zone, AbstractComponent* element);
    void removeDetector(int zone, const AbstractComponent* element);
    bool addPort(DetectionZoneNum zone, AbstractComponent* port);
    void removePort(int zone, const AbstractComponent* port);
    // Removes component as detector or as port, whichever it is.
    void removeComponent(int zone, const AbstractComponent* component);
    // The live members of a zone; empty for an absent zone.
    Members getDetectors(int zone) const;
    Members getInputPorts(int zone) const;
    Members getConventionalLine(int zone) const;
    // The zones the port may not join because they hold as many ports of its kind as they may.
    QVector<int> checkDisableInputs(const AbstractComponent* port) const;

    // ---- Capacities ----
    int detectorCapacity() const;
    int portCapacity(const AbstractComponent* port) const;
    // The highest zone number of the system.
    int maxZoneNumber() const { return maxNumber(); }
    int maxNumber() const override;

    // True when no zone uses the alarm variant; otherwise message explains which zones do.
    bool canDeleteVariant(QString* message, int variantId) const;
    // The line-element Symbols whose modes include the detection-zone setting.
    static QVector<Symbol> getLineElementsSymbolsWithDetectionZoneMode();

    // Replaces the zones by those of the panel configuration; with a map, each panel zone is recorded
    // against the zone made from it.
    void addSystemZones(const QtHalmarConfig* config, ComponentsData::ConfigurationMap* map);
    // Adds copies (for this system) of the zones of other whose numbers this manager lacks.
    void join(const DetectionZonesManager* other);

    // ---- Records ----
    QString toFingerprint() const;
    // The zones as an array under "detectionZones".
    void toJson(QJsonObject& obj) const { writeJson(obj); }
    // Reads the zones of obj, replacing zones of the same number; zones numbered outside 1 .. the highest
    // zone number are skipped with a warning.
    void fromJson(const QJsonObject& obj) { readJson(obj, nullptr); }
    // int32 count, then the zone records.
    void serialize(QDataStream& out) const { writeStream(out); }
    // Throws an ExecutionStatus on a damaged section.
    void deserialize(QDataStream& in) { readStream(in); }

    // ---- Section of the system ----
    void setUpFromPanel(const FireAlarmSystem& system, const QtHalmarConfig& config,
                        ComponentsData::ConfigurationMap* map) override;
    SystemSection* copySection(FireAlarmSystem* target) const override { return createMemento(target); }
    QString fingerprintText() const override { return toFingerprint(); }

protected:
    void elementEntered(const DetectionZone& zone) override;
    void elementLeaving(const DetectionZone& zone) override;
    void elementsCleared() override { m_descriptions.clear(); }
    QString jsonKey() const override { return JSON_DETECTION_ZONES; }
    qint32 minRecordSize() const override;
    StatusMessage::Id descriptorError() const override { return StatusMessage::DetectionZoneDescriptorError; }
    const char* elementKind() const override { return "Detection zone"; }
    const char* numberKind() const override { return "zone number"; }

private:
    bool addMember(DetectionZoneNum zone, AbstractComponent* member, bool detector);

    QMultiHash<QString, int> m_descriptions;
};

} // namespace Hardware
