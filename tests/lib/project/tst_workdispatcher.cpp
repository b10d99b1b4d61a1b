/*
 * Tests that the work dispatcher carries out add, delete and power-check work requested through
 * the SystemInterface singleton. Before each test, init installs the member dispatcher, and
 * cleanup removes it, so every execute call in between goes to it. initTestCase registers the
 * fixture creators once, before any test runs. Each test checks the status in the result's first
 * member and, where it applies, the resulting component tree.
 */
#include "fixture.h"

#include <components/events/systeminterface.h>
#include <workdispatcher.h>

#include <QtTest>

using Hardware::AbstractComponent;
using Hardware::SystemInterface;

class TestWorkDispatcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fixture::registerCreators(); }
    void init() { SystemInterface::instance()->setWorkDispatcher(&m_dispatcher); }
    void cleanup() { SystemInterface::instance()->setWorkDispatcher(nullptr); }
    void addComponents_data();
    void addComponents();
    void deleteComponent();
    void deleteComponentThatIsGone();
    void powerCheckIsAccepted();

private:
    Project::WorkDispatcher m_dispatcher;
};

void TestWorkDispatcher::addComponents_data()
{
    QTest::addColumn<ComponentsData::ComponentType>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("children");
    QTest::newRow("two nodes") << Fixture::NODE << 2 << int(Hardware::WorkDone) << 2;
    // For a type the factory cannot build, the test expects the work to be refused and the root to
    // stay without children.
    QTest::newRow("type without class")
        << ComponentsData::ComponentType(200, 1) << 1 << int(Hardware::WorkRefused) << 0;
}

void TestWorkDispatcher::addComponents()
{
    QFETCH(ComponentsData::ComponentType, type);
    QFETCH(int, count);
    QFETCH(int, status);
    QFETCH(int, children);
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot();
    root->setDefaultConfigurationVariant();
    const Hardware::WorkResult result = SystemInterface::instance()->executeAddComponentsWork(
        root.data(), {ComponentsData::ComponentsToAdd(type, count, ComponentsData::ComponentPosition())});
    QCOMPARE(int(result.first), status);
    QCOMPARE(root->subcomponentCount(), children);
}

void TestWorkDispatcher::deleteComponent()
{
    const QSharedPointer<Fixture::Component> root = Fixture::makeSmallTree();
    const QWeakPointer<AbstractComponent> node = root->getQsp(QStringLiteral("S1.N1"));
    const Hardware::WorkResult result = SystemInterface::instance()->executeDeleteComponentsWork(node);
    QCOMPARE(result.first, Hardware::WorkDone);
    // The weak pointer turns null only when no strong reference is left, so this proves the node
    // was destroyed, not just detached.
    QVERIFY(node.isNull());
    QCOMPARE(root->subcomponentCount(), 0);
}

void TestWorkDispatcher::deleteComponentThatIsGone()
{
    // A default-constructed weak pointer acts as a component that is already gone, and the test
    // expects the work to be refused.
    const Hardware::WorkResult result =
        SystemInterface::instance()->executeDeleteComponentsWork(QWeakPointer<AbstractComponent>());
    QCOMPARE(result.first, Hardware::WorkRefused);
}

void TestWorkDispatcher::powerCheckIsAccepted()
{
    const QSharedPointer<Fixture::Component> root = Fixture::makeSmallTree();
    const Hardware::WorkResult result =
        SystemInterface::instance()->executeCheckPowerAndBatterryWork(root.data(), Hardware::Currents());
    QCOMPARE(result.first, Hardware::WorkDone);
}

QTEST_GUILESS_MAIN(TestWorkDispatcher)
#include "tst_workdispatcher.moc"
