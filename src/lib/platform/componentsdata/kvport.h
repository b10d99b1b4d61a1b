#pragma once

#include "componenttype.h"

#include <QHashFunctions>
#include <QString>

namespace ComponentsData {

// Names a port of a device or module: port symbol and number, and, for a port on a module or submodule,
// that module's symbol and number.
class KvPort
{
public:
    using Symbol = ComponentType::Symbol;
    static constexpr int NO_MODULE = -1;

    KvPort() = default;
    // A module number without a parent symbol names no module and is dropped, so that equal texts
    // (toString) mean equal ports.
    KvPort(Symbol portSymbol, int number, Symbol parentSymbol = ComponentType::NO_SYMBOL,
           int moduleNumber = NO_MODULE)
        : m_portSymbol(portSymbol)
        , m_number(number)
        , m_parentSymbol(parentSymbol)
        , m_moduleNumber(parentSymbol == ComponentType::NO_SYMBOL ? NO_MODULE : moduleNumber)
    {
    }

    Symbol getPortSymbol() const { return m_portSymbol; }
    int getNumber() const { return m_number; }
    Symbol getParentSymbol() const { return m_parentSymbol; }
    int getModuleNumber() const { return m_moduleNumber; }
    // Whether the port sits on a module or submodule.
    bool hasParent() const { return m_parentSymbol != ComponentType::NO_SYMBOL; }

    // "4224:3" or "4224:3@24605:2".
    QString toString() const;

    friend bool operator==(const KvPort& a, const KvPort& b)
    {
        return a.m_portSymbol == b.m_portSymbol && a.m_number == b.m_number &&
               a.m_parentSymbol == b.m_parentSymbol && a.m_moduleNumber == b.m_moduleNumber;
    }
    friend bool operator!=(const KvPort& a, const KvPort& b) { return !(a == b); }

private:
    Symbol m_portSymbol = ComponentType::NO_SYMBOL;
    int m_number = 0;
    Symbol m_parentSymbol = ComponentType::NO_SYMBOL;
    int m_moduleNumber = NO_MODULE;
};

inline uint qHash(const KvPort& port, uint seed = 0) noexcept
{
    const quint64 own = (quint64(quint32(port.getPortSymbol())) << 32) | quint32(port.getNumber());
    const quint64 parent = (quint64(quint32(port.getParentSymbol())) << 32) | quint32(port.getModuleNumber());
    return ::qHash(own, seed) ^ (::qHash(parent, seed) * 31u);
}

} // namespace ComponentsData
