// The commands of the host run in-process: check prints each finding of the design check as "<path>:
// <message>" and a summary line, and answers the exit code.
#include "commands.h"
#include "demodesign.h"
#include "terminalprogress.h"

#include <components/events/systeminterface.h>
#include <components/hardware/battery.h>
#include <components/hardware/cable.h>
#include <components/hardware/mountingrail.h>
#include <components/hardware/node.h>
#include <components/hardware/operatorpanel.h>
#include <components/hardware/powersupply.h>
#include <components/lines/dlport.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/tree/componentssort.h>
#include <components/tree/systemfactory.h>
#include <projectdocument.h>
#include <workdispatcher.h>

#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

using Hardware::AbstractComponent;
using Hardware::FireAlarmSystem;
using Hardware::Node;

namespace {

// A change made to the demo design before it is checked.
using Change = void (*)(FireAlarmSystem*);

// Walks the system's nodes sorted by logical number and returns the first one with the given
// number, cast to Node, or nullptr when none matches. The change functions use the result
// unchecked, so they rely on the demo design holding nodes 1 and 2.
Node* nodeNumbered(FireAlarmSystem* system, int number)
{
    for (AbstractComponent* node :
         system->getAllNodes(Hardware::ComponentsSort(Hardware::ComponentsSort::ByLogicalNumber))) {
        if (node->getLogicalNumber() == number) {
            return dynamic_cast<Node*>(node);
        }
    }
    return nullptr;
}

AbstractComponent* firstOf(const Node* node, AbstractComponent::Part part)
{
    // Searches the node's subcomponents recursively, so a part inside a cabinet or rail is also
    // found; the first match is the one used.
    return node->getSubcomponents(part, Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive)).value(0);
}

// Baseline row: the demo design exactly as built.
void noChange(FireAlarmSystem*) {}

// The annex loses its power supply (and so its supply cable its first end).
void removeAnnexSupply(FireAlarmSystem* system)
{
    AbstractComponent* supply = firstOf(nodeNumbered(system, 2), Hardware::PowerSupply::PART);
    // Uninstalled from its own parent, which the recursive search may have found below the node
    // itself.
    supply->getParentComponent()->uninstallSubcomponent_Task(supply, false, false);
}

// The supply cable of the main building no longer leads to the module rail.
void unplugMainRail(FireAlarmSystem* system)
{
    const Node* main = nodeNumbered(system, 1);
    auto* supply = dynamic_cast<Hardware::PowerSupply*>(firstOf(main, Hardware::PowerSupply::PART));
    // Only the cable's link to the mounting rail is cut. This row's expected findings name the
    // rail, the operator panel and both sides of the link module.
    supply->getCable()->disconnectComponent(firstOf(main, Hardware::MountingRail::PART));
}

// The supply cable of the main building also leads to the remote panel: three ends on a cable of two
// connections.
void overloadSupplyCable(FireAlarmSystem* system)
{
    const Node* main = nodeNumbered(system, 1);
    auto* supply = dynamic_cast<Hardware::PowerSupply*>(firstOf(main, Hardware::PowerSupply::PART));
    // Adds a further connector to a cable that already uses its connections; the row expects check
    // to report 3 joined components against 2.
    supply->getCable()->connectToSecondConnector(firstOf(main, Hardware::OperatorPanel::PART),
                                                 Hardware::OperatorPanel::BOTTOM_POSITION);
}

// The link from the annex back to the main building is taken out of the ring.
void openRing(FireAlarmSystem* system)
{
    // Both halves of the link are cleared, so each node reports the missing neighbour on its own
    // side.
    nodeNumbered(system, 2)->setEastNode(nullptr, ComponentsData::ComponentType(), {});
    nodeNumbered(system, 1)->setWestNode(nullptr, ComponentsData::ComponentType(), {});
}

// The demo loop is switched to the older protocol and gets a detector that works on the newer one only.
void lineOffItsProtocol(FireAlarmSystem* system)
{
    auto* line = dynamic_cast<Hardware::DLPort*>(system->getSystemConfig()->getDetectionLine(1));
    QVERIFY(line);
    // The protocol is changed before the element is added. The row then expects the line to be
    // beyond its settings, and the element to have no place on the line and no zone.
    line->modifyComponentMode(Hardware::DLPort::PROTOCOL_MODE, Hardware::DLPort::PROTOCOL_7700, QVariant());
    Hardware::ExecutionStatus status;
    Hardware::SystemFactory::addNewComponent(&status, ComponentsData::ComponentType(176, 16224), line);
}

// Both nodes leave the design.
void removeNodes(FireAlarmSystem* system)
{
    for (int number : {1, 2}) {
        // Each node is looked up afresh, after the previous one has left the system.
        system->uninstallSubcomponent_Task(nodeNumbered(system, number), false, false);
    }
}

// The annex's cabinet loses one of the two batteries its supply needs.
void removeAnnexBattery(FireAlarmSystem* system)
{
    AbstractComponent* battery = firstOf(nodeNumbered(system, 2), Hardware::Battery::PART);
    // Removed from its own parent, leaving one battery where the supply's variant needs two.
    battery->getParentComponent()->uninstallSubcomponent_Task(battery, false, false);
}

} // namespace

// Registers the function-pointer type so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(Change)

class tst_Commands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void check_data();
    void check();
    void checksDemoWithoutFile();

private:
    Project::WorkDispatcher m_dispatcher;
};

void tst_Commands::initTestCase()
{
    Hardware::SystemInterface::instance()->setWorkDispatcher(&m_dispatcher);
}

void tst_Commands::cleanupTestCase()
{
    Hardware::SystemInterface::instance()->setWorkDispatcher(nullptr);
}

// Rows: a change to the demo design, the exit code of check on the saved design, and its output lines.
void tst_Commands::check_data()
{
    // The expected lines are compared as a whole list, so their order and number must match what
    // check prints; the last line is the summary.
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("output");
    // Suffixes shared by several findings; the side name is filled in per row.
    const QString notReached = QStringLiteral(": not reached by the cables from the power supply");
    const QString sideNotReached =
        QStringLiteral(": the cables from the power supply do not reach the link modules of the %1 side");
    QTest::newRow("demo design") << &noChange << int(Commands::ExitOk)
                                 << QStringList{"OK: 2 nodes, 15 rules checked, no faults"};
    // Five findings followed by "FAILED: 5 faults", so the count in the summary matches the lines
    // above it. A single finding is written as "1 fault".
    QTest::newRow("node without supply")
        << &removeAnnexSupply << int(Commands::ExitDesignError)
        << QStringList{"Annex [2]: no power supply",
                       "Annex [2] / Cabinet [A00] / MountingRail" + notReached,
                       "Annex [2] / Cabinet [A00] / DinRail / QNX-W <--> Main building [1] (slot 0)" +
                           sideNotReached.arg(QStringLiteral("west")),
                       "Annex [2] / Cabinet [A00] / DinRail / QNX-W <--> Main building [1] (slot 1)" +
                           sideNotReached.arg(QStringLiteral("east")),
                       "Annex [2] / Cabinet [A00]: holds batteries but no power supply to charge them",
                       "FAILED: 5 faults in Demo office building [SYS-9900]"};
    QTest::newRow("broken cable chain")
        << &unplugMainRail << int(Commands::ExitDesignError)
        << QStringList{"Main building [1] / Cabinet [A00] / MountingRail" + notReached,
                       "Main building [1] / Cabinet [B00] / OP-7 [1]" + notReached,
                       "Main building [1] / Cabinet [A00] / DinRail / QNX-W <--> Annex [2] (slot 1)" +
                           sideNotReached.arg(QStringLiteral("west")),
                       "Main building [1] / Cabinet [A00] / DinRail / QNX-W <--> Annex [2] (slot 0)" +
                           sideNotReached.arg(QStringLiteral("east")),
                       "FAILED: 4 faults in Demo office building [SYS-9900]"};
    QTest::newRow("cable beyond its connections")
        << &overloadSupplyCable << int(Commands::ExitDesignError)
        << QStringList{"Main building [1] / Cable: K-PS (S1.N1.K3) joins 3 components, its type provides 2 "
                       "connections",
                       "FAILED: 1 fault in Demo office building [SYS-9900]"};
    QTest::newRow("line off its protocol")
        << &lineOffItsProtocol << int(Commands::ExitDesignError)
        << QStringList{
               "Main building [1] / Cabinet [A00] / MountingRail / QHE-2 [1] (slot 0) / Line001 [1]: beyond "
               "the limits of its settings (7700, loop, 9/127 elements, 47/500 mA)",
               "Main building [1] / Cabinet [A00] / MountingRail / QHE-2 [1] (slot 0) / Line001 [1] / L1/E? "
               "DOR-9052: no place on the line: neither on the loop nor on a branch",
               "Main building [1] / Cabinet [A00] / MountingRail / QHE-2 [1] (slot 0) / Line001 [1] / L1/E? "
               "DOR-9052: in no detection zone",
               "FAILED: 3 faults in Demo office building [SYS-9900]"};
    QTest::newRow("design without nodes")
        << &removeNodes << int(Commands::ExitDesignError)
        << QStringList{"Demo office building [SYS-9900]: the design has no nodes",
                       "FAILED: 1 fault in Demo office building [SYS-9900]"};
    QTest::newRow("supply with one of its two batteries")
        << &removeAnnexBattery << int(Commands::ExitDesignError)
        << QStringList{"Annex [2] / Cabinet [A00] / PS-5A [2]: its variant \"Two 17 Ah batteries\" needs 2 "
                       "BAT-17Ah batteries, Cabinet [A00] holds 1",
                       "FAILED: 1 fault in Demo office building [SYS-9900]"};
    QTest::newRow("broken ring") << &openRing << int(Commands::ExitDesignError)
                                 << QStringList{"Main building [1]: no west neighbour, the ring is open",
                                                "Annex [2]: no east neighbour, the ring is open",
                                                "FAILED: 2 faults in Demo office building [SYS-9900]"};
}

void tst_Commands::check()
{
    QFETCH(Change, change);
    QFETCH(int, exitCode);
    QFETCH(QStringList, output);
    // Each row builds its own demo design, so one row's change never reaches the next.
    const QSharedPointer<AbstractComponent> root = DemoDesign::build();
    auto* system = static_cast<FireAlarmSystem*>(root.data());
    change(system);
    // The design is checked as a file, so that what check sees is what a saved design holds.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("design.json"));
    // Saved as JSON to a temporary path, which check then reads back from the file.
    QVERIFY(!Project::ProjectDocument().save(*system, path, Project::ProjectDocument::Json).isError());
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    TerminalProgress progress;
    // check answers the exit code and writes the findings and the summary to outStream.
    const int code = Commands(outStream, errStream, progress).check(path);
    outStream.flush();
    // SkipEmptyParts drops the empty piece after the final newline. The output is compared before
    // the exit code, so a failing row shows which lines differ.
    QCOMPARE(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), output);
    QCOMPARE(code, exitCode);
    QCOMPARE(err, QString());
}

void tst_Commands::checksDemoWithoutFile()
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    TerminalProgress progress;
    // An empty path makes check work on the built-in demo design, which must pass with ExitOk.
    QCOMPARE(Commands(outStream, errStream, progress).check(QString()), int(Commands::ExitOk));
    outStream.flush();
    // Only the summary at the end is fixed; whatever check prints before it is not compared.
    QVERIFY2(out.endsWith(QStringLiteral("OK: 2 nodes, 15 rules checked, no faults\n")), qPrintable(out));
}

QTEST_GUILESS_MAIN(tst_Commands)
#include "tst_commands.moc"
