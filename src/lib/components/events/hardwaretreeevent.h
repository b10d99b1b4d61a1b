#pragma once

#include "componentevent.h"

#include <QString>

namespace Hardware {

// A change of the component tree the host must show.
class HardwareTreeEvent : public ComponentEvent
{
public:
    enum Action : int
    {
        ActionIdAssigned = 0, // a component received its design identifier (A)
        ActionRemoved = 1,    // a component (A) left the subcomponent table
        ActionIdChanged = 2,  // a subcomponent's identifier changed from A to B
        ActionRedraw = 3,     // a component's type or mode changed; its entry must be redrawn
    };

    HardwareTreeEvent(const AbstractComponent* component, Action action, const QString& idA,
                      const QString& idB = QString());

    Action action() const { return m_action; }
    const QString& getKorvanIdA() const { return m_idA; }
    const QString& getKorvanIdB() const { return m_idB; }

private:
    Action m_action;
    QString m_idA;
    QString m_idB;
};

} // namespace Hardware
