/*
 * Processes pending events at most once per INTERVAL_MS in each thread; a thread-local timer
 * restarts after every pass.
 */
#include "eventpump.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace Hardware {

void EventPump::processPendingEvents()
{
    thread_local QElapsedTimer sinceLast;
    if (sinceLast.isValid() && sinceLast.elapsed() < INTERVAL_MS) {
        return;
    }
    QCoreApplication::processEvents();
    sinceLast.start();
}

} // namespace Hardware
