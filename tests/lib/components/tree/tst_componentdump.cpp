/*
 * Tests how a component tree is rendered as text: the indented toString dump, the per-part summary
 * from getSubcomponentsInfo, the START/END fingerprint of one module, and the two inventory
 * hashes. Each test builds a fresh tree from the fixture with makeRoot or makeSmallTree, adds,
 * renumbers or names components on it, and compares the result against an exact expected string or
 * count. No state is shared between tests, so any formatting change in the dump code shows up here
 * character for character.
 */
#include "fixture.h"

#include <components/tree/componentdump.h>

#include <QtTest>

using Fixture::addChild;
using Fixture::Component;
using Hardware::AbstractComponent;

class TestComponentDump : public QObject
{
    Q_OBJECT

private slots:
    void toStringOfLeafIsEmpty();
    void toStringOfOneChild();
    void toStringOfTree();
    void subcomponentsInfo_data();
    void subcomponentsInfo();
    void fingerprintWritesEveryChildOnce();
    void inventory();
};

void TestComponentDump::toStringOfLeafIsEmpty()
{
    const Component leaf(QStringLiteral("S1"), Fixture::SYSTEM);
    // A component without children yields an empty string, not even the "|" header, so the prefix
    // never appears.
    QCOMPARE(leaf.toString(QStringLiteral(">")), QString());
}

void TestComponentDump::toStringOfOneChild()
{
    const QSharedPointer<Component> root = Fixture::makeRoot();
    addChild(root.data(), Fixture::NODE, QStringLiteral("N1"))
        ->setComponentName(QStringLiteral("main"), true);
    // The prefix starts every line, including the opening "|" and the closing line; the name set
    // to "main" is printed in quotes, and the braces hold the parent's label and id.
    QCOMPARE(root->toString(QStringLiteral(">")),
             QStringLiteral(">|\n"
                            ">|-> id: S1.N1, Node C \"main\"  {parent: SYS-9900, S1}\n"
                            ">\n"));
}

// Ports of one symbol without number come newest first, after sorting by identifier.
void TestComponentDump::toStringOfTree()
{
    const QSharedPointer<Component> root = Fixture::makeSmallTree();
    Fixture::addPort(root->getSubcomponent(QStringLiteral("S1.N1.M1")), Fixture::PORT_LD.getSymbol(),
                     QStringLiteral("P3"), false);
    // Only P2 gets a logical number, so it prints "[3]" while the other ports keep "[-1]".
    root->getSubcomponent(QStringLiteral("S1.N1.M1.P2"))->setLogicalNumber(3, nullptr);
    // The variant must be accepted for the module line to carry ", confId: 1".
    QVERIFY(root->getSubcomponent(QStringLiteral("S1.N1.M1"))->setConfigurationVariant(QStringLiteral("1")));
    // With an empty prefix each level still indents one tab deeper than its parent, and the
    // closing line of a level keeps that level's indent.
    QCOMPARE(root->toString(QString()),
             QStringLiteral("|\n"
                            "|-> id: S1.N1, Node C [-1] \"Node\"  {parent: SYS-9900, S1}\n"
                            "\t|\n"
                            "\t|-> id: S1.N1.M1, QHE-2 [-1] \"QHE\" , confId: 1 {parent: Node C, S1.N1}\n"
                            "\t\t|\n"
                            "\t\t|-> id: S1.N1.M1.P3, LD [-1] \"\"  {parent: QHE-2, S1.N1.M1}\n"
                            "\t\t|-> id: S1.N1.M1.P1, LD [-1] \"\"  {parent: QHE-2, S1.N1.M1}\n"
                            "\t\t|-> id: S1.N1.M1.P2, LS [3] \"\"  {parent: QHE-2, S1.N1.M1}\n"
                            "\t\t\n"));
}

void TestComponentDump::subcomponentsInfo_data()
{
    QTest::addColumn<QVector<int>>("parts");
    QTest::addColumn<bool>("detailed");
    QTest::addColumn<QString>("expected");
    // When no parts are requested the summary is empty even with detailed set.
    QTest::newRow("no parts") << QVector<int>{} << true << QString();
    const QString ports = QCoreApplication::translate(
        "ComponentsData::ComponentType::Part",
        ComponentsData::ComponentType::s_PartIdDescriptions.value(112).toUtf8().constData());
    const QString modules = QCoreApplication::translate(
        "ComponentsData::ComponentType::Part",
        ComponentsData::ComponentType::s_PartIdDescriptions.value(96).toUtf8().constData());
    // Without detail only the header and count are written: 3 here, from P1, P2 and the added P3.
    QTest::newRow("ports, not detailed") << QVector<int>{112} << false << ports + QStringLiteral(" (3):\n");
    // Although 112 is listed twice and first, its section appears once and after the 96 section,
    // and 48 adds no text; detailed mode groups by symbol, giving 2 x LD (P1 and P3) and 1 x LS.
    QTest::newRow("ports and modules twice, detailed")
        << QVector<int>{112, 96, 112, 48} << true
        << modules + QStringLiteral(" (1):\n\t1 x QHE-2\n") + ports +
               QStringLiteral(" (3):\n\t2 x LD\n\t1 x LS\n");
}

void TestComponentDump::subcomponentsInfo()
{
    QFETCH(QVector<int>, parts);
    QFETCH(bool, detailed);
    QFETCH(QString, expected);
    const QSharedPointer<Component> root = Fixture::makeSmallTree();
    // P3 is added for every row, which is why the port count expected is 3.
    addChild(root->getSubcomponent(QStringLiteral("S1.N1.M1")), Fixture::PORT_LD, QStringLiteral("P3"));
    QCOMPARE(AbstractComponent::getSubcomponentsInfo(root.data(), detailed, parts), expected);
}

// Two ports of one symbol and one logical number both appear.
void TestComponentDump::fingerprintWritesEveryChildOnce()
{
    using ComponentsData::ComponentType;
    const QSharedPointer<Component> root = Fixture::makeSmallTree();
    AbstractComponent* module = root->getSubcomponent(QStringLiteral("S1.N1.M1"));
    Fixture::addPort(module, Fixture::PORT_LD.getSymbol(), QStringLiteral("P3"), false);
    root->getSubcomponent(QStringLiteral("S1.N1.M1.P2"))->setLogicalNumber(3, nullptr);
    // The part name plus a space follows both START: and END:, so the same label closes the block
    // it opened.
    const QString kind = ComponentType::s_PartIdNames.value(96) + QLatin1Char(' ');
    // A module not numbered yet.
    const QString label =
        ComponentType::s_SymbolIdNames.value(Fixture::MODULE_QHE2.getSymbol()) + QStringLiteral(" [-1]");
    const QString ld = ComponentType::s_SymbolIdNames.value(Fixture::PORT_LD.getSymbol());
    const QString ls = ComponentType::s_SymbolIdNames.value(Fixture::PORT_LS.getSymbol());
    // Ports without a number carry -1.
    const QString expected = QStringLiteral("\n\tSTART:") + kind + label + QStringLiteral("\n\t") + ld +
                             QStringLiteral(" [-1]\n\t") + ld + QStringLiteral(" [-1]\n\t") + ls +
                             QStringLiteral(" [3]") + QStringLiteral("\n\tEND:") + kind + label;
    // The first argument indents each child line; the ports appear in the same order as in the
    // toString dump, LD, LD, then LS.
    QCOMPARE(module->toFingerprint(QStringLiteral("\t"), QString()), expected);
}

void TestComponentDump::inventory()
{
    const QSharedPointer<Component> root = Fixture::makeSmallTree();
    addChild(root->getSubcomponent(QStringLiteral("S1.N1.M1")), Fixture::PORT_LD, QStringLiteral("P3"));
    addChild(root.data(), Fixture::BATTERY, QStringLiteral("B1"))
        ->setComponentName(QStringLiteral("spare"), true);
    QHash<QPair<int, QString>, int> inventory;
    root->inventoryComponents(&inventory);
    // Keys pair a number with a symbol name; P1 and P3 share one key, so its count is 2.
    QCOMPARE(inventory.value(qMakePair(112, QStringLiteral("LD"))), 2);
    QCOMPARE(inventory.value(qMakePair(112, QStringLiteral("LS"))), 1);
    // A component that has a name set is counted under that name rather than its symbol.
    QCOMPARE(inventory.value(qMakePair(144, QStringLiteral("spare"))), 1);
    // Checking the size catches any extra key or any keys merged by mistake.
    QCOMPARE(inventory.size(), 5);
    QHash<ComponentsData::ComponentType, QHash<QString, int>> names;
    root->inventoryComponentsName(&names);
    // This hash groups by the full component type and then by name, and its LD count agrees with
    // the pair-keyed inventory.
    QCOMPARE(names.value(Fixture::PORT_LD).value(QStringLiteral("LD")), 2);
}

QTEST_GUILESS_MAIN(TestComponentDump)
#include "tst_componentdump.moc"
