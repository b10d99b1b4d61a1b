#pragma once

#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

namespace Hardware {

class AbstractComponent;

// A weak reference to a component together with its design identifier: events are delivered later, and
// the component may be gone by then.
class ComponentReference
{
public:
    ComponentReference() = default;
    explicit ComponentReference(const AbstractComponent* component);

    // Null once the component is gone.
    QSharedPointer<AbstractComponent> get() const { return m_component.toStrongRef(); }
    const QWeakPointer<AbstractComponent>& weak() const { return m_component; }
    const QString& getKorvanId() const { return m_id; }

private:
    QWeakPointer<AbstractComponent> m_component;
    QString m_id;
};

} // namespace Hardware
