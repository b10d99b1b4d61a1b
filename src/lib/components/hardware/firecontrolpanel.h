#pragma once

#include <components/tree/abstractcomponent.h>

namespace Hardware {

// A fire control panel of a node: a companion of the operator panels without rules of its own.
class FireControlPanel : public AbstractComponent
{
public:
    static constexpr Part PART = ComponentsData::Parts::FireControlPanel;

    FireControlPanel(const QString& id, Symbol symbol, AbstractComponent* parent);
    FireControlPanel(const FireControlPanel& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~FireControlPanel() override;

    // "FireControlPanel".
    static QString getDefaultName();

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    // The symbol text of the type.
    QString getExComponentName() const override;
};

} // namespace Hardware
