/*
 * Qt Test cases for Node: logical numbering through the system registry, east and west neighbours
 * joined by link modules, validation of the node ring or bus and of the cabling inside a node,
 * sorting, copying, JSON and stream round trips. The helpers in the anonymous namespace start from
 * a system made by Fixture::makeSystem, add nodes and link modules as subcomponents and join nodes
 * side to side. Every test builds its own system, so tests share no state. A node has to be added
 * to a system before setLogicalNumber is called, because numbering goes through the system's
 * configuration; withoutRegistryNothingChanges shows that a node outside a system keeps -1.
 */
#include "fixture.h"

#include <cable.h>
#include <componentssort.h>
#include <firealarmsystem.h>
#include <node.h>
#include <operatorpanel.h>
#include <powersupply.h>
#include <qnx.h>
#include <systemconfig.h>

#include <QDataStream>
#include <QJsonObject>
#include <QtTest>

using Hardware::AbstractComponent;
using Hardware::Cable;
using Hardware::FireAlarmSystem;
using Hardware::Node;
using Hardware::OperatorPanel;
using Hardware::PowerSupply;
using Hardware::QNX;
using Hardware::SystemConfig;

namespace {

using SystemQsp = QSharedPointer<FireAlarmSystem>;
using Links = QVector<QPair<int, int>>;

// The two link types differ only in their symbol; neighbours uses the second one to check that
// joining a side again retypes its link modules.
const ComponentsData::ComponentType LINK_TYPE(160, 4353);
const ComponentsData::ComponentType WPO_LINK_TYPE(160, 4352);

// A node with the identifier S1.N<index> below system, numbered from the registry (wish 0: unnumbered).
Node* addNode(FireAlarmSystem* system, int index, int wish = -1)
{
    // The index only names the node. The number comes from wish: the default -1 asks for any free
    // number (the "any number" rows of numbering_data get 1 in an empty system), and 0 skips
    // setLogicalNumber, so the node stays at -1.
    const QSharedPointer<Node> node(new Node(QStringLiteral("S1.N%1").arg(index), 4098, nullptr));
    // Returns nullptr when the system refuses the child; the callers dereference the result
    // without checking it, so every use here expects success.
    if (!system->addToSubcomponentTable(node)) {
        return nullptr;
    }
    if (wish != 0) {
        node->setLogicalNumber(wish, nullptr);
    }
    return node.data();
}

// The link module's identifier is the node's identifier plus the segment, e.g. node S1.N1 and
// segment E2 give S1.N1.E2.
QNX* addLink(Node* node, const QString& segment, const ComponentsData::ComponentType& type = LINK_TYPE)
{
    const QSharedPointer<QNX> link(
        new QNX(node->getKorvanId() + QLatin1Char('.') + segment, type.getSymbol(), nullptr));
    return node->addToSubcomponentTable(link) ? link.data() : nullptr;
}

// Cables by the segment of their first end and the segments of their second ends.
using Wiring = QVector<QPair<QString, QStringList>>;

// Same shape as addLink, for supplies, panels and cables; it returns nullptr if the parent refuses
// the child.
template <class T>
T* addEquipment(AbstractComponent* parent, const QString& segment,
                ComponentsData::ComponentType::Symbol symbol)
{
    const QSharedPointer<T> child(new T(parent->getKorvanId() + QLatin1Char('.') + segment, symbol, nullptr));
    return parent->addToSubcomponentTable(child) ? child.data() : nullptr;
}

// Supplies P1.. in cabinet K1, panels O1.. and (with westLink) a west link module W1 towards a second
// node, and the cables of wiring (C1..) below node.
void buildEquipment(Node* node, int supplies, int panels, bool westLink, const Wiring& wiring)
{
    // Supplies sit in cabinet K1, while panels, the west link and the cables hang directly below
    // the node; bySegment maps P1, O1, W1 to their components so that wiring can name ends by
    // segment.
    AbstractComponent* cabinet = Fixture::addChild(node, Fixture::CABINET, QStringLiteral("K1"));
    QHash<QString, AbstractComponent*> bySegment;
    for (int i = 1; i <= supplies; ++i) {
        bySegment.insert(QStringLiteral("P%1").arg(i),
                         addEquipment<PowerSupply>(cabinet, QStringLiteral("P%1").arg(i), 4128));
    }
    for (int i = 1; i <= panels; ++i) {
        bySegment.insert(QStringLiteral("O%1").arg(i),
                         addEquipment<OperatorPanel>(node, QStringLiteral("O%1").arg(i), 4192));
    }
    if (westLink) {
        // The cast expects the node to be installed directly below a FireAlarmSystem, as
        // validateComponentsConnections does before calling this.
        auto* system = dynamic_cast<FireAlarmSystem*>(node->getParentComponent());
        // The neighbour exists only so that W1 has a node to lead to; it gets the next free
        // number.
        Node* neighbour = addNode(system, 2);
        QNX* link = addLink(node, QStringLiteral("W1"));
        node->setWestNode(neighbour, LINK_TYPE, {link});
        bySegment.insert(QStringLiteral("W1"), link);
    }
    int index = 0;
    for (const auto& entry : wiring) {
        // Cables are named C1, C2, ... in wiring order, one per entry.
        auto* cable = addEquipment<Cable>(node, QStringLiteral("C%1").arg(++index), 15362);
        // value returns nullptr for a segment that was never built, so a row may only name
        // segments its own counts create.
        AbstractComponent* first = bySegment.value(entry.first);
        // Each end takes its first free connector.
        cable->connectToFirstConnector(first, first->getFreeConnectorsPosition().value(0));
        // One cable may have several second ends: {"P1", {"O1", "W1"}} wires P1 to both O1 and W1.
        for (const QString& segment : entry.second) {
            AbstractComponent* second = bySegment.value(segment);
            cable->connectToSecondConnector(second, second->getFreeConnectorsPosition().value(0));
        }
    }
}

// Joins a's east side to b's west side.
void join(Node* a, Node* b)
{
    // Each link segment carries the other node's number, so both nodes must already be numbered:
    // joining 1 to 2 gives S1.N1.E2 and S1.N2.W1.
    QNX* east = addLink(a, QStringLiteral("E%1").arg(b->getLogicalNumber()));
    QNX* west = addLink(b, QStringLiteral("W%1").arg(a->getLogicalNumber()));
    // Both sides are set, and each side gets only the link module of its own node.
    a->setEastNode(b, LINK_TYPE, {east});
    b->setWestNode(a, LINK_TYPE, {west});
}

// Nodes 1 .. count joined as pairs (from, to) say.
QVector<Node*> addJoinedNodes(FireAlarmSystem* system, int count, const Links& joins)
{
    // In an empty system nodes[i] gets number i + 1, so joins use zero-based indexes: {0, 1} joins
    // number 1's east side to number 2's west side.
    QVector<Node*> nodes;
    for (int i = 1; i <= count; ++i) {
        nodes.append(addNode(system, i));
    }
    for (const auto& pair : joins) {
        // An index at or above count is out of range of nodes.
        join(nodes[pair.first], nodes[pair.second]);
    }
    return nodes;
}

} // namespace

// Each private slot is one test; the slots ending in _data supply the rows for the slot of the
// same name.
class tst_Node : public QObject
{
    Q_OBJECT

private slots:
    void validateComponentsConnections_data();
    void validateComponentsConnections();
    void connectedCabinetsPath();
    void numbering_data();
    void numbering();
    void noFreeNumberKeepsTheNumber();
    void withoutRegistryNothingChanges();
    void names();
    void validateNodesDesign_data();
    void validateNodesDesign();
    void sortsByConnection();
    void neighbours();
    void freeNodes();
    void deletedLinkModuleLeavesItsSide();
    void deletedNodeIsNoNeighbour();
    void copyPointsAtItsOwnLinks();
    void recordsRoundTrip();
    void mayOccurInConfiguration();
};

void tst_Node::numbering_data()
{
    // taken lists numbers already held by other nodes, wish is the number asked for, and expected
    // is what the node ends up with.
    QTest::addColumn<QVector<int>>("taken");
    QTest::addColumn<int>("wish");
    QTest::addColumn<int>("expected");
    QTest::newRow("any number, none taken") << QVector<int>() << -1 << 1;
    QTest::newRow("any number, 1 and 2 taken") << QVector<int>{1, 2} << -1 << 3;
    QTest::newRow("wish 5, free") << QVector<int>{1} << 5 << 5;
    // A taken wish moves upward to the next free number: 5 is taken, so the node gets 6.
    QTest::newRow("wish 5, taken") << QVector<int>{5} << 5 << 6;
    // Above the top of the range the search starts again from the bottom: 99 and 1 are taken, so
    // the node gets 2.
    QTest::newRow("wish 99, taken") << QVector<int>{1, 99} << 99 << 2;
    // A wish above the range (numbers run up to 99, see noFreeNumberKeepsTheNumber) falls back to
    // the lowest free number, 4 here.
    QTest::newRow("wish 120, above the range") << QVector<int>{1, 2, 3} << 120 << 4;
}

void tst_Node::numbering()
{
    QFETCH(QVector<int>, taken);
    QFETCH(int, wish);
    const SystemQsp system = Fixture::makeSystem();
    int index = 1;
    // Each taken number must be granted exactly as asked, otherwise the row would start from a
    // different set of taken numbers.
    for (int number : taken) {
        QCOMPARE(addNode(system.data(), index++, number)->getLogicalNumber(), number);
    }
    Node* node = addNode(system.data(), index, 0);
    QCOMPARE(node->getLogicalNumber(), -1);
    node->setLogicalNumber(wish, nullptr);
    QTEST(node->getLogicalNumber(), "expected");
    // The registry maps the granted number back to this node.
    QCOMPARE(system->getSystemConfig()->getNode(node->getLogicalNumber()), node);
    // Asking for the number it has changes nothing.
    const int number = node->getLogicalNumber();
    node->setLogicalNumber(number, nullptr);
    QCOMPARE(node->getLogicalNumber(), number);
    QCOMPARE(system->getSystemConfig()->getNode(number), node);
}

void tst_Node::noFreeNumberKeepsTheNumber()
{
    const SystemQsp system = Fixture::makeSystem();
    SystemConfig* config = system->getSystemConfig();
    Node* node = addNode(system.data(), 1, 7);
    // Nodes 2 .. 99 each take the lowest free number, so together with node 7 all 99 numbers are
    // used; i + 1 only names them.
    for (int i = 2; i <= 99; ++i) {
        addNode(system.data(), i + 1);
    }
    // With every number used, the lookup from 1 reports -1.
    QCOMPARE(config->getFreeNodeNumber(1), -1);
    // The expected warning must be registered before the call; QTest then also fails the test if
    // the warning never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No node number is free"));
    node->setLogicalNumber(50, nullptr);
    // When no number is free, the node keeps its old number and the registry entry for it.
    QCOMPARE(node->getLogicalNumber(), 7);
    QCOMPARE(config->getNode(7), node);
}

void tst_Node::withoutRegistryNothingChanges()
{
    // This node is never added to a system, so it has no configuration to number it from.
    const QSharedPointer<Node> node(new Node(QStringLiteral("N1"), 4098, nullptr));
    QTest::ignoreMessage(QtCriticalMsg, "SystemConfig is NULL");
    node->setLogicalNumber(3, nullptr);
    QCOMPARE(node->getLogicalNumber(), -1);
}

void tst_Node::names()
{
    const SystemQsp system = Fixture::makeSystem();
    Node* node = addNode(system.data(), 1, 3);
    QCOMPARE(node->getComponentName(), QStringLiteral("Node"));
    // The extended name appends the logical number in brackets.
    QCOMPARE(node->getExComponentName(), QStringLiteral("Node [3]"));
    QNX* link = addLink(node, QStringLiteral("E1"));
    // A link module that leads nowhere is named only by its type's symbol text; once it leads to a
    // node, that node's extended name is appended after " <--> ".
    QCOMPARE(link->getExComponentName(), LINK_TYPE.getSymbolText());
    Node* other = addNode(system.data(), 2, 4);
    link->setConnectedNode(other);
    QCOMPARE(link->getExComponentName(), LINK_TYPE.getSymbolText() + QStringLiteral(" <--> Node [4]"));
}

void tst_Node::validateNodesDesign_data()
{
    // count nodes are joined as joins says; bus is cast to SystemBusConfiguration, and the rows
    // use 2 for a bus and 1 for a ring, as their names say.
    QTest::addColumn<int>("count");
    QTest::addColumn<Links>("joins");
    QTest::addColumn<int>("bus");
    QTest::addColumn<bool>("valid");
    const Links line{{0, 1}, {1, 2}};
    const Links ring{{0, 1}, {1, 2}, {2, 0}};
    // One node is valid without any join.
    QTest::newRow("one node") << 1 << Links() << 1 << true;
    QTest::newRow("three in a bus, bus") << 3 << line << 2 << true;
    // An open line of three is refused as a ring, and a closed ring is refused as a bus.
    QTest::newRow("three in a bus, ring") << 3 << line << 1 << false;
    QTest::newRow("three in a ring, ring") << 3 << ring << 1 << true;
    QTest::newRow("three in a ring, bus") << 3 << ring << 2 << false;
    // Two nodes with no join do not form a bus.
    QTest::newRow("two unjoined, bus") << 2 << Links() << 2 << false;
}

void tst_Node::validateNodesDesign()
{
    QFETCH(int, count);
    QFETCH(Links, joins);
    QFETCH(int, bus);
    const SystemQsp system = Fixture::makeSystem();
    system->getSystemConfig()->setBusConfiguration(static_cast<Hardware::SystemBusConfiguration>(bus));
    addJoinedNodes(system.data(), count, joins);
    QTEST(system->validateNodesDesign(), "valid");
}

void tst_Node::sortsByConnection()
{
    const SystemQsp system = Fixture::makeSystem();
    system->getSystemConfig()->setBusConfiguration(Hardware::BusLine);
    // Numbers 1, 2, 3 joined as 3 - 1 - 2.
    const QVector<Node*> nodes = addJoinedNodes(system.data(), 3, {{2, 0}, {0, 1}});
    const QList<AbstractComponent*> sorted =
        system->getAllNodes(Hardware::ComponentsSort(Hardware::ComponentsSort::ByConnection));
    QList<int> numbers;
    for (const AbstractComponent* node : sorted) {
        numbers.append(node->getLogicalNumber());
    }
    QCOMPARE(numbers, (QList<int>{3, 1, 2}));
}

void tst_Node::neighbours()
{
    const SystemQsp system = Fixture::makeSystem();
    const QVector<Node*> nodes = addJoinedNodes(system.data(), 2, {{0, 1}});
    QCOMPARE(nodes[0]->eastNode(), nodes[1]);
    QCOMPARE(nodes[0]->westNode(), nullptr);
    QCOMPARE(nodes[1]->westNode(), nodes[0]);
    QNX* east = nodes[0]->getEastQnxList().value(0);
    QVERIFY(east);
    // The link module records its side in its position parameters; the east one has EAST_SIDE set
    // to true.
    QCOMPARE(east->getPosition().getParamValue(Node::EAST_SIDE).toBool(), true);
    QCOMPARE(nodes[0]->getQnxType(Node::EAST_SIDE), LINK_TYPE);
    // A side without link modules, and any side value other than east or west (3 here), reports
    // the type (0, 4096).
    QCOMPARE(nodes[0]->getQnxType(Node::WEST_SIDE), ComponentsData::ComponentType(0, 4096));
    QCOMPARE(nodes[0]->getQnxType(3), ComponentsData::ComponentType(0, 4096));
    QCOMPARE(nodes[0]->getQnxTypeConnectedTo(nodes[1]), LINK_TYPE.getSymbol());
    // For a node that is not a neighbour, the symbol 4096 is returned.
    QCOMPARE(nodes[1]->getQnxTypeConnectedTo(nodes[1]), 4096);

    // Joining again with another type retypes every link of the side.
    nodes[0]->setEastNode(nodes[1], WPO_LINK_TYPE, {});
    QCOMPARE(east->getComponentType(), WPO_LINK_TYPE);
    // A link module of another node never stands on this node's side.
    QNX* foreign = addLink(nodes[1], QStringLiteral("X"));
    // foreign belongs to nodes[1], so it is dropped, and the side keeps only its own module east.
    nodes[0]->setEastNode(nodes[1], LINK_TYPE, {foreign});
    QCOMPARE(nodes[0]->getEastQnxList(), QVector<QNX*>{east});
    // A null node empties the side.
    nodes[0]->setEastNode(nullptr, LINK_TYPE, {});
    QVERIFY(nodes[0]->getEastQnxList().isEmpty());
    QCOMPARE(nodes[0]->eastNode(), nullptr);
}

void tst_Node::freeNodes()
{
    const SystemQsp system = Fixture::makeSystem();
    Node* only = addNode(system.data(), 1);
    // With no other node, the only choice is "none": an empty name and a null node.
    Node::FreeNodes choices = only->getFreeNodes(false);
    QCOMPARE(choices.size(), 1);
    QCOMPARE(choices.first().second, nullptr);
    QVERIFY(choices.first().first.isEmpty());

    // 1 -> 2 joined; 3 free. For node 1's east side: 2 (present), none, 3.
    const QVector<Node*> more{only, addNode(system.data(), 2), addNode(system.data(), 3)};
    join(more[0], more[1]);
    // The choices for node 1's east side are ordered: the current neighbour first, then "none",
    // then the free nodes.
    choices = more[0]->getFreeNodes(false);
    QCOMPARE(choices.size(), 3);
    QCOMPARE(choices[0].second, more[1]);
    QCOMPARE(choices[1].second, nullptr);
    QCOMPARE(choices[2].second, more[2]);
    // For node 3's east side node 2 is not free (its west side leads to 1), node 1 is.
    choices = more[2]->getFreeNodes(false);
    QCOMPARE(choices.size(), 2);
    QCOMPARE(choices[1].second, more[0]);
}

void tst_Node::deletedLinkModuleLeavesItsSide()
{
    const SystemQsp system = Fixture::makeSystem();
    const QVector<Node*> nodes = addJoinedNodes(system.data(), 2, {{0, 1}});
    QNX* east = nodes[0]->getEastQnxList().value(0);
    // Removing the east link module clears the side, the neighbour pointer and the east array in
    // JSON.
    nodes[0]->uninstallSubcomponent_Task(east, false, false);
    QVERIFY(nodes[0]->getEastQnxList().isEmpty());
    QCOMPARE(nodes[0]->eastNode(), nullptr);
    QJsonObject obj;
    nodes[0]->convertToJson(obj);
    QVERIFY(obj.value(Node::JSON_EAST_NODE_QNX).toArray().isEmpty());
}

void tst_Node::deletedNodeIsNoNeighbour()
{
    const SystemQsp system = Fixture::makeSystem();
    const QVector<Node*> nodes = addJoinedNodes(system.data(), 2, {{0, 1}});
    QNX* east = nodes[0]->getEastQnxList().value(0);
    // Removing node 2 from the system clears the pointer held by node 1's link module and frees
    // number 2 in the registry.
    system->uninstallSubcomponent_Task(nodes[1], false, false);
    QCOMPARE(east->getConnectedNode(), nullptr);
    QCOMPARE(nodes[0]->eastNode(), nullptr);
    QCOMPARE(system->getSystemConfig()->getNode(2), nullptr);
}

void tst_Node::copyPointsAtItsOwnLinks()
{
    const SystemQsp system = Fixture::makeSystem();
    addJoinedNodes(system.data(), 3, {{0, 1}, {1, 2}, {2, 0}});
    QSharedPointer<AbstractComponent> copyQsp;
    // Copying takes two steps: createMemento builds the copy, owned by copyQsp, and
    // createMementoSecondStep is then called with the original.
    auto* copy = static_cast<FireAlarmSystem*>(system->createMemento(&copyQsp, nullptr, nullptr));
    copy->createMementoSecondStep(*system, nullptr);
    const auto copies =
        copy->getAllNodes(Hardware::ComponentsSort(Hardware::ComponentsSort::ByLogicalNumber));
    QCOMPARE(copies.size(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* node = dynamic_cast<Node*>(copies[i]);
        QVERIFY(node);
        QCOMPARE(node->getLogicalNumber(), i + 1);
        // In the ring 1 -> 2 -> 3 -> 1, copy i has copy (i + 1) % 3 to its east and (i + 2) % 3,
        // the previous one, to its west; the neighbours must be copies, not originals.
        QCOMPARE(node->eastNode(), copies[(i + 1) % 3]);
        QCOMPARE(node->westNode(), copies[(i + 2) % 3]);
        for (QNX* link : node->getEastQnxList() + node->getWestQnxList()) {
            // Every link module of a copy must belong to that copy.
            QCOMPARE(link->getParentComponent(), node);
        }
    }
    QVERIFY(copy->validateNodesDesign());
}

void tst_Node::recordsRoundTrip()
{
    const SystemQsp system = Fixture::makeSystem();
    const QVector<Node*> nodes = addJoinedNodes(system.data(), 2, {{0, 1}});
    Hardware::NodeProperties properties;
    // Building method 3 is written to JSON as the text "Cabinets in a column", as checked below.
    properties.setBuildingMethod(3);
    nodes[0]->setNodeProperties(properties);
    QJsonObject obj;
    nodes[0]->convertToJson(obj);
    QCOMPARE(obj.value(Node::JSON_NODE_NUMBER).toInt(), 1);
    QCOMPARE(obj.value(Node::JSON_EAST_NODE_QNX).toArray().size(), 1);
    QCOMPARE(obj.value(Node::JSON_NODE_PROP)
                 .toObject()
                 .value("buildingMethod")
                 .toObject()
                 .value("NodeBuildingMethod"),
             QJsonValue("Cabinets in a column"));

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        nodes[0]->serialize(out);
    }
    // The reading node is not in any system; only its node properties are compared.
    Node read(QStringLiteral("S9.N1"), 4098, nullptr);
    QDataStream in(bytes);
    read.deserialize(in, Version(1, 0));
    QCOMPARE(in.status(), QDataStream::Ok);
    // atEnd checks that deserialize reads exactly what serialize wrote, no more and no less.
    QVERIFY(in.atEnd());
    QVERIFY(read.getNodeProperties() == properties);
}

void tst_Node::mayOccurInConfiguration()
{
    const Node node(QStringLiteral("N1"), 4098, nullptr);
    // Parts 96, 64, 128 and 240 may occur below a node; 48, 80, 112 and 144 never may.
    for (int part : {96, 64, 128, 240}) {
        QVERIFY(
            node.componentMayOccurInConfigurationInSomeSituations(ComponentsData::ComponentType(part, 1)));
    }
    for (int part : {48, 80, 112, 144}) {
        QVERIFY(
            !node.componentMayOccurInConfigurationInSomeSituations(ComponentsData::ComponentType(part, 1)));
    }
}

// Rows: the node's symbol, its supplies, panels and west link, the cables (first end -> second ends, by
// segment), and whether the node's equipment is wired into one chain.
void tst_Node::validateComponentsConnections_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("supplies");
    QTest::addColumn<int>("panels");
    QTest::addColumn<bool>("westLink");
    QTest::addColumn<Wiring>("cables");
    QTest::addColumn<bool>("valid");
    // A supply on its own is a complete chain, while panels with no supply are not valid.
    QTest::newRow("one supply alone") << 4098 << 1 << 0 << false << Wiring() << true;
    QTest::newRow("no supply") << 4098 << 0 << 1 << false << Wiring() << false;
    // Symbol 12289 is valid even without any supply.
    QTest::newRow("node type that is always valid") << 12289 << 0 << 1 << false << Wiring() << true;
    QTest::newRow("supply cabled to a panel") << 4098 << 1 << 1 << false << Wiring{{"P1", {"O1"}}} << true;
    QTest::newRow("second panel not cabled") << 4098 << 1 << 2 << false << Wiring{{"P1", {"O1"}}} << false;
    QTest::newRow("second panel fed by the first")
        << 4098 << 1 << 2 << false << Wiring{{"P1", {"O1"}}, {"O1", {"O2"}}} << true;
    // A cable whose first end is a panel that no cable from a supply reaches breaks the chain even
    // though O2 is cabled.
    QTest::newRow("chain broken: cable fed by a panel nothing reaches")
        << 4098 << 1 << 2 << false << Wiring{{"O1", {"O2"}}} << false;
    QTest::newRow("second supply without cable")
        << 4098 << 2 << 1 << false << Wiring{{"P1", {"O1"}}} << false;
    // The west link counts as equipment and has to be reached from the supply like the panels.
    QTest::newRow("west link reached") << 4098 << 1 << 1 << true << Wiring{{"P1", {"O1", "W1"}}} << true;
    QTest::newRow("west link not reached") << 4098 << 1 << 1 << true << Wiring{{"P1", {"O1"}}} << false;
    // A cable leading back to an already reached panel does not make the chain invalid.
    QTest::newRow("cables in a ring")
        << 4098 << 1 << 2 << false << Wiring{{"P1", {"O1"}}, {"O1", {"O2"}}, {"O2", {"O1"}}} << true;
}

void tst_Node::validateComponentsConnections()
{
    QFETCH(int, symbol);
    QFETCH(int, supplies);
    QFETCH(int, panels);
    QFETCH(bool, westLink);
    QFETCH(Wiring, cables);
    QFETCH(bool, valid);
    const SystemQsp system = Fixture::makeSystem();
    // The node is added directly, without a number, so that the row's symbol can be used; only its
    // equipment is checked.
    const QSharedPointer<Node> node(new Node(QStringLiteral("S1.N1"), symbol, nullptr));
    QVERIFY(system->addToSubcomponentTable(node));
    buildEquipment(node.data(), supplies, panels, westLink, cables);
    QCOMPARE(node->validateComponentsConnections(), valid);
}

void tst_Node::connectedCabinetsPath()
{
    const SystemQsp system = Fixture::makeSystem();
    Node* node = addNode(system.data(), 1);
    AbstractComponent* supplyCabinet = Fixture::addChild(node, Fixture::CABINET, QStringLiteral("K1"));
    AbstractComponent* panelCabinet = Fixture::addChild(node, Fixture::CABINET, QStringLiteral("K2"));
    auto* supply = addEquipment<PowerSupply>(supplyCabinet, QStringLiteral("P1"), 4128);
    auto* panel = addEquipment<OperatorPanel>(panelCabinet, QStringLiteral("O1"), 4194);
    auto* cable = addEquipment<Cable>(node, QStringLiteral("C1"), 15362);
    // The cable joins the supply in K1 to the panel in K2, so K2 follows K1 in the path.
    cable->connectToFirstConnector(supply, ComponentsData::ConnectorPositionEnum::POWER_SUPPLY);
    cable->connectToSecondConnector(panel, ComponentsData::ConnectorPositionEnum::OPERATOR_PANEL_TOP);
    // Remote panel cabinets follow, ordered by the number of the panel each holds.
    const ComponentsData::ComponentType remoteCabinet(48, Node::WPO_CABINET_SYMBOL);
    AbstractComponent* second = Fixture::addChild(node, remoteCabinet, QStringLiteral("R1"));
    // R2 holds panel 2 and R1 panel 3, so R2 comes before R1 in the path although it was added
    // after it.
    AbstractComponent* first = Fixture::addChild(node, remoteCabinet, QStringLiteral("R2"));
    addEquipment<OperatorPanel>(second, QStringLiteral("O2"), 4192)->setLogicalNumber(3, nullptr);
    addEquipment<OperatorPanel>(first, QStringLiteral("O3"), 4192)->setLogicalNumber(2, nullptr);
    QCOMPARE(node->getConnectedCabinetsPath(),
             (QVector<AbstractComponent*>{supplyCabinet, panelCabinet, first, second}));
}

// QTEST_GUILESS_MAIN runs the tests without a GUI; the generated moc file is included because the
// test class with Q_OBJECT is declared in this file.
QTEST_GUILESS_MAIN(tst_Node)
#include "tst_node.moc"
