#pragma once

#include <QtGlobal>

class QDataStream;

namespace ComponentsData {

// Checks for binary records read from project files: counts are never trusted beyond the bytes that are
// left, and a failed read marks the stream so that readers stop.
class StreamGuard
{
public:
    // Counts on streams without a known size are still bounded by this.
    static constexpr qint32 MAX_COUNT_WITHOUT_SIZE = 1 << 20;

    StreamGuard() = delete;

    // Reads an int32 count of elements of at least minElementSize bytes. False, with the stream status
    // set to ReadCorruptData, when the read failed, the count is negative or more elements than the
    // bytes left could hold.
    static bool readCount(QDataStream& in, qint32 minElementSize, qint32* count);
    // Whether the stream is still good; otherwise marks it corrupt (when it is not marked yet) and false.
    static bool ok(QDataStream& in);
    static void markCorrupt(QDataStream& in);
};

} // namespace ComponentsData
