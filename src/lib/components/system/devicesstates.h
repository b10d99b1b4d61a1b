#pragma once

#include "devicestate.h"

#include <QSharedPointer>
#include <QString>

namespace Hardware {

// The table of the two device-state pseudo elements, shared by every system.
class DevicesStates
{
public:
    static DevicesStates* instance();

    // The shared element of state 0 or 1; null for another state.
    QSharedPointer<DeviceState> get(DeviceState::State state) const;
    // The name of state; empty when there is no such element.
    QString name(DeviceState::State state) const;

private:
    DevicesStates();

    QSharedPointer<DeviceState> m_states[2];
};

} // namespace Hardware
