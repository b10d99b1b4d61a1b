#pragma once

#include "componentmodeparams.h"
#include "componentmodeproperty.h"
#include "modepropdetailenum.h"
#include "modepropertyenum.h"
#include "statusenum.h"

#include <QMap>
#include <QSharedPointer>
#include <QVariant>

namespace ComponentsData {

// One property of a mode as the catalogue offers it for a type: its port status, its default value, its
// parameters (current, line limits, name suffix, ...) and the details it carries.
class ModePropertyField
{
public:
    using ModePropertyId = ModePropertyEnum::ModePropertyId;
    using ModePropDetailId = ModePropDetailEnum::ModePropDetailId;
    using ModeParameterId = ModeParameterEnum::ModeParameterId;

    ModePropertyField() = default;
    ModePropertyField(ModePropertyId id, StatusEnum::StatusId status, const QVariant& defaultValue,
                      const ComponentModeParams& params,
                      const QMap<ModePropDetailId, ComponentModeParams>& details)
        : m_id(id)
        , m_status(status)
        , m_defaultValue(defaultValue)
        , m_params(params)
        , m_details(details)
        , m_defaultSetting(QSharedPointer<ComponentModeProperty>::create(id, defaultValue, details))
    {
    }

    ModePropertyId getId() const { return m_id; }
    StatusEnum::StatusId getStatus() const { return m_status; }
    const QVariant& getDefaultValue() const { return m_defaultValue; }

    const ComponentModeParams& getParams() const { return m_params; }
    QVariant getParamValue(ModeParameterId parameter) const { return m_params.value(parameter); }

    bool containsDetail(ModePropDetailId detail) const { return m_details.contains(detail); }
    // The default parameters of a detail, null when the property has no such detail.
    const ComponentModeParams* getDetail(ModePropDetailId detail) const;
    const QMap<ModePropDetailId, ComponentModeParams>& getDetails() const { return m_details; }
    // The property as a mode starts with it when chosen: this id, the default value and the details. It is
    // never changed, so every mode that keeps it unchanged shares it. Null for a field made
    // without catalogue data.
    const QSharedPointer<const ComponentModeProperty>& getDefaultSetting() const { return m_defaultSetting; }

private:
    ModePropertyId m_id = -1;
    StatusEnum::StatusId m_status = StatusEnum::UNKNOWN;
    QVariant m_defaultValue;
    ComponentModeParams m_params;
    QMap<ModePropDetailId, ComponentModeParams> m_details;
    QSharedPointer<const ComponentModeProperty> m_defaultSetting;
};

} // namespace ComponentsData
