// The design check of the host support: each rule on the committed demo design with one fault made in it,
// and the rules of the whole system on small designs of their own.
#include <components/events/systeminterface.h>
#include <components/hardware/battery.h>
#include <components/hardware/cable.h>
#include <components/hardware/currentcalc.h>
#include <components/hardware/mountingrail.h>
#include <components/hardware/node.h>
#include <components/hardware/operatorpanel.h>
#include <components/hardware/powersupply.h>
#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/tree/componentssort.h>
#include <components/tree/systemfactory.h>
#include <designcheck.h>
#include <projectdocument.h>
#include <workdispatcher.h>

#include <QSet>
#include <QtTest>

using Hardware::AbstractComponent;
using Hardware::FireAlarmSystem;
using Hardware::LineElement;
using Hardware::Node;
using Project::DesignCheck;
using ComponentType = ComponentsData::ComponentType;

namespace {

// A change made to the demo design before it is checked.
using Change = void (*)(FireAlarmSystem*);

const ComponentType BATTERY_17AH(144, 4498);
const ComponentType BATTERY_7AH(144, 4496);
const ComponentType POWER_SUPPLY(128, 4128);
// A universal module whose currents the user enters: 40 mA in alarm and what the user adds.
const ComponentType SUPERVISION_MODULE(96, 12561);
const ComponentType DETECTOR(176, 16208);
const ComponentType WIRELESS_DETECTOR(176, 16391);

QSharedPointer<AbstractComponent> loadDemo()
{
    QSharedPointer<AbstractComponent> root;
    const Hardware::ExecutionStatus status = Project::ProjectDocument().load(
        QStringLiteral(COMPONENTS_TEST_DATA_DIR "/projects/demo.json"), &root);
    return status.isError() ? QSharedPointer<AbstractComponent>() : root;
}

Node* nodeNumbered(FireAlarmSystem* system, int number)
{
    return dynamic_cast<Node*>(system->getNode(number));
}

AbstractComponent* firstOf(const AbstractComponent* parent, AbstractComponent::Part part)
{
    return parent->getSubcomponents(part, Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive))
        .value(0);
}

// The demo loop's element numbered number.
LineElement* demoElement(FireAlarmSystem* system, int number)
{
    auto* line = dynamic_cast<Hardware::DLPort*>(system->getSystemConfig()->getDetectionLine(1));
    return line ? line->getLineElement(number) : nullptr;
}

// A new component of type entered below parent as a damaged or hand-edited file would hold it: without
// the checks of the factory's placing.
AbstractComponent* enter(AbstractComponent* parent, const ComponentType& type, const QString& segment)
{
    const QSharedPointer<AbstractComponent> made(Hardware::SystemFactory::create(type, nullptr));
    made->setKorvanId(parent->getKorvanId() + QLatin1Char('.') + segment);
    return parent->addToSubcomponentTable(made) ? made.data() : nullptr;
}

void removeComponent(AbstractComponent* component)
{
    component->getParentComponent()->uninstallSubcomponent_Task(component, false, false);
}

void noChange(FireAlarmSystem*) {}

void removeNodes(FireAlarmSystem* system)
{
    removeComponent(nodeNumbered(system, 1));
    removeComponent(nodeNumbered(system, 2));
}

// The link from the annex back to the main building is taken out of the ring.
void openRing(FireAlarmSystem* system)
{
    nodeNumbered(system, 2)->setEastNode(nullptr, ComponentType(), {});
    nodeNumbered(system, 1)->setWestNode(nullptr, ComponentType(), {});
}

// The closed ring of the demo in a system configured for a line.
void ringOnLineBus(FireAlarmSystem* system)
{
    system->getSystemConfig()->setBusConfiguration(Hardware::BusLine);
}

void removeAnnexSupply(FireAlarmSystem* system)
{
    removeComponent(firstOf(nodeNumbered(system, 2), Hardware::PowerSupply::PART));
}

// The supply cable of the main building also leads to the remote panel: three ends on a cable of two.
void overloadSupplyCable(FireAlarmSystem* system)
{
    const Node* main = nodeNumbered(system, 1);
    auto* supply = dynamic_cast<Hardware::PowerSupply*>(firstOf(main, Hardware::PowerSupply::PART));
    supply->getCable()->connectToSecondConnector(firstOf(main, Hardware::OperatorPanel::PART),
                                                 Hardware::OperatorPanel::BOTTOM_POSITION);
}

void removeAnnexBattery(FireAlarmSystem* system)
{
    removeComponent(firstOf(nodeNumbered(system, 2), Hardware::Battery::PART));
}

// One of the annex's 17 Ah batteries is swapped for a 7 Ah battery.
void annexBatteryOfAnotherType(FireAlarmSystem* system)
{
    AbstractComponent* battery = firstOf(nodeNumbered(system, 2), Hardware::Battery::PART);
    AbstractComponent* cabinet = battery->getParentComponent();
    removeComponent(battery);
    enter(cabinet, BATTERY_7AH, QStringLiteral("B9"));
}

void thirdAnnexBattery(FireAlarmSystem* system)
{
    enter(firstOf(nodeNumbered(system, 2), Hardware::Battery::PART)->getParentComponent(), BATTERY_17AH,
          QStringLiteral("B9"));
}

// A battery in the cabinet of the remote operator panel, which takes nothing but the panel.
void batteryInPanelCabinet(FireAlarmSystem* system)
{
    enter(firstOf(nodeNumbered(system, 1), Hardware::OperatorPanel::PART)->getParentComponent(), BATTERY_17AH,
          QStringLiteral("B9"));
}

// A second supply in the annex's cabinet, without a cable.
void secondAnnexSupply(FireAlarmSystem* system)
{
    enter(firstOf(nodeNumbered(system, 2), Hardware::PowerSupply::PART)->getParentComponent(), POWER_SUPPLY,
          QStringLiteral("PS9"));
}

// A module on the annex's module rail whose user adds 4000 mA in alarm (the module and its ports draw
// 240 mA more).
void overloadAnnexSupply(FireAlarmSystem* system)
{
    Hardware::ExecutionStatus status;
    AbstractComponent* module = Hardware::SystemFactory::addNewComponent(
        &status, SUPERVISION_MODULE, firstOf(nodeNumbered(system, 2), Hardware::MountingRail::PART));
    QVERIFY2(module, qPrintable(status.toString()));
    QVERIFY(module->modifyComponentMode(Hardware::CurrentCalc::USER_CURRENTS_MODE,
                                        Hardware::CurrentCalc::USER_CURRENTS_PROPERTY,
                                        QVariantMap{{QStringLiteral("4"), 4000.0}}));
}

// The demo loop is switched to the older protocol and gets a detector that works on the newer one only
// (added by the factory without a place on the line).
void lineOffItsProtocol(FireAlarmSystem* system)
{
    auto* line = dynamic_cast<Hardware::DLPort*>(system->getSystemConfig()->getDetectionLine(1));
    line->modifyComponentMode(Hardware::DLPort::PROTOCOL_MODE, Hardware::DLPort::PROTOCOL_7700, QVariant());
    Hardware::ExecutionStatus status;
    Hardware::SystemFactory::addNewComponent(&status, ComponentType(176, 16224), line);
}

// The call point loses the flag of its place on the loop.
void elementWithoutFlag(FireAlarmSystem* system)
{
    demoElement(system, 3)->removePositionParam(LineElement::LOCATION_LOOP);
}

// The first element of the branch no longer leads to the second.
void branchCut(FireAlarmSystem* system)
{
    demoElement(system, 7)->removeEastComponent(demoElement(system, 8));
}

void elementOutOfItsZone(FireAlarmSystem* system)
{
    demoElement(system, 1)->setDetectionZoneId(system->getDetectionZonesManager(), 0);
}

// The zone setting of an element names a zone the design does not have (a hand-edited file).
void elementInUndefinedZone(FireAlarmSystem* system)
{
    demoElement(system, 4)->modifyComponentMode(LineElement::ZONE_MODE, LineElement::ZONE_PROPERTY, 9);
}

void twoElementsOneSerialNumber(FireAlarmSystem* system)
{
    Hardware::ExecutionStatus status;
    demoElement(system, 2)->setSerialNumber(demoElement(system, 1)->serialNumberToString(), &status, true,
                                            true);
}

// The second element of the loop takes the first one's address, as a hand-edited file may give it.
void twoElementsOneAddress(FireAlarmSystem* system)
{
    demoElement(system, 2)->setLogicalNumber(1, system->getSystemConfig());
}

void wirelessDeviceWaiting(FireAlarmSystem* system)
{
    const QSharedPointer<AbstractComponent> device(
        Hardware::SystemFactory::create(WIRELESS_DETECTOR, nullptr));
    system->addWireless(QStringLiteral("RD0001"), device);
}

QStringList textsOf(const QVector<DesignCheck::Finding>& findings)
{
    QStringList texts;
    for (const DesignCheck::Finding& finding : findings) {
        texts.append(finding.rule + QStringLiteral(" | ") + finding.path + QStringLiteral(": ") +
                     finding.message);
    }
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(Change)

class tst_DesignCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rules();
    void findings_data();
    void findings();
    void systemLineElements_data();
    void systemLineElements();
    void path_data();
    void path();

private:
    Project::WorkDispatcher m_dispatcher;
};

void tst_DesignCheck::initTestCase()
{
    Hardware::SystemInterface::instance()->setWorkDispatcher(&m_dispatcher);
}

void tst_DesignCheck::cleanupTestCase()
{
    Hardware::SystemInterface::instance()->setWorkDispatcher(nullptr);
}

// Every rule has an identifier of its own and a description; the identifiers are the constants.
void tst_DesignCheck::rules()
{
    QStringList ids;
    for (const DesignCheck::Rule& rule : DesignCheck::rules()) {
        QVERIFY2(!rule.description.isEmpty(), qPrintable(rule.id));
        QVERIFY2(rule.description.endsWith(QLatin1Char('.')), qPrintable(rule.description));
        ids.append(rule.id);
    }
    const QStringList constants{DesignCheck::NODES,
                                DesignCheck::BUS,
                                DesignCheck::POWER_SUPPLY,
                                DesignCheck::WIRING,
                                DesignCheck::CABLE_CONNECTIONS,
                                DesignCheck::BATTERIES,
                                DesignCheck::CABINET_POWER,
                                DesignCheck::SUPPLY_LOAD,
                                DesignCheck::LINE_SETTINGS,
                                DesignCheck::ELEMENT_PLACE,
                                DesignCheck::ELEMENT_ADDRESS,
                                DesignCheck::ELEMENT_ZONE,
                                DesignCheck::SERIAL_NUMBERS,
                                DesignCheck::SYSTEM_LINE_ELEMENTS,
                                DesignCheck::WIRELESS};
    QCOMPARE(ids, constants);
}

// Rows: a change to the committed demo design and the findings ("rule | path: message") it gives.
void tst_DesignCheck::findings_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("expected");
    const QString annexCabinet = QStringLiteral("Annex [2] / Cabinet [A00]");
    const QString annexSupply = annexCabinet + QStringLiteral(" / PS-5A [2]");
    const QString loop =
        QStringLiteral("Main building [1] / Cabinet [A00] / MountingRail / QHE-2 [1] (slot 0) / "
                       "Line001 [1]");
    QTest::newRow("demo design") << &noChange << QStringList();
    QTest::newRow("design without nodes")
        << &removeNodes << QStringList{"nodes | Demo office building [SYS-9900]: the design has no nodes"};
    QTest::newRow("open ring") << &openRing
                               << QStringList{"bus | Main building [1]: no west neighbour, the ring is open",
                                              "bus | Annex [2]: no east neighbour, the ring is open"};
    QTest::newRow("closed ring on a line bus")
        << &ringOnLineBus
        << QStringList{"bus | Demo office building [SYS-9900]: the nodes do not form the line the system "
                       "configuration asks for"};
    QTest::newRow("node without supply")
        << &removeAnnexSupply
        << QStringList{
               "power-supply | Annex [2]: no power supply",
               "wiring | " + annexCabinet +
                   " / MountingRail: not reached by the cables from the power supply",
               "wiring | " + annexCabinet +
                   " / DinRail / QNX-W <--> Main building [1] (slot 0): the cables from the power supply do "
                   "not reach the link modules of the west side",
               "wiring | " + annexCabinet +
                   " / DinRail / QNX-W <--> Main building [1] (slot 1): the cables from the power supply do "
                   "not reach the link modules of the east side",
               "cabinet-power | " + annexCabinet + ": holds batteries but no power supply to charge them"};
    QTest::newRow("cable beyond its connections")
        << &overloadSupplyCable
        << QStringList{
               "cable-connections | Main building [1] / Cable: K-PS (S1.N1.K3) joins 3 components, its "
               "type provides 2 connections"};
    QTest::newRow("supply with one of its two batteries")
        << &removeAnnexBattery
        << QStringList{
               "batteries | " + annexSupply +
               ": its variant \"Two 17 Ah batteries\" needs 2 BAT-17Ah batteries, Cabinet [A00] holds 1"};
    QTest::newRow("supply with a battery of another type")
        << &annexBatteryOfAnotherType
        << QStringList{
               "batteries | " + annexSupply +
               ": its variant \"Two 17 Ah batteries\" needs 2 BAT-17Ah batteries, Cabinet [A00] holds 1 "
               "and 1 of another type"};
    QTest::newRow("three batteries in a cabinet for two")
        << &thirdAnnexBattery
        << QStringList{"cabinet-power | " + annexCabinet +
                       ": holds 3 batteries, its variant \"3 mounting rails\" admits 2"};
    QTest::newRow("battery in the remote panel's cabinet")
        << &batteryInPanelCabinet
        << QStringList{
               "cabinet-power | Main building [1] / Cabinet [B00]: holds BAT-17Ah, which its variant 1 "
               "does not admit"};
    QTest::newRow("two supplies in a cabinet for one")
        << &secondAnnexSupply
        << QStringList{"wiring | " + annexCabinet +
                           " / PS-5A [-1]: no cable connected, not fed from the power supply",
                       "cabinet-power | " + annexCabinet +
                           ": holds 2 power supplies, its variant \"3 mounting rails\" admits 1"};
    QTest::newRow("supply beyond its output")
        << &overloadAnnexSupply
        << QStringList{"supply-load | " + annexSupply +
                       ": loaded with 6140.0 mA in alarm, beyond its maximum output of 5000.0 mA"};
    QTest::newRow("line off its protocol")
        << &lineOffItsProtocol
        << QStringList{"line-settings | " + loop +
                           ": beyond the limits of its settings (7700, loop, 9/127 elements, 47/500 mA)",
                       "element-place | " + loop +
                           " / L1/E? DOR-9052: no place on the line: neither on the loop nor on a branch",
                       "element-zone | " + loop + " / L1/E? DOR-9052: in no detection zone"};
    QTest::newRow("element without the flag of its place")
        << &elementWithoutFlag
        << QStringList{"element-place | " + loop +
                       " / L1/E3 ROP-4001: no place on the line: neither on the loop nor on a branch"};
    QTest::newRow("branch cut after its first element")
        << &branchCut
        << QStringList{"element-place | " + loop +
                       " / L1/E8 DOR-4046: not reached from the line's port along the links"};
    QTest::newRow("element out of its zone")
        << &elementOutOfItsZone
        << QStringList{"element-zone | " + loop + " / L1/E1 DOR-4046: in no detection zone"};
    QTest::newRow("element in an undefined zone")
        << &elementInUndefinedZone
        << QStringList{"element-zone | " + loop +
                       " / L1/E4 DOR-4046: in detection zone 9, which the design does not define"};
    QTest::newRow("two elements with one serial number")
        << &twoElementsOneSerialNumber
        << QStringList{"serial-numbers | " + loop +
                       " / L1/E2 DOR-4046: serial number 06241A000001 is also that of " + loop +
                       " / L1/E1 DOR-4046"};
    QTest::newRow("two elements with one address")
        << &twoElementsOneAddress
        << QStringList{"element-address | " + loop +
                       " / L1/E1 DOR-4046: address 1 of S1.N1.CAB1.MR4.M1.P1.E2 is also that of "
                       "S1.N1.CAB1.MR4.M1.P1.E1"};
    QTest::newRow("wireless device waiting")
        << &wirelessDeviceWaiting
        << QStringList{
               "wireless | Demo office building [SYS-9900]: wireless device VQE-RD (sn RD0001) is not placed "
               "on a line"};
}

void tst_DesignCheck::findings()
{
    QFETCH(Change, change);
    QFETCH(QStringList, expected);
    const QSharedPointer<AbstractComponent> root = loadDemo();
    QVERIFY(root);
    auto* system = static_cast<FireAlarmSystem*>(root.data());
    change(system);
    if (QTest::currentTestFailed()) {
        return;
    }
    const QVector<DesignCheck::Finding> findings = DesignCheck::run(*system);
    QCOMPARE(textsOf(findings), expected);
    // Each finding names the component it concerns, by pointer and by identifier, and a known rule.
    QSet<QString> ids;
    for (const DesignCheck::Rule& rule : DesignCheck::rules()) {
        ids.insert(rule.id);
    }
    for (const DesignCheck::Finding& finding : findings) {
        QVERIFY(ids.contains(finding.rule));
        QVERIFY(finding.component);
        QCOMPARE(finding.componentId, finding.component->getKorvanId());
        // A wireless device waiting to be placed is in no tree: its finding stands at the system.
        QCOMPARE(finding.path, finding.rule == QLatin1String(DesignCheck::WIRELESS)
                                   ? DesignCheck::path(*system)
                                   : DesignCheck::path(*finding.component));
    }
    // The same design gives the same findings.
    QCOMPARE(textsOf(DesignCheck::run(*system)), expected);
}

void tst_DesignCheck::systemLineElements_data()
{
    QTest::addColumn<int>("elements");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("64 elements in a system for 64") << 64 << QStringList();
    QTest::newRow("65 elements in a system for 64")
        << 65
        << QStringList{
               "system-line-elements | FAS [K8800-64]: the detection lines hold 65 line elements, the system "
               "admits 64"};
}

// The line elements of every line count against the system's maximum (64 in a K8800-64).
void tst_DesignCheck::systemLineElements()
{
    QFETCH(int, elements);
    QFETCH(QStringList, expected);
    auto* system = new FireAlarmSystem(QString(), 8240, nullptr);
    const QSharedPointer<AbstractComponent> root(system);
    system->setRootKorvanId();
    system->setRootQsp(&root);
    system->setDefaultConfigurationVariant();
    system->systemSetUp(true, {}, nullptr);
    Hardware::ExecutionStatus status;
    AbstractComponent* node =
        Hardware::SystemFactory::addNewComponent(&status, ComponentType(32, 4098), system);
    QVERIFY2(node, qPrintable(status.toString()));
    AbstractComponent* cabinet =
        Hardware::SystemFactory::addNewComponent(&status, ComponentType(48, 4112), node);
    QVERIFY2(cabinet, qPrintable(status.toString()));
    AbstractComponent* rail =
        Hardware::SystemFactory::addNewComponent(&status, ComponentType(80, 4144), cabinet);
    QVERIFY2(rail, qPrintable(status.toString()));
    // The detection lines of the loop module the rail brought along.
    QVector<AbstractComponent*> lines;
    for (AbstractComponent* port : rail->getSubcomponents(
             Hardware::DLPort::PART, Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive))) {
        if (dynamic_cast<Hardware::DLPort*>(port)) {
            lines.append(port);
        }
    }
    QCOMPARE(lines.size(), 2);
    // Split over the two lines, each within its own maximum.
    for (int i = 0; i < elements; ++i) {
        QVERIFY(enter(lines.at(i % 2), DETECTOR, QStringLiteral("E%1").arg(i + 1)));
    }
    QStringList systemFindings;
    for (const QString& text : textsOf(DesignCheck::run(*system))) {
        if (text.startsWith(QLatin1String(DesignCheck::SYSTEM_LINE_ELEMENTS))) {
            systemFindings.append(text);
        }
    }
    QCOMPARE(systemFindings, expected);
}

void tst_DesignCheck::path_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("path");
    QTest::newRow("S1") << QStringLiteral("S1") << QStringLiteral("Demo office building [SYS-9900]");
    QTest::newRow("S1.N2") << QStringLiteral("S1.N2") << QStringLiteral("Annex [2]");
    QTest::newRow("S1.N1.CAB2.OP1") << QStringLiteral("S1.N1.CAB2.OP1")
                                    << QStringLiteral("Main building [1] / Cabinet [B00] / OP-7 [1]");
    QTest::newRow("S1.N1.CAB1.MR4.M2")
        << QStringLiteral("S1.N1.CAB1.MR4.M2")
        << QStringLiteral("Main building [1] / Cabinet [A00] / MountingRail / QFA-4 [1] "
                          "(slot 1)");
    QTest::newRow("S1.N1.CAB1.MR4.M1.P1.E7")
        << QStringLiteral("S1.N1.CAB1.MR4.M1.P1.E7")
        << QStringLiteral(
               "Main building [1] / Cabinet [A00] / MountingRail / QHE-2 [1] (slot 0) / Line001 [1] / "
               "L1/E7 DOR-4046");
}

// The path of a component from its node down, a rail's modules with their slots, line elements by their
// place on the line.
void tst_DesignCheck::path()
{
    QFETCH(QString, id);
    QFETCH(QString, path);
    const QSharedPointer<AbstractComponent> root = loadDemo();
    QVERIFY(root);
    const AbstractComponent* component = root->getSubcomponent(id);
    QVERIFY2(component, qPrintable(id));
    QCOMPARE(DesignCheck::path(*component), path);
}

QTEST_GUILESS_MAIN(tst_DesignCheck)
#include "tst_designcheck.moc"
