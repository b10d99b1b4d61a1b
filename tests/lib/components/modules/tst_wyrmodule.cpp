/*
 * Checks that WYR base boards are numbered within their own unit: each of one or three units gets
 * a board B1 numbered 1, and every board must report SUBMODULE_PART, module number 1, location 24
 * equal to 1 and moduleNumber 1 in its JSON record, while the system's module table for the symbol
 * stays empty.
 */
#include "fixture.h"

#include <components/modules/wyrmodule.h>
#include <components/system/systemconfig.h>

#include <QJsonObject>
#include <QtTest>

using ComponentsData::ComponentType;
using Hardware::AbstractComponent;
using Hardware::WyrModule;

namespace {

constexpr ComponentType::Symbol WYR_BASE = 24601;

// The board's identifier is the parent's identifier plus the segment; the parent's table keeps the
// shared owner after the local one is released.
WyrModule* addBoard(AbstractComponent* parent, ComponentType::Symbol symbol, const QString& segment)
{
    const QSharedPointer<WyrModule> board(
        new WyrModule(parent->getKorvanId() + QLatin1Char('.') + segment, symbol, nullptr));
    parent->addToSubcomponentTable(board);
    return board.data();
}

} // namespace

class TestWyrModule : public QObject
{
    Q_OBJECT

private slots:
    void everyUnitHasItsBaseModuleOne_data();
    void everyUnitHasItsBaseModuleOne();
};

void TestWyrModule::everyUnitHasItsBaseModuleOne_data()
{
    QTest::addColumn<int>("units");
    QTest::newRow("one unit") << 1;
    QTest::newRow("three units") << 3;
}

// The base module of every WYR unit is number 1 of its unit: boards are numbered within their unit and
// never take a number of the system's module registry.
void TestWyrModule::everyUnitHasItsBaseModuleOne()
{
    QFETCH(int, units);
    const QSharedPointer<Hardware::FireAlarmSystem> system = Fixture::makeSystem();
    AbstractComponent* node = Fixture::addChild(system.data(), Fixture::NODE, QStringLiteral("N1"));
    QVector<WyrModule*> bases;
    for (int i = 1; i <= units; ++i) {
        AbstractComponent* unit =
            Fixture::addChild(node, ComponentType(176, WYR_BASE), QStringLiteral("E%1").arg(i));
        bases.append(addBoard(unit, WYR_BASE, QStringLiteral("B1")));
        // Every unit's board takes the same number 1, so the three-unit row would collide if the
        // number went into a shared registry.
        bases.last()->setLogicalNumber(1, nullptr);
    }
    for (const WyrModule* base : bases) {
        QCOMPARE(base->getPart(), WyrModule::SUBMODULE_PART);
        QCOMPARE(base->getModuleNumber(), 1);
        QCOMPARE(base->getPositionParam(24).toInt(), 1);
        QJsonObject record;
        base->convertToJson(record);
        QCOMPARE(record.value(QStringLiteral("moduleNumber")).toInt(), 1);
    }
    QVERIFY(system->getSystemConfig()->getModuleTable(WYR_BASE).isEmpty());
}

QTEST_GUILESS_MAIN(TestWyrModule)
#include "tst_wyrmodule.moc"
