/*
 * Holds a two-part version number and moves it to and from the JSON members 'verMajor' and
 * 'verMinor' and a two-byte QDataStream form. Each reader sets both parts together and only after
 * both are valid, so a failed read leaves the previous version in place.
 */
#include "version.h"

#include "commonlogging.h"

#include <QDataStream>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QtDebug>

#include <limits>

const char* const Version::JSON_VERSION_MAJOR = "verMajor";
const char* const Version::JSON_VERSION_MINOR = "verMinor";

namespace {

// A JSON number that is a whole number within the signed 8-bit range.
bool readPiece(const QJsonObject& obj, const char* key, VersionNumPiece& piece)
{
    // An absent key reads as undefined and fails isDouble, so missing and mistyped members are
    // both refused.
    const QJsonValue value = obj.value(QLatin1String(key));
    if (!value.isDouble()) {
        return false;
    }
    const double d = value.toDouble();
    // Range first: converting an out-of-range double to an integer is undefined.
    if (!(d >= std::numeric_limits<VersionNumPiece>::min() &&
          d <= std::numeric_limits<VersionNumPiece>::max()) ||
        d != static_cast<double>(static_cast<int>(d))) {
        return false;
    }
    piece = static_cast<VersionNumPiece>(d);
    return true;
}

} // namespace

void Version::setVersion(const Version& other)
{
    m_major = other.m_major;
    m_minor = other.m_minor;
}

void Version::setVersion(VersionNumPiece majorPiece, VersionNumPiece minorPiece)
{
    m_major = majorPiece;
    m_minor = minorPiece;
}

void Version::setVersionMinor(VersionNumPiece minorPiece)
{
    m_minor = minorPiece;
}

QString Version::toString() const
{
    return QString::number(m_major) + QLatin1Char('.') + QString::number(m_minor);
}

void Version::toJson(QJsonObject& obj) const
{
    obj.insert(QLatin1String(JSON_VERSION_MAJOR), static_cast<int>(m_major));
    obj.insert(QLatin1String(JSON_VERSION_MINOR), static_cast<int>(m_minor));
}

bool Version::fromJson(const QJsonObject& obj)
{
    VersionNumPiece majorPiece = 0;
    VersionNumPiece minorPiece = 0;
    if (!readPiece(obj, JSON_VERSION_MAJOR, majorPiece) || !readPiece(obj, JSON_VERSION_MINOR, minorPiece)) {
        // Both parts are read into locals first, so a valid major with an invalid minor changes
        // nothing.
        qCWarning(lcCommon) << "Invalid or missing version in JSON object, keeping version" << toString();
        return false;
    }
    setVersion(majorPiece, minorPiece);
    return true;
}

Version Version::readFromJson(const QJsonObject& obj, const Version& fallback)
{
    // Starting from the fallback means a failed fromJson returns it unchanged; the warning is
    // still logged.
    Version v(fallback);
    v.fromJson(obj);
    return v;
}

QDataStream& operator<<(QDataStream& out, const Version& v)
{
    // Each part is written as one signed byte, matching the qint8 reads in operator>>.
    out << static_cast<qint8>(v.majorVersion()) << static_cast<qint8>(v.minorVersion());
    return out;
}

QDataStream& operator>>(QDataStream& in, Version& v)
{
    qint8 majorPiece = 0;
    qint8 minorPiece = 0;
    in >> majorPiece >> minorPiece;
    // On a short or failed stream, v is left as it was.
    if (in.status() == QDataStream::Ok) {
        v.setVersion(majorPiece, minorPiece);
    }
    return in;
}
