/*
 * Checks each ordering that ComponentsSort offers against hand-worked expectations, and checks
 * three of them against a reference insertion sort over 300 seeded random components. Input makes
 * components whose identifiers record their input position, so ids() turns any sorted list into
 * identifiers that can be compared directly. The connection order is checked with fixture nodes
 * linked west and east, where plain components mixed into the list must not appear in the result.
 */
#include "fixture.h"

#include <components/tree/componentssort.h>

#include <QRandomGenerator>
#include <QtTest>

#include <functional>

#include <memory>
#include <vector>

using Fixture::Component;
using Hardware::AbstractComponent;
using Hardware::ComponentsSort;

namespace {

// Components named by their position in the input ("c0", "c1", ...), with types and numbers per row.
struct Input
{
    // owned keeps every component alive while list holds raw pointers into it, so an Input must
    // outlive every list derived from it.
    std::vector<std::unique_ptr<Component>> owned;
    ComponentsSort::Components list;

    void add(const ComponentsData::ComponentType& type, int number, const QString& name = QString())
    {
        // The identifier takes the count before the push, so the first component is c0, the second
        // c1, and so on.
        owned.push_back(std::make_unique<Component>(QStringLiteral("c%1").arg(owned.size()), type));
        owned.back()->setLogicalNumber(number, nullptr);
        owned.back()->setComponentName(name, true);
        // list receives the same pointers in the same order, so list.at(i) is always owned[i].
        list.append(owned.back().get());
    }
};

// The orders as insertion sorts: each component goes before the first element the rule names.
ComponentsSort::Components
insertionSort(const ComponentsSort::Components& list,
              const std::function<bool(const AbstractComponent*, const AbstractComponent*)>& before,
              const std::function<bool(const AbstractComponent*)>& atEnd)
{
    ComponentsSort::Components result;
    for (AbstractComponent* component : list) {
        // The default slot is the end, and components for which atEnd holds always land there, in
        // input order.
        int at = result.size();
        if (!atEnd(component)) {
            for (int i = 0; i < result.size(); ++i) {
                // The first match wins. For ByLogicalNumber, numbers 3, 0, 1, 3 place c0, then c1
                // (0) at the end through atEnd, then c2 (1) before c0 because 3 >= 1, and c3 (3)
                // passes c2 and goes before c0, giving c2, c3, c0, c1.
                if (before(component, result.at(i))) {
                    at = i;
                    break;
                }
            }
        }
        result.insert(at, component);
    }
    return result;
}

// Maps a sorted list to the identifiers given by Input, so QCOMPARE reports mismatches by input
// position.
QStringList ids(const ComponentsSort::Components& list)
{
    QStringList result;
    for (const AbstractComponent* component : list) {
        result.append(component->getKorvanId());
    }
    return result;
}

} // namespace

class TestComponentsSort : public QObject
{
    Q_OBJECT

private slots:
    void byLogicalNumber_data();
    void byLogicalNumber();
    void byName();
    void bySymbol();
    void bySymbolIdAndLogicalNumber();
    void byPositionParam();
    void noSortKeepsTheList();
    void sameOrderAsInsertionSort_data();
    void sameOrderAsInsertionSort();
    void byConnection_data();
    void byConnection();
};

void TestComponentsSort::byLogicalNumber_data()
{
    QTest::addColumn<QVector<int>>("numbers");
    QTest::addColumn<QStringList>("expected");
    // A later component with an equal number goes in front of the earlier one (c3 before c0), and
    // numbers below 1 go last.
    QTest::newRow("3 0 1 3") << QVector<int>{3, 0, 1, 3} << QStringList{"c2", "c3", "c0", "c1"};
    QTest::newRow("empty") << QVector<int>{} << QStringList{};
    // Numbers below 1 are never reordered among themselves.
    QTest::newRow("all below 1 keep order") << QVector<int>{0, -1, 0} << QStringList{"c0", "c1", "c2"};
    QTest::newRow("ascending") << QVector<int>{5, 2, 9} << QStringList{"c1", "c0", "c2"};
}

void TestComponentsSort::byLogicalNumber()
{
    QFETCH(QVector<int>, numbers);
    QFETCH(QStringList, expected);
    Input input;
    for (const int number : numbers) {
        input.add(Fixture::PORT_LD, number);
    }
    // The direct helper and the generic sort with ByLogicalNumber must agree on every row.
    QCOMPARE(ids(ComponentsSort::sortComponentListByLogicalNumber(input.list)), expected);
    QCOMPARE(ids(ComponentsSort::sort(input.list, ComponentsSort(ComponentsSort::ByLogicalNumber))),
             expected);
}

void TestComponentsSort::byName()
{
    Input input;
    input.add(Fixture::PORT_LD, 2, QStringLiteral("b"));
    input.add(Fixture::PORT_LD, 1, QStringLiteral("b"));
    input.add(Fixture::PORT_LD, 1, QStringLiteral("a"));
    input.add(Fixture::PORT_LD, 1, QStringLiteral("b"));
    // Name decides first, then logical number: a comes before b, and among the b entries number 1
    // comes before 2. c1 and c3 tie on both and keep their input order.
    QCOMPARE(ids(ComponentsSort::sortComponentListByName(input.list)), (QStringList{"c2", "c1", "c3", "c0"}));
}

void TestComponentsSort::bySymbol()
{
    Input input;
    input.add(Fixture::PORT_LS, 0);
    input.add(Fixture::PORT_LD, 0);
    input.add(Fixture::PORT_LS, 0);
    // Only the symbol decides: the LD component leads and the two LS components keep their input
    // order.
    QCOMPARE(ids(ComponentsSort::sortComponentListBySymbol(input.list)), (QStringList{"c1", "c0", "c2"}));
}

void TestComponentsSort::bySymbolIdAndLogicalNumber()
{
    Input input;
    input.add(Fixture::PORT_LS, 2); // 4259
    input.add(Fixture::PORT_LD, 0); // 4208
    input.add(Fixture::PORT_LS, 1);
    input.add(Fixture::PORT_LD, 0);
    // The group commented 4208 precedes the one commented 4259, and inside a group the number
    // rises (c2 with 1 before c0 with 2). The tie between c1 and c3 comes out later-first, as c3,
    // c1.
    QCOMPARE(ids(ComponentsSort::sortComponentListBySymbolIdAndLogicalNumber(input.list)),
             (QStringList{"c3", "c1", "c2", "c0"}));
}

void TestComponentsSort::byPositionParam()
{
    Input input;
    input.add(Fixture::PORT_LD, 0);
    input.add(Fixture::PORT_LD, 0);
    input.add(Fixture::PORT_LD, 0);
    // Only c0 and c2 get a value under key 8, and c1 has none.
    input.owned[0]->setPositionParam(8, 4);
    input.owned[2]->setPositionParam(8, 2);
    // The sort is told which key to read: the values 2 and 4 put c2 before c0, and c1 without a
    // value ends up last.
    QCOMPARE(ids(ComponentsSort::sort(input.list, ComponentsSort(ComponentsSort::ByPositionParam, 8))),
             (QStringList{"c2", "c0", "c1"}));
    // After the sort c1 reads MISSING_POSITION_KEY under key 8, and with it c1 sorts after the
    // values 2 and 4 here.
    QCOMPARE(input.owned[1]->getPositionParam(8).toInt(), ComponentsSort::MISSING_POSITION_KEY);
}

void TestComponentsSort::noSortKeepsTheList()
{
    Input input;
    input.add(Fixture::PORT_LD, 2);
    input.add(Fixture::PORT_LD, 1);
    // A default-constructed ComponentsSort leaves the order as given even though the numbers
    // descend.
    QCOMPARE(ids(ComponentsSort::sort(input.list, ComponentsSort())), (QStringList{"c0", "c1"}));
}

void TestComponentsSort::sameOrderAsInsertionSort_data()
{
    QTest::addColumn<int>("method");
    QTest::newRow("ByLogicalNumber") << int(ComponentsSort::ByLogicalNumber);
    QTest::newRow("ByName") << int(ComponentsSort::ByName);
    QTest::newRow("BySymbol") << int(ComponentsSort::BySymbol);
}

void TestComponentsSort::sameOrderAsInsertionSort()
{
    QFETCH(int, method);
    const auto number = [](const AbstractComponent* c) { return c->getLogicalNumber(); };
    // Each rule answers whether the new component c goes before the element e already placed. The
    // strict comparisons let ties keep input order for ByName and BySymbol, while >= in
    // ByLogicalNumber puts a later equal number first.
    QHash<int, std::function<bool(const AbstractComponent*, const AbstractComponent*)>> rules;
    rules.insert(ComponentsSort::ByLogicalNumber,
                 [number](const AbstractComponent* c, const AbstractComponent* e) {
                     // number(e) < 1 lets any positively numbered component pass in front of the
                     // trailing block of numbers below 1.
                     return number(e) < 1 || number(e) >= number(c);
                 });
    rules.insert(ComponentsSort::ByName, [](const AbstractComponent* c, const AbstractComponent* e) {
        return e->getComponentName() > c->getComponentName() ||
               (e->getComponentName() == c->getComponentName() &&
                e->getLogicalNumber() > c->getLogicalNumber());
    });
    rules.insert(ComponentsSort::BySymbol, [](const AbstractComponent* c, const AbstractComponent* e) {
        return e->getComponentType().getSymbolText() > c->getComponentType().getSymbolText();
    });
    // Only ByLogicalNumber sends components straight to the end, and only those numbered below 1.
    const auto atEnd = [method, number](const AbstractComponent* c) {
        return method == ComponentsSort::ByLogicalNumber && number(c) < 1;
    };
    // A fixed seed gives the same 300 components on every run, so a failure can be reproduced.
    QRandomGenerator random(7);
    Input input;
    const ComponentsData::ComponentType types[] = {Fixture::PORT_LD, Fixture::PORT_LS, Fixture::PORT_WE};
    for (int i = 0; i < 300; ++i) {
        // Numbers range from -2 to 11 and names take five values, so ties and numbers below 1 are
        // frequent and the tie handling gets exercised.
        input.add(types[random.bounded(3)], random.bounded(-2, 12),
                  QStringLiteral("n%1").arg(random.bounded(5)));
    }
    QCOMPARE(
        ids(ComponentsSort::sort(input.list, ComponentsSort(static_cast<ComponentsSort::Method>(method)))),
        ids(insertionSort(input.list, rules.value(method), atEnd)));
}

// Nodes listed by their numbers with their west and east neighbours (0: none); the others are ports.
void TestComponentsSort::byConnection_data()
{
    QTest::addColumn<bool>("ring");
    QTest::addColumn<QVector<int>>("numbers");
    QTest::addColumn<QVector<int>>("west");
    QTest::addColumn<QVector<int>>("east");
    QTest::addColumn<int>("ports");
    QTest::addColumn<QVector<int>>("expected");
    QTest::newRow("empty list") << true << QVector<int>{} << QVector<int>{} << QVector<int>{} << 0
                                << QVector<int>{};
    QTest::newRow("no nodes") << true << QVector<int>{} << QVector<int>{} << QVector<int>{} << 2
                              << QVector<int>{};
    QTest::newRow("ring of three, node 1 first") << true << QVector<int>{3, 1, 2} << QVector<int>{2, 3, 1}
                                                 << QVector<int>{1, 2, 3} << 1 << QVector<int>{1, 2, 3};
    QTest::newRow("open bus of three") << false << QVector<int>{2, 3, 1} << QVector<int>{1, 2, 0}
                                       << QVector<int>{3, 0, 2} << 0 << QVector<int>{1, 2, 3};
    QTest::newRow("two separate chains") << false << QVector<int>{4, 2, 1, 5} << QVector<int>{0, 1, 0, 4}
                                         << QVector<int>{5, 0, 2, 0} << 0 << QVector<int>{4, 5, 1, 2};
    // 7 - 8 - 9 found as 9, 7, 8: the chain 7 leads into the chain 8 - 9 and goes in front of it.
    QTest::newRow("open bus met from its far end") << false << QVector<int>{9, 7, 8} << QVector<int>{8, 0, 7}
                                                   << QVector<int>{0, 8, 9} << 0 << QVector<int>{7, 8, 9};
}

void TestComponentsSort::byConnection()
{
    QFETCH(bool, ring);
    QFETCH(QVector<int>, numbers);
    QFETCH(QVector<int>, west);
    QFETCH(QVector<int>, east);
    QFETCH(int, ports);
    QFETCH(QVector<int>, expected);
    std::vector<std::unique_ptr<Fixture::Node>> nodes;
    // Maps logical numbers to nodes. Number 0 has no entry, so value(0) returns nullptr, which
    // link takes as no neighbour.
    QHash<int, Fixture::Node*> byNumber;
    ComponentsSort::Components list;
    std::vector<std::unique_ptr<Component>> others;
    // The plain components go into the list before the nodes, yet they never appear in the result.
    for (int i = 0; i < ports; ++i) {
        others.push_back(std::make_unique<Component>(QStringLiteral("p%1").arg(i), Fixture::PORT_LD));
        list.append(others.back().get());
    }
    for (const int number : numbers) {
        // The ring flag from the row is passed to every node.
        nodes.push_back(std::make_unique<Fixture::Node>(QStringLiteral("n%1").arg(number), number, ring));
        byNumber.insert(number, nodes.back().get());
        list.append(nodes.back().get());
    }
    for (int i = 0; i < numbers.size(); ++i) {
        // Links are set only after all nodes exist, because a west or east neighbour may come
        // later in the row.
        byNumber.value(numbers.at(i))->link(byNumber.value(west.at(i)), byNumber.value(east.at(i)));
    }
    QVector<int> result;
    // Only logical numbers are collected, which is enough because the node numbers in a row are
    // distinct.
    for (const AbstractComponent* node : ComponentsSort::sortComponentListByConnection(list)) {
        result.append(node->getLogicalNumber());
    }
    QCOMPARE(result, expected);
}

QTEST_GUILESS_MAIN(TestComponentsSort)
#include "tst_componentssort.moc"
