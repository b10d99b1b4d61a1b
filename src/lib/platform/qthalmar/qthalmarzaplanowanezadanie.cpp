#include "qthalmarzaplanowanezadanie.h"

#include "qthalmarconfig.h"
#include "qthalmarharmonogram.h"

#include <QtDebug>

QList<ComponentsData::SystemElementGenericPointer>
QtHalmarZaplanowaneZadanie::getSystemElements(const QtHalmarConfig* config,
                                              const ComponentsData::ConfigurationMap& map) const
{
    const QtHalmarConfig* owner = config ? config : m_config;
    return owner ? owner->resolveElements(m_elements, map)
                 : QList<ComponentsData::SystemElementGenericPointer>();
}

void QtHalmarZaplanowaneZadanie::setSystemElements(
    const QList<ComponentsData::SystemElementGenericPointer>& elements,
    const ComponentsData::ConfigurationMap& map)
{
    m_elements = m_config ? m_config->elementRefs(elements, map) : QtHalmarElementRefs();
}

void QtHalmarZaplanowaneZadanie::setScheduleId(const QtHalmarConfig* config, int id)
{
    const QtHalmarConfig* owner = config ? config : m_config;
    if (id != 0 && owner) {
        bool known = false;
        for (const QtHalmarHarmonogram* schedule : owner->getHarmonogramy()) {
            known = known || schedule->getId() == id;
        }
        if (!known) {
            qWarning() << "Scheduled task" << m_id << ": the panel has no schedule" << id;
            return;
        }
    }
    m_scheduleId = id;
}
