#pragma once

#include <componenttype.h>
#include <statusenum.h>

#include <QSharedPointer>
#include <QVector>

namespace Hardware {

class DLPort;
class IOPort;
class Module;
class SystemConfig;

// Queries for the input and output ports of a system, over the modules and addressable detection lines
// its registry lists: the ports of modules, the universal ports of the supervision module and the ports of
// line elements, and counts of the ports of one module or one line.
//
// A PortQueries holds nothing but the registry it reads (which must outlive it); the ports it hands out
// are shared with their trees, so a port found stays alive while the caller keeps it.
class PortQueries
{
public:
    using Symbol = ComponentsData::ComponentType::Symbol;
    using StatusId = ComponentsData::StatusEnum::StatusId;
    using PortsQsp = QVector<QSharedPointer<IOPort>>;

    explicit PortQueries(const SystemConfig& registry)
        : m_registry(registry)
    {
    }

    // The input ports of every registered module (of the module input port types), the universal ports
    // of every supervision module and the input ports of every line element on the addressable lines,
    // keeping those that carry status (1: any); with sort they are ordered by their place in the tree. With
    // onlyInputUniversals a universal port counts only while it works as an input.
    void inputPorts(PortsQsp* result, StatusId status, bool sort, bool onlyInputUniversals) const;
    // The same for the output ports (universal ports working as outputs with onlyOutputUniversals).
    void outputPorts(PortsQsp* result, StatusId status, bool sort, bool onlyOutputUniversals) const;
    // Every input (output) port carrying status, universal ports whatever they work as, in tree order.
    PortsQsp allInputPorts(StatusId status) const;
    PortsQsp allOutputPorts(StatusId status) const;
    // The ports of portSymbols carrying status of every line element on the system's addressable lines
    // (elements inside virtual-branch elements included), line by line in line-number order and along each
    // line in position order. A non-empty elementSymbols keeps the elements of those symbols only.
    void lineElementsPorts(PortsQsp* result, const QVector<Symbol>& portSymbols, StatusId status,
                           const QVector<Symbol>& elementSymbols) const;
    // The input (output) ports of the line elements of elementSymbols (every element when empty).
    PortsQsp lineElementsInputPorts(const QVector<Symbol>& elementSymbols) const;
    PortsQsp lineElementsOutputPorts(const QVector<Symbol>& elementSymbols) const;
    // The input ports in use (of modules, supervision modules and line elements) that belong to a
    // detection zone, ordered by their place in the tree.
    PortsQsp activeInputPortsWithDetectionZone() const;

    // The universal ports of a supervision module (nothing for another module); with onlyDirection those
    // working as inputs (input true) or as outputs.
    static PortsQsp universalPorts(const Module* module, StatusId status, bool onlyDirection, bool input);
    // The number of the module's ports of the input port types.
    static int moduleInputPortCount(const Module* module);
    // The number of the module's output ports: for symbol 4260 the output types without 4259, for 4259
    // only 4259, for any other symbol every output type.
    static int moduleOutputPortCount(const Module* module, Symbol symbol);
    // The number of ports in use of the line element input types (PK output types) over the elements of
    // line, in position order.
    static int lineInputPortCount(const DLPort* line);
    static int linePKOutputPortCount(const DLPort* line);

private:
    // The module ports of the input (output) types, the universal ports and the line element ports.
    void collectPorts(PortsQsp* result, StatusId status, bool sort, bool onlyDirection, bool input) const;

    const SystemConfig& m_registry;
};

} // namespace Hardware
