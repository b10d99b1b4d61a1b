/*
 * Maps a building method to the cabinet alignments it offers: a row or a column offers three
 * alignments, and any other method offers only Left.
 */
#include "cabinetalignenum.h"

namespace ComponentsData {

QVector<CabinetAlignEnum::Id> CabinetAlignEnum::offeredBy(NodeBuildingMethodEnum::Id method)
{
    switch (method) {
    case BuildingMethods::Row:
        return {CabinetAligns::Left, CabinetAligns::Top, CabinetAligns::Bottom};
    case BuildingMethods::Column:
        return {CabinetAligns::Left, CabinetAligns::Right, CabinetAligns::Centre};
    default:
        return {CabinetAligns::Left};
    }
}

} // namespace ComponentsData
