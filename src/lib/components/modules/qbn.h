#pragma once

#include "module.h"

namespace Hardware {

// An input module with supervised inputs (symbol 4370). Everything it does is the behaviour every module
// shares.
class QBN : public Module
{
public:
    QBN(const QString& id, Symbol symbol, AbstractComponent* parent);
    QBN(const QBN& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~QBN() override;

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
};

} // namespace Hardware
