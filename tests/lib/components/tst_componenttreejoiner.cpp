/*
 * Checks how ComponentTreeJoiner hangs components from a flat table below a root by following a
 * parent-to-child multimap. Each join row builds that multimap and table from edge pairs with
 * document(), joins below a fixture root, and compares three things: the returned flag, the
 * expected warnings and the number of components reachable from the root. countChecked also proves
 * each link consistent, so a revisit or a wrongly held child drives the count far below any
 * expected value. veryDeepChain checks that createComponentStructure cuts a long chain at the
 * depth limit.
 */
#include "fixture.h"

#include <componenttreejoiner.h>

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using Fixture::Component;
using Hardware::AbstractComponent;
using Hardware::ExecutionStatus;

Q_DECLARE_METATYPE(ExecutionStatus::Status)

namespace {

using Edges = QVector<QPair<QString, QString>>;

struct Document
{
    // QMultiHash keeps repeated inserts, so the "duplicate child" row really holds S1 → A twice
    // and the joiner meets the second entry.
    QMultiHash<QString, QString> structure;
    QHash<QString, QSharedPointer<AbstractComponent>> all;
};

// Every identifier named by an edge becomes a component; the root "S1" is not in all.
Document document(const Edges& edges)
{
    Document doc;
    for (const auto& edge : edges) {
        doc.structure.insert(edge.first, edge.second);
        for (const QString& id : {edge.first, edge.second}) {
            // The contains check gives one component per identifier: in "two parents" C appears in
            // {A, C} and {B, C}, but only one object is made, so the same child is offered to two
            // parents.
            if (id != QLatin1String("S1") && !doc.all.contains(id)) {
                doc.all.insert(id, QSharedPointer<AbstractComponent>(new Component(id, Fixture::NODE)));
            }
        }
    }
    return doc;
}

// Every component of the tree once, each held by its parent's table under its own identifier.
int countChecked(const AbstractComponent& component, QSet<const AbstractComponent*>* seen)
{
    // Counts this component itself; for the plain tree S1 → A → {B, C} the sums are 1 + (1 + 1 +
    // 1) = 4.
    int count = 1;
    if (seen->contains(&component)) {
        // A large negative return makes any cycle or repeat pull the total far below every
        // expected count, so the comparison fails instead of the walk recursing forever.
        return -1000000;
    }
    seen->insert(&component);
    for (const AbstractComponent* child : component.getAllSubcomponentsPtr()) {
        if (child->getParentComponent() != &component ||
            component.getQsp(child->getKorvanId()).data() != child) {
            return -1000000;
        }
        count += countChecked(*child, seen);
    }
    return count;
}

} // namespace

class TestComponentTreeJoiner : public QObject
{
    Q_OBJECT

private slots:
    void join_data();
    void join();
    void veryDeepChain();
};

void TestComponentTreeJoiner::join_data()
{
    QTest::addColumn<Edges>("edges");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("components");
    QTest::addColumn<int>("warnings");
    QTest::newRow("plain tree") << Edges{{"S1", "A"}, {"A", "B"}, {"A", "C"}} << true << 4 << 0;
    // B → A would make A its own ancestor, so the row expects only S1, A and B in the tree, one
    // "listed again" warning and an incomplete result.
    QTest::newRow("A lists B and B lists A") << Edges{{"S1", "A"}, {"A", "B"}, {"B", "A"}} << false << 3 << 1;
    QTest::newRow("self child") << Edges{{"S1", "A"}, {"A", "A"}} << false << 2 << 1;
    // S1 has no entry in all; the row expects the edge A → S1 to be passed over without a warning
    // and the join to count as complete.
    QTest::newRow("root listed as child") << Edges{{"S1", "A"}, {"A", "S1"}} << true << 2 << 0;
    QTest::newRow("duplicate child") << Edges{{"S1", "A"}, {"S1", "A"}} << false << 2 << 1;
    QTest::newRow("two parents") << Edges{{"S1", "A"}, {"S1", "B"}, {"A", "C"}, {"B", "C"}} << false << 4
                                 << 1;
    QTest::newRow("missing child skipped") << Edges{{"S1", "A"}, {"A", "Z"}} << true << 3 << 0;
}

void TestComponentTreeJoiner::join()
{
    QFETCH(Edges, edges);
    QFETCH(bool, complete);
    QFETCH(int, components);
    QFETCH(int, warnings);
    Document doc = document(edges);
    // Only the "missing child skipped" row has this edge; Z is taken out of the table so the edge
    // names an absent component, and the expected count becomes 2 (S1 and A) instead of the row's
    // 3.
    if (edges.contains(qMakePair(QStringLiteral("A"), QStringLiteral("Z")))) {
        doc.all.remove(QStringLiteral("Z"));
        components = 2;
    }
    const QSharedPointer<Component> root = Fixture::makeRoot();
    // Each ignoreMessage call consumes one matching warning, so the loop expects exactly the row's
    // number of them.
    for (int i = 0; i < warnings; ++i) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("listed again below .* is skipped")));
    }
    ExecutionStatus status;
    QCOMPARE(Hardware::ComponentTreeJoiner(&doc.structure, &doc.all).join(root.data(), &status), complete);
    // join reports only through its return value here; the status passed in is expected to stay at
    // UnknownStatus.
    QCOMPARE(status.getStatus(), ExecutionStatus::UnknownStatus);
    QSet<const AbstractComponent*> seen;
    QCOMPARE(countChecked(*root, &seen), components);
}

void TestComponentTreeJoiner::veryDeepChain()
{
    constexpr int length = 100000;
    Document doc;
    QString parent = QStringLiteral("S1");
    for (int i = 0; i < length; ++i) {
        const QString id = QStringLiteral("C%1").arg(i);
        doc.structure.insert(parent, id);
        doc.all.insert(id, QSharedPointer<AbstractComponent>(new Component(id, Fixture::NODE)));
        parent = id;
    }
    const QSharedPointer<Component> root = Fixture::makeRoot();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("lies deeper than 64 levels")));
    ExecutionStatus status;
    QVERIFY(!root->createComponentStructure(&doc.structure, &doc.all, &status));
    QCOMPARE(status.getStatus(), ExecutionStatus::FileReadError);
    QSet<const AbstractComponent*> seen;
    // The count includes the root, so the attached part equals MAX_TREE_DEPTH components and
    // countChecked's recursion stays that shallow.
    QCOMPARE(countChecked(*root, &seen), AbstractComponent::MAX_TREE_DEPTH);
    // The unattached rest is released without deep recursion: each component owns nothing.
    doc.all.clear();
}

QTEST_GUILESS_MAIN(TestComponentTreeJoiner)
#include "tst_componenttreejoiner.moc"
