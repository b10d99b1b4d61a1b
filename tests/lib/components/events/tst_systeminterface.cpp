/*
 * Tests SystemInterface's work protocol and its event routing. executeAddComponentsWork posts an
 * add request to the dispatcher, then polls a bounded number of times for a final status, which
 * the dispatcher posts back as a WorkStatusEvent. Host acts as dispatcher or listener, and
 * PassCounter stores a reply after a chosen number of event-loop passes. cleanup clears the
 * dispatcher and the main listener after each test, because the singleton outlives the test's
 * stack objects.
 */
#include "fixture.h"

#include <components/events/addcomponentevent.h>
#include <components/events/hardwaretreeevent.h>
#include <components/events/removegraphicaldataevent.h>
#include <components/events/systeminterface.h>
#include <components/events/workstatusevent.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QtTest>

using Fixture::addChild;
using Fixture::Component;
using Hardware::AbstractComponent;
using Hardware::SystemInterface;
using Hardware::WorkStatus;

// Registers WorkStatus so that it and QVector<WorkStatus> can be used as test columns.
Q_DECLARE_METATYPE(Hardware::WorkStatus)

namespace {

// Records the events it receives; as a dispatcher it answers each work event with the given replies.
class Host : public QObject
{
public:
    // The event types in the order they arrived.
    QVector<int> received;
    // The statuses posted, in order, to the work's recipient, each as a WorkStatusEvent with the
    // work id and the text "reply".
    QVector<WorkStatus> replies;
    // Removes the parent of an add request from its tree before answering.
    bool removeParent = false;

    bool event(QEvent* event) override
    {
        received.append(event->type());
        // Only add requests are answered; all other events are just recorded.
        if (event->type() == Hardware::ComponentEvent::ADD_COMPONENT) {
            const auto* work = static_cast<const Hardware::AddComponentEvent*>(event);
            if (removeParent) {
                AbstractComponent* parent = work->parentComp();
                // The parent is detached from its own parent's tables before any reply is posted,
                // so the work finishes after its target has left the tree.
                parent->getParentComponent()->removeFromSubcomponentAndConfigurationTables(parent, false);
            }
            for (const WorkStatus status : qAsConst(replies)) {
                QCoreApplication::postEvent(
                    work->workRecipient(),
                    new Hardware::WorkStatusEvent(work->getWorkId(), status, QStringLiteral("reply")));
            }
        }
        // Every event is reported as handled.
        return true;
    }
};

// Counts the passes of the event loop: each delivery posts the next tick, which the loop delivers in its
// next pass; after the given number of passes it stores the final reply of the work.
class PassCounter : public QObject
{
public:
    static constexpr QEvent::Type TICK = QEvent::User;
    unsigned workId = 0;
    int replyAfter = 0;
    int passes = 0;

    bool event(QEvent* event) override
    {
        if (event->type() != TICK) {
            // Events other than ticks get the base QObject handling.
            return QObject::event(event);
        }
        // With replyAfter 3, passes 1 and 2 post the next tick and pass 3 stores WorkDone. No
        // further tick is posted after that, so passes stops growing.
        if (++passes == replyAfter) {
            SystemInterface::instance()->setWorkStatus(workId, Hardware::WorkDone, QStringLiteral("done"));
        } else if (passes < replyAfter) {
            QCoreApplication::postEvent(this, new QEvent(TICK));
        }
        return true;
    }
};

} // namespace

class TestSystemInterface : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void noDispatcher();
    void work_data();
    void work();
    void lateReplyIsDropped();
    void replyAtTheLastPoll_data();
    void replyAtTheLastPoll();
    void dispatcherRemovesTheParent();
    void postEventRouting_data();
    void postEventRouting();
    void removedComponentIsNullInDeliveredEvent();
};

void TestSystemInterface::cleanup()
{
    // Runs after every test function, so the singleton is left holding no pointer to a destroyed
    // Host or Receiver.
    SystemInterface::instance()->setWorkDispatcher(nullptr);
    SystemInterface::instance()->setMainListeningObject(nullptr);
}

void TestSystemInterface::noDispatcher()
{
    // Without a dispatcher the call returns at once with WorkNoDispatcher and "Null pointer", even
    // with a null parent.
    const auto result = SystemInterface::instance()->executeAddComponentsWork(nullptr, {});
    QCOMPARE(result.first, Hardware::WorkNoDispatcher);
    QCOMPARE(result.second, QStringLiteral("Null pointer"));
}

void TestSystemInterface::work_data()
{
    QTest::addColumn<QVector<WorkStatus>>("replies");
    QTest::addColumn<WorkStatus>("expected");
    QTest::newRow("done") << QVector<WorkStatus>{Hardware::WorkDone} << Hardware::WorkDone;
    // WorkStarted is not final, so the wait continues until WorkDone arrives.
    QTest::newRow("in progress, then done")
        << QVector<WorkStatus>{Hardware::WorkStarted, Hardware::WorkDone} << Hardware::WorkDone;
    QTest::newRow("refused") << QVector<WorkStatus>{Hardware::WorkRefused} << Hardware::WorkRefused;
    // When only WorkStarted arrives, the polls run out and the result is WorkTimeout, still
    // carrying the text of the last stored status.
    QTest::newRow("never final") << QVector<WorkStatus>{Hardware::WorkStarted} << Hardware::WorkTimeout;
}

void TestSystemInterface::work()
{
    QFETCH(QVector<WorkStatus>, replies);
    QFETCH(WorkStatus, expected);
    Host dispatcher;
    dispatcher.replies = replies;
    SystemInterface::instance()->setWorkDispatcher(&dispatcher);
    const QSharedPointer<Component> root = Fixture::makeSmallTree();
    const auto result = SystemInterface::instance()->executeAddComponentsWork(
        root->getSubcomponent(QStringLiteral("S1.N1.M1")),
        {ComponentsData::ComponentsToAdd(Fixture::PORT_LD, 1, ComponentsData::ComponentPosition())});
    QCOMPARE(result.first, expected);
    QCOMPARE(result.second, QStringLiteral("reply"));
    // The dispatcher receives exactly one event: the add request itself.
    QCOMPARE(dispatcher.received, QVector<int>{Hardware::ComponentEvent::ADD_COMPONENT});
}

void TestSystemInterface::lateReplyIsDropped()
{
    SystemInterface* system = SystemInterface::instance();
    const unsigned id = system->getNewWorkId();
    // A status stored before anyone waits is returned by executeWork at once.
    system->setWorkStatus(id, Hardware::WorkDone, QStringLiteral("first"));
    QCOMPARE(system->executeWork(id), Hardware::WorkResult(Hardware::WorkDone, QStringLiteral("first")));
    // The expected info message is the one logged when a status arrives for an id that no one
    // waits for; that status is not stored.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("nobody waits for is dropped")));
    system->setWorkStatus(id, Hardware::WorkDone, QStringLiteral("late"));
    // Once executeWork has returned, the id is forgotten, and getWorkStatus gives WorkUnknown with
    // empty text; id 0 gives the same.
    QCOMPARE(system->getWorkStatus(id), Hardware::WorkResult(Hardware::WorkUnknown, QString()));
    QCOMPARE(system->executeWork(0), Hardware::WorkResult(Hardware::WorkUnknown, QString()));
}

// Rows: the event-loop pass after which the reply is stored, and the result. The wait processes events once
// after each poll but the last, so a reply stored in pass n is seen by poll n + 1.
void TestSystemInterface::replyAtTheLastPoll_data()
{
    QTest::addColumn<int>("replyAfter");
    QTest::addColumn<WorkStatus>("expected");
    QTest::newRow("seen by the last poll") << SystemInterface::MAX_POLLS - 1 << Hardware::WorkDone;
    QTest::newRow("after the last poll") << SystemInterface::MAX_POLLS << Hardware::WorkTimeout;
}

void TestSystemInterface::replyAtTheLastPoll()
{
    QFETCH(int, replyAfter);
    QFETCH(WorkStatus, expected);
    SystemInterface* system = SystemInterface::instance();
    // Delivers events left over from earlier code, so that the only pass counted is the one
    // started by this test's tick.
    QCoreApplication::sendPostedEvents();
    PassCounter counter;
    counter.workId = system->getNewWorkId();
    counter.replyAfter = replyAfter;
    // The first tick is delivered in the wait's first pass of the event loop.
    QCoreApplication::postEvent(&counter, new QEvent(PassCounter::TICK));
    const Hardware::WorkResult result = system->executeWork(counter.workId);
    // Both rows end after the same number of passes. In the second row the reply would need one
    // more pass than the wait gives, so it is never stored.
    QCOMPARE(counter.passes, SystemInterface::MAX_POLLS - 1);
    QCOMPARE(result.first, expected);
    // The id is dropped after the wait, whether the wait ended in a reply or a timeout.
    QCOMPARE(system->getWorkStatus(counter.workId).first, Hardware::WorkUnknown);
}

void TestSystemInterface::dispatcherRemovesTheParent()
{
    Host dispatcher;
    dispatcher.replies = {Hardware::WorkDone};
    dispatcher.removeParent = true;
    SystemInterface::instance()->setWorkDispatcher(&dispatcher);
    const QSharedPointer<Component> root = Fixture::makeSmallTree();
    AbstractComponent* module = root->getSubcomponent(QStringLiteral("S1.N1.M1"));
    // The request adds nothing, yet WorkDone is still returned after the dispatcher has removed M1
    // from N1.
    const auto result = SystemInterface::instance()->executeAddComponentsWork(module, {});
    QCOMPARE(result.first, Hardware::WorkDone);
    QVERIFY(!root->getSubcomponent(QStringLiteral("S1.N1.M1")));
}

void TestSystemInterface::postEventRouting_data()
{
    QTest::addColumn<ComponentsData::ComponentType>("rootType");
    QTest::addColumn<bool>("toSystemListener");
    // A component under a system root routes its tree event to the listener registered for that
    // root; without a system root, the event goes to the main listener.
    QTest::newRow("component in a system") << Fixture::SYSTEM << true;
    QTest::newRow("component outside any system") << Fixture::NODE << false;
}

void TestSystemInterface::postEventRouting()
{
    QFETCH(ComponentsData::ComponentType, rootType);
    QFETCH(bool, toSystemListener);
    Host mainListener;
    Host systemListener;
    const QSharedPointer<Component> root = Fixture::makeRoot(QStringLiteral("S1"), rootType);
    AbstractComponent* child = addChild(root.data(), Fixture::MODULE_QHE2, QStringLiteral("M1"));
    SystemInterface* system = SystemInterface::instance();
    system->setMainListeningObject(&mainListener);
    system->addListeningObject(root.data(), &systemListener);
    // The removal posts a HARDWARE_TREE event, which processEvents then delivers to exactly one of
    // the two listeners.
    root->removeFromSubcomponentAndConfigurationTables(child, true);
    QCoreApplication::processEvents();
    // Unregisters root so that the singleton holds no pointer to root or to the stack listener
    // after the test.
    system->removeListeningObject(root.data());
    const QVector<int> expected{Hardware::ComponentEvent::HARDWARE_TREE};
    QCOMPARE(systemListener.received, toSystemListener ? expected : QVector<int>());
    QCOMPARE(mainListener.received, toSystemListener ? QVector<int>() : expected);
}

void TestSystemInterface::removedComponentIsNullInDeliveredEvent()
{
    // Records the identifier carried by the event it receives and whether the event still reaches
    // the component.
    class Receiver : public QObject
    {
    public:
        QString id;
        bool componentAlive = true;
        bool event(QEvent* event) override
        {
            const auto* removal = static_cast<const Hardware::RemoveGraphicalDataEvent*>(event);
            id = removal->getKorvanId();
            componentAlive = removal->getComponent() != nullptr;
            return true;
        }
    } receiver;
    SystemInterface::instance()->setMainListeningObject(&receiver);
    const QSharedPointer<Component> root = Fixture::makeSmallTree();
    AbstractComponent* module = root->getSubcomponent(QStringLiteral("S1.N1.M1"));
    // The event is posted while the module is still in the tree, and the module is removed before
    // the event is delivered.
    SystemInterface::instance()->postEvent(new Hardware::RemoveGraphicalDataEvent(module));
    module->getParentComponent()->removeFromSubcomponentAndConfigurationTables(module, false);
    // On delivery the event still carries the identifier captured at post time, but getComponent
    // gives null once the module has left the tree.
    QCoreApplication::processEvents();
    QCOMPARE(receiver.id, QStringLiteral("S1.N1.M1"));
    QVERIFY(!receiver.componentAlive);
}

QTEST_GUILESS_MAIN(TestSystemInterface)
#include "tst_systeminterface.moc"
