/*
 * Builds host information tied to no component, so it has no root key and reaches the main
 * listener.
 */
#include "systeminfoevent.h"

namespace Hardware {

SystemInfoEvent::SystemInfoEvent(Action action, const QVariant& value)
    : ComponentEvent(SYSTEM_INFO, nullptr)
    , m_action(action)
    , m_value(value)
{
}

bool SystemInfoEvent::getFormBusy() const
{
    return m_action == FormBusy && m_value.toBool();
}

} // namespace Hardware
