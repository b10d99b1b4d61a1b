// The design-identifier scheme: ancestors name their direct child on the path to any descendant, the
// root's identifier prefixes its tree, children are strictly deeper, temporary identifiers are
// recognisable, clash identifiers resolve to their own subtree, and identifiers survive save and load.
#include "componentid.h"

#include <QBuffer>
#include <QDataStream>
#include <QJsonObject>
#include <QtTest>

using namespace ComponentsData;

namespace {

// These four types form the chain system, node, module and port, from which identifiers are built
// level by level.
const ComponentType System(16, 8192);
const ComponentType Node(32, 4098);
const ComponentType Module(96, 4370);
const ComponentType Port(112, 4224);

} // namespace

class tst_ComponentId : public QObject
{
    Q_OBJECT

private slots:
    void rootIdentifierIsPrefixAndOne();
    void childOfChildIsNamedByEachAncestor();
    void childPartOf_data();
    void childPartOf();
    void childIsStrictlyDeeperAndPrefixesTheDescendant_data();
    void childIsStrictlyDeeperAndPrefixesTheDescendant();
    void clashIdentifierResolvesToItsOwnSubtree();
    void temporaryIdentifiersAreRecognisedAndFresh();
    void childOfTemporaryParentIsTemporary();
    void movedChildKeepsItsSegment();
    void newNumbersPassNotedChildren();
    void stableAcrossJsonRoundTrip();
    void stableAcrossStreamRoundTrip();
    void jsonWithoutIdentifierIsRefused();
};

void tst_ComponentId::rootIdentifierIsPrefixAndOne()
{
    ComponentId root;
    // With empty second and third arguments, the system type yields "S1": its prefix and the
    // number 1.
    QCOMPARE(root.generateKorvanId(System, QString(), QString()), QStringLiteral("S1"));
}

void tst_ComponentId::childOfChildIsNamedByEachAncestor()
{
    ComponentId root(QStringLiteral("S1"));
    // Each call with an empty previous identifier hands out a new child segment below its owner,
    // so S1 gets a chain four levels deep.
    ComponentId node(root.obtainChildKorvanId(Node, QString()));
    ComponentId module(node.obtainChildKorvanId(Module, QString()));
    const QString port = module.obtainChildKorvanId(Port, QString());

    // Each ancestor answers with its own direct child on the way to the port. The port's parent
    // answers with the port itself.
    QCOMPARE(root.getChildPartKorvanId(port), node.getKorvanId());
    QCOMPARE(node.getChildPartKorvanId(port), module.getKorvanId());
    QCOMPARE(module.getChildPartKorvanId(port), port);
    QVERIFY(ComponentId::isSameOrDescendant(port, root.getKorvanId()));
    // depth counts segments, so S1, node, module and port give 4.
    QCOMPARE(ComponentId::depth(port), 4);
    QCOMPARE(ComponentId::parentKorvanId(port), module.getKorvanId());
}

// Ancestor, descendant -> the direct child on the way; empty whenever the descendant is not below.
void tst_ComponentId::childPartOf_data()
{
    QTest::addColumn<QString>("ancestor");
    QTest::addColumn<QString>("descendant");
    QTest::addColumn<QString>("child");

    // The child part is the ancestor followed by the descendant's next segment, whether or not
    // more segments follow.
    QTest::newRow("S1 / S1.N1.M2") << "S1"
                                   << "S1.N1.M2"
                                   << "S1.N1";
    QTest::newRow("S1 / S1.N1") << "S1"
                                << "S1.N1"
                                << "S1.N1";
    // An identifier has no child part on the way to itself.
    QTest::newRow("S1 / S1 (itself)") << "S1"
                                      << "S1"
                                      << "";
    // "S10.N1" starts with the text "S1" but is not below it, so the match goes by whole segments,
    // not by text.
    QTest::newRow("S1 / S10.N1 (other root)") << "S1"
                                              << "S10.N1"
                                              << "";
    // A descendant on another branch shares only part of the path, and that is not enough.
    QTest::newRow("S1.N1 / S1.N2.M1 (other branch)") << "S1.N1"
                                                     << "S1.N2.M1"
                                                     << "";
    // An empty segment, at the end or in the middle, makes the descendant unusable, and nothing is
    // returned.
    QTest::newRow("S1 / S1. (empty segment)") << "S1"
                                              << "S1."
                                              << "";
    QTest::newRow("S1 / S1..M1 (empty segment)") << "S1"
                                                 << "S1..M1"
                                                 << "";
    // An empty ancestor has no children.
    QTest::newRow("empty / S1.N1") << ""
                                   << "S1.N1"
                                   << "";
    // The clash marker '*' belongs to its segment, so the child part keeps it.
    QTest::newRow("S1 / S1.N1*.M1 (clash)") << "S1"
                                            << "S1.N1*.M1"
                                            << "S1.N1*";
    // A chain of 71 segments goes past the depth bound, and nothing is returned for it.
    QTest::newRow("S1 / deeper than the bound")
        << "S1" << QStringLiteral("S1") + QStringLiteral(".X1").repeated(70) << "";
}

void tst_ComponentId::childPartOf()
{
    QFETCH(QString, ancestor);
    QFETCH(QString, descendant);
    QFETCH(QString, child);
    QCOMPARE(ComponentId(ancestor).getChildPartKorvanId(descendant), child);
}

// A walk from the root that repeats "take the child on the way" must end at the descendant.
void tst_ComponentId::childIsStrictlyDeeperAndPrefixesTheDescendant_data()
{
    QTest::addColumn<QString>("descendant");
    QTest::newRow("S1.N1.CAB2.MR1.M3.P7") << "S1.N1.CAB2.MR1.M3.P7";
    QTest::newRow("S1.N1*.M1**.P1") << "S1.N1*.M1**.P1";
    QTest::newRow("S1.N1.E1.SM2.P4") << "S1.N1.E1.SM2.P4";
}

void tst_ComponentId::childIsStrictlyDeeperAndPrefixesTheDescendant()
{
    QFETCH(QString, descendant);
    // The walk starts at the root, which already counts as depth 1.
    QString current = QStringLiteral("S1");
    int steps = 0;
    while (current != descendant) {
        const QString child = ComponentId(current).getChildPartKorvanId(descendant);
        // Each step must get longer and stay a prefix of the target. Otherwise the walk could
        // stand still or leave the path.
        QVERIFY(child.size() > current.size());
        QVERIFY(descendant.startsWith(child));
        current = child;
        // The bound on the steps ends a walk that would never reach the descendant.
        QVERIFY(++steps <= ComponentId::MAX_DEPTH);
    }
    // One step per level below the root: "S1.N1.CAB2.MR1.M3.P7" has depth 6, so it takes 5 steps.
    QCOMPARE(steps, ComponentId::depth(descendant) - 1);
}

void tst_ComponentId::clashIdentifierResolvesToItsOwnSubtree()
{
    // Two children of S1 clashed on N1: the second became N1*. Their children are re-derived below them.
    ComponentId first(QStringLiteral("S1.N1"));
    ComponentId second(QStringLiteral("S1.N1*"));
    // Under each clashed node a module identifier is derived from that node's own identifier.
    const QString underFirst = first.obtainChildKorvanId(Module, QString());
    const QString underSecond = second.obtainChildKorvanId(Module, QString());

    const ComponentId root(QStringLiteral("S1"));
    // The root leads each module back to its own parent, so "N1*" is never read as "N1".
    QCOMPARE(root.getChildPartKorvanId(underFirst), first.getKorvanId());
    QCOMPARE(root.getChildPartKorvanId(underSecond), second.getKorvanId());
    // The module under "S1.N1*" is not counted as below "S1.N1", because the starred segment
    // differs as a whole.
    QVERIFY(!ComponentId::isSameOrDescendant(underSecond, first.getKorvanId()));
}

void tst_ComponentId::temporaryIdentifiersAreRecognisedAndFresh()
{
    // Two requests for the same type must hand out different temporary identifiers.
    const QString a = ComponentId::obtainTemporaryKorvanId(Module);
    const QString b = ComponentId::obtainTemporaryKorvanId(Module);
    QVERIFY(a != b);
    ComponentId id;
    id.setKorvanId(a);
    QVERIFY(id.korvanIdIsTemporary());
    // A permanent parent given a temporary previous identifier hands out a permanent one, so
    // temporary identifiers do not leak into the tree.
    id.setKorvanId(ComponentId(QStringLiteral("S1")).obtainChildKorvanId(Module, a));
    QVERIFY(!id.korvanIdIsTemporary());
}

void tst_ComponentId::childOfTemporaryParentIsTemporary()
{
    ComponentId parent;
    parent.setTempKorvanId(Module);
    // Any child obtained below a parent marked by setTempKorvanId is temporary as well.
    QVERIFY(ComponentId::isTemporary(parent.obtainChildKorvanId(Port, QString())));
}

void tst_ComponentId::movedChildKeepsItsSegment()
{
    ComponentId newParent(QStringLiteral("S1.N2"));
    // When a previous identifier is given, its last segment "M3" is kept and placed under the new
    // parent.
    QCOMPARE(newParent.obtainChildKorvanId(Module, QStringLiteral("S1.N1.M3")), QStringLiteral("S1.N2.M3"));
}

void tst_ComponentId::newNumbersPassNotedChildren()
{
    ComponentId parent(QStringLiteral("S1"));
    // Noting "S1.N7*" moves the parent's counter past 7, so the next new node is N8. The clash
    // marker does not change the number.
    parent.noteChildKorvanId(QStringLiteral("S1.N7*"));
    QCOMPARE(parent.obtainChildKorvanId(Node, QString()), QStringLiteral("S1.N8"));
}

void tst_ComponentId::stableAcrossJsonRoundTrip()
{
    ComponentId id(QStringLiteral("S1.N1"));
    const QString child = id.obtainChildKorvanId(Module, QString());
    QJsonObject obj;
    id.toJson(obj);
    // toJson stores the identifier text under JSON_KV_ID. Whatever else it writes lets the next
    // read keep the child numbering going.
    QCOMPARE(obj.value(QLatin1String(ComponentId::JSON_KV_ID)).toString(), QStringLiteral("S1.N1"));

    ComponentId read;
    QVERIFY(read.fromJson(obj));
    QCOMPARE(read.getKorvanId(), id.getKorvanId());
    // The next child number continues after the read, so no identifier is handed out twice.
    QVERIFY(read.obtainChildKorvanId(Module, QString()) != child);
}

void tst_ComponentId::stableAcrossStreamRoundTrip()
{
    ComponentId id(QStringLiteral("S1.N1*.M2"));
    // The child counter has to travel in the stream with the identifier, or a loaded parent could
    // hand out numbers already in use.
    id.setChildCounter(5);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << id;
    }
    QDataStream in(bytes);
    ComponentId read;
    in >> read;
    // The read must use up the record without a stream error.
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read.getKorvanId(), id.getKorvanId());
    QCOMPARE(read.getChildCounter(), 5);
}

void tst_ComponentId::jsonWithoutIdentifierIsRefused()
{
    ComponentId id(QStringLiteral("S1"));
    // A number under the identifier key counts as a missing identifier: fromJson warns and returns
    // false.
    QTest::ignoreMessage(QtWarningMsg, "Design identifier missing in JSON object");
    QVERIFY(!id.fromJson(QJsonObject{{QLatin1String(ComponentId::JSON_KV_ID), 12}}));
    // A refused read keeps the identifier the object had before.
    QCOMPARE(id.getKorvanId(), QStringLiteral("S1"));
}

QTEST_GUILESS_MAIN(tst_ComponentId)
#include "tst_componentid.moc"
