#pragma once

#include <componenttype.h>

#include <QVector>

namespace Hardware {

// How a search for subcomponents proceeds: a flag word and the Symbols of children not to descend into.
struct SubcompSearch
{
    enum Flag : int
    {
        Recursive = 1,   // search the children's subtrees too
        ClearResult = 2, // clear the result vector first (dropped before recursing)
        StopAtMatch = 4, // do not descend below a level that added matches
        SkipSymbols = 8, // do not descend into children whose Symbol is in symbols
    };

    SubcompSearch() = default;
    explicit SubcompSearch(int searchFlags, const QVector<ComponentsData::ComponentType::Symbol>& skip = {})
        : flags(searchFlags)
        , symbols(skip)
    {
    }

    bool has(Flag flag) const { return (flags & flag) != 0; }

    int flags = 0;
    QVector<ComponentsData::ComponentType::Symbol> symbols;
};

} // namespace Hardware
