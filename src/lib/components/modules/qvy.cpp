/*
 * Power-supply module: createMemento copies through the copy constructor, and the input current
 * comes from CurrentCalc with the power-supply rule for user currents.
 */
#include "qvy.h"

#include <components/hardware/currentcalc.h>

namespace Hardware {

QVY::QVY(const QString& id, Symbol symbol, AbstractComponent* parent)
    : Module(Version(1, 0), id, ComponentType(PART, symbol), parent, QStringLiteral("QVY"))
{
}

QVY::QVY(const QVY& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : Module(other, helper, parent)
{
}

QVY::~QVY() = default;

AbstractComponent* QVY::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new QVY(*this, helper, parent);
}

Currents QVY::getInputCurrent(const QVector<CurrentType>& types) const
{
    return CurrentCalc::moduleInputCurrent(*this, types, CurrentCalc::UserCurrentRule::PowerSupplyModule);
}

// A fixed list of two port symbols, the same for every module of this class whatever its own
// symbol.
QVector<QVY::Symbol> QVY::getPortsTypesForQtHalmar() const
{
    return {ComponentsData::Symbols::Port::Pku, ComponentsData::Symbols::Port::Pk1};
}

} // namespace Hardware
