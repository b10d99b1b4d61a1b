// Line limits gathered from a detection-line port type's modes.
#include "detectionlineparamsfield.h"

#include <QtTest>

using namespace ComponentsData;

class tst_DetectionLineParamsField : public QObject
{
    Q_OBJECT

private slots:
    void limits_data();
    void limits();
};

void tst_DetectionLineParamsField::limits_data()
{
    QTest::addColumn<int>("topology");
    QTest::addColumn<int>("system");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("maxElements");
    QTest::addColumn<int>("maxCurrent");
    // Each row gives topology, system, whether the limits are valid, and the expected maximum
    // element count and current.
    QTest::newRow("loop, SYS-9900") << 84 << 8192 << true << 127 << 500;
    QTest::newRow("loop, K8800-128 (shared limits)") << 84 << 8241 << true << 64 << 500;
    QTest::newRow("open line, SYS-7700") << 85 << 8208 << true << 64 << 500;
    // For a system without limits the field is invalid and the element count is 0. The current of
    // 500 is still reported, so the current limit depends on the topology alone.
    QTest::newRow("loop, system without limits") << 84 << 9999 << false << 0 << 500;
    // An unknown topology gives zero for both limits.
    QTest::newRow("unknown topology") << 86 << 8192 << false << 0 << 0;
}

void tst_DetectionLineParamsField::limits()
{
    QFETCH(int, topology);
    QFETCH(int, system);
    QFETCH(bool, valid);
    QFETCH(int, maxElements);
    QFETCH(int, maxCurrent);
    const DetectionLineParamsField field =
        DetectionLineParamsField::fromCatalogue(ComponentType(112, 4208), topology, 9217, system);
    QCOMPARE(field.isValid(), valid);
    QCOMPARE(field.getMaxElements(), maxElements);
    QCOMPARE(field.getMaxCurrent(), maxCurrent);
}

QTEST_GUILESS_MAIN(tst_DetectionLineParamsField)
#include "tst_detectionlineparamsfield.moc"
