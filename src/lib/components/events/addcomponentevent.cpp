/*
 * Builds the add-components work order, keeping the parent as a component reference and copying
 * the list of components to create.
 */
#include "addcomponentevent.h"

namespace Hardware {

AddComponentEvent::AddComponentEvent(AbstractComponent* parent,
                                     const QVector<ComponentsData::ComponentsToAdd>& components,
                                     const WorkOrder& order)
    : WorkEvent(ADD_COMPONENT, parent, order)
    , m_parent(parent)
    , m_components(components)
{
}

} // namespace Hardware
