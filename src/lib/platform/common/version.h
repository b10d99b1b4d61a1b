#pragma once

#include <QtGlobal>

class QDataStream;
class QJsonObject;
class QString;

// One piece of a record version: a signed 8-bit number, as it is stored in the binary stream.
using VersionNumPiece = qint8;

// The version of a stored record (a component, a logical element, a section of the project).
// Every such record derives from Version and writes it with its own data; readers compare the stored
// version with fixed versions to decide which fields the record holds ("from 1.3" means 1.3 or newer).
class Version
{
public:
    static const char* const JSON_VERSION_MAJOR; // "verMajor"
    static const char* const JSON_VERSION_MINOR; // "verMinor"

    constexpr Version() = default;
    constexpr Version(VersionNumPiece majorPiece, VersionNumPiece minorPiece)
        : m_major(majorPiece)
        , m_minor(minorPiece)
    {
    }

    const Version& version() const { return *this; }
    VersionNumPiece majorVersion() const { return m_major; }
    VersionNumPiece minorVersion() const { return m_minor; }

    void setVersion(const Version& other);
    void setVersion(VersionNumPiece majorPiece, VersionNumPiece minorPiece);
    void setVersionMinor(VersionNumPiece minorPiece);

    // "1.2"
    QString toString() const;

    // Writes the two version members into obj (other members of obj stay).
    void toJson(QJsonObject& obj) const;
    // Reads the two version members of obj. A missing or malformed member (not an integer, or outside the
    // signed 8-bit range) leaves this version unchanged, logs a warning and returns false.
    bool fromJson(const QJsonObject& obj);
    // The version stored in obj, or fallback when obj holds none that is valid.
    static Version readFromJson(const QJsonObject& obj, const Version& fallback);

    friend bool operator==(const Version& a, const Version& b)
    {
        return a.m_major == b.m_major && a.m_minor == b.m_minor;
    }
    friend bool operator!=(const Version& a, const Version& b) { return !(a == b); }
    friend bool operator<(const Version& a, const Version& b)
    {
        return a.m_major < b.m_major || (a.m_major == b.m_major && a.m_minor < b.m_minor);
    }
    friend bool operator>(const Version& a, const Version& b) { return b < a; }
    friend bool operator<=(const Version& a, const Version& b) { return !(b < a); }
    friend bool operator>=(const Version& a, const Version& b) { return !(a < b); }

private:
    VersionNumPiece m_major = 1;
    VersionNumPiece m_minor = 0;
};

// Binary form: the major and the minor number as signed 8-bit values.
QDataStream& operator<<(QDataStream& out, const Version& v);
QDataStream& operator>>(QDataStream& in, Version& v);
