/*
 * Checks Cable with Qt Test. It covers the maximum connection count per symbol and keeping both
 * sides in step, where each holder points back at its cable. It also covers removing holders or
 * the cable, tearing down a whole tree, loading from JSON with a deferred fix-up, stream records,
 * memento copies and the node's cable list. Most tests build a NodeWithCable, connect ends with
 * connectToFirstConnector and connectToSecondConnector, then check the cable's view and each
 * holder's getCable. The JSON tests record connector ids through a DeserializationHelper, and
 * helper.parse resolves them later, checking that each end belongs to the cable's own node.
 */
#include "fixture.h"

#include <components/hardware/cable.h>
#include <components/hardware/node.h>
#include <components/hardware/powersupply.h>
#include <components/modules/qnx.h>
#include <components/records/deserializationhelper.h>
#include <components/tree/systemfactory.h>

#include <componentsdatabase.h>

#include <QBuffer>
#include <QDataStream>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

using ComponentsData::ComponentType;
using Hardware::AbstractComponent;
using Hardware::Cable;
using Hardware::DeserializationHelper;
using Hardware::FireAlarmSystem;
using Hardware::Node;
using Hardware::PowerSupply;
using Hardware::QNX;
using Position = ComponentsData::ConnectorPositionEnum;
using Components = QVector<AbstractComponent*>;

namespace {

constexpr ComponentType::Symbol K_RAIL = 15360;
constexpr ComponentType::Symbol K_QNX = 15361;
constexpr ComponentType::Symbol K_WPO = 15362;
constexpr ComponentType::Symbol K_PS = 15363;
// getMaxConnections reports 0 for this symbol, and setCableType leaves the former maximum in place
// when switching to it.
constexpr ComponentType::Symbol K_SIG = 15364; // no connection variants
constexpr ComponentType::Symbol PS_5A = 4128;
constexpr ComponentType::Symbol QNX_WPO = 4352;

// If the parent refuses the child, null is returned and the object dies with the local shared
// pointer. Otherwise the parent's table keeps it alive.
template <class T>
T* add(AbstractComponent* parent, const QString& segment, ComponentType::Symbol symbol)
{
    const QSharedPointer<T> child(new T(parent->getKorvanId() + QLatin1Char('.') + segment, symbol, nullptr));
    return parent->addToSubcomponentTable(child) ? child.data() : nullptr;
}

// System S1 with node S1.N1 holding a cabinet S1.N1.K1 with power supply S1.N1.K1.P1, link module S1.N1.L1
// (WPO type), a plain component S1.N1.X1 without cable slots and cable S1.N1.C1 (K-PS).
struct NodeWithCable
{
    // Members are initialized in declaration order, and each one after system uses an earlier
    // member as its parent, so reordering the fields would break construction. system owns the
    // whole tree, and every raw pointer is valid only while it lives.
    NodeWithCable()
        : system(Fixture::makeSystem())
        , node(add<Node>(system.data(), QStringLiteral("N1"), 4098))
        , cabinet(Fixture::addChild(node, Fixture::CABINET, QStringLiteral("K1")))
        , supply(add<PowerSupply>(cabinet, QStringLiteral("P1"), PS_5A))
        , link(add<QNX>(node, QStringLiteral("L1"), QNX_WPO))
        , plain(Fixture::addChild(node, Fixture::PLAIN, QStringLiteral("X1")))
        , cable(add<Cable>(node, QStringLiteral("C1"), K_PS))
    {
    }

    QSharedPointer<FireAlarmSystem> system;
    Node* node;
    AbstractComponent* cabinet;
    PowerSupply* supply;
    QNX* link;
    AbstractComponent* plain;
    Cable* cable;
};

QJsonObject jsonOf(const AbstractComponent& component)
{
    QJsonObject obj;
    component.convertToJson(obj);
    return obj;
}

// Full identifiers make failed comparisons readable, and the order of the returned list is kept.
QStringList idsOf(const Components& components)
{
    QStringList ids;
    for (const AbstractComponent* component : components) {
        ids.append(component->getKorvanId());
    }
    return ids;
}

} // namespace

class TestCable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void maximumAndSplitter_data();
    void maximumAndSplitter();
    void typeWithoutVariantsKeepsTheMaximum();
    void connectedComponents_data();
    void connectedComponents();
    void disconnectingAStrangerChangesNothing();
    void disconnectEmptiesTheSlot();
    void newFirstConnectorReplacesTheFormer();
    void slotGivenToAnotherCableLeavesTheFormer();
    void removedComponentLeavesTheCable();
    void destroyedCableEmptiesTheSlots();
    void teardownInAnyHashOrder_data();
    void teardownInAnyHashOrder();
    void loadConnectsBothSides_data();
    void loadConnectsBothSides();
    void damagedReferencesAreDropped_data();
    void damagedReferencesAreDropped();
    void streamRecordKeepsTheEnds();
    void copyConnectsTheCopies();
    void nodeCables();
};

void TestCable::initTestCase()
{
    QVERIFY(ComponentsData::ComponentsDatabase::isLoaded());
}

void TestCable::maximumAndSplitter_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("splitter");
    QTest::newRow("rail cable") << K_RAIL << 2 << false;
    // Of this symbol's two variants the first applies, giving a maximum of 3 and a splitter.
    QTest::newRow("WPO cable: first of two variants") << K_WPO << 3 << true;
    QTest::newRow("supply cable") << K_PS << 2 << false;
    QTest::newRow("no variants") << K_SIG << 0 << false;
}

void TestCable::maximumAndSplitter()
{
    QFETCH(int, symbol);
    QFETCH(int, maximum);
    QFETCH(bool, splitter);
    // The factory builds the cable from Cable::PART and the row's symbol, so this also checks that
    // each symbol maps to the Cable class.
    const QScopedPointer<AbstractComponent> made(
        Hardware::SystemFactory::create(ComponentType(Cable::PART, symbol), nullptr));
    const auto* cable = dynamic_cast<Cable*>(made.data());
    QVERIFY(cable);
    QCOMPARE(cable->getMaxConnections(), maximum);
    QCOMPARE(cable->isSplitter(), splitter);
}

void TestCable::typeWithoutVariantsKeepsTheMaximum()
{
    Cable cable(QStringLiteral("C1"), K_WPO, nullptr);
    // The symbol changes, but without variants the maximum stays 3 from K_WPO. A type with
    // variants such as K_RAIL then sets its own maximum of 2.
    cable.setCableType(K_SIG);
    QCOMPARE(cable.getSymbol(), K_SIG);
    QCOMPARE(cable.getMaxConnections(), 3);
    cable.setCableType(K_RAIL);
    QCOMPARE(cable.getMaxConnections(), 2);
}

// Rows: whose view is asked for (first, second, stranger) and the identifiers expected.
void TestCable::connectedComponents_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("expected");
    // The first connector sees every second one. A second connector sees the first and the other
    // second connectors, never itself. A component not on the cable gets an empty list.
    QTest::newRow("first connector") << "S1.N1.K1.P1" << QStringList{"S1.N1.L1", "S1.N1.X1"};
    QTest::newRow("second connector") << "S1.N1.L1" << QStringList{"S1.N1.K1.P1", "S1.N1.X1"};
    QTest::newRow("other second connector") << "S1.N1.X1" << QStringList{"S1.N1.K1.P1", "S1.N1.L1"};
    QTest::newRow("stranger") << "S1.N1.K1" << QStringList();
}

void TestCable::connectedComponents()
{
    QFETCH(QString, from);
    QFETCH(QStringList, expected);
    const NodeWithCable tree;
    tree.cable->connectToFirstConnector(tree.supply, Position::POWER_SUPPLY);
    tree.cable->connectToSecondConnector(tree.link, Position::QNX_CABLE);
    tree.cable->connectToSecondConnector(tree.plain, Position::NONE);
    // The component is looked up by its full identifier in the system, so each row tests one
    // holder.
    QCOMPARE(idsOf(tree.cable->getConnectedComponents(tree.system->getSubcomponent(from))), expected);
}

void TestCable::disconnectingAStrangerChangesNothing()
{
    const NodeWithCable tree;
    tree.cable->connectToFirstConnector(tree.supply, Position::POWER_SUPPLY);
    tree.cable->connectToSecondConnector(tree.link, Position::QNX_CABLE);
    // Disconnecting a component not on the cable, or null, must leave both sides as they were.
    tree.cable->disconnectComponent(tree.plain);
    tree.cable->disconnectComponent(nullptr);
    QCOMPARE(tree.cable->getComponentOnFirstConnector(), tree.supply);
    QCOMPARE(tree.cable->getComponentsOnSecondConnector(), Components{tree.link});
    QCOMPARE(tree.link->getCable(), tree.cable);
}

void TestCable::disconnectEmptiesTheSlot()
{
    const NodeWithCable tree;
    tree.cable->connectToFirstConnector(tree.supply, Position::POWER_SUPPLY);
    // The QNX_WPO_CABLE position puts the cable in the link module's WPO slot, which
    // hasConnectedWPO reports.
    tree.cable->connectToSecondConnector(tree.link, Position::QNX_WPO_CABLE);
    QVERIFY(tree.link->hasConnectedWPO());
    tree.cable->disconnectComponent(tree.link);
    QVERIFY(!tree.link->hasConnectedWPO());
    QVERIFY(tree.cable->getComponentsOnSecondConnector().isEmpty());
    // This also clears the first end and the supply's back-pointer.
    tree.cable->disconnectAllComponents();
    QCOMPARE(tree.supply->getCable(), nullptr);
    QCOMPARE(tree.cable->getComponentOnFirstConnector(), nullptr);
}

void TestCable::newFirstConnectorReplacesTheFormer()
{
    const NodeWithCable tree;
    PowerSupply* second = add<PowerSupply>(tree.cabinet, QStringLiteral("P2"), PS_5A);
    tree.cable->connectToFirstConnector(tree.supply, Position::POWER_SUPPLY);
    // The former holder's back-pointer is cleared too, not just the cable's end.
    tree.cable->connectToFirstConnector(second, Position::POWER_SUPPLY);
    QCOMPARE(tree.cable->getComponentOnFirstConnector(), second);
    QCOMPARE(tree.supply->getCable(), nullptr);
    // A component stands on one end only.
    tree.cable->connectToSecondConnector(second, Position::POWER_SUPPLY);
    QCOMPARE(tree.cable->getComponentOnFirstConnector(), nullptr);
    QCOMPARE(tree.cable->getComponentsOnSecondConnector(), Components{second});
}

void TestCable::slotGivenToAnotherCableLeavesTheFormer()
{
    const NodeWithCable tree;
    Cable* other = add<Cable>(tree.node, QStringLiteral("C2"), K_PS);
    tree.cable->connectToFirstConnector(tree.supply, Position::POWER_SUPPLY);
    // A supply holds one cable, so the former cable loses its first end as soon as the other takes
    // the supply.
    other->connectToFirstConnector(tree.supply, Position::POWER_SUPPLY);
    QCOMPARE(tree.supply->getCable(), other);
    QCOMPARE(tree.cable->getComponentOnFirstConnector(), nullptr);
    // Removing the supply later leaves no cable pointing at it.
    tree.cabinet->uninstallSubcomponent_Task(tree.supply, false, false);
    QCOMPARE(other->getComponentOnFirstConnector(), nullptr);
    QCOMPARE(tree.cable->getComponentOnFirstConnector(), nullptr);
}

void TestCable::removedComponentLeavesTheCable()
{
    const NodeWithCable tree;
    tree.cable->connectToFirstConnector(tree.supply, Position::POWER_SUPPLY);
    tree.cable->connectToSecondConnector(tree.link, Position::QNX_CABLE);
    // The cabinet holding the supply goes with the supply; no clean-up of the cabinet touches the cable.
    tree.node->removeFromSubcomponentAndConfigurationTables(tree.cabinet, false);
    QCOMPARE(tree.cable->getComponentOnFirstConnector(), nullptr);
    QCOMPARE(tree.cable->getConnectedComponents(tree.link), Components());
    // The lost end is saved as NO_ID while the surviving second end keeps its id.
    QCOMPARE(jsonOf(*tree.cable).value(Cable::JSON_FIRST_CONNECTOR).toString(),
             ComponentsData::ComponentId::NO_ID);
    QCOMPARE(jsonOf(*tree.cable).value(Cable::JSON_SECOND_CONNECTORS).toArray(),
             QJsonArray{QStringLiteral("S1.N1.L1")});
}

void TestCable::destroyedCableEmptiesTheSlots()
{
    const NodeWithCable tree;
    tree.cable->connectToFirstConnector(tree.supply, Position::POWER_SUPPLY);
    tree.cable->connectToSecondConnector(tree.link, Position::QNX_CABLE);
    // Removing the cable from the node empties both holders' slots, so the supply's JSON also
    // writes NO_ID.
    tree.node->removeCable(tree.cable);
    QCOMPARE(tree.supply->getCable(), nullptr);
    QVERIFY(tree.link->getCables().isEmpty());
    QCOMPARE(jsonOf(*tree.supply).value(PowerSupply::JSON_CABLE_ID).toString(),
             ComponentsData::ComponentId::NO_ID);
    QVERIFY(tree.node->getAllCables().isEmpty());
}

void TestCable::teardownInAnyHashOrder_data()
{
    QTest::addColumn<int>("seed");
    for (int seed = 0; seed < 8; ++seed) {
        QTest::addRow("seed %d", seed) << seed;
    }
}

// Each row builds and tears down the same tree after setting the global QHash seed to the row's
// value, then restores it with -1.
void TestCable::teardownInAnyHashOrder()
{
    QFETCH(int, seed);
    qSetGlobalQHashSeed(seed);
    {
        NodeWithCable tree;
        tree.cable->connectToFirstConnector(tree.supply, Position::POWER_SUPPLY);
        tree.cable->connectToSecondConnector(tree.link, Position::QNX_CABLE);
        // A second cable on the link module's WPO slot gives the tree two cables sharing one
        // holder.
        Cable* wpo = add<Cable>(tree.node, QStringLiteral("C2"), K_WPO);
        wpo->connectToFirstConnector(tree.link, Position::QNX_WPO_CABLE);
        const QWeakPointer<AbstractComponent> node = tree.node->getQsp();
        // Dropping the only owner must destroy the node, which the weak pointer confirms. Links
        // between cables and holders must not keep it alive.
        tree.system.reset();
        QVERIFY(node.isNull());
    }
    qSetGlobalQHashSeed(-1);
}

// Rows: whether the holders' records come before the cable's, and whether the holders name the cable.
void TestCable::loadConnectsBothSides_data()
{
    QTest::addColumn<bool>("holdersFirst");
    QTest::addColumn<bool>("holdersNameTheCable");
    QTest::newRow("holders first") << true << true;
    QTest::newRow("cable first") << false << true;
    QTest::newRow("only the cable names its ends") << false << false;
}

void TestCable::loadConnectsBothSides()
{
    QFETCH(bool, holdersFirst);
    QFETCH(bool, holdersNameTheCable);
    const NodeWithCable tree;
    DeserializationHelper helper(tree.system.data());
    // An empty string stands for holders whose records name no cable.
    const QString cableId = holdersNameTheCable ? QStringLiteral("S1.N1.C1") : QString();
    const auto readHolders = [&]() {
        tree.supply->parseFromJson(QJsonObject{{PowerSupply::JSON_CABLE_ID, cableId}}, Version(1, 2),
                                   &helper);
        tree.link->parseFromJson(
            QJsonObject{{QNX::JSON_WPO_CABLE_ID, cableId}, {QStringLiteral("moduleNumber"), 1}},
            Version(2, 0), &helper);
    };
    if (holdersFirst) {
        readHolders();
    }
    // The cable's record only stores ids here. The helper resolves them in parse, so the record
    // order in the rows must not matter.
    tree.cable->parseFromJson(QJsonObject{{Cable::JSON_FIRST_CONNECTOR, "S1.N1.K1.P1"},
                                          {Cable::JSON_SECOND_CONNECTORS, QJsonArray{"S1.N1.L1"}}},
                              Version(1, 0), &helper);
    if (!holdersFirst) {
        readHolders();
    }
    // Before the fix-up a save writes what was read.
    QCOMPARE(jsonOf(*tree.cable).value(Cable::JSON_FIRST_CONNECTOR).toString(),
             QStringLiteral("S1.N1.K1.P1"));
    // The fix-up links both sides whichever record came first.
    QVERIFY(helper.parse(QFileInfo()));
    QCOMPARE(tree.cable->getComponentOnFirstConnector(), tree.supply);
    QCOMPARE(tree.supply->getCable(), tree.cable);
    QCOMPARE(tree.cable->getComponentsOnSecondConnector(), Components{tree.link});
    // The link module names the cable on its WPO connector; without a name the first free one is taken.
    if (holdersNameTheCable) {
        QCOMPARE(tree.link->getWpoCable(), tree.cable);
        QCOMPARE(tree.link->getCable(), nullptr);
    } else {
        QCOMPARE(tree.link->getCable(), tree.cable);
    }
    // After the fix-up the supply saves the cable's id, even in the row where its own record named
    // none.
    QCOMPARE(jsonOf(*tree.supply).value(PowerSupply::JSON_CABLE_ID).toString(), QStringLiteral("S1.N1.C1"));
}

// Rows: the cable's record and the warning its damaged end gives.
void TestCable::damagedReferencesAreDropped_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QString>("warning");
    // The first connector must resolve to a component of the cable's own node. An unknown id, a
    // same-named supply in N2, the cable itself and the node all fail and are dropped with a
    // warning.
    QTest::newRow("unknown component") << "S1.N1.Q9" << QStringList() << "no component of its node";
    QTest::newRow("component of another node") << "S1.N2.P1" << QStringList() << "no component of its node";
    QTest::newRow("the cable itself") << "S1.N1.C1" << QStringList() << "no component of its node";
    QTest::newRow("the node") << "S1.N1" << QStringList() << "no component of its node";
    // The first end is valid here. The second record repeats it and is dropped, because one
    // component cannot stand on both ends.
    QTest::newRow("first connector again as second")
        << "S1.N1.K1.P1" << QStringList{"S1.N1.K1.P1"} << "was not read for this cable";
}

void TestCable::damagedReferencesAreDropped()
{
    QFETCH(QString, first);
    QFETCH(QStringList, second);
    QFETCH(QString, warning);
    const NodeWithCable tree;
    // The fix-up takes each end once, even from a damaged record list.
    Node* other = add<Node>(tree.system.data(), QStringLiteral("N2"), 4098);
    // N2 holds a P1, so "S1.N2.P1" exists in the system but under another node.
    add<PowerSupply>(other, QStringLiteral("P1"), PS_5A);
    DeserializationHelper helper(tree.system.data());
    tree.cable->parseFromJson(QJsonObject{{Cable::JSON_FIRST_CONNECTOR, first}}, Version(1, 0), &helper);
    for (const QString& id : second) {
        // Appending to the helper directly adds a second-connector record that parseFromJson would
        // not produce.
        helper.append(tree.cable, Hardware::FieldCableSecondConnectors, id);
    }
    // QTest fails the test if an ignored message is never emitted, so these also check that both
    // messages appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("were not applied")));
    QVERIFY(helper.parse(QFileInfo()));
    QCOMPARE(tree.cable->getComponentOnFirstConnector(), second.isEmpty() ? nullptr : tree.supply);
    QVERIFY(tree.cable->getComponentsOnSecondConnector().isEmpty());
}

void TestCable::streamRecordKeepsTheEnds()
{
    const NodeWithCable tree;
    tree.cable->connectToFirstConnector(tree.supply, Position::POWER_SUPPLY);
    tree.cable->connectToSecondConnector(tree.link, Position::QNX_CABLE);
    tree.cable->connectToSecondConnector(tree.plain, Position::NONE);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        tree.cable->serialize(out);
    }
    Cable read(QStringLiteral("S1.N1.C1"), K_PS, nullptr);
    QDataStream in(bytes);
    read.deserialize(in, Version(1, 0));
    QCOMPARE(in.status(), QDataStream::Ok);
    // Equal JSON shows the read cable holds the same end ids as the written one.
    QCOMPARE(jsonOf(read), jsonOf(*tree.cable));

    // A count beyond the bytes left is refused.
    QByteArray damaged;
    {
        QDataStream out(&damaged, QIODevice::WriteOnly);
        // The count claims far more second connectors than the bytes hold, and no entries follow.
        out << QStringLiteral("S1.N1.K1.P1") << qint32(1000000);
    }
    QDataStream bad(damaged);
    Cable refused(QStringLiteral("S1.N1.C2"), K_PS, nullptr);
    refused.deserialize(bad, Version(1, 0));
    // The stream must report the error, and no partial list may be kept.
    QVERIFY(bad.status() != QDataStream::Ok);
    QVERIFY(jsonOf(refused).value(Cable::JSON_SECOND_CONNECTORS).toArray().isEmpty());
}

void TestCable::copyConnectsTheCopies()
{
    const NodeWithCable tree;
    tree.cable->connectToFirstConnector(tree.supply, Position::POWER_SUPPLY);
    tree.cable->connectToSecondConnector(tree.link, Position::QNX_WPO_CABLE);
    QSharedPointer<AbstractComponent> copy;
    // Copying takes two steps. createMemento builds the copied tree into copy, and
    // createMementoSecondStep then reconnects cross-references among the copies using the
    // original.
    static_cast<FireAlarmSystem*>(tree.system->createMemento(&copy, nullptr, nullptr))
        ->createMementoSecondStep(*tree.system, nullptr);
    auto* cable = dynamic_cast<Cable*>(copy->getSubcomponent(QStringLiteral("S1.N1.C1")));
    auto* supply = dynamic_cast<PowerSupply*>(copy->getSubcomponent(QStringLiteral("S1.N1.K1.P1")));
    auto* link = dynamic_cast<QNX*>(copy->getSubcomponent(QStringLiteral("S1.N1.L1")));
    QVERIFY(cable && supply && link);
    QVERIFY(cable != tree.cable);
    // Each copied end points at the copied holder, and each holder's back-pointer points at the
    // copied cable.
    QCOMPARE(cable->getComponentOnFirstConnector(), supply);
    QCOMPARE(supply->getCable(), cable);
    QCOMPARE(link->getWpoCable(), cable);
    // The original keeps its own connections.
    QCOMPARE(tree.supply->getCable(), tree.cable);
    QCOMPARE(tree.cable->getComponentOnFirstConnector(), tree.supply);
}

void TestCable::nodeCables()
{
    const NodeWithCable tree;
    const QSharedPointer<Cable> added(new Cable(QStringLiteral("T1"), K_RAIL, nullptr));
    Hardware::ExecutionStatus status;
    // addCable sets the node as the cable's parent.
    QVERIFY(tree.node->addCable(added, &status));
    QCOMPARE(added->getParentComponent(), tree.node);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("already stands in a tree")));
    // The cable already stands in a tree, so a second add is refused with a warning, leaving C1
    // and T1 as the node's only cables.
    QVERIFY(!tree.node->addCable(added, &status));
    QCOMPARE(tree.node->getAllCables().size(), 2);
    tree.cable->connectToFirstConnector(tree.supply, Position::POWER_SUPPLY);
    tree.cable->connectToSecondConnector(tree.link, Position::QNX_CABLE);
    const QString text = tree.node->cableToString();
    // QVERIFY2 prints the whole text if any expected part is missing.
    QVERIFY2(text.contains(QStringLiteral("S1.N1.C1")) && text.contains(tree.supply->getExComponentName()) &&
                 text.contains(tree.link->getExComponentName()),
             qPrintable(text));
    // A link module taken off the node leaves its cables.
    tree.node->removeQNX(tree.link);
    QVERIFY(tree.cable->getComponentsOnSecondConnector().isEmpty());
    QCOMPARE(tree.link->getCable(), nullptr);
}

QTEST_GUILESS_MAIN(TestCable)
#include "tst_cable.moc"
