/*
 * Answers symbol and type-byte lookups from the current panel data, through a singleton that is
 * rebuilt when the data set changes.
 */
#include "qthalmarcompstypesmaps.h"

#include "paneldata.h"

#include <memory>

QtHalmarCompsTypesMaps* QtHalmarCompsTypesMaps::instance()
{
    static std::unique_ptr<QtHalmarCompsTypesMaps> maps;
    const PanelData* data = PanelData::instance();
    if (!data) {
        return nullptr;
    }
    // A different data pointer means the data set was reloaded, so the wrapper is rebuilt to point
    // at it rather than at the old one.
    if (!maps || maps->m_data != data) {
        maps.reset(new QtHalmarCompsTypesMaps(data));
    }
    return maps.get();
}

quint8 QtHalmarCompsTypesMaps::getLineElementType(int symbol) const
{
    return m_data->lineElementTypes().value(symbol, 0);
}

int QtHalmarCompsTypesMaps::getLineElementSymbol(quint8 type) const
{
    return m_data->lineElementSymbols().value(type, NO_SYMBOL);
}
