#pragma once

#include "module.h"
#include <components/hardware/cableslot.h>
#include <components/tree/componentlink.h>

#include <QString>

namespace Hardware {

class Node;

// An inter-node link module (Part 160): it stands on one side of its node and leads to the neighbouring
// node. The link to that node is weak: a removed node reads as no neighbour. The module carries a cable on
// connector 6 and, when it is of the WPO type, the cable of the remote operator panels on connector 7.
class QNX : public Module
{
public:
    static constexpr Part PART = ComponentsData::Parts::LinkModule;
    // The link module type that may carry a WPO cable.
    static constexpr Symbol WPO_SYMBOL = ComponentsData::Symbols::LinkModule::QnxW;
    static constexpr ConnectorPosition CABLE_POSITION = ComponentsData::ConnectorPositionEnum::QNX_CABLE;
    static constexpr ConnectorPosition WPO_CABLE_POSITION =
        ComponentsData::ConnectorPositionEnum::QNX_WPO_CABLE;
    // The record version from which the WPO cable is written.
    static const Version WPO_CABLE_SINCE; // 2.0

    static const QString JSON_CONNECTED_NODE; // "connectedNode"
    static const QString JSON_CABLE_ID;       // "cableId"
    static const QString JSON_WPO_CABLE_ID;   // "wpoCableId"

    QNX(const QString& id, Symbol symbol, AbstractComponent* parent);
    QNX(const QNX& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~QNX() override;

    // ---- Component operations ----
    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    // Points the copy at the copy of its neighbouring node.
    void createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy) override;
    // The symbol text, and " <--> " with the neighbour's name when connected.
    QString getExComponentName() const override;
    // Node identifier, cable identifier, WPO cable identifier (from record version 2.0), then the module
    // record.
    void serialize(QDataStream& out) const override;
    void deserialize(QDataStream& in, const Version& version) override;
    void convertToJson(QJsonObject& obj) const override;
    void parseFromJson(const QJsonObject& obj, const Version& version,
                       DeserializationHelper* helper) override;
    bool resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config) override;

    // ---- Cable slots ----
    // The cable, then the WPO cable (only for the WPO type).
    QList<Cable*> getCables() const override;
    // 6 when no cable, then 7 when the module is of the WPO type and has no WPO cable.
    QVector<ConnectorPosition> getFreeConnectorsPosition() const override;
    // 6 for the cable, 7 for the WPO cable, 0 otherwise.
    ConnectorPosition getConnectorPosition(const Cable* cable) const override;
    // Stores cable at 6 or 7 (7 only for the WPO type); other positions are ignored. A cable that stood
    // there lets go of the module.
    void connectCable(Cable* cable, ConnectorPosition position) override;
    void disconnectCable(const Cable* cable) override;
    // Whether the WPO cable is connected and the module is of the WPO type.
    bool hasConnectedWPO() const;
    Cable* getCable() const { return m_cable.cable(); }
    Cable* getWpoCable() const { return m_wpoCable.cable(); }

    Node* getConnectedNode() const { return m_connectedNode.get(); }
    // Stores a weak link to node; null clears it.
    void setConnectedNode(Node* node) { m_connectedNode.reset(node); }
    // Takes type when it is a link module type; the host is told to redraw the module in any case.
    void changeQnxType(const ComponentType& type);
    // The number of link modules a type stands for (catalogue field 116).
    static int getQnxQuantity(const ComponentType& type);
    // Lets go of every cable the module is connected to.
    void disconnectFromCables();

private:
    void deferReferences(DeserializationHelper* helper, const QString& node, const QString& cable,
                         const QString& wpoCable);

    bool carriesWpo() const { return getSymbol() == WPO_SYMBOL; }
    CableSlot* slotAt(ConnectorPosition position);

    ComponentLink<Node> m_connectedNode;
    CableSlot m_cable;
    CableSlot m_wpoCable;
    // Identifier of the neighbour a copy points at in its second pass.
    QString m_copyConnectedNode;
};

} // namespace Hardware
