#pragma once

#include <QString>

class QTextStream;

namespace Hardware {
class AbstractComponent;
class FireAlarmSystem;
} // namespace Hardware

// The design checks a designer runs before handing a design over: the nodes form the ring or the line the
// system configuration asks for, every node's power supplies, mounting rails, operator panels and link
// modules are wired into one chain from its power supplies, no cable joins more components than its
// type has connections, and every addressable detection line keeps within the limits of its settings
// (elements for its loop type, peak current, protocol of its elements). Each fault is one line: the path of
// the component it concerns, from its node down, and what is wrong.
class DesignCheck
{
public:
    DesignCheck() = delete;

    // Writes the faults and a summary line; answers the number of faults.
    static int run(QTextStream& out, const Hardware::FireAlarmSystem& system);

    // The names of component and of its ancestors from its node down, joined by " / ", with the slot of
    // a component standing on a rail ("Main building [1] / Cabinet [A00] / MR-8 / QHE-2 [1] (slot 0)");
    // the component's own name for a component outside any node.
    static QString path(const Hardware::AbstractComponent& component);
};
