#pragma once

#include <componentconfiguration.h>
#include <componenttype.h>

#include <QSharedPointer>
#include <QString>

namespace Hardware {

class AbstractComponent;
class AbstractWeakPointer;
class ExecutionStatus;
class FireAlarmSystem;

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
    // A new component of the class of type that is about to read its record, which brings its design
    // identifier and configuration variant: until then its identifier is the bare temporary mark (shared
    // by all such components, not unique) and it has no variant. Null when no class belongs to type.
    static AbstractComponent* createForRecord(const ComponentType& type, AbstractComponent* parent);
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

    // A reference of kind part in system to element (an object of the class the kind stands for: a
    // component for the component kinds, a DeviceState::State for 518). Null when element is null, and for
    // a logical kind without a system. A kind whose elements this library does not hold gives a reference
    // of that kind to nothing.
    static QSharedPointer<AbstractWeakPointer>
    createSystemElementWeakPointer(FireAlarmSystem* system, ComponentType::Part part, void* element);
    // The same from the identifier text a project document stores (AbstractWeakPointer::getIdText): a
    // reference to nothing when the text is empty or names no element. Null without a system.
    static QSharedPointer<AbstractWeakPointer>
    createSystemElementWeakPointer(FireAlarmSystem* system, ComponentType::Part part, const QString& id);

    // What a host does to add a new component to a design: createAndInstallComponent, then a real design
    // identifier, the default mode, the components its default variant brings along, any free logical
    // number, and numbers 1, 2, ... for the ports of each symbol it holds. Null (with status) when the
    // component could not be installed; the later steps log what they could not do.
    static AbstractComponent* addNewComponent(ExecutionStatus* status, const ComponentType& type,
                                              AbstractComponent* parent);
    // Adds a creator for the types of part that the table does not cover (replacing an earlier one).
    static void registerCreator(ComponentType::Part part, Creator creator);
    static void unregisterCreator(ComponentType::Part part);
};

} // namespace Hardware
