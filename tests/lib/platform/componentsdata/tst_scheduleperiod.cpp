// Schedule periods: the JSON form and what it refuses.
#include "scheduleperiod.h"

#include <QJsonDocument>
#include <QtTest>

using namespace ComponentsData;

class tst_SchedulePeriod : public QObject
{
    Q_OBJECT

private slots:
    void jsonRoundTrip_data();
    void jsonRoundTrip();
    void refusedJsonLeavesPeriodUnchanged_data();
    void refusedJsonLeavesPeriodUnchanged();
};

void tst_SchedulePeriod::jsonRoundTrip_data()
{
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("07:00-17:00") << QTime(7, 0) << QTime(17, 0)
                                 << QByteArray(R"({"from":"07:00","to":"17:00"})");
    QTest::newRow("00:00-23:59") << QTime(0, 0) << QTime(23, 59)
                                 << QByteArray(R"({"from":"00:00","to":"23:59"})");
    // The JSON holds hours and minutes only, so 07:00:30 is written as "07:00" and 17:00:59.999 as
    // "17:00".
    QTest::newRow("07:00:30-17:00:59.999")
        << QTime(7, 0, 30) << QTime(17, 0, 59, 999) << QByteArray(R"({"from":"07:00","to":"17:00"})");
}

void tst_SchedulePeriod::jsonRoundTrip()
{
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(QByteArray, json);
    const SchedulePeriod period(from, to);
    QCOMPARE(QJsonDocument(period.toJson()).toJson(QJsonDocument::Compact), json);
    SchedulePeriod read;
    // fromJson reports success by returning true.
    QVERIFY(read.fromJson(period.toJson()));
    // In the third row the JSON has no seconds, yet the period read back must still equal the one
    // built with them.
    QVERIFY(read == period);
    QVERIFY(read.isValid());
}

void tst_SchedulePeriod::refusedJsonLeavesPeriodUnchanged_data()
{
    QTest::addColumn<QByteArray>("json");
    // The refused forms: no members, an end that is not after the start, "24:00", an hour without
    // a leading zero, seconds in the text, minutes given as a number and a missing "to".
    QTest::newRow("empty") << QByteArray("{}");
    QTest::newRow("ends when it starts") << QByteArray(R"({"from":"07:00","to":"07:00"})");
    QTest::newRow("ends before it starts") << QByteArray(R"({"from":"17:00","to":"07:00"})");
    QTest::newRow("24:00") << QByteArray(R"({"from":"07:00","to":"24:00"})");
    QTest::newRow("7:00") << QByteArray(R"({"from":"7:00","to":"17:00"})");
    QTest::newRow("07:00:00") << QByteArray(R"({"from":"07:00:00","to":"17:00"})");
    QTest::newRow("minutes as a number") << QByteArray(R"({"from":420,"to":"17:00"})");
    QTest::newRow("to missing") << QByteArray(R"({"from":"07:00"})");
}

void tst_SchedulePeriod::refusedJsonLeavesPeriodUnchanged()
{
    QFETCH(QByteArray, json);
    // Starting from a valid period other than any row's lets the check below catch any member that
    // a refused fromJson wrote before giving up.
    SchedulePeriod period(QTime(8, 15), QTime(9, 45));
    const SchedulePeriod before = period;
    // QJsonDocument::fromJson parses each row, and "{}" becomes an empty object.
    QVERIFY(!period.fromJson(QJsonDocument::fromJson(json).object()));
    QVERIFY(period == before);
}

QTEST_GUILESS_MAIN(tst_SchedulePeriod)
#include "tst_scheduleperiod.moc"
