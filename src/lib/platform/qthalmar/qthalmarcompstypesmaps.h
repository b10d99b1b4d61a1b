#pragma once

#include "cataloguenumbers.h"

#include <QtGlobal>

class PanelData;

// The panel's one-byte device type of every addressable line-element symbol, and back. The type byte is
// the first byte of a device's serial number. A singleton over the panel data; instance() is null when
// the panel data could not be loaded.
class QtHalmarCompsTypesMaps
{
public:
    static constexpr int NO_SYMBOL = ComponentsData::Symbols::NoSymbol;

    static QtHalmarCompsTypesMaps* instance();

    // The type byte of a line-element symbol; 0 when the symbol has no device type.
    quint8 getLineElementType(int symbol) const;
    // The symbol of a type byte; NO_SYMBOL for an unknown byte.
    int getLineElementSymbol(quint8 type) const;

private:
    explicit QtHalmarCompsTypesMaps(const PanelData* data)
        : m_data(data)
    {
    }

    const PanelData* m_data;
};
