/*
 * Answers lookups on the panel data's tables: JSON key names, device codes mapped to device kinds
 * in both directions, and conversions between a device's flat panel port numbers and a port symbol
 * with a per-symbol number. The port tables hold runs of ports in order, and panel numbers count
 * through the runs from 1. instance() rebuilds the singleton whenever PanelData::instance()
 * returns a different object.
 */
#include "qthalmarmaps.h"

#include "paneldata.h"
#include "panellogging.h"

#include <QtDebug>

#include <memory>

namespace {

constexpr int MaxPortsPerComponent = 256;

} // namespace

QtHalmarMaps* QtHalmarMaps::instance()
{
    // One object per loaded data set: pointing the panel data elsewhere gives a new one.
    static std::unique_ptr<QtHalmarMaps> maps;
    // Returns null rather than an object without data, so every caller must check.
    const PanelData* data = PanelData::instance();
    if (!data) {
        return nullptr;
    }
    // reset deletes the previous object, so a pointer obtained before the data changed must not be
    // kept.
    if (!maps || maps->m_data != data) {
        maps.reset(new QtHalmarMaps(data));
    }
    return maps.get();
}

QString QtHalmarMaps::getJsonName(Hardware::JsonKey key) const
{
    const auto it = m_data->jsonNames().constFind(key);
    if (it == m_data->jsonNames().constEnd()) {
        qCWarning(lcPanel) << "No JSON name for key" << static_cast<int>(key);
        return {};
    }
    return it->name;
}

Hardware::OutputsGroupDevice QtHalmarMaps::outputsGroupDevice(int code) const
{
    return static_cast<Hardware::OutputsGroupDevice>(
        m_data->outputsGroupDevices().value(code, Hardware::OutputsGroupDeviceUndefined));
}

int QtHalmarMaps::outputsGroupDeviceCode(Hardware::OutputsGroupDevice device) const
{
    const QHash<int, int>& devices = m_data->outputsGroupDevices();
    int code = 0;
    bool found = false;
    // the lowest code of the device, so that the answer does not depend on hash order
    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
        // Example: codes 7 and 3 both mapping to the device give 3, whichever the hash visits
        // first.
        if (it.value() == device && (!found || it.key() < code)) {
            code = it.key();
            found = true;
        }
    }
    return code;
}

ComponentsData::KvPort QtHalmarMaps::getKorvanPort(int elementSymbol, int portNumber, int family,
                                                   int parentSymbol) const
{
    Q_UNUSED(family)
    const bool own = parentSymbol == ComponentsData::ComponentType::NO_SYMBOL;
    const auto& table = own ? m_data->elementPorts() : m_data->modulePorts();
    const auto it = table.constFind(own ? elementSymbol : parentSymbol);
    // Numbers below 1 name no port; an unknown symbol gives the default KvPort.
    if (it == table.constEnd() || portNumber < 1) {
        return {};
    }
    // Example: runs A×4 and B×2, port number 6. While first is 1, 6 < 5 fails; first becomes 5,
    // then 6 < 7 holds, giving port B number 6-5+1 = 2.
    int first = 1;
    for (const PanelData::PortRun& run : it.value()) {
        if (portNumber < first + run.count) {
            return own ? ComponentsData::KvPort(run.port, portNumber - first + 1)
                       : ComponentsData::KvPort(run.port, portNumber - first + 1, parentSymbol);
        }
        first += run.count;
    }
    return {};
}

int QtHalmarMaps::getPanelPortNumber(int elementSymbol, const ComponentsData::KvPort& port) const
{
    // Here the port's own parent chooses the table, mirroring the symbol choice in getKorvanPort.
    const bool own = !port.hasParent();
    const auto& table = own ? m_data->elementPorts() : m_data->modulePorts();
    const auto it = table.constFind(own ? elementSymbol : port.getParentSymbol());
    if (it == table.constEnd()) {
        return 0;
    }
    int first = 1;
    for (const PanelData::PortRun& run : it.value()) {
        // The inverse of getKorvanPort: with runs A×4 and B×2, port B number 2 gives 5+2-1 = 6. A
        // number outside a run's count matches nothing.
        if (run.port == port.getPortSymbol() && port.getNumber() >= 1 && port.getNumber() <= run.count) {
            return first + port.getNumber() - 1;
        }
        first += run.count;
    }
    return 0;
}

int QtHalmarMaps::maxPorts() const
{
    return MaxPortsPerComponent;
}
