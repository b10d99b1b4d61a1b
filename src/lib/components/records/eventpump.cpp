#include "eventpump.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace Hardware {

void EventPump::processPendingEvents()
{
    thread_local QElapsedTimer sinceLast;
    thread_local unsigned calls = 0;
    // Reading the clock costs about as much as a small record: it is read on every CLOCK_STRIDE-th call.
    if (sinceLast.isValid() && (++calls % CLOCK_STRIDE != 0 || sinceLast.elapsed() < INTERVAL_MS)) {
        return;
    }
    QCoreApplication::processEvents();
    sinceLast.start();
}

} // namespace Hardware
