#pragma once

#include "workevent.h"
#include <components/tree/componentreference.h>
#include <components/tree/currenttype.h>

namespace Hardware {

// Work order: check the power supply and batteries for the extra currents of a component.
class CheckPowerAndBatterryEvent : public WorkEvent
{
public:
    CheckPowerAndBatterryEvent(const AbstractComponent* component, const Currents& currents,
                               const WorkOrder& order);

    // Null once the component is gone.
    AbstractComponent* getComponent() const { return m_component.get().data(); }
    const QString& getKorvanId() const { return m_component.getKorvanId(); }
    const Currents& getCurrents() const { return m_currents; }

private:
    ComponentReference m_component;
    Currents m_currents;
};

} // namespace Hardware
