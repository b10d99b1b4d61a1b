#include "fixture.h"

#include <componentsdatabase.h>
#include <systemfactory.h>

#include <QtTest>

#include <memory>

using Hardware::AbstractComponent;
using Hardware::ExecutionStatus;
using Hardware::SystemFactory;

Q_DECLARE_METATYPE(ExecutionStatus::Status)

class TestSystemFactory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fixture::registerCreators(); }
    void createComponent_data();
    void createComponent();
    void nullStatus();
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
    const std::unique_ptr<AbstractComponent> component(
        SystemFactory::createComponent(&record, type, nullptr, conf));
    QCOMPARE(bool(component), created);
    QCOMPARE(record.getStatus(), status);
    if (component) {
        QVERIFY(component->korvanIdIsTemporary());
        QCOMPARE(component->getComponentType(), type);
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

QTEST_GUILESS_MAIN(TestSystemFactory)
#include "tst_systemfactory.moc"
