#pragma once

#include "languagesetmode.h"
#include <components/tree/abstractcomponent.h>

#include <hardwareenums.h>

#include <QList>
#include <QLocale>
#include <QMap>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWeakPointer>

class QIODevice;
class QJsonValue;
class QtHalmarConfig;

namespace ComponentsData {
class ConfigurationMap;
} // namespace ComponentsData

namespace Hardware {

class ComponentsSort;
class AlarmVariantsManager;
class DetectionZonesGroupManager;
class DetectionZonesManager;
class SystemConfig;
class SystemSection;
class Vignette;
class WirelessDevices;

// The root of one project: a component of Part 16 whose children are the nodes. Beside the tree it owns
// the system registry (SystemConfig), the managers of the panel's logical configuration and the
// installer's vignette; it answers the system constants of its panel family, keeps the panel software
// version and the wireless devices not yet placed, and renders the project fingerprint.
//
// The host owns the root through a shared pointer and tells it so with setRootQsp; the root keeps only
// a weak copy of that pointer.
class FireAlarmSystem : public AbstractComponent
{
public:
    static const QString SYSTEM_JSON_DESCRIPTOR; // "system"
    static const QString JSON_NODES;             // "nodes"
    static const QString JSON_WIRELESS;          // "wireless"
    static const QString SOFT_VERSION_KEY;       // "K8800_SOFT_VER"
    static constexpr Part PART = ComponentsData::Parts::System;
    static constexpr int K8800_FAMILY = ComponentsData::Families::K8800;
    // Version of the system record, and the version from which each section is read.
    static const Version RECORD_VERSION;     // 1.6
    static const Version SCHEDULES_SINCE;    // 1.1
    static const Version USER_BUTTONS_SINCE; // 1.2
    static const Version VIGNETTE_SINCE;     // 1.3
    static const Version ZONE_GROUPS_SINCE;  // 1.4
    static const Version SCENARIOS_SINCE;    // 1.5
    static const Version WIRELESS_SINCE;     // 1.6

    // What the system owns beside its tree, in the order of the project document.
    enum Section
    {
        DetectionZonesSection,
        AlarmVariantsSection,
        OutputGroupsSection,
        SystemConfigSection,
        CriteriaSection,
        SchedulesSection,
        UserButtonsSection,
        VignetteSection,
        ZoneGroupsSection,
        ScenariosSection,
        WirelessSection,
        SectionCount
    };

    FireAlarmSystem(const QString& id, Symbol symbol, AbstractComponent* parent);
    ~FireAlarmSystem() override;

    // ---- Set-up ----
    // Creates the managers (replacing existing ones) and the registry; with createNew also fills them
    // with the factory content of config (a new panel configuration when config is null). A system whose
    // Symbol does not belong to Part 16 (other than 4097) is left as it is.
    void systemSetUp(bool createNew, const QSharedPointer<QtHalmarConfig>& config,
                     ComponentsData::ConfigurationMap* map);
    // Creates the registry when there is none (families 1, 3 and 4).
    void createSystemConfig(const QtHalmarConfig* config, bool withMap);
    // The design identifier becomes the prefix of the own type followed by "1".
    void setRootKorvanId();

    // ---- Overridden component operations ----
    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    void createMementoSecondStep(AbstractComponent& source, AbstractComponent* parentCopy) override;
    QString getExComponentName() const override;
    QString getHardwareTreeName() const override;
    void setRootQsp(const QSharedPointer<AbstractComponent>* rootQsp) override;
    SystemConfig* getSystemConfig() const override;
    void serialize(QDataStream& out) const override;
    void deserialize(QDataStream& in, const Version& version) override;
    void convertToJson(QJsonObject& obj) const override;
    void parseFromJson(const QJsonObject& obj, const Version& version,
                       DeserializationHelper* helper) override;
    void prepareSettingsDependingOnType(const Version& version) override;
    QSharedPointer<AbstractComponent> getRootQsp() const override { return m_rootQsp.toStrongRef(); }

    // A copy of the whole project for the host: the copy is owned by *out, which it knows as its root
    // pointer. Run createMementoSecondStep on the copy afterwards.
    AbstractComponent* createMemento(QSharedPointer<AbstractComponent>* out, ComponentModeHelper* helper,
                                     AbstractComponent* parent);

    // ---- Managers (null before set-up) ----
    DetectionZonesManager* getDetectionZonesManager() const;
    DetectionZonesGroupManager* getDetectionZonesGroupManager() const;
    AlarmVariantsManager* getAlarmVariantsManager() const;
    Vignette* getVignette() const;
    // The section of that row; null before set-up (and for the registry, in a family without one).
    SystemSection* getSection(Section section) const;
    // The JSON members of the last read document that this version does not read and keeps to write
    // back unchanged (sections not built yet, and members of a newer document).
    QStringList getUnreadJsonSections() const;
    // Merges the logical configuration of other into this system, manager by manager.
    void joinManagers(FireAlarmSystem* other);

    // ---- Versions and names ----
    // Stored as the additional-info entry "K8800_SOFT_VER": the numbers as binary-coded decimal text
    // joined by ".".
    void setSoftVersion(const QVector<unsigned int>& version);
    // The stored numbers; empty when the text holds anything but hexadecimal numbers separated by ".".
    QVector<unsigned int> getSoftVersion() const;
    // " v.1.2.15" for a K8800 system with a stored version; empty otherwise.
    QString getSoftVersionString() const;
    void setHardwareId(const QString& id);
    QString getHardwareId() const;
    void setCommunicationPortName(const QString& name) { m_communicationPortName = name; }
    const QString& communicationPortName() const { return m_communicationPortName; }

    // ---- Limits of the panel family ----
    int getConst(SystemConst constant) const;
    // The panel's highest module number of a module or power-supply symbol.
    int getPanelModuleMaxConst(Symbol symbol) const;
    bool isK8800() const;

    // ---- System type byte of the K8800 panel ----
    static unsigned char getByteK8800SystemType(Symbol symbol);
    unsigned char getByteK8800SystemType() const { return getByteK8800SystemType(getSymbol()); }
    static Symbol getSystemTypeFromK8800Byte(unsigned char byte);
    bool setSystemTypeFromK8800Byte(unsigned char byte);

    // ---- Language ----
    void setDefaultLanguage();
    void setLanguage(const QLocale& locale, LanguageSetMode mode);
    // setLanguage, then the name of node 1 (translated with the translation of the new language, kept when
    // it has none) and the factory names of the logical elements in the new language.
    void retranslate(const QLocale& locale, LanguageSetMode mode);

    // ---- Nodes ----
    // The node child with logical number number, or null.
    AbstractComponent* getNode(int number) const;
    QList<AbstractComponent*> getAllNodes(const ComponentsSort& sort) const;
    // The node child stored under id, or null.
    AbstractComponent* getNodeById(const QString& id) const;
    // The first node child (by identifier) named name, or null.
    QSharedPointer<AbstractComponent> getNodeByName(const QString& name) const;
    // Whether the nodes form the ring or bus the registry's bus configuration asks for.
    bool validateNodesDesign() const;

    // ---- Wireless devices not yet placed, by temporary serial number ----
    void addWireless(const QString& serial, const QSharedPointer<AbstractComponent>& device);
    QStringList checkForDuplicateWirelessSerialNumbers(const QStringList& serials) const;
    QMap<QString, AbstractComponent*> getAllTempWirelessSerialNumbersMap() const;
    void cleanWireless();
    void parseWirelessFromJson(const QJsonValue& value);

    // Writes the project fingerprint as UTF-8 text. 0 on success; non-zero when device is null or not
    // writable or the text could not be written.
    int saveFingerprint(QIODevice* device) const;

private:
    struct SectionRow;
    static const SectionRow* sectionTable();

    FireAlarmSystem(const FireAlarmSystem& other, ComponentModeHelper* helper, AbstractComponent* parent);

    const QtHalmarConfig& panelLimits() const;
    WirelessDevices* wireless() const;
    // Makes the section of row afresh for reading (the registry is kept when there is one); the section
    // to read into, which is scratch when the system has none of that row.
    SystemSection* sectionForReading(const SectionRow& row, QScopedPointer<SystemSection>* scratch);
    // The members of obj that neither the component record nor a section reads, kept to be written back.
    void keepUnknownJsonMembers(const QJsonObject& obj);

    QSharedPointer<SystemSection> m_sections[SectionCount];
    // Members of the read JSON object that no section reads, written back unchanged.
    QJsonObject m_unknownJson;
    QWeakPointer<AbstractComponent> m_rootQsp;
    QString m_communicationPortName;
    // The panel limits of the own family, made when first asked.
    mutable QScopedPointer<QtHalmarConfig> m_panelLimits;
};

} // namespace Hardware
