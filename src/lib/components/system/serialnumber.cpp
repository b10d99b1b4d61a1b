/*
 * Holds the six-byte serial number of a line element: byte 0 is the type byte looked up for a
 * symbol, and the text form is read and written through QtHalmarConfig. A placeholder ("default")
 * number carries DEFAULT_MARK in bytes 1 and 2 (or a type-specific byte in byte 1) and six decimal
 * digits packed two per byte in bytes 3..5. Those digits come from s_defaultCounter, shared by
 * every instance. Loading a placeholder (setNumber, readStoredText, fromJson, operator>>) pushes
 * the counter past its digits so that later placeholders do not repeat it. All text input passes
 * fromText, which decodes the hex and then accepts either the device pattern or a placeholder
 * signature.
 */
#include "serialnumber.h"

#include <components/tree/executionstatus.h>
#include <components/tree/modellogging.h>

#include <qthalmarcompstypesmaps.h>
#include <qthalmarconfig.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtDebug>

#include <algorithm>
#include <iterator>

namespace Hardware {

namespace {

namespace Modes = ComponentsData::Modes;
namespace ElementSymbols = ComponentsData::Symbols::LineElement;

// Line-element types whose default numbers carry a type byte of their own in byte 1.
struct DefaultTypeByte
{
    // setDefault writes byte over the mark in byte 1 when it builds a placeholder for symbol.
    SerialNumber::Symbol symbol;
    quint8 byte;
};
constexpr DefaultTypeByte DEFAULT_TYPE_BYTES[] = {{ElementSymbols::VqeRd, 0x13},
                                                  {ElementSymbols::XekDor4046R, 0x14}};

// Line-element types whose serial number tells their subtype (low nibble of byte 3), and the mode each
// subtype 1 .. 6 selects.
constexpr SerialNumber::Symbol SUBTYPE_BY_NUMBER_SYMBOLS[] = {
    ElementSymbols::GuvCombiSn, ElementSymbols::GuvCombiSnW, ElementSymbols::XtvDual,
    ElementSymbols::XtvDualIp};
// Subtype n (1..6) selects SUBTYPE_MODES[n - 1].
constexpr ComponentsData::ModeEnum::ModeId SUBTYPE_MODES[] = {Modes::SnSubtype1, Modes::SnSubtype2,
                                                              Modes::SnSubtype3, Modes::SnSubtype4,
                                                              Modes::SnSubtype5, Modes::SnSubtype6};
// Fills bytes 1 and 2 of a placeholder; hasDefaultSignature looks for it.
constexpr quint8 DEFAULT_MARK = 0xFF;

// The note is the translated "sn" prefix followed by the offending text.
QString invalidNumberNote(const QString& text)
{
    return QCoreApplication::translate("Hardware::SerialNumber", "sn") + QStringLiteral(": ") + text;
}

} // namespace

const QString SerialNumber::JSON_SN = QStringLiteral("sn");
// Only characters the six bytes can hold: ASCII digits and hexadecimal letters, written out so that the
// pattern means the same under any option of a regular expression (\\d takes any decimal digit of Unicode
// under UseUnicodePropertiesOption).
const QString SerialNumber::MATCH_STRING = QStringLiteral("[0-9D][0-9A-E][0-9]{2}[0-9A-F][A-D][0-7][0-9]{5}");
// The same pattern without its first two characters, the text of the type byte.
const QString SerialNumber::MATCH_STRING_WITHOUT_ID = QStringLiteral("[0-9]{2}[0-9A-F][A-D][0-7][0-9]{5}");
// One counter for the whole process, kept in 0 .. DEFAULT_NUMBERS - 1 by every update.
int SerialNumber::s_defaultCounter = 0;

// The bytes are taken as given, without any check.
SerialNumber::SerialNumber(const Bytes& bytes)
    : m_bytes(bytes)
{
}

// With makeDefault the number becomes a placeholder with type byte 0 and takes the next counter
// value.
SerialNumber::SerialNumber(bool makeDefault)
{
    if (makeDefault) {
        setDefault(ComponentsData::Symbols::NoSymbol);
    }
}

SerialNumber::SerialNumber(Symbol symbol)
{
    setDefault(symbol);
}

// Short text is padded with '0' up to TEXT_LENGTH, so "10" reads as "10" followed by zeros. Longer
// text is not cut, so textToBytes refuses it and all bytes become 0.
SerialNumber::SerialNumber(const QString& text)
{
    QString padded = text;
    if (padded.size() < TEXT_LENGTH) {
        padded += QString(TEXT_LENGTH - padded.size(), QLatin1Char('0'));
    }
    textToBytes(padded, &m_bytes);
}

// Returns 0 for NoSymbol and when the maps instance is missing.
quint8 SerialNumber::typeByte(Symbol symbol)
{
    if (symbol == ComponentsData::Symbols::NoSymbol) {
        return 0;
    }
    const QtHalmarCompsTypesMaps* maps = QtHalmarCompsTypesMaps::instance();
    if (!maps) {
        qCCritical(lcModel) << "Instance of qtHalmar is NULL";
        return 0;
    }
    return maps->getLineElementType(symbol);
}

bool SerialNumber::textToBytes(const QString& text, Bytes* bytes)
{
    QString hex = text;
    // "##" at character index 4..5 is read as FF, so a placeholder written with "##" still
    // decodes.
    if (hex.midRef(4, 2) == QLatin1String("##")) {
        hex.replace(4, 2, QStringLiteral("FF"));
    }
    unsigned char raw[6] = {};
    // On failure all six bytes are zeroed and false is returned.
    const bool ok = hex.size() == TEXT_LENGTH && QtHalmarConfig::stringToSerialNumber(hex, raw);
    for (int i = 0; i < 6; ++i) {
        (*bytes)[static_cast<size_t>(i)] = ok ? raw[i] : 0;
    }
    return ok;
}

// Unreadable text sets status only while status is still UnknownStatus, so an earlier outcome is
// kept. A type mismatch always overwrites status. force accepts any type byte.
bool SerialNumber::setNumber(Symbol symbol, const QString& text, ExecutionStatus* status, bool force)
{
    Bytes bytes{};
    if (!fromText(text, &bytes)) {
        if (status && status->getStatus() == ExecutionStatus::UnknownStatus) {
            status->setStatus(ExecutionStatus::SerialNumberIsInvalid, invalidNumberNote(quoted(text)));
        }
        return false;
    }
    if (bytes[0] != typeByte(symbol) && !force) {
        if (status) {
            status->setStatus(ExecutionStatus::SerialNumberAndComponentTypeDifferent,
                              invalidNumberNote(text.toUpper()));
        }
        return false;
    }
    m_bytes = bytes;
    noteLoadedNumber(*this);
    return true;
}

// Unlike setNumber, this neither reports a status nor moves the default counter.
bool SerialNumber::setRawNumber(Symbol symbol, const QString& text)
{
    Bytes bytes{};
    if (!fromText(text, &bytes) || bytes[0] != typeByte(symbol)) {
        return false;
    }
    m_bytes = bytes;
    return true;
}

// Example: with a counter of 41, number is 41, digits is "000041", bytes 3..5 become 0x00 0x00
// 0x41, and the counter becomes 42. The counter wraps to 0 after DEFAULT_NUMBERS - 1.
void SerialNumber::setDefault(Symbol symbol)
{
    m_bytes[0] = typeByte(symbol);
    const int number = s_defaultCounter % DEFAULT_NUMBERS;
    s_defaultCounter = (s_defaultCounter + 1) % DEFAULT_NUMBERS;
    m_bytes[1] = DEFAULT_MARK;
    m_bytes[2] = DEFAULT_MARK;
    const QString digits = QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
    for (int i = 0; i < 3; ++i) {
        const int high = digits.at(2 * i).digitValue();
        const int low = digits.at(2 * i + 1).digitValue();
        m_bytes[static_cast<size_t>(3 + i)] = static_cast<quint8>(high << 4 | low);
    }
    for (const DefaultTypeByte& typeByte : DEFAULT_TYPE_BYTES) {
        if (symbol == typeByte.symbol) {
            m_bytes[1] = typeByte.byte;
        }
    }
}

// The inverse of the digit packing in setDefault: bytes 0x12 0x34 0x56 give 123456. Any nibble
// above 9 gives -1.
int SerialNumber::defaultDigits() const
{
    int value = 0;
    for (size_t i = 3; i < 6; ++i) {
        const int high = m_bytes[i] >> 4;
        const int low = m_bytes[i] & 0x0F;
        if (high > 9 || low > 9) {
            return -1;
        }
        value = value * 100 + high * 10 + low;
    }
    return value;
}

// The counter only moves forward: placeholder digits 41 with a counter of 10 set it to 42, while a
// counter of 50 stays. Digits DEFAULT_NUMBERS - 1 wrap it to 0.
void SerialNumber::noteLoadedNumber(const SerialNumber& number)
{
    if (!number.hasDefaultSignature()) {
        return;
    }
    const int digits = number.defaultDigits();
    if (digits >= 0 && digits + 1 > s_defaultCounter) {
        s_defaultCounter = (digits + 1) % DEFAULT_NUMBERS;
    }
}

SerialNumber::Symbol SerialNumber::getSymbol() const
{
    const QtHalmarCompsTypesMaps* maps = QtHalmarCompsTypesMaps::instance();
    if (!maps) {
        qCCritical(lcModel) << "Instance of qtHalmar is NULL";
        return ComponentsData::Symbols::NoSymbol;
    }
    return maps->getLineElementSymbol(m_bytes[0]);
}

SerialNumber::Symbol SerialNumber::getSymbol(const QString& text)
{
    return SerialNumber(text).getSymbol();
}

QString SerialNumber::getSymbolText() const
{
    return ComponentsData::ComponentType(ComponentsData::Parts::LineElement, getSymbol()).getSymbolText();
}

QString SerialNumber::getTwoFirstChars() const
{
    return toString().left(2);
}

QString SerialNumber::getTwoFirstChars(Symbol symbol)
{
    Bytes bytes{};
    bytes[0] = typeByte(symbol);
    return SerialNumber(bytes).getTwoFirstChars();
}

// Any index outside 0..5 returns byte 0.
quint8 SerialNumber::getNumber(int i) const
{
    return i >= 0 && i < 6 ? m_bytes[static_cast<size_t>(i)] : m_bytes[0];
}

// True when every byte except byte 0 is zero.
bool SerialNumber::hasSymbolOnly() const
{
    return m_bytes[1] == 0 && m_bytes[2] == 0 && m_bytes[3] == 0 && m_bytes[4] == 0 && m_bytes[5] == 0;
}

// Besides the mark in both bytes 1 and 2, byte 1 may hold 0x13 or 0x14, the values setDefault
// writes for DEFAULT_TYPE_BYTES, each accepted only with its own byte 0 value and the mark in byte
// 2.
bool SerialNumber::hasDefaultSignature() const
{
    if (m_bytes[1] == DEFAULT_MARK) {
        return m_bytes[2] == DEFAULT_MARK;
    }
    if (m_bytes[0] == 0x10) {
        return m_bytes[1] == 0x13 && m_bytes[2] == DEFAULT_MARK;
    }
    return m_bytes[0] == 0x16 && m_bytes[1] == 0x14 && m_bytes[2] == DEFAULT_MARK;
}

// withTypeOnly refuses a placeholder whose type byte is 0.
bool SerialNumber::isDefault(bool withTypeOnly) const
{
    if (withTypeOnly && m_bytes[0] == 0) {
        return false;
    }
    return hasDefaultSignature();
}

// An all-zero number is not set, and neither is any placeholder.
bool SerialNumber::isSet() const
{
    return m_bytes[0] != 0 && !hasDefaultSignature();
}

QString SerialNumber::toString() const
{
    return QtHalmarConfig::serialNumberToString(m_bytes.data()).toUpper();
}

bool SerialNumber::isMatched(const QString& text)
{
    // Compiled once. The anchored pattern must cover the whole text.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(MATCH_STRING));
    return text.size() == TEXT_LENGTH && pattern.match(text).hasMatch();
}

bool SerialNumber::isValid(const QString& text)
{
    return fromText(text, nullptr);
}

// Checked in this order: length, hex decoding (which accepts "##" at index 4..5), then the device
// pattern. Text that fails the pattern still passes if its bytes carry a placeholder signature
// with six decimal digits. bytes may be null, as isValid passes it.
bool SerialNumber::fromText(const QString& text, Bytes* bytes)
{
    if (text.size() != TEXT_LENGTH) {
        return false;
    }
    const QString upper = text.toUpper();
    Bytes read{};
    // A device number is all hexadecimal digits; a placeholder must carry the signature of one.
    if (!textToBytes(upper, &read)) {
        return false;
    }
    if (!isMatched(upper)) {
        const SerialNumber placeholder(read);
        if (!placeholder.hasDefaultSignature() || placeholder.defaultDigits() < 0) {
            return false;
        }
    }
    if (bytes) {
        *bytes = read;
    }
    return true;
}

QString SerialNumber::quoted(const QString& text)
{
    // Longer text is cut to twice TEXT_LENGTH and followed by "...", so that a note stays short.
    constexpr int SHOWN = 2 * TEXT_LENGTH;
    return QLatin1Char('"') + (text.size() > SHOWN ? text.left(SHOWN) + QStringLiteral("...") : text) +
           QLatin1Char('"');
}

// Only byte 2 is changed.
void SerialNumber::recognizeDefaultSignature(const QString& text)
{
    if (text.midRef(4, 2) == QLatin1String("##")) {
        m_bytes[2] = DEFAULT_MARK;
    }
}

// A placeholder that has a type byte selects no mode (-1). Only the listed symbols take a subtype
// from the low nibble of byte 3, so 0x03 gives SnSubtype3, while 0 or anything above 6 gives -1.
ComponentsData::ModeEnum::ModeId SerialNumber::getModeDependsOnSN() const
{
    if (m_bytes[0] != 0 && hasDefaultSignature()) {
        return -1;
    }
    const Symbol symbol = getSymbol();
    if (std::find(std::begin(SUBTYPE_BY_NUMBER_SYMBOLS), std::end(SUBTYPE_BY_NUMBER_SYMBOLS), symbol) ==
        std::end(SUBTYPE_BY_NUMBER_SYMBOLS)) {
        return -1;
    }
    const int subtype = m_bytes[3] & 0x0F;
    const int subtypes = static_cast<int>(std::size(SUBTYPE_MODES));
    return subtype >= 1 && subtype <= subtypes ? SUBTYPE_MODES[subtype - 1] : -1;
}

void SerialNumber::toJson(QJsonObject& obj) const
{
    obj.insert(JSON_SN, toString());
}

// Unlike setNumber, the type byte is not compared with any symbol.
bool SerialNumber::readStoredText(const QString& text)
{
    Bytes bytes{};
    if (!fromText(text, &bytes)) {
        return false;
    }
    m_bytes = bytes;
    noteLoadedNumber(*this);
    return true;
}

// A missing key leaves the number unchanged and returns true. A value that is not a string returns
// false with a warning.
bool SerialNumber::fromJson(const QJsonObject& obj)
{
    const QJsonValue value = obj.value(JSON_SN);
    if (value.isString()) {
        return readStoredText(value.toString());
    }
    if (!value.isUndefined()) {
        qCWarning(lcModel) << "Serial number in JSON object is not a text";
        return false;
    }
    return true;
}

// Stored as the uppercase text form.
QDataStream& operator<<(QDataStream& out, const SerialNumber& number)
{
    return out << number.toString();
}

QDataStream& operator>>(QDataStream& in, SerialNumber& number)
{
    QString text;
    in >> text;
    // Text that does not parse marks the stream corrupt. A stream that already failed leaves
    // number untouched.
    if (in.status() == QDataStream::Ok && !number.readStoredText(text)) {
        in.setStatus(QDataStream::ReadCorruptData);
    }
    return in;
}

} // namespace Hardware
