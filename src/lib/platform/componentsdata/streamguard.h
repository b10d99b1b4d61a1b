#pragma once

#include <QtGlobal>

class QDataStream;
class QVariant;

namespace ComponentsData {

// Checks for binary records read from project files: counts are never trusted beyond the bytes that are
// left, and a failed read marks the stream so that readers stop.
class StreamGuard
{
public:
    // Counts on streams without a known size are still bounded by this.
    static constexpr qint32 MAX_COUNT_WITHOUT_SIZE = 1 << 20;
    // Lists and maps nested deeper than this inside one value are refused.
    static constexpr int MAX_VARIANT_DEPTH = 8;

    StreamGuard() = delete;

    // Reads an int32 count of elements of at least minElementSize bytes. False, with the stream status
    // set to ReadCorruptData, when the read failed, the count is negative or more elements than the
    // bytes left could hold.
    static bool readCount(QDataStream& in, qint32 minElementSize, qint32* count);
    // Whether the stream is still good; otherwise marks it corrupt (when it is not marked yet) and false.
    static bool ok(QDataStream& in);
    // Reads a QVariant once its bytes have been checked without reading them: every count in it must fit
    // the bytes left, so no list is made larger than the record can fill. Taken are the values records
    // hold: numbers, points, sizes and rectangles, texts, byte arrays, lists and maps of those, and (outside
    // a list or map) the types registered with stream operators, which read themselves. False, with the
    // stream marked corrupt, for anything else.
    static bool readVariant(QDataStream& in, QVariant* value);
    static void markCorrupt(QDataStream& in);
};

} // namespace ComponentsData
