// The design editor on designs it builds itself: every operation's main path and its refusals, each refusal
// checked to leave the design as it was (its project text, identifier counters aside).

#include <components/hardware/cabinet.h>
#include <components/hardware/cable.h>
#include <components/hardware/dinrail.h>
#include <components/hardware/mountingrail.h>
#include <components/hardware/node.h>
#include <components/hardware/powersupply.h>
#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/lines/linetopology.h>
#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/modules/module.h>
#include <components/modules/qnx.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systembusconfiguration.h>
#include <components/system/systemconfig.h>
#include <components/tree/componentssort.h>
#include <designeditor.h>
#include <projectdocument.h>

#include <modeenum.h>
#include <modepropertyenum.h>

#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using Hardware::AbstractComponent;
using Hardware::DLPort;
using Hardware::ExecutionStatus;
using Hardware::FireAlarmSystem;
using Hardware::LineElement;
using Hardware::Node;
using Placement = Project::DesignEditor::Placement;
using Project::DesignEditor;

// Registers the placement kind with Qt's metatype system so that addElement_data can hold it in a
// column declared with QTest::addColumn<Placement::Kind> and addElement can fetch it again with
// QFETCH; without this the column type would not compile.
Q_DECLARE_METATYPE(Placement::Kind)

namespace {

// Every Rig and LoopRig is built on this system symbol, so the catalogue checks made while adding
// nodes, modules and elements are those of this system type; the row "DOR-K8800, not of this
// system" depends on it.
constexpr int SYS_9900 = ComponentsData::Symbols::System::Sys9900;

// A system made by the editor with nodes added one by one on the given bus.
class Rig
{
public:
    // The members are initialised in their declaration order, root, system, editor, and each one
    // uses the one before it: system refers to the object that root owns, and the editor works on
    // system. ok already holds true when the body runs.
    explicit Rig(int nodes, Hardware::SystemBusConfiguration bus = Hardware::BusRing)
        : root(DesignEditor::newSystem(SYS_9900, nullptr))
        , system(*static_cast<FireAlarmSystem*>(root.data()))
        , editor(system)
    {
        // The bus shape is set before any node exists, so each addNode joins its node as a ring or
        // as a line from the start; addNode checks the east and west neighbours of both shapes.
        system.getSystemConfig()->setBusConfiguration(bus);
        // Each node gets a fresh status. The call comes before "&& ok", so every node is still
        // attempted after a failure, and ok stays false once any add has failed.
        for (int i = 0; i < nodes; ++i) {
            ExecutionStatus status;
            ok = editor.addNode(status) && ok;
        }
    }

    // Gives null when the design has no node of that number, which removeNode uses to confirm that
    // a removed node is gone.
    Node* node(int number) const { return dynamic_cast<Node*>(system.getNode(number)); }
    DLPort* line(int number) const
    {
        // Uses the editor's short reference "L<number>", which find_data maps, for example, from
        // L1 to S1.N1.CAB1.MR4.M1.P1; the result is null when the editor finds nothing or the
        // component is no DLPort.
        return dynamic_cast<DLPort*>(editor.find(QStringLiteral("L%1").arg(number)));
    }

    // Owns the whole design; system and editor below refer into it, so both are valid only while
    // this pointer holds the root.
    QSharedPointer<AbstractComponent> root;
    FireAlarmSystem& system;
    DesignEditor editor;
    // Turned false by any editor call that fails in the Rig or LoopRig constructors; each test
    // checks it before it relies on the built design.
    bool ok = true;
};

// One node, zones 1 "Ground floor" and 2 "Server room", and on line 1 the elements E1, E2, E3 on the main
// line in zone 1 and E4 on a branch of E2 in zone 2.
class LoopRig : public Rig
{
public:
    // One node unless asked otherwise; designBuiltSavesAndLoads builds three nodes and find builds
    // two, while only line L1 of node 1 gets the elements.
    explicit LoopRig(int nodes = 1)
        : Rig(nodes)
    {
        // The zones come first because addElement refuses an element for a zone the design does
        // not have, as the row "zone 7, unknown" of addElement_data shows.
        ExecutionStatus status;
        ok = editor.addZone(1, QStringLiteral("Ground floor"), status) && ok;
        ok = editor.addZone(2, QStringLiteral("Server room"), status) && ok;
        // Address 0 from mainLineEnd lets the line pick the next free address, so the three
        // elements take 1, 2 and 3 in order, which the start state "E1 E2 E3" of lineText relies
        // on.
        for (int i = 0; i < 3; ++i) {
            ok = editor.addElement(QStringLiteral("L1"), QStringLiteral("DOR-4046"), Placement::mainLineEnd(),
                                   1, status) &&
                 ok;
        }
        // The fourth element takes address 4 and hangs off E2 in zone 2, which gives the line text
        // "E1 E2(E4) E3" that addElement checks before each row.
        ok = editor.addElement(QStringLiteral("L1"), QStringLiteral("DOR-4046"), Placement::branchOf(2), 2,
                               status) &&
             ok;
    }
};

// The project text of a design, without the identifier counters (a refused operation may use a number).
QString designText(FireAlarmSystem& system)
{
    // The temporary directory and the file saved in it are deleted when the function returns,
    // after the text has been read into memory.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.json"));
    // On a failed save the function returns a fixed marker in place of the design text.
    if (Project::ProjectDocument().save(system, path, Project::ProjectDocument::Json).isError()) {
        return QStringLiteral("(not saved)");
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // The removal works line by line on the saved text, so any line that holds kvChildCounter is
    // dropped whole. A refused operation that still used up a counter value therefore leaves the
    // rest of the text unchanged for the before-and-after comparisons.
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    lines.erase(
        std::remove_if(lines.begin(), lines.end(),
                       [](const QString& line) { return line.contains(QLatin1String("kvChildCounter")); }),
        lines.end());
    // The remaining lines are joined again with the same separator, so two designs that differ
    // only in their counters give identical strings.
    return lines.join(QLatin1Char('\n'));
}

// The faults the design checks look for: the bus, each node's supply and wiring, cables beyond their
// connections.
QStringList wiringFaults(const FireAlarmSystem& system)
{
    QStringList faults;
    // The bus is checked once for the whole system, before the checks made node by node.
    if (!system.validateNodesDesign()) {
        faults << QStringLiteral("the nodes do not form the bus");
    }
    for (AbstractComponent* component : system.getAllNodes(Hardware::ComponentsSort())) {
        const auto* node = dynamic_cast<const Node*>(component);
        // A node with no power supply part gives the fault "<node id>: no supply"; addPower
        // expects exactly "S1.N2: no supply" after node 2's supply has been removed.
        if (!node->containsComponent(Hardware::PowerSupply::PART, true)) {
            faults << node->getKorvanId() + QStringLiteral(": no supply");
        }
        // Each component that the node reports as not connected adds its own fault, so one unwired
        // supply adds one entry.
        for (const AbstractComponent* missed : node->getUnconnectedComponents()) {
            faults << missed->getKorvanId() + QStringLiteral(": not wired");
        }
        for (const Hardware::Cable* cable : node->getAllCables()) {
            // A cable's ends are the component on its first connector, counted as 0 or 1, plus
            // every component on its second. Example: a supply cable from PS-5A to a mounting rail
            // and an operator panel has 1 + 2 = 3 ends.
            const int ends = (cable->getComponentOnFirstConnector() ? 1 : 0) +
                             cable->getComponentsOnSecondConnector().size();
            // A maximum of 0 or less counts as no limit. Otherwise the 3 ends of the example above
            // on a type that provides 2 connections give "too many ends".
            if (cable->getMaxConnections() > 0 && ends > cable->getMaxConnections()) {
                faults << cable->getKorvanId() + QStringLiteral(": too many ends");
            }
        }
    }
    return faults;
}

// The elements of a line by address along its main line, each branch in brackets after the element it
// starts at: "E1 E2(E4 E5) E3".
QString lineText(const DLPort& line)
{
    QStringList parts;
    // Yields the elements of the main line in their order along it; elements on a branch are
    // reached only through the walk below.
    for (const LineElement* element : line.getLineElementsOnLoop()) {
        // Labels use the address and not the position, so an element with address 9 placed after
        // E1 shows as "E1 E9 E2(E4) E3".
        QString text = QStringLiteral("E%1").arg(element->getLogicalNumber());
        QStringList branch;
        // Follows the east links marked with the branch flag from each main-line element. The
        // limit of 200 steps ends the walk even if the links were to lead back round; a line's
        // addresses run from 1 to 127.
        for (const LineElement* step = Hardware::LineTopology::eastWithFlag(element, DLPort::BRANCH_FLAG);
             step && branch.size() < 200;
             step = Hardware::LineTopology::eastWithFlag(step, DLPort::BRANCH_FLAG)) {
            branch << QStringLiteral("E%1").arg(step->getLogicalNumber());
        }
        // Only an element that starts a branch gets brackets, so "E2(E4 E5)" means E4 and then E5
        // hang off E2.
        if (!branch.isEmpty()) {
            text += QLatin1Char('(') + branch.join(QLatin1Char(' ')) + QLatin1Char(')');
        }
        parts << text;
    }
    return parts.join(QLatin1Char(' '));
}

// Counts the components of one exact part and symbol anywhere below root; the tests count link
// modules with it and the standard equipment of a cabinet.
int countBelow(const AbstractComponent& root, AbstractComponent::Part part, AbstractComponent::Symbol symbol)
{
    return root
        .getSubcomponents(ComponentsData::ComponentType(part, symbol),
                          Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive))
        .size();
}

// The current value of a setting as set() takes it.
QString settingOf(const AbstractComponent& component, const QString& key)
{
    // element is null for anything that is not a line element, such as a node or a port; such
    // components can then report only their name or a mode.
    const auto* element = dynamic_cast<const LineElement*>(&component);
    if (key == DesignEditor::KEY_NAME) {
        return component.getComponentName();
    }
    if (element && key == DesignEditor::KEY_DESCRIPTION) {
        return element->getUserDescription();
    }
    if (element && key == DesignEditor::KEY_ZONE) {
        return QString::number(element->getDetectionZoneId());
    }
    if (element && key == DesignEditor::KEY_SERIAL) {
        return element->serialNumberToString();
    }
    // Any other key is taken as a mode name: it is uppercased, so "line_topology" finds
    // LINE_TOPOLOGY. The component's current property id for that mode is then turned back into
    // its name, for example OPEN_LINE.
    const int mode = ComponentsData::ModeEnum::s_ModeIdIdNames.key(key.toUpper());
    return ComponentsData::ModePropertyEnum::s_ModePropertyIdIdNames.value(
        component.getComponentModePropertyId(mode));
}

// The status of an outcome; the model stores a success that names no component as NoErrorComponentNull.
int statusOf(const ExecutionStatus& outcome)
{
    // Folding NoErrorComponentNull into NoError lets the test rows state a single NoError for
    // every success.
    return outcome.getStatus() == ExecutionStatus::NoErrorComponentNull ? int(ExecutionStatus::NoError)
                                                                        : int(outcome.getStatus());
}

bool matches(const QString& pattern, const QString& text)
{
    // The pattern is a regular expression, so notes with ^ and $ must match whole, notes without
    // them may match anywhere, and literal brackets and dots in the rows are escaped.
    return QRegularExpression(pattern).match(text).hasMatch();
}

} // namespace

// Each slot with a _data partner runs once per row on a freshly built Rig or LoopRig, so no row
// sees the changes made by another.
class TestDesignEditor : public QObject
{
    Q_OBJECT

private slots:
    // The model logs the refusals it reports; the statuses carry them here.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("components.*.warning=false")); }
    void newSystem_data();
    void newSystem();
    void addNode_data();
    void addNode();
    void addNodeRefused_data();
    void addNodeRefused();
    void nodeEquipment();
    void designBuiltSavesAndLoads();
    void addModule_data();
    void addModule();
    void addElement_data();
    void addElement();
    void addZone_data();
    void addZone();
    void addPower_data();
    void addPower();
    void remove_data();
    void remove();
    void removeNode_data();
    void removeNode();
    void set_data();
    void set();
    void find_data();
    void find();
};

void TestDesignEditor::newSystem_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QString>("note");
    // An empty note means the symbol must give a system; a non-empty note is the pattern that the
    // refusal's text must match.
    QTest::newRow("SYS-9900") << SYS_9900 << QString();
    QTest::newRow("K8800-64") << int(ComponentsData::Symbols::System::K8800_64) << QString();
    // A node's symbol exists in the catalogue but is refused because it is not a system type, and
    // the note lists the symbols that are.
    QTest::newRow("a node's symbol") << int(ComponentsData::Symbols::Node::Standard)
                                     << QStringLiteral(
                                            "^Symbol 4098 is no system type; the system types are .*SYS-9900 "
                                            "\\(8192\\)");
    QTest::newRow("symbol 0") << 0 << QStringLiteral("^Symbol 0 is no system type");
}

void TestDesignEditor::newSystem()
{
    QFETCH(int, symbol);
    QFETCH(QString, note);
    ExecutionStatus status;
    const QSharedPointer<AbstractComponent> root = DesignEditor::newSystem(symbol, &status);
    // A refused symbol gives no root, and the status is UnknownComponentType in every refusal row.
    if (!note.isEmpty()) {
        QVERIFY(!root);
        QCOMPARE(status.getStatus(), ExecutionStatus::UnknownComponentType);
        QVERIFY2(matches(note, status.getNote()), qPrintable(status.getNote()));
        return;
    }
    QVERIFY2(root, qPrintable(status.getNote()));
    QVERIFY(status.isSuccess());
    auto* system = dynamic_cast<FireAlarmSystem*>(root.data());
    QVERIFY(system);
    QCOMPARE(system->getSymbol(), symbol);
    QCOMPARE(system->getKorvanId(), QStringLiteral("S1"));
    // The new root holds the shared pointer that owns it, as systemLineElements in the design
    // check sets up by hand with setRootQsp.
    QCOMPARE(system->getRootQsp(), root);
    QVERIFY(system->getSystemConfig());
    QVERIFY(system->getDetectionZonesManager());
    QVERIFY(system->getConfigurationVariant());
    // It is a project its own loader reads back.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.json"));
    // A save followed by a load shows that the new system is complete enough for the project
    // format, beyond the configuration objects checked above.
    QVERIFY(!Project::ProjectDocument().save(*system, path, Project::ProjectDocument::Json).isError());
    QSharedPointer<AbstractComponent> loaded;
    QVERIFY(!Project::ProjectDocument().load(path, &loaded).isError());
    QCOMPARE(loaded->getSymbol(), symbol);
}

void TestDesignEditor::addNode_data()
{
    // links is the number of QNX-W link modules expected at the end, two for each join between
    // neighbours: a ring of 3 has 3 joins and 6 modules, a line of 4 has 3 joins and 6, and one
    // node has none.
    QTest::addColumn<int>("bus");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("links");
    QTest::newRow("ring of 1") << int(Hardware::BusRing) << 1 << 0;
    QTest::newRow("ring of 2") << int(Hardware::BusRing) << 2 << 4;
    QTest::newRow("ring of 3") << int(Hardware::BusRing) << 3 << 6;
    QTest::newRow("ring of 5") << int(Hardware::BusRing) << 5 << 10;
    QTest::newRow("line of 1") << int(Hardware::BusLine) << 1 << 0;
    QTest::newRow("line of 2") << int(Hardware::BusLine) << 2 << 2;
    QTest::newRow("line of 4") << int(Hardware::BusLine) << 4 << 6;
}

// Nodes added one by one form the bus after every step: the ring closes from the last node to the first,
// the line runs from node 1 to the last one, and every node's wiring reaches its link modules.
void TestDesignEditor::addNode()
{
    QFETCH(int, bus);
    QFETCH(int, nodes);
    QFETCH(int, links);
    // Starting from no nodes lets each addNode be checked on its own, with the bus and the wiring
    // checked again after every step.
    Rig rig(0, Hardware::SystemBusConfiguration(bus));
    for (int count = 1; count <= nodes; ++count) {
        ExecutionStatus status;
        Node* node = nullptr;
        QVERIFY2(rig.editor.addNode(status, &node), qPrintable(status.getNote()));
        QVERIFY(status.isSuccess());
        QVERIFY(node);
        QCOMPARE(status.getComponent(), node);
        // Nodes are numbered in the order they are added, 1 to count.
        QCOMPARE(node->getLogicalNumber(), count);
        QCOMPARE(wiringFaults(rig.system), QStringList());
        for (int n = 1; n <= count; ++n) {
            const Node* current = rig.node(n);
            // In a ring, node n's east neighbour is n + 1 and the last node's is node 1; its west
            // neighbour is n - 1 and the first node's is the last. Example with 3 nodes: node 3
            // east is 1 and node 1 west is 3. A single node has neither.
            const Node* east = count == 1 ? nullptr : rig.node(n == count ? 1 : n + 1);
            const Node* west = count == 1 ? nullptr : rig.node(n == 1 ? count : n - 1);
            // A line drops the two wrapping links: with 3 nodes on a line, node 3 has no east
            // neighbour and node 1 no west one, while node 2 keeps both.
            if (bus == Hardware::BusLine) {
                east = n == count ? nullptr : east;
                west = n == 1 ? nullptr : west;
            }
            QCOMPARE(current->eastNode(), east);
            QCOMPARE(current->westNode(), west);
        }
    }
    QCOMPARE(countBelow(rig.system, Hardware::QNX::PART, Hardware::QNX::WPO_SYMBOL), links);
}

void TestDesignEditor::addNodeRefused_data()
{
    // nodes is how many nodes are built first; modules below 0 asks for node 1's rails to be
    // filled before the next node is added.
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("modules");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("note");
    // 99 nodes are built, so the next one finds no free node number.
    QTest::newRow("the hundredth node") << 99 << 0 << int(ExecutionStatus::NodeNumberExceeded)
                                        << "^No node added: no node number is free \\(.*\\)$";
    QTest::newRow("a second node when the link rail of node 1 is full")
        << 1 << -1 << int(ExecutionStatus::NoFreeSlots)
        << "^No node added: it cannot be joined to the ring: no link rail takes a link module QNX-W of node "
           "1 "
           "\\(No free slots\\)$";
}

// A node the system or the bus refuses leaves the design as it was: its equipment goes again, and no link
// module stays on a neighbour.
void TestDesignEditor::addNodeRefused()
{
    QFETCH(int, nodes);
    QFETCH(int, modules);
    QFETCH(int, status);
    QFETCH(QString, note);
    Rig rig(nodes);
    QVERIFY(rig.ok);
    ExecutionStatus outcome;
    // modules < 0: node 1's rails are filled with QFA-4 modules.
    for (int i = 0; modules < 0 && i < 100 && rig.editor.addModule(1, QStringLiteral("QFA-4"), outcome);
         ++i) {
    }
    // When the rails were filled, the last add must have failed for want of free slots; otherwise
    // the untouched outcome must read 0.
    QCOMPARE(statusOf(outcome), modules < 0 ? int(ExecutionStatus::NoFreeSlots) : 0);
    // The text is taken after the filling, so the comparison below covers only the refused
    // addNode.
    const QString before = designText(rig.system);
    Node* node = nullptr;
    QVERIFY(!rig.editor.addNode(outcome, &node));
    QCOMPARE(statusOf(outcome), status);
    QVERIFY2(matches(note, outcome.getNote()), qPrintable(outcome.getNote()));
    QVERIFY(!node);
    // The node count is unchanged and no half-built node remains in the design.
    QCOMPARE(rig.system.getAllNodes(Hardware::ComponentsSort()).size(), nodes);
    QCOMPARE(designText(rig.system), before);
    QCOMPARE(wiringFaults(rig.system), QStringList());
}

// A new node holds the standard equipment, wired from its supply to its module rail.
void TestDesignEditor::nodeEquipment()
{
    Rig rig(1);
    QVERIFY(rig.ok);
    const Node* node = rig.node(1);
    QVERIFY(node);
    namespace Symbols = ComponentsData::Symbols;
    // The node's cabinet is looked up at position (0, 0); the checks below count its equipment at
    // any depth.
    const Hardware::Cabinet* cabinet = node->getCabinet(QPoint(0, 0));
    QVERIFY(cabinet);
    QCOMPARE(cabinet->getSymbol(), Symbols::Cabinet::Cab600);
    QCOMPARE(countBelow(*cabinet, ComponentsData::Parts::PowerSupply, Symbols::PowerSupply::Ps5A), 1);
    // Two 17 Ah batteries, one PS-5A supply, one MR-8 module rail and one DIN-12 rail make up the
    // equipment of a standard node.
    QCOMPARE(countBelow(*cabinet, ComponentsData::Parts::Battery, Symbols::Battery::Bat17Ah), 2);
    QCOMPARE(countBelow(*cabinet, ComponentsData::Parts::MountingRail, Symbols::MountingRail::Mr8), 1);
    QCOMPARE(countBelow(*cabinet, ComponentsData::Parts::DinRail, Symbols::DinRail::Din12), 1);
    // Exactly one loop module, a QHE-2, and it carries two detection lines.
    const QVector<Hardware::Module*> loops = DesignEditor::loopModules(*node);
    QCOMPARE(loops.size(), 1);
    QCOMPARE(loops.first()->getComponentType().getSymbolText(), QStringLiteral("QHE-2"));
    QCOMPARE(DesignEditor::linesOf(*loops.first()).size(), 2);
    const QVector<Hardware::Cable*> cables = node->getAllCables();
    // One cable only, of type K-PS, running from the supply on its first connector to the mounting
    // rail as its single component on the second.
    QCOMPARE(cables.size(), 1);
    QCOMPARE(cables.first()->getSymbol(), Symbols::Cable::KPs);
    QCOMPARE(cables.first()->getComponentOnFirstConnector()->getPart(), ComponentsData::Parts::PowerSupply);
    QCOMPARE(cables.first()->getComponentsOnSecondConnector().size(), 1);
    QCOMPARE(cables.first()->getComponentsOnSecondConnector().first()->getPart(),
             ComponentsData::Parts::MountingRail);
}

// A design of three nodes and a loop made by the editor is a project its loader reads back whole: bus,
// wiring and line.
void TestDesignEditor::designBuiltSavesAndLoads()
{
    LoopRig rig(3);
    QVERIFY(rig.ok);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.json"));
    QVERIFY(!Project::ProjectDocument().save(rig.system, path, Project::ProjectDocument::Json).isError());
    QSharedPointer<AbstractComponent> root;
    const ExecutionStatus loaded = Project::ProjectDocument().load(path, &root);
    QVERIFY2(!loaded.isError(), qPrintable(loaded.getNote()));
    // The loaded root is the system, as ProjectDocument's load gives it.
    auto& system = static_cast<FireAlarmSystem&>(*root);
    QCOMPARE(wiringFaults(system), QStringList());
    QCOMPARE(system.getAllNodes(Hardware::ComponentsSort()).size(), 3);
    // A new editor over the loaded design resolves "L1" in it; the one in rig works only on the
    // design it built.
    DesignEditor editor(system);
    QCOMPARE(lineText(*dynamic_cast<DLPort*>(editor.find(QStringLiteral("L1")))),
             QStringLiteral("E1 E2(E4) E3"));
    // The loaded design saves to the same text as the original, identifier counters aside.
    QCOMPARE(designText(system), designText(rig.system));
}

void TestDesignEditor::addModule_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("type");
    // filled is how many QFA-4 modules node 1 gets before the module of the row; the row's note
    // names the rail the module lands on.
    QTest::addColumn<int>("filled");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("note");
    QTest::newRow("QFA-4") << 1 << "QFA-4" << 0 << int(ExecutionStatus::NoError)
                           << "^Added QFA-4 \\[1\\] on S1.N1.CAB1.MR4$";
    // The type is matched without regard to case; the new QHE-2 is numbered 3 after the QHE-2 of
    // each of the two nodes.
    QTest::newRow("qhe-2 in lower case")
        << 2 << "qhe-2" << 0 << int(ExecutionStatus::NoError) << "^Added QHE-2 \\[3\\] on S1.N2.CAB1.MR4$";
    // After 6 QFA-4 modules the mounting rail is full, so the seventh goes on the DIN rail DR5.
    QTest::newRow("QFA-4 when the module rail is full")
        << 1 << "QFA-4" << 6 << int(ExecutionStatus::NoError) << "^Added QFA-4 \\[7\\] on S1.N1.CAB1.DR5$";
    // After 15 modules both rails are full, and the refusal lists the reason from each rail.
    QTest::newRow("QFA-4 when every rail is full")
        << 1 << "QFA-4" << 15 << int(ExecutionStatus::NoFreeSlots)
        << "^No module QFA-4 added: no rail of node 1 takes it \\(MR-8 S1.N1.CAB1.MR4: No free slots; DIN-12 "
           "S1.N1.CAB1.DR5: No free slots\\)$";
    QTest::newRow("XYZ-1") << 1 << "XYZ-1" << 0 << int(ExecutionStatus::UnknownComponentType)
                           << "^No module added: \"XYZ-1\" is no type of the catalogue's module";
    // A line element's type is not a module type, so it is refused like an unknown name.
    QTest::newRow("DOR-4046") << 1 << "DOR-4046" << 0 << int(ExecutionStatus::UnknownComponentType)
                              << "^No module added: \"DOR-4046\" is no type of the catalogue's module";
    // The design has two nodes, so node 7 is unknown and the note lists the nodes there are.
    QTest::newRow("node 7")
        << 7 << "QFA-4" << 0 << int(ExecutionStatus::ComponentNotFound)
        << "^No module QFA-4 added: \"N7\": the design has no node 7 \\(its nodes: 1, 2\\)$";
}

void TestDesignEditor::addModule()
{
    QFETCH(int, node);
    QFETCH(QString, type);
    QFETCH(int, filled);
    QFETCH(int, status);
    QFETCH(QString, note);
    Rig rig(2);
    QVERIFY(rig.ok);
    for (int i = 0; i < filled; ++i) {
        ExecutionStatus added;
        QVERIFY2(rig.editor.addModule(1, QStringLiteral("QFA-4"), added), qPrintable(added.getNote()));
    }
    const QString before = designText(rig.system);
    ExecutionStatus result;
    Hardware::Module* module = nullptr;
    const bool added = rig.editor.addModule(node, type, result, &module);
    QCOMPARE(statusOf(result), status);
    QVERIFY2(matches(note, result.getNote()), qPrintable(result.getNote()));
    // Success and the return value agree in every row: a row with NoError must add, and every
    // other row must refuse.
    QCOMPARE(added, status == ExecutionStatus::NoError);
    if (!added) {
        QVERIFY(!module);
        QCOMPARE(designText(rig.system), before);
        return;
    }
    QVERIFY(module);
    // The stored symbol is the uppercased form of what was asked for, so "qhe-2" gives QHE-2.
    QCOMPARE(module->getComponentType().getSymbolText(), type.toUpper());
    // A slot of 0 or more shows the module sits on a rail.
    QVERIFY(module->getSlot() >= 0);
    // A module counts as a loop module exactly when it carries detection lines: true for QHE-2 and
    // false for QFA-4.
    QCOMPARE(DesignEditor::loopModules(*rig.node(node)).contains(module),
             !DesignEditor::linesOf(*module).isEmpty());
    QCOMPARE(wiringFaults(rig.system), QStringList());
}

void TestDesignEditor::addElement_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("type");
    QTest::addColumn<Placement::Kind>("kind");
    // element is the address of the element the placement refers to, used by After and BranchOf;
    // address 0 lets the line choose, and zone 0 puts the element in no zone.
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("result");
    const Placement::Kind end = Placement::MainLineEnd;
    const Placement::Kind after = Placement::After;
    const Placement::Kind branch = Placement::BranchOf;
    const int ok = ExecutionStatus::NoError;
    // result: the line afterwards for an element added, the note for a refusal.
    QTest::newRow("DOR-4046 at the main line end")
        << "L1"
        << "DOR-4046" << end << 0 << 0 << 1 << ok << "E1 E2(E4) E3 E5";
    // After places the element right after E1 on the main line, before E2.
    QTest::newRow("ROP-4001 after 1") << "L1"
                                      << "ROP-4001" << after << 1 << 0 << 1 << ok << "E1 E5 E2(E4) E3";
    // Placed after E4, which is on the branch, the element continues that branch.
    QTest::newRow("DOR-4046 after 4, on the branch")
        << "L1"
        << "DOR-4046" << after << 4 << 0 << 2 << ok << "E1 E2(E4 E5) E3";
    // The line and type names are accepted in lower case; the element joins the existing branch of
    // E2 at its end.
    QTest::newRow("DOR-4046 on the branch of 2")
        << "l1"
        << "dor-4046" << branch << 2 << 0 << 2 << ok << "E1 E2(E4 E5) E3";
    QTest::newRow("DOR-4046 starting the branch of 1")
        << "L1"
        << "DOR-4046" << branch << 1 << 0 << 0 << ok << "E1(E5) E2(E4) E3";
    // E3 is the last element of the main line, so a branch cannot start from it.
    QTest::newRow("DOR-4046 on the branch of 3, the main line's end")
        << "L1"
        << "DOR-4046" << branch << 3 << 0 << 0 << int(ExecutionStatus::WrongLocation)
        << "^No element DOR-4046 added to L1: a branch leaves the main line between two of its elements, and "
           "L1/E3 ends the main line";
    QTest::newRow("DOR-4046 at address 20") << "L1"
                                            << "DOR-4046" << end << 0 << 20 << 0 << ok << "E1 E2(E4) E3 E20";
    QTest::newRow("DOR-4046 at address 9 after 1")
        << "L1"
        << "DOR-4046" << after << 1 << 9 << 0 << ok << "E1 E9 E2(E4) E3";
    QTest::newRow("DOR-4046 on line 2 by its design identifier")
        << "S1.N1.CAB1.MR4.M1.P2"
        << "DOR-4046" << end << 0 << 0 << 0 << ok << "E1";
    QTest::newRow("address 2, taken")
        << "L1"
        << "DOR-4046" << end << 0 << 2 << 0 << int(ExecutionStatus::WrongLocation)
        << "^No element DOR-4046 added to L1: address 2 is taken by L1/E2 \\(DOR-4046\\)$";
    QTest::newRow("address 200, beyond the line")
        << "L1"
        << "DOR-4046" << end << 0 << 200 << 0 << int(ExecutionStatus::WrongLocation)
        << "^No element DOR-4046 added to L1: address 200 is not an address of the line \\(1 to 127\\)$";
    QTest::newRow("DOR-9999, unknown type")
        << "L1"
        << "DOR-9999" << end << 0 << 0 << 0 << int(ExecutionStatus::UnknownComponentType)
        << "^No element DOR-9999 added: \"DOR-9999\" is no type of the catalogue's";
    // A module's type is no element type and is refused as unknown.
    QTest::newRow("QFA-4, a module") << "L1"
                                     << "QFA-4" << end << 0 << 0 << 0
                                     << int(ExecutionStatus::UnknownComponentType) << "\"QFA-4\" is no type";
    QTest::newRow("L9, unknown line")
        << "L9"
        << "DOR-4046" << end << 0 << 0 << 0 << int(ExecutionStatus::ComponentNotFound)
        << "^No element DOR-4046 added: \"L9\": the design has no detection line 9 \\(its "
           "lines: 1, 2\\)$";
    // N1 names a node, which exists but is not a detection line.
    QTest::newRow("N1, no line") << "N1"
                                 << "DOR-4046" << end << 0 << 0 << 0 << int(ExecutionStatus::WrongIOPortType)
                                 << "^No element DOR-4046 added: \"N1\" is no addressable detection line$";
    QTest::newRow("zone 7, unknown")
        << "L1"
        << "DOR-4046" << end << 0 << 0 << 7 << int(ExecutionStatus::SetDetectionZoneFail)
        << "^No element DOR-4046 added to L1: the design has no zone 7 \\(its zones: 1, 2\\); "
           "add it first$";
    QTest::newRow("after 9, unknown element")
        << "L1"
        << "DOR-4046" << after << 9 << 0 << 0 << int(ExecutionStatus::ComponentNotFound)
        << "the line has no element of address 9 to place it after$";
    QTest::newRow("DOR-K8800, not of this system")
        << "L1"
        << "DOR-K8800" << end << 0 << 0 << 0 << int(ExecutionStatus::ComponentsDoNotCooperate)
        << "^No element DOR-K8800 added to L1: the line refused it \\(Components cannot cooperate: "
           "DOR-K8800, "
           "SYS-9900\\)$";
    // The line accepts the call point on the main line, as the row "ROP-4001 after 1" shows, but
    // refuses it on the branch of E2.
    QTest::newRow("ROP-4001 on the branch of 2, no call point there")
        << "L1"
        << "ROP-4001" << branch << 2 << 0 << 0 << int(ExecutionStatus::CannotBeAdded)
        << "^No element ROP-4001 added to L1: the line refused it \\(.*invalid type\\)$";
}

void TestDesignEditor::addElement()
{
    QFETCH(QString, line);
    QFETCH(QString, type);
    QFETCH(Placement::Kind, kind);
    QFETCH(int, element);
    QFETCH(int, address);
    QFETCH(int, zone);
    QFETCH(int, status);
    QFETCH(QString, result);
    LoopRig rig;
    QVERIFY(rig.ok);
    // Each row starts from the same line, checked here so that the expected results rest on it.
    QCOMPARE(lineText(*rig.line(1)), QStringLiteral("E1 E2(E4) E3"));
    const QString before = designText(rig.system);
    const Hardware::DetectionZonesManager* zones = rig.system.getDetectionZonesManager();
    // The zone's size before the add; zone 1 holds E1 to E3, so a new element there should become
    // its fourth.
    const int members = zone > 0 ? zones->getDetectors(zone).size() : 0;
    ExecutionStatus outcome;
    LineElement* added = nullptr;
    // The Placement is built from the row's kind, reference element and address.
    const bool done =
        rig.editor.addElement(line, type, Placement{kind, element, address}, zone, outcome, &added);
    QCOMPARE(statusOf(outcome), status);
    QCOMPARE(done, status == ExecutionStatus::NoError);
    if (!done) {
        QVERIFY2(matches(result, outcome.getNote()), qPrintable(outcome.getNote()));
        QVERIFY(!added);
        QCOMPARE(designText(rig.system), before);
        return;
    }
    QVERIFY(added);
    // The element hangs directly below its port, and the line text is read from that port.
    const auto* port = dynamic_cast<const DLPort*>(added->getParentComponent());
    QVERIFY(port);
    QCOMPARE(lineText(*port), result);
    // The note on success gives the uppercased type and the reference of the new element.
    QCOMPARE(outcome.getNote(),
             QStringLiteral("Added %1 as %2").arg(type.toUpper(), DesignEditor::referenceOf(*added)));
    // Rows with address 0 leave the address to the line; their line text already shows which one
    // it took.
    if (address > 0) {
        QCOMPARE(added->getLogicalNumber(), address);
    }
    QCOMPARE(added->getDetectionZoneId(), zone);
    // A zoned element gets the next number in its zone: zone 2 held E4 alone, so an element added
    // to it becomes number 2.
    if (zone > 0) {
        QCOMPARE(zones->getDetectors(zone).size(), members + 1);
        QCOMPARE(added->getNbrInZone(), members + 1);
    }
    // The line must still be within its own settings after the add.
    QVERIFY(!port->hasLineParameterError());
}

void TestDesignEditor::addZone_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("note");
    QTest::newRow("zone 3") << 3 << "Stairs" << int(ExecutionStatus::NoError) << "^Added zone 3$";
    QTest::newRow("zone 1024") << 1024 << "Roof" << int(ExecutionStatus::NoError) << "^Added zone 1024$";
    QTest::newRow("zone 1, present") << 1 << "Other" << int(ExecutionStatus::ComponentAlreadyExists)
                                     << "^No zone 1 added: the design has it already$";
    // Zone numbers run from 1 to 1024, so 0 and 1025 are both refused.
    QTest::newRow("zone 0") << 0 << "Nothing" << int(ExecutionStatus::SetDetectionZoneFail)
                            << "^No zone 0 added: zones are numbered 1 to 1024$";
    QTest::newRow("zone 1025") << 1025 << "Beyond" << int(ExecutionStatus::SetDetectionZoneFail)
                               << "^No zone 1025 added: zones are numbered 1 to 1024$";
    // A name one character longer than MAX_TEXT_LENGTH is refused, and the note states both
    // lengths.
    QTest::newRow("zone 4, name of 65537 characters")
        << 4 << QString(AbstractComponent::MAX_TEXT_LENGTH + 1, QLatin1Char('z'))
        << int(ExecutionStatus::CannotChangeElement)
        << "^No zone 4 added: its name is 65537 characters long, more than the 65536 a text of a design may "
           "have$";
}

void TestDesignEditor::addZone()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QString, note);
    LoopRig rig;
    QVERIFY(rig.ok);
    const QString before = designText(rig.system);
    ExecutionStatus outcome;
    const bool added = rig.editor.addZone(number, name, outcome);
    QCOMPARE(statusOf(outcome), status);
    QVERIFY2(matches(note, outcome.getNote()), qPrintable(outcome.getNote()));
    QCOMPARE(added, status == ExecutionStatus::NoError);
    // The zone is looked up for every row but used only when the add succeeded.
    const Hardware::DetectionZone* zone = rig.system.getDetectionZonesManager()->getDetectionZone(number);
    if (!added) {
        QCOMPARE(designText(rig.system), before);
        return;
    }
    QVERIFY(zone);
    QCOMPARE(zone->getUserDescription(), name);
    // Elements may join it now.
    QVERIFY2(
        rig.editor.set(QStringLiteral("L1/E1"), DesignEditor::KEY_ZONE, QString::number(number), outcome),
        qPrintable(outcome.getNote()));
}

void TestDesignEditor::addPower_data()
{
    // supply chooses between addSupply (true) and addBattery (false); removeSupplyFirst removes
    // node 2's supply before the add.
    QTest::addColumn<bool>("supply");
    QTest::addColumn<int>("node");
    QTest::addColumn<bool>("removeSupplyFirst");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("note");
    QTest::newRow("battery in node 1")
        << false << 1 << false << int(ExecutionStatus::NoError) << "^Added a battery BAT-17Ah in S1.N1.CAB1$";
    QTest::newRow("battery in node 5")
        << false << 5 << false << int(ExecutionStatus::ComponentNotFound)
        << "^No battery added: \"N5\": the design has no node 5 \\(its nodes: 1, 2\\)$";
    QTest::newRow("supply in node 2 that has none")
        << true << 2 << true << int(ExecutionStatus::NoError)
        << "^Added PS-5A \\[[0-9]+\\] in S1.N2.CAB1, feeding S1.N2.CAB1.MR4$";
    // Node 2 still has its own supply, so the second one is added but left without a cable, which
    // is a Warning rather than a refusal.
    QTest::newRow("second supply in node 2") << true << 2 << false << int(ExecutionStatus::Warning)
                                             << "^Added PS-5A \\[3\\] in S1.N2.CAB1, not wired: every module "
                                                "rail of the cabinet has its supply cable "
                                                "already$";
    QTest::newRow("supply in node 5") << true << 5 << false << int(ExecutionStatus::ComponentNotFound)
                                      << "^No supply added: \"N5\": the design has no node 5";
}

void TestDesignEditor::addPower()
{
    QFETCH(bool, supply);
    QFETCH(int, node);
    QFETCH(bool, removeSupplyFirst);
    QFETCH(int, status);
    QFETCH(QString, note);
    Rig rig(2);
    QVERIFY(rig.ok);
    ExecutionStatus outcome;
    if (removeSupplyFirst) {
        // Removing the supply must leave exactly the fault that the later addSupply is meant to
        // repair.
        QVERIFY2(rig.editor.remove(QStringLiteral("S1.N2.CAB1.PS1"), outcome), qPrintable(outcome.getNote()));
        QVERIFY(wiringFaults(rig.system).contains(QStringLiteral("S1.N2: no supply")));
    }
    const QString before = designText(rig.system);
    const int part = supply ? ComponentsData::Parts::PowerSupply : ComponentsData::Parts::Battery;
    // The count is taken over the whole system, so an add in either node raises it by one.
    const int count =
        rig.system.getSubcomponents(part, Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive)).size();
    const bool added = supply ? rig.editor.addSupply(node, outcome) : rig.editor.addBattery(node, outcome);
    QCOMPARE(statusOf(outcome), status);
    QVERIFY2(matches(note, outcome.getNote()), qPrintable(outcome.getNote()));
    // ExecutionStatus::isSuccess counts a Warning as success, so the unwired second supply counts
    // as added.
    QCOMPARE(added, ExecutionStatus::isSuccess(ExecutionStatus::Status(status)));
    const int after =
        rig.system.getSubcomponents(part, Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive)).size();
    if (!added) {
        QCOMPARE(designText(rig.system), before);
        return;
    }
    QCOMPARE(after, count + 1);
    // A supply the editor could wire leaves the node's wiring complete; one it could not is named.
    QCOMPARE(wiringFaults(rig.system).size(), status == ExecutionStatus::Warning ? 1 : 0);
}

void TestDesignEditor::remove_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<bool>("branchAtE1");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("result");
    const int ok = ExecutionStatus::NoError;
    // branchAtE1: E5 starts a branch at E1 first. result: line 1 afterwards when removed, the note when
    // refused.
    QTest::newRow("L1/E3") << "L1/E3" << false << ok << "E1 E2(E4)";
    QTest::newRow("L1/E4, on the branch") << "L1/E4" << false << ok << "E1 E2 E3";
    QTest::newRow("L1/E1 by its design identifier")
        << "S1.N1.CAB1.MR4.M1.P1.E1" << false << ok << "E2(E4) E3";
    // Removing E2 passes its branch to E1, the element before it, so E4 now hangs off E1.
    QTest::newRow("L1/E2, the branch's start, which E1 takes over") << "L1/E2" << false << ok << "E1(E4) E3";
    // With E5 on a branch of E1, removing E1 would leave that branch at the port, which the line
    // refuses.
    QTest::newRow("L1/E1, whose branch the port cannot take")
        << "L1/E1" << true << int(ExecutionStatus::UnableToDelete)
        << "^L1/E1 not removed: the line cannot close behind it \\(.*Remove the branch at "
           "S1.N1.CAB1.MR4.M1.P1.E1 first\\)$";
    QTest::newRow("L1/E9, unknown")
        << "L1/E9" << false << int(ExecutionStatus::ComponentNotFound)
        << "^Nothing removed: \"L1/E9\": line 1 has no element of address 9 \\(its "
           "addresses: 1, 2, 3, 4\\)$";
    // The system root can never be removed through the editor.
    QTest::newRow("S1, the root") << "S1" << false << int(ExecutionStatus::UnableToDelete)
                                  << "^S1 not removed: the system root stays";
    // A port is part of its module, so it is removed only with the module.
    QTest::newRow("L1, a port")
        << "L1" << false << int(ExecutionStatus::UnableToDelete)
        << "^L1 not removed: a port belongs to S1.N1.CAB1.MR4.M1; remove that instead$";
    QTest::newRow("S2.N1, another system") << "S2.N1" << false << int(ExecutionStatus::ComponentNotFound)
                                           << "^Nothing removed: \"S2.N1\" names nothing in the design";
}

// Removing elements: the line closes behind them and their zone lets them go.
void TestDesignEditor::remove()
{
    QFETCH(QString, ref);
    QFETCH(bool, branchAtE1);
    QFETCH(int, status);
    QFETCH(QString, result);
    LoopRig rig;
    QVERIFY(rig.ok);
    ExecutionStatus outcome;
    // E5 is added on a branch of E1 in zone 1, which makes E1 the start of a branch.
    if (branchAtE1) {
        QVERIFY(rig.editor.addElement(QStringLiteral("L1"), QStringLiteral("DOR-4046"),
                                      Placement::branchOf(1), 1, outcome));
    }
    const QString before = designText(rig.system);
    const Hardware::DetectionZonesManager* zones = rig.system.getDetectionZonesManager();
    // Both zones are counted because the removed element may be in either; the sum must fall by
    // one.
    const int members = zones->getDetectors(1).size() + zones->getDetectors(2).size();
    const bool removed = rig.editor.remove(ref, outcome);
    QCOMPARE(statusOf(outcome), status);
    QCOMPARE(removed, status == ExecutionStatus::NoError);
    if (!removed) {
        QVERIFY2(matches(result, outcome.getNote()), qPrintable(outcome.getNote()));
        QCOMPARE(designText(rig.system), before);
        return;
    }
    QCOMPARE(lineText(*rig.line(1)), result);
    QCOMPARE(zones->getDetectors(1).size() + zones->getDetectors(2).size(), members - 1);
    // After a removal the reference must find nothing.
    QVERIFY(!rig.editor.find(ref));
}

void TestDesignEditor::removeNode_data()
{
    QTest::addColumn<int>("bus");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("removed");
    // links is the number of link modules left: a ring of 3 without node 2 is a ring of 2 with 4
    // modules; a line of 3 without its middle node joins nodes 1 and 3 with 2; a ring of 2 that
    // loses one node keeps none.
    QTest::addColumn<int>("links");
    QTest::newRow("node 1 of a ring of 1") << int(Hardware::BusRing) << 1 << 1 << 0;
    QTest::newRow("node 2 of a ring of 2") << int(Hardware::BusRing) << 2 << 2 << 0;
    QTest::newRow("node 1 of a ring of 2") << int(Hardware::BusRing) << 2 << 1 << 0;
    QTest::newRow("node 2 of a ring of 3") << int(Hardware::BusRing) << 3 << 2 << 4;
    QTest::newRow("node 1 of a ring of 4") << int(Hardware::BusRing) << 4 << 1 << 6;
    QTest::newRow("node 3 of a line of 3") << int(Hardware::BusLine) << 3 << 3 << 2;
    QTest::newRow("node 1 of a line of 3") << int(Hardware::BusLine) << 3 << 1 << 2;
    QTest::newRow("node 2 of a line of 3") << int(Hardware::BusLine) << 3 << 2 << 2;
}

// A node leaves the bus: its neighbours are joined to each other, or the links that led to it go; the
// bus and every node's wiring stay complete, and nodes added later join it.
void TestDesignEditor::removeNode()
{
    QFETCH(int, bus);
    QFETCH(int, nodes);
    QFETCH(int, removed);
    QFETCH(int, links);
    Rig rig(nodes, Hardware::SystemBusConfiguration(bus));
    QVERIFY(rig.ok);
    ExecutionStatus outcome;
    // Nodes are named by the short reference "N<number>", and the note on success repeats that
    // reference.
    QVERIFY2(rig.editor.remove(QStringLiteral("N%1").arg(removed), outcome), qPrintable(outcome.getNote()));
    QCOMPARE(outcome.getNote(), QStringLiteral("Removed N%1").arg(removed));
    QVERIFY(!rig.node(removed));
    QCOMPARE(rig.system.getAllNodes(Hardware::ComponentsSort()).size(), nodes - 1);
    QCOMPARE(countBelow(rig.system, Hardware::QNX::PART, Hardware::QNX::WPO_SYMBOL), links);
    QCOMPARE(wiringFaults(rig.system), QStringList());
    // A node added after the removal must join the bus that is left without wiring faults.
    QVERIFY2(rig.editor.addNode(outcome), qPrintable(outcome.getNote()));
    QCOMPARE(wiringFaults(rig.system), QStringList());
}

void TestDesignEditor::set_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("result");
    const int ok = ExecutionStatus::NoError;
    // result: the setting read back when it was taken, the note when refused.
    QTest::newRow("name of N1") << "N1"
                                << "name"
                                << "Main building" << ok << "Main building";
    QTest::newRow("NAME of L1/E2") << "L1/E2"
                                   << "NAME"
                                   << "Corridor" << ok << "Corridor";
    // A name of only a space is refused as empty.
    QTest::newRow("name, empty") << "N1"
                                 << "name"
                                 << " " << int(ExecutionStatus::RequiredFieldError)
                                 << "^N1 keeps its name: a name cannot be empty$";
    QTest::newRow("description of L1/E1") << "L1/E1"
                                          << "description"
                                          << "Above the door, \"left\"" << ok << "Above the door, \"left\"";
    // A text of exactly MAX_TEXT_LENGTH characters is accepted, and one character more is refused.
    const QString longest(AbstractComponent::MAX_TEXT_LENGTH, QLatin1Char('n'));
    QTest::newRow("name of N1, 65536 characters") << "N1"
                                                  << "name" << longest << ok << longest;
    QTest::newRow("name of N1, 65537 characters")
        << "N1"
        << "name" << longest + QLatin1Char('n') << int(ExecutionStatus::CannotChangeElement)
        << "^N1 keeps its name: the text given is 65537 characters long, more than the 65536 a text of a "
           "design may have$";
    QTest::newRow("description of L1/E1, 65537 characters")
        << "L1/E1"
        << "description" << longest + QLatin1Char('d') << int(ExecutionStatus::CannotChangeElement)
        << "^L1/E1 keeps its description: the text given is 65537 characters long";
    // A node takes only the name setting, and the note lists what it does take.
    QTest::newRow("description of N1")
        << "N1"
        << "description"
        << "x" << int(ExecutionStatus::CannotChangeComponentMode)
        << "^N1 not changed: \"description\" is no setting of a Node; its settings are "
           "name$";
    QTest::newRow("zone 2 of L1/E1") << "L1/E1"
                                     << "zone"
                                     << "2" << ok << "2";
    // Zone 0 takes the element out of every zone and is accepted.
    QTest::newRow("zone 0 of L1/E1") << "L1/E1"
                                     << "zone"
                                     << "0" << ok << "0";
    QTest::newRow("zone 9 of L1/E1, unknown")
        << "L1/E1"
        << "zone"
        << "9" << int(ExecutionStatus::SetDetectionZoneFail)
        << "^L1/E1 not put in zone 9: the design has no zone 9 \\(its zones: 1, "
           "2\\); add it first$";
    QTest::newRow("zone abc of L1/E1") << "L1/E1"
                                       << "zone"
                                       << "abc" << int(ExecutionStatus::SetDetectionZoneFail)
                                       << "^L1/E1 not moved: \"abc\" is no zone number \\(0: no zone\\)$";
    // A serial given in lower case is read back in upper case.
    QTest::newRow("serial of L1/E1") << "L1/E1"
                                     << "serial"
                                     << "06241a000010" << ok << "06241A000010";
    // E1 already holds this serial, so E2 keeps its own, whose digits the pattern accepts as they
    // are.
    QTest::newRow("serial of L1/E2 held by L1/E1")
        << "L1/E2"
        << "serial"
        << "06241A000001" << int(ExecutionStatus::SerialNumberAlreadyExists)
        << "^L1/E2 keeps its serial number 06FFFF[0-9]{6}: \"06241A000001\" was refused \\(.*06241A000001, "
           "L1/E1";
    QTest::newRow("serial xx of L1/E1") << "L1/E1"
                                        << "serial"
                                        << "xx" << int(ExecutionStatus::SerialNumberIsInvalid)
                                        << "^L1/E1 keeps its serial number 06241A000001: \"xx\" was refused";
    QTest::newRow("LINE_TOPOLOGY of L2") << "L2"
                                         << "LINE_TOPOLOGY"
                                         << "OPEN_LINE" << ok << "OPEN_LINE";
    // Both the setting name and its choice are accepted in lower case and stored as uppercase
    // names.
    QTest::newRow("line_topology of L2 in lower case") << "L2"
                                                       << "line_topology"
                                                       << "open_line" << ok << "OPEN_LINE";
    // L1 has a branch at E2, so it cannot become an open line, while the empty L2 can.
    QTest::newRow("LINE_TOPOLOGY of L1, which has a branch")
        << "L1"
        << "LINE_TOPOLOGY"
        << "OPEN_LINE" << int(ExecutionStatus::DetectionLineContainsBranch)
        << "^L1 not changed: LINE_TOPOLOGY cannot be OPEN_LINE here \\(.*branch";
    QTest::newRow("OPERATING_MODE of L1/E3") << "L1/E3"
                                             << "OPERATING_MODE"
                                             << "XEK_SMOKE_HIGH" << ok << "XEK_SMOKE_HIGH";
    QTest::newRow("LINE_TOPOLOGY of L2, square")
        << "L2"
        << "LINE_TOPOLOGY"
        << "square" << int(ExecutionStatus::CannotChangeComponentMode)
        << "^L2 not changed: \"square\" is no choice of LINE_TOPOLOGY; its "
           "choices are LOOP, OPEN_LINE$";
    QTest::newRow("colour of L2")
        << "L2"
        << "colour"
        << "red" << int(ExecutionStatus::CannotChangeComponentMode)
        << "^L2 not changed: \"colour\" is no setting of a LD; its settings are name, "
           "LINE_PROTOCOL, LINE_TOPOLOGY, .*";
    // A line element's zone is set with the key "zone", not through this mode.
    QTest::newRow("DETECTION_ZONE of L1/E1")
        << "L1/E1"
        << "DETECTION_ZONE"
        << "ZONE" << int(ExecutionStatus::CannotChangeComponentMode)
        << "^L1/E1 not changed: \"DETECTION_ZONE\" is no setting of a DOR-4046; "
           "its settings are name, description, zone, serial, OPERATING_MODE";
    QTest::newRow("name of N9") << "N9"
                                << "name"
                                << "x" << int(ExecutionStatus::ComponentNotFound)
                                << "^Nothing changed: \"N9\": the design has no node 9";
}

void TestDesignEditor::set()
{
    QFETCH(QString, ref);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, status);
    QFETCH(QString, result);
    LoopRig rig;
    QVERIFY(rig.ok);
    ExecutionStatus outcome;
    // E1 gets a known serial first, which the serial rows rely on: the refused duplicate on E2 and
    // the note of the "xx" row.
    QVERIFY(rig.editor.set(QStringLiteral("L1/E1"), DesignEditor::KEY_SERIAL, QStringLiteral("06241A000001"),
                           outcome));
    const QString before = designText(rig.system);
    const bool taken = rig.editor.set(ref, key, value, outcome);
    QCOMPARE(statusOf(outcome), status);
    QCOMPARE(taken, status == ExecutionStatus::NoError);
    if (!taken) {
        QVERIFY2(matches(result, outcome.getNote()), qPrintable(outcome.getNote()));
        QCOMPARE(designText(rig.system), before);
        return;
    }
    AbstractComponent* component = rig.editor.find(ref);
    QVERIFY(component);
    // Any spelling of "name" is read back with KEY_NAME; other keys are passed as given and
    // settingOf uppercases mode names.
    QCOMPARE(settingOf(*component, key.toLower() == QStringLiteral("name") ? DesignEditor::KEY_NAME : key),
             result);
    // The zone check runs only when the key was given exactly as KEY_ZONE.
    if (key == DesignEditor::KEY_ZONE) {
        // The element holds a number in its new zone and none in the old one.
        const Hardware::DetectionZonesManager* zones = rig.system.getDetectionZonesManager();
        const auto* element = static_cast<const LineElement*>(component);
        QCOMPARE(zones->getDetectors(1).contains(component), false);
        // E1 has left zone 1, so zone 1 still holds the numbers of E2 and E3, two in all.
        QCOMPARE(zones->getDetectionZone(1)->getNbrsInZone().size(), 2);
        if (value.toInt() == 2) {
            // Zone 2 held E4 as number 1, so E1 becomes its number 2; with zone 0 the element
            // holds no number.
            QCOMPARE(element->getNbrInZone(), 2);
            QCOMPARE(zones->getDetectors(2).size(), 2);
        } else {
            QCOMPARE(element->getNbrInZone(), 0);
        }
    }
}

void TestDesignEditor::find_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("note");
    QTest::newRow("N1") << "N1"
                        << "S1.N1"
                        << "";
    QTest::newRow("n2") << "n2"
                        << "S1.N2"
                        << "";
    QTest::newRow("L1") << "L1"
                        << "S1.N1.CAB1.MR4.M1.P1"
                        << "";
    QTest::newRow("L3") << " L3 "
                        << "S1.N2.CAB1.MR4.M1.P1"
                        << "";
    QTest::newRow("l1/e4") << "l1/e4"
                           << "S1.N1.CAB1.MR4.M1.P1.E4"
                           << "";
    QTest::newRow("S1.N1.CAB1.MR4") << "S1.N1.CAB1.MR4"
                                    << "S1.N1.CAB1.MR4"
                                    << "";
    QTest::newRow("S1") << "S1"
                        << "S1"
                        << "";
    QTest::newRow("N9") << "N9"
                        << ""
                        << "^\"N9\": the design has no node 9 \\(its nodes: 1, 2\\)$";
    QTest::newRow("L9") << "L9"
                        << ""
                        << "^\"L9\": the design has no detection line 9 \\(its lines: 1, 2, 3, 4\\)$";
    QTest::newRow("L1/E9") << "L1/E9"
                           << ""
                           << "^\"L1/E9\": line 1 has no element of address 9";
    QTest::newRow("S1.N1.CAB7") << "S1.N1.CAB7"
                                << ""
                                << "^\"S1.N1.CAB7\" names nothing in the design";
    QTest::newRow("S12") << "S12"
                         << ""
                         << "^\"S12\" names nothing in the design";
    // An empty reference is refused with a note that describes the forms a reference takes.
    QTest::newRow("empty") << ""
                           << ""
                           << "^\"\" names nothing in the design: a reference is a node \\(N1\\)";
}

void TestDesignEditor::find()
{
    QFETCH(QString, ref);
    QFETCH(QString, id);
    QFETCH(QString, note);
    LoopRig rig(2);
    QVERIFY(rig.ok);
    ExecutionStatus status;
    const AbstractComponent* component = rig.editor.find(ref, &status);
    if (id.isEmpty()) {
        QVERIFY(!component);
        QCOMPARE(status.getStatus(), ExecutionStatus::ComponentNotFound);
        QVERIFY2(matches(note, status.getNote()), qPrintable(status.getNote()));
        return;
    }
    QVERIFY2(component, qPrintable(status.getNote()));
    QVERIFY(status.isSuccess());
    QCOMPARE(component->getKorvanId(), id);
    // The reference of a component finds it again.
    QCOMPARE(rig.editor.find(DesignEditor::referenceOf(*component)), component);
}

// Runs the tests without a graphical application object.
QTEST_GUILESS_MAIN(TestDesignEditor)
#include "tst_designeditor.moc"
