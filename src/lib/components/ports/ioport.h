#pragma once

#include "portdescriptions.h"
#include <components/logic/detectionzoneinterface.h>
#include <components/tree/abstractcomponent.h>

#include <configurationmap.h>
#include <kvport.h>
#include <statusenum.h>

#include <QString>
#include <QVector>

namespace Hardware {

class ComponentWithPorts;
class DeserializationHelper;

// One connection point of a module or a line element (catalogue part 112): an input, an output, a
// universal input/output, a relay, a signal line, a sounder output or a detection line. It carries its
// catalogue symbol, a logical number among the ports of its symbol of its owner, its settings as its
// component mode (zone, number in zone, output group, function of a universal port) and its identifier in
// the panel configuration.
//
// The owner is the nearest ancestor that is a submodule (part 97); failing that a line element (part 176);
// failing that a module (part 96) or power module (part 129). The owner indexes the port under its number.
class IOPort : public AbstractComponent, public DetectionZoneInterface
{
public:
    using StatusId = ComponentsData::StatusEnum::StatusId;

    static constexpr Part PART = ComponentsData::Parts::Port;
    // The logical number of a port that has none; also the request for an automatic number.
    static constexpr int NO_NUMBER = -1;

    static const QString JSON_QTHALMAR_ID;          // "qtHalmarId"
    static const QString JSON_LOGICAL_NUMBER;       // "logicalNumber"
    static const QString JSON_WIRED_COMPS;          // "wiredComps"
    static const QString JSON_POSITION;             // "position"
    static const QString NO_USER_DESCRIPTION_FIELD; // "--- ! x ! ---", a marker text for the host

    // The text functions' answer for a symbol they do not know.
    static const QString UNKNOWN_PORT_TYPE;        // "??? port type ???"
    static const QString UNKNOWN_PORT_TYPE_PLURAL; // "--- ??? port type ??? ---"

    IOPort(const QString& id, Symbol symbol, AbstractComponent* parent);
    IOPort(const Version& version, const QString& id, Symbol symbol, AbstractComponent* parent);
    // First pass of a copy: keeps the logical number and the panel identifier; the copy is in use.
    IOPort(const IOPort& other, ComponentModeHelper* helper, AbstractComponent* newParent);
    ~IOPort() override;

    // ---- Overrides of the component operations ----
    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    void createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy) override;
    QString getExComponentName() const override { return PortDescriptions(*this).displayName(); }
    // Gives the port number n among the ports of its symbol of its owner: NO_NUMBER asks for the next
    // number after the highest the owner has indexed. A number another port of the owner holds, a number
    // below 1 and a number above 65535 are refused with a warning; the port keeps its number.
    void setLogicalNumber(int n, SystemConfig* systemConfig) override;
    int getLogicalNumber() const override { return m_logicalNumber; }
    Currents getInputCurrent(const QVector<CurrentType>& types) const override;
    using AbstractComponent::componentModeIsAvailable;
    QVector<ModeId> availableRelatedModeSettings(ModePropertyId property,
                                                 ModePropertyId relatedProperty) const override;
    QString getQtHalmarDefaultMessage(const QString& text) const override
    {
        return PortDescriptions(*this).panelDefaultMessage(text);
    }
    // int32 panel identifier, int32 logical number (read: 1.0 records start with the wired components).
    void serialize(QDataStream& out) const override;
    void deserialize(QDataStream& in, const Version& version) override;
    // "qtHalmarId", "logicalNumber".
    void convertToJson(QJsonObject& obj) const override;
    void parseFromJson(const QJsonObject& obj, const Version& version,
                       DeserializationHelper* helper) override;

    // ---- Operations added by this class, in their fixed order ----
    // The legacy value of the port (symbol and number).
    virtual int getKorvanValue() const;
    // The zone number of mode 18; -1 for no zone (and for a universal port that is not an input).
    int getDetectionZoneId() const override;
    // Joins zone through manager (0: leaves every zone) and stores it in mode 18; a universal port first
    // becomes an input. False, with nothing changed, when the manager or the mode refuses.
    bool setDetectionZoneId(DetectionZonesManager* manager, int zone) override;
    int getNbrInZone() const override;
    // Releases the number held in oldZone and takes nbr in zone. A number another member of zone holds is
    // refused (false) before anything is released; a universal port that is not an input refuses too.
    bool setNbrInZone(DetectionZonesManager* manager, int zone, int nbr, int oldZone) override;
    // Releases the port's number in zone and clears it in the mode.
    void removeNbrInZone(DetectionZone* zone) override;
    // Stores the number read from a project (the owner's index comes from the owner's record).
    virtual void updateSystemConfigAndLogicalNum(int n, SystemConfig* systemConfig);

    // ---- Identity ----
    // Part 112 with symbol; an indexed port moves to the index of the new symbol (same number when free,
    // else the next after the highest; the logical number follows the index number it had).
    void setPortSymbol(Symbol symbol);
    // The symbol of the system root above the port, ComponentType::NO_SYMBOL without one.
    Symbol getParentSystemSymbol() const;
    // The component that indexes this port by the ownership rule, null without one.
    ComponentWithPorts* getPortOwner() const;
    // The component a report names for component: a port's owner (else its parent), any other component
    // itself.
    static AbstractComponent* getReportParent(AbstractComponent* component);
    bool isInUse() const { return m_inUse; }
    void setInUse(bool inUse) { m_inUse = inUse; }
    int getQtHalmarId() const { return m_qtHalmarId; }
    void setQtHalmarId(int id) { m_qtHalmarId = id; }
    ComponentsData::KvPort toKvPort() const;

    // ---- Settings ----
    // The status the catalogue records for the chosen property of mode (0: the main setting).
    StatusId getPortStatus(ModeId mode) const;
    // The zone number of mode 18 without the universal-port test.
    int getInputDetectionZoneId() const;
    // The zone step of setDetectionZoneId for any port, and for a universal port.
    bool setInputDetectionZoneId(DetectionZonesManager* manager, int zone);
    bool setQRUPortDetectionZoneId(DetectionZonesManager* manager, int zone);
    // The output group of the port; def when the setting is missing or not a number.
    // The default to ask getGroupNumber for when any group setting should answer: it lies outside the
    // groups 1 .. 65534, so an output without one reads as undeclared.
    static constexpr unsigned short NO_GROUP_ASKED = 65535;
    int getGroupNumber(unsigned short def) const;
    // The group of a WZ output (4269): the sounder port's when the output drives the sounder, -1 when
    // there is no sounder port.
    int getGroupNumberFromWZ_AD(bool* ok) const;
    bool modifyGroupNumber(unsigned short group);

    // ---- Texts: composed by PortDescriptions ----
    static QString getPortTypeName(Symbol symbol, int n) { return PortDescriptions::typeName(symbol, n); }
    static QString getPortsTypeNamePlural(Symbol symbol) { return PortDescriptions::typeNamePlural(symbol); }
    QString getPortTypeDescription() const { return PortDescriptions(*this).typeDescription(); }
    QString getQtHalmarTypeName(Symbol ownerSymbol, int n) const
    {
        return PortDescriptions(*this).panelTypeName(ownerSymbol, n);
    }
    QString shortOutputPortDescription(bool withUserDescription) const
    {
        return PortDescriptions(*this).shortOutputDescription(withUserDescription);
    }
    QString outputPortDescription(bool withUserDescription) const
    {
        return PortDescriptions(*this).outputDescription(withUserDescription);
    }
    QString shortInputPortDescription(bool withUserDescription) const
    {
        return PortDescriptions(*this).shortInputDescription(withUserDescription);
    }
    QString inputPortDescription(bool withUserDescription) const
    {
        return PortDescriptions(*this).inputDescription(withUserDescription);
    }
    QString shortLinePortDescription(bool withUserDescription) const
    {
        return PortDescriptions(*this).shortLinePortDescription(withUserDescription);
    }
    QString titleShortPortDescription() const { return PortDescriptions(*this).titleShortDescription(); }
    QString qru30PortDescription(Symbol symbol, const QString& text) const
    {
        return PortDescriptions(*this).qru30Description(symbol, text);
    }
    QString getPortPathDescription(Part upTo) const { return PortDescriptions(*this).pathDescription(upTo); }
    QString getFingerprint() const { return PortDescriptions(*this).fingerprint(); }

    // ---- Tree ----
    void removeComponentFromConfiguration(AbstractComponent* component);

    // ---- Panel configuration take-over ----
    // The port's panel identifier and description from info; info's panel output id is recorded in map.
    void populateCommonOutputPortParams(const ComponentsData::ConfigurationMap::OutputPortInfo& info,
                                        ComponentsData::ConfigurationMap* map);
    // The common step, then mode set from info's mode value.
    bool populateOutputPortParams(ModeId mode, const ComponentsData::ConfigurationMap::OutputPortInfo& info,
                                  ComponentsData::ConfigurationMap* map);
    // The messages of details 774 and 775 and mode with details 768 to 773 from info.
    bool populateInputPortParams(ModeId mode, const ComponentsData::ConfigurationMap::InputPortInfo& info,
                                 ComponentsData::ConfigurationMap* map);

protected:
    // Stores the number without touching the owner's index (line ports, whose number is the line number).
    void storeLogicalNumber(int n) { m_logicalNumber = n; }

private:
    friend class ComponentWithPorts;

    // The zone detail of mode 18 (776 zone, 777 number in zone) as getDetectionZoneId describes it.
    int zoneDetail(ModePropDetailId detail) const;

    int m_logicalNumber = NO_NUMBER;
    int m_qtHalmarId = 0;
    bool m_inUse = true;
    // The owner whose index holds this port (null when none does); kept by the owner.
    ComponentWithPorts* m_indexedBy = nullptr;
};

} // namespace Hardware
