#pragma once

#include "cataloguenumbers.h"
#include "idnametable.h"
#include "nodebuildingmethodenum.h"

#include <QVector>

namespace ComponentsData {

// How the cabinets of a node are aligned. The catalogue names the alignments.
class CabinetAlignEnum
{
public:
    using Id = qint32;
    static constexpr Id DEFAULT = CabinetAligns::Default;

    static constexpr IdNameTable s_IdIdNames{IdNameTable::Table::CabinetAlignNames};

    CabinetAlignEnum() = delete;

    // The alignments a building method offers.
    static QVector<Id> offeredBy(NodeBuildingMethodEnum::Id method);
};

} // namespace ComponentsData
