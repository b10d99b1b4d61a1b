#pragma once

#include "systemsection.h"

#include <version.h>

#include <QJsonObject>
#include <QString>

class QDataStream;
class QtHalmarConfig;

namespace Hardware {

class DeserializationHelper;

// The installer's vignette: the maintenance contact the panel shows. Held by the project root.
class Vignette : public Version, public SystemSection
{
public:
    static const char* const JSON_VIGNETTE;       // "vignette"
    static const char* const JSON_COMPANY_NAME;   // "companyName"
    static const char* const JSON_CONTACT_PERSON; // "contactPerson"
    static const char* const JSON_TEL_1;          // "tel1"
    static const char* const JSON_TEL_2;          // "tel2"
    static const char* const JSON_NOTES;          // "notes"
    static constexpr quint16 START_MARKER = 0xEECC;
    static constexpr quint16 END_MARKER = 0xEEDD;

    Vignette();
    Vignette(const Vignette&) = default;
    Vignette& operator=(const Vignette&) = default;
    ~Vignette() override;

    // A new copy, owned by the caller.
    Vignette* createMemento() const;

    void set(const QString& companyName, const QString& contactPerson, const QString& tel1,
             const QString& tel2, const QString& notes);
    // Takes the five texts from the panel configuration; a null configuration changes nothing.
    void setFromQtHalmar(const QtHalmarConfig* config);

    const QString& companyName() const { return m_companyName; }
    const QString& contactPerson() const { return m_contactPerson; }
    const QString& tel1() const { return m_tel1; }
    const QString& tel2() const { return m_tel2; }
    const QString& notes() const { return m_notes; }

    // Stores under "vignette" in obj an object with the version and the five texts.
    void toJson(QJsonObject& obj) const;
    // Reads the object under "vignette"; an absent text reads as empty. The helper is not used.
    void fromJson(const QJsonObject& obj, DeserializationHelper* helper = nullptr);

    // Binary record: marker 0xEECC, the version, the five texts, marker 0xEEDD. A wrong marker throws an
    // ExecutionStatus (InvalidStartDescriptor or InvalidEndDescriptor, note "Maintenance Contact data
    // descriptor error !"); a stream that ends early throws FileReadError. Nothing is changed unless the
    // whole record was read.
    void serialize(QDataStream& out) const;
    void deserialize(QDataStream& in);

    // ---- Section of the system ----
    // A new system of any family but the K8800 takes the panel's texts.
    void setUpFromPanel(const FireAlarmSystem& system, const QtHalmarConfig& config,
                        ComponentsData::ConfigurationMap* map) override;
    SystemSection* copySection(FireAlarmSystem* target) const override;
    void writeJson(QJsonObject& obj) const override { toJson(obj); }
    void readJson(const QJsonObject& obj, DeserializationHelper* helper) override { fromJson(obj, helper); }
    void writeStream(QDataStream& out) const override { serialize(out); }
    void readStream(QDataStream& in) override { deserialize(in); }

    friend bool operator==(const Vignette& a, const Vignette& b);

private:
    QString m_companyName;
    QString m_contactPerson;
    QString m_tel1;
    QString m_tel2;
    QString m_notes;
};

} // namespace Hardware
