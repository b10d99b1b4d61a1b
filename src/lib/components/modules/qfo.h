#pragma once

#include "module.h"

namespace Hardware {

// An output module with relay outputs (symbol 4371). Everything it does is the behaviour every module shares.
class QFO : public Module
{
public:
    QFO(const QString& id, Symbol symbol, AbstractComponent* parent);
    QFO(const QFO& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~QFO() override;

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
};

} // namespace Hardware
