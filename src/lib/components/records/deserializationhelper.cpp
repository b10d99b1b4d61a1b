#include "deserializationhelper.h"

#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/logic/detectionzone.h>
#include <components/logic/detectionzoneinterface.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/ports/ioport.h>
#include <components/system/firealarmsystem.h>
#include <components/system/serialnumber.h>
#include <components/system/systemconfig.h>
#include <components/tree/abstractcomponent.h>
#include <components/tree/modellogging.h>

#include <componentid.h>
#include <qthalmaridcontroller.h>

#include <QFileInfo>
#include <QSet>
#include <QtDebug>

#include <algorithm>

namespace Hardware {

DeserializationHelper::~DeserializationHelper()
{
    clear();
}

FireAlarmSystem* DeserializationHelper::getFireAlarmSystem() const
{
    return dynamic_cast<FireAlarmSystem*>(m_root);
}

SystemConfig* DeserializationHelper::getSystemConfig() const
{
    const FireAlarmSystem* system = getFireAlarmSystem();
    return system ? system->getSystemConfig() : nullptr;
}

void DeserializationHelper::append(AbstractComponent* owner, ComponentField field, const QVariant& value)
{
    append(DeserHelpField{field, owner, value});
}

void DeserializationHelper::append(const DeserHelpField& record)
{
    m_records.append(record);
}

void DeserializationHelper::removeRecordsOf(const void* owner)
{
    if (!owner) {
        return;
    }
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                   [owner](const DeserHelpField& record) { return record.owner == owner; }),
                    m_records.end());
}

QVector<DeserializationHelper::DeserHelpField> DeserializationHelper::takeRecords()
{
    QVector<DeserHelpField> taken;
    taken.swap(m_records);
    return taken;
}

bool DeserializationHelper::belongsToSystem(const AbstractComponent* owner,
                                            const FireAlarmSystem& system) const
{
    return owner && (owner == &system || owner->getTopComponent() == &system);
}

bool DeserializationHelper::parse(const QFileInfo& projectFile)
{
    FireAlarmSystem* system = getFireAlarmSystem();
    SystemConfig* config = getSystemConfig();
    if (!system || !config) {
        return false;
    }
    config->loadZt7Chunk(projectFile);
    m_faults.clear();
    // Records are taken first: resolving one may append others, which are left for a later pass.
    const QVector<DeserHelpField> records = takeRecords();
    int skipped = 0;
    // The detection lines whose links the records set, each once, in the order met.
    QVector<DLPort*> lines;
    QSet<const DLPort*> linesMet;
    QSet<QString> faultsMet;
    for (const DeserHelpField& record : records) {
        const QString missing = missingLinkTarget(record, *system);
        if (!missing.isEmpty()) {
            // A port may hand its wired list over twice: each fault is told once.
            if (!faultsMet.contains(missing)) {
                faultsMet.insert(missing);
                qCWarning(lcModel).noquote() << missing;
                m_faults.append(missing);
            }
            ++skipped;
            continue;
        }
        if (!resolve(record, *system, *config)) {
            ++skipped;
        }
        if (record.field == FieldWiredComponents || record.field == FieldWestComponent ||
            record.field == FieldEastComponents) {
            // A line element hangs below its line's port (or below an element that holds it).
            auto* line = dynamic_cast<DLPort*>(dynamic_cast<const LineElement*>(record.owner)
                                                   ? record.owner->getParentComponent(DLPort::PART, false)
                                                   : record.owner);
            if (line && belongsToSystem(line, *system) && !linesMet.contains(line)) {
                linesMet.insert(line);
                lines.append(line);
            }
        }
    }
    if (skipped > 0) {
        qCInfo(lcModel).noquote() << skipped << "of" << records.size() << "deferred references of"
                                  << system->getKorvanId() << "were not applied";
    }
    if (!m_faults.isEmpty()) {
        return false;
    }
    for (DLPort* line : qAsConst(lines)) {
        line->settleLinksAfterLoad();
    }
    if (QtHalmarIdController* ids = config->getQtHalmarIdControler()) {
        ids->manageAfterLoadFromProjectFile();
    }
    return true;
}

QString DeserializationHelper::missingLinkTarget(const DeserHelpField& record, const FireAlarmSystem& system)
{
    const char* what = nullptr;
    switch (record.field) {
    case FieldWiredComponents:
        what = "%1 lists %2 as wired, which has no entry";
        break;
    case FieldWestComponent:
        what = "%1 names %2 as its west neighbour, which has no entry";
        break;
    case FieldEastComponents:
        what = "%1 names %2 as an east neighbour, which has no entry";
        break;
    default:
        return {};
    }
    const QString id = record.value.toString();
    if (!record.owner || id.isEmpty() || id == ComponentsData::ComponentId::NO_ID ||
        system.getSubcomponent(id)) {
        return {};
    }
    // An element of the line was lost from the document while its neighbours still name it.
    return QString::fromLatin1(what).arg(record.owner->getKorvanId(), id);
}

bool DeserializationHelper::joinZone(AbstractComponent* owner, FireAlarmSystem& system)
{
    auto* member = dynamic_cast<DetectionZoneInterface*>(owner);
    if (!member) {
        return false;
    }
    // Zones are not written with their members: a member read from a project joins the zone its own
    // setting names, and takes its number in that zone again.
    const int zone = member->getDetectionZoneId();
    if (zone <= 0) {
        return true;
    }
    // Line elements are the zone's detectors; every other member is a port.
    DetectionZonesManager* manager = system.getDetectionZonesManager();
    const bool joined =
        manager && (owner->getPart() == ComponentsData::Parts::LineElement ? manager->addDetector(zone, owner)
                                                                           : manager->addPort(zone, owner));
    if (!joined) {
        qCWarning(lcModel).noquote() << owner->getKorvanId() << "cannot join its detection zone" << zone;
        return false;
    }
    const int number = member->getNbrInZone();
    DetectionZone* joinedZone = manager->getDetectionZone(zone);
    if (number > 0 && joinedZone && !joinedZone->appendNbrInZone(number, owner)) {
        qCWarning(lcModel).noquote() << "Number in zone" << number << "of" << owner->getKorvanId()
                                     << "is taken in detection zone" << zone << "and is released";
        member->removeNbrInZone(nullptr);
    }
    return true;
}

void DeserializationHelper::warnOfSharedAddress(const AbstractComponent& owner)
{
    const AbstractComponent* line = owner.getParentComponent();
    if (owner.getPart() != ComponentsData::Parts::LineElement || !line) {
        return;
    }
    const int number = owner.getLogicalNumber();
    for (const AbstractComponent* other :
         line->getSubcomponents(ComponentsData::Parts::LineElement, SubcompSearch(0))) {
        if (other != &owner && other->getLogicalNumber() == number) {
            // Both keep the address: which one the designer meant is theirs to say; the check finds them.
            qCWarning(lcModel).noquote() << "Address" << number << "of" << owner.getKorvanId() << "on"
                                         << line->getKorvanId() << "is also that of" << other->getKorvanId();
            return;
        }
    }
}

bool DeserializationHelper::resolve(const DeserHelpField& record, FireAlarmSystem& system,
                                    SystemConfig& config)
{
    if (record.owner && !belongsToSystem(record.owner, system)) {
        qCWarning(lcModel).noquote() << "Deferred reference" << int(record.field) << "of"
                                     << record.owner->getKorvanId()
                                     << "lies outside the loaded system and is skipped";
        return false;
    }
    switch (record.field) {
    case FieldSerialNumber: {
        const QString serial = record.value.toString();
        if (!record.owner || serial.isEmpty()) {
            return false;
        }
        const SerialNumber number(serial);
        SerialNumber::noteLoadedNumber(number);
        // Placeholders name no device; a real number held twice stays with both elements, so the design
        // check finds them, and is registered for the first.
        AbstractComponent* holder = config.getLineElementForSerialNumber(serial);
        if (holder && holder != record.owner && !number.isDefault()) {
            qCWarning(lcModel).noquote() << "Serial number" << serial << "of" << record.owner->getKorvanId()
                                         << "is also that of" << holder->getKorvanId();
            return false;
        }
        config.appendSerialNumber(serial, record.owner);
        return true;
    }
    case FieldLogicalNumber: {
        bool ok = false;
        const int number = record.value.toInt(&ok);
        if (!record.owner || !ok || number < 1 || number > MAX_LOGICAL_NUMBER) {
            if (record.owner) {
                qCWarning(lcModel).noquote()
                    << "Logical number" << record.value.toString() << "of" << record.owner->getKorvanId()
                    << "is out of range and is skipped";
            }
            return false;
        }
        if (auto* port = dynamic_cast<IOPort*>(record.owner)) {
            // The owner's index of its ports comes from the owner's own record.
            port->updateSystemConfigAndLogicalNum(number, &config);
        } else {
            record.owner->setLogicalNumber(number, &config);
            warnOfSharedAddress(*record.owner);
        }
        return true;
    }
    case FieldPanelId: {
        bool ok = false;
        const int id = record.value.toInt(&ok);
        QtHalmarIdController* ids = config.getQtHalmarIdControler();
        // 0 stands for a component without a panel identifier.
        if (!ok || !ids || id == 0) {
            return ok && id == 0;
        }
        ids->appendFromProjectFile(system.getComponentType().getFamily(), id);
        return true;
    }
    case FieldDetectionZone:
        return joinZone(record.owner, system);
    case FieldModeModification:
    case FieldModeModificationSecond: {
        // Value: the mode id, the property id and the new value.
        const QVariantList change = record.value.toList();
        if (!record.owner || change.size() != 3) {
            return false;
        }
        return record.owner->modifyComponentMode(change.at(0).toInt(), change.at(1).toInt(), change.at(2));
    }
    default:
        // References between components and logical elements are resolved by the classes that own them.
        return record.owner && record.owner->resolveDeferredField(record.field, record.value, config);
    }
}

} // namespace Hardware
