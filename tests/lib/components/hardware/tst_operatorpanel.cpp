/*
 * Qt Test suite for operator panels, run inside a small tree made of a system from
 * Fixture::makeSystem and one node S1.N1. The helper add builds every child, and
 * SystemWithNode::panel also resets the panel's default modes. The tests cover the factory and
 * display names, the top and bottom cable slots, logical numbers kept in the system config's
 * operator panel map and how number 1 switches modes 74 and 75 on, the filter mode, JSON cable
 * references that DeserializationHelper::parse resolves later, the binary record layout, and
 * cleanup when a panel is removed. Each test builds its own SystemWithNode, so no panel or number
 * carries over from one test to the next.
 */
#include "fixture.h"

#include <components/hardware/cable.h>
#include <components/hardware/firecontrolpanel.h>
#include <components/hardware/node.h>
#include <components/hardware/operatorpanel.h>
#include <components/hardware/printer.h>
#include <components/records/deserializationhelper.h>
#include <components/system/systemconfig.h>
#include <components/tree/systemfactory.h>

#include <componentsdatabase.h>
#include <vnefilterfield.h>

#include <QDataStream>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

using ComponentsData::ComponentType;
using Hardware::AbstractComponent;
using Hardware::Cable;
using Hardware::DeserializationHelper;
using Hardware::FireAlarmSystem;
using Hardware::OperatorPanel;
using Hardware::SystemConfig;
using Position = ComponentsData::ConnectorPositionEnum;
using Modes = QVector<int>;

namespace {

// Symbols passed to constructors and the factory. K_WPO cables are the ones that get connected to
// panels, while the single K_PS cable is only named by panel JSON and never leads to the panel.
constexpr ComponentType::Symbol OP_7 = 4192;
constexpr ComponentType::Symbol NODE_PANEL = 4194;
constexpr ComponentType::Symbol K_WPO = 15362;
constexpr ComponentType::Symbol K_PS = 15363;

// Builds the child with identifier parent id + "." + segment, so parent S1.N1 and segment "O1"
// give S1.N1.O1. It returns the raw pointer only when addToSubcomponentTable accepts the shared
// pointer, and nullptr otherwise.
template <class T>
T* add(AbstractComponent* parent, const QString& segment, ComponentType::Symbol symbol)
{
    const QSharedPointer<T> child(new T(parent->getKorvanId() + QLatin1Char('.') + segment, symbol, nullptr));
    return parent->addToSubcomponentTable(child) ? child.data() : nullptr;
}

// System S1 with node S1.N1.
struct SystemWithNode
{
    // The node is added under the system with symbol 4098, so its identifier is the system's id
    // plus ".N1".
    SystemWithNode()
        : system(Fixture::makeSystem())
        , node(add<Hardware::Node>(system.data(), QStringLiteral("N1"), 4098))
    {
    }
    SystemConfig* config() const { return system->getSystemConfig(); }
    // Adds the panel under the node and calls setDefaultComponentMode(false, false) on it once it
    // is in the tree.
    OperatorPanel* panel(const QString& segment, ComponentType::Symbol symbol = OP_7) const
    {
        OperatorPanel* made = add<OperatorPanel>(node, segment, symbol);
        made->setDefaultComponentMode(false, false);
        return made;
    }

    QSharedPointer<FireAlarmSystem> system;
    Hardware::Node* node;
};

// The selected properties of modes 77, 74, 75 and 76 (3 on, 4 off).
Modes settingsOf(const OperatorPanel& panel)
{
    // The order 77, 74, 75, 76 fixes how expectations read: Modes{4, 3, 3, 4} means only modes 74
    // and 75 are on.
    Modes modes;
    for (const int mode : {77, 74, 75, 76}) {
        modes.append(panel.getComponentModePropertyId(mode));
    }
    return modes;
}

} // namespace

class TestOperatorPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void factoryRows_data();
    void factoryRows();
    void exComponentName();
    void cableConnectors();
    void replacedTopCableLetsGo();
    void numbering_data();
    void numbering();
    void renumberingToOneSwitchesModesOn();
    void noFreeNumberKeepsTheNumber();
    void withoutRegistryNothingChanges();
    void setProperties_data();
    void setProperties();
    void filter();
    void jsonReferencesAreDeferred();
    void streamRecord();
    void destroyedPanelLeavesRegistryAndCable();
};

void TestOperatorPanel::initTestCase()
{
    // Every later test reads component data from the database. A failure in initTestCase makes Qt
    // Test skip all the other slots.
    QVERIFY(ComponentsData::ComponentsDatabase::isLoaded());
}

void TestOperatorPanel::factoryRows_data()
{
    QTest::addColumn<ComponentType>("type");
    QTest::addColumn<QString>("name");
    // An unnumbered operator panel shows its logical number -1 in brackets. The node panel name
    // has no bracket at all.
    QTest::newRow("operator panel") << ComponentType(64, OP_7) << "OP-7 [-1]";
    QTest::newRow("node panel") << ComponentType(64, NODE_PANEL) << "PANEL";
    QTest::newRow("fire control panel") << ComponentType(65, 4196) << "FCP-1";
    QTest::newRow("printer") << ComponentType(73, 4200) << "PRN-40";
}

void TestOperatorPanel::factoryRows()
{
    QFETCH(ComponentType, type);
    QFETCH(QString, name);
    const QScopedPointer<AbstractComponent> made(Hardware::SystemFactory::create(type, nullptr));
    QVERIFY(made);
    // A row passes if the factory returns any one of the three classes, so the check does not tie
    // a row to a particular class.
    const bool ownClass = dynamic_cast<OperatorPanel*>(made.data()) ||
                          dynamic_cast<Hardware::Printer*>(made.data()) ||
                          dynamic_cast<Hardware::FireControlPanel*>(made.data());
    QVERIFY(ownClass);
    QCOMPARE(made->getExComponentName(), name);
}

void TestOperatorPanel::exComponentName()
{
    const SystemWithNode tree;
    OperatorPanel* panel = tree.panel(QStringLiteral("O1"));
    // Asking for -1 means any number. This is the only panel, so it gets 1 and the name becomes
    // "OP-7 [1]".
    panel->setLogicalNumber(-1, nullptr);
    QCOMPARE(panel->getExComponentName(), QStringLiteral("OP-7 [1]"));
}

void TestOperatorPanel::cableConnectors()
{
    const SystemWithNode tree;
    OperatorPanel* panel = tree.panel(QStringLiteral("O1"));
    Cable* top = add<Cable>(tree.node, QStringLiteral("C1"), K_WPO);
    Cable* bottom = add<Cable>(tree.node, QStringLiteral("C2"), K_WPO);
    // A fresh panel lists both slots as free, top before bottom.
    QCOMPARE(panel->getFreeConnectorsPosition(),
             (QVector<AbstractComponent::ConnectorPosition>{Position::OPERATOR_PANEL_TOP,
                                                            Position::OPERATOR_PANEL_BOTTOM}));
    // POWER_SUPPLY is not one of the panel's positions, so the cable is not taken.
    panel->connectCable(top, Position::POWER_SUPPLY);
    QVERIFY(panel->getCables().isEmpty());
    bottom->connectToSecondConnector(panel, Position::OPERATOR_PANEL_BOTTOM);
    top->connectToSecondConnector(panel, Position::OPERATOR_PANEL_TOP);
    // The bottom cable was connected first, yet getCables returns top then bottom, so the list
    // follows slot order and not the order of connection.
    QCOMPARE(panel->getCables(), (QList<Cable*>{top, bottom}));
    QVERIFY(panel->getFreeConnectorsPosition().isEmpty());
    QCOMPARE(panel->getConnectorPosition(top), Position::OPERATOR_PANEL_TOP);
    QCOMPARE(panel->getConnectorPosition(bottom), Position::OPERATOR_PANEL_BOTTOM);
    // Disconnecting from the cable side also frees the panel's bottom slot, and only that one.
    bottom->disconnectComponent(panel);
    QCOMPARE(panel->getFreeConnectorsPosition(),
             QVector<AbstractComponent::ConnectorPosition>{Position::OPERATOR_PANEL_BOTTOM});
}

void TestOperatorPanel::replacedTopCableLetsGo()
{
    const SystemWithNode tree;
    OperatorPanel* panel = tree.panel(QStringLiteral("O1"));
    Cable* first = add<Cable>(tree.node, QStringLiteral("C1"), K_WPO);
    Cable* second = add<Cable>(tree.node, QStringLiteral("C2"), K_WPO);
    first->connectToSecondConnector(panel, Position::OPERATOR_PANEL_TOP);
    second->connectToSecondConnector(panel, Position::OPERATOR_PANEL_TOP);
    QCOMPARE(panel->getTopCable(), second);
    // Putting a second cable on the top slot replaces the first one and also clears the panel from
    // the first cable's connector list, so no half-link remains.
    QVERIFY(first->getComponentsOnSecondConnector().isEmpty());
    // Uninstalling the panel through the node also removes it from the cable that still held it.
    tree.node->uninstallSubcomponent_Task(panel, false, false);
    QVERIFY(first->getComponentsOnSecondConnector().isEmpty());
    QVERIFY(second->getComponentsOnSecondConnector().isEmpty());
}

// Rows: numbers held by other panels, the wish, the number granted.
void TestOperatorPanel::numbering_data()
{
    QTest::addColumn<QVector<int>>("taken");
    QTest::addColumn<int>("wish");
    QTest::addColumn<int>("granted");
    // Wishes -1 and 0 both take the lowest free number.
    QTest::newRow("first panel, any number") << QVector<int>() << -1 << 1;
    QTest::newRow("wish 0 counts as any") << QVector<int>() << 0 << 1;
    QTest::newRow("free wish") << QVector<int>{1} << 5 << 5;
    // A taken wish moves up to the next free number above it (5 and 6 are taken, so 7), not down
    // to the lowest free one (2).
    QTest::newRow("taken wish: next free") << QVector<int>{1, 5, 6} << 5 << 7;
    QTest::newRow("any number after 1 and 2") << QVector<int>{1, 2} << -1 << 3;
}

void TestOperatorPanel::numbering()
{
    QFETCH(QVector<int>, taken);
    QFETCH(int, wish);
    QFETCH(int, granted);
    const SystemWithNode tree;
    // Each taken number is held by its own panel T<number>, numbered through the tree without an
    // explicit config.
    for (const int number : taken) {
        tree.panel(QStringLiteral("T%1").arg(number))->setLogicalNumber(number, nullptr);
    }
    OperatorPanel* panel = tree.panel(QStringLiteral("O1"));
    // Switches all four flags off with the last argument true, as the setProperties rows do with
    // force. The check below then shows that getting number 1 still turns modes 74 and 75 on.
    panel->setProperties(false, false, false, false, true);
    panel->setLogicalNumber(wish, nullptr);
    QCOMPARE(panel->getLogicalNumber(), granted);
    QCOMPARE(tree.config()->getOperatorPanelMap().value(granted), panel);
    // Panel 1 has modes 74 and 75 switched on.
    QCOMPARE(settingsOf(*panel), granted == 1 ? (Modes{4, 3, 3, 4}) : (Modes{4, 4, 4, 4}));
}

void TestOperatorPanel::renumberingToOneSwitchesModesOn()
{
    const SystemWithNode tree;
    OperatorPanel* first = tree.panel(QStringLiteral("O1"));
    OperatorPanel* second = tree.panel(QStringLiteral("O2"));
    first->setLogicalNumber(1, nullptr);
    second->setLogicalNumber(2, nullptr);
    second->setProperties(false, false, false, false, false);
    first->setLogicalNumber(3, nullptr);
    second->setLogicalNumber(1, nullptr);
    QCOMPARE(second->getLogicalNumber(), 1);
    QCOMPARE(settingsOf(*second), (Modes{4, 3, 3, 4}));
    QCOMPARE(tree.config()->getOperatorPanelMap(), (QMap<int, AbstractComponent*>{{1, second}, {3, first}}));
}

void TestOperatorPanel::noFreeNumberKeepsTheNumber()
{
    const SystemWithNode tree;
    const int limit = tree.config()->getAllFreeOperatorPanelNumbers().size();
    QVERIFY(limit > 0);
    QVector<OperatorPanel*> panels;
    for (int i = 1; i <= limit; ++i) {
        panels.append(tree.panel(QStringLiteral("O%1").arg(i)));
        panels.last()->setLogicalNumber(i, nullptr);
    }
    OperatorPanel* extra = tree.panel(QStringLiteral("X1"));
    // ignoreMessage must come before the call. If the warning is not emitted, the test fails.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("No operator panel number is free")));
    // The registry is full, so a panel without a number stays at -1.
    extra->setLogicalNumber(-1, nullptr);
    QCOMPARE(extra->getLogicalNumber(), -1);
    // A numbered panel asked for a taken number keeps its own.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("No operator panel number is free")));
    // Asking for 1, which is taken, leaves this panel with its own number (limit) and keeps its
    // map entry.
    panels.last()->setLogicalNumber(1, nullptr);
    QCOMPARE(panels.last()->getLogicalNumber(), limit);
    QCOMPARE(tree.config()->getOperatorPanelMap().value(limit), panels.last());
}

void TestOperatorPanel::withoutRegistryNothingChanges()
{
    // The panel has no parent and the call passes no config, so it has nowhere to register. It
    // logs a critical message, and the number stays -1, unlike panels in a tree, which find the
    // config with nullptr passed.
    OperatorPanel panel(QStringLiteral("O1"), OP_7, nullptr);
    QTest::ignoreMessage(QtCriticalMsg, "SystemConfig is NULL");
    panel.setLogicalNumber(3, nullptr);
    QCOMPARE(panel.getLogicalNumber(), -1);
}

// Rows: the panel's number, the four flags, force, and the properties of modes 77, 74, 75, 76 after.
void TestOperatorPanel::setProperties_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("force");
    QTest::addColumn<Modes>("expected");
    QTest::newRow("panel 2, all off") << 2 << false << false << Modes{4, 4, 4, 4};
    QTest::newRow("panel 2, all on") << 2 << true << false << Modes{3, 3, 3, 3};
    // Panel 1 ignores a request to turn everything off unless force is set, which the next row
    // shows.
    QTest::newRow("panel 1, all off, not forced") << 1 << false << false << Modes{3, 3, 3, 3};
    QTest::newRow("panel 1, all off, forced") << 1 << false << true << Modes{4, 4, 4, 4};
}

void TestOperatorPanel::setProperties()
{
    QFETCH(int, number);
    QFETCH(bool, on);
    QFETCH(bool, force);
    QFETCH(Modes, expected);
    const SystemWithNode tree;
    OperatorPanel* panel = tree.panel(QStringLiteral("O1"));
    // Forcing all modes on first gives each row the same starting state before the number is set.
    panel->setProperties(true, true, true, true, true);
    panel->setLogicalNumber(number, nullptr);
    QCOMPARE(panel->getLogicalNumber(), number);
    panel->setProperties(on, on, on, on, force);
    QCOMPARE(settingsOf(*panel), expected);
}

void TestOperatorPanel::filter()
{
    const SystemWithNode tree;
    OperatorPanel bare(QStringLiteral("B1"), OP_7, nullptr);
    QVector<int> nodes{9};
    QVector<int> zones;
    // A panel outside any tree with no filter set returns false and leaves nodes as {9}, which the
    // later check relies on.
    QVERIFY(!bare.getUnfilteredNodesAndZones(&nodes, &zones));
    OperatorPanel* panel = tree.panel(QStringLiteral("O1"));
    ComponentsData::VneFilterField field;
    field.setNodeUnselected(3, true);
    field.setNodeUnselected(2, true);
    field.setZoneUnselected(17, true);
    QVERIFY(panel->modifyComponentMode(OperatorPanel::FILTER_MODE, OperatorPanel::FILTER_PROPERTY,
                                       QVariant::fromValue(field)));
    QVERIFY(panel->getUnfilteredNodesAndZones(&nodes, &zones));
    // Unselected nodes are appended after the 9 already in the list, in ascending order, even
    // though 3 was marked before 2.
    QCOMPARE(nodes, (QVector<int>{9, 2, 3}));
    QCOMPARE(zones, QVector<int>{17});
}

void TestOperatorPanel::jsonReferencesAreDeferred()
{
    const SystemWithNode tree;
    Cable* cable = add<Cable>(tree.node, QStringLiteral("C1"), K_WPO);
    add<Cable>(tree.node, QStringLiteral("C2"), K_PS);
    OperatorPanel* panel = tree.panel(QStringLiteral("O1"));
    DeserializationHelper helper(tree.system.data());
    // C1's second connector names the panel, so the panel's top reference can be confirmed later.
    // C2 gets no such record.
    cable->parseFromJson(QJsonObject{{Cable::JSON_FIRST_CONNECTOR, ComponentsData::ComponentId::NO_ID},
                                     {Cable::JSON_SECOND_CONNECTORS, QJsonArray{"S1.N1.O1"}}},
                         Version(1, 0), &helper);
    // The bottom cable does not lead to the panel: the fix-up drops it.
    panel->parseFromJson(QJsonObject{{OperatorPanel::JSON_TOP_CABLE, "S1.N1.C1"},
                                     {OperatorPanel::JSON_BOTTOM_CABLE, "S1.N1.C2"},
                                     {OperatorPanel::JSON_LOGICAL_NUMBER, 4}},
                         Version(1, 0), &helper);
    // The panel's number is not applied yet: it waits for helper.parse, like the cable references.
    QCOMPARE(panel->getLogicalNumber(), -1);
    QJsonObject written;
    panel->convertToJson(written);
    // Before the fix-up, convertToJson writes the bottom reference exactly as it was read.
    QCOMPARE(written.value(OperatorPanel::JSON_BOTTOM_CABLE).toString(), QStringLiteral("S1.N1.C2"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("S1.N1.C2 does not lead to S1.N1.O1")));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("were not applied")));
    // parse with an empty QFileInfo runs the queued records. It warns about C2 and logs that some
    // records were not applied.
    QVERIFY(helper.parse(QFileInfo()));
    QCOMPARE(panel->getLogicalNumber(), 4);
    QCOMPARE(panel->getTopCable(), cable);
    QCOMPARE(panel->getBottomCable(), nullptr);
    written = QJsonObject();
    panel->convertToJson(written);
    // Once the reference is dropped, the bottom cable is written as NO_ID.
    QCOMPARE(written.value(OperatorPanel::JSON_BOTTOM_CABLE).toString(), ComponentsData::ComponentId::NO_ID);
}

void TestOperatorPanel::streamRecord()
{
    const SystemWithNode tree;
    OperatorPanel* panel = tree.panel(QStringLiteral("O1"));
    Cable* cable = add<Cable>(tree.node, QStringLiteral("C1"), K_WPO);
    cable->connectToSecondConnector(panel, Position::OPERATOR_PANEL_BOTTOM);
    panel->setLogicalNumber(2, nullptr);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The stream is closed at the end of this scope before the bytes are read. The record
        // holds the top id, the bottom id and a qint32 number, in that order, and an empty slot is
        // written as NO_ID.
        panel->serialize(out);
    }
    QDataStream in(bytes);
    QString top;
    QString bottom;
    qint32 number = 0;
    in >> top >> bottom >> number;
    QCOMPARE(top, ComponentsData::ComponentId::NO_ID);
    QCOMPARE(bottom, QStringLiteral("S1.N1.C1"));
    QCOMPARE(number, 2);

    // Without a deserialization helper the record is read, the reason logged, and no number taken.
    OperatorPanel read(QStringLiteral("R1"), OP_7, nullptr);
    QDataStream again(bytes);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("operator panel 2 , position:")));
    // Without a helper the number can't be registered, so the reason is logged at critical level.
    // The stream still reads cleanly and the number stays -1.
    read.deserialize(again, Version(1, 0));
    QCOMPARE(again.status(), QDataStream::Ok);
    QCOMPARE(read.getLogicalNumber(), -1);
    QJsonObject written;
    read.convertToJson(written);
    // The bottom reference read from the stream is kept for output even though no cable was
    // resolved.
    QCOMPARE(written.value(OperatorPanel::JSON_BOTTOM_CABLE).toString(), QStringLiteral("S1.N1.C1"));
}

void TestOperatorPanel::destroyedPanelLeavesRegistryAndCable()
{
    const SystemWithNode tree;
    OperatorPanel* panel = tree.panel(QStringLiteral("O1"));
    Cable* cable = add<Cable>(tree.node, QStringLiteral("C1"), K_WPO);
    cable->connectToSecondConnector(panel, Position::OPERATOR_PANEL_TOP);
    panel->setLogicalNumber(1, nullptr);
    // Removing the panel through the node clears both the cable link and the operator panel map
    // entry. The next check shows that number 1 can be used again.
    tree.node->removeFromSubcomponentAndConfigurationTables(panel, false);
    QVERIFY(cable->getComponentsOnSecondConnector().isEmpty());
    QVERIFY(tree.config()->getOperatorPanelMap().isEmpty());
    OperatorPanel* next = tree.panel(QStringLiteral("O2"));
    next->setLogicalNumber(-1, nullptr);
    QCOMPARE(next->getLogicalNumber(), 1);
}

QTEST_GUILESS_MAIN(TestOperatorPanel)
#include "tst_operatorpanel.moc"
