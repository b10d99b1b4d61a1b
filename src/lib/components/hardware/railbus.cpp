/*
 * Implements the rail bus as a plain AbstractComponent with record version 1.0; a type change
 * keeps the bus's own part and takes only the requested symbol.
 */
#include "railbus.h"

namespace Hardware {

RailBus::RailBus(const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(Version(1, 0), id, getDefaultName(), PART, symbol, parent)
{
}

RailBus::RailBus(const RailBus& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
{
}

RailBus::~RailBus() = default;

QString RailBus::getDefaultName()
{
    return QStringLiteral("RailBus");
}

AbstractComponent* RailBus::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new RailBus(*this, helper, parent);
}

bool RailBus::changeComponentType(const ComponentType& newType, const ComponentConfiguration* configuration)
{
    // Swapping newType's part for PART keeps the component a rail bus, whatever part the caller
    // named.
    return AbstractComponent::changeComponentType(ComponentType(PART, newType.getSymbol()), configuration);
}

} // namespace Hardware
