#pragma once

#include "componentevent.h"
#include <components/tree/componentreference.h>

namespace Hardware {

// Tells the host to drop what it draws for a component.
class RemoveGraphicalDataEvent : public ComponentEvent
{
public:
    explicit RemoveGraphicalDataEvent(const AbstractComponent* component);

    // Null once the component is gone.
    AbstractComponent* getComponent() const { return m_component.get().data(); }
    const QString& getKorvanId() const { return m_component.getKorvanId(); }

private:
    ComponentReference m_component;
};

} // namespace Hardware
