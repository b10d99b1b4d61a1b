#pragma once

#include <cataloguenumbers.h>
#include <componenttype.h>

#include <QString>

namespace Hardware {

class FireAlarmSystem;

// A non-owning reference of a logical element to another element of a system: a component, a port, a
// line element, a detection zone, a device state and the like. The element kind code (a catalogue Part
// or a logical kind above 255) says what the target is; the identifier text is what project documents
// store for the reference. The reference never keeps its target alive and notices when it is destroyed.
class AbstractWeakPointer
{
public:
    using Part = ComponentsData::ComponentType::Part;

    AbstractWeakPointer(FireAlarmSystem* system, Part part)
        : m_system(system)
        , m_part(part)
    {
    }
    virtual ~AbstractWeakPointer();

    // The identifier text of a live target (design identifier, or decimal number of a logical element);
    // empty when the target is gone or the kind has no text form.
    virtual QString getIdText() const = 0;
    // True while the target is alive.
    virtual bool isValid() const = 0;
    // The target's address, null when it is gone.
    virtual void* getTarget() const { return nullptr; }

    FireAlarmSystem* getSystem() const { return m_system; }
    Part getPart() const { return m_part; }

    // Kind codes whose targets are components (held as references to AbstractComponent).
    static bool isComponentPart(Part part);
    // Kind codes whose identifier text is the component's design identifier.
    static bool hasDesignIdText(Part part);
    // The kind codes of detection-line and conventional-line ports, whose text is the port's number.
    static bool isLinePortPart(Part part)
    {
        return part == ComponentsData::Parts::DlPort || part == ComponentsData::Parts::ClPort;
    }
    // The kind codes of the inputs and outputs of the panel and its modules.
    static bool isPanelPortPart(Part part);

    // The typed target: null when it is gone or when T does not belong to the kind code. Defined in
    // systemelementweakpointer.h.
    template <typename T>
    T* targetAs() const;

protected:
    AbstractWeakPointer(const AbstractWeakPointer&) = default;
    AbstractWeakPointer& operator=(const AbstractWeakPointer&) = default;

private:
    FireAlarmSystem* m_system;
    Part m_part;
};

} // namespace Hardware
