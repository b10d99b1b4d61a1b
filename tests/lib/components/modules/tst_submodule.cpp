/*
 * Exercises SubModule's numbering, its port index, port retyping, port removal and the creation of
 * ports for old project files, each test against a fresh Unit so no state passes between rows.
 * Ports are added and numbered through Unit::port, and placesOf flattens the submodule's two-level
 * port index into sorted "symbol/number=segment" strings, so a whole index is checked in one
 * QCOMPARE. The old-format tests run both without a DeserializationHelper, where numbers are
 * assigned at once, and with one, where each port is handed over as a deferred record and numbered
 * only when resolveDeferredField is called for it.
 */
#include "fixture.h"

#include <components/modules/submodule.h>
#include <components/ports/ioport.h>
#include <components/records/deserializationhelper.h>
#include <components/system/systemconfig.h>

#include <qthalmarmaps.h>

#include <QtTest>

using ComponentsData::ComponentType;
using Hardware::AbstractComponent;
using Hardware::DeserializationHelper;
using Hardware::IOPort;
using Hardware::SubModule;

namespace {

// Symbols for the board and its ports; PORT_A and PORT_B are the two port symbols the retyping and
// removal rows move between.
constexpr ComponentType::Symbol NIR_M4A = 25856;
constexpr ComponentType::Symbol PORT_A = 4265;
constexpr ComponentType::Symbol PORT_B = 4266;

// A system with node N1 holding line element E1 (a plain component) with submodule S1.N1.E1.B1.
struct Unit
{
    // Members initialise in declaration order, and each initialiser uses the member above it, so
    // system must stay before element and element before submodule.
    QSharedPointer<Hardware::FireAlarmSystem> system = Fixture::makeSystem();
    AbstractComponent* element =
        Fixture::addChild(Fixture::addChild(system.data(), Fixture::NODE, QStringLiteral("N1")),
                          ComponentType(176, 16208), QStringLiteral("E1"));
    SubModule* submodule = addSubmodule(element, QStringLiteral("B1"));

    // The board's identifier is the parent's identifier plus the segment, so B1 under S1.N1.E1
    // becomes S1.N1.E1.B1. The local shared pointer is released on return, so the returned raw
    // pointer relies on the parent's table holding its own reference.
    static SubModule* addSubmodule(AbstractComponent* parent, const QString& segment)
    {
        const QSharedPointer<SubModule> board(
            new SubModule(parent->getKorvanId() + QLatin1Char('.') + segment, NIR_M4A, nullptr));
        parent->addToSubcomponentTable(board);
        return board.data();
    }

    // A port of symbol indexed under number.
    IOPort* port(ComponentType::Symbol symbol, const QString& segment, int number) const
    {
        // The number given here is the one placesOf later reports for the port, so P1 numbered 1
        // under PORT_A reads as 4265/1=P1.
        IOPort* added = Fixture::addPort(submodule, symbol, segment);
        added->setLogicalNumber(number, nullptr);
        return added;
    }
};

// Walks the index symbol by symbol and number by number, keeping only the last segment of each
// port's identifier, so S1.N1.E1.B1.P2 indexed under 4265 and 2 reads 4265/2=P2.
QStringList placesOf(const SubModule& submodule)
{
    QStringList places;
    const auto& index = submodule.getPortsMap();
    for (auto symbol = index.cbegin(); symbol != index.cend(); ++symbol) {
        for (auto number = symbol.value().cbegin(); number != symbol.value().cend(); ++number) {
            places.append(QStringLiteral("%1/%2=%3")
                              .arg(symbol.key())
                              .arg(number.key())
                              .arg(number.value()->getKorvanId().section(QLatin1Char('.'), -1)));
        }
    }
    // Sorting makes the comparison independent of the order in which the index is iterated.
    places.sort();
    return places;
}

} // namespace

class TestSubModule : public QObject
{
    Q_OBJECT

private slots:
    void numberingWithoutRegistry_data();
    void numberingWithoutRegistry();
    void changePortComponentType_data();
    void changePortComponentType();
    void removePortForZt7_data();
    void removePortForZt7();
    void oldVersionPorts_data();
    void oldVersionPorts();
    void oldVersionPortsThroughHelper();
};

// A number at or below zero is expected to clear the number: the module number then reads -1 and
// location 24 is absent.
void TestSubModule::numberingWithoutRegistry_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("expected");
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("0 is none") << 0 << -1;
    QTest::newRow("-3 is none") << -3 << -1;
}

// A submodule keeps its number in the position (location 24) and never in the registry, so two boards of
// one symbol may carry the same number.
void TestSubModule::numberingWithoutRegistry()
{
    QFETCH(int, number);
    QFETCH(int, expected);
    Unit unit;
    SubModule* twin = Unit::addSubmodule(unit.element, QStringLiteral("B2"));
    // The board first gets 5 so that the 0 and -3 rows show an existing number being cleared, not
    // one that was never set.
    unit.submodule->setLogicalNumber(5, nullptr);
    // The twin is numbered first and the first board then gets the same value; in a shared
    // registry the second call would collide, yet both boards must report the number.
    twin->setLogicalNumber(number, nullptr);
    unit.submodule->setLogicalNumber(number, nullptr);
    for (const SubModule* board : {unit.submodule, twin}) {
        QCOMPARE(board->getModuleNumber(), expected);
        QCOMPARE(board->hasPositionParam(SubModule::NUMBER_LOCATION), expected > 0);
        if (expected > 0) {
            QCOMPARE(board->getPositionParam(SubModule::NUMBER_LOCATION).toInt(), expected);
        }
    }
    // The module table for the board's symbol stays empty after all these calls, which shows no
    // registry entry was made.
    QVERIFY(unit.system->getSystemConfig()->getModuleTable(NIR_M4A).isEmpty());
}

// In every row P1 (number 1) and P2 (number 2) start under PORT_A and P1 is retyped. Retyping to
// PORT_A itself is accepted and leaves the index unchanged; the 4267 row first puts P3 under 4267
// number 1, so P1 has no free place there.
void TestSubModule::changePortComponentType_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<QString>("warning");
    QTest::newRow("to a free symbol") << int(PORT_B) << true << QStringList{"4265/2=P2", "4266/1=P1"} << "";
    QTest::newRow("to the same symbol") << int(PORT_A) << true << QStringList{"4265/1=P1", "4265/2=P2"} << "";
    QTest::newRow("number taken under the new symbol")
        << int(4267) << false << QStringList{"4265/1=P1", "4265/2=P2", "4267/1=P3"}
        << "Port .* cannot become.*";
    QTest::newRow("symbol without a port type")
        << 9999 << false << QStringList{"4265/1=P1", "4265/2=P2"} << "Port .* cannot become.*";
}

// A retyped port moves to its new symbol under the same number; a refused one stays where it was.
void TestSubModule::changePortComponentType()
{
    QFETCH(int, target);
    QFETCH(bool, changed);
    QFETCH(QStringList, places);
    QFETCH(QString, warning);
    const Unit unit;
    IOPort* port = unit.port(PORT_A, QStringLiteral("P1"), 1);
    unit.port(PORT_A, QStringLiteral("P2"), 2);
    // Only the taken-number row needs P3, placed exactly where P1 would move.
    if (target == 4267) {
        unit.port(4267, QStringLiteral("P3"), 1);
    }
    // Registered before the call so the refusal's warning is consumed instead of printed; an empty
    // pattern means no warning is expected.
    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    }
    QCOMPARE(unit.submodule->changePortComponentType(port, target), changed);
    // A refused retype must also leave the port's own symbol at PORT_A, so the object and the
    // index agree.
    QCOMPARE(port->getSymbol(), changed ? target : PORT_A);
    QCOMPARE(placesOf(*unit.submodule), places);
}

// A symbol with no ports gives false; a known symbol with a number that has no port gives true but
// removes nothing.
void TestSubModule::removePortForZt7_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("places");
    QTest::newRow("symbol without ports")
        << int(PORT_B) << 1 << false << QStringList{"4265/1=P1", "4265/2=P2"};
    QTest::newRow("indexed number") << int(PORT_A) << 1 << true << QStringList{"4265/2=P2"};
    QTest::newRow("number without a port")
        << int(PORT_A) << 7 << true << QStringList{"4265/1=P1", "4265/2=P2"};
}

void TestSubModule::removePortForZt7()
{
    QFETCH(int, symbol);
    QFETCH(int, number);
    QFETCH(bool, result);
    QFETCH(QStringList, places);
    const Unit unit;
    unit.port(PORT_A, QStringLiteral("P1"), 1);
    unit.port(PORT_A, QStringLiteral("P2"), 2);
    // The method takes the number as unsigned short; both 1 and 7 fit.
    QCOMPARE(unit.submodule->removePortForZt7(symbol, static_cast<unsigned short>(number)), result);
    QCOMPARE(placesOf(*unit.submodule), places);
}

void TestSubModule::oldVersionPorts_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("created");
    QTest::addColumn<QString>("message");
    // The bound for the oversized row is read from QtHalmarMaps at run time, so the row follows
    // whatever limit the maps report.
    const int maxPorts = QtHalmarMaps::instance()->maxPorts();
    QTest::newRow("three ports") << int(PORT_A) << 3 << 3 << "";
    QTest::newRow("no ports") << int(PORT_A) << 0 << 0 << "";
    // A negative count creates nothing and, unlike the oversized count, logs nothing.
    QTest::newRow("negative count") << int(PORT_A) << -4 << 0 << "";
    QTest::newRow("count above the panel's ports")
        << int(PORT_A) << 100000 << maxPorts << "Old project asks for 100000 ports.*";
    QTest::newRow("symbol without a port type") << 9999 << 2 << 0 << "Unknown port type.*";
}

// Without a helper the ports are created, indexed and numbered 1 .. count at once; the count from the
// file is bounded, and a port type the catalogue lacks creates nothing.
void TestSubModule::oldVersionPorts()
{
    QFETCH(int, symbol);
    QFETCH(int, count);
    QFETCH(int, created);
    QFETCH(QString, message);
    const Unit unit;
    // An unknown port type is logged as critical and an oversized count as a warning, so the
    // message prefix picks the level to ignore.
    if (message.startsWith(QStringLiteral("Unknown"))) {
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(message));
    } else if (!message.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(message));
    }
    QCOMPARE(unit.submodule->createPortsForKorvaOldVersion(symbol, count, nullptr), created);
    QCOMPARE(unit.submodule->countPorts(symbol), created);
    // The child count equal to the created count shows every new port became a child of the
    // submodule and nothing else was added.
    QCOMPARE(unit.submodule->subcomponentCount(), created);
    // Ports are numbered from 1 up to the number created, so in the oversized row they run 1 ..
    // maxPorts.
    for (int number = 1; number <= created; ++number) {
        IOPort* port = unit.submodule->getPort(symbol, static_cast<quint16>(number));
        QVERIFY(port);
        QCOMPARE(port->getLogicalNumber(), number);
        QCOMPARE(port->getParentComponent(), unit.submodule);
        QVERIFY(port->getKorvanId().startsWith(unit.submodule->getKorvanId() + QLatin1Char('.')));
        QVERIFY(port->getComponentMode());
    }
}

// With a helper each port's place is handed over as field 26; resolving it gives the port its number.
void TestSubModule::oldVersionPortsThroughHelper()
{
    const Unit unit;
    DeserializationHelper helper(unit.system.data());
    // With a helper both ports are still created and counted, but the call leaves one record per
    // port in the helper.
    QCOMPARE(unit.submodule->createPortsForKorvaOldVersion(PORT_A, 2, &helper), 2);
    QCOMPARE(helper.records().size(), 2);
    for (const DeserializationHelper::DeserHelpField& record : helper.records()) {
        // Each record carries FieldOldSubmodulePort and names the submodule as owner; its value is
        // passed back unchanged to resolveDeferredField.
        QCOMPARE(record.field, Hardware::FieldOldSubmodulePort);
        QCOMPARE(record.owner, unit.submodule);
        QVERIFY(unit.submodule->resolveDeferredField(record.field, record.value,
                                                     *unit.system->getSystemConfig()));
    }
    QCOMPARE(unit.submodule->getPort(PORT_A, 1)->getLogicalNumber(), 1);
    QCOMPARE(unit.submodule->getPort(PORT_A, 2)->getLogicalNumber(), 2);
    // The value here is built by hand from PORT_A and 3; with only two ports created, resolving it
    // fails and warns.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Old port .* not found")));
    QVERIFY(!unit.submodule->resolveDeferredField(Hardware::FieldOldSubmodulePort, QVariantList{PORT_A, 3},
                                                  *unit.system->getSystemConfig()));
}

QTEST_GUILESS_MAIN(TestSubModule)
#include "tst_submodule.moc"
