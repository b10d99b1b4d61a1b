/*
 * Thin module class: createMemento copies through the copy constructor, and the input current
 * comes from CurrentCalc, which adds the user's currents to the catalogue ones under the
 * supervision-module rule.
 */
#include "qru.h"

#include <components/hardware/currentcalc.h>

namespace Hardware {

QRU::QRU(const QString& id, Symbol symbol, AbstractComponent* parent)
    : Module(Version(1, 0), id, symbol, parent, QStringLiteral("QRU"))
{
}

QRU::QRU(const QRU& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : Module(other, helper, parent)
{
}

QRU::~QRU() = default;

AbstractComponent* QRU::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new QRU(*this, helper, parent);
}

Currents QRU::getInputCurrent(const QVector<CurrentType>& types) const
{
    return CurrentCalc::moduleInputCurrent(*this, types, CurrentCalc::UserCurrentRule::SupervisionModule);
}

} // namespace Hardware
