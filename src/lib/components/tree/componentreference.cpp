/*
 * Captures a weak pointer to component and its identifier; a null component leaves both empty.
 */
#include "componentreference.h"

#include "abstractcomponent.h"

namespace Hardware {

ComponentReference::ComponentReference(const AbstractComponent* component)
{
    if (component) {
        m_component = component->getQsp();
        m_id = component->getKorvanId();
    }
}

} // namespace Hardware
