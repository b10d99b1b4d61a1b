#pragma once

#include "module.h"

namespace Hardware {

class DeserializationHelper;
class IOPort;

// A board mounted on a line element (Part 97) rather than on a rail. Its module number only orders the
// boards of its element: it is kept in the component position (location 24) and never entered in the
// system's registry of module numbers.
class SubModule : public Module
{
public:
    // Position parameter holding the number of a submodule.
    static constexpr Location NUMBER_LOCATION = ComponentsData::Locations::SubmoduleNumber;
    static constexpr Part PORT_PART = ComponentsData::Parts::Port;

    SubModule(const QString& id, Symbol symbol, AbstractComponent* parent);
    SubModule(const SubModule& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~SubModule() override;

    // Numbers a board of a unit: number (below 1: none, -1) as module number and position location 24;
    // no registry is involved.
    static void setUnitNumber(Module* module, int number);

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    // setUnitNumber; the registry is not used.
    void setLogicalNumber(int number, SystemConfig* systemConfig) override;
    // Indexes the ports createPortsForKorvaOldVersion handed over once the whole project exists.
    bool resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config) override;

    // Moves port from its symbol's entry to the entry of symbol under the same number and gives it that
    // symbol. Refused (false, warning) for a port that is not indexed here, for a symbol the catalogue has
    // no port type of, and when another port holds that number of symbol; the port then stays as it was.
    bool changePortComponentType(IOPort* port, Symbol symbol);
    // False when no port of symbol is indexed; otherwise the entry of number (if any) is dropped: true.
    bool removePortForZt7(Symbol symbol, unsigned short number);
    // For old projects, which did not store a submodule's ports: creates the ports 1 .. count of symbol
    // below the submodule, each with its design identifier and default mode, indexed under its number.
    // With a helper each port's place (symbol, number) is handed over as deferred field 26, so that its
    // logical number is registered once the project exists. count is bounded by the number of ports the
    // panel knows. The first port that cannot be created ends the loop (critical log). Returns the number
    // of ports created.
    int createPortsForKorvaOldVersion(Symbol symbol, int count, DeserializationHelper* helper);
};

} // namespace Hardware
