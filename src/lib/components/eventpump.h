#pragma once

namespace Hardware {

// Keeps the host responsive during long loops over components (reading, writing, joining): pending events
// are processed when at least INTERVAL_MS have passed since they were last processed here, so that a
// loop over many small records does not spend its time in the event loop.
class EventPump
{
public:
    static constexpr int INTERVAL_MS = 10;

    EventPump() = delete;

    static void processPendingEvents();
};

} // namespace Hardware
