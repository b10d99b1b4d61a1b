/*
 * Keeps wireless devices that are known by serial number but not yet placed in the system tree, as
 * shared pointers keyed by the serial number text. Devices come in through add, through
 * readJsonArray (the serial number gives the symbol, the catalogue must know the type, the factory
 * builds it) or through readStream (part and symbol precede each component record). In every path
 * the first device of a serial number stays and a later one is dropped. clean forgets all devices
 * and strips the wireless line number from the VqeRd line elements of the tree. Binary read errors
 * end in an ExecutionStatus of FileReadError thrown by throwReadError.
 */
#include "wirelessdevices.h"

#include "firealarmsystem.h"
#include "serialnumber.h"

#include <components/lines/lineelement.h>
#include <components/records/deserializationhelper.h>
#include <components/records/projecthelper.h>
#include <components/records/recordreader.h>
#include <components/tree/executionstatus.h>
#include <components/tree/modellogging.h>
#include <components/tree/statusmessage.h>
#include <components/tree/systemfactory.h>

#include <cataloguenumbers.h>
#include <componentsdatabase.h>

#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace Hardware {

// The JSON key of the array written by writeJson and read by readJson.
const QString WirelessDevices::JSON_WIRELESS = QStringLiteral("wireless");

namespace {

namespace Parts = ComponentsData::Parts;
// The smallest binary record of a component: markers, version, type, identifier, flags.
constexpr qint32 MIN_COMPONENT_RECORD_SIZE = 20;

// Logs the damaged part at critical level and throws; it never returns, so callers may go on as if
// the check passed.
[[noreturn]] void throwReadError(const char* what)
{
    qCCritical(lcModel).noquote() << "System record damaged:" << what;
    throw ExecutionStatus(ExecutionStatus::FileReadError, StatusMessage::FileReadError);
}

} // namespace

WirelessDevices::WirelessDevices(FireAlarmSystem* system)
    : m_system(system)
{
}

void WirelessDevices::add(const QString& serial, const QSharedPointer<AbstractComponent>& device)
{
    // An empty serial number or a null device is ignored. A serial number already held gets the
    // new device, because QMap::insert replaces the value.
    if (!serial.isEmpty() && device) {
        m_devices.insert(serial, device);
    }
}

QStringList WirelessDevices::duplicatesOf(const QStringList& serials) const
{
    // Only serial numbers already held are returned, in the map's ascending key order; a serial
    // number repeated in the argument appears once.
    QStringList duplicates;
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
        if (serials.contains(it.key())) {
            duplicates.append(it.key());
        }
    }
    return duplicates;
}

QMap<QString, AbstractComponent*> WirelessDevices::devicesBySerial() const
{
    // The pointers do not own their devices and stay valid only while this section holds them.
    QMap<QString, AbstractComponent*> map;
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
        if (it.value()) {
            map.insert(it.key(), it.value().data());
        }
    }
    return map;
}

void WirelessDevices::clean()
{
    // With no devices nothing is cleared and the tree is left as it is.
    if (m_devices.isEmpty()) {
        return;
    }
    m_devices.clear();
    if (!m_system) {
        return;
    }
    // The search is recursive, so every VqeRd line element of the system loses its LineNumber
    // position parameter, however deep it lies.
    for (AbstractComponent* element : m_system->getSubcomponents(
             ComponentsData::ComponentType(Parts::LineElement, ComponentsData::Symbols::LineElement::VqeRd),
             SubcompSearch(SubcompSearch::Recursive))) {
        element->removePositionParam(ComponentsData::Locations::LineNumber);
    }
}

SystemSection* WirelessDevices::copySection(FireAlarmSystem* target) const
{
    // The new section belongs to target and starts empty; the devices of this one are not carried
    // over.
    return new WirelessDevices(target);
}

void WirelessDevices::writeJson(QJsonObject& obj) const
{
    QJsonArray wireless;
    // Devices are written in ascending serial number order; each entry gets a mode only when the
    // device has one.
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
        const AbstractComponent& device = *it.value();
        QJsonObject entry;
        if (const QSharedPointer<ComponentsData::ComponentMode> mode = device.getComponentMode()) {
            entry.insert(AbstractComponent::JSON_COMPONENT_MODE, mode->toJson(device.getComponentType()));
        }
        entry.insert(AbstractComponent::JSON_COMPONENT_POSITION, device.getPosition().toJson());
        entry.insert(AbstractComponent::JSON_COMPONENT_SN, it.key());
        wireless.append(entry);
    }
    obj.insert(JSON_WIRELESS, wireless);
}

void WirelessDevices::readJson(const QJsonObject& obj, DeserializationHelper* helper)
{
    // The helper is not needed, because wireless devices carry no references to resolve.
    Q_UNUSED(helper)
    readJsonArray(obj.value(JSON_WIRELESS));
}

void WirelessDevices::readJsonArray(const QJsonValue& value)
{
    // A value that is not an array reads as an empty array, and an item that is not an object
    // reads as an empty object whose empty serial number is skipped.
    for (const QJsonValue& item : value.toArray()) {
        const QJsonObject entry = item.toObject();
        const QString serial = entry.value(AbstractComponent::JSON_COMPONENT_SN).toString();
        if (serial.isEmpty()) {
            continue;
        }
        // create returns null for a serial number whose type the catalogue does not know; such an
        // entry is skipped.
        const QSharedPointer<AbstractComponent> device = create(serial);
        if (!device) {
            continue;
        }
        // componentModeFromJson first sets the catalogue defaults and then applies the stored
        // mode, so properties absent from the entry keep their defaults.
        device->componentModeFromJson(entry);
        const QJsonValue position = entry.value(AbstractComponent::JSON_COMPONENT_POSITION);
        // A missing or non-object position leaves the position the device got at creation.
        if (position.isObject()) {
            ComponentsData::ComponentPosition read;
            read.fromJson(position.toObject());
            device->setPosition(read);
        }
        // The duplicate check comes after the device is built; the built device is then released
        // with its shared pointer.
        if (m_devices.contains(serial)) {
            qCWarning(lcModel).noquote() << "Wireless device" << serial << "listed again is skipped";
            continue;
        }
        m_devices.insert(serial, device);
    }
}

QSharedPointer<AbstractComponent> WirelessDevices::create(const QString& serial) const
{
    // The type is always a LineElement part with the symbol the serial number carries.
    const ComponentsData::ComponentType type(Parts::LineElement, SerialNumber(serial).getSymbol());
    // Only a device type the catalogue knows is made; a number without one names no device.
    QSharedPointer<AbstractComponent> device;
    // The factory is asked only for a type the catalogue has a record of.
    if (ComponentsData::ComponentsDatabase::getComponentRecord(type)) {
        ExecutionStatus status;
        // No parent and no configuration: the factory gives the device its type's default variant.
        // The status is not looked at; a failure shows as a null device.
        device.reset(SystemFactory::createComponent(&status, type, nullptr, nullptr));
    }
    // The cast fails when the factory made nothing or made a class other than a LineElement, so
    // both cases end in the warning.
    auto* element = dynamic_cast<LineElement*>(device.data());
    if (!element) {
        qCWarning(lcModel).noquote() << "Wireless device" << serial << "of unknown type is skipped";
        return {};
    }
    // The device gets a temporary identifier of its type and the serial number, then the
    // catalogue's default mode without refreshing its name.
    element->setTempKorvanId(type);
    element->setSerialNumberForTempWireless(serial);
    element->setDefaultComponentMode(false, false);
    return device;
}

void WirelessDevices::writeStream(QDataStream& out) const
{
    // The count is written as qint32, matching what readStream reads.
    out << static_cast<qint32>(m_devices.size());
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
        // Part and symbol come before the record so that the reader can build the right class
        // before the record is streamed into it.
        out << static_cast<qint32>(it.value()->getPart()) << static_cast<qint32>(it.value()->getSymbol())
            << *it.value();
    }
}

void WirelessDevices::readStream(QDataStream& in)
{
    qint32 count = 0;
    // The count goes through RecordReader::readCount with the smallest component record size; a
    // refused count throws before anything is made.
    if (!RecordReader::readCount(in, MIN_COMPONENT_RECORD_SIZE, &count)) {
        throwReadError("bad number of wireless devices");
    }
    for (qint32 i = 0; i < count; ++i) {
        qint32 part = 0;
        qint32 symbol = 0;
        in >> part >> symbol;
        if (!RecordReader::ok(in)) {
            throwReadError("wireless devices cannot be read");
        }
        const ComponentsData::ComponentType type(part, symbol);
        QSharedPointer<AbstractComponent> device;
        // Only a LineElement part that the catalogue knows is made; any other pair throws below.
        if (part == Parts::LineElement && ComponentsData::ComponentsDatabase::getComponentRecord(type)) {
            ExecutionStatus status;
            device.reset(SystemFactory::createComponent(&status, type, nullptr, nullptr));
        }
        auto* element = dynamic_cast<LineElement*>(device.data());
        if (!element) {
            qCWarning(lcModel).noquote() << "Wireless device of type" << part << symbol << "cannot be made";
            throwReadError("wireless device of unknown type");
        }
        in >> *device;
        // The record must describe the device that was made for it.
        if (device->getComponentType() != type) {
            throwReadError("wireless device record of another type");
        }
        // The serial number is taken from the record just read, not from the stream header.
        const QString serial = element->serialNumberToString();
        if (m_devices.contains(serial)) {
            // The first device of a serial number stays; the later one goes, with what it left to resolve.
            qCWarning(lcModel).noquote() << "Wireless device" << serial << "listed again is skipped";
            // Without a system there is no fix-up helper and nothing is removed.
            if (DeserializationHelper* helper = m_system ? RecordReader::loadFixUp(m_system) : nullptr) {
                helper->removeRecordsOf(device.data());
            }
            continue;
        }
        m_devices.insert(serial, device);
    }
}

} // namespace Hardware
