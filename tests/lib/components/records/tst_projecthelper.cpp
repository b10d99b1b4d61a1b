/*
 * Checks the project registry singleton and the progress data it keeps per file. Progress events
 * travel through SystemInterface to a listener that init installs and cleanup removes, so each
 * test reads only the percents posted during its own run, once the event queue has been processed.
 * Other tests register deserialization helpers for root components, look them up from components
 * or from detached identifiers, and check that clear drops a root's entries. The last two tests
 * follow references to components by identifier: pending weak references queued with an owner, and
 * mode properties parsed against a tree, which turn into weak pointers when their component is
 * found.
 */
#include "fixture.h"

#include <componentmodehelper.h>
#include <componentmodeproperty.h>
#include <components/events/systeminterface.h>
#include <components/events/systemprogressevent.h>
#include <components/records/deserializationhelper.h>
#include <components/records/projecthelper.h>
#include <components/records/projecthelperdata.h>

#include <QCoreApplication>
#include <QtTest>

using Fixture::Component;
using Hardware::AbstractComponent;
using Hardware::ProjectHelper;

namespace {

// Collects the percentages of the progress events it receives.
class ProgressListener : public QObject
{
public:
    // Percents in the order their events arrived; init empties the list before each test.
    QVector<unsigned> percents;
    // Every event is accepted, progress or not, so none goes on to QObject's own handling.
    bool event(QEvent* event) override
    {
        if (event->type() == Hardware::ComponentEvent::SYSTEM_PROGRESS) {
            percents.append(
                static_cast<const Hardware::SystemProgressEvent*>(event)->getPercentOfProgressValue());
        }
        return true;
    }
};

// Picks which of the two Data calls progress makes for a step: Increase for
// increaseProgressCounterAndPostEvent, Set for setProgressCounterAndPostEvent.
enum Step
{
    Increase,
    Set
};

using Steps = QVector<QPair<int, quint64>>;

} // namespace

class TestProjectHelper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void progress_data();
    void progress();
    void progressThroughRegistry();
    void helperByPrefixAndRoot();
    void copyWithSameIdentifiers();
    void pendingModeReferences();
    void componentModeReferences();

private:
    // A member, so it lives as long as the test object and is still there when processEvents
    // delivers events posted during a test.
    ProgressListener m_listener;
};

// Each test starts with no recorded percents and with this listener as the target of system
// events.
void TestProjectHelper::init()
{
    m_listener.percents.clear();
    Hardware::SystemInterface::instance()->setMainListeningObject(&m_listener);
}

void TestProjectHelper::cleanup()
{
    Hardware::SystemInterface::instance()->setMainListeningObject(nullptr);
}

// Each row gives a total, the steps, the percents expected in order and the final counter. With a
// total of 4, steps of 1, 1 and 5 reach 1, 2 and then 7 capped at 4, posting 25, 50 and 100. With
// a total of 10, Set 6 posts 60; Set 3 and Set 5 change only the counter, because 30 and 50 lie
// below the 60 already posted; Set 7 then posts 70.
void TestProjectHelper::progress_data()
{
    QTest::addColumn<quint64>("total");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QVector<unsigned>>("posted");
    QTest::addColumn<quint64>("counter");
    QTest::newRow("increase to the total") << quint64(4) << Steps{{Increase, 1}, {Increase, 1}, {Increase, 5}}
                                           << QVector<unsigned>{25, 50, 100} << quint64(4);
    QTest::newRow("increase at the total posts nothing more")
        << quint64(2) << Steps{{Increase, 2}, {Increase, 1}} << QVector<unsigned>{100} << quint64(2);
    QTest::newRow("decreasing set lowers the counter only")
        << quint64(10) << Steps{{Set, 6}, {Set, 3}, {Set, 5}, {Set, 7}} << QVector<unsigned>{60, 70}
        << quint64(7);
    // Set 50 on a total of 10 is expected to cap the counter at 10 and post 100.
    QTest::newRow("set above the total")
        << quint64(10) << Steps{{Set, 50}} << QVector<unsigned>{100} << quint64(10);
    // With a total of 1000, counters of 4 and 8 stay below 1 percent and post nothing; 12 posts 1,
    // once.
    QTest::newRow("small steps post each percent once")
        << quint64(1000) << Steps{{Increase, 4}, {Increase, 4}, {Increase, 4}} << QVector<unsigned>{1}
        << quint64(12);
    // With a total of 0, the first step is expected to post 100 and the counter stays at 0.
    QTest::newRow("total 0") << quint64(0) << Steps{{Increase, 1}, {Set, 5}} << QVector<unsigned>{100}
                             << quint64(0);
    // 50000000000 does not fit in 32 bits, so this row fails if a position is cut to 32 bits
    // anywhere on its way to 50 percent.
    QTest::newRow("positions beyond 32 bits") << quint64(100000000000) << Steps{{Set, 50000000000}}
                                              << QVector<unsigned>{50} << quint64(50000000000);
}

void TestProjectHelper::progress()
{
    QFETCH(quint64, total);
    QFETCH(Steps, steps);
    QFETCH(QVector<unsigned>, posted);
    QFETCH(quint64, counter);
    // Builds the progress data directly, outside the registry, with the row's total and the
    // loading mode.
    ProjectHelper::Data data(3, Hardware::ProgressModeLoadingProject, total, 0);
    for (const auto& step : steps) {
        if (step.first == Increase) {
            data.increaseProgressCounterAndPostEvent(step.second);
        } else {
            data.setProgressCounterAndPostEvent(step.second);
        }
    }
    // The Data calls post their events, and the listener records them only once the queue is
    // processed here.
    QCoreApplication::processEvents();
    QCOMPARE(m_listener.percents, posted);
    QCOMPARE(data.getCounter(), counter);
}

void TestProjectHelper::progressThroughRegistry()
{
    const QSharedPointer<Component> root = Fixture::makeRoot();
    ProjectHelper* helper = ProjectHelper::instance();
    helper->prepareSystemValues(root.data(), QStringLiteral("project.json"), 1,
                                Hardware::ProgressModeSavingProject, 2, 0);
    QVERIFY(helper->getProjectHelperData(root.data()));
    // With the prepared total of 2, one step of 1 is expected to post 50.
    helper->increaseProgressCounterAndPostEvent(QStringLiteral("project.json"), 1);
    // No values were prepared for other.json, so this step adds no percent.
    helper->increaseProgressCounterAndPostEvent(QStringLiteral("other.json"), 1);
    QCoreApplication::processEvents();
    QCOMPARE(m_listener.percents, QVector<unsigned>{50});
    // Clearing the root also drops the data that was looked up by file name.
    helper->clear(root.data());
    QVERIFY(!helper->getProjectHelperData(QStringLiteral("project.json")));
}

// Roots S1 and S12 share a textual prefix. S12.N4 begins with S1 as text too, yet it is expected
// to map to S12, while S1.N4 maps to S1.
void TestProjectHelper::helperByPrefixAndRoot()
{
    ProjectHelper* helper = ProjectHelper::instance();
    const QSharedPointer<Component> first = Fixture::makeRoot(QStringLiteral("S1"));
    const QSharedPointer<Component> second = Fixture::makeRoot(QStringLiteral("S12"));
    Fixture::addChild(second.data(), Fixture::NODE, QStringLiteral("N1"));
    helper->createDeserializationHelper(first.data());
    helper->createDeserializationHelper(second.data());
    // Built apart from any tree, so only their identifiers tie them to a root.
    const Component detachedOfSecond(QStringLiteral("S12.N4"), Fixture::NODE);
    const Component detachedOfFirst(QStringLiteral("S1.N4"), Fixture::NODE);
    const Component foreign(QStringLiteral("S2.N4"), Fixture::NODE);
    QCOMPARE(helper->getRegisteredRoot(second->getSubcomponent(QStringLiteral("S12.N1"))), second.data());
    QCOMPARE(helper->getRegisteredRoot(&detachedOfSecond), second.data());
    QCOMPARE(helper->getRegisteredRoot(&detachedOfFirst), first.data());
    // No root S2 is registered, so no helper is found.
    QCOMPARE(helper->getDeserializationHelper(&foreign), nullptr);
    QCOMPARE(helper->getDeserializationHelper(first.data())->getRoot(), first.data());
    helper->clear(first.data());
    helper->clear(second.data());
    // After both clears, even an identifier that matched before finds nothing.
    QCOMPARE(helper->getDeserializationHelper(&detachedOfSecond), nullptr);
}

// A copy has the identifiers of its source; each is still matched to its own helper, and clearing one
// leaves the other.
void TestProjectHelper::copyWithSameIdentifiers()
{
    ProjectHelper* helper = ProjectHelper::instance();
    const QSharedPointer<Component> source = Fixture::makeSmallTree();
    const QSharedPointer<Component> copy = Fixture::makeSmallTree();
    const auto sourceHelper = helper->createDeserializationHelper(source.data());
    const auto copyHelper = helper->createDeserializationHelper(copy.data());
    // Both trees hold a component S1.N1.M1. Each lookup is expected to return the helper of the
    // tree the component belongs to, not the helper of the first root with that identifier.
    QCOMPARE(helper->getDeserializationHelper(source->getSubcomponent(QStringLiteral("S1.N1.M1"))),
             sourceHelper.data());
    QCOMPARE(helper->getDeserializationHelper(copy->getSubcomponent(QStringLiteral("S1.N1.M1"))),
             copyHelper.data());
    helper->clear(source.data());
    QCOMPARE(helper->getDeserializationHelper(copy->getSubcomponent(QStringLiteral("S1.N1.M1"))),
             copyHelper.data());
    helper->clear(copy.data());
}

// Queued weak references are taken per root: one with a live owner under S1, one with no owner
// under S2, and one whose owner is destroyed before the take.
void TestProjectHelper::pendingModeReferences()
{
    ProjectHelper* helper = ProjectHelper::instance();
    // The registry is a singleton, so references left by other tests are cleared first to keep the
    // counts exact.
    helper->clearVariantCompWeakPtrs();
    const QSharedPointer<Component> first = Fixture::makeSmallTree();
    const QSharedPointer<Component> second = Fixture::makeRoot(QStringLiteral("S2"));
    Hardware::VariantCompWeakPtr value;
    // All three entries share one target; only their identifiers and owners differ.
    auto* marker = &value;
    QSharedPointer<AbstractComponent> dying(new Component(QStringLiteral("S1.X"), Fixture::NODE));
    helper->appendVariantCompWeakPtr(QStringLiteral("S1.N1.M1.P1"), marker,
                                     first->getQsp(QStringLiteral("S1.N1")));
    helper->appendVariantCompWeakPtr(QStringLiteral("S2.N1"), marker);
    helper->appendVariantCompWeakPtr(QStringLiteral("S1.N1"), marker, dying);
    // Drops the only strong reference, so the third entry's owner has expired before the take.
    dying.reset();
    // Only the entry with a live owner under S1 is returned. The expired entry is gone from the
    // queue too, because the pending count is then 1, which is the S2 entry.
    const auto taken = helper->takeVariantCompWeakPtrs(first.data());
    QCOMPARE(taken.size(), 1);
    QCOMPARE(taken.first().designId, QStringLiteral("S1.N1.M1.P1"));
    QCOMPARE(helper->pendingVariantCompWeakPtrCount(), 1);
    // The ownerless S2 entry is taken for the root S2, which empties the queue.
    QCOMPARE(helper->takeVariantCompWeakPtrs(second.data()).size(), 1);
    QCOMPARE(helper->pendingVariantCompWeakPtrCount(), 0);
}

// Four mode properties name components by identifier and are parsed against the S1 tree: one is
// found, one names nothing in the tree, one belongs to another project, and one changes its value
// after it was collected. A fifth is destroyed before parsing.
void TestProjectHelper::componentModeReferences()
{
    constexpr int DETAIL = 521;
    constexpr int PARAMETER = 9;
    using Property = ComponentsData::ComponentModeProperty;
    const QSharedPointer<Component> root = Fixture::makeSmallTree();
    const auto propertyNaming = [](const QString& id) {
        const auto property = QSharedPointer<Property>::create(1285);
        property->setParamValue(DETAIL, PARAMETER, id);
        return property;
    };
    const auto found = propertyNaming(QStringLiteral("S1.N1.M1.P1"));
    const auto missing = propertyNaming(QStringLiteral("S1.N9"));
    const auto otherProject = propertyNaming(QStringLiteral("S2.N1"));
    const auto changed = propertyNaming(QStringLiteral("S1.N1"));
    // Each property is collected together with the value it holds at this moment.
    ComponentsData::ComponentModeHelper modeHelper;
    for (const auto& property : {found, missing, otherProject, changed}) {
        modeHelper.append(property, DETAIL, PARAMETER, property->getParamValue(DETAIL, PARAMETER).toString());
    }
    // The property now holds a value other than the one collected, and it is expected to be left
    // as it is.
    changed->setParamValue(DETAIL, PARAMETER, QStringLiteral("S1.N1.M1"));
    {
        // A property whose mode is gone is skipped.
        const auto gone = propertyNaming(QStringLiteral("S1.N1"));
        modeHelper.append(gone, DETAIL, PARAMETER, QStringLiteral("S1.N1"));
    }

    // Expects one info message that starts with the count 1 and names the root S1; only the found
    // property counts.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^1 component references .* S1 ")));
    ProjectHelper::parseComponentModeHelper(root.data(), &modeHelper);

    const QVariant resolved = found->getParamValue(DETAIL, PARAMETER);
    // A found identifier is replaced by a weak pointer to its component, which still converts back
    // to the identifier as text.
    QCOMPARE(resolved.userType(), qMetaTypeId<Hardware::VariantCompWeakPtr>());
    QCOMPARE(resolved.value<Hardware::VariantCompWeakPtr>().get().data(),
             root->getSubcomponent(QStringLiteral("S1.N1.M1.P1")));
    QCOMPARE(resolved.toString(), QStringLiteral("S1.N1.M1.P1"));
    // An identifier with no component in the tree keeps its text.
    QCOMPARE(missing->getParamValue(DETAIL, PARAMETER), QVariant(QStringLiteral("S1.N9")));
    QCOMPARE(changed->getParamValue(DETAIL, PARAMETER), QVariant(QStringLiteral("S1.N1.M1")));
    // Only the parameter of the other project stays collected.
    const QVector<ComponentsData::ComponentModeHelper::IOParam> left = modeHelper.getIOInOutputParamList();
    // The found, missing and changed entries are all removed from the collected list, leaving only
    // S2.N1.
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().designId, QStringLiteral("S2.N1"));
    QCOMPARE(otherProject->getParamValue(DETAIL, PARAMETER), QVariant(QStringLiteral("S2.N1")));

    // The reference never keeps its component alive: once it is gone, it names nothing.
    root->getSubcomponent(QStringLiteral("S1.N1.M1"))
        ->removeFromSubcomponentTableAndSendEvent(QStringLiteral("S1.N1.M1.P1"), false);
    // Once P1 has left its parent's table, the weak pointer is null and converts to an empty
    // string.
    QVERIFY(found->getParamValue(DETAIL, PARAMETER).value<Hardware::VariantCompWeakPtr>().get().isNull());
    QCOMPARE(found->getParamValue(DETAIL, PARAMETER).toString(), QString());
}

QTEST_GUILESS_MAIN(TestProjectHelper)
#include "tst_projecthelper.moc"
