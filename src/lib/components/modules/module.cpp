/*
 * Implements the module: a component with ports whose module number is registered per symbol with
 * the system configuration. setLogicalNumber asks the configuration for a free number, moves the
 * registration and the id controller's module id, then stores the number. Stream and JSON reading
 * do not set the number but pass it to the deserialization helper as FieldLogicalNumber. Both
 * formats write the number before the port data.
 */
#include "module.h"

#include <components/hardware/dinrail.h>
#include <components/hardware/mountingrail.h>
#include <components/records/deserializationhelper.h>
#include <components/records/projecthelper.h>
#include <components/records/recordreader.h>
#include <components/system/systemconfig.h>
#include <components/tree/modellogging.h>

#include <moderecord.h>
#include <modesfield.h>
#include <qthalmaridcontroller.h>

#include <QDataStream>
#include <QJsonObject>
#include <QtDebug>
#include <QVariantMap>

namespace Hardware {

const QString Module::JSON_MODULE_NUMBER = QStringLiteral("moduleNumber");

Module::Module(const Version& version, const QString& id, Symbol symbol, AbstractComponent* parent,
               const QString& className)
    : ComponentWithPorts(version, id, PART, symbol, parent, className)
{
}

Module::Module(const Version& version, const QString& id, const ComponentType& type,
               AbstractComponent* parent, const QString& className)
    : ComponentWithPorts(version, id, type, parent, className)
{
}

Module::Module(const Module& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : ComponentWithPorts(other, helper, parent)
    , m_moduleNumber(other.m_moduleNumber)
{
}

Module::~Module() = default;

AbstractComponent* Module::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new Module(*this, helper, parent);
}

QString Module::getExComponentName() const
{
    return getComponentType().getSymbolText() + QStringLiteral(" [") + QString::number(m_moduleNumber) +
           QLatin1Char(']');
}

// Example: a module numbered 3 asked for 0 wishes for 1. If the configuration answers 2, the
// registration under 3 is removed, the module is registered under 2, and the id controller moves
// 3's id to 2's.
void Module::setLogicalNumber(int number, SystemConfig* systemConfig)
{
    SystemConfig* config = systemConfig ? systemConfig : getSystemConfig();
    if (!config) {
        qCCritical(lcModel) << "SystemConfig is NULL";
        return;
    }
    // A number of 1 or more that equals the current one needs no change. Below 1 the lookup always
    // runs from 1, even when the module holds a number.
    const int wish = number < 1 ? 1 : number;
    if (number >= 1 && number == m_moduleNumber) {
        return;
    }
    const int result = config->getFreeModuleNumber(getSymbol(), wish);
    if (result < 1) {
        qCWarning(lcModel).noquote() << "No number of" << getComponentType().getSymbolText() << "is free;"
                                     << getKorvanId() << "keeps number" << m_moduleNumber;
        return;
    }
    if (result == m_moduleNumber) {
        return;
    }
    // The old registration is dropped before the new one is made; a module numbered -1 has none to
    // drop.
    if (m_moduleNumber > 0) {
        config->removeModule(getSymbol(), m_moduleNumber, this);
    }
    if (!config->setModule(getSymbol(), result, this)) {
        qCWarning(lcModel).noquote() << "Module" << getKorvanId() << "could not be registered under"
                                     << result;
        // A failed registration follows the removal of the old one, so the module is left with no
        // number.
        m_moduleNumber = -1;
        return;
    }
    if (QtHalmarIdController* ids = config->getQtHalmarIdControler()) {
        // The old id is built from m_moduleNumber, so this must run before the assignment below.
        ids->changeModuleNum(QtHalmarIdController::getModuleCompId(getSymbol(), m_moduleNumber),
                             QtHalmarIdController::getModuleCompId(getSymbol(), result));
    }
    m_moduleNumber = result;
}

void Module::serialize(QDataStream& out) const
{
    out << qint32(m_moduleNumber);
    ComponentWithPorts::serialize(out);
}

void Module::deserialize(QDataStream& in, const Version& version)
{
    qint32 number = -1;
    in >> number;
    // A failed read returns before the ports are read.
    if (!RecordReader::ok(in)) {
        return;
    }
    // The number is only recorded for the helper to apply later, not set now. Without a helper it
    // is dropped and the module keeps its current number.
    if (DeserializationHelper* helper = RecordReader::loadFixUp(this)) {
        helper->append(this, FieldLogicalNumber, number);
    } else {
        qCWarning(lcModel).noquote() << "Module" << getKorvanId()
                                     << "read without a deserialization helper; its number is not restored";
    }
    ComponentWithPorts::deserialize(in, version);
}

void Module::convertToJson(QJsonObject& obj) const
{
    obj.insert(JSON_MODULE_NUMBER, m_moduleNumber);
    ComponentWithPorts::convertToJson(obj);
}

void Module::parseFromJson(const QJsonObject& obj, const Version& version, DeserializationHelper* helper)
{
    if (helper) {
        // A missing or non-integer member reads as 0; without a helper the number is ignored.
        helper->append(this, FieldLogicalNumber, obj.value(JSON_MODULE_NUMBER).toInt(0));
    }
    ComponentWithPorts::parseFromJson(obj, version, helper);
}

QVector<Module::Symbol> Module::getInputPortTypes()
{
    return {ComponentsData::Symbols::Port::We};
}

QVector<Module::Symbol> Module::getOutputPortTypes()
{
    namespace PortSymbols = ComponentsData::Symbols::Port;
    return {PortSymbols::Ls,     PortSymbols::Pk,  PortSymbols::Pku,
            PortSymbols::Pk4267, PortSymbols::Pk1, PortSymbols::Pk4287};
}

int Module::getSlot() const
{
    // Rails give their modules slots; a module that stands on no rail has none.
    const AbstractComponent* parent = getParentComponent();
    if (const auto* rail = dynamic_cast<const MountingRail*>(parent)) {
        return rail->getModulePosition(this);
    }
    if (const auto* rail = dynamic_cast<const DinRail*>(parent)) {
        return rail->getModulePosition(this);
    }
    return -1;
}

void Module::updateComponentMode()
{
    const QSharedPointer<ComponentMode> mode = getComponentMode();
    // A mode that already holds user currents is left untouched, so repeated calls change nothing.
    if (!mode || mode->contains(ComponentsData::Modes::UserCurrents)) {
        return;
    }
    const ComponentsData::ModesField* offered = mode->getModesField();
    const ComponentsData::ModeRecord* record =
        offered ? offered->getMode(ComponentsData::Modes::UserCurrents) : nullptr;
    // The mode is added only when the catalogue's user-currents mode defines the property; the
    // value starts as an empty map.
    if (!record || !record->containsProperty(ComponentsData::Properties::UserCurrents)) {
        return;
    }
    mode->setPropertyValue(ComponentsData::Modes::UserCurrents, ComponentsData::Properties::UserCurrents,
                           QVariantMap());
}

} // namespace Hardware
