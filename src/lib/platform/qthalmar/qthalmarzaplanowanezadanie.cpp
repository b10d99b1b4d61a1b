/*
 * Checks a scheduled task's schedule id against the schedules of the given configuration, or the
 * element's own, before storing it.
 */
#include "qthalmarzaplanowanezadanie.h"

#include "panellogging.h"
#include "qthalmarconfig.h"
#include "qthalmarharmonogram.h"

#include <QtDebug>

void QtHalmarZaplanowaneZadanie::setScheduleId(const QtHalmarConfig* config, int id)
{
    const QtHalmarConfig* owner = config ? config : m_config;
    // Id 0, or no configuration at all, skips the check.
    if (id != 0 && owner) {
        bool known = false;
        for (const QtHalmarHarmonogram* schedule : owner->getHarmonogramy()) {
            // Visits every schedule without stopping early; any match makes the id known.
            known = known || schedule->getId() == id;
        }
        if (!known) {
            qCWarning(lcPanel) << "Scheduled task" << getId() << ": the panel has no schedule" << id;
            return;
        }
    }
    m_scheduleId = id;
}
