#include "devicestate.h"

#include <trbox.h>

namespace Hardware {

namespace {

// Key of the panel-phrase context of the device states.
constexpr int DEVICE_STATES_CONTEXT = 26;

} // namespace

QString DeviceState::name() const
{
    switch (m_state) {
    case DevicesOn:
        return TrBox::translate(DEVICE_STATES_CONTEXT, "Urządzenia włączone");
    case DevicesFaulty:
        return TrBox::translate(DEVICE_STATES_CONTEXT, "Urządzenia uszkodzone");
    }
    return QStringLiteral("???");
}

} // namespace Hardware
