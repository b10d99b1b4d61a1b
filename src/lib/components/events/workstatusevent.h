#pragma once

#include "workstatus.h"

#include <QEvent>
#include <QString>

namespace Hardware {

// The host's reply to a work event: the state of the work order with that id and a message.
class WorkStatusEvent : public QEvent
{
public:
    static constexpr int WORK_STATUS = 0x2AF8;

    WorkStatusEvent(unsigned workId, WorkStatus status, const QString& message = QString());

    unsigned getWorkId() const { return m_workId; }
    WorkStatus getWorkStatus() const { return m_status; }
    const QString& getMessage() const { return m_message; }

private:
    unsigned m_workId;
    WorkStatus m_status;
    QString m_message;
};

} // namespace Hardware
