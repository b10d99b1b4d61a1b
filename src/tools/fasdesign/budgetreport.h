#pragma once

class QTextStream;

namespace Hardware {
class FireAlarmSystem;
} // namespace Hardware

// The current budget of a design, node by node: the currents the node's equipment draws by current
// type, the batteries' charging current, each detection line's currents with its peak current against the
// line's maximum (the catalogue's value for the line's current setting), and each power supply's load
// against its maximum output. A design without nodes gets one line that says so.
class BudgetReport
{
public:
    BudgetReport() = delete;

    // Writes the report; false when a power supply is loaded beyond its maximum output, a node has no
    // power supply or a line draws more than its maximum.
    static bool print(QTextStream& out, const Hardware::FireAlarmSystem& system);
};
