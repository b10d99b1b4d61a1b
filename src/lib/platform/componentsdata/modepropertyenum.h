#pragma once

#include "idnametable.h"

#include <QtGlobal>

namespace ComponentsData {

// Identifier of a mode property (one choice of a mode). The numbers, their names and the numbers the
// device documentation uses for them are catalogue data.
class ModePropertyEnum
{
public:
    using ModePropertyId = qint32;

    ModePropertyEnum() = delete;

    // Property id -> property name ("ON", "PROTOCOL_7700", ...).
    static constexpr IdNameTable s_ModePropertyIdIdNames{IdNameTable::Table::PropertyNames};

    // The number under which the device documentation (and the panel) knows the property, 0 when the
    // catalogue gives none.
    static int getIdFromDocumentation(ModePropertyId property);
};

} // namespace ComponentsData
