#include "componenttype.h"
#include "paneldata.h"
#include "qthalmarcompstypesmaps.h"

#include <QRegularExpression>
#include <QtTest>

class tst_QtHalmarCompsTypesMaps : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void defaultSignatureTypes_data();
    void defaultSignatureTypes();
    void unknown();
    void everyDeviceOfTheCatalogue_data();
    void everyDeviceOfTheCatalogue();
};

void tst_QtHalmarCompsTypesMaps::roundTrip_data()
{
    QTest::addColumn<int>("symbol");
    const QHash<int, quint8>& types = PanelData::instance()->lineElementTypes();
    QVERIFY(!types.isEmpty());
    QList<int> symbols = types.keys();
    std::sort(symbols.begin(), symbols.end());
    for (const int symbol : qAsConst(symbols)) {
        QTest::addRow("%d", symbol) << symbol;
    }
}

// Every device symbol has a non-zero type byte that leads back to it, and whose two hexadecimal digits
// can start a valid serial number.
void tst_QtHalmarCompsTypesMaps::roundTrip()
{
    QFETCH(int, symbol);
    QtHalmarCompsTypesMaps* maps = QtHalmarCompsTypesMaps::instance();
    QVERIFY(maps);
    const quint8 type = maps->getLineElementType(symbol);
    QVERIFY(type != 0);
    QCOMPARE(maps->getLineElementSymbol(type), symbol);
    const QString digits = QStringLiteral("%1").arg(type, 2, 16, QLatin1Char('0')).toUpper();
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9D][0-9A-E]$")).match(digits).hasMatch(),
             qPrintable(digits));
}

void tst_QtHalmarCompsTypesMaps::defaultSignatureTypes_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("type");
    // default serial numbers of these devices are recognised by their type byte
    QTest::newRow("16391") << 16391 << 0x10;
    QTest::newRow("16390") << 16390 << 0x16;
}

void tst_QtHalmarCompsTypesMaps::defaultSignatureTypes()
{
    QFETCH(int, symbol);
    QFETCH(int, type);
    QCOMPARE(int(QtHalmarCompsTypesMaps::instance()->getLineElementType(symbol)), type);
}

void tst_QtHalmarCompsTypesMaps::unknown()
{
    QtHalmarCompsTypesMaps* maps = QtHalmarCompsTypesMaps::instance();
    QCOMPARE(int(maps->getLineElementType(4096)), 0);
    QCOMPARE(int(maps->getLineElementType(-1)), 0);
    QCOMPARE(maps->getLineElementSymbol(0), int(QtHalmarCompsTypesMaps::NO_SYMBOL));
    QCOMPARE(maps->getLineElementSymbol(0xFF), int(QtHalmarCompsTypesMaps::NO_SYMBOL));
}

void tst_QtHalmarCompsTypesMaps::everyDeviceOfTheCatalogue_data()
{
    QTest::addColumn<int>("symbol");
    const QVector<ComponentsData::ComponentType::Symbol> symbols =
        ComponentsData::ComponentType::symbolsAssociatedWithPart(176);
    QVERIFY(!symbols.isEmpty());
    for (const int symbol : symbols) {
        if (symbol != 16383) { // the generic element carries no device type
            QTest::addRow("%d", symbol) << symbol;
        }
    }
}

// Every addressable device of the catalogue has a type byte, so that its serial numbers can be checked.
void tst_QtHalmarCompsTypesMaps::everyDeviceOfTheCatalogue()
{
    QFETCH(int, symbol);
    QVERIFY(QtHalmarCompsTypesMaps::instance()->getLineElementType(symbol) != 0);
}

QTEST_GUILESS_MAIN(tst_QtHalmarCompsTypesMaps)
#include "tst_qthalmarcompstypesmaps.moc"
