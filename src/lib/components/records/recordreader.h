#pragma once

#include <components/tree/executionstatus.h>
#include <components/tree/statusmessage.h>

#include <QDataStream>
#include <QStringList>
#include <QtGlobal>

#include <utility>

namespace Hardware {

class AbstractComponent;
class DeserializationHelper;

// The one way binary records are read. A reader never throws: a failed read marks the stream corrupt and
// the reader stops; the caller that owns the record kind turns a marked stream into the thrown status of
// that kind in one place (throwIfFailed, or the component stream reader for component records). Counts
// are weighed against the bytes left, lists of identifiers have one form, and the load fix-up of the
// project being read is reached one way.
class RecordReader
{
public:
    RecordReader() = delete;

    // The smallest stored design identifier: the length field of an empty text.
    static constexpr qint32 MIN_ID_SIZE = 4;

    // Whether the stream is still good; otherwise marks it corrupt (when not marked yet) and false.
    static bool ok(QDataStream& in);
    // Marks the stream corrupt: what was read so far does not form a record.
    static void fail(QDataStream& in);
    // An int32 count of records of at least minRecordSize bytes each; false (stream marked) when the count
    // is negative or more than the bytes left could hold.
    // Whether the next two bytes of in are marker, in the stream's byte order; nothing is read.
    static bool nextIsMarker(QDataStream& in, quint16 marker);
    static bool readCount(QDataStream& in, qint32 minRecordSize, qint32* count);
    // An int32 count and that many identifier texts; false (stream marked) on a damaged list or one longer
    // than maxCount.
    static bool readIdentifiers(QDataStream& in, QStringList* ids, qint32 maxCount = -1);
    static void writeIdentifiers(QDataStream& out, const QStringList& ids);
    // Whether the text the stream holds next has at most AbstractComponent::MAX_TEXT_LENGTH characters,
    // told from its length field without reading it (true when that cannot be told: the read then fails).
    static bool textFits(QDataStream& in);
    // A text of at most MAX_TEXT_LENGTH characters; a longer one is not read: the stream is marked and a
    // warning says that what (for example "the description of zone 3") is too long.
    static bool readText(QDataStream& in, QString* text, const QString& what);
    // The note of a refused text: what is longer than MAX_TEXT_LENGTH characters.
    static QString tooLongText(const QString& what);

    // The load fix-up of the project component is read into (deferred references go there); null when
    // the project has none.
    static DeserializationHelper* loadFixUp(const AbstractComponent* component);
    // The load fix-up a JSON reader hands its references to: the one it was given, else the one that
    // collects the references of the JSON document being read.
    static DeserializationHelper* jsonLoadFixUp(DeserializationHelper* given);

    // Throws ExecutionStatus(status, note) after a critical message naming what when the stream is
    // marked; nothing otherwise.
    static void throwIfFailed(QDataStream& in, ExecutionStatus::Status status, StatusMessage::Id note,
                              const char* what);

    // A record between a start and an end marker: the start marker, then body(in), then the end marker.
    // A wrong start marker throws InvalidStartDescriptor and a wrong end marker InvalidEndDescriptor,
    // both with note; a stream that ends early, or that body marked, throws FileReadError with readNote.
    // body reads into its own variables: the caller takes them only once this returned.
    template <class Body>
    static void readFramed(QDataStream& in, quint16 start, quint16 end, StatusMessage::Id note, Body&& body,
                           StatusMessage::Id readNote)
    {
        quint16 marker = 0;
        in >> marker;
        throwIfFailed(in, ExecutionStatus::FileReadError, readNote,
                      "record cut short before its start marker");
        if (marker != start) {
            throw ExecutionStatus(ExecutionStatus::InvalidStartDescriptor, note);
        }
        body(in);
        in >> marker;
        throwIfFailed(in, ExecutionStatus::FileReadError, readNote, "record damaged or cut short");
        if (marker != end) {
            throw ExecutionStatus(ExecutionStatus::InvalidEndDescriptor, note);
        }
    }
    template <class Body>
    static void readFramed(QDataStream& in, quint16 start, quint16 end, StatusMessage::Id note, Body&& body)
    {
        readFramed(in, start, end, note, std::forward<Body>(body), note);
    }
};

} // namespace Hardware
