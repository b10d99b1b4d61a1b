/*
 * Wraps a map from parameter id to value. Being a QMap, it iterates ids in ascending order, and
 * ComponentModeProperty::isIdenticalTo relies on that to walk two parameter sets side by side.
 */
#pragma once

#include "modeparameterenum.h"

#include <QJsonObject>
#include <QMap>
#include <QVariant>

class QDataStream;

namespace ComponentsData {

// Parameters of a mode property or of one of its details: parameter id -> value.
class ComponentModeParams
{
public:
    using ModeParameterId = ModeParameterEnum::ModeParameterId;

    ComponentModeParams() = default;

    // An absent id yields an invalid QVariant, just as a stored invalid value does; contains()
    // tells the two apart.
    QVariant value(ModeParameterId id) const { return m_values.value(id); }
    bool contains(ModeParameterId id) const { return m_values.contains(id); }
    // Replaces any value already held for the id.
    void insert(ModeParameterId id, const QVariant& value) { m_values.insert(id, value); }
    void remove(ModeParameterId id) { m_values.remove(id); }
    bool isEmpty() const { return m_values.isEmpty(); }
    int size() const { return m_values.size(); }
    const QMap<ModeParameterId, QVariant>& values() const { return m_values; }

    // Compares with QVariant equality, unlike ComponentModeProperty::isIdenticalTo, which goes
    // through ValueCodec::identical.
    friend bool operator==(const ComponentModeParams& a, const ComponentModeParams& b)
    {
        return a.m_values == b.m_values;
    }
    friend bool operator!=(const ComponentModeParams& a, const ComponentModeParams& b) { return !(a == b); }

private:
    QMap<ModeParameterId, QVariant> m_values;
};

} // namespace ComponentsData
