#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QSaveFile;

namespace Project {

// Replaces one file whole or not at all, and only once its new contents are on disk.
//
// prepare() writes the bytes into a new temporary file beside the target (in the same directory, named
// "<target name>.saving-" and six letters or digits) and syncs it to disk; commit() renames it over the
// target and syncs the directory. Until commit() the target is as it was. Whatever step fails, the
// temporary file is removed and errorString() gives the system's reason ("No space left on device"). An
// object destroyed before commit() removes its temporary file. A caller that replaces several files
// prepares them all first and commits them after, so that a failed write changes none of them.
//
// A target that is a symbolic link is written through the link: the file it names is replaced. The
// permissions of an existing target are kept.
//
// prepare() first removes the temporary files of its own target that a killed save left behind; the
// temporary file of a save still running (in this or another process) is locked and left alone.
//
// On Unix the writes and syncs are the system's own and checked; elsewhere the file is written with
// QSaveFile.
class AtomicFile
{
public:
    // The system calls that put the bytes on disk, replaceable so that tests can simulate a full or a
    // failing disk. They behave as write(2) and fsync(2): -1 with errno set on failure.
    using WriteFunction = qint64 (*)(int fd, const char* data, qint64 size);
    using SyncFunction = int (*)(int fd);

    // What follows the target's name in the names of its temporary files.
    static const QString TEMPORARY_MARK; // ".saving-"
    static constexpr int TEMPORARY_UNIQUE_LENGTH = 6;

    explicit AtomicFile(const QString& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The path given; the file replaced is the one it names (through a link).
    const QString& path() const { return m_path; }
    // Writes bytes into a new temporary file and syncs it. False, with errorString() set and nothing left
    // behind, when anything fails.
    bool prepare(const QByteArray& bytes);
    // Renames the prepared file over the target and syncs the directory. False when nothing was prepared or
    // the rename failed (the target is unchanged), or when the directory could not be synced (the target is
    // replaced, but whether that is on disk is not known).
    bool commit();
    // Removes a prepared file that was not committed.
    void discard();
    // Whether commit() put the new file in place (also when it then could not sync the directory).
    bool isReplaced() const { return m_replaced; }
    QString errorString() const { return m_error; }

    // Removes the temporary files of the file at path that saves which were killed left behind (files named
    // as prepare() names them, for exactly that file, that no running save holds); the number removed.
    static int removeStaleTemporaries(const QString& path);
    // Whether fileName is the name of a temporary file of the file named targetName.
    static bool isTemporaryName(const QString& fileName, const QString& targetName);

    // Replace the write and the sync call; nullptr restores the system's.
    static void setWriteFunction(WriteFunction function);
    static void setSyncFunction(SyncFunction function);

private:
    bool fail(const QString& what, int error);

    QString m_path;
    // The file replaced: m_path, or the file a link at m_path names.
    QString m_target;
    QString m_temporary;
    QString m_error;
    int m_fd = -1;
    bool m_replaced = false;
    std::unique_ptr<QSaveFile> m_saveFile;
};

} // namespace Project
