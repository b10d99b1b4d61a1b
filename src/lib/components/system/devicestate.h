#pragma once

#include <QString>

namespace Hardware {

// A device-state pseudo element that logical elements may refer to: "devices on" or "devices faulty".
class DeviceState
{
public:
    enum State : int
    {
        DevicesOn = 0,
        DevicesFaulty = 1,
    };

    explicit DeviceState(State state)
        : m_state(state)
    {
    }

    State getState() const { return m_state; }
    // The panel's name of the state, translated through the panel phrases; "???" for another state.
    QString name() const;

private:
    State m_state;
};

} // namespace Hardware
