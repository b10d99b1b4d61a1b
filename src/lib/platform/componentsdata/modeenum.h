#pragma once

#include "idnametable.h"

#include <QtGlobal>

namespace ComponentsData {

// Identifier of a mode (one setting of a component, such as its zone or its line protocol). The numbers
// and their names are catalogue data.
class ModeEnum
{
public:
    using ModeId = qint32;

    ModeEnum() = delete;

    // Mode id -> mode name ("DETECTION_ZONE", ...).
    static constexpr IdNameTable s_ModeIdIdNames{IdNameTable::Table::ModeNames};
};

} // namespace ComponentsData
