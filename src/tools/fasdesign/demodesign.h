#pragma once

#include <QSharedPointer>

namespace Hardware {
class AbstractComponent;
} // namespace Hardware

// The built-in demonstration design: a set-up system of the networked panel range with its project
// language, installer's vignette, timers and settings, and two nodes joined in a ring. Each node stands in
// a cabinet at cell A00 of its grid holding the power supply, two batteries, a module rail (loop module and
// input/output module) and a link rail (the link modules of the ring); the main building has a remote
// operator panel in its own cabinet at B00. Cables run from the supply to the module rail, from there
// through a splitter to the west and the east link module, and from the east link module to the remote
// panel, so that every node's wiring is one chain and no cable joins more than its type provides.
class DemoDesign
{
public:
    DemoDesign() = delete;

    // A new root owning the demo system.
    static QSharedPointer<Hardware::AbstractComponent> build();
};
