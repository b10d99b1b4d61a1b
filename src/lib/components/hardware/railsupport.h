#pragma once

#include <components/tree/abstractcomponent.h>

#include <QString>

namespace Hardware {

// A support that holds a rail in its cabinet (Part 84): a plain component on a rail.
class RailSupport : public AbstractComponent
{
public:
    static constexpr Part PART = ComponentsData::Parts::RailSupport;

    RailSupport(const QString& id, Symbol symbol, AbstractComponent* parent);
    RailSupport(const RailSupport& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~RailSupport() override;

    // "RailSupport".
    static QString getDefaultName();

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    // Keeps Part 84 and takes the symbol of newType, with the given configuration or else the first
    // variant of the catalogue that applies.
    bool changeComponentType(const ComponentType& newType,
                             const ComponentConfiguration* configuration) override;
};

} // namespace Hardware
