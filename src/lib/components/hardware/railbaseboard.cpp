/*
 * Implements the rail base board as a plain AbstractComponent with record version 1.0, whose only
 * own rule is that a type change never leaves the board's part.
 */
#include "railbaseboard.h"

namespace Hardware {

RailBaseBoard::RailBaseBoard(const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(Version(1, 0), id, getDefaultName(), PART, symbol, parent)
{
}

RailBaseBoard::RailBaseBoard(const RailBaseBoard& other, ComponentModeHelper* helper,
                             AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
{
}

RailBaseBoard::~RailBaseBoard() = default;

QString RailBaseBoard::getDefaultName()
{
    return QStringLiteral("RailBaseBoard");
}

AbstractComponent* RailBaseBoard::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new RailBaseBoard(*this, helper, parent);
}

bool RailBaseBoard::changeComponentType(const ComponentType& newType,
                                        const ComponentConfiguration* configuration)
{
    // Rebuilding the type with PART means only the symbol of newType counts, so a type of another
    // part still yields a base board.
    return AbstractComponent::changeComponentType(ComponentType(PART, newType.getSymbol()), configuration);
}

} // namespace Hardware
