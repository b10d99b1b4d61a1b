/*
 * Converts the cable variants field to and from JSON. toJson writes each variant as an object
 * holding its id and its connector positions as plain integers. fromJson checks every entry and
 * connection before writing anything, so on failure *field keeps its old value and only *error is
 * set.
 */
#include "connectioncablevariantsfield.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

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
            // The enum is written as its integer value, which is the form fromJson reads back.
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
    // Entries are gathered in a local field so a fault in a later entry never leaves the caller
    // with a partial list.
    ConnectionCableVariantsField read;
    for (const QJsonValue& entry : value.toArray()) {
        // A non-object entry reads as an empty object here and is refused by the isObject test
        // below. The size check refuses any third key.
        const QJsonObject obj = entry.toObject();
        if (!entry.isObject() || obj.size() != 2 || !obj.value(JsonId).isString() ||
            !obj.value(JsonConnections).isArray()) {
            *error = form;
            return false;
        }
        const QString id = obj.value(JsonId).toString();
        // Ids are compared with the variants read so far, exactly and case-sensitively, so "a" and
        // "A" are distinct ids.
        const bool known = std::any_of(read.m_variants.cbegin(), read.m_variants.cend(),
                                       [&](const Variant& variant) { return variant.getId() == id; });
        if (id.isEmpty() || known) {
            *error = QStringLiteral("cable variant ids must be distinct and not empty: \"%1\"").arg(id);
            return false;
        }
        QVector<ConnectorPositionEnum::ConnectorPosition> connections;
        for (const QJsonValue& connection : obj.value(JsonConnections).toArray()) {
            // Every end plugs into a connector: NONE is no place for one.
            const int position = connection.toInt(ConnectorPositionEnum::NONE);
            // NONE passes isValid, so it is refused separately here.
            if (!connection.isDouble() || connection.toDouble() != static_cast<double>(position) ||
                position == ConnectorPositionEnum::NONE || !ConnectorPositionEnum::isValid(position)) {
                *error = QStringLiteral("unknown connector position in cable variant %1").arg(id);
                return false;
            }
            connections.append(static_cast<ConnectorPositionEnum::ConnectorPosition>(position));
        }
        // A variant with an empty connection list is refused, so every stored variant has at least
        // one connection.
        if (connections.isEmpty()) {
            *error = QStringLiteral("cable variant %1 connects nothing").arg(id);
            return false;
        }
        read.append(Variant(id, connections));
    }
    *field = read;
    return true;
}

} // namespace ComponentsData
