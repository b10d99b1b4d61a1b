/*
 * Checks the QtHalmarMaps singleton against PanelData's tables. Every JSON key that the logical
 * elements write must resolve to a non-empty name owned by the expected object, names must not
 * repeat within one object, and an unmapped key must warn and give an empty name. It also maps
 * panel port numbers to KvPort values and back, checks that the port tables name only
 * catalogue-defined types, and maps outputs-group codes to device values and back. Each
 * data-driven slot reads its rows, through QFETCH, from the _data slot of the same name.
 */
#include "componenttype.h"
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
    void korvanPort_data();
    void korvanPort();
    void portsMatchTheCatalogue();
    void outputsGroupDevice_data();
    void outputsGroupDevice();
};

// Every key the logical elements write, with the object it belongs to.
void tst_QtHalmarMaps::jsonNames_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("object");
    // Adds one row per key, tagged "object key" (for example "criterion 24"), so a failing row
    // names both the object and the key.
    const auto rows = [](const QString& object, const QVector<int>& keys) {
        for (const int key : keys) {
            QTest::addRow("%s %d", qPrintable(object), key) << key << object;
        }
    };
    rows(QStringLiteral("alarmVariant"), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
    // Key 21 is not listed here; unnamedKey checks that it has no name.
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
    // The int column is cast back to the enum; a key with no mapping gives an empty name and fails
    // the next check.
    const QString name = maps->getJsonName(static_cast<Hardware::JsonKey>(key));
    QVERIFY(!name.isEmpty());
    // The owner comes from PanelData's table, not from getJsonName, so the two tables must agree
    // on every listed key.
    QCOMPARE(PanelData::instance()->jsonNames().value(key).object, object);
    // the names sit beside the version members and, in variants, "hasZonesField"
    QVERIFY(name != QLatin1String("verMajor") && name != QLatin1String("verMinor") &&
            name != QLatin1String("hasZonesField"));
}

void tst_QtHalmarMaps::namesUniquePerObject()
{
    // Names already met, per object: a name may appear under two different objects, but not twice
    // under one.
    QHash<QString, QSet<QString>> seen;
    const QMap<int, PanelData::JsonName>& names = PanelData::instance()->jsonNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        QSet<QString>& kind = seen[it->object];
        // The repeated name is the failure message.
        QVERIFY2(!kind.contains(it->name), qPrintable(it->name));
        kind.insert(it->name);
    }
}

void tst_QtHalmarMaps::unnamedKey()
{
    // The warning is announced before the call so QTest expects it; the pattern anchors only the
    // start, so any text may follow.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^No JSON name for key 21")));
    QVERIFY(QtHalmarMaps::instance()->getJsonName(static_cast<Hardware::JsonKey>(21)).isEmpty());
}

void tst_QtHalmarMaps::korvanPort_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("parent");
    QTest::addColumn<int>("panelPort");
    QTest::addColumn<int>("portSymbol"); // 4096: no port
    QTest::addColumn<int>("portNumber");
    // an extinguishing control element: eight single ports of different symbols
    QTest::newRow("ZAR port 1") << 16304 << 4096 << 1 << 4242 << 1;
    QTest::newRow("ZAR port 8") << 16304 << 4096 << 8 << 4283 << 1;
    // Port 9 lies past the element's eight ports, so it maps to no port.
    QTest::newRow("ZAR port 9") << 16304 << 4096 << 9 << 4096 << 0;
    // runs of several ports of one symbol
    QTest::newRow("WYR-S port 4") << 24602 << 4096 << 4 << 4241 << 4;
    QTest::newRow("WYR-S port 5") << 24602 << 4096 << 5 << 4281 << 1;
    // Panel port 0 gives no port.
    QTest::newRow("zero") << 24602 << 4096 << 0 << 4096 << 0;
    QTest::newRow("element without ports") << 16208 << 4096 << 1 << 4096 << 0;
    // ports of a submodule
    QTest::newRow("NIR module port 2") << 26112 << 25856 << 2 << 4265 << 2;
}

void tst_QtHalmarMaps::korvanPort()
{
    QFETCH(int, element);
    QFETCH(int, parent);
    QFETCH(int, panelPort);
    QFETCH(int, portSymbol);
    QFETCH(int, portNumber);
    QtHalmarMaps* maps = QtHalmarMaps::instance();
    // Family 1 here and family 3 below are the only difference between the two calls, so for these
    // rows the result must not depend on the family.
    const ComponentsData::KvPort port = maps->getKorvanPort(element, panelPort, 1, parent);
    QCOMPARE(port.getPortSymbol(), portSymbol);
    // Rows that expect no port stop here: their number and parent are not checked, and nothing is
    // mapped back.
    if (portSymbol == 4096) {
        return;
    }
    QCOMPARE(port.getNumber(), portNumber);
    QCOMPARE(port.getParentSymbol(), parent);
    // the same in another panel family, and back to the panel number
    QCOMPARE(maps->getKorvanPort(element, panelPort, 3, parent), port);
    // Round trip: the KvPort mapped back must give the panel port the row started from.
    QCOMPARE(maps->getPanelPortNumber(element, port), panelPort);
}

// The panel's port lists name devices, submodules and ports the catalogue defines.
void tst_QtHalmarMaps::portsMatchTheCatalogue()
{
    // Table keys are looked up with ownerPart as the first part of the type, and the port of every
    // run always with 112.
    const auto check = [](const QHash<int, QVector<PanelData::PortRun>>& table, int ownerPart) {
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            QVERIFY2(ComponentsData::ComponentType(ownerPart, it.key()).isDefined(),
                     qPrintable(QString::number(it.key())));
            for (const PanelData::PortRun& run : it.value()) {
                QVERIFY2(ComponentsData::ComponentType(112, run.port).isDefined(),
                         qPrintable(QString::number(run.port)));
            }
        }
    };
    check(PanelData::instance()->elementPorts(), 176);
    check(PanelData::instance()->modulePorts(), 97);
}

void tst_QtHalmarMaps::outputsGroupDevice_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("device");
    QTest::newRow("0") << 0 << int(Hardware::OutputsGroupDeviceUndefined);
    QTest::newRow("1") << 1 << int(Hardware::OutputsGroupDeviceAlarmSignalling);
    QTest::newRow("2") << 2 << int(Hardware::OutputsGroupDeviceAlarmTransmission);
    QTest::newRow("4") << 4 << int(Hardware::OutputsGroupDeviceFaultTransmission);
    // Unknown and negative codes fall back to Undefined.
    QTest::newRow("unknown 77") << 77 << int(Hardware::OutputsGroupDeviceUndefined);
    QTest::newRow("negative") << -1 << int(Hardware::OutputsGroupDeviceUndefined);
}

void tst_QtHalmarMaps::outputsGroupDevice()
{
    QFETCH(int, code);
    QFETCH(int, device);
    QtHalmarMaps* maps = QtHalmarMaps::instance();
    QCOMPARE(int(maps->outputsGroupDevice(code)), device);
    // Only codes 0 to 5 are mapped back; Undefined returns the single code that row 0 shows, so 77
    // and -1 cannot come back.
    if (code >= 0 && code <= 5) {
        QCOMPARE(maps->outputsGroupDeviceCode(static_cast<Hardware::OutputsGroupDevice>(device)), code);
    }
}

QTEST_GUILESS_MAIN(tst_QtHalmarMaps)
#include "tst_qthalmarmaps.moc"
