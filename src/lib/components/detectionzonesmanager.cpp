/*
 * Keeps the detection zones of one fire alarm system, keyed by zone number, with a second index
 * from each zone's user description to its number that every insertion, renumbering and removal
 * keeps in step. Zone numbers must be positive and within the system's zone limit, which is read
 * through the owning system, and that system may be absent. Components join and leave zones
 * through addMember, which adds a member to the new zone before taking it out of the old one.
 * changeZoneId moves a zone, its members and every component naming the old number to the new one.
 * Zones are written as a JSON array or a counted binary list, and are read back through the same
 * number check.
 */
#include "detectionzonesmanager.h"

#include "abstractcomponent.h"
#include "detectionzoneinterface.h"
#include "executionstatus.h"
#include "firealarmsystem.h"
#include "statusmessage.h"

#include <componentsdatabase.h>
#include <configurationmap.h>
#include <modesfield.h>
#include <qthalmarconfig.h>
#include <streamguard.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

namespace Hardware {

// Key of the zone array that toJson writes and fromJson reads.
const QString DetectionZonesManager::JSON_DETECTION_ZONES = QStringLiteral("detectionZones");

namespace {

namespace Parts = ComponentsData::Parts;
namespace Modes = ComponentsData::Modes;
namespace Properties = ComponentsData::Properties;

// The smallest binary record of a zone: markers, version, three numbers and an empty text.
constexpr qint32 MIN_ZONE_RECORD_SIZE = 2 + 2 + 12 + 4 + 2;

// Symbol text and name joined by a space, used only to label warnings.
QString componentText(const AbstractComponent* component)
{
    return component->getComponentType().getSymbolText() + QLatin1Char(' ') + component->getComponentName();
}

// The member's own zone setting, or -1 when the component has no detection-zone interface.
// addMember treats -1 as a component without a zone property and 0 as one in no zone.
int zoneSettingOf(const AbstractComponent* component)
{
    const auto* member = dynamic_cast<const DetectionZoneInterface*>(component);
    return member ? member->getDetectionZoneId() : -1;
}

} // namespace

// Starts at record version 1.0 with no zones. The system may be null, and then the zone limit and
// both capacities read as 0.
DetectionZonesManager::DetectionZonesManager(FireAlarmSystem* system)
    : Version(1, 0)
    , AbstractManager(system)
{
}

DetectionZonesManager::DetectionZonesManager(const DetectionZonesManager& other, FireAlarmSystem* target)
    : Version(other.version())
    , AbstractManager(target)
{
    // Each zone is copied through createMemento for the target system, so the copy shares no zone
    // object with the original, and insertZone rebuilds its description index.
    for (const QSharedPointer<DetectionZone>& zone : other.m_zones) {
        insertZone(QSharedPointer<DetectionZone>(zone->createMemento(target)));
    }
}

DetectionZonesManager::~DetectionZonesManager() = default;

// The caller owns the returned manager.
DetectionZonesManager* DetectionZonesManager::createMemento(FireAlarmSystem* target) const
{
    return new DetectionZonesManager(*this, target);
}

// ---------------------------------------------------------------------------------------------------------
// Zones

void DetectionZonesManager::insertZone(const QSharedPointer<DetectionZone>& zone)
{
    // A zone already stored under this number loses its description entry first, so the index
    // never keeps the replaced zone's text. For example, replacing zone 3 "Hall" with zone 3
    // "Lobby" leaves only "Lobby" -> 3.
    const auto existing = m_zones.constFind(zone->getId());
    if (existing != m_zones.cend()) {
        m_descriptions.remove(existing.value()->getUserDescription(), zone->getId());
    }
    m_zones.insert(zone->getId(), zone);
    m_descriptions.insert(zone->getUserDescription(), zone->getId());
}

int DetectionZonesManager::maxZoneNumber() const
{
    const FireAlarmSystem* system = getFireAlarmSystem();
    return system ? system->getConst(ConstMaxDetectionZone) : 0;
}

bool DetectionZonesManager::acceptsZoneNumber(int id) const
{
    // Example: with a limit of 32, numbers 0 and 33 are refused and 1 to 32 are accepted. With a
    // limit of 0, which is also what a missing system gives, 33 is accepted too.
    const int max = maxZoneNumber();
    // A family without a zone limit accepts every positive number.
    return id >= 1 && (max <= 0 || id <= max);
}

int DetectionZonesManager::getDetectionZoneIndex(int id) const
{
    // The zone's position in the map's iteration order, the same order getDetectionZoneByIndex
    // counts in. An unknown number gives size(), one past the last, for example 3 for a manager of
    // three zones.
    const auto it = m_zones.constFind(id);
    return it == m_zones.cend() ? m_zones.size() : static_cast<int>(std::distance(m_zones.cbegin(), it));
}

DetectionZone* DetectionZonesManager::getDetectionZoneByIndex(int index) const
{
    // Out-of-range indexes, including the size() that getDetectionZoneIndex gives for an unknown
    // number, return null. A returned zone stays owned by the map.
    if (index < 0 || index >= m_zones.size()) {
        return nullptr;
    }
    return std::next(m_zones.cbegin(), index).value().data();
}

QVector<int> DetectionZonesManager::getFreeDetectionZones(int from, int count) const
{
    QVector<int> free;
    // Free numbers are searched from max(from, 1) up to the limit, stopping after count of them.
    // For example, zones 1, 2 and 4 with limit 10, from 0 and count 3 give 3, 5, 6. With a limit
    // of 0 or less the loop does not run and the result is empty.
    const qint64 last = maxZoneNumber();
    // 64-bit counter: the limit may be as high as the largest int.
    for (qint64 n = qMax<qint64>(from, 1); n <= last && free.size() < count; ++n) {
        if (!m_zones.contains(static_cast<int>(n))) {
            free.append(static_cast<int>(n));
        }
    }
    return free;
}

DetectionZone* DetectionZonesManager::addDetectionZone(int id, int variant, int personnelAbsentVariant,
                                                       const QString& description)
{
    // Refused without change when the number is out of range, either variant is below 1, or the
    // number is already taken. The returned zone stays owned by the map.
    if (!acceptsZoneNumber(id) || variant < 1 || personnelAbsentVariant < 1 || m_zones.contains(id)) {
        return nullptr;
    }
    const QSharedPointer<DetectionZone> zone(
        new DetectionZone(id, 0, variant, personnelAbsentVariant, description));
    insertZone(zone);
    return zone.data();
}

bool DetectionZonesManager::updateDetectionZone(int id, int variant, int personnelAbsentVariant,
                                                const QString& description)
{
    DetectionZone* zone = getDetectionZone(id);
    // An unknown number or a variant below 1 leaves the zone and the index untouched.
    if (!zone || id < 1 || variant < 1 || personnelAbsentVariant < 1) {
        return false;
    }
    // The old index entry is found by the zone's current text, so it must be removed before update
    // replaces that text.
    m_descriptions.remove(zone->getUserDescription(), id);
    m_descriptions.insert(description, id);
    zone->update(variant, personnelAbsentVariant, description);
    return true;
}

bool DetectionZonesManager::deleteDetectionZone(int id, QVector<QString>* releasedDetectors)
{
    // The shared pointer keeps the zone alive through deleteAll, even though the zone leaves the
    // map afterwards. Its description entry is dropped while the zone still holds its text.
    const QSharedPointer<DetectionZone> zone = getDetectionZoneQsp(id);
    if (!zone) {
        return false;
    }
    m_descriptions.remove(zone->getUserDescription(), id);
    zone->deleteAll(this, releasedDetectors);
    m_zones.remove(id);
    return true;
}

bool DetectionZonesManager::changeZoneId(int oldId, int newId)
{
    const QSharedPointer<DetectionZone> zone = getDetectionZoneQsp(oldId);
    // Refused when the old number is unknown, or the new one is taken or out of range, so a zone
    // never overwrites another.
    if (!zone || m_zones.contains(newId) || !acceptsZoneNumber(newId)) {
        return false;
    }
    // The description keeps its text and only changes the number it points to. The index and the
    // map are rekeyed before any member moves, so lookups under newId find the zone while the
    // members are being moved.
    m_descriptions.remove(zone->getUserDescription(), oldId);
    m_descriptions.insert(zone->getUserDescription(), newId);
    m_zones.remove(oldId);
    zone->setId(newId);
    m_zones.insert(newId, zone);

    // The members are taken out and join again under the new number, each storing it in its own mode.
    const Members detectors = zone->getDetectors();
    const Members ports = zone->getInputPorts();
    const Members lines = zone->getConventionalLineList();
    // The loops walk the copies taken above, because each removal changes the zone's own lists.
    for (AbstractComponent* detector : detectors) {
        zone->removeDetector(detector);
        if (auto* member = dynamic_cast<DetectionZoneInterface*>(detector)) {
            member->setDetectionZoneId(this, newId);
        }
    }
    for (AbstractComponent* port : ports) {
        zone->removeInputPort(port);
        if (auto* member = dynamic_cast<DetectionZoneInterface*>(port)) {
            member->setDetectionZoneId(this, newId);
        }
    }
    for (AbstractComponent* line : lines) {
        // Conventional lines are not removed from the zone. Instead, their ClZone mode is
        // rewritten with the new number.
        const AbstractComponent::ModeDetails details{
            {Modes::ClZone, {{ComponentsData::Details::ClZoneNumber, newId}}}};
        line->modifyComponentMode(Modes::ClZone, Properties::ClZoneAssigned, details, false, false);
    }

    // Components that name the zone in their detection-zone setting follow it.
    FireAlarmSystem* system = getFireAlarmSystem();
    QVector<AbstractComponent*> pending;
    if (system) {
        pending = system->getAllSubcomponentsPtr();
    }
    // An explicit work list walks every component below the system without recursion: each
    // component taken off the end adds its own subcomponents to the list.
    while (!pending.isEmpty()) {
        AbstractComponent* component = pending.takeLast();
        pending += component->getAllSubcomponentsPtr();
        const QVariant value =
            component->getComponentModePropertyValue(Modes::DetectionZone, Properties::Zone);
        // Only a valid setting equal to the old number is rewritten. For example, renaming zone 4
        // to 9 changes a setting of 4 and leaves a setting of 5, or an unset one, alone.
        if (value.isValid() && value.toInt() == oldId) {
            component->modifyComponentMode(Modes::DetectionZone, Properties::Zone, newId);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Members

int DetectionZonesManager::detectorCapacity() const
{
    const FireAlarmSystem* system = getFireAlarmSystem();
    if (!system) {
        return 0;
    }
    // For the K8800 family the capacity comes from the zone limit, halved and plus one. A limit of
    // 64 gives 33, and so does 65, because of integer division. Without a system the capacity is
    // 0.
    if (system->getComponentType().getFamily() == ComponentsData::Families::K8800) {
        return system->getConst(ConstMaxDetectionZone) / 2 + 1;
    }
    return system->getConst(ConstMaxDetectorsInZone);
}

int DetectionZonesManager::portCapacity(const AbstractComponent* port) const
{
    const FireAlarmSystem* system = getFireAlarmSystem();
    if (!system) {
        return 0;
    }
    // Conventional lines and input ports have separate per-zone limits, chosen by the kind of
    // port.
    return system->getConst(DetectionZone::isConventionalLine(port) ? ConstMaxConventionalLinesInZone
                                                                    : ConstMaxInputPortsInZone);
}

bool DetectionZonesManager::addMember(DetectionZoneNum zone, AbstractComponent* member, bool detector)
{
    if (!member) {
        return false;
    }
    // The old setting is read before any change, so the member can leave its previous zone after
    // it has joined the new one.
    const int oldZone = zoneSettingOf(member);
    const auto leave = [this, member, detector](int from) {
        if (detector) {
            removeDetector(from, member);
        } else {
            removePort(from, member);
        }
    };
    // Zone 0 means no zone. A member in zone 3 leaves it, one already in no zone succeeds without
    // change, and one with no zone property is refused.
    if (zone == 0) {
        if (oldZone > 0) {
            leave(oldZone);
            return true;
        }
        if (oldZone == 0) {
            return true;
        }
        qWarning().noquote() << "Unknown old ZoneId:" << componentText(member);
        return false;
    }
    // A negative target, or a component without a zone interface, is refused with its symbol, name
    // and position in the warning.
    if (zone < 0 || oldZone < 0) {
        qWarning().noquote()
            << QStringLiteral("The component ") + componentText(member) + QStringLiteral(", position:") +
                   QString::fromUtf8(
                       QJsonDocument(member->getPosition().toJson()).toJson(QJsonDocument::Compact)) +
                   QStringLiteral(" does not contain detection zone property");
        return false;
    }
    DetectionZone* target = getDetectionZone(zone);
    if (!target) {
        qWarning().noquote() << "Unable to find detecion zone:" << zone;
        return false;
    }
    // The member joins the new zone first, within the capacity for its kind, and leaves the old
    // one only if that succeeds, so a full target leaves it where it was. For example, moving from
    // 3 to 5 adds it to 5 and then removes it from 3. A move to its own zone removes nothing.
    const bool added = detector ? target->addDetector(member, detectorCapacity())
                                : target->addPort(member, portCapacity(member));
    if (!added) {
        return false;
    }
    if (oldZone > 0 && oldZone != zone) {
        leave(oldZone);
    }
    return true;
}

bool DetectionZonesManager::addDetector(DetectionZoneNum zone, AbstractComponent* element)
{
    return addMember(zone, element, true);
}

void DetectionZonesManager::removeDetector(int zone, const AbstractComponent* element)
{
    // An unknown zone number is ignored.
    if (DetectionZone* from = getDetectionZone(zone)) {
        from->removeDetector(element);
    }
}

bool DetectionZonesManager::addPort(DetectionZoneNum zone, AbstractComponent* port)
{
    return addMember(zone, port, false);
}

void DetectionZonesManager::removePort(int zone, const AbstractComponent* port)
{
    if (DetectionZone* from = getDetectionZone(zone)) {
        from->removePort(port);
    }
}

void DetectionZonesManager::removeComponent(int zone, const AbstractComponent* component)
{
    if (!component) {
        return;
    }
    // Line elements are held as detectors, and every other part as a port.
    if (component->getPart() == Parts::LineElement) {
        removeDetector(zone, component);
    } else {
        removePort(zone, component);
    }
}

DetectionZonesManager::Members DetectionZonesManager::getDetectors(int zone) const
{
    const DetectionZone* found = getDetectionZone(zone);
    // An unknown zone gives an empty list rather than null.
    return found ? found->getDetectors() : Members();
}

DetectionZonesManager::Members DetectionZonesManager::getInputPorts(int zone) const
{
    const DetectionZone* found = getDetectionZone(zone);
    return found ? found->getInputPorts() : Members();
}

DetectionZonesManager::Members DetectionZonesManager::getConventionalLine(int zone) const
{
    const DetectionZone* found = getDetectionZone(zone);
    return found ? found->getConventionalLineList() : Members();
}

// Lists the zones that already hold as many members of the port's kind as the capacity allows;
// with a limit of 4 input ports, a zone with 4 is listed. Without a system the capacity is 0, so
// every zone is listed.
QVector<int> DetectionZonesManager::checkDisableInputs(const AbstractComponent* port) const
{
    QVector<int> full;
    const int capacity = portCapacity(port);
    const bool conventional = DetectionZone::isConventionalLine(port);
    for (auto it = m_zones.cbegin(); it != m_zones.cend(); ++it) {
        const int members =
            conventional ? it.value()->getConventionalLineList().size() : it.value()->getInputPorts().size();
        if (members >= capacity) {
            full.append(it.key());
        }
    }
    return full;
}

bool DetectionZonesManager::canDeleteVariant(QString* message, int variantId) const
{
    QString lines;
    for (const QSharedPointer<DetectionZone>& zone : m_zones) {
        // Every zone that uses the variant, as either its normal or its personnel-absent variant,
        // adds one line with its number and description.
        if (zone->getVariant() == variantId || zone->getPersonelAbsentVariant() == variantId) {
            lines += QString::number(zone->getId()) + QLatin1Char(' ') + zone->getUserDescription() +
                     QLatin1Char('\n');
        }
    }
    if (lines.isEmpty()) {
        return true;
    }
    // The message is appended to rather than replaced, and it may be null when only the answer is
    // wanted.
    if (message) {
        *message +=
            QCoreApplication::translate("Hardware::DetectionZonesManager",
                                        "You cannot delete alarm variant %1")
                .arg(variantId) +
            QLatin1Char('\n') +
            QCoreApplication::translate("Hardware::DetectionZonesManager",
                                        "First you should remove this alarm variant from detection zones:") +
            QLatin1Char('\n') + lines;
    }
    return false;
}

QVector<DetectionZonesManager::Symbol> DetectionZonesManager::getLineElementsSymbolsWithDetectionZoneMode()
{
    QVector<Symbol> symbols;
    // Keeps the line-element symbols whose mode field in the components database includes the
    // detection-zone mode.
    for (const Symbol symbol : ComponentsData::ComponentType::symbolsAssociatedWithPart(Parts::LineElement)) {
        const ComponentsData::ComponentType type(Parts::LineElement, symbol);
        if (ComponentsData::ComponentsDatabase::getModesField(type).contains(Modes::DetectionZone)) {
            symbols.append(symbol);
        }
    }
    return symbols;
}

void DetectionZonesManager::addSystemZones(const QtHalmarConfig* config,
                                           ComponentsData::ConfigurationMap* map)
{
    // Existing zones are cleared first, so a null config leaves the manager empty.
    m_zones.clear();
    m_descriptions.clear();
    if (!config) {
        return;
    }
    for (const ComponentsData::ConfigurationMap::DetectionZoneInfo& info : config->getDetectionZoneList()) {
        // Each zone goes through the same checks as addDetectionZone. A refused zone is warned
        // about and not mapped, while an accepted one gets a map entry linking the config's zone
        // to the new zone.
        DetectionZone* zone =
            addDetectionZone(info.id, info.variant, info.personnelAbsentVariant, info.description);
        if (!zone) {
            qWarning().noquote() << "The panel's detection zone" << info.id << "is refused";
            continue;
        }
        if (map) {
            map->insert(config->getStrefaDozorowaPtr(info.id),
                        ComponentsData::SystemElementGenericPointer(Parts::DetectionZone, zone));
        }
    }
}

void DetectionZonesManager::join(const DetectionZonesManager* other)
{
    // A null manager or this one is ignored. Zones whose number is already taken here keep their
    // current state, and only new numbers are copied in.
    if (!other || other == this) {
        return;
    }
    for (const QSharedPointer<DetectionZone>& zone : other->m_zones) {
        if (!m_zones.contains(zone->getId())) {
            // A copy of its own: the other system's zone keeps referring to the other system's members.
            insertZone(QSharedPointer<DetectionZone>(zone->createMemento(getFireAlarmSystem())));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Records

QString DetectionZonesManager::toFingerprint() const
{
    QString text = QStringLiteral("----START:DETECTION ZONES MANAGER");
    // One line per zone, with its number, description, the three member counts and both variants,
    // in the map's iteration order.
    for (const QSharedPointer<DetectionZone>& zone : m_zones) {
        text += QStringLiteral("\n\tZONE ID %1: (\"%2\", LE-> %3, PORT-> %4, CONV-> %5, V-> %6, V_PA-> %7)")
                    .arg(zone->getId())
                    .arg(zone->getUserDescription())
                    .arg(zone->getDetectors().size())
                    .arg(zone->getInputPorts().size())
                    .arg(zone->getConventionalLineList().size())
                    .arg(zone->getVariant())
                    .arg(zone->getPersonelAbsentVariant());
    }
    text += QStringLiteral("\n----END:DETECTION ZONES MANAGER");
    return text;
}

void DetectionZonesManager::toJson(QJsonObject& obj) const
{
    QJsonArray zones;
    for (const QSharedPointer<DetectionZone>& zone : m_zones) {
        QJsonObject entry;
        zone->toJson(entry);
        zones.append(entry);
    }
    // Replaces any earlier value under the same key in obj.
    obj.insert(JSON_DETECTION_ZONES, zones);
}

void DetectionZonesManager::fromJson(const QJsonObject& obj)
{
    // Zones are added to those already held rather than replacing them. A missing key gives an
    // empty array, and a repeated number replaces the earlier zone through insertZone.
    for (const QJsonValue& value : obj.value(JSON_DETECTION_ZONES).toArray()) {
        const QSharedPointer<DetectionZone> zone(new DetectionZone());
        zone->fromJson(value.toObject());
        if (!acceptsZoneNumber(zone->getId())) {
            qWarning().noquote() << "Detection zone" << zone->getId()
                                 << "is not a valid zone number and is skipped";
            continue;
        }
        insertZone(zone);
    }
}

void DetectionZonesManager::serialize(QDataStream& out) const
{
    // A qint32 count comes before the zone records, the layout that deserialize reads back.
    out << static_cast<qint32>(m_zones.size());
    for (const QSharedPointer<DetectionZone>& zone : m_zones) {
        zone->serialize(out);
    }
}

void DetectionZonesManager::deserialize(QDataStream& in)
{
    qint32 count = 0;
    // readCount is given the smallest zone record size along with the stream. A count it refuses
    // throws a FileReadError status before any zone is read.
    if (!ComponentsData::StreamGuard::readCount(in, MIN_ZONE_RECORD_SIZE, &count)) {
        throw ExecutionStatus(ExecutionStatus::FileReadError, StatusMessage::DetectionZoneDescriptorError);
    }
    for (qint32 i = 0; i < count; ++i) {
        const QSharedPointer<DetectionZone> zone(new DetectionZone());
        zone->deserialize(in);
        // The zone is read in full before its number is checked, so a skipped zone still moves the
        // stream past its record and the next record starts in the right place.
        if (!acceptsZoneNumber(zone->getId())) {
            qWarning().noquote() << "Detection zone" << zone->getId()
                                 << "is not a valid zone number and is skipped";
            continue;
        }
        insertZone(zone);
    }
}

} // namespace Hardware
