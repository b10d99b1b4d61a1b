/*
 * Checks how a QRU module adds the user's extra currents from mode 110 to its catalogue currents
 * when asked for input currents. Each row sets a user map, asks for a list of current types and
 * compares each type with the expected value, or with -1 when that type is not returned.
 */
#include "fixture.h"

#include <components/modules/qru.h>

#include <QtTest>

using Hardware::CurrentType;
using Hardware::QRU;

// Lets QFETCH store and fetch a vector of current types.
Q_DECLARE_METATYPE(QVector<Hardware::CurrentType>)

class TestQRU : public QObject
{
    Q_OBJECT

private slots:
    void inputCurrent_data();
    void inputCurrent();
};

// Catalogue: 25 mA quiescent, 40 mA alarm, no peak current (so the peak current is the alarm current).
// The user's currents add to quiescent (key "1") and to peak and alarm (key "4"); a missing key adds
// nothing.
void TestQRU::inputCurrent_data()
{
    QTest::addColumn<QVariantMap>("user");
    QTest::addColumn<QVector<CurrentType>>("types");
    QTest::addColumn<float>("quiescent");
    QTest::addColumn<float>("alarm");
    QTest::addColumn<float>("peak");
    // An empty list asks for all types, as the first four rows show.
    const QVector<CurrentType> all;
    QTest::newRow("no user currents") << QVariantMap() << all << 25.0F << 40.0F << 40.0F;
    QTest::newRow("quiescent 5") << QVariantMap{{"1", 5}} << all << 30.0F << 40.0F << 40.0F;
    QTest::newRow("peak 10") << QVariantMap{{"4", 10}} << all << 25.0F << 50.0F << 50.0F;
    // Quiescent 25 + 5 = 30; alarm 40 + 10 = 50; peak equals the alarm current, 50.
    QTest::newRow("both") << QVariantMap{{"1", 5}, {"4", 10}} << all << 30.0F << 50.0F << 50.0F;
    // Only alarm is returned, 50; quiescent and peak are absent and read as -1.
    QTest::newRow("alarm asked only")
        << QVariantMap{{"1", 5}, {"4", 10}} << QVector<CurrentType>{Hardware::CurrentTypeAlarm} << -1.0F
        << 50.0F << -1.0F;
}

void TestQRU::inputCurrent()
{
    QFETCH(QVariantMap, user);
    QFETCH(QVector<CurrentType>, types);
    QFETCH(float, quiescent);
    QFETCH(float, alarm);
    QFETCH(float, peak);
    QRU module(QStringLiteral("S1.N1.M1"), 12561, nullptr);
    module.setDefaultComponentMode(false, false);
    // The user's currents are stored under property 25 of mode 110.
    QVERIFY(module.modifyComponentMode(110, 25, user));
    const Hardware::Currents currents = module.getInputCurrent(types);
    QCOMPARE(currents.value(Hardware::CurrentTypeQuiescent, -1.0F), quiescent);
    QCOMPARE(currents.value(Hardware::CurrentTypeAlarm, -1.0F), alarm);
    QCOMPARE(currents.value(Hardware::CurrentTypePeak, -1.0F), peak);
}

QTEST_GUILESS_MAIN(TestQRU)
#include "tst_qru.moc"
