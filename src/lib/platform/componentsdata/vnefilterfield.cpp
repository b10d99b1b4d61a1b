/*
 * Keeps the unselected node and zone numbers of an operator panel's filter as two sets and writes
 * them in ascending order in both the JSON and the binary form, so equal filters give the same
 * text and bytes whatever order the numbers were set in. fromJson and operator>> fill a fresh
 * filter and assign the target only when both lists were read, so a failed read leaves the target
 * unchanged.
 */
#include "vnefilterfield.h"

#include "streamguard.h"

#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>

#include <algorithm>

namespace ComponentsData {

namespace {

const QLatin1String JsonNodes("nodes");
const QLatin1String JsonZones("zones");

// Sets have no stable iteration order; sorting makes every output form deterministic.
QVector<int> sorted(const QSet<int>& set)
{
    QVector<int> list(set.cbegin(), set.cend());
    std::sort(list.begin(), list.end());
    return list;
}

bool readNumbers(const QJsonValue& value, QSet<int>* numbers)
{
    if (!value.isArray()) {
        return false;
    }
    for (const QJsonValue& entry : value.toArray()) {
        // A non-integral number fails the comparison: 2.5 gives toInt 0, and 2.5 != 0. Repeated
        // numbers collapse into one set entry.
        if (!entry.isDouble() || entry.toDouble() != static_cast<double>(entry.toInt())) {
            return false;
        }
        // numbers may already hold entries; a caller that needs only this array passes an empty
        // set.
        numbers->insert(entry.toInt());
    }
    return true;
}

void writeNumbers(QDataStream& out, const QSet<int>& numbers)
{
    const QVector<int> list = sorted(numbers);
    out << qint32(list.size());
    for (int number : list) {
        out << qint32(number);
    }
}

// Mirror of writeNumbers: an int32 count, then that many int32 numbers, inserted into the set
// whatever their order.
bool readNumbers(QDataStream& in, QSet<int>* numbers)
{
    qint32 count = 0;
    if (!StreamGuard::readCount(in, 4, &count)) {
        return false;
    }
    for (qint32 i = 0; i < count; ++i) {
        qint32 number = 0;
        in >> number;
        // Stops at the first failed read, so a truncated stream returns false and its partial
        // numbers are never assigned by operator>>.
        if (!StreamGuard::ok(in)) {
            return false;
        }
        numbers->insert(number);
    }
    return true;
}

} // namespace

void VneFilterField::setNodeUnselected(int node, bool unselected)
{
    // Inserting an already unselected node or removing an absent one changes nothing.
    if (unselected) {
        m_nodes.insert(node);
    } else {
        m_nodes.remove(node);
    }
}

void VneFilterField::setZoneUnselected(int zone, bool unselected)
{
    if (unselected) {
        m_zones.insert(zone);
    } else {
        m_zones.remove(zone);
    }
}

QVector<int> VneFilterField::getUnselectedNodes() const
{
    return sorted(m_nodes);
}

QVector<int> VneFilterField::getUnselectedZones() const
{
    return sorted(m_zones);
}

VneFilterField VneFilterField::fromVariant(const QVariant& value)
{
    // A QVariant holding another type gives an empty filter, that is one with no unselected nodes
    // or zones.
    return value.canConvert<VneFilterField>() ? value.value<VneFilterField>() : VneFilterField();
}

QJsonValue VneFilterField::toJson() const
{
    QJsonArray nodes;
    for (int node : getUnselectedNodes()) {
        nodes.append(node);
    }
    QJsonArray zones;
    for (int zone : getUnselectedZones()) {
        zones.append(zone);
    }
    return QJsonObject{{JsonNodes, nodes}, {JsonZones, zones}};
}

bool VneFilterField::fromJson(const QJsonValue& value, VneFilterField* field, QString* error)
{
    const QJsonObject obj = value.toObject();
    VneFilterField read;
    // The size of exactly 2 rejects extra members; a missing "nodes" or "zones" member gives an
    // undefined value, which readNumbers refuses as no array.
    if (!value.isObject() || obj.size() != 2 || !readNumbers(obj.value(JsonNodes), &read.m_nodes) ||
        !readNumbers(obj.value(JsonZones), &read.m_zones)) {
        *error =
            QStringLiteral("a node and zone filter must be {\"nodes\": [integers], \"zones\": [integers]}");
        return false;
    }
    *field = read;
    return true;
}

QDataStream& operator<<(QDataStream& out, const VneFilterField& field)
{
    writeNumbers(out, field.m_nodes);
    writeNumbers(out, field.m_zones);
    return out;
}

QDataStream& operator>>(QDataStream& in, VneFilterField& field)
{
    VneFilterField read;
    // field is assigned only when both lists were read; on failure it keeps its previous content.
    if (readNumbers(in, &read.m_nodes) && readNumbers(in, &read.m_zones)) {
        field = read;
    }
    return in;
}

} // namespace ComponentsData
