/*
 * Builds a hash from mode id to record so getMode and contains avoid a scan; every record must be
 * non-null, and a repeated id keeps its last record.
 */
#include "modesfield.h"

namespace ComponentsData {

ModesField::ModesField(const QVector<const ModeRecord*>& modes, ModeId mainSetting)
    : m_modes(modes)
    , m_mainSetting(mainSetting)
{
    m_index.reserve(m_modes.size());
    for (const ModeRecord* record : m_modes) {
        m_index.insert(record->getModeId(), record);
    }
}

} // namespace ComponentsData
