#include "componentevent.h"

#include <components/tree/abstractcomponent.h>

namespace Hardware {

namespace {

constexpr AbstractComponent::Part PART_SYSTEM = 16;
constexpr AbstractComponent::Part PART_CLUSTER = 17;

} // namespace

ComponentEvent::ComponentEvent(int type, const AbstractComponent* component)
    : QEvent(static_cast<QEvent::Type>(type))
{
    if (!component) {
        return;
    }
    const AbstractComponent* top = component->getTopComponent();
    if (top->getPart() == PART_SYSTEM || top->getPart() == PART_CLUSTER) {
        m_rootKey = top;
        m_root = top->getQsp();
    }
}

AbstractComponent* ComponentEvent::getRootComponent() const
{
    return m_root.toStrongRef().data();
}
} // namespace Hardware
