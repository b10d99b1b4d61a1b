/*
 * Indexes a mode's properties by id once, at construction, so getProperty finds one through a hash
 * instead of a scan and returns a pointer into the record's own vector. firstProperty ignores the
 * index and keeps catalogue order.
 */
#include "moderecord.h"

namespace ComponentsData {

ModeRecord::ModeRecord(const QString& key, ModeId mode, const QVector<ModePropertyField>& properties,
                       ModePropertyId defaultProperty)
    : m_key(key)
    , m_mode(mode)
    , m_properties(properties)
    , m_defaultProperty(defaultProperty)
{
    m_index.reserve(m_properties.size());
    for (int i = 0; i < m_properties.size(); ++i) {
        // A property id listed twice maps to its last position, because insert replaces the
        // earlier entry; firstProperty can still return the first copy.
        m_index.insert(m_properties.at(i).getId(), i);
    }
}

const ModePropertyField* ModeRecord::getProperty(ModePropertyId property) const
{
    const auto it = m_index.constFind(property);
    return it == m_index.cend() ? nullptr : &m_properties.at(it.value());
}

const ModePropertyField* ModeRecord::firstProperty() const
{
    return m_properties.isEmpty() ? nullptr : &m_properties.first();
}

} // namespace ComponentsData
