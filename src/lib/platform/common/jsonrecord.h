#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>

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

private:
    QJsonValue take(const char* key);

    QJsonObject m_obj;
    QString m_where;
    QStringList* m_faults;
    QSet<QString> m_read;
};
