#pragma once

#include <QString>
#include <QtGlobal>
#include <QTime>

// Small conversions shared by the model and the panel-configuration layer. Every function that reads
// text accepts any input and gives a defined result for malformed text (reported through ok).
class CommonFunc
{
public:
    CommonFunc() = delete;

    // IPv4 address as a number (first octet in the highest byte) <-> dotted text "a.b.c.d".
    static QString ipToString(quint32 ip);
    // Strict dotted-quad parser: four decimal parts of 1 to 3 digits, each 0..255, nothing else.
    // Malformed text gives 0 and *ok = false.
    static quint32 ipStringToInt(const QString& text, bool* ok = nullptr);

    // The panel stores a time of day in one byte, in steps of ten minutes (0 = 00:00 ... 143 = 23:50).
    // A byte above 143 is no time: the result is an invalid QTime.
    static QTime oneByteToTime(quint8 value);
    // The inverse; an invalid time or one that is not on a ten-minute step gives 0 and *ok = false.
    static quint8 timeToOneByte(const QTime& time, bool* ok = nullptr);

    // The hexadecimal digits of value, one per nibble: for a binary-coded decimal number these are its
    // decimal digits (0x0102 -> "102"). With leadingZeros all eight nibbles are written.
    static QString uintToBcdString(quint32 value, bool leadingZeros);
    // The inverse: 1 to 8 hexadecimal digits; anything else gives 0 and *ok = false.
    static quint32 bcdStringToUint(const QString& text, bool* ok = nullptr);

    // Turns a printf-style format ("%d", "%s", "%02d", ...) into a QString::arg() format ("%1", "%2",
    // ...), numbering the conversions in order; "%%" becomes a literal "%". Text without conversions is
    // returned unchanged.
    static QString convertToQStringArg(const QString& format);

    // A plain file name: not empty, not "." or "..", no directory separator, no drive or stream
    // separator (":"), no control characters. Such a name can only name a file inside the directory it
    // is joined to.
    static bool isPlainFileName(const QString& name);
    // isPlainFileName(name), and dir/name does not lead outside dir through a link.
    static bool isPlainFileNameInDirectory(const QString& dir, const QString& name);
    // A locale name of the form "ll" or "ll_CC" (2 or 3 lower-case letters, optionally "_" and 2
    // upper-case letters) that QLocale knows under exactly that name.
    static bool isSafeLocaleName(const QString& name);

    // A text as a binary record stores it: a text never set (null) as an empty one, as a document read back
    // from JSON has it, so one design gives the same bytes whichever way it came.
    static QString recordText(const QString& text);
};
