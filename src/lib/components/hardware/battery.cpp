/*
 * Implements the battery component: its record version, a copy constructor for mementos that also
 * copies the stored current values and capacity, the translated default name, and the input
 * current, which starts from the base class's currents for the requested types and can be replaced
 * by the enclosing node's charging current.
 */
#include "battery.h"

#include "currentcalc.h"

#include <QCoreApplication>

namespace Hardware {

const Version Battery::RECORD_VERSION(1, 0);

Battery::Battery(const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(RECORD_VERSION, id, getDefaultName(), PART, symbol, parent)
{
}

Battery::Battery(const Battery& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
    , m_currentValues(other.m_currentValues)
    , m_capacity(other.m_capacity)
{
}

QString Battery::getDefaultName()
{
    return QCoreApplication::translate("Hardware::Battery", "Battery");
}

AbstractComponent* Battery::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new Battery(*this, helper, parent);
}

Currents Battery::getInputCurrent(const QVector<CurrentType>& types) const
{
    Currents currents = AbstractComponent::getInputCurrent(types);
    const float charging = CurrentCalc::getBatteryChargingCurrent(getParentComponent(NODE_PART, false));
    // A charging current of zero or below leaves the base currents as they are. Above zero it
    // overwrites every entry, whatever its type: base {first type: 0.2, second type: 0.5} with
    // charging 1.5 becomes {1.5, 1.5}.
    if (charging > 0.0F) {
        for (auto it = currents.begin(); it != currents.end(); ++it) {
            it.value() = charging;
        }
    }
    return currents;
}

} // namespace Hardware
