/*
 * Declares the typed reference that holds a weak pointer to one element, together with the traits
 * that let AbstractWeakPointer::targetAs reach its target as a given class. Each SystemElementKind
 * names the class the reference holds and which kind codes fit; components, the system and ports
 * are all held as AbstractComponent. targetAs first rejects kind codes that do not fit, then
 * dynamic_casts itself to the reference holding that class, and then dynamic_casts the live target
 * to T. For example, targetAs<IOPort>() on a Port reference casts to
 * SystemElementWeakPointer<AbstractComponent>, then casts the component to IOPort, giving null if
 * it is not one.
 */
#pragma once

#include "abstractweakpointer.h"

#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

namespace Hardware {

class AbstractComponent;
class DetectionZone;
class DeviceState;
class FireAlarmSystem;
class IOPort;

// The identifier text of a live target of kind part (see AbstractWeakPointer::getIdText).
QString elementIdText(const AbstractComponent& target, AbstractWeakPointer::Part part);
QString elementIdText(const DeviceState& target, AbstractWeakPointer::Part part);
QString elementIdText(const DetectionZone& target, AbstractWeakPointer::Part part);

// A reference to one element of class T. The instances differ only in T.
template <typename T>
class SystemElementWeakPointer : public AbstractWeakPointer
{
public:
    SystemElementWeakPointer(FireAlarmSystem* system, Part part,
                             const QWeakPointer<T>& target = QWeakPointer<T>())
        : AbstractWeakPointer(system, part)
        , m_target(target)
    {
    }

    QString getIdText() const override
    {
        // The strong reference keeps the target alive while its text is built; a dead target gives
        // empty text.
        const QSharedPointer<T> target = m_target.toStrongRef();
        return target ? elementIdText(*target, getPart()) : QString();
    }
    bool isValid() const override { return !m_target.isNull(); }
    // The strong reference is a temporary released at the end of the statement, so it does not
    // keep the returned address alive; the address is null once the target is gone.
    void* getTarget() const override { return m_target.toStrongRef().data(); }

    const QWeakPointer<T>& target() const { return m_target; }

private:
    QWeakPointer<T> m_target;
};

// Which classes a kind code stands for: Holder is the class the reference holds, accepts tells whether a
// typed access to T fits a kind code.
template <typename T>
struct SystemElementKind;

template <>
struct SystemElementKind<AbstractComponent>
{
    using Holder = AbstractComponent;
    static bool accepts(AbstractWeakPointer::Part part) { return AbstractWeakPointer::isComponentPart(part); }
};

template <>
struct SystemElementKind<FireAlarmSystem>
{
    using Holder = AbstractComponent;
    static bool accepts(AbstractWeakPointer::Part part) { return part == ComponentsData::Parts::System; }
};

template <>
struct SystemElementKind<IOPort>
{
    using Holder = AbstractComponent;
    static bool accepts(AbstractWeakPointer::Part part)
    {
        return part == ComponentsData::Parts::Port || AbstractWeakPointer::isPanelPortPart(part);
    }
};

template <>
struct SystemElementKind<DeviceState>
{
    using Holder = DeviceState;
    static bool accepts(AbstractWeakPointer::Part part)
    {
        return part == ComponentsData::Parts::DevicesState;
    }
};

template <>
struct SystemElementKind<DetectionZone>
{
    using Holder = DetectionZone;
    static bool accepts(AbstractWeakPointer::Part part)
    {
        return part == ComponentsData::Parts::DetectionZone;
    }
};

template <typename T>
T* AbstractWeakPointer::targetAs() const
{
    using Kind = SystemElementKind<T>;
    if (!Kind::accepts(m_part)) {
        return nullptr;
    }
    const auto* typed = dynamic_cast<const SystemElementWeakPointer<typename Kind::Holder>*>(this);
    return typed ? dynamic_cast<T*>(typed->target().toStrongRef().data()) : nullptr;
}

} // namespace Hardware
