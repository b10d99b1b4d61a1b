/*
 * Checks a scenario's criterion against the given configuration, or the element's own when none is
 * passed, before storing it.
 */
#include "qthalmarscenariusz.h"

#include "panellogging.h"
#include "qthalmarconfig.h"

#include <QtDebug>

void QtHalmarScenariusz::setCriterion(const QtHalmarConfig* config, int criterion)
{
    const QtHalmarConfig* owner = config ? config : m_config;
    // With no configuration at all, the value is stored unchecked.
    if (criterion != 0 && owner && !owner->getKryteriumPtr(criterion)) {
        qCWarning(lcPanel) << "Scenario" << getId() << ": the panel has no criterion" << criterion;
        return;
    }
    m_criterion = criterion;
}
