/*
 * Exercises SerialNumber: how twelve-character hexadecimal texts are read, checked and normalised
 * to upper case, how entries through setNumber, setRawNumber, readStoredText, fromJson and the
 * stream refuse texts and keep the old value, and how default numbers are drawn from the shared
 * static counter SerialNumber::s_defaultCounter. Each data-driven slot takes its rows from the
 * matching _data function through QTest columns. Tests that touch default numbers set
 * s_defaultCounter themselves first, so their results do not depend on which slots ran before
 * them.
 */
#include <components/system/serialnumber.h>
#include <components/tree/executionstatus.h>

#include <QDataStream>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

using Hardware::ExecutionStatus;
using Hardware::SerialNumber;

// Registers the enum as a metatype so it can be a QTest column type in addColumn and QFETCH.
Q_DECLARE_METATYPE(ExecutionStatus::Status)

namespace {

// Symbols paired with the type byte they give as the first two characters of a text; setters
// compare that byte with the symbol passed in.
constexpr SerialNumber::Symbol DTV = 16033;      // type byte 0x0C
constexpr SerialNumber::Symbol GUV = 24609;      // type byte 0x1D
constexpr SerialNumber::Symbol VQE = 16391;      // type byte 0x10
constexpr SerialNumber::Symbol DOR = 16390;      // type byte 0x16
// With type byte 0 the generated default text starts "00FFFF" (see defaults_data).
constexpr SerialNumber::Symbol NO_SYMBOL = 4096; // type byte 0

} // namespace

// Each private slot is run by QTest in declaration order, and the slots ending in _data feed the
// slot of the same stem.
class TestSerialNumber : public QObject
{
    Q_OBJECT

private slots:
    void textConstructor_data();
    void textConstructor();
    void setNumber_data();
    void setNumber();
    void setRawNumber_data();
    void setRawNumber();
    void defaults_data();
    void defaults();
    void defaultCounterWraps();
    void loadedDefaultRaisesCounter();
    void byteAccess();
    void modeDependsOnSN_data();
    void modeDependsOnSN();
    void isMatched_data();
    void isMatched();
    void refusedTexts_data();
    void refusedTexts();
    void validTextsReadBack_data();
    void validTextsReadBack();
    void jsonAndStream();
};

void TestSerialNumber::textConstructor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("isDefault");
    // The constructor pads a short text with zeros to twelve characters: "0C1" becomes
    // "0C1000000000", and the result is not a default number.
    QTest::newRow("short text padded") << "0C1"
                                       << "0C1000000000" << false;
    QTest::newRow("twelve digits") << "0c123a012345"
                                   << "0C123A012345" << false;
    // "##" at characters 4 and 5 is read as FF; with byte 1 also FF, the number reads
    // "0CFFFF012345" and counts as a default.
    QTest::newRow("## at index 4") << "0CFF##012345"
                                   << "0CFFFF012345" << true;
    // The "##" still becomes FF, but byte 1 is 12, so the number is not a default.
    QTest::newRow("## at index 4, byte 1 not FF") << "0C12##012345"
                                                  << "0C12FF012345" << false;
    // Unlike the setters, the constructor does not refuse a non-hexadecimal text; it gives all
    // zeros.
    QTest::newRow("not hexadecimal") << "ZZ123A012345"
                                     << "000000000000" << false;
}

void TestSerialNumber::textConstructor()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(bool, isDefault);
    const SerialNumber number(text);
    QCOMPARE(number.toString(), expected);
    QCOMPARE(number.isDefault(), isDefault);
}

void TestSerialNumber::setNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("force");
    QTest::addColumn<ExecutionStatus::Status>("initial");
    QTest::addColumn<bool>("result");
    QTest::addColumn<ExecutionStatus::Status>("status");
    QTest::addColumn<QString>("value");
    // The value every row starts from, and the one a refused entry must leave in place.
    const QString before = QStringLiteral("0C0000000000");
    QTest::newRow("valid") << "0c123a012345" << false << ExecutionStatus::UnknownStatus << true
                           << ExecutionStatus::UnknownStatus << "0C123A012345";
    // Type byte 1D differs from DTV's 0C, so without force the entry is refused with
    // SerialNumberAndComponentTypeDifferent and the value is kept.
    QTest::newRow("other type") << "1D123A012345" << false << ExecutionStatus::UnknownStatus << false
                                << ExecutionStatus::SerialNumberAndComponentTypeDifferent << before;
    // Force skips the type check, so the 1D number is taken even though DTV is passed.
    QTest::newRow("other type forced") << "1D123A012345" << true << ExecutionStatus::UnknownStatus << true
                                       << ExecutionStatus::UnknownStatus << "1D123A012345";
    // setNumber does not pad like the constructor: four characters are refused as
    // SerialNumberIsInvalid.
    QTest::newRow("invalid") << "0C12" << false << ExecutionStatus::UnknownStatus << false
                             << ExecutionStatus::SerialNumberIsInvalid << before;
    // A status that is already set is not overwritten by a later refusal.
    QTest::newRow("invalid, status already set") << "0C12" << false << ExecutionStatus::CannotBeAdded << false
                                                 << ExecutionStatus::CannotBeAdded << before;
    QTest::newRow("## at index 4 accepted") << "0CFF##012345" << false << ExecutionStatus::UnknownStatus
                                            << true << ExecutionStatus::UnknownStatus << "0CFFFF012345";
}

void TestSerialNumber::setNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, force);
    QFETCH(ExecutionStatus::Status, initial);
    QFETCH(bool, result);
    QFETCH(ExecutionStatus::Status, status);
    QFETCH(QString, value);
    SerialNumber number(QStringLiteral("0C0000000000"));
    // The status record starts from the row's initial value, so the row can check whether
    // setNumber writes it.
    ExecutionStatus record(initial);
    QCOMPARE(number.setNumber(DTV, text, &record, force), result);
    QCOMPARE(record.getStatus(), status);
    QCOMPARE(number.toString(), value);
    // For these DTV numbers a default is exactly a text with "FFFF" at characters 2 to 5, e.g.
    // "0CFFFF012345".mid(2, 4) == "FFFF".
    QCOMPARE(number.isDefault(), value.mid(2, 4) == QLatin1String("FFFF"));
    // A null status pointer is accepted; the refusal then shows only in the return value.
    QVERIFY(!number.setNumber(DTV, QStringLiteral("bad"), nullptr, false));
}

void TestSerialNumber::setRawNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("value");
    // setRawNumber accepts lower case and stores it upper-cased.
    QTest::newRow("lower case") << "0c123a012345" << true << "0C123A012345";
    QTest::newRow("not hexadecimal") << "0C123G012345" << false << "0C9999999999";
    // setRawNumber has no force, so a type byte other than the symbol's is always refused here.
    QTest::newRow("other type byte") << "1D123A012345" << false << "0C9999999999";
    QTest::newRow("eleven characters") << "0C123A01234" << false << "0C9999999999";
    // The last six characters must be decimal digits; a final F is hexadecimal but still refused.
    QTest::newRow("hexadecimal beyond a device number") << "0C123A01234F" << false << "0C9999999999";
    QTest::newRow("letter Y") << "0C123Y012345" << false << "0C9999999999";
}

void TestSerialNumber::setRawNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, result);
    QFETCH(QString, value);
    // Nines make any change to the value visible when a refused row compares it.
    SerialNumber number(QStringLiteral("0C9999999999"));
    QCOMPARE(number.setRawNumber(DTV, text), result);
    QCOMPARE(number.toString(), value);
}

void TestSerialNumber::defaults_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("without type") << 4096 << "00FFFF";
    QTest::newRow("DTV") << int(DTV) << "0CFFFF";
    // Not every default is "FFFF" after the type byte: VQE gives "1013FF" and DOR "1614FF", and
    // both still report isDefault.
    QTest::newRow("VQE") << int(VQE) << "1013FF";
    QTest::newRow("DOR") << int(DOR) << "1614FF";
}

void TestSerialNumber::defaults()
{
    QFETCH(int, symbol);
    QFETCH(QString, prefix);
    // Constructing from a symbol takes the current counter as six decimal digits and raises it by
    // one: 41 gives "...000041" and leaves 42.
    SerialNumber::s_defaultCounter = 41;
    const SerialNumber number(static_cast<SerialNumber::Symbol>(symbol));
    QCOMPARE(number.toString(), prefix + QStringLiteral("000041"));
    QVERIFY(number.isDefault());
    // A generated default number is not reported as set.
    QCOMPARE(number.isSet(), false);
    QCOMPARE(SerialNumber::s_defaultCounter, 42);
}

void TestSerialNumber::defaultCounterWraps()
{
    // From 999998 the first number takes 999998, and the next wraps to 000000 instead of 999999.
    SerialNumber::s_defaultCounter = 999998;
    QCOMPARE(SerialNumber(DTV).toString(), QStringLiteral("0CFFFF999998"));
    QCOMPARE(SerialNumber(DTV).toString(), QStringLiteral("0CFFFF000000"));
}

void TestSerialNumber::loadedDefaultRaisesCounter()
{
    SerialNumber::s_defaultCounter = 0;
    SerialNumber loaded;
    // Loading a default number with counter 120 raises the shared counter past it, so the next
    // generated number is 000121 and the counter ends at 122.
    loaded.fromJson(QJsonObject{{SerialNumber::JSON_SN, QStringLiteral("0CFFFF000120")}});
    QVERIFY(loaded.isDefault());
    QCOMPARE(SerialNumber(DTV).toString(), QStringLiteral("0CFFFF000121"));
    SerialNumber real;
    // A number that is not a default, even with a larger counter part, leaves the counter at 122.
    real.fromJson(QJsonObject{{SerialNumber::JSON_SN, QStringLiteral("0C123A500000")}});
    QCOMPARE(SerialNumber::s_defaultCounter, 122);
}

void TestSerialNumber::byteAccess()
{
    const SerialNumber number(QStringLiteral("0C123A012345"));
    // Bytes are read two characters at a time: "0C123A012345" gives 0C 12 3A 01 23 45, so index 5
    // is 0x45.
    QCOMPARE(number.getNumber(0), quint8(0x0C));
    QCOMPARE(number.getNumber(5), quint8(0x45));
    // Indexes outside 0..5, here 6 and -1, give the same value as index 0.
    QCOMPARE(number.getNumber(6), quint8(0x0C));
    QCOMPARE(number.getNumber(-1), quint8(0x0C));
    QCOMPARE(number.getQtHalmarType(), quint8(0x0C));
    QCOMPARE(number.getSymbol(), DTV);
    // The static overload maps the two type characters straight to a symbol.
    QCOMPARE(SerialNumber::getSymbol(QStringLiteral("0C")), DTV);
    QCOMPARE(number.getTwoFirstChars(), QStringLiteral("0C"));
    QCOMPARE(SerialNumber::getTwoFirstChars(GUV), QStringLiteral("1D"));
    // A text of only the type characters counts as symbol-only.
    QVERIFY(SerialNumber(QStringLiteral("0C")).hasSymbolOnly());
    QVERIFY(SerialNumber(false).isUnknown());
    QVERIFY(!SerialNumber(true).isDefault(true));
}

void TestSerialNumber::modeDependsOnSN_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    // The mode is picked by the digit at index 7 of a GUV number: 1 gives 36896, 6 gives 36898, 9
    // gives none (-1).
    QTest::newRow("GUV digit 1") << "1D1230010000" << 36896;
    QTest::newRow("GUV digit 6") << "1D1230060000" << 36898;
    QTest::newRow("GUV digit 9") << "1D1230090000" << -1;
    // A GUV default number has no mode, and neither does a type without such modes.
    QTest::newRow("GUV default") << "1DFFFF000001" << -1;
    QTest::newRow("device without such modes") << "101230010000" << -1;
}

void TestSerialNumber::modeDependsOnSN()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QCOMPARE(SerialNumber(text).getModeDependsOnSN(), mode);
}

void TestSerialNumber::isMatched_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matched");
    QTest::newRow("valid") << "0C123A012345" << true;
    // isMatched is stricter than the setters: length must be exactly twelve and lower case is
    // refused.
    QTest::newRow("thirteen characters") << "0C123A0123456" << false;
    // An 8 at index 6 fails the pattern, while 7 there is accepted (see "0c123d712345" in the
    // read-back rows, through isValid).
    QTest::newRow("digit 8 at index 6") << "0C123A812345" << false;
    QTest::newRow("lower case") << "0c123a012345" << false;
}

void TestSerialNumber::isMatched()
{
    QFETCH(QString, text);
    QFETCH(bool, matched);
    QCOMPARE(SerialNumber::isMatched(text), matched);
}

// Texts no number can be made of: each is refused by every entry of a number, which leaves the value as it
// was, and by the stream, which reports corrupt data.
void TestSerialNumber::refusedTexts_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QString>("text");
    QTest::newRow("06241Y000001") << int(NO_SYMBOL) << "06241Y000001";
    QTest::newRow("0C241Y000001") << int(DTV) << "0C241Y000001";
    QTest::newRow("0C24G1A00001") << int(DTV) << "0C24G1A00001";
    QTest::newRow("00241ZA00001") << int(NO_SYMBOL) << "00241ZA00001";
    // Besides malformed hexadecimal, the rows cover punctuation, "##" outside characters 4 and 5
    // or with byte 1 not FF, non-ASCII digits and letters, a trailing newline and the empty text.
    QTest::newRow("0,241A000001") << int(NO_SYMBOL) << "0,241A000001";
    QTest::newRow("ZZZZZZZZZZZZ") << int(NO_SYMBOL) << "ZZZZZZZZZZZZ";
    QTest::newRow("ZZ##") << int(NO_SYMBOL) << "ZZ##";
    QTest::newRow("0000##") << int(NO_SYMBOL) << "0000##";
    QTest::newRow("##0000000000") << int(NO_SYMBOL) << "##0000000000";
    // The text constructor turns this into "0C12FF012345", but every checking entry refuses it.
    QTest::newRow("0C12##012345") << int(DTV) << "0C12##012345";
    QTest::newRow("0CFF##01234#") << int(DTV) << "0CFF##01234#";
    // A hexadecimal letter in the six-digit counter part is refused even in a default number.
    QTest::newRow("0CFFFF01234A") << int(DTV) << "0CFFFF01234A";
    QTest::newRow("000000000000") << int(NO_SYMBOL) << "000000000000";
    QTest::newRow("0C241A00000\u0663") << int(DTV) << QStringLiteral("0C241A00000\u0663");
    QTest::newRow("00\u0662\u06641A000001") << int(NO_SYMBOL) << QStringLiteral("00\u0662\u06641A000001");
    QTest::newRow("0C241A00000\u00df") << int(DTV) << QStringLiteral("0C241A00000\u00df");
    QTest::newRow("0C241A000001\n") << int(DTV) << "0C241A000001\n";
    QTest::newRow("empty") << int(NO_SYMBOL) << "";
}

void TestSerialNumber::refusedTexts()
{
    QFETCH(int, symbol);
    QFETCH(QString, text);
    // A valid value set beforehand, so every refusal can be seen to keep it.
    const QString before = QStringLiteral("0C123A054321");
    SerialNumber number(before);
    ExecutionStatus status;
    QVERIFY(!number.setNumber(SerialNumber::Symbol(symbol), text, &status, false));
    // A refused text is reported as invalid, not as a type mismatch, even where the type byte
    // differs from the symbol.
    QCOMPARE(status.getStatus(), ExecutionStatus::SerialNumberIsInvalid);
    // Force does not override an invalid text.
    QVERIFY(!number.setNumber(SerialNumber::Symbol(symbol), text, nullptr, true));
    QCOMPARE(number.toString(), before);
    QVERIFY(!number.setRawNumber(SerialNumber::Symbol(symbol), text));
    QCOMPARE(number.toString(), before);
    QVERIFY(!SerialNumber::isValid(text));
    SerialNumber::Bytes bytes{};
    // Filled with 0x77 so a failing fromText can be seen to leave the output untouched.
    bytes.fill(0x77);
    QVERIFY(!SerialNumber::fromText(text, &bytes));
    QCOMPARE(bytes[0], quint8(0x77));
    QVERIFY(!number.readStoredText(text));
    QCOMPARE(number.toString(), before);
    // fromJson reports the refusal by its return value and keeps the number.
    QVERIFY(!number.fromJson(QJsonObject{{SerialNumber::JSON_SN, text}}));
    QCOMPARE(number.toString(), before);

    QByteArray stream;
    QDataStream out(&stream, QIODevice::WriteOnly);
    // The text is written as a plain QString, the same form a serial number takes in the stream.
    out << text;
    QDataStream in(stream);
    in >> number;
    // Reading a refused text marks the stream ReadCorruptData and leaves the number unchanged.
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    QCOMPARE(number.toString(), before);
}

// Texts a number is made of, and the number they give: each reads back from the number's own text.
void TestSerialNumber::validTextsReadBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("isDefault");
    QTest::newRow("0C123A012345") << "0C123A012345"
                                  << "0C123A012345" << false;
    QTest::newRow("0c123d712345") << "0c123d712345"
                                  << "0C123D712345" << false;
    // A type byte with no symbol here, D9, is still accepted.
    QTest::newRow("D9991D099999") << "D9991D099999"
                                  << "D9991D099999" << false;
    QTest::newRow("0CFF##012345") << "0CFF##012345"
                                  << "0CFFFF012345" << true;
    QTest::newRow("0CFFFF012345") << "0CFFFF012345"
                                  << "0CFFFF012345" << true;
    // A default whose byte 2 alone is FF, as generated for VQE.
    QTest::newRow("1013FF000001") << "1013FF000001"
                                  << "1013FF000001" << true;
    // "##" is turned into FF and the number is a default, as for DOR.
    QTest::newRow("1614##000002") << "1614##000002"
                                  << "1614FF000002" << true;
    QTest::newRow("00FFFF999998") << "00FFFF999998"
                                  << "00FFFF999998" << true;
}

void TestSerialNumber::validTextsReadBack()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(bool, isDefault);
    QVERIFY(SerialNumber::isValid(text));
    SerialNumber::Bytes bytes{};
    QVERIFY(SerialNumber::fromText(text, &bytes));
    // Building from the parsed bytes, then parsing the number's own text must give the same bytes
    // back.
    const SerialNumber number(bytes);
    QCOMPARE(number.toString(), value);
    QCOMPARE(number.isDefault(), isDefault);
    SerialNumber::Bytes again{};
    QVERIFY(SerialNumber::fromText(number.toString(), &again));
    QCOMPARE(again, bytes);

    SerialNumber entered;
    ExecutionStatus status;
    // Entering the text with the number's own symbol and force gives the same number as parsing.
    QVERIFY(entered.setNumber(number.getSymbol(), text, &status, true));
    QCOMPARE(entered, number);
    SerialNumber stored;
    // readStoredText accepts the "##" form too and gives an equal number.
    QVERIFY(stored.readStoredText(text));
    QCOMPARE(stored, number);
}

void TestSerialNumber::jsonAndStream()
{
    const SerialNumber number(QStringLiteral("0C123A012345"));
    QJsonObject obj;
    number.toJson(obj);
    // toJson writes the number as upper-case text under "sn".
    QCOMPARE(obj.value(QStringLiteral("sn")).toString(), QStringLiteral("0C123A012345"));
    SerialNumber read;
    read.fromJson(obj);
    QCOMPARE(read, number);
    // A member that is not a string logs a warning containing "not a text" and leaves the read
    // number unchanged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a text")));
    read.fromJson(QJsonObject{{SerialNumber::JSON_SN, 5}});
    QCOMPARE(read, number);

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // A stream round trip through QDataStream gives an equal number.
    out << number;
    QDataStream in(bytes);
    SerialNumber streamed;
    in >> streamed;
    QCOMPARE(streamed, number);
}

// Builds main around QCoreApplication, so no GUI is needed; the moc include is required because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestSerialNumber)
#include "tst_serialnumber.moc"
