/*
 * Unit board: createMemento copies through the copy constructor, and the logical number goes
 * through SubModule::setUnitNumber, the same path submodules use.
 */
#include "wyrmodule.h"

#include "submodule.h"

namespace Hardware {

WyrModule::WyrModule(const QString& id, Symbol symbol, AbstractComponent* parent)
    : Module(Version(1, 0), id, ComponentType(SUBMODULE_PART, symbol), parent, QStringLiteral("WyrModule"))
{
}

WyrModule::WyrModule(const WyrModule& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : Module(other, helper, parent)
{
}

WyrModule::~WyrModule() = default;

AbstractComponent* WyrModule::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new WyrModule(*this, helper, parent);
}

void WyrModule::setLogicalNumber(int number, SystemConfig* systemConfig)
{
    // The system configuration is ignored, so no registry of module numbers is touched.
    Q_UNUSED(systemConfig)
    SubModule::setUnitNumber(this, number);
}

} // namespace Hardware
