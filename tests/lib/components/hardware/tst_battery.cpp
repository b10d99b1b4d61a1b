/*
 * Checks Battery with Qt Test: the factory builds it, getInputCurrent reports currents that depend
 * on where the battery stands, and a memento copy keeps its capacity and currents. inputCurrent
 * builds a small tree for each row through the Fixture helpers and addBattery, then compares the
 * whole returned map with the row's expected map. The rows show the rules. Outside a node, or in a
 * node whose module gives no charging current, the catalogue values apply. In a node, a charger's
 * battery-type mode, or else the node's first battery by identifier, sets one value for every
 * type.
 */
#include "fixture.h"

#include <components/hardware/battery.h>
#include <components/hardware/currentcalc.h>
#include <components/tree/systemfactory.h>

#include <componentsdatabase.h>

#include <QtTest>

using ComponentsData::ComponentType;
using Fixture::addChild;
using Fixture::Component;
using Hardware::AbstractComponent;
using Hardware::Battery;
using Hardware::CurrentCalc;
using Hardware::Currents;
using Hardware::CurrentType;

// QTest columns and QFETCH store values as QVariant, so both types must be registered before the
// data rows use them.
Q_DECLARE_METATYPE(Hardware::Currents)
Q_DECLARE_METATYPE(Hardware::CurrentType)

namespace {

const ComponentType SUPPLY(128, 4128);
const ComponentType QVY(129, 4480);
const ComponentType QVY_S(129, 4481);
const ComponentType BAT_12AH(144, 4497); // 600 mA quiescent, no alarm or peak current
const ComponentType BAT_28AH(144, 4499); // 1400 mA quiescent

// Builds the map expected when one value applies to every current type. For example, same(1400.0F)
// is what a 28 Ah charger imposes on the 12 Ah battery.
Currents same(float value)
{
    return {{Hardware::CurrentTypeQuiescent, value},
            {Hardware::CurrentTypeAlarm, value},
            {Hardware::CurrentTypePeak, value}};
}

// Expected from the plain catalogue lookup: only the quiescent entry is nonzero, unlike
// same(600.0F), which a node gives when the battery stands alone.
Currents catalogue12Ah()
{
    return {{Hardware::CurrentTypeQuiescent, 600.0F},
            {Hardware::CurrentTypeAlarm, 0.0F},
            {Hardware::CurrentTypePeak, 0.0F}};
}

// A battery of type below parent, with the identifier parent id + "." + segment.
Battery* addBattery(AbstractComponent* parent, const ComponentType& type, const QString& segment)
{
    // The local shared pointer ends with this function, so the battery lives on only through the
    // parent's subcomponent table, and the returned raw pointer is valid only while that table
    // holds it.
    const QSharedPointer<Battery> battery(
        new Battery(parent->getKorvanId() + QLatin1Char('.') + segment, type.getSymbol(), nullptr));
    parent->addToSubcomponentTable(battery);
    return battery.data();
}

} // namespace

class TestBattery : public QObject
{
    Q_OBJECT

private slots:
    void factoryCreatesBatteries();
    void inputCurrent_data();
    void inputCurrent();
    void copyKeepsCapacityAndCurrents();
};

void TestBattery::factoryCreatesBatteries()
{
    // The factory hands over ownership, so QScopedPointer deletes the battery when the test ends.
    // The cast confirms that the symbol maps to the Battery class and not just to some component.
    const QScopedPointer<AbstractComponent> battery(Hardware::SystemFactory::create(BAT_12AH, nullptr));
    QVERIFY(dynamic_cast<Battery*>(battery.data()));
    QCOMPARE(battery->getComponentName(), QStringLiteral("Battery"));
}

// Every row: node S1 with supply S1.P1 holding the battery under test S1.P1.B1 (12 Ah) and the listed
// extra content: "QVY:<property>" a charger selecting a battery type, "QVY-S" a module without charger,
// "BAT28" another battery with an identifier before the one under test.
void TestBattery::inputCurrent_data()
{
    // An empty types list asks for every type: each such row expects all three entries. A listed
    // type limits the map to that entry.
    QTest::addColumn<bool>("inNode");
    QTest::addColumn<QStringList>("content");
    QTest::addColumn<QVector<CurrentType>>("types");
    QTest::addColumn<Currents>("expected");
    QTest::newRow("outside a node: catalogue")
        << false << QStringList() << QVector<CurrentType>() << catalogue12Ah();
    QTest::newRow("node without charging current: catalogue")
        << true << QStringList{QStringLiteral("QVY-S")} << QVector<CurrentType>() << catalogue12Ah();
    QTest::newRow("charger selecting 28 Ah")
        << true << QStringList{QStringLiteral("QVY:7939")} << QVector<CurrentType>() << same(1400.0F);
    QTest::newRow("charger, listed type only") << true << QStringList{QStringLiteral("QVY:7939")}
                                               << QVector<CurrentType>{Hardware::CurrentTypeQuiescent}
                                               << Currents{{Hardware::CurrentTypeQuiescent, 1400.0F}};
    // A type with no catalogue entry yields an empty map rather than a zero entry.
    QTest::newRow("charger, a type the catalogue lacks stays absent")
        << true << QStringList{QStringLiteral("QVY:7939")}
        << QVector<CurrentType>{Hardware::CurrentTypeOutput} << Currents();
    // The extra battery gets segment A1, which sorts before B1, so it counts as the node's first
    // battery and its 1400 mA applies to B1 for all three types.
    QTest::newRow("no charger: the node's first battery charges")
        << true << QStringList{QStringLiteral("BAT28")} << QVector<CurrentType>() << same(1400.0F);
    // With no other source, the node rule still spreads the battery's own 600 mA over alarm and
    // peak, where the catalogue row has 0.
    QTest::newRow("no charger, the battery alone")
        << true << QStringList() << QVector<CurrentType>() << same(600.0F);
}

void TestBattery::inputCurrent()
{
    QFETCH(bool, inNode);
    QFETCH(QStringList, content);
    QFETCH(QVector<CurrentType>, types);
    QFETCH(Currents, expected);
    // The root kind alone separates the first row from the rest: a cabinet root takes the
    // catalogue path, a node root takes the node rules.
    const QSharedPointer<Component> root =
        Fixture::makeRoot(QStringLiteral("S1"), inNode ? Fixture::NODE : Fixture::CABINET);
    Component* supply = addChild(root.data(), SUPPLY, QStringLiteral("P1"));
    Battery* battery = addBattery(supply, BAT_12AH, QStringLiteral("B1"));
    for (const QString& item : content) {
        if (item == QLatin1String("BAT28")) {
            addBattery(supply, BAT_28AH, QStringLiteral("A1"));
            continue;
        }
        // Each row lists at most one module, so the shared segment M1 never collides.
        Component* module =
            addChild(supply, item == QLatin1String("QVY-S") ? QVY_S : QVY, QStringLiteral("M1"));
        module->setDefaultComponentMode(false, false);
        if (item.startsWith(QLatin1String("QVY:"))) {
            // mid(4) strips the four-character "QVY:" prefix, so "QVY:7939" passes 7939 as the
            // battery-type mode value. QVERIFY makes the row fail if the module refuses that mode.
            QVERIFY(
                module->modifyComponentMode(CurrentCalc::BATTERY_TYPE_MODE, item.mid(4).toInt(), QVariant()));
        }
    }
    QCOMPARE(battery->getInputCurrent(types), expected);
}

void TestBattery::copyKeepsCapacityAndCurrents()
{
    Battery battery(QStringLiteral("B1"), BAT_12AH.getSymbol(), nullptr);
    battery.setCapacity(12);
    battery.setCurrentValues(same(3.0F));
    // createMemento returns an owning pointer. The cast checks that the copy is itself a Battery,
    // so the Battery-specific getters below can be called.
    const QScopedPointer<AbstractComponent> copy(battery.createMemento(nullptr, nullptr));
    const auto* copied = dynamic_cast<Battery*>(copy.data());
    QVERIFY(copied);
    QCOMPARE(copied->capacity(), 12);
    QCOMPARE(copied->currentValues(), same(3.0F));
}

// The class is declared in this .cpp, so its moc output has to be included here for Q_OBJECT and
// the private slots to work.
QTEST_GUILESS_MAIN(TestBattery)
#include "tst_battery.moc"
