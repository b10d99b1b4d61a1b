#pragma once

#include "componentevent.h"

#include <QVariant>

namespace Hardware {

// General information for the host, not tied to a component.
class SystemInfoEvent : public ComponentEvent
{
public:
    enum Action : int
    {
        FormBusy = 0, // the value tells whether the host's forms must show themselves busy
        ProjectModified = 1,
    };

    SystemInfoEvent(Action action, const QVariant& value);

    Action action() const { return m_action; }
    const QVariant& getValue() const { return m_value; }
    // The value as bool for FormBusy, false for any other action.
    bool getFormBusy() const;

private:
    Action m_action;
    QVariant m_value;
};

} // namespace Hardware
