#pragma once

#include "modeenum.h"
#include "modepropertyfield.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace ComponentsData {

// A mode as the catalogue offers it: its properties in catalogue order (the first one matters for battery
// types) and the property chosen by default. Mode records are shared by the types that offer them.
class ModeRecord
{
public:
    using ModeId = ModeEnum::ModeId;
    using ModePropertyId = ModePropertyEnum::ModePropertyId;
    static constexpr ModePropertyId NO_PROPERTY = -1;

    ModeRecord(const QString& key, ModeId mode, const QVector<ModePropertyField>& properties,
               ModePropertyId defaultProperty);

    // Name of the record in the catalogue data.
    const QString& getKey() const { return m_key; }
    ModeId getModeId() const { return m_mode; }

    // The property, null when the mode does not offer it.
    const ModePropertyField* getProperty(ModePropertyId property) const;
    bool containsProperty(ModePropertyId property) const { return m_index.contains(property); }
    // The first property in catalogue order, null for a mode without properties.
    const ModePropertyField* firstProperty() const;
    const QVector<ModePropertyField>& getProperties() const { return m_properties; }
    // NO_PROPERTY when the mode starts without a choice.
    ModePropertyId getDefaultProperty() const { return m_defaultProperty; }

private:
    QString m_key;
    ModeId m_mode;
    QVector<ModePropertyField> m_properties;
    QHash<ModePropertyId, int> m_index;
    ModePropertyId m_defaultProperty;
};

} // namespace ComponentsData
