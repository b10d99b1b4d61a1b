/*
 * Defines a fire control panel component that adds no state of its own to AbstractComponent. A
 * memento copy therefore only runs the base copy, and its ex-component name is the symbol text of
 * its component type.
 */
#include "firecontrolpanel.h"

namespace Hardware {

namespace {

const Version PANEL_VERSION(1, 0);

} // namespace

FireControlPanel::FireControlPanel(const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(PANEL_VERSION, id, getDefaultName(), PART, symbol, parent)
{
}

FireControlPanel::FireControlPanel(const FireControlPanel& other, ComponentModeHelper* helper,
                                   AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
{
}

FireControlPanel::~FireControlPanel() = default;

QString FireControlPanel::getDefaultName()
{
    return QStringLiteral("FireControlPanel");
}

AbstractComponent* FireControlPanel::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new FireControlPanel(*this, helper, parent);
}

QString FireControlPanel::getExComponentName() const
{
    return getComponentType().getSymbolText();
}

} // namespace Hardware
