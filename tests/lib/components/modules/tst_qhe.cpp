#include "fixture.h"

#include <components/modules/qhe.h>
#include <components/ports/ioport.h>
#include <components/system/systemconfig.h>
#include <components/tree/componentssort.h>

#include <QtTest>

using ComponentsData::ComponentType;
using Hardware::AbstractComponent;
using Hardware::ComponentsSort;
using Hardware::IOPort;
using Hardware::QHE;

namespace {

const ComponentType DETECTOR(176, 16208); // XEK_DOR4046
constexpr ComponentType::Symbol QHE_2 = 4368;

// A QHE of symbol below parent (parent id + "." + segment) with its default mode.
QHE* addQhe(AbstractComponent* parent, const QString& segment, ComponentType::Symbol symbol = QHE_2)
{
    const QSharedPointer<QHE> module(
        new QHE(parent->getKorvanId() + QLatin1Char('.') + segment, symbol, nullptr));
    module->setDefaultComponentMode(false, false);
    parent->addToSubcomponentTable(module);
    return module.data();
}

// A port of symbol below module, numbered number.
IOPort* addNumberedPort(QHE* module, ComponentType::Symbol symbol, const QString& segment, int number)
{
    IOPort* port = Fixture::addPort(module, symbol, segment);
    // Indexed under number first: a line port's logical number is its line number, not its index number.
    module->insertPort(symbol, static_cast<quint16>(number), port);
    port->setLogicalNumber(number, nullptr);
    return port;
}

// A line element called name at position on its line (no position when position is 0).
AbstractComponent* addElement(AbstractComponent* parent, const QString& segment, const QString& name,
                              int position)
{
    AbstractComponent* element = Fixture::addChild(parent, DETECTOR, segment);
    element->setComponentName(name, true);
    if (position != 0) {
        element->setPositionParam(QHE::LINE_POSITION, position);
    }
    return element;
}

QStringList namesOf(const QVector<AbstractComponent*>& components)
{
    QStringList names;
    for (const AbstractComponent* component : components) {
        names.append(component->getComponentName());
    }
    return names;
}

// A module with line 1 holding "c" at 1, "a" at 3 and "b" at 2 (and "inner" inside "b"), line 2 holding
// "d" at 1, and a signal-line port (4259) holding "x".
struct Lines
{
    QSharedPointer<Fixture::Component> root = Fixture::makeRoot();
    QHE* module = addQhe(root.data(), QStringLiteral("M1"));
    IOPort* line1 = addNumberedPort(module, QHE::LINE_PORT_SYMBOL, QStringLiteral("P1"), 1);
    IOPort* line2 = addNumberedPort(module, QHE::LINE_PORT_SYMBOL, QStringLiteral("P2"), 2);
    IOPort* signal = addNumberedPort(module, 4259, QStringLiteral("P3"), 1);

    Lines()
    {
        addElement(line1, QStringLiteral("E1"), QStringLiteral("c"), 1);
        addElement(line1, QStringLiteral("E2"), QStringLiteral("a"), 3);
        AbstractComponent* b = addElement(line1, QStringLiteral("E3"), QStringLiteral("b"), 2);
        addElement(b, QStringLiteral("E1"), QStringLiteral("inner"), 1);
        addElement(line2, QStringLiteral("E4"), QStringLiteral("d"), 1);
        addElement(signal, QStringLiteral("E5"), QStringLiteral("x"), 1);
    }
};

} // namespace

class TestQHE : public QObject
{
    Q_OBJECT

private slots:
    void lines();
    void lineElements_data();
    void lineElements();
    void allLineElements();
    void numberZeroTakesLowestFree_data();
    void numberZeroTakesLowestFree();
};

// Lines are the 4208 ports by number, whatever order they were added in; other ports are no lines.
void TestQHE::lines()
{
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot();
    QHE* module = addQhe(root.data(), QStringLiteral("M1"));
    IOPort* second = addNumberedPort(module, QHE::LINE_PORT_SYMBOL, QStringLiteral("P1"), 2);
    IOPort* first = addNumberedPort(module, QHE::LINE_PORT_SYMBOL, QStringLiteral("P2"), 1);
    addNumberedPort(module, 4259, QStringLiteral("P3"), 3);
    QCOMPARE(module->getLines(), (QVector<IOPort*>{first, second}));
    QCOMPARE(module->getLine(1), first);
    QCOMPARE(module->getLine(2), second);
    QCOMPARE(module->getLine(3), nullptr);
}

void TestQHE::lineElements_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("withInner");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("line 1 by position")
        << 1 << int(ComponentsSort::ByPositionParam) << false << QStringList{"c", "b", "a"};
    QTest::newRow("line 1 without a sort method")
        << 1 << int(ComponentsSort::NoSort) << false << QStringList{"c", "b", "a"};
    QTest::newRow("line 1 by name") << 1 << int(ComponentsSort::ByName) << false
                                    << QStringList{"a", "b", "c"};
    QTest::newRow("line 1 by name with inner elements")
        << 1 << int(ComponentsSort::ByName) << true << QStringList{"a", "b", "c", "inner"};
    QTest::newRow("line 2") << 2 << int(ComponentsSort::ByPositionParam) << false << QStringList{"d"};
    QTest::newRow("no line 3") << 3 << int(ComponentsSort::ByPositionParam) << false << QStringList();
}

void TestQHE::lineElements()
{
    QFETCH(int, line);
    QFETCH(int, method);
    QFETCH(bool, withInner);
    QFETCH(QStringList, expected);
    const Lines fixture;
    const ComponentsSort sort{ComponentsSort::Method(method)};
    QCOMPARE(namesOf(fixture.module->getLineElements(static_cast<unsigned short>(line), sort, withInner)),
             expected);
    QCOMPARE(namesOf(fixture.module->getLineElements(
                 fixture.module->getLine(static_cast<unsigned short>(line)), sort, withInner)),
             expected);
}

// Elements of a port that is not a line of the module (a signal line, another module's line) are none of
// its line elements.
void TestQHE::allLineElements()
{
    const Lines fixture;
    QCOMPARE(namesOf(fixture.module->getAllLineElements()), (QStringList{"c", "b", "a", "d"}));
    const ComponentsSort byName(ComponentsSort::ByName);
    QVERIFY(fixture.module->getLineElements(fixture.signal, byName, false).isEmpty());
    QVERIFY(fixture.module->getLineElements(nullptr, byName, false).isEmpty());
    const Lines other;
    QVERIFY(fixture.module->getLineElements(other.line1, byName, false).isEmpty());
}

void TestQHE::numberZeroTakesLowestFree_data()
{
    QTest::addColumn<QVector<int>>("taken");
    QTest::addColumn<int>("wish");
    QTest::addColumn<int>("expected");
    QTest::newRow("0, nothing taken") << QVector<int>{} << 0 << 1;
    QTest::newRow("0, 1 and 3 taken") << QVector<int>{1, 3} << 0 << 2;
    QTest::newRow("-5, 1 and 2 taken") << QVector<int>{1, 2} << -5 << 3;
    QTest::newRow("taken wish 2 gives the next free") << QVector<int>{1, 2} << 2 << 3;
    QTest::newRow("free wish 4") << QVector<int>{1} << 4 << 4;
}

// A module asked for a number below 1 takes the lowest free number of its symbol in the system.
void TestQHE::numberZeroTakesLowestFree()
{
    QFETCH(QVector<int>, taken);
    QFETCH(int, wish);
    QFETCH(int, expected);
    const QSharedPointer<Hardware::FireAlarmSystem> system = Fixture::makeSystem();
    AbstractComponent* node = Fixture::addChild(system.data(), Fixture::NODE, QStringLiteral("N1"));
    Hardware::SystemConfig* config = system->getSystemConfig();
    for (int i = 0; i < taken.size(); ++i) {
        addQhe(node, QStringLiteral("M%1").arg(i + 1))->setLogicalNumber(taken.at(i), config);
    }
    QHE* module = addQhe(node, QStringLiteral("M9"));
    module->setLogicalNumber(wish, nullptr);
    QCOMPARE(module->getModuleNumber(), expected);
    QCOMPARE(config->getModule(QHE_2, expected), module);
    QCOMPARE(module->getExComponentName(), QStringLiteral("QHE-2 [%1]").arg(expected));
}

QTEST_GUILESS_MAIN(TestQHE)
#include "tst_qhe.moc"
