#pragma once

#include <components/tree/executionstatus.h>

#include <componenttype.h>

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Hardware {
class AbstractComponent;
class DLPort;
class FireAlarmSystem;
class LineElement;
class Module;
class Node;
class PowerSupply;
} // namespace Hardware

namespace Project {

// The design-editing operations of a host: new systems, nodes with their standard equipment joined into
// the system's bus, modules, detection-line elements, zones, supplies and batteries, removal and settings.
// Every operation goes through the model's own operations (the factory, the line port's placing, the zone
// manager, the serial-number and mode setters, the parent's removal), so every rule of the model applies.
// A refusal answers false with an error status whose note says in words what was refused and why, with the
// model's own status text; an operation either does all it says or leaves the design as it was.
//
// References name components as a designer reads them in the reports:
//   "N1"      node 1 (node number)
//   "L3"      detection line 3 (line number in the system)
//   "L3/E12"  the element of address 12 on line 3
//   a design identifier ("S1.N1.CAB1.MR4.M1.P1.E2"), as the component tree lists it.
// The letters may be written in either case.
class DesignEditor
{
public:
    using ExecutionStatus = Hardware::ExecutionStatus;
    using ComponentType = ComponentsData::ComponentType;
    using Part = ComponentType::Part;
    using Symbol = ComponentType::Symbol;

    // Where addElement puts a new element on its line, and the address it is to have.
    struct Placement
    {
        enum Kind
        {
            // At the end of the main line.
            MainLineEnd,
            // Right after the element of address element (on the chain that element is on).
            After,
            // At the end of the branch that starts at the element of address element (starting the branch
            // when there is none yet).
            BranchOf,
        };

        Kind kind = MainLineEnd;
        // The element After and BranchOf refer to, by its address on the line.
        int element = 0;
        // The address the new element is to take; 0 lets the line give the next free one.
        int address = 0;

        static Placement mainLineEnd(int address = 0) { return {MainLineEnd, 0, address}; }
        static Placement after(int element, int address = 0) { return {After, element, address}; }
        static Placement branchOf(int element, int address = 0) { return {BranchOf, element, address}; }
    };

    // The keys of set() besides the mode names of the component's type.
    static const QString KEY_NAME;        // "name"
    static const QString KEY_DESCRIPTION; // "description"
    static const QString KEY_ZONE;        // "zone"
    static const QString KEY_SERIAL;      // "serial"

    explicit DesignEditor(Hardware::FireAlarmSystem& system);

    Hardware::FireAlarmSystem& system() const { return m_system; }

    // A new system root of systemSymbol, set up as a designer's tool makes it: root identifier, its own
    // shared pointer, the default configuration variant and the system's sections with their factory
    // content. Null (status, when given, says why) for a symbol that is no system type or a system that
    // cannot be set up.
    static QSharedPointer<Hardware::AbstractComponent> newSystem(Symbol systemSymbol,
                                                                 ExecutionStatus* status);

    // A new node with its standard equipment: the main cabinet (CAB-600) at cell A00 with a PS-5A supply,
    // two BAT-17Ah batteries, an MR-8 module rail (with the loop module it brings), a DIN-12 link rail and
    // the K-PS cable from the supply to the module rail. The node is joined into the system's bus with
    // QNX-W link modules on the link rails, fed by a K-WPO cable from the module rail: on a ring between
    // the last node and the first, on a line after the last node.
    bool addNode(ExecutionStatus& status, Hardware::Node** node = nullptr);
    // A module of the type whose catalogue text is typeText (a module, e.g. "QFA-4") on the first rail of
    // node nodeNumber that takes it, in the slot the rail chooses.
    bool addModule(int nodeNumber, const QString& typeText, ExecutionStatus& status,
                   Hardware::Module** module = nullptr);
    // A line element of the type whose catalogue text is typeText on the detection line lineRef names,
    // placed as placement says, in zone (0: none; the zone must exist).
    bool addElement(const QString& lineRef, const QString& typeText, const Placement& placement, int zone,
                    ExecutionStatus& status, Hardware::LineElement** element = nullptr);
    // A detection zone of number named name.
    bool addZone(int number, const QString& name, ExecutionStatus& status);
    // A BAT-17Ah battery in the first cabinet of node nodeNumber that admits it.
    bool addBattery(int nodeNumber, ExecutionStatus& status, Hardware::AbstractComponent** battery = nullptr);
    // A PS-5A supply in the first cabinet of node nodeNumber that admits it; a K-PS cable joins it to a
    // module rail of that cabinet that has no supply cable yet. When every module rail has one, the supply
    // is added unwired and the status is a Warning that says so.
    bool addSupply(int nodeNumber, ExecutionStatus& status, Hardware::PowerSupply** supply = nullptr);

    // Removes the component ref names with everything below it. A line element leaves its zone and its
    // line (the line closes behind it); a node leaves the bus (its neighbours are joined to each other, or
    // the link modules that led to it go). The system root and the ports of a component are refused.
    bool remove(const QString& ref, ExecutionStatus& status);
    bool remove(Hardware::AbstractComponent& component, ExecutionStatus& status);
    // Removes detection zone number; its members are left in no zone.
    bool removeZone(int number, ExecutionStatus& status);

    // Changes one setting of the component ref names:
    //   name         the component's name (not empty)
    //   description  a line element's description
    //   zone         a line element's detection zone, by number (0: none); the zone must exist
    //   serial       a line element's serial number
    //   <MODE>       a mode of the component's type, by its catalogue name (e.g. LINE_TOPOLOGY); value is
    //                the catalogue name of one of the mode's properties (e.g. OPEN_LINE)
    // Keys and mode values are read without regard to case.
    bool set(const QString& ref, const QString& key, const QString& value, ExecutionStatus& status);
    bool set(Hardware::AbstractComponent& component, const QString& key, const QString& value,
             ExecutionStatus& status);

    // The component ref names; null with a ComponentNotFound status (when given) that says why.
    Hardware::AbstractComponent* find(const QString& ref, ExecutionStatus* status = nullptr) const;

    // The reference of component: "N1" for a node, "L3" for a detection line, "L3/E12" for an element on
    // a line, else its design identifier.
    static QString referenceOf(const Hardware::AbstractComponent& component);
    // The keys set() takes for component, in the order above.
    static QStringList settingKeys(const Hardware::AbstractComponent& component);
    // The type of part whose catalogue text is text (case aside); the empty type with an
    // UnknownComponentType status (when given) when the catalogue has none.
    static ComponentType typeOfText(Part part, const QString& text, ExecutionStatus* status = nullptr);
    // The loop modules of node (the modules that hold detection lines), in the order of the node's rails
    // (cabinets by cell, rails by kind and identifier) and their slots.
    static QVector<Hardware::Module*> loopModules(const Hardware::Node& node);
    // The detection lines of module, by their number on the module (1, 2, ...).
    static QVector<Hardware::DLPort*> linesOf(const Hardware::Module& module);

private:
    Hardware::Node* nodeOf(int nodeNumber, ExecutionStatus& status) const;
    bool joinBus(Hardware::Node* node, ExecutionStatus& status);
    bool removeNode(Hardware::Node* node, ExecutionStatus& status);
    bool setZone(Hardware::LineElement& element, int zone, ExecutionStatus& status);
    bool setMode(Hardware::AbstractComponent& component, const QString& key, const QString& value,
                 ExecutionStatus& status);

    Hardware::FireAlarmSystem& m_system;
};

} // namespace Project
