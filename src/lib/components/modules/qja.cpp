/*
 * Gives the QJA module its own type name at version 1.0, and a memento copy through its copy
 * constructor; everything else comes from Module.
 */
#include "qja.h"

namespace Hardware {

QJA::QJA(const QString& id, Symbol symbol, AbstractComponent* parent)
    : Module(Version(1, 0), id, symbol, parent, QStringLiteral("QJA"))
{
}

QJA::QJA(const QJA& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : Module(other, helper, parent)
{
}

QJA::~QJA() = default;

AbstractComponent* QJA::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new QJA(*this, helper, parent);
}

} // namespace Hardware
