#pragma once

#include "abstractmanager.h"
#include "languagesetmode.h"
#include "numberregistry.h"
#include "portlinks.h"
#include "portqueries.h"
#include "systembusconfiguration.h"
#include "systemsection.h"
#include "systemtimers.h"
#include <components/hardware/nodeproperties.h>

#include <cataloguenumbers.h>
#include <componenttype.h>
#include <statusenum.h>
#include <textconverter.h>
#include <version.h>

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMultiHash>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWeakPointer>

class QDataStream;
class QFileInfo;
class QtHalmarConfig;
class QtHalmarIdController;
class QtHalmZt7Chunk;

namespace Hardware {

class AbstractComponent;
class DLPort;
class IOPort;
class Module;

// The registry of one fire alarm system: the components that carry logical numbers (nodes, power
// supplies, operator panels, modules per module symbol, addressable and conventional detection lines),
// the serial numbers of line elements and the links between input and output ports (kept by its
// PortLinks), with free-number rules within the system's limits, and the queries for the system's ports
// (PortQueries over this registry); and the project settings: bus configuration, battery run time,
// default node properties, system timers, project language with the factory names of logical elements
// and the panel code page, free key/value settings, the panel identifier controller and the legacy
// configurator chunk.
//
// The registry owns none of the components it lists; entries of components that are gone read as empty
// (see NumberRegistry). It writes its own JSON object into the project document; the tables are not
// written, the components register themselves again when a project is read.
class SystemConfig : public Version, public AbstractManager, public SystemSection
{
public:
    using Symbol = ComponentsData::ComponentType::Symbol;
    using Part = ComponentsData::ComponentType::Part;
    using Timer = SystemTimers::Timer;
    using TimerStatus = SystemTimers::TimerStatus;
    using ModulesMap = QMap<Symbol, QMap<int, AbstractComponent*>>;

    static const QString JSON_SYSTEM_CONFIG;     // "systemConfig"
    static const QString JSON_BUS_CONFIGURATION; // "busConfiguration"
    static const QString JSON_DEFAULT_NODE_PROP; // "defaultNodeProperties"
    static const QString JSON_BATT_RUNTIME;      // "batteryRuntime"
    static const QString JSON_ZT7_IDS;           // "zt7Ids"
    static const QString JSON_REMAINING_CONFIG;  // "remainingConfig"
    static const QString HARDWARE_ID;            // "HID"
    static const QString LANG;                   // "LANG"
    static const QString ZT7_CHUNK;              // "ZT7_CHUNK"
    static const char* const RING;               // "Ring"
    static const char* const MAGISTRALA;         // "Magistrala"
    static const char* const USTAWIENIA_MAGISTRALI;
    static constexpr int FACTORY_CONTEXT_ID = -1;
    static constexpr int FACTORY_K8800_EXTRA_ALARM_VARIANT_ID = -2;
    static constexpr int MAX_NODE_NUMBER = 99;
    static constexpr unsigned short DEFAULT_BATTERY_RUNTIME = 72;
    // Binary record markers.
    static constexpr quint16 START_MARKER = 0xC0F1;
    static constexpr quint16 END_MARKER = 0xC0F2;

    // A registry with the defaults; the timers come from config when given (all of them when
    // withAllTimers), else from the built-in defaults.
    SystemConfig(FireAlarmSystem* system, const QtHalmarConfig* config, bool withAllTimers);
    // The copy of other for the copied system: settings, timers, texts and identifiers are copied; each
    // table entry is replaced by the copy of its component inside system's tree, and entries without one
    // are left out.
    SystemConfig(const SystemConfig& other, FireAlarmSystem* system);
    ~SystemConfig() override;
    SystemConfig& operator=(const SystemConfig&) = delete;

    // The copy for system (a legacy chunk first gets a file name).
    SystemConfig* createMemento(FireAlarmSystem* system) const;

    // Merges other into this registry: lines, port links, modules, nodes, operator panels, serial
    // numbers. Only numbers (serial numbers, ports) absent here are added, and only for components found
    // under the same identifier in this system's tree. In a K8800 system only operator panels and serial
    // numbers are merged.
    void join(const SystemConfig* other);
    void joinDetectionLines(const SystemConfig* other);
    void joinIOConnections(const SystemConfig* other);
    void joinModules(const SystemConfig* other);
    void joinNodes(const SystemConfig* other);
    void joinOperatorPanels(const SystemConfig* other);
    void joinSN(const SystemConfig* other);

    // ---- Nodes (numbers 1 .. 99) ----
    bool setNode(int number, AbstractComponent* node);
    bool removeNode(int number, const AbstractComponent* node);
    AbstractComponent* getNode(int number) const { return m_nodes.value(number); }
    QMap<int, AbstractComponent*> getNodesTable() const { return m_nodes.entries(); }
    // The registered nodes by number; with includeUnregistered followed by the nodes of the system's tree
    // that hold no number, by identifier.
    QList<AbstractComponent*> getNodesList(bool includeUnregistered) const;
    // -1 when none is free.
    int getFreeNodeNumber(int preferred) const;
    QVector<int> getAllFreeNodeNumbers() const;

    // ---- Operator panels (numbers 1 .. system constant 17) ----
    bool setOperatorPanel(int number, AbstractComponent* panel);
    bool removeOperatorPanel(int number, const AbstractComponent* panel);
    QMap<int, AbstractComponent*> getOperatorPanelMap() const { return m_operatorPanels.entries(); }
    QList<AbstractComponent*> getOperatorPanelList() const { return m_operatorPanels.components(); }
    int getOperatorPanelTableSize() const { return m_operatorPanels.size(); }
    int getFreeOperatorPanelNumber(int preferred) const;
    QVector<int> getAllFreeOperatorPanelNumbers() const;

    // ---- Addressable detection lines (numbers 1 .. system constant 15) ----
    // Number 0 enters nothing and succeeds.
    bool setDetectionLine(int number, AbstractComponent* line);
    bool removeDetectionLine(int number, const AbstractComponent* line);
    AbstractComponent* getDetectionLine(int number) const { return m_detectionLines.value(number); }
    int getDetectionLineNumber(const AbstractComponent* line) const
    {
        return m_detectionLines.numberOf(line);
    }
    QMap<int, AbstractComponent*> getAllDetectionLines() const { return m_detectionLines.entries(); }
    // 0 when none is free.
    int getFreeDetectionLineNumber(int preferred) const;
    QVector<int> getAllFreeDetectionLineNumbers() const;

    // ---- Conventional detection lines (numbers 1 .. system constant 16) ----
    bool setConventionalDetectionLine(int number, AbstractComponent* line);
    bool removeConventionalDetectionLine(int number, const AbstractComponent* line);
    AbstractComponent* getConventionalDetectionLine(int number) const
    {
        return m_conventionalLines.value(number);
    }
    int getConventionalDetectionLineNumber(const AbstractComponent* line) const
    {
        return m_conventionalLines.numberOf(line);
    }
    QMap<int, AbstractComponent*> getAllConventionalDetectionLines() const
    {
        return m_conventionalLines.entries();
    }
    int getFreeConventionalDetectionLineNumber() const;
    QVector<int> getAllFreeConventionalDetectionLineNumbers() const;

    // ---- Modules, one numbering per module symbol (numbers 1 .. getModuleMaxConst) ----
    bool setModule(Symbol symbol, int number, AbstractComponent* module);
    bool removeModule(Symbol symbol, int number, const AbstractComponent* module);
    AbstractComponent* getModule(Symbol symbol, int number) const;
    QMap<int, AbstractComponent*> getModuleTable(Symbol symbol) const;
    int getModuleTableSize(Symbol symbol) const;
    QList<AbstractComponent*> getModuleList(Symbol symbol) const;
    QList<Symbol> getModulesTypes() const;
    // Symbol -> number -> module, both ascending.
    ModulesMap getModulesMap() const;
    // Every module table by Symbol: the same as getModulesMap.
    ModulesMap getModulesTable() const { return getModulesMap(); }
    int getFreeModuleNumber(Symbol symbol, int preferred) const;
    QVector<int> getAllFreeModuleNumbers(Symbol symbol) const;
    // 1 for the single-instance module symbols, else the panel's limit of the symbol.
    int getModuleMaxConst(Symbol symbol) const;

    // ---- Power supplies, one numbering for all symbols ----
    bool setPowerSupply(int number, AbstractComponent* supply);
    bool removePowerSupply(int number, const AbstractComponent* supply);
    AbstractComponent* getPowerSupply(int number) const { return m_powerSupplies.value(number); }
    int getFreePowerSupplyNumber(Symbol symbol) const;
    // The first free number from preferred (a wish below 1 counts as 1) up to the limit of symbol, else
    // the first free from 1; -1 when none is free.
    int getFreePowerSupplyNumber(Symbol symbol, int preferred) const;
    // The number supply is registered under, 0 when none.
    int getPowerSupplyNumber(const AbstractComponent* supply) const
    {
        return m_powerSupplies.numberOf(supply);
    }

    // Drops component from every table (its destructor or its removal from the tree).
    void unregisterComponent(const AbstractComponent* component);

    // ---- Serial numbers of line elements ----
    // An existing entry of the same serial number is replaced.
    void appendSerialNumber(const QString& serial, AbstractComponent* element);
    void replaceSerialNumber(AbstractComponent* element, const QString& newSerial, const QString& oldSerial);
    void removeSerialNumber(const QString& serial);
    // Drops the entry of serial only when element holds it.
    void removeSerialNumber(const QString& serial, const AbstractComponent* element);
    // The live entries.
    QHash<QString, AbstractComponent*> getAllSerialNumbers() const;
    AbstractComponent* getLineElementForSerialNumber(const QString& serial) const;
    // Those of serials that are registered, in the given order.
    QStringList checkForDuplicateSerialNumbers(const QStringList& serials) const;

    // ---- Port queries: PortQueries over this registry ----
    using PortsQsp = PortQueries::PortsQsp;
    using StatusId = PortQueries::StatusId;
    // The input (output) ports of the registered modules, supervision modules and line elements.
    void getInputPorts(PortsQsp* result, StatusId status, bool sort, bool onlyInputUniversals) const
    {
        PortQueries(*this).inputPorts(result, status, sort, onlyInputUniversals);
    }
    void getOutputPorts(PortsQsp* result, StatusId status, bool sort, bool onlyOutputUniversals) const
    {
        PortQueries(*this).outputPorts(result, status, sort, onlyOutputUniversals);
    }
    PortsQsp getAllPossibleInputPorts(StatusId status) const
    {
        return PortQueries(*this).allInputPorts(status);
    }
    PortsQsp getAllPossibleOutputPorts(StatusId status) const
    {
        return PortQueries(*this).allOutputPorts(status);
    }
    static PortsQsp getQRUUniPorts(const Module* module, StatusId status, bool onlyDirection, bool input)
    {
        return PortQueries::universalPorts(module, status, onlyDirection, input);
    }
    void getLineElementsPorts(PortsQsp* result, const QVector<Symbol>& portSymbols, StatusId status,
                              const QVector<Symbol>& elementSymbols) const
    {
        PortQueries(*this).lineElementsPorts(result, portSymbols, status, elementSymbols);
    }
    PortsQsp getLineElementsInputPorts(const QVector<Symbol>& elementSymbols) const
    {
        return PortQueries(*this).lineElementsInputPorts(elementSymbols);
    }
    PortsQsp getLineElementsOutputPorts(const QVector<Symbol>& elementSymbols) const
    {
        return PortQueries(*this).lineElementsOutputPorts(elementSymbols);
    }
    PortsQsp getActiveInputPortsWithDetectionZone() const
    {
        return PortQueries(*this).activeInputPortsWithDetectionZone();
    }
    // Port counts of one module or one line.
    static int getModuleInputPorts(const Module* module) { return PortQueries::moduleInputPortCount(module); }
    static int getModuleOutputPorts(const Module* module, Symbol symbol)
    {
        return PortQueries::moduleOutputPortCount(module, symbol);
    }
    static int getDLPInputPorts(const DLPort* line) { return PortQueries::lineInputPortCount(line); }
    static int getDLPOutputPortsPK(const DLPort* line) { return PortQueries::linePKOutputPortCount(line); }

    // ---- Links between output and input ports: kept by the registry's PortLinks ----
    // Links input to output (an earlier link of input is dropped); the middle port is not used.
    void addOutputPortToConnectedPortsList(AbstractComponent* output, AbstractComponent* unused,
                                           AbstractComponent* input)
    {
        Q_UNUSED(unused)
        m_portLinks.link(output, input);
    }
    // Drops every link of port, as output and as input.
    void removeIOPortFromConnectedPortsList(const AbstractComponent* port) { m_portLinks.unlink(port); }
    void removeIOPortFromConnectedPortsList(const AbstractComponent* output, const AbstractComponent* input)
    {
        m_portLinks.unlink(output, input);
    }
    // The ports of component that take part in a link (that are outputs with linked inputs).
    QVector<IOPort*> hasConnectedPorts(AbstractComponent* component, bool inUseOnly) const
    {
        return m_portLinks.linkedPorts(component, inUseOnly);
    }
    QVector<IOPort*> hasOutputsConnectedToInputs(AbstractComponent* component, bool inUseOnly) const
    {
        return m_portLinks.outputsWithLinkedInputs(component, inUseOnly);
    }
    // Descriptions of the links: of the ports of component, of the given ports.
    QString getInfoAboutIOPortsConnections(AbstractComponent* component) const
    {
        return m_portLinks.describeLinksOf(component);
    }
    QString getConnectedPortsInfo(const QVector<IOPort*>& ports) const
    {
        return m_portLinks.describeLinks(ports);
    }
    // Output -> its inputs; input -> its output.
    const QMultiHash<AbstractComponent*, AbstractComponent*>& getIoConnections() const
    {
        return m_portLinks.connections();
    }
    const QHash<AbstractComponent*, AbstractComponent*>& getAllConnectedOutputs() const
    {
        return m_portLinks.connectedOutputs();
    }
    // Brings the links in line with the ports as they stand: links of ports that are gone, or that are no
    // longer in this system's tree under their identifiers, are dropped.
    void updateInputPortsConnectedToOutput()
    {
        m_portLinks.keepLinksWithin([this](AbstractComponent* port) { return findInSystem(port); });
    }

    // ---- Settings ----
    // A configuration other than ring or bus is refused (false, unchanged).
    bool setBusConfiguration(SystemBusConfiguration configuration);
    SystemBusConfiguration getBusConfiguration() const { return m_busConfiguration; }
    static QMap<int, QString> getSystemBusList();
    // A run time of 0 is refused (false, unchanged).
    bool setBatteryRuntime(unsigned short hours);
    unsigned short getBatteryRuntime() const { return m_batteryRuntime; }
    void setHardwareId(const QString& id) { setAdditionalInfo(HARDWARE_ID, id); }
    QString getHardwareId() const { return getAdditionalInfo(HARDWARE_ID); }
    void setAdditionalInfo(const QString& key, const QString& value) { m_additionalInfo.insert(key, value); }
    QString getAdditionalInfo(const QString& key) const { return m_additionalInfo.value(key); }
    void removeAdditionalInfo(const QString& key) { m_additionalInfo.remove(key); }
    const QHash<QString, QString>& getAllAdditionalInfo() const { return m_additionalInfo; }
    // The node properties of new nodes, as their JSON object.
    const NodeProperties& getDefaultNodeProperties() const { return m_defaultNodeProperties; }
    void setDefaultNodeProperties(const NodeProperties& properties) { m_defaultNodeProperties = properties; }

    // ---- Timers ----
    void setTimer(Timer timer, unsigned short time, TimerStatus status);
    void setTimerTime(Timer timer, unsigned short time);
    void setTimerStatus(Timer timer, TimerStatus status);
    static QString getTimerName(Timer timer) { return SystemTimers::getName(timer); }
    SystemTimers::TimerData getTimerData(Timer timer) const;
    QMap<Timer, SystemTimers::TimerData> getAllTimers() const;

    QtHalmarIdController* getQtHalmarIdControler() const { return m_idController.data(); }
    const TextConverter& textConverter() const { return m_textConverter; }

    // ---- Legacy configurator chunk, kept beside the project file ----
    QSharedPointer<QtHalmZt7Chunk> getZt7Chunk() const { return m_zt7Chunk; }
    void setZt7Chunk(const QSharedPointer<QtHalmZt7Chunk>& chunk) { m_zt7Chunk = chunk; }
    // The name of the chunk's file beside projectFile: the project file's name with ".zt7" added. A save
    // writes the chunk under this name, never under the name a project read names (that could be any file
    // of the directory the project is saved into).
    static QString zt7ChunkFileName(const QFileInfo& projectFile);
    // Loads the chunk named by "ZT7_CHUNK" from the directory of projectFile. A refused name or a failed
    // load leaves no chunk and drops the name, with a warning: a project saved after that names no chunk.
    void loadZt7Chunk(const QFileInfo& projectFile);
    // Saves the chunk (when there is one) beside projectFile under zt7ChunkFileName(projectFile) and stores
    // that name. Project documents write the chunk themselves, once the project file is written.
    void saveZt7Chunk(const QFileInfo& projectFile);

    // ---- Language ----
    // Sets the project language (a locale name such as "pl_PL") with a mode (LanguageSetMode, optionally
    // with LanguageForced): loads the factory names of logical elements in that language and selects the
    // panel code page. An empty name applies the stored language (en_US when none or an unusable one is
    // stored). Names that are not plain locale names are refused. False when nothing changed.
    bool setLanguage(const QString& localeName, int mode);
    // The stored locale name and mode; empty and 0 when none is stored.
    QPair<QString, LanguageSetMode> getLanguageInfo() const;
    bool isLanguageSetBy(const QVector<LanguageSetMode>& modes) const;

    // The factory name of a logical element in the project language; empty when there is none.
    QString getFactoryTranslation(Part part, int id) const;
    QString getFactoryOutputsGroupTranslation(int id) const
    {
        return getFactoryTranslation(ComponentsData::Parts::OutputsGroup, id);
    }
    QString getFactoryCriterionTranslation(int id) const
    {
        return getFactoryTranslation(ComponentsData::Parts::Criterion, id);
    }
    QString getFactoryAlarmVariantTranslation(int id) const
    {
        return getFactoryTranslation(ComponentsData::Parts::AlarmVariant, id);
    }
    QString getFactoryK8800ExtraAlarmVariantTranslation() const
    {
        return getFactoryTranslation(ComponentsData::Parts::AlarmVariant,
                                     FACTORY_K8800_EXTRA_ALARM_VARIANT_ID);
    }

    void setSystemParamsAfterRead() {}

    // A dump for the log.
    QString toString() const;

    // Writes the object "systemConfig" into obj.
    void toJson(QJsonObject& obj) const;
    // Reads the object "systemConfig" of obj (a missing object keeps everything but the language as it is;
    // the stored language, or en_US, is applied either way). Values out of range are replaced by the
    // defaults with a warning.
    void fromJson(const QJsonObject& obj);

    // Binary record: marker 0xC0F1, the JSON object as compact UTF-8 text, marker 0xC0F2. A wrong marker
    // or a text that is no JSON object throws an ExecutionStatus (InvalidStartDescriptor,
    // InvalidEndDescriptor or FileReadError).
    void serialize(QDataStream& out) const;
    void deserialize(QDataStream& in);

    // ---- Section of the system ----
    // The registry of a system is made by its family (FireAlarmSystem::createSystemConfig); as a section
    // it is copied, written and read. Joining registries is left to the join operations above.
    SystemSection* copySection(FireAlarmSystem* target) const override { return createMemento(target); }
    void writeJson(QJsonObject& obj) const override { toJson(obj); }
    void readJson(const QJsonObject& obj, DeserializationHelper* helper) override
    {
        Q_UNUSED(helper)
        fromJson(obj);
    }
    void writeStream(QDataStream& out) const override { serialize(out); }
    void readStream(QDataStream& in) override { deserialize(in); }
    void afterRead() override { setSystemParamsAfterRead(); }

private:
    int systemConst(int constant) const;
    int family() const;
    bool isK8800() const { return family() == ComponentsData::Families::K8800; }
    // The component of this system's tree with the identifier of component, or null.
    AbstractComponent* findInSystem(const AbstractComponent* component) const;
    AbstractComponent* findCopy(const AbstractComponent* component) const;
    // Returns -1 (or noneValue) for 0.
    static int orNone(int number, int noneValue) { return number == 0 ? noneValue : number; }

    struct SerialEntry
    {
        AbstractComponent* element = nullptr;
        QWeakPointer<AbstractComponent> alive;
        bool tracked = false;
    };
    static SerialEntry makeSerialEntry(AbstractComponent* element);
    static bool isLive(const SerialEntry& entry) { return !entry.tracked || !entry.alive.isNull(); }

    // The links between the ports of the system; they follow the life of the ports, not the tables.
    PortLinks m_portLinks;
    SystemBusConfiguration m_busConfiguration = BusRing;
    NumberRegistry m_nodes;
    NumberRegistry m_powerSupplies;
    NumberRegistry m_operatorPanels;
    QHash<Symbol, NumberRegistry> m_modules;
    NumberRegistry m_detectionLines;
    NumberRegistry m_conventionalLines;
    QHash<QString, SerialEntry> m_serialNumbers;
    SystemTimers m_timers;
    NodeProperties m_defaultNodeProperties;
    unsigned short m_batteryRuntime = DEFAULT_BATTERY_RUNTIME;
    QHash<QString, QString> m_additionalInfo;
    QSharedPointer<QtHalmarIdController> m_idController;
    QSharedPointer<QtHalmZt7Chunk> m_zt7Chunk;
    QHash<Part, QMap<int, QString>> m_factoryTranslations;
    TextConverter m_textConverter;
};

} // namespace Hardware
