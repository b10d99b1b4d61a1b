#include "qthalmarscenariusz.h"

#include "qthalmarconfig.h"

#include <QtDebug>

QList<ComponentsData::SystemElementGenericPointer>
QtHalmarScenariusz::getSystemElements(const QtHalmarConfig* config,
                                      const ComponentsData::ConfigurationMap& map) const
{
    const QtHalmarConfig* owner = config ? config : m_config;
    return owner ? owner->resolveElements(m_elements, map)
                 : QList<ComponentsData::SystemElementGenericPointer>();
}

void QtHalmarScenariusz::setSystemElements(const QList<ComponentsData::SystemElementGenericPointer>& elements,
                                           const ComponentsData::ConfigurationMap& map)
{
    m_elements = m_config ? m_config->elementRefs(elements, map) : QtHalmarElementRefs();
}

void QtHalmarScenariusz::setCriterion(const QtHalmarConfig* config, int criterion)
{
    const QtHalmarConfig* owner = config ? config : m_config;
    if (criterion != 0 && owner && !owner->getKryteriumPtr(criterion)) {
        qWarning() << "Scenario" << m_id << ": the panel has no criterion" << criterion;
        return;
    }
    m_criterion = criterion;
}
