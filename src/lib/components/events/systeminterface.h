#pragma once

#include "workstatus.h"
#include <components/tree/currenttype.h>

#include <componentstoadd.h>

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVector>
#include <QWeakPointer>

namespace Hardware {

class AbstractComponent;
class ComponentEvent;
class WorkEvent;

// The one object through which the library talks to the host: it posts component events to the host's
// listening objects and hands work orders to the host's work dispatcher, then waits for the reply.
// Lives in the application's main thread.
class SystemInterface : public QObject
{
    Q_OBJECT

public:
    // The wait for a reply: at most MAX_POLLS polls, MAX_POLLS - 1 pauses of POLL_INTERVAL_MS between
    // them, with the pending events processed after each pause.
    static constexpr int MAX_POLLS = 1000;
    static constexpr unsigned long POLL_INTERVAL_MS = 5;

    static SystemInterface* instance();

    // Receives the events of systems without their own listener.
    void setMainListeningObject(QObject* listener) { m_mainListener = listener; }
    void setWorkDispatcher(QObject* dispatcher) { m_dispatcher = dispatcher; }
    // A system root and its listener; replaces an existing entry.
    void addListeningObject(const AbstractComponent* root, QObject* listener);
    void removeListeningObject(const AbstractComponent* root);

    // Posts event (ownership passes to Qt) to the listener of its system, else to the main listener;
    // with neither the event is dropped.
    void postEvent(ComponentEvent* event);

    // A new work id (1, 2, ...). Replies are accepted for it until executeWork(id) returns.
    unsigned getNewWorkId();

    WorkResult executeAddComponentsWork(AbstractComponent* parent,
                                        const QVector<ComponentsData::ComponentsToAdd>& components);
    WorkResult executeDeleteComponentsWork(const QWeakPointer<AbstractComponent>& component);
    WorkResult executeCheckPowerAndBatterryWork(AbstractComponent* component, const Currents& currents);

    // Waits for the final reply to work id: its status and text, or WorkTimeout with the last text when none
    // came. The stored status is removed before returning; later replies for id are dropped.
    WorkResult executeWork(unsigned workId);
    WorkResult getWorkStatus(unsigned workId) const;
    void setWorkStatus(unsigned workId, WorkStatus status, const QString& text);
    void removeWorkStatus(unsigned workId);

    // A work-status reply is stored; every other event goes to QObject.
    bool event(QEvent* event) override;

private:
    SystemInterface() = default;

    // Posts a work event made for work id to the dispatcher and waits for its reply.
    WorkResult dispatchAndWait(WorkEvent* event);
    WorkResult noDispatcher() const;

    QPointer<QObject> m_mainListener;
    QPointer<QObject> m_dispatcher;
    QHash<const void*, QPointer<QObject>> m_listeners;
    unsigned m_nextWorkId = 1;
    // Guarded by m_mutex: the replies and the ids replies are accepted for.
    QHash<unsigned, WorkResult> m_workStatuses;
    QSet<unsigned> m_openWorkIds;
    mutable QMutex m_mutex;
};

} // namespace Hardware
