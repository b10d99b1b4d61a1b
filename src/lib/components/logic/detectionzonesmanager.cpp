/*
 * Owns the detection zones of one system by number and keeps a multi-map from each zone's
 * description to its number, which the elementEntered and elementLeaving hooks keep in step with
 * the container. Components join a zone through addMember: it reads their current zone from
 * DetectionZoneInterface, lets the target zone accept them within a capacity taken from the
 * system's constants, and only then takes them out of their old zone. Renumbering a zone
 * re-registers its detectors and ports, and rewrites the zone number stored in conventional lines
 * and in every component's detection-zone mode. Zones come from the panel configuration through
 * addSystemZones, and toFingerprint summarises them as text.
 */
#include "detectionzonesmanager.h"

#include "detectionzoneinterface.h"
#include <components/system/firealarmsystem.h>
#include <components/tree/abstractcomponent.h>
#include <components/tree/executionstatus.h>
#include <components/tree/modellogging.h>
#include <components/tree/statusmessage.h>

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

const QString DetectionZonesManager::JSON_DETECTION_ZONES = QStringLiteral("detectionZones");

namespace {

namespace Parts = ComponentsData::Parts;
namespace Modes = ComponentsData::Modes;
namespace Properties = ComponentsData::Properties;

// The smallest binary record of a zone: markers, version, three numbers and an empty text.
constexpr qint32 MIN_ZONE_RECORD_SIZE = 2 + 2 + 12 + 4 + 2;

// Used in warnings: the type symbol and the component name, joined by a space.
QString componentText(const AbstractComponent* component)
{
    return component->getComponentType().getSymbolText() + QLatin1Char(' ') + component->getComponentName();
}

int zoneSettingOf(const AbstractComponent* component)
{
    const auto* member = dynamic_cast<const DetectionZoneInterface*>(component);
    // -1 marks a component without a detection-zone setting; addMember treats 0 as no zone.
    return member ? member->getDetectionZoneId() : -1;
}

} // namespace

DetectionZonesManager::DetectionZonesManager(FireAlarmSystem* system)
    : Version(1, 0)
    , NumberedManager(system)
{
}

DetectionZonesManager::DetectionZonesManager(const DetectionZonesManager& other, FireAlarmSystem* target)
    : Version(other.version())
    , NumberedManager(target)
{
    copyElementsOf(other);
}

DetectionZonesManager::~DetectionZonesManager() = default;

DetectionZonesManager* DetectionZonesManager::createMemento(FireAlarmSystem* target) const
{
    return new DetectionZonesManager(*this, target);
}

// ---------------------------------------------------------------------------------------------------------
// Zones

void DetectionZonesManager::elementEntered(const DetectionZone& zone)
{
    // The description map holds several zones with the same description, and removal names the
    // description and number together, so only this zone's entry goes.
    m_descriptions.insert(zone.getUserDescription(), zone.getId());
}

void DetectionZonesManager::elementLeaving(const DetectionZone& zone)
{
    m_descriptions.remove(zone.getUserDescription(), zone.getId());
}

qint32 DetectionZonesManager::minRecordSize() const
{
    return MIN_ZONE_RECORD_SIZE;
}

int DetectionZonesManager::maxNumber() const
{
    const FireAlarmSystem* system = getFireAlarmSystem();
    return system ? system->getConst(ConstMaxDetectionZone) : 0;
}

DetectionZone* DetectionZonesManager::addDetectionZone(int id, int variant, int personnelAbsentVariant,
                                                       const QString& description)
{
    // Variants start at 1, so 0 or a negative variant is refused, as are a taken number and one
    // that acceptsNumber rejects.
    if (!acceptsNumber(id) || variant < 1 || personnelAbsentVariant < 1 || contains(id)) {
        return nullptr;
    }
    const QSharedPointer<DetectionZone> zone(
        new DetectionZone(id, 0, variant, personnelAbsentVariant, description));
    insertElement(zone);
    return zone.data();
}

bool DetectionZonesManager::updateDetectionZone(int id, int variant, int personnelAbsentVariant,
                                                const QString& description)
{
    DetectionZone* zone = getDetectionZone(id);
    if (!zone || id < 1 || variant < 1 || personnelAbsentVariant < 1) {
        return false;
    }
    // The map is updated while the old description can still be read, before zone->update replaces
    // it; afterwards the old entry could no longer be found.
    m_descriptions.remove(zone->getUserDescription(), id);
    m_descriptions.insert(description, id);
    zone->update(variant, personnelAbsentVariant, description);
    return true;
}

bool DetectionZonesManager::deleteDetectionZone(int id, QVector<QString>* releasedDetectors)
{
    const QSharedPointer<DetectionZone> zone = getDetectionZoneQsp(id);
    if (!zone) {
        return false;
    }
    // The zone releases its members while it is still registered, and only then leaves the
    // container; releasedDetectors is passed on to deleteAll.
    zone->deleteAll(this, releasedDetectors);
    takeElement(id);
    return true;
}

bool DetectionZonesManager::changeZoneId(int oldId, int newId)
{
    const QSharedPointer<DetectionZone> zone = getDetectionZoneQsp(oldId);
    // The container renumbers before any member is touched, so a refused new number leaves
    // everything unchanged.
    if (!zone || !renumberElement(oldId, newId)) {
        return false;
    }

    // The members are taken out and join again under the new number, each storing it in its own mode.
    const Members detectors = zone->getDetectors();
    const Members ports = zone->getInputPorts();
    const Members lines = zone->getConventionalLineList();
    // The member lists were copied into locals first, because removing members from the zone
    // changes its own lists while these loops walk them.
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
        // Conventional lines are not removed and re-added; only the zone number in their ClZone
        // mode is rewritten.
        const AbstractComponent::ModeDetails details{
            {Modes::ClZone, {{ComponentsData::Details::ClZoneNumber, newId}}}};
        line->modifyComponentMode(Modes::ClZone, Properties::ClZoneAssigned, details, false, false);
    }

    // Components that name the zone in their detection-zone setting follow it.
    FireAlarmSystem* system = getFireAlarmSystem();
    // The walk uses an explicit stack: each component taken from the end pushes its subcomponents,
    // so every level of the tree is visited without recursion.
    QVector<AbstractComponent*> pending;
    if (system) {
        pending = system->getAllSubcomponentsPtr();
    }
    while (!pending.isEmpty()) {
        AbstractComponent* component = pending.takeLast();
        pending += component->getAllSubcomponentsPtr();
        const QVariant value =
            component->getComponentModePropertyValue(Modes::DetectionZone, Properties::Zone);
        // A component without the mode gives an invalid value and is skipped; only values equal to
        // oldId change, so a component set to 3 follows a renumbering from 3 to 9, while one set
        // to 4 does not.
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
    if (system->getComponentType().getFamily() == ComponentsData::Families::K8800) {
        // For this family the limit comes from the zone limit by integer division: a zone limit of
        // 64 gives 33 detectors per zone, and 7 gives 4.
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
    // Conventional lines and other input ports have separate limits, chosen by the kind of port.
    return system->getConst(DetectionZone::isConventionalLine(port) ? ConstMaxConventionalLinesInZone
                                                                    : ConstMaxInputPortsInZone);
}

bool DetectionZonesManager::addMember(DetectionZoneNum zone, AbstractComponent* member, bool detector)
{
    if (!member) {
        return false;
    }
    // oldZone is -1 without the setting, 0 for no zone, and otherwise the zone the component names
    // now.
    const int oldZone = zoneSettingOf(member);
    const auto leave = [this, member, detector](int from) {
        if (detector) {
            removeDetector(from, member);
        } else {
            removePort(from, member);
        }
    };
    // Zone 0 means leaving: a member of zone 4 is removed from zone 4, a component in no zone is
    // already done, and one without the setting fails.
    if (zone == 0) {
        if (oldZone > 0) {
            leave(oldZone);
            return true;
        }
        if (oldZone == 0) {
            return true;
        }
        qCWarning(lcModel).noquote() << "Unknown old ZoneId:" << componentText(member);
        return false;
    }
    // A negative target, or a component without a zone setting, cannot join.
    if (zone < 0 || oldZone < 0) {
        qCWarning(lcModel).noquote()
            << QStringLiteral("The component ") + componentText(member) + QStringLiteral(", position:") +
                   QString::fromUtf8(
                       QJsonDocument(member->getPosition().toJson()).toJson(QJsonDocument::Compact)) +
                   QStringLiteral(" does not contain detection zone property");
        return false;
    }
    DetectionZone* target = getDetectionZone(zone);
    if (!target) {
        qCWarning(lcModel).noquote() << "Unable to find detecion zone:" << zone;
        return false;
    }
    // The target zone decides whether the member joins within the capacity; on refusal the member
    // stays where it was.
    const bool added = detector ? target->addDetector(member, detectorCapacity())
                                : target->addPort(member, portCapacity(member));
    if (!added) {
        return false;
    }
    // The old zone is left only after the join succeeded and only when it differs: 4 to 4 keeps
    // the member, while 4 to 6 adds it to 6 and then removes it from 4.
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
    // Line elements are handled as detectors; every other part is handled as a port.
    if (component->getPart() == Parts::LineElement) {
        removeDetector(zone, component);
    } else {
        removePort(zone, component);
    }
}

DetectionZonesManager::Members DetectionZonesManager::getDetectors(int zone) const
{
    const DetectionZone* found = getDetectionZone(zone);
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

QVector<int> DetectionZonesManager::checkDisableInputs(const AbstractComponent* port) const
{
    QVector<int> full;
    const int capacity = portCapacity(port);
    const bool conventional = DetectionZone::isConventionalLine(port);
    for (auto it = elements().cbegin(); it != elements().cend(); ++it) {
        const int members =
            conventional ? it.value()->getConventionalLineList().size() : it.value()->getInputPorts().size();
        // A zone is listed as full when its list of the port's kind holds capacity members or
        // more; with a limit of 8, a zone holding 8 input ports is listed for an input port.
        if (members >= capacity) {
            full.append(it.key());
        }
    }
    return full;
}

bool DetectionZonesManager::canDeleteVariant(QString* message, int variantId) const
{
    QString lines;
    for (const QSharedPointer<DetectionZone>& zone : elements()) {
        // A variant is in use when a zone has it as either its normal or its personnel-absent
        // variant; each such zone adds a line of its number and description.
        if (zone->getVariant() == variantId || zone->getPersonelAbsentVariant() == variantId) {
            lines += QString::number(zone->getId()) + QLatin1Char(' ') + zone->getUserDescription() +
                     QLatin1Char('\n');
        }
    }
    if (lines.isEmpty()) {
        return true;
    }
    // The message is appended to rather than replaced; with a null message only false is returned.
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
    // A symbol is kept only when its line-element type has a DetectionZone mode in the components
    // database.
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
    // Existing zones are cleared even when config is null, so a null config leaves the manager
    // empty.
    clearElements();
    if (!config) {
        return;
    }
    for (const ComponentsData::ConfigurationMap::DetectionZoneInfo& info : config->getDetectionZoneList()) {
        DetectionZone* zone =
            addDetectionZone(info.id, info.variant, info.personnelAbsentVariant, info.description);
        // A refused zone (a rejected or repeated number, or a variant below 1) is logged and is
        // not entered in the map either.
        if (!zone) {
            qCWarning(lcModel).noquote() << "The panel's detection zone" << info.id << "is refused";
            continue;
        }
        if (map) {
            // The map links the configuration's zone entry to the new zone object.
            map->insert(config->getStrefaDozorowaPtr(info.id),
                        ComponentsData::SystemElementGenericPointer(Parts::DetectionZone, zone));
        }
    }
}

void DetectionZonesManager::join(const DetectionZonesManager* other)
{
    if (other) {
        joinSection(*other);
    }
}

void DetectionZonesManager::setUpFromPanel(const FireAlarmSystem& system, const QtHalmarConfig& config,
                                           ComponentsData::ConfigurationMap* map)
{
    Q_UNUSED(system)
    addSystemZones(&config, map);
}

// ---------------------------------------------------------------------------------------------------------
// Records

QString DetectionZonesManager::toFingerprint() const
{
    QString text = QStringLiteral("----START:DETECTION ZONES MANAGER");
    for (const QSharedPointer<DetectionZone>& zone : elements()) {
        // Each zone gives one line with its number, its description, its counts of detectors,
        // input ports and conventional lines, and both variants, in the order elements() yields
        // them, between the start and end lines.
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

} // namespace Hardware
