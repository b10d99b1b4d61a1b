#pragma once

#include <components/tree/abstractcomponent.h>

namespace Hardware {

// A standby battery of a node. It draws the current its catalogue type gives, except that in a node
// that charges its batteries (CurrentCalc::getBatteryChargingCurrent) every current it draws is that
// charging current.
class Battery : public AbstractComponent
{
public:
    static constexpr Part PART = ComponentsData::Parts::Battery;
    static constexpr Part NODE_PART = ComponentsData::Parts::Node;
    static const Version RECORD_VERSION; // 1.0

    Battery(const QString& id, Symbol symbol, AbstractComponent* parent);
    Battery(const Battery& other, ComponentModeHelper* helper, AbstractComponent* parent);

    // "Battery", translated in the context "Hardware::Battery".
    static QString getDefaultName();

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    Currents getInputCurrent(const QVector<CurrentType>& types) const override;

    int capacity() const { return m_capacity; }
    void setCapacity(int capacity) { m_capacity = capacity; }
    const Currents& currentValues() const { return m_currentValues; }
    void setCurrentValues(const Currents& values) { m_currentValues = values; }

private:
    Currents m_currentValues;
    int m_capacity = 0;
};

} // namespace Hardware
