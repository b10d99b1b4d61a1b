#pragma once

#include "hardwareenums.h"
#include "kvport.h"

#include <QString>

class PanelData;

// Names and codes the panel configuration shares with the component model: the texts of the numbered
// JSON keys of logical elements and the device kinds of output groups. A singleton over the panel data;
// instance() is null when the panel data could not be loaded.
class QtHalmarMaps
{
public:
    static QtHalmarMaps* instance();

    // The JSON key text of key; empty (and a warning) for a key the panel does not name.
    QString getJsonName(Hardware::JsonKey key) const;
    // The device kind of a panel device code; OutputsGroupDeviceUndefined for an unknown code.
    Hardware::OutputsGroupDevice outputsGroupDevice(int code) const;
    // The panel device code of a device kind (the inverse of outputsGroupDevice); 0 when none.
    int outputsGroupDeviceCode(Hardware::OutputsGroupDevice device) const;
    // The port a panel port number of a device stands for: with parentSymbol 4096 the device's own ports,
    // otherwise the ports of its submodule of that symbol. The numbering is the same in every panel
    // family. A port symbol of 4096 (a default KvPort) means that the number names no port.
    ComponentsData::KvPort getKorvanPort(int elementSymbol, int portNumber, int family,
                                         int parentSymbol) const;
    // The panel port number of a port of a device (or of its submodule of parentSymbol); 0 when none.
    int getPanelPortNumber(int elementSymbol, const ComponentsData::KvPort& port) const;

    // The most ports one component may have in the panel configuration: counts read from old projects
    // are bounded by it.
    int maxPorts() const;

private:
    explicit QtHalmarMaps(const PanelData* data)
        : m_data(data)
    {
    }

    const PanelData* m_data;
};
