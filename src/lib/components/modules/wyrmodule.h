#pragma once

#include "module.h"

namespace Hardware {

// A board of a WYR unit (Part 97): the base module or an extension. It is a module with ports mounted in
// the unit rather than on a rail. Its module number orders the boards of its unit (the base module is
// number 1 in every unit), so, like a submodule, it is kept in the position (location 24) and not in the
// system's registry of module numbers.
class WyrModule : public Module
{
public:
    WyrModule(const QString& id, Symbol symbol, AbstractComponent* parent);
    WyrModule(const WyrModule& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~WyrModule() override;

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    // The number within the unit; the registry is not used.
    void setLogicalNumber(int number, SystemConfig* systemConfig) override;
};

} // namespace Hardware
