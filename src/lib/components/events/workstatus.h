#pragma once

#include <QPair>
#include <QString>

namespace Hardware {

// State of a work order handed to the host's work dispatcher. Any value above WorkInProgress is final.
enum WorkStatus : int
{
    WorkUnknown = 0, // nothing known yet (also the answer for an unknown work id)
    WorkQueued = 1,
    WorkStarted = 2,
    WorkInProgress = 3,
    WorkRefused = 4,
    WorkDone = 5,
    WorkNoDispatcher = 6,
    WorkTimeout = 7,
};

// Who performs a work order on the host's side.
enum WorkerType : int
{
    WorkerComponentsAdder = 0, // adding components, power and battery checks
    WorkerComponentsRemover = 1,
};

using WorkResult = QPair<WorkStatus, QString>;

inline bool isFinalWorkStatus(int status)
{
    return status > WorkInProgress;
}

} // namespace Hardware
