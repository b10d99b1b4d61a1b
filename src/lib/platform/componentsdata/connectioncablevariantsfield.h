#pragma once

#include "connectorpositionenum.h"

#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QVector>

namespace ComponentsData {

// Ways a cable type can be laid (record field 144): each variant lists the connector positions its ends
// plug into. A cable connects as many components as its first variant has connections.
class ConnectionCableVariantsField
{
public:
    class Variant
    {
    public:
        Variant() = default;
        Variant(const QString& id, const QVector<ConnectorPositionEnum::ConnectorPosition>& connections)
            : m_id(id)
            , m_connections(connections)
        {
        }
        const QString& getId() const { return m_id; }
        const QVector<ConnectorPositionEnum::ConnectorPosition>& getConnections() const
        {
            return m_connections;
        }
        int getConnectionsSize() const { return m_connections.size(); }

        friend bool operator==(const Variant& a, const Variant& b)
        {
            return a.m_id == b.m_id && a.m_connections == b.m_connections;
        }

    private:
        QString m_id;
        QVector<ConnectorPositionEnum::ConnectorPosition> m_connections;
    };

    ConnectionCableVariantsField() = default;

    void append(const Variant& variant) { m_variants.append(variant); }
    const QVector<Variant>& getVariants() const { return m_variants; }
    bool isEmpty() const { return m_variants.isEmpty(); }

    // [{"id": text, "connections": [connector position, ...]}, ...]
    QJsonValue toJson() const;
    static bool fromJson(const QJsonValue& value, ConnectionCableVariantsField* field, QString* error);

    friend bool operator==(const ConnectionCableVariantsField& a, const ConnectionCableVariantsField& b)
    {
        return a.m_variants == b.m_variants;
    }

private:
    QVector<Variant> m_variants;
};

} // namespace ComponentsData

Q_DECLARE_METATYPE(ComponentsData::ConnectionCableVariantsField)
