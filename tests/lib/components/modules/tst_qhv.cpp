/*
 * Checks that changing a QHV module's settings sends the host one battery-type check per change. A
 * Listener is installed as the main listening object before each test and removed and reset
 * afterwards. It records each CheckBatteryTypeEvent's component and flag and counts every other
 * event. The test changes a mode one or more times, then delivers pending events before comparing
 * what the listener received.
 */
#include "fixture.h"

#include <components/events/checkbatterytypeevent.h>
#include <components/events/systeminterface.h>
#include <components/modules/qhv.h>

#include <QtTest>

using Hardware::CheckBatteryTypeEvent;
using Hardware::QHV;

namespace {

// Records the battery-type checks the host is asked for.
class Listener : public QObject
{
public:
    // One entry per check received: the component it names and its flag.
    QVector<QPair<QSharedPointer<Hardware::AbstractComponent>, bool>> checks;
    int others = 0;

    // Accepts every event, so nothing reaches default handling; any event that is not a battery
    // check only raises the count.
    bool event(QEvent* event) override
    {
        if (const auto* check = dynamic_cast<const CheckBatteryTypeEvent*>(event)) {
            checks.append({check->getComponent(), check->getFlag()});
        } else {
            ++others;
        }
        return true;
    }
};

} // namespace

class TestQHV : public QObject
{
    Q_OBJECT

private slots:
    void init() { Hardware::SystemInterface::instance()->setMainListeningObject(&m_listener); }
    // Uninstalls the listener and clears its records, so the next data row starts from zero.
    void cleanup()
    {
        Hardware::SystemInterface::instance()->setMainListeningObject(nullptr);
        m_listener.checks.clear();
        m_listener.others = 0;
    }
    void settingChangeAsksForBatteryCheck_data();
    void settingChangeAsksForBatteryCheck();

private:
    Listener m_listener;
};

void TestQHV::settingChangeAsksForBatteryCheck_data()
{
    QTest::addColumn<int>("changes");
    QTest::newRow("one change") << 1;
    QTest::newRow("two changes") << 2;
}

// Every change of the module's settings asks the host once to check the battery type of this module,
// with the flag false.
void TestQHV::settingChangeAsksForBatteryCheck()
{
    QFETCH(int, changes);
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot();
    const QSharedPointer<QHV> module(new QHV(QStringLiteral("S1.M1"), 4375, nullptr));
    module->setDefaultComponentMode(false, false);
    root->addToSubcomponentTable(module);
    for (int i = 0; i < changes; ++i) {
        // Each pass picks a different property (7938, then 7939), so every pass is a real change.
        QVERIFY(module->modifyComponentMode(79, 7938 + i, QVariant()));
        module->afterModifyingComponentMode();
    }
    // Delivers any posted events before the listener's records are counted.
    QCoreApplication::processEvents();
    QCOMPARE(m_listener.checks.size(), changes);
    for (const auto& check : m_listener.checks) {
        QCOMPARE(check.first.data(), module.data());
        QCOMPARE(check.second, false);
    }
    // No events other than battery checks may arrive.
    QCOMPARE(m_listener.others, 0);
}

QTEST_GUILESS_MAIN(TestQHV)
#include "tst_qhv.moc"
