#include "demodesign.h"

#include <executionstatus.h>
#include <firealarmsystem.h>
#include <module.h>
#include <node.h>
#include <qnx.h>
#include <systemconfig.h>
#include <systemfactory.h>
#include <vignette.h>

#include <QLocale>

using Hardware::AbstractComponent;
using Hardware::FireAlarmSystem;
using ComponentType = ComponentsData::ComponentType;

namespace {

const ComponentType NODE(32, 4098);
const ComponentType LINK(160, 4353);
const ComponentType POWER_SUPPLY(128, 4128);
const ComponentType BATTERY(144, 4498);
const ComponentType LOOP_MODULE(96, 4368);
const ComponentType IO_MODULE(96, 4372);

AbstractComponent* add(AbstractComponent* parent, const ComponentType& type)
{
    Hardware::ExecutionStatus status;
    AbstractComponent* component = Hardware::SystemFactory::addNewComponent(&status, type, parent);
    if (!component) {
        qWarning().noquote() << "Demo:" << type.toString(true) << "not added:" << status.toString();
    }
    return component;
}

// A node with its power supply, batteries, a loop module and an input/output module. Until cabinets and
// rails hold them, the node holds its equipment itself.
Hardware::Node* addNode(FireAlarmSystem* system, const QString& name)
{
    auto* node = dynamic_cast<Hardware::Node*>(add(system, NODE));
    if (!node) {
        return nullptr;
    }
    node->setComponentName(name, true);
    add(node, POWER_SUPPLY);
    add(node, BATTERY);
    add(node, BATTERY);
    add(node, LOOP_MODULE);
    add(node, IO_MODULE);
    return node;
}

// Joins a's east side to b's west side through one link module on each.
void join(Hardware::Node* a, Hardware::Node* b)
{
    auto* east = dynamic_cast<Hardware::QNX*>(add(a, LINK));
    auto* west = dynamic_cast<Hardware::QNX*>(add(b, LINK));
    if (east && west) {
        a->setEastNode(b, LINK, {east});
        b->setWestNode(a, LINK, {west});
    }
}

} // namespace

QSharedPointer<Hardware::AbstractComponent> DemoDesign::build()
{
    auto* system = new FireAlarmSystem(QString(), 8192, nullptr);
    QSharedPointer<Hardware::AbstractComponent> root(system);
    system->setRootKorvanId();
    system->setRootQsp(&root);
    system->setDefaultConfigurationVariant();
    system->systemSetUp(true, {}, nullptr);
    system->setComponentName(QStringLiteral("Demo office building"), true);
    system->setLanguage(QLocale(QLocale::Polish, QLocale::Poland), Hardware::LanguageByUser);
    system->getVignette()->set(QStringLiteral("Fire Service Ltd"), QStringLiteral("J. Smith"),
                               QStringLiteral("+48 22 100 20 30"), QString(),
                               QStringLiteral("Service every six months"));
    Hardware::SystemConfig* config = system->getSystemConfig();
    config->setBusConfiguration(Hardware::BusRing);
    config->setBatteryRuntime(30);
    config->setTimerTime(Hardware::SystemTimers::T1, 45);
    config->setHardwareId(QStringLiteral("DEMO-0001"));
    Hardware::Node* main = addNode(system, QStringLiteral("Main building"));
    Hardware::Node* annex = addNode(system, QStringLiteral("Annex"));
    if (main && annex) {
        join(main, annex);
        join(annex, main);
    }
    return root;
}
