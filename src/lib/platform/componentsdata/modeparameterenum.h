#pragma once

#include "cataloguenumbers.h"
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
        CURRENT = Parameters::Current,             // current drawn in this setting (mA)
        VALUE = Parameters::Value,                 // value of a detail; maximum line current (mA) of a line
        NAME_SUFFIX = Parameters::NameSuffix,      // text appended to the component name
        MAX_ELEMENTS = Parameters::MaxElements,    // per system symbol: maximum elements on a line
        MAX_PER_BRANCH = Parameters::MaxPerBranch, // maximum elements on a branch
        MAX_CALL_POINTS_PER_BRANCH = Parameters::MaxCallPointsPerBranch,
        OPEN_LINE_WARNING = Parameters::OpenLineWarning, // elements above which an open line is warned about
    };

    ModeParameterEnum() = delete;

    // Parameter id -> parameter name.
    static constexpr IdNameTable s_ModeParameterIdIdNames{IdNameTable::Table::ParameterNames};
};

} // namespace ComponentsData
