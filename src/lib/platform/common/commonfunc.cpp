/*
 * Implements the static CommonFunc conversions on top of a few helpers in an anonymous namespace.
 * The text parsers walk their input one character at a time, clear *ok first and set it only after
 * the whole text has been accepted, so each early return yields 0 with *ok false. The formatters
 * build their text with QString. The file-name checks pair a character filter with QFileInfo and
 * QDir path resolution.
 */
#include "commonfunc.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr int MinutesPerStep = 10;
// 24 * 60 / 10 = 144 steps, so the valid byte values run from 0 to 143.
constexpr int StepsPerDay = 24 * 60 / MinutesPerStep;

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Accepts both letter cases. It returns -1 for any other character, which bcdStringToUint treats
// as a rejection.
int hexDigitValue(QChar c)
{
    if (isAsciiDigit(c)) {
        return c.unicode() - '0';
    }
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) {
        return c.unicode() - 'a' + 10;
    }
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) {
        return c.unicode() - 'A' + 10;
    }
    return -1;
}

// Lets each public function take a null ok pointer.
void setOk(bool* ok, bool value)
{
    if (ok) {
        *ok = value;
    }
}

} // namespace

QString CommonFunc::ipToString(quint32 ip)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg((ip >> 24) & 0xFFu)
        .arg((ip >> 16) & 0xFFu)
        .arg((ip >> 8) & 0xFFu)
        .arg(ip & 0xFFu);
}

quint32 CommonFunc::ipStringToInt(const QString& text, bool* ok)
{
    setOk(ok, false);
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) {
        return 0;
    }
    quint32 result = 0;
    for (const QString& part : parts) {
        // Three digits keep octet at 999 or below before the range check. Leading zeros pass, so
        // "010" reads as 10.
        if (part.isEmpty() || part.size() > 3) {
            return 0;
        }
        quint32 octet = 0;
        for (const QChar c : part) {
            if (!isAsciiDigit(c)) {
                return 0;
            }
            octet = octet * 10 + static_cast<quint32>(c.unicode() - '0');
        }
        if (octet > 255) {
            return 0;
        }
        // After four shifts the first part sits in the highest byte, which mirrors ipToString.
        result = (result << 8) | octet;
    }
    setOk(ok, true);
    return result;
}

QTime CommonFunc::oneByteToTime(quint8 value)
{
    if (value >= StepsPerDay) {
        return QTime();
    }
    // Value 57 gives 570 minutes, which is 09:30.
    const int minutes = value * MinutesPerStep;
    return QTime(minutes / 60, minutes % 60);
}

quint8 CommonFunc::timeToOneByte(const QTime& time, bool* ok)
{
    // A time such as 09:35, or one with seconds, falls between steps and is refused.
    if (!time.isValid() || time.second() != 0 || time.msec() != 0 || time.minute() % MinutesPerStep != 0) {
        setOk(ok, false);
        return 0;
    }
    setOk(ok, true);
    // The time 23:50 gives (1380 + 50) / 10 = 143.
    return static_cast<quint8>((time.hour() * 60 + time.minute()) / MinutesPerStep);
}

QString CommonFunc::uintToBcdString(quint32 value, bool leadingZeros)
{
    // The value 0x0102 gives "102", or "00000102" with leadingZeros.
    QString text = QString::number(value, 16).toUpper();
    if (leadingZeros) {
        text = text.rightJustified(8, QLatin1Char('0'));
    }
    return text;
}

quint32 CommonFunc::bcdStringToUint(const QString& text, bool* ok)
{
    setOk(ok, false);
    // Eight nibbles fill 32 bits, so the shifts below never drop a digit.
    if (text.isEmpty() || text.size() > 8) {
        return 0;
    }
    quint32 result = 0;
    for (const QChar c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0) {
            return 0;
        }
        result = (result << 4) | static_cast<quint32>(digit);
    }
    setOk(ok, true);
    return result;
}

QString CommonFunc::convertToQStringArg(const QString& format)
{
    // flags, width, precision, length modifiers, then the conversion letter
    static const QRegularExpression conversion(
        QStringLiteral("%(%|[-+ #0]*(?:\\d+)?(?:\\.\\d+)?(?:hh|h|ll|l|L|q|j|z|t)?[diouxXeEfFgGcsp])"));
    QString result;
    result.reserve(format.size());
    int argNumber = 0;
    int last = 0;
    auto it = conversion.globalMatch(format);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += format.midRef(last, m.capturedStart() - last);
        // "%%" emits one "%" and uses no argument number. For example, "%d of %5.2f%%" becomes "%1
        // of %2%".
        if (m.captured(1) == QLatin1String("%")) {
            result += QLatin1Char('%');
        } else {
            // QString::arg understands %1 to %99
            result += QLatin1Char('%') + QString::number(qMin(++argNumber, 99));
        }
        last = m.capturedEnd();
    }
    // Copies the text after the last conversion, or the whole format when nothing matched.
    result += format.midRef(last);
    return result;
}

bool CommonFunc::isPlainFileName(const QString& name)
{
    // "." and ".." pass the character filter below, so they are refused here.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        return false;
    }
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20 ||
            c.unicode() == 0x7F) {
            return false;
        }
    }
    return QFileInfo(name).fileName() == name && !QDir::isAbsolutePath(name);
}

bool CommonFunc::isPlainFileNameInDirectory(const QString& dir, const QString& name)
{
    if (!isPlainFileName(name)) {
        return false;
    }
    const QFileInfo dirInfo(dir);
    const QString canonicalDir = dirInfo.canonicalFilePath();
    // canonicalFilePath() is empty when dir does not exist, so a missing directory fails.
    if (canonicalDir.isEmpty() || !dirInfo.isDir()) {
        return false;
    }
    const QFileInfo target(QDir(canonicalDir).filePath(name));
    // A name that is not present yet, such as a file about to be created, is accepted.
    if (!target.exists() && !target.isSymLink()) {
        return true;
    }
    // An existing entry (or a dangling link) must resolve to a file directly inside the directory.
    const QString canonicalTarget = target.canonicalFilePath();
    // A dangling link has no canonical path and is refused. Otherwise the resolved file's parent
    // must equal the canonical directory.
    return !canonicalTarget.isEmpty() && QFileInfo(canonicalTarget).absolutePath() == canonicalDir;
}

bool CommonFunc::isSafeLocaleName(const QString& name)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-z]{2,3}(_[A-Z]{2})?")));
    // An unknown name makes QLocale fall back to another locale, whose name differs, so the round
    // trip rejects it.
    return pattern.match(name).hasMatch() && QLocale(name).name() == name;
}

QString CommonFunc::recordText(const QString& text)
{
    // A null text becomes an empty, non-null string, and any other text passes through unchanged.
    return text.isNull() ? QString(QLatin1String("")) : text;
}
