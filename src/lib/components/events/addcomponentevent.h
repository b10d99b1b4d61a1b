#pragma once

#include "workevent.h"
#include <components/tree/componentreference.h>

#include <componentstoadd.h>

#include <QVector>

namespace Hardware {

// Work order: create the listed components below a parent.
class AddComponentEvent : public WorkEvent
{
public:
    AddComponentEvent(AbstractComponent* parent, const QVector<ComponentsData::ComponentsToAdd>& components,
                      const WorkOrder& order);

    // The parent, null once it is gone.
    AbstractComponent* parentComp() const { return m_parent.get().data(); }
    const ComponentReference& parentReference() const { return m_parent; }
    const QVector<ComponentsData::ComponentsToAdd>& componentsToAdd() const { return m_components; }

private:
    ComponentReference m_parent;
    QVector<ComponentsData::ComponentsToAdd> m_components;
};

} // namespace Hardware
