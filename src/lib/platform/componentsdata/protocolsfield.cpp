/*
 * Derives two labels for a protocol property: its number, cut from the property's catalogue name,
 * and its display name, taken from the catalogue's line-protocol table.
 */
#include "protocolsfield.h"

#include "componentsdatabase.h"

namespace ComponentsData {

QString ProtocolsField::getProtocolNumberName(ModePropertyId protocol)
{
    // The catalogue names the protocol properties "PROTOCOL_<number>".
    static const QString Prefix = QStringLiteral("PROTOCOL_");
    const QString name = ModePropertyEnum::s_ModePropertyIdIdNames.value(protocol);
    // A name without the prefix, or the prefix alone, gives "-?-"; for example, "PROTOCOL_7700"
    // drops its 9 prefix characters and yields "7700".
    if (!name.startsWith(Prefix) || name.size() == Prefix.size()) {
        return QStringLiteral("-?-");
    }
    return name.mid(Prefix.size());
}

QString ProtocolsField::getProtocolName(ModePropertyId protocol)
{
    return ComponentsDatabase::catalogue().lineProtocolName(protocol);
}

} // namespace ComponentsData
