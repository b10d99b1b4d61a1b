#pragma once

#include "componentmodeparams.h"
#include "modepropdetailenum.h"
#include "modepropertyenum.h"

#include <QMap>
#include <QVariant>

namespace ComponentsData {

// The chosen property of one mode of a component: its id, its value and the parameters of its details.
class ComponentModeProperty
{
public:
    using ModePropertyId = ModePropertyEnum::ModePropertyId;
    using ModePropDetailId = ModePropDetailEnum::ModePropDetailId;
    using ModeParameterId = ModeParameterEnum::ModeParameterId;

    ComponentModeProperty() = default;
    explicit ComponentModeProperty(ModePropertyId id, const QVariant& value = QVariant())
        : m_id(id)
        , m_value(value)
    {
    }
    ComponentModeProperty(ModePropertyId id, const QVariant& value,
                          const QMap<ModePropDetailId, ComponentModeParams>& details)
        : m_id(id)
        , m_value(value)
        , m_details(details)
    {
    }

    ModePropertyId getId() const { return m_id; }
    void setId(ModePropertyId id) { m_id = id; }
    const QVariant& getValue() const { return m_value; }
    void setValue(const QVariant& value) { m_value = value; }

    bool containsDetail(ModePropDetailId detail) const { return m_details.contains(detail); }
    ComponentModeParams getDetail(ModePropDetailId detail) const { return m_details.value(detail); }
    const QMap<ModePropDetailId, ComponentModeParams>& getDetails() const { return m_details; }
    void setDetails(const QMap<ModePropDetailId, ComponentModeParams>& details) { m_details = details; }
    void removeDetail(ModePropDetailId detail) { m_details.remove(detail); }
    // A parameter of a detail; invalid when absent.
    QVariant getParamValue(ModePropDetailId detail, ModeParameterId parameter) const;
    void setParamValue(ModePropDetailId detail, ModeParameterId parameter, const QVariant& value);
    // Replaces the parameters of a detail (used when references to components are resolved).
    void setParamsValues(ModePropDetailId detail, const ComponentModeParams& params);

    // Whether other gives the same JSON and binary forms: the same id, and a value and detail parameters
    // of the same types and contents (ValueCodec::identical).
    bool isIdenticalTo(const ComponentModeProperty& other) const;

    friend bool operator==(const ComponentModeProperty& a, const ComponentModeProperty& b)
    {
        return a.m_id == b.m_id && a.m_value == b.m_value && a.m_details == b.m_details;
    }
    friend bool operator!=(const ComponentModeProperty& a, const ComponentModeProperty& b)
    {
        return !(a == b);
    }

private:
    ModePropertyId m_id = -1;
    QVariant m_value;
    QMap<ModePropDetailId, ComponentModeParams> m_details;
};

} // namespace ComponentsData
