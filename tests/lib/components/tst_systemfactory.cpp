/*
 * Tests for SystemFactory, which creates components from a component type: plain creation with or
 * without a named configuration variant, creation without a status record, creation together with
 * installation below a parent, and creation of the children that a parent's variant calls for.
 * initTestCase registers the creators through Fixture once before any test runs. Each case checks
 * the status written to an ExecutionStatus record against whether a component came back.
 */
#include "fixture.h"

#include <componentsdatabase.h>
#include <systemfactory.h>

#include <QtTest>

#include <memory>

using Hardware::AbstractComponent;
using Hardware::ExecutionStatus;
using Hardware::SystemFactory;

// Lets ExecutionStatus::Status be used as a QTest column type.
Q_DECLARE_METATYPE(ExecutionStatus::Status)

class TestSystemFactory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fixture::registerCreators(); }
    void createComponent_data();
    void createComponent();
    void nullStatus();
    void createAndInstallComponent_data();
    void createAndInstallComponent();
    void createParallelComponents_data();
    void createParallelComponents();
};

void TestSystemFactory::createComponent_data()
{
    QTest::addColumn<ComponentsData::ComponentType>("type");
    QTest::addColumn<QString>("configuration");
    QTest::addColumn<bool>("created");
    QTest::addColumn<ExecutionStatus::Status>("status");
    QTest::addColumn<QString>("variant");
    // An empty configuration passes a null variant, and the factory then picks the default
    // variant, "1"; a part with no class yields no component and UnknownComponentType.
    QTest::newRow("module with default variant")
        << Fixture::MODULE_QHE2 << "" << true << ExecutionStatus::NoError << "1";
    QTest::newRow("module with given variant")
        << Fixture::MODULE_QHE2 << "1" << true << ExecutionStatus::NoError << "1";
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
    const auto* conf = configuration.isEmpty()
                           ? nullptr
                           : ComponentsData::ComponentsDatabase::getConfigurationVariant(type, configuration);
    // The created component is not installed anywhere, so the unique_ptr owns it and deletes it.
    const std::unique_ptr<AbstractComponent> component(
        SystemFactory::createComponent(&record, type, nullptr, conf));
    QCOMPARE(bool(component), created);
    QCOMPARE(record.getStatus(), status);
    if (component) {
        // A component that is only created carries a temporary identifier, and the record points
        // at it.
        QVERIFY(component->korvanIdIsTemporary());
        QCOMPARE(component->getComponentType(), type);
        QCOMPARE(record.getComponent(), component.get());
        QCOMPARE(component->getConfigurationVariant()->getConfId(), variant);
    }
}

void TestSystemFactory::nullStatus()
{
    // A null record is accepted both when creation succeeds and when it fails.
    const std::unique_ptr<AbstractComponent> component(
        SystemFactory::createComponent(nullptr, Fixture::PORT_LD, nullptr, nullptr));
    QVERIFY(component);
    QVERIFY(
        !SystemFactory::createComponent(nullptr, ComponentsData::ComponentType(200, 1), nullptr, nullptr));
}

void TestSystemFactory::createAndInstallComponent_data()
{
    QTest::addColumn<ComponentsData::ComponentType>("type");
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<ExecutionStatus::Status>("status");
    QTest::newRow("node below a system") << Fixture::NODE << true << ExecutionStatus::NoError;
    QTest::newRow("part without class")
        << ComponentsData::ComponentType(200, 1) << true << ExecutionStatus::UnknownComponentType;
    // Without a parent the factory reports InternalError and returns no component.
    QTest::newRow("no parent") << Fixture::NODE << false << ExecutionStatus::InternalError;
}

void TestSystemFactory::createAndInstallComponent()
{
    QFETCH(ComponentsData::ComponentType, type);
    QFETCH(bool, withParent);
    QFETCH(ExecutionStatus::Status, status);
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot();
    root->setDefaultConfigurationVariant();
    ExecutionStatus record;
    AbstractComponent* child =
        SystemFactory::createAndInstallComponent(&record, type, withParent ? root.data() : nullptr, nullptr);
    QCOMPARE(record.getStatus(), status);
    QCOMPARE(child != nullptr, status == ExecutionStatus::NoError);
    // A failed creation or installation leaves the root without children.
    QCOMPARE(root->subcomponentCount(), child ? 1 : 0);
    if (child) {
        QCOMPARE(child->getParentComponent(), root.data());
        QCOMPARE(root->getSubcomponent(child->getKorvanId()), child);
    }
}

void TestSystemFactory::createParallelComponents_data()
{
    QTest::addColumn<ComponentsData::ComponentType>("type");
    QTest::addColumn<int>("children");
    // children is the number of subcomponents the type's default configuration brings along: two
    // line ports for the element, three ports for the loop module.
    QTest::newRow("element with two line ports") << ComponentsData::ComponentType(176, 16144) << 2;
    QTest::newRow("loop module with its three ports") << Fixture::MODULE_QHE2 << 3;
}

void TestSystemFactory::createParallelComponents()
{
    QFETCH(ComponentsData::ComponentType, type);
    QFETCH(int, children);
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot(QStringLiteral("S1"), type);
    ExecutionStatus record;
    QVERIFY(SystemFactory::createParallelComponents(&record, root.data()));
    QVERIFY(record.isSuccess());
    QCOMPARE(root->subcomponentCount(), children);
    // The root also ends up with a configuration variant.
    QVERIFY(root->getConfigurationVariant());
}

QTEST_GUILESS_MAIN(TestSystemFactory)
#include "tst_systemfactory.moc"
