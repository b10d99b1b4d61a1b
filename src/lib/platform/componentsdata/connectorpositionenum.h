/*
 * Lists the connector positions as fixed 32-bit values. isValid accepts the whole range NONE to
 * LAST, including NONE, so a position added after QNX_WPO_CABLE needs LAST moved with it.
 */
#pragma once

#include <QtGlobal>

namespace ComponentsData {

// Where a cable is connected to a component.
class ConnectorPositionEnum
{
public:
    enum ConnectorPosition : qint32
    {
        NONE = 0,
        MOUNTING_RAIL_EAST = 1,
        MOUNTING_RAIL_WEST = 2,
        OPERATOR_PANEL_TOP = 3,
        OPERATOR_PANEL_BOTTOM = 4,
        POWER_SUPPLY = 5,
        QNX_CABLE = 6,
        QNX_WPO_CABLE = 7,
    };
    static constexpr qint32 LAST = QNX_WPO_CABLE;

    ConnectorPositionEnum() = delete;

    static bool isValid(qint32 value) { return value >= NONE && value <= LAST; }
};

} // namespace ComponentsData
