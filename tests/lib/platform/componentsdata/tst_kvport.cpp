// Port names: their text form, equality and use as hash keys.
#include "kvport.h"

#include <QHash>
#include <QtTest>

using namespace ComponentsData;

// Declaring KvPort as a metatype lets it serve as a column type for QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(ComponentsData::KvPort)

class tst_KvPort : public QObject
{
    Q_OBJECT

private slots:
    void textForm_data();
    void textForm();
    void portsWithEqualTextsAreOneKey_data();
    void portsWithEqualTextsAreOneKey();
};

void tst_KvPort::textForm_data()
{
    QTest::addColumn<KvPort>("port");
    QTest::addColumn<QString>("text");
    // The text is the port symbol and number, and after '@' the module symbol and module number.
    QTest::newRow("4224:3") << KvPort(4224, 3) << "4224:3";
    QTest::newRow("4224:3@24605:2") << KvPort(4224, 3, 24605, 2) << "4224:3@24605:2";
    // With no module number given, the text shows -1 for it.
    QTest::newRow("4239:1@24601:-1") << KvPort(4239, 1, 24601) << "4239:1@24601:-1";
    // A NO_SYMBOL module drops the '@' part even though a module number of 2 was passed, so it
    // counts as having no parent.
    QTest::newRow("4224:3 with module number 2 but no module")
        << KvPort(4224, 3, ComponentType::NO_SYMBOL, 2) << "4224:3";
}

void tst_KvPort::textForm()
{
    QFETCH(KvPort, port);
    QFETCH(QString, text);
    QCOMPARE(port.toString(), text);
    // hasParent must agree with the text: it is true exactly when '@' appears, which rules out a
    // parent for the NO_SYMBOL row.
    QCOMPARE(port.hasParent(), text.contains(QLatin1Char('@')));
}

// Each row gives the ports of one element; ports are one hash key exactly when their texts are equal.
void tst_KvPort::portsWithEqualTextsAreOneKey_data()
{
    QTest::addColumn<QVector<KvPort>>("ports");
    QTest::newRow("same number on two submodules")
        << QVector<KvPort>{KvPort(4224, 1, 24605, 1), KvPort(4224, 1, 24605, 2), KvPort(4224, 1)};
    QTest::newRow("same number, two port symbols") << QVector<KvPort>{KvPort(4239, 1), KvPort(4240, 1)};
    QTest::newRow("number and module number swapped")
        << QVector<KvPort>{KvPort(4224, 1, 24605, 2), KvPort(4224, 2, 24605, 1)};
    QTest::newRow("module number without a module")
        << QVector<KvPort>{KvPort(4224, 3), KvPort(4224, 3, ComponentType::NO_SYMBOL, 2),
                           KvPort(4224, 3, ComponentType::NO_SYMBOL, 5)};
}

void tst_KvPort::portsWithEqualTextsAreOneKey()
{
    QFETCH(QVector<KvPort>, ports);
    QHash<KvPort, QString> byPort;
    QSet<QString> texts;
    for (const KvPort& port : ports) {
        byPort.insert(port, port.toString());
        texts.insert(port.toString());
    }
    // In the "module number without a module" row, all three ports print as "4224:3", so they give
    // one text and one key. In the "same number on two submodules" row, the three texts differ and
    // so do the three keys.
    QCOMPARE(byPort.size(), texts.size());
    for (auto it = byPort.cbegin(); it != byPort.cend(); ++it) {
        QCOMPARE(it.key().toString(), it.value());
        // A copy must hash like the original under the same seed, so the hash may depend only on
        // the port's value.
        QCOMPARE(qHash(it.key(), 7), qHash(KvPort(it.key()), 7));
    }
}

QTEST_GUILESS_MAIN(tst_KvPort)
#include "tst_kvport.moc"
