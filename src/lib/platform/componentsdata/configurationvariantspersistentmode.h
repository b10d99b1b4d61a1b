#pragma once

#include "componentposition.h"

#include <QSharedPointer>
#include <QVector>

namespace ComponentsData {

class ComponentMode;

// Settings that a configuration variant fixes for some of its subcomponents: the components whose
// position is one of the listed positions take the component mode.
class ConfigurationVariantsPersistentMode
{
public:
    ConfigurationVariantsPersistentMode(const QVector<ComponentPosition>& positions,
                                        const QSharedPointer<const ComponentMode>& mode)
        : m_positions(positions)
        , m_mode(mode)
    {
    }

    // Whether position holds one of the listed positions.
    bool contains(const ComponentPosition& position) const;
    const QVector<ComponentPosition>& getPositions() const { return m_positions; }
    const ComponentMode& getComponentMode() const { return *m_mode; }

private:
    QVector<ComponentPosition> m_positions;
    QSharedPointer<const ComponentMode> m_mode;
};

} // namespace ComponentsData
