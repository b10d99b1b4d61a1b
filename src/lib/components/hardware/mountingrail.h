#pragma once

#include "cableslot.h"
#include "railslots.h"
#include <components/tree/abstractcomponent.h>

#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Hardware {

// A mounting rail of a cabinet (Part 80, or 81 for the short rail): it holds the node's modules in
// numbered slots. The slot count is the configuration's capacity less the components the configuration
// creates with the rail. A module that is installed takes the slot its position names at location 6, or
// the first free one.
class MountingRail : public AbstractComponent
{
public:
    static constexpr Part PART = ComponentsData::Parts::MountingRail;
    static constexpr Part SHORT_PART = ComponentsData::Parts::MountingRailShort;
    static constexpr Part MODULE_PART = ComponentsData::Parts::Module;

    static const QString JSON_LOCATION;   // "location"
    static const QString JSON_WEST_CABLE; // "westCableId"
    static const QString JSON_EAST_CABLE; // "eastCableId"
    static constexpr ConnectorPosition EAST_POSITION =
        ComponentsData::ConnectorPositionEnum::MOUNTING_RAIL_EAST;
    static constexpr ConnectorPosition WEST_POSITION =
        ComponentsData::ConnectorPositionEnum::MOUNTING_RAIL_WEST;

    // The Part follows the type of symbol (80 or 81).
    MountingRail(const QString& id, Symbol symbol, AbstractComponent* parent);
    // First pass of a copy: the copy remembers which module stood in which slot (second pass).
    MountingRail(const MountingRail& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~MountingRail() override;

    static QString getDefaultName();
    // The Part of a rail of symbol: that of the catalogue type, 80 when the catalogue has none.
    static Part partOf(Symbol symbol);

    // ---- Component operations ----
    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    void createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy) override;
    // Retypes the rail and lays its slots out anew: the modules keep their order and, where the new
    // layout has it, their slot. Refused (nothing changes) when the new layout has fewer slots than the
    // rail has modules.
    bool changeComponentType(const ComponentType& newType,
                             const ComponentConfiguration* configuration) override;
    // ---- Cable slots: the east cable at position 1, the west cable at position 2 ----
    // [east cable, west cable] as far as set.
    QList<Cable*> getCables() const override;
    // [2] when there is no west cable, then [1] when there is no east cable.
    QVector<ConnectorPosition> getFreeConnectorsPosition() const override;
    ConnectorPosition getConnectorPosition(const Cable* cable) const override;
    // A cable replacing another in its slot makes the former cable let go of the rail.
    void connectCable(Cable* cable, ConnectorPosition position) override;
    void disconnectCable(const Cable* cable) override;
    Cable* getWestCable() const { return m_westCable.cable(); }
    Cable* getEastCable() const { return m_eastCable.cable(); }
    // The slot choice (statuses 20, 22, 49 and 4); children that are no modules need no slot.
    bool prepareSubcomponentInstallation_Task(ExecutionStatus* status, AbstractComponent* child,
                                              const ComponentPosition& position) override;
    // A module that leaves the rail frees its slot.
    void cleanUpBeforeDeleteSubcomponent(AbstractComponent* child) override;
    // West and east cable identifiers, the count of occupied slots, then (int32 slot, identifier) for each.
    void serialize(QDataStream& out) const override;
    // Throws an ExecutionStatus (49) when slots are recorded for a rail that cannot be laid out.
    void deserialize(QDataStream& in, const Version& version) override;
    void convertToJson(QJsonObject& obj) const override;
    // A rail that cannot be laid out is read without its slot records (logged).
    void parseFromJson(const QJsonObject& obj, const Version& version,
                       DeserializationHelper* helper) override;
    bool resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config) override;

    // ---- Slots ----
    // Lays out one free slot per slot of the configuration when there are no slots yet. False when the
    // rail has no configuration and so cannot be laid out; slotLayoutError() tells why.
    bool defaultContent();
    // Status 49 with the note "<symbol text>: unable to set slot default configuration".
    ExecutionStatus slotLayoutError() const;
    // The number of slots the configuration gives (0 without one).
    int configuredSlotCount() const;
    int getSlotSize() const { return m_slots.size(); }
    int getFreeSlotSize() const { return m_slots.freeCount(); }
    QVector<AbstractComponent*> getSlotContent() const { return m_slots.content(); }
    AbstractComponent* getSlotContent(int slot) const { return m_slots.at(slot); }
    int getModulePosition(const AbstractComponent* module) const { return m_slots.indexOf(module); }
    QStringList getModulesPositions() const { return m_slots.identifiers(); }
    // Puts a module of the rail into slot. A module already standing there swaps places with it, so no
    // module loses its slot. False, and nothing changes, when module is not on the rail or slot is none
    // of its slots.
    bool moveModule(AbstractComponent* module, int slot) { return m_slots.move(module, slot); }
    // The line module symbol the rail calls for: that of the line module standing on the rail, else the
    // one its configuration creates with it; 0 when neither names one.
    Symbol finalQHEType() const;

private:
    void deferCables(DeserializationHelper* helper, const QString& west, const QString& east);
    void deferSlots(DeserializationHelper* helper, const QVector<QVariantList>& entries);

    RailSlots m_slots;
    CableSlot m_westCable;
    CableSlot m_eastCable;
};

} // namespace Hardware
