/*
 * Checks the current budget report of a design. Data rows put a given number of sounders on one
 * line with a given current setting, print the report into a string, and match that line's row and
 * the pass or fail result of print. A second case prints the report for a set-up system with no
 * nodes. Every slot needs the SystemInterface singleton to hold the test's work dispatcher, which
 * initTestCase sets and cleanupTestCase clears.
 */
#include "budgetreport.h"
#include "linerig.h"

#include <components/events/systeminterface.h>
#include <workdispatcher.h>

#include <QRegularExpression>
#include <QTextStream>
#include <QtTest>

using Hardware::DLPort;
using LineRig::Design;

namespace {

// A set-up system of type symbol without nodes.
QSharedPointer<Hardware::AbstractComponent> systemWithoutNodes(int symbol)
{
    auto* system = new Hardware::FireAlarmSystem(QString(), symbol, nullptr);
    QSharedPointer<Hardware::AbstractComponent> root(system);
    // Set-up runs only once root owns the system, and root is what the caller keeps.
    system->setRootKorvanId();
    system->setRootQsp(&root);
    system->setDefaultConfigurationVariant();
    system->systemSetUp(true, {}, nullptr);
    return root;
}

} // namespace

class tst_BudgetReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void lineCurrent_data();
    void lineCurrent();
    void withoutNodes_data();
    void withoutNodes();

private:
    // Registered with the SystemInterface singleton for all rows; it lives exactly as long as the
    // test object.
    Project::WorkDispatcher m_dispatcher;
};

void tst_BudgetReport::initTestCase()
{
    Hardware::SystemInterface::instance()->setWorkDispatcher(&m_dispatcher);
}

void tst_BudgetReport::cleanupTestCase()
{
    // Cleared so that the singleton keeps no pointer to m_dispatcher once the test object is gone.
    Hardware::SystemInterface::instance()->setWorkDispatcher(nullptr);
}

void tst_BudgetReport::lineCurrent_data()
{
    // Columns: the number of sounders, the line's current setting, the maximum text the report
    // shows for that setting, and whether print reports the design within limits.
    QTest::addColumn<int>("sounders");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<bool>("withinLimits");
    // A sounder draws 12 mA in alarm (its peak current).
    QTest::newRow("5 sounders on 250 mA") << 5 << 9216 << QStringLiteral("250.0 mA") << true;
    // At 12 mA each, 20 sounders peak at 240 mA, within 250 mA. 21 sounders peak at 252 mA and
    // exceed it, while the same 21 stay within 500 mA.
    QTest::newRow("20 sounders on 250 mA") << 20 << 9216 << QStringLiteral("250.0 mA") << true;
    QTest::newRow("21 sounders on 250 mA") << 21 << 9216 << QStringLiteral("250.0 mA") << false;
    QTest::newRow("21 sounders on 500 mA") << 21 << 9217 << QStringLiteral("500.0 mA") << true;
}

// Each line's peak current against the maximum of its current setting; a line beyond it fails the budget.
void tst_BudgetReport::lineCurrent()
{
    QFETCH(int, sounders);
    QFETCH(int, setting);
    QFETCH(QString, maximum);
    QFETCH(bool, withinLimits);
    Design design;
    // The rig's first line; the loop below puts the sounders E1 to E{sounders} on it, numbered
    // from 1.
    DLPort* line = design.lines.value(0);
    QVERIFY(line);
    QVERIFY(line->modifyComponentMode(DLPort::CURRENT_MODE, setting, QVariant()));
    for (int i = 1; i <= sounders; ++i) {
        QVERIFY(design.element(line, LineRig::SOUNDER, QStringLiteral("E%1").arg(i), i));
    }
    QString text;
    QTextStream out(&text);
    // print's boolean result must agree with the row before the printed text is looked at.
    QCOMPARE(BudgetReport::print(out, *design.system), withinLimits);
    // The stream buffers its writes, so text holds the report only after the flush.
    out.flush();
    // QString::arg fills the lowest remaining placeholder each time: the escaped line name goes to
    // %1, the alarm current to both %2, the maximum to %3 and the exceeded mark to %4. For 21
    // sounders on 250 mA this gives "alarm 252.0 mA, ... peak 252.0 mA of 250.0 mA (exceeded)".
    const QString row =
        QStringLiteral("  %1: quiescent [0-9.]+ mA, alarm %2.0 mA, output [0-9.]+ mA, peak %2.0 mA of %3%4\n")
            .arg(QRegularExpression::escape(line->getExComponentName()))
            .arg(12 * sounders)
            .arg(QRegularExpression::escape(maximum),
                 withinLimits ? QString() : QStringLiteral(" \\(exceeded\\)"));
    // On a failed match the whole report is printed to the test log.
    QVERIFY2(QRegularExpression(row).match(text).hasMatch(), qPrintable(text));
    // The other lines of the module draw nothing and stay within their maximum.
    QCOMPARE(text.count(QStringLiteral("(exceeded)")), withinLimits ? 0 : 1);
}

void tst_BudgetReport::withoutNodes_data()
{
    QTest::addColumn<int>("symbol");
    QTest::newRow("SYS-9900") << 8192;
    QTest::newRow("K8800-64") << 8240;
}

// A design without nodes gets a line that says so instead of an empty report, and breaks no limit.
void tst_BudgetReport::withoutNodes()
{
    QFETCH(int, symbol);
    // root keeps the system alive while print reads it through the cast reference.
    const QSharedPointer<Hardware::AbstractComponent> root = systemWithoutNodes(symbol);
    QString text;
    QTextStream out(&text);
    QVERIFY(BudgetReport::print(out, static_cast<const Hardware::FireAlarmSystem&>(*root)));
    out.flush();
    // The whole output is this single line; no per-line rows follow it.
    QCOMPARE(text, QStringLiteral("No nodes: the design has no panels to draw a current budget for\n"));
}

// Runs the slots without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_BudgetReport)
#include "tst_budgetreport.moc"
