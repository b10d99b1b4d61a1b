/*
 * Compares the layout report with a reference text in three cases: the demo design as built, the
 * demo saved and loaded again in each document format, and a set-up system with no nodes. layoutOf
 * prints a report into a string, and expectedDemoLayout reads the reference text from the test
 * directory. Every slot needs the work dispatcher that initTestCase hands to the SystemInterface
 * singleton and cleanupTestCase takes back.
 */
#include "demodesign.h"
#include "layoutreport.h"

#include <components/events/systeminterface.h>
#include <components/system/firealarmsystem.h>
#include <projectdocument.h>
#include <workdispatcher.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

using Hardware::AbstractComponent;
using Hardware::FireAlarmSystem;

namespace {

QString layoutOf(const AbstractComponent& root)
{
    QString text;
    QTextStream out(&text);
    // The root must be a FireAlarmSystem, because this cast is not checked.
    LayoutReport::print(out, static_cast<const FireAlarmSystem&>(root));
    // Flushed so that text holds the whole report before it is returned.
    out.flush();
    return text;
}

// A set-up system of type symbol without nodes.
QSharedPointer<AbstractComponent> systemWithoutNodes(int symbol)
{
    auto* system = new FireAlarmSystem(QString(), symbol, nullptr);
    QSharedPointer<AbstractComponent> root(system);
    system->setRootKorvanId();
    system->setRootQsp(&root);
    system->setDefaultConfigurationVariant();
    system->systemSetUp(true, {}, nullptr);
    return root;
}

QString expectedDemoLayout()
{
    QFile file(QStringLiteral(FASDESIGN_TEST_DIR "/demo_layout.txt"));
    // Text mode turns CRLF line endings into newlines. A file that cannot be opened yields an
    // empty string, which demoLayout refuses.
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class tst_LayoutReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void demoLayout();
    void demoLayoutAfterSaveAndLoad_data();
    void demoLayoutAfterSaveAndLoad();
    void withoutNodes_data();
    void withoutNodes();

private:
    Project::WorkDispatcher m_dispatcher;
};

void tst_LayoutReport::initTestCase()
{
    Hardware::SystemInterface::instance()->setWorkDispatcher(&m_dispatcher);
}

void tst_LayoutReport::cleanupTestCase()
{
    Hardware::SystemInterface::instance()->setWorkDispatcher(nullptr);
}

// The canonical layout text of the demo design.
void tst_LayoutReport::demoLayout()
{
    const QString expected = expectedDemoLayout();
    // Stops an unreadable reference file from being compared as an empty text.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(layoutOf(*DemoDesign::build()), expected);
}

void tst_LayoutReport::demoLayoutAfterSaveAndLoad_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("json") << int(Project::ProjectDocument::Json);
    QTest::newRow("binary") << int(Project::ProjectDocument::Binary);
}

// Grid cells, rail slots and cables come back from a saved design as they were.
void tst_LayoutReport::demoLayoutAfterSaveAndLoad()
{
    QFETCH(int, format);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The path has no extension, so the format comes only from the row.
    const QString path = dir.filePath(QStringLiteral("demo"));
    const QSharedPointer<AbstractComponent> built = DemoDesign::build();
    const Project::ProjectDocument document;
    QVERIFY(
        !document.save(static_cast<FireAlarmSystem&>(*built), path, Project::ProjectDocument::Format(format))
             .isError());
    QSharedPointer<AbstractComponent> loaded;
    QVERIFY(!document.load(path, &loaded).isError());
    // The loaded tree, not built, is printed and compared with the same reference text as in
    // demoLayout.
    QCOMPARE(layoutOf(*loaded), expectedDemoLayout());
}

void tst_LayoutReport::withoutNodes_data()
{
    QTest::addColumn<int>("symbol");
    QTest::newRow("SYS-9900") << 8192;
    QTest::newRow("K8800-64") << 8240;
}

// A design without nodes gets a line that says so instead of an empty report.
void tst_LayoutReport::withoutNodes()
{
    QFETCH(int, symbol);
    // The report is this single line for both system types.
    QCOMPARE(layoutOf(*systemWithoutNodes(symbol)),
             QStringLiteral("No nodes: the design has no panels to lay out\n"));
}

QTEST_GUILESS_MAIN(tst_LayoutReport)
#include "tst_layoutreport.moc"
