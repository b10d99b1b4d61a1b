/*
 * Watches the events delivered to this object for system-progress events, turns each into a
 * percentage and forwards it to the callback only when it exceeds the last one reported; every
 * other event goes to QObject's own handling.
 */
#include "progresslistener.h"

#include <components/events/systemprogressevent.h>

#include <utility>

namespace Project {

ProgressListener::ProgressListener(Callback callback, QObject* parent)
    : QObject(parent)
    , m_callback(std::move(callback))
{
}

bool ProgressListener::event(QEvent* event)
{
    if (event->type() != static_cast<QEvent::Type>(Hardware::ComponentEvent::SYSTEM_PROGRESS)) {
        return QObject::event(event);
    }
    const auto* progress = static_cast<const Hardware::SystemProgressEvent*>(event);
    const unsigned percent = progress->getPercentOfProgressValue();
    // Equal or smaller percentages leave both the stored value and the callback untouched.
    if (percent > m_lastPercent) {
        m_lastPercent = percent;
        if (m_callback) {
            m_callback(percent);
        }
    }
    // Returning true marks a progress event as handled even when its percentage was not new.
    return true;
}

} // namespace Project
