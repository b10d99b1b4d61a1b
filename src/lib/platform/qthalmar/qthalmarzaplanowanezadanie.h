#pragma once

#include "qthalmaractionelement.h"

// A scheduled task of the panel: an action on a list of elements in the periods of a schedule.
class QtHalmarZaplanowaneZadanie : public QtHalmarActionElement
{
public:
    QtHalmarZaplanowaneZadanie(const QtHalmarConfig* config, int id, Hardware::EventType action)
        : QtHalmarActionElement(config, id, action)
    {
    }

    int scheduleId() const { return m_scheduleId; }
    // 0 (none) or a schedule of the configuration; an unknown one is refused with a warning.
    void setScheduleId(const QtHalmarConfig* config, int id);

private:
    int m_scheduleId = 0;
};
