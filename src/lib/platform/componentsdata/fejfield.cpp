/*
 * Holds a phone book of bounded size and moves it between memory, JSON and a binary stream.
 * setPhone and setFilter enforce the index and length bounds, and both readers store through them,
 * so loaded data obeys the same limits as data set in code. Filters are kept as FILTER_BITS
 * booleans, and the binary form packs them into one byte with bit i for entry i. Both readers fill
 * a local copy and assign it only when every entry passed.
 */
#include "fejfield.h"

#include "streamguard.h"

#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>

namespace ComponentsData {

namespace {

const QLatin1String JsonPhones("phones");
const QLatin1String JsonNumbers("numbers");
const QLatin1String JsonFilters("filters");

// Entries past FILTER_BITS are ignored. For example, {true, false, true} gives 0b101 = 5.
quint8 filterToBits(const QVector<bool>& filter)
{
    quint8 bits = 0;
    for (int i = 0; i < filter.size() && i < FejField::FILTER_BITS; ++i) {
        if (filter.at(i)) {
            bits = static_cast<quint8>(bits | (1u << i));
        }
    }
    return bits;
}

// Inverse of filterToBits: 5 gives {true, false, true} followed by five false entries.
QVector<bool> bitsToFilter(quint8 bits)
{
    QVector<bool> filter(FejField::FILTER_BITS, false);
    for (int i = 0; i < FejField::FILTER_BITS; ++i) {
        filter[i] = (bits >> i) & 1u;
    }
    return filter;
}

} // namespace

// Out-of-range counts are clamped, not refused: -3 gives 0 and 20 gives 16.
FejField::FejField(int phoneCount)
    : m_phoneCount(qBound(0, phoneCount, MAX_PHONES))
{
}

bool FejField::setPhone(int index, const QString& number)
{
    if (index < 0 || index >= m_phoneCount || number.size() > MAX_NUMBER_LENGTH) {
        return false;
    }
    // Setting an index again replaces its number. An empty text is stored like any other.
    m_phones.insert(index, number);
    return true;
}

bool FejField::setFilter(int index, const QVector<bool>& filter)
{
    if (index < 0 || index >= m_phoneCount) {
        return false;
    }
    // The round trip through the bit byte normalises the filter to exactly FILTER_BITS entries: a
    // short one is padded with false and a long one is cut.
    m_filters.insert(index, bitsToFilter(filterToBits(filter)));
    return true;
}

QJsonValue FejField::toJson() const
{
    QJsonObject numbers;
    for (auto it = m_phones.cbegin(); it != m_phones.cend(); ++it) {
        numbers.insert(QString::number(it.key()), it.value());
    }
    QJsonObject filters;
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
        QJsonArray bits;
        for (bool bit : it.value()) {
            bits.append(bit);
        }
        filters.insert(QString::number(it.key()), bits);
    }
    // JSON object keys are strings, so indexes are written as decimal text that fromJson parses
    // back.
    return QJsonObject{{JsonPhones, m_phoneCount}, {JsonNumbers, numbers}, {JsonFilters, filters}};
}

bool FejField::fromJson(const QJsonValue& value, FejField* field, QString* error)
{
    const QJsonObject obj = value.toObject();
    const QJsonValue phones = obj.value(JsonPhones);
    // For a non-object value, toObject is empty and "phones" is undefined, so the isDouble test
    // fails.
    if (!value.isObject() || !phones.isDouble() || phones.toInt() < 0 || phones.toInt() > MAX_PHONES) {
        *error = QStringLiteral("a phone book needs \"phones\" between 0 and %1").arg(MAX_PHONES);
        return false;
    }
    // The phone count is set before any entry is read, because setPhone and setFilter check
    // indexes against it.
    FejField read(phones.toInt());
    const QJsonObject numbers = obj.value(JsonNumbers).toObject();
    for (auto it = numbers.constBegin(); it != numbers.constEnd(); ++it) {
        bool isNumber = false;
        const int index = it.key().toInt(&isNumber);
        if (!isNumber || !it.value().isString() || !read.setPhone(index, it.value().toString())) {
            *error = QStringLiteral("phone %1 is outside the phone book or too long").arg(it.key());
            return false;
        }
    }
    const QJsonObject filters = obj.value(JsonFilters).toObject();
    for (auto it = filters.constBegin(); it != filters.constEnd(); ++it) {
        bool isNumber = false;
        const int index = it.key().toInt(&isNumber);
        QVector<bool> filter;
        // Non-boolean bits read as false. A non-array value gives an empty array here and is
        // refused by the isArray test.
        for (const QJsonValue& bit : it.value().toArray()) {
            filter.append(bit.toBool());
        }
        if (!isNumber || !it.value().isArray() || !read.setFilter(index, filter)) {
            *error = QStringLiteral("filter %1 is outside the phone book").arg(it.key());
            return false;
        }
    }
    *field = read;
    return true;
}

QDataStream& operator<<(QDataStream& out, const FejField& field)
{
    // The phone count goes first, because the reader needs it to check the indexes that follow.
    out << qint32(field.getPhoneCount());
    out << qint32(field.getPhones().size());
    for (auto it = field.getPhones().cbegin(); it != field.getPhones().cend(); ++it) {
        out << qint32(it.key()) << it.value();
    }
    out << qint32(field.getFilters().size());
    for (auto it = field.getFilters().cbegin(); it != field.getFilters().cend(); ++it) {
        out << qint32(it.key()) << filterToBits(it.value());
    }
    return out;
}

QDataStream& operator>>(QDataStream& in, FejField& field)
{
    // Every early return below leaves field unchanged.
    qint32 phoneCount = 0;
    in >> phoneCount;
    if (!StreamGuard::ok(in)) {
        return in;
    }
    if (phoneCount < 0 || phoneCount > FejField::MAX_PHONES) {
        StreamGuard::markCorrupt(in);
        return in;
    }
    FejField read(phoneCount);
    qint32 count = 0;
    if (!StreamGuard::readCount(in, 8, &count)) {
        return in;
    }
    for (qint32 i = 0; i < count; ++i) {
        qint32 index = 0;
        QString number;
        in >> index >> number;
        // An index outside the phone count, or a number that is too long, marks the stream corrupt
        // and stops the read.
        if (!StreamGuard::ok(in) || !read.setPhone(index, number)) {
            StreamGuard::markCorrupt(in);
            return in;
        }
    }
    if (!StreamGuard::readCount(in, 5, &count)) {
        return in;
    }
    for (qint32 i = 0; i < count; ++i) {
        qint32 index = 0;
        quint8 bits = 0;
        in >> index >> bits;
        if (!StreamGuard::ok(in) || !read.setFilter(index, bitsToFilter(bits))) {
            StreamGuard::markCorrupt(in);
            return in;
        }
    }
    // Assigned only after both lists have been read and checked.
    field = read;
    return in;
}

} // namespace ComponentsData
