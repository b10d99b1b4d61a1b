#pragma once

#include <QSharedPointer>

namespace Hardware {
class AbstractComponent;
} // namespace Hardware

// The built-in demonstration design: a set-up system of the networked panel range with its project
// language, installer's vignette, timers and settings, and two nodes joined in a ring, each with a power
// supply, batteries, a loop module and an input/output module.
class DemoDesign
{
public:
    DemoDesign() = delete;

    // A new root owning the demo system.
    static QSharedPointer<Hardware::AbstractComponent> build();
};
