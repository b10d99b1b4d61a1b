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

namespace Hardware {

namespace {

constexpr SerialNumber::Symbol SYMBOL_NONE = 4096;
constexpr SerialNumber::Symbol SYMBOL_LINE_ELEMENT_A = 16391; // default numbers carry 0x13 in byte 1
constexpr SerialNumber::Symbol SYMBOL_LINE_ELEMENT_B = 16390; // default numbers carry 0x14 in byte 1
constexpr ComponentsData::ComponentType::Part PART_LINE_ELEMENT = 176;
constexpr quint8 DEFAULT_MARK = 0xFF;

QString invalidNumberNote(const QString& text)
{
    return QCoreApplication::translate("Hardware::SerialNumber", "sn") + QStringLiteral(": ") + text;
}

int hexNibble(QChar c)
{
    const ushort code = c.unicode();
    if (code >= '0' && code <= '9') {
        return code - '0';
    }
    if (code >= 'A' && code <= 'F') {
        return code - 'A' + 10;
    }
    if (code >= 'a' && code <= 'f') {
        return code - 'a' + 10;
    }
    return -1;
}

} // namespace

const QString SerialNumber::JSON_SN = QStringLiteral("sn");
const QString SerialNumber::MATCH_STRING = QStringLiteral("[0-9,D][0-9,A-E]\\d{2}[0-9A-Z][A-D,Y][0-7]\\d{5}");
const QString SerialNumber::MATCH_STRING_WITHOUT_ID = QStringLiteral("\\d{2}[0-9A-Z][A-D,Y][0-7]\\d{5}");
int SerialNumber::s_defaultCounter = 0;

SerialNumber::SerialNumber(const Bytes& bytes)
    : m_bytes(bytes)
{
}

SerialNumber::SerialNumber(bool makeDefault)
{
    if (makeDefault) {
        setDefault(SYMBOL_NONE);
    }
}

SerialNumber::SerialNumber(Symbol symbol)
{
    setDefault(symbol);
}

SerialNumber::SerialNumber(const QString& text)
{
    QString padded = text;
    if (padded.size() < TEXT_LENGTH) {
        padded += QString(TEXT_LENGTH - padded.size(), QLatin1Char('0'));
    }
    textToBytes(padded, &m_bytes);
    recognizeDefaultSignature(padded);
}

quint8 SerialNumber::typeByte(Symbol symbol)
{
    if (symbol == SYMBOL_NONE) {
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
    hex.replace(QLatin1Char('#'), QLatin1Char('F'));
    unsigned char raw[6] = {};
    const bool ok = hex.size() == TEXT_LENGTH && QtHalmarConfig::stringToSerialNumber(hex, raw);
    for (int i = 0; i < 6; ++i) {
        (*bytes)[static_cast<size_t>(i)] = ok ? raw[i] : 0;
    }
    return ok;
}

bool SerialNumber::setNumber(Symbol symbol, const QString& text, ExecutionStatus* status, bool force)
{
    const QString upper = text.toUpper();
    if (!isMatched(upper) && !upper.contains(QStringLiteral("##"))) {
        if (status && status->getStatus() == ExecutionStatus::UnknownStatus) {
            status->setStatus(ExecutionStatus::SerialNumberIsInvalid, invalidNumberNote(upper));
        }
        return false;
    }
    Bytes bytes{};
    textToBytes(upper, &bytes);
    if (bytes[0] != typeByte(symbol) && !force) {
        if (status) {
            status->setStatus(ExecutionStatus::SerialNumberAndComponentTypeDifferent,
                              invalidNumberNote(upper));
        }
        return false;
    }
    m_bytes = bytes;
    recognizeDefaultSignature(upper);
    return true;
}

bool SerialNumber::setRawNumber(Symbol symbol, const QString& text)
{
    if (text.size() != TEXT_LENGTH) {
        return false;
    }
    Bytes bytes{};
    for (int i = 0; i < TEXT_LENGTH; i += 2) {
        const int high = hexNibble(text.at(i));
        const int low = hexNibble(text.at(i + 1));
        if (high < 0 || low < 0) {
            m_bytes.fill(0);
            return false;
        }
        bytes[static_cast<size_t>(i / 2)] = static_cast<quint8>(high << 4 | low);
    }
    if (bytes[0] != typeByte(symbol)) {
        m_bytes.fill(0);
        return false;
    }
    m_bytes = bytes;
    return true;
}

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
    if (symbol == SYMBOL_LINE_ELEMENT_A) {
        m_bytes[1] = 0x13;
    } else if (symbol == SYMBOL_LINE_ELEMENT_B) {
        m_bytes[1] = 0x14;
    }
}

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
        return SYMBOL_NONE;
    }
    return maps->getLineElementSymbol(m_bytes[0]);
}

SerialNumber::Symbol SerialNumber::getSymbol(const QString& text)
{
    return SerialNumber(text).getSymbol();
}

QString SerialNumber::getSymbolText() const
{
    return ComponentsData::ComponentType(PART_LINE_ELEMENT, getSymbol()).getSymbolText();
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

quint8 SerialNumber::getNumber(int i) const
{
    return i >= 0 && i < 6 ? m_bytes[static_cast<size_t>(i)] : m_bytes[0];
}

bool SerialNumber::hasSymbolOnly() const
{
    return m_bytes[1] == 0 && m_bytes[2] == 0 && m_bytes[3] == 0 && m_bytes[4] == 0 && m_bytes[5] == 0;
}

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

bool SerialNumber::isDefault(bool withTypeOnly) const
{
    if (withTypeOnly && m_bytes[0] == 0) {
        return false;
    }
    return hasDefaultSignature();
}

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
    static const QRegularExpression pattern(QStringLiteral("^(?:%1)$").arg(MATCH_STRING));
    return text.size() == TEXT_LENGTH && pattern.match(text).hasMatch();
}

void SerialNumber::recognizeDefaultSignature(const QString& text)
{
    if (text.midRef(4, 2) == QLatin1String("##")) {
        m_bytes[2] = DEFAULT_MARK;
    }
}

ComponentsData::ModeEnum::ModeId SerialNumber::getModeDependsOnSN() const
{
    if (m_bytes[0] != 0 && hasDefaultSignature()) {
        return -1;
    }
    const Symbol symbol = getSymbol();
    if (symbol != 24609 && symbol != 24610 && symbol != 16033 && symbol != 16034) {
        return -1;
    }
    switch (m_bytes[3] & 0x0F) {
    case 1:
        return 36896;
    case 2:
        return 36897;
    case 3:
        return 36899;
    case 4:
        return 36900;
    case 5:
        return 36901;
    case 6:
        return 36898;
    default:
        return -1;
    }
}

void SerialNumber::toJson(QJsonObject& obj) const
{
    obj.insert(JSON_SN, toString());
}

void SerialNumber::readStoredText(const QString& text)
{
    if (text.size() == TEXT_LENGTH) {
        textToBytes(text, &m_bytes);
    }
    recognizeDefaultSignature(text);
    noteLoadedNumber(*this);
}

void SerialNumber::fromJson(const QJsonObject& obj)
{
    const QJsonValue value = obj.value(JSON_SN);
    if (value.isString()) {
        readStoredText(value.toString());
    } else if (!value.isUndefined()) {
        qCWarning(lcModel) << "Serial number in JSON object is not a text";
    }
}

QDataStream& operator<<(QDataStream& out, const SerialNumber& number)
{
    return out << number.toString();
}

QDataStream& operator>>(QDataStream& in, SerialNumber& number)
{
    QString text;
    in >> text;
    if (in.status() == QDataStream::Ok) {
        number.readStoredText(text);
    }
    return in;
}

} // namespace Hardware
