#include "recordreader.h"

#include "projecthelper.h"

#include <components/tree/modellogging.h>

#include <streamguard.h>

#include <QDataStream>
#include <QIODevice>

namespace Hardware {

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
    if (maxCount >= 0 && count > maxCount) {
        fail(in);
        return false;
    }
    ids->reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        QString id;
        in >> id;
        if (!ok(in)) {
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
    if (in.status() == QDataStream::Ok) {
        return;
    }
    const QIODevice* device = in.device();
    qCCritical(lcModel).noquote() << ExecutionStatus::statusToString(status) << what
                                  << ", position:" << (device ? device->pos() : -1);
    throw ExecutionStatus(status, note);
}

} // namespace Hardware
