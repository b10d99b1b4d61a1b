#pragma once

#include <QMetaType>
#include <QVector>

namespace ComponentsData {

class ComponentConfiguration;

// Configuration variants of a type in catalogue order (record field 128): the variants tried in turn when
// a component changes its type.
class ConfigurationVariantsField
{
public:
    ConfigurationVariantsField() = default;
    explicit ConfigurationVariantsField(const QVector<const ComponentConfiguration*>& configurations)
        : m_configurations(configurations)
    {
    }

    const QVector<const ComponentConfiguration*>& getAllConfigurations() const { return m_configurations; }
    bool isEmpty() const { return m_configurations.isEmpty(); }

private:
    QVector<const ComponentConfiguration*> m_configurations;
};

} // namespace ComponentsData

Q_DECLARE_METATYPE(ComponentsData::ConfigurationVariantsField)
