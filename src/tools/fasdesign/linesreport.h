#pragma once

class QTextStream;

namespace Hardware {
class FireAlarmSystem;
} // namespace Hardware

// The detection lines of a design, node by node and module by module: each line with its number, loop
// type, number of elements and the name of its protocol, then its elements in position order. An element
// shows its line and number, type, what the device is, its zone by number and name, serial number and
// whether it sits on the loop or on a branch; elements off the main chain are indented one step further.
// The text of one design is always the same.
class LinesReport
{
public:
    LinesReport() = delete;

    static void print(QTextStream& out, const Hardware::FireAlarmSystem& system);
};
