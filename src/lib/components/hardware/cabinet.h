#pragma once

#include <components/tree/abstractcomponent.h>

#include <QList>
#include <QPoint>
#include <QString>
#include <QVector>

namespace Hardware {

class QNX;

// A cabinet of a node (Part 48), standing in one cell of the node's cabinet grid. It holds operator
// panels, printers, mounting rails, DIN rails, batteries and power supplies as its configuration admits.
// Cabinets whose catalogue types are similar (the same mounting and variants) can be retyped in place.
class Cabinet : public AbstractComponent
{
public:
    static constexpr Part PART = ComponentsData::Parts::Cabinet;
    static constexpr Part POWER_SUPPLY_PART = ComponentsData::Parts::PowerSupply;
    static constexpr Part OPERATOR_PANEL_PART = ComponentsData::Parts::OperatorPanel;
    static constexpr Part PRINTER_PART = ComponentsData::Parts::Printer;
    static constexpr Part LINK_MODULE_PART = ComponentsData::Parts::LinkModule;
    // The operator-panel cabinet of the node grid.
    static constexpr Symbol WPO_SYMBOL = ComponentsData::Symbols::Cabinet::CabWpo;
    // The position location of the node's grid cell, and the one that fixes the cabinet's type.
    static constexpr Location CELL_LOCATION = ComponentsData::Locations::Cell;
    static constexpr Location TYPE_FIXED_LOCATION = ComponentsData::Locations::CabinetTypeFixed;
    // Columns named by a letter: "A" .. "Z", then "a" .. "z".
    static constexpr int NAMED_COLUMNS = 52;

    Cabinet(const QString& id, Symbol symbol, AbstractComponent* parent);
    Cabinet(const Cabinet& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~Cabinet() override;

    // "Cabinet", translated.
    static QString getDefaultName();

    // ---- Component operations ----
    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    // The name followed by " [<cell>]" when the cabinet stands in a grid cell.
    QString getExComponentName() const override;
    // False without a configuration; power supplies of every symbol count together.
    bool subcomponentCanBeAdded(const ComponentType& type) const override;
    // Only the cabinet's own children can be deleted from it.
    bool subcomponentCanBeDeleted(const AbstractComponent* child) const override;
    // The similar types of the catalogue (field 161) of a cabinet type.
    QList<ComponentType> getSimilarComponentTypes(const ComponentType& type) const override;
    // Never for a cabinet whose position fixes its type (location 30); otherwise to a similar type only,
    // with the given configuration or else the first variant of the catalogue that applies. On failure
    // the old type and configuration stay.
    bool changeComponentType(const ComponentType& newType,
                             const ComponentConfiguration* configuration) override;

    // ---- Contents ----
    // Whether two components of the cabinet share a cable.
    bool componentsConnected(const AbstractComponent* a, const AbstractComponent* b) const;
    // The link module of the cabinet that component is (or lies below); null when there is none.
    QNX* findQNX(const QSharedPointer<AbstractComponent>& component) const;
    // One line per rail of the cabinet: "<symbol text> <identifier>: <occupied>/<slots> slots".
    QString mountingRailsInfo() const;
    // Operator panels, printers, mounting rails of Part 80, DIN rails, mounting rails of Part 81,
    // batteries, power supplies.
    static QVector<Part> getSortedCabinetPartsTypes();
    // The children in the order of getSortedCabinetPartsTypes (by identifier within a Part), followed by
    // the children of other Parts.
    QVector<AbstractComponent*> getCabinetSubcomponetsSortedByPart() const;

    // The cell as a column letter and a row of at least two digits (cell (0, 3) is "A03"); the column is
    // "?" outside 0 .. 51.
    static QString positionToString(const QPoint& cell);
    // Whether component is a cabinet of a retypable symbol that holds no operator panel and no printer.
    static bool allowChangeCabinetType(const AbstractComponent* component);
};

} // namespace Hardware
