/*
 * Models a node of a fire alarm system: a logical number registered with the system configuration,
 * the node's properties, two lists of its own link modules (west and east) that join it to
 * neighbouring nodes, and a grid of cabinets keyed by cell. Link modules and cabinets are held
 * through ComponentLink, and readers skip links that no longer resolve. Reading a record queues
 * the number, side links and cells on the deserialization helper; resolveDeferredField() applies
 * them once the subtree exists. Copies take two passes: identifiers first, links into the copied
 * subtree second. The connection checks walk cables breadth first from the power supplies.
 */
#include "node.h"

#include "cabinet.h"
#include "cable.h"
#include "currentcalc.h"
#include <components/modules/qnx.h>
#include <components/records/deserializationhelper.h>
#include <components/records/jsonmembers.h>
#include <components/records/projecthelper.h>
#include <components/records/recordreader.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/tree/componentssort.h>
#include <components/tree/modellogging.h>

#include <componentrecord.h>
#include <componentsdatabase.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QtDebug>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Hardware {

const QString Node::JSON_NODE_PROP = QStringLiteral("nodeProperties");
const QString Node::JSON_NODE_NUMBER = QStringLiteral("nodeNumber");
const QString Node::JSON_WEST_NODE_QNX = QStringLiteral("westNodeQNX");
const QString Node::JSON_EAST_NODE_QNX = QStringLiteral("eastNodeQNX");
const QString Node::JSON_CABINETS_POSITION = QStringLiteral("cabinetsPosition");
const QString Node::JSON_CELL_X = QStringLiteral("x");
const QString Node::JSON_CELL_Y = QStringLiteral("y");

namespace {

namespace Parts = ComponentsData::Parts;
namespace Locations = ComponentsData::Locations;
namespace BuildingMethods = ComponentsData::BuildingMethods;

// Record version handed to the base class; both readers ignore the version they are given.
const Version NODE_VERSION(1, 0);
// A QPoint and an identifier.
constexpr qint32 MIN_CELL_SIZE = 8 + RecordReader::MIN_ID_SIZE;

// Both coordinates must lie in 0..MAX_LIMIT inclusive. The -1 a reader puts in for a missing
// coordinate falls outside.
bool cellInGrid(int x, int y)
{
    return x >= 0 && y >= 0 && x <= NodeProperties::MAX_LIMIT && y <= NodeProperties::MAX_LIMIT;
}

} // namespace

// No number is registered here; only setLogicalNumber() registers one with the configuration.
Node::Node(const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(NODE_VERSION, id, getDefaultName(), PART, symbol, parent)
{
}

// Links cannot be copied as links because they would point into the source tree. Identifiers are
// kept instead and resolved in createMementoSecondStep(). The number is copied but is not
// registered with any configuration.
Node::Node(const Node& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
    , m_nodeNumber(other.m_nodeNumber)
    , m_properties(other.m_properties)
    , m_copyWest(idsOf(other.m_westQnx))
    , m_copyEast(idsOf(other.m_eastQnx))
{
    // Only cells whose cabinet still resolves are remembered, keyed by cell and holding the
    // cabinet's getKorvanId().
    for (auto it = other.m_cabinets.cbegin(); it != other.m_cabinets.cend(); ++it) {
        if (const Cabinet* cabinet = it.value().get()) {
            m_copyCabinets.insert(it.key(), cabinet->getKorvanId());
        }
    }
}

Node::~Node() = default;

QString Node::getDefaultName()
{
    return QCoreApplication::translate("Hardware::Node", "Node");
}

AbstractComponent* Node::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new Node(*this, helper, parent);
}

void Node::createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy)
{
    AbstractComponent::createMementoSecondStep(root, parentCopy);
    // The copied subtree exists now: point at its link modules and cabinets.
    m_westQnx.clear();
    m_eastQnx.clear();
    // An identifier that names no link module in the copied subtree is dropped without a warning.
    for (const QString& id : qAsConst(m_copyWest)) {
        if (QNX* link = ownLinkModule(id)) {
            m_westQnx.append(ComponentLink<QNX>(link));
        }
    }
    for (const QString& id : qAsConst(m_copyEast)) {
        if (QNX* link = ownLinkModule(id)) {
            m_eastQnx.append(ComponentLink<QNX>(link));
        }
    }
    m_cabinets.clear();
    for (auto it = m_copyCabinets.cbegin(); it != m_copyCabinets.cend(); ++it) {
        auto* cabinet = dynamic_cast<Cabinet*>(getSubcomponent(it.value()));
        // Only a cabinet whose direct parent is this node gets a cell back.
        if (cabinet && cabinet->getParentComponent() == this) {
            m_cabinets.insert(it.key(), ComponentLink<Cabinet>(cabinet));
        }
    }
    // The identifiers are spent here; clearing them keeps a later second step from relinking.
    m_copyWest.clear();
    m_copyEast.clear();
    m_copyCabinets.clear();
}

QString Node::getExComponentName() const
{
    // A node named "Node" with number 3 gives "Node [3]".
    return getComponentName() + QStringLiteral(" [") + QString::number(m_nodeNumber) + QLatin1Char(']');
}

void Node::setLogicalNumber(int number, SystemConfig* systemConfig)
{
    // The given configuration wins over the one found from the tree; with neither, nothing
    // changes.
    SystemConfig* config = systemConfig ? systemConfig : getSystemConfig();
    if (!config) {
        qCCritical(lcModel) << "SystemConfig is NULL";
        return;
    }
    // Asking for the current number again does nothing. -1 asks for a free number counted from 1;
    // any other value is the start handed to getFreeNodeNumber().
    if (number != -1 && number == m_nodeNumber) {
        return;
    }
    const int result = config->getFreeNodeNumber(number == -1 ? 1 : number);
    // A result below 1 means no number is free; the node keeps its number and its registration.
    if (result < 1) {
        qCWarning(lcModel).noquote() << "No node number is free;" << getKorvanId() << "keeps number"
                                     << m_nodeNumber;
        return;
    }
    if (result == m_nodeNumber) {
        return;
    }
    // The old registration is removed before the new one is made. If setNode() then fails, the
    // node is left unregistered with number -1.
    if (m_nodeNumber > 0) {
        config->removeNode(m_nodeNumber, this);
    }
    if (!config->setNode(result, this)) {
        qCWarning(lcModel).noquote() << "Node" << getKorvanId() << "could not be registered under" << result;
        m_nodeNumber = -1;
        return;
    }
    m_nodeNumber = result;
}

bool Node::componentMayOccurInConfigurationInSomeSituations(const ComponentType& type) const
{
    // Only modules, operator panels, power supplies and cables may occur in a node; any other Part
    // answers false.
    switch (type.getPart()) {
    case Parts::Module:
    case Parts::OperatorPanel:
    case Parts::PowerSupply:
    case Parts::Cable:
        return true;
    default:
        return false;
    }
}

void Node::cleanUpBeforeDeleteSubcomponent(AbstractComponent* child)
{
    if (!child) {
        return;
    }
    // Cells and side links that point at the leaving child are dropped before its cables are
    // disconnected, so no cell or side list keeps a link to it.
    if (child->getPart() == CABINET_PART) {
        for (auto it = m_cabinets.begin(); it != m_cabinets.end();) {
            // erase() returns the following iterator, so the loop neither skips nor revisits
            // entries.
            it = it.value().pointsTo(child) ? m_cabinets.erase(it) : std::next(it);
        }
    }
    if (child->getPart() == LINK_MODULE_PART) {
        // A failed cast gives null, which removeQNX() ignores.
        removeQNX(dynamic_cast<QNX*>(child));
    }
    // The components leaving the node leave their cables, and a cable leaving it leaves its ends.
    Cable::disconnectSubtree(child);
    AbstractComponent::cleanUpBeforeDeleteSubcomponent(child);
}

// ---------------------------------------------------------------------------------------------------------
// Records

QStringList Node::idsOf(const LinkList& links)
{
    // Dead links are skipped, so the list can be shorter than links.
    QStringList ids;
    for (const ComponentLink<QNX>& link : links) {
        if (const QNX* module = link.get()) {
            ids.append(module->getKorvanId());
        }
    }
    return ids;
}

void Node::convertToJson(QJsonObject& obj) const
{
    QJsonObject properties;
    m_properties.toJson(properties);
    obj.insert(JSON_NODE_PROP, properties);
    obj.insert(JSON_NODE_NUMBER, m_nodeNumber);
    obj.insert(JSON_WEST_NODE_QNX, QJsonArray::fromStringList(idsOf(m_westQnx)));
    obj.insert(JSON_EAST_NODE_QNX, QJsonArray::fromStringList(idsOf(m_eastQnx)));
    QJsonArray cells;
    for (auto it = m_cabinets.cbegin(); it != m_cabinets.cend(); ++it) {
        if (const Cabinet* cabinet = it.value().get()) {
            // A cell whose cabinet no longer resolves is not written.
            cells.append(
                QJsonObject{{QLatin1String(ComponentsData::ComponentId::JSON_KV_ID), cabinet->getKorvanId()},
                            {JSON_CELL_X, it.key().first},
                            {JSON_CELL_Y, it.key().second}});
        }
    }
    obj.insert(JSON_CABINETS_POSITION, cells);
}

void Node::parseFromJson(const QJsonObject& obj, const Version& version, DeserializationHelper* helper)
{
    Q_UNUSED(version)
    const JsonMembers members(obj, getKorvanId());
    // Missing properties leave the current ones in place.
    if (const std::optional<QJsonObject> properties = members.optionalObject(JSON_NODE_PROP)) {
        m_properties.fromJson(*properties, getKorvanId());
    }
    // The lists are emptied here and refilled only by the deferred fields, so without a helper
    // they stay empty.
    m_cabinets.clear();
    m_westQnx.clear();
    m_eastQnx.clear();
    if (!helper) {
        qCWarning(lcModel).noquote() << "Node" << getKorvanId() << "read without a deserialization helper;"
                                     << "its number, links and cabinets are not restored";
        return;
    }
    // A missing number queues -1.
    helper->append(this, FieldLogicalNumber, members.integer(JSON_NODE_NUMBER, -1));
    for (const QString& id : members.texts(JSON_WEST_NODE_QNX)) {
        helper->append(this, FieldWestNodeLink, id);
    }
    for (const QString& id : members.texts(JSON_EAST_NODE_QNX)) {
        helper->append(this, FieldEastNodeLink, id);
    }
    // Each cell is read under its own owner label, so a warning about a bad cell names the node as
    // well as the cell.
    const QString cellOwner = getKorvanId() + QStringLiteral(" (cabinet cell)");
    for (const QJsonValue cellValue : members.array(JSON_CABINETS_POSITION)) {
        const QJsonObject cellObject = cellValue.toObject();
        const JsonMembers cell(cellObject, cellOwner);
        // Missing coordinates become -1 and fail the grid check in addCellFrom(), which then drops
        // the cell with a warning.
        helper->append(this, FieldCabinetPosition,
                       QVariantList{cell.integer(JSON_CELL_X, -1), cell.integer(JSON_CELL_Y, -1),
                                    cell.text(QLatin1String(ComponentsData::ComponentId::JSON_KV_ID))});
    }
}

void Node::serialize(QDataStream& out) const
{
    // The order is properties, number, west identifiers, east identifiers, the cell count, then a
    // (point, identifier) pair per cell. deserialize() reads in the same order.
    out << m_properties << qint32(m_nodeNumber);
    for (const LinkList* links : {&m_westQnx, &m_eastQnx}) {
        RecordReader::writeIdentifiers(out, idsOf(*links));
    }
    const QVector<QPair<QPoint, Cabinet*>> cells = getCabinetCells();
    out << qint32(cells.size());
    for (const auto& cell : cells) {
        // getCabinetCells() holds only live cabinets, so cell.second is never null here.
        out << cell.first << cell.second->getKorvanId();
    }
}

void Node::deserialize(QDataStream& in, const Version& version)
{
    Q_UNUSED(version)
    qint32 number = -1;
    in >> m_properties >> number;
    if (!RecordReader::ok(in)) {
        return;
    }
    // The helper may be null. The stream is still read to its end so the reader stays in step, but
    // nothing is queued.
    DeserializationHelper* helper = RecordReader::loadFixUp(this);
    m_cabinets.clear();
    m_westQnx.clear();
    m_eastQnx.clear();
    // The west list comes first, then the east, as serialize() wrote them.
    for (const ComponentField field : {FieldWestNodeLink, FieldEastNodeLink}) {
        QStringList ids;
        if (!RecordReader::readIdentifiers(in, &ids)) {
            return;
        }
        for (const QString& id : qAsConst(ids)) {
            if (helper) {
                helper->append(this, field, id);
            }
        }
    }
    qint32 count = 0;
    // MIN_CELL_SIZE is passed as the least number of bytes one cell takes.
    if (!RecordReader::readCount(in, MIN_CELL_SIZE, &count)) {
        return;
    }
    for (qint32 i = 0; i < count; ++i) {
        QPoint cell;
        QString id;
        in >> cell >> id;
        if (!RecordReader::ok(in)) {
            return;
        }
        if (helper) {
            helper->append(this, FieldCabinetPosition, QVariantList{cell.x(), cell.y(), id});
        }
    }
    // The number is queued after the side links and the cells.
    if (helper) {
        helper->append(this, FieldLogicalNumber, number);
    } else {
        qCWarning(lcModel).noquote() << "Node" << getKorvanId() << "read without a deserialization helper;"
                                     << "its number, links and cabinets are not restored";
    }
}

bool Node::resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config)
{
    Q_UNUSED(config)
    switch (field) {
    case FieldWestNodeLink:
    case FieldEastNodeLink: {
        // Only link modules inside this node resolve; an unknown identifier fails with a warning.
        QNX* link = ownLinkModule(value.toString());
        if (!link) {
            qCWarning(lcModel).noquote()
                << "Node" << getKorvanId() << "has no link module" << value.toString();
            return false;
        }
        LinkList& links = side(field == FieldWestNodeLink ? WEST_SIDE : EAST_SIDE);
        // A module already on the side is refused, so each module stands at most once in the list.
        for (const ComponentLink<QNX>& present : qAsConst(links)) {
            if (present.pointsTo(link)) {
                return false;
            }
        }
        links.append(ComponentLink<QNX>(link));
        return true;
    }
    case FieldCabinetPosition:
        return addCellFrom(value);
    default:
        return AbstractComponent::resolveDeferredField(field, value, config);
    }
}

bool Node::addCellFrom(const QVariant& value)
{
    // The value must be [x, y, identifier], as both readers queue it; any other size is refused.
    const QVariantList cell = value.toList();
    if (cell.size() != 3) {
        return false;
    }
    const int x = cell.at(0).toInt();
    const int y = cell.at(1).toInt();
    const QString id = cell.at(2).toString();
    auto* cabinet = dynamic_cast<Cabinet*>(getSubcomponent(id));
    const char* fault = nullptr;
    // The checks run in order and the first fault wins. For example, a foreign cabinet at (-1, 0)
    // is reported as "names no cabinet of the node", not as lying outside the grid.
    if (!cabinet || cabinet->getParentComponent() != this) {
        fault = "names no cabinet of the node";
    } else if (!cellInGrid(x, y)) {
        fault = "lies outside the grid";
    } else if (getCabinet(QPoint(x, y))) {
        fault = "is held by another cabinet";
    } else if (getCabinetPosition(cabinet, QPoint(-1, -1)) != QPoint(-1, -1)) {
        fault = "names a cabinet that has a cell already";
    }
    if (fault) {
        qCWarning(lcModel).noquote() << "Cabinet cell" << x << y << id << "of node" << getKorvanId() << fault
                                     << "and is dropped";
        return false;
    }
    return setCabinetPosition(QPoint(x, y), cabinet);
}

// ---------------------------------------------------------------------------------------------------------
// Neighbours

QVector<QNX*> Node::live(const LinkList& links)
{
    // Dead links are skipped; the order of the live ones is kept.
    QVector<QNX*> modules;
    modules.reserve(links.size());
    for (const ComponentLink<QNX>& link : links) {
        if (QNX* module = link.get()) {
            modules.append(module);
        }
    }
    return modules;
}

Node::LinkList& Node::side(Location location)
{
    // Any location other than WEST_SIDE gives the east list.
    return location == WEST_SIDE ? m_westQnx : m_eastQnx;
}

bool Node::ownsComponent(const AbstractComponent* component) const
{
    // True only for strict descendants; the node itself does not count as owned.
    return component && component != this && component->isSelfOrAncestor(this);
}

QNX* Node::ownLinkModule(const QString& id) const
{
    // An empty identifier gives null without a lookup.
    if (id.isEmpty()) {
        return nullptr;
    }
    return dynamic_cast<QNX*>(getSubcomponent(id));
}

AbstractComponent* Node::getWestNode() const
{
    return westNode();
}

AbstractComponent* Node::getEastNode() const
{
    return eastNode();
}

Node* Node::westNode() const
{
    const QVector<QNX*> links = getWestQnxList();
    // Only the first live link module of the side is asked for its neighbour.
    return links.isEmpty() ? nullptr : links.first()->getConnectedNode();
}

Node* Node::eastNode() const
{
    const QVector<QNX*> links = getEastQnxList();
    return links.isEmpty() ? nullptr : links.first()->getConnectedNode();
}

bool Node::busIsClosedRing() const
{
    const SystemConfig* config = getSystemConfig();
    // Without a configuration, the bus counts as a closed ring.
    return !config || config->getBusConfiguration() == BusRing;
}

void Node::setWestNode(Node* node, const ComponentType& type, const QVector<QNX*>& links)
{
    joinSide(WEST_SIDE, node, type, links);
}

void Node::setEastNode(Node* node, const ComponentType& type, const QVector<QNX*>& links)
{
    joinSide(EAST_SIDE, node, type, links);
}

void Node::setQnxNode(Node* node, const ComponentType& type, const QVector<QNX*>& links, Location location)
{
    // Any location other than the two sides is ignored.
    if (location == WEST_SIDE || location == EAST_SIDE) {
        joinSide(location, node, type, links);
    }
}

void Node::joinSide(Location location, Node* node, const ComponentType& type, const QVector<QNX*>& links)
{
    LinkList& sideLinks = side(location);
    // A null node only clears the side list; the modules keep their type, neighbour and position
    // setting.
    if (!node) {
        sideLinks.clear();
        return;
    }
    for (QNX* link : links) {
        // Only this node's own link modules stand on its sides.
        if (!link || !ownsComponent(link)) {
            continue;
        }
        bool present = false;
        for (const ComponentLink<QNX>& entry : qAsConst(sideLinks)) {
            present = present || entry.pointsTo(link);
        }
        if (!present) {
            sideLinks.append(ComponentLink<QNX>(link));
        }
    }
    // Every module on the side, old and new, gets the type and the neighbour.
    for (QNX* link : live(sideLinks)) {
        link->changeQnxType(type);
        link->setConnectedNode(node);
    }
    // Only the modules passed in are given the side position.
    for (QNX* link : links) {
        if (link && ownsComponent(link)) {
            link->setPositionParam(location, true);
        }
    }
}

void Node::removeQNX(QNX* link)
{
    if (!link) {
        return;
    }
    // The module lets go of its cables before it leaves both side lists.
    link->disconnectFromCables();
    for (LinkList* links : {&m_westQnx, &m_eastQnx}) {
        for (auto it = links->begin(); it != links->end();) {
            it = it->pointsTo(link) ? links->erase(it) : std::next(it);
        }
    }
}

AbstractComponent::ComponentType Node::getQnxType(Location location) const
{
    // Any other location, or a side without live modules, gives Part None with no symbol.
    if (location != WEST_SIDE && location != EAST_SIDE) {
        return ComponentType(Parts::None, ComponentsData::Symbols::NoSymbol);
    }
    const QVector<QNX*> links = location == WEST_SIDE ? getWestQnxList() : getEastQnxList();
    return links.isEmpty() ? ComponentType(Parts::None, ComponentsData::Symbols::NoSymbol)
                           : links.first()->getComponentType();
}

AbstractComponent::Symbol Node::getQnxTypeConnectedTo(const Node* node) const
{
    if (!node) {
        return ComponentsData::Symbols::NoSymbol;
    }
    // Every link module in the subtree counts, whether or not it stands on a side; the first one
    // connected to node gives the symbol.
    for (const AbstractComponent* component :
         getSubcomponents(LINK_MODULE_PART, SubcompSearch(SubcompSearch::Recursive))) {
        const auto* link = dynamic_cast<const QNX*>(component);
        if (link && link->getConnectedNode() == node) {
            return link->getSymbol();
        }
    }
    return ComponentsData::Symbols::NoSymbol;
}

QVector<QNX*> Node::getTransmissionModules(bool west) const
{
    // Side modules come first in side order, then each other link module of the subtree once.
    QVector<QNX*> modules = west ? getWestQnxList() : getEastQnxList();
    for (AbstractComponent* component :
         getSubcomponents(LINK_MODULE_PART, SubcompSearch(SubcompSearch::Recursive))) {
        auto* link = dynamic_cast<QNX*>(component);
        if (link && !modules.contains(link)) {
            modules.append(link);
        }
    }
    return modules;
}

Node::FreeNodes Node::getFreeNodes(bool west) const
{
    FreeNodes choices;
    Node* present = west ? westNode() : eastNode();
    // The current neighbour heads the list, then an empty choice meaning no neighbour, then other
    // nodes of the system in logical number order whose opposite side is free. For the west side,
    // node B qualifies when it has no live east module or its first east module has no connected
    // node.
    if (present) {
        choices.append({present->getExComponentName(), present});
    }
    choices.append({QString(), nullptr});
    const auto* system = dynamic_cast<const FireAlarmSystem*>(getParentComponent());
    // Without a fire alarm system as parent, only the current and empty choices are offered.
    if (!system) {
        return choices;
    }
    for (AbstractComponent* component :
         system->getAllNodes(ComponentsSort(ComponentsSort::ByLogicalNumber))) {
        auto* node = dynamic_cast<Node*>(component);
        if (!node || node == this || node == present) {
            continue;
        }
        const QVector<QNX*> opposite = west ? node->getEastQnxList() : node->getWestQnxList();
        if (opposite.isEmpty() || !opposite.first()->getConnectedNode()) {
            choices.append({node->getExComponentName(), node});
        }
    }
    return choices;
}

// ---------------------------------------------------------------------------------------------------------
// Cabinet grid

Cabinet* Node::getCabinet(const QPoint& cell) const
{
    // An empty cell gives null.
    return m_cabinets.value(Cell(cell.x(), cell.y())).get();
}

QPoint Node::getCabinetPosition(const Cabinet* cabinet, const QPoint& defaultCell) const
{
    // The default is returned for a null cabinet and for a cabinet that has no cell.
    if (!cabinet) {
        return defaultCell;
    }
    for (auto it = m_cabinets.cbegin(); it != m_cabinets.cend(); ++it) {
        if (it.value().pointsTo(cabinet)) {
            return QPoint(it.key().first, it.key().second);
        }
    }
    return defaultCell;
}

bool Node::setCabinetPosition(const QPoint& cell, Cabinet* cabinet)
{
    const char* fault = nullptr;
    // The checks run in order and the first fault wins. Putting a cabinet on its own cell again
    // passes.
    if (!cabinet || cabinet->getParentComponent() != this) {
        fault = "is not a cabinet of the node";
    } else if (!cellInGrid(cell.x(), cell.y())) {
        fault = "lies outside the grid";
    } else if (Cabinet* present = getCabinet(cell); present && present != cabinet) {
        fault = "is held by another cabinet";
    }
    if (fault) {
        qCWarning(lcModel).noquote() << "Cabinet"
                                     << (cabinet ? cabinet->getKorvanId() : QStringLiteral("(none)"))
                                     << "not placed at" << Cabinet::positionToString(cell) << "of node"
                                     << getKorvanId() << ": the cell" << fault;
        return false;
    }
    // The cabinet's old cell is erased first, so each cabinet has at most one cell.
    for (auto it = m_cabinets.begin(); it != m_cabinets.end();) {
        it = it.value().pointsTo(cabinet) ? m_cabinets.erase(it) : std::next(it);
    }
    m_cabinets.insert(Cell(cell.x(), cell.y()), ComponentLink<Cabinet>(cabinet));
    // The cabinet keeps its cell as a position parameter as well.
    cabinet->setPositionParam(CABINET_CELL, cell);
    return true;
}

void Node::removeCabinetPosition(const QPoint& cell)
{
    // There is no check; removing an empty cell does nothing.
    m_cabinets.remove(Cell(cell.x(), cell.y()));
}

QVector<QPair<QPoint, Cabinet*>> Node::getCabinetCells() const
{
    QVector<QPair<QPoint, Cabinet*>> cells;
    for (auto it = m_cabinets.cbegin(); it != m_cabinets.cend(); ++it) {
        if (Cabinet* cabinet = it.value().get()) {
            cells.append({QPoint(it.key().first, it.key().second), cabinet});
        }
    }
    return cells;
}

QVector<Cabinet*> Node::getAllCabinets() const
{
    QVector<Cabinet*> cabinets;
    for (const auto& cell : getCabinetCells()) {
        cabinets.append(cell.second);
    }
    return cabinets;
}

QVector<QPoint> Node::getAllCabinetsPosition(bool withoutWpo) const
{
    QVector<QPoint> cells;
    for (const auto& cell : getCabinetCells()) {
        // With withoutWpo, cells of WPO_CABINET_SYMBOL cabinets are left out.
        if (!withoutWpo || cell.second->getSymbol() != WPO_CABINET_SYMBOL) {
            cells.append(cell.first);
        }
    }
    return cells;
}

Cabinet* Node::getCabinetWithPart(Part part) const
{
    // The first cabinet in getAllCabinets() order that contains part wins.
    for (Cabinet* cabinet : getAllCabinets()) {
        if (cabinet->containsComponent(part, true)) {
            return cabinet;
        }
    }
    return nullptr;
}

Cabinet* Node::getParentCabinet(const AbstractComponent* component) const
{
    // Null for a component outside this node, and also when the cabinet found lies outside it.
    if (!component || !ownsComponent(component)) {
        return nullptr;
    }
    auto* cabinet = dynamic_cast<Cabinet*>(component->getParentComponent(CABINET_PART, false));
    return cabinet && ownsComponent(cabinet) ? cabinet : nullptr;
}

QPoint Node::getCabinetsAreaXY() const
{
    // The largest x and largest y over cells of cabinets that are not WPO_CABINET_SYMBOL, taken
    // separately. Cells (2,0) and (0,3) give (2,3); no such cells give (0,0).
    QPoint area(0, 0);
    for (const QPoint& cell : getAllCabinetsPosition(true)) {
        area.setX(qMax(area.x(), cell.x()));
        area.setY(qMax(area.y(), cell.y()));
    }
    return area;
}

QSize Node::getDimensions() const
{
    // Cells lie within the grid, so the sums stay far below the int range.
    QMap<int, int> rowWidths;
    QMap<int, int> columnHeights;
    // Catalogue WIDTH values are summed per row (same y) and HEIGHT values per column (same x);
    // the widest row and the tallest column are then divided by 10 with integer division. A row
    // with widths 600 and 800 gives 1400, so the width is 140.
    for (const auto& cell : getCabinetCells()) {
        const ComponentType& type = cell.second->getComponentType();
        rowWidths[cell.first.y()] +=
            ComponentsData::ComponentsDatabase::getFieldValue(type, ComponentsData::ComponentRecord::WIDTH)
                .toInt();
        columnHeights[cell.first.x()] +=
            ComponentsData::ComponentsDatabase::getFieldValue(type, ComponentsData::ComponentRecord::HEIGHT)
                .toInt();
    }
    int width = 0;
    for (const int sum : qAsConst(rowWidths)) {
        width = qMax(width, sum);
    }
    int height = 0;
    for (const int sum : qAsConst(columnHeights)) {
        height = qMax(height, sum);
    }
    return QSize(width / 10, height / 10);
}

QVector<Cabinet*> Node::getWPOCabinets(bool sorted) const
{
    QVector<Cabinet*> cabinets;
    // Taken from the sorted subcomponents, not from the grid, so WPO cabinets without a cell are
    // included.
    for (const ComponentQsp& child : getSortedSubcomponents()) {
        if (child->getPart() == CABINET_PART && child->getSymbol() == WPO_CABINET_SYMBOL) {
            if (auto* cabinet = dynamic_cast<Cabinet*>(child.data())) {
                cabinets.append(cabinet);
            }
        }
    }
    // The sort is stable, so cabinets with equal panel numbers keep their subcomponent order.
    if (sorted && cabinets.size() > 1) {
        std::stable_sort(cabinets.begin(), cabinets.end(), sortWPOCabs);
    }
    return cabinets;
}

int Node::getWPOCabinetsRows() const
{
    // Counts distinct rows, not cabinets: two WPO cabinets in row 1 count once.
    QSet<int> rows;
    for (const auto& cell : getCabinetCells()) {
        if (cell.second->getSymbol() == WPO_CABINET_SYMBOL) {
            rows.insert(cell.first.y());
        }
    }
    return rows.size();
}

int Node::getWPOCabinetsColumns() const
{
    QSet<int> columns;
    for (const auto& cell : getCabinetCells()) {
        if (cell.second->getSymbol() == WPO_CABINET_SYMBOL) {
            columns.insert(cell.first.x());
        }
    }
    return columns.size();
}

bool Node::sortWPOCabs(const AbstractComponent* a, const AbstractComponent* b)
{
    // A cabinet without a panel, or whose panel number is below 1, sorts after every numbered one.
    const auto panelNumber = [](const AbstractComponent* cabinet) {
        const AbstractComponent* panel =
            cabinet ? cabinet->getSubcomponent(OPERATOR_PANEL_PART, true) : nullptr;
        const int number = panel ? panel->getLogicalNumber() : -1;
        return number >= 1 ? number : std::numeric_limits<int>::max();
    };
    return panelNumber(a) < panelNumber(b);
}

QPoint Node::getPossibleCabinetsPositions(QVector<QPoint>* cells) const
{
    // Computed wide and then bounded by the grid: limits and cells come from files (at most MAX_LIMIT).
    const QPoint area = getCabinetsAreaXY();
    qint64 x = area.x();
    qint64 y = area.y();
    const Location battery = m_properties.getBatteryPosition();
    const qint64 maxH = m_properties.getMaxHorizontal();
    const qint64 maxV = m_properties.getMaxVertical();
    const qint64 columns = std::abs(qint64(getWPOCabinetsColumns()));
    switch (m_properties.getBuildingMethod()) {
    case BuildingMethods::Column: {
        const qint64 rows = getWPOCabinetsRows();
        // WPO rows beyond the first push the row down.
        if (rows != 0) {
            y += rows - 1;
        }
        if (battery == Locations::BatteriesAbove) {
            x = x < maxH ? maxH : x;
        } else if (battery == Locations::BatteriesLeft || battery == Locations::BatteriesRight ||
                   battery == Locations::BatteriesBelow) {
            x = x < maxH ? maxH - 1 : x;
        } else if (maxH > 0) {
            x = maxH - 1;
        }
        y += 1;
        break;
    }
    case BuildingMethods::Grid:
        if (battery == Locations::BatteriesRight) {
            // In the Grid method x is derived from y, not from x. With no battery, y 2 and one WPO
            // column, x = 3.
            x = columns == 0 ? y - 1 : x + columns;
        } else if (battery == Locations::BatteriesLeft) {
            x = y - 1 + columns;
        } else if (battery == Locations::BatteriesAbove) {
            x = y + 1 + columns;
        } else if (battery == Locations::BatteriesBelow) {
            x = columns == 0 ? y + 1 : x + columns;
        } else {
            x = y + columns;
        }
        break;
    case BuildingMethods::Row:
        // With batteries on any side, x grows by the WPO columns beyond the first, and a y below
        // maxV becomes the row limit (one less when batteries are above or below).
        if (battery == Locations::BatteriesLeft || battery == Locations::BatteriesRight ||
            battery == Locations::BatteriesAbove || battery == Locations::BatteriesBelow) {
            if (columns != 0) {
                x += columns - 1;
            }
            const qint64 rowLimit =
                battery == Locations::BatteriesAbove || battery == Locations::BatteriesBelow ? maxV - 1
                                                                                             : maxV;
            if (y < maxV) {
                y = rowLimit;
            }
            if (battery == Locations::BatteriesBelow) {
                // With batteries below, one more column is added when the power supply and the
                // battery sit in the same cabinet.
                const Cabinet* supplyCabinet = getParentCabinet(getSubcomponent(POWER_SUPPLY_PART, true));
                if (supplyCabinet && supplyCabinet == getParentCabinet(getSubcomponent(BATTERY_PART, true))) {
                    x += 1;
                }
            }
        } else {
            // Without a battery position, positive limits replace the area before the WPO columns
            // are added.
            if (maxH > 0) {
                x = maxH - 1;
            }
            if (maxV > 0) {
                y = maxV - 1;
            }
            if (columns != 0) {
                x += columns - 1;
            }
        }
        // Each Row result gains one column for the new cabinet.
        x += 1;
        break;
    default:
        // Any other building method gives (0,0).
        x = 0;
        y = 0;
        break;
    }
    const int bound = NodeProperties::MAX_LIMIT;
    // Each coordinate is clamped to -1..MAX_LIMIT. A negative x returns without filling cells; for
    // example, Grid with batteries right, no WPO columns and y 0 gives x = -1.
    const QPoint result(int(qBound<qint64>(-1, x, bound)), int(qBound<qint64>(-1, y, bound)));
    if (!cells || result.x() < 0) {
        return result;
    }
    const int lastColumn = result.x();
    // Columns run from 0 to the last one, rows from the result row down to 0. Batteries right
    // leave row 0 only in the last column; left, only in column 0. Above keeps column 0 only at
    // row 0; below keeps the last column only at row 0. For (1,1) with batteries right: (0,1),
    // (1,1), (1,0).
    for (int i = 0; i <= lastColumn; ++i) {
        for (int j = result.y(); j >= 0; --j) {
            const bool excluded = (battery == Locations::BatteriesRight && j == 0 && i != lastColumn) ||
                                  (battery == Locations::BatteriesLeft && j == 0 && i != 0) ||
                                  (battery == Locations::BatteriesAbove && i == 0 && j > 0) ||
                                  (battery == Locations::BatteriesBelow && i == lastColumn && j > 0);
            if (!excluded) {
                cells->append(QPoint(i, j));
            }
        }
    }
    return result;
}

float Node::getBatteryChargingCurrent() const
{
    return CurrentCalc::getBatteryChargingCurrent(this);
}

// ---------------------------------------------------------------------------------------------------------
// Cables

bool Node::addCable(const QSharedPointer<Cable>& cable, ExecutionStatus* status)
{
    ExecutionStatus local;
    // status may be null; the local status then takes the result.
    ExecutionStatus* record = status ? status : &local;
    if (!cable) {
        record->setStatus(ExecutionStatus::ComponentIsUndefined);
        return false;
    }
    // A cable already in a tree is refused with CannotBeAdded before installation is tried.
    if (cable->getParentComponent()) {
        qCWarning(lcModel).noquote() << "Cable" << cable->getKorvanId() << "already stands in a tree";
        record->setStatus(ExecutionStatus::CannotBeAdded);
        return false;
    }
    if (!installSubcomponent_Task(record, cable, ComponentPosition())) {
        return false;
    }
    // The status names the cable only when installation succeeded.
    record->setComponent(cable.data());
    return true;
}

void Node::removeCable(Cable* cable)
{
    // Only cables whose direct parent is this node are removed; others are ignored.
    if (!cable || cable->getParentComponent() != this) {
        return;
    }
    // The cable leaves its components before it leaves the tree.
    cable->disconnectAllComponents();
    uninstallSubcomponent_Task(cable, false, true);
}

QVector<Cable*> Node::getAllCables() const
{
    QVector<AbstractComponent*> found;
    getSubcomponents(&found, Cable::PART, SubcompSearch(SubcompSearch::Recursive));
    QVector<Cable*> cables;
    for (AbstractComponent* component : qAsConst(found)) {
        if (auto* cable = dynamic_cast<Cable*>(component)) {
            cables.append(cable);
        }
    }
    // Sorted by identifier, so listings come out in the same order every time.
    std::sort(cables.begin(), cables.end(),
              [](const Cable* a, const Cable* b) { return a->getKorvanId() < b->getKorvanId(); });
    return cables;
}

QString Node::cableToString() const
{
    QString text;
    for (const Cable* cable : getAllCables()) {
        const AbstractComponent* first = cable->getComponentOnFirstConnector();
        QStringList second;
        for (const AbstractComponent* component : cable->getComponentsOnSecondConnector()) {
            second.append(component->getExComponentName());
        }
        // One line per cable such as "SYM (id): A -> B, C", with "-" for an end that has no
        // component.
        text += QStringLiteral("%1 (%2): %3 -> %4\n")
                    .arg(cable->getComponentType().getSymbolText(), cable->getKorvanId(),
                         first ? first->getExComponentName() : QStringLiteral("-"),
                         second.isEmpty() ? QStringLiteral("-") : second.join(QStringLiteral(", ")));
    }
    return text;
}

// ---------------------------------------------------------------------------------------------------------
// Connections

void Node::walkCables(const std::function<void(AbstractComponent*)>& reach, bool* westReached,
                      bool* eastReached) const
{
    // Breadth first from every power supply in the subtree. Each queued component is passed to
    // reach, then the components on the second connector of each of its cables are queued.
    // Reaching a west or east side module sets the flags; the walk goes on through a link module
    // only when hasConnectedWPO() is true.
    QVector<AbstractComponent*> queue =
        getSubcomponents(POWER_SUPPLY_PART, SubcompSearch(SubcompSearch::Recursive));
    QSet<const AbstractComponent*> queued(queue.cbegin(), queue.cend());
    QSet<const Cable*> walked;
    const QVector<QNX*> west = getWestQnxList();
    const QVector<QNX*> east = getEastQnxList();
    // Each component is queued once and each cable walked once: the walk ends on rings of cables too.
    for (int next = 0; next < queue.size(); ++next) {
        AbstractComponent* component = queue.at(next);
        const QList<Cable*> cables = component->getCables();
        reach(component);
        for (const Cable* cable : cables) {
            if (walked.contains(cable)) {
                continue;
            }
            walked.insert(cable);
            for (AbstractComponent* fed : cable->getComponentsOnSecondConnector()) {
                if (fed->getPart() == LINK_MODULE_PART) {
                    auto* link = dynamic_cast<QNX*>(fed);
                    // A failed cast gives null, which neither list contains.
                    if (westReached && west.contains(link)) {
                        *westReached = true;
                    }
                    if (eastReached && east.contains(link)) {
                        *eastReached = true;
                    }
                    if (!link || !link->hasConnectedWPO()) {
                        continue;
                    }
                }
                if (!queued.contains(fed)) {
                    queued.insert(fed);
                    queue.append(fed);
                }
            }
        }
    }
}

bool Node::validateComponentsConnections() const
{
    // Nodes of ALWAYS_VALID_SYMBOL pass without a check.
    if (getSymbol() == ALWAYS_VALID_SYMBOL) {
        return true;
    }
    // Valid needs at least one power supply and no unconnected component.
    return !getSubcomponents(POWER_SUPPLY_PART, SubcompSearch(SubcompSearch::Recursive)).isEmpty() &&
           getUnconnectedComponents().isEmpty();
}

QVector<AbstractComponent*> Node::getUnconnectedComponents() const
{
    if (getSymbol() == ALWAYS_VALID_SYMBOL) {
        return {};
    }
    const SubcompSearch recursive(SubcompSearch::Recursive);
    const auto byId = [](const AbstractComponent* a, const AbstractComponent* b) {
        return a->getKorvanId() < b->getKorvanId();
    };
    QVector<AbstractComponent*> toReach;
    // Power supplies, rails, second rails and operator panels, each group sorted by identifier, so
    // the missed list comes out in a fixed order.
    for (const Part part :
         {POWER_SUPPLY_PART, MOUNTING_RAIL_PART, MOUNTING_RAIL_SECOND_PART, OPERATOR_PANEL_PART}) {
        QVector<AbstractComponent*> group = getSubcomponents(part, recursive);
        std::sort(group.begin(), group.end(), byId);
        toReach += group;
    }
    const QVector<QNX*> west = getWestQnxList();
    const QVector<QNX*> east = getEastQnxList();
    // A node with a single power supply, nothing else to reach and no side modules has nothing to
    // connect.
    if (toReach.size() == 1 && toReach.first()->getPart() == POWER_SUPPLY_PART && west.isEmpty() &&
        east.isEmpty()) {
        return {};
    }
    QSet<const AbstractComponent*> reached;
    bool westReached = false;
    bool eastReached = false;
    walkCables(
        [&reached](AbstractComponent* component) {
            // A component counts as reached when it has cables.
            if (!component->getCables().isEmpty()) {
                reached.insert(component);
            }
        },
        &westReached, &eastReached);
    QVector<AbstractComponent*> missed;
    for (AbstractComponent* component : toReach) {
        if (!reached.contains(component)) {
            missed.append(component);
        }
    }
    // When no west module was reached, every west module is listed as missed; the same holds for
    // the east side.
    if (!westReached) {
        missed += QVector<AbstractComponent*>(west.cbegin(), west.cend());
    }
    if (!eastReached) {
        missed += QVector<AbstractComponent*>(east.cbegin(), east.cend());
    }
    return missed;
}

QVector<AbstractComponent*> Node::getConnectedCabinetsPath() const
{
    QVector<AbstractComponent*> path;
    const AbstractComponent* last = nullptr;
    // Cabinets are taken in walk order and appended when they differ from the last one appended,
    // so a cabinet can appear again after another. WPO cabinets are left out of the walk.
    walkCables(
        [&path, &last](AbstractComponent* component) {
            AbstractComponent* cabinet = component->getParentComponent(CABINET_PART, false);
            if (cabinet && cabinet != last && cabinet->getSymbol() != WPO_CABINET_SYMBOL) {
                path.append(cabinet);
                last = cabinet;
            }
        },
        nullptr, nullptr);
    // Every WPO cabinet of the subtree is appended after the walk, reached or not.
    QVector<AbstractComponent*> remote = getSubcomponents(ComponentType(CABINET_PART, WPO_CABINET_SYMBOL),
                                                          SubcompSearch(SubcompSearch::Recursive));
    // Remote panel cabinets by the number of the panel each holds; cabinets without a panel last.
    std::stable_sort(remote.begin(), remote.end(), sortWPOCabs);
    return path + remote;
}

} // namespace Hardware
