#pragma once

class QString;
class QTextStream;

namespace Hardware {
class FireAlarmSystem;
} // namespace Hardware

// The topology of every detection line as a Graphviz digraph: one cluster per line port holding the port
// and its elements (labelled with line/element, type and what the device is), an edge along each link from
// west to east (solid into an element on the loop, dashed into a branch element) and, for a closed loop, a
// dotted edge from the loop's last element back to the port. Only links within the same line are drawn, so a
// damaged file cannot pull in other components or make the output run on.
class LineGraph
{
public:
    LineGraph() = delete;

    static void print(QTextStream& out, const Hardware::FireAlarmSystem& system);
    // text as a quoted dot identifier.
    static QString quoted(const QString& text);
};
