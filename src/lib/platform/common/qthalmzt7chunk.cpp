/*
 * Stores one legacy configurator text in a small binary file inside a project directory. A file
 * name is set through setFileName, which accepts only plain names, or is generated by
 * setFileNameIfIsEmpty. load and save both check again that the name resolves inside the given
 * directory before touching the disk. fileContents writes the magic number, format version, text
 * and checksum in the order in which load reads and verifies them, so the two must change
 * together.
 */
#include "qthalmzt7chunk.h"

#include "commonfunc.h"
#include "commonlogging.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtDebug>
#include <QUuid>

namespace {

constexpr quint32 Magic = 0x5A543743; // "ZT7C"
// load accepts only this exact version.
constexpr quint16 FormatVersion = 1;
// A fixed stream version keeps the byte encoding the same whatever Qt version runs the program.
constexpr int StreamVersion = QDataStream::Qt_5_6;
// A chunk is a configurator block of a few kilobytes; anything far larger is not one.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

quint16 checksumOf(const QString& data)
{
    const QByteArray bytes = data.toUtf8();
    // Checksum over the UTF-8 bytes of the text; it is stored after the text and recomputed on
    // load.
    return qChecksum(bytes.constData(), static_cast<uint>(bytes.size()));
}

} // namespace

const QString QtHalmZt7Chunk::FILE_SUFFIX = QStringLiteral(".zt7");

QtHalmZt7Chunk::QtHalmZt7Chunk(const QString& fileName, const QString& data)
    : m_data(data)
{
    if (!fileName.isEmpty()) {
        // A refused name leaves m_fileName empty, so the first save generates one.
        setFileName(fileName);
    }
}

bool QtHalmZt7Chunk::setFileName(const QString& fileName)
{
    if (!CommonFunc::isPlainFileName(fileName)) {
        qCWarning(lcCommon) << "Refusing legacy chunk file name" << fileName
                            << "- only a plain file name is allowed";
        return false;
    }
    m_fileName = fileName;
    return true;
}

void QtHalmZt7Chunk::setFileNameIfIsEmpty()
{
    if (m_fileName.isEmpty()) {
        // A random UUID makes a name clash between chunks in one project practically impossible.
        m_fileName =
            QStringLiteral("chunk-") + QUuid::createUuid().toString(QUuid::WithoutBraces) + FILE_SUFFIX;
    }
}

bool QtHalmZt7Chunk::load(const QString& projectDir)
{
    if (m_fileName.isEmpty()) {
        qCWarning(lcCommon) << "Legacy chunk has no file name";
        return false;
    }
    if (!CommonFunc::isPlainFileNameInDirectory(projectDir, m_fileName)) {
        qCWarning(lcCommon) << "Refusing to read legacy chunk" << m_fileName
                            << "outside the project directory" << projectDir;
        return false;
    }
    QFile file(QDir(projectDir).filePath(m_fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCommon) << "Unable to open file:" << file.fileName() << file.errorString();
        return false;
    }
    // The size is checked before decoding so that a huge file is not read into memory as a string.
    if (file.size() > MaxFileSize) {
        qCWarning(lcCommon) << "Legacy chunk file is too large:" << file.fileName();
        return false;
    }
    QDataStream in(&file);
    in.setVersion(StreamVersion);
    quint32 magic = 0;
    quint16 format = 0;
    QString data;
    quint16 checksum = 0;
    in >> magic >> format;
    // Magic and version are checked before the text is read, so the bytes of a foreign file are
    // never decoded as text.
    if (in.status() != QDataStream::Ok || magic != Magic || format != FormatVersion) {
        qCWarning(lcCommon) << "Not a legacy chunk file (or an unknown format version):" << file.fileName();
        return false;
    }
    in >> data >> checksum;
    // Trailing bytes after the checksum, or a checksum mismatch, mark the file as damaged.
    if (in.status() != QDataStream::Ok || !in.atEnd() || checksum != checksumOf(data)) {
        qCWarning(lcCommon) << "Damaged legacy chunk file:" << file.fileName();
        return false;
    }
    // Assigned only after every check passes, so a failed load keeps the previous text.
    m_data = data;
    return true;
}

QByteArray QtHalmZt7Chunk::fileContents() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << Magic << FormatVersion << m_data << checksumOf(m_data);
    return bytes;
}

QString QtHalmZt7Chunk::save(const QString& projectDir)
{
    setFileNameIfIsEmpty();
    if (!CommonFunc::isPlainFileNameInDirectory(projectDir, m_fileName)) {
        qCWarning(lcCommon) << "Refusing to write legacy chunk" << m_fileName
                            << "outside the project directory" << projectDir;
        return {};
    }
    QSaveFile file(QDir(projectDir).filePath(m_fileName));
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcCommon) << "Unable to write file:" << file.fileName() << file.errorString();
        return {};
    }
    const QByteArray bytes = fileContents();
    // A short write or a failed commit discards the temporary file, so the previous file stays as
    // it was.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcCommon) << "Unable to write file:" << file.fileName() << file.errorString();
        return {};
    }
    return m_fileName;
}
