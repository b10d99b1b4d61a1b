#pragma once

#include "busnode.h"
#include "nodeproperties.h"
#include <components/tree/abstractcomponent.h>
#include <components/tree/componentlink.h>

#include <QList>
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace Hardware {

class Cable;
class Cabinet;
class ComponentsSort;
class QNX;

// One control panel of the system: the component below the system root that holds the panel's cabinets,
// rails, modules, power supplies, batteries, cables and operator panels. A node carries a number unique in
// the system (1 .. 99) and is joined to its neighbours by inter-node link modules: the west and the east
// side each keep a list of its own link modules that lead to the neighbouring node.
//
// The side lists and the cabinet grid only point at components of the node's own subtree; an entry whose
// component is destroyed reads as absent.
class Node : public AbstractComponent, public BusNode
{
public:
    using FreeNodes = QList<QPair<QString, Node*>>;

    static constexpr Part PART = ComponentsData::Parts::Node;
    static constexpr Part LINK_MODULE_PART = ComponentsData::Parts::LinkModule;
    static constexpr Part CABINET_PART = ComponentsData::Parts::Cabinet;
    static constexpr Symbol WPO_CABINET_SYMBOL = ComponentsData::Symbols::Cabinet::CabWpo;
    static constexpr Symbol ALWAYS_VALID_SYMBOL = ComponentsData::Symbols::Node::NodeC;
    static constexpr Part POWER_SUPPLY_PART = ComponentsData::Parts::PowerSupply;
    static constexpr Part MOUNTING_RAIL_PART = ComponentsData::Parts::MountingRail;
    static constexpr Part MOUNTING_RAIL_SECOND_PART = ComponentsData::Parts::MountingRailShort;
    static constexpr Part OPERATOR_PANEL_PART = ComponentsData::Parts::OperatorPanel;
    static constexpr Location WEST_SIDE = ComponentsData::Locations::WestSide;
    static constexpr Location EAST_SIDE = ComponentsData::Locations::EastSide;
    static constexpr Location CABINET_CELL = ComponentsData::Locations::Cell;
    static constexpr Part BATTERY_PART = ComponentsData::Parts::Battery;
    static constexpr int MAX_NODE_NUMBER = 99;

    static const QString JSON_NODE_PROP;         // "nodeProperties"
    static const QString JSON_NODE_NUMBER;       // "nodeNumber"
    static const QString JSON_WEST_NODE_QNX;     // "westNodeQNX"
    static const QString JSON_EAST_NODE_QNX;     // "eastNodeQNX"
    static const QString JSON_CABINETS_POSITION; // "cabinetsPosition"
    static const QString JSON_CELL_X;            // "x"
    static const QString JSON_CELL_Y;            // "y"

    Node(const QString& id, Symbol symbol, AbstractComponent* parent);
    // First pass of a copy: the copy remembers which link modules and cabinets to point at once its
    // subtree exists (second pass).
    Node(const Node& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~Node() override;

    static QString getDefaultName();

    // ---- Component operations ----
    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    void createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy) override;
    // The component name followed by " [number]".
    QString getExComponentName() const override;
    // -1 asks for any free number, another number is a wish (the next free number when it is taken). With
    // no number free the node keeps the number it has.
    void setLogicalNumber(int number, SystemConfig* systemConfig) override;
    int getLogicalNumber() const override { return m_nodeNumber; }
    bool componentMayOccurInConfigurationInSomeSituations(const ComponentType& type) const override;
    void cleanUpBeforeDeleteSubcomponent(AbstractComponent* child) override;
    void serialize(QDataStream& out) const override;
    void deserialize(QDataStream& in, const Version& version) override;
    void convertToJson(QJsonObject& obj) const override;
    void parseFromJson(const QJsonObject& obj, const Version& version,
                       DeserializationHelper* helper) override;
    bool resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config) override;

    // ---- BusNode ----
    // The node the first link module of the side leads to, null when the side has none.
    AbstractComponent* getWestNode() const override;
    AbstractComponent* getEastNode() const override;
    bool busIsClosedRing() const override;
    Node* westNode() const;
    Node* eastNode() const;

    const NodeProperties& getNodeProperties() const { return m_properties; }
    void setNodeProperties(const NodeProperties& properties) { m_properties = properties; }

    // ---- Neighbours ----
    QVector<QNX*> getWestQnxList() const { return live(m_westQnx); }
    QVector<QNX*> getEastQnxList() const { return live(m_eastQnx); }
    // Joins the west side to node through links of type: the links are added to the side, every link of
    // the side takes the type and leads to node, and the given links are marked as west-side links. A null
    // node empties the side.
    void setWestNode(Node* node, const ComponentType& type, const QVector<QNX*>& links);
    void setEastNode(Node* node, const ComponentType& type, const QVector<QNX*>& links);
    // Joins a side: the west side when side is WEST_SIDE, the east side when EAST_SIDE.
    void setQnxNode(Node* node, const ComponentType& type, const QVector<QNX*>& links, Location side);
    // Takes link off both sides (and off its cables).
    void removeQNX(QNX* link);
    // The type of the first link module of a side; the empty type for another location or an empty side.
    ComponentType getQnxType(Location side) const;
    // The symbol of the first link module of this node that leads to node, 4096 when there is none.
    Symbol getQnxTypeConnectedTo(const Node* node) const;
    // The link modules of one side (east when west is false) followed by the node's other link modules.
    QVector<QNX*> getTransmissionModules(bool west) const;
    // The choices of a neighbour for one side (east when west is false): the present neighbour first, then
    // "no neighbour", then every other node whose opposite side is free.
    FreeNodes getFreeNodes(bool west) const;

    // ---- Cabinet grid ----
    // The grid has columns and rows 0 .. NodeProperties::MAX_LIMIT; it holds cabinets of this node, each
    // in one cell.
    // The cabinet standing at cell, null when none.
    Cabinet* getCabinet(const QPoint& cell) const;
    // The cell of cabinet, defaultCell when it stands in none.
    QPoint getCabinetPosition(const Cabinet* cabinet, const QPoint& defaultCell) const;
    // Puts cabinet at cell and gives it the cell as its position (location 3); its former cell is freed.
    // Refused (false, logged) for a cell outside the grid, a cell another cabinet holds, or a cabinet that
    // is not a child of this node: no cabinet loses its cell silently.
    bool setCabinetPosition(const QPoint& cell, Cabinet* cabinet);
    void removeCabinetPosition(const QPoint& cell);
    void clearCabinetPosition() { m_cabinets.clear(); }
    // The cabinets of the grid, by column and then row.
    QVector<Cabinet*> getAllCabinets() const;
    // The occupied cells by column and then row; with withoutWpo, without the cells of WPO cabinets.
    QVector<QPoint> getAllCabinetsPosition(bool withoutWpo) const;
    // The occupied cells and their cabinets, by column and then row.
    QVector<QPair<QPoint, Cabinet*>> getCabinetCells() const;
    // The first cabinet of the grid that holds, at any depth, a component of part; null when none.
    Cabinet* getCabinetWithPart(Part part) const;
    // The cabinet of this node that component stands in (at any depth); null when none.
    Cabinet* getParentCabinet(const AbstractComponent* component) const;
    // (largest column, largest row) over the cells of cabinets other than WPO cabinets; (0, 0) without
    // any.
    QPoint getCabinetsAreaXY() const;
    // (width, height) in cm: the widest row (catalogue widths of its cabinets added up) and the highest
    // column (heights added up).
    QSize getDimensions() const;
    // The bounds (column, row) up to which cabinets may be placed, following the building method and the
    // battery position; cells, when given, receives the allowed cells. Bounds never exceed the grid, so
    // at most (MAX_LIMIT + 1)^2 cells are listed.
    QPoint getPossibleCabinetsPositions(QVector<QPoint>* cells) const;
    // The WPO cabinets of the node (children of symbol 4114); with sorted, ordered by sortWPOCabs.
    QVector<Cabinet*> getWPOCabinets(bool sorted) const;
    // The number of grid rows, and of grid columns, that hold WPO cabinets.
    int getWPOCabinetsRows() const;
    int getWPOCabinetsColumns() const;
    // Orders two cabinets by the logical number of the operator panel each holds; a cabinet without a
    // numbered panel goes last.
    static bool sortWPOCabs(const AbstractComponent* a, const AbstractComponent* b);

    // ---- Cables ----
    // Installs cable, which stands in no tree, as a subcomponent with an empty position. False (cable
    // released) when it cannot be installed; status, when given, tells why.
    bool addCable(const QSharedPointer<Cable>& cable, ExecutionStatus* status = nullptr);
    // Disconnects a cable of this node from its components and removes it.
    void removeCable(Cable* cable);
    // The cables anywhere below the node, ordered by design identifier.
    QVector<Cable*> getAllCables() const;
    // One line per cable: its name and identifier, the component on its first connector and those on its
    // second connector.
    QString cableToString() const;

    // ---- Connections ----
    // Whether the node's power supplies, mounting rails and operator panels, and each side that holds
    // link modules, are wired into one chain starting at the power supplies. A node of ALWAYS_VALID_SYMBOL
    // always is; a node without a power supply never is.
    bool validateComponentsConnections() const;
    // What the connection check misses: the power supplies, mounting rails and operator panels that the
    // cables from the power supplies do not reach (each group by design identifier), then the link modules
    // of a side that holds link modules but is not reached, west before east. Empty for a node of
    // ALWAYS_VALID_SYMBOL and for a node whose only equipment is one power supply; a node without a power
    // supply misses all of its rails, panels and sides.
    QVector<AbstractComponent*> getUnconnectedComponents() const;
    // The cabinets along the cables from the power supplies, each added when the walk enters it, then the
    // remote panel cabinets ordered by the number of the panel each holds.
    QVector<AbstractComponent*> getConnectedCabinetsPath() const;

    // ---- Current ----
    // The charging current of the node's batteries.
    float getBatteryChargingCurrent() const;

private:
    using LinkList = QVector<ComponentLink<QNX>>;

    static QVector<QNX*> live(const LinkList& links);
    static QStringList idsOf(const LinkList& links);
    LinkList& side(Location location);
    void joinSide(Location location, Node* node, const ComponentType& type, const QVector<QNX*>& links);
    bool ownsComponent(const AbstractComponent* component) const;
    // The link module of this node's subtree with identifier id, null when there is none.
    QNX* ownLinkModule(const QString& id) const;
    bool addCellFrom(const QVariant& value);
    // Walks from the power supplies along the cables to their second connectors, calling reach for each
    // component on the way (once each). A link module is entered only when it carries a WPO cable; the
    // sides whose link modules the cables lead to are noted.
    void walkCables(const std::function<void(AbstractComponent*)>& reach, bool* westReached,
                    bool* eastReached) const;

    int m_nodeNumber = -1;
    NodeProperties m_properties;
    // Cells keyed by (x, y), so that they are kept and written in a fixed order.
    using Cell = QPair<int, int>;
    QMap<Cell, ComponentLink<Cabinet>> m_cabinets;
    LinkList m_westQnx;
    LinkList m_eastQnx;
    // Identifiers a copy re-links in its second pass.
    QStringList m_copyWest;
    QStringList m_copyEast;
    QMap<Cell, QString> m_copyCabinets;
};

} // namespace Hardware
