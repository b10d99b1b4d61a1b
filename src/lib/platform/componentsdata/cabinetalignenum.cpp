#include "cabinetalignenum.h"

namespace ComponentsData {

QVector<CabinetAlignEnum::Id> CabinetAlignEnum::offeredBy(NodeBuildingMethodEnum::Id method)
{
    switch (method) {
    case BuildingMethods::Row: // aligned left, to the top or to the bottom
        return {1, 4, 5};
    case BuildingMethods::Column: // aligned left, right or centred
        return {1, 2, 3};
    default:
        return {1};
    }
}

} // namespace ComponentsData
