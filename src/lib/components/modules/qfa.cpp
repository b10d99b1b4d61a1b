/*
 * Gives the QFA module its own type name at version 1.0, and a memento copy through its copy
 * constructor; everything else comes from Module.
 */
#include "qfa.h"

namespace Hardware {

QFA::QFA(const QString& id, Symbol symbol, AbstractComponent* parent)
    : Module(Version(1, 0), id, symbol, parent, QStringLiteral("QFA"))
{
}

QFA::QFA(const QFA& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : Module(other, helper, parent)
{
}

QFA::~QFA() = default;

AbstractComponent* QFA::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new QFA(*this, helper, parent);
}

} // namespace Hardware
