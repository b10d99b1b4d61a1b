#pragma once

#include <QString>

class QDataStream;
class QJsonObject;
class QLocale;
class QtHalmarConfig;

namespace ComponentsData {
class ConfigurationMap;
} // namespace ComponentsData

namespace Hardware {

class DeserializationHelper;
class FireAlarmSystem;

// One section of what a system owns beside its component tree: the detection zones, the registry, the
// vignette, the wireless devices not yet placed and the managers of the logical configuration. The
// system walks its sections in one fixed order (FireAlarmSystem's section table) for every operation
// on the whole: set-up, copy, join, both project forms and the fingerprint. A new manager is a class
// implementing this interface and one row of that table.
class SystemSection
{
public:
    virtual ~SystemSection();

    // The factory content of a new system, from the panel configuration it is made for.
    virtual void setUpFromPanel(const FireAlarmSystem& system, const QtHalmarConfig& config,
                                ComponentsData::ConfigurationMap* map);
    // The texts of factory elements in the language of locale.
    virtual void retranslateSection(const QLocale& locale);

    // A copy owned by the caller, for target, whose component tree exists already (references to
    // components are re-pointed to target's copies).
    virtual SystemSection* copySection(FireAlarmSystem* target) const = 0;
    // Runs on the copy once every section of the copied system exists, for references between sections.
    virtual void copySecondStep(const SystemSection& original);
    // Adds what other (a section of the same row of another system) holds and this one lacks.
    virtual void joinSection(const SystemSection& other);

    // Adds the section's member(s) to the system's JSON object.
    virtual void writeJson(QJsonObject& obj) const = 0;
    // Reads the section from the system's JSON object; references go to helper (may be null).
    virtual void readJson(const QJsonObject& obj, DeserializationHelper* helper) = 0;
    virtual void writeStream(QDataStream& out) const = 0;
    // Reads the section's binary record. Throws an ExecutionStatus on a damaged or unreadable record.
    virtual void readStream(QDataStream& in) = 0;
    // Runs after the section was read, in either form.
    virtual void afterRead();

    // The section's block of the panel fingerprint; empty when it has none.
    virtual QString fingerprintText() const;

protected:
    SystemSection() = default;
    SystemSection(const SystemSection&) = default;
    SystemSection& operator=(const SystemSection&) = default;
};

} // namespace Hardware
