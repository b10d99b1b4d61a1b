#pragma once

#include <components/logic/detectionzoneinterface.h>
#include <components/ports/componentwithports.h>
#include <components/system/serialnumber.h>
#include <components/tree/componentlink.h>

#include <components/records/projecthelper.h>
#include <configurationmap.h>
#include <kvport.h>
#include <qthalmarport.h>

#include <QHash>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class QtHalmarIdController;

namespace ComponentsData {
class Zt7Tools;
} // namespace ComponentsData

namespace Hardware {

class DetectionZone;
class DetectionZonesManager;
class SubModule;

// One addressable device on a detection line (detector, call point, sounder, input/output element,
// extinguishing controller): the common base of the device classes. It carries its own ports, takes part
// in a detection zone, holds a serial number that is unique in its system and knows its neighbours on the
// line: one west component (the line port for the first element, else the previous element) and at most
// two east components (the continuation of the line and a branch). The line port places the elements and
// sets their links, position parameters and numbers through its LineTopology; the element keeps them and
// writes them.
//
// Neighbour links do not own their targets and read as null once a target is destroyed.
class LineElement : public ComponentWithPorts, public DetectionZoneInterface
{
public:
    using ConfigurationMap = ComponentsData::ConfigurationMap;
    using IOPortParamsMap = QHash<Symbol, QList<ConfigurationMap::LineElementIOPortParams>>;
    using WzPortsInfo = QHash<unsigned short, ConfigurationMap::WzPortInfo>;
    using SubmodulesTable = QMap<int, SubModule*>;

    static constexpr Part PART = ComponentsData::Parts::LineElement;
    static constexpr Part PORT_PART = ComponentsData::Parts::Port;
    static constexpr Part SUBMODULE_PART = ComponentsData::Parts::Submodule;
    static constexpr Symbol LINE_PORT_SYMBOL = ComponentsData::Symbols::Port::Ld;
    // A placeholder element of unknown type: its serial number has no device type.
    static constexpr Symbol UNKNOWN_SYMBOL = ComponentsData::Symbols::LineElement::Unknown;
    static constexpr int MAX_EAST_COMPONENTS = 2;

    // Position parameters used on a line.
    static constexpr Location LOCATION_POSITION = ComponentsData::Locations::Position;
    static constexpr Location LOCATION_PREVIOUS = ComponentsData::Locations::Previous;
    static constexpr Location LOCATION_NEXT = ComponentsData::Locations::Next;
    static constexpr Location LOCATION_LOOP = ComponentsData::Locations::Loop;
    static constexpr Location LOCATION_BRANCH = ComponentsData::Locations::Branch;
    static constexpr Location LOCATION_SUBMODULE_NUMBER = ComponentsData::Locations::SubmoduleNumber;
    static constexpr Location LOCATION_LINE_NUMBER = ComponentsData::Locations::LineNumber;
    // getEastComponents(LOCATION_ALL): every east component.
    static constexpr Location LOCATION_ALL = ComponentsData::Locations::All;

    // Mode settings of the element.
    static constexpr ModeId ZONE_MODE = ComponentsData::Modes::DetectionZone;
    static constexpr ModePropertyId ZONE_PROPERTY = ComponentsData::Properties::Zone;
    static constexpr ModeId NUMBER_IN_ZONE_MODE = ComponentsData::Modes::NumberInZone;
    static constexpr ModePropertyId NUMBER_IN_ZONE_PROPERTY = ComponentsData::Properties::NumberInZone;
    static constexpr ModeId COINCIDENCE_MODE = ComponentsData::Modes::CoincidenceGroup;
    static constexpr ModePropertyId COINCIDENCE_GROUP_A = ComponentsData::Properties::CoincidenceGroupA;
    static constexpr ModePropertyId COINCIDENCE_GROUP_B = ComponentsData::Properties::CoincidenceGroupB;
    static constexpr ModePropertyId COINCIDENCE_VALUE_PROPERTY = ComponentsData::Properties::IntValue;
    static constexpr ModeId ACCESSORIES_MODE = ComponentsData::Modes::Accessories;
    static constexpr ModePropertyId ACCESSORIES_PROPERTY = ComponentsData::Properties::Accessories;
    static constexpr ModeId LEGACY_ACCESSORIES_MODE = ComponentsData::Modes::LegacyAccessories;
    static constexpr ModePropertyId LEGACY_ACCESSORIES_PROPERTY = ComponentsData::Properties::On;
    static constexpr ModeId LINE_PROTOCOL_MODE = ComponentsData::Modes::LineProtocol;

    static const QString JSON_LE_LOGICAL_NUMBER; // "leLogicalNumber"
    static const QString JSON_WEST_COMP;         // "westComp"
    static const QString JSON_EAST_COMPS;        // "eastComps"
    static const QString JSON_USER_DESCRIPTION;  // "userDescription"

    LineElement(const Version& version, const QString& id, Symbol symbol, AbstractComponent* parent);
    // First pass of a copy: description, logical number and an own copy of the serial number; no links.
    LineElement(const LineElement& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~LineElement() override;

    static QString getDefaultName();

    // Output and input port symbols of line elements.
    static const QVector<Symbol>& getOutputPortTypes();
    static const QVector<Symbol>& getOutputPortPKTypes();
    static const QVector<Symbol>& getInputPortTypes();

    // ---- Overrides of the component operations ----
    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    // Links the copy to the copies of the source's neighbours within the copied system.
    void createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy) override;
    QString getExComponentName() const override;
    PriceListNames componentNamesForPriceList() const override;
    PriceListNames getComponentAccessoriesNamesForPriceList() const override;
    void setUserDescription(const QString& description) override;
    QString getUserDescription() const override;
    // Stores the number; the line port computes it.
    void setLogicalNumber(int number, SystemConfig* systemConfig) override;
    int getLogicalNumber() const override;
    QString toFingerprintSpecificValues() const override;
    void serialize(QDataStream& out) const override;
    void deserialize(QDataStream& in, const Version& version) override;
    void convertToJson(QJsonObject& obj) const override;
    void parseFromJson(const QJsonObject& obj, const Version& version,
                       DeserializationHelper* helper) override;
    QString toStringSpecificValues() const override;
    // Neighbour links (4, 5) read from a project, checked: a line element or the line port of the same
    // line, not this element, no cycle, one west link, at most two east links.
    bool resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config) override;

    // ---- Operations added by this class, in their fixed order ----
    // Moves the element to zone through manager (0: out of its zone); false when refused.
    bool setDetectionZoneId(DetectionZonesManager* manager, int zone) override;
    // -1 without a zone setting, 0 in no zone, else the zone number.
    int getDetectionZoneId() const override;
    void removeNbrInZone(DetectionZone* zone) override;
    int getNbrInZone() const override;
    bool setNbrInZone(DetectionZonesManager* manager, int zone, int nbr, int oldZone) override;
    // Sets the operating mode to property anchor + n; refused without an anchor.
    virtual bool setComponentMode(unsigned short n);
    using AbstractComponent::setComponentMode;
    // The documentation id of the operating mode's property, 0 when none.
    virtual int getModeId();
    virtual ModePropertyId getModePropertyAnchorId() const;
    virtual void setSpecificParams();
    void setK9900PortsUsage() override;
    virtual QVector<Symbol> getSubmodulesSymbols() const;
    // The port the panel numbers portNumber in family; null when it names none.
    virtual IOPort* getPortMappedFromQtHalmar(unsigned short portNumber,
                                              ComponentsData::ComponentFamily family);

    // ---- Topology links ----
    AbstractComponent* getWestComponent() const;
    void setWestComponent(AbstractComponent* component);
    // The live east components: all for LOCATION_ALL, else those that carry the position parameter.
    QVector<AbstractComponent*> getEastComponents(Location location = LOCATION_ALL) const;
    // False for null, for this element and when two are linked already.
    bool addEastComponent(AbstractComponent* component);
    // Drops the first link to component.
    void removeEastComponent(AbstractComponent* component);
    void clearEastComponents();
    int getMaxEastComponents() const { return m_maxEastComponents; }

    // ---- Line ----
    // The number of the line port above, else position parameter 36, else -1.
    int getLineNumber() const;
    // The protocol (mode 5 property) of the addressable line port above, -1 without one.
    int getLineProtocol() const;
    // The line port above; fills position for an element placed after this one.
    AbstractComponent* getParamsToAddNextElement(ComponentPosition* position) const;

    // ---- Texts ----
    QString getInfo(bool line, bool element, bool zone, const QString& prefix) const;
    QString getShortInfo() const;

    // ---- Serial number ----
    const SerialNumber& getSerialNumber() const { return *m_serialNumber; }
    QString serialNumberToString() const;
    bool hasDefaultSerialNumber() const;
    // Takes text as the serial number, unique in the system unless skipUniqueness. Ignored outside a
    // system. A number another element holds is refused (SerialNumberAlreadyExists).
    bool setSerialNumber(const QString& text, ExecutionStatus* status, bool force, bool skipUniqueness);
    bool setSerialNumber(const unsigned char* bytes, ExecutionStatus* status);
    bool setRawSerialNumber(const QString& text);
    // Serial numbers of wireless devices not placed yet: never registered in the system.
    void setSerialNumberForTempWireless(const QString& text);
    void setRawSerialNumberForTempWireless(const QString& text);
    QString getFirmwareVersion() const;

    // ---- Submodules ----
    // Empty text on success, else the error text.
    QString createSubmodule(Symbol symbol, int number, const QString& designId);
    QString deleteSubmodule(SubModule* submodule);
    SubModule* getSubmodule(Symbol symbol, int number) const;
    SubmodulesTable getSubmodulesTable(Symbol symbol) const;
    IOPort* getPort(const ComponentsData::KvPort& port) const;
    using ComponentWithPorts::getPort;

    // ---- Modes ----
    bool setCoincidenceGroup(ModePropertyId group);
    ModePropertyId getCoincidenceGroup() const;
    void updateComponentMode();

    // ---- Panel configuration ----
    QString getKorvanValue() const;
    void modifyComponentModeByKorvanValue(const ComponentsData::Zt7Tools& record);
    static int old_getComponentPositionFromKorvanValueXML(const QString& text);
    bool getWZPortsInfo(WzPortsInfo* out, ModePropertyId property, bool flag) const;
    // The element's WZ outputs (the ports of the WZ output group) by port number.
    PortsMap getWZPorts() const;
    // The property of a port's main setting, NO_PROPERTY when it has none.
    static ModePropertyId wzMainSetting(const IOPort& port);
    void populateIOPortsStructure(ProjectHelper::Data* data, IOPortParamsMap* out,
                                  QtHalmarIdController* idController, QHash<QtHalmarPort, int>* portIds);
    void appendIOPortsStructures(const ComponentWithPorts* owner, ProjectHelper::Data* data,
                                 IOPortParamsMap* out, QtHalmarIdController* idController,
                                 QHash<QtHalmarPort, int>* portIds);

    // ---- Records shared by the device classes ----
    void convertToJsonCommon(QJsonObject& obj) const;
    void parseFromJsonCommon(const QJsonObject& obj, const Version& version, DeserializationHelper* helper);
    void serializeCommon(QDataStream& out) const;
    void deserializeCommon(QDataStream& in, const Version& version);

private:
    using Link = ComponentLink<AbstractComponent>;

    // A component that may be linked to this element: another component of the same system, a line
    // element or a line port, not this element.
    bool acceptsNeighbour(const AbstractComponent* component, const char* what) const;
    // The component of the given design identifier within the system of this element.
    AbstractComponent* findInSystem(const QString& id) const;
    // The line port above (part 112), null when none.
    AbstractComponent* getLinePort() const;
    // Reads the zone-like value of a mode setting by the rules of getDetectionZoneId.
    int readPositiveSetting(ModeId mode, ModePropertyId property) const;
    SystemConfig* registryOf() const;
    void releaseSerialNumber();
    // Takes the serial number text of a record. A text that is no valid number is named in a warning with
    // the element, which then holds a placeholder, as a new element does: no number, never zeros.
    void readSerialNumber(const QString& text);

    int m_maxEastComponents = MAX_EAST_COMPONENTS;
    Link m_west;
    QVector<Link> m_east;
    QSharedPointer<SerialNumber> m_serialNumber;
    QString m_userDescription;
    int m_logicalNumber = 0;
    // Neighbours of the source of a copy, linked again by createMementoSecondStep.
    QString m_copyWest;
    QStringList m_copyEast;
};

} // namespace Hardware
