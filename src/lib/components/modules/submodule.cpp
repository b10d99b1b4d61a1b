/*
 * Submodule numbering goes through the position instead of the registry, ports can be retyped or
 * dropped, and the ports of old projects are rebuilt. Each port rebuilt for an old project is
 * indexed at once. Its logical number is registered either at once or, with a deserialization
 * helper, later in resolveDeferredField, which reads back the symbol and number stored under
 * FieldOldSubmodulePort.
 */
#include "submodule.h"

#include <components/ports/ioport.h>
#include <components/records/deserializationhelper.h>
#include <components/tree/executionstatus.h>
#include <components/tree/modellogging.h>
#include <components/tree/systemfactory.h>

#include <componentsdatabase.h>
#include <qthalmarmaps.h>

#include <QtDebug>
#include <QVariantList>

namespace Hardware {

SubModule::SubModule(const QString& id, Symbol symbol, AbstractComponent* parent)
    : Module(Version(1, 0), id, ComponentType(SUBMODULE_PART, symbol), parent, QStringLiteral("SubModule"))
{
}

SubModule::SubModule(const SubModule& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : Module(other, helper, parent)
{
}

SubModule::~SubModule() = default;

AbstractComponent* SubModule::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new SubModule(*this, helper, parent);
}

// A null module is ignored. A number below 1, e.g. 0, sets module number -1 and removes
// NUMBER_LOCATION from the position, while 3 sets both to 3.
void SubModule::setUnitNumber(Module* module, int number)
{
    if (!module) {
        return;
    }
    if (number < 1) {
        module->setModuleNumber(-1);
        module->removePositionParam(NUMBER_LOCATION);
        return;
    }
    module->setModuleNumber(number);
    module->setPositionParam(NUMBER_LOCATION, number);
}

void SubModule::setLogicalNumber(int number, SystemConfig* systemConfig)
{
    Q_UNUSED(systemConfig)
    setUnitNumber(this, number);
}

bool SubModule::changePortComponentType(IOPort* port, Symbol symbol)
{
    // A null port yields NOT_INDEXED and so takes the warning branch; port is dereferenced
    // unguarded only after that check.
    const Symbol oldSymbol = port ? port->getSymbol() : ComponentType::NO_SYMBOL;
    const int number = port ? getPortNum(oldSymbol, port) : NOT_INDEXED;
    if (number == NOT_INDEXED) {
        qCWarning(lcModel).noquote() << "Port" << (port ? port->getKorvanId() : QStringLiteral("(null)"))
                                     << "is not a port of" << getKorvanId() << "; its type is not changed";
        return false;
    }
    // Retyping to the same symbol moves nothing and counts as success.
    if (symbol == oldSymbol) {
        return true;
    }
    // Both refusals are checked before anything moves, so a refused call leaves the maps and the
    // port as they were.
    if (!ComponentType(PORT_PART, symbol).isDefined() || getPort(symbol, static_cast<quint16>(number))) {
        qCWarning(lcModel).noquote() << "Port" << port->getKorvanId() << "cannot become port" << number
                                     << "of symbol" << symbol << "of" << getKorvanId();
        return false;
    }
    // The old entry goes first; the move counts only when the port really took the new symbol and
    // the insert succeeded.
    removePort(oldSymbol, static_cast<quint16>(number));
    port->setPortSymbol(symbol);
    if (port->getSymbol() == symbol && insertPort(symbol, static_cast<quint16>(number), port)) {
        return true;
    }
    // Put the port back where it was.
    port->setPortSymbol(oldSymbol);
    // The old number under oldSymbol was freed above, so the port can go back there.
    insertPort(oldSymbol, static_cast<quint16>(number), port);
    return false;
}

bool SubModule::removePortForZt7(Symbol symbol, unsigned short number)
{
    // Only the symbol's presence is checked; number need not be indexed for the call to return
    // true.
    if (!getPortsMap().contains(symbol)) {
        return false;
    }
    removePort(symbol, number);
    return true;
}

int SubModule::createPortsForKorvaOldVersion(Symbol symbol, int count, DeserializationHelper* helper)
{
    // The count comes from the project file; no board has more ports than the panel numbers.
    const QtHalmarMaps* maps = QtHalmarMaps::instance();
    // Without the maps instance the limit is 0, so no port is created; a count of 0 or below also
    // creates none.
    const int limit = maps ? maps->maxPorts() : 0;
    if (count > limit) {
        qCWarning(lcModel).noquote() << "Old project asks for" << count << "ports of symbol" << symbol << "on"
                                     << getKorvanId() << "; only" << limit << "are created";
        count = limit;
    }
    const ComponentType type(PORT_PART, symbol);
    // An unknown type is an error only when ports are actually requested.
    if (count > 0 && !type.isDefined()) {
        qCCritical(lcModel).noquote()
            << "Unknown port type" << QStringLiteral("[%1] ").arg(type.toString()) << "for" << getKorvanId();
        return 0;
    }
    int created = 0;
    for (int number = 1; number <= count; ++number) {
        ExecutionStatus status;
        // A factory result that is not an IOPort, or a port the subcomponent table refuses, ends
        // the loop; ports made before it stay and are counted.
        QSharedPointer<AbstractComponent> port(
            SystemFactory::createComponent(&status, type, nullptr, nullptr));
        auto* ioPort = dynamic_cast<IOPort*>(port.data());
        if (!ioPort) {
            qCCritical(lcModel).noquote()
                << status.toString() << QStringLiteral("[%1] ").arg(type.toString());
            break;
        }
        port->setRealKorvanId(this, false);
        if (!addToSubcomponentTable(port)) {
            qCCritical(lcModel).noquote()
                << "Port" << port->getKorvanId() << QStringLiteral("[%1] ").arg(type.toString())
                << "could not be added to" << getKorvanId();
            break;
        }
        port->setDefaultComponentMode(false, false);
        insertPort(symbol, static_cast<quint16>(number), ioPort);
        // With a helper the logical number waits until the project exists; without one it is
        // registered now against the submodule's own system configuration.
        if (helper) {
            helper->append(this, FieldOldSubmodulePort, QVariantList{symbol, number});
        } else {
            ioPort->updateSystemConfigAndLogicalNum(number, getSystemConfig());
        }
        ++created;
    }
    return created;
}

bool SubModule::resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config)
{
    if (field != FieldOldSubmodulePort) {
        return Module::resolveDeferredField(field, value, config);
    }
    // Value: the port symbol and number; the port was indexed when it was created.
    const QVariantList place = value.toList();
    bool symbolOk = false;
    bool numberOk = false;
    const Symbol symbol = place.value(0).toInt(&symbolOk);
    const int number = place.value(1).toInt(&numberOk);
    // The value must be exactly two integers with a number in 1..65535, so the cast to quint16
    // cannot wrap; e.g. (symbol, 0) is rejected.
    IOPort* port = symbolOk && numberOk && place.size() == 2 && number >= 1 && number <= 0xFFFF
                       ? getPort(symbol, static_cast<quint16>(number))
                       : nullptr;
    if (!port) {
        qCWarning(lcModel).noquote() << "Old port" << value.toStringList().join(QLatin1Char('/')) << "of"
                                     << getKorvanId() << "not found";
        return false;
    }
    port->updateSystemConfigAndLogicalNum(number, &config);
    return true;
}

} // namespace Hardware
