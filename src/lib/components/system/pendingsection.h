#pragma once

#include "systemsection.h"

#include <QJsonValue>
#include <QString>

namespace Hardware {

// A section of the project document that this library does not read yet. Nothing of it is lost in
// silence: its JSON value is kept as it was read, with a warning that names it, and written back
// unchanged; in the binary form, where this library writes the section empty, a file that holds
// records of it is refused with a note that says so.
class PendingSection : public SystemSection
{
public:
    // How the section sits in the binary record of the system.
    enum class StreamForm
    {
        // An int32 count of records, written as 0.
        Count,
        // A record between markers, not written by this library: present when the next int16 is its
        // start marker.
        Marker,
    };

    // jsonKey names the JSON member, what names the records in messages ("alarm variants").
    PendingSection(const QString& jsonKey, const QString& what, StreamForm form, quint16 startMarker = 0);

    const QString& jsonKey() const { return m_jsonKey; }
    // Whether a JSON value was read and is kept.
    bool isKept() const { return !m_kept.isUndefined(); }
    const QJsonValue& keptValue() const { return m_kept; }

    SystemSection* copySection(FireAlarmSystem* target) const override;
    void joinSection(const SystemSection& other) override;
    void writeJson(QJsonObject& obj) const override;
    void readJson(const QJsonObject& obj, DeserializationHelper* helper) override;
    void writeStream(QDataStream& out) const override;
    void readStream(QDataStream& in) override;

private:
    [[noreturn]] void refuse(const QString& held) const;

    QString m_jsonKey;
    QString m_what;
    StreamForm m_form;
    quint16 m_startMarker;
    QJsonValue m_kept = QJsonValue(QJsonValue::Undefined);
};

} // namespace Hardware
