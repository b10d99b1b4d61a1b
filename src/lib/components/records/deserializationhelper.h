#pragma once

#include "componentfield.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QFileInfo;

namespace Hardware {

class AbstractComponent;
class FireAlarmSystem;
class SystemConfig;

// Collects, while one project is read, the references that can only be resolved once the whole project
// exists, and resolves them afterwards (parse). Records are kept in the order they were appended.
//
// A record names the component that owns the reference; parse applies a record only when its owner
// belongs to the loaded system, and skips records of owners that are gone (see removeRecordsOf).
class DeserializationHelper
{
public:
    // One deferred reference: its kind, the component that owns it (may be null) and its value.
    struct DeserHelpField
    {
        ComponentField field = FieldConnectedNode;
        AbstractComponent* owner = nullptr;
        QVariant value;
    };

    explicit DeserializationHelper(AbstractComponent* root = nullptr)
        : m_root(root)
    {
    }
    virtual ~DeserializationHelper();
    DeserializationHelper(const DeserializationHelper&) = delete;
    DeserializationHelper& operator=(const DeserializationHelper&) = delete;

    // The root being read (not owned; the project registry drops the helper with its root).
    AbstractComponent* getRoot() const { return m_root; }
    // The root as a system, or null.
    FireAlarmSystem* getFireAlarmSystem() const;
    SystemConfig* getSystemConfig() const;

    void append(AbstractComponent* owner, ComponentField field, const QVariant& value);
    void append(AbstractComponent* owner, ComponentField field) { append(owner, field, QVariant()); }
    void append(const DeserHelpField& record);
    // Drops every record owned by owner (an object replaced or destroyed while the project is read).
    void removeRecordsOf(const void* owner);
    // Hands every record over (in order) and empties this helper.
    QVector<DeserHelpField> takeRecords();
    const QVector<DeserHelpField>& records() const { return m_records; }
    void clear() { m_records.clear(); }

    // Resolves the records after the whole project (projectFile) was read: loads the legacy chunk beside
    // the file, applies each record in order, settles the links of the detection lines the records linked
    // (east links that close a cycle are dropped), then tells the panel identifier controller that loading
    // is finished. False without a system or registry, and when the project is damaged: a line port lists
    // as wired, or a line element names as its neighbour, a component the project does not hold (it was
    // lost from the document); faults() says which.
    bool parse(const QFileInfo& projectFile);
    // The damage parse found, one text each, in the order met ("S1.N1.M1.P1 lists S1.N1.M1.P1.E1 as
    // wired, which has no entry").
    const QStringList& faults() const { return m_faults; }

    // Logical numbers from 1 .. this are taken as they are stored.
    static constexpr int MAX_LOGICAL_NUMBER = 65535;

private:
    // Applies one record; false when it was skipped.
    bool resolve(const DeserHelpField& record, FireAlarmSystem& system, SystemConfig& config);
    // Code 16: the owner joins the zone its setting names and takes its number in zone.
    bool joinZone(AbstractComponent* owner, FireAlarmSystem& system);
    bool belongsToSystem(const AbstractComponent* owner, const FireAlarmSystem& system) const;
    // For a link of a detection line (wired component, west or east neighbour) that names no component
    // of system: the fault in words; empty otherwise.
    static QString missingLinkTarget(const DeserHelpField& record, const FireAlarmSystem& system);
    // A line element that got its address: warns when another element of its line has it too.
    static void warnOfSharedAddress(const AbstractComponent& owner);

    AbstractComponent* m_root;
    QVector<DeserHelpField> m_records;
    QStringList m_faults;
};

} // namespace Hardware
