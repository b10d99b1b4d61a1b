/*
 * Implements one detection zone: three member lists (detectors, input ports, conventional lines),
 * the numbers in zone taken in it, and its records as JSON, a framed binary record and a legacy
 * configurator string. Each member entry pairs a weak reference from the component tree with the
 * component's address; the address identifies the member, and the weak reference tells whether it
 * still lives. Dead entries are skipped when the lists are read, swept when they are changed, and
 * numbers whose owner died are pruned lazily, so const getters also prune through the mutable
 * lists. Mass releases call back into members through DetectionZoneInterface, which may change the
 * lists, so they walk copies.
 */
#include "detectionzone.h"

#include "detectionzoneinterface.h"
#include "detectionzonesgroup.h"
#include "detectionzonesmanager.h"
#include <components/records/jsonmembers.h>
#include <components/records/recordreader.h>
#include <components/system/firealarmsystem.h>
#include <components/tree/abstractcomponent.h>
#include <components/tree/executionstatus.h>
#include <components/tree/modellogging.h>
#include <components/tree/statusmessage.h>

#include <qthalmarmaps.h>
#include <zt7tools.h>

#include <QDataStream>
#include <QJsonObject>
#include <QSet>
#include <QtDebug>

#include <algorithm>

namespace Hardware {

namespace {

// The key of the zone group's number in the zone's legacy configurator record.
constexpr int GROUP_KEY = 4;

// The prefix of every warning here; zone 3 gives "Detection zone:3", with no space after the
// colon.
QString zoneText(int id)
{
    return QStringLiteral("Detection zone:") + QString::number(id);
}

} // namespace

DetectionZone::DetectionZone()
    : Version(1, 0)
{
}

DetectionZone::DetectionZone(int id, int unused, int variant, int personnelAbsentVariant,
                             const QString& description)
    : Version(1, 0)
    , m_id(id)
    , m_variant(variant)
    , m_personnelAbsentVariant(personnelAbsentVariant)
    , m_userDescription(description)
{
    Q_UNUSED(unused)
}

DetectionZone::DetectionZone(const DetectionZone& other, FireAlarmSystem* target)
    : Version(other.version())
    , m_id(other.m_id)
    , m_variant(other.m_variant)
    , m_personnelAbsentVariant(other.m_personnelAbsentVariant)
    , m_userDescription(other.m_userDescription)
{
    // Both port lists only require the Port part, so which list a copied port joins is taken from
    // other, not from its symbol.
    copyMembers(other.m_detectors, &m_detectors, target, ComponentsData::Parts::LineElement);
    copyMembers(other.m_inputPorts, &m_inputPorts, target, ComponentsData::Parts::Port);
    copyMembers(other.m_conventionalLines, &m_conventionalLines, target, ComponentsData::Parts::Port);
    // Numbers of destroyed owners are dropped before copying, so none of them reaches the copy.
    other.pruneNumbers();
    for (const Number& number : qAsConst(other.m_nbrsInZone)) {
        // A number taken without an owner is copied as it stands.
        if (!number.owned) {
            m_nbrsInZone.append(number);
            continue;
        }
        // A number of a member is kept when the member exists in the target.
        const QSharedPointer<AbstractComponent> owner = number.owner.toStrongRef();
        // Without a target every owned number is left out, since no copy of its owner can be
        // found.
        const QSharedPointer<AbstractComponent> copy =
            owner && target ? target->getQsp(owner->getKorvanId()) : QSharedPointer<AbstractComponent>();
        if (copy) {
            m_nbrsInZone.append({number.value, copy, true});
        }
    }
}

DetectionZone::~DetectionZone() = default;

DetectionZone* DetectionZone::createMemento(FireAlarmSystem* target) const
{
    return new DetectionZone(*this, target);
}

void DetectionZone::copyMembers(const QVector<Member>& from, QVector<Member>* to, FireAlarmSystem* target,
                                int part)
{
    // Without a target the copy has no members at all.
    if (!target) {
        return;
    }
    for (const Member& member : from) {
        const QSharedPointer<AbstractComponent> source = member.component.toStrongRef();
        // A member destroyed since it joined is skipped.
        if (!source) {
            continue;
        }
        const QSharedPointer<AbstractComponent> copy = target->getQsp(source->getKorvanId());
        // The component found in target must be of the expected part and able to be a zone member;
        // otherwise it is left out.
        if (copy && copy->getPart() == part && dynamic_cast<DetectionZoneInterface*>(copy.data())) {
            to->append({copy, copy.data()});
        }
    }
}

void DetectionZone::update(int variant, int personnelAbsentVariant, const QString& description)
{
    // The variant numbers are stored as given, without a check against the alarm variants.
    m_variant = variant;
    m_personnelAbsentVariant = personnelAbsentVariant;
    m_userDescription = description;
}

DetectionZonesGroup* DetectionZone::getDetectionZonesGroup() const
{
    // Null once the group's last strong reference is gone.
    return m_group.toStrongRef().data();
}

// ---------------------------------------------------------------------------------------------------------
// Members

bool DetectionZone::addMember(QVector<Member>& list, AbstractComponent* member, int maxSize, int zoneId)
{
    // A null member is refused without a warning.
    if (!member) {
        return false;
    }
    // Dead entries are swept first, so maxSize counts only live members and a destroyed member
    // frees its place.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Member& entry) { return entry.component.isNull(); }),
               list.end());
    for (const Member& entry : qAsConst(list)) {
        // The duplicate check comes before the size check, so adding a member again to a full zone
        // still returns true.
        if (entry.address == member) {
            qCWarning(lcModel).noquote()
                << zoneText(zoneId) + QStringLiteral(" already contains component") << member->getKorvanId();
            return true;
        }
    }
    if (list.size() >= maxSize) {
        qCWarning(lcModel).noquote() << zoneText(zoneId) + QStringLiteral(" has maximum size.");
        return false;
    }
    // The strong reference comes from the component tree; a component outside it has none.
    const QSharedPointer<AbstractComponent> owner = member->getQsp();
    if (!owner) {
        qCWarning(lcModel).noquote() << zoneText(zoneId) + QStringLiteral(": the component")
                                     << member->getKorvanId() << "is not part of a design";
        return false;
    }
    list.append({owner, member});
    return true;
}

void DetectionZone::removeMember(QVector<Member>& list, const AbstractComponent* member)
{
    // Also sweeps dead entries in the same pass.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [member](const Member& entry) {
                                  return entry.address == member || entry.component.isNull();
                              }),
               list.end());
}

DetectionZone::Members DetectionZone::liveMembers(const QVector<Member>& list)
{
    Members live;
    live.reserve(list.size());
    for (const Member& entry : list) {
        // Dead entries are skipped but stay in the list until the next change.
        if (!entry.component.isNull()) {
            live.append(entry.component.toStrongRef().data());
        }
    }
    return live;
}

bool DetectionZone::addDetector(AbstractComponent* detector, int maxSize)
{
    return addMember(m_detectors, detector, maxSize, m_id);
}

bool DetectionZone::addInputPort(AbstractComponent* port, int maxSize)
{
    return addMember(m_inputPorts, port, maxSize, m_id);
}

bool DetectionZone::addConvetionalInput(AbstractComponent* port, int maxSize)
{
    return addMember(m_conventionalLines, port, maxSize, m_id);
}

bool DetectionZone::addPort(AbstractComponent* port, int maxSize)
{
    // A null port is not a conventional line and ends in addMember, which refuses it.
    return isConventionalLine(port) ? addConvetionalInput(port, maxSize) : addInputPort(port, maxSize);
}

void DetectionZone::removeDetector(const AbstractComponent* detector)
{
    removeMember(m_detectors, detector);
}

void DetectionZone::removeInputPort(const AbstractComponent* port)
{
    removeMember(m_inputPorts, port);
}

void DetectionZone::removeConventionalLine(const AbstractComponent* port)
{
    removeMember(m_conventionalLines, port);
}

void DetectionZone::removePort(const AbstractComponent* port)
{
    // A null port is ignored.
    if (!port) {
        return;
    }
    if (const auto* member = dynamic_cast<const DetectionZoneInterface*>(port)) {
        // The number is released by value: every entry with that number goes, whoever took it.
        removeNbrInZone(member->getNbrInZone());
    }
    if (isConventionalLine(port)) {
        removeConventionalLine(port);
    } else {
        removeInputPort(port);
    }
}

DetectionZone::Members DetectionZone::getDetectors() const
{
    return liveMembers(m_detectors);
}

DetectionZone::Members DetectionZone::getInputPorts() const
{
    return liveMembers(m_inputPorts);
}

DetectionZone::Members DetectionZone::getConventionalLineList() const
{
    return liveMembers(m_conventionalLines);
}

bool DetectionZone::contains(const AbstractComponent* component) const
{
    for (const QVector<Member>* list : {&m_detectors, &m_inputPorts, &m_conventionalLines}) {
        for (const Member& entry : *list) {
            // A destroyed member is not found even when its address matches.
            if (entry.address == component && !entry.component.isNull()) {
                return true;
            }
        }
    }
    return false;
}

bool DetectionZone::isConventionalLine(const AbstractComponent* port)
{
    // Only the catalogue symbol decides the kind; null is never a conventional line.
    return port && port->getSymbol() == CONVENTIONAL_LINE_SYMBOL;
}

// ---------------------------------------------------------------------------------------------------------
// Numbers in zone

void DetectionZone::pruneNumbers() const
{
    // Only numbers taken for an owner are dropped; a number taken without an owner stays until
    // removeNbrInZone.
    m_nbrsInZone.erase(
        std::remove_if(m_nbrsInZone.begin(), m_nbrsInZone.end(),
                       [](const Number& number) { return number.owned && number.owner.isNull(); }),
        m_nbrsInZone.end());
}

QVector<int> DetectionZone::getNbrsInZone() const
{
    pruneNumbers();
    QVector<int> numbers;
    numbers.reserve(m_nbrsInZone.size());
    for (const Number& number : qAsConst(m_nbrsInZone)) {
        numbers.append(number.value);
    }
    return numbers;
}

int DetectionZone::getFirstFreeNbrInZone(int max) const
{
    const QVector<int> taken = getNbrsInZone();
    const QSet<int> takenSet(taken.cbegin(), taken.cend());
    // With taken numbers 1, 2 and 4 and max 5 the result is 3; with 1 and 2 and max 2, or with max
    // 0, it is 0.
    for (int n = 1; n <= max; ++n) {
        if (!takenSet.contains(n)) {
            return n;
        }
    }
    return 0;
}

bool DetectionZone::appendNbrInZone(int n, const AbstractComponent* owner)
{
    // getNbrsInZone prunes first, so a number whose owner was destroyed can be taken again.
    if (getNbrsInZone().contains(n)) {
        return false;
    }
    // An owner outside the component tree gives an unowned number, which is never released
    // automatically.
    const QSharedPointer<AbstractComponent> owning =
        owner ? owner->getQsp() : QSharedPointer<AbstractComponent>();
    m_nbrsInZone.append({n, owning, !owning.isNull()});
    return true;
}

void DetectionZone::removeNbrInZone(int n)
{
    // Every entry with value n is removed, owned or not.
    m_nbrsInZone.erase(std::remove_if(m_nbrsInZone.begin(), m_nbrsInZone.end(),
                                      [n](const Number& number) { return number.value == n; }),
                       m_nbrsInZone.end());
}

void DetectionZone::removeAllNbrsInZone()
{
    // The members are taken first: releasing a number may change the lists.
    Members members = getDetectors();
    members += getInputPorts();
    members += getConventionalLineList();
    for (AbstractComponent* member : qAsConst(members)) {
        if (auto* zoneMember = dynamic_cast<DetectionZoneInterface*>(member)) {
            zoneMember->removeNbrInZone(this);
        }
    }
}

void DetectionZone::deleteAll(DetectionZonesManager* manager, QVector<QString>* releasedDetectors)
{
    // Every member leaves through the manager, which changes the lists: the walk is over copies.
    Members ports = getInputPorts();
    ports += getConventionalLineList();
    for (AbstractComponent* port : qAsConst(ports)) {
        auto* member = dynamic_cast<DetectionZoneInterface*>(port);
        // A port whose zone setting names another zone is left alone.
        if (member && member->getDetectionZoneId() == m_id) {
            member->setDetectionZoneId(manager, 0);
        }
    }
    // The range is a copy made once, so removals by the manager do not disturb the walk.
    for (AbstractComponent* detector : getDetectors()) {
        if (releasedDetectors) {
            // The identifier is recorded whether or not the manager accepts the move, as the
            // result of setDetectionZoneId is ignored.
            releasedDetectors->append(detector->getKorvanId());
        }
        if (auto* member = dynamic_cast<DetectionZoneInterface*>(detector)) {
            member->setDetectionZoneId(manager, 0);
        }
    }
}

QString DetectionZone::getKorvanValue() const
{
    ComponentsData::Zt7Tools record;
    // Without a group nothing is inserted into the record.
    if (const DetectionZonesGroup* group = getDetectionZonesGroup()) {
        record.insert(GROUP_KEY, QString::number(group->getGroupId()));
    }
    return record.getKorvanValue();
}

// ---------------------------------------------------------------------------------------------------------
// Records

void DetectionZone::toJson(QJsonObject& obj) const
{
    const QtHalmarMaps* maps = QtHalmarMaps::instance();
    // Without the maps instance nothing is written, not even the version.
    if (!maps) {
        qCCritical(lcModel) << "Instance of qtHalmarMaps is NULL";
        return;
    }
    Version::toJson(obj);
    obj.insert(maps->getJsonName(JsonZoneId), m_id);
    obj.insert(maps->getJsonName(JsonZoneVariant), m_variant);
    obj.insert(maps->getJsonName(JsonZonePersonnelAbsentVariant), m_personnelAbsentVariant);
    obj.insert(maps->getJsonName(JsonZoneUserDescription), m_userDescription);
}

void DetectionZone::fromJson(const QJsonObject& obj)
{
    const QtHalmarMaps* maps = QtHalmarMaps::instance();
    if (!maps) {
        qCCritical(lcModel) << "Instance of qtHalmar is NULL";
        return;
    }
    const JsonMembers members(obj, QStringLiteral("a detection zone"));
    // Each number is read with 0 passed as its fallback.
    m_id = members.integer(maps->getJsonName(JsonZoneId), 0);
    m_variant = members.integer(maps->getJsonName(JsonZoneVariant), 0);
    m_personnelAbsentVariant = members.integer(maps->getJsonName(JsonZonePersonnelAbsentVariant), 0);
    m_userDescription = members.text(maps->getJsonName(JsonZoneUserDescription));
}

void DetectionZone::serialize(QDataStream& out) const
{
    // The order is marker, version, id, variant, personnel-absent variant, description, end
    // marker; deserialize reads the same order, with every number as qint32.
    out << START_MARKER << version() << qint32(m_id) << qint32(m_variant) << qint32(m_personnelAbsentVariant)
        << m_userDescription << END_MARKER;
}

void DetectionZone::deserialize(QDataStream& in)
{
    Version read;
    qint32 id = 0;
    qint32 variant = 0;
    qint32 personnelAbsentVariant = 0;
    QString description;
    // Values are read into locals and assigned only after the framed read returns, so a throw on a
    // damaged record leaves the zone as it was.
    RecordReader::readFramed(
        in, START_MARKER, END_MARKER, StatusMessage::DetectionZoneDescriptorError, [&](QDataStream& body) {
            body >> read >> id >> variant >> personnelAbsentVariant;
            // The description's error text names the zone number already read from the same
            // record.
            RecordReader::readText(body, &description, QStringLiteral("The description of zone %1").arg(id));
        });
    setVersion(read);
    m_id = id;
    update(variant, personnelAbsentVariant, description);
}

bool operator==(const DetectionZone& a, const DetectionZone& b)
{
    // Only the id, both variants and the description are compared; version, group, members and
    // numbers in zone are ignored.
    return a.m_id == b.m_id && a.m_variant == b.m_variant &&
           a.m_personnelAbsentVariant == b.m_personnelAbsentVariant &&
           a.m_userDescription == b.m_userDescription;
}

} // namespace Hardware
