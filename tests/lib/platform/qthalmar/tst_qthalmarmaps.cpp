#include "paneldata.h"
#include "qthalmarmaps.h"

#include <QSet>
#include <QtTest>

class tst_QtHalmarMaps : public QObject
{
    Q_OBJECT

private slots:
    void jsonNames_data();
    void jsonNames();
    void namesUniquePerObject();
    void unnamedKey();
    void outputsGroupDevice_data();
    void outputsGroupDevice();
};

// Every key the logical elements write, with the object it belongs to.
void tst_QtHalmarMaps::jsonNames_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("object");
    const auto rows = [](const QString& object, const QVector<int>& keys) {
        for (const int key : keys) {
            QTest::addRow("%s %d", qPrintable(object), key) << key << object;
        }
    };
    rows(QStringLiteral("alarmVariant"), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
    rows(QStringLiteral("detectionZone"), {18, 19, 20, 22});
    rows(QStringLiteral("criterion"), {24, 25, 26, 27, 28, 29});
    rows(QStringLiteral("criterionInput"), {30, 31, 32, 33, 34, 38, 39, 40, 41, 42});
    rows(QStringLiteral("outputsGroup"), {43, 44, 45, 46, 47, 48, 49, 50, 51});
}

void tst_QtHalmarMaps::jsonNames()
{
    QFETCH(int, key);
    QFETCH(QString, object);
    QtHalmarMaps* maps = QtHalmarMaps::instance();
    QVERIFY(maps);
    const QString name = maps->getJsonName(static_cast<Hardware::JsonKey>(key));
    QVERIFY(!name.isEmpty());
    QCOMPARE(PanelData::instance()->jsonNames().value(key).object, object);
    // the names sit beside the version members and, in variants, "hasZonesField"
    QVERIFY(name != QLatin1String("verMajor") && name != QLatin1String("verMinor") &&
            name != QLatin1String("hasZonesField"));
}

void tst_QtHalmarMaps::namesUniquePerObject()
{
    QHash<QString, QSet<QString>> seen;
    const QMap<int, PanelData::JsonName>& names = PanelData::instance()->jsonNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        QSet<QString>& kind = seen[it->object];
        QVERIFY2(!kind.contains(it->name), qPrintable(it->name));
        kind.insert(it->name);
    }
}

void tst_QtHalmarMaps::unnamedKey()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^No JSON name for key 21")));
    QVERIFY(QtHalmarMaps::instance()->getJsonName(static_cast<Hardware::JsonKey>(21)).isEmpty());
}

void tst_QtHalmarMaps::outputsGroupDevice_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("device");
    QTest::newRow("0") << 0 << int(Hardware::OutputsGroupDeviceUndefined);
    QTest::newRow("1") << 1 << int(Hardware::OutputsGroupDeviceAlarmSignalling);
    QTest::newRow("2") << 2 << int(Hardware::OutputsGroupDeviceAlarmTransmission);
    QTest::newRow("4") << 4 << int(Hardware::OutputsGroupDeviceFaultTransmission);
    QTest::newRow("unknown 77") << 77 << int(Hardware::OutputsGroupDeviceUndefined);
    QTest::newRow("negative") << -1 << int(Hardware::OutputsGroupDeviceUndefined);
}

void tst_QtHalmarMaps::outputsGroupDevice()
{
    QFETCH(int, code);
    QFETCH(int, device);
    QtHalmarMaps* maps = QtHalmarMaps::instance();
    QCOMPARE(int(maps->outputsGroupDevice(code)), device);
    if (code >= 0 && code <= 5) {
        QCOMPARE(maps->outputsGroupDeviceCode(static_cast<Hardware::OutputsGroupDevice>(device)), code);
    }
}

QTEST_GUILESS_MAIN(tst_QtHalmarMaps)
#include "tst_qthalmarmaps.moc"
