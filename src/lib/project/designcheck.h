#pragma once

#include <QString>
#include <QVector>

namespace Hardware {
class AbstractComponent;
class FireAlarmSystem;
} // namespace Hardware

namespace Project {

// The checks a designer runs before handing a design over, the same for every host: the design has
// nodes and they form the ring or the line the system configuration asks for; every node has a power
// supply, its equipment is wired into one chain from its power supplies, no cable joins more components
// than its type has connections, every power supply has the batteries its configuration variant names
// and is loaded within its maximum output, no cabinet holds more supplies or batteries than its variant
// admits; every detection line keeps within the limits of its settings and the system within its number
// of line elements; every line element has a place on its line, an address of its own on it, a detection
// zone where its type takes one and a serial number of its own; no wireless device waits to be placed.
//
// One run reads the design once: every rule costs one step per component it looks at (and per link along
// a line), so a run grows with the size of the design and no more. The findings come in a fixed order (the
// system's bus first, then node by node in the order of their numbers, then the rules of the whole system),
// so one design always gives the same list.
class DesignCheck
{
public:
    // One rule: its identifier (stable, for hosts and scripts) and what it asks, in words.
    struct Rule
    {
        QString id;
        QString description;
    };

    // One fault: the rule it breaks, the component it concerns (the system for a fault of the whole
    // design), that component's design identifier, its path (see path()) and what is wrong, in words.
    // The component pointer is valid as long as the checked design is.
    struct Finding
    {
        QString rule;
        const Hardware::AbstractComponent* component = nullptr;
        QString componentId;
        QString path;
        QString message;
    };

    // Rule identifiers.
    static const char* const NODES;
    static const char* const BUS;
    static const char* const POWER_SUPPLY;
    static const char* const WIRING;
    static const char* const CABLE_CONNECTIONS;
    static const char* const BATTERIES;
    static const char* const CABINET_POWER;
    static const char* const SUPPLY_LOAD;
    static const char* const LINE_SETTINGS;
    static const char* const ELEMENT_PLACE;
    static const char* const ELEMENT_ADDRESS;
    static const char* const ELEMENT_ZONE;
    static const char* const SERIAL_NUMBERS;
    static const char* const SYSTEM_LINE_ELEMENTS;
    static const char* const WIRELESS;

    DesignCheck() = delete;

    // The rules a run applies, in the order their findings come within a node.
    static const QVector<Rule>& rules();

    // Every fault of system; empty when the design passes every rule.
    static QVector<Finding> run(const Hardware::FireAlarmSystem& system);

    // The names of component and of its ancestors from its node down, joined by " / ", with the slot of
    // a component standing on a rail ("Main building [1] / Cabinet [A00] / MR-8 / QHE-2 [1] (slot 0)");
    // the component's own name for a component outside any node.
    static QString path(const Hardware::AbstractComponent& component);
};

} // namespace Project
