#pragma once

class QTextStream;

namespace Hardware {
class FireAlarmSystem;
} // namespace Hardware

// The physical layout of a design, node by node: the cabinet grid, each cabinet with its rails (slot by
// slot), supplies, batteries and panels, the equipment standing outside any cabinet, and the cables.
// The order is fixed (nodes by number, cells by row and column, contents by kind and identifier), so the
// text of one design is always the same. A design without nodes gets one line that says so.
class LayoutReport
{
public:
    LayoutReport() = delete;

    static void print(QTextStream& out, const Hardware::FireAlarmSystem& system);
};
