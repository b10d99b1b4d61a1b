#pragma once

#include <QJsonValue>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVector>

class QDataStream;

namespace ComponentsData {

// Phone book of a telephone notifier: for each phone index the number text and the event filter bits.
// Indexes are bounded by the number of phones of the device; numbers by the device's text length.
class FejField
{
public:
    static constexpr int MAX_PHONES = 16;
    static constexpr int MAX_NUMBER_LENGTH = 16;
    static constexpr int FILTER_BITS = 8;

    FejField() = default;
    // A phone book for phoneCount phones (clamped to 0 .. MAX_PHONES).
    explicit FejField(int phoneCount);

    int getPhoneCount() const { return m_phoneCount; }

    // False (and nothing stored) for an index outside 0 .. phone count - 1 or a number longer than
    // MAX_NUMBER_LENGTH.
    bool setPhone(int index, const QString& number);
    QString getPhone(int index) const { return m_phones.value(index); }
    const QMap<int, QString>& getPhones() const { return m_phones; }

    // False for an index outside the phones; the filter is cut or padded to FILTER_BITS.
    bool setFilter(int index, const QVector<bool>& filter);
    QVector<bool> getFilter(int index) const { return m_filters.value(index); }
    const QMap<int, QVector<bool>>& getFilters() const { return m_filters; }

    // {"phones": n, "numbers": {"0": text, ...}, "filters": {"0": [bool, ...], ...}}
    QJsonValue toJson() const;
    // Entries outside the bounds make the value invalid (false, *error set).
    static bool fromJson(const QJsonValue& value, FejField* field, QString* error);

    friend bool operator==(const FejField& a, const FejField& b)
    {
        return a.m_phoneCount == b.m_phoneCount && a.m_phones == b.m_phones && a.m_filters == b.m_filters;
    }
    friend bool operator!=(const FejField& a, const FejField& b) { return !(a == b); }

private:
    friend QDataStream& operator>>(QDataStream& in, FejField& field);

    int m_phoneCount = 0;
    QMap<int, QString> m_phones;
    QMap<int, QVector<bool>> m_filters;
};

// Binary form: int32 phone count; int32 count and (int32 index, QString) pairs; int32 count and
// (int32 index, quint8 filter bits) pairs. Reading checks every count and index.
QDataStream& operator<<(QDataStream& out, const FejField& field);
QDataStream& operator>>(QDataStream& in, FejField& field);

} // namespace ComponentsData

Q_DECLARE_METATYPE(ComponentsData::FejField)
