#pragma once

#include <componentconfiguration.h>
#include <componenttype.h>

#include <QString>

namespace Hardware {

class AbstractComponent;
class ExecutionStatus;

// Makes a new component of the class that belongs to a catalogue type, with a temporary design
// identifier and, on request, its configuration variant. Classes are chosen by a table of creators per
// Part (and Symbol range); component classes of a host or of a test may add creators for Parts the table
// does not cover.
class SystemFactory
{
public:
    using ComponentType = ComponentsData::ComponentType;
    using Creator = AbstractComponent* (*)(const QString& id, const ComponentType& type,
                                           AbstractComponent* parent);

    SystemFactory() = delete;

    // A new component owned by the caller, or null when no class belongs to type.
    static AbstractComponent* create(const ComponentType& type, AbstractComponent* parent);
    // create(); UnknownComponentType when no class belongs to type. With a configuration (of a non-empty
    // id) the new component must fit it (statuses of AbstractComponent::setConfigurationVariant), else it
    // is destroyed and null is returned; without one it takes its type's default variant. status may be
    // null.
    static AbstractComponent* createComponent(ExecutionStatus* status, const ComponentType& type,
                                              AbstractComponent* parent,
                                              const ComponentsData::ComponentConfiguration* configuration);

    // createComponent() without a parent, then installed under parent (which first gets a real
    // identifier). The component is returned, owned by parent, only when it was installed and status
    // still counts as success; otherwise null, and status names no component.
    static AbstractComponent*
    createAndInstallComponent(ExecutionStatus* status, const ComponentType& type, AbstractComponent* parent,
                              const ComponentsData::ComponentConfiguration* configuration);
    // Gives component its type's default configuration variant and installs below it the components the
    // variant creates together with it (each with its default mode and, in turn, its own). True when
    // there is no default variant; false at the first failure. The nesting is bounded by the tree depth.
    static bool createParallelComponents(ExecutionStatus* status, AbstractComponent* component);

    // Adds a creator for the types of part that the table does not cover (replacing an earlier one).
    static void registerCreator(ComponentType::Part part, Creator creator);
    static void unregisterCreator(ComponentType::Part part);
};

} // namespace Hardware
