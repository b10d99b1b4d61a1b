/*
 * Tests a mounting rail. It covers the slot count taken from the rail's configuration, slot
 * choice, children that need no slot, a rail without a configuration, moving and removing modules,
 * and location records in JSON and in a data stream, including damaged input. It also covers
 * memento copies, the final line module type and cable connectors. Each test builds a fresh system
 * with node N1, cabinet C1 and rail R through makeRig. install and fill place modules by wished
 * slot, slotsOf reads the slots back, and resolveAll applies the deferred location records a
 * reader produced.
 */
#include "fixture.h"

#include <components/hardware/cable.h>
#include <components/hardware/mountingrail.h>
#include <components/modules/module.h>
#include <components/records/deserializationhelper.h>
#include <components/records/projecthelper.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/tree/executionstatus.h>
#include <components/tree/systemfactory.h>

#include <QDataStream>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using ComponentsData::ComponentType;
using Hardware::AbstractComponent;
using Hardware::ExecutionStatus;
using Hardware::MountingRail;
using Hardware::SystemFactory;

Q_DECLARE_METATYPE(ExecutionStatus::Status)

namespace {

using SystemQsp = QSharedPointer<Hardware::FireAlarmSystem>;

const ComponentType NODE_TYPE(32, 4098);
// Capacities noted beside the constants drive the slot counts the rows expect.
const ComponentType RAIL_MR8(80, 4144);  // capacity 8, one line module created with it: 7 slots
const ComponentType RAIL_MR4S(81, 4145); // capacity 4: 4 slots
const ComponentType MODULE_QFA4(96, 4372);
const ComponentType MODULE_QHE4(96, 4369);
const ComponentType POWER_MODULE(129, 4480);
// Chosen far from any slot number, so that the "negative wish" row's -2 really reaches the rail,
// while NO_WISH sends no slot at all.
constexpr int NO_WISH = -100;

// A system with node N1 holding cabinet C1, and a rail of type installed in the cabinet.
struct Rig
{
    SystemQsp system;
    AbstractComponent* cabinet = nullptr;
    MountingRail* rail = nullptr;
};

Rig makeRig(const ComponentType& type = RAIL_MR8)
{
    Rig rig;
    rig.system = Fixture::makeSystem();
    AbstractComponent* node = Fixture::addMade(rig.system.data(), NODE_TYPE, QStringLiteral("N1"));
    rig.cabinet = Fixture::addMade(node, Fixture::CABINET, QStringLiteral("C1"));
    rig.cabinet->setDefaultConfigurationVariant();
    rig.rail = dynamic_cast<MountingRail*>(Fixture::addMade(rig.cabinet, type, QStringLiteral("R")));
    rig.rail->setDefaultConfigurationVariant();
    return rig;
}

// Installs a new component of type on rail, in slot wish (NO_WISH: no slot named).
AbstractComponent* install(AbstractComponent* rail, const ComponentType& type, int wish,
                           ExecutionStatus* status)
{
    // The component is created unattached, before the rail is asked to take it.
    const QSharedPointer<AbstractComponent> child(
        SystemFactory::createComponent(status, type, nullptr, nullptr));
    ComponentsData::ComponentPosition position;
    if (wish != NO_WISH) {
        position.insertParam(6, wish);
    }
    return rail->installSubcomponent_Task(status, child, position) ? child.data() : nullptr;
}

// Fills the slots of rail named in slots with QFA-4 modules.
QVector<AbstractComponent*> fill(AbstractComponent* rail, const QVector<int>& slotNumbers)
{
    QVector<AbstractComponent*> modules;
    for (int slot : slotNumbers) {
        ExecutionStatus status;
        // A refused install still appends nullptr, so the result stays index-aligned with
        // slotNumbers.
        modules.append(install(rail, MODULE_QFA4, slot, &status));
    }
    return modules;
}

// The slot of every module, in the order given.
QVector<int> slotsOf(const MountingRail& rail, const QVector<AbstractComponent*>& modules)
{
    QVector<int> result;
    for (const AbstractComponent* module : modules) {
        // A module without a slot reports -1.
        result.append(rail.getModulePosition(module));
    }
    return result;
}

// Applies the records a reader handed to helper, as the loader does once the project exists.
int resolveAll(Hardware::DeserializationHelper& helper, Hardware::SystemConfig& config)
{
    int applied = 0;
    for (const auto& record : helper.takeRecords()) {
        // Each record is applied against the system configuration, and only successful resolutions
        // are counted.
        applied += record.owner->resolveDeferredField(record.field, record.value, config) ? 1 : 0;
    }
    return applied;
}

} // namespace

class tst_MountingRail : public QObject
{
    Q_OBJECT

private slots:
    void slotCountFromConfiguration_data();
    void slotCountFromConfiguration();
    void slotChoice_data();
    void slotChoice();
    void childrenWithoutSlot();
    void railWithoutConfigurationRefusesModules();
    void moveModule_data();
    void moveModule();
    void removedModuleFreesItsSlot();
    void locationRecords_data();
    void locationRecords();
    void jsonWithoutConfigurationIsSkipped();
    void recordsRoundTrip();
    void streamWithoutConfigurationThrows();
    void damagedRecordStopsTheReader_data();
    void damagedRecordStopsTheReader();
    void copyPointsAtItsOwnModules();
    void finalLineModule();
    void cableSlots();
};

void tst_MountingRail::slotCountFromConfiguration_data()
{
    QTest::addColumn<ComponentType>("type");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("slotCount");
    // Part 80 has capacity 8, and one parallel module leaves 7 slots.
    QTest::newRow("MR-8: capacity 8, one parallel module") << RAIL_MR8 << 80 << 7;
    QTest::newRow("MR-4S: capacity 4, nothing parallel") << RAIL_MR4S << 81 << 4;
}

void tst_MountingRail::slotCountFromConfiguration()
{
    QFETCH(ComponentType, type);
    const Rig rig = makeRig(type);
    QVERIFY(rig.rail);
    QTEST(int(rig.rail->getPart()), "part");
    // The configuration variant set in makeRig leaves 0 slots; defaultContent() is what lays them
    // out.
    QCOMPARE(rig.rail->getSlotSize(), 0);
    QVERIFY(rig.rail->defaultContent());
    QTEST(rig.rail->getSlotSize(), "slotCount");
    QCOMPARE(rig.rail->getFreeSlotSize(), rig.rail->getSlotSize());
    QCOMPARE(
        rig.rail->getModulesPositions(),
        QStringList(QVector<QString>(rig.rail->getSlotSize(), ComponentsData::ComponentId::NO_ID).toList()));
}

void tst_MountingRail::slotChoice_data()
{
    QTest::addColumn<QVector<int>>("taken");
    QTest::addColumn<int>("wish");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<ExecutionStatus::Status>("status");
    QTest::addColumn<int>("slot");
    // The rail has 7 slots, numbered 0 to 6.
    QTest::newRow("no wish, empty rail")
        << QVector<int>() << NO_WISH << true << ExecutionStatus::NoErrorComponentNull << 0;
    QTest::newRow("no wish, slots 0 and 1 taken")
        << QVector<int>{0, 1} << NO_WISH << true << ExecutionStatus::NoErrorComponentNull << 2;
    // Unlike NO_WISH, -2 is sent to the rail and is treated as "first free slot".
    QTest::newRow("negative wish takes the first free")
        << QVector<int>{0} << -2 << true << ExecutionStatus::NoErrorComponentNull << 1;
    QTest::newRow("no wish, all slots taken")
        << QVector<int>{0, 1, 2, 3, 4, 5, 6} << NO_WISH << false << ExecutionStatus::NoFreeSlots << -1;
    QTest::newRow("wish 3, free") << QVector<int>{0} << 3 << true << ExecutionStatus::NoErrorComponentNull
                                  << 3;
    QTest::newRow("wish 3, occupied")
        << QVector<int>{3} << 3 << false << ExecutionStatus::WrongLocation << -1;
    // A wish equal to the slot count gives WrongSlotConfiguration, while anything further out
    // gives WrongLocation.
    QTest::newRow("wish 7, the slot count")
        << QVector<int>() << 7 << false << ExecutionStatus::WrongSlotConfiguration << -1;
    QTest::newRow("wish 8, beyond the last")
        << QVector<int>() << 8 << false << ExecutionStatus::WrongLocation << -1;
}

void tst_MountingRail::slotChoice()
{
    QFETCH(QVector<int>, taken);
    QFETCH(int, wish);
    QFETCH(int, slot);
    const Rig rig = makeRig();
    const QVector<AbstractComponent*> present = fill(rig.rail, taken);
    // Confirms that every preparatory module landed where it was wished.
    QCOMPARE(slotsOf(*rig.rail, present), taken);
    // Only wishes past the slot count log the "Position is wrong" warning; a wish of 7 does not.
    if (wish > 7) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Position is wrong: %1 QFA-4").arg(wish)));
    }
    ExecutionStatus status;
    AbstractComponent* module = install(rig.rail, MODULE_QFA4, wish, &status);
    QTEST(module != nullptr, "installed");
    QTEST(status.getStatus(), "status");
    if (module) {
        QCOMPARE(rig.rail->getModulePosition(module), slot);
        QCOMPARE(rig.rail->getSlotContent(slot), module);
        // The module records its own slot, and that slot must agree with the rail.
        QCOMPARE(static_cast<Hardware::Module*>(module)->getSlot(), slot);
    }
    // A refused module leaves the slots as they were.
    QCOMPARE(rig.rail->getSlotSize() - rig.rail->getFreeSlotSize(), taken.size() + (module ? 1 : 0));
}

void tst_MountingRail::childrenWithoutSlot()
{
    const Rig rig = makeRig();
    fill(rig.rail, {0, 1, 2, 3, 4, 5, 6});
    // The power module lives on the stack and is only prepared, not installed, so the rail never
    // takes ownership of it.
    Fixture::Component power(QStringLiteral("X"), POWER_MODULE);
    ExecutionStatus status;
    // A full rail still accepts it, with UnknownStatus, no slot and the free count still 0, so
    // this type needs no slot.
    QVERIFY(
        rig.rail->prepareSubcomponentInstallation_Task(&status, &power, ComponentsData::ComponentPosition()));
    QCOMPARE(status.getStatus(), ExecutionStatus::UnknownStatus);
    QCOMPARE(rig.rail->getModulePosition(&power), -1);
    QCOMPARE(rig.rail->getFreeSlotSize(), 0);
}

void tst_MountingRail::railWithoutConfigurationRefusesModules()
{
    const Rig rig = makeRig();
    // An empty variant clears the configuration, after which the slots cannot be laid out.
    QVERIFY(rig.rail->setConfigurationVariant(QString()));
    QVERIFY(!rig.rail->defaultContent());
    ExecutionStatus status;
    AbstractComponent* module =
        SystemFactory::createAndInstallComponent(&status, MODULE_QFA4, rig.rail, nullptr);
    QVERIFY(!module);
    QCOMPARE(status.getStatus(), ExecutionStatus::WrongSlotConfiguration);
    // The note names the rail by its type name, MR-8.
    QCOMPARE(status.getNote(), QStringLiteral("MR-8: unable to set slot default configuration"));
    // The refused module is not left behind as a child of the rail.
    QCOMPARE(rig.rail->subcomponentCount(), 0);
}

void tst_MountingRail::moveModule_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QVector<int>>("slotsAfter"); // slots of the modules from slots 0 and 2
    // The module in slot 0 is moved; the second column follows the module that started in slot 2.
    QTest::newRow("to a free slot") << 4 << true << QVector<int>{4, 2};
    QTest::newRow("to its own slot") << 0 << true << QVector<int>{0, 2};
    // Moving onto an occupied slot swaps the two modules rather than refusing the move.
    QTest::newRow("onto another module: they swap") << 2 << true << QVector<int>{2, 0};
    QTest::newRow("to the last slot") << 6 << true << QVector<int>{6, 2};
    // Targets outside 0 to 6 are refused and change nothing.
    QTest::newRow("to the slot count") << 7 << false << QVector<int>{0, 2};
    QTest::newRow("to a negative slot") << -1 << false << QVector<int>{0, 2};
}

void tst_MountingRail::moveModule()
{
    QFETCH(int, target);
    QFETCH(QVector<int>, slotsAfter);
    const Rig rig = makeRig();
    const QVector<AbstractComponent*> modules = fill(rig.rail, {0, 2});
    QTEST(rig.rail->moveModule(modules[0], target), "moved");
    QCOMPARE(slotsOf(*rig.rail, modules), slotsAfter);
    // 7 slots minus 2 modules leaves 5 free in every row.
    QCOMPARE(rig.rail->getFreeSlotSize(), 5);
}

void tst_MountingRail::removedModuleFreesItsSlot()
{
    const Rig rig = makeRig();
    const QVector<AbstractComponent*> modules = fill(rig.rail, {1, 3});
    // A module not on the rail cannot be moved onto it.
    const Rig other = makeRig();
    const QVector<AbstractComponent*> foreign = fill(other.rail, {0});
    // The module belongs to the other rig, so the move is refused and slot 5 stays empty.
    QVERIFY(!rig.rail->moveModule(foreign[0], 5));
    QCOMPARE(rig.rail->getSlotContent(5), nullptr);

    rig.rail->uninstallSubcomponent_Task(modules[0], false, false);
    QCOMPARE(rig.rail->getSlotContent(1), nullptr);
    // Even a module taken away without the rail's clean-up leaves a free slot, not a dangling one.
    rig.rail->uninstallSubcomponent_Task(modules[1], true, false);
    QCOMPARE(rig.rail->getSlotContent(3), nullptr);
    // Both slots are free again, so all 7 slots are free.
    QCOMPARE(rig.rail->getFreeSlotSize(), 7);
}

void tst_MountingRail::locationRecords_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QStringList>("positions");
    QTest::addColumn<QString>("warning");
    const QString free = ComponentsData::ComponentId::NO_ID;
    // A free slot's position entry is NO_ID, and the rail has 7 slots.
    const QStringList empty{free, free, free, free, free, free, free};
    QStringList m1At3 = empty;
    m1At3[3] = QStringLiteral("S1.N1.C1.R.M1");
    QStringList bothPlaced = m1At3;
    bothPlaced[0] = QStringLiteral("S1.N1.C1.R.M2");
    QTest::newRow("two modules in their slots")
        << R"([{"position": 3, "kvId": "S1.N1.C1.R.M1"}, {"position": 0, "kvId": "S1.N1.C1.R.M2"}])"
        << bothPlaced << "";
    QTest::newRow("slot 5000") << R"([{"position": 5000, "kvId": "S1.N1.C1.R.M1"}])" << empty
                               << "names no slot";
    QTest::newRow("slot -1") << R"([{"position": -1, "kvId": "S1.N1.C1.R.M1"}])" << empty << "names no slot";
    QTest::newRow("slot 7, the slot count")
        << R"([{"position": 7, "kvId": "S1.N1.C1.R.M1"}])" << empty << "names no slot";
    // When records conflict, the first one wins: M1 stays in slot 3 and the second record is
    // warned about.
    QTest::newRow("one module in two slots")
        << R"([{"position": 3, "kvId": "S1.N1.C1.R.M1"}, {"position": 4, "kvId": "S1.N1.C1.R.M1"}])" << m1At3
        << "names a module that has a slot already";
    // M1 keeps slot 3 and M2 is left unplaced.
    QTest::newRow("two modules in one slot")
        << R"([{"position": 3, "kvId": "S1.N1.C1.R.M1"}, {"position": 3, "kvId": "S1.N1.C1.R.M2"}])" << m1At3
        << "names an occupied slot";
    // X is added to the cabinet, not to this rail, so it is rejected as no module of the rail.
    QTest::newRow("a module of another rail")
        << R"([{"position": 3, "kvId": "S1.N1.C1.X"}])" << empty << "names no module of the rail";
    QTest::newRow("unknown module") << R"([{"position": 3, "kvId": "nowhere"}])" << empty
                                    << "names no module of the rail";
}

void tst_MountingRail::locationRecords()
{
    QFETCH(QString, location);
    QFETCH(QString, warning);
    const Rig rig = makeRig();
    Fixture::addMade(rig.rail, MODULE_QFA4, QStringLiteral("M1"));
    Fixture::addMade(rig.rail, MODULE_QFA4, QStringLiteral("M2"));
    // M1 and M2 are children of the rail without slots; only the location records place them.
    Fixture::addMade(rig.cabinet, MODULE_QFA4, QStringLiteral("X"));
    QJsonObject obj;
    obj.insert(MountingRail::JSON_LOCATION, QJsonDocument::fromJson(location.toUtf8()).array());
    Hardware::DeserializationHelper helper(rig.system.data());
    rig.rail->parseFromJson(obj, Version(1, 0), &helper);
    if (!warning.isEmpty()) {
        // escape makes the warning text match literally rather than as a pattern.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    }
    resolveAll(helper, *rig.system->getSystemConfig());
    QTEST(rig.rail->getModulesPositions(), "positions");
}

void tst_MountingRail::jsonWithoutConfigurationIsSkipped()
{
    const Rig rig = makeRig();
    const QJsonObject obj =
        QJsonDocument::fromJson(R"({"verMajor": 1, "verMinor": 0, "kvId": "S1.N1.C1.R", "part": 80,
        "symbol": 4144, "confVariantId": "", "location": [{"position": 1, "kvId": "S1.N1.C1.R.M1"}]})")
            .object();
    Hardware::DeserializationHelper helper(rig.system.data());
    QMultiHash<QString, QString> structure;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral(
                             "unable to set slot default configuration S1.N1.C1.R - its 1 slot")));
    rig.rail->fromJson(obj, &structure, &helper);
    // The rail ends up without a configuration variant, and the location entry is dropped without
    // producing any deferred record.
    QVERIFY(!rig.rail->getConfigurationVariant());
    QVERIFY(helper.records().isEmpty());
}

void tst_MountingRail::recordsRoundTrip()
{
    const Rig rig = makeRig();
    // The modules are placed out of order, in slots 5 and 2, so the round trip must preserve the
    // slots themselves rather than insertion order.
    const QVector<AbstractComponent*> modules = fill(rig.rail, {5, 2});
    const QStringList positions = rig.rail->getModulesPositions();
    QJsonObject obj;
    rig.rail->convertToJson(obj);
    QCOMPARE(obj.value(MountingRail::JSON_LOCATION).toArray().size(), 2);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        rig.rail->serialize(out);
    }

    // A second rail holding modules of the same identifiers reads both records.
    const Rig read = makeRig();
    // The twins are added to the subcomponent table without a slot, so that the records are what
    // place them.
    for (const AbstractComponent* module : modules) {
        const QSharedPointer<AbstractComponent> twin(SystemFactory::create(MODULE_QFA4, nullptr));
        twin->setKorvanId(module->getKorvanId());
        QVERIFY(read.rail->addToSubcomponentTable(twin));
    }
    Hardware::DeserializationHelper helper(read.system.data());
    read.rail->parseFromJson(obj, Version(1, 0), &helper);
    QCOMPARE(resolveAll(helper, *read.system->getSystemConfig()), 2);
    QCOMPARE(read.rail->getModulesPositions(), positions);

    const Rig streamed = makeRig();
    for (const AbstractComponent* module : modules) {
        const QSharedPointer<AbstractComponent> twin(SystemFactory::create(MODULE_QFA4, nullptr));
        twin->setKorvanId(module->getKorvanId());
        QVERIFY(streamed.rail->addToSubcomponentTable(twin));
    }
    // The stream reader takes no helper argument; the test expects the records to reach the helper
    // the ProjectHelper singleton creates for this system.
    const QSharedPointer<Hardware::DeserializationHelper> streamHelper =
        Hardware::ProjectHelper::instance()->createDeserializationHelper(streamed.system.data());
    QDataStream in(bytes);
    streamed.rail->deserialize(in, Version(1, 0));
    QCOMPARE(in.status(), QDataStream::Ok);
    // The reader must consume exactly what serialize wrote.
    QVERIFY(in.atEnd());
    QCOMPARE(resolveAll(*streamHelper, *streamed.system->getSystemConfig()), 2);
    QCOMPARE(streamed.rail->getModulesPositions(), positions);
}

void tst_MountingRail::streamWithoutConfigurationThrows()
{
    const Rig rig = makeRig();
    fill(rig.rail, {1});
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        rig.rail->serialize(out);
    }
    const Rig read = makeRig();
    // Clearing the variant leaves the reading rail unable to lay out its slots.
    read.rail->setConfigurationVariant(QString());
    QDataStream in(bytes);
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("unable to set slot default configuration")));
    // Rather than returning, deserialize is expected to log a critical message and throw an
    // ExecutionStatus.
    try {
        read.rail->deserialize(in, Version(1, 0));
        QFAIL("a rail that cannot be laid out read its slots");
    } catch (const ExecutionStatus& error) {
        QCOMPARE(error.getStatus(), ExecutionStatus::WrongSlotConfiguration);
    }
}

// Rows: the slot entries after the two cable identifiers, as a damaged file could hold them.
void tst_MountingRail::damagedRecordStopsTheReader_data()
{
    QTest::addColumn<qint32>("count");
    QTest::addColumn<bool>("cutEntry");
    QTest::newRow("huge slot count") << qint32(0x7FFFFFFF) << false;
    QTest::newRow("negative slot count") << qint32(-1) << false;
    QTest::newRow("entry identifier cut") << qint32(1) << true;
}

void tst_MountingRail::damagedRecordStopsTheReader()
{
    QFETCH(qint32, count);
    QFETCH(bool, cutEntry);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Two empty strings stand for the cable identifiers, followed by the slot count under
        // test.
        out << QString() << QString() << count;
        if (cutEntry) {
            out << qint32(0) << quint32(40); // a text of 20 characters, none of them written
        }
    }
    const Rig read = makeRig();
    QDataStream in(bytes);
    // The reader must notice the damage through the stream status and stop there.
    read.rail->deserialize(in, Version(1, 0));
    QVERIFY(in.status() != QDataStream::Ok);
    // Nothing is placed or added: every slot stays free and the rail has no children.
    QCOMPARE(read.rail->getFreeSlotSize(), read.rail->getSlotSize());
    QCOMPARE(read.rail->subcomponentCount(), 0);
}

void tst_MountingRail::copyPointsAtItsOwnModules()
{
    const Rig rig = makeRig();
    // The modules are placed out of order, in slots 4 and 0, so that the copied positions are
    // compared slot by slot.
    const QVector<AbstractComponent*> modules = fill(rig.rail, {4, 0});
    QSharedPointer<AbstractComponent> copyRoot;
    AbstractComponent* copy = rig.system->createMemento(&copyRoot, nullptr, nullptr);
    copy->createMementoSecondStep(*rig.system, nullptr);
    auto* railCopy = dynamic_cast<MountingRail*>(rig.rail->getMementoWithin(*copy));
    QVERIFY(railCopy);
    QCOMPARE(railCopy->getModulesPositions(), rig.rail->getModulesPositions());
    for (int slot : {4, 0}) {
        AbstractComponent* module = railCopy->getSlotContent(slot);
        QVERIFY(module);
        QCOMPARE(module->getParentComponent(), railCopy);
        // Each slot of the copy must hold a new module parented to the copy, never one of the
        // originals.
        QVERIFY(!modules.contains(module));
    }
}

void tst_MountingRail::finalLineModule()
{
    const Rig rig = makeRig();
    // The value stays the same after a QFA-4 module is added, changes to the QHE-4 symbol once a
    // QHE-4 module is installed, and is 0 on the MR-4S rail.
    QCOMPARE(rig.rail->finalQHEType(), 4368);
    fill(rig.rail, {0});
    QCOMPARE(rig.rail->finalQHEType(), 4368);
    ExecutionStatus status;
    QVERIFY(install(rig.rail, MODULE_QHE4, NO_WISH, &status));
    QCOMPARE(rig.rail->finalQHEType(), 4369);
    const Rig shortRail = makeRig(RAIL_MR4S);
    QCOMPARE(shortRail.rail->finalQHEType(), 0);
}

void tst_MountingRail::cableSlots()
{
    const Rig rig = makeRig();
    AbstractComponent* node = rig.cabinet->getParentComponent();
    auto* other = dynamic_cast<MountingRail*>(Fixture::addMade(rig.cabinet, RAIL_MR8, QStringLiteral("R2")));
    auto* cable = dynamic_cast<Hardware::Cable*>(
        Fixture::addMade(node, ComponentType(240, 15360), QStringLiteral("K1")));
    QVERIFY(other && cable);
    // The cable joins R's east connector to R2's west connector.
    cable->connectToFirstConnector(rig.rail, MountingRail::EAST_POSITION);
    cable->connectToSecondConnector(other, MountingRail::WEST_POSITION);
    QCOMPARE(rig.rail->getEastCable(), cable);
    QCOMPARE(rig.rail->getConnectorPosition(cable), MountingRail::EAST_POSITION);
    QCOMPARE(other->getConnectorPosition(cable), MountingRail::WEST_POSITION);
    QCOMPARE(rig.rail->getCables(), QList<Hardware::Cable*>{cable});
    // Each rail lists only its unused side as free.
    QCOMPARE(rig.rail->getFreeConnectorsPosition(),
             QVector<MountingRail::ConnectorPosition>{MountingRail::WEST_POSITION});
    QCOMPARE(other->getFreeConnectorsPosition(),
             QVector<MountingRail::ConnectorPosition>{MountingRail::EAST_POSITION});
    QJsonObject obj;
    rig.rail->convertToJson(obj);
    QCOMPARE(obj.value(MountingRail::JSON_EAST_CABLE).toString(), cable->getKorvanId());
    // An unused connector is written as NO_ID.
    QCOMPARE(obj.value(MountingRail::JSON_WEST_CABLE).toString(), ComponentsData::ComponentId::NO_ID);

    // A destroyed rail leaves the cable; a destroyed cable leaves the other rail.
    rig.cabinet->uninstallSubcomponent_Task(rig.rail, false, false);
    // Removing R clears the cable's first connector, while the cable itself stays in the node.
    QCOMPARE(cable->getComponentOnFirstConnector(), nullptr);
    node->uninstallSubcomponent_Task(cable, false, false);
    QVERIFY(other->getCables().isEmpty());
    QCOMPARE(
        other->getFreeConnectorsPosition(),
        (QVector<MountingRail::ConnectorPosition>{MountingRail::WEST_POSITION, MountingRail::EAST_POSITION}));
}

QTEST_GUILESS_MAIN(tst_MountingRail)
#include "tst_mountingrail.moc"
