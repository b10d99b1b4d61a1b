/*
 * Builds a work event of the given type that holds its own copy of the order.
 */
#include "workevent.h"

namespace Hardware {

WorkEvent::WorkEvent(int type, const AbstractComponent* component, const WorkOrder& order)
    : ComponentEvent(type, component)
    , m_order(order)
{
}

} // namespace Hardware
