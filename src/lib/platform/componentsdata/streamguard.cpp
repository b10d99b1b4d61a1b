#include "streamguard.h"

#include <QDataStream>
#include <QIODevice>

namespace ComponentsData {

bool StreamGuard::readCount(QDataStream& in, qint32 minElementSize, qint32* count)
{
    qint32 value = 0;
    in >> value;
    if (!ok(in)) {
        return false;
    }
    // No count is smaller, and none is more common: nothing to weigh against the bytes left.
    if (value == 0) {
        *count = 0;
        return true;
    }
    qint64 limit = MAX_COUNT_WITHOUT_SIZE;
    const QIODevice* device = in.device();
    if (device && !device->isSequential()) {
        limit = (device->size() - device->pos()) / qMax<qint32>(1, minElementSize);
    }
    if (value < 0 || value > limit) {
        markCorrupt(in);
        return false;
    }
    *count = value;
    return true;
}

bool StreamGuard::ok(QDataStream& in)
{
    if (in.status() == QDataStream::Ok) {
        return true;
    }
    markCorrupt(in);
    return false;
}

void StreamGuard::markCorrupt(QDataStream& in)
{
    if (in.status() == QDataStream::Ok) {
        in.setStatus(QDataStream::ReadCorruptData);
    }
}

} // namespace ComponentsData
