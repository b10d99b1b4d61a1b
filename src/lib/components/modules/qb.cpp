/*
 * Keeps the Modbus settings of the QB module in its component mode and converts between that
 * storage and plain values. Choices are stored as a selected property that is an offset from a
 * base property, whole numbers under INT_VALUE, and addresses and the MAC address as text under
 * STRING_VALUE. Setters check the value and hand it to modifyComponentMode. On refusal they log a
 * warning on lcModel naming getKorvanId() and return false. Getters read the value back and turn a
 * missing or unreadable one into 0 or an empty string. The bit rate goes through catalogue
 * property names. m_mac is a buffer that modbusMAC refreshes and the copy constructor carries
 * over.
 */
#include "qb.h"

#include <components/tree/modellogging.h>

#include <commonfunc.h>
#include <componentmode.h>
#include <modepropertyenum.h>

#include <QStringList>
#include <QtDebug>

#include <limits>

namespace Hardware {

namespace {

// The property a catalogue property name stands for: "=n" is the number n itself; otherwise the property
// of that name. -1 when there is none.
qint64 propertyByName(const QString& name)
{
    // For example "=42" gives 42, while "=x" or a bare "=" fails toInt and gives -1.
    if (name.startsWith(QLatin1Char('='))) {
        bool ok = false;
        const int number = name.mid(1).toInt(&ok);
        return ok ? number : -1;
    }
    // This is a reverse lookup in the id-to-name table: it gives the id whose name equals name, or
    // -1 when no entry has that name.
    return ComponentsData::ModePropertyEnum::s_ModePropertyIdIdNames.key(name, -1);
}

// The bytes as upper-case hexadecimal pairs joined by ":".
QString macText(const QB::MacAddress& mac)
{
    QStringList pieces;
    for (unsigned char byte : mac) {
        // Field width 2 with '0' fill pads small bytes, so 10 gives "0A" and 255 gives "FF".
        pieces.append(QStringLiteral("%1").arg(uint(byte), 2, 16, QLatin1Char('0')).toUpper());
    }
    return pieces.join(QLatin1Char(':'));
}

} // namespace

// A new module starts with an all-zero MAC buffer, because m_mac is value-initialised.
QB::QB(const QString& id, Symbol symbol, AbstractComponent* parent)
    : Module(Version(1, 0), id, symbol, parent, QStringLiteral("QB"))
{
}

// Besides what Module copies, the copy takes the MAC buffer as it was last read or left.
QB::QB(const QB& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : Module(other, helper, parent)
    , m_mac(other.m_mac)
{
}

QB::~QB() = default;

AbstractComponent* QB::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new QB(*this, helper, parent);
}

// ---------------------------------------------------------------------------------------------------------
// Generic forms

bool QB::selectChoice(ModeId mode, qint64 property)
{
    // These are refused before any lookup: a negative property, one beyond the range of
    // ModePropertyId (so the cast below cannot wrap), or a module without a component mode.
    if (property < 0 || property > std::numeric_limits<ModePropertyId>::max() || !getComponentMode()) {
        qCWarning(lcModel).noquote() << "Setting" << property << "of mode" << mode << "refused for"
                                     << getKorvanId();
        return false;
    }
    // The catalogue's details of the property come with it; an unoffered property is refused and logged.
    if (getComponentModePropertyId(mode) == property) {
        return true;
    }
    if (!modifyComponentMode(mode, static_cast<ModePropertyId>(property), ModeDetails(), false, true)) {
        qCWarning(lcModel).noquote() << "Setting" << property << "of mode" << mode << "refused for"
                                     << getKorvanId();
        return false;
    }
    return true;
}

unsigned QB::choiceValue(ModeId mode, ModePropertyId base) const
{
    const ModePropertyId property = getComponentModePropertyId(mode);
    // For example, with base B and B + 2 selected the value is 2. A selection below base also
    // gives 0, so 0 stands both for the first choice and for an out-of-range selection.
    return property >= base ? static_cast<unsigned>(property - base) : 0U;
}

bool QB::setIpValue(ModeId mode, const QString& text)
{
    // The text goes under STRING_VALUE without checks; setAddress and setModbusMAC do their
    // checking before they call this.
    if (!modifyComponentMode(mode, STRING_VALUE, text)) {
        qCWarning(lcModel).noquote() << "Text of mode" << mode << "refused for" << getKorvanId();
        return false;
    }
    return true;
}

QString QB::getIpValue(ModeId mode) const
{
    const QSharedPointer<ComponentMode> componentMode = getComponentMode();
    // Empty when the module has no component mode.
    return componentMode ? componentMode->getPropertyStringValue(mode) : QString();
}

bool QB::setIntValue(ModeId mode, unsigned value)
{
    // The mode stores an int, so values above INT_MAX are refused: 2147483647 passes, 2147483648
    // does not.
    if (value > unsigned(std::numeric_limits<int>::max())) {
        qCWarning(lcModel).noquote() << "Number" << value << "of mode" << mode << "refused for"
                                     << getKorvanId();
        return false;
    }
    if (!modifyComponentMode(mode, INT_VALUE, int(value))) {
        qCWarning(lcModel).noquote() << "Number of mode" << mode << "refused for" << getKorvanId();
        return false;
    }
    return true;
}

unsigned QB::intValue(ModeId mode) const
{
    const QSharedPointer<ComponentMode> componentMode = getComponentMode();
    const int value = componentMode ? componentMode->getPropertyIntValue(mode, 0) : 0;
    // A missing mode and a negative stored number both read as 0.
    return value > 0 ? static_cast<unsigned>(value) : 0U;
}

bool QB::setAddress(ModeId mode, const QString& text)
{
    bool ok = false;
    // Only the success of the parse counts; the text is then stored as given, not rebuilt from the
    // number.
    CommonFunc::ipStringToInt(text, &ok);
    if (!ok) {
        qCWarning(lcModel).noquote() << "Address" << text << "of mode" << mode << "refused for"
                                     << getKorvanId() << "; it is not a dotted quad";
        return false;
    }
    return setIpValue(mode, text);
}

unsigned QB::addressValue(ModeId mode) const
{
    bool ok = false;
    const quint32 address = CommonFunc::ipStringToInt(getIpValue(mode), &ok);
    return ok ? address : 0U;
}

// ---------------------------------------------------------------------------------------------------------
// Settings

bool QB::setModbusInterface(unsigned value)
{
    // The sum is taken as qint64 so that a large value cannot wrap; selectChoice then refuses sums
    // beyond the range of ModePropertyId.
    return selectChoice(INTERFACE_MODE, qint64(INTERFACE_BASE) + value);
}

unsigned QB::modbusInterface() const
{
    return choiceValue(INTERFACE_MODE, INTERFACE_BASE);
}

bool QB::setModbusTcpIp(const QString& address)
{
    return setAddress(TCP_ADDRESS_MODE, address);
}

bool QB::setModbusTcpIp(unsigned address)
{
    // The number form is formatted by ipToString and skips the dotted-quad check of the text form.
    return setIpValue(TCP_ADDRESS_MODE, CommonFunc::ipToString(address));
}

QString QB::modbusTcpIpString() const
{
    return getIpValue(TCP_ADDRESS_MODE);
}

unsigned QB::modbusTcpIp() const
{
    return addressValue(TCP_ADDRESS_MODE);
}

bool QB::setModbusTcpMask(const QString& mask)
{
    return setAddress(TCP_MASK_MODE, mask);
}

bool QB::setModbusTcpMask(unsigned mask)
{
    return setIpValue(TCP_MASK_MODE, CommonFunc::ipToString(mask));
}

QString QB::modbusTcpMaskString() const
{
    return getIpValue(TCP_MASK_MODE);
}

unsigned QB::modbusTcpMask() const
{
    return addressValue(TCP_MASK_MODE);
}

bool QB::setModbusTcpGate(const QString& gate)
{
    return setAddress(TCP_GATEWAY_MODE, gate);
}

bool QB::setModbusTcpGate(unsigned gate)
{
    return setIpValue(TCP_GATEWAY_MODE, CommonFunc::ipToString(gate));
}

QString QB::modbusTcpGateString() const
{
    return getIpValue(TCP_GATEWAY_MODE);
}

unsigned QB::modbusTcpGate() const
{
    return addressValue(TCP_GATEWAY_MODE);
}

bool QB::setModbusTcpPort(unsigned port)
{
    return setIntValue(TCP_PORT_MODE, port);
}

unsigned QB::modbusTcpPort() const
{
    return intValue(TCP_PORT_MODE);
}

bool QB::setModbusRtuBitrate(unsigned rate)
{
    // The bit-rate properties are named alike, with the rate as the last "_" piece.
    QStringList pieces = ComponentsData::ModePropertyEnum::s_ModePropertyIdIdNames.value(BITRATE_NAME_PATTERN)
                             .split(QLatin1Char('_'));
    // Fewer than two pieces means the pattern name has no "_", for instance the empty name the
    // table gives when it lacks the pattern property.
    if (pieces.size() < 2) {
        qCWarning(lcModel).noquote() << "The catalogue names no bit-rate property; rate" << rate
                                     << "refused for" << getKorvanId();
        return false;
    }
    // For example, a pattern name "name_1200" and rate 9600 give "name_9600", which must itself be
    // a name in the catalogue table.
    pieces.last() = QString::number(rate);
    const qint64 property = propertyByName(pieces.join(QLatin1Char('_')));
    if (property < 0) {
        qCWarning(lcModel).noquote() << "Bit rate" << rate << "is not known; refused for" << getKorvanId()
                                     << ", which keeps" << modbusRtuBitrate();
        return false;
    }
    // selectChoice can still refuse a property the catalogue does not offer for this mode.
    return selectChoice(RTU_BITRATE_MODE, property);
}

unsigned QB::modbusRtuBitrate() const
{
    // The name of the selected property, or empty when the table has no name for it.
    const QString name = ComponentsData::ModePropertyEnum::s_ModePropertyIdIdNames.value(
        getComponentModePropertyId(RTU_BITRATE_MODE));
    const QStringList pieces = name.split(QLatin1Char('_'));
    if (pieces.size() < 2) {
        return 0;
    }
    bool ok = false;
    // For example "name_9600" gives 9600; a last piece that is not a number gives 0.
    const unsigned rate = pieces.last().toUInt(&ok);
    return ok ? rate : 0U;
}

bool QB::setModbusRtuParity(unsigned value)
{
    // As with the interface, the value is an offset from PARITY_BASE, and the sum is taken as
    // qint64.
    return selectChoice(RTU_PARITY_MODE, qint64(PARITY_BASE) + value);
}

unsigned QB::modbusRtuParity() const
{
    return choiceValue(RTU_PARITY_MODE, PARITY_BASE);
}

bool QB::setModbusRtuStopBits(unsigned value)
{
    return selectChoice(RTU_STOP_BITS_MODE, qint64(STOP_BITS_BASE) + value);
}

unsigned QB::modbusRtuStopBits() const
{
    return choiceValue(RTU_STOP_BITS_MODE, STOP_BITS_BASE);
}

bool QB::setModbusRtuAddress(unsigned address)
{
    return setIntValue(RTU_ADDRESS_MODE, address);
}

unsigned QB::modbusRtuAddress() const
{
    return intValue(RTU_ADDRESS_MODE);
}

bool QB::setModbusCoilsNumber(unsigned number)
{
    return setIntValue(COILS_MODE, number);
}

unsigned QB::modbusCoilsNumber() const
{
    return intValue(COILS_MODE);
}

bool QB::setModbusInputsNumber(unsigned number)
{
    return setIntValue(INPUTS_MODE, number);
}

unsigned QB::modbusInputsNumber() const
{
    return intValue(INPUTS_MODE);
}

bool QB::setModbusInputRegisterNumber(unsigned number)
{
    return setIntValue(INPUT_REGISTERS_MODE, number);
}

unsigned QB::modbusInputRegisterNumber() const
{
    return intValue(INPUT_REGISTERS_MODE);
}

bool QB::setModbusHoldingRegisterNumber(unsigned number)
{
    return setIntValue(HOLDING_REGISTERS_MODE, number);
}

unsigned QB::modbusHoldingRegisterNumber() const
{
    return intValue(HOLDING_REGISTERS_MODE);
}

bool QB::setModbusMACChange(unsigned value)
{
    return selectChoice(MAC_CHANGE_MODE, value == 0 ? OFF : ON);
}

unsigned QB::modbusMACChange() const
{
    // Anything but ON selected, OFF included, reads as 0.
    return getComponentModePropertyId(MAC_CHANGE_MODE) == ON ? 1U : 0U;
}

bool QB::setModbusMAC(const MacAddress& mac)
{
    // Only a mode whose selected property is STRING_VALUE holds text; otherwise nothing is
    // written.
    if (getComponentModePropertyId(MAC_ADDRESS_MODE) != STRING_VALUE) {
        qCWarning(lcModel).noquote() << "MAC address refused for" << getKorvanId()
                                     << "; its mode holds no text";
        return false;
    }
    return setIpValue(MAC_ADDRESS_MODE, macText(mac));
}

QB::MacAddress QB::modbusMAC()
{
    // Without text the buffer keeps whatever the last read left there, which is all zero at first.
    if (getComponentModePropertyId(MAC_ADDRESS_MODE) != STRING_VALUE) {
        return m_mac;
    }
    // The text comes from project files: only the first six pieces are read, each into one byte.
    const QString text = getIpValue(MAC_ADDRESS_MODE);
    const QStringList pieces = text.split(QLatin1Char(':'));
    // The buffer is cleared first so that pieces missing from a short text read as 0.
    m_mac.fill(0);
    const int count = qMin(pieces.size(), int(m_mac.size()));
    // A read is clean only with exactly six pieces, each a valid byte.
    bool clean = pieces.size() == int(m_mac.size());
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const uint byte = pieces.at(i).toUInt(&ok, 16);
        // toUInt accepts "1FF" as 511, and this limit turns such a piece into 0.
        ok = ok && byte <= 0xFF;
        clean = clean && ok;
        m_mac[size_t(i)] = ok ? static_cast<unsigned char>(byte) : 0;
    }
    // An empty text reads as all zero without a warning, while "01:02:03" reads as
    // 01:02:03:00:00:00 and is warned about.
    if (!clean && !text.isEmpty()) {
        qCWarning(lcModel).noquote() << "MAC address" << text << "of" << getKorvanId()
                                     << "is not six hexadecimal bytes; read as" << macText(m_mac);
    }
    return m_mac;
}

} // namespace Hardware
