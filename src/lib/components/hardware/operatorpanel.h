#pragma once

#include "cableslot.h"
#include <components/tree/abstractcomponent.h>

#include <QString>
#include <QVector>

namespace Hardware {

// A user interface of the system: the panel in a node's cabinet or a remote panel. It carries a panel
// number the system configuration hands out, a cable connector at the top and one at the bottom, four
// on/off settings (modes 74 to 77) and the filter of the nodes and zones it does not show (mode 78).
//
// The cables are not owned: a destroyed cable reads as none, and a destroyed panel leaves its cables.
class OperatorPanel : public AbstractComponent
{
public:
    static constexpr Part PART = ComponentsData::Parts::OperatorPanel;
    // The panel of the node itself, named without a number.
    static constexpr Symbol NODE_PANEL_SYMBOL = ComponentsData::Symbols::OperatorPanel::NodePanel;
    static constexpr ConnectorPosition TOP_POSITION =
        ComponentsData::ConnectorPositionEnum::OPERATOR_PANEL_TOP;
    static constexpr ConnectorPosition BOTTOM_POSITION =
        ComponentsData::ConnectorPositionEnum::OPERATOR_PANEL_BOTTOM;
    // The on/off settings, and the properties that stand for on and off.
    static constexpr ModeId MODE_74 = ComponentsData::Modes::PanelAlarms;
    static constexpr ModeId MODE_75 = ComponentsData::Modes::PanelFaults;
    static constexpr ModeId MODE_76 = ComponentsData::Modes::PanelBuzzer;
    static constexpr ModeId MODE_77 = ComponentsData::Modes::PanelControl;
    static constexpr ModePropertyId PROPERTY_ON = ComponentsData::Properties::On;
    static constexpr ModePropertyId PROPERTY_OFF = ComponentsData::Properties::Off;
    // The node-and-zone filter.
    static constexpr ModeId FILTER_MODE = ComponentsData::Modes::PanelFilter;
    static constexpr ModePropertyId FILTER_PROPERTY = ComponentsData::Properties::NodeZoneFilter;

    static const QString JSON_TOP_CABLE;      // "topCableId"
    static const QString JSON_BOTTOM_CABLE;   // "bottomCableId"
    static const QString JSON_LOGICAL_NUMBER; // "opNumber"

    OperatorPanel(const QString& id, Symbol symbol, AbstractComponent* parent);
    // First pass of a copy: the number; the copied cables connect the copy in their second pass.
    OperatorPanel(const OperatorPanel& other, ComponentModeHelper* helper, AbstractComponent* parent);
    // Leaves its cables and the registry.
    ~OperatorPanel() override;

    // "OperatorPanel".
    static QString getDefaultName();

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    // The symbol text; other than the node's panel followed by " [number]".
    QString getExComponentName() const override;
    // A wish below 1 asks for the first free number; a wish another panel holds gives the next free one.
    // When no number is free the panel keeps the number it has (logged). Panel 1 has modes 74 and 75 on.
    void setLogicalNumber(int number, SystemConfig* systemConfig) override;
    int getLogicalNumber() const override { return m_number; }

    // The top cable, then the bottom cable, leaving out empty connectors.
    QList<Cable*> getCables() const override;
    // The free connectors, top (3) before bottom (4).
    QVector<ConnectorPosition> getFreeConnectorsPosition() const override;
    // 3 for the top cable, 4 for the bottom cable, 0 otherwise.
    ConnectorPosition getConnectorPosition(const Cable* cable) const override;
    // Position 3 takes the top cable, 4 the bottom cable (a cable that stood there lets go of the panel);
    // any other position is ignored.
    void connectCable(Cable* cable, ConnectorPosition position) override;
    void disconnectCable(const Cable* cable) override;
    Cable* getTopCable() const { return m_top.cable(); }
    Cable* getBottomCable() const { return m_bottom.cable(); }

    // Sets modes 77, 74, 75 and 76 on or off. Panel 1 keeps its settings unless force is true.
    void setProperties(bool mode77, bool mode74, bool mode75, bool mode76, bool force);
    // Appends the nodes and zones the filter leaves out; false without a mode or a filter value.
    bool getUnfilteredNodesAndZones(QVector<int>* nodes, QVector<int>* zones) const;

    // Top cable identifier, bottom cable identifier, number.
    void serialize(QDataStream& out) const override;
    void deserialize(QDataStream& in, const Version& version) override;
    void convertToJson(QJsonObject& obj) const override;
    void parseFromJson(const QJsonObject& obj, const Version& version,
                       DeserializationHelper* helper) override;
    // The cable references: kept when the cable of the panel's node leads to the panel.
    bool resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config) override;

private:
    void switchMode(ModeId mode, bool on);
    void deferCables(const QString& top, const QString& bottom, DeserializationHelper* helper);

    CableSlot m_top;
    CableSlot m_bottom;
    int m_number = -1;
};

} // namespace Hardware
