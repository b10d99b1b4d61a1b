/*
 * Finds the event's system root at construction: the component's tree top, kept only when it is a
 * system or a cluster.
 */
#include "componentevent.h"

#include <components/tree/abstractcomponent.h>

namespace Hardware {

ComponentEvent::ComponentEvent(int type, const AbstractComponent* component)
    : QEvent(static_cast<QEvent::Type>(type))
{
    if (!component) {
        return;
    }
    const AbstractComponent* top = component->getTopComponent();
    if (top->getPart() == ComponentsData::Parts::System || top->getPart() == ComponentsData::Parts::Cluster) {
        // The raw address stays usable as a routing key even after the root is destroyed.
        m_rootKey = top;
        m_root = top->getQsp();
    }
}

AbstractComponent* ComponentEvent::getRootComponent() const
{
    return m_root.toStrongRef().data();
}
} // namespace Hardware
