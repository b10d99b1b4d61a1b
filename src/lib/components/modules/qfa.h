#pragma once

#include "module.h"

namespace Hardware {

// A sounder line module with monitored outputs (symbol 4372). Everything it does is the behaviour every
// module shares.
class QFA : public Module
{
public:
    QFA(const QString& id, Symbol symbol, AbstractComponent* parent);
    QFA(const QFA& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~QFA() override;

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
};

} // namespace Hardware
