#pragma once

#include "module.h"

#include <QString>

#include <array>

namespace Hardware {

// The Modbus interface module (symbol 12562; at most one per system). Its Modbus settings are values of
// its component mode: texts in property 17, whole numbers in property 15, and choices as the selected
// property of their mode. Setters refuse (false, warning) a value the module's catalogue modes do not
// offer and then keep the old setting.
class QB : public Module
{
public:
    using MacAddress = std::array<unsigned char, 6>;

    static constexpr ModeId INTERFACE_MODE = ComponentsData::Modes::ModbusInterface;
    static constexpr ModeId TCP_ADDRESS_MODE = ComponentsData::Modes::ModbusTcpAddress;
    static constexpr ModeId TCP_MASK_MODE = ComponentsData::Modes::ModbusTcpMask;
    static constexpr ModeId TCP_GATEWAY_MODE = ComponentsData::Modes::ModbusTcpGateway;
    static constexpr ModeId TCP_PORT_MODE = ComponentsData::Modes::ModbusTcpPort;
    static constexpr ModeId RTU_BITRATE_MODE = ComponentsData::Modes::ModbusRtuBitrate;
    static constexpr ModeId RTU_PARITY_MODE = ComponentsData::Modes::ModbusRtuParity;
    static constexpr ModeId RTU_STOP_BITS_MODE = ComponentsData::Modes::ModbusRtuStopBits;
    static constexpr ModeId RTU_ADDRESS_MODE = ComponentsData::Modes::ModbusRtuAddress;
    static constexpr ModeId COILS_MODE = ComponentsData::Modes::ModbusRtuCoils;
    static constexpr ModeId INPUTS_MODE = ComponentsData::Modes::ModbusRtuInputs;
    static constexpr ModeId INPUT_REGISTERS_MODE = ComponentsData::Modes::ModbusRtuInputRegisters;
    static constexpr ModeId HOLDING_REGISTERS_MODE = ComponentsData::Modes::ModbusRtuHoldingRegisters;
    static constexpr ModeId MAC_CHANGE_MODE = ComponentsData::Modes::ModbusMacChange;
    static constexpr ModeId MAC_ADDRESS_MODE = ComponentsData::Modes::ModbusMacAddress;

    static constexpr ModePropertyId INT_VALUE = ComponentsData::Properties::IntValue;
    static constexpr ModePropertyId STRING_VALUE = ComponentsData::Properties::StringValue;
    static constexpr ModePropertyId ON = ComponentsData::Properties::On;
    static constexpr ModePropertyId OFF = ComponentsData::Properties::Off;
    // The first property of each choice; the value selects the property base + value.
    static constexpr ModePropertyId INTERFACE_BASE = ComponentsData::Properties::ModbusTcp;
    static constexpr ModePropertyId PARITY_BASE = ComponentsData::Properties::RtuParityNone;
    static constexpr ModePropertyId STOP_BITS_BASE = ComponentsData::Properties::RtuStopBits1;
    // A bit-rate property whose name ends in "_" and the rate; its name is the pattern of the others.
    static constexpr ModePropertyId BITRATE_NAME_PATTERN = ComponentsData::Properties::RtuBitrate1200;

    QB(const QString& id, Symbol symbol, AbstractComponent* parent);
    QB(const QB& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~QB() override;

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;

    bool setModbusInterface(unsigned value);
    unsigned modbusInterface() const;
    // Addresses as dotted text ("192.168.1.100") or as a number; text that is not a dotted quad is refused.
    bool setModbusTcpIp(const QString& address);
    bool setModbusTcpIp(unsigned address);
    QString modbusTcpIpString() const;
    unsigned modbusTcpIp() const;
    bool setModbusTcpMask(const QString& mask);
    bool setModbusTcpMask(unsigned mask);
    QString modbusTcpMaskString() const;
    unsigned modbusTcpMask() const;
    bool setModbusTcpGate(const QString& gate);
    bool setModbusTcpGate(unsigned gate);
    QString modbusTcpGateString() const;
    unsigned modbusTcpGate() const;
    bool setModbusTcpPort(unsigned port);
    unsigned modbusTcpPort() const;
    // Selects the bit-rate property named like property 7424 with rate as its last "_" piece. A rate the
    // catalogue has no property for is refused and the old rate kept.
    bool setModbusRtuBitrate(unsigned rate);
    // The rate named by the selected bit-rate property; 0 when none is selected.
    unsigned modbusRtuBitrate() const;
    bool setModbusRtuParity(unsigned value);
    unsigned modbusRtuParity() const;
    bool setModbusRtuStopBits(unsigned value);
    unsigned modbusRtuStopBits() const;
    bool setModbusRtuAddress(unsigned address);
    unsigned modbusRtuAddress() const;
    bool setModbusCoilsNumber(unsigned number);
    unsigned modbusCoilsNumber() const;
    bool setModbusInputsNumber(unsigned number);
    unsigned modbusInputsNumber() const;
    bool setModbusInputRegisterNumber(unsigned number);
    unsigned modbusInputRegisterNumber() const;
    bool setModbusHoldingRegisterNumber(unsigned number);
    unsigned modbusHoldingRegisterNumber() const;
    // 0 selects property 4 (off), any other value property 3 (on).
    bool setModbusMACChange(unsigned value);
    unsigned modbusMACChange() const;
    // Writes the six bytes as upper-case hexadecimal pairs joined by ":" (only when mode 113 holds text).
    bool setModbusMAC(const MacAddress& mac);
    // Reads the stored text into the module's buffer and returns it: the first six ":" pieces, each a
    // hexadecimal byte; a missing piece, or one that is not a byte, reads as 0 and pieces beyond the sixth
    // are ignored. Without the text property the buffer is returned unchanged.
    MacAddress modbusMAC();

    // The generic forms: text (property 17), the stored text, whole number (property 15).
    bool setIpValue(ModeId mode, const QString& text);
    QString getIpValue(ModeId mode) const;
    bool setIntValue(ModeId mode, unsigned value);

private:
    // Selects property of mode as a choice; refused when the catalogue does not offer it.
    bool selectChoice(ModeId mode, qint64 property);
    // The selected property of mode minus base, 0 when none below base is selected.
    unsigned choiceValue(ModeId mode, ModePropertyId base) const;
    // The whole number of mode, 0 when missing or negative.
    unsigned intValue(ModeId mode) const;
    bool setAddress(ModeId mode, const QString& text);
    unsigned addressValue(ModeId mode) const;

    MacAddress m_mac{};
};

} // namespace Hardware
