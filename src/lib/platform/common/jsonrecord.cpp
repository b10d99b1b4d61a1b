/*
 * Validates one JSON object member by member. Each typed getter reads a key through take(), which
 * records the key as read, then checks its kind and range. On a problem it appends a message
 * prefixed with the record's location to the shared fault list and returns a substitute value, so
 * reading can go on. Optional getters return their fallback when the key is absent and otherwise
 * defer to the matching required getter. After the getters, finish() reports every member never
 * taken except 'comment'. readFile supplies the top-level object, and static helpers parse
 * quantity strings such as '4.5 mA'.
 */
#include "jsonrecord.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>

JsonRecord::JsonRecord(const QJsonObject& obj, const QString& where, QStringList* faults)
    : m_obj(obj)
    , m_where(where)
    , m_faults(faults)
{
}

bool JsonRecord::has(const char* key) const
{
    return m_obj.contains(QLatin1String(key));
}

bool JsonRecord::has(const QString& key) const
{
    return m_obj.contains(key);
}

bool JsonRecord::hasFaults() const
{
    // A null fault list counts as having no faults; fault() then drops its messages.
    return m_faults && !m_faults->isEmpty();
}

// A fault for a required member: missing, or of the wrong kind.
static QString typeFault(const QJsonValue& v, const char* key, const char* kind)
{
    // An absent key reads as undefined, so it is reported as missing rather than as the wrong
    // kind.
    return v.isUndefined()
               ? QStringLiteral("missing member \"%1\"").arg(QLatin1String(key))
               : QStringLiteral("member \"%1\" must be %2").arg(QLatin1String(key), QLatin1String(kind));
}

QJsonValue JsonRecord::take(const char* key)
{
    const QString k = QLatin1String(key);
    // Recording the key here is what keeps finish() from reporting it as unknown.
    m_read.insert(k);
    return m_obj.value(k);
}

void JsonRecord::fault(const QString& what)
{
    if (m_faults) {
        // Example: where 'x.lines[2]' and what 'missing member "id"' give 'x.lines[2]: missing
        // member "id"'.
        m_faults->append(m_where + QStringLiteral(": ") + what);
    }
}

qint64 JsonRecord::requireInt(const char* key, qint64 min, qint64 max)
{
    const QJsonValue v = take(key);
    if (v.isUndefined()) {
        fault(QStringLiteral("missing member \"%1\"").arg(QLatin1String(key)));
        // The substitute on failure is the in-range value nearest zero: 1..10 gives 1, -10..-2
        // gives -2, -5..5 gives 0.
        return min > 0 ? min : (max < 0 ? max : 0);
    }
    // The NaN default makes any non-number fail the whole-number test below.
    const double d = v.toDouble(std::nan(""));
    // JSON numbers are doubles: whole numbers up to 2^53 are exact.
    if (!v.isDouble() || std::isnan(d) || std::floor(d) != d || std::fabs(d) > 9007199254740992.0) {
        fault(QStringLiteral("member \"%1\" must be a whole number").arg(QLatin1String(key)));
        return min > 0 ? min : (max < 0 ? max : 0);
    }
    // The checks above guarantee that d is whole and at most 2^53 in size, so the cast to qint64
    // is exact.
    const auto n = static_cast<qint64>(d);
    if (n < min || n > max) {
        fault(QStringLiteral("member \"%1\" = %2 is outside %3..%4")
                  .arg(QLatin1String(key))
                  .arg(n)
                  .arg(min)
                  .arg(max));
        // Out-of-range values are clamped to the nearer bound: 15 in 0..10 gives 10, and -3 gives
        // 0.
        return n < min ? min : max;
    }
    return n;
}

qint64 JsonRecord::optionalInt(const char* key, qint64 fallback, qint64 min, qint64 max)
{
    if (!has(key)) {
        take(key);
        return fallback;
    }
    return requireInt(key, min, max);
}

double JsonRecord::requireNumber(const char* key, double min, double max)
{
    const QJsonValue v = take(key);
    if (!v.isDouble()) {
        fault(typeFault(v, key, "a number"));
        return min;
    }
    const double d = v.toDouble();
    if (!(d >= min && d <= max)) {
        fault(QStringLiteral("member \"%1\" = %2 is outside %3..%4")
                  .arg(QLatin1String(key))
                  .arg(d)
                  .arg(min)
                  .arg(max));
        // Unlike requireInt, a number out of range gives min, not the nearer bound.
        return min;
    }
    return d;
}

double JsonRecord::optionalNumber(const char* key, double fallback, double min, double max)
{
    if (!has(key)) {
        take(key);
        return fallback;
    }
    return requireNumber(key, min, max);
}

QString JsonRecord::requireString(const char* key, bool allowEmpty)
{
    const QJsonValue v = take(key);
    if (!v.isString()) {
        fault(typeFault(v, key, "a string"));
        return {};
    }
    // An empty string is reported but still returned, so the caller gets the actual value.
    if (!allowEmpty && v.toString().isEmpty()) {
        fault(QStringLiteral("member \"%1\" must not be empty").arg(QLatin1String(key)));
    }
    return v.toString();
}

QString JsonRecord::optionalString(const char* key, const QString& fallback)
{
    if (!has(key)) {
        take(key);
        return fallback;
    }
    // Once present, an optional string may be empty.
    return requireString(key, true);
}

bool JsonRecord::requireBool(const char* key)
{
    const QJsonValue v = take(key);
    if (!v.isBool()) {
        fault(typeFault(v, key, "true or false"));
        return false;
    }
    return v.toBool();
}

bool JsonRecord::optionalBool(const char* key, bool fallback)
{
    if (!has(key)) {
        take(key);
        return fallback;
    }
    return requireBool(key);
}

QJsonArray JsonRecord::requireArray(const char* key)
{
    const QJsonValue v = take(key);
    if (!v.isArray()) {
        fault(typeFault(v, key, "an array"));
        return {};
    }
    return v.toArray();
}

QJsonArray JsonRecord::optionalArray(const char* key)
{
    if (!has(key)) {
        take(key);
        return {};
    }
    return requireArray(key);
}

QJsonObject JsonRecord::requireObject(const char* key)
{
    const QJsonValue v = take(key);
    if (!v.isObject()) {
        fault(typeFault(v, key, "an object"));
        return {};
    }
    return v.toObject();
}

QJsonObject JsonRecord::optionalObject(const char* key)
{
    if (!has(key)) {
        take(key);
        return {};
    }
    return requireObject(key);
}

template <typename Element, typename Read>
QVector<Element> JsonRecord::readList(const char* key, Read read)
{
    QVector<Element> list;
    // A missing or non-array member has already been reported by requireArray and gives an empty
    // loop.
    const QJsonArray array = requireArray(key);
    list.reserve(array.size());
    for (int i = 0; i < array.size(); ++i) {
        Element element{};
        // Each reader returns an empty string on success, or a fault text that is appended after
        // the member name and index.
        const QString fault = read(array.at(i), &element);
        if (!fault.isEmpty()) {
            this->fault(QStringLiteral("member \"%1\"[%2] %3").arg(QLatin1String(key)).arg(i).arg(fault));
            // The first bad element discards the whole list and records one fault, such as 'member
            // "ids"[2] must be a whole number'; later elements are not checked.
            return {};
        }
        list.append(element);
    }
    return list;
}

namespace {

// JSON numbers are doubles: whole numbers up to 2^53 are exact.
bool isWholeNumber(const QJsonValue& v)
{
    const double d = v.toDouble(std::nan(""));
    return v.isDouble() && !std::isnan(d) && std::floor(d) == d && std::fabs(d) <= 9007199254740992.0;
}

} // namespace

QVector<int> JsonRecord::requireIntList(const char* key, int min, int max)
{
    return readList<int>(key, [min, max](const QJsonValue& v, int* element) {
        if (!isWholeNumber(v)) {
            return QStringLiteral("must be a whole number");
        }
        const double d = v.toDouble();
        // Compared as doubles, so 3000000000 is rejected for the default int range before the cast
        // to int.
        if (d < min || d > max) {
            return QStringLiteral("= %1 is outside %2..%3").arg(static_cast<qint64>(d)).arg(min).arg(max);
        }
        *element = static_cast<int>(d);
        return QString();
    });
}

QVector<int> JsonRecord::optionalIntList(const char* key, int min, int max)
{
    if (!has(key)) {
        take(key);
        return {};
    }
    return requireIntList(key, min, max);
}

QStringList JsonRecord::requireStringList(const char* key)
{
    return readList<QString>(key,
                             [](const QJsonValue& v, QString* element) {
                                 if (!v.isString()) {
                                     return QStringLiteral("must be a string");
                                 }
                                 *element = v.toString();
                                 return QString();
                             })
        .toList();
}

QStringList JsonRecord::optionalStringList(const char* key)
{
    if (!has(key)) {
        take(key);
        return {};
    }
    return requireStringList(key);
}

namespace {

const QRegularExpression& quantityPattern()
{
    // Matches an optional minus, digits, an optional fraction with digits on both sides, exactly
    // one blank and ASCII letters: '4.5 mA' and '-2 V' match, while '.5 mA', '4.5mA' and '4.5  mA'
    // do not.
    static const QRegularExpression pattern(QStringLiteral("^(-?\\d+(?:\\.\\d+)?) ([A-Za-z]+)$"));
    return pattern;
}

} // namespace

bool JsonRecord::isQuantity(const QString& text)
{
    return quantityPattern().match(text).hasMatch();
}

bool JsonRecord::parseQuantity(const QString& text, const QString& unit, double* value)
{
    const QRegularExpressionMatch match = quantityPattern().match(text);
    // The unit comparison is case-sensitive, so 'mA' and 'ma' differ.
    if (!match.hasMatch() || match.captured(2) != unit) {
        return false;
    }
    *value = match.captured(1).toDouble();
    return true;
}

QString JsonRecord::quantityForm(const QString& unit)
{
    return QStringLiteral("a quantity in %1, such as \"1.5 %1\"").arg(unit);
}

double JsonRecord::requireQuantity(const char* key, const QString& unit, double min, double max)
{
    const QJsonValue v = take(key);
    double d = 0;
    // A non-string, a malformed text and a wrong unit all give the same 'must be' fault.
    if (!v.isString() || !parseQuantity(v.toString(), unit, &d)) {
        fault(v.isUndefined()
                  ? QStringLiteral("missing member \"%1\"").arg(QLatin1String(key))
                  : QStringLiteral("member \"%1\" must be %2").arg(QLatin1String(key), quantityForm(unit)));
        return min;
    }
    if (!(d >= min && d <= max)) {
        // The message quotes the original text, for example 'member "current" = 30 mA is outside
        // 0..20 mA'.
        fault(QStringLiteral("member \"%1\" = %2 is outside %3..%4 %5")
                  .arg(QLatin1String(key), v.toString())
                  .arg(min)
                  .arg(max)
                  .arg(unit));
        return min;
    }
    return d;
}

double JsonRecord::optionalQuantity(const char* key, const QString& unit, double fallback, double min,
                                    double max)
{
    if (!has(key)) {
        take(key);
        return fallback;
    }
    return requireQuantity(key, unit, min, max);
}

QJsonValue JsonRecord::value(const char* key)
{
    // Only take() is applied: the caller validates the value, and finish() will not list this key.
    return take(key);
}

void JsonRecord::finish()
{
    // Meant to run after all getters; each key never passed to take() gives one fault.
    for (auto it = m_obj.begin(); it != m_obj.end(); ++it) {
        // "comment" members document the data and are allowed everywhere.
        if (!m_read.contains(it.key()) && it.key() != QLatin1String("comment")) {
            fault(QStringLiteral("unknown member \"%1\"").arg(it.key()));
        }
    }
}

QString JsonRecord::elementName(const QString& where, const char* key, int index)
{
    // Example: where 'lines.json', key 'devices' and index 3 give 'lines.json.devices[3]'.
    return where + QLatin1Char('.') + QLatin1String(key) + QLatin1Char('[') + QString::number(index) +
           QLatin1Char(']');
}

QJsonObject JsonRecord::readFile(const QString& fileName, QStringList* faults)
{
    QFile file(fileName);
    // Open, syntax and top-level-kind failures all return an empty object, so callers must check
    // the fault list rather than the result.
    if (!file.open(QIODevice::ReadOnly)) {
        if (faults) {
            faults->append(fileName + QStringLiteral(": ") + file.errorString());
        }
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        if (faults) {
            faults->append(fileName + QStringLiteral(": ") +
                           (error.error != QJsonParseError::NoError
                                ? QStringLiteral("syntax error at offset %1: %2")
                                      .arg(error.offset)
                                      .arg(error.errorString())
                                : QStringLiteral("the top level must be an object")));
        }
        return {};
    }
    return doc.object();
}
