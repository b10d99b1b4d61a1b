#pragma once

#include "componentevent.h"
#include <components/tree/componentreference.h>

namespace Hardware {

// Asks the host to validate a component.
class ValidateComponentEvent : public ComponentEvent
{
public:
    explicit ValidateComponentEvent(const AbstractComponent* component);

    // Null once the component is gone.
    QSharedPointer<AbstractComponent> getComponent() const { return m_component.get(); }

private:
    ComponentReference m_component;
};

} // namespace Hardware
