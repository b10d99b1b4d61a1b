#pragma once

#include <components/tree/abstractcomponent.h>

#include <statusenum.h>

#include <QHash>
#include <QMap>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

namespace Hardware {

class IOPort;

// A component whose connection points are port subcomponents (modules, line elements, submodules): it
// keeps an index of its ports by port symbol and number. The index does not own the ports; they are owned
// as subcomponents. A port is indexed under at most one number of one owner, and a number holds at most
// one port; a port that is destroyed leaves the index by itself, so the index never holds a dead port.
class ComponentWithPorts : public AbstractComponent
{
public:
    using StatusId = ComponentsData::StatusEnum::StatusId;
    using PortsMap = QMap<quint16, IOPort*>;
    using PortsIndex = QHash<Symbol, PortsMap>;

    static const QString JSON_PORTS; // "ports"
    static const QString JSON_PORT;  // "port"
    // The first number of assignPorts that asks for automatic numbers (-2 as a signed 16-bit value).
    static constexpr quint16 AUTOMATIC_NUMBERS = 65534;
    // getPortNum of a port that is not indexed.
    static constexpr int NOT_INDEXED = -2;

    ComponentWithPorts(const Version& version, const QString& id, const ComponentType& type,
                       AbstractComponent* parent, const QString& name = QString());
    ComponentWithPorts(const Version& version, const QString& id, Part part, Symbol symbol,
                       AbstractComponent* parent, const QString& name = QString());
    // First pass of a copy: the index of the copy holds the copies of the indexed ports.
    ComponentWithPorts(const ComponentWithPorts& other, ComponentModeHelper* helper,
                       AbstractComponent* newParent);
    ~ComponentWithPorts() override;

    // ---- Overrides of the component operations ----
    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    void createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy) override;
    // The accessories chosen in mode 8448, property 20.
    QVector<Symbol> getAccessoriesChecked() const override;
    QStringList getAccessoriesCheckedTxtList() const override;
    // int32 number of symbols; per symbol int32 symbol, int32 number of ports, per port int16 number and
    // the port's design identifier.
    void serialize(QDataStream& out) const override;
    void deserialize(QDataStream& in, const Version& version) override;
    // "ports": [{symbol, "port", "kvId"}], symbols in index order, numbers ascending.
    void convertToJson(QJsonObject& obj) const override;
    void parseFromJson(const QJsonObject& obj, const Version& version,
                       DeserializationHelper* helper) override;
    // A port that leaves is unindexed, whatever number it is indexed under.
    void cleanUpBeforeDeleteSubcomponent(AbstractComponent* child) override;
    // Indexes the ports the "ports" array named, once every component of the project exists.
    bool resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config) override;

    // ---- Operations added by this class, in their fixed order ----
    // For each of symbols that is indexed, its ports in ascending number order that are in use and, unless
    // status is ANY, whose port status is status.
    virtual QVector<IOPort*> getPorts(const QVector<Symbol>& symbols, StatusId status) const;
    // The port symbols the panel configuration is given (by default all indexed symbols).
    virtual QVector<Symbol> getPortsTypesForQtHalmar() const;
    virtual bool hasPorts() const;
    // Runs after a port of this component took a new number (line elements adjust their port usage).
    virtual void setK9900PortsUsage();

    // ---- Port index ----
    // Indexes port under number. The port leaves any other entry first (of this or another owner). Refused
    // (false, warning) for a null port and for a number that another port holds.
    bool insertPort(Symbol symbol, quint16 number, IOPort* port);
    // Drops the entry of number; false only when the symbol has no entries.
    bool removePort(Symbol symbol, quint16 number);
    // Drops the entry that holds port, whatever its symbol and number; false when it has none.
    bool removePort(const IOPort* port);
    int countPorts(Symbol symbol) const;
    // The highest number indexed for symbol, 0 when none.
    int highestPortNumber(Symbol symbol) const;
    // The indexed port of number; without one and with assign, assignPort(symbol, number, systemConfig).
    IOPort* getPort(Symbol symbol, quint16 number, bool assign, SystemConfig* systemConfig);
    IOPort* getPort(Symbol symbol, quint16 number) const;
    // The port subcomponents of symbol without a number, in the order they were added.
    IOPort* getNotAssignedPort(Symbol symbol) const;
    QVector<IOPort*> getNotAssignedPorts(Symbol symbol) const;
    // Gives the first port without a number the number; null when every port has one or the number is
    // refused.
    IOPort* assignPort(Symbol symbol, quint16 number, SystemConfig* systemConfig);
    // Numbers every port of symbol without a number: from first upwards, or automatically when first is
    // AUTOMATIC_NUMBERS.
    void assignPorts(Symbol symbol, SystemConfig* systemConfig, quint16 first);
    // The number port is indexed under, NOT_INDEXED when it is not indexed under symbol.
    int getPortNum(Symbol symbol, const IOPort* port) const;
    // The design identifier of the indexed port, ComponentId::NO_ID when there is none.
    QString getPortId(Symbol symbol, quint16 number) const;
    IOPort* getPortByLogicalNumber(Symbol symbol, int logicalNumber) const;
    const PortsIndex& getPorts() const { return m_ports; }
    const PortsIndex& getPortsMap() const { return m_ports; }
    // The indexed symbols, ascending.
    QVector<Symbol> getPortsTypes() const;
    // The ports of one symbol filtered by status as getPorts does (the in-use flag is not looked at).
    PortsMap getPortsOfType(Symbol symbol, StatusId status) const;
    // The component modes of the indexed ports of symbols, for the host's editors.
    QVector<QSharedPointer<ComponentMode>> getPortsModes(const QVector<Symbol>& symbols) const;

    // Gives an element its sounder output port (number 1) and takes over the sound group of its WZ output.
    void addDefaultADOutput();

private:
    friend class IOPort;

    struct Place
    {
        Symbol symbol;
        quint16 number;
    };

    // Enters port without checks; the port must not be indexed anywhere.
    void indexPort(Symbol symbol, quint16 number, IOPort* port);
    // The place of port in this index; false when it is not indexed here.
    bool placeOf(const IOPort* port, Place* place) const;
    void clearIndex();
    // The port a record names by id for the index under number: a port below this component, under a
    // number a port can carry, and (with checkOwner, once the tree is linked) one this component owns;
    // null, with a warning, otherwise.
    IOPort* portForRecord(const QString& id, int number, bool checkOwner) const;

    PortsIndex m_ports;
    QHash<const IOPort*, Place> m_places;
};

} // namespace Hardware
