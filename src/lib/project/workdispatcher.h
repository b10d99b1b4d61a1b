#pragma once

#include <components/events/workstatus.h>

#include <QObject>
#include <QString>

namespace Hardware {
class AddComponentEvent;
class DeleteComponentEvent;
class WorkEvent;
} // namespace Hardware

namespace Project {

// The host's answer to the library's work events: adds the requested components under their parent,
// deletes a component, and accepts power and battery checks. Every work event is answered with one
// work-status reply (event 0x2AF8) to the event's recipient.
class WorkDispatcher : public QObject
{
    Q_OBJECT

public:
    explicit WorkDispatcher(QObject* parent = nullptr);

    bool event(QEvent* event) override;

private:
    Hardware::WorkResult addComponents(const Hardware::AddComponentEvent& event) const;
    Hardware::WorkResult deleteComponent(const Hardware::DeleteComponentEvent& event) const;
    static void reply(const Hardware::WorkEvent& event, const Hardware::WorkResult& result);
};

} // namespace Project
