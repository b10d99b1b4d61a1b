/*
 * Defines a component whose part is always PART. It is built at version 1.0 under its default
 * name, and mementos are made through the copy constructor. A type change keeps PART and takes
 * only the symbol of the requested type.
 */
#include "railsupport.h"

namespace Hardware {

RailSupport::RailSupport(const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(Version(1, 0), id, getDefaultName(), PART, symbol, parent)
{
}

RailSupport::RailSupport(const RailSupport& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
{
}

RailSupport::~RailSupport() = default;

QString RailSupport::getDefaultName()
{
    return QStringLiteral("RailSupport");
}

AbstractComponent* RailSupport::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new RailSupport(*this, helper, parent);
}

bool RailSupport::changeComponentType(const ComponentType& newType,
                                      const ComponentConfiguration* configuration)
{
    // Whatever part newType names, it is replaced by PART before the base class applies the
    // change; only the symbol and the configuration come from the caller.
    return AbstractComponent::changeComponentType(ComponentType(PART, newType.getSymbol()), configuration);
}

} // namespace Hardware
