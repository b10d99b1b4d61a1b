/*
 * Builds the event that reports a detection line's moved elements, keeping a reference to its
 * port.
 */
#include "updatelineelementpositionevent.h"

namespace Hardware {

UpdateLineElementPositionEvent::UpdateLineElementPositionEvent(const AbstractComponent* detectionLinePort)
    : ComponentEvent(UPDATE_LINE_ELEMENT_POSITION, detectionLinePort)
    , m_port(detectionLinePort)
{
}

} // namespace Hardware
