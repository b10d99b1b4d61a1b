/*
 * Collects shared pointers to the input or output ports of one system and counts the ports of one
 * module or line. Two sources feed every collection, both from the registry reference that is the
 * only state: the modules of its modules map and the elements of its detection lines. The public
 * inputPorts/outputPorts go through collectPorts, which gathers module ports, Qru16 universal
 * ports and line element ports in that order and can then sort them by their place in the tree.
 * Every raw IOPort* passes through appendPorts to become the shared pointer its tree holds.
 */
#include "portqueries.h"

#include "systemconfig.h"
#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/modules/module.h>
#include <components/ports/ioport.h>
#include <components/tree/componentorigin.h>

#include <algorithm>
#include <cataloguenumbers.h>

namespace Hardware {

namespace {

using Symbol = PortQueries::Symbol;
using PortsQsp = PortQueries::PortsQsp;

namespace PortSymbols = ComponentsData::Symbols::Port;
namespace Modes = ComponentsData::Modes;
namespace Properties = ComponentsData::Properties;

// Each raw port is swapped for the shared pointer from its own getQsp(). A port whose pointer does
// not cast to IOPort is skipped, so result can grow by fewer entries than ports holds.
void appendPorts(PortsQsp* result, const QVector<IOPort*>& ports)
{
    for (IOPort* port : ports) {
        if (QSharedPointer<IOPort> owned = qSharedPointerDynamicCast<IOPort>(port->getQsp())) {
            result->append(owned);
        }
    }
}

// A null module counts 0. Ports of any status count.
int countPorts(const Module* module, const QVector<Symbol>& symbols)
{
    return module ? module->getPorts(symbols, ComponentsData::StatusEnum::ANY).size() : 0;
}

// Only USED ports count, summed over the line's elements. A null line counts 0.
int countLinePorts(const DLPort* line, const QVector<Symbol>& symbols)
{
    int count = 0;
    if (line) {
        for (const LineElement* element : line->getLineElementsSortedByPos(true)) {
            count += element->getPorts(symbols, ComponentsData::StatusEnum::USED).size();
        }
    }
    return count;
}

// The stable sort keeps the collection order (modules, then lines) among ports that sortPortsQsp
// ranks equal.
void sortByPlace(PortsQsp* ports)
{
    std::stable_sort(ports->begin(), ports->end(), ComponentOrigin::sortPortsQsp);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Ports of the system

PortsQsp PortQueries::universalPorts(const Module* module, StatusId status, bool onlyDirection, bool input)
{
    PortsQsp result;
    // Only Qru16 modules yield universal ports here; any other module, or null, gives an empty
    // result.
    if (!module || module->getSymbol() != ComponentsData::Symbols::Module::Qru16) {
        return result;
    }
    QVector<IOPort*> ports = module->getPorts({PortSymbols::Uni}, status);
    if (onlyDirection) {
        const auto function = input ? Properties::UniversalInput : Properties::UniversalOutput;
        // When filtering by direction, a port with no mode is dropped, as is one whose
        // PortFunction is the other direction.
        ports.erase(std::remove_if(ports.begin(), ports.end(),
                                   [function](const IOPort* port) {
                                       const auto mode = port->getComponentMode();
                                       return !mode || mode->getPropertyId(Modes::PortFunction) != function;
                                   }),
                    ports.end());
    }
    appendPorts(&result, ports);
    return result;
}

void PortQueries::collectPorts(PortsQsp* result, StatusId status, bool sort, bool onlyDirection,
                               bool input) const
{
    // A null result is ignored.
    if (!result) {
        return;
    }
    const QVector<Symbol> symbols = input ? Module::getInputPortTypes() : Module::getOutputPortTypes();
    const SystemConfig::ModulesMap modules = m_registry.getModulesMap();
    for (const auto& table : modules) {
        for (AbstractComponent* component : table) {
            const auto* module = dynamic_cast<const Module*>(component);
            if (!module) {
                continue;
            }
            // Ports are appended to what result already holds, and with sort those earlier entries
            // are sorted too. universalPorts adds nothing for modules that are not Qru16.
            appendPorts(result, module->getPorts(symbols, status));
            *result += universalPorts(module, status, onlyDirection, input);
        }
    }
    // The empty element list lets every line element contribute, with the same status as the
    // modules.
    lineElementsPorts(result, input ? LineElement::getInputPortTypes() : LineElement::getOutputPortTypes(),
                      status, {});
    if (sort) {
        sortByPlace(result);
    }
}

void PortQueries::lineElementsPorts(PortsQsp* result, const QVector<Symbol>& portSymbols, StatusId status,
                                    const QVector<Symbol>& elementSymbols) const
{
    if (!result) {
        return;
    }
    // Lines are walked in ascending key order of the QMap.
    const QMap<int, AbstractComponent*> lines = m_registry.getAllDetectionLines();
    for (AbstractComponent* component : lines) {
        const auto* line = dynamic_cast<const DLPort*>(component);
        if (!line) {
            continue;
        }
        for (const LineElement* element : line->getLineElementsSortedByPos(true)) {
            // An empty elementSymbols keeps every element.
            if (elementSymbols.isEmpty() || elementSymbols.contains(element->getSymbol())) {
                appendPorts(result, element->getPorts(portSymbols, status));
            }
        }
    }
}

PortsQsp PortQueries::lineElementsInputPorts(const QVector<Symbol>& elementSymbols) const
{
    PortsQsp result;
    lineElementsPorts(&result, LineElement::getInputPortTypes(), ComponentsData::StatusEnum::ANY,
                      elementSymbols);
    return result;
}

PortsQsp PortQueries::lineElementsOutputPorts(const QVector<Symbol>& elementSymbols) const
{
    PortsQsp result;
    lineElementsPorts(&result, LineElement::getOutputPortTypes(), ComponentsData::StatusEnum::ANY,
                      elementSymbols);
    return result;
}

PortsQsp PortQueries::activeInputPortsWithDetectionZone() const
{
    PortsQsp ports;
    // Used ports only, sorted, with universal ports counted only while they work as inputs. The
    // zone filter below keeps that order.
    inputPorts(&ports, ComponentsData::StatusEnum::USED, true, true);
    PortsQsp result;
    for (const QSharedPointer<IOPort>& port : qAsConst(ports)) {
        if (port->getDetectionZoneId() > 0) {
            result.append(port);
        }
    }
    return result;
}

void PortQueries::inputPorts(PortsQsp* result, StatusId status, bool sort, bool onlyInputUniversals) const
{
    collectPorts(result, status, sort, onlyInputUniversals, true);
}

void PortQueries::outputPorts(PortsQsp* result, StatusId status, bool sort, bool onlyOutputUniversals) const
{
    collectPorts(result, status, sort, onlyOutputUniversals, false);
}

PortsQsp PortQueries::allInputPorts(StatusId status) const
{
    PortsQsp result;
    // Sorted, and universal ports are taken whatever direction they work in.
    inputPorts(&result, status, true, false);
    return result;
}

PortsQsp PortQueries::allOutputPorts(StatusId status) const
{
    PortsQsp result;
    outputPorts(&result, status, true, false);
    return result;
}

// ---------------------------------------------------------------------------------------------------------
// Counts of one module or line

int PortQueries::moduleInputPortCount(const Module* module)
{
    return countPorts(module, Module::getInputPortTypes());
}

// For Pk the Ls type is removed from the output types, for Ls only Ls is counted, and any other
// symbol counts every output type.
int PortQueries::moduleOutputPortCount(const Module* module, Symbol symbol)
{
    QVector<Symbol> symbols = Module::getOutputPortTypes();
    if (symbol == PortSymbols::Pk) {
        symbols.removeAll(PortSymbols::Ls);
    } else if (symbol == PortSymbols::Ls) {
        symbols = {PortSymbols::Ls};
    }
    return countPorts(module, symbols);
}

int PortQueries::lineInputPortCount(const DLPort* line)
{
    return countLinePorts(line, LineElement::getInputPortTypes());
}

int PortQueries::linePKOutputPortCount(const DLPort* line)
{
    return countLinePorts(line, LineElement::getOutputPortPKTypes());
}

} // namespace Hardware
