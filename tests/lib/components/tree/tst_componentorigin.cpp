/*
 * Tests ComponentOrigin, which takes one component of the fixture tree and exposes its system,
 * node, module and module port ancestors, plus two port orderings and a CSV id. The members rows
 * walk from a port up to a node, checking that levels below the given component come back null.
 * The ordering tests check that sortPorts and sortLineElementIoPort behave as strict orderings,
 * including null handling.
 */
#include "fixture.h"

#include <components/tree/componentorigin.h>

#include <QtTest>

using Hardware::AbstractComponent;
using Hardware::ComponentOrigin;

class TestComponentOrigin : public QObject
{
    Q_OBJECT

private slots:
    void members_data();
    void members();
    void portOrder();
    void missingPortsAreEqual();
    void csvId();
};

void TestComponentOrigin::members_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("expected"); // system, node, module, module port
    QTest::newRow("S1.N1.M1.P1") << "S1.N1.M1.P1" << QStringList{"S1", "S1.N1", "S1.N1.M1", "S1.N1.M1.P1"};
    // Levels below the given component are null, which idOf turns into an empty string.
    QTest::newRow("S1.N1.M1") << "S1.N1.M1" << QStringList{"S1", "S1.N1", "S1.N1.M1", ""};
    QTest::newRow("S1.N1") << "S1.N1" << QStringList{"S1", "S1.N1", "", ""};
}

void TestComponentOrigin::members()
{
    QFETCH(QString, id);
    QFETCH(QStringList, expected);
    const QSharedPointer<Fixture::Component> root = Fixture::makeSmallTree();
    const ComponentOrigin origin(root->getSubcomponent(id));
    // Mapping null to an empty string lets a missing level be compared in the same list as present
    // ones.
    const auto idOf = [](const AbstractComponent* c) { return c ? c->getKorvanId() : QString(); };
    QCOMPARE((QStringList{idOf(origin.system()), idOf(origin.node()), idOf(origin.module()),
                          idOf(origin.modulePort())}),
             expected);
    // The small tree has no line elements, so both of these stay null for every row.
    QCOMPARE(origin.lineElement(), nullptr);
    QCOMPARE(origin.elementPort(), nullptr);
}

void TestComponentOrigin::portOrder()
{
    const QSharedPointer<Fixture::Component> root = Fixture::makeSmallTree();
    const AbstractComponent* ld = root->getSubcomponent(QStringLiteral("S1.N1.M1.P1"));
    const AbstractComponent* ls = root->getSubcomponent(QStringLiteral("S1.N1.M1.P2"));
    // P1 (LD) sorts before P2 (LS), and the reverse must be false.
    QVERIFY(ComponentOrigin::sortPorts(ld, ls));
    QVERIFY(!ComponentOrigin::sortPorts(ls, ld));
    // A port compared with itself gives false, as a strict ordering requires.
    QVERIFY(!ComponentOrigin::sortPorts(ld, ld));
}

void TestComponentOrigin::missingPortsAreEqual()
{
    const QSharedPointer<Fixture::Component> root = Fixture::makeSmallTree();
    const AbstractComponent* port = root->getSubcomponent(QStringLiteral("S1.N1.M1.P1"));
    // Two nulls are equal, and a null port sorts before any real port.
    QVERIFY(!ComponentOrigin::sortLineElementIoPort(nullptr, nullptr));
    QVERIFY(ComponentOrigin::sortLineElementIoPort(nullptr, port));
    QVERIFY(!ComponentOrigin::sortLineElementIoPort(port, nullptr));
}

void TestComponentOrigin::csvId()
{
    const QSharedPointer<Fixture::Component> root = Fixture::makeSmallTree();
    // This code fills each position of the id that has no component.
    const QString none = ComponentsData::ComponentType(0, 4096).symbolToCsvCode();
    // The id joins the module code, then the port code, then four empty-position codes.
    const QString expected = Fixture::MODULE_QHE2.symbolToCsvCode() + Fixture::PORT_LD.symbolToCsvCode() +
                             none + none + none + none;
    QCOMPARE(ComponentOrigin(root->getSubcomponent(QStringLiteral("S1.N1.M1.P1"))).createCsvId(), expected);
}

QTEST_GUILESS_MAIN(TestComponentOrigin)
#include "tst_componentorigin.moc"
