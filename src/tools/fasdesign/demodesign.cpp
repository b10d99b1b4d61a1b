#include "demodesign.h"

#include <firealarmsystem.h>
#include <systemconfig.h>
#include <vignette.h>

#include <QLocale>

using Hardware::FireAlarmSystem;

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
    config->setBusConfiguration(Hardware::BusLine);
    config->setBatteryRuntime(30);
    config->setTimerTime(Hardware::SystemTimers::T1, 45);
    config->setHardwareId(QStringLiteral("DEMO-0001"));
    return root;
}
