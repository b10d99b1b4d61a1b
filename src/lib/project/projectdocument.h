#pragma once

#include <components/tree/executionstatus.h>
#include <version.h>

#include <QSharedPointer>
#include <QString>

class QByteArray;
class QDataStream;
class QFile;
class QFileInfo;
class QJsonObject;

namespace Hardware {
class AbstractComponent;
class ComponentRecords;
class FireAlarmSystem;
} // namespace Hardware

namespace Project {

// A project on disk: one fire alarm system with its component tree, as a JSON document or as the
// legacy binary stream.
//
// JSON: an object {"format": "components-project", "verMajor", "verMinor" (the project version),
// "system": the root's design identifier, "nodes": [the object of every component, the root first]}.
// Binary: the magic number 0x46415350, the format version (16 bits), the project version, the root's
// Part and Symbol (32 bits each), then the root's record with its subtree and the system sections.
//
// Saves are atomic and durable (AtomicFile): the file is replaced only when everything was written and
// synced to disk, and a failed save leaves the old file and its legacy chunk as they were. A file that is
// not a project, is larger than MAX_FILE_SIZE, holds a text longer than AbstractComponent::MAX_TEXT_LENGTH,
// is damaged, cut short, newer than this library or names unknown component types is refused with
// FileReadError and a note that says what and where; nothing of it stays registered.
class ProjectDocument
{
public:
    enum Format
    {
        Json,
        Binary,
    };

    static const QString FORMAT_NAME; // "components-project"
    static const QString JSON_FORMAT; // "format"
    static constexpr quint32 BINARY_MAGIC = 0x46415350;
    static constexpr quint16 BINARY_FORMAT_VERSION = 1;
    // The largest project file read, in bytes, far more than a design of the largest installation needs: a
    // file is weighed before it is read into memory.
    static constexpr qint64 MAX_FILE_SIZE = 256 * 1024 * 1024;

    // Progress events of saves and loads carry progressBarId.
    explicit ProjectDocument(int progressBarId = 0);

    // The format of an existing file, from its first bytes: the binary magic number, else JSON.
    static Hardware::ExecutionStatus detectFormat(const QString& path, Format* format);

    // Writes system to path, and the legacy configurator chunk, when there is one, beside it under a name
    // made from the project file's name (SystemConfig::zt7ChunkFileName), which the document names; a
    // chunk name the system was read with is never written to. The chunk is written to disk before and put
    // in place after the project file, so that a failed save changes neither. A system that
    // was never set up (without a design identifier of its own or a system configuration, or with a
    // component that has only a temporary identifier) is refused with FileWriteError, and nothing is
    // written: its own loader would refuse the file.
    Hardware::ExecutionStatus save(Hardware::FireAlarmSystem& system, const QString& path,
                                   Format format) const;
    // Reads the project at path (either format); on success *root owns the new system.
    Hardware::ExecutionStatus load(const QString& path,
                                   QSharedPointer<Hardware::AbstractComponent>* root) const;

private:
    Hardware::ExecutionStatus saveJson(const Hardware::FireAlarmSystem& system, QByteArray* bytes) const;
    Hardware::ExecutionStatus saveBinary(const Hardware::FireAlarmSystem& system, QByteArray* bytes) const;
    // Reads all of file into bytes; a file larger than MAX_FILE_SIZE is refused before it is read.
    static Hardware::ExecutionStatus readFile(QFile& file, QByteArray* bytes);
    // Refuses a JSON text with a text (a value or a member name) longer than MAX_TEXT_LENGTH, naming where
    // it is, before the text is parsed.
    static Hardware::ExecutionStatus checkTextLengths(const QByteArray& bytes, const QString& path);
    Hardware::ExecutionStatus loadJson(const QByteArray& bytes, const QFileInfo& file,
                                       QSharedPointer<Hardware::AbstractComponent>* root) const;
    Hardware::ExecutionStatus loadBinary(const QByteArray& bytes, const QFileInfo& file,
                                         QSharedPointer<Hardware::AbstractComponent>* root) const;
    // The root of a JSON document, made from its object; every object, the root's too, goes to records.
    Hardware::ExecutionStatus readObjects(const QJsonObject& envelope, const QFileInfo& file,
                                          QSharedPointer<Hardware::AbstractComponent>* root,
                                          Hardware::ComponentRecords* records) const;
    // Resolves the deferred references of a loaded root and forgets its load state.
    static Hardware::ExecutionStatus finishLoad(const QSharedPointer<Hardware::AbstractComponent>& root,
                                                const QFileInfo& file, bool json);
    // FileWriteError, naming what is missing, for a system save() refuses; NoError otherwise.
    static Hardware::ExecutionStatus checkSetUp(const Hardware::FireAlarmSystem& system);
    static Hardware::ExecutionStatus failure(Hardware::ExecutionStatus::Status status, const QString& note);

    int m_progressBarId;
};

} // namespace Project
