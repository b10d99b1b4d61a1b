/*
 * Reads the members of one JSON object leniently. Every typed accessor goes through typed(), which
 * returns the member when its type matches and undefined otherwise. A present member of the wrong
 * type is reported through mistyped(), which warns at most once per key for the life of this
 * reader by recording keys in m_logged. The optional accessors turn undefined into nullopt, and
 * the fallback accessors turn it into the caller's default. array() and object() turn it into an
 * empty container. The two list readers build on array() and report bad entries under the key
 * followed by " entry".
 */
#include "jsonmembers.h"

#include <components/tree/modellogging.h>

#include <componentid.h>

#include <QStringList>

#include <limits>

namespace Hardware {

JsonMembers::JsonMembers(const QJsonObject& obj, const QString& owner)
    : m_obj(obj)
    , m_owner(owner)
{
}

bool JsonMembers::has(const QString& key) const
{
    const QJsonValue value = m_obj.value(key);
    // Absent and explicit null both count as missing, which is also the case typed() leaves
    // unlogged.
    return !value.isUndefined() && !value.isNull();
}

QJsonValue JsonMembers::typed(const QString& key, QJsonValue::Type type, const char* expected) const
{
    // One value object returned on every path, so that it is built in place.
    QJsonValue value = m_obj.value(key);
    const QJsonValue::Type found = value.type();
    if (found != type) {
        // Only a present member of another type warns. In every mismatch, including absent or
        // null, the caller gets undefined and so its fallback.
        if (found != QJsonValue::Undefined && found != QJsonValue::Null) {
            mistyped(key, expected);
        }
        value = QJsonValue(QJsonValue::Undefined);
    }
    return value;
}

void JsonMembers::mistyped(const QString& key, const char* expected) const
{
    // m_logged is mutable so const readers can record a warned key; a second mistyped read of the
    // same key stays silent.
    if (m_logged.contains(key)) {
        return;
    }
    m_logged.insert(key);
    qCWarning(lcModel).noquote() << key << "of" << m_owner << "is not" << expected;
}

std::optional<QString> JsonMembers::optionalText(const QString& key) const
{
    const QJsonValue value = typed(key, QJsonValue::String, "a text");
    std::optional<QString> text;
    if (!value.isUndefined()) {
        text.emplace(value.toString());
    }
    return text;
}

std::optional<int> JsonMembers::optionalInteger(const QString& key) const
{
    const QJsonValue value = typed(key, QJsonValue::Double, "a whole number");
    if (value.isUndefined()) {
        return std::nullopt;
    }
    // JSON numbers arrive as doubles. The range tests run before the cast, so the cast to int only
    // ever sees in-range values. A fraction is caught by the round trip: 3.5 casts to 3, and 3 !=
    // 3.5, so it is refused. Refusals are logged under the same key, sharing the once-per-key
    // limit.
    const double number = value.toDouble();
    if (number < static_cast<double>(std::numeric_limits<int>::min()) ||
        number > static_cast<double>(std::numeric_limits<int>::max()) ||
        number != static_cast<double>(static_cast<int>(number))) {
        mistyped(key, "a whole number");
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::optional<QJsonObject> JsonMembers::optionalObject(const QString& key) const
{
    const QJsonValue value = typed(key, QJsonValue::Object, "an object");
    std::optional<QJsonObject> object;
    if (!value.isUndefined()) {
        object.emplace(value.toObject());
    }
    return object;
}

QString JsonMembers::text(const QString& key, const QString& fallback) const
{
    // Read once per member of every component in a load: no optional in between.
    const QJsonValue value = typed(key, QJsonValue::String, "a text");
    return value.isUndefined() ? fallback : value.toString();
}

int JsonMembers::integer(const QString& key, int fallback) const
{
    return optionalInteger(key).value_or(fallback);
}

bool JsonMembers::flag(const QString& key, bool fallback) const
{
    const QJsonValue value = typed(key, QJsonValue::Bool, "true or false");
    return value.isUndefined() ? fallback : value.toBool();
}

QJsonArray JsonMembers::array(const QString& key) const
{
    // A missing or mistyped member gives an empty array, since toArray() of a non-array value is
    // empty; the loops in texts() and identifierObjects() then run zero times.
    return typed(key, QJsonValue::Array, "an array").toArray();
}

QJsonObject JsonMembers::object(const QString& key) const
{
    return typed(key, QJsonValue::Object, "an object").toObject();
}

QStringList JsonMembers::texts(const QString& key) const
{
    QStringList result;
    for (const QJsonValue& entry : array(key)) {
        if (entry.isString()) {
            result.append(entry.toString());
        } else {
            // Bad entries are logged under "key entry", so one warning covers all bad entries of
            // the array and stays separate from a warning about the array member itself.
            mistyped(key + QStringLiteral(" entry"), "a text");
        }
    }
    return result;
}

QStringList JsonMembers::identifierObjects(const QString& key) const
{
    const QString idKey = QLatin1String(ComponentsData::ComponentId::JSON_KV_ID);
    QStringList result;
    for (const QJsonValue& entry : array(key)) {
        if (!entry.isObject()) {
            mistyped(key + QStringLiteral(" entry"), "an object");
            continue;
        }
        // An entry object lacking the identifier member, or holding a non-text one, yields an
        // empty string here and is skipped without any warning.
        const QString id = entry.toObject().value(idKey).toString();
        if (!id.isEmpty()) {
            result.append(id);
        }
    }
    return result;
}

} // namespace Hardware
