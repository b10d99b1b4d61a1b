/*
 * Formats a port as "symbol:number", adding "@parent:module" only when the port has a parent.
 */
#include "kvport.h"

namespace ComponentsData {

QString KvPort::toString() const
{
    QString text = QStringLiteral("%1:%2").arg(m_portSymbol).arg(m_number);
    if (hasParent()) {
        text += QStringLiteral("@%1:%2").arg(m_parentSymbol).arg(m_moduleNumber);
    }
    return text;
}

} // namespace ComponentsData
