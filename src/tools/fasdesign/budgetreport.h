#pragma once

class QTextStream;

namespace Hardware {
class FireAlarmSystem;
} // namespace Hardware

// The current budget of a design, node by node: the currents the node's equipment draws by current
// type, the batteries' charging current, and each power supply's load against its maximum output.
class BudgetReport
{
public:
    BudgetReport() = delete;

    // Writes the report; false when a power supply is loaded beyond its maximum output.
    static bool print(QTextStream& out, const Hardware::FireAlarmSystem& system);
};
