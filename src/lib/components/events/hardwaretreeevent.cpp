/*
 * Builds a tree-change event from an action and up to two identifiers whose meaning depends on
 * that action.
 */
#include "hardwaretreeevent.h"

namespace Hardware {

HardwareTreeEvent::HardwareTreeEvent(const AbstractComponent* component, Action action, const QString& idA,
                                     const QString& idB)
    : ComponentEvent(HARDWARE_TREE, component)
    , m_action(action)
    , m_idA(idA)
    , m_idB(idB)
{
}

} // namespace Hardware
