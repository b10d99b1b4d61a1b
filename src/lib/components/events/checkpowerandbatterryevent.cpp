/*
 * Builds the power-and-battery work order, keeping the component as a reference and copying the
 * currents to check for it.
 */
#include "checkpowerandbatterryevent.h"

namespace Hardware {

CheckPowerAndBatterryEvent::CheckPowerAndBatterryEvent(const AbstractComponent* component,
                                                       const Currents& currents, const WorkOrder& order)
    : WorkEvent(CHECK_POWER_AND_BATTERY, component, order)
    , m_component(component)
    , m_currents(currents)
{
}

} // namespace Hardware
