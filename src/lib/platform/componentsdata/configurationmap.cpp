/*
 * Keeps three two-way maps, each a pair of hashes updated together: panel object to design
 * element, (kind, panel number) to design identifier, and (kind, panel number) to design element.
 * Each insert first drops the old entries on both sides, so every map stays one-to-one. Panel and
 * design pointers serve only as hash keys here.
 */
#include "configurationmap.h"

namespace ComponentsData {

void ConfigurationMap::insert(const void* panelObject, const SystemElementGenericPointer& design)
{
    // Example: with A mapped to X, insert(B, X) first removes X's entry, so A no longer maps to X
    // and X maps back only to B.
    removePanelObject(panelObject);
    removeDesignElement(design.getPointer());
    m_byPanel.insert(panelObject, design);
    m_byDesign.insert(design.getPointer(), panelObject);
}

SystemElementGenericPointer ConfigurationMap::getDesignElement(const void* panelObject) const
{
    return m_byPanel.value(panelObject);
}

const void* ConfigurationMap::getPanelObject(const void* designElement) const
{
    return m_byDesign.value(designElement, nullptr);
}

void ConfigurationMap::removePanelObject(const void* panelObject)
{
    const auto it = m_byPanel.find(panelObject);
    if (it != m_byPanel.end()) {
        m_byDesign.remove(it.value().getPointer());
        m_byPanel.erase(it);
    }
}

void ConfigurationMap::removeDesignElement(const void* designElement)
{
    const auto it = m_byDesign.find(designElement);
    if (it != m_byDesign.end()) {
        m_byPanel.remove(it.value());
        m_byDesign.erase(it);
    }
}

void ConfigurationMap::insertId(Part kind, int panelNumber, const QString& designId)
{
    // Example: if (2, 5) held "d1" and "d2" had number 8, insertId(2, 5, "d2") drops the reverse
    // entry of "d1" and the entry (2, 8) before adding the new pair.
    const auto old = m_ids.constFind(qMakePair(kind, panelNumber));
    if (old != m_ids.cend()) {
        m_numbers.remove(qMakePair(kind, old.value()));
    }
    const auto oldNumber = m_numbers.constFind(qMakePair(kind, designId));
    if (oldNumber != m_numbers.cend()) {
        m_ids.remove(qMakePair(kind, oldNumber.value()));
    }
    m_ids.insert(qMakePair(kind, panelNumber), designId);
    m_numbers.insert(qMakePair(kind, designId), panelNumber);
}

QString ConfigurationMap::getDesignId(Part kind, int panelNumber) const
{
    return m_ids.value(qMakePair(kind, panelNumber));
}

int ConfigurationMap::getPanelNumber(Part kind, const QString& designId) const
{
    return m_numbers.value(qMakePair(kind, designId), -1);
}

void ConfigurationMap::insertElement(Part kind, int panelNumber, const SystemElementGenericPointer& design)
{
    const auto old = m_elements.constFind(qMakePair(kind, panelNumber));
    if (old != m_elements.cend()) {
        // The cast matches the const void* key type of m_elementNumbers, so the lookup finds
        // entries stored by insertElement.
        m_elementNumbers.remove(qMakePair(kind, static_cast<const void*>(old.value().getPointer())));
    }
    const auto key = qMakePair(kind, static_cast<const void*>(design.getPointer()));
    const auto oldNumber = m_elementNumbers.constFind(key);
    if (oldNumber != m_elementNumbers.cend()) {
        m_elements.remove(qMakePair(kind, oldNumber.value()));
    }
    m_elements.insert(qMakePair(kind, panelNumber), design);
    m_elementNumbers.insert(key, panelNumber);
}

SystemElementGenericPointer ConfigurationMap::getDesignElement(Part kind, int panelNumber) const
{
    return m_elements.value(qMakePair(kind, panelNumber));
}

int ConfigurationMap::getPanelNumber(Part kind, const void* designElement) const
{
    return m_elementNumbers.value(qMakePair(kind, designElement), -1);
}

void ConfigurationMap::clear()
{
    m_elements.clear();
    m_elementNumbers.clear();
    m_byPanel.clear();
    m_byDesign.clear();
    m_ids.clear();
    m_numbers.clear();
}

} // namespace ComponentsData
