#pragma once

#include "cataloguenumbers.h"
#include "idnametable.h"

namespace ComponentsData {

// How the cabinets of a node are laid out. The catalogue names the methods.
class NodeBuildingMethodEnum
{
public:
    using Id = qint32;
    static constexpr Id DEFAULT = BuildingMethods::Row;

    static constexpr IdNameTable s_IdIdNames{IdNameTable::Table::NodeBuildingMethodNames};

    NodeBuildingMethodEnum() = delete;
};

} // namespace ComponentsData
