/*
 * Tests TextConverter, which turns QString text into panel bytes under a selectable code page and
 * turns bytes back into text. Each test builds its own converter. roundTrip is data-driven: each
 * row pairs a code page with a string and its expected bytes, and both directions are checked once
 * setCodePage has succeeded. The other cases fix the default code page, the '?' put in place of
 * characters a page lacks, and the rule that a rejected code page leaves the previous page active
 * and logs a warning.
 */
#include "textconverter.h"

#include <QtTest>

class tst_TextConverter : public QObject
{
    Q_OBJECT

private slots:
    void defaultCodePage();
    void roundTrip_data();
    void roundTrip();
    void unrepresentable();
    void unsupportedCodePage_data();
    void unsupportedCodePage();
};

void tst_TextConverter::defaultCodePage()
{
    // A default-constructed converter must already report DEFAULT_CODE_PAGE, and plain ASCII text
    // must pass through byte for byte.
    const TextConverter converter;
    QCOMPARE(converter.codePage(), TextConverter::DEFAULT_CODE_PAGE);
    QCOMPARE(converter.toPanel(QStringLiteral("Zone 1")), QByteArray("Zone 1"));
}

void tst_TextConverter::roundTrip_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Polish letters in the Central European Windows code page
    QTest::newRow("1250 lower") << 1250 << QStringLiteral("ąćęłńóśźż")
                                << QByteArray("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF");
    QTest::newRow("1250 upper") << 1250 << QStringLiteral("ĄĆĘŁŃÓŚŹŻ")
                                << QByteArray("\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
    // The byte literal is split into two adjacent strings because a hex escape would otherwise
    // take the following 'c' as a further hex digit.
    QTest::newRow("1250 phrase") << 1250 << QStringLiteral("Wyjście")
                                 << QByteArray("Wyj\x9C"
                                               "cie");
    // Split for the same reason: 'f' is a hex digit and would be read into the \xD6 escape.
    QTest::newRow("1252 western") << 1252 << QStringLiteral("Öffnung é")
                                  << QByteArray("\xD6"
                                                "ffnung \xE9");
    QTest::newRow("1251 cyrillic") << 1251 << QStringLiteral("Пожар") << QByteArray("\xCF\xEE\xE6\xE0\xF0");
}

void tst_TextConverter::roundTrip()
{
    QFETCH(int, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    TextConverter converter;
    // setCodePage reports success as a bool, so a row whose page is not accepted fails here and
    // not later at the byte comparison.
    QVERIFY(converter.setCodePage(codePage));
    QCOMPARE(converter.codePage(), codePage);
    QCOMPARE(converter.toPanel(text), bytes);
    // Decoding the expected bytes must give back the original text, so every character in these
    // rows maps one to one.
    QCOMPARE(converter.fromPanel(bytes), text);
}

void tst_TextConverter::unrepresentable()
{
    TextConverter converter;
    // Each character the page cannot encode becomes one '?', and each character it can encode
    // keeps its own byte, so two characters give two bytes here.
    QVERIFY(converter.setCodePage(1250));
    // the euro sign exists in 1250, a Cyrillic letter does not
    QCOMPARE(converter.toPanel(QStringLiteral("€Ж")), QByteArray("\x80?"));
}

void tst_TextConverter::unsupportedCodePage_data()
{
    QTest::addColumn<int>("codePage");
    // None of these values is accepted by setCodePage, whether zero, negative or positive.
    QTest::newRow("0") << 0;
    QTest::newRow("-1250") << -1250;
    QTest::newRow("1259") << 1259;
    QTest::newRow("65001") << 65001;
}

void tst_TextConverter::unsupportedCodePage()
{
    QFETCH(int, codePage);
    TextConverter converter;
    // A valid page is set first so the test can show that a failed call keeps it instead of
    // falling back to the default.
    QVERIFY(converter.setCodePage(1250));
    // ignoreMessage both silences the warning and requires it: the test fails if setCodePage logs
    // no message starting with "Unsupported code page".
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unsupported code page")));
    QVERIFY(!converter.setCodePage(codePage));
    QCOMPARE(converter.codePage(), 1250);
    // Conversion itself, and not only codePage(), must still follow page 1250 after the rejected
    // call.
    QCOMPARE(converter.toPanel(QStringLiteral("ł")), QByteArray("\xB3"));
}

// QTEST_GUILESS_MAIN supplies main() with a QCoreApplication and runs every private slot in
// declaration order.
QTEST_GUILESS_MAIN(tst_TextConverter)
#include "tst_textconverter.moc"
