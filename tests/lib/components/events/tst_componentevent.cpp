/*
 * Qt Test cases for the event classes. They check that each event reports a fixed QEvent type
 * number, and that an event finds the root of its component's tree for a system or cluster root
 * but not for a node. They also check that a progress event caps the percentage at 100 and picks
 * its text by mode, and that the form-busy flag depends on the info kind. Each data function
 * builds rows that the test function of the same name fetches.
 */
#include "fixture.h"

#include <components/events/addcomponentevent.h>
#include <components/events/checkbatterytypeevent.h>
#include <components/events/checkpowerandbatterryevent.h>
#include <components/events/deletecomponentevent.h>
#include <components/events/hardwaretreeevent.h>
#include <components/events/removegraphicaldataevent.h>
#include <components/events/systeminfoevent.h>
#include <components/events/systemprogressevent.h>
#include <components/events/updatelineelementpositionevent.h>
#include <components/events/validatecomponentevent.h>
#include <components/events/workstatusevent.h>

#include <QtTest>

#include <memory>

using Hardware::AbstractComponent;
using Hardware::SystemProgressEvent;

// Registers ProgressMode with the meta-type system so that it can serve as a column in
// progress_data.
Q_DECLARE_METATYPE(Hardware::ProgressMode)

class TestComponentEvent : public QObject
{
    Q_OBJECT

private slots:
    void typeNumbers_data();
    void typeNumbers();
    void rootOfEvent_data();
    void rootOfEvent();
    void progress_data();
    void progress();
    void formBusy();
};

void TestComponentEvent::typeNumbers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("expected");
    // root keeps the tree alive until the function returns, so module stays valid while every
    // event below is built from it.
    const QSharedPointer<Fixture::Component> root = Fixture::makeSmallTree();
    const AbstractComponent* module = root->getSubcomponent(QStringLiteral("S1.N1.M1"));
    const Hardware::WorkOrder order;
    // typeOf takes each new event into a unique_ptr and deletes it after reading its type, so the
    // rows hold plain ints and no event outlives the data function.
    const auto typeOf = [](QEvent* event) {
        const std::unique_ptr<QEvent> owned(event);
        return int(owned->type());
    };
    // Component events are numbered upward from 0x1770, with 0x1772 absent from the rows; the work
    // status event stands apart at 0x2AF8.
    QTest::newRow("SystemInfoEvent") << typeOf(new Hardware::SystemInfoEvent(
                                            Hardware::SystemInfoEvent::FormBusy, true))
                                     << 0x1770;
    QTest::newRow("SystemProgressEvent")
        << typeOf(new SystemProgressEvent(1, Hardware::ProgressModeNone, nullptr)) << 0x1771;
    QTest::newRow("HardwareTreeEvent") << typeOf(new Hardware::HardwareTreeEvent(
                                              module, Hardware::HardwareTreeEvent::ActionRedraw, QString()))
                                       << 0x1773;
    QTest::newRow("AddComponentEvent")
        << typeOf(new Hardware::AddComponentEvent(const_cast<AbstractComponent*>(module), {}, order))
        << 0x1774;
    QTest::newRow("DeleteComponentEvent")
        << typeOf(new Hardware::DeleteComponentEvent(module->getQsp(), order)) << 0x1775;
    QTest::newRow("CheckBatteryTypeEvent")
        << typeOf(new Hardware::CheckBatteryTypeEvent(module, false)) << 0x1776;
    QTest::newRow("RemoveGraphicalDataEvent")
        << typeOf(new Hardware::RemoveGraphicalDataEvent(module)) << 0x1777;
    QTest::newRow("UpdateLineElementPositionEvent")
        << typeOf(new Hardware::UpdateLineElementPositionEvent(module)) << 0x1778;
    QTest::newRow("CheckPowerAndBatterryEvent")
        << typeOf(new Hardware::CheckPowerAndBatterryEvent(module, {}, order)) << 0x1779;
    QTest::newRow("ValidateComponentEvent") << typeOf(new Hardware::ValidateComponentEvent(module)) << 0x177A;
    QTest::newRow("WorkStatusEvent") << typeOf(new Hardware::WorkStatusEvent(1, Hardware::WorkDone))
                                     << 0x2AF8;
}

void TestComponentEvent::typeNumbers()
{
    QFETCH(int, type);
    QFETCH(int, expected);
    QCOMPARE(type, expected);
}

void TestComponentEvent::rootOfEvent_data()
{
    QTest::addColumn<ComponentsData::ComponentType>("rootType");
    QTest::addColumn<bool>("hasRoot");
    QTest::newRow("system root") << Fixture::SYSTEM << true;
    // A cluster type at the top counts as a root, like the system type.
    QTest::newRow("cluster root") << ComponentsData::ComponentType(17, 8200) << true;
    QTest::newRow("node at the top") << Fixture::NODE << false;
}

void TestComponentEvent::rootOfEvent()
{
    QFETCH(ComponentsData::ComponentType, rootType);
    QFETCH(bool, hasRoot);
    // A root of rootType gets one child, M1, and the event is built on the child rather than on
    // the root.
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot(QStringLiteral("S1"), rootType);
    const AbstractComponent* child =
        Fixture::addChild(root.data(), Fixture::MODULE_QHE2, QStringLiteral("M1"));
    const Hardware::ValidateComponentEvent event(child);
    // Only the system and cluster rows yield the root; a node at the top yields null.
    QCOMPARE(event.getRootComponent(), hasRoot ? root.data() : nullptr);
    QCOMPARE(event.getComponent().data(), child);
}

void TestComponentEvent::progress_data()
{
    QTest::addColumn<unsigned>("percent");
    QTest::addColumn<Hardware::ProgressMode>("mode");
    QTest::addColumn<unsigned>("expectedPercent");
    QTest::addColumn<QString>("expectedText");
    // A percentage above 100 is reported as 100.
    QTest::newRow("150 percent") << 150u << Hardware::ProgressModeLoadingProject << 100u
                                 << "Loading Project ...";
    QTest::newRow("saving") << 30u << Hardware::ProgressModeSavingProject << 30u << "Saving Project ...";
    QTest::newRow("autosaving") << 1u << Hardware::ProgressModeAutosaving << 1u << "Autosaving project ...";
    // The hidden mode yields empty text.
    QTest::newRow("hidden mode keeps text") << 1u << Hardware::ProgressModeHidden << 1u << "";
}

void TestComponentEvent::progress()
{
    QFETCH(unsigned, percent);
    QFETCH(Hardware::ProgressMode, mode);
    QFETCH(unsigned, expectedPercent);
    QFETCH(QString, expectedText);
    // The first argument, 7, is the progress bar id read back by progressBarId.
    const SystemProgressEvent event(7, percent, mode, nullptr);
    QCOMPARE(event.getPercentOfProgressValue(), expectedPercent);
    QCOMPARE(event.getProgressText(), expectedText);
    QCOMPARE(event.progressBarId(), 7);
    // The constructor taking text instead of a mode sets ProgressModeCustomText and caps the
    // percentage in the same way.
    const SystemProgressEvent custom(7, percent, QStringLiteral("text"), nullptr);
    QCOMPARE(custom.getProgresMode(), Hardware::ProgressModeCustomText);
    QCOMPARE(custom.getPercentOfProgressValue(), expectedPercent);
}

void TestComponentEvent::formBusy()
{
    QVERIFY(Hardware::SystemInfoEvent(Hardware::SystemInfoEvent::FormBusy, true).getFormBusy());
    // The same true flag with the ProjectModified kind does not report the form as busy.
    QVERIFY(!Hardware::SystemInfoEvent(Hardware::SystemInfoEvent::ProjectModified, true).getFormBusy());
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, which the posted events need.
QTEST_GUILESS_MAIN(TestComponentEvent)
#include "tst_componentevent.moc"
