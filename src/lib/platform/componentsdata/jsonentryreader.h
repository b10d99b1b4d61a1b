#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QVector>

namespace ComponentsData {

// Validating reader of one JSON object of the catalogue data. Each accessor names a member, checks its
// type and marks it as known; finish() then refuses members nobody asked for. The first fault is stored
// in the error text shared by a whole load, prefixed with where the entry is ("file: section[3] (label)");
// after a fault the accessors return their defaults.
class JsonEntryReader
{
public:
    JsonEntryReader(const QJsonObject& obj, const QString& where, QString* error);

    bool has(const QString& key) const { return m_obj.contains(key); }

    // Required members: a missing or mistyped member is a fault.
    qint32 integer(const QString& key);
    QString text(const QString& key);
    // Optional members: def when missing, a fault when mistyped.
    qint32 integer(const QString& key, qint32 def);
    QString text(const QString& key, const QString& def);
    bool boolean(const QString& key, bool def);
    QJsonArray array(const QString& key, bool required = false);
    QJsonObject object(const QString& key, bool required = false);
    QVector<qint32> integers(const QString& key, bool required = false);
    QStringList texts(const QString& key, bool required = false);
    // Any value; undefined when missing.
    QJsonValue value(const QString& key);

    // Refuses members that no accessor asked for. Returns ok().
    bool finish();

    bool ok() const { return m_error->isEmpty(); }
    void fail(const QString& fault);
    const QString& where() const { return m_where; }

    // Quantity text "<number> <unit>" (such as "4.5 mA"); false when text has another form or unit.
    // Whether text has the form of a quantity (a number, a blank and a unit).
    static bool looksLikeQuantity(const QString& text);
    static bool parseQuantity(const QString& text, const QString& unit, double* value);
    // Whether a JSON number is an integer in the 32-bit range.
    static bool isInt32(const QJsonValue& value);

private:
    QJsonValue take(const QString& key);

    QJsonObject m_obj;
    QString m_where;
    QString* m_error;
    QSet<QString> m_known;
};

} // namespace ComponentsData
