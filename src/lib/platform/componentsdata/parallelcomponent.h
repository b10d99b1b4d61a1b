#pragma once

#include "componenttype.h"

#include <QHash>
#include <QVector>

namespace ComponentsData {

// A subcomponent that is created together with its parent when a configuration variant is applied (the
// ports of a module, the submodules of a device version), with the conditions under which it belongs to
// the variant.
class ParallelComponent
{
public:
    // Facts a condition can test.
    enum Condition : qint32
    {
        PARENT_SYMBOL = 1,
    };

    ParallelComponent() = default;
    ParallelComponent(const ComponentType& type, int quantity,
                      const QHash<qint32, QVector<qint32>>& conditions)
        : m_type(type)
        , m_quantity(quantity)
        , m_conditions(conditions)
    {
    }

    const ComponentType& getComponentType() const { return m_type; }
    int getQuantity() const { return m_quantity; }
    // Condition -> allowed values.
    const QHash<qint32, QVector<qint32>>& getConditions() const { return m_conditions; }

    // Whether facts (condition -> value) meet every condition; an entry without conditions meets any.
    bool meetConditions(const QHash<qint32, qint32>& facts) const;

private:
    ComponentType m_type;
    int m_quantity = 0;
    QHash<qint32, QVector<qint32>> m_conditions;
};

} // namespace ComponentsData
