/*
 * Builds the work-status reply as a Qt event of the custom WORK_STATUS type, carrying id, status
 * and message.
 */
#include "workstatusevent.h"

namespace Hardware {

WorkStatusEvent::WorkStatusEvent(unsigned workId, WorkStatus status, const QString& message)
    : QEvent(static_cast<QEvent::Type>(WORK_STATUS))
    , m_workId(workId)
    , m_status(status)
    , m_message(message)
{
}

} // namespace Hardware
