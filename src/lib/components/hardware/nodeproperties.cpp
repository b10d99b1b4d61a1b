/*
 * Holds the layout settings of a node's cabinets and moves them in and out of JSON and binary
 * streams. The two grid limits pass through boundedLimit wherever they come from (a setter, a JSON
 * document or a stream), so each ends up in -1 .. MAX_LIMIT. A setter for one limit also sets the
 * other to NO_LIMIT. The static helpers list the building methods and the VNE and battery places;
 * only the methods from Row to Grid offer places. JSON writes the building method and the
 * alignment as small objects through enumToJson and reads them back through enumFromJson, and the
 * stream operators write the same six fields in a fixed order.
 */
#include "nodeproperties.h"

#include <components/records/jsonmembers.h>
#include <components/tree/modellogging.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QJsonObject>
#include <QtDebug>

namespace Hardware {

const QString NodeProperties::JSON_BUILDING_METH = QStringLiteral("buildingMethod");
const QString NodeProperties::JSON_MAX_VERT = QStringLiteral("maxVertical");
const QString NodeProperties::JSON_MAX_HORIZ = QStringLiteral("maxHorizontal");
const QString NodeProperties::JSON_VNE_POS = QStringLiteral("vnePosition");
const QString NodeProperties::JSON_BATT_POS = QStringLiteral("battPosition");
const QString NodeProperties::JSON_CABINET_ALIGN = QStringLiteral("cabAlign");
// The key inside each enumeration object, so a building method is written as {"buildingMethod":
// {"NodeBuildingMethod": name}}.
const QString NodeProperties::JSON_BUILDING_METH_ENUM = QStringLiteral("NodeBuildingMethod");
const QString NodeProperties::JSON_CABINET_ALIGN_ENUM = QStringLiteral("CabinetAlign");

namespace {

namespace Locations = ComponentsData::Locations;
namespace BuildingMethods = ComponentsData::BuildingMethods;

// Whether method is one of the building methods offered (a row, a column or a grid).
bool offersPlaces(NodeProperties::BuildingMethod method)
{
    // This treats the ids from Row to Grid as consecutive. Any id outside them offers no places,
    // and that includes an id read back from "=n".
    return method >= BuildingMethods::Row && method <= BuildingMethods::Grid;
}

// Maps each location id from first to last, inclusive, to its description translated in the
// context "ComponentsData::ComponentPosition". If last is below first, the map is empty.
QMap<NodeProperties::Location, QString> describedLocations(NodeProperties::Location first,
                                                           NodeProperties::Location last)
{
    QMap<NodeProperties::Location, QString> places;
    // Location is stepped with ++, so every id in the range gets an entry, whether or not the
    // description table has text for it.
    for (NodeProperties::Location location = first; location <= last; ++location) {
        const QString text = ComponentsData::ComponentPosition::s_LocationIdDescriptions.value(location);
        places.insert(location, QCoreApplication::translate("ComponentsData::ComponentPosition",
                                                            text.toUtf8().constData()));
    }
    return places;
}

// An enumeration object {key: name}; a value without a name as "=n", which reads back as the same value.
QJsonObject enumToJson(const ComponentsData::IdNameTable& names, const QString& key, int id)
{
    const QString name = names.value(id);
    // For example, an id of 7 that has no name is written as {"NodeBuildingMethod": "=7"}, and
    // enumFromJson reads "=7" back as 7.
    return QJsonObject{{key, name.isEmpty() ? QLatin1Char('=') + QString::number(id) : name}};
}

// An enumeration object: a missing member leaves the value; "=n" is the number n; any other text is a
// name. A name that is unknown, a number that is none, or a value of another type leaves the value, with
// a warning naming owner and member.
void enumFromJson(const QJsonObject& parent, const QString& member, const ComponentsData::IdNameTable& names,
                  const QString& key, const QString& owner, int* id)
{
    // If the member is missing or is not an object, or the key is absent, the value is undefined
    // and the id is left as it is, with no warning.
    const QJsonValue value = parent.value(member).toObject().value(key);
    if (value.isUndefined()) {
        return;
    }
    // A value that is not a string gives empty text. Empty text fails both branches below and is
    // reported as "a value that is no text".
    const QString text = value.toString();
    bool ok = false;
    int read = 0;
    if (text.startsWith(QLatin1Char('='))) {
        // "=12" gives 12 and "=-3" gives -3. A bare "=" or text such as "=x" does not convert, so
        // ok stays false.
        read = text.mid(1).toInt(&ok);
    } else {
        // key() returns 0 for an unknown name. Checking the name back against value(read) tells an
        // unknown name apart from a real id 0 whose name matches.
        read = names.key(text, 0);
        ok = !text.isEmpty() && names.value(read) == text;
    }
    if (!ok) {
        // At most 100 characters of the bad text are quoted. The value that is kept is shown by
        // its name when it has one, else as a number.
        qCWarning(lcModel).noquote() << QStringLiteral("%1 of %2 names no %3: %4; it stays %5")
                                            .arg(member, owner, key,
                                                 value.isString()
                                                     ? QLatin1Char('"') + text.left(100) + QLatin1Char('"')
                                                     : QStringLiteral("a value that is no text"),
                                                 names.value(*id).isEmpty() ? QString::number(*id)
                                                                            : names.value(*id));
        return;
    }
    *id = read;
}

} // namespace

// The VNE place starts at the default for the default building method and the battery at
// BATTERY_DEFAULT. The member initialisers set max vertical to 3 and max horizontal to NO_LIMIT.
NodeProperties::NodeProperties()
    : m_vnePosition(getDefaultVnePosition(ComponentsData::NodeBuildingMethodEnum::DEFAULT))
    , m_batteryPosition(BATTERY_DEFAULT)
{
}

void NodeProperties::setMaxVertical(int value)
{
    // For example, setMaxVertical(150) stores 99 with a warning and sets max horizontal to -1.
    m_maxVertical = boundedLimit(value, "max vertical");
    m_maxHorizontal = NO_LIMIT;
}

void NodeProperties::setMaxHorizontal(int value)
{
    m_maxHorizontal = boundedLimit(value, "max horizontal");
    m_maxVertical = NO_LIMIT;
}

void NodeProperties::setMaxVHDefault()
{
    m_maxVertical = NO_LIMIT;
    m_maxHorizontal = NO_LIMIT;
}

QVector<NodeProperties::BuildingMethod> NodeProperties::getAllNodeBuildingMethods()
{
    QVector<BuildingMethod> methods;
    // Walks the same range that offersPlaces accepts, Row to Grid, one id at a time.
    for (BuildingMethod method = BuildingMethods::Row; method <= BuildingMethods::Grid; ++method) {
        methods.append(method);
    }
    return methods;
}

QVector<NodeProperties::CabinetAlign> NodeProperties::getAllCabinetAlign(BuildingMethod method)
{
    return ComponentsData::CabinetAlignEnum::offeredBy(method);
}

NodeProperties::Location NodeProperties::getDefaultVnePosition(BuildingMethod method)
{
    // A method from Row to Grid gives PanelMiddle; any other method gives PanelInDoor.
    return offersPlaces(method) ? VNE_DEFAULT : VNE_DEFAULT_OTHER;
}

QMap<NodeProperties::Location, QString> NodeProperties::getAvailableVnePositions(BuildingMethod method)
{
    // The VNE places are the locations from PanelLeft to PanelBelow.
    return offersPlaces(method) ? describedLocations(Locations::PanelLeft, Locations::PanelBelow)
                                : QMap<Location, QString>();
}

QMap<NodeProperties::Location, QString> NodeProperties::getAvailableBatteryPositions(BuildingMethod method)
{
    return offersPlaces(method)
               ? describedLocations(Locations::BatteriesInNodeCabinet, Locations::BatteriesBelow)
               : QMap<Location, QString>();
}

void NodeProperties::toJson(QJsonObject& obj) const
{
    obj.insert(JSON_BUILDING_METH, enumToJson(ComponentsData::NodeBuildingMethodEnum::s_IdIdNames,
                                              JSON_BUILDING_METH_ENUM, m_buildingMethod));
    // The limits are written as plain numbers, with -1 for no limit.
    obj.insert(JSON_MAX_VERT, m_maxVertical);
    obj.insert(JSON_MAX_HORIZ, m_maxHorizontal);
    obj.insert(JSON_VNE_POS, m_vnePosition.toJson());
    obj.insert(JSON_BATT_POS, m_batteryPosition.toJson());
    obj.insert(JSON_CABINET_ALIGN, enumToJson(ComponentsData::CabinetAlignEnum::s_IdIdNames,
                                              JSON_CABINET_ALIGN_ENUM, m_cabinetAlign));
}

void NodeProperties::fromJson(const QJsonObject& obj, const QString& owner)
{
    // The owner is used only in warnings, so an empty owner still gives a readable message.
    const QString name = owner.isEmpty() ? QStringLiteral("the node properties") : owner;
    enumFromJson(obj, JSON_BUILDING_METH, ComponentsData::NodeBuildingMethodEnum::s_IdIdNames,
                 JSON_BUILDING_METH_ENUM, name, &m_buildingMethod);
    const JsonMembers members(obj, name);
    // Both limits are read independently, so unlike the setters a document can set both. Each is
    // clamped: -5 becomes -1 and 250 becomes 99, each with a warning. 0 is passed as the fallback
    // value.
    m_maxVertical = boundedLimit(members.integer(JSON_MAX_VERT, 0), "max vertical");
    m_maxHorizontal = boundedLimit(members.integer(JSON_MAX_HORIZ, 0), "max horizontal");
    // A position is replaced only when its member yields an object; otherwise it keeps its current
    // value.
    if (const std::optional<QJsonObject> position = members.optionalObject(JSON_VNE_POS)) {
        m_vnePosition.fromJson(*position);
    }
    if (const std::optional<QJsonObject> position = members.optionalObject(JSON_BATT_POS)) {
        m_batteryPosition.fromJson(*position);
    }
    enumFromJson(obj, JSON_CABINET_ALIGN, ComponentsData::CabinetAlignEnum::s_IdIdNames,
                 JSON_CABINET_ALIGN_ENUM, name, &m_cabinetAlign);
}

NodeProperties::Location NodeProperties::singleLocation(const ComponentsData::ComponentPosition& position)
{
    // A position with one key gives that key; a position with no keys or with two or more gives 0.
    return position.size() == 1 ? position.params().firstKey() : 0;
}

int NodeProperties::boundedLimit(int value, const char* what)
{
    if (value >= NO_LIMIT && value <= MAX_LIMIT) {
        return value;
    }
    // A value below -1 becomes -1; a value above MAX_LIMIT becomes 99.
    const int bounded = value < NO_LIMIT ? NO_LIMIT : MAX_LIMIT;
    qCWarning(lcModel).noquote() << "Node" << what << value << "is out of range; taken as" << bounded;
    return bounded;
}

bool operator==(const NodeProperties& a, const NodeProperties& b)
{
    // Compares the whole positions, not just the single location that the getters return.
    return a.m_buildingMethod == b.m_buildingMethod && a.m_maxVertical == b.m_maxVertical &&
           a.m_maxHorizontal == b.m_maxHorizontal && a.m_vnePosition == b.m_vnePosition &&
           a.m_batteryPosition == b.m_batteryPosition && a.m_cabinetAlign == b.m_cabinetAlign;
}

QDataStream& operator<<(QDataStream& out, const NodeProperties& properties)
{
    // Writes the fields in the order operator>> reads them; the enumerations and limits go as
    // int32.
    out << qint32(properties.getBuildingMethod()) << qint32(properties.getMaxVertical())
        << qint32(properties.getMaxHorizontal()) << properties.vnePosition() << properties.batteryPosition()
        << qint32(properties.getCabinetAlign());
    return out;
}

QDataStream& operator>>(QDataStream& in, NodeProperties& properties)
{
    // Reads into locals first so that a failed stream leaves the properties unchanged.
    qint32 method = 0;
    qint32 maxVertical = 0;
    qint32 maxHorizontal = 0;
    ComponentsData::ComponentPosition vne;
    ComponentsData::ComponentPosition battery;
    qint32 align = 0;
    in >> method >> maxVertical >> maxHorizontal >> vne >> battery >> align;
    if (in.status() != QDataStream::Ok) {
        return in;
    }
    // The building method and the alignment are taken as read, with no range check; only the
    // limits are clamped.
    properties.m_buildingMethod = method;
    properties.m_maxVertical = NodeProperties::boundedLimit(maxVertical, "max vertical");
    properties.m_maxHorizontal = NodeProperties::boundedLimit(maxHorizontal, "max horizontal");
    properties.m_vnePosition = vne;
    properties.m_batteryPosition = battery;
    properties.m_cabinetAlign = align;
    return in;
}

} // namespace Hardware
