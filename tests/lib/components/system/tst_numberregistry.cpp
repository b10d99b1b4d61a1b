/*
 * Checks NumberRegistry, a table that maps numbers to components. Each test fills a registry
 * through insert and then checks lookups, free-number searches, removal, moves, copies made
 * through mapped and the clearing of an entry whose component goes away. The helpers build filled
 * tables whose components live in a vector kept by the caller, so the raw pointers in the table
 * stay valid for the whole test. freeNumber runs data-driven over rows of taken numbers, wish,
 * upper limit and expected result.
 */
#include "fixture.h"

#include <components/system/numberregistry.h>

#include <QtTest>

#include <limits>
#include <memory>

using Fixture::Component;
using Hardware::AbstractComponent;
using Hardware::NumberRegistry;

namespace {

// A table holding a plain component under each of numbers; the components are owned by owners.
NumberRegistry tableOf(const QVector<int>& numbers, std::vector<std::unique_ptr<Component>>* owners)
{
    NumberRegistry table;
    for (const int number : numbers) {
        // Each component is its own heap object held by a unique_ptr, so growing owners moves only
        // the pointers and the addresses already inserted stay valid.
        owners->emplace_back(new Component(QStringLiteral("C%1").arg(number), Fixture::NODE));
        table.insert(number, owners->back().get());
    }
    return table;
}

// Inclusive run of numbers, e.g. range(1, 3) gives {1, 2, 3}; it is empty when first is greater
// than last.
QVector<int> range(int first, int last)
{
    QVector<int> numbers;
    for (int n = first; n <= last; ++n) {
        numbers.append(n);
    }
    return numbers;
}

} // namespace

class TestNumberRegistry : public QObject
{
    Q_OBJECT

private slots:
    void freeNumber_data();
    void freeNumber();
    void allFreeNumbers();
    void takenNumberIsRefused();
    void removeOnlyOwnEntry();
    void componentMovesToItsNewNumber();
    void entryOfDestroyedComponentIsFree();
    void mappedLeavesOutUnmapped();
};

// The rows pin the search rules by example: a free wish is returned as is (wish 7 gives 7); a
// taken wish yields another free number in 1..limit (taken 2, 3, 4 with wish 3 and limit 4 gives
// 1); a wish of 0 or below counts as 1; a wish above the limit still finds a free number; and 0
// means nothing up to the limit is free.
void TestNumberRegistry::freeNumber_data()
{
    QTest::addColumn<QVector<int>>("taken");
    QTest::addColumn<int>("preferred");
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("expected");
    QTest::newRow("1-3 taken, wish 2") << range(1, 3) << 2 << 99 << 4;
    QTest::newRow("1-3 taken, wish 120 above the limit") << range(1, 3) << 120 << 99 << 4;
    QTest::newRow("1-99 taken") << range(1, 99) << 5 << 99 << 0;
    QTest::newRow("wish 0 counts as 1") << QVector<int>() << 0 << 99 << 1;
    QTest::newRow("negative wish counts as 1") << QVector<int>{1} << -7 << 99 << 2;
    QTest::newRow("wish free") << QVector<int>{1, 2} << 7 << 99 << 7;
    QTest::newRow("nothing above the wish, gap below") << QVector<int>{2, 3, 4} << 3 << 4 << 1;
    QTest::newRow("lines 1 and 2 taken, limit 2") << QVector<int>{1, 2} << 1 << 2 << 0;
    QTest::newRow("limit 0") << QVector<int>() << 1 << 0 << 0;
    // Even with a limit of INT_MAX the search finds 6 just past the taken run 1..5.
    QTest::newRow("limit INT_MAX") << range(1, 5) << 1 << std::numeric_limits<int>::max() << 6;
}

void TestNumberRegistry::freeNumber()
{
    QFETCH(QVector<int>, taken);
    QFETCH(int, preferred);
    QFETCH(int, highest);
    QFETCH(int, expected);
    std::vector<std::unique_ptr<Component>> owners;
    // owners outlives table in this scope, so every pointer in the table stays valid while
    // freeNumber runs.
    const NumberRegistry table = tableOf(taken, &owners);
    QCOMPARE(table.freeNumber(preferred, highest), expected);
}

void TestNumberRegistry::allFreeNumbers()
{
    std::vector<std::unique_ptr<Component>> owners;
    const NumberRegistry table = tableOf({2, 4}, &owners);
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(table.allFreeNumbers(5), (QVector<int>{1, 3, 5}));
    // A huge limit is cut down to MAX_NUMBER: of 1..MAX_NUMBER the two taken numbers are left out,
    // so the count is MAX_NUMBER - 2.
    QCOMPARE(table.allFreeNumbers(std::numeric_limits<int>::max()).size(), NumberRegistry::MAX_NUMBER - 2);
}

void TestNumberRegistry::takenNumberIsRefused()
{
    Component a(QStringLiteral("A"), Fixture::NODE);
    Component b(QStringLiteral("B"), Fixture::NODE);
    NumberRegistry table;
    QVERIFY(table.insert(5, &a));
    // A second insert under a taken number fails and leaves the first component in place.
    QVERIFY(!table.insert(5, &b));
    QCOMPARE(table.value(5), &a);
    // Numbers outside 1..MAX_NUMBER and a null component are refused.
    QVERIFY(!table.insert(0, &b));
    QVERIFY(!table.insert(NumberRegistry::MAX_NUMBER + 1, &b));
    QVERIFY(!table.insert(3, nullptr));
}

void TestNumberRegistry::removeOnlyOwnEntry()
{
    Component a(QStringLiteral("A"), Fixture::MODULE_QHE2);
    Component b(QStringLiteral("B"), Fixture::MODULE_QHE2);
    NumberRegistry table;
    table.insert(3, &a);
    // remove checks the stored component, so a different component under the same number leaves
    // the entry as it is.
    QVERIFY(!table.remove(3, &b));
    QCOMPARE(table.value(3), &a);
    QVERIFY(table.remove(3, &a));
    QVERIFY(!table.contains(3));
}

void TestNumberRegistry::componentMovesToItsNewNumber()
{
    Component a(QStringLiteral("A"), Fixture::NODE);
    NumberRegistry table;
    table.insert(3, &a);
    // Inserting a component already held under another number moves it: the old number is freed
    // and size stays 1.
    QVERIFY(table.insert(7, &a));
    QVERIFY(!table.contains(3));
    QCOMPARE(table.numberOf(&a), 7);
    QCOMPARE(table.size(), 1);
}

void TestNumberRegistry::entryOfDestroyedComponentIsFree()
{
    const QSharedPointer<Component> root = Fixture::makeSmallTree();
    AbstractComponent* node = root->getSubcomponent(QStringLiteral("S1.N1"));
    NumberRegistry table;
    QVERIFY(table.insert(1, node));
    // The registry is not called here; the entry for the node must be gone after the uninstall all
    // the same.
    root->uninstallSubcomponent_Task(node, true, false);
    QVERIFY(!table.contains(1));
    // The cleared number counts as free again, and entries holds no stale pointer that could block
    // a new insert.
    QCOMPARE(table.freeNumber(1, 99), 1);
    QVERIFY(table.entries().isEmpty());
    Component other(QStringLiteral("X"), Fixture::NODE);
    QVERIFY(table.insert(1, &other));
}

void TestNumberRegistry::mappedLeavesOutUnmapped()
{
    Component a(QStringLiteral("A"), Fixture::NODE);
    Component b(QStringLiteral("B"), Fixture::NODE);
    Component copy(QStringLiteral("A"), Fixture::NODE);
    NumberRegistry table;
    table.insert(1, &a);
    table.insert(2, &b);
    // mapped builds a new table through the given function; an entry for which the function
    // returns null, here b's, is dropped, and a kept entry stays under its number.
    const NumberRegistry mapped = table.mapped(
        [&](AbstractComponent* c) { return c == &a ? static_cast<AbstractComponent*>(&copy) : nullptr; });
    QCOMPARE(mapped.entries(), (QMap<int, AbstractComponent*>{{1, &copy}}));
}

QTEST_GUILESS_MAIN(TestNumberRegistry)
#include "tst_numberregistry.moc"
