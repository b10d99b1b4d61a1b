/*
 * Builds a catalogue record from its definition. The record owns one ComponentConfiguration per
 * variant and indexes them by configuration id. It answers field queries, computing the modes and
 * configuration-variants fields from its own members rather than from the stored field hash.
 */
#include "componentrecord.h"

#include "configurationvariantsfield.h"

namespace ComponentsData {

ComponentRecord::ComponentRecord(const Definition& definition)
    : m_def(definition)
    , m_modes(definition.modes, definition.mainSetting)
{
    m_variants.reserve(static_cast<size_t>(m_def.variants.size()));
    for (const ComponentConfiguration::Definition& variant : m_def.variants) {
        m_variants.push_back(std::make_unique<ComponentConfiguration>(variant));
        const ComponentConfiguration* configuration = m_variants.back().get();
        // If two variants share a configuration id, QHash::insert keeps the later one in the
        // index, while both stay in m_variants and in getConfigurations().
        m_variantIndex.insert(configuration->getConfId(), configuration);
    }
    // An empty or unknown defaultVariant leaves m_defaultVariant null.
    m_defaultVariant = m_variantIndex.value(m_def.defaultVariant, nullptr);
    // The variants and modes are kept by their own members; the definitions are not needed twice.
    m_def.variants.clear();
    m_def.modes.clear();
}

bool ComponentRecord::hasCooperationWith(ComponentFamily family) const
{
    // cooperatesWithAll takes precedence over the cooperation list.
    return m_def.cooperatesWithAll || m_def.cooperation.contains(family);
}

QVector<const ComponentConfiguration*> ComponentRecord::getConfigurations() const
{
    QVector<const ComponentConfiguration*> all;
    all.reserve(static_cast<int>(m_variants.size()));
    for (const auto& variant : m_variants) {
        all.append(variant.get());
    }
    return all;
}

bool ComponentRecord::hasField(RecordField field) const
{
    switch (field) {
    case MODES:
        return !m_modes.isEmpty();
    case CONFIGURATION_VARIANTS:
        return !m_variants.empty();
    default:
        return m_def.fields.contains(field);
    }
}

QVariant ComponentRecord::getFieldValue(RecordField field) const
{
    switch (field) {
    case MODES:
        // The QVariant holds a pointer to m_modes, valid only while this record exists.
        return m_modes.isEmpty() ? QVariant() : QVariant::fromValue(&m_modes);
    case CONFIGURATION_VARIANTS:
        return m_variants.empty() ? QVariant()
                                  : QVariant::fromValue(ConfigurationVariantsField(getConfigurations()));
    default:
        // Any other field comes from the hash and is invalid when absent.
        return m_def.fields.value(field);
    }
}

} // namespace ComponentsData
