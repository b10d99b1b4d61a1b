#include "atomicfile.h"

#include "projectlogging.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QtDebug>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Project {

const QString AtomicFile::TEMPORARY_MARK = QStringLiteral(".saving-");

namespace {

AtomicFile::WriteFunction g_write = nullptr;
AtomicFile::SyncFunction g_sync = nullptr;

#ifdef Q_OS_UNIX

constexpr int MAX_NAME_ATTEMPTS = 100;

qint64 writeSome(int fd, const char* data, qint64 size)
{
    if (g_write) {
        return g_write(fd, data, size);
    }
    return ::write(fd, data, static_cast<size_t>(size));
}

int syncFile(int fd)
{
    if (g_sync) {
        return g_sync(fd);
    }
#ifdef Q_OS_LINUX
    return ::fdatasync(fd);
#else
    return ::fsync(fd);
#endif
}

int syncDirectory(int fd)
{
    return g_sync ? g_sync(fd) : ::fsync(fd);
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Whether fd is still the file at path (a remover of stale files may have taken the name away).
bool isFileAt(int fd, const QString& path)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::lstat(encoded(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

QString uniqueSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < AtomicFile::TEMPORARY_UNIQUE_LENGTH; ++i) {
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))]);
    }
    return suffix;
}

#endif

// The file a save of path replaces: path itself, or the file a link at path names.
QString targetOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink()) {
        return info.absoluteFilePath();
    }
    return info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
}

} // namespace

AtomicFile::AtomicFile(const QString& path)
    : m_path(path)
{
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::setWriteFunction(WriteFunction function)
{
    g_write = function;
}

void AtomicFile::setSyncFunction(SyncFunction function)
{
    g_sync = function;
}

bool AtomicFile::isTemporaryName(const QString& fileName, const QString& targetName)
{
    const int prefix = targetName.size() + TEMPORARY_MARK.size();
    if (fileName.size() != prefix + TEMPORARY_UNIQUE_LENGTH || !fileName.startsWith(targetName) ||
        fileName.midRef(targetName.size(), TEMPORARY_MARK.size()) != TEMPORARY_MARK) {
        return false;
    }
    for (int i = prefix; i < fileName.size(); ++i) {
        const QChar c = fileName.at(i);
        if (c.unicode() > 0x7F || !c.isLetterOrNumber()) {
            return false;
        }
    }
    return true;
}

bool AtomicFile::fail(const QString& what, int error)
{
    m_error = what.isEmpty() ? qt_error_string(error) : what + QStringLiteral(": ") + qt_error_string(error);
    discard();
    return false;
}

#ifdef Q_OS_UNIX

int AtomicFile::removeStaleTemporaries(const QString& path)
{
    const QFileInfo target(targetOf(path));
    const QString name = target.fileName();
    if (name.isEmpty()) {
        return 0;
    }
    int removed = 0;
    QDirIterator entries(target.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QString candidate = entries.next();
        if (!isTemporaryName(entries.fileName(), name)) {
            continue;
        }
        const int fd = ::open(encoded(candidate).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat info = {};
        // A save that is running holds the lock of its temporary file until it renamed it.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            isFileAt(fd, candidate) && ::unlink(encoded(candidate).constData()) == 0) {
            qCInfo(lcProject).noquote() << "Removed" << candidate << "left behind by a save that was stopped";
            ++removed;
        }
        ::close(fd);
    }
    return removed;
}

bool AtomicFile::prepare(const QByteArray& bytes)
{
    discard();
    m_error.clear();
    m_replaced = false;
    m_target = targetOf(m_path);
    removeStaleTemporaries(m_target);

    for (int attempt = 0; m_fd < 0; ++attempt) {
        if (attempt == MAX_NAME_ATTEMPTS) {
            return fail(QStringLiteral("no free name for a temporary file beside it"), EEXIST);
        }
        const QString temporary = m_target + TEMPORARY_MARK + uniqueSuffix();
        const int fd = ::open(encoded(temporary).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return fail(QString(), errno);
        }
        // Locked until it is renamed, so that no other save takes it for a stale one; should one have
        // taken it between the open and the lock, another name is tried. On a file system without locks
        // the file goes unlocked: no save there can lock, and so remove, a stale one either.
        int locked = -1;
        do {
            locked = ::flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked == 0 && !isFileAt(fd, temporary)) {
            ::close(fd);
            continue;
        }
        m_fd = fd;
        m_temporary = temporary;
    }

    struct stat existing = {};
    if (::stat(encoded(m_target).constData(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        // Keeping the permissions is a courtesy: the file written is the same either way.
        if (::fchmod(m_fd, existing.st_mode & 07777) != 0) {
            qCWarning(lcProject).noquote()
                << "The permissions of" << m_path << "could not be kept:" << qt_error_string(errno);
        }
    }

    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 written = writeSome(m_fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(QString(), errno);
        }
        if (written == 0) {
            return fail(QString(), ENOSPC);
        }
        data += written;
        left -= written;
    }
    if (syncFile(m_fd) != 0) {
        return fail(QString(), errno);
    }
    return true;
}

bool AtomicFile::commit()
{
    if (m_fd < 0) {
        m_error = QStringLiteral("nothing was prepared to be written");
        return false;
    }
    if (::rename(encoded(m_temporary).constData(), encoded(m_target).constData()) != 0) {
        return fail(QString(), errno);
    }
    ::close(m_fd);
    m_fd = -1;
    m_temporary.clear();
    m_replaced = true;
    // The rename is on disk once the directory is.
    const QString directory = QFileInfo(m_target).absolutePath();
    const int fd = ::open(encoded(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (syncDirectory(fd) != 0) {
            error = errno;
        }
        ::close(fd);
    }
    // File systems that cannot sync a directory say so; the rename is as safe there as it can be.
    if (error != 0 && error != EINVAL && error != ENOTSUP) {
        m_error = QStringLiteral("whether it is on disk is unknown: the directory could not be synced (%1)")
                      .arg(qt_error_string(error));
        return false;
    }
    return true;
}

void AtomicFile::discard()
{
    m_saveFile.reset();
    if (m_fd >= 0) {
        // Still locked: removed before any other save could take the name.
        ::unlink(encoded(m_temporary).constData());
        ::close(m_fd);
        m_fd = -1;
    }
    m_temporary.clear();
}

#else

int AtomicFile::removeStaleTemporaries(const QString& path)
{
    Q_UNUSED(path)
    return 0;
}

bool AtomicFile::prepare(const QByteArray& bytes)
{
    discard();
    m_error.clear();
    m_replaced = false;
    m_target = targetOf(m_path);
    m_saveFile.reset(new QSaveFile(m_target));
    if (!m_saveFile->open(QIODevice::WriteOnly) || m_saveFile->write(bytes) != bytes.size()) {
        m_error = m_saveFile->errorString();
        discard();
        return false;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (!m_saveFile) {
        m_error = QStringLiteral("nothing was prepared to be written");
        return false;
    }
    const bool committed = m_saveFile->commit();
    if (!committed) {
        m_error = m_saveFile->errorString();
    }
    m_replaced = committed;
    m_saveFile.reset();
    return committed;
}

void AtomicFile::discard()
{
    m_saveFile.reset();
}

#endif

} // namespace Project
