#include "fixture.h"

#include <components/modules/qvy.h>

#include <QtTest>

using Hardware::CurrentType;
using Hardware::QVY;

class TestQVY : public QObject
{
    Q_OBJECT

private slots:
    void inputCurrent_data();
    void inputCurrent();
};

// Catalogue: QVY 12 mA quiescent, 14 mA alarm; QVY-S 8 mA and 9 mA; neither has a peak current, so it is
// the alarm current. The peak current adds the user's entry "4", or without one the quiescent current;
// the alarm current adds that peak current, or the user's entry "4" when there is one.
void TestQVY::inputCurrent_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QVariantMap>("user");
    QTest::addColumn<float>("quiescent");
    QTest::addColumn<float>("alarm");
    QTest::addColumn<float>("peak");
    QTest::newRow("QVY, no user currents") << 4480 << QVariantMap() << 12.0F << 40.0F << 26.0F;
    QTest::newRow("QVY, quiescent 5") << 4480 << QVariantMap{{"1", 5}} << 17.0F << 45.0F << 31.0F;
    QTest::newRow("QVY, peak 20") << 4480 << QVariantMap{{"4", 20}} << 12.0F << 34.0F << 34.0F;
    QTest::newRow("QVY, both") << 4480 << QVariantMap{{"1", 5}, {"4", 20}} << 17.0F << 34.0F << 34.0F;
    QTest::newRow("QVY-S, no user currents") << 4481 << QVariantMap() << 8.0F << 26.0F << 17.0F;
}

void TestQVY::inputCurrent()
{
    QFETCH(int, symbol);
    QFETCH(QVariantMap, user);
    QFETCH(float, quiescent);
    QFETCH(float, alarm);
    QFETCH(float, peak);
    QVY module(QStringLiteral("S1.N1.P1.M1"), symbol, nullptr);
    QCOMPARE(module.getPart(), QVY::PART);
    module.setDefaultComponentMode(false, false);
    QVERIFY(module.modifyComponentMode(110, 25, user));
    const Hardware::Currents currents = module.getInputCurrent({});
    QCOMPARE(currents.value(Hardware::CurrentTypeQuiescent, -1.0F), quiescent);
    QCOMPARE(currents.value(Hardware::CurrentTypeAlarm, -1.0F), alarm);
    QCOMPARE(currents.value(Hardware::CurrentTypePeak, -1.0F), peak);
}

QTEST_GUILESS_MAIN(TestQVY)
#include "tst_qvy.moc"
