/*
 * Implements a component that indexes some of its port subcomponents by symbol and number. m_ports
 * maps each symbol to an ordered map from number to port, and m_places holds the inverse. Each
 * indexed port's m_indexedBy points back at the indexing component, and indexPort, removePort and
 * clearIndex keep all three in step, while insertPort first moves a port out of any other index.
 * The index is saved as symbol, number and port design identifier: binary records are resolved at
 * once against the subtree, while JSON entries are queued with the deserialization helper and
 * resolved later through resolveDeferredField. Unnumbered ports are found by subtree search and
 * given numbers in the natural order of their identifiers.
 */
#include "componentwithports.h"

#include "ioport.h"
#include <components/records/deserializationhelper.h>
#include <components/records/jsonmembers.h>
#include <components/records/recordreader.h>
#include <components/system/systemconfig.h>
#include <components/tree/modellogging.h>
#include <components/tree/systemfactory.h>

#include <accessoriesfield.h>
#include <componentid.h>

#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QtDebug>

#include <algorithm>

namespace Hardware {

const QString ComponentWithPorts::JSON_PORTS = QStringLiteral("ports");
const QString ComponentWithPorts::JSON_PORT = QStringLiteral("port");

namespace {

// The smallest entries of the port index record: a Symbol with its port count; a port number with an
// identifier.
constexpr qint32 MIN_SYMBOL_ENTRY_SIZE = 4 + 4;
constexpr qint32 MIN_PORT_ENTRY_SIZE = 2 + RecordReader::MIN_ID_SIZE;

namespace Modes = ComponentsData::Modes;
namespace Properties = ComponentsData::Properties;
namespace PortSymbols = ComponentsData::Symbols::Port;

// Orders design identifiers as they were handed out: the numbers in a segment compare by value, so that
// "P2" comes before "P10".
bool naturalLess(const QString& a, const QString& b)
{
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        // When both sides start a digit run, leading zeros are skipped, a longer run is the larger
        // number, and runs of equal length compare digit by digit. For example, "P2" against "P10"
        // compares "2" with "10", length 1 against 2, so "P2" is less.
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            int endA = i;
            int endB = j;
            while (endA < a.size() && a.at(endA).isDigit()) {
                ++endA;
            }
            while (endB < b.size() && b.at(endB).isDigit()) {
                ++endB;
            }
            int startA = i;
            int startB = j;
            // Stopping at endA - 1 keeps the last digit, so "000" compares as "0". "P007" and "P7"
            // therefore compare equal, and neither is less than the other.
            while (startA < endA - 1 && a.at(startA) == QLatin1Char('0')) {
                ++startA;
            }
            while (startB < endB - 1 && b.at(startB) == QLatin1Char('0')) {
                ++startB;
            }
            const int lengthA = endA - startA;
            const int lengthB = endB - startB;
            if (lengthA != lengthB) {
                return lengthA < lengthB;
            }
            const int order = QStringRef(&a, startA, lengthA).compare(QStringRef(&b, startB, lengthB));
            if (order != 0) {
                return order < 0;
            }
            i = endA;
            j = endB;
            continue;
        }
        // Outside digit runs, characters compare by code point.
        if (a.at(i) != b.at(j)) {
            return a.at(i) < b.at(j);
        }
        ++i;
        ++j;
    }
    // Once one side is used up, the side with less left over is less: "P" comes before "P1", and
    // equal remainders give false.
    return a.size() - i < b.size() - j;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction and destruction

ComponentWithPorts::ComponentWithPorts(const Version& version, const QString& id, const ComponentType& type,
                                       AbstractComponent* parent, const QString& name)
    : AbstractComponent(version, id, name, type, parent)
{
}

ComponentWithPorts::ComponentWithPorts(const Version& version, const QString& id, Part part, Symbol symbol,
                                       AbstractComponent* parent, const QString& name)
    : AbstractComponent(version, id, name, part, symbol, parent)
{
}

// Runs after the base copy has copied the subtree, and rebuilds the index from other's index by
// finding each port's copy below this component. A port with no copy, or whose copy is already
// indexed, is reported and left out.
ComponentWithPorts::ComponentWithPorts(const ComponentWithPorts& other, ComponentModeHelper* helper,
                                       AbstractComponent* newParent)
    : AbstractComponent(other, helper, newParent)
{
    // The subtree is copied by now: each indexed port has its copy below this component.
    for (auto symbolIt = other.m_ports.cbegin(); symbolIt != other.m_ports.cend(); ++symbolIt) {
        for (auto it = symbolIt.value().cbegin(); it != symbolIt.value().cend(); ++it) {
            auto* copy = dynamic_cast<IOPort*>(it.value()->getMementoWithin(*this));
            if (!copy || copy->m_indexedBy) {
                qCWarning(lcModel).noquote()
                    << "The copy of" << getKorvanId() << "lacks its port" << it.value()->getKorvanId();
                continue;
            }
            indexPort(symbolIt.key(), it.key(), copy);
        }
    }
}

// Clears the ports' back-links so that none points at this component once it is gone.
ComponentWithPorts::~ComponentWithPorts()
{
    clearIndex();
}

// ---------------------------------------------------------------------------------------------------------
// Overrides

AbstractComponent* ComponentWithPorts::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new ComponentWithPorts(*this, helper, parent);
}

void ComponentWithPorts::createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy)
{
    // The index of the copy is made by the copy constructor; here the copied subtree gets its links.
    AbstractComponent::createMementoSecondStep(root, parentCopy);
}

// Empty when the accessories property is missing or does not hold an AccessoriesField.
QVector<AbstractComponent::Symbol> ComponentWithPorts::getAccessoriesChecked() const
{
    const QVariant value = getComponentModePropertyValue(Modes::Accessories, Properties::Accessories);
    if (!value.canConvert<ComponentsData::AccessoriesField>()) {
        return {};
    }
    return value.value<ComponentsData::AccessoriesField>().getChecked();
}

QStringList ComponentWithPorts::getAccessoriesCheckedTxtList() const
{
    const QVariant value = getComponentModePropertyValue(Modes::Accessories, Properties::Accessories);
    if (!value.canConvert<ComponentsData::AccessoriesField>()) {
        return {};
    }
    return value.value<ComponentsData::AccessoriesField>().getCheckedTexts();
}

// Writes the symbol count, then for each symbol in ascending order its port count, then each
// number cut to 16 bits with the port's design identifier. The numbers come in ascending order
// because the port map is ordered.
void ComponentWithPorts::serialize(QDataStream& out) const
{
    const QVector<Symbol> symbols = getPortsTypes();
    out << qint32(symbols.size());
    for (Symbol symbol : symbols) {
        const PortsMap& ports = m_ports[symbol];
        out << qint32(symbol) << qint32(ports.size());
        for (auto it = ports.cbegin(); it != ports.cend(); ++it) {
            out << qint16(it.key()) << it.value()->getKorvanId();
        }
    }
}

// Rebuilds the index from scratch; a short or bad stream stops the reading and keeps whatever was
// indexed so far. Entries whose port is missing or numbered 0 are skipped one by one.
void ComponentWithPorts::deserialize(QDataStream& in, const Version& version)
{
    Q_UNUSED(version)
    clearIndex();
    // Per Symbol: the Symbol, then its port entries (a 16-bit number and an identifier each).
    qint32 symbolCount = 0;
    if (!RecordReader::readCount(in, MIN_SYMBOL_ENTRY_SIZE, &symbolCount)) {
        return;
    }
    for (qint32 s = 0; s < symbolCount; ++s) {
        qint32 symbol = 0;
        in >> symbol;
        qint32 portCount = 0;
        if (!RecordReader::ok(in) || !RecordReader::readCount(in, MIN_PORT_ENTRY_SIZE, &portCount)) {
            return;
        }
        for (qint32 p = 0; p < portCount; ++p) {
            qint16 number = 0;
            QString id;
            in >> number >> id;
            if (!RecordReader::ok(in)) {
                return;
            }
            // The record holds the number in 16 bits; numbers above 32767 come back negative. The tree above
            // this component is not linked yet while the stream is read, so the port's owner cannot be told
            // here: only the number and the identifier are checked.
            if (IOPort* port = portForRecord(id, static_cast<quint16>(number), false)) {
                // insertPort refuses a number already held by another port, so among duplicate
                // entries the first one wins.
                insertPort(symbol, static_cast<quint16>(number), port);
            }
        }
    }
}

// One flat entry per indexed port, carrying its symbol, number and design identifier, ordered by
// symbol and then by number.
void ComponentWithPorts::convertToJson(QJsonObject& obj) const
{
    QJsonArray array;
    for (Symbol symbol : getPortsTypes()) {
        const PortsMap& ports = m_ports[symbol];
        for (auto it = ports.cbegin(); it != ports.cend(); ++it) {
            QJsonObject entry;
            ComponentType::symbolToJson(symbol, entry);
            entry.insert(JSON_PORT, int(it.key()));
            entry.insert(QLatin1String(ComponentsData::ComponentId::JSON_KV_ID), it.value()->getKorvanId());
            array.append(entry);
        }
    }
    obj.insert(JSON_PORTS, array);
}

// Entries are only checked here and queued with the helper; resolveDeferredField indexes them
// later. Without a helper nothing is indexed.
void ComponentWithPorts::parseFromJson(const QJsonObject& obj, const Version& version,
                                       DeserializationHelper* helper)
{
    Q_UNUSED(version)
    const QJsonArray array = JsonMembers(obj, getKorvanId()).array(JSON_PORTS);
    if (!helper) {
        if (!array.isEmpty()) {
            qCWarning(lcModel).noquote()
                << "Ports of" << getKorvanId() << "read without the load fix-up; not indexed";
        }
        return;
    }
    for (const QJsonValue& value : array) {
        const QJsonObject entry = value.toObject();
        const JsonMembers members(entry, getKorvanId());
        Symbol symbol = ComponentType::NO_SYMBOL;
        const int number = members.integer(JSON_PORT, -1);
        const QString id = members.text(QLatin1String(ComponentsData::ComponentId::JSON_KV_ID));
        // A missing symbol, a number outside 0 to 65535 or an empty identifier drops the entry
        // here; portForRecord also refuses 0 when the entry is resolved.
        if (!ComponentType::symbolFromJson(entry, &symbol) || number < 0 || number > 0xFFFF || id.isEmpty()) {
            qCWarning(lcModel).noquote() << "Port entry of" << getKorvanId() << "skipped:" << entry;
            continue;
        }
        helper->append(this, FieldPortPosition, QVariantList{symbol, number, id});
    }
}

// A deleted port leaves this index and the system configuration's list of connected ports, so
// neither keeps its address.
void ComponentWithPorts::cleanUpBeforeDeleteSubcomponent(AbstractComponent* child)
{
    AbstractComponent::cleanUpBeforeDeleteSubcomponent(child);
    auto* port = dynamic_cast<IOPort*>(child);
    if (!port) {
        return;
    }
    removePort(port);
    if (SystemConfig* config = getSystemConfig()) {
        config->removeIOPortFromConnectedPortsList(port);
    }
}

// Looks the identifier up among the subcomponents; the result must be an IOPort other than this
// component itself.
IOPort* ComponentWithPorts::portForRecord(const QString& id, int number, bool checkOwner) const
{
    auto* port = dynamic_cast<IOPort*>(getSubcomponent(id));
    if (!port || port == static_cast<const AbstractComponent*>(this)) {
        qCWarning(lcModel).noquote() << "Port" << id << "of" << getKorvanId() << "not found; not indexed";
        return nullptr;
    }
    // Only ports this component owns, under a number a port can carry: a damaged record must not put a
    // port of a component further down (an element's, a submodule's) into this index.
    if (number < 1 || number > 0xFFFF || (checkOwner && port->getPortOwner() != this)) {
        qCWarning(lcModel).noquote() << "Port" << id << "under number" << number
                                     << "does not belong to the index of" << getKorvanId() << "; not indexed";
        return nullptr;
    }
    return port;
}

// Resolves one queued JSON entry. The tree is linked by now, so the port's owner is checked too. A
// malformed entry, or a port that is not found or not owned, returns false.
bool ComponentWithPorts::resolveDeferredField(ComponentField field, const QVariant& value,
                                              SystemConfig& config)
{
    if (field != FieldPortPosition) {
        return AbstractComponent::resolveDeferredField(field, value, config);
    }
    // Value: the port symbol, the number and the port's design identifier.
    const QVariantList entry = value.toList();
    if (entry.size() != 3) {
        return false;
    }
    bool symbolOk = false;
    bool numberOk = false;
    const Symbol symbol = entry.at(0).toInt(&symbolOk);
    const int number = entry.at(1).toInt(&numberOk);
    const QString id = entry.at(2).toString();
    IOPort* port = symbolOk && numberOk ? portForRecord(id, number, true) : nullptr;
    if (!port) {
        return false;
    }
    return insertPort(symbol, static_cast<quint16>(number), port);
}

// Returns ports in the order of the given symbols, then by ascending number. Ports not in use are
// skipped, and any status other than ANY must equal the port's status at index 0.
QVector<IOPort*> ComponentWithPorts::getPorts(const QVector<Symbol>& symbols, StatusId status) const
{
    QVector<IOPort*> result;
    for (Symbol symbol : symbols) {
        const auto found = m_ports.constFind(symbol);
        if (found == m_ports.cend()) {
            continue;
        }
        for (IOPort* port : found.value()) {
            if (!port->isInUse()) {
                continue;
            }
            if (status == ComponentsData::StatusEnum::ANY || port->getPortStatus(0) == status) {
                result.append(port);
            }
        }
    }
    return result;
}

QVector<AbstractComponent::Symbol> ComponentWithPorts::getPortsTypesForQtHalmar() const
{
    return getPortsTypes();
}

bool ComponentWithPorts::hasPorts() const
{
    return !m_ports.isEmpty();
}

void ComponentWithPorts::setK9900PortsUsage() {}

// ---------------------------------------------------------------------------------------------------------
// Port index

void ComponentWithPorts::indexPort(Symbol symbol, quint16 number, IOPort* port)
{
    // Writes both directions and the back-link without checking the slot; insertPort and the copy
    // constructor make sure the number is free and the port is not indexed.
    m_ports[symbol].insert(number, port);
    m_places.insert(port, Place{symbol, number});
    port->m_indexedBy = this;
}

bool ComponentWithPorts::placeOf(const IOPort* port, Place* place) const
{
    const auto found = m_places.constFind(port);
    if (found == m_places.cend()) {
        return false;
    }
    *place = found.value();
    return true;
}

// The back-links are cleared before the maps, since m_places is the only list of the indexed
// ports.
void ComponentWithPorts::clearIndex()
{
    for (auto it = m_places.cbegin(); it != m_places.cend(); ++it) {
        const_cast<IOPort*>(it.key())->m_indexedBy = nullptr;
    }
    m_places.clear();
    m_ports.clear();
}

bool ComponentWithPorts::insertPort(Symbol symbol, quint16 number, IOPort* port)
{
    if (!port) {
        qCWarning(lcModel).noquote() << "No port to index under" << number << "in" << getKorvanId();
        return false;
    }
    // value() works on copies and leaves m_ports unchanged, so asking for an unused symbol adds no
    // empty map.
    IOPort* holder = m_ports.value(symbol).value(number, nullptr);
    if (holder == port) {
        return true;
    }
    if (holder) {
        qCWarning(lcModel).noquote() << "Port number" << number << "of"
                                     << ComponentType(IOPort::PART, symbol).toString() << "in"
                                     << getKorvanId() << "is held by" << holder->getKorvanId() << ";"
                                     << port->getKorvanId() << "is not indexed under it";
        return false;
    }
    // A port indexed elsewhere, or here under another slot, is taken out first so it is never in
    // two places. For example, moving port X from number 2 to number 5 here first removes slot 2,
    // then indexes 5.
    if (port->m_indexedBy) {
        port->m_indexedBy->removePort(port);
    }
    indexPort(symbol, number, port);
    return true;
}

// Returns true whenever the symbol has a map, even if no port held that number. A map left empty
// is dropped, so getPortsTypes and hasPorts list only symbols that have ports.
bool ComponentWithPorts::removePort(Symbol symbol, quint16 number)
{
    const auto found = m_ports.find(symbol);
    if (found == m_ports.end()) {
        return false;
    }
    if (IOPort* port = found.value().take(number)) {
        m_places.remove(port);
        port->m_indexedBy = nullptr;
    }
    if (found.value().isEmpty()) {
        m_ports.erase(found);
    }
    return true;
}

bool ComponentWithPorts::removePort(const IOPort* port)
{
    Place place{};
    if (!port || !placeOf(port, &place)) {
        return false;
    }
    return removePort(place.symbol, place.number);
}

int ComponentWithPorts::countPorts(Symbol symbol) const
{
    return m_ports.value(symbol).size();
}

// Gives 0 when no port of the symbol is indexed; otherwise gives the largest number, which is the
// last key of the ordered map.
int ComponentWithPorts::highestPortNumber(Symbol symbol) const
{
    const auto found = m_ports.constFind(symbol);
    if (found == m_ports.cend() || found.value().isEmpty()) {
        return 0;
    }
    return found.value().lastKey();
}

// Returns the indexed port. When there is none and assign is set, the first unnumbered port of the
// symbol is given this number instead.
IOPort* ComponentWithPorts::getPort(Symbol symbol, quint16 number, bool assign, SystemConfig* systemConfig)
{
    if (IOPort* port = getPort(symbol, number)) {
        return port;
    }
    return assign ? assignPort(symbol, number, systemConfig) : nullptr;
}

IOPort* ComponentWithPorts::getPort(Symbol symbol, quint16 number) const
{
    return m_ports.value(symbol).value(number, nullptr);
}

// Searches the subtree, not the index, for ports of this symbol that carry NO_NUMBER, sorted by
// the natural order of their design identifiers.
QVector<IOPort*> ComponentWithPorts::getNotAssignedPorts(Symbol symbol) const
{
    QVector<IOPort*> result;
    for (AbstractComponent* child : getSubcomponents(ComponentType(IOPort::PART, symbol), SubcompSearch())) {
        auto* port = dynamic_cast<IOPort*>(child);
        if (port && port->getLogicalNumber() == IOPort::NO_NUMBER) {
            result.append(port);
        }
    }
    std::sort(result.begin(), result.end(), [](const IOPort* a, const IOPort* b) {
        return naturalLess(a->getKorvanId(), b->getKorvanId());
    });
    return result;
}

IOPort* ComponentWithPorts::getNotAssignedPort(Symbol symbol) const
{
    const QVector<IOPort*> ports = getNotAssignedPorts(symbol);
    return ports.isEmpty() ? nullptr : ports.first();
}

// setLogicalNumber may not take the number, so the result is checked, and null is returned unless
// the port now carries it.
IOPort* ComponentWithPorts::assignPort(Symbol symbol, quint16 number, SystemConfig* systemConfig)
{
    IOPort* port = getNotAssignedPort(symbol);
    if (!port) {
        return nullptr;
    }
    port->setLogicalNumber(number, systemConfig);
    return port->getLogicalNumber() == int(number) ? port : nullptr;
}

// The list of unnumbered ports is taken once, before the loop. With AUTOMATIC_NUMBERS each port is
// passed NO_NUMBER. Otherwise numbers count up from first and stop with a warning past 65535:
// first 65535 with two ports numbers the first port and leaves the second.
void ComponentWithPorts::assignPorts(Symbol symbol, SystemConfig* systemConfig, quint16 first)
{
    SystemConfig* config = systemConfig ? systemConfig : getSystemConfig();
    int next = first;
    for (IOPort* port : getNotAssignedPorts(symbol)) {
        if (first == AUTOMATIC_NUMBERS) {
            port->setLogicalNumber(IOPort::NO_NUMBER, config);
            continue;
        }
        if (next > 0xFFFF) {
            qCWarning(lcModel).noquote() << "No more port numbers for" << port->getKorvanId();
            return;
        }
        port->setLogicalNumber(next, config);
        ++next;
    }
}

// Returns NOT_INDEXED when port is null, not indexed here, or indexed under another symbol.
int ComponentWithPorts::getPortNum(Symbol symbol, const IOPort* port) const
{
    Place place{};
    if (!port || !placeOf(port, &place) || place.symbol != symbol) {
        return NOT_INDEXED;
    }
    return place.number;
}

QString ComponentWithPorts::getPortId(Symbol symbol, quint16 number) const
{
    const IOPort* port = getPort(symbol, number);
    return port ? port->getKorvanId() : ComponentsData::ComponentId::NO_ID;
}

// Tries the slot under logicalNumber first, then falls back to scanning every port of the symbol,
// since index number and logical number can differ.
IOPort* ComponentWithPorts::getPortByLogicalNumber(Symbol symbol, int logicalNumber) const
{
    const auto found = m_ports.constFind(symbol);
    if (found == m_ports.cend()) {
        return nullptr;
    }
    // Ports are mostly indexed under their logical number.
    if (logicalNumber >= 0 && logicalNumber <= 0xFFFF) {
        IOPort* port = found.value().value(static_cast<quint16>(logicalNumber), nullptr);
        if (port && port->getLogicalNumber() == logicalNumber) {
            return port;
        }
    }
    for (IOPort* port : found.value()) {
        if (port->getLogicalNumber() == logicalNumber) {
            return port;
        }
    }
    return nullptr;
}

QVector<AbstractComponent::Symbol> ComponentWithPorts::getPortsTypes() const
{
    // Sorted so that serialize and convertToJson write the symbols in a fixed order.
    QVector<Symbol> symbols = m_ports.keys().toVector();
    std::sort(symbols.begin(), symbols.end());
    return symbols;
}

// Returns a copy; for any status other than ANY, only ports whose status at index 0 matches are
// kept.
ComponentWithPorts::PortsMap ComponentWithPorts::getPortsOfType(Symbol symbol, StatusId status) const
{
    const PortsMap ports = m_ports.value(symbol);
    if (status == ComponentsData::StatusEnum::ANY) {
        return ports;
    }
    PortsMap result;
    for (auto it = ports.cbegin(); it != ports.cend(); ++it) {
        if (it.value()->getPortStatus(0) == status) {
            result.insert(it.key(), it.value());
        }
    }
    return result;
}

// Ports without a mode add nothing, so the result can be shorter than the number of ports.
QVector<QSharedPointer<AbstractComponent::ComponentMode>>
ComponentWithPorts::getPortsModes(const QVector<Symbol>& symbols) const
{
    QVector<QSharedPointer<ComponentMode>> result;
    for (Symbol symbol : symbols) {
        for (const IOPort* port : m_ports.value(symbol)) {
            if (const QSharedPointer<ComponentMode> mode = port->getComponentMode()) {
                result.append(mode);
            }
        }
    }
    return result;
}

// ---------------------------------------------------------------------------------------------------------
// Sounder output

void ComponentWithPorts::addDefaultADOutput()
{
    // Makes sure a sounder output exists under number 1, creating and numbering one when it is
    // missing.
    IOPort* sounder = getPort(PortSymbols::Syg, 1);
    if (!sounder) {
        ExecutionStatus status;
        auto* created = dynamic_cast<IOPort*>(SystemFactory::createAndInstallComponent(
            &status, ComponentType(IOPort::PART, PortSymbols::Syg), this, nullptr));
        if (!created) {
            qCWarning(lcModel).noquote()
                << "No sounder output could be added to" << getKorvanId() << status.toString();
            return;
        }
        created->setLogicalNumber(1, getSystemConfig());
        created->setDefaultComponentMode(false, true);
        // The index is read again, so the check passes only if numbering the port put it under Syg
        // 1.
        if (getPort(PortSymbols::Syg, 1) != created) {
            qCWarning(lcModel).noquote()
                << "The sounder output of" << getKorvanId() << "could not take number 1";
            return;
        }
        sounder = created;
    }
    // Then, when the Wz4269 output 1 follows the sounder and has an output group, the sounder
    // takes over its user description and that group.
    const IOPort* wz = getPort(PortSymbols::Wz4269, 1);
    if (!wz || wz->getComponentModePropertyId(Modes::WzOutput) != Properties::WzFollowsSounder) {
        return;
    }
    const QVariant group =
        wz->getComponentModePropertyParamValue(Modes::WzOutput, ComponentsData::Details::OutputGroup);
    // An invalid and a null variant both mean there is no group, and the sounder is left as it is.
    if (!group.isValid() || group.isNull()) {
        return;
    }
    sounder->setUserDescription(wz->getUserDescription());
    sounder->modifyComponentMode(Modes::SounderGroup, Properties::GroupSounder, group);
}

} // namespace Hardware
