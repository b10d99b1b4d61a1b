/*
 * Tests and describes the set of subcomponents one configuration line admits. The constructor
 * sorts the symbols once, so accepts can use a binary search and containsSymbols and overlaps can
 * walk both sorted lists in step. An empty symbol list stands for every Symbol of the Part in all
 * three tests. toString turns the line into short text, with the quantity the caller has resolved.
 */
#include "componentconfigurationentity.h"

#include <QStringList>

#include <algorithm>

namespace ComponentsData {

ComponentConfigurationEntity::ComponentConfigurationEntity(Part part, const QVector<Symbol>& symbols,
                                                           int quantity, const ComponentPosition& position)
    : m_part(part)
    , m_symbols(symbols)
    , m_quantity(quantity)
    , m_position(position)
{
    // The binary search, std::includes and the merge walk below all need this ascending order.
    // operator== then compares the sorted lists, so the same symbols given in another order
    // compare equal.
    std::sort(m_symbols.begin(), m_symbols.end());
}

bool ComponentConfigurationEntity::accepts(const ComponentType& type) const
{
    return type.getPart() == m_part &&
           (m_symbols.isEmpty() ||
            std::binary_search(m_symbols.cbegin(), m_symbols.cend(), type.getSymbol()));
}

bool ComponentConfigurationEntity::containsSymbols(const ComponentConfigurationEntity& other) const
{
    if (other.m_part != m_part) {
        return false;
    }
    // Any-symbol contains every type of its Part, while a finite list never contains any-symbol.
    if (m_symbols.isEmpty()) {
        return true;
    }
    if (other.m_symbols.isEmpty()) {
        return false;
    }
    return std::includes(m_symbols.cbegin(), m_symbols.cend(), other.m_symbols.cbegin(),
                         other.m_symbols.cend());
}

bool ComponentConfigurationEntity::overlaps(const ComponentConfigurationEntity& other) const
{
    if (other.m_part != m_part) {
        return false;
    }
    if (m_symbols.isEmpty() || other.m_symbols.isEmpty()) {
        return true;
    }
    auto a = m_symbols.cbegin();
    auto b = other.m_symbols.cbegin();
    // Merge walk over two ascending lists: {2,5} against {3,5} steps past 2, then past 3, and
    // meets at 5.
    while (a != m_symbols.cend() && b != other.m_symbols.cend()) {
        if (*a == *b) {
            return true;
        }
        if (*a < *b) {
            ++a;
        } else {
            ++b;
        }
    }
    return false;
}

QString ComponentConfigurationEntity::toString(int allowed) const
{
    QStringList texts;
    for (Symbol symbol : m_symbols) {
        const QString text = ComponentType(m_part, symbol).getSymbolText();
        // A symbol without a text is shown as its number.
        texts << (text.isEmpty() ? QString::number(symbol) : text);
    }
    const QString what = texts.isEmpty() ? QStringLiteral("any") : texts.join(QLatin1Char('/'));
    const QString count = m_quantity == USE_CAPACITY ? QStringLiteral("up to %1").arg(allowed)
                                                     : QStringLiteral("x%1").arg(allowed);
    // The first placeholder is the symbol list and the second the count, for example "any up to 3"
    // or "QBN/QFO x2".
    return QStringLiteral("%1 %2").arg(what, count);
}

} // namespace ComponentsData
