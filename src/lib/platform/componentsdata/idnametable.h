#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace ComponentsData {

// A read-only table id -> name taken from the catalogue (symbol names, part names, mode names, ...).
// Tables are static members of the classes they belong to; the catalogue is loaded on their first use.
// Look-ups in both directions are hash look-ups.
class IdNameTable
{
public:
    enum class Table
    {
        SymbolNames,
        PartNames,
        PartDescriptions,
        ModeNames,
        PropertyNames,
        DetailNames,
        ParameterNames,
        LocationDescriptions,
        NodeBuildingMethodNames,
        CabinetAlignNames,
        ScheduleDaysNames,
        Count
    };

    // The names of one table and the reverse index.
    struct Data
    {
        QHash<int, QString> names;
        QHash<QString, int> ids;

        // False when id or name is already present.
        bool insert(int id, const QString& name);
    };

    constexpr explicit IdNameTable(Table table)
        : m_table(table)
    {
    }

    // The name of id, empty when the table has none.
    QString value(int id) const;
    QString operator[](int id) const { return value(id); }
    bool contains(int id) const;
    // The id named name, defaultId when no entry has that name.
    int key(const QString& name, int defaultId = -1) const;
    // All ids, ascending.
    QList<int> keys() const;
    int size() const;

    const QHash<int, QString>& names() const;

private:
    const Data& data() const;

    Table m_table;
};

} // namespace ComponentsData
