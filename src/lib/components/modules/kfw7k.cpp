/*
 * Builds the KFW7K module and its copies; past version 1.0 and its class name, all behaviour comes
 * from Module, and createMemento copies under parent.
 */
#include "kfw7k.h"

namespace Hardware {

KFW7K::KFW7K(const QString& id, Symbol symbol, AbstractComponent* parent)
    : Module(Version(1, 0), id, symbol, parent, QStringLiteral("KFW7K"))
{
}

KFW7K::KFW7K(const KFW7K& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : Module(other, helper, parent)
{
}

KFW7K::~KFW7K() = default;

AbstractComponent* KFW7K::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new KFW7K(*this, helper, parent);
}

} // namespace Hardware
