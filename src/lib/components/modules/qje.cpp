/*
 * Gives the QJE module its own type name at version 1.0, and a memento copy through its copy
 * constructor; everything else comes from Module.
 */
#include "qje.h"

namespace Hardware {

QJE::QJE(const QString& id, Symbol symbol, AbstractComponent* parent)
    : Module(Version(1, 0), id, symbol, parent, QStringLiteral("QJE"))
{
}

QJE::QJE(const QJE& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : Module(other, helper, parent)
{
}

QJE::~QJE() = default;

AbstractComponent* QJE::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new QJE(*this, helper, parent);
}

} // namespace Hardware
