#pragma once

#include <components/tree/abstractcomponent.h>

namespace Hardware {

// A printer of a node: a companion of the operator panels without rules of its own.
class Printer : public AbstractComponent
{
public:
    static constexpr Part PART = ComponentsData::Parts::Printer;

    Printer(const QString& id, Symbol symbol, AbstractComponent* parent);
    Printer(const Printer& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~Printer() override;

    // "Printer".
    static QString getDefaultName();

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    // The symbol text of the type.
    QString getExComponentName() const override;
};

} // namespace Hardware
