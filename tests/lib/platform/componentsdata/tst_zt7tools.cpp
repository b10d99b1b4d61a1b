// The legacy configurator value: records and lists read back exactly as written, ports encode both ways.
#include "zt7tools.h"

#include <QtTest>

using namespace ComponentsData;

using Values = QMap<int, QString>;

class tst_Zt7Tools : public QObject
{
    Q_OBJECT

private slots:
    void recordRoundTrip_data();
    void recordRoundTrip();
    void listRoundTrip_data();
    void listRoundTrip();
    void malformedTextIsRefused_data();
    void malformedTextIsRefused();
    void portValueRoundTrip_data();
    void portValueRoundTrip();
};

void tst_Zt7Tools::recordRoundTrip_data()
{
    QTest::addColumn<Values>("values");
    QTest::newRow("empty") << Values();
    QTest::newRow("position") << Values{{Zt7Tools::POSITION, QStringLiteral("12")}};
    // List values are stored as the single string joinList makes of them.
    QTest::newRow("settings and accessories") << Values{
        {Zt7Tools::MODE_SETTINGS, Zt7Tools::joinList({QStringLiteral("SENSITIVITY=SENSITIVITY_HIGH"),
                                                      QStringLiteral("LED_BLINKING=ON")})},
        {Zt7Tools::ACCESSORIES, Zt7Tools::joinList({QStringLiteral("ACC_DB_100")})}};
    // The value holds a colon, a line break, a backslash and a literal backslash followed by 'n',
    // so the record text must escape them for fromKorvanValue to split it back correctly.
    QTest::newRow("line breaks, colons and backslashes")
        << Values{{Zt7Tools::ZONE_GROUP, QStringLiteral("a:b\nc\\d\\n")}};
}

void tst_Zt7Tools::recordRoundTrip()
{
    QFETCH(Values, values);
    Zt7Tools record;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        record.insert(it.key(), it.value());
    }
    Zt7Tools read;
    // fromKorvanValue must parse the text that getKorvanValue writes and fill in a record equal to
    // the original.
    QVERIFY(Zt7Tools::fromKorvanValue(record.getKorvanValue(), &read));
    QCOMPARE(read, record);
}

void tst_Zt7Tools::listRoundTrip_data()
{
    QTest::addColumn<QStringList>("elements");
    QTest::newRow("none") << QStringList();
    QTest::newRow("plain") << QStringList{QStringLiteral("A=B"), QStringLiteral("C=D")};
    // The elements hold ';' and a backslash before ';', so joinList must escape both for splitList
    // to split only at the real separators.
    QTest::newRow("separator inside") << QStringList{QStringLiteral("x;y"), QStringLiteral("\\;")};
    // An empty element in the middle must keep its place, so the list reads back with three
    // elements.
    QTest::newRow("empty element") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
}

void tst_Zt7Tools::listRoundTrip()
{
    QFETCH(QStringList, elements);
    QCOMPARE(Zt7Tools::splitList(Zt7Tools::joinList(elements)),
             elements.isEmpty() ? QStringList() : elements);
}

void tst_Zt7Tools::malformedTextIsRefused_data()
{
    QTest::addColumn<QString>("text");
    // A record entry needs a numeric key followed by a colon.
    QTest::newRow("no key") << QStringLiteral(":value");
    QTest::newRow("key not a number") << QStringLiteral("x:value");
    QTest::newRow("no colon") << QStringLiteral("12");
}

void tst_Zt7Tools::malformedTextIsRefused()
{
    QFETCH(QString, text);
    Zt7Tools read;
    // A prior entry is put in so the check below proves that a refused text clears the record
    // instead of keeping old or partial entries.
    read.insert(1, QStringLiteral("kept?"));
    QVERIFY(!Zt7Tools::fromKorvanValue(text, &read));
    QVERIFY(read.isEmpty());
}

void tst_Zt7Tools::portValueRoundTrip_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("number");
    QTest::newRow("input 4224 number 3") << 4224 << 3;
    QTest::newRow("output 4288 number 1") << 4288 << 1;
    // The row checks that a port number of 65535 also encodes and decodes unchanged.
    QTest::newRow("number 65535") << 4260 << 65535;
}

void tst_Zt7Tools::portValueRoundTrip()
{
    QFETCH(int, symbol);
    QFETCH(int, number);
    const KvPort port(symbol, number);
    // The port is rebuilt from its encoded value and must compare equal to the original.
    QCOMPARE(Zt7Tools::portFromKorvanValue(Zt7Tools::getKorvanValue(port)), port);
}

QTEST_GUILESS_MAIN(tst_Zt7Tools)
#include "tst_zt7tools.moc"
