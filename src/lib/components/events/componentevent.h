#pragma once

#include <QEvent>
#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

namespace Hardware {

class AbstractComponent;

// Base of the events the library posts to the host. It remembers the system root of the component it was
// made for (the top of the component's tree when that is a system or a cluster), so that the system
// interface can deliver it to that system's listener.
class ComponentEvent : public QEvent
{
public:
    // Event type numbers.
    static constexpr int SYSTEM_INFO = 0x1770;
    static constexpr int SYSTEM_PROGRESS = 0x1771;
    static constexpr int HARDWARE_TREE = 0x1773;
    static constexpr int ADD_COMPONENT = 0x1774;
    static constexpr int DELETE_COMPONENT = 0x1775;
    static constexpr int CHECK_BATTERY_TYPE = 0x1776;
    static constexpr int REMOVE_GRAPHICAL_DATA = 0x1777;
    static constexpr int UPDATE_LINE_ELEMENT_POSITION = 0x1778;
    static constexpr int CHECK_POWER_AND_BATTERY = 0x1779;
    static constexpr int VALIDATE_COMPONENT = 0x177A;

    ComponentEvent(int type, const AbstractComponent* component);

    // The system root, null when the component lies outside any system or the root is gone.
    AbstractComponent* getRootComponent() const;
    // The address of the root, for table look-ups only (never dereferenced).
    const void* rootKey() const { return m_rootKey; }

private:
    QWeakPointer<AbstractComponent> m_root;
    const void* m_rootKey = nullptr;
};

} // namespace Hardware
