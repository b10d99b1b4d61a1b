#pragma once

#include "componentevent.h"
#include "workstatus.h"

class QObject;

namespace Hardware {

// What the host's dispatcher needs to perform a work order and answer it.
struct WorkOrder
{
    WorkerType workerType = WorkerComponentsAdder;
    // The object that receives the work-status reply: the system interface.
    QObject* workRecipient = nullptr;
    unsigned workId = 0;
};

// An event that asks the host's work dispatcher to perform work and to answer with a work-status reply.
class WorkEvent : public ComponentEvent
{
public:
    WorkEvent(int type, const AbstractComponent* component, const WorkOrder& order);

    const WorkOrder& workOrder() const { return m_order; }
    WorkerType workerType() const { return m_order.workerType; }
    QObject* workRecipient() const { return m_order.workRecipient; }
    unsigned getWorkId() const { return m_order.workId; }

private:
    WorkOrder m_order;
};

} // namespace Hardware
