#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

namespace ComponentsData {

// Kinds of values held by record fields, mode parameters and mode properties, and their JSON forms. The
// catalogue declares the kind of every field, parameter and property; project documents use the same
// forms.
class ValueCodec
{
public:
    enum class Kind
    {
        Int,           // JSON integer -> int
        Float,         // JSON number -> float
        Bool,          // JSON bool -> bool
        Text,          // JSON string -> QString
        Scalar,        // JSON number, string or bool -> int / double / QString / bool
        ModeList,      // JSON array of mode ids -> QVector<qint32>
        SymbolMap,     // JSON object symbol (decimal) -> integer -> QVariantMap
        CurrentMap,    // JSON object current type (decimal) -> number -> QVariantMap of float
        ComponentRef,  // JSON string (design identifier of another component) -> QString
        TypeList,      // VirtualBranchesField
        CableVariants, // ConnectionCableVariantsField
        Accessories,   // AccessoriesField
        VneFilter,     // VneFilterField
        Fej,           // FejField
        ModesField,    // record field 80: given by the record's modes, never as a value
        Variants,      // record field 128: given by the record's variants, never as a value
    };

    ValueCodec() = delete;

    // "int", "float", ... (the names used in the catalogue data); false in *ok for an unknown name.
    static Kind kindFromName(const QString& name, bool* ok);
    static QString kindName(Kind kind);

    // The value of kind held by json; an invalid QVariant with *error set when json has another form.
    static QVariant fromJson(Kind kind, const QJsonValue& json, QString* error);
    // JSON form of a value (of any kind above).
    static QJsonValue toJson(const QVariant& value);

    // Whether a and b hold the same type and the same content down to the last bit, so that both give the
    // same JSON and binary forms. Stricter than QVariant's equality, which converts between types, takes
    // a null text for an empty one and 0.0 for -0.0. Types whose forms this cannot vouch for (hashes,
    // whose order varies, and value types not listed in Kind) are never identical, except a type registered
    // above this library that converts to text (a resolved component reference): records hold its text.
    static bool identical(const QVariant& a, const QVariant& b);

    // Registers the value types with the meta-type system, with their stream operators, so that they can
    // travel in QVariants and binary records. Safe to call repeatedly.
    static void registerMetaTypes();
};

} // namespace ComponentsData
