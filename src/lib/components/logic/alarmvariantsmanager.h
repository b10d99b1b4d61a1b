#pragma once

#include "alarmvariant.h"
#include "numberedmanager.h"

#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QVector>

class QtHalmarConfig;
class QtHalmarWariantAlarmowania;

namespace Hardware {

class DeserializationHelper;
class FireAlarmSystem;
class SystemConfig;

// Owns the alarm variants of one system, ordered by number, and the variant templates of its panel
// family (kept apart and never written). Factory variants are 1 .. getConst(1) and come from the panel
// configuration; a user variant is always derived from an existing variant or template, its base, and
// takes the first free number above the factory ones up to getConst(42).
//
// Zones named by variants are looked up by number once the system's zones exist: after a section was read
// (in either form), copied or joined.
class AlarmVariantsManager : public NumberedManager<AlarmVariant>
{
public:
    using Variants = Elements;
    using Zones = AlarmVariant::Zones;

    static const QString JSON_ALARM_WARIANTS; // "alarmVariants"

    explicit AlarmVariantsManager(FireAlarmSystem* system);
    // A copy for target, whose zones exist already; the templates are copied as well.
    AlarmVariantsManager(const AlarmVariantsManager& other, FireAlarmSystem* target);
    ~AlarmVariantsManager() override;
    AlarmVariantsManager(const AlarmVariantsManager&) = delete;
    AlarmVariantsManager& operator=(const AlarmVariantsManager&) = delete;

    AlarmVariantsManager* createMemento(FireAlarmSystem* target = nullptr) const;

    const Variants& getAllAlarmVariants() const { return elements(); }
    const Variants& getAllAlarmVariantsTemplates() const { return m_templates; }
    // With orTemplate, a template of that number when no variant has it.
    AlarmVariant* getAlarmVariant(int id, bool orTemplate = false) const;
    QSharedPointer<AlarmVariant> getAlarmVariantQsp(int id) const { return elementQsp(id); }
    // The variants numbered above the factory ones.
    QList<QSharedPointer<AlarmVariant>> getNotFactoryVariants() const;
    // The highest variant number of the system.
    int maxNumber() const override;

    // A new variant derived from the variant or template numbered baseId: its modes come from the base,
    // the given values from the arguments. Its number, or -1 (nothing added) without such a base or a
    // free number.
    int addVariant(quint16 baseId, quint8 mcpAlarmMode, qint16 preResetTime, qint16 coincidenceTime,
                   quint8 noBlocking, quint8 outerZoneCoincidence, const QString& description,
                   const QVector<int>& zones);
    // Changes the values a user may change; the base stays. False for an absent variant and for one the
    // user may not edit.
    bool updateVariant(int id, quint16 baseId, quint8 mcpAlarmMode, qint16 preResetTime,
                       qint16 coincidenceTime, quint8 noBlocking, quint8 outerZoneCoincidence,
                       const QString& description, const QVector<int>& zones);
    // Refused (false, with the zones that use it in message) while a zone uses the variant.
    bool deleteVariant(int id, QString* message = nullptr);
    // Renumbers the variant; every zone that used oldId (as either of its variants) uses newId. False when
    // oldId is absent, or newId taken or not a variant number.
    bool changeVariantId(int oldId, int newId);
    // The zones of those numbers; numbers without a zone are left out.
    Zones prepareZonesContainer(const QVector<int>& numbers) const;

    // The templates of the panel family, each numbered by its marker.
    void addSystemTemplates();
    void addSystemVariants(const QList<QtHalmarWariantAlarmowania*>& variants);
    // The variant set of the small panel family: the factory variants 1-8, 11, 12, 14 and 15, and one more
    // derived from the first template that carries a zone list.
    void setVariantsForK8800(const QtHalmarConfig* config, const SystemConfig* systemConfig);
    // The factory names in the project language; a name without a translation stays.
    void retranslate(const SystemConfig* systemConfig);
    // Adds copies of the variants of other whose numbers this manager lacks.
    void join(const AlarmVariantsManager* other);

    void toJson(QJsonObject& obj) const { writeJson(obj); }
    void fromJson(const QJsonObject& obj, DeserializationHelper* helper = nullptr) { readJson(obj, helper); }
    // int32 count, then the variant records.
    void serialize(QDataStream& out) const { writeStream(out); }
    void deserialize(QDataStream& in) { readStream(in); }

    // ---- Section of the system ----
    void setUpFromPanel(const FireAlarmSystem& system, const QtHalmarConfig& config,
                        ComponentsData::ConfigurationMap* map) override;
    void retranslateSection(const QLocale& locale) override;
    SystemSection* copySection(FireAlarmSystem* target) const override { return createMemento(target); }
    void joinSection(const SystemSection& other) override;
    void readJson(const QJsonObject& obj, DeserializationHelper* helper) override;
    void readStream(QDataStream& in) override;

protected:
    QString jsonKey() const override { return JSON_ALARM_WARIANTS; }
    qint32 minRecordSize() const override { return AlarmVariant::MIN_RECORD_SIZE; }
    StatusMessage::Id descriptorError() const override { return StatusMessage::AlarmVariantDescriptorError; }
    const char* elementKind() const override { return "Alarm variant"; }
    const char* numberKind() const override { return "alarm variant number"; }

private:
    int firstUserNumber() const;
    bool carriesZoneList(int marker) const;
    AlarmVariant* fromPanel(const QtHalmarWariantAlarmowania& panel, int id) const;
    // Every variant finds the zones it names by number; numbers without a zone are dropped with a warning.
    void resolvePendingZones();

    Variants m_templates;
};

} // namespace Hardware
