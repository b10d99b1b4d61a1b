#pragma once

#include <components/tree/abstractcomponent.h>

#include <QString>

namespace Hardware {

// A base board mounted under a rail (Part 83): a plain component on a rail.
class RailBaseBoard : public AbstractComponent
{
public:
    static constexpr Part PART = ComponentsData::Parts::RailBaseBoard;

    RailBaseBoard(const QString& id, Symbol symbol, AbstractComponent* parent);
    RailBaseBoard(const RailBaseBoard& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~RailBaseBoard() override;

    // "RailBaseBoard".
    static QString getDefaultName();

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    // Keeps Part 83 and takes the symbol of newType, with the given configuration or else the first
    // variant of the catalogue that applies.
    bool changeComponentType(const ComponentType& newType,
                             const ComponentConfiguration* configuration) override;
};

} // namespace Hardware
