#pragma once

#include "module.h"

namespace Hardware {

// A power-supply module (Part 129): it feeds the node and, for some types, charges its batteries. The
// user may enter extra currents; they are added to the catalogue currents by the power-supply rule (a
// missing peak current follows the quiescent one, a missing alarm current the peak one).
class QVY : public Module
{
public:
    static constexpr Part PART = ComponentsData::Parts::PowerModule;

    QVY(const QString& id, Symbol symbol, AbstractComponent* parent);
    QVY(const QVY& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~QVY() override;

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    // The catalogue currents plus the user's currents (mode 110, property 25).
    Currents getInputCurrent(const QVector<CurrentType>& types) const override;
    // The panel configuration knows the module's two output ports only (4261 and 4262).
    QVector<Symbol> getPortsTypesForQtHalmar() const override;
};

} // namespace Hardware
