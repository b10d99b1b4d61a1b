/*
 * Converts an action element's panel references to design elements and back, passing both
 * directions to a panel configuration and a configuration map.
 */
#include "qthalmaractionelement.h"

#include "qthalmarconfig.h"

QList<ComponentsData::SystemElementGenericPointer>
QtHalmarActionElement::getSystemElements(const QtHalmarConfig* config,
                                         const ComponentsData::ConfigurationMap& map) const
{
    // A configuration passed in wins over the owner; with neither, the list is empty.
    const QtHalmarConfig* owner = config ? config : m_config;
    return owner ? owner->resolveElements(m_elements, map)
                 : QList<ComponentsData::SystemElementGenericPointer>();
}

void QtHalmarActionElement::setSystemElements(
    const QList<ComponentsData::SystemElementGenericPointer>& elements,
    const ComponentsData::ConfigurationMap& map)
{
    // Without an owner, every reference is dropped.
    m_elements = m_config ? m_config->elementRefs(elements, map) : QtHalmarElementRefs();
}
