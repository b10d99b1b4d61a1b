/*
 * Builds the validation request and keeps a reference to the component it names.
 */
#include "validatecomponentevent.h"

namespace Hardware {

ValidateComponentEvent::ValidateComponentEvent(const AbstractComponent* component)
    : ComponentEvent(VALIDATE_COMPONENT, component)
    , m_component(component)
{
}

} // namespace Hardware
