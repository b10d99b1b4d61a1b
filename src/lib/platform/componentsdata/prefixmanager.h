#pragma once

#include "componenttype.h"

#include <QString>

namespace ComponentsData {

// Prefixes of design identifiers: each Part of the tree has one in the catalogue ("S" for a system, "N"
// for a node, ...).
class PrefixManager
{
public:
    PrefixManager() = delete;

    // The prefix of the type's Part; "X" (with a warning) for a Part the catalogue gives none.
    static QString getPrefix(const ComponentType& type);
};

} // namespace ComponentsData
