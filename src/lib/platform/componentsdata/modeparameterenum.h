#pragma once

#include "idnametable.h"

#include <QtGlobal>

namespace ComponentsData {

// Identifier of a parameter of a mode property or detail.
class ModeParameterEnum
{
public:
    using ModeParameterId = qint32;

    // Parameters whose meaning the code relies on.
    enum : ModeParameterId
    {
        CURRENT = 7,          // current drawn in this setting (mA)
        VALUE = 8,            // value of a detail; maximum line current (mA) under the line-current mode
        NAME_SUFFIX = 12,     // text appended to the component name
        MAX_ELEMENTS = 256,   // per system symbol: maximum elements on a line
        MAX_PER_BRANCH = 257, // maximum elements on a branch
        MAX_CALL_POINTS_PER_BRANCH = 258,
        OPEN_LINE_WARNING = 259, // elements above which an open line is warned about
    };

    ModeParameterEnum() = delete;

    // Parameter id -> parameter name.
    static constexpr IdNameTable s_ModeParameterIdIdNames{IdNameTable::Table::ParameterNames};
};

} // namespace ComponentsData
