/*
 * Converts catalogue values between JSON and QVariant according to a value kind, compares values
 * for exact identity, and registers the metatypes those values use. kindFromName and kindName
 * translate kinds through the KindNames table. fromJson checks the JSON form a kind demands and
 * reports a refusal in *error with an invalid QVariant. toJson works from the variant's runtime
 * type instead of a kind. identical is stricter than QVariant equality: type, nullness, float bits
 * and null-versus-empty text must all match.
 */
#include "valuecodec.h"

#include "accessoriesfield.h"
#include "componentposition.h"
#include "connectioncablevariantsfield.h"
#include "fejfield.h"
#include "virtualbranchesfield.h"
#include "vnefilterfield.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

namespace ComponentsData {

namespace {

// One row of the kind table: the text that kindFromName accepts and kindName returns for a kind.
struct KindName
{
    ValueCodec::Kind kind;
    const char* name;
};

// Searched linearly in both directions; each kind listed here appears once, and a kind missing
// from it gets an empty name.
const KindName KindNames[] = {
    {ValueCodec::Kind::Int, "int"},
    {ValueCodec::Kind::Float, "float"},
    {ValueCodec::Kind::Bool, "bool"},
    {ValueCodec::Kind::Text, "text"},
    {ValueCodec::Kind::Scalar, "scalar"},
    {ValueCodec::Kind::ModeList, "modeList"},
    {ValueCodec::Kind::SymbolMap, "symbolMap"},
    {ValueCodec::Kind::CurrentMap, "currentMap"},
    {ValueCodec::Kind::ComponentRef, "componentRef"},
    {ValueCodec::Kind::TypeList, "typeList"},
    {ValueCodec::Kind::CableVariants, "cableVariants"},
    {ValueCodec::Kind::Accessories, "accessories"},
    {ValueCodec::Kind::VneFilter, "vneFilter"},
    {ValueCodec::Kind::Fej, "fej"},
    {ValueCodec::Kind::ModesField, "modesField"},
    {ValueCodec::Kind::Variants, "variants"},
};

// A whole number in the 32-bit range (QJsonValue::toInt gives 0 for any other number).
bool isInteger(const QJsonValue& json)
{
    // For example, 7.0 passes; 7.5 and 3e9 fail, because toInt gives 0 for both and 0 differs from
    // the stored double.
    return json.isDouble() && json.toDouble() == static_cast<double>(json.toInt());
}

// A number that a float holds without overflowing.
bool isFloat(const QJsonValue& json)
{
    // For example, 1e39 is refused, because it exceeds the largest float (about 3.4e38).
    return json.isDouble() &&
           std::fabs(json.toDouble()) <= static_cast<double>(std::numeric_limits<float>::max());
}

QVariant numberVariant(const QJsonValue& json)
{
    // An integral number becomes an int, and any other number a double: 3.0 gives int 3, 3.5 gives
    // double 3.5.
    return isInteger(json) ? QVariant(json.toInt()) : QVariant(json.toDouble());
}

// An object whose keys are integers in their decimal form and whose values are numbers.
bool readNumberMap(const QJsonValue& json, bool integers, QVariantMap* map)
{
    // Entries are inserted as they pass. On a failure the map may be partly filled, but fromJson
    // then discards it.
    if (!json.isObject()) {
        return false;
    }
    const QJsonObject obj = json.toObject();
    for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
        bool isNumber = false;
        const int key = it.key().toInt(&isNumber);
        // Other forms of a number ("08", "+8", " 8") would be keys that no look-up finds.
        if (!isNumber || QString::number(key) != it.key() || !isFloat(it.value()) ||
            (integers && !isInteger(it.value()))) {
            return false;
        }
        // Keys stay text, as QVariantMap requires; integer maps store ints and current maps store
        // floats.
        map->insert(it.key(), integers ? QVariant(it.value().toInt())
                                       : QVariant(static_cast<float>(it.value().toDouble())));
    }
    return true;
}

// Field::fromJson fills *error on failure; an invalid QVariant then tells the caller the value was
// refused. Field must be default-constructible and a declared metatype.
template <typename Field>
QVariant recordFromJson(const QJsonValue& json, QString* error)
{
    Field field;
    if (!Field::fromJson(json, &field, error)) {
        return {};
    }
    return QVariant::fromValue(field);
}

} // namespace

// ok must not be null. An unknown name returns Scalar with ok set to false.
ValueCodec::Kind ValueCodec::kindFromName(const QString& name, bool* ok)
{
    for (const KindName& entry : KindNames) {
        if (name == QLatin1String(entry.name)) {
            *ok = true;
            return entry.kind;
        }
    }
    *ok = false;
    return Kind::Scalar;
}

QString ValueCodec::kindName(Kind kind)
{
    for (const KindName& entry : KindNames) {
        if (entry.kind == kind) {
            return QLatin1String(entry.name);
        }
    }
    return {};
}

// error must not be null, because refuse always writes it. Every accepted value comes back as a
// valid, typed QVariant, so an invalid result means refusal.
QVariant ValueCodec::fromJson(Kind kind, const QJsonValue& json, QString* error)
{
    const auto refuse = [&](const char* form) {
        *error = QStringLiteral("value must be %1").arg(QLatin1String(form));
        return QVariant();
    };
    switch (kind) {
    case Kind::Int:
        return isInteger(json) ? QVariant(json.toInt()) : refuse("an integer");
    case Kind::Float:
        return isFloat(json) ? QVariant(static_cast<float>(json.toDouble())) : refuse("a number");
    case Kind::Bool:
        return json.isBool() ? QVariant(json.toBool()) : refuse("a bool");
    case Kind::Text:
        return json.isString() ? QVariant(json.toString()) : refuse("a text");
    case Kind::ComponentRef:
        return json.isString() ? QVariant(json.toString()) : refuse("a design identifier text");
    // Numbers go through numberVariant, so an integral JSON number becomes an int; null, arrays
    // and objects are refused.
    case Kind::Scalar:
        if (json.isDouble()) {
            return numberVariant(json);
        }
        if (json.isString()) {
            return json.toString();
        }
        return json.isBool() ? QVariant(json.toBool()) : refuse("a number, a text or a bool");
    // A single non-integer entry refuses the whole array; an empty array gives an empty vector.
    case Kind::ModeList: {
        if (!json.isArray()) {
            return refuse("an array of mode ids");
        }
        QVector<qint32> modes;
        for (const QJsonValue& entry : json.toArray()) {
            if (!isInteger(entry)) {
                return refuse("an array of mode ids");
            }
            modes.append(entry.toInt());
        }
        return QVariant::fromValue(modes);
    }
    case Kind::SymbolMap: {
        QVariantMap map;
        return readNumberMap(json, true, &map) ? QVariant(map) : refuse("an object symbol -> integer");
    }
    case Kind::CurrentMap: {
        QVariantMap map;
        return readNumberMap(json, false, &map) ? QVariant(map) : refuse("an object current type -> number");
    }
    case Kind::TypeList:
        return recordFromJson<VirtualBranchesField>(json, error);
    case Kind::CableVariants:
        return recordFromJson<ConnectionCableVariantsField>(json, error);
    case Kind::Accessories:
        return recordFromJson<AccessoriesField>(json, error);
    case Kind::VneFilter:
        return recordFromJson<VneFilterField>(json, error);
    case Kind::Fej:
        return recordFromJson<FejField>(json, error);
    // These kinds are not read from a JSON value. They, and any kind the switch does not name,
    // reach the refusal below.
    case Kind::ModesField:
    case Kind::Variants:
        break;
    }
    return refuse("given by the record itself");
}

// Dispatches on the variant's runtime type: record fields write their own JSON, a QVector<qint32>
// becomes an array of numbers, and everything else goes through QJsonValue::fromVariant.
QJsonValue ValueCodec::toJson(const QVariant& value)
{
    const int type = value.userType();
    if (type == qMetaTypeId<AccessoriesField>()) {
        return value.value<AccessoriesField>().toJson();
    }
    if (type == qMetaTypeId<VneFilterField>()) {
        return value.value<VneFilterField>().toJson();
    }
    if (type == qMetaTypeId<FejField>()) {
        return value.value<FejField>().toJson();
    }
    if (type == qMetaTypeId<ConnectionCableVariantsField>()) {
        return value.value<ConnectionCableVariantsField>().toJson();
    }
    if (type == qMetaTypeId<VirtualBranchesField>()) {
        return value.value<VirtualBranchesField>().toJson();
    }
    if (type == qMetaTypeId<QVector<qint32>>()) {
        QJsonArray array;
        for (qint32 entry : value.value<QVector<qint32>>()) {
            array.append(entry);
        }
        return array;
    }
    switch (type) {
    case QMetaType::Float:
        // Widened explicitly, so the JSON number is the float's exact value; for example, 0.1f
        // becomes 0.100000001490116….
        return static_cast<double>(value.toFloat());
    default:
        return QJsonValue::fromVariant(value);
    }
}

namespace {

template <typename Number>
bool sameBits(Number a, Number b)
{
    // Compares the representation, not the value: 0.0 and -0.0 differ, and a NaN equals a NaN with
    // the same bits.
    return std::memcmp(&a, &b, sizeof(Number)) == 0;
}

bool sameText(const QString& a, const QString& b)
{
    // A null and an empty string are different here, although QString's == treats them as equal.
    return a.isNull() == b.isNull() && a == b;
}

} // namespace

bool ValueCodec::identical(const QVariant& a, const QVariant& b)
{
    const int type = a.userType();
    // Checking type and nullness first lets each case below compare payloads of one known type.
    if (type != b.userType() || a.isNull() != b.isNull()) {
        return false;
    }
    switch (type) {
    case QMetaType::UnknownType:
        return true;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return a == b;
    case QMetaType::Float:
        return sameBits(a.toFloat(), b.toFloat());
    case QMetaType::Double:
        return sameBits(a.toDouble(), b.toDouble());
    case QMetaType::QString:
        return sameText(a.toString(), b.toString());
    case QMetaType::QStringList: {
        const QStringList x = a.toStringList();
        const QStringList y = b.toStringList();
        // Sizes are checked first, because std::equal with three iterators reads as many elements
        // of y as x holds.
        return x.size() == y.size() && std::equal(x.cbegin(), x.cend(), y.cbegin(), sameText);
    }
    case QMetaType::QVariantList: {
        const QVariantList x = a.toList();
        const QVariantList y = b.toList();
        return x.size() == y.size() && std::equal(x.cbegin(), x.cend(), y.cbegin(), identical);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap x = a.toMap();
        const QVariantMap y = b.toMap();
        if (x.size() != y.size()) {
            return false;
        }
        // QVariantMap iterates in key order, so walking both maps side by side after the size
        // check pairs equal keys.
        for (auto i = x.cbegin(), j = y.cbegin(); i != x.cend(); ++i, ++j) {
            if (!sameText(i.key(), j.key()) || !identical(i.value(), j.value())) {
                return false;
            }
        }
        return true;
    }
    default:
        break;
    }
    // AccessoriesField goes by its own operator==. Record types that are not handled here and
    // cannot convert to text end at false, even when their content matches.
    if (type == qMetaTypeId<AccessoriesField>()) {
        return a.value<AccessoriesField>() == b.value<AccessoriesField>();
    }
    if (type == qMetaTypeId<QVector<qint32>>()) {
        return a.value<QVector<qint32>>() == b.value<QVector<qint32>>();
    }
    // A type of a library above this one that converts to text (a resolved component reference) is
    // recorded as that text.
    if (type >= QMetaType::User && a.canConvert<QString>()) {
        return sameText(a.toString(), b.toString());
    }
    return false;
}

void ValueCodec::registerMetaTypes()
{
    // call_once runs the body a single time however often and from however many threads this is
    // called; later callers wait until the first run finishes.
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<ComponentType>();
        qRegisterMetaType<ComponentPosition>();
        // These names are written into streamed QVariants and looked up when reading, so data
        // written under one name cannot be read back under a changed one.
        qRegisterMetaTypeStreamOperators<ComponentType>("ComponentsData::ComponentType");
        qRegisterMetaTypeStreamOperators<ComponentPosition>("ComponentsData::ComponentPosition");
        qRegisterMetaTypeStreamOperators<AccessoriesField>("ComponentsData::AccessoriesField");
        qRegisterMetaTypeStreamOperators<VneFilterField>("ComponentsData::VneFilterField");
        qRegisterMetaTypeStreamOperators<FejField>("ComponentsData::FejField");
        // These types are registered here without stream operators.
        qRegisterMetaType<ConnectionCableVariantsField>();
        qRegisterMetaType<VirtualBranchesField>();
        qRegisterMetaType<QVector<qint32>>();
        // Values in modes are compared by content (a mode read back equals the mode written).
        QMetaType::registerEqualsComparator<ComponentType>();
        QMetaType::registerEqualsComparator<ComponentPosition>();
        QMetaType::registerEqualsComparator<AccessoriesField>();
        QMetaType::registerEqualsComparator<VneFilterField>();
        QMetaType::registerEqualsComparator<FejField>();
        QMetaType::registerEqualsComparator<ConnectionCableVariantsField>();
        QMetaType::registerEqualsComparator<VirtualBranchesField>();
    });
}

} // namespace ComponentsData
