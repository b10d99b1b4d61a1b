#pragma once

#include "moderecord.h"

#include <QHash>
#include <QMetaType>
#include <QVector>

namespace ComponentsData {

// The modes a type offers (record field 80), with the type's main setting: the mode that holds its
// operating mode or, for a port, its use.
class ModesField
{
public:
    using ModeId = ModeEnum::ModeId;
    static constexpr ModeId NO_MODE = -1;

    ModesField() = default;
    ModesField(const QVector<const ModeRecord*>& modes, ModeId mainSetting);

    bool isEmpty() const { return m_modes.isEmpty(); }
    int size() const { return m_modes.size(); }
    // The mode record, null when the type does not offer the mode.
    const ModeRecord* getMode(ModeId mode) const { return m_index.value(mode, nullptr); }
    bool contains(ModeId mode) const { return m_index.contains(mode); }
    // Offered modes in catalogue order.
    const QVector<const ModeRecord*>& getModes() const { return m_modes; }
    // NO_MODE when the type has no main setting.
    ModeId getMainSetting() const { return m_mainSetting; }

private:
    QVector<const ModeRecord*> m_modes;
    QHash<ModeId, const ModeRecord*> m_index;
    ModeId m_mainSetting = NO_MODE;
};

} // namespace ComponentsData

Q_DECLARE_METATYPE(const ComponentsData::ModesField*)
