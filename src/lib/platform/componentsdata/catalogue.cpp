/*
 * Answers the read-only look-ups on the tables that CatalogueBuilder fills. Most of them return a
 * pointer into a hash, or null when the key is absent, so callers must test the pointer before use
 * and must not keep it past the catalogue's life. Ordered results, such as the type list and the
 * line protocols, are sorted on each call because QHash keeps no order. Port kinds are kept as a
 * list of ranges and are searched one by one.
 */
#include "catalogue.h"

#include <algorithm>

namespace ComponentsData {

const QVector<const ComponentRecord*>& Catalogue::recordsOfPart(Part part) const
{
    // A shared empty vector lets the method return a reference even for a Part that has no
    // records.
    static const QVector<const ComponentRecord*> none;
    const auto it = m_recordsOfPart.constFind(part);
    return it == m_recordsOfPart.cend() ? none : it.value();
}

QVector<ComponentType> Catalogue::types() const
{
    QVector<ComponentType> all;
    all.reserve(m_records.size());
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it) {
        all.append(it.key());
    }
    // Sorting uses ComponentType's operator<, because the order in which the hash is iterated is
    // arbitrary.
    std::sort(all.begin(), all.end());
    return all;
}

const Catalogue::PartInfo* Catalogue::part(Part part) const
{
    const auto it = m_parts.constFind(part);
    return it == m_parts.cend() ? nullptr : &it.value();
}

const Catalogue::FamilyInfo* Catalogue::family(ComponentFamily family) const
{
    const auto it = m_families.constFind(family);
    return it == m_families.cend() ? nullptr : &it.value();
}

QVector<qint32> Catalogue::lineProtocols() const
{
    QVector<qint32> protocols = m_lineProtocols.keys().toVector();
    std::sort(protocols.begin(), protocols.end());
    return protocols;
}

bool Catalogue::isFamilyMember(ComponentFamily family, Symbol symbol) const
{
    return m_familyIndex.contains(qMakePair(family, symbol));
}

const Catalogue::ValueDef* Catalogue::field(qint32 field) const
{
    const auto it = m_fields.constFind(field);
    return it == m_fields.cend() ? nullptr : &it.value();
}

const Catalogue::ValueDef* Catalogue::parameter(qint32 parameter) const
{
    const auto it = m_parameters.constFind(parameter);
    return it == m_parameters.cend() ? nullptr : &it.value();
}

const Catalogue::PropertyDef* Catalogue::property(qint32 property) const
{
    const auto it = m_properties.constFind(property);
    return it == m_properties.cend() ? nullptr : &it.value();
}

const Catalogue::PortTexts* Catalogue::portTexts(Symbol symbol) const
{
    const auto found = m_portTexts.constFind(symbol);
    return found == m_portTexts.cend() ? nullptr : &found.value();
}

const Catalogue::PortPhrase* Catalogue::portKind(Symbol symbol) const
{
    // Ranges are scanned in load order. The loader refuses overlapping ranges, so at most one
    // range can hold symbol.
    for (const PortKindRange& range : m_portKinds) {
        if (symbol >= range.first && symbol <= range.last) {
            return &range.kind;
        }
    }
    return nullptr;
}

const Catalogue::PortPhrase* Catalogue::portFunctionKind(const QString& function) const
{
    // The loader allows each function only once, so the first match is the only match.
    for (const PortKindRange& range : m_portKinds) {
        if (range.function == function) {
            return &range.kind;
        }
    }
    return nullptr;
}

const Catalogue::PortGroupSetting* Catalogue::portGroupSetting(Symbol symbol) const
{
    const auto found = m_portGroupSettings.constFind(symbol);
    return found == m_portGroupSettings.cend() ? nullptr : &found.value();
}

QSharedPointer<const ComponentModeProperty>
Catalogue::sharedSetting(const ComponentModeProperty& property) const
{
    // Only settings stored under the same property id are compared with isIdenticalTo. Returning
    // the stored pointer lets modes share one object. An empty pointer tells the loader to store
    // property as a new distinct setting.
    const auto it = m_defaultSettings.constFind(property.getId());
    if (it != m_defaultSettings.cend()) {
        for (const QSharedPointer<const ComponentModeProperty>& setting : it.value()) {
            if (setting->isIdenticalTo(property)) {
                return setting;
            }
        }
    }
    return {};
}

} // namespace ComponentsData
