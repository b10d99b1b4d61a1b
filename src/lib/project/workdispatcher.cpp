/*
 * Answers the library's work events posted to this object. event() picks a handler by event type:
 * addComponents or deleteComponent changes the component tree, and reply posts one WorkStatusEvent
 * with the work id and the result. Power and battery checks are answered as done with no check
 * made. Events of any other type go to QObject::event unchanged. The handlers stop at the first
 * failure, so components installed before it stay in the tree.
 */
#include "workdispatcher.h"

#include <components/events/addcomponentevent.h>
#include <components/events/deletecomponentevent.h>
#include <components/events/systeminterface.h>
#include <components/events/workstatusevent.h>
#include <components/tree/abstractcomponent.h>
#include <components/tree/executionstatus.h>
#include <components/tree/systemfactory.h>

#include <QCoreApplication>
#include <QtDebug>

namespace Project {

using Hardware::AbstractComponent;
using Hardware::ComponentEvent;
using Hardware::ExecutionStatus;
using Hardware::WorkResult;

WorkDispatcher::WorkDispatcher(QObject* parent)
    : QObject(parent)
{
}

// Returns true for the three handled types so Qt treats them as consumed. Each of them is
// answered, whether the work was done or refused.
bool WorkDispatcher::event(QEvent* event)
{
    const int type = static_cast<int>(event->type());
    if (type == ComponentEvent::ADD_COMPONENT) {
        const auto& work = static_cast<const Hardware::AddComponentEvent&>(*event);
        reply(work, addComponents(work));
        return true;
    }
    if (type == ComponentEvent::DELETE_COMPONENT) {
        const auto& work = static_cast<const Hardware::DeleteComponentEvent&>(*event);
        reply(work, deleteComponent(work));
        return true;
    }
    if (type == ComponentEvent::CHECK_POWER_AND_BATTERY) {
        // This host keeps no power budget of its own: the check is accepted.
        reply(static_cast<const Hardware::WorkEvent&>(*event), {Hardware::WorkDone, QString()});
        return true;
    }
    return QObject::event(event);
}

// Creates each request's components one at a time, getCount() times, and installs each one at the
// request's position. The first failure to create or install returns WorkRefused with that
// status's text, and components installed earlier stay in place. A count of zero or less adds
// nothing for that request.
WorkResult WorkDispatcher::addComponents(const Hardware::AddComponentEvent& event) const
{
    AbstractComponent* parent = event.parentComp();
    if (!parent) {
        return {Hardware::WorkRefused, QStringLiteral("The parent component is gone")};
    }
    for (const ComponentsData::ComponentsToAdd& request : event.componentsToAdd()) {
        for (int i = 0; i < request.getCount(); ++i) {
            ExecutionStatus status;
            // createComponent is called with null for its last two arguments, so the child joins
            // parent only through installSubcomponent_Task below.
            const QSharedPointer<AbstractComponent> child(Hardware::SystemFactory::createComponent(
                &status, request.getComponentType(), nullptr, nullptr));
            if (!child) {
                return {Hardware::WorkRefused, status.toString()};
            }
            // An empty design id leaves the child with whatever id the factory gave it.
            if (!request.getDesignId().isEmpty()) {
                child->setKorvanId(request.getDesignId());
            }
            if (!parent->installSubcomponent_Task(&status, child, request.getPosition())) {
                return {Hardware::WorkRefused, status.toString()};
            }
        }
    }
    return {Hardware::WorkDone, QString()};
}

WorkResult WorkDispatcher::deleteComponent(const Hardware::DeleteComponentEvent& event) const
{
    // Promoting the reference keeps the component alive through the uninstall. A null result or a
    // component without a parent is refused.
    const QSharedPointer<AbstractComponent> component = event.compToDelete().toStrongRef();
    AbstractComponent* parent = component ? component->getParentComponent() : nullptr;
    if (!parent) {
        return {Hardware::WorkRefused, QStringLiteral("The component is gone or has no parent")};
    }
    // The uninstall's result is not checked, so once a parent exists the reply is always WorkDone.
    parent->uninstallSubcomponent_Task(component.data(), false, true);
    return {Hardware::WorkDone, QString()};
}

void WorkDispatcher::reply(const Hardware::WorkEvent& event, const WorkResult& result)
{
    // An event without a recipient is answered to the SystemInterface instance. postEvent takes
    // ownership of the new event and delivers it later through the event loop, not within this
    // call.
    QObject* recipient =
        event.workRecipient() ? event.workRecipient() : Hardware::SystemInterface::instance();
    QCoreApplication::postEvent(
        recipient, new Hardware::WorkStatusEvent(event.getWorkId(), result.first, result.second));
}

} // namespace Project
