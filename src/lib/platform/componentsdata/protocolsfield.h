#pragma once

#include "modepropertyenum.h"

#include <QMetaType>
#include <QString>
#include <QVector>

namespace ComponentsData {

// Line protocols a device type works on: properties of the line-protocol mode (81 "7700", 82 "9900").
class ProtocolsField
{
public:
    using ModePropertyId = ModePropertyEnum::ModePropertyId;

    ProtocolsField() = default;
    explicit ProtocolsField(const QVector<ModePropertyId>& protocols)
        : m_protocols(protocols)
    {
    }

    const QVector<ModePropertyId>& getProtocols() const { return m_protocols; }
    bool contains(ModePropertyId protocol) const { return m_protocols.contains(protocol); }
    bool isEmpty() const { return m_protocols.isEmpty(); }

    // The protocol number of a protocol property ("7700" for 81, "9900" for 82), "-?-" for any other.
    static QString getProtocolNumberName(ModePropertyId protocol);
    // The catalogue's display name of a line protocol ("Addressable loop protocol 9900" for 82), empty
    // for a protocol the catalogue does not name.
    static QString getProtocolName(ModePropertyId protocol);

    friend bool operator==(const ProtocolsField& a, const ProtocolsField& b)
    {
        return a.m_protocols == b.m_protocols;
    }

private:
    QVector<ModePropertyId> m_protocols;
};

} // namespace ComponentsData

Q_DECLARE_METATYPE(ComponentsData::ProtocolsField)
