/*
 * Checks that ComponentTreeJoiner links loose components into a tree under a root, fed either as
 * two hashes (parent identifier to child identifiers, identifier to component) or as a
 * ComponentRecords table. fill turns one list of parent-child edges into both forms, join runs the
 * joiner on the form a row selects, and every row of join_data runs once per form. After each join
 * countChecked walks the result, so a refused join is checked both for its status and note and for
 * how much of the tree it still linked.
 */
#include "fixture.h"

#include <components/records/componentrecords.h>
#include <components/records/componenttreejoiner.h>

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using Fixture::Component;
using Hardware::AbstractComponent;
using Hardware::ComponentRecords;
using Hardware::ExecutionStatus;

namespace {

using Edges = QVector<QPair<QString, QString>>;

// The same records in both forms the joiner reads: two hashes, and a table with a record for every
// component in the order of first mention, the root's included.
struct Document
{
    // Parent identifier to each child identifier, one entry per edge, duplicates included.
    QMultiHash<QString, QString> structure;
    // Identifier to component for each identifier that has a record.
    QHash<QString, QSharedPointer<AbstractComponent>> all;
    ComponentRecords records;
};

// Every identifier named by an edge becomes a component, except the root's ("S1"); ids listed in
// missing have no record.
void fill(Document* doc, const QSharedPointer<Component>& root, const Edges& edges,
          const QStringList& missing = {})
{
    // Identifiers in order of first mention; with the edges used here the root comes first.
    QStringList order;
    QSet<QString> seen;
    // The child list each parent's record carries, in edge order.
    QHash<QString, QJsonArray> children;
    for (const auto& edge : edges) {
        doc->structure.insert(edge.first, edge.second);
        children[edge.first].append(edge.second);
        for (const QString& id : {edge.first, edge.second}) {
            // A missing identifier still appears in the structure and in its parent's child list,
            // but gets no component and no record, which is what the "missing child" row needs.
            if (seen.contains(id) || missing.contains(id)) {
                continue;
            }
            seen.insert(id);
            order.append(id);
            // The root's identifier maps to the root itself so the joiner links children to it;
            // every other identifier gets a new NODE component.
            doc->all.insert(id, id == root->getKorvanId()
                                    ? root
                                    : QSharedPointer<AbstractComponent>(new Component(id, Fixture::NODE)));
        }
    }
    for (const QString& id : order) {
        // Records are added in first-mention order, which sets the entry numbers in the joiner's
        // notes: in the "record nothing lists" row S1.B, the third record added, appears as entry
        // 2.
        QVERIFY(doc->records.add(id, doc->all.value(id), children.value(id)));
    }
}

// Every component of the tree once, each held by its parent's table under its own identifier.
int countChecked(const AbstractComponent& component, QSet<const AbstractComponent*>* seen)
{
    // Counts the component itself plus everything below it.
    int count = 1;
    if (seen->contains(&component)) {
        // A component met twice, or a broken link below, yields a large negative number, far below
        // any expected count.
        return -1000000;
    }
    seen->insert(&component);
    for (const AbstractComponent* child : component.getAllSubcomponentsPtr()) {
        // Both directions must agree: the child's parent pointer and the parent's lookup by the
        // child's identifier.
        if (child->getParentComponent() != &component ||
            component.getQsp(child->getKorvanId()).data() != child) {
            return -1000000;
        }
        count += countChecked(*child, seen);
    }
    return count;
}

enum class Form
{
    Hashes,
    Table
};

bool join(Form form, Document* doc, AbstractComponent* root, ExecutionStatus* status)
{
    // Only the constructor differs between the forms; the same edges must give the same outcome.
    return form == Form::Hashes ? Hardware::ComponentTreeJoiner(&doc->structure, &doc->all).join(root, status)
                                : Hardware::ComponentTreeJoiner(&doc->records).join(root, status);
}

void addFormColumn()
{
    QTest::addColumn<Form>("form");
}

} // namespace

Q_DECLARE_METATYPE(Form)

class TestComponentTreeJoiner : public QObject
{
    Q_OBJECT

private slots:
    void join_data();
    void join();
    void veryDeepChain_data();
    void veryDeepChain();
    void tableEntryNotText();
    void unjoinedComponentsDieWithTheRecords();
};

void TestComponentTreeJoiner::join_data()
{
    addFormColumn();
    QTest::addColumn<Edges>("edges");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<int>("components");
    QTest::addColumn<QString>("fault");
    struct Row
    {
        const char* name;
        Edges edges;
        QStringList missing;
        // What stays linked even when the join is refused; in "two parents" S1.A.C stays under
        // S1.A, the parent its identifier lies directly below, so all four components count.
        int components;
        // The note of a refused join (a regular expression), empty for a complete one.
        QString fault;
    };
    // The last two rows accept either wording of the unreachable-record note, "entry 2 (S1.B)" or
    // "component S1.B", since each row runs for both forms.
    const QVector<Row> rows{
        {"plain tree", {{"S1", "S1.A"}, {"S1.A", "S1.A.B"}, {"S1.A", "S1.A.C"}}, {}, 4, {}},
        {"A lists B and B lists A",
         {{"S1", "S1.A"}, {"S1.A", "S1.A.B"}, {"S1.A.B", "S1.A"}},
         {},
         3,
         QStringLiteral("^S1\\.A\\.B lists S1\\.A, which S1 lists already$")},
        {"self child", {{"S1", "S1.A"}, {"S1.A", "S1.A"}}, {}, 2, QStringLiteral("^S1\\.A lists itself$")},
        {"root listed as child",
         {{"S1", "S1.A"}, {"S1.A", "S1"}},
         {},
         2,
         QStringLiteral("^S1\\.A lists the system S1$")},
        {"duplicate child",
         {{"S1", "S1.A"}, {"S1", "S1.A"}},
         {},
         2,
         QStringLiteral("^S1 lists S1\\.A, which S1 lists already$")},
        {"two parents",
         {{"S1", "S1.A"}, {"S1", "S1.B"}, {"S1.A", "S1.A.C"}, {"S1.B", "S1.A.C"}},
         {},
         4,
         QStringLiteral("^S1\\.B lists S1\\.A\\.C, whose identifier does not lie directly below S1\\.B$")},
        {"missing child",
         {{"S1", "S1.A"}, {"S1.A", "S1.A.Z"}},
         {QStringLiteral("S1.A.Z")},
         2,
         QStringLiteral("^S1\\.A lists S1\\.A\\.Z, which has no entry$")},
        {"child of another parent",
         {{"S1", "S1.A"}, {"S1", "S1.B"}, {"S1.A", "S1.B.C"}},
         {},
         3,
         QStringLiteral("^S1\\.A lists S1\\.B\\.C, whose identifier does not lie directly below S1\\.A$")},
        {"grandchild listed by the root",
         {{"S1", "S1.A"}, {"S1", "S1.A.B"}},
         {},
         2,
         QStringLiteral("^S1 lists S1\\.A\\.B, whose identifier does not lie directly below S1$")},
        {"record nothing lists",
         {{"S1", "S1.A"}, {"S1.B", "S1.B.C"}},
         {},
         2,
         QStringLiteral("^(entry 2 \\(S1\\.B\\)|component S1\\.B) is not reachable from the system, nor is 1 "
                        "other entry$")},
        {"records listing each other",
         {{"S1", "S1.A"}, {"S1.B", "S1.C"}, {"S1.C", "S1.B"}},
         {},
         2,
         QStringLiteral("^(entry 2 \\(S1\\.B\\)|component S1\\.B) is not reachable from the system, nor is 1 "
                        "other entry$")},
    };
    // Each row is added once per form, named for example "table: self child".
    const QVector<QPair<Form, const char*>> forms{{Form::Hashes, "hashes"}, {Form::Table, "table"}};
    for (const auto& form : forms) {
        for (const Row& row : rows) {
            QTest::addRow("%s: %s", form.second, row.name)
                << form.first << row.edges << row.missing << row.components << row.fault;
        }
    }
}

void TestComponentTreeJoiner::join()
{
    QFETCH(Form, form);
    QFETCH(Edges, edges);
    QFETCH(QStringList, missing);
    QFETCH(int, components);
    QFETCH(QString, fault);
    const QSharedPointer<Component> root = Fixture::makeRoot();
    Document doc;
    fill(&doc, root, edges, missing);
    // Only a refused join logs a warning, matched by the same pattern as its note.
    if (!fault.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(fault));
    }
    ExecutionStatus status;
    // The joiner returns true exactly when the row expects no fault.
    QCOMPARE(::join(form, &doc, root.data(), &status), fault.isEmpty());
    if (fault.isEmpty()) {
        // A complete join leaves the status untouched, still UnknownStatus.
        QCOMPARE(status.getStatus(), ExecutionStatus::UnknownStatus);
    } else {
        QCOMPARE(status.getStatus(), ExecutionStatus::FileReadError);
        QVERIFY2(status.getNote().contains(QRegularExpression(fault)), qPrintable(status.getNote()));
    }
    QSet<const AbstractComponent*> seen;
    // Checked for refused joins too, so whatever was linked before the refusal must still form a
    // consistent tree.
    QCOMPARE(countChecked(*root, &seen), components);
}

void TestComponentTreeJoiner::veryDeepChain_data()
{
    addFormColumn();
    QTest::newRow("hashes") << Form::Hashes;
    QTest::newRow("table") << Form::Table;
}

void TestComponentTreeJoiner::veryDeepChain()
{
    QFETCH(Form, form);
    // Every identifier carries its parent's: the chain is as long as it may be without the identifiers
    // filling the memory.
    constexpr int length = 2000;
    const QSharedPointer<Component> root = Fixture::makeRoot();
    Edges edges;
    QString parent = QStringLiteral("S1");
    // Builds S1, S1.C, S1.C.C and so on, 2000 levels below the root, far past the depth limit.
    for (int i = 0; i < length; ++i) {
        const QString id = parent + QStringLiteral(".C");
        edges.append({parent, id});
        parent = id;
    }
    Document doc;
    fill(&doc, root, edges);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("lies deeper than 64 levels")));
    ExecutionStatus status;
    QVERIFY(!::join(form, &doc, root.data(), &status));
    QCOMPARE(status.getStatus(), ExecutionStatus::FileReadError);
    QSet<const AbstractComponent*> seen;
    // Only MAX_TREE_DEPTH components, the root included, stay linked; the rest of the chain is
    // refused.
    QCOMPARE(countChecked(*root, &seen), AbstractComponent::MAX_TREE_DEPTH);
}

void TestComponentTreeJoiner::tableEntryNotText()
{
    const QSharedPointer<Component> root = Fixture::makeRoot();
    const QSharedPointer<AbstractComponent> a(new Component(QStringLiteral("S1.A"), Fixture::NODE));
    ComponentRecords records;
    // The child list holds a number before the valid identifier.
    QVERIFY(records.add(QStringLiteral("S1"), root, QJsonArray{7, QStringLiteral("S1.A")}));
    QVERIFY(records.add(QStringLiteral("S1.A"), a, QJsonValue()));
    // The number is skipped with a warning rather than treated as a fault, so the join still
    // succeeds and S1.A is linked.
    QTest::ignoreMessage(QtWarningMsg, "Subcomponent entry of S1 is not a text");
    // A null status pointer is accepted.
    QVERIFY(Hardware::ComponentTreeJoiner(&records).join(root.data(), nullptr));
    QCOMPARE(a->getParentComponent(), root.data());
}

void TestComponentTreeJoiner::unjoinedComponentsDieWithTheRecords()
{
    const QSharedPointer<Component> root = Fixture::makeRoot();
    // Weak pointers observe the components without keeping them alive once the records are gone.
    QWeakPointer<AbstractComponent> joined;
    QWeakPointer<AbstractComponent> stray;
    {
        ComponentRecords records;
        const QSharedPointer<AbstractComponent> a(new Component(QStringLiteral("S1.A"), Fixture::NODE));
        const QSharedPointer<AbstractComponent> b(new Component(QStringLiteral("S1.B"), Fixture::NODE));
        joined = a;
        stray = b;
        // S1 lists only S1.A; S1.B has a record but no parent.
        QVERIFY(records.add(QStringLiteral("S1"), root, QJsonArray{QStringLiteral("S1.A")}));
        QVERIFY(records.add(QStringLiteral("S1.A"), a, QJsonValue()));
        QVERIFY(records.add(QStringLiteral("S1.B"), b, QJsonValue()));
        // A record nothing lists is refused, and named.
        QTest::ignoreMessage(QtWarningMsg, "entry 2 (S1.B) is not reachable from the system");
        ExecutionStatus status;
        QVERIFY(!Hardware::ComponentTreeJoiner(&records).join(root.data(), &status));
        QCOMPARE(status.getNote(), QStringLiteral("entry 2 (S1.B) is not reachable from the system"));
    }
    // S1.A outlives the records because the root now holds it, while S1.B, linked nowhere, is
    // released with the records and its local pointer.
    QVERIFY(!joined.isNull());
    QVERIFY(stray.isNull());
}

QTEST_GUILESS_MAIN(TestComponentTreeJoiner)
#include "tst_componenttreejoiner.moc"
