#pragma once

#include "currenttype.h"
#include "executionstatus.h"
#include "subcompsearch.h"
#include <components/records/componentfield.h>

#include <cataloguenumbers.h>
#include <componentconfiguration.h>
#include <componentid.h>
#include <componentmode.h>
#include <componentposition.h>
#include <componentrecord.h>
#include <componenttype.h>
#include <connectorpositionenum.h>
#include <version.h>

#include <QHash>
#include <QList>
#include <QMap>
#include <QMultiHash>
#include <QMutex>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWeakPointer>

class QDataStream;
class QJsonObject;
class QTextStream;

namespace ComponentsData {
class ComponentModeHelper;
class ConfigurationVariantsPersistentMode;
} // namespace ComponentsData

namespace Hardware {

class Cable;
class DeserializationHelper;
class SystemConfig;

// The common base of every piece of hardware of a project and of the project root: identity (design
// identifier, catalogue type, name), place in the component tree (parent, owned subcomponents), the
// configuration variant, mode and position the catalogue defines, the currents it draws, and its JSON
// object and binary record. Derived classes refine it through the virtual operations below, declared in
// their fixed order.
//
// Ownership: a component is owned by the shared pointer in its parent's subcomponent table, keyed by its
// design identifier; the link to the parent is weak.
class AbstractComponent : public Version, public ComponentsData::ComponentId
{
public:
    using ComponentType = ComponentsData::ComponentType;
    using ComponentPosition = ComponentsData::ComponentPosition;
    using ComponentConfiguration = ComponentsData::ComponentConfiguration;
    using ComponentMode = ComponentsData::ComponentMode;
    using ComponentModeHelper = ComponentsData::ComponentModeHelper;
    using Part = ComponentType::Part;
    using Symbol = ComponentType::Symbol;
    using Location = ComponentPosition::Location;
    using ModeId = ComponentsData::ModeEnum::ModeId;
    using ModePropertyId = ComponentsData::ModePropertyEnum::ModePropertyId;
    using ModePropDetailId = ComponentsData::ModePropDetailEnum::ModePropDetailId;
    using ModeDetails = QHash<ModeId, QHash<ModePropDetailId, QVariant>>;
    using ConnectorPosition = ComponentsData::ConnectorPositionEnum::ConnectorPosition;
    using RecordField = ComponentsData::RecordField;
    using ComponentQsp = QSharedPointer<AbstractComponent>;
    using PriceListNames = QVector<QPair<QString, int>>;

    enum Status : int
    {
        StatusNew = 0,
        StatusReadFromStream = 1,
    };

    static const QString JSON_COMPONENT_NAME;        // "compName"
    static const QString JSON_COMPONENT_MODE;        // "compMode"
    static const QString JSON_CONFIGURATION_VARIANT; // "confVariantId"
    static const QString JSON_COMPONENT_POSITION;    // "compPosition"
    static const QString JSON_SUBCOMPONENTS;         // "subcomponents"
    static const QString JSON_COMPONENT_SN;          // "compSN"

    // Record markers of the binary form.
    static constexpr qint16 START_MARKER = 0x5555;
    static constexpr qint16 END_MARKER = static_cast<qint16>(0xAAAA);
    // Trees read from a document are never deeper than this.
    static constexpr int MAX_TREE_DEPTH = ComponentsData::ComponentId::MAX_DEPTH;
    // The longest text of the model, in characters (UTF-16 code units): a name, a description, an
    // identifier, a serial number or any other text of a component or a section. Far above any real one; a
    // document with a longer text is refused, naming where it is, before the text is taken in.
    static constexpr int MAX_TEXT_LENGTH = 64 * 1024;

    AbstractComponent(const Version& version, const QString& id, const QString& name,
                      const ComponentType& type, AbstractComponent* parent,
                      const ComponentPosition& position = ComponentPosition());
    AbstractComponent(const Version& version, const QString& id, const QString& name, Part part,
                      Symbol symbol, AbstractComponent* parent,
                      const ComponentPosition& position = ComponentPosition());
    // First pass of a copy: see createMemento.
    AbstractComponent(const AbstractComponent& other, ComponentModeHelper* helper,
                      AbstractComponent* newParent);
    AbstractComponent(const AbstractComponent&) = delete;
    AbstractComponent& operator=(const AbstractComponent&) = delete;

    // ---- Virtual operations, in their fixed order ----
    ~AbstractComponent() override;
    // A copy of this component and its subtree (first pass); the copy is remembered as the memento.
    virtual AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent);
    // Second pass on a copy: parent links of the copied subtree.
    virtual void createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy);
    virtual Symbol getIconSymbol() const;
    virtual Symbol getSchemeSymbol() const;
    virtual QString getSpecificSymbolText() const;
    virtual QString getExComponentName() const;
    virtual QString getHardwareTreeName() const;
    virtual PriceListNames componentNamesForPriceList() const;
    virtual PriceListNames getComponentAccessoriesNamesForPriceList() const;
    virtual void setUserDescription(const QString& description);
    virtual QString getUserDescription() const;
    virtual void setLogicalNumber(int number, SystemConfig* systemConfig);
    virtual int getLogicalNumber() const;
    virtual bool subcomponentCanBeAdded(const ComponentType& type) const;
    virtual bool subcomponentCanBeDeleted(const AbstractComponent* child) const;
    virtual void setRootQsp(const QSharedPointer<AbstractComponent>* rootQsp);
    virtual SystemConfig* getSystemConfig() const;
    virtual QList<Cable*> getCables() const;
    virtual QVector<ConnectorPosition> getFreeConnectorsPosition() const;
    virtual ConnectorPosition getConnectorPosition(const Cable* cable) const;
    virtual Currents getInputCurrent(const QVector<CurrentType>& types) const;
    virtual void afterModifyingComponentMode();
    virtual bool componentModeIsAvailable(ModePropertyId property, const QVariant& value);
    virtual ExecutionStatus componentModeIsAvailable(ModeId mode, ModePropertyId property,
                                                     const ModeDetails& details);
    virtual ExecutionStatus componentModeIsAvailable(ModeId mode, ModePropertyId property,
                                                     const QVariant& value);
    virtual QVector<ModeId> availableRelatedModeSettings(ModePropertyId property,
                                                         ModePropertyId relatedProperty) const;
    virtual QList<ComponentType> getSimilarComponentTypes(const ComponentType& type) const;
    virtual QString getQtHalmarDefaultMessage(const QString& key) const;
    virtual bool changeComponentType(const ComponentType& newType,
                                     const ComponentConfiguration* configuration);
    virtual QVector<Symbol> getAccessoriesChecked() const;
    virtual QStringList getAccessoriesCheckedTxtList() const;
    virtual QString toFingerprintSpecificValues() const;
    virtual void serialize(QDataStream& out) const;
    virtual void deserialize(QDataStream& in, const Version& version);
    virtual void convertToJson(QJsonObject& obj) const;
    virtual void parseFromJson(const QJsonObject& obj, const Version& version, DeserializationHelper* helper);
    virtual void prepareSettingsDependingOnType(const Version& version);
    virtual bool prepareSubcomponentInstallation_Task(ExecutionStatus* status, AbstractComponent* child,
                                                      const ComponentPosition& position);
    virtual void cleanUpBeforeDeleteSubcomponent(AbstractComponent* child);
    virtual void connectCable(Cable* cable, ConnectorPosition position);
    virtual void disconnectCable(const Cable* cable);
    virtual QString toStringSpecificValues() const;
    virtual bool componentMayOccurInConfigurationInSomeSituations(const ComponentType& type) const;
    virtual QSharedPointer<AbstractComponent> getRootQsp() const;
    // Applies one reference this component handed to the deserialization helper while it was read, once
    // the whole project exists. False when the record does not concern this class or cannot be applied;
    // the record is then skipped. Classes that hand over references override it.
    virtual bool resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config);

    // ---- Set-up, identity and names ----
    void setUp(AbstractComponent* parent, Part part, Symbol symbol, const QString& name);
    static QString getDefaultName();
    // Without overwrite a non-empty name is kept.
    void setComponentName(const QString& name, bool overwrite);
    const QString& getComponentName() const { return m_componentName; }
    // The name made from the modes the catalogue lists for the type (record field 352).
    void updateComponentName();
    void updateComponentName(const QVector<ModeId>& modes);
    void setStatus(Status status) { m_status = status; }
    Status status() const { return m_status; }

    // ---- Type, configuration variant, position ----
    const ComponentType& getComponentType() const { return m_componentType; }
    Part getPart() const { return m_componentType.getPart(); }
    Symbol getSymbol() const { return m_componentType.getSymbol(); }
    // Refuses a type the catalogue does not define ("Undefined type:", old type kept). Outside construction
    // the registration in the parent's configuration follows the type.
    bool setComponentType(Part part, Symbol symbol, bool insideConstruction);
    bool setComponentType(const ComponentType& type, bool insideConstruction);
    // An empty id clears the variant; an unknown one fails and keeps the variant.
    bool setConfigurationVariant(const QString& confId);
    // Checks the installed subcomponents against configuration (statuses 38 to 41) and, unless checkOnly,
    // applies it.
    bool setConfigurationVariant(const ComponentConfiguration* configuration, bool checkOnly,
                                 ExecutionStatus* status);
    void setDefaultConfigurationVariant();
    const ComponentConfiguration* getConfigurationVariant() const { return m_configurationVariant; }
    const QMultiHash<ComponentType, AbstractComponent*>& getCurrentConfiguration() const
    {
        return m_currentConfiguration;
    }
    bool currentConfigurationContains(Part part) const;
    bool currentConfigurationContains(const QVector<Part>& parts) const;
    void changeSubcomponentTypeInCurrentConfiguration(AbstractComponent* child, const ComponentType& oldType,
                                                      const ComponentType& newType);

    void setPosition(const ComponentPosition& position) { m_position = position; }
    const ComponentPosition& getPosition() const { return m_position; }
    void insertPositionParam(Location location) { m_position.insertParam(location, true); }
    void setPositionParam(Location location, const QVariant& value)
    {
        m_position.insertParam(location, value);
    }
    void removePositionParam(Location location) { m_position.removeParam(location); }
    QVariant getPositionParam(Location location) const { return m_position.getParamValue(location); }
    bool hasPositionParam(Location location) const { return m_position.hasParam(location); }

    // ---- Mode ----
    // With create and no mode: a new empty mode that is not stored.
    QSharedPointer<ComponentMode> getComponentMode(bool create = false) const;
    void setComponentMode(const QSharedPointer<ComponentMode>& mode) { m_componentMode = mode; }
    void setDefaultComponentMode(bool keepSet, bool updateName);
    bool modifyComponentMode(ModeId mode, ModePropertyId property, const QVariant& value);
    bool modifyComponentMode(ModeId mode, ModePropertyId property, const ModeDetails& details,
                             bool resetDetails, bool updateName);
    QVariant getComponentModePropertyValue(ModeId mode, ModePropertyId property) const;
    ModePropertyId getComponentModePropertyId(ModeId mode) const;
    QVariant getComponentModePropertyParamValue(ModeId mode, ModePropDetailId detail) const;
    bool containsMessages() const;
    void setMessage(ModePropDetailId detail, const QString& text);
    void setMessage(QHash<ModePropDetailId, QVariant>* messages);
    QString getMessage(ModePropDetailId detail) const;
    QMap<ModePropDetailId, QString> getAllMessages() const;
    void setPersistentMode(const ComponentsData::ConfigurationVariantsPersistentMode* persistent);
    void removePersistentMode();
    void setPersistentModes();
    void componentModeFromJson(const QJsonObject& obj);

    // ---- Tree ----
    // The live parent, null when detached.
    AbstractComponent* getParentComponent() const;
    // Part 0 matches the direct parent.
    AbstractComponent* getParentComponent(Part part, bool includeSelf) const;
    AbstractComponent* getParentComponentBySymbol(Symbol symbol, bool includeSelf) const;
    // Symbol ANY_SYMBOL matches any Symbol.
    AbstractComponent* getParentComponent(Part part, Symbol symbol, bool includeSelf) const;
    // The topmost live ancestor (this for a detached component).
    AbstractComponent* getTopComponent() const;
    // The owning shared pointer of the component with id in this subtree; id empty: of this component.
    QSharedPointer<AbstractComponent> getQsp(const QString& id = QString()) const;
    // The component with id in this subtree (this for the own id), found along the identifier path.
    AbstractComponent* getSubcomponent(const QString& id) const;
    AbstractComponent* getSubcomponent(Part part, bool recursive) const;
    AbstractComponent* getSubcomponent(const ComponentType& type, bool recursive) const;
    AbstractComponent* getSubcomponent(Part part, Symbol symbol, bool recursive) const;
    bool containsComponent(Part part, bool recursive) const;
    bool containsComponentBySymbol(Symbol symbol, bool recursive) const;
    bool containsComponent(const ComponentType& type, bool recursive) const;
    bool containsComponent(const QVector<Part>& parts, bool recursive) const;
    int countSubcomponents(const ComponentType& type, bool recursive) const;
    int countSubcomponents(Part part, bool recursive) const;
    int countSubcomponents(const QVector<Part>& parts, bool recursive) const;
    int countSubcomponentsBySymbols(const QVector<Symbol>& symbols, bool recursive) const;
    void getSubcomponentsByName(QVector<AbstractComponent*>* result, const QString& name,
                                const SubcompSearch& search) const;
    void getSubcomponents(QVector<AbstractComponent*>* result, Part part, const SubcompSearch& search) const;
    void getSubcomponents(QVector<AbstractComponent*>* result, Part part, Symbol symbol,
                          const SubcompSearch& search) const;
    void getSubcomponents(QVector<AbstractComponent*>* result, const ComponentType& type,
                          const SubcompSearch& search) const;
    void getSubcomponents(QVector<ComponentQsp>* result, Part part, const SubcompSearch& search) const;
    void getSubcomponents(QVector<ComponentQsp>* result, const ComponentType& type,
                          const SubcompSearch& search) const;
    QVector<AbstractComponent*> getSubcomponents(Part part, const SubcompSearch& search) const;
    QVector<AbstractComponent*> getSubcomponents(const ComponentType& type,
                                                 const SubcompSearch& search) const;
    // Whether candidate is this component or one of its ancestors.
    bool isSelfOrAncestor(const AbstractComponent* candidate) const;
    // The children ordered by design identifier, the order in which records are written.
    QVector<ComponentQsp> getSortedSubcomponents() const;
    QVector<ComponentQsp> getAllSubcomponents() const;
    QVector<AbstractComponent*> getAllSubcomponentsPtr() const;
    // The children ordered by Symbol, logical number and design identifier (fingerprints).
    QMap<Symbol, QMap<QPair<int, QString>, AbstractComponent*>> getAllSubcomponentsMapPtr() const;
    int subcomponentCount() const { return m_subcomponents.size(); }

    // Enters child into the tables (a clashing identifier gets "*" appended until it is free) and makes
    // this its parent. Refuses a null child, this component, its ancestors and a child that has another
    // live parent.
    bool addToSubcomponentTable(const QSharedPointer<AbstractComponent>& child);
    bool installSubcomponent_Task(ExecutionStatus* status, const QSharedPointer<AbstractComponent>& child,
                                  const ComponentPosition& position);
    void uninstallSubcomponent_Task(AbstractComponent* child, bool skipCleanUp, bool sendEvent);
    void removeFromSubcomponentAndConfigurationTables(AbstractComponent* child, bool sendEvent);
    void removeFromSubcomponentTableAndSendEvent(const QString& id, bool sendEvent);
    bool modifySubcomponentTable(const QString& oldId, const QString& newId,
                                 AbstractComponent* previousParent, bool move);
    void updateParent(const QSharedPointer<AbstractComponent>& parent,
                      const QSharedPointer<AbstractComponent>& self, bool recursive);
    void setNewKorvanIdAndParent(QVector<QString>* oldIds, AbstractComponent* newParent,
                                 AbstractComponent* previousParent, bool move);
    void setRealKorvanId(AbstractComponent* parent, bool rootMayGenerate);

    // ---- Currents ----
    static Currents getInputCurrent(const ComponentType& type, const QVector<CurrentType>& types);
    float getOutputCurrent() const;
    void getInputCurrentForComponentMode(ModeId mode, ModePropertyId property, Currents* currents) const;
    static CurrentType mapCurrentTypes(RecordField field);
    static RecordField mapCurrentTypes(CurrentType type);

    // ---- Records ----
    // Writes this object and then the objects of the subtree, each followed by ",\n".
    void toJson(QTextStream* out) const;
    // Reads one object; the identifiers of its children go to structure (own id -> child id). Without a
    // structure the children are not read.
    void fromJson(const QJsonObject& obj, QMultiHash<QString, QString>* structure,
                  DeserializationHelper* helper);
    // The same for an object whose type the caller has read (and made this component of): the type
    // members are not read again.
    void fromJsonOfType(const QJsonObject& obj, const ComponentType& type,
                        QMultiHash<QString, QString>* structure, DeserializationHelper* helper);
    // Joins the components of all into a tree below this one, as structure records. Each component is
    // attached once, never above itself, and never deeper than MAX_TREE_DEPTH; false when something in
    // structure was refused. A
    // refused depth sets FileReadError in status (when given).
    bool createComponentStructure(QMultiHash<QString, QString>* structure,
                                  QHash<QString, QSharedPointer<AbstractComponent>>* all,
                                  ExecutionStatus* status = nullptr);

    // ---- Copies and dumps ----
    // The copy made last from this component, null once that copy is gone.
    AbstractComponent* getMemento() const;
    // The copy made last from this component, when it lies in the copied tree below copyRoot.
    AbstractComponent* getMementoWithin(const AbstractComponent& copyRoot) const;
    QString toString(const QString& prefix = QString()) const;
    QString toFingerprint(const QString& indent, const QString& prefix) const;
    void inventoryComponents(QHash<QPair<Part, QString>, int>* inventory) const;
    void inventoryComponentsName(QHash<ComponentType, QHash<QString, int>>* inventory) const;
    static QString getSubcomponentsInfo(const AbstractComponent* root, bool detailed,
                                        const QVector<Part>& parts);

protected:
    QMutex& mutex() const { return m_mutex; }
    // A root has no parent: drops the link to one.
    void detachFromParent() { setParentLink({}); }

private:
    friend class ComponentStreamReader;
    friend class ComponentStreamWriter;
    friend class ComponentTreeJoiner;
    friend class ConfigurationCheck;

    struct CopyToken
    {
    };

    // The table key for id: id itself, or id with "*" appended until no child holds it.
    QString freeKey(const QString& id) const;
    // Enters child under key without any check.
    void insertChild(const QString& key, const QSharedPointer<AbstractComponent>& child);
    // The rest of entering a child already in the identifier table: the type table and the parent links.
    void linkChild(const QSharedPointer<AbstractComponent>& child);
    // Enters a child just read from a stream below this component, whose owning pointer is self (null
    // when nothing owns it): the child is new, so it is neither this nor an ancestor, and its own children
    // were entered with its owning pointer, so no link below it needs repair. A clash renames the child.
    void enterReadChild(const QSharedPointer<AbstractComponent>& child,
                        const QSharedPointer<AbstractComponent>& self);
    // Repairs the parent links below component that were made while its subtree was detached.
    static void relinkBelow(const QSharedPointer<AbstractComponent>& component, int depth);
    // Removes the entry of key and child's registration; no event. Returns the owning pointer.
    QSharedPointer<AbstractComponent> takeChild(const QString& key);
    void setParentLink(const QSharedPointer<AbstractComponent>& parent);
    void postTreeEvent(int action, const QString& idA, const QString& idB) const;
    template <typename Match>
    const AbstractComponent* findFirst(const Match& match, bool recursive, int depth) const;
    template <typename Match>
    int countMatching(const Match& match, bool recursive, int depth) const;
    template <typename Result, typename Match>
    void collect(Result* result, const Match& match, SubcompSearch search, int depth) const;

    mutable QMutex m_mutex;
    Status m_status = StatusNew;
    QString m_componentName;
    ComponentType m_componentType;
    QSharedPointer<ComponentMode> m_componentMode;
    ComponentPosition m_position;
    const ComponentConfiguration* m_configurationVariant = nullptr;
    QMultiHash<ComponentType, AbstractComponent*> m_currentConfiguration;
    QHash<QString, QSharedPointer<AbstractComponent>> m_subcomponents;
    // Written by the copy constructor of the copy, hence mutable.
    mutable AbstractComponent* m_memento = nullptr;
    mutable QWeakPointer<CopyToken> m_mementoAlive;
    QSharedPointer<CopyToken> m_copyToken;
    QWeakPointer<AbstractComponent> m_parent;
    AbstractComponent* m_parentRaw = nullptr;
};

// Binary record: markers 0x5555 and 0xAAAA around the record (see ComponentStreamWriter).
QDataStream& operator<<(QDataStream& out, const AbstractComponent& component);
// Reads a record of the component's own type; throws an ExecutionStatus (InvalidStartDescriptor,
// InvalidEndDescriptor or FileReadError) on damaged input and on a record of another type.
QDataStream& operator>>(QDataStream& in, AbstractComponent& component);

} // namespace Hardware
