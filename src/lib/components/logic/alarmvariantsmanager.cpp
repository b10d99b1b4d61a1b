/*
 * Keeps a system's alarm variants by number, with factory variants below firstUserNumber and user
 * variants from it up, plus a separate set of templates keyed by base-variant marker. Variants
 * come from the panel configuration, from JSON or binary sections, from joins and from copies.
 * After any source that leaves zone numbers pending, resolvePendingZones turns them into zones
 * through the system's DetectionZonesManager. User variants are derived from a live variant or a
 * template by addVariant, and only editable ones can later be changed. Panels of the K8800 family
 * take a fixed subset of factory variants plus one derived variant, and ignore joins.
 */
#include "alarmvariantsmanager.h"

#include "detectionzone.h"
#include "detectionzonesmanager.h"
#include <components/records/recordreader.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/tree/executionstatus.h>
#include <components/tree/modellogging.h>

#include <qthalmarconfig.h>
#include <qthalmartemplates.h>
#include <qthalmarwariantalarmowania.h>

#include <QtDebug>

#include <algorithm>

namespace Hardware {

const QString AlarmVariantsManager::JSON_ALARM_WARIANTS = QStringLiteral("alarmVariants");

namespace {

// The factory variants the small panel family takes over.
const QVector<int>& k8800FactoryVariants()
{
    // Panel variants with numbers outside this list are not taken for the K8800 family.
    static const QVector<int> numbers{1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 14, 15};
    return numbers;
}

} // namespace

AlarmVariantsManager::AlarmVariantsManager(FireAlarmSystem* system)
    : NumberedManager(system)
{
}

AlarmVariantsManager::AlarmVariantsManager(const AlarmVariantsManager& other, FireAlarmSystem* target)
    : NumberedManager(target)
{
    // Templates are copied for the target system before the elements, and they never hold pending
    // zones.
    for (const QSharedPointer<AlarmVariant>& variant : other.m_templates) {
        m_templates.insert(variant->getId(), QSharedPointer<AlarmVariant>(variant->createMemento(target)));
    }
    copyElementsOf(other);
    // The copied variants hold their zones only as numbers, which are looked up here among the
    // target system's zones.
    resolvePendingZones();
}

AlarmVariantsManager::~AlarmVariantsManager() = default;

AlarmVariantsManager* AlarmVariantsManager::createMemento(FireAlarmSystem* target) const
{
    // A null target copies into the same system.
    return new AlarmVariantsManager(*this, target ? target : getFireAlarmSystem());
}

int AlarmVariantsManager::maxNumber() const
{
    const FireAlarmSystem* system = getFireAlarmSystem();
    // With no system no number is allowed, so 0 is returned.
    return system ? system->getConst(ConstMaxUserAlarmVariant) : 0;
}

int AlarmVariantsManager::firstUserNumber() const
{
    const FireAlarmSystem* system = getFireAlarmSystem();
    // User variants start above the factory ones, so that none is taken for a factory variant.
    return system ? system->getConst(ConstFactoryAlarmVariants) + 1 : 1;
}

bool AlarmVariantsManager::carriesZoneList(int marker) const
{
    const FireAlarmSystem* system = getFireAlarmSystem();
    // Both ends of the range are included. Without a system no marker carries a zone list.
    return system && marker >= system->getConst(ConstZoneListMarkerFirst) &&
           marker <= system->getConst(ConstZoneListMarkerLast);
}

AlarmVariant* AlarmVariantsManager::getAlarmVariant(int id, bool orTemplate) const
{
    if (AlarmVariant* variant = element(id)) {
        return variant;
    }
    // Templates are keyed by marker, so when id is not a variant number it is looked up as a
    // marker.
    return orTemplate ? m_templates.value(id).data() : nullptr;
}

QList<QSharedPointer<AlarmVariant>> AlarmVariantsManager::getNotFactoryVariants() const
{
    QList<QSharedPointer<AlarmVariant>> variants;
    // The elements are ordered by number, so the variants from firstUserNumber upward come out in
    // ascending order.
    for (auto it = elements().lowerBound(firstUserNumber()); it != elements().cend(); ++it) {
        variants.append(it.value());
    }
    return variants;
}

// Numbers that name no zone are dropped silently. Without a zone manager the result is empty.
AlarmVariantsManager::Zones AlarmVariantsManager::prepareZonesContainer(const QVector<int>& numbers) const
{
    Zones zones;
    const FireAlarmSystem* system = getFireAlarmSystem();
    const DetectionZonesManager* manager = system ? system->getDetectionZonesManager() : nullptr;
    if (!manager) {
        return zones;
    }
    for (const int number : numbers) {
        if (const QSharedPointer<DetectionZone> zone = manager->getDetectionZoneQsp(number)) {
            zones.append(zone);
        }
    }
    return zones;
}

void AlarmVariantsManager::resolvePendingZones()
{
    const FireAlarmSystem* system = getFireAlarmSystem();
    const DetectionZonesManager* manager = system ? system->getDetectionZonesManager() : nullptr;
    for (const QSharedPointer<AlarmVariant>& variant : elements()) {
        // The pending numbers are taken, so each is tried once. Numbers that are not found, and
        // all of them when there is no zone manager, are dropped with a warning and are not
        // written again.
        for (const int number : variant->takePendingZoneNumbers()) {
            const QSharedPointer<DetectionZone> zone =
                manager ? manager->getDetectionZoneQsp(number) : nullptr;
            if (zone) {
                variant->appendZone(zone);
            } else {
                qCWarning(lcModel).noquote() << "Alarm variant" << variant->getId() << "names detection zone"
                                             << number << "which does not exist; it is left out";
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Editing

int AlarmVariantsManager::addVariant(quint16 baseId, quint8 mcpAlarmMode, qint16 preResetTime,
                                     qint16 coincidenceTime, quint8 noBlocking, quint8 outerZoneCoincidence,
                                     const QString& description, const QVector<int>& zones)
{
    // The base may be a live variant or, failing that, a template with that marker. The method
    // returns -1 when there is no such base or no number is free.
    const AlarmVariant* base = getAlarmVariant(baseId, true);
    if (!base) {
        qCWarning(lcModel).noquote() << "Alarm variant" << baseId
                                     << "does not exist; no variant is derived from it";
        return -1;
    }
    // One free number is asked for, starting at firstUserNumber, so a derived variant never takes
    // a factory number.
    const QVector<int> free = freeNumbers(firstUserNumber(), 1);
    if (free.isEmpty()) {
        qCWarning(lcModel).noquote() << "No alarm variant number is free";
        return -1;
    }
    const int id = free.first();
    // Settings the user cannot choose are copied from the base, and the new variant is always
    // marked editable. Zone numbers that name no zone are dropped now rather than kept pending.
    insertElement(QSharedPointer<AlarmVariant>(new AlarmVariant(
        getFireAlarmSystem(), id, baseId, base->getAlarmMode(), base->getPreAlarm(),
        base->getPersonelAbsentAlarmMode(), mcpAlarmMode, base->getPreReset(), preResetTime,
        base->getCoincidence(), base->getGroupsCoincidence(), coincidenceTime, base->getInteractivity(),
        base->getAdvance2Alarm(), 1, noBlocking, outerZoneCoincidence, description, base->hasZonesField(),
        prepareZonesContainer(zones))));
    return id;
}

bool AlarmVariantsManager::updateVariant(int id, quint16 baseId, quint8 mcpAlarmMode, qint16 preResetTime,
                                         qint16 coincidenceTime, quint8 noBlocking,
                                         quint8 outerZoneCoincidence, const QString& description,
                                         const QVector<int>& zones)
{
    AlarmVariant* variant = element(id);
    if (!variant) {
        qCWarning(lcModel).noquote() << "Alarm variant" << id << "does not exist and is not changed";
        return false;
    }
    // Variants whose editable flag is 0 are refused.
    if (!variant->getEditable()) {
        qCWarning(lcModel).noquote() << "Alarm variant" << id << "is a factory variant and is not changed";
        return false;
    }
    // A different base is only reported. The other settings are still applied, and the method
    // returns true.
    if (baseId != variant->getBaseVariantId()) {
        qCWarning(lcModel).noquote() << "Alarm variant" << id << "keeps its base"
                                     << variant->getBaseVariantId();
    }
    variant->update(mcpAlarmMode, preResetTime, coincidenceTime, noBlocking, outerZoneCoincidence,
                    description, prepareZonesContainer(zones));
    return true;
}

bool AlarmVariantsManager::deleteVariant(int id, QString* message)
{
    if (!contains(id)) {
        return false;
    }
    const FireAlarmSystem* system = getFireAlarmSystem();
    const DetectionZonesManager* zones = system ? system->getDetectionZonesManager() : nullptr;
    QString why;
    // The zone manager can refuse the deletion. Its reason is logged and appended to message if
    // one is given. Without a zone manager the variant is deleted without that check.
    if (zones && !zones->canDeleteVariant(&why, id)) {
        qCWarning(lcModel).noquote() << why;
        if (message) {
            *message += why;
        }
        return false;
    }
    takeElement(id);
    return true;
}

bool AlarmVariantsManager::changeVariantId(int oldId, int newId)
{
    // If renumbering fails, no zone is touched.
    if (!renumberElement(oldId, newId)) {
        return false;
    }
    const FireAlarmSystem* system = getFireAlarmSystem();
    DetectionZonesManager* zones = system ? system->getDetectionZonesManager() : nullptr;
    if (!zones) {
        return true;
    }
    for (const QSharedPointer<DetectionZone>& zone : zones->getAllDetectionZones()) {
        // Both references of each zone follow the new number. A zone using 21 and 3 becomes 25 and
        // 3 when 21 is renamed to 25, and zones that name neither are not updated. The zone's
        // description is passed back unchanged.
        const int variant = zone->getVariant() == oldId ? newId : zone->getVariant();
        const int absent =
            zone->getPersonelAbsentVariant() == oldId ? newId : zone->getPersonelAbsentVariant();
        if (variant != zone->getVariant() || absent != zone->getPersonelAbsentVariant()) {
            zones->updateDetectionZone(zone->getId(), variant, absent, zone->getUserDescription());
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Factory content

AlarmVariant* AlarmVariantsManager::fromPanel(const QtHalmarWariantAlarmowania& panel, int id) const
{
    // The marker serves both as the base id and for deciding whether the variant carries a zone
    // list. Zones are left empty here.
    const int marker = panel.getZnacznikWariantuPodstawowego();
    return new AlarmVariant(
        getFireAlarmSystem(), id, panel.getZnacznikWariantuPodstawowego(), panel.getTrybAlarmowania(),
        panel.getAlarmWstepny(), panel.gettrybAlarmowaniaPN(), panel.gettrybAlarmowaniaBEX(),
        panel.getWstepneKasowanie(), panel.getCzasKasowania(), panel.getKoincydencja(),
        panel.getKoincydencjaGrupowa(), panel.getCzasKoincydencji(), panel.getInteraktywnosc(),
        panel.getPrzyspieszenieAl2Stopnia(), panel.getEditable(), panel.getBezBlokowania(),
        panel.getKoincydencjaPozastrefowa(), panel.getOpisUzytkownika(), carriesZoneList(marker), Zones());
}

void AlarmVariantsManager::addSystemTemplates()
{
    // Templates are rebuilt from scratch, each keyed and numbered by its marker. A later template
    // with the same marker replaces an earlier one.
    m_templates.clear();
    for (const QtHalmarWariantAlarmowania* panel : QtHalmarTemplates::getWariantyAlarmowaniaSzablony()) {
        const int marker = panel->getZnacznikWariantuPodstawowego();
        m_templates.insert(marker, QSharedPointer<AlarmVariant>(fromPanel(*panel, marker)));
    }
}

void AlarmVariantsManager::addSystemVariants(const QList<QtHalmarWariantAlarmowania*>& variants)
{
    for (const QtHalmarWariantAlarmowania* panel : variants) {
        // Null entries and numbers the manager does not accept are skipped with a warning.
        if (!panel || !acceptsNumber(panel->getNumer())) {
            qCWarning(lcModel).noquote() << "A panel alarm variant without a valid number is skipped";
            continue;
        }
        const QSharedPointer<AlarmVariant> variant(fromPanel(*panel, panel->getNumer()));
        // Zones are taken from the panel only for variants that carry a zone list.
        if (variant->hasZonesField()) {
            variant->setZones(prepareZonesContainer(panel->getStrefy()));
        }
        insertElement(variant);
    }
}

void AlarmVariantsManager::setVariantsForK8800(const QtHalmarConfig* config, const SystemConfig* systemConfig)
{
    if (!config) {
        return;
    }
    QList<QtHalmarWariantAlarmowania*> taken;
    // Only panel variants whose numbers are in the fixed K8800 list are taken.
    for (QtHalmarWariantAlarmowania* panel : config->getWariantyAlarmowania()) {
        if (panel && k8800FactoryVariants().contains(panel->getNumer())) {
            taken.append(panel);
        }
    }
    addSystemVariants(taken);
    const FireAlarmSystem* system = getFireAlarmSystem();
    const int marker = system ? system->getConst(ConstZoneListMarkerFirst) : 0;
    // The extra variant is derived from the template at the first zone-list marker. Without that
    // template no extra variant is added.
    const AlarmVariant* base = m_templates.value(marker).data();
    if (!base) {
        return;
    }
    const QString translated =
        systemConfig ? systemConfig->getFactoryK8800ExtraAlarmVariantTranslation() : QString();
    // The new variant takes its settings from the template, and its description from the
    // translation when one exists. Its number is the first free user number.
    addVariant(static_cast<quint16>(marker), base->getMcpAlarmMode(), base->getPreResetTime(),
               base->getCoincidenceTime(), base->getNoBlocking(), base->getOuterZoneCoincidence(),
               translated.isEmpty() ? base->getUserDescription() : translated, QVector<int>());
}

void AlarmVariantsManager::retranslate(const SystemConfig* systemConfig)
{
    const FireAlarmSystem* system = getFireAlarmSystem();
    if (!systemConfig || !system) {
        return;
    }
    // Factory variants only: a variant the user made (editable) keeps the name the user gave it.
    for (auto it = elements().cbegin(); it != elements().lowerBound(firstUserNumber()); ++it) {
        const QString text = systemConfig->getFactoryAlarmVariantTranslation(it.key());
        if (!it.value()->getEditable() && !text.isEmpty()) {
            it.value()->setUserDescription(text);
        }
    }
    if (system->isK8800()) {
        // The extra factory variant of the small panel family: the first derived from the zone-list template.
        const int marker = system->getConst(ConstZoneListMarkerFirst);
        const QString text = systemConfig->getFactoryK8800ExtraAlarmVariantTranslation();
        // Only the lowest-numbered variant with that base is renamed. The loop stops at it even
        // when the translation is empty.
        for (const QSharedPointer<AlarmVariant>& variant : elements()) {
            if (variant->getBaseVariantId() == marker) {
                if (!text.isEmpty()) {
                    variant->setUserDescription(text);
                }
                break;
            }
        }
    }
}

void AlarmVariantsManager::join(const AlarmVariantsManager* other)
{
    // A null manager is ignored.
    if (other) {
        joinSection(*other);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Section of the system

void AlarmVariantsManager::setUpFromPanel(const FireAlarmSystem& system, const QtHalmarConfig& config,
                                          ComponentsData::ConfigurationMap* map)
{
    // The configuration map is not used, and the panel family decides which variants are taken.
    Q_UNUSED(map)
    if (system.isK8800()) {
        setVariantsForK8800(&config, system.getSystemConfig());
    } else {
        addSystemVariants(config.getWariantyAlarmowania());
    }
}

void AlarmVariantsManager::retranslateSection(const QLocale& locale)
{
    // The locale is not used. The texts come from the system's configuration.
    Q_UNUSED(locale)
    if (const FireAlarmSystem* system = getFireAlarmSystem()) {
        retranslate(system->getSystemConfig());
    }
}

void AlarmVariantsManager::joinSection(const SystemSection& other)
{
    const FireAlarmSystem* system = getFireAlarmSystem();
    // The small panel family keeps its own fixed variant set.
    if (system && system->isK8800()) {
        return;
    }
    // The joined variants may hold pending zone numbers, which are looked up right after the join.
    NumberedManager::joinSection(other);
    resolvePendingZones();
}

void AlarmVariantsManager::readJson(const QJsonObject& obj, DeserializationHelper* helper)
{
    NumberedManager::readJson(obj, helper);
    // fromJson leaves each variant's zones pending, so they are resolved once the whole section is
    // in.
    resolvePendingZones();
}

void AlarmVariantsManager::readStream(QDataStream& in)
{
    // Every record is read before the first one is entered: a damaged section changes nothing.
    qint32 count = 0;
    // The count is checked against the smallest record size before any record is read. A bad count
    // throws before anything changes.
    if (!RecordReader::readCount(in, minRecordSize(), &count)) {
        throw ExecutionStatus(ExecutionStatus::FileReadError, descriptorError());
    }
    QVector<QSharedPointer<AlarmVariant>> read;
    for (qint32 i = 0; i < count; ++i) {
        const QSharedPointer<AlarmVariant> variant(new AlarmVariant(getFireAlarmSystem()));
        // deserialize throws on a damaged record. Since nothing is inserted until the loop ends,
        // the manager stays unchanged then.
        variant->deserialize(in);
        read.append(variant);
    }
    for (const QSharedPointer<AlarmVariant>& variant : qAsConst(read)) {
        // Records with numbers this system does not accept are left out with a warning, and the
        // rest are still entered.
        if (acceptsNumber(variant->getId())) {
            insertElement(variant);
        } else {
            qCWarning(lcModel).noquote() << "Alarm variant" << variant->getId()
                                         << "is not a valid alarm variant number and is skipped";
        }
    }
    resolvePendingZones();
}

} // namespace Hardware
