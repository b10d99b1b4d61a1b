/*
 * Exercises LineTopology through TestLine, a host that hangs detector elements under one
 * conventional port and keeps its chain starts in a plain vector. Each test can build a line, then
 * place, walk, unlink or number elements and compare the results as short ids. The place helper
 * turns a previous segment, a branch wish and a position into the ComponentPosition parameters
 * that placing reads. RecordingChecks passes or refuses on request and logs every check it is
 * asked. buildLine runs first in every test and gives the loop A (Y1 Y2) B C or the open line A B
 * C, with positions assigned; linksOf snapshots the links so a refused placing can be shown to
 * leave them as they were.
 */
#include "fixture.h"

#include <components/lines/lineelement.h>
#include <components/lines/linetopology.h>

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

using ComponentsData::ComponentPosition;
using ComponentsData::ComponentType;
using Hardware::AbstractComponent;
using Hardware::ExecutionStatus;
using Hardware::LineElement;
using Hardware::LineTopology;
using Location = LineTopology::Location;
using Shape = LineTopology::Shape;

// Registers the status and shape types with the meta-type system so they can serve as table
// columns for QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(ExecutionStatus::Status)
Q_DECLARE_METATYPE(LineTopology::Shape)

namespace {

// Every element these tests make has this type, and its part is the filter of every subcomponent
// search below.
const ComponentType DETECTOR(176, 16208);

// A line hanging from a plain component of the conventional port type: the topology with a host of its own,
// without any rule of an addressable line. The port's chain starts are a plain list.
class TestLine final : public LineTopology::Host
{
public:
    explicit TestLine(Shape shape)
        : m_root(Fixture::makeRoot())
        , m_port(Fixture::addChild(m_root.data(), Fixture::PORT_CONVENTIONAL, QStringLiteral("P1")))
        , m_shape(shape)
    {
    }

    AbstractComponent* linePort() const override { return m_port; }
    Shape lineShape() const override { return m_shape; }
    // Without a bound set by a test, the walk may visit every detector found recursively under the
    // port, plus one: the loop A Y1 Y2 B C has five, which gives six. A positive bound wins, as in
    // the bound-of-2 row.
    int lineWalkBound() const override
    {
        return bound > 0
                   ? bound
                   : m_port->getSubcomponents(DETECTOR.getPart(),
                                              Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive))
                             .size() +
                         1;
    }
    QVector<ComponentType> innerElementHolders() const override { return holders; }
    QVector<AbstractComponent*> chainStarts() const override { return m_starts; }
    // Refuses null and a component already listed, so a start appears at most once and the result
    // tells the caller whether the list grew.
    bool addChainStart(AbstractComponent* component) override
    {
        if (!component || m_starts.contains(component)) {
            return false;
        }
        m_starts.append(component);
        return true;
    }
    void removeChainStart(const AbstractComponent* component) override
    {
        // Erase-remove drops every entry equal to component; an absent component leaves the list
        // unchanged.
        m_starts.erase(std::remove(m_starts.begin(), m_starts.end(), component), m_starts.end());
    }
    void clearChainStarts() override { m_starts.clear(); }

    // A new, unplaced element below parent (the port by default): parent id + "." + segment.
    LineElement* add(const QString& segment, AbstractComponent* parent = nullptr)
    {
        // The dynamic_cast yields null if the made component is not a LineElement, and callers
        // check that with QVERIFY.
        return dynamic_cast<LineElement*>(Fixture::addMade(parent ? parent : m_port, DETECTOR, segment));
    }

    // The element of the port (or of an element of the port: "A.I1") named by segment, null for "port".
    LineElement* element(const QString& segment) const
    {
        return dynamic_cast<LineElement*>(m_port->getSubcomponent(id(segment)));
    }

    QString id(const QString& segment) const
    {
        // For "port" this is the port's own id, so place with previous "port" asks for the port
        // itself; "A.I1" gives the port id followed by ".A.I1".
        return segment == QLatin1String("port") ? m_port->getKorvanId()
                                                : m_port->getKorvanId() + QLatin1Char('.') + segment;
    }

    // Zero leaves lineWalkBound to count the detectors.
    int bound = 0;
    // Types whose elements may hold inner elements; it stays empty until orderForNumbers sets it,
    // so no inner element is counted before then.
    QVector<ComponentType> holders;
    // The topology under test, constructed with this object as its host.
    LineTopology topology{*this};

private:
    // Holds the component tree that m_port points into.
    QSharedPointer<Fixture::Component> m_root;
    AbstractComponent* m_port;
    Shape m_shape;
    QVector<AbstractComponent*> m_starts;
};

// Checks that pass everything and record the points they are asked at.
class RecordingChecks final : public LineTopology::PlacingChecks
{
public:
    // Records the element's last id segment and hands status back unchanged unless refuse is
    // "element". The refusing row shows that a refusal here stops placing before any branch check.
    ExecutionStatus checkElement(ExecutionStatus status, LineElement& element) override
    {
        calls.append(QStringLiteral("element ") + shortId(element));
        if (refuse == QLatin1String("element")) {
            status.setStatus(ExecutionStatus::CannotBeAdded);
        }
        return status;
    }

    // Receives the element the new one hangs on and the new one, recorded as, for example, "branch
    // B N". Refuses with CannotBeAdded when refuse is "branch".
    ExecutionStatus checkBranch(ExecutionStatus status, LineElement& previous, LineElement& element) override
    {
        calls.append(QStringLiteral("branch ") + shortId(previous) + QLatin1Char(' ') + shortId(element));
        if (refuse == QLatin1String("branch")) {
            status.setStatus(ExecutionStatus::CannotBeAdded);
        }
        return status;
    }

    static QString shortId(const AbstractComponent& component)
    {
        // The last dot-separated section of the id, so an id ending in ".A.I1" gives "I1".
        return component.getKorvanId().section(QLatin1Char('.'), -1);
    }

    QString refuse;
    QStringList calls;
};

// Places a new element segment after previous ("" asks for no place, "port" for the port), as a branch,
// or at position (0: none).
ExecutionStatus place(TestLine& line, const QString& segment, const QString& previous, bool branch = false,
                      int position = 0, LineTopology::PlacingChecks* checks = nullptr)
{
    // Each parameter is set only when asked for, so an empty previous, no branch and position 0
    // give a position with none of them.
    ComponentPosition asked;
    if (!previous.isEmpty()) {
        asked.insertParam(LineTopology::PREVIOUS_ID, line.id(previous));
    }
    if (branch) {
        asked.insertParam(LineTopology::BRANCH_FLAG, true);
    }
    if (position > 0) {
        asked.insertParam(LineTopology::POSITION, position);
    }
    // An element already under the port is placed as it stands; this is how placingAsksTheChecks
    // places B a second time. Otherwise a new element is made under the port.
    LineElement* element = line.element(segment);
    if (!element) {
        element = line.add(segment);
    }
    // Used only when no checks are passed in, and it refuses nothing.
    RecordingChecks passAll;
    return line.topology.place(ExecutionStatus(ExecutionStatus::InProgress), element, asked,
                               checks ? *checks : passAll);
}

// Main chain A B C and, on a loop, the branch Y1 Y2 at A; positioned along the line.
void buildLine(TestLine& line)
{
    // A, with no previous, becomes the first element. Each later call names the element it
    // follows, and on a loop Y1 starts a branch at A.
    QVERIFY(place(line, QStringLiteral("A"), QString()).isSuccess());
    QVERIFY(place(line, QStringLiteral("B"), QStringLiteral("A")).isSuccess());
    QVERIFY(place(line, QStringLiteral("C"), QStringLiteral("B")).isSuccess());
    if (line.lineShape() == Shape::Loop) {
        QVERIFY(place(line, QStringLiteral("Y1"), QStringLiteral("A"), true).isSuccess());
        QVERIFY(place(line, QStringLiteral("Y2"), QStringLiteral("Y1")).isSuccess());
    }
    // Numbers the elements along the line; the position rows and orderForNumbers rely on these
    // numbers.
    line.topology.updatePositions(false, false, nullptr);
}

QStringList shortIds(const LineTopology::LineElements& elements)
{
    QStringList ids;
    for (const LineElement* element : elements) {
        ids.append(RecordingChecks::shortId(*element));
    }
    return ids;
}

// The links of the line as a text: each element under the port with its west and east components and
// flags, and the chain starts.
QString linksOf(const TestLine& line)
{
    QString text;
    // Searched without the Recursive flag that lineWalkBound uses.
    for (const AbstractComponent* child :
         line.linePort()->getSubcomponents(DETECTOR.getPart(), Hardware::SubcompSearch(0))) {
        text += child->toString() + QLatin1Char('\n');
    }
    for (const AbstractComponent* start : line.chainStarts()) {
        text += QStringLiteral("start ") + start->getKorvanId() + QLatin1Char('\n');
    }
    return text;
}

} // namespace

// Each slot pair is a QTest data-driven test: the _data slot builds the rows, and the test slot
// runs once for each row.
class TestLineTopology : public QObject
{
    Q_OBJECT

private slots:
    void walksOverCyclicLinksEnd_data();
    void walksOverCyclicLinksEnd();
    void placingOnBranches_data();
    void placingOnBranches();
    void placingAsksTheChecks_data();
    void placingAsksTheChecks();
    void canUnlink_data();
    void canUnlink();
    void unlink_data();
    void unlink();
    void orderForNumbers_data();
    void orderForNumbers();
};

void TestLineTopology::walksOverCyclicLinksEnd_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("bound");
    QTest::addColumn<QString>("walk");
    QTest::addColumn<QStringList>("visited");
    // The loop in line order: the branch Y1 Y2 follows A and comes before B.
    const QStringList all{QStringLiteral("A"), QStringLiteral("Y1"), QStringLiteral("Y2"),
                          QStringLiteral("B"), QStringLiteral("C")};
    QTest::newRow("C to A, line order") << QStringLiteral("C A") << 0 << QStringLiteral("line order") << all;
    QTest::newRow("C to Y1, line order")
        << QStringLiteral("C Y1") << 0 << QStringLiteral("line order") << all;
    QTest::newRow("Y2 to Y1, line order")
        << QStringLiteral("Y2 Y1") << 0 << QStringLiteral("line order") << all;
    QTest::newRow("Y2 to Y1, positions")
        << QStringLiteral("Y2 Y1") << 0 << QStringLiteral("positions") << all;
    // Walking only the branch through Y2, after Y2 has been linked back to Y1, is expected to
    // yield Y2 Y1 once and stop.
    QTest::newRow("Y2 to Y1, branch through Y2")
        << QStringLiteral("Y2 Y1") << 0 << QStringLiteral("branch through Y2")
        << QStringList{QStringLiteral("Y2"), QStringLiteral("Y1")};
    // A walk never visits more components than its bound, links back or not.
    QTest::newRow("bound of 2, main chain") << QString() << 2 << QStringLiteral("main chain")
                                            << QStringList{QStringLiteral("A"), QStringLiteral("B")};
}

void TestLineTopology::walksOverCyclicLinksEnd()
{
    QFETCH(QString, link);
    QFETCH(int, bound);
    QFETCH(QString, walk);
    QFETCH(QStringList, visited);
    TestLine line(Shape::Loop);
    buildLine(line);
    if (!link.isEmpty()) {
        // A damaged line: the first element links to the second, which it was reached from.
        const QStringList ends = link.split(QLatin1Char(' '));
        // addEastComponent must accept the link for the damage to exist; in the first row C then
        // points east to the first element, A.
        QVERIFY(line.element(ends.at(0))->addEastComponent(line.element(ends.at(1))));
    }
    // Set after buildLine, so the line was built under the counted bound.
    line.bound = bound;
    // Each row declares the critical log about a link back as expected, so the message does not
    // fail the run.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("links back to")));
    QStringList walked;
    if (walk == QLatin1String("line order")) {
        walked = shortIds(line.topology.inLineOrder(true));
    } else if (walk == QLatin1String("main chain")) {
        walked = shortIds(line.topology.mainChain());
    } else if (walk == QLatin1String("branch through Y2")) {
        walked = shortIds(line.topology.branchThrough(line.element(QStringLiteral("Y2"))));
    } else if (walk == QLatin1String("positions")) {
        // Positions are recomputed over the damaged links before the port's children are sorted by
        // them.
        line.topology.updatePositions(false, false, nullptr);
        walked = shortIds(LineTopology::toElements(LineTopology::sortedByPosition(
            line.linePort()->getSubcomponents(DETECTOR.getPart(), Hardware::SubcompSearch(0)))));
    }
    QCOMPARE(walked, visited);
}

void TestLineTopology::placingOnBranches_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<bool>("branch");
    QTest::addColumn<int>("position");
    QTest::addColumn<ExecutionStatus::Status>("expected");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("flag");
    const auto ids = [](const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
    // The loop is A (Y1 Y2) B C: positions 1 to 5; the open line A B C. A placing that succeeds hands back
    // the status it was given (InProgress).
    QTest::newRow("branch at Y1, which the branch continues")
        << Shape::Loop << QStringLiteral("Y1") << true << 0 << ExecutionStatus::WrongLocationSecondBranch
        << QStringList() << 0;
    // Y2 ends the branch, so asking for a branch there lets N follow Y2 inside the branch, marked
    // with the branch flag.
    QTest::newRow("branch at Y2, the end of the branch")
        << Shape::Loop << QStringLiteral("Y2") << true << 0 << ExecutionStatus::InProgress
        << ids("A Y1 Y2 N B C") << int(LineTopology::BRANCH_FLAG);
    // After Y1 within the branch, N sits between Y1 and Y2 and takes the branch flag.
    QTest::newRow("after Y1") << Shape::Loop << QStringLiteral("Y1") << false << 0
                              << ExecutionStatus::InProgress << ids("A Y1 N Y2 B C")
                              << int(LineTopology::BRANCH_FLAG);
    // An open line takes no branch, so asking for one at B is refused with the second-branch
    // status.
    QTest::newRow("branch at B of an open line")
        << Shape::OpenLine << QStringLiteral("B") << true << 0 << ExecutionStatus::WrongLocationSecondBranch
        << QStringList() << 0;
    // On an open line the new element carries BRANCH_FLAG, not LOOP_FLAG.
    QTest::newRow("after B of an open line")
        << Shape::OpenLine << QStringLiteral("B") << false << 0 << ExecutionStatus::InProgress
        << ids("A B N C") << int(LineTopology::BRANCH_FLAG);
    // Position 4 belongs to B, so N goes before B on the main chain and gets LOOP_FLAG.
    QTest::newRow("position of B") << Shape::Loop << QString() << false << 4 << ExecutionStatus::InProgress
                                   << ids("A Y1 Y2 N B C") << int(LineTopology::LOOP_FLAG);
    // Position 2 belongs to Y1, so N lands in the branch before Y1 and gets BRANCH_FLAG.
    QTest::newRow("position of Y1") << Shape::Loop << QString() << false << 2 << ExecutionStatus::InProgress
                                    << ids("A N Y1 Y2 B C") << int(LineTopology::BRANCH_FLAG);
    // No element holds position 9, so N is appended after C.
    QTest::newRow("position past the end")
        << Shape::Loop << QString() << false << 9 << ExecutionStatus::InProgress << ids("A Y1 Y2 B C N")
        << int(LineTopology::LOOP_FLAG);
}

void TestLineTopology::placingOnBranches()
{
    QFETCH(Shape, shape);
    QFETCH(QString, previous);
    QFETCH(bool, branch);
    QFETCH(int, position);
    QFETCH(ExecutionStatus::Status, expected);
    QFETCH(QStringList, order);
    QFETCH(int, flag);
    TestLine line(shape);
    buildLine(line);
    // N is under the port before the snapshot is taken, so the before and after texts can differ
    // only in links, not in children.
    LineElement* element = line.add(QStringLiteral("N"));
    const QString before = linksOf(line);
    const ExecutionStatus status = place(line, QStringLiteral("N"), previous, branch, position);
    QCOMPARE(status.getStatus(), expected);
    // A refused placing must leave every link and chain start as linksOf saw them.
    if (!status.isSuccess()) {
        QCOMPARE(linksOf(line), before);
        return;
    }
    QCOMPARE(shortIds(line.topology.inLineOrder(false)), order);
    // The expected flag must be set to true and the other flag must be absent altogether.
    QVERIFY(element->getPositionParam(flag).toBool());
    const Location other =
        flag == LineTopology::LOOP_FLAG ? LineTopology::BRANCH_FLAG : LineTopology::LOOP_FLAG;
    QVERIFY(!element->hasPositionParam(other));
}

void TestLineTopology::placingAsksTheChecks_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<QString>("segment");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<bool>("branch");
    QTest::addColumn<QString>("refuse");
    QTest::addColumn<ExecutionStatus::Status>("expected");
    QTest::addColumn<QStringList>("calls");
    // The loop is A (Y1 Y2) B C, the open line A B C.
    QTest::newRow("N after C of a loop")
        << Shape::Loop << QStringLiteral("N") << QStringLiteral("C") << false << QString()
        << ExecutionStatus::InProgress << QStringList{QStringLiteral("element N")};
    // Y2 ends the branch, so the branch check also runs, with Y2 as the previous element.
    QTest::newRow("N after Y2 of a loop")
        << Shape::Loop << QStringLiteral("N") << QStringLiteral("Y2") << false << QString()
        << ExecutionStatus::InProgress
        << QStringList{QStringLiteral("element N"), QStringLiteral("branch Y2 N")};
    QTest::newRow("N as a branch at B of a loop")
        << Shape::Loop << QStringLiteral("N") << QStringLiteral("B") << true << QString()
        << ExecutionStatus::InProgress
        << QStringList{QStringLiteral("element N"), QStringLiteral("branch B N")};
    QTest::newRow("N after A of an open line")
        << Shape::OpenLine << QStringLiteral("N") << QStringLiteral("A") << false << QString()
        << ExecutionStatus::InProgress << QStringList{QStringLiteral("element N")};
    // A refusal by the element check ends the placing, and the branch check is never called.
    QTest::newRow("N as a branch at B of a loop, refused as an element")
        << Shape::Loop << QStringLiteral("N") << QStringLiteral("B") << true << QStringLiteral("element")
        << ExecutionStatus::CannotBeAdded << QStringList{QStringLiteral("element N")};
    QTest::newRow("N as a branch at B of a loop, refused on the branch")
        << Shape::Loop << QStringLiteral("N") << QStringLiteral("B") << true << QStringLiteral("branch")
        << ExecutionStatus::CannotBeAdded
        << QStringList{QStringLiteral("element N"), QStringLiteral("branch B N")};
    // Refusals of the topology's own that come before the checks.
    QTest::newRow("B again") << Shape::Loop << QStringLiteral("B") << QStringLiteral("C") << false
                             << QString() << ExecutionStatus::ComponentAlreadyExists << QStringList();
    QTest::newRow("A.I1, an element of an element")
        << Shape::Loop << QStringLiteral("A.I1") << QStringLiteral("C") << false << QString()
        << ExecutionStatus::WrongLocation << QStringList();
}

void TestLineTopology::placingAsksTheChecks()
{
    QFETCH(Shape, shape);
    QFETCH(QString, segment);
    QFETCH(QString, previous);
    QFETCH(bool, branch);
    QFETCH(QString, refuse);
    QFETCH(ExecutionStatus::Status, expected);
    QFETCH(QStringList, calls);
    TestLine line(shape);
    buildLine(line);
    // A.I1 is made under A in every row, so the row that places it finds the existing element
    // instead of making a new one under the port.
    QVERIFY(line.add(QStringLiteral("I1"), line.element(QStringLiteral("A"))));
    // New segments such as N are made under the port; existing ones such as B are placed as they
    // are.
    if (!line.element(segment)) {
        QVERIFY(line.add(segment));
    }
    const QString before = linksOf(line);
    RecordingChecks checks;
    checks.refuse = refuse;
    const ExecutionStatus status = place(line, segment, previous, branch, 0, &checks);
    QCOMPARE(status.getStatus(), expected);
    QCOMPARE(checks.calls, calls);
    // The unchanged links are checked only on a refusal; rows that succeed check only the calls.
    if (!status.isSuccess()) {
        QCOMPARE(linksOf(line), before);
    }
}

void TestLineTopology::canUnlink_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("expected");
    // The loop is A (Y1 Y2) B C, the open line A B C.
    QTest::newRow("A with a branch, first of a loop") << Shape::Loop << QStringLiteral("A") << false;
    QTest::newRow("Y1, first of a branch of two") << Shape::Loop << QStringLiteral("Y1") << true;
    QTest::newRow("C, last of a loop") << Shape::Loop << QStringLiteral("C") << true;
    QTest::newRow("A, first of an open line") << Shape::OpenLine << QStringLiteral("A") << true;
}

void TestLineTopology::canUnlink()
{
    QFETCH(Shape, shape);
    QFETCH(QString, element);
    QFETCH(bool, expected);
    TestLine line(shape);
    buildLine(line);
    QCOMPARE(line.topology.canUnlink(*line.element(element)), expected);
}

void TestLineTopology::unlink_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("lost");
    // The loop is A (Y1 Y2) B C, and B has the branch Q.
    const auto ids = [](const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
    // Unlinking Y1 closes the gap, and Y2 hangs on A in its place.
    QTest::newRow("Y1, first of a branch of two") << QStringLiteral("Y1") << ids("A Y2 B Q C") << QString();
    // A cannot take a second branch: Q loses its place.
    QTest::newRow("B, whose west neighbour has a branch")
        << QStringLiteral("B") << ids("A Y1 Y2 C") << QStringLiteral("Q");
}

void TestLineTopology::unlink()
{
    QFETCH(QString, element);
    QFETCH(QStringList, order);
    QFETCH(QString, lost);
    TestLine line(Shape::Loop);
    buildLine(line);
    // Q is placed in every row, so B always holds a branch when unlinking starts.
    QVERIFY(place(line, QStringLiteral("Q"), QStringLiteral("B"), true).isSuccess());
    LineElement* leaving = line.element(element);
    if (!lost.isEmpty()) {
        // Only the row that loses an element expects the critical log.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("loses its place")));
    }
    line.topology.unlink(*leaving);
    // The unlinked element keeps no link in either direction.
    QVERIFY(!leaving->getWestComponent());
    QVERIFY(leaving->getEastComponents(LineTopology::ALL_EAST).isEmpty());
    QCOMPARE(shortIds(line.topology.inLineOrder(false)), order);
    // Every east link left on the line must be mirrored by the east element's west link, so
    // unlinking leaves no one-sided link behind.
    for (LineElement* walked : line.topology.inLineOrder(false)) {
        for (AbstractComponent* east : walked->getEastComponents(LineTopology::ALL_EAST)) {
            QCOMPARE(dynamic_cast<LineElement*>(east)->getWestComponent(), walked);
        }
    }
    if (!lost.isEmpty()) {
        // The lost element ends with no west neighbour, so nothing on the line leads to it.
        QVERIFY(!line.element(lost)->getWestComponent());
    }
}

void TestLineTopology::orderForNumbers_data()
{
    QTest::addColumn<bool>("inner");
    QTest::addColumn<bool>("unlinked");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QStringList>("order");
    const auto ids = [](const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
    // The loop is A (Y1 Y2) B C, positioned 1 to 5.
    QTest::newRow("linked elements") << false << false << true << ids("A Y1 Y2 B C");
    // A holds I2 (position 1) and I1 (position 2); inner elements follow their holder by position.
    QTest::newRow("inner elements of A") << true << false << true << ids("A I2 I1 Y1 Y2 B C");
    // U1 (position 7) and U2 (position 0) hang nowhere: after the line, by position.
    QTest::newRow("unlinked elements") << false << true << true << ids("A Y1 Y2 B C U2 U1");
    // Without a chain start the walk reaches nothing: all by position.
    QTest::newRow("unlinked elements, no chain start") << false << true << false << ids("U2 A Y1 Y2 B C U1");
}

void TestLineTopology::orderForNumbers()
{
    QFETCH(bool, inner);
    QFETCH(bool, unlinked);
    QFETCH(bool, started);
    QFETCH(QStringList, order);
    TestLine line(Shape::Loop);
    buildLine(line);
    if (inner) {
        LineElement* a = line.element(QStringLiteral("A"));
        // I1 and I2 are made inside A with positions 2 and 1; they count only because holders
        // below names their type.
        line.add(QStringLiteral("I1"), a)->setPositionParam(LineTopology::POSITION, 2);
        line.add(QStringLiteral("I2"), a)->setPositionParam(LineTopology::POSITION, 1);
        line.holders = {DETECTOR};
    }
    if (unlinked) {
        // U1 and U2 are made under the port but never placed, so no link reaches them.
        line.add(QStringLiteral("U1"))->setPositionParam(LineTopology::POSITION, 7);
        line.add(QStringLiteral("U2"))->setPositionParam(LineTopology::POSITION, 0);
    }
    if (!started) {
        // With no chain starts the ordering falls back to position alone: U2 (0), A to C (1 to 5),
        // then U1 (7).
        line.clearChainStarts();
    }
    QCOMPARE(shortIds(line.topology.orderedForNumbers()), order);
}

QTEST_MAIN(TestLineTopology)
#include "tst_linetopology.moc"
