#pragma once

#include "idnametable.h"

#include <QtGlobal>

namespace ComponentsData {

// Identifier of a detail under a mode property (a zone number, an output group, ...). A detail carries
// parameters; its value is its parameter 8.
class ModePropDetailEnum
{
public:
    using ModePropDetailId = qint32;

    ModePropDetailEnum() = delete;

    // Detail id -> detail name.
    static constexpr IdNameTable s_ModePropDetailIdIdNames{IdNameTable::Table::DetailNames};
};

} // namespace ComponentsData
