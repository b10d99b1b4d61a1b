#pragma once

#include "module.h"

namespace Hardware {

// A conventional line module (symbol 4373). Everything it does is the behaviour every module shares.
class QJE : public Module
{
public:
    QJE(const QString& id, Symbol symbol, AbstractComponent* parent);
    QJE(const QJE& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~QJE() override;

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
};

} // namespace Hardware
