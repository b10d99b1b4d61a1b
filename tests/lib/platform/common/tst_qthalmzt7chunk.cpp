/*
 * Tests QtHalmZt7Chunk, which saves a text payload to a named file inside a given project
 * directory and loads it back. Each case runs in a Sandbox whose project directory lies three
 * levels below a temporary root, so a file written through a parent-relative name or a link shows
 * up in the listing from files(). The cases check that names with path parts are dropped, that a
 * link out of the directory is neither read nor written, that a failing save leaves the old file
 * alone, and that a damaged or foreign file is refused with the chunk's data left unchanged.
 */
#include "qthalmzt7chunk.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A project directory nested in a sandbox, so that anything written next to it is seen.
struct Sandbox
{
    // QTemporaryDir removes the whole tree when the Sandbox goes out of scope.
    QTemporaryDir root;
    QString project;

    Sandbox()
    {
        // The nesting makes ../, ../../ and ../../../ from project all land inside root, where
        // files() can see them.
        project = root.filePath(QStringLiteral("a/b/project"));
        QDir().mkpath(project);
    }

    // Every file below the sandbox, relative to it.
    QStringList files() const
    {
        QStringList result;
        // Hidden and system files are listed too, so nothing written below root escapes the
        // comparison.
        QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            result << QDir(root.path()).relativeFilePath(it.next());
        }
        // Sorting makes the list comparable with an expected list whatever order the directory
        // gives.
        result.sort();
        return result;
    }
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // QVERIFY and QCOMPARE return only from this helper, so a failed write is recorded but the
    // caller keeps running.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class tst_QtHalmZt7Chunk : public QObject
{
    Q_OBJECT

private slots:
    void saveAndLoad();
    void saveChoosesName();
    void saveKeepsPreviousFileOnFailure();
    void hostileNames_data();
    void hostileNames();
    void linkOutOfProject();
    void damagedFile_data();
    void damagedFile();
};

void tst_QtHalmZt7Chunk::saveAndLoad()
{
    Sandbox box;
    // The name has a space and the data has non-ASCII text and a newline, so both must survive the
    // round trip.
    QtHalmZt7Chunk chunk(QStringLiteral("budynek A.zt7"), QStringLiteral("[strefy]\nstrefa 1=Hala Łódź\n"));
    QCOMPARE(chunk.save(box.project), QStringLiteral("budynek A.zt7"));
    // Exactly one file is left, so saving leaves no second file behind in the sandbox.
    QCOMPARE(box.files(), QStringList{QStringLiteral("a/b/project/budynek A.zt7")});

    // Starting from empty data shows that load replaces data with the file's contents.
    QtHalmZt7Chunk read(QStringLiteral("budynek A.zt7"), QString());
    QVERIFY(read.load(box.project));
    QCOMPARE(read.data(), chunk.data());
}

void tst_QtHalmZt7Chunk::saveChoosesName()
{
    Sandbox box;
    QtHalmZt7Chunk chunk(QString(), QStringLiteral("data"));
    // With an empty name, save picks one ending in FILE_SUFFIX and stores it in the chunk.
    const QString name = chunk.save(box.project);
    QVERIFY(!name.isEmpty());
    QVERIFY(name.endsWith(QtHalmZt7Chunk::FILE_SUFFIX));
    QCOMPARE(chunk.fileName(), name);
    QVERIFY(QFile::exists(QDir(box.project).filePath(name)));

    QtHalmZt7Chunk other;
    // Two generated names differ, and a second call does nothing once a name is set.
    other.setFileNameIfIsEmpty();
    QVERIFY(!other.fileName().isEmpty());
    QVERIFY(other.fileName() != name);
    const QString kept = other.fileName();
    other.setFileNameIfIsEmpty();
    QCOMPARE(other.fileName(), kept);
}

void tst_QtHalmZt7Chunk::saveKeepsPreviousFileOnFailure()
{
    Sandbox box;
    QtHalmZt7Chunk chunk(QStringLiteral("x.zt7"), QStringLiteral("first"));
    QCOMPARE(chunk.save(box.project), QStringLiteral("x.zt7"));
    // a directory that does not exist: nothing is written, the old file is untouched
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Refusing to write legacy chunk")));
    chunk.setData(QStringLiteral("second"));
    QVERIFY(chunk.save(box.project + QStringLiteral("/missing")).isEmpty());
    QtHalmZt7Chunk read(QStringLiteral("x.zt7"), QString());
    QVERIFY(read.load(box.project));
    QCOMPARE(read.data(), QStringLiteral("first"));
}

void tst_QtHalmZt7Chunk::hostileNames_data()
{
    // Even a plain subdirectory name is refused, as are parent steps in both slash styles,
    // absolute and drive paths, and the bare . and ..
    QTest::addColumn<QString>("name");
    QTest::newRow("../x.zt7") << QStringLiteral("../x.zt7");
    QTest::newRow("../../../x.zt7") << QStringLiteral("../../../x.zt7");
    QTest::newRow("/abs/x.zt7") << QStringLiteral("/tmp/x.zt7");
    QTest::newRow("C:\\x.zt7") << QStringLiteral("C:\\x.zt7");
    QTest::newRow("..\\x.zt7") << QStringLiteral("..\\x.zt7");
    QTest::newRow("sub/x.zt7") << QStringLiteral("sub/x.zt7");
    QTest::newRow("..") << QStringLiteral("..");
    QTest::newRow(".") << QStringLiteral(".");
}

// A hostile name is dropped: loading reads nothing, and saving writes only inside the project directory.
void tst_QtHalmZt7Chunk::hostileNames()
{
    QFETCH(QString, name);
    Sandbox box;
    // a file that a traversal from the project directory would reach
    writeFile(box.root.filePath(QStringLiteral("a/b/x.zt7")), QByteArray("outside"));
    // The listing taken first lets the final check prove that only one new file appeared.
    const QStringList before = box.files();

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Refusing legacy chunk file name")));
    // The constructor refuses the name with a warning, leaving the chunk with no name but with its
    // data.
    QtHalmZt7Chunk chunk(name, QStringLiteral("data"));
    QVERIFY(chunk.fileName().isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Legacy chunk has no file name")));
    // With no name, load fails with its own warning and data stays as constructed.
    QVERIFY(!chunk.load(box.project));
    QCOMPARE(chunk.data(), QStringLiteral("data"));

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Refusing legacy chunk file name")));
    QVERIFY(!chunk.setFileName(name));
    // Saving with no name falls back to a generated one, so the write lands in project under a new
    // name.
    const QString written = chunk.save(box.project);
    QVERIFY(!written.isEmpty());
    QVERIFY(written != name);
    QStringList expected = before;
    expected << QStringLiteral("a/b/project/") + written;
    expected.sort();
    QCOMPARE(box.files(), expected);
}

void tst_QtHalmZt7Chunk::linkOutOfProject()
{
    Sandbox box;
    const QString victim = box.root.filePath(QStringLiteral("victim.zt7"));
    QtHalmZt7Chunk original(QStringLiteral("victim.zt7"), QStringLiteral("secret"));
    // The victim is saved in root, outside project, and a link inside project points at it.
    QCOMPARE(original.save(box.root.path()), QStringLiteral("victim.zt7"));
    QVERIFY(QFile::link(victim, QDir(box.project).filePath(QStringLiteral("link.zt7"))));

    QtHalmZt7Chunk chunk(QStringLiteral("link.zt7"), QStringLiteral("overwrite"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Refusing to read legacy chunk")));
    // Reading through the link is refused, so the victim's text never reaches data.
    QVERIFY(!chunk.load(box.project));
    QCOMPARE(chunk.data(), QStringLiteral("overwrite"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Refusing to write legacy chunk")));
    QVERIFY(chunk.save(box.project).isEmpty());

    QtHalmZt7Chunk check(QStringLiteral("victim.zt7"), QString());
    // Loading the victim directly from root still gives its first content, so nothing was written
    // through the link.
    QVERIFY(check.load(box.root.path()));
    QCOMPARE(check.data(), QStringLiteral("secret"));
}

void tst_QtHalmZt7Chunk::damagedFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // A real saved file is the base for every damaged row, so each row changes one thing in a
    // valid file.
    QByteArray good;
    {
        QtHalmZt7Chunk chunk(QStringLiteral("good.zt7"), QStringLiteral("configuration data"));
        QTemporaryDir dir;
        QCOMPARE(chunk.save(dir.path()), QStringLiteral("good.zt7"));
        QFile file(dir.filePath(QStringLiteral("good.zt7")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        good = file.readAll();
    }
    const QString notChunk = QStringLiteral("^Not a legacy chunk file");
    const QString damaged = QStringLiteral("^Damaged legacy chunk file");
    // The empty file and the two header rows expect the not-a-chunk message; the cut, flipped,
    // padded and over-long rows expect the damaged message.
    QTest::newRow("empty") << QByteArray() << notChunk;
    // Only the first four bytes are replaced; the rest is the valid file.
    QTest::newRow("wrong magic") << QByteArray("ZIP!").append(good.mid(4)) << notChunk;
    QByteArray otherFormat = good;
    // Byte 5, the format version by the row name, gets a value that must be refused.
    otherFormat[5] = '\x07';
    QTest::newRow("unknown format version") << otherFormat << notChunk;
    // Cutting six bytes ends the file inside the data, while cutting two removes only what the
    // next row calls the checksum.
    QTest::newRow("cut in the data") << good.left(good.size() - 6) << damaged;
    QTest::newRow("checksum missing") << good.left(good.size() - 2) << damaged;
    QByteArray flipped = good;
    // Flipping the lowest bit of byte 12 keeps the file size, so the refusal cannot rest on the
    // size alone.
    flipped[12] = static_cast<char>(flipped.at(12) ^ 0x01);
    QTest::newRow("one bit changed") << flipped << damaged;
    // Two extra bytes after a valid file must be refused rather than ignored.
    QTest::newRow("trailing garbage") << good + QByteArray("xx") << damaged;
    // The first six bytes are kept and four bytes giving a length far larger than the file are
    // appended, with nothing after; this must be reported as damage.
    QByteArray hugeLength = good.left(6);
    hugeLength.append("\x7F\xFF\xFF\xFE", 4);
    QTest::newRow("length beyond the file") << hugeLength << damaged;
}

void tst_QtHalmZt7Chunk::damagedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    Sandbox box;
    writeFile(QDir(box.project).filePath(QStringLiteral("damaged.zt7")), bytes);
    // The data given to the constructor must survive every failed load.
    QtHalmZt7Chunk chunk(QStringLiteral("damaged.zt7"), QStringLiteral("kept"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(message));
    QVERIFY(!chunk.load(box.project));
    QCOMPARE(chunk.data(), QStringLiteral("kept"));
}

QTEST_GUILESS_MAIN(tst_QtHalmZt7Chunk)
#include "tst_qthalmzt7chunk.moc"
