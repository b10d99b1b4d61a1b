#include "connectioncablevariantsfield.h"

#include <QJsonArray>
#include <QJsonObject>

namespace ComponentsData {

namespace {

const QLatin1String JsonId("id");
const QLatin1String JsonConnections("connections");

} // namespace

QJsonValue ConnectionCableVariantsField::toJson() const
{
    QJsonArray array;
    for (const Variant& variant : m_variants) {
        QJsonArray connections;
        for (ConnectorPositionEnum::ConnectorPosition position : variant.getConnections()) {
            connections.append(position);
        }
        array.append(QJsonObject{{JsonId, variant.getId()}, {JsonConnections, connections}});
    }
    return array;
}

bool ConnectionCableVariantsField::fromJson(const QJsonValue& value, ConnectionCableVariantsField* field,
                                            QString* error)
{
    const QString form = QStringLiteral(
        "cable variants must be [{\"id\": text, \"connections\": [connector positions]}, ...]");
    if (!value.isArray()) {
        *error = form;
        return false;
    }
    ConnectionCableVariantsField read;
    for (const QJsonValue& entry : value.toArray()) {
        const QJsonObject obj = entry.toObject();
        if (!entry.isObject() || obj.size() != 2 || !obj.value(JsonId).isString() ||
            !obj.value(JsonConnections).isArray()) {
            *error = form;
            return false;
        }
        QVector<ConnectorPositionEnum::ConnectorPosition> connections;
        for (const QJsonValue& connection : obj.value(JsonConnections).toArray()) {
            const int position = connection.toInt(-1);
            if (!connection.isDouble() || !ConnectorPositionEnum::isValid(position)) {
                *error = QStringLiteral("unknown connector position in cable variant %1")
                             .arg(obj.value(JsonId).toString());
                return false;
            }
            connections.append(static_cast<ConnectorPositionEnum::ConnectorPosition>(position));
        }
        read.append(Variant(obj.value(JsonId).toString(), connections));
    }
    *field = read;
    return true;
}

} // namespace ComponentsData
