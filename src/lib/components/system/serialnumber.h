#pragma once

#include <componenttype.h>
#include <modeenum.h>

#include <QString>

#include <array>

class QDataStream;
class QJsonObject;

namespace Hardware {

class ExecutionStatus;

// The six-byte factory serial number of an addressable device: byte 0 is the device's type byte of the
// panel (0 for a number without a device type), bytes 1 to 5 the number proper. Written out it is twelve
// hexadecimal digits, byte 0 first. Placeholder (default) numbers for devices whose number is not known
// yet carry a signature in bytes 0 to 2 and a running number in bytes 3 to 5.
//
// A number text is valid (isValid, fromText) when it has twelve characters, read in any case, and is
// either a device number, matching MATCH_STRING, or a placeholder number: twelve hexadecimal digits, or
// "##" standing for "FF" at index 4, whose bytes carry the placeholder signature and whose running number
// is decimal. Every character of a valid text is thus one the six bytes can hold, and a valid text reads
// back from the bytes (toString) as the same number. The user's entry (setNumber), the panel's
// (setRawNumber) and a project's (readStoredText) all take exactly the valid texts.
class SerialNumber
{
public:
    using Symbol = ComponentsData::ComponentType::Symbol;
    using Bytes = std::array<quint8, 6>;

    static const QString JSON_SN;                 // "sn"
    static const QString MATCH_STRING;            // the pattern of a device number text (upper case)
    static const QString MATCH_STRING_WITHOUT_ID; // the same without the first two characters
    static constexpr int TEXT_LENGTH = 12;
    // Default numbers run from 000000 to 999998.
    static constexpr int DEFAULT_NUMBERS = 999999;
    // The running number of the next default number, shared by all systems of the process.
    static int s_defaultCounter;

    explicit SerialNumber(const Bytes& bytes);
    // true: a new default number without device type; false: all bytes 0.
    explicit SerialNumber(bool makeDefault = false);
    // A new default number for the device symbol.
    explicit SerialNumber(Symbol symbol);
    // The hexadecimal digits of text, padded on the right with "0" up to 12 characters, for looking a
    // device type up by the first characters of a number ("0C"). It checks nothing: a text that is not
    // hexadecimal gives all bytes 0. A number a user, a panel or a file gives is read with fromText.
    explicit SerialNumber(const QString& text);

    // Takes text when it is valid (see the class) and its type byte is the one of symbol (or force is
    // set). Failures set SerialNumberIsInvalid (only on a status still in its initial state) or
    // SerialNumberAndComponentTypeDifferent in status, when given; the value is then unchanged.
    bool setNumber(Symbol symbol, const QString& text, ExecutionStatus* status, bool force);
    // Takes a number read from a device: a valid text whose type byte is the one of symbol. False, with
    // the value unchanged, otherwise.
    bool setRawNumber(Symbol symbol, const QString& text);
    // A new default number for symbol (4096: without device type).
    void setDefault(Symbol symbol);

    quint8 getQtHalmarType() const { return m_bytes[0]; }
    Symbol getSymbol() const;
    static Symbol getSymbol(const QString& text);
    QString getSymbolText() const;
    QString getTwoFirstChars() const;
    static QString getTwoFirstChars(Symbol symbol);
    const Bytes& getNumber() const { return m_bytes; }
    // Byte i; byte 0 for an index outside 0..5.
    quint8 getNumber(int i) const;

    bool hasSymbolOnly() const;
    bool isUnknown() const { return m_bytes[0] == 0; }
    // The default signature; with withTypeOnly a number without device type is never default.
    bool isDefault(bool withTypeOnly = false) const;
    bool isSet() const;

    QString toString() const;
    // Whether text, as it is (upper case), matches MATCH_STRING.
    static bool isMatched(const QString& text);
    // Whether text is a valid number (see the class).
    static bool isValid(const QString& text);
    // The bytes of a valid text into bytes (when given); false, bytes untouched, for any other text.
    static bool fromText(const QString& text, Bytes* bytes);
    // "##" at index 4 of text marks a default number (byte 2 becomes 0xFF).
    void recognizeDefaultSignature(const QString& text);
    // The catalogue mode that depends on the number; -1 when none does.
    ComponentsData::ModeEnum::ModeId getModeDependsOnSN() const;

    void toJson(QJsonObject& obj) const;
    // Reads "sn" when it is a text (see readStoredText); false when it is there and is no valid number
    // (logged when it is no text), the value then unchanged.
    bool fromJson(const QJsonObject& obj);
    // Takes a valid text read from a project; a default number read this way moves the shared counter
    // past it. False, the value unchanged, for any other text: the reader names the element in its
    // message and gives it a placeholder.
    bool readStoredText(const QString& text);
    // text as a message shows it: quoted, and cut short when it is long.
    static QString quoted(const QString& text);

    // The type byte of a device symbol; 0 when it has none.
    static quint8 typeByte(Symbol symbol);
    // Makes later default numbers differ from a default number read from a project.
    static void noteLoadedNumber(const SerialNumber& number);

    friend bool operator==(const SerialNumber& a, const SerialNumber& b) { return a.m_bytes == b.m_bytes; }
    friend bool operator!=(const SerialNumber& a, const SerialNumber& b) { return !(a == b); }

private:
    bool hasDefaultSignature() const;
    // Reads twelve hexadecimal digits, with "##" at index 4 read as "FF"; false and zeros for any other
    // text.
    static bool textToBytes(const QString& text, Bytes* bytes);
    // The running number held by a default number, -1 when its digits are not decimal.
    int defaultDigits() const;

    Bytes m_bytes{};
};

// Stream form: the text (QString). A text that is no valid number sets the stream's status to
// ReadCorruptData and leaves the value unchanged.
QDataStream& operator<<(QDataStream& out, const SerialNumber& number);
QDataStream& operator>>(QDataStream& in, SerialNumber& number);

} // namespace Hardware
