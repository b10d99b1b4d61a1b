/*
 * Qt Test cases for Node, each built on its own FireAlarmSystem from Fixture::makeSystem, so no
 * state is shared between cases. They cover logical numbering against the system's registry and
 * east/west joins through QNX link modules, checked against the bus configuration. They also cover
 * the wiring check of supplies, panels and link modules, JSON and stream records (damaged streams
 * included), memento copies, and the cabinet grid with the cells it offers. The
 * anonymous-namespace helpers register nodes, add link modules, join sides and lay out equipment
 * and cabinets for the cases. Data-driven cases pair a *_data slot, whose rows QFETCH and QTEST
 * read, with the slot of the same name.
 */
#include "fixture.h"

#include <components/hardware/cabinet.h>
#include <components/hardware/cable.h>
#include <components/hardware/node.h>
#include <components/hardware/operatorpanel.h>
#include <components/hardware/powersupply.h>
#include <components/modules/qnx.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/tree/componentssort.h>

#include <QDataStream>
#include <QJsonObject>
#include <QtTest>

using Hardware::AbstractComponent;
using Hardware::Cabinet;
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

// Link module type used for every join here; WPO_LINK_TYPE differs only in its symbol and serves
// to check that a second join retypes the existing modules.
const ComponentsData::ComponentType LINK_TYPE(160, 4353);
const ComponentsData::ComponentType WPO_LINK_TYPE(160, 4352);

// A node with the identifier S1.N<index> below system, numbered from the registry (wish 0: unnumbered).
Node* addNode(FireAlarmSystem* system, int index, int wish = -1)
{
    // The identifier comes from index, not from the logical number; the number comes from wish,
    // where -1 asks for any free number, as the "any number" numbering rows show.
    const QSharedPointer<Node> node(new Node(QStringLiteral("S1.N%1").arg(index), 4098, nullptr));
    // Registration comes before numbering because setLogicalNumber needs the system's config; a
    // node outside a system keeps -1 (see withoutRegistryNothingChanges). Returns nullptr when the
    // system refuses the node.
    if (!system->addToSubcomponentTable(node)) {
        return nullptr;
    }
    // With wish 0 the node stays unnumbered and reports -1, which numbering needs in order to test
    // setLogicalNumber from a clean start.
    if (wish != 0) {
        node->setLogicalNumber(wish, nullptr);
    }
    return node.data();
}

// The link's identifier is the node's identifier plus '.' plus segment: S1.N1 with E2 gives
// S1.N1.E2. Returns nullptr if the node refuses the child.
QNX* addLink(Node* node, const QString& segment, const ComponentsData::ComponentType& type = LINK_TYPE)
{
    const QSharedPointer<QNX> link(
        new QNX(node->getKorvanId() + QLatin1Char('.') + segment, type.getSymbol(), nullptr));
    return node->addToSubcomponentTable(link) ? link.data() : nullptr;
}

// Cables by the segment of their first end and the segments of their second ends.
using Wiring = QVector<QPair<QString, QStringList>>;

// Same scheme as addLink for any equipment type: identifier is parent identifier, '.', segment,
// built with the given symbol; nullptr if the parent refuses it.
template <class T>
T* addEquipment(AbstractComponent* parent, const QString& segment,
                ComponentsData::ComponentType::Symbol symbol)
{
    const QSharedPointer<T> child(new T(parent->getKorvanId() + QLatin1Char('.') + segment, symbol, nullptr));
    return parent->addToSubcomponentTable(child) ? child.data() : nullptr;
}

// Supplies P1.. in cabinet K1, panels O1.. and (with westLink) a west link module W1 towards a second
// node, and the cables of wiring (C1..) below node. Answers the equipment by segment.
QHash<QString, AbstractComponent*> buildEquipment(Node* node, int supplies, int panels, bool westLink,
                                                  const Wiring& wiring)
{
    // Supplies go into cabinet K1, while panels, the link module and cables sit directly under the
    // node, so the connection check runs on equipment at two depths.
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
        // The neighbour joins the same system, so the node's parent must be the FireAlarmSystem;
        // W1 becomes the only link module of the west side.
        auto* system = dynamic_cast<FireAlarmSystem*>(node->getParentComponent());
        Node* neighbour = addNode(system, 2);
        QNX* link = addLink(node, QStringLiteral("W1"));
        node->setWestNode(neighbour, LINK_TYPE, {link});
        bySegment.insert(QStringLiteral("W1"), link);
    }
    // Cables are named C1, C2, ... in the order of wiring.
    int index = 0;
    for (const auto& entry : wiring) {
        auto* cable = addEquipment<Cable>(node, QStringLiteral("C%1").arg(++index), 15362);
        AbstractComponent* first = bySegment.value(entry.first);
        // Each end takes its first free connector.
        cable->connectToFirstConnector(first, first->getFreeConnectorsPosition().value(0));
        // A cable with several second ends fans out: {"P1", {"O1", "W1"}} feeds both the panel and
        // the link module through one cable.
        for (const QString& segment : entry.second) {
            AbstractComponent* second = bySegment.value(segment);
            cable->connectToSecondConnector(second, second->getFreeConnectorsPosition().value(0));
        }
    }
    // Cables are not in the hash, so only supplies, panels and W1 can be mapped back to segments.
    return bySegment;
}

// Joins a's east side to b's west side.
void join(Node* a, Node* b)
{
    // The segments carry the other node's logical number, so joining 1 to 2 makes S1.N1.E2 and
    // S1.N2.W1; both nodes should already be numbered.
    QNX* east = addLink(a, QStringLiteral("E%1").arg(b->getLogicalNumber()));
    QNX* west = addLink(b, QStringLiteral("W%1").arg(a->getLogicalNumber()));
    // Each side is set explicitly, east on a and west on b, each with its own link module.
    a->setEastNode(b, LINK_TYPE, {east});
    b->setWestNode(a, LINK_TYPE, {west});
}

// Nodes 1 .. count joined as pairs (from, to) say.
QVector<Node*> addJoinedNodes(FireAlarmSystem* system, int count, const Links& joins)
{
    QVector<Node*> nodes;
    for (int i = 1; i <= count; ++i) {
        nodes.append(addNode(system, i));
    }
    // Pair entries are 0-based positions in nodes while numbers start at 1: {2, 0} joins node 3's
    // east side to node 1's west side.
    for (const auto& pair : joins) {
        join(nodes[pair.first], nodes[pair.second]);
    }
    return nodes;
}

// Cabinet type the node treats as a WPO cabinet: it stays out of the cabinet area and is counted
// by getWPOCabinetsRows/Columns below.
const ComponentsData::ComponentType CABINET_WPO(48, 4114);

// A cabinet of type, child of node (segment), placed at cell when cell is not (-1, -1).
Cabinet* addCabinet(Node* node, const QString& segment, const QPoint& cell,
                    const ComponentsData::ComponentType& type = Fixture::CABINET)
{
    // dynamic_cast yields nullptr if the type builds something other than a Cabinet, and then no
    // cell is set.
    auto* cabinet = dynamic_cast<Cabinet*>(Fixture::addMade(node, type, segment));
    // (-1, -1) leaves the cabinet a child of the node but outside the grid, which cabinetGrid and
    // cabinetCellRecords need so they can place it later.
    if (cabinet && cell != QPoint(-1, -1)) {
        node->setCabinetPosition(cell, cabinet);
    }
    return cabinet;
}

// Node N1 with cabinets at (0, 0), (1, 0) and (0, 1), and WPO cabinets at wpoCells.
Node* addGridNode(FireAlarmSystem* system, const QVector<QPoint>& wpoCells)
{
    Node* node = addNode(system, 1);
    addCabinet(node, QStringLiteral("C1"), QPoint(0, 0));
    addCabinet(node, QStringLiteral("C2"), QPoint(1, 0));
    addCabinet(node, QStringLiteral("C3"), QPoint(0, 1));
    // WPO cabinets are named W1, W2, ... in the order of wpoCells.
    int index = 1;
    for (const QPoint& cell : wpoCells) {
        addCabinet(node, QStringLiteral("W%1").arg(index++), cell, CABINET_WPO);
    }
    return node;
}

} // namespace

// Each private slot is one Qt Test case, run in declaration order; a slot ending in _data supplies
// the rows for the slot named without that suffix.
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
    void busConfigurationOfTheSystem_data();
    void busConfigurationOfTheSystem();
    void neighbours();
    void freeNodes();
    void deletedLinkModuleLeavesItsSide();
    void deletedNodeIsNoNeighbour();
    void copyPointsAtItsOwnLinks();
    void recordsRoundTrip();
    void damagedRecordStopsTheReader_data();
    void damagedRecordStopsTheReader();
    void mayOccurInConfiguration();
    void cabinetGrid();
    void cabinetCellRecords_data();
    void cabinetCellRecords();
    void deletedCabinetLeavesTheGrid();
    void copyPointsAtItsOwnCabinets();
    void cabinetAreaAndDimensions();
    void cabinetsWithParts();
    void possibleCabinetsPositions_data();
    void possibleCabinetsPositions();
    void possibleCabinetsPositionsStayInTheGrid();
    void wpoCabinets();
};

void tst_Node::numbering_data()
{
    QTest::addColumn<QVector<int>>("taken");
    QTest::addColumn<int>("wish");
    QTest::addColumn<int>("expected");
    // The taken numbers are handed out first, then the new node asks for wish. With none taken,
    // any number gives 1; with 1 and 2 taken it gives 3.
    QTest::newRow("any number, none taken") << QVector<int>() << -1 << 1;
    QTest::newRow("any number, 1 and 2 taken") << QVector<int>{1, 2} << -1 << 3;
    QTest::newRow("wish 5, free") << QVector<int>{1} << 5 << 5;
    // A taken wish moves up to the next free number: 5 taken gives 6.
    QTest::newRow("wish 5, taken") << QVector<int>{5} << 5 << 6;
    // With 99 taken and nothing above it free, the lowest free number, 2, is given.
    QTest::newRow("wish 99, taken") << QVector<int>{1, 99} << 99 << 2;
    // A wish above the range is not kept; the lowest free number, 4, is given instead.
    QTest::newRow("wish 120, above the range") << QVector<int>{1, 2, 3} << 120 << 4;
}

void tst_Node::numbering()
{
    QFETCH(QVector<int>, taken);
    QFETCH(int, wish);
    const SystemQsp system = Fixture::makeSystem();
    int index = 1;
    // Each taken number is the wish of an earlier node and must be kept exactly, so the entries of
    // a row have to be distinct.
    for (int number : taken) {
        QCOMPARE(addNode(system.data(), index++, number)->getLogicalNumber(), number);
    }
    // The index continues after the taken nodes so identifiers stay unique; wish 0 leaves the node
    // at -1.
    Node* node = addNode(system.data(), index, 0);
    QCOMPARE(node->getLogicalNumber(), -1);
    node->setLogicalNumber(wish, nullptr);
    QTEST(node->getLogicalNumber(), "expected");
    // The registry must map the new number back to this node, not only store it on the node.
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
    // Node 1 takes 7 and the loop adds 98 more with any free number, 99 nodes in all (identifiers
    // S1.N3 to S1.N100). getFreeNodeNumber(1) answering -1 then shows that no number is left.
    Node* node = addNode(system.data(), 1, 7);
    for (int i = 2; i <= 99; ++i) {
        addNode(system.data(), i + 1);
    }
    QCOMPARE(config->getFreeNodeNumber(1), -1);
    // ignoreMessage must come before the call; it also fails the case if the warning never
    // arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No node number is free"));
    // With no free number the request is refused; the node keeps 7 and stays registered under it.
    node->setLogicalNumber(50, nullptr);
    QCOMPARE(node->getLogicalNumber(), 7);
    QCOMPARE(config->getNode(7), node);
}

void tst_Node::withoutRegistryNothingChanges()
{
    // Built without a parent, so the node has no SystemConfig to number against.
    const QSharedPointer<Node> node(new Node(QStringLiteral("N1"), 4098, nullptr));
    QTest::ignoreMessage(QtCriticalMsg, "SystemConfig is NULL");
    // The call logs a critical message and leaves the number at -1.
    node->setLogicalNumber(3, nullptr);
    QCOMPARE(node->getLogicalNumber(), -1);
}

void tst_Node::names()
{
    const SystemQsp system = Fixture::makeSystem();
    Node* node = addNode(system.data(), 1, 3);
    QCOMPARE(node->getComponentName(), QStringLiteral("Node"));
    QCOMPARE(node->getExComponentName(), QStringLiteral("Node [3]"));
    QNX* link = addLink(node, QStringLiteral("E1"));
    // An unconnected link shows only its symbol text; after setConnectedNode the text gains an
    // arrow and the other node's extended name.
    QCOMPARE(link->getExComponentName(), LINK_TYPE.getSymbolText());
    Node* other = addNode(system.data(), 2, 4);
    link->setConnectedNode(other);
    QCOMPARE(link->getExComponentName(), LINK_TYPE.getSymbolText() + QStringLiteral(" <--> Node [4]"));
}

void tst_Node::validateNodesDesign_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<Links>("joins");
    QTest::addColumn<int>("bus");
    QTest::addColumn<bool>("valid");
    // The line leaves node 1's west side and node 3's east side open; the ring also joins node 3's
    // east side back to node 1's west side.
    const Links line{{0, 1}, {1, 2}};
    const Links ring{{0, 1}, {1, 2}, {2, 0}};
    QTest::newRow("one node") << 1 << Links() << 1 << true;
    QTest::newRow("three in a bus, bus") << 3 << line << 2 << true;
    QTest::newRow("three in a bus, ring") << 3 << line << 1 << false;
    QTest::newRow("three in a ring, ring") << 3 << ring << 1 << true;
    QTest::newRow("three in a ring, bus") << 3 << ring << 2 << false;
    // Two unjoined nodes fail even under the line configuration.
    QTest::newRow("two unjoined, bus") << 2 << Links() << 2 << false;
}

void tst_Node::validateNodesDesign()
{
    QFETCH(int, count);
    QFETCH(Links, joins);
    QFETCH(int, bus);
    const SystemQsp system = Fixture::makeSystem();
    // The bus column is cast straight to SystemBusConfiguration, and it is set before any node is
    // added.
    system->getSystemConfig()->setBusConfiguration(static_cast<Hardware::SystemBusConfiguration>(bus));
    addJoinedNodes(system.data(), count, joins);
    // The open line passes only under its own configuration, the closed ring only under the ring,
    // and a single node passes alone.
    QTEST(system->validateNodesDesign(), "valid");
}

void tst_Node::sortsByConnection()
{
    const SystemQsp system = Fixture::makeSystem();
    system->getSystemConfig()->setBusConfiguration(Hardware::BusLine);
    // Numbers 1, 2, 3 joined as 3 - 1 - 2.
    const QVector<Node*> nodes = addJoinedNodes(system.data(), 3, {{2, 0}, {0, 1}});
    // The expected 3, 1, 2 follows the joins from west to east rather than the logical numbers:
    // node 3 has no west neighbour and comes first.
    const QList<AbstractComponent*> sorted =
        system->getAllNodes(Hardware::ComponentsSort(Hardware::ComponentsSort::ByConnection));
    QList<int> numbers;
    for (const AbstractComponent* node : sorted) {
        numbers.append(node->getLogicalNumber());
    }
    QCOMPARE(numbers, (QList<int>{3, 1, 2}));
}

// Rows: the system's bus configuration (0: the node belongs to no system) and whether the node's bus
// counts as a closed ring; a node outside a system takes the default configuration, the ring.
void tst_Node::busConfigurationOfTheSystem_data()
{
    QTest::addColumn<int>("configuration");
    QTest::addColumn<bool>("ring");
    QTest::newRow("no system") << 0 << true;
    QTest::newRow("ring") << int(Hardware::BusRing) << true;
    QTest::newRow("line") << int(Hardware::BusLine) << false;
}

void tst_Node::busConfigurationOfTheSystem()
{
    QFETCH(int, configuration);
    QFETCH(bool, ring);
    if (configuration == 0) {
        // Built on the stack and never registered, so it has no parent and getSystemConfig answers
        // null.
        const Node detached(QStringLiteral("S1.N1"), 4098, nullptr);
        QCOMPARE(detached.getSystemConfig(), nullptr);
        QCOMPARE(detached.busIsClosedRing(), ring);
        return;
    }
    const SystemQsp system = Fixture::makeSystem();
    system->getSystemConfig()->setBusConfiguration(
        static_cast<Hardware::SystemBusConfiguration>(configuration));
    const Node* node = addNode(system.data(), 1);
    QCOMPARE(node->busIsClosedRing(), ring);
}

void tst_Node::neighbours()
{
    const SystemQsp system = Fixture::makeSystem();
    const QVector<Node*> nodes = addJoinedNodes(system.data(), 2, {{0, 1}});
    QCOMPARE(nodes[0]->eastNode(), nodes[1]);
    QCOMPARE(nodes[0]->westNode(), nullptr);
    QCOMPARE(nodes[1]->westNode(), nodes[0]);
    // value(0) gives nullptr when the east list is empty, which QVERIFY catches before the link is
    // used.
    QNX* east = nodes[0]->getEastQnxList().value(0);
    QVERIFY(east);
    // The link records its side as the EAST_SIDE position parameter.
    QCOMPARE(east->getPosition().getParamValue(Node::EAST_SIDE).toBool(), true);
    QCOMPARE(nodes[0]->getQnxType(Node::EAST_SIDE), LINK_TYPE);
    // An empty side and an unknown side number such as 3 both answer ComponentType(0, 4096).
    QCOMPARE(nodes[0]->getQnxType(Node::WEST_SIDE), ComponentsData::ComponentType(0, 4096));
    QCOMPARE(nodes[0]->getQnxType(3), ComponentsData::ComponentType(0, 4096));
    // getQnxTypeConnectedTo gives the symbol of the link leading to the given node; node 2 asked
    // about itself answers 4096, the symbol of the empty type above.
    QCOMPARE(nodes[0]->getQnxTypeConnectedTo(nodes[1]), LINK_TYPE.getSymbol());
    QCOMPARE(nodes[1]->getQnxTypeConnectedTo(nodes[1]), 4096);

    // Joining again with another type retypes every link of the side.
    nodes[0]->setEastNode(nodes[1], WPO_LINK_TYPE, {});
    // The existing module is retyped in place even though the passed list is empty.
    QCOMPARE(east->getComponentType(), WPO_LINK_TYPE);
    // A link module of another node never stands on this node's side.
    QNX* foreign = addLink(nodes[1], QStringLiteral("X"));
    nodes[0]->setEastNode(nodes[1], LINK_TYPE, {foreign});
    // The foreign module is ignored and the side keeps exactly its own east link.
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
    // For a lone node the only choice is the empty one: a null node with an empty first member.
    Node::FreeNodes choices = only->getFreeNodes(false);
    QCOMPARE(choices.size(), 1);
    QCOMPARE(choices.first().second, nullptr);
    QVERIFY(choices.first().first.isEmpty());

    // 1 -> 2 joined; 3 free. For node 1's east side: 2 (present), none, 3.
    const QVector<Node*> more{only, addNode(system.data(), 2), addNode(system.data(), 3)};
    join(more[0], more[1]);
    choices = more[0]->getFreeNodes(false);
    QCOMPARE(choices.size(), 3);
    // The current neighbour is listed first, the empty choice second, then the nodes still free.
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
    // Removing the module with both flags false must also clear the side: the east list empties,
    // the neighbour turns null, and the JSON record lists no east link.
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
    // Removing node 2 from the system must clear the link that pointed at it and free number 2 in
    // the registry.
    system->uninstallSubcomponent_Task(nodes[1], false, false);
    QCOMPARE(east->getConnectedNode(), nullptr);
    QCOMPARE(nodes[0]->eastNode(), nullptr);
    QCOMPARE(system->getSystemConfig()->getNode(2), nullptr);
}

void tst_Node::copyPointsAtItsOwnLinks()
{
    const SystemQsp system = Fixture::makeSystem();
    // Three nodes in a ring: 1 east to 2, 2 east to 3, 3 east back to 1.
    addJoinedNodes(system.data(), 3, {{0, 1}, {1, 2}, {2, 0}});
    QSharedPointer<AbstractComponent> copyQsp;
    // createMemento hands the copy's ownership to copyQsp; createMementoSecondStep runs with the
    // original before any check, and the assertions below require neighbours and links in the copy
    // to refer to copied nodes.
    auto* copy = static_cast<FireAlarmSystem*>(system->createMemento(&copyQsp, nullptr, nullptr));
    copy->createMementoSecondStep(*system, nullptr);
    const auto copies =
        copy->getAllNodes(Hardware::ComponentsSort(Hardware::ComponentsSort::ByLogicalNumber));
    QCOMPARE(copies.size(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* node = dynamic_cast<Node*>(copies[i]);
        QVERIFY(node);
        QCOMPARE(node->getLogicalNumber(), i + 1);
        // copies are sorted by number, so for i = 0 (node 1) east is copies[1] (node 2) and west
        // is copies[2] (node 3).
        QCOMPARE(node->eastNode(), copies[(i + 1) % 3]);
        QCOMPARE(node->westNode(), copies[(i + 2) % 3]);
        for (QNX* link : node->getEastQnxList() + node->getWestQnxList()) {
            // Every link module must belong to the copied node, not to the original.
            QCOMPARE(link->getParentComponent(), node);
        }
    }
    // The copied ring still passes the design check.
    QVERIFY(copy->validateNodesDesign());
}

void tst_Node::recordsRoundTrip()
{
    const SystemQsp system = Fixture::makeSystem();
    const QVector<Node*> nodes = addJoinedNodes(system.data(), 2, {{0, 1}});
    Hardware::NodeProperties properties;
    properties.setBuildingMethod(3);
    nodes[0]->setNodeProperties(properties);
    QJsonObject obj;
    nodes[0]->convertToJson(obj);
    // The JSON record carries the number, one east link, and the building method as text: method 3
    // reads "Cabinets in a column".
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
        // The writer lives in its own scope, so it is gone before the same bytes are read.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        nodes[0]->serialize(out);
    }
    // A fresh node with another identifier reads the record, so only the stream contents can make
    // the properties match.
    Node read(QStringLiteral("S9.N1"), 4098, nullptr);
    QDataStream in(bytes);
    read.deserialize(in, Version(1, 0));
    QCOMPARE(in.status(), QDataStream::Ok);
    // atEnd shows that deserialize reads exactly what serialize wrote, no more and no less.
    QVERIFY(in.atEnd());
    QVERIFY(read.getNodeProperties() == properties);
}

// Rows: the counts written after the node's properties and number (west links, east links, cells; a
// cell count of 1 is followed by a cell whose identifier is cut), each one a damaged file could hold.
void tst_Node::damagedRecordStopsTheReader_data()
{
    QTest::addColumn<QVector<qint32>>("counts");
    QTest::newRow("huge west link count") << QVector<qint32>{0x7FFFFFFF};
    QTest::newRow("negative east link count") << QVector<qint32>{0, -1};
    QTest::newRow("huge cell count") << QVector<qint32>{0, 0, 0x7FFFFFFF};
    QTest::newRow("cell identifier cut") << QVector<qint32>{0, 0, 1};
}

void tst_Node::damagedRecordStopsTheReader()
{
    QFETCH(QVector<qint32>, counts);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The record starts with default properties and the number 1, then the row's counts.
        out << Hardware::NodeProperties() << qint32(1);
        for (const qint32 count : counts) {
            out << count;
        }
        // Both three-count rows get the point and the text length, so the huge cell count row also
        // runs into the cut identifier.
        if (counts.size() == 3) {
            out << QPoint(0, 0) << quint32(40); // a text of 20 characters, none of them written
        }
    }
    Node read(QStringLiteral("S9.N1"), 4098, nullptr);
    QDataStream in(bytes);
    read.deserialize(in, Version(1, 0));
    // Every row must leave the stream in an error state and the node without cells or links, so
    // nothing half-read is kept.
    QVERIFY(in.status() != QDataStream::Ok);
    QVERIFY(read.getCabinetCells().isEmpty());
    QVERIFY(read.getWestQnxList().isEmpty());
    QVERIFY(read.getEastQnxList().isEmpty());
}

void tst_Node::mayOccurInConfiguration()
{
    const Node node(QStringLiteral("N1"), 4098, nullptr);
    // These part values, each paired with symbol 1, must be accepted, and those of the next list
    // refused.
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
// segment), whether the node's equipment is wired into one chain, and what the chain misses (by segment).
void tst_Node::validateComponentsConnections_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("supplies");
    QTest::addColumn<int>("panels");
    QTest::addColumn<bool>("westLink");
    QTest::addColumn<Wiring>("cables");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("missed");
    const QStringList none;
    QTest::newRow("one supply alone") << 4098 << 1 << 0 << false << Wiring() << true << none;
    QTest::newRow("no supply") << 4098 << 0 << 1 << false << Wiring() << false << QStringList{"O1"};
    // Symbol 12289 passes with a panel and no supply, while the same layout under 4098 fails with
    // O1 missed.
    QTest::newRow("node type that is always valid") << 12289 << 0 << 1 << false << Wiring() << true << none;
    QTest::newRow("supply cabled to a panel")
        << 4098 << 1 << 1 << false << Wiring{{"P1", {"O1"}}} << true << none;
    QTest::newRow("second panel not cabled")
        << 4098 << 1 << 2 << false << Wiring{{"P1", {"O1"}}} << false << QStringList{"O2"};
    QTest::newRow("second panel fed by the first")
        << 4098 << 1 << 2 << false << Wiring{{"P1", {"O1"}}, {"O1", {"O2"}}} << true << none;
    QTest::newRow("chain broken: cable fed by a panel nothing reaches")
        << 4098 << 1 << 2 << false << Wiring{{"O1", {"O2"}}} << false << QStringList{"P1", "O1", "O2"};
    QTest::newRow("second supply without cable")
        << 4098 << 2 << 1 << false << Wiring{{"P1", {"O1"}}} << false << QStringList{"P2"};
    QTest::newRow("west link reached")
        << 4098 << 1 << 1 << true << Wiring{{"P1", {"O1", "W1"}}} << true << none;
    QTest::newRow("west link not reached")
        << 4098 << 1 << 1 << true << Wiring{{"P1", {"O1"}}} << false << QStringList{"W1"};
    QTest::newRow("cables in a ring")
        << 4098 << 1 << 2 << false << Wiring{{"P1", {"O1"}}, {"O1", {"O2"}}, {"O2", {"O1"}}} << true << none;
}

void tst_Node::validateComponentsConnections()
{
    QFETCH(int, symbol);
    QFETCH(int, supplies);
    QFETCH(int, panels);
    QFETCH(bool, westLink);
    QFETCH(Wiring, cables);
    QFETCH(bool, valid);
    QFETCH(QStringList, missed);
    const SystemQsp system = Fixture::makeSystem();
    // Built by hand rather than through addNode so the row's symbol can be set; it gets no logical
    // number.
    const QSharedPointer<Node> node(new Node(QStringLiteral("S1.N1"), symbol, nullptr));
    QVERIFY(system->addToSubcomponentTable(node));
    const QHash<QString, AbstractComponent*> equipment =
        buildEquipment(node.data(), supplies, panels, westLink, cables);
    QCOMPARE(node->validateComponentsConnections(), valid);
    QStringList segments;
    // Each unconnected component is mapped back to its segment through the hash, and the order
    // must match the row's.
    for (const AbstractComponent* component : node->getUnconnectedComponents()) {
        // The const_cast is needed only because QHash::key takes the hash's non-const pointer
        // type.
        segments.append(equipment.key(const_cast<AbstractComponent*>(component)));
    }
    QCOMPARE(segments, missed);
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
    // The cable runs from the supply's POWER_SUPPLY connector to the panel's OPERATOR_PANEL_TOP,
    // so the path starts at K1 and continues to K2.
    cable->connectToFirstConnector(supply, ComponentsData::ConnectorPositionEnum::POWER_SUPPLY);
    cable->connectToSecondConnector(panel, ComponentsData::ConnectorPositionEnum::OPERATOR_PANEL_TOP);
    // Remote panel cabinets follow, ordered by the number of the panel each holds.
    const ComponentsData::ComponentType remoteCabinet(48, Node::WPO_CABINET_SYMBOL);
    // R1 is added before R2 but holds panel number 3 while R2 holds 2, so R2 must come before R1
    // in the path.
    AbstractComponent* second = Fixture::addChild(node, remoteCabinet, QStringLiteral("R1"));
    AbstractComponent* first = Fixture::addChild(node, remoteCabinet, QStringLiteral("R2"));
    addEquipment<OperatorPanel>(second, QStringLiteral("O2"), 4192)->setLogicalNumber(3, nullptr);
    addEquipment<OperatorPanel>(first, QStringLiteral("O3"), 4192)->setLogicalNumber(2, nullptr);
    QCOMPARE(node->getConnectedCabinetsPath(),
             (QVector<AbstractComponent*>{supplyCabinet, panelCabinet, first, second}));
}

void tst_Node::cabinetGrid()
{
    const SystemQsp system = Fixture::makeSystem();
    Node* node = addNode(system.data(), 1);
    // Both cabinets start outside the grid.
    Cabinet* first = addCabinet(node, QStringLiteral("C1"), QPoint(-1, -1));
    Cabinet* second = addCabinet(node, QStringLiteral("C2"), QPoint(-1, -1));
    QVERIFY(node->setCabinetPosition(QPoint(2, 1), first));
    QCOMPARE(node->getCabinet(QPoint(2, 1)), first);
    // Placing a cabinet also writes the cell into its CELL_LOCATION position parameter.
    QCOMPARE(first->getPositionParam(Cabinet::CELL_LOCATION).toPoint(), QPoint(2, 1));
    // A cabinet stands in one cell: moving it frees the old one.
    QVERIFY(node->setCabinetPosition(QPoint(0, 0), first));
    QCOMPARE(node->getCabinet(QPoint(2, 1)), nullptr);
    QCOMPARE(node->getCabinetPosition(first, QPoint(-1, -1)), QPoint(0, 0));
    // An unplaced cabinet answers the default passed in.
    QCOMPARE(node->getCabinetPosition(second, QPoint(-1, -1)), QPoint(-1, -1));
    // Refusals leave the grid as it was.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("held by another cabinet"));
    QVERIFY(!node->setCabinetPosition(QPoint(0, 0), second));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside the grid"));
    // Cells run from 0 to 99 on each axis: (100, 0) and (0, -1) are refused, and (99, 99) is
    // accepted below.
    QVERIFY(!node->setCabinetPosition(QPoint(100, 0), second));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside the grid"));
    QVERIFY(!node->setCabinetPosition(QPoint(0, -1), second));
    Node* other = addNode(system.data(), 2);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a cabinet of the node"));
    // Node 2 refuses node 1's cabinet even for a free cell.
    QVERIFY(!other->setCabinetPosition(QPoint(5, 5), second));
    // getAllCabinets lists only cabinets holding a cell, so second is still missing after the
    // refusals.
    QCOMPARE(node->getAllCabinets(), QVector<Cabinet*>{first});
    QVERIFY(node->setCabinetPosition(QPoint(99, 99), second));
    QCOMPARE(node->getAllCabinetsPosition(false), (QVector<QPoint>{QPoint(0, 0), QPoint(99, 99)}));
    // The cell is freed; the cabinet stays a child but drops out of getAllCabinets.
    node->removeCabinetPosition(QPoint(0, 0));
    QCOMPARE(node->getAllCabinets(), QVector<Cabinet*>{second});
}

namespace {

// A list of cell records, each [x, y, cabinet identifier]. Built element by element: a braced list holding
// one QVariantList would copy that list instead of nesting it.
QVariantList cellRecords(std::initializer_list<QVariantList> cells)
{
    QVariantList records;
    for (const QVariantList& cell : cells) {
        records.append(QVariant(cell));
    }
    return records;
}

} // namespace

void tst_Node::cabinetCellRecords_data()
{
    QTest::addColumn<QVariantList>("records");
    QTest::addColumn<QVector<QPoint>>("cells");
    QTest::addColumn<QString>("warning");
    const QString c1 = QStringLiteral("S1.N1.C1");
    const QString c2 = QStringLiteral("S1.N1.C2");
    // Records arrive as (1, 2) then (0, 0), yet the positions are expected as (0, 0), (1, 2), not
    // in record order.
    QTest::newRow("two cabinets in their cells")
        << cellRecords({QVariantList{1, 2, c1}, QVariantList{0, 0, c2}}) << QVector<QPoint>{{0, 0}, {1, 2}}
        << "";
    // An x of 2147483647, the largest int, is outside the grid, so no cell is set.
    QTest::newRow("x 2147483647") << cellRecords({QVariantList{2147483647, 0, c1}}) << QVector<QPoint>()
                                  << "outside the grid";
    QTest::newRow("y -1") << cellRecords({QVariantList{0, -1, c1}}) << QVector<QPoint>()
                          << "outside the grid";
    // The second claim on a held cell is refused; the first cabinet stays.
    QTest::newRow("two cabinets in one cell") << cellRecords({QVariantList{3, 3, c1}, QVariantList{3, 3, c2}})
                                              << QVector<QPoint>{{3, 3}} << "held by another cabinet";
    // A cabinet that already has a cell refuses a second one, keeping (3, 3).
    QTest::newRow("one cabinet in two cells") << cellRecords({QVariantList{3, 3, c1}, QVariantList{4, 4, c1}})
                                              << QVector<QPoint>{{3, 3}} << "has a cell already";
    // S1.N2.C1 exists as a cabinet of node 2, yet node 1 refuses it.
    QTest::newRow("a cabinet of another node")
        << cellRecords({QVariantList{1, 1, QStringLiteral("S1.N2.C1")}}) << QVector<QPoint>()
        << "names no cabinet of the node";
}

void tst_Node::cabinetCellRecords()
{
    QFETCH(QVariantList, records);
    QFETCH(QString, warning);
    const SystemQsp system = Fixture::makeSystem();
    Node* node = addNode(system.data(), 1);
    addCabinet(node, QStringLiteral("C1"), QPoint(-1, -1));
    addCabinet(node, QStringLiteral("C2"), QPoint(-1, -1));
    // Node 2 with its own C1 makes the foreign-cabinet row name a real cabinet.
    addCabinet(addNode(system.data(), 2), QStringLiteral("C1"), QPoint(-1, -1));
    // An empty warning means the row expects no message.
    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    }
    for (const QVariant& record : records) {
        // Each record is resolved on its own against the system config, in order, so the first
        // claim on a cell or a cabinet wins.
        node->resolveDeferredField(Hardware::FieldCabinetPosition, record, *system->getSystemConfig());
    }
    QTEST(node->getAllCabinetsPosition(false), "cells");
}

void tst_Node::deletedCabinetLeavesTheGrid()
{
    const SystemQsp system = Fixture::makeSystem();
    // Grid cabinets C1 at (0, 0), C2 at (1, 0) and C3 at (0, 1), with no WPO cabinet.
    Node* node = addGridNode(system.data(), {});
    Cabinet* cabinet = node->getCabinet(QPoint(1, 0));
    // Removing C2 with both flags false frees (1, 0).
    node->uninstallSubcomponent_Task(cabinet, false, false);
    QCOMPARE(node->getAllCabinetsPosition(false), (QVector<QPoint>{QPoint(0, 0), QPoint(0, 1)}));
    // Without the clean-up the cell reads as free as well.
    node->uninstallSubcomponent_Task(node->getCabinet(QPoint(0, 1)), true, false);
    // With the first flag true, (0, 1) is freed as well, leaving only C1.
    QCOMPARE(node->getAllCabinets().size(), 1);
}

void tst_Node::copyPointsAtItsOwnCabinets()
{
    const SystemQsp system = Fixture::makeSystem();
    // A WPO cabinet at (4, 0) is copied along with the three grid cabinets.
    Node* node = addGridNode(system.data(), {QPoint(4, 0)});
    QSharedPointer<AbstractComponent> copyQsp;
    auto* copy = static_cast<FireAlarmSystem*>(system->createMemento(&copyQsp, nullptr, nullptr));
    copy->createMementoSecondStep(*system, nullptr);
    auto* nodeCopy = dynamic_cast<Node*>(copy->getSubcomponent(node->getKorvanId()));
    QVERIFY(nodeCopy);
    QCOMPARE(nodeCopy->getAllCabinetsPosition(false), node->getAllCabinetsPosition(false));
    // Each cell of the copy must hold the copy's own cabinet, with the same identifier as the
    // original's cabinet in that cell.
    for (const auto& cell : nodeCopy->getCabinetCells()) {
        QCOMPARE(cell.second->getParentComponent(), nodeCopy);
        QCOMPARE(cell.second->getKorvanId(), node->getCabinet(cell.first)->getKorvanId());
    }
}

void tst_Node::cabinetAreaAndDimensions()
{
    const SystemQsp system = Fixture::makeSystem();
    Node* node = addNode(system.data(), 1);
    // An empty node has area (0, 0) and size (0, 0).
    QCOMPARE(node->getCabinetsAreaXY(), QPoint(0, 0));
    QCOMPARE(node->getDimensions(), QSize(0, 0));
    // CAB-600 600 x 800 mm, CAB-600H 600 x 1200 mm, CAB-WPO 600 x 400 mm.
    addCabinet(node, QStringLiteral("C1"), QPoint(0, 0));
    // C2 uses type (48, 4113), the taller cabinet of the comment above.
    addCabinet(node, QStringLiteral("C2"), QPoint(1, 0), ComponentsData::ComponentType(48, 4113));
    addCabinet(node, QStringLiteral("C3"), QPoint(1, 1));
    addCabinet(node, QStringLiteral("W1"), QPoint(5, 7), CABINET_WPO);
    // The area is the largest x and y among the grid cabinets; the WPO cabinet at (5, 7) does not
    // widen it.
    QCOMPARE(node->getCabinetsAreaXY(), QPoint(1, 1));
    // Widest row: 600 + 600 mm; highest column: 1200 + 800 mm.
    QCOMPARE(node->getDimensions(), QSize(120, 200));
    // With true, three of the four cells are returned.
    QCOMPARE(node->getAllCabinetsPosition(true).size(), 3);
}

void tst_Node::cabinetsWithParts()
{
    const SystemQsp system = Fixture::makeSystem();
    Node* node = addGridNode(system.data(), {});
    Cabinet* second = node->getCabinet(QPoint(1, 0));
    // Rail D1 of part 82 sits in C2, and B1 of part 144 hangs below the rail, two levels under the
    // cabinet.
    AbstractComponent* rail =
        Fixture::addMade(second, ComponentsData::ComponentType(82, 4146), QStringLiteral("D1"));
    AbstractComponent* link = addLink(node, QStringLiteral("Q9"));
    Fixture::addChild(rail, ComponentsData::ComponentType(144, 4496), QStringLiteral("B1"));
    // The cabinet is found for the rail's part and also for the part nested below it; an absent
    // part gives null.
    QCOMPARE(node->getCabinetWithPart(144), second);
    QCOMPARE(node->getCabinetWithPart(82), second);
    QCOMPARE(node->getCabinetWithPart(73), nullptr);
    // B1's identifier joins the segments of all its parents.
    QCOMPARE(node->getParentCabinet(rail->getSubcomponent(QStringLiteral("S1.N1.C2.D1.B1"))), second);
    // Null for a module directly under the node, for the cabinet itself, and when node 2 is asked
    // about node 1's rail.
    QCOMPARE(node->getParentCabinet(link), nullptr);
    QCOMPARE(node->getParentCabinet(second), nullptr);
    QCOMPARE(addNode(system.data(), 2)->getParentCabinet(rail), nullptr);
}

void tst_Node::possibleCabinetsPositions_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("battery");
    QTest::addColumn<QVector<QPoint>>("wpo");
    QTest::addColumn<QPoint>("bound");
    QTest::addColumn<int>("count");
    QTest::addColumn<QPoint>("absent"); // a cell inside the bound that is left out; (-1, -1): none
    // Cabinets at (0, 0), (1, 0), (0, 1): area (1, 1). Method 2 and 4 with max vertical 3, method 3 with
    // max horizontal 3. Two WPO cabinets in two columns and two rows.
    const QVector<QPoint> none;
    const QVector<QPoint> two{{3, 0}, {4, 1}};
    const QPoint noCell(-1, -1);
    // In each row, bound is the largest x and y offered, count the number of cells offered, and
    // absent a cell inside the bound that is never offered.
    QTest::newRow("method 2, battery 25") << 2 << 25 << none << QPoint(2, 2) << 9 << noCell;
    QTest::newRow("method 2, battery 26") << 2 << 26 << none << QPoint(2, 3) << 10 << QPoint(2, 0);
    QTest::newRow("method 2, battery 27") << 2 << 27 << none << QPoint(2, 3) << 10 << QPoint(0, 0);
    QTest::newRow("method 2, battery 28") << 2 << 28 << none << QPoint(2, 2) << 7 << QPoint(0, 2);
    QTest::newRow("method 2, battery 29") << 2 << 29 << none << QPoint(2, 2) << 7 << QPoint(2, 1);
    QTest::newRow("method 2, battery 25, WPO") << 2 << 25 << two << QPoint(3, 2) << 12 << noCell;
    QTest::newRow("method 2, battery 26, WPO") << 2 << 26 << two << QPoint(3, 3) << 13 << QPoint(1, 0);
    QTest::newRow("method 2, battery 27, WPO") << 2 << 27 << two << QPoint(3, 3) << 13 << QPoint(2, 0);
    QTest::newRow("method 2, battery 28, WPO") << 2 << 28 << two << QPoint(3, 2) << 10 << QPoint(0, 1);
    QTest::newRow("method 2, battery 29, WPO") << 2 << 29 << two << QPoint(3, 2) << 10 << QPoint(3, 2);
    QTest::newRow("method 3, battery 25") << 3 << 25 << none << QPoint(2, 2) << 9 << noCell;
    QTest::newRow("method 3, battery 26") << 3 << 26 << none << QPoint(2, 2) << 7 << QPoint(1, 0);
    QTest::newRow("method 3, battery 27") << 3 << 27 << none << QPoint(2, 2) << 7 << QPoint(1, 0);
    QTest::newRow("method 3, battery 28") << 3 << 28 << none << QPoint(3, 2) << 10 << QPoint(0, 1);
    QTest::newRow("method 3, battery 29") << 3 << 29 << none << QPoint(2, 2) << 7 << QPoint(2, 2);
    QTest::newRow("method 3, battery 25, WPO") << 3 << 25 << two << QPoint(2, 3) << 12 << noCell;
    QTest::newRow("method 3, battery 26, WPO") << 3 << 26 << two << QPoint(2, 3) << 10 << QPoint(2, 0);
    QTest::newRow("method 3, battery 27, WPO") << 3 << 27 << two << QPoint(2, 3) << 10 << QPoint(0, 0);
    QTest::newRow("method 3, battery 28, WPO") << 3 << 28 << two << QPoint(3, 3) << 13 << QPoint(0, 3);
    QTest::newRow("method 3, battery 29, WPO") << 3 << 29 << two << QPoint(2, 3) << 9 << QPoint(2, 1);
    QTest::newRow("method 4, battery 25") << 4 << 25 << none << QPoint(1, 1) << 4 << noCell;
    QTest::newRow("method 4, battery 26") << 4 << 26 << none << QPoint(0, 1) << 2 << noCell;
    QTest::newRow("method 4, battery 27") << 4 << 27 << none << QPoint(0, 1) << 2 << noCell;
    QTest::newRow("method 4, battery 28") << 4 << 28 << none << QPoint(2, 1) << 5 << QPoint(0, 1);
    QTest::newRow("method 4, battery 29") << 4 << 29 << none << QPoint(2, 1) << 5 << QPoint(2, 1);
    QTest::newRow("method 4, battery 25, WPO") << 4 << 25 << two << QPoint(3, 1) << 8 << noCell;
    QTest::newRow("method 4, battery 26, WPO") << 4 << 26 << two << QPoint(2, 1) << 4 << QPoint(1, 0);
    QTest::newRow("method 4, battery 27, WPO") << 4 << 27 << two << QPoint(3, 1) << 5 << QPoint(2, 0);
    QTest::newRow("method 4, battery 28, WPO") << 4 << 28 << two << QPoint(4, 1) << 9 << QPoint(0, 1);
    QTest::newRow("method 4, battery 29, WPO") << 4 << 29 << two << QPoint(3, 1) << 7 << QPoint(3, 1);
    // Method 1 offers only (0, 0), with or without WPO cabinets.
    QTest::newRow("method 1, battery 25") << 1 << 25 << none << QPoint(0, 0) << 1 << noCell;
    QTest::newRow("method 1, battery 28, WPO") << 1 << 28 << two << QPoint(0, 0) << 1 << noCell;
}

void tst_Node::possibleCabinetsPositions()
{
    QFETCH(int, method);
    QFETCH(int, battery);
    QFETCH(QVector<QPoint>, wpo);
    QFETCH(QPoint, bound);
    QFETCH(QPoint, absent);
    const SystemQsp system = Fixture::makeSystem();
    Node* node = addGridNode(system.data(), wpo);
    Hardware::NodeProperties properties;
    properties.setBuildingMethod(method);
    // Only method 3 gets max horizontal set; the other methods keep the properties as built.
    if (method == 3) {
        properties.setMaxHorizontal(3);
    }
    properties.setBatteryPosition(battery);
    node->setNodeProperties(properties);
    // The bound is the same with or without a vector; cells are filled only when one is passed.
    QCOMPARE(node->getPossibleCabinetsPositions(nullptr), bound);
    QVector<QPoint> cells;
    QCOMPARE(node->getPossibleCabinetsPositions(&cells), bound);
    QTEST(cells.size(), "count");
    for (const QPoint& cell : qAsConst(cells)) {
        // Every cell lies between 0 and the bound on both axes and appears only once.
        QVERIFY(cell.x() >= 0 && cell.x() <= bound.x() && cell.y() >= 0 && cell.y() <= bound.y());
        QCOMPARE(cells.count(cell), 1);
    }
    QVERIFY(!cells.contains(absent));
    // (0, 0) must be offered, except in rows with battery 26 or 27, some of which list it as
    // absent.
    QVERIFY(cells.contains(QPoint(0, 0)) || battery == 27 || battery == 26);
}

void tst_Node::possibleCabinetsPositionsStayInTheGrid()
{
    const SystemQsp system = Fixture::makeSystem();
    Node* node = addNode(system.data(), 1);
    // C1 sits at (0, 99), the grid's last row, next to two WPO cabinets.
    addCabinet(node, QStringLiteral("C1"), QPoint(0, 99));
    addCabinet(node, QStringLiteral("W1"), QPoint(1, 0), CABINET_WPO);
    addCabinet(node, QStringLiteral("W2"), QPoint(2, 0), CABINET_WPO);
    Hardware::NodeProperties properties;
    properties.setBuildingMethod(4);
    properties.setBatteryPosition(28);
    node->setNodeProperties(properties);
    // Row 99 plus one plus two WPO columns would be column 102.
    QVector<QPoint> cells;
    // The bound stops at (99, 99), the grid's last cell, and 9901 cells are offered: all but 99.
    QCOMPARE(node->getPossibleCabinetsPositions(&cells), QPoint(99, 99));
    QCOMPARE(cells.size(), 100 * 100 - 99);
    // Method 3 with a max horizontal of 99 must stop at the same bound.
    properties.setBuildingMethod(3);
    properties.setMaxHorizontal(99);
    node->setNodeProperties(properties);
    cells.clear();
    QCOMPARE(node->getPossibleCabinetsPositions(&cells), QPoint(99, 99));
    QCOMPARE(cells.size(), 100 * 100 - 99);
}

void tst_Node::wpoCabinets()
{
    const SystemQsp system = Fixture::makeSystem();
    // The WPO cells give two distinct rows, 0 and 2, and two distinct columns, 3 and 5.
    Node* node = addGridNode(system.data(), {QPoint(3, 0), QPoint(3, 2), QPoint(5, 2)});
    QCOMPARE(node->getWPOCabinetsRows(), 2);
    QCOMPARE(node->getWPOCabinetsColumns(), 2);
    // Panels numbered 7, (none), 2 in W1, W2, W3.
    const QVector<Cabinet*> unsorted = node->getWPOCabinets(false);
    QCOMPARE(unsorted.size(), 3);
    // The panels go into W1 and W3, each under segment P, leaving W2 without a panel.
    Fixture::addChild(unsorted[0], ComponentsData::ComponentType(64, 4192), QStringLiteral("P"))
        ->setLogicalNumber(7, nullptr);
    Fixture::addChild(unsorted[2], ComponentsData::ComponentType(64, 4192), QStringLiteral("P"))
        ->setLogicalNumber(2, nullptr);
    // Sorted by panel number: W3 (2), then W1 (7), then W2, which holds no panel, last.
    QCOMPARE(node->getWPOCabinets(true), (QVector<Cabinet*>{unsorted[2], unsorted[0], unsorted[1]}));
    // sortWPOCabs(a, b) is true when a goes first: W3 before W1, while W2 without a panel does not
    // go before W1.
    QVERIFY(Node::sortWPOCabs(unsorted[2], unsorted[0]));
    QVERIFY(!Node::sortWPOCabs(unsorted[1], unsorted[0]));
}

// Runs the cases without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_Node)
#include "tst_node.moc"
