#pragma once

#include "module.h"

namespace Hardware {

// The universal module (symbol 12561; at most one per system): sixteen universal inputs/outputs. The user
// may enter extra currents for what its outputs drive; they are added to the catalogue currents by the
// supervision-module rule (a missing entry adds nothing).
class QRU : public Module
{
public:
    QRU(const QString& id, Symbol symbol, AbstractComponent* parent);
    QRU(const QRU& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~QRU() override;

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    // The catalogue currents plus the user's currents (mode 110, property 25).
    Currents getInputCurrent(const QVector<CurrentType>& types) const override;
};

} // namespace Hardware
