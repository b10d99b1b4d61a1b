/*
 * Builds the battery-type check event, holding the component by reference so it may disappear
 * meanwhile.
 */
#include "checkbatterytypeevent.h"

namespace Hardware {

CheckBatteryTypeEvent::CheckBatteryTypeEvent(const AbstractComponent* component, bool flag)
    : ComponentEvent(CHECK_BATTERY_TYPE, component)
    , m_component(component)
    , m_flag(flag)
{
}

} // namespace Hardware
