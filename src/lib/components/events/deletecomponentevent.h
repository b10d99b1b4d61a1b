/*
 * Declares the delete work order, which holds only a weak pointer so the event itself never keeps
 * the component alive.
 */
#pragma once

#include "workevent.h"

#include <QWeakPointer>

namespace Hardware {

// Work order: delete a component.
class DeleteComponentEvent : public WorkEvent
{
public:
    DeleteComponentEvent(const QWeakPointer<AbstractComponent>& component, const WorkOrder& order);

    const QWeakPointer<AbstractComponent>& compToDelete() const { return m_component; }

private:
    QWeakPointer<AbstractComponent> m_component;
};

} // namespace Hardware
