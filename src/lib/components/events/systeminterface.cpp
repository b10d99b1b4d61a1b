/*
 * Routes library events to host listeners and runs work orders synchronously. postEvent picks a
 * listener by the event's root address, else the main listener. Each execute method takes a fresh
 * id, posts a work event to the dispatcher and polls the status table, which event() fills from
 * work-status replies. The open ids and the status table are shared under one mutex.
 */
#include "systeminterface.h"

#include "addcomponentevent.h"
#include "checkpowerandbatterryevent.h"
#include "componentevent.h"
#include "deletecomponentevent.h"
#include "workstatusevent.h"
#include <components/tree/abstractcomponent.h>
#include <components/tree/modellogging.h>

#include <QCoreApplication>
#include <QMutexLocker>
#include <QtDebug>
#include <QThread>

namespace Hardware {

SystemInterface* SystemInterface::instance()
{
    // Created once, on the first call, and moved to the application's thread so replies posted to
    // it are handled by that thread's event loop; with no application object yet it stays in the
    // calling thread.
    static const QSharedPointer<SystemInterface> s_instance = []() {
        QSharedPointer<SystemInterface> created(new SystemInterface);
        const QCoreApplication* application = QCoreApplication::instance();
        if (application && created->thread() != application->thread()) {
            created->moveToThread(application->thread());
        }
        return created;
    }();
    return s_instance.data();
}

void SystemInterface::addListeningObject(const AbstractComponent* root, QObject* listener)
{
    if (root) {
        // A null root is never stored, so events without a root key never match an entry.
        m_listeners.insert(root, listener);
    }
}

void SystemInterface::removeListeningObject(const AbstractComponent* root)
{
    m_listeners.remove(root);
}

void SystemInterface::postEvent(ComponentEvent* event)
{
    if (!event) {
        return;
    }
    // A destroyed listener reads as null through its QPointer, so the event falls back to the main
    // listener.
    QObject* receiver = m_listeners.value(event->rootKey()).data();
    if (!receiver) {
        receiver = m_mainListener.data();
    }
    if (!receiver) {
        // The caller passed ownership, so an undeliverable event is deleted here rather than
        // leaked.
        delete event;
        return;
    }
    QCoreApplication::postEvent(receiver, event);
}

unsigned SystemInterface::getNewWorkId()
{
    unsigned id = m_nextWorkId++;
    if (id == 0) {
        // After a wrap-around: 0 means "no work".
        id = m_nextWorkId++;
    }
    // The id is opened before it is returned, so a reply arriving before the wait begins is still
    // stored.
    const QMutexLocker locker(&m_mutex);
    m_openWorkIds.insert(id);
    return id;
}

WorkResult SystemInterface::noDispatcher() const
{
    return {WorkNoDispatcher, QCoreApplication::translate("Hardware::SystemInterface", "Null pointer")};
}

WorkResult SystemInterface::dispatchAndWait(WorkEvent* event)
{
    // Read before posting: once posted, Qt owns the event and may delete it after delivery.
    const unsigned workId = event->getWorkId();
    QCoreApplication::postEvent(m_dispatcher.data(), event);
    // Lets this thread's event loop run once before polling starts.
    QCoreApplication::processEvents();
    return executeWork(workId);
}

WorkResult
SystemInterface::executeAddComponentsWork(AbstractComponent* parent,
                                          const QVector<ComponentsData::ComponentsToAdd>& components)
{
    if (!m_dispatcher) {
        return noDispatcher();
    }
    // The parent stays alive while the host works, even when the host removes it from the tree.
    const QSharedPointer<AbstractComponent> keepAlive =
        parent ? parent->getQsp() : QSharedPointer<AbstractComponent>();
    const WorkOrder order{WorkerComponentsAdder, this, getNewWorkId()};
    return dispatchAndWait(new AddComponentEvent(parent, components, order));
}

WorkResult SystemInterface::executeDeleteComponentsWork(const QWeakPointer<AbstractComponent>& component)
{
    if (!m_dispatcher) {
        return noDispatcher();
    }
    const WorkOrder order{WorkerComponentsRemover, this, getNewWorkId()};
    return dispatchAndWait(new DeleteComponentEvent(component, order));
}

WorkResult SystemInterface::executeCheckPowerAndBatterryWork(AbstractComponent* component,
                                                             const Currents& currents)
{
    if (!m_dispatcher) {
        return noDispatcher();
    }
    const QSharedPointer<AbstractComponent> keepAlive =
        component ? component->getQsp() : QSharedPointer<AbstractComponent>();
    const WorkOrder order{WorkerComponentsAdder, this, getNewWorkId()};
    return dispatchAndWait(new CheckPowerAndBatterryEvent(component, currents, order));
}

WorkResult SystemInterface::executeWork(unsigned workId)
{
    // Id 0 is never handed out, so there is nothing to wait for or remove.
    if (workId == 0) {
        return {WorkUnknown, QString()};
    }
    WorkResult result{WorkUnknown, QString()};
    for (int poll = 1; poll <= MAX_POLLS; ++poll) {
        result = getWorkStatus(workId);
        // No pause follows the last poll; with 1000 polls and 5 ms pauses the wait lasts about 999
        // × 5 = 4995 ms plus event processing.
        if (isFinalWorkStatus(result.first) || poll == MAX_POLLS) {
            break;
        }
        QThread::msleep(POLL_INTERVAL_MS);
        QCoreApplication::processEvents();
    }
    if (!isFinalWorkStatus(result.first)) {
        result.first = WorkTimeout;
    }
    // Closing the id here keeps late replies from piling up in the status table.
    removeWorkStatus(workId);
    return result;
}

WorkResult SystemInterface::getWorkStatus(unsigned workId) const
{
    const QMutexLocker locker(&m_mutex);
    return m_workStatuses.value(workId, WorkResult(WorkUnknown, QString()));
}

void SystemInterface::setWorkStatus(unsigned workId, WorkStatus status, const QString& text)
{
    const QMutexLocker locker(&m_mutex);
    // A reply for an id never issued or already closed is not stored.
    if (!m_openWorkIds.contains(workId)) {
        qCInfo(lcModel) << "Reply for work" << workId << "that nobody waits for is dropped";
        return;
    }
    m_workStatuses.insert(workId, WorkResult(status, text));
}

void SystemInterface::removeWorkStatus(unsigned workId)
{
    const QMutexLocker locker(&m_mutex);
    m_workStatuses.remove(workId);
    m_openWorkIds.remove(workId);
}

bool SystemInterface::event(QEvent* event)
{
    if (event && event->type() == static_cast<QEvent::Type>(WorkStatusEvent::WORK_STATUS)) {
        // The type check above makes this cast match the event's class.
        const auto* reply = static_cast<const WorkStatusEvent*>(event);
        setWorkStatus(reply->getWorkId(), reply->getWorkStatus(), reply->getMessage());
        event->accept();
        return true;
    }
    return QObject::event(event);
}

} // namespace Hardware
