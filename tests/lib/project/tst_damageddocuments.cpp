/*
 * Loads each damaged document from the damaged data folder through ProjectDocument and checks the
 * outcome. A refused row gives a status and a regular expression. The load must return that
 * status, a note that starts with the path and matches the pattern, no root, and no pending
 * variant weak pointers in ProjectHelper. A mended row gives a reference document and a count. The
 * load must succeed with E6's cycle-closing east link dropped and warned about, a save must equal
 * the reference byte for byte when one is given, and the design check must report that many
 * misplaced elements. Each row tag is the file name.
 */
#include "fixture.h"

#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/records/projecthelper.h>
#include <components/system/firealarmsystem.h>
#include <designcheck.h>
#include <projectdocument.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using Hardware::AbstractComponent;
using Hardware::ExecutionStatus;
using Hardware::FireAlarmSystem;
using Project::ProjectDocument;

// The damaged documents of tests/data/damaged (made from the demo design by the script beside them): each
// is refused with a note that names what is wrong, or loads with the damage mended and named in a warning.
namespace {

const QString DAMAGED = QStringLiteral(COMPONENTS_TEST_DATA_DIR "/damaged/");
const QString PROJECTS = QStringLiteral(COMPONENTS_TEST_DATA_DIR "/projects/");
// The line whose elements the damaged documents change; element identifiers are this followed by
// ".E" and a number.
const QString LINE = QStringLiteral("S1.N1.CAB1.MR4.M1.P1");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, which fails the comparison.
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A regular expression that matches text as it is.
QString literally(const QString& text)
{
    // Notes are matched as patterns, so fixed text is escaped and only the varying parts, such as
    // byte offsets, are written as expressions.
    return QRegularExpression::escape(text);
}

} // namespace

class TestDamagedDocuments : public QObject
{
    Q_OBJECT

private slots:
    // Runs Fixture::registerCreators once, before any row loads.
    void initTestCase() { Fixture::registerCreators(); }
    void refused_data();
    void refused();
    void mended_data();
    void mended();
};

void TestDamagedDocuments::refused_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("note");
    const auto row = [](const char* file, ExecutionStatus::Status status, const QString& note) {
        // The row tag is the file name, from which refused rebuilds the path.
        QTest::newRow(file) << int(status) << note;
    };
    // %1 takes the element number, so element.arg(2) is LINE followed by ".E2".
    const QString element = LINE + QStringLiteral(".E%1");
    const QString tree = QStringLiteral("the component tree is damaged: ");
    const QString design = QStringLiteral("the design is damaged: ");
    // Unreachable entries are counted: the first is named by index and identifier, the others only
    // by number, with "entry" or "entries" chosen by the count (20 other entries, 1 other entry).
    row("tree-node-not-listed.json", ExecutionStatus::FileReadError,
        literally(tree + "entry 35 (S1.N2) is not reachable from the system, nor are 20 other entries"));
    row("tree-entries-list-each-other.json", ExecutionStatus::FileReadError,
        literally(tree + "entry 32 (S1.N1.K3) is not reachable from the system, nor is 1 other entry"));
    row("tree-listed-child-without-entry.json", ExecutionStatus::FileReadError,
        literally(tree + "S1 lists S1.N9, which has no entry"));
    row("tree-identifier-not-below-parent.json", ExecutionStatus::FileReadError,
        literally(tree + "S1.N1 lists S1.N2.X, whose identifier does not lie directly below S1.N1"));
    row("tree-entry-renamed.json", ExecutionStatus::FileReadError,
        literally(tree + "S1.N1 lists S1.N1.K3, which has no entry"));
    row("tree-wired-element-removed.json", ExecutionStatus::FileReadError,
        literally(design + LINE + " lists " + element.arg(1) +
                  " as wired, which has no entry (and 1 more such link)"));
    row("tree-linked-element-removed.json", ExecutionStatus::FileReadError,
        literally(design + element.arg(2) + " names " + element.arg(3) +
                  " as an east neighbour, which has no entry (and 1 more such link)"));
    // Binary rows cannot fix the byte offset, so they end in " near byte \d+" anchored at the end
    // of the note.
    row("type-unknown-line-element.bin", ExecutionStatus::FileReadError,
        literally("reading the PORT record " + LINE + ": subcomponent ") +
            QStringLiteral("\\d+ names the unknown type \\[176, 16435\\] near byte \\d+$"));
    row("readerror-cut-in-line-element.bin", ExecutionStatus::FileReadError,
        literally("reading the LINE_ELEMENT record " + element.arg(3) +
                  ": the data ends early or is damaged") +
            QStringLiteral(" near byte \\d+$"));
    // A missing start marker gives InvalidStartDescriptor instead of FileReadError.
    row("readerror-start-marker.bin", ExecutionStatus::InvalidStartDescriptor,
        literally("reading a LINE_ELEMENT record below " + LINE +
                  ": no start marker where the record begins (Component descriptor error !)") +
            QStringLiteral(" near byte \\d+$"));
    row("readerror-zone-marker.bin", ExecutionStatus::InvalidStartDescriptor,
        literally(QStringLiteral("reading the SYSTEM record S1: no start marker where the record begins "
                                 "(Detection zone descriptor error !)")) +
            QStringLiteral(" near byte \\d+$"));
}

void TestDamagedDocuments::refused()
{
    QFETCH(int, status);
    QFETCH(QString, note);
    const QString path = DAMAGED + QString::fromLatin1(QTest::currentDataTag());
    const QRegularExpression expected(note);
    // An invalid pattern would match nothing and hide the real note, so it is rejected first.
    QVERIFY(expected.isValid());
    // The refusal is logged as it is returned.
    QTest::ignoreMessage(QtWarningMsg, expected);
    QSharedPointer<AbstractComponent> root;
    const ExecutionStatus loaded = ProjectDocument().load(path, &root);
    QCOMPARE(int(loaded.getStatus()), status);
    // The note is the path, ": ", then the reason the pattern matches.
    QVERIFY2(loaded.getNote().startsWith(path + QStringLiteral(": ")), qPrintable(loaded.getNote()));
    QVERIFY2(loaded.getNote().contains(expected), qPrintable(loaded.getNote()));
    QVERIFY(!root);
    // A refused load must also leave ProjectHelper with no pending variant weak pointers.
    QCOMPARE(Hardware::ProjectHelper::instance()->pendingVariantCompWeakPtrCount(), 0);
}

void TestDamagedDocuments::mended_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("misplaced");
    // The loop E1 .. E6 closed by an east link from E6 back to E1: the link is dropped. Where the port still
    // leads into the loop, the design is the demo again; a ring the port does not lead into stays off the
    // line, and the design check finds every element of the line without its place.
    QTest::newRow("cycle-east-back-to-first.json") << PROJECTS + QStringLiteral("demo.json") << 0;
    QTest::newRow("cycle-east-back-to-first.bin") << PROJECTS + QStringLiteral("demo.bin") << 0;
    QTest::newRow("cycle-ring-through-port.json") << PROJECTS + QStringLiteral("demo.json") << 0;
    // An empty reference skips the save comparison; 8 elements are reported without their place.
    QTest::newRow("cycle-ring-detached.json") << QString() << 8;
}

void TestDamagedDocuments::mended()
{
    QFETCH(QString, reference);
    QFETCH(int, misplaced);
    const QString file = QString::fromLatin1(QTest::currentDataTag());
    const QString last = LINE + QStringLiteral(".E6");
    const QString first = LINE + QStringLiteral(".E1");
    // Every row warns that E6's east link to E1 is dropped; the message is compared exactly.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("The east link of line element %1 to %2 "
                                                                 "closes a cycle and is dropped")
                                                      .arg(last, first)));
    QSharedPointer<AbstractComponent> root;
    const ExecutionStatus loaded = ProjectDocument().load(DAMAGED + file, &root);
    QVERIFY2(!loaded.isError(), qPrintable(loaded.getNote()));
    auto* system = dynamic_cast<FireAlarmSystem*>(root.data());
    QVERIFY(system);
    const auto* element = dynamic_cast<const Hardware::LineElement*>(system->getSubcomponent(last));
    QVERIFY(element);
    // After mending, E6 has no east neighbour at all.
    QVERIFY(element->getEastComponents(Hardware::DLPort::ALL_EAST).isEmpty());

    if (!reference.isEmpty()) {
        QTemporaryDir dir;
        // The save uses the format read, so a .bin input is compared with demo.bin and a .json
        // input with demo.json.
        const ProjectDocument::Format format =
            file.endsWith(QLatin1String(".json")) ? ProjectDocument::Json : ProjectDocument::Binary;
        const QString saved = dir.filePath(QStringLiteral("saved"));
        QVERIFY(!ProjectDocument().save(*system, saved, format).isError());
        QCOMPARE(readAll(saved), readAll(reference));
    }
    QStringList found;
    for (const Project::DesignCheck::Finding& finding : Project::DesignCheck::run(*system)) {
        // Only place findings count, and each must name an element of LINE and carry the fixed
        // message.
        if (finding.rule == QLatin1String(Project::DesignCheck::ELEMENT_PLACE)) {
            QVERIFY2(finding.componentId.startsWith(LINE + QStringLiteral(".E")),
                     qPrintable(finding.componentId));
            QCOMPARE(finding.message, QStringLiteral("not reached from the line's port along the links"));
            found.append(finding.componentId);
        }
    }
    QCOMPARE(found.size(), misplaced);
}

QTEST_GUILESS_MAIN(TestDamagedDocuments)
#include "tst_damageddocuments.moc"
