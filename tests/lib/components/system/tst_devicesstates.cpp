#include <components/system/devicesstates.h>

#include <QtTest>

using Hardware::DevicesStates;
using Hardware::DeviceState;

class TestDevicesStates : public QObject
{
    Q_OBJECT

private slots:
    void states_data();
    void states();
};

void TestDevicesStates::states_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("name");
    QTest::newRow("devices on") << 0 << true << QStringLiteral("Urządzenia włączone");
    QTest::newRow("devices faulty") << 1 << true << QStringLiteral("Urządzenia uszkodzone");
    // 2 stands for any value outside the known ones.
    QTest::newRow("other state") << 2 << false << QString();
}

void TestDevicesStates::states()
{
    QFETCH(int, state);
    QFETCH(bool, exists);
    QFETCH(QString, name);
    const auto value = static_cast<DeviceState::State>(state);
    const QSharedPointer<DeviceState> element = DevicesStates::instance()->get(value);
    QCOMPARE(bool(element), exists);
    QCOMPARE(DevicesStates::instance()->name(value), name);
    if (element) {
        // Repeated lookups are expected to return the same shared element, not a new one.
        QCOMPARE(element, DevicesStates::instance()->get(value));
        QCOMPARE(element->getState(), value);
    }
    QCOMPARE(DeviceState(value).name(), exists ? name : QStringLiteral("???"));
}

QTEST_GUILESS_MAIN(TestDevicesStates)
#include "tst_devicesstates.moc"
