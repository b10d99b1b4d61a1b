/*
 * Keeps one shared DeviceState per state in a function-local singleton. get turns the enum value
 * into an index into the two-slot array, and name reads through get.
 */
#include "devicesstates.h"

namespace Hardware {

DevicesStates::DevicesStates()
    : m_states{QSharedPointer<DeviceState>::create(DeviceState::DevicesOn),
               QSharedPointer<DeviceState>::create(DeviceState::DevicesFaulty)}
{
}

DevicesStates* DevicesStates::instance()
{
    static DevicesStates s_instance;
    return &s_instance;
}

QSharedPointer<DeviceState> DevicesStates::get(DeviceState::State state) const
{
    const int index = static_cast<int>(state);
    // A value outside 0 and 1, for example 2, gives null, and name then returns an empty string.
    return index >= 0 && index < 2 ? m_states[index] : QSharedPointer<DeviceState>();
}

QString DevicesStates::name(DeviceState::State state) const
{
    const QSharedPointer<DeviceState> element = get(state);
    return element ? element->name() : QString();
}

} // namespace Hardware
