/*
 * Gives the QFO module its own type name at version 1.0, and a memento copy through its copy
 * constructor; everything else comes from Module.
 */
#include "qfo.h"

namespace Hardware {

QFO::QFO(const QString& id, Symbol symbol, AbstractComponent* parent)
    : Module(Version(1, 0), id, symbol, parent, QStringLiteral("QFO"))
{
}

QFO::QFO(const QFO& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : Module(other, helper, parent)
{
}

QFO::~QFO() = default;

AbstractComponent* QFO::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new QFO(*this, helper, parent);
}

} // namespace Hardware
