#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <limits>

// One object of a data file read under validation. Every member is read through a typed getter that
// records a fault (naming the file, the entry and the member) when the member is missing, has the wrong
// type or lies outside its range; finish() reports members that no getter asked for. Faults are
// collected in the list given at construction, so a loader can refuse a whole file when any is found.
class JsonRecord
{
public:
    JsonRecord(const QJsonObject& obj, const QString& where, QStringList* faults);

    const QString& where() const { return m_where; }
    bool has(const char* key) const;
    bool has(const QString& key) const;
    // Whether the fault list holds any fault, recorded by this record or by another that shares the list.
    bool hasFaults() const;

    // Whole numbers within [min, max].
    qint64 requireInt(const char* key, qint64 min = std::numeric_limits<int>::min(),
                      qint64 max = std::numeric_limits<int>::max());
    qint64 optionalInt(const char* key, qint64 fallback, qint64 min = std::numeric_limits<int>::min(),
                       qint64 max = std::numeric_limits<int>::max());
    double requireNumber(const char* key, double min, double max);
    double optionalNumber(const char* key, double fallback, double min, double max);
    QString requireString(const char* key, bool allowEmpty = false);
    QString optionalString(const char* key, const QString& fallback = QString());
    bool requireBool(const char* key);
    bool optionalBool(const char* key, bool fallback);
    QJsonArray requireArray(const char* key);
    QJsonArray optionalArray(const char* key);
    QJsonObject requireObject(const char* key);
    QJsonObject optionalObject(const char* key);
    // Arrays of whole numbers, each within [min, max]; an optional list is empty when missing.
    QVector<int> requireIntList(const char* key, int min = std::numeric_limits<int>::min(),
                                int max = std::numeric_limits<int>::max());
    QVector<int> optionalIntList(const char* key, int min = std::numeric_limits<int>::min(),
                                 int max = std::numeric_limits<int>::max());
    // Arrays of strings (empty strings allowed); an optional list is empty when missing.
    QStringList requireStringList(const char* key);
    QStringList optionalStringList(const char* key);
    // A quantity: a string of a number, one blank and its unit ("4.5 mA"), the number within [min, max].
    // Only the given unit is accepted.
    double requireQuantity(const char* key, const QString& unit, double min, double max);
    double optionalQuantity(const char* key, const QString& unit, double fallback, double min, double max);
    // A member whose value is checked by the caller; only marks it as known.
    QJsonValue value(const char* key);

    // Records a fault of this entry found by the caller.
    void fault(const QString& what);
    // Reports every member that was not read (a typo or a member this reader does not know).
    void finish();

    // Reads a data file whose top level is an object. A file that cannot be opened or parsed records a
    // fault naming the file (and the offset of a syntax error) and gives an empty object.
    static QJsonObject readFile(const QString& fileName, QStringList* faults);

    // The record of element i of an array member, named "<where>.<key>[i]".
    static QString elementName(const QString& where, const char* key, int index);

    // Whether text has the form of a quantity: a number, one blank and a unit of letters.
    static bool isQuantity(const QString& text);
    // The number of a quantity text in unit; false when text is no quantity or names another unit.
    static bool parseQuantity(const QString& text, const QString& unit, double* value);
    // How a quantity in unit is written, for fault messages: a quantity in mA, such as "1.5 mA".
    static QString quantityForm(const QString& unit);

private:
    QJsonValue take(const char* key);
    template <typename Element, typename Read>
    QVector<Element> readList(const char* key, Read read);

    QJsonObject m_obj;
    QString m_where;
    QStringList* m_faults;
    QSet<QString> m_read;
};
