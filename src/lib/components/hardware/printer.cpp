/*
 * Defines a printer as a plain AbstractComponent with its own record version: copies go through
 * the base copy constructor, and its external name is the symbol text of its type.
 */
#include "printer.h"

namespace Hardware {

namespace {

const Version PRINTER_VERSION(1, 0);

} // namespace

Printer::Printer(const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(PRINTER_VERSION, id, getDefaultName(), PART, symbol, parent)
{
}

Printer::Printer(const Printer& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
{
}

Printer::~Printer() = default;

QString Printer::getDefaultName()
{
    return QStringLiteral("Printer");
}

AbstractComponent* Printer::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new Printer(*this, helper, parent);
}

QString Printer::getExComponentName() const
{
    return getComponentType().getSymbolText();
}

} // namespace Hardware
