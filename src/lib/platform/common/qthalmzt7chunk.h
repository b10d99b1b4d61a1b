#pragma once

#include <QByteArray>
#include <QString>

// A data block of the legacy panel configurator, kept in its own file beside a project file.
//
// The file name comes from the project, which is outside input: only a plain file name is accepted, and
// load and save only ever touch a file directly inside the project's own directory. A refused name is
// logged and dropped, so that a later save chooses a fresh name.
//
// File format: QDataStream (Qt 5.6 encoding) of a magic number, a format version, the data text and a
// checksum of the data.
class QtHalmZt7Chunk
{
public:
    static const QString FILE_SUFFIX; // ".zt7"

    QtHalmZt7Chunk() = default;
    QtHalmZt7Chunk(const QString& fileName, const QString& data);

    const QString& fileName() const { return m_fileName; }
    // Accepts only a plain file name (see CommonFunc::isPlainFileName); anything else is refused with a
    // warning and leaves the name unchanged.
    bool setFileName(const QString& fileName);
    // Gives the chunk a fresh, unique file name when it has none.
    void setFileNameIfIsEmpty();

    const QString& data() const { return m_data; }
    void setData(const QString& data) { m_data = data; }
    bool isEmpty() const { return m_data.isEmpty(); }

    // Reads the chunk's file from projectDir. On any failure (no or refused name, missing or damaged
    // file) the data stays unchanged, the reason is logged and the result is false.
    bool load(const QString& projectDir);
    // The bytes of the chunk's file.
    QByteArray fileContents() const;
    // Writes the chunk's file into projectDir atomically (a failed save leaves the previous file intact),
    // choosing a file name first when there is none. Returns the file name written, or an empty string.
    QString save(const QString& projectDir);

private:
    QString m_fileName;
    QString m_data;
};
