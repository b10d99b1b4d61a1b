#pragma once

#include <QJsonValue>
#include <QMetaType>
#include <QSet>
#include <QVector>

class QDataStream;
class QVariant;

namespace ComponentsData {

// Node and zone filter of an operator panel (mode 78, property 6145): the node numbers and zone numbers
// whose events the panel does not show.
class VneFilterField
{
public:
    VneFilterField() = default;

    void setNodeUnselected(int node, bool unselected);
    void setZoneUnselected(int zone, bool unselected);
    bool isNodeUnselected(int node) const { return m_nodes.contains(node); }
    bool isZoneUnselected(int zone) const { return m_zones.contains(zone); }
    // Ascending.
    QVector<int> getUnselectedNodes() const;
    QVector<int> getUnselectedZones() const;
    bool isEmpty() const { return m_nodes.isEmpty() && m_zones.isEmpty(); }

    // The field held by value; an empty field when value holds none.
    static VneFilterField fromVariant(const QVariant& value);

    // {"nodes": [...], "zones": [...]}
    QJsonValue toJson() const;
    static bool fromJson(const QJsonValue& value, VneFilterField* field, QString* error);

    friend bool operator==(const VneFilterField& a, const VneFilterField& b)
    {
        return a.m_nodes == b.m_nodes && a.m_zones == b.m_zones;
    }
    friend bool operator!=(const VneFilterField& a, const VneFilterField& b) { return !(a == b); }

private:
    friend QDataStream& operator<<(QDataStream& out, const VneFilterField& field);
    friend QDataStream& operator>>(QDataStream& in, VneFilterField& field);

    QSet<int> m_nodes;
    QSet<int> m_zones;
};

// Binary form: the unselected nodes, then zones, each as int32 count and ascending int32 numbers.
QDataStream& operator<<(QDataStream& out, const VneFilterField& field);
QDataStream& operator>>(QDataStream& in, VneFilterField& field);

} // namespace ComponentsData

Q_DECLARE_METATYPE(ComponentsData::VneFilterField)
