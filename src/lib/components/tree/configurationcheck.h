#pragma once

#include <componentconfiguration.h>

namespace Hardware {

class AbstractComponent;
class ExecutionStatus;

// Checks the subcomponents installed in a component against a configuration variant and applies the
// variant when they fit: every installed type must be accepted by exactly one entity of the variant, and
// no entity may hold more subcomponents than the variant allows.
class ConfigurationCheck
{
public:
    ConfigurationCheck(AbstractComponent& component,
                       const ComponentsData::ComponentConfiguration* configuration);

    // True when the subcomponents fit; unless checkOnly the variant is then applied. On failure status (when
    // given) gets WrongConfiguration, ComponentNotFound, WrongConfigurationInParamsFile or
    // TooManyComponents, and nothing changes.
    bool apply(bool checkOnly, ExecutionStatus* status) const;

private:
    AbstractComponent& m_component;
    const ComponentsData::ComponentConfiguration* m_configuration;
};

} // namespace Hardware
