/*
 * Gives the QBN module its own type name at version 1.0, and a memento copy through its copy
 * constructor; everything else comes from Module.
 */
#include "qbn.h"

namespace Hardware {

QBN::QBN(const QString& id, Symbol symbol, AbstractComponent* parent)
    : Module(Version(1, 0), id, symbol, parent, QStringLiteral("QBN"))
{
}

QBN::QBN(const QBN& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : Module(other, helper, parent)
{
}

QBN::~QBN() = default;

AbstractComponent* QBN::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new QBN(*this, helper, parent);
}

} // namespace Hardware
