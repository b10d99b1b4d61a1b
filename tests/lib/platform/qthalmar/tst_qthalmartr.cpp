/*
 * Checks that the QtHalmarTr singleton holds a non-empty phrase for each number the port texts
 * use, and that an unknown number warns and gives an empty string.
 */
#include "qthalmartr.h"

#include <QtTest>

class tst_QtHalmarTr : public QObject
{
    Q_OBJECT

private slots:
    void phrases_data();
    void phrases();
    void unknownPhrase();
};

// The phrases the port texts use.
void tst_QtHalmarTr::phrases_data()
{
    QTest::addColumn<int>("number");
    for (const int n : {26, 52, 53, 55, 56, 57, 58}) {
        QTest::addRow("%d", n) << n;
    }
}

void tst_QtHalmarTr::phrases()
{
    QFETCH(int, number);
    QtHalmarTr* tr = QtHalmarTr::instance();
    QVERIFY(tr);
    QVERIFY(tr->hasPhrase(number));
    QVERIFY(!tr->phrase(number).isEmpty());
}

void tst_QtHalmarTr::unknownPhrase()
{
    // 54 lies among the used numbers but has no phrase, so the lookup must warn and return empty.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^No panel phrase 54")));
    QVERIFY(QtHalmarTr::instance()->phrase(54).isEmpty());
}

QTEST_GUILESS_MAIN(tst_QtHalmarTr)
#include "tst_qthalmartr.moc"
