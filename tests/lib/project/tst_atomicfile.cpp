/*
 * Tests Project::AtomicFile, which saves in two steps. prepare writes the bytes to a temporary
 * file beside the target, and commit replaces the target with it; discard, or destruction without
 * commit, removes the temporary. Static hooks let a test swap in the write and sync functions
 * defined here, which fail on a chosen call with a chosen errno or write three bytes at a time.
 * cleanup resets the hooks and counters after every test function, so no test inherits them. The
 * tests check that a failed save leaves only the old file, that exact-pattern unlocked temporaries
 * are removed, and that links and permissions survive.
 */
#include <atomicfile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

using Project::AtomicFile;

namespace {

// The system call the hooks fail, counted from 1, and the error they fail it with.
int g_failingCall = 0;
int g_error = 0;
// Calls made so far through either hook; failingWrite and failingSync share this counter.
int g_calls = 0;

qint64 failingWrite(int fd, const char* data, qint64 size)
{
    // The comparison is >=, so the chosen call and every later one fail; with g_failingCall at 0,
    // the very first call fails.
    if (++g_calls >= g_failingCall) {
        // errno is set before returning -1, as a real system call does, so the error text
        // AtomicFile reports is the system's text for g_error.
        errno = g_error;
        return -1;
    }
#ifdef Q_OS_UNIX
    return ::write(fd, data, static_cast<size_t>(size));
#else
    Q_UNUSED(fd)
    Q_UNUSED(data)
    return size;
#endif
}

// Writes a little at a time, as a system may.
qint64 shortWrite(int fd, const char* data, qint64 size)
{
#ifdef Q_OS_UNIX
    // At most three bytes per call, so AtomicFile must keep writing until all bytes are out, as
    // the "written 3 bytes a call" row checks.
    return ::write(fd, data, static_cast<size_t>(std::min<qint64>(size, 3)));
#else
    Q_UNUSED(fd)
    Q_UNUSED(data)
    return size;
#endif
}

int failingSync(int fd)
{
    // With g_failingCall at 2, the first sync passes and the second fails, which
    // failedDirectorySyncIsReported relies on.
    if (++g_calls >= g_failingCall) {
        errno = g_error;
        return -1;
    }
#ifdef Q_OS_UNIX
    return ::fsync(fd);
#else
    Q_UNUSED(fd)
    return 0;
#endif
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A missing file reads as "(missing)", so absence and expected bytes can be compared in one
    // QCOMPARE.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed check here returns from this helper only; QTest still records the failure and the
    // caller goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList entries(const QString& dir)
{
    // Hidden and system entries are listed too, so a leftover temporary is counted whatever its
    // name; sorting by name keeps lists comparable.
    return QDir(dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System,
                               QDir::Name);
}

} // namespace

class TestAtomicFile : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void replacesWhole_data();
    void replacesWhole();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void failedDirectorySyncIsReported();
    void notCommittedLeavesNothing();
    void missingDirectoryIsNamed();
    void staleTemporaries_data();
    void staleTemporaries();
    void runningSaveKeepsItsTemporary();
    void writesThroughLink();
    void keepsPermissions();
};

void TestAtomicFile::cleanup()
{
    // nullptr restores the default calls; this runs after each test function, so a hook set in one
    // test never reaches the next.
    AtomicFile::setWriteFunction(nullptr);
    AtomicFile::setSyncFunction(nullptr);
    g_calls = 0;
    g_failingCall = 0;
    g_error = 0;
}

void TestAtomicFile::replacesWhole_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shortWrites");
    QTest::newRow("no old file") << QByteArray() << QByteArray("new contents") << false;
    // A 5000-byte old file against 3 new bytes shows that no tail of the old contents survives.
    QTest::newRow("longer old file") << QByteArray(5000, 'o') << QByteArray("new") << false;
    // Empty bytes must leave an empty target, not a missing one.
    QTest::newRow("empty bytes") << QByteArray("old") << QByteArray() << false;
    QTest::newRow("written 3 bytes a call")
        << QByteArray("old") << QByteArray("a longer text to write") << true;
}

void TestAtomicFile::replacesWhole()
{
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shortWrites);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.json"));
    if (!old.isEmpty()) {
        writeAll(path, old);
    }
    if (shortWrites) {
        AtomicFile::setWriteFunction(shortWrite);
    }
    AtomicFile file(path);
    QVERIFY2(file.prepare(bytes), qPrintable(file.errorString()));
    // Prepared: the old file is still there, the new one beside it.
    QCOMPARE(readAll(path), old.isEmpty() ? QByteArray("(missing)") : old);
    // Before commit, the directory holds the temporary plus the old file when there is one: 1
    // entry without an old file, 2 with one.
    QCOMPARE(entries(dir.path()).size(), old.isEmpty() ? 1 : 2);
    QVERIFY2(file.commit(), qPrintable(file.errorString()));
    QVERIFY(file.isReplaced());
    QCOMPARE(readAll(path), bytes);
    // After commit, only the target is left.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("p.json")});
}

void TestAtomicFile::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<bool>("sync");
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    // Call 1 fails the first write or first sync; the reason is the system's message for that
    // errno.
    QTest::newRow("write ENOSPC") << false << 1 << ENOSPC << "No space left on device";
#ifdef EDQUOT
    QTest::newRow("write EDQUOT") << false << 1 << EDQUOT << "Disk quota exceeded";
#endif
    QTest::newRow("write EIO") << false << 1 << EIO << "Input/output error";
    QTest::newRow("sync EIO") << true << 1 << EIO << "Input/output error";
    QTest::newRow("sync ENOSPC") << true << 1 << ENOSPC << "No space left on device";
}

// A write or a sync that fails fails the save, in the system's words, and leaves the old file and nothing
// else.
void TestAtomicFile::failedWriteKeepsOldFile()
{
#ifndef Q_OS_UNIX
    QSKIP("The system calls are replaceable on Unix only");
#endif
    QFETCH(bool, sync);
    QFETCH(int, call);
    QFETCH(int, error);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.json"));
    writeAll(path, "old");
    g_failingCall = call;
    g_error = error;
    if (sync) {
        AtomicFile::setSyncFunction(failingSync);
    } else {
        AtomicFile::setWriteFunction(failingWrite);
    }
    AtomicFile file(path);
    // A large buffer makes sure the failing hook is reached.
    QVERIFY(!file.prepare(QByteArray(100000, 'n')));
    QCOMPARE(file.errorString(), reason);
    // commit after a failed prepare also fails, and the target keeps its old bytes.
    QVERIFY(!file.commit());
    QVERIFY(!file.isReplaced());
    QCOMPARE(readAll(path), QByteArray("old"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("p.json")});
}

void TestAtomicFile::failedDirectorySyncIsReported()
{
#ifndef Q_OS_UNIX
    QSKIP("The directory is synced on Unix only");
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.json"));
    writeAll(path, "old");
    // The file's sync succeeds, the directory's fails.
    g_failingCall = 2;
    // The error for the second sync call.
    g_error = EIO;
    AtomicFile::setSyncFunction(failingSync);
    AtomicFile file(path);
    QVERIFY(file.prepare("new"));
    // The target already holds the new bytes, so commit fails while isReplaced is true: the save
    // happened, but whether it reached the disk is unknown.
    QVERIFY(!file.commit());
    QVERIFY(file.isReplaced());
    QCOMPARE(file.errorString(),
             QStringLiteral("whether it is on disk is unknown: the directory could not be "
                            "synced (Input/output error)"));
    QCOMPARE(readAll(path), QByteArray("new"));
}

void TestAtomicFile::notCommittedLeavesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.json"));
    writeAll(path, "old");
    {
        AtomicFile file(path);
        QVERIFY(file.prepare("new"));
        // The temporary sits beside the old file while the AtomicFile lives; leaving the scope
        // without commit must remove it.
        QCOMPARE(entries(dir.path()).size(), 2);
    }
    QCOMPARE(readAll(path), QByteArray("old"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("p.json")});
    AtomicFile file(path);
    QVERIFY(file.prepare("new"));
    // discard removes the temporary; a commit afterwards has nothing to commit and fails.
    file.discard();
    QVERIFY(!file.commit());
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("p.json")});
}

void TestAtomicFile::missingDirectoryIsNamed()
{
    QTemporaryDir dir;
    AtomicFile file(dir.filePath(QStringLiteral("missing/p.json")));
    // The temporary cannot be made in a missing directory, so prepare fails with the system's text
    // and leaves the parent empty.
    QVERIFY(!file.prepare("new"));
    QCOMPARE(file.errorString(), QStringLiteral("No such file or directory"));
    QCOMPARE(entries(dir.path()), QStringList());
}

void TestAtomicFile::staleTemporaries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    // Only the target name, then ".saving-", then exactly six ASCII letters or digits counts as
    // stale; other lengths, underscores, non-ASCII letters, other separators and other targets are
    // kept.
    QTest::newRow("p.json.saving-AbC123") << "p.json.saving-AbC123" << true;
    QTest::newRow("p.json.saving-000000") << "p.json.saving-000000" << true;
    QTest::newRow("p.json.saving-AbC12") << "p.json.saving-AbC12" << false;
    QTest::newRow("p.json.saving-AbC1234") << "p.json.saving-AbC1234" << false;
    QTest::newRow("p.json.saving-AbC_12") << "p.json.saving-AbC_12" << false;
    QTest::newRow("p.json.saving-AbCłęó") << "p.json.saving-AbCłęó" << false;
    QTest::newRow("p.json.AbC123") << "p.json.AbC123" << false;
    QTest::newRow("p.json.backup") << "p.json.backup" << false;
    QTest::newRow("q.json.saving-AbC123") << "q.json.saving-AbC123" << false;
    QTest::newRow("xp.json.saving-AbC123") << "xp.json.saving-AbC123" << false;
    QTest::newRow("p.jso.saving-AbC123") << "p.jso.saving-AbC123" << false;
}

// What a killed save left behind (a full-size temporary file) goes with the next save of the same file,
// and nothing else does.
void TestAtomicFile::staleTemporaries()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.json"));
    writeAll(path, "old");
    writeAll(dir.filePath(name), QByteArray(200000, 's'));
    AtomicFile file(path);
    QVERIFY(file.prepare("new"));
    QVERIFY(file.commit());
    QCOMPARE(readAll(path), QByteArray("new"));
    // entries() sorts by name, so the expected list is sorted as well.
    QStringList expected{QStringLiteral("p.json")};
    if (!removed) {
        expected.append(name);
        expected.sort();
    }
    QCOMPARE(entries(dir.path()), expected);
#ifdef Q_OS_UNIX
    // A directory of that name is no file left behind.
    if (removed) {
        // The same name used for a directory is neither counted nor removed, so the count is 0 and
        // the directory stays.
        QVERIFY(QDir(dir.path()).mkdir(name));
        QCOMPARE(AtomicFile::removeStaleTemporaries(path), 0);
        QVERIFY(QFileInfo(dir.filePath(name)).isDir());
    }
#endif
}

// The temporary file of a save still being written, here or in another process, is locked: a save of the
// same file leaves it.
void TestAtomicFile::runningSaveKeepsItsTemporary()
{
#ifndef Q_OS_UNIX
    QSKIP("Temporary files are locked on Unix only");
#else
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.json"));
    const QString running = dir.filePath(QStringLiteral("p.json.saving-Run123"));
    writeAll(running, "being written");
    // The exclusive flock on this descriptor stands in for a save still writing; O_CLOEXEC keeps
    // the descriptor out of child processes.
    const int fd = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX), 0);
    // While the lock is held, the temporary is not stale.
    QCOMPARE(AtomicFile::removeStaleTemporaries(path), 0);
    AtomicFile file(path);
    QVERIFY(file.prepare("new"));
    QVERIFY(file.commit());
    QVERIFY(QFileInfo::exists(running));
    ::close(fd);
    // Closing the descriptor drops the lock, so the same file is now stale and removed: count 1.
    QCOMPARE(AtomicFile::removeStaleTemporaries(path), 1);
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("p.json")});
#endif
}

void TestAtomicFile::writesThroughLink()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const QString target = dir.filePath(QStringLiteral("real/p.json"));
    const QString link = dir.filePath(QStringLiteral("p.json"));
    writeAll(target, "old");
    // Where links cannot be made, the test is skipped, not failed.
    if (!QFile::link(target, link)) {
        QSKIP("No symbolic links here");
    }
    AtomicFile file(link);
    QVERIFY(file.prepare("new"));
    QVERIFY(file.commit());
    // The link stays a link, the target gets the new bytes, and no temporary remains in the
    // target's directory.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readAll(target), QByteArray("new"));
    QCOMPARE(entries(dir.filePath(QStringLiteral("real"))), QStringList{QStringLiteral("p.json")});
}

void TestAtomicFile::keepsPermissions()
{
#ifndef Q_OS_UNIX
    QSKIP("Permissions are kept on Unix only");
#else
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.json"));
    writeAll(path, "old");
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, permissions));
    AtomicFile file(path);
    QVERIFY(file.prepare("new"));
    QVERIFY(file.commit());
    // The current-user bits are masked off, since QFile::permissions reports them besides the
    // owner, group and other bits.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), permissions);
#endif
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
