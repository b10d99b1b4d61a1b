// The line protocols of the catalogue: the number read from a protocol property's name and the display
// name the catalogue gives each protocol.
#include "componentsdatabase.h"
#include "protocolsfield.h"

#include <QtTest>

using namespace ComponentsData;

class tst_ProtocolsField : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void names_data();
    void names();
    void everyProtocolInUseIsNamed();
};

void tst_ProtocolsField::initTestCase()
{
    QVERIFY(ComponentsDatabase::isLoaded());
}

void tst_ProtocolsField::names_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("81") << 81 << QStringLiteral("7700") << QStringLiteral("Addressable loop protocol 7700");
    QTest::newRow("82") << 82 << QStringLiteral("9900") << QStringLiteral("Addressable loop protocol 9900");
    // A property of another mode (the loop type "LOOP") is no protocol.
    QTest::newRow("84") << 84 << QStringLiteral("-?-") << QString();
    QTest::newRow("-1") << -1 << QStringLiteral("-?-") << QString();
}

void tst_ProtocolsField::names()
{
    QFETCH(int, protocol);
    QFETCH(QString, number);
    QFETCH(QString, name);
    QCOMPARE(ProtocolsField::getProtocolNumberName(protocol), number);
    QCOMPARE(ProtocolsField::getProtocolName(protocol), name);
}

// A report names the protocol of every line from the catalogue, so each protocol a family runs or a type
// works on has a name.
void tst_ProtocolsField::everyProtocolInUseIsNamed()
{
    const Catalogue& catalogue = ComponentsDatabase::catalogue();
    QCOMPARE(catalogue.lineProtocols(), QVector<qint32>({81, 82}));
    for (const ComponentType& type : catalogue.types()) {
        const ProtocolsField protocols = ComponentsDatabase::getProtocols(type);
        for (const qint32 protocol : protocols.getProtocols()) {
            QVERIFY2(!ProtocolsField::getProtocolName(protocol).isEmpty(),
                     qPrintable(type.toString(true) + QStringLiteral(" works on unnamed protocol ") +
                                QString::number(protocol)));
        }
    }
}

QTEST_GUILESS_MAIN(tst_ProtocolsField)
#include "tst_protocolsfield.moc"
