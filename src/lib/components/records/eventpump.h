#pragma once

namespace Hardware {

// Keeps the host responsive during long loops over components (reading, writing, joining): pending events
// are processed when at least INTERVAL_MS have passed since they were last processed here, so that a
// loop over many small records does not spend its time in the event loop. The clock is looked at on every
// CLOCK_STRIDE-th call only: the callers are loops over records of a few microseconds each.
class EventPump
{
public:
    static constexpr int INTERVAL_MS = 10;
    static constexpr unsigned CLOCK_STRIDE = 16;

    EventPump() = delete;

    static void processPendingEvents();
};

} // namespace Hardware
