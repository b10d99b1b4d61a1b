/*
 * Converts a virtual-branch type list to and from a JSON array of {"part", "symbol"} objects.
 * fromJson builds the list in a local vector and assigns *field only after every entry has passed,
 * so a failed read leaves the caller's field as it was and sets *error to the expected form.
 */
#include "virtualbranchesfield.h"

#include <QJsonArray>
#include <QJsonObject>

namespace ComponentsData {

QJsonValue VirtualBranchesField::toJson() const
{
    QJsonArray array;
    for (const ComponentType& type : m_types) {
        QJsonObject obj;
        type.toJson(obj);
        array.append(obj);
    }
    return array;
}

bool VirtualBranchesField::fromJson(const QJsonValue& value, VirtualBranchesField* field, QString* error)
{
    const QString form =
        QStringLiteral("a type list must be [{\"part\": integer, \"symbol\": integer}, ...]");
    if (!value.isArray()) {
        *error = form;
        return false;
    }
    QVector<ComponentType> types;
    for (const QJsonValue& entry : value.toArray()) {
        // toObject gives an empty object for an entry that is no object; the isObject test below
        // still rejects it, and the size of exactly 2 rejects any extra member beside "part" and
        // "symbol".
        const QJsonObject obj = entry.toObject();
        const QJsonValue part = obj.value(QLatin1String(ComponentType::JSON_PART));
        ComponentType::Symbol symbol = 0;
        // QJsonValue::toInt gives 0 for a number that is not a whole number in the 32-bit range.
        if (!entry.isObject() || obj.size() != 2 || !part.isDouble() ||
            part.toDouble() != static_cast<double>(part.toInt()) ||
            !ComponentType::symbolFromJson(obj, &symbol)) {
            *error = form;
            return false;
        }
        // The part is taken only after the test above, so toInt here returns the whole number that
        // was checked.
        types.append(ComponentType(part.toInt(), symbol));
    }
    *field = VirtualBranchesField(types);
    return true;
}

} // namespace ComponentsData
