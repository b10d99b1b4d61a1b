#pragma once

#include "componentevent.h"
#include <components/tree/componentreference.h>

namespace Hardware {

// Asks the host to check the battery type of a component's power supply.
class CheckBatteryTypeEvent : public ComponentEvent
{
public:
    CheckBatteryTypeEvent(const AbstractComponent* component, bool flag);

    // Null once the component is gone.
    QSharedPointer<AbstractComponent> getComponent() const { return m_component.get(); }
    bool getFlag() const { return m_flag; }

private:
    ComponentReference m_component;
    bool m_flag;
};

} // namespace Hardware
