/*
 * Checks the graph text that LineGraph prints for designs built with LineRig. Each test prints the
 * design into a string, checks the whole text against a small row grammar with verifySyntax, and
 * then picks out the edge rows with edgesOf. Those rows are compared with rows built by edge(),
 * which uses the printer's own quoting, so the ids never have to be escaped by hand. initTestCase
 * hands the shared work dispatcher to the SystemInterface singleton, and cleanupTestCase clears
 * it; every test slot runs between those two calls.
 */
#include "linegraph.h"
#include "linerig.h"

#include <components/events/systeminterface.h>
#include <workdispatcher.h>

#include <QRegularExpression>
#include <QTextStream>
#include <QtTest>

using Hardware::DLPort;
using Hardware::LineElement;
using LineRig::Design;

namespace {

QString graphOf(const Design& design)
{
    QString text;
    QTextStream out(&text);
    LineGraph::print(out, *design.system);
    // QTextStream buffers its output, so without this flush the returned string could miss the
    // last rows.
    out.flush();
    return text;
}

QStringList edgesOf(const QString& graph)
{
    QStringList edges;
    for (const QString& row : graph.split(QLatin1Char('\n'))) {
        // Only edge rows contain " -> ", and trimming removes their indentation. The remaining
        // text can then be compared whole with edge() plus its attribute list, and the rows keep
        // the order the printer wrote them in.
        if (row.contains(QStringLiteral(" -> "))) {
            edges.append(row.trimmed());
        }
    }
    return edges;
}

QString edge(const Hardware::AbstractComponent* from, const Hardware::AbstractComponent* to)
{
    // Gives the edge without its attribute list. Callers append the " [...];" part, so each check
    // covers the style as well as the two endpoints.
    return LineGraph::quoted(from->getKorvanId()) + QStringLiteral(" -> ") +
           LineGraph::quoted(to->getKorvanId());
}

// The statements of the graph are well formed: braces balance, every statement row ends with ";",
// every identifier is quoted.
void verifySyntax(const QString& graph)
{
    QVERIFY(graph.startsWith(QStringLiteral("digraph \"detection lines\" {\n")));
    QVERIFY(graph.endsWith(QStringLiteral("}\n")));
    // Counts the open braces. The digraph header and each subgraph header raise it, and each lone
    // "}" lowers it.
    int depth = 0;
    // Accepts three row forms, each ending in ";": a quoted node or a quoted edge followed by a
    // bracketed attribute list, a lowercase key=value line, or a "node [...]" default. Inside a
    // quoted id only backslash escapes are allowed, never a bare quote. The expression is static,
    // so it is compiled once for all calls.
    static const QRegularExpression statement(QStringLiteral(
        "^(\"([^\"\\\\]|\\\\.)*\"( -> \"([^\"\\\\]|\\\\.)*\")? \\[.*\\]|[a-z]+=.*|node \\[.*\\]);$"));
    for (const QString& raw : graph.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString row = raw.trimmed();
        if (row.endsWith(QLatin1Char('{'))) {
            ++depth;
        } else if (row == QLatin1String("}")) {
            --depth;
            // A "}" with no open block fails here at once, not only at the final count.
            QVERIFY(depth >= 0);
        } else {
            QVERIFY2(statement.match(row).hasMatch(), qPrintable(row));
        }
    }
    QCOMPARE(depth, 0);
}

} // namespace

class tst_LineGraph : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void loopWithBranch_data();
    void loopWithBranch();
    void cyclicLinksEnd();
    void quoting_data();
    void quoting();

private:
    // Its address is given to the singleton for the whole run and taken back in cleanupTestCase,
    // before the test object that owns it goes away.
    Project::WorkDispatcher m_dispatcher;
};

void tst_LineGraph::initTestCase()
{
    Hardware::SystemInterface::instance()->setWorkDispatcher(&m_dispatcher);
}

void tst_LineGraph::cleanupTestCase()
{
    Hardware::SystemInterface::instance()->setWorkDispatcher(nullptr);
}

void tst_LineGraph::loopWithBranch_data()
{
    QTest::addColumn<int>("loopType");
    QTest::addColumn<bool>("returnEdge");
    // The loop type is passed as an int so it can go straight into modifyComponentMode. Only the
    // loop row expects the closing edge back to the port.
    QTest::newRow("loop") << int(DLPort::LOOP) << true;
    QTest::newRow("open line") << int(DLPort::OPEN_LINE) << false;
}

// Port -> E1 -> E2 -> E3 on the loop, E2 -> E4 -> E5 on a branch: one edge per link, branch edges dashed,
// and the loop closed back to the port from its last element only on a loop line.
void tst_LineGraph::loopWithBranch()
{
    QFETCH(int, loopType);
    QFETCH(bool, returnEdge);
    Design design;
    DLPort* line = design.lines.value(0);
    QVERIFY(line);
    QVERIFY(line->modifyComponentMode(DLPort::LOOP_TYPE_MODE, loopType, QVariant()));
    // Every expected style below depends on the loop type, so this confirms the mode change really
    // took effect.
    QCOMPARE(line->getLoopType(), loopType);
    QVector<LineElement*> e;
    for (int i = 1; i <= 5; ++i) {
        e.append(design.element(line, LineRig::DETECTOR, QStringLiteral("E%1").arg(i), i));
        QVERIFY(e.last());
    }
    // On an open line the main run is flagged as a branch too. That is why, in the "open line"
    // row, the port-to-E1 edge is expected dashed and blue rather than solid.
    const auto mainFlag =
        loopType == DLPort::LOOP ? LineElement::LOCATION_LOOP : LineElement::LOCATION_BRANCH;
    LineRig::link(line, e[0], mainFlag, 1, 1);
    LineRig::link(e[0], e[1], mainFlag, 2, 2);
    LineRig::link(e[1], e[2], mainFlag, 3, 3);
    LineRig::link(e[1], e[3], LineElement::LOCATION_BRANCH, 4, 4);
    LineRig::link(e[3], e[4], LineElement::LOCATION_BRANCH, 5, 5);

    const QString graph = graphOf(design);
    // A failed check inside verifySyntax leaves only that helper. The test is still marked failed,
    // and the checks below still run.
    verifySyntax(graph);
    QVERIFY(graph.contains(QStringLiteral("subgraph ") +
                           LineGraph::quoted(QStringLiteral("cluster_") + line->getKorvanId())));
    QVERIFY(graph.contains(QStringLiteral("label=\"L%1/E4\\nDOR-4046\\nOptical smoke detector\"")
                               .arg(line->getLogicalNumber())));
    QVERIFY(graph.contains(
        QStringLiteral(": Addressable loop protocol 9900, %1\";")
            .arg(loopType == DLPort::LOOP ? QStringLiteral("loop") : QStringLiteral("open line"))));
    const QStringList edges = edgesOf(graph);
    // The five links give five edges; a loop line adds one more, from the end of its run back to
    // the port, so 6 for "loop" and 5 for "open line".
    QCOMPARE(edges.size(), returnEdge ? 6 : 5);
    QVERIFY(edges.contains(edge(line, e[0]) + (loopType == DLPort::LOOP
                                                   ? QStringLiteral(" [style=solid];")
                                                   : QStringLiteral(" [style=dashed, color=blue];"))));
    QVERIFY(edges.contains(edge(e[1], e[3]) + QStringLiteral(" [style=dashed, color=blue];")));
    QVERIFY(edges.contains(edge(e[3], e[4]) + QStringLiteral(" [style=dashed, color=blue];")));
    // The closing edge starts at E3, the last element of the main run, and not at E5, the end of
    // the branch. Its constraint=false setting keeps it out of the layout ranking.
    QCOMPARE(edges.contains(edge(e[2], line) + QStringLiteral(" [style=dotted, constraint=false];")),
             returnEdge);
}

// East links that run in a circle (a damaged file) give one edge per link and no closing edge.
void tst_LineGraph::cyclicLinksEnd()
{
    Design design;
    DLPort* line = design.lines.value(0);
    QVERIFY(line);
    QVERIFY(line->modifyComponentMode(DLPort::LOOP_TYPE_MODE, DLPort::LOOP, QVariant()));
    LineElement* e1 = design.element(line, LineRig::DETECTOR, QStringLiteral("E1"), 1);
    LineElement* e2 = design.element(line, LineRig::DETECTOR, QStringLiteral("E2"), 2);
    QVERIFY(e1 && e2);
    LineRig::link(line, e1, LineElement::LOCATION_LOOP, 1, 1);
    LineRig::link(e1, e2, LineElement::LOCATION_LOOP, 2, 2);
    // This east link from E2 back to E1 closes a circle between the two elements.
    QVERIFY(e2->addEastComponent(e1));
    const QString graph = graphOf(design);
    verifySyntax(graph);
    // The lists are compared in order. The link from E2 back to E1 is drawn as an ordinary solid
    // edge, and no dotted edge back to the port appears even though the line is a loop.
    QCOMPARE(edgesOf(graph), QStringList({edge(line, e1) + QStringLiteral(" [style=solid];"),
                                          edge(e1, e2) + QStringLiteral(" [style=solid];"),
                                          edge(e2, e1) + QStringLiteral(" [style=solid];")}));
}

void tst_LineGraph::quoting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << QStringLiteral("S1.N1") << QStringLiteral("\"S1.N1\"");
    // In C++ source the expected value is the quote, a, backslash, quote, b, quote: the inner
    // quote is escaped with one backslash.
    QTest::newRow("quote") << QStringLiteral("a\"b") << QStringLiteral("\"a\\\"b\"");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("\"a\\\\b\"");
    // A real newline becomes the two characters backslash and n, so every quoted id stays on one
    // row.
    QTest::newRow("newline") << QStringLiteral("a\nb") << QStringLiteral("\"a\\nb\"");
}

void tst_LineGraph::quoting()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QCOMPARE(LineGraph::quoted(text), quoted);
}

QTEST_GUILESS_MAIN(tst_LineGraph)
#include "tst_linegraph.moc"
