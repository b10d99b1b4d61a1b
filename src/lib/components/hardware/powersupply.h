#pragma once

#include "cableslot.h"
#include <components/tree/abstractcomponent.h>

namespace Hardware {

// The power supply unit of a node. It carries a logical number, kept in its position at location 34
// unless it holds a power-supply module with a battery charger, which then carries the number for it. It
// feeds the node's equipment through the cable on its connector 5, and remembers whether the user chose
// its type and its batteries by hand, so that automatic sizing leaves those choices alone.
//
// The cable is not owned. A destroyed cable reads as none; a destroyed supply leaves its cable.
class PowerSupply : public AbstractComponent
{
public:
    static constexpr Part PART = ComponentsData::Parts::PowerSupply;
    static const Version RECORD_VERSION;        // 1.2
    static const Version TYPE_FLAG_SINCE;       // 1.1
    static const Version BATTERY_FLAG_SINCE;    // 1.2
    static const QString JSON_CABLE_ID;         // "cableId"
    static const QString JSON_SET_BY_USER;      // "typeSetByUser"
    static const QString JSON_BATT_SET_BY_USER; // "battSetByUser"
    // The position location that holds the logical number.
    static constexpr Location NUMBER_LOCATION = ComponentsData::Locations::PowerSupplyNumber;
    // The power-supply module with a battery charger, which carries the supply's number when present.
    static constexpr Part NUMBERING_MODULE_PART = ComponentsData::Parts::PowerModule;
    static constexpr Symbol NUMBERING_MODULE_SYMBOL = ComponentsData::Symbols::PowerModule::Qvy;

    PowerSupply(const QString& id, Symbol symbol, AbstractComponent* parent);
    // First pass of a copy: flags and number; the cable is left to createMementoSecondStep.
    PowerSupply(const PowerSupply& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~PowerSupply() override;

    // "PowerSupply".
    static QString getDefaultName();

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    QString getExComponentName() const override;
    // The number of the numbering module when the supply holds one; otherwise location 34 as a number,
    // -1 when it is missing or not a number.
    int getLogicalNumber() const override;
    // Handed to the numbering module when the supply holds one. Otherwise, with a registry (the given one
    // or the supply's own): a wish below 1 asks for the first free number, a wish another supply holds
    // for the next free one from the wish. The supply then leaves its old entry, is registered under the
    // result, and location 34 takes it. When no number is free the supply keeps its number (logged).
    void setLogicalNumber(int number, SystemConfig* systemConfig) override;

    QList<Cable*> getCables() const override;
    QVector<ConnectorPosition> getFreeConnectorsPosition() const override;
    ConnectorPosition getConnectorPosition(const Cable* cable) const override;
    // Only position 5 takes a cable; a cable that stood there lets go of the supply.
    void connectCable(Cable* cable, ConnectorPosition position) override;
    void disconnectCable(const Cable* cable) override;
    Cable* getCable() const { return m_cable.cable(); }

    bool isTypeSetByUser() const { return m_typeSetByUser; }
    void userSetType(bool set) { m_typeSetByUser = set; }
    bool isBattSetByUser() const { return m_battSetByUser; }
    void userSetBatt(bool set) { m_battSetByUser = set; }

    // The types of the catalogue's similar-types field of type (interchangeable supplies).
    QList<ComponentType> getSimilarComponentTypes(const ComponentType& type) const override;
    // A supply whose type the user chose keeps it (true). Otherwise as AbstractComponent: a similar type
    // with the given configuration or the first catalogue variant that fits; old type and configuration
    // restored on failure.
    bool changeComponentType(const ComponentType& newType,
                             const ComponentConfiguration* configuration) override;

    void serialize(QDataStream& out) const override;
    void deserialize(QDataStream& in, const Version& version) override;
    void convertToJson(QJsonObject& obj) const override;
    void parseFromJson(const QJsonObject& obj, const Version& version,
                       DeserializationHelper* helper) override;
    // The cable reference of a loaded supply: kept when the cable of its node leads to the supply,
    // dropped (logged) otherwise. Once the whole project exists the supply also registers again under its
    // stored number (or the next free one when another supply holds it).
    bool resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config) override;

private:
    // The numbering module somewhere below, or null.
    AbstractComponent* numberingModule() const;
    // Hands the cable reference read from a document to the project's load fix-up.
    void deferCableId(const QString& id, DeserializationHelper* helper);

    CableSlot m_cable;
    bool m_typeSetByUser = false;
    bool m_battSetByUser = false;
};

} // namespace Hardware
