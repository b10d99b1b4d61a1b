#pragma once

#include "module.h"

namespace Hardware {

// A control output module (symbol 4374). Everything it does is the behaviour every module shares.
class QJA : public Module
{
public:
    QJA(const QString& id, Symbol symbol, AbstractComponent* parent);
    QJA(const QJA& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~QJA() override;

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
};

} // namespace Hardware
