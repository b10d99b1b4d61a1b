#pragma once

#include "componenttype.h"

#include <QJsonValue>
#include <QMetaType>
#include <QVector>

namespace ComponentsData {

// Types that form a virtual branch of a detection line (devices that carry their own inner elements):
// record field of a line port type.
class VirtualBranchesField
{
public:
    VirtualBranchesField() = default;
    explicit VirtualBranchesField(const QVector<ComponentType>& types)
        : m_types(types)
    {
    }

    const QVector<ComponentType>& getTypes() const { return m_types; }
    bool contains(const ComponentType& type) const { return m_types.contains(type); }
    bool isEmpty() const { return m_types.isEmpty(); }

    // [{"part": p, "symbol": s}, ...]
    QJsonValue toJson() const;
    static bool fromJson(const QJsonValue& value, VirtualBranchesField* field, QString* error);

    friend bool operator==(const VirtualBranchesField& a, const VirtualBranchesField& b)
    {
        return a.m_types == b.m_types;
    }

private:
    QVector<ComponentType> m_types;
};

} // namespace ComponentsData

Q_DECLARE_METATYPE(ComponentsData::VirtualBranchesField)
