/*
 * Reads members of one JSON object with type checks, recording each key asked for so that finish
 * can refuse the rest. Faults go into the error text shared by the load. Because fail writes only
 * while that text is empty, the first fault wins and ok() reflects the whole load, not just this
 * entry.
 */
#include "jsonentryreader.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace ComponentsData {

JsonEntryReader::JsonEntryReader(const QJsonObject& obj, const QString& where, QString* error)
    : m_obj(obj)
    , m_where(where)
    , m_error(error)
{
}

// Only the first fault is kept. For where "file: section[3]" and fault "missing \"id\"", the text
// becomes "file: section[3]: missing \"id\"".
void JsonEntryReader::fail(const QString& fault)
{
    if (m_error->isEmpty()) {
        *m_error = m_where + QStringLiteral(": ") + fault;
    }
}

QJsonValue JsonEntryReader::take(const QString& key)
{
    // A key is marked known even when it is missing, so optional look-ups never make finish report
    // it.
    m_known.insert(key);
    return m_obj.value(key);
}

bool JsonEntryReader::isInt32(const QJsonValue& value)
{
    if (!value.isDouble()) {
        return false;
    }
    const double number = value.toDouble();
    // The range is checked before the cast, because converting an out-of-range double to qint32 is
    // undefined. For example, 3.0 passes, while 3.5 and 2147483648 fail.
    return number >= -2147483648.0 && number <= 2147483647.0 &&
           number == static_cast<double>(static_cast<qint32>(number));
}

qint32 JsonEntryReader::integer(const QString& key)
{
    const QJsonValue value = take(key);
    if (value.isUndefined()) {
        fail(QStringLiteral("missing \"%1\"").arg(key));
        return 0;
    }
    if (!isInt32(value)) {
        fail(QStringLiteral("\"%1\" must be an integer").arg(key));
        return 0;
    }
    // Yields 0 whenever any fault is already recorded, even for a valid value.
    return ok() ? value.toInt() : 0;
}

qint32 JsonEntryReader::integer(const QString& key, qint32 def)
{
    // The comma expression marks the absent key as known and then yields def.
    return has(key) ? integer(key) : (take(key), def);
}

QString JsonEntryReader::text(const QString& key)
{
    const QJsonValue value = take(key);
    if (value.isUndefined()) {
        fail(QStringLiteral("missing \"%1\"").arg(key));
        return {};
    }
    if (!value.isString()) {
        fail(QStringLiteral("\"%1\" must be a text").arg(key));
        return {};
    }
    return value.toString();
}

QString JsonEntryReader::text(const QString& key, const QString& def)
{
    return has(key) ? text(key) : (take(key), def);
}

bool JsonEntryReader::boolean(const QString& key, bool def)
{
    const QJsonValue value = take(key);
    // A missing member is not a fault; def is returned.
    if (value.isUndefined()) {
        return def;
    }
    if (!value.isBool()) {
        fail(QStringLiteral("\"%1\" must be true or false").arg(key));
        return def;
    }
    return value.toBool();
}

QJsonArray JsonEntryReader::array(const QString& key, bool required)
{
    const QJsonValue value = take(key);
    if (value.isUndefined()) {
        if (required) {
            fail(QStringLiteral("missing \"%1\"").arg(key));
        }
        return {};
    }
    if (!value.isArray()) {
        fail(QStringLiteral("\"%1\" must be an array").arg(key));
        return {};
    }
    return value.toArray();
}

QJsonObject JsonEntryReader::object(const QString& key, bool required)
{
    const QJsonValue value = take(key);
    if (value.isUndefined()) {
        if (required) {
            fail(QStringLiteral("missing \"%1\"").arg(key));
        }
        return {};
    }
    if (!value.isObject()) {
        fail(QStringLiteral("\"%1\" must be an object").arg(key));
        return {};
    }
    return value.toObject();
}

QVector<qint32> JsonEntryReader::integers(const QString& key, bool required)
{
    QVector<qint32> list;
    // When the member is missing and not required, the array is empty and so is the result.
    for (const QJsonValue& entry : array(key, required)) {
        // The first non-integer aborts the whole list, which comes back empty rather than partial.
        if (!isInt32(entry)) {
            fail(QStringLiteral("\"%1\" must hold integers only").arg(key));
            return {};
        }
        list.append(entry.toInt());
    }
    return list;
}

QStringList JsonEntryReader::texts(const QString& key, bool required)
{
    QStringList list;
    for (const QJsonValue& entry : array(key, required)) {
        if (!entry.isString()) {
            fail(QStringLiteral("\"%1\" must hold texts only").arg(key));
            return {};
        }
        list << entry.toString();
    }
    return list;
}

QJsonValue JsonEntryReader::value(const QString& key)
{
    return take(key);
}

bool JsonEntryReader::finish()
{
    QStringList unknown;
    for (auto it = m_obj.constBegin(); it != m_obj.constEnd(); ++it) {
        if (!m_known.contains(it.key())) {
            unknown << it.key();
        }
    }
    if (!unknown.isEmpty()) {
        // Sorting makes the report name the alphabetically first unknown key. Only that one key is
        // reported.
        std::sort(unknown.begin(), unknown.end());
        fail(QStringLiteral("unknown key \"%1\"").arg(unknown.first()));
    }
    return ok();
}

namespace {

const QRegularExpression& quantityForm()
{
    // Built once and shared. The pattern is anchored and needs an optional minus sign, digits with
    // an optional fractional part, exactly one blank, and a letters-only unit. "4.5 mA" matches,
    // but "4.5mA", "+4 mA" and ".5 mA" do not.
    static const QRegularExpression Quantity(QStringLiteral("^(-?\\d+(?:\\.\\d+)?) ([A-Za-z]+)$"));
    return Quantity;
}

} // namespace

bool JsonEntryReader::looksLikeQuantity(const QString& text)
{
    return quantityForm().match(text).hasMatch();
}

bool JsonEntryReader::parseQuantity(const QString& text, const QString& unit, double* value)
{
    const QRegularExpressionMatch match = quantityForm().match(text);
    // The unit must match exactly and case-sensitively, so "4.5 ma" fails when "mA" is expected.
    if (!match.hasMatch() || match.captured(2) != unit) {
        return false;
    }
    *value = match.captured(1).toDouble();
    return true;
}

} // namespace ComponentsData
