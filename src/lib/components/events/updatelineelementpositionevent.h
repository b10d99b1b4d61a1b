#pragma once

#include "componentevent.h"
#include <components/tree/componentreference.h>

namespace Hardware {

// Tells the host that the positions of the elements on a detection line changed.
class UpdateLineElementPositionEvent : public ComponentEvent
{
public:
    explicit UpdateLineElementPositionEvent(const AbstractComponent* detectionLinePort);

    // The detection-line port, null once it is gone.
    AbstractComponent* getDetectionLinePort() const { return m_port.get().data(); }
    const QString& getKorvanId() const { return m_port.getKorvanId(); }

private:
    ComponentReference m_port;
};

} // namespace Hardware
