/*
 * Data-driven tests for CommonFunc: text for binary-coded numbers and IPv4 addresses in both
 * directions, a byte counting ten-minute steps of a day, translating printf-style formats into
 * QString::arg placeholders, and checks on file names and locale names. Each conversion row is
 * checked forward and back with the ok flag set. The malformed rows preset ok to true and expect 0
 * with ok false, so the functions have to clear the flag themselves.
 */
#include "commonfunc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_CommonFunc : public QObject
{
    Q_OBJECT

private slots:
    void bcd_data();
    void bcd();
    void bcdMalformed_data();
    void bcdMalformed();
    void ipRoundTrip_data();
    void ipRoundTrip();
    void ipMalformed_data();
    void ipMalformed();
    void oneByteToTime_data();
    void oneByteToTime();
    void timeToOneByteRefusesOffStep_data();
    void timeToOneByteRefusesOffStep();
    void convertToQStringArg_data();
    void convertToQStringArg();
    void plainFileName_data();
    void plainFileName();
    void plainFileNameInDirectory();
    void localeName_data();
    void localeName();
};

void tst_CommonFunc::bcd_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<bool>("leadingZeros");
    QTest::addColumn<QString>("text");
    // Each nibble becomes one hex digit, most significant first; without padding leading zeros are
    // dropped (0x0102 gives "102"), with padding the text always has 8 digits.
    QTest::newRow("0") << 0u << false << QStringLiteral("0");
    QTest::newRow("0 padded") << 0u << true << QStringLiteral("00000000");
    QTest::newRow("0x0102") << 0x0102u << false << QStringLiteral("102");
    QTest::newRow("0x0102 padded") << 0x0102u << true << QStringLiteral("00000102");
    QTest::newRow("0x99") << 0x99u << false << QStringLiteral("99");
    QTest::newRow("0x12345678") << 0x12345678u << false << QStringLiteral("12345678");
    // not binary-coded: the nibbles are still written, so the text reads back to the same number
    QTest::newRow("0xABCDEF01") << 0xABCDEF01u << false << QStringLiteral("ABCDEF01");
}

void tst_CommonFunc::bcd()
{
    QFETCH(quint32, value);
    QFETCH(bool, leadingZeros);
    QFETCH(QString, text);
    QCOMPARE(CommonFunc::uintToBcdString(value, leadingZeros), text);
    bool ok = false;
    QCOMPARE(CommonFunc::bcdStringToUint(text, &ok), value);
    QVERIFY(ok);
}

void tst_CommonFunc::bcdMalformed_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    // Nine digits exceed the 8 nibbles of a 32-bit value.
    QTest::newRow("nine digits") << QStringLiteral("123456789");
    QTest::newRow("letter g") << QStringLiteral("12G");
    QTest::newRow("blank") << QStringLiteral("1 2");
    QTest::newRow("sign") << QStringLiteral("-12");
    QTest::newRow("prefix 0x") << QStringLiteral("0x12");
    // Only ASCII hex digits are accepted; a digit from another script is refused.
    QTest::newRow("arabic digit") << QString(QChar(0x0663));
}

void tst_CommonFunc::bcdMalformed()
{
    QFETCH(QString, text);
    bool ok = true;
    QCOMPARE(CommonFunc::bcdStringToUint(text, &ok), 0u);
    QVERIFY(!ok);
}

void tst_CommonFunc::ipRoundTrip_data()
{
    QTest::addColumn<quint32>("ip");
    QTest::addColumn<QString>("text");
    QTest::newRow("0.0.0.0") << 0u << QStringLiteral("0.0.0.0");
    // The most significant byte is the first octet: 0xC0A80A01 splits into C0, A8, 0A, 01, i.e.
    // 192.168.10.1.
    QTest::newRow("192.168.10.1") << 0xC0A80A01u << QStringLiteral("192.168.10.1");
    QTest::newRow("255.255.255.0") << 0xFFFFFF00u << QStringLiteral("255.255.255.0");
    QTest::newRow("10.0.0.254") << 0x0A0000FEu << QStringLiteral("10.0.0.254");
    QTest::newRow("255.255.255.255") << 0xFFFFFFFFu << QStringLiteral("255.255.255.255");
}

void tst_CommonFunc::ipRoundTrip()
{
    QFETCH(quint32, ip);
    QFETCH(QString, text);
    QCOMPARE(CommonFunc::ipToString(ip), text);
    bool ok = false;
    QCOMPARE(CommonFunc::ipStringToInt(text, &ok), ip);
    QVERIFY(ok);
}

void tst_CommonFunc::ipMalformed_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("three parts") << QStringLiteral("192.168.1");
    QTest::newRow("five parts") << QStringLiteral("1.2.3.4.5");
    QTest::newRow("octet 256") << QStringLiteral("192.168.1.256");
    QTest::newRow("empty part") << QStringLiteral("192..1.1");
    // "0192" is refused for having four digits even though its value is below 256.
    QTest::newRow("four digits") << QStringLiteral("0192.168.1.1");
    QTest::newRow("blank") << QStringLiteral("192.168.1. 1");
    QTest::newRow("negative") << QStringLiteral("192.168.-1.1");
    QTest::newRow("hex") << QStringLiteral("0xC0.168.1.1");
    QTest::newRow("trailing dot") << QStringLiteral("1.2.3.4.");
    QTest::newRow("letters") << QStringLiteral("a.b.c.d");
}

void tst_CommonFunc::ipMalformed()
{
    QFETCH(QString, text);
    bool ok = true;
    QCOMPARE(CommonFunc::ipStringToInt(text, &ok), 0u);
    QVERIFY(!ok);
}

void tst_CommonFunc::oneByteToTime_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QTime>("time");
    // The byte counts ten-minute steps from midnight: 45 is 450 minutes, i.e. 07:30; 143 is 23:50,
    // the last step, and 144 would be 24:00, so it and any higher value give an invalid time.
    QTest::newRow("0") << 0 << QTime(0, 0);
    QTest::newRow("1") << 1 << QTime(0, 10);
    QTest::newRow("6") << 6 << QTime(1, 0);
    QTest::newRow("45") << 45 << QTime(7, 30);
    QTest::newRow("143") << 143 << QTime(23, 50);
    QTest::newRow("144") << 144 << QTime();
    QTest::newRow("255") << 255 << QTime();
}

void tst_CommonFunc::oneByteToTime()
{
    QFETCH(int, value);
    QFETCH(QTime, time);
    // 255 is the largest value the byte can hold.
    const QTime result = CommonFunc::oneByteToTime(static_cast<quint8>(value));
    QCOMPARE(result.isValid(), time.isValid());
    // An invalid time has no byte to convert back to.
    if (!time.isValid()) {
        return;
    }
    QCOMPARE(result, time);
    bool ok = false;
    QCOMPARE(int(CommonFunc::timeToOneByte(result, &ok)), value);
    QVERIFY(ok);
}

void tst_CommonFunc::timeToOneByteRefusesOffStep_data()
{
    QTest::addColumn<QTime>("time");
    QTest::newRow("invalid") << QTime();
    // The conversion refuses any time that is not a whole ten-minute step: 07:35 is five minutes
    // off, and 07:30:01 has a second.
    QTest::newRow("07:35") << QTime(7, 35);
    QTest::newRow("07:30:01") << QTime(7, 30, 1);
}

void tst_CommonFunc::timeToOneByteRefusesOffStep()
{
    QFETCH(QTime, time);
    bool ok = true;
    QCOMPARE(int(CommonFunc::timeToOneByte(time, &ok)), 0);
    QVERIFY(!ok);
}

void tst_CommonFunc::convertToQStringArg_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // Every conversion spec becomes %1, %2, ... in the order they appear; flags, width and length
    // modifiers are dropped, and %% becomes a single %.
    QTest::newRow("no conversion") << QStringLiteral("Wejście") << QStringLiteral("Wejście");
    QTest::newRow("%d") << QStringLiteral("Wejście: HV%d") << QStringLiteral("Wejście: HV%1");
    QTest::newRow("%s and %d") << QStringLiteral("%s line %d") << QStringLiteral("%1 line %2");
    QTest::newRow("width and flags") << QStringLiteral("L%03d/E%-4u") << QStringLiteral("L%1/E%2");
    QTest::newRow("length modifier") << QStringLiteral("%ld of %lld") << QStringLiteral("%1 of %2");
    QTest::newRow("percent sign") << QStringLiteral("%d%% done") << QStringLiteral("%1% done");
    // Existing %1 placeholders, a lone % at the end and an empty string stay as they are.
    QTest::newRow("already arg style") << QStringLiteral("zone %1") << QStringLiteral("zone %1");
    QTest::newRow("lone percent at end") << QStringLiteral("100%") << QStringLiteral("100%");
    QTest::newRow("empty") << QString() << QString();
}

void tst_CommonFunc::convertToQStringArg()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(CommonFunc::convertToQStringArg(format), expected);
}

void tst_CommonFunc::plainFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    // A plain name is a single file name: blanks, Polish letters and leading dots followed by more
    // text pass.
    QTest::newRow("project.zt7") << QStringLiteral("project.zt7") << true;
    QTest::newRow("with blank") << QStringLiteral("my project.zt7") << true;
    QTest::newRow("polish letters") << QStringLiteral("budynek Łódź.zt7") << true;
    QTest::newRow("..x") << QStringLiteral("..x.zt7") << true;
    QTest::newRow("empty") << QString() << false;
    // Refused: ".", "..", any forward or back slash, drive letters with or without a slash, UNC
    // paths, a colon before a stream name, and control characters such as a newline.
    QTest::newRow(".") << QStringLiteral(".") << false;
    QTest::newRow("..") << QStringLiteral("..") << false;
    QTest::newRow("../x.zt7") << QStringLiteral("../x.zt7") << false;
    QTest::newRow("../../../Users/u/x.zt7") << QStringLiteral("../../../Users/u/x.zt7") << false;
    QTest::newRow("/abs/x.zt7") << QStringLiteral("/abs/x.zt7") << false;
    QTest::newRow("sub/x.zt7") << QStringLiteral("sub/x.zt7") << false;
    QTest::newRow("C:\\x.zt7") << QStringLiteral("C:\\x.zt7") << false;
    QTest::newRow("C:x.zt7") << QStringLiteral("C:x.zt7") << false;
    QTest::newRow("..\\x.zt7") << QStringLiteral("..\\x.zt7") << false;
    QTest::newRow("UNC") << QStringLiteral("\\\\host\\share\\x.zt7") << false;
    QTest::newRow("stream") << QStringLiteral("x.zt7:stream") << false;
    QTest::newRow("newline") << QStringLiteral("x\n.zt7") << false;
}

void tst_CommonFunc::plainFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(CommonFunc::isPlainFileName(name), plain);
}

void tst_CommonFunc::plainFileNameInDirectory()
{
    // Builds two real directories: project holds a regular file, a link to a file in outside and a
    // link to a missing file in outside.
    QTemporaryDir outside;
    QTemporaryDir project;
    QVERIFY(outside.isValid() && project.isValid());
    QFile target(QDir(outside.path()).filePath(QStringLiteral("victim.zt7")));
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.close();
    QFile local(QDir(project.path()).filePath(QStringLiteral("local.zt7")));
    QVERIFY(local.open(QIODevice::WriteOnly));
    local.close();
    QVERIFY(QFile::link(target.fileName(), QDir(project.path()).filePath(QStringLiteral("link.zt7"))));
    QVERIFY(QFile::link(QDir(outside.path()).filePath(QStringLiteral("none.zt7")),
                        QDir(project.path()).filePath(QStringLiteral("dangling.zt7"))));

    // An existing regular file and a name that does not exist yet both pass.
    QVERIFY(CommonFunc::isPlainFileNameInDirectory(project.path(), QStringLiteral("local.zt7")));
    QVERIFY(CommonFunc::isPlainFileNameInDirectory(project.path(), QStringLiteral("new.zt7")));
    // A link is refused whether or not its target exists, as is a name leading out of the
    // directory.
    QVERIFY(!CommonFunc::isPlainFileNameInDirectory(project.path(), QStringLiteral("link.zt7")));
    QVERIFY(!CommonFunc::isPlainFileNameInDirectory(project.path(), QStringLiteral("dangling.zt7")));
    QVERIFY(!CommonFunc::isPlainFileNameInDirectory(project.path(), QStringLiteral("../victim.zt7")));
    // Inside a directory that does not exist, every name is refused.
    QVERIFY(!CommonFunc::isPlainFileNameInDirectory(QDir(project.path()).filePath(QStringLiteral("missing")),
                                                    QStringLiteral("x.zt7")));
}

void tst_CommonFunc::localeName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    // Accepted names have the form lowercase language, underscore, uppercase country, and must be
    // known locales.
    QTest::newRow("pl_PL") << QStringLiteral("pl_PL") << true;
    QTest::newRow("en_US") << QStringLiteral("en_US") << true;
    QTest::newRow("de_DE") << QStringLiteral("de_DE") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("../../x;2") << QStringLiteral("../../x;2") << false;
    QTest::newRow("..\\..\\evil") << QStringLiteral("..\\..\\evil") << false;
    QTest::newRow("UNC") << QStringLiteral("\\\\host\\share\\x") << false;
    QTest::newRow("/tmp/x") << QStringLiteral("/tmp/x") << false;
    // Refused: swapped case, a hyphen instead of the underscore, an unknown pair, paths, and any
    // trailing character such as a newline.
    QTest::newRow("PL_pl") << QStringLiteral("PL_pl") << false;
    QTest::newRow("pl-PL") << QStringLiteral("pl-PL") << false;
    QTest::newRow("unknown xx_YY") << QStringLiteral("xx_YY") << false;
    QTest::newRow("trailing newline") << QStringLiteral("pl_PL\n") << false;
}

void tst_CommonFunc::localeName()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(CommonFunc::isSafeLocaleName(name), safe);
}

QTEST_GUILESS_MAIN(tst_CommonFunc)
#include "tst_commonfunc.moc"
