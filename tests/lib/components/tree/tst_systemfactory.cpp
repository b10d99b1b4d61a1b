/*
 * Exercises SystemFactory in several ways: making a bare component of a type with or without a
 * status record and configuration variant, making one for a record, and making and installing one
 * below a parent. It also covers adding the parallel children a variant calls for, and adding a
 * new component whose content must get real identifiers and numbers. initTestCase registers the
 * fixture's creators once, and moduleWithoutClass unregisters the Part 96 creator and registers
 * all of them again before any check can return early. Classes are compared through typeid names
 * of the dynamic type, including for mementos copied from a made module.
 */
#include "fixture.h"

#include <components/modules/kfw7k.h>
#include <components/modules/module.h>
#include <components/modules/qb.h>
#include <components/modules/qbn.h>
#include <components/modules/qfa.h>
#include <components/modules/qfo.h>
#include <components/modules/qhe.h>
#include <components/modules/qhv.h>
#include <components/modules/qja.h>
#include <components/modules/qje.h>
#include <components/modules/qru.h>
#include <components/modules/qvy.h>
#include <components/modules/submodule.h>
#include <components/modules/wyrmodule.h>
#include <components/tree/systemfactory.h>
#include <componentsdatabase.h>

#include <QtTest>

#include <memory>
#include <typeinfo>

using Hardware::AbstractComponent;
using Hardware::ExecutionStatus;
using Hardware::SystemFactory;

Q_DECLARE_METATYPE(ExecutionStatus::Status)

namespace {

// The name of the class of component.
QByteArray classOf(const AbstractComponent& component)
{
    // typeid on a reference to a polymorphic object yields its dynamic class. The text is
    // compiler-specific but stable within one run, which is all the comparisons need.
    return typeid(component).name();
}

// A parent that refuses every child without saying why in the status.
class RefusingParent : public Fixture::Component
{
public:
    using Fixture::Component::Component;
    // Returning false with status untouched leaves it to the factory to record the refusal, and
    // the CannotBeAdded row checks that it does.
    bool prepareSubcomponentInstallation_Task(ExecutionStatus* status, AbstractComponent* child,
                                              const ComponentsData::ComponentPosition& position) override
    {
        Q_UNUSED(status)
        Q_UNUSED(child)
        Q_UNUSED(position)
        return false;
    }
};

const ComponentsData::ComponentType RAIL_MR4S(81, 4145); // four slots, nothing made with it

} // namespace

class TestSystemFactory : public QObject
{
    Q_OBJECT

private slots:
    // The creators must be registered before any test calls the factory.
    void initTestCase() { Fixture::registerCreators(); }
    void createComponent_data();
    void createComponent();
    void nullStatus();
    void createForRecord_data();
    void createForRecord();
    void moduleWithoutClass();
    void createAndInstallComponent_data();
    void createAndInstallComponent();
    void refusedInstallationAfterWarningIsAnError_data();
    void refusedInstallationAfterWarningIsAnError();
    void createParallelComponents_data();
    void createParallelComponents();
    void addNewComponentNumbersItsContent_data();
    void addNewComponentNumbersItsContent();
    void moduleClassBySymbol_data();
    void moduleClassBySymbol();
    void addNewComponentNamesItsContent_data();
    void addNewComponentNamesItsContent();
};

void TestSystemFactory::createComponent_data()
{
    QTest::addColumn<ComponentsData::ComponentType>("type");
    QTest::addColumn<QString>("configuration");
    QTest::addColumn<bool>("created");
    QTest::addColumn<ExecutionStatus::Status>("status");
    QTest::addColumn<QString>("variant");
    QTest::newRow("module with default variant")
        << Fixture::MODULE_QHE2 << "" << true << ExecutionStatus::NoError << "1";
    QTest::newRow("module with given variant")
        << Fixture::MODULE_QHE2 << "1" << true << ExecutionStatus::NoError << "1";
    // A Part with no registered creator makes nothing and records UnknownComponentType.
    QTest::newRow("part without class") << ComponentsData::ComponentType(200, 1) << "" << false
                                        << ExecutionStatus::UnknownComponentType << "";
}

void TestSystemFactory::createComponent()
{
    QFETCH(ComponentsData::ComponentType, type);
    QFETCH(QString, configuration);
    QFETCH(bool, created);
    QFETCH(ExecutionStatus::Status, status);
    QFETCH(QString, variant);
    ExecutionStatus record;
    // getConfigurationVariant is asked only for a non-empty id, and an empty one passes nullptr.
    const auto* conf = configuration.isEmpty()
                           ? nullptr
                           : ComponentsData::ComponentsDatabase::getConfigurationVariant(type, configuration);
    const std::unique_ptr<AbstractComponent> component(
        SystemFactory::createComponent(&record, type, nullptr, conf));
    QCOMPARE(bool(component), created);
    QCOMPARE(record.getStatus(), status);
    if (component) {
        // A component made outside a tree still has a temporary identifier.
        QVERIFY(component->korvanIdIsTemporary());
        QCOMPARE(component->getComponentType(), type);
        // On success the record points at the new component.
        QCOMPARE(record.getComponent(), component.get());
        QCOMPARE(component->getConfigurationVariant()->getConfId(), variant);
    }
}

void TestSystemFactory::nullStatus()
{
    const std::unique_ptr<AbstractComponent> component(
        SystemFactory::createComponent(nullptr, Fixture::PORT_LD, nullptr, nullptr));
    QVERIFY(component);
    QVERIFY(
        !SystemFactory::createComponent(nullptr, ComponentsData::ComponentType(200, 1), nullptr, nullptr));
}

void TestSystemFactory::createForRecord_data()
{
    QTest::addColumn<ComponentsData::ComponentType>("type");
    QTest::addColumn<bool>("created");
    QTest::newRow("module with a default variant") << Fixture::MODULE_QFA4 << true;
    QTest::newRow("port") << Fixture::PORT_LD << true;
    QTest::newRow("system") << Fixture::SYSTEM << true;
    QTest::newRow("part without class") << ComponentsData::ComponentType(200, 1) << false;
}

// A component made for a record is of the class create() makes for its type, with a temporary identifier
// and no configuration variant: the record brings both.
void TestSystemFactory::createForRecord()
{
    QFETCH(ComponentsData::ComponentType, type);
    QFETCH(bool, created);
    const std::unique_ptr<AbstractComponent> component(SystemFactory::createForRecord(type, nullptr));
    QCOMPARE(bool(component), created);
    if (!component) {
        return;
    }
    // create() serves as the reference for which class a type is made as.
    const std::unique_ptr<AbstractComponent> made(SystemFactory::create(type, nullptr));
    QCOMPARE(classOf(*component), classOf(*made));
    QCOMPARE(component->getComponentType(), type);
    QVERIFY(component->korvanIdIsTemporary());
    QVERIFY(!component->getConfigurationVariant());
}

// A module Symbol without a class of its own is not made as a plain module (the tests' stand-in creator
// for the whole Part is taken away for this).
void TestSystemFactory::moduleWithoutClass()
{
    // Without the Part 96 creator, only symbols with a class of their own can still be made.
    SystemFactory::unregisterCreator(96);
    ExecutionStatus status;
    const std::unique_ptr<AbstractComponent> unknown(
        SystemFactory::createComponent(&status, ComponentsData::ComponentType(96, 12563), nullptr, nullptr));
    const std::unique_ptr<AbstractComponent> known(
        SystemFactory::createComponent(nullptr, ComponentsData::ComponentType(96, 12562), nullptr, nullptr));
    // Registering again before any check keeps later tests working even if a QVERIFY below returns
    // early.
    Fixture::registerCreators();
    QVERIFY(!unknown);
    QCOMPARE(status.getStatus(), ExecutionStatus::UnknownComponentType);
    // Symbol 12562 is still made, as QB, while 12563 records UnknownComponentType.
    QVERIFY(dynamic_cast<Hardware::QB*>(known.get()));
}

void TestSystemFactory::createAndInstallComponent_data()
{
    QTest::addColumn<ComponentsData::ComponentType>("type");
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<ExecutionStatus::Status>("status");
    QTest::newRow("node below a system") << Fixture::NODE << true << ExecutionStatus::NoError;
    QTest::newRow("part without class")
        << ComponentsData::ComponentType(200, 1) << true << ExecutionStatus::UnknownComponentType;
    // Without a parent nothing is made or installed, and the record says InternalError.
    QTest::newRow("no parent") << Fixture::NODE << false << ExecutionStatus::InternalError;
}

void TestSystemFactory::createAndInstallComponent()
{
    QFETCH(ComponentsData::ComponentType, type);
    QFETCH(bool, withParent);
    QFETCH(ExecutionStatus::Status, status);
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot();
    // The root gets its default variant before any child is installed under it.
    root->setDefaultConfigurationVariant();
    ExecutionStatus record;
    AbstractComponent* child =
        SystemFactory::createAndInstallComponent(&record, type, withParent ? root.data() : nullptr, nullptr);
    QCOMPARE(record.getStatus(), status);
    // A child is returned exactly when the status is NoError, and only then does the root hold one
    // subcomponent.
    QCOMPARE(child != nullptr, status == ExecutionStatus::NoError);
    QCOMPARE(root->subcomponentCount(), child ? 1 : 0);
    if (child) {
        QCOMPARE(child->getParentComponent(), root.data());
        // The child is found under the root by its identifier.
        QCOMPARE(root->getSubcomponent(child->getKorvanId()), child);
    }
}

// Rows: the parent that refuses the new module, and the status that must reach the caller although an
// earlier warning made the status read as success.
void TestSystemFactory::refusedInstallationAfterWarningIsAnError_data()
{
    QTest::addColumn<bool>("fullRail");
    QTest::addColumn<ExecutionStatus::Status>("status");
    QTest::newRow("full rail") << true << ExecutionStatus::NoFreeSlots;
    QTest::newRow("parent refusing without a status") << false << ExecutionStatus::CannotBeAdded;
}

void TestSystemFactory::refusedInstallationAfterWarningIsAnError()
{
    QFETCH(bool, fullRail);
    QFETCH(ExecutionStatus::Status, status);
    const QSharedPointer<Hardware::FireAlarmSystem> system = Fixture::makeSystem();
    AbstractComponent* parent = nullptr;
    QSharedPointer<RefusingParent> refusing;
    if (fullRail) {
        // The full rail sits below a system, a node and a cabinet, and the cabinet and the rail
        // each get their default variant.
        AbstractComponent* node = Fixture::addMade(system.data(), {32, 4098}, QStringLiteral("N1"));
        AbstractComponent* cabinet = Fixture::addMade(node, Fixture::CABINET, QStringLiteral("C1"));
        cabinet->setDefaultConfigurationVariant();
        parent = Fixture::addMade(cabinet, RAIL_MR4S, QStringLiteral("R"));
        parent->setDefaultConfigurationVariant();
        // Four QFA-4 modules fill the four slots, each with its own status, so one filling's
        // result does not leak into another.
        for (int i = 0; i < 4; ++i) {
            ExecutionStatus filling;
            QVERIFY(
                SystemFactory::createAndInstallComponent(&filling, Fixture::MODULE_QFA4, parent, nullptr));
        }
    } else {
        refusing = QSharedPointer<RefusingParent>::create(QStringLiteral("S1"), Fixture::SYSTEM);
        parent = refusing.data();
    }
    // The count before the attempt lets the test prove that the refused module was not left
    // installed.
    const int before = parent->subcomponentCount();
    ExecutionStatus record;
    // The record starts as a warning, which on its own reads as success, and the refusal must
    // still turn it into a failure.
    record.setStatus(ExecutionStatus::Warning, QStringLiteral("earlier warning"));
    AbstractComponent* child =
        SystemFactory::createAndInstallComponent(&record, Fixture::MODULE_QFA4, parent, nullptr);
    QCOMPARE(child, nullptr);
    QCOMPARE(record.getStatus(), status);
    QVERIFY(!record.isSuccess());
    // The earlier note must stay at the front, so the refusal adds to the note instead of
    // replacing it.
    QVERIFY2(record.getNote().startsWith(QStringLiteral("earlier warning")), qPrintable(record.getNote()));
    // A refused component is not kept in the record.
    QCOMPARE(record.getComponent(), nullptr);
    QCOMPARE(parent->subcomponentCount(), before);
}

void TestSystemFactory::createParallelComponents_data()
{
    QTest::addColumn<ComponentsData::ComponentType>("type");
    QTest::addColumn<int>("children");
    // Each row gives the number of children the factory adds for its type.
    QTest::newRow("element with two line ports") << ComponentsData::ComponentType(176, 16144) << 2;
    QTest::newRow("loop module with its three ports") << Fixture::MODULE_QHE2 << 3;
}

void TestSystemFactory::createParallelComponents()
{
    QFETCH(ComponentsData::ComponentType, type);
    QFETCH(int, children);
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot(QStringLiteral("S1"), type);
    ExecutionStatus record;
    // createParallelComponents both adds the children and leaves the root with a configuration
    // variant.
    QVERIFY(SystemFactory::createParallelComponents(&record, root.data()));
    QVERIFY(record.isSuccess());
    QCOMPARE(root->subcomponentCount(), children);
    QVERIFY(root->getConfigurationVariant());
}

// Rows: a type added to a cabinet of a node, and the modules and ports of what was added, each with the
// number it took ("<symbol text> <number>", by identifier).
void TestSystemFactory::addNewComponentNumbersItsContent_data()
{
    QTest::addColumn<ComponentsData::ComponentType>("type");
    QTest::addColumn<QStringList>("numbered");
    QTest::newRow("module rail with the loop module it brings along")
        << ComponentsData::ComponentType(80, 4144) << QStringList{"QHE-2 1", "LD 1", "LD 2", "LS 1"};
    QTest::newRow("link rail with the rail bus it brings along")
        << ComponentsData::ComponentType(82, 4146) << QStringList();
}

// What comes along with a new component is numbered like the component itself: free numbers for the
// modules, numbered ports.
void TestSystemFactory::addNewComponentNumbersItsContent()
{
    QFETCH(ComponentsData::ComponentType, type);
    QFETCH(QStringList, numbered);
    const QSharedPointer<Hardware::FireAlarmSystem> system = Fixture::makeSystem();
    ExecutionStatus status;
    // The node and the cabinet are added through the same status as the component under test.
    AbstractComponent* node =
        SystemFactory::addNewComponent(&status, ComponentsData::ComponentType(32, 4098), system.data());
    QVERIFY(node);
    AbstractComponent* cabinet = SystemFactory::addNewComponent(&status, Fixture::CABINET, node);
    QVERIFY(cabinet);
    AbstractComponent* added = SystemFactory::addNewComponent(&status, type, cabinet);
    // On failure the status text is printed to show why.
    QVERIFY2(added, qPrintable(status.toString()));
    // Something must be brought along in every row, though the link rail's content has no Part 96
    // or 112 component, so its list stays empty.
    QVERIFY(added->subcomponentCount() > 0);
    QStringList numbers;
    // pending is used as a queue with takeFirst, so the walk is breadth-first: a module is listed
    // before its ports, as QHE-2 1 comes ahead of LD 1.
    QVector<const AbstractComponent*> pending{added};
    while (!pending.isEmpty()) {
        const AbstractComponent* component = pending.takeFirst();
        QVERIFY2(!component->korvanIdIsTemporary(), qPrintable(component->getKorvanId()));
        // Only components of Part 96 or 112 carry a number that the rows check.
        if (component->getPart() == 96 || component->getPart() == 112) {
            numbers.append(QStringLiteral("%1 %2")
                               .arg(component->getComponentType().getSymbolText())
                               .arg(component->getLogicalNumber()));
        }
        // Children are queued in getSortedSubcomponents order, and the expected order of LD 1, LD
        // 2 and LS 1 depends on it.
        for (const QSharedPointer<AbstractComponent>& child : component->getSortedSubcomponents()) {
            pending.append(child.data());
        }
    }
    QCOMPARE(numbers, numbered);
}

void TestSystemFactory::moduleClassBySymbol_data()
{
    QTest::addColumn<ComponentsData::ComponentType>("type");
    QTest::addColumn<QByteArray>("expected");
    // Each row is named after its module type and expects the typeid name of the class it must be
    // made as.
    const auto row = [](int part, int symbol, const char* name, const std::type_info& expected) {
        QTest::newRow(name) << ComponentsData::ComponentType(part, symbol) << QByteArray(expected.name());
    };
    row(96, 4368, "QHE-2", typeid(Hardware::QHE));
    row(96, 4369, "QHE-4", typeid(Hardware::QHE));
    row(96, 12560, "QHE-8", typeid(Hardware::QHE));
    row(96, 20752, "QHE-16", typeid(Hardware::QHE));
    row(96, 4370, "QBN-8", typeid(Hardware::QBN));
    row(96, 4371, "QFO-8", typeid(Hardware::QFO));
    row(96, 4372, "QFA-4", typeid(Hardware::QFA));
    row(96, 4373, "QJE-8", typeid(Hardware::QJE));
    row(96, 4374, "QJA-4", typeid(Hardware::QJA));
    row(96, 4375, "QHV", typeid(Hardware::QHV));
    row(96, 12561, "QRU-16", typeid(Hardware::QRU));
    row(96, 12562, "QB", typeid(Hardware::QB));
    row(96, 12564, "KFW7K", typeid(Hardware::KFW7K));
    // Part 129 symbols are made as QVY, and Part 97 symbols as WyrModule or SubModule depending on
    // the symbol.
    row(129, 4480, "QVY", typeid(Hardware::QVY));
    row(129, 4481, "QVY-S", typeid(Hardware::QVY));
    row(97, 24601, "WYR base module", typeid(Hardware::WyrModule));
    row(97, 24614, "WYR extension EXT4", typeid(Hardware::WyrModule));
    row(97, 24615, "WYR extension EXT2R", typeid(Hardware::WyrModule));
    row(97, 24604, "VORKA base module", typeid(Hardware::SubModule));
    row(97, 25856, "NIR output module", typeid(Hardware::SubModule));
    row(97, 25858, "NIR supervision module", typeid(Hardware::SubModule));
}

// Each module type is made as its own class, of its own Part and Symbol, and copies as that class.
void TestSystemFactory::moduleClassBySymbol()
{
    QFETCH(ComponentsData::ComponentType, type);
    QFETCH(QByteArray, expected);
    ExecutionStatus status;
    const std::unique_ptr<AbstractComponent> component(
        SystemFactory::createComponent(&status, type, nullptr, nullptr));
    QVERIFY(component);
    QCOMPARE(classOf(*component), expected);
    QCOMPARE(component->getComponentType(), type);
    // A memento copy must keep both the class and the type of the component it was made from.
    const std::unique_ptr<AbstractComponent> copy(component->createMemento(nullptr, nullptr));
    QCOMPARE(classOf(*copy), expected);
    QCOMPARE(copy->getComponentType(), type);
}

void TestSystemFactory::addNewComponentNamesItsContent_data()
{
    QTest::addColumn<int>("symbol");
    QTest::newRow("loop module (4368)") << 4368;
    QTest::newRow("input module (4370)") << 4370;
    QTest::newRow("universal module (12561)") << 12561;
}

// The parts a new component's variant brings along get real identifiers below it, numbered in the order
// in which they were made, and each is found from the root.
void TestSystemFactory::addNewComponentNamesItsContent()
{
    QFETCH(int, symbol);
    const QSharedPointer<Hardware::FireAlarmSystem> system = Fixture::makeSystem();
    // A null status is passed throughout, and only the results are checked.
    AbstractComponent* node =
        SystemFactory::addNewComponent(nullptr, ComponentsData::ComponentType(32, 4098), system.data());
    QVERIFY(node);
    AbstractComponent* module =
        SystemFactory::addNewComponent(nullptr, ComponentsData::ComponentType(96, symbol), node);
    QVERIFY(module);
    // Every subcomponent returned here must be reachable from the system by its identifier.
    const QVector<AbstractComponent*> content = module->getAllSubcomponentsPtr();
    QVERIFY(!content.isEmpty());
    QStringList ids;
    for (const AbstractComponent* part : content) {
        QVERIFY2(!part->korvanIdIsTemporary(), qPrintable(part->getKorvanId()));
        QCOMPARE(system->getSubcomponent(part->getKorvanId()), part);
        ids.append(part->getKorvanId());
    }
    // Sorting and dropping duplicates leaves the size unchanged only if no two parts share an
    // identifier.
    ids.sort();
    ids.removeDuplicates();
    QCOMPARE(ids.size(), content.size());
}

QTEST_GUILESS_MAIN(TestSystemFactory)
#include "tst_systemfactory.moc"
