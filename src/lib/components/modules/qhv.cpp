/*
 * Runs a battery-type check for the QHV module after every change to its settings; creation and
 * copying are the common module behaviour.
 */
#include "qhv.h"

#include <components/events/checkbatterytypeevent.h>
#include <components/events/systeminterface.h>

namespace Hardware {

QHV::QHV(const QString& id, Symbol symbol, AbstractComponent* parent)
    : Module(Version(1, 0), id, symbol, parent, QStringLiteral("QHV"))
{
}

QHV::QHV(const QHV& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : Module(other, helper, parent)
{
}

QHV::~QHV() = default;

AbstractComponent* QHV::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new QHV(*this, helper, parent);
}

void QHV::afterModifyingComponentMode()
{
    Module::afterModifyingComponentMode();
    // The event is posted only after Module's own handling has run.
    SystemInterface::instance()->postEvent(new CheckBatteryTypeEvent(this, false));
}

} // namespace Hardware
