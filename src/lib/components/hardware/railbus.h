#pragma once

#include <components/tree/abstractcomponent.h>

#include <QString>

namespace Hardware {

// The bus strip along a DIN rail that joins its link modules (Part 85): a plain component on a rail.
class RailBus : public AbstractComponent
{
public:
    static constexpr Part PART = ComponentsData::Parts::RailBus;

    RailBus(const QString& id, Symbol symbol, AbstractComponent* parent);
    RailBus(const RailBus& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~RailBus() override;

    // "RailBus".
    static QString getDefaultName();

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    // Keeps Part 85 and takes the symbol of newType, with the given configuration or else the first
    // variant of the catalogue that applies.
    bool changeComponentType(const ComponentType& newType,
                             const ComponentConfiguration* configuration) override;
};

} // namespace Hardware
