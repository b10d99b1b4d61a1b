#pragma once

#include <cataloguenumbers.h>
#include <version.h>

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <QWeakPointer>

class QDataStream;
class QJsonObject;

namespace Hardware {

class AbstractComponent;
class DetectionZonesGroup;
class DetectionZonesManager;
class FireAlarmSystem;

// The zone number type: 1 up to the system's highest zone number; 0 for "in no zone", negative for a
// component without a zone setting.
using DetectionZoneNum = qint32;

// One detection zone of the panel: a numbered group of detecting inputs (addressable detectors, input
// ports, conventional detection lines) sharing an alarm variant for normal operation and one for the
// time personnel is absent.
//
// The zone does not own its members. It holds them as weak references taken from the component tree,
// so a member that is destroyed drops out of the zone, and the numbers in zone it held are released with
// it. Members join and leave through the DetectionZonesManager; each keeps its zone number and its number
// in zone in its own component mode.
class DetectionZone : public Version
{
public:
    using Members = QVector<AbstractComponent*>;

    // Record markers of the binary form.
    static constexpr quint16 START_MARKER = 0x7777;
    static constexpr quint16 END_MARKER = 0x8888;
    // The catalogue Symbol of a conventional detection line port; every other port is an input port.
    static constexpr qint32 CONVENTIONAL_LINE_SYMBOL = ComponentsData::Symbols::Port::Lk;

    DetectionZone();
    // The second number is accepted and ignored.
    DetectionZone(int id, int unused, int variant, int personnelAbsentVariant, const QString& description);
    // A copy for target: the members and the owners of numbers in zone are found again in target by their
    // design identifiers (those not found, or not of the right kind, are left out); the zone group is not
    // copied.
    DetectionZone(const DetectionZone& other, FireAlarmSystem* target);
    virtual ~DetectionZone();
    DetectionZone(const DetectionZone&) = delete;
    DetectionZone& operator=(const DetectionZone&) = delete;

    DetectionZone* createMemento(FireAlarmSystem* target) const;

    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    int getVariant() const { return m_variant; }
    int getPersonelAbsentVariant() const { return m_personnelAbsentVariant; }
    const QString& getUserDescription() const { return m_userDescription; }
    void update(int variant, int personnelAbsentVariant, const QString& description);

    // ---- Zone group ----
    // Null when the group is gone.
    DetectionZonesGroup* getDetectionZonesGroup() const;
    void setDetectionZonesGroup(const QWeakPointer<DetectionZonesGroup>& group) { m_group = group; }
    void clearDetectionZonesGroup() { m_group.clear(); }
    bool belongToDetectionZonesGroup() const { return !m_group.isNull(); }

    // ---- Members ----
    // Each adds a member to its list unless maxSize live members are there already ("has maximum size.",
    // false). A member that is already listed stays listed once (true, with a warning). A component that
    // is not held by the component tree cannot be a member (false).
    bool addDetector(AbstractComponent* detector, int maxSize);
    bool addInputPort(AbstractComponent* port, int maxSize);
    bool addConvetionalInput(AbstractComponent* port, int maxSize);
    // addConvetionalInput for a conventional line port, addInputPort for any other port.
    bool addPort(AbstractComponent* port, int maxSize);
    void removeDetector(const AbstractComponent* detector);
    void removeInputPort(const AbstractComponent* port);
    void removeConventionalLine(const AbstractComponent* port);
    // Releases the port's number in zone, then removes it from the list of its kind.
    void removePort(const AbstractComponent* port);
    // The live members.
    Members getDetectors() const;
    Members getInputPorts() const;
    Members getConventionalLineList() const;
    bool contains(const AbstractComponent* component) const;
    static bool isConventionalLine(const AbstractComponent* port);

    // ---- Numbers in zone ----
    // The numbers taken, in the order they were taken.
    QVector<int> getNbrsInZone() const;
    // The smallest number 1 .. max not taken; 0 when all are.
    int getFirstFreeNbrInZone(int max) const;
    // Takes n; false when it is taken already. A number taken for owner is released when owner is
    // destroyed.
    bool appendNbrInZone(int n, const AbstractComponent* owner = nullptr);
    void removeNbrInZone(int n);
    // Every member releases its number in this zone.
    void removeAllNbrsInZone();

    // Every member leaves the zone (ports only when their zone setting names this zone); the design
    // identifiers of the detectors are appended to releasedDetectors.
    void deleteAll(DetectionZonesManager* manager, QVector<QString>* releasedDetectors);

    // The zone's record in the legacy configurator: the zone group's number under key 4.
    QString getKorvanValue() const;

    // Version and the panel's four keys; members are not written (they register again when read).
    void toJson(QJsonObject& obj) const;
    void fromJson(const QJsonObject& obj);
    void serialize(QDataStream& out) const;
    // Throws an ExecutionStatus on a damaged record.
    void deserialize(QDataStream& in);

    friend bool operator==(const DetectionZone& a, const DetectionZone& b);
    friend bool operator!=(const DetectionZone& a, const DetectionZone& b) { return !(a == b); }

private:
    struct Member
    {
        QWeakPointer<AbstractComponent> component;
        const AbstractComponent* address = nullptr;
    };
    struct Number
    {
        int value = 0;
        // Set for a number taken on behalf of a member.
        QWeakPointer<AbstractComponent> owner;
        bool owned = false;
    };

    static bool addMember(QVector<Member>& list, AbstractComponent* member, int maxSize, int zoneId);
    static void removeMember(QVector<Member>& list, const AbstractComponent* member);
    static Members liveMembers(const QVector<Member>& list);
    static void copyMembers(const QVector<Member>& from, QVector<Member>* to, FireAlarmSystem* target,
                            int part);
    // Drops the numbers whose owner was destroyed.
    void pruneNumbers() const;

    int m_id = 0;
    QWeakPointer<DetectionZonesGroup> m_group;
    int m_variant = 0;
    int m_personnelAbsentVariant = 0;
    QString m_userDescription;
    mutable QVector<Member> m_detectors;
    mutable QVector<Member> m_inputPorts;
    mutable QVector<Member> m_conventionalLines;
    mutable QVector<Number> m_nbrsInZone;
};

} // namespace Hardware
