/*
 * Tests a DIN rail's slot handling. It covers slot choice with and without a wished slot, a rail
 * bus that takes no slot, emptiness of the whole rail or a single slot, rearranging modules, a
 * slot freed on removal, reading and writing slot location records, and copying through a memento.
 * Every test builds a fresh system with node N1, cabinet C1 and rail R through makeRig. Components
 * are then placed through install, which creates them with SystemFactory and passes the wished
 * slot as a position parameter.
 */
#include "fixture.h"

#include <components/hardware/dinrail.h>
#include <components/hardware/railbus.h>
#include <components/records/deserializationhelper.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/tree/executionstatus.h>
#include <components/tree/systemfactory.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using ComponentsData::ComponentType;
using Hardware::AbstractComponent;
using Hardware::DinRail;
using Hardware::ExecutionStatus;
using Hardware::SystemFactory;

// Needed so that the expected status can be a data column.
Q_DECLARE_METATYPE(ExecutionStatus::Status)

namespace {

using SystemQsp = QSharedPointer<Hardware::FireAlarmSystem>;

const ComponentType NODE_TYPE(32, 4098);
const ComponentType DIN_12(82, 4146); // capacity 12 less its rail bus: 11 slots
const ComponentType RAIL_BUS(85, 4149);
const ComponentType LINK_W(160, 4352);
const ComponentType LINK_2(160, 4353);
const ComponentType MODULE_QFA4(96, 4372);
// A sentinel that install checks and never passes on, meaning that no slot is named.
constexpr int NO_WISH = -100;

// The system owns the whole tree; rail points into it and is valid only while system lives.
struct Rig
{
    SystemQsp system;
    DinRail* rail = nullptr;
};

Rig makeRig()
{
    Rig rig;
    rig.system = Fixture::makeSystem();
    AbstractComponent* node = Fixture::addMade(rig.system.data(), NODE_TYPE, QStringLiteral("N1"));
    AbstractComponent* cabinet = Fixture::addMade(node, Fixture::CABINET, QStringLiteral("C1"));
    // Both the cabinet and the rail are given their default configuration variant before any
    // module goes onto the rail.
    cabinet->setDefaultConfigurationVariant();
    rig.rail = dynamic_cast<DinRail*>(Fixture::addMade(cabinet, DIN_12, QStringLiteral("R")));
    rig.rail->setDefaultConfigurationVariant();
    return rig;
}

AbstractComponent* install(AbstractComponent* rail, const ComponentType& type, int wish,
                           ExecutionStatus* status)
{
    // SystemFactory creates the component unattached, with no parent, before the rail is asked to
    // take it.
    const QSharedPointer<AbstractComponent> child(
        SystemFactory::createComponent(status, type, nullptr, nullptr));
    ComponentsData::ComponentPosition position;
    if (wish != NO_WISH) {
        // The wished slot travels to the rail as parameter 6 of the position.
        position.insertParam(6, wish);
    }
    // A refused child yields nullptr, so callers only ever receive installed components.
    return rail->installSubcomponent_Task(status, child, position) ? child.data() : nullptr;
}

} // namespace

class tst_DinRail : public QObject
{
    Q_OBJECT

private slots:
    void slotChoice_data();
    void slotChoice();
    void railBusNeedsNoSlot();
    void isEmpty_data();
    void isEmpty();
    void arrangeModules();
    void removedModuleFreesItsSlot();
    void locationRecords();
    void copyPointsAtItsOwnModules();
};

void tst_DinRail::slotChoice_data()
{
    QTest::addColumn<QVector<int>>("taken");
    QTest::addColumn<int>("wish");
    QTest::addColumn<ExecutionStatus::Status>("status");
    QTest::addColumn<int>("slot");
    // The rail has 11 slots, numbered 0 to 10; a successful install reports NoErrorComponentNull.
    QTest::newRow("no wish, empty rail")
        << QVector<int>() << NO_WISH << ExecutionStatus::NoErrorComponentNull << 0;
    // Without a wish, the first free slot is taken.
    QTest::newRow("no wish, slot 0 taken")
        << QVector<int>{0} << NO_WISH << ExecutionStatus::NoErrorComponentNull << 1;
    QTest::newRow("wish 10, the last slot")
        << QVector<int>() << 10 << ExecutionStatus::NoErrorComponentNull << 10;
    // An occupied slot is refused with WrongLocation.
    QTest::newRow("wish 10, occupied") << QVector<int>{10} << 10 << ExecutionStatus::WrongLocation << -1;
    // A wish equal to the slot count gets its own status, WrongSlotConfiguration, rather than
    // WrongLocation.
    QTest::newRow("wish 11, the slot count")
        << QVector<int>() << 11 << ExecutionStatus::WrongSlotConfiguration << -1;
    QTest::newRow("no wish, all slots taken")
        << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << NO_WISH << ExecutionStatus::NoFreeSlots << -1;
}

void tst_DinRail::slotChoice()
{
    QFETCH(QVector<int>, taken);
    QFETCH(int, wish);
    QFETCH(int, slot);
    const Rig rig = makeRig();
    // The taken slots are filled with LINK_2 modules before the LINK_W under test is installed.
    for (int number : taken) {
        ExecutionStatus status;
        QVERIFY(install(rig.rail, LINK_2, number, &status));
    }
    ExecutionStatus status;
    AbstractComponent* link = install(rig.rail, LINK_W, wish, &status);
    QTEST(status.getStatus(), "status");
    // A refused module is compared as slot -1.
    QCOMPARE(link ? rig.rail->getModulePosition(link) : -1, slot);
    // The slot count stays 11 whether or not the install succeeded.
    QCOMPARE(rig.rail->getSlotSize(), 11);
    QCOMPARE(rig.rail->getSlotModules().size(), taken.size() + (link ? 1 : 0));
}

void tst_DinRail::railBusNeedsNoSlot()
{
    const Rig rig = makeRig();
    ExecutionStatus status;
    AbstractComponent* bus = install(rig.rail, RAIL_BUS, NO_WISH, &status);
    QVERIFY(bus);
    QVERIFY(dynamic_cast<Hardware::RailBus*>(bus));
    // The rail bus gets no slot (position -1), and the rail still counts as empty as a whole.
    QCOMPARE(rig.rail->getModulePosition(bus), -1);
    QVERIFY(rig.rail->isEmpty(-1));
    // An accessory keeps its Part when it takes another symbol.
    QVERIFY(!bus->changeComponentType(ComponentType(84, 4148), nullptr));
    QCOMPARE(bus->getComponentType(), RAIL_BUS);
}

void tst_DinRail::isEmpty_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("empty");
    // Slot -1 asks about the whole rail, which is no longer empty once the module is in slot 4.
    QTest::newRow("whole rail") << -1 << false;
    QTest::newRow("the module's slot 4") << 4 << false;
    QTest::newRow("free slot 0") << 0 << true;
    QTest::newRow("free last slot 10") << 10 << true;
    // A slot past the end counts as not empty.
    QTest::newRow("slot 11, beyond the rail") << 11 << false;
}

void tst_DinRail::isEmpty()
{
    QFETCH(int, slot);
    const Rig rig = makeRig();
    // Before the install, the whole rail is empty.
    QVERIFY(rig.rail->isEmpty(-1));
    ExecutionStatus status;
    QVERIFY(install(rig.rail, LINK_2, 4, &status));
    QTEST(rig.rail->isEmpty(slot), "empty");
}

void tst_DinRail::arrangeModules()
{
    const Rig rig = makeRig();
    ExecutionStatus status;
    // Installed in slots 0, 2, 3 and 6 as LINK_2, LINK_W, QFA-4 and LINK_2.
    AbstractComponent* a = install(rig.rail, LINK_2, 0, &status);
    AbstractComponent* b = install(rig.rail, LINK_W, 2, &status);
    AbstractComponent* c = install(rig.rail, MODULE_QFA4, 3, &status);
    AbstractComponent* d = install(rig.rail, LINK_2, 6, &status);
    QVERIFY(a && b && c && d);
    // After arranging, the modules are packed into slots 0 to 3 as LINK_W, the two LINK_2s in
    // their former order, and then QFA-4.
    rig.rail->arrangeModules();
    QVector<AbstractComponent*> expected{b, a, d, c};
    // resize pads the vector with nullptr up to the 11 slots, so the empty slots are compared too.
    expected.resize(11);
    QCOMPARE(rig.rail->getSlotContent(), expected);
    QCOMPARE(rig.rail->getModule(1), a);
    // Slot 11 lies past the rail and yields nullptr.
    QCOMPARE(rig.rail->getModule(11), nullptr);
}

void tst_DinRail::removedModuleFreesItsSlot()
{
    const Rig rig = makeRig();
    ExecutionStatus status;
    AbstractComponent* link = install(rig.rail, LINK_2, 3, &status);
    // After uninstalling, both slot 3 and the whole rail must report empty.
    rig.rail->uninstallSubcomponent_Task(link, false, false);
    QVERIFY(rig.rail->isEmpty(3));
    QVERIFY(rig.rail->isEmpty(-1));
}

void tst_DinRail::locationRecords()
{
    const Rig rig = makeRig();
    Fixture::addMade(rig.rail, LINK_2, QStringLiteral("Q1"));
    Fixture::addMade(rig.rail, LINK_W, QStringLiteral("Q2"));
    QJsonObject obj;
    // Slot 7 names Q1; slot 12 lies past the 11 slots.
    obj.insert(DinRail::JSON_LOCATION,
               QJsonDocument::fromJson(
                   R"([{"position": 7, "kvId": "S1.N1.C1.R.Q1"}, {"position": 12, "kvId": "S1.N1.C1.R.Q2"}])")
                   .array());
    Hardware::DeserializationHelper helper(rig.system.data());
    // Parsing does not place modules straight away; it hands deferred records to the helper.
    rig.rail->parseFromJson(obj, Version(1, 0), &helper);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("R\\.Q2 of S1\\.N1\\.C1\\.R names no slot")));
    int applied = 0;
    // Every record carries field 19, and the bool returned by resolveDeferredField adds 1 for each
    // record applied.
    for (const auto& record : helper.takeRecords()) {
        QCOMPARE(int(record.field), 19);
        applied +=
            record.owner->resolveDeferredField(record.field, record.value, *rig.system->getSystemConfig());
    }
    // Only Q1's record applies, because Q2's slot 12 triggers the "names no slot" warning.
    QCOMPARE(applied, 1);
    QCOMPARE(rig.rail->getModule(7)->getKorvanId(), QStringLiteral("S1.N1.C1.R.Q1"));
    QJsonObject written;
    // Only placed modules are written back, so Q2 has no entry in the output.
    rig.rail->convertToJson(written);
    QCOMPARE(written.value(DinRail::JSON_LOCATION).toArray(),
             QJsonDocument::fromJson(R"([{"position": 7, "kvId": "S1.N1.C1.R.Q1"}])").array());
}

void tst_DinRail::copyPointsAtItsOwnModules()
{
    const Rig rig = makeRig();
    ExecutionStatus status;
    AbstractComponent* link = install(rig.rail, LINK_2, 5, &status);
    QSharedPointer<AbstractComponent> copyRoot;
    // The copy is made in two steps, with the second completed against the original system;
    // getMementoWithin then finds the rail's counterpart inside it.
    AbstractComponent* copy = rig.system->createMemento(&copyRoot, nullptr, nullptr);
    copy->createMementoSecondStep(*rig.system, nullptr);
    auto* railCopy = dynamic_cast<DinRail*>(rig.rail->getMementoWithin(*copy));
    QVERIFY(railCopy);
    AbstractComponent* moduleCopy = railCopy->getModule(5);
    // The copied rail's slot must hold a new module that is parented to the copy and carries the
    // original's identifier.
    QVERIFY(moduleCopy && moduleCopy != link);
    QCOMPARE(moduleCopy->getParentComponent(), railCopy);
    QCOMPARE(moduleCopy->getKorvanId(), link->getKorvanId());
}

QTEST_GUILESS_MAIN(tst_DinRail)
#include "tst_dinrail.moc"
