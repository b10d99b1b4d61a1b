#pragma once

#include "kvport.h"

#include <QHashFunctions>
#include <QString>

// Names one exported port of the panel configuration: the design identifier of the element (or module)
// that carries it and the port's designation on it. Used as a hash key.
class QtHalmarPort
{
public:
    QtHalmarPort() = default;
    QtHalmarPort(const QString& ownerId, const ComponentsData::KvPort& port)
        : m_ownerId(ownerId)
        , m_port(port)
    {
    }

    const QString& ownerId() const { return m_ownerId; }
    const ComponentsData::KvPort& port() const { return m_port; }

    friend bool operator==(const QtHalmarPort& a, const QtHalmarPort& b)
    {
        return a.m_ownerId == b.m_ownerId && a.m_port == b.m_port;
    }
    friend bool operator!=(const QtHalmarPort& a, const QtHalmarPort& b) { return !(a == b); }

private:
    QString m_ownerId;
    ComponentsData::KvPort m_port;
};

inline uint qHash(const QtHalmarPort& key, uint seed = 0) noexcept
{
    return ::qHash(key.ownerId(), seed) ^ (qHash(key.port(), seed) * 31u);
}
