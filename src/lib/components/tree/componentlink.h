#pragma once

#include <QSharedPointer>
#include <QWeakPointer>

namespace Hardware {

class AbstractComponent;

// A non-owning link from one component to another (a neighbour, a cable, a cabinet in a grid). A link to a
// component that sits in a tree follows its life: once the target is destroyed the link reads as null, so
// a holder never reaches freed memory. A component outside any tree has no owner to watch; the link then
// keeps the plain address, and whoever deletes such a component clears the links to it.
template <class T>
class ComponentLink
{
public:
    ComponentLink() = default;
    // Links to target (null clears the link).
    explicit ComponentLink(T* target) { reset(target); }

    void reset(T* target = nullptr)
    {
        m_target = target;
        m_alive = target ? target->getQsp() : QSharedPointer<AbstractComponent>();
        m_tracked = !m_alive.isNull();
    }

    // The target, or null when there is none or it is gone.
    T* get() const { return (!m_tracked || !m_alive.isNull()) ? m_target : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool pointsTo(const AbstractComponent* component) const
    {
        return component && static_cast<const AbstractComponent*>(get()) == component;
    }

private:
    T* m_target = nullptr;
    QWeakPointer<AbstractComponent> m_alive;
    bool m_tracked = false;
};

} // namespace Hardware
