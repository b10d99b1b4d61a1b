#pragma once

#include "componentposition.h"
#include "componenttype.h"

#include <QString>

namespace ComponentsData {

// A request to create components: how many of a type, at which position, and under which design
// identifier (empty: a new one).
class ComponentsToAdd
{
public:
    ComponentsToAdd() = default;
    ComponentsToAdd(const ComponentType& type, int count, const ComponentPosition& position,
                    const QString& designId = QString())
        : m_type(type)
        , m_count(count)
        , m_position(position)
        , m_designId(designId)
    {
    }

    const ComponentType& getComponentType() const { return m_type; }
    int getCount() const { return m_count; }
    const ComponentPosition& getPosition() const { return m_position; }
    const QString& getDesignId() const { return m_designId; }

    friend bool operator==(const ComponentsToAdd& a, const ComponentsToAdd& b)
    {
        return a.m_type == b.m_type && a.m_count == b.m_count && a.m_position == b.m_position &&
               a.m_designId == b.m_designId;
    }

private:
    ComponentType m_type;
    int m_count = 0;
    ComponentPosition m_position;
    QString m_designId;
};

} // namespace ComponentsData
