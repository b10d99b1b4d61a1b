/*
 * Stands in for a section the library cannot read. readJson keeps the raw JSON member and
 * writeJson puts it back. The binary path reads only enough to tell whether content is present,
 * and refuse throws when it finds any. A copy carries the kept value, while a join keeps this
 * project's value and only warns about the other's.
 */
#include "pendingsection.h"

#include <components/records/recordreader.h>
#include <components/tree/executionstatus.h>
#include <components/tree/modellogging.h>

#include <QDataStream>
#include <QIODevice>
#include <QJsonObject>

namespace Hardware {

PendingSection::PendingSection(const QString& jsonKey, const QString& what, StreamForm form,
                               quint16 startMarker)
    : m_jsonKey(jsonKey)
    , m_what(what)
    , m_form(form)
    , m_startMarker(startMarker)
{
}

SystemSection* PendingSection::copySection(FireAlarmSystem* target) const
{
    // The copy keeps the read value, so a copied project still writes that value back.
    Q_UNUSED(target)
    return new PendingSection(*this);
}

void PendingSection::joinSection(const SystemSection& other)
{
    const auto* pending = dynamic_cast<const PendingSection*>(&other);
    // The own value stays as it is, and the other project's kept content is dropped with a
    // warning.
    if (pending && pending->isKept()) {
        qCWarning(lcModel).noquote() << "The section" << m_jsonKey
                                     << "of the joined project is not read by this version and is not joined";
    }
}

void PendingSection::writeJson(QJsonObject& obj) const
{
    // When nothing was read, no member is written, so the document gains no empty entry.
    if (isKept()) {
        obj.insert(m_jsonKey, m_kept);
    }
}

void PendingSection::readJson(const QJsonObject& obj, DeserializationHelper* helper)
{
    Q_UNUSED(helper)
    m_kept = obj.value(m_jsonKey);
    if (isKept()) {
        qCWarning(lcModel).noquote() << "The project's section" << m_jsonKey
                                     << "is not read by this version; it is kept and written back unchanged";
    }
}

void PendingSection::writeStream(QDataStream& out) const
{
    if (isKept()) {
        qCCritical(lcModel).noquote()
            << "The project's section" << m_jsonKey << "cannot be written in the binary form and is left out";
    }
    // The Marker form writes nothing, since no record of it is made here.
    if (m_form == StreamForm::Count) {
        out << qint32(0);
    }
}

void PendingSection::readStream(QDataStream& in)
{
    if (m_form == StreamForm::Count) {
        qint32 count = 0;
        in >> count;
        // A failed read or a negative count stops the whole read with FileReadError, rather than
        // carrying on from a wrong place in the stream.
        if (!RecordReader::ok(in) || count < 0) {
            qCCritical(lcModel).noquote() << "System record damaged: bad number of" << m_what;
            throw ExecutionStatus(ExecutionStatus::FileReadError,
                                  QStringLiteral("the number of %1 is damaged").arg(m_what));
        }
        // A count of zero is what writeStream produces. Any other count is content that would be
        // lost, so the file is refused.
        if (count > 0) {
            refuse(QString::number(count) + QLatin1Char(' ') + m_what);
        }
        return;
    }
    // This library writes no record of the section; one written elsewhere starts with its marker.
    if (RecordReader::nextIsMarker(in, m_startMarker)) {
        refuse(QStringLiteral("a record of ") + m_what);
    }
}

void PendingSection::refuse(const QString& held) const
{
    // Always throws, and callers rely on it not returning.
    const QString note = QStringLiteral("the project holds %1, which this version cannot read").arg(held);
    qCCritical(lcModel).noquote() << "System record:" << note;
    throw ExecutionStatus(ExecutionStatus::FileReadError, note);
}

} // namespace Hardware
