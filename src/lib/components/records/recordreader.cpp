/*
 * Static helpers for reading binary records from a QDataStream. They check and mark the stream
 * through StreamGuard rather than throwing, and weigh counts and text lengths against limits
 * before reading. Peeking helpers inspect upcoming bytes without consuming them, and throwIfFailed
 * alone turns a marked stream into an ExecutionStatus exception. The fix-up accessors reach the
 * project's DeserializationHelper through the ProjectHelper singleton.
 */
#include "recordreader.h"

#include "projecthelper.h"

#include <components/tree/abstractcomponent.h>
#include <components/tree/modellogging.h>

#include <streamguard.h>

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace Hardware {

bool RecordReader::nextIsMarker(QDataStream& in, quint16 marker)
{
    QIODevice* device = in.device();
    // peek() leaves the bytes in the device, so a mismatch consumes nothing. Fewer than two bytes
    // left, or no device, means no marker.
    const QByteArray next = device ? device->peek(2) : QByteArray();
    if (next.size() != 2) {
        return false;
    }
    const auto first = static_cast<quint8>(next.at(0));
    const auto second = static_cast<quint8>(next.at(1));
    // Combining the bytes by the stream's byte order matches what reading a quint16 would give:
    // bytes 0x12 0x34 make 0x1234 big-endian and 0x3412 little-endian.
    const quint16 found = in.byteOrder() == QDataStream::BigEndian ? quint16(first << 8 | second)
                                                                   : quint16(second << 8 | first);
    return found == marker;
}

bool RecordReader::ok(QDataStream& in)
{
    return ComponentsData::StreamGuard::ok(in);
}

void RecordReader::fail(QDataStream& in)
{
    ComponentsData::StreamGuard::markCorrupt(in);
}

bool RecordReader::readCount(QDataStream& in, qint32 minRecordSize, qint32* count)
{
    return ComponentsData::StreamGuard::readCount(in, minRecordSize, count);
}

bool RecordReader::readIdentifiers(QDataStream& in, QStringList* ids, qint32 maxCount)
{
    ids->clear();
    qint32 count = 0;
    if (!readCount(in, MIN_ID_SIZE, &count)) {
        return false;
    }
    // A negative maxCount means no limit; an over-long list marks the stream instead of being
    // read.
    if (maxCount >= 0 && count > maxCount) {
        fail(in);
        return false;
    }
    ids->reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        QString id;
        in >> id;
        if (!ok(in)) {
            // A list cut short is cleared, so a caller never sees part of a list after a false
            // result.
            ids->clear();
            return false;
        }
        ids->append(id);
    }
    return true;
}

void RecordReader::writeIdentifiers(QDataStream& out, const QStringList& ids)
{
    out << static_cast<qint32>(ids.size());
    for (const QString& id : ids) {
        out << id;
    }
}

bool RecordReader::textFits(QDataStream& in)
{
    QIODevice* device = in.device();
    char field[sizeof(quint32)] = {};
    if (!device || device->peek(field, sizeof(field)) != qint64(sizeof(field))) {
        // When the length field cannot be peeked the check passes, and the following read fails
        // and marks the stream on its own.
        return true;
    }
    const quint32 bytes = in.byteOrder() == QDataStream::BigEndian ? qFromBigEndian<quint32>(field)
                                                                   : qFromLittleEndian<quint32>(field);
    // 0xFFFFFFFF is the null text; a text holds two bytes a character.
    return bytes == 0xFFFFFFFFu || bytes / 2 <= quint32(AbstractComponent::MAX_TEXT_LENGTH);
}

QString RecordReader::tooLongText(const QString& what)
{
    return QStringLiteral("%1 is longer than %2 characters, the most a text of a design may have")
        .arg(what)
        .arg(AbstractComponent::MAX_TEXT_LENGTH);
}

bool RecordReader::readText(QDataStream& in, QString* text, const QString& what)
{
    if (!ok(in)) {
        return false;
    }
    if (!textFits(in)) {
        qCWarning(lcModel).noquote() << tooLongText(what);
        fail(in);
        return false;
    }
    in >> *text;
    return ok(in);
}

DeserializationHelper* RecordReader::loadFixUp(const AbstractComponent* component)
{
    return ProjectHelper::instance()->getDeserializationHelper(component);
}

DeserializationHelper* RecordReader::jsonLoadFixUp(DeserializationHelper* given)
{
    return given ? given : ProjectHelper::instance()->getJsonDeserializationHelper();
}

void RecordReader::throwIfFailed(QDataStream& in, ExecutionStatus::Status status, StatusMessage::Id note,
                                 const char* what)
{
    // Only a non-Ok status throws. The logged device position, or -1 without a device, locates
    // where reading stopped.
    if (in.status() == QDataStream::Ok) {
        return;
    }
    const QIODevice* device = in.device();
    qCCritical(lcModel).noquote() << ExecutionStatus::statusToString(status) << what
                                  << ", position:" << (device ? device->pos() : -1);
    throw ExecutionStatus(status, note);
}

} // namespace Hardware
