/*
 * Builds the event asking the host to drop a component's drawing, holding it by component
 * reference.
 */
#include "removegraphicaldataevent.h"

namespace Hardware {

RemoveGraphicalDataEvent::RemoveGraphicalDataEvent(const AbstractComponent* component)
    : ComponentEvent(REMOVE_GRAPHICAL_DATA, component)
    , m_component(component)
{
}

} // namespace Hardware
