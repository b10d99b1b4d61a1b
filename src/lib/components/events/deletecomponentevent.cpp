/*
 * Builds the delete work order from a weak pointer; the base class sees the component only while
 * it still exists.
 */
#include "deletecomponentevent.h"

#include <components/tree/abstractcomponent.h>

namespace Hardware {

DeleteComponentEvent::DeleteComponentEvent(const QWeakPointer<AbstractComponent>& component,
                                           const WorkOrder& order)
    : WorkEvent(DELETE_COMPONENT, component.toStrongRef().data(), order)
    , m_component(component)
{
}

} // namespace Hardware
