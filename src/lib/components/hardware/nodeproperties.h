#pragma once

#include <cabinetalignenum.h>
#include <cataloguenumbers.h>
#include <componentposition.h>
#include <nodebuildingmethodenum.h>

#include <QMap>
#include <QString>
#include <QVector>

class QDataStream;
class QJsonObject;

namespace Hardware {

// How the cabinets of a node are built up: the building method, the limits of the cabinet grid, where the
// VNE operator panel and the batteries sit, and how the cabinets are aligned. A plain value; the system
// keeps one default set that new nodes take.
class NodeProperties
{
public:
    using Location = ComponentsData::ComponentPosition::Location;
    using BuildingMethod = ComponentsData::NodeBuildingMethodEnum::Id;
    using CabinetAlign = ComponentsData::CabinetAlignEnum::Id;

    static const QString JSON_BUILDING_METH;      // "buildingMethod"
    static const QString JSON_MAX_VERT;           // "maxVertical"
    static const QString JSON_MAX_HORIZ;          // "maxHorizontal"
    static const QString JSON_VNE_POS;            // "vnePosition"
    static const QString JSON_BATT_POS;           // "battPosition"
    static const QString JSON_CABINET_ALIGN;      // "cabAlign"
    static const QString JSON_BUILDING_METH_ENUM; // "NodeBuildingMethod"
    static const QString JSON_CABINET_ALIGN_ENUM; // "CabinetAlign"

    // A grid limit is -1 (no limit) or lies in 0 .. MAX_LIMIT; the cabinet grid of a node never has more
    // columns or rows than that.
    static constexpr int NO_LIMIT = -1;
    static constexpr int MAX_LIMIT = 99;

    static constexpr Location VNE_DEFAULT_OTHER = ComponentsData::Locations::PanelInDoor;
    static constexpr Location VNE_DEFAULT = ComponentsData::Locations::PanelMiddle;
    static constexpr Location BATTERY_DEFAULT = ComponentsData::Locations::BatteriesInNodeCabinet;

    NodeProperties();

    BuildingMethod getBuildingMethod() const { return m_buildingMethod; }
    void setBuildingMethod(BuildingMethod method) { m_buildingMethod = method; }
    int getMaxVertical() const { return m_maxVertical; }
    // Setting one limit lifts the other: a node is limited either in columns or in rows.
    void setMaxVertical(int value);
    int getMaxHorizontal() const { return m_maxHorizontal; }
    void setMaxHorizontal(int value);
    void setMaxVHDefault();
    // The location key of a position that holds exactly one key, else 0.
    Location getVnePosition() const { return singleLocation(m_vnePosition); }
    void setVnePosition(Location location) { m_vnePosition = ComponentsData::ComponentPosition(location); }
    Location getBatteryPosition() const { return singleLocation(m_batteryPosition); }
    void setBatteryPosition(Location location)
    {
        m_batteryPosition = ComponentsData::ComponentPosition(location);
    }
    const ComponentsData::ComponentPosition& vnePosition() const { return m_vnePosition; }
    const ComponentsData::ComponentPosition& batteryPosition() const { return m_batteryPosition; }
    CabinetAlign getCabinetAlign() const { return m_cabinetAlign; }
    void setCabinetAlign(CabinetAlign align) { m_cabinetAlign = align; }

    static QVector<BuildingMethod> getAllNodeBuildingMethods();
    static QVector<CabinetAlign> getAllCabinetAlign(BuildingMethod method);
    static Location getDefaultVnePosition(BuildingMethod method);
    // Location -> translated description of the places a building method offers (empty for the others).
    static QMap<Location, QString> getAvailableVnePositions(BuildingMethod method);
    static QMap<Location, QString> getAvailableBatteryPositions(BuildingMethod method);

    // The building method and the alignment by their catalogue names; one without a name as "=n".
    void toJson(QJsonObject& obj) const;
    // Reads the members present; a missing enumeration member leaves its field as it is, and so does an
    // unknown name, with a warning naming owner (the node's identifier; "the node properties" when empty)
    // and the member. Limits outside -1 .. MAX_LIMIT are brought into that range with a warning.
    void fromJson(const QJsonObject& obj, const QString& owner = QString());

    friend bool operator==(const NodeProperties& a, const NodeProperties& b);
    friend bool operator!=(const NodeProperties& a, const NodeProperties& b) { return !(a == b); }

private:
    friend QDataStream& operator>>(QDataStream& in, NodeProperties& properties);

    static Location singleLocation(const ComponentsData::ComponentPosition& position);
    static int boundedLimit(int value, const char* what);

    BuildingMethod m_buildingMethod = ComponentsData::NodeBuildingMethodEnum::DEFAULT;
    int m_maxVertical = 3;
    int m_maxHorizontal = NO_LIMIT;
    ComponentsData::ComponentPosition m_vnePosition;
    ComponentsData::ComponentPosition m_batteryPosition;
    CabinetAlign m_cabinetAlign = ComponentsData::CabinetAlignEnum::DEFAULT;
};

// Building method, max vertical, max horizontal (int32 each), VNE position, battery position, cabinet
// align (int32). Reading a damaged record leaves the properties as they were.
QDataStream& operator<<(QDataStream& out, const NodeProperties& properties);
QDataStream& operator>>(QDataStream& in, NodeProperties& properties);

} // namespace Hardware
