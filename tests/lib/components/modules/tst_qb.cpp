/*
 * Drives a QB module, built with its catalogue defaults, through its Modbus setters and getters,
 * its dotted and numeric address forms, its MAC address text and its copy. The helpers apply() and
 * read() map a row's setting id to the matching setter and getter, so one data table can cover
 * every setting. Each test builds a fresh module with makeQb(), except the last, which places two
 * modules under one node of a fixture system to check module numbering. Warnings the module is
 * expected to print are registered with QTest::ignoreMessage before the call that prints them.
 */
#include "fixture.h"

#include <components/modules/qb.h>
#include <components/system/systemconfig.h>

#include <QtTest>

using ComponentsData::ComponentType;
using Hardware::AbstractComponent;
using Hardware::QB;

namespace {

// Symbol of every QB built here, also used as the key for the system's module table.
constexpr ComponentType::Symbol QB_SYMBOL = 12562;

// The settings a row names, with their setters and getters.
enum Setting
{
    Interface,
    TcpPort,
    Bitrate,
    Parity,
    StopBits,
    RtuAddress,
    Coils,
    Inputs,
    InputRegisters,
    HoldingRegisters,
    MacChange,
};

// Calls the setter for the given setting and returns whether it accepted the value; an unknown
// setting id returns false.
bool apply(QB& qb, int setting, unsigned value)
{
    switch (setting) {
    case Interface:
        return qb.setModbusInterface(value);
    case TcpPort:
        return qb.setModbusTcpPort(value);
    case Bitrate:
        return qb.setModbusRtuBitrate(value);
    case Parity:
        return qb.setModbusRtuParity(value);
    case StopBits:
        return qb.setModbusRtuStopBits(value);
    case RtuAddress:
        return qb.setModbusRtuAddress(value);
    case Coils:
        return qb.setModbusCoilsNumber(value);
    case Inputs:
        return qb.setModbusInputsNumber(value);
    case InputRegisters:
        return qb.setModbusInputRegisterNumber(value);
    case HoldingRegisters:
        return qb.setModbusHoldingRegisterNumber(value);
    case MacChange:
        return qb.setModbusMACChange(value);
    }
    return false;
}

// Calls the getter for the given setting; an unknown setting id returns 0.
unsigned read(const QB& qb, int setting)
{
    switch (setting) {
    case Interface:
        return qb.modbusInterface();
    case TcpPort:
        return qb.modbusTcpPort();
    case Bitrate:
        return qb.modbusRtuBitrate();
    case Parity:
        return qb.modbusRtuParity();
    case StopBits:
        return qb.modbusRtuStopBits();
    case RtuAddress:
        return qb.modbusRtuAddress();
    case Coils:
        return qb.modbusCoilsNumber();
    case Inputs:
        return qb.modbusInputsNumber();
    case InputRegisters:
        return qb.modbusInputRegisterNumber();
    case HoldingRegisters:
        return qb.modbusHoldingRegisterNumber();
    case MacChange:
        return qb.modbusMACChange();
    }
    return 0;
}

// A QB module with its catalogue default settings.
QSharedPointer<QB> makeQb(const QString& id = QStringLiteral("S1.N1.M1"))
{
    const QSharedPointer<QB> qb(new QB(id, QB_SYMBOL, nullptr));
    // Fills every mode with its default, so read() has a value to compare against before any
    // setter runs.
    qb->setDefaultComponentMode(false, false);
    return qb;
}

// Writes each byte as two lower-case hex digits joined by ':', for example 0x0a becomes "0a", so
// results compare the same whatever case was stored.
QString macText(const QB::MacAddress& mac)
{
    QStringList pieces;
    for (unsigned char byte : mac) {
        pieces.append(QStringLiteral("%1").arg(uint(byte), 2, 16, QLatin1Char('0')));
    }
    return pieces.join(QLatin1Char(':'));
}

} // namespace

class TestQB : public QObject
{
    Q_OBJECT

private slots:
    void settings_data();
    void settings();
    void refusedSettingKeepsOld_data();
    void refusedSettingKeepsOld();
    void addresses_data();
    void addresses();
    void macFromStoredText_data();
    void macFromStoredText();
    void macWrittenUpperCase();
    void copyKeepsSettings();
    void secondQbStaysUnnumbered();
};

void TestQB::settings_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<ComponentsData::ModeEnum::ModeId>("mode");
    QTest::addColumn<unsigned>("value");
    QTest::addColumn<int>("property");
    QTest::addColumn<unsigned>("readBack");
    // For the interface the property is 6656 plus the value: 1 gives 6657 and 0 gives 6656. Parity
    // follows the same pattern from 6912 and stop bits from 7168.
    QTest::newRow("interface 1 (RTU)") << int(Interface) << 83 << 1U << 6657 << 1U;
    QTest::newRow("interface 0 (TCP)") << int(Interface) << 83 << 0U << 6656 << 0U;
    QTest::newRow("TCP port 1502") << int(TcpPort) << 87 << 1502U << 15 << 1502U;
    // Bit rates are not an offset from the value: 1200, 19200 and 115200 give 7424, 7428 and 7431.
    QTest::newRow("bit rate 1200") << int(Bitrate) << 88 << 1200U << 7424 << 1200U;
    QTest::newRow("bit rate 19200") << int(Bitrate) << 88 << 19200U << 7428 << 19200U;
    QTest::newRow("bit rate 115200") << int(Bitrate) << 88 << 115200U << 7431 << 115200U;
    QTest::newRow("parity 2 (odd)") << int(Parity) << 89 << 2U << 6914 << 2U;
    QTest::newRow("stop bits 1 (two)") << int(StopBits) << 90 << 1U << 7169 << 1U;
    QTest::newRow("RTU address 17") << int(RtuAddress) << 91 << 17U << 15 << 17U;
    QTest::newRow("coils 100") << int(Coils) << 92 << 100U << 15 << 100U;
    QTest::newRow("inputs 64") << int(Inputs) << 93 << 64U << 15 << 64U;
    QTest::newRow("input registers 8") << int(InputRegisters) << 94 << 8U << 15 << 8U;
    QTest::newRow("holding registers 12") << int(HoldingRegisters) << 95 << 12U << 15 << 12U;
    // Any value other than 0 selects property 3 and reads back as 1, as the row with 7 shows.
    QTest::newRow("MAC change 0 selects off") << int(MacChange) << 112 << 0U << 4 << 0U;
    QTest::newRow("MAC change 1 selects on") << int(MacChange) << 112 << 1U << 3 << 1U;
    QTest::newRow("MAC change 7 selects on") << int(MacChange) << 112 << 7U << 3 << 1U;
}

// Each setting lands in its mode as the property (and value) the catalogue offers and reads back.
void TestQB::settings()
{
    QFETCH(int, setting);
    QFETCH(ComponentsData::ModeEnum::ModeId, mode);
    QFETCH(unsigned, value);
    QFETCH(int, property);
    QFETCH(unsigned, readBack);
    const QSharedPointer<QB> qb = makeQb();
    QVERIFY(apply(*qb, setting, value));
    QCOMPARE(qb->getComponentModePropertyId(mode), property);
    // Only settings held as QB::INT_VALUE keep the number itself, so only those rows check the
    // stored value.
    if (property == QB::INT_VALUE) {
        QCOMPARE(qb->getComponentModePropertyValue(mode, property).toInt(), int(value));
    }
    QCOMPARE(read(*qb, setting), readBack);
}

void TestQB::refusedSettingKeepsOld_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<unsigned>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("notOffered");
    QTest::newRow("bit rate 12345") << int(Bitrate) << 12345U << "Bit rate 12345 is not known.*" << false;
    QTest::newRow("bit rate 0") << int(Bitrate) << 0U << "Bit rate 0 is not known.*" << false;
    // Interface 2 gives property 6656 + 2 = 6658, which the mode does not offer, so a "Mode
    // setting not offered" warning comes first.
    QTest::newRow("interface 2") << int(Interface) << 2U << "Setting 6658 of mode 83 refused.*" << true;
    // 6656 + 4294967295 is reported as 4294973951, the sum without 32-bit wraparound; this row
    // expects no "not offered" warning.
    QTest::newRow("interface beyond the property range")
        << int(Interface) << 4294967295U << "Setting 4294973951 of mode 83 refused.*" << false;
    QTest::newRow("parity 3") << int(Parity) << 3U << "Setting 6915 of mode 89 refused.*" << true;
    QTest::newRow("stop bits 2") << int(StopBits) << 2U << "Setting 7170 of mode 90 refused.*" << true;
    // 3000000000 is larger than the int maximum of 2147483647, so the count is refused.
    QTest::newRow("coils beyond an int")
        << int(Coils) << 3000000000U << "Number 3000000000 of mode 92 refused.*" << false;
}

// A value the catalogue has no property for is refused with a warning, and the old setting stays.
void TestQB::refusedSettingKeepsOld()
{
    QFETCH(int, setting);
    QFETCH(unsigned, value);
    QFETCH(QString, message);
    QFETCH(bool, notOffered);
    const QSharedPointer<QB> qb = makeQb();
    // Read before the refused call, so the final check proves the setter changed nothing.
    const unsigned before = read(*qb, setting);
    if (notOffered) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Mode setting not offered.*")));
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(message));
    QVERIFY(!apply(*qb, setting, value));
    QCOMPARE(read(*qb, setting), before);
}

void TestQB::addresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<unsigned>("number");
    QTest::newRow("10.0.0.5") << "10.0.0.5" << true << 0x0A000005U;
    QTest::newRow("255.255.255.0") << "255.255.255.0" << true << 0xFFFFFF00U;
    QTest::newRow("octet above 255") << "300.1.1.1" << false << 0U;
    QTest::newRow("three octets") << "10.0.5" << false << 0U;
    QTest::newRow("not a number") << "gateway" << false << 0U;
}

// The three addresses take dotted text or a number and answer both; text that is no address is refused.
void TestQB::addresses()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(unsigned, number);
    const QSharedPointer<QB> qb = makeQb();
    const QString oldAddress = qb->modbusTcpIpString();
    if (!accepted) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Address .* refused.*")));
    }
    QCOMPARE(qb->setModbusTcpIp(text), accepted);
    QCOMPARE(qb->modbusTcpIpString(), accepted ? text : oldAddress);
    if (accepted) {
        QCOMPARE(qb->modbusTcpIp(), number);
        // Sets the mask by number and reads it as text, then sets the gateway by text and reads it
        // as a number, so both forms are checked on all three addresses.
        QVERIFY(qb->setModbusTcpMask(number));
        QCOMPARE(qb->modbusTcpMaskString(), text);
        QVERIFY(qb->setModbusTcpGate(text));
        QCOMPARE(qb->modbusTcpGate(), number);
    }
}

void TestQB::macFromStoredText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("warned");
    QTest::newRow("six pieces") << "0A:1b:22:33:44:FF"
                                << "0a:1b:22:33:44:ff" << false;
    QTest::newRow("ten pieces") << "00:11:22:33:44:55:66:77:88:99"
                                << "00:11:22:33:44:55" << true;
    QTest::newRow("two pieces") << "00:11"
                                << "00:11:00:00:00:00" << true;
    QTest::newRow("piece above a byte") << "1FF:11:22:33:44:55"
                                        << "00:11:22:33:44:55" << true;
    QTest::newRow("piece not hexadecimal") << "zz:11:22:33:44:55"
                                           << "00:11:22:33:44:55" << true;
    QTest::newRow("empty") << ""
                           << "00:00:00:00:00:00" << false;
}

// Text from a project reads into exactly six bytes: extra pieces are ignored, missing or bad ones read 0.
void TestQB::macFromStoredText()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QFETCH(bool, warned);
    const QSharedPointer<QB> qb = makeQb();
    // Writes the raw text straight into the MAC mode, without going through setModbusMAC's
    // formatting.
    QVERIFY(qb->modifyComponentMode(QB::MAC_ADDRESS_MODE, QB::STRING_VALUE, stored));
    // The warning comes from modbusMAC() below, so it is registered before that call.
    if (warned) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("MAC address .* is not six.*")));
    }
    QCOMPARE(macText(qb->modbusMAC()), expected);
    // Reading the MAC does not rewrite the stored text, even when that text was malformed.
    QCOMPARE(qb->getIpValue(QB::MAC_ADDRESS_MODE), stored);
}

void TestQB::macWrittenUpperCase()
{
    const QSharedPointer<QB> qb = makeQb();
    QVERIFY(qb->setModbusMAC({0x0a, 0xbc, 0x00, 0x01, 0xfe, 0x7f}));
    // The setter stores upper-case text; reading it back still gives the same six bytes.
    QCOMPARE(qb->getIpValue(QB::MAC_ADDRESS_MODE), QStringLiteral("0A:BC:00:01:FE:7F"));
    QCOMPARE(macText(qb->modbusMAC()), QStringLiteral("0a:bc:00:01:fe:7f"));
}

// A copy is a QB with the same settings.
void TestQB::copyKeepsSettings()
{
    const QSharedPointer<QB> qb = makeQb();
    QVERIFY(qb->setModbusRtuBitrate(38400));
    QVERIFY(qb->setModbusMAC({1, 2, 3, 4, 5, 6}));
    // The copy is returned as an AbstractComponent that the scoped pointer owns; the dynamic_cast
    // checks that it is really a QB.
    const QScopedPointer<AbstractComponent> copy(qb->createMemento(nullptr, nullptr));
    auto* qbCopy = dynamic_cast<QB*>(copy.data());
    QVERIFY(qbCopy);
    QCOMPARE(qbCopy->modbusRtuBitrate(), 38400U);
    QCOMPARE(macText(qbCopy->modbusMAC()), QStringLiteral("01:02:03:04:05:06"));
}

// One QB per system: a second finds no free number and stays unnumbered; the first, asked for another
// number, keeps its own.
void TestQB::secondQbStaysUnnumbered()
{
    const QSharedPointer<Hardware::FireAlarmSystem> system = Fixture::makeSystem();
    AbstractComponent* node = Fixture::addChild(system.data(), Fixture::NODE, QStringLiteral("N1"));
    Hardware::SystemConfig* config = system->getSystemConfig();
    const QSharedPointer<QB> first = makeQb(QStringLiteral("S1.N1.M1"));
    const QSharedPointer<QB> second = makeQb(QStringLiteral("S1.N1.M2"));
    node->addToSubcomponentTable(first);
    node->addToSubcomponentTable(second);
    // A wish of 0 asks for any free number, and the first QB gets 1.
    first->setLogicalNumber(0, nullptr);
    QCOMPARE(first->getModuleNumber(), 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No number of QB is free.*")));
    second->setLogicalNumber(0, nullptr);
    // -1 is how getModuleNumber reports a module with no number.
    QCOMPARE(second->getModuleNumber(), -1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No number of QB is free.*")));
    first->setLogicalNumber(2, nullptr);
    QCOMPARE(first->getModuleNumber(), 1);
    // The system's table holds only the first QB, under number 1; the second was never entered.
    QCOMPARE(config->getModuleTable(QB_SYMBOL), (QMap<int, AbstractComponent*>{{1, first.data()}}));
}

QTEST_GUILESS_MAIN(TestQB)
#include "tst_qb.moc"
