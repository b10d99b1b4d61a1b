#pragma once

#include "componentposition.h"
#include "componenttype.h"

#include <QString>
#include <QVector>

namespace ComponentsData {

// One line of a configuration variant: which subcomponents (a Part, and its Symbols or any Symbol of it)
// the variant admits, how many (-1: as many as the variant's capacity leaves), and the position they take.
class ComponentConfigurationEntity
{
public:
    using Part = ComponentType::Part;
    using Symbol = ComponentType::Symbol;
    static constexpr int USE_CAPACITY = -1;

    ComponentConfigurationEntity() = default;
    ComponentConfigurationEntity(Part part, const QVector<Symbol>& symbols, int quantity,
                                 const ComponentPosition& position);

    Part getPart() const { return m_part; }
    // Ascending; empty means any Symbol of the Part.
    const QVector<Symbol>& getSymbols() const { return m_symbols; }
    int getQuantity() const { return m_quantity; }
    const ComponentPosition& getPosition() const { return m_position; }

    bool accepts(const ComponentType& type) const;
    // Whether every type other accepts is accepted here.
    bool containsSymbols(const ComponentConfigurationEntity& other) const;
    // Whether some type is accepted by both.
    bool overlaps(const ComponentConfigurationEntity& other) const;

    // "QBN/QFO x2" style text (symbol texts; "any" for any symbol; "up to n" stands for USE_CAPACITY).
    QString toString(int allowed) const;

    friend bool operator==(const ComponentConfigurationEntity& a, const ComponentConfigurationEntity& b)
    {
        return a.m_part == b.m_part && a.m_symbols == b.m_symbols && a.m_quantity == b.m_quantity &&
               a.m_position == b.m_position;
    }

private:
    Part m_part = ComponentType::NO_PART;
    QVector<Symbol> m_symbols;
    int m_quantity = 0;
    ComponentPosition m_position;
};

} // namespace ComponentsData
