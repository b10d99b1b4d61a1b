#pragma once

#include "kvport.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace ComponentsData {

// The value a legacy configurator keeps for a design element: numbered values (the position, mode
// settings, the zone group, accessories) in one text. Lists inside a value are joined with
// LIST_ELEMENT_SEPARATOR; separators and line breaks inside elements are escaped, so every text reads
// back as written.
class Zt7Tools
{
public:
    enum Value : int
    {
        POSITION = 1,
        MODE_SETTINGS = 2,
        ZONE_GROUP = 4,
        ACCESSORIES = 7,
    };

    static const QString LIST_ELEMENT_SEPARATOR; // ";"

    Zt7Tools() = default;

    void insert(int key, const QString& value) { m_values.insert(key, value); }
    QString value(int key) const { return m_values.value(key); }
    bool contains(int key) const { return m_values.contains(key); }
    bool isEmpty() const { return m_values.isEmpty(); }
    const QMap<int, QString>& values() const { return m_values; }

    // Joins list elements into one value, escaping separators in them; splitList() is its inverse.
    static QString joinList(const QStringList& elements);
    static QStringList splitList(const QString& value);

    // The text of the record: one "key:value" line per value, ascending.
    QString getKorvanValue() const;
    // Reads the text of a record; false (and an empty record) when a line has another form.
    static bool fromKorvanValue(const QString& text, Zt7Tools* record);

    // The legacy value of a port: the port symbol in the high 16 bits, its number in the low 16 bits.
    static int getKorvanValue(const KvPort& port);
    static KvPort portFromKorvanValue(int value);

    friend bool operator==(const Zt7Tools& a, const Zt7Tools& b) { return a.m_values == b.m_values; }

private:
    QMap<int, QString> m_values;
};

} // namespace ComponentsData
