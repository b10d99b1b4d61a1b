#pragma once

#include "projecthelper.h"

namespace Hardware {

// Progress of one long operation of a project. The counter never passes the total, and a progress event
// is posted only when the whole percentage grows: progress only moves forward, each percent once.
class ProjectHelper::Data
{
public:
    Data(int progressBarId, ProgressMode mode, quint64 total, quint64 counter);

    // The counter grows by n while it is below the total, never past it.
    void increaseProgressCounterAndPostEvent(quint64 n);
    // The counter becomes the smaller of n and the total.
    void setProgressCounterAndPostEvent(quint64 n);
    // Posts percent when it is greater than the last percentage posted.
    void postProgressEvent(unsigned percent);

    int getProgressBarId() const { return m_progressBarId; }
    ProgressMode getProgressMode() const { return m_mode; }
    unsigned getLastPercent() const { return m_lastPercent; }
    quint64 getCounter() const { return m_counter; }
    quint64 getTotal() const { return m_total; }
    // counter * 100 / total; a total of 0 counts as done (100).
    unsigned percentage() const;

private:
    int m_progressBarId;
    ProgressMode m_mode;
    unsigned m_lastPercent = 0;
    quint64 m_counter;
    quint64 m_total;
};

} // namespace Hardware
