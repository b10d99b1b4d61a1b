#pragma once

#include "module.h"

namespace Hardware {

// The power supervision module (symbol 4375). Its settings include the battery type the node's power
// supply charges, so every change of its settings asks the host to check the battery type.
class QHV : public Module
{
public:
    QHV(const QString& id, Symbol symbol, AbstractComponent* parent);
    QHV(const QHV& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~QHV() override;

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    // Posts a CheckBatteryTypeEvent for this module (flag false) to the host.
    void afterModifyingComponentMode() override;
};

} // namespace Hardware
