#pragma once

#include "module.h"

namespace Hardware {

// The fire brigade interface module (symbol 12564; at most one per system). Everything it does is the
// behaviour every module shares.
class KFW7K : public Module
{
public:
    KFW7K(const QString& id, Symbol symbol, AbstractComponent* parent);
    KFW7K(const KFW7K& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~KFW7K() override;

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
};

} // namespace Hardware
