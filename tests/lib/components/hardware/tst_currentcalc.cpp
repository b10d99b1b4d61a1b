/*
 * Tests how currents are calculated over component trees. Input currents are summed from catalogue
 * values, with a component or subtree left out or a symbol replaced by a fixed current. Output
 * currents are summed over a subtree. User-entered currents override module currents, and a node's
 * battery charging current is chosen from its modules and batteries. Trees are built below a
 * Fixture root with addChild, and most expected values come from catalogueSum, so they track the
 * catalogue rather than fixed figures. Every test depends on the components database, which
 * initTestCase checks first.
 */
#include "fixture.h"

#include <components/hardware/currentcalc.h>

#include <componentsdatabase.h>

#include <QRegularExpression>
#include <QtTest>

using ComponentsData::ComponentType;
using Fixture::addChild;
using Fixture::Component;
using Hardware::AbstractComponent;
using Hardware::CurrentCalc;
using Hardware::Currents;
using Hardware::CurrentType;
using Rule = CurrentCalc::UserCurrentRule;

// These registrations let the types serve as QTest data columns and QFETCH targets.
Q_DECLARE_METATYPE(Hardware::Currents)
Q_DECLARE_METATYPE(Hardware::CurrentType)
Q_DECLARE_METATYPE(CurrentCalc::UserCurrentRule)

namespace {

// Each ComponentType pairs a part with a symbol number, as the ReplaceSymbol row "4481" for QVY_S
// shows; the fixed expectations below rely on the catalogue figures noted beside each constant.
const ComponentType QVY(129, 4480);      // 12 mA quiescent, 14 mA alarm, battery-type mode
const ComponentType QVY_S(129, 4481);    // no battery-type mode
const ComponentType QRU(96, 12561);      // 25 mA quiescent, 40 mA alarm
const ComponentType SUPPLY(128, 4128);   // 35 mA quiescent, 5000 mA output
const ComponentType BAT_12AH(144, 4497); // 600 mA quiescent
const ComponentType BAT_17AH(144, 4498); // 850 mA quiescent

// Builds a map with only the quiescent, alarm and peak entries, so an output current never appears
// in it.
Currents currents(float quiescent, float alarm, float peak)
{
    return {{Hardware::CurrentTypeQuiescent, quiescent},
            {Hardware::CurrentTypeAlarm, alarm},
            {Hardware::CurrentTypePeak, peak}};
}

// The sum of the empty-list catalogue currents of the given types.
Currents catalogueSum(const QVector<ComponentType>& types)
{
    // An empty type list gives an empty map, because the loop never runs.
    Currents sum;
    for (const ComponentType& type : types) {
        // addCurrents accumulates each type's catalogue currents into sum, entry by entry.
        CurrentCalc::addCurrents(&sum, AbstractComponent::getInputCurrent(type, {}));
    }
    return sum;
}

// A component of type with its default mode, below parent.
Component* addWithMode(AbstractComponent* parent, const ComponentType& type, const QString& segment)
{
    // The child gets its default component mode here, which the battery-type rows then change with
    // modifyComponentMode.
    Component* child = addChild(parent, type, segment);
    child->setDefaultComponentMode(false, false);
    return child;
}

} // namespace

// Data-driven Qt Test slots: each _data slot fills a table, and its partner slot runs once per
// row.
class TestCurrentCalc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void inputCurrent_data();
    void inputCurrent();
    void nullRoot();
    void unknownModeCountsEverything();
    void withoutTheOnlyChildGivesTheOwnCurrents();
    void outputCurrentSumsTheSubtree();
    void addUserCurrents_data();
    void addUserCurrents();
    void userEntryThatIsNoNumberCountsAsMissing();
    void moduleInputCurrentReadsTheUserMap_data();
    void moduleInputCurrentReadsTheUserMap();
    void batteryChargingCurrent_data();
    void batteryChargingCurrent();
};

void TestCurrentCalc::initTestCase()
{
    // Fails the run at the start if the catalogue is missing, since every catalogue-based
    // expectation would be meaningless.
    QVERIFY(ComponentsData::ComponentsDatabase::isLoaded());
}

// Tree of every row: power supply S1 with battery S1.B1 (12 Ah), battery S1.B2 (12 Ah) and module S1.M1
// (QVY-S) that holds a battery S1.M1.B3 (17 Ah).
void TestCurrentCalc::inputCurrent_data()
{
    QTest::addColumn<QString>("without");
    // The rows use 1 to leave out a subtree and 2 to replace a symbol, matching the branches in
    // inputCurrent; 0 takes neither branch and keeps the default exception.
    QTest::addColumn<int>("mode");
    QTest::addColumn<Currents>("expected");
    const Currents all = catalogueSum({SUPPLY, BAT_12AH, BAT_12AH, QVY_S, BAT_17AH});
    QTest::newRow("no exception") << QString() << 0 << all;
    // Leaving out S1.M1 drops the module and its battery B3, leaving the supply and the two 12 Ah
    // batteries.
    QTest::newRow("without the module's subtree")
        << QStringLiteral("S1.M1") << 1 << catalogueSum({SUPPLY, BAT_12AH, BAT_12AH});
    // B3 sits below the module rather than directly below the root, yet only B3 is dropped and the
    // module is still counted.
    QTest::newRow("without a component that is not a direct child")
        << QStringLiteral("S1.M1.B3") << 1 << catalogueSum({SUPPLY, BAT_12AH, BAT_12AH, QVY_S});
    // Symbol 4497 is BAT_12AH, so B1 and B2 leave the sum and each counts 7 mA instead: 2 × 7 = 14
    // is added to quiescent, alarm and peak.
    Currents replaced = catalogueSum({SUPPLY, QVY_S, BAT_17AH});
    CurrentCalc::addCurrents(&replaced, currents(14.0F, 14.0F, 14.0F));
    QTest::newRow("12 Ah batteries replaced by 7 mA each") << QStringLiteral("4497") << 2 << replaced;
    // Replacing symbol 4481 (QVY_S) counts the module as 7 mA and also drops its battery B3, so
    // only the supply and the two 12 Ah batteries keep their catalogue values.
    Currents module = catalogueSum({SUPPLY, BAT_12AH, BAT_12AH});
    CurrentCalc::addCurrents(&module, currents(7.0F, 7.0F, 7.0F));
    QTest::newRow("the module replaced, its subtree not counted") << QStringLiteral("4481") << 2 << module;
}

void TestCurrentCalc::inputCurrent()
{
    QFETCH(QString, without);
    QFETCH(int, mode);
    QFETCH(Currents, expected);
    const QSharedPointer<Component> supply = Fixture::makeRoot(QStringLiteral("S1"), SUPPLY);
    addChild(supply.data(), BAT_12AH, QStringLiteral("B1"));
    addChild(supply.data(), BAT_12AH, QStringLiteral("B2"));
    Component* module = addChild(supply.data(), QVY_S, QStringLiteral("M1"));
    addChild(module, BAT_17AH, QStringLiteral("B3"));

    // A default-constructed WithoutComp stands for "no exception" in the mode-0 row.
    CurrentCalc::WithoutComp exception;
    if (mode == CurrentCalc::WithoutSubtree) {
        // The path is resolved from the root, so "S1.M1.B3" reaches a grandchild.
        exception = CurrentCalc::WithoutComp(supply->getSubcomponent(without));
    } else if (mode == CurrentCalc::ReplaceSymbol) {
        // The column holds a symbol number as text in this mode.
        exception = CurrentCalc::WithoutComp(without.toInt(), 7.0F);
    }
    // Both the static form and the instance form must give the same sum.
    QCOMPARE(CurrentCalc::calculateInputCurrent(supply.data(), exception), expected);
    QCOMPARE(CurrentCalc(supply.data()).calculateInputCurrent(exception), expected);
}

void TestCurrentCalc::nullRoot()
{
    // A null root yields an empty map from the static input calculation and 0 from the instance
    // output calculation.
    QVERIFY(CurrentCalc::calculateInputCurrent(nullptr).isEmpty());
    QCOMPARE(CurrentCalc(nullptr).calculateOutputCurrent(), 0.0F);
}

void TestCurrentCalc::unknownModeCountsEverything()
{
    const QSharedPointer<Component> supply = Fixture::makeRoot(QStringLiteral("S1"), SUPPLY);
    AbstractComponent* battery = addChild(supply.data(), BAT_12AH, QStringLiteral("B1"));
    CurrentCalc::WithoutComp exception(battery);
    // 7 matches no known mode, so the calculation is expected to warn and then count every
    // component, battery included.
    exception.mode = 7;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Unknown current exception mode 7")));
    QCOMPARE(CurrentCalc::calculateInputCurrent(supply.data(), exception), catalogueSum({SUPPLY, BAT_12AH}));
}

void TestCurrentCalc::withoutTheOnlyChildGivesTheOwnCurrents()
{
    const QSharedPointer<Component> supply = Fixture::makeRoot(QStringLiteral("S1"), SUPPLY);
    const AbstractComponent* battery = addChild(supply.data(), BAT_12AH, QStringLiteral("B1"));
    // Leaving out the supply's only child leaves exactly the supply's own catalogue currents.
    QCOMPARE(CurrentCalc(supply.data()).calculateInputCurrent(CurrentCalc::WithoutComp(battery)),
             AbstractComponent::getInputCurrent(SUPPLY, {}));
}

void TestCurrentCalc::outputCurrentSumsTheSubtree()
{
    // A plain node holds two supplies; P1's battery adds nothing to the output.
    const QSharedPointer<Component> node = Fixture::makeRoot(QStringLiteral("S1"), Fixture::NODE);
    Component* first = addChild(node.data(), SUPPLY, QStringLiteral("P1"));
    addChild(first, BAT_12AH, QStringLiteral("B1"));
    Component* second = addChild(node.data(), ComponentType(128, 4129), QStringLiteral("P2"));
    // P1 gives 5000 mA and P2 gives 10000 mA, so the node's subtree totals 15000.
    QCOMPARE(CurrentCalc(node.data()).calculateOutputCurrent(), 15000.0F);
    QCOMPARE(CurrentCalc::calculateOutputCurrent(second), 10000.0F);
}

void TestCurrentCalc::addUserCurrents_data()
{
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<Currents>("catalogue");
    QTest::addColumn<QVariantMap>("user");
    QTest::addColumn<QVector<CurrentType>>("types");
    QTest::addColumn<Currents>("expected");
    // With a catalogue of 12/14/14, the user map adds key "1" to quiescent and key "4" to alarm,
    // as the "both entries" rows show: 12 + 2 = 14 and 14 + 3 = 17.
    const Currents catalogue = currents(12.0F, 14.0F, 14.0F);
    const QVariantMap none;
    const QVariantMap both{{QStringLiteral("1"), 2.0}, {QStringLiteral("4"), 3.0}};
    // Without user entries, the power-supply rule derives the values: peak = 12 + 14 = 26, then
    // alarm = 26 + 14 = 40.
    QTest::newRow("power-supply module, empty map: peak follows quiescent, alarm follows peak")
        << Rule::PowerSupplyModule << catalogue << none << QVector<CurrentType>()
        << currents(12.0F, 40.0F, 26.0F);
    // The supervision rule leaves the catalogue untouched when nothing is entered.
    QTest::newRow("supervision module, empty map: catalogue kept")
        << Rule::SupervisionModule << catalogue << none << QVector<CurrentType>() << catalogue;
    // Once key "4" is entered, both rules give the same result: alarm 17, and peak follows alarm
    // at 17.
    QTest::newRow("power-supply module, both entries")
        << Rule::PowerSupplyModule << catalogue << both << QVector<CurrentType>()
        << currents(14.0F, 17.0F, 17.0F);
    QTest::newRow("supervision module, both entries")
        << Rule::SupervisionModule << catalogue << both << QVector<CurrentType>()
        << currents(14.0F, 17.0F, 17.0F);
    // Only quiescent is entered, so the power-supply derivation runs from 14: peak 14 + 14 = 28,
    // alarm 28 + 14 = 42.
    QTest::newRow("power-supply module, only type 1 entered")
        << Rule::PowerSupplyModule << catalogue << QVariantMap{{QStringLiteral("1"), 2.0}}
        << QVector<CurrentType>() << currents(14.0F, 42.0F, 28.0F);
    // From an empty catalogue the entries alone are used: quiescent 2, alarm 3, and peak follows
    // alarm at 3.
    QTest::newRow("missing types are created") << Rule::SupervisionModule << Currents() << both
                                               << QVector<CurrentType>() << currents(2.0F, 3.0F, 3.0F);
    // An output entry is not touched by user entries and passes through unchanged.
    Currents withOutput = catalogue;
    withOutput.insert(Hardware::CurrentTypeOutput, 500.0F);
    Currents outputKept = currents(14.0F, 17.0F, 17.0F);
    outputKept.insert(Hardware::CurrentTypeOutput, 500.0F);
    QTest::newRow("output current kept")
        << Rule::SupervisionModule << withOutput << both << QVector<CurrentType>() << outputKept;
    // A type list limits the result to the listed types, but the omitted values are still used to
    // derive the listed ones; here peak stays 26.
    QTest::newRow("asked for the peak only, its default still follows quiescent")
        << Rule::PowerSupplyModule << catalogue << none << QVector<CurrentType>{Hardware::CurrentTypePeak}
        << Currents{{Hardware::CurrentTypePeak, 26.0F}};
    QTest::newRow("asked for output and alarm")
        << Rule::SupervisionModule << withOutput << both
        << QVector<CurrentType>{Hardware::CurrentTypeOutput, Hardware::CurrentTypeAlarm}
        << Currents{{Hardware::CurrentTypeOutput, 500.0F}, {Hardware::CurrentTypeAlarm, 17.0F}};
}

void TestCurrentCalc::addUserCurrents()
{
    QFETCH(Rule, rule);
    QFETCH(Currents, catalogue);
    QFETCH(QVariantMap, user);
    QFETCH(QVector<CurrentType>, types);
    QFETCH(Currents, expected);
    // An empty type list returns every type.
    QCOMPARE(CurrentCalc::addUserCurrents(catalogue, user, rule, types), expected);
}

void TestCurrentCalc::userEntryThatIsNoNumberCountsAsMissing()
{
    // A user value that does not convert to a number is warned about and skipped, so the catalogue
    // values stay as they are.
    const QVariantMap user{{QStringLiteral("1"), QStringLiteral("much")}};
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("User current 1 is not a number")));
    QCOMPARE(CurrentCalc::addUserCurrents(currents(12.0F, 14.0F, 14.0F), user, Rule::SupervisionModule, {}),
             currents(12.0F, 14.0F, 14.0F));
}

void TestCurrentCalc::moduleInputCurrentReadsTheUserMap_data()
{
    QTest::addColumn<ComponentType>("type");
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<QVariantMap>("user");
    QTest::addColumn<Currents>("expected");
    // Catalogue without a type list: QVY 12 / 14 / peak 14 (from alarm), QRU 25 / 40 / 40.
    QTest::newRow("QVY, empty map") << QVY << Rule::PowerSupplyModule << QVariantMap()
                                    << currents(12.0F, 40.0F, 26.0F);
    QTest::newRow("QRU, empty map") << QRU << Rule::SupervisionModule << QVariantMap()
                                    << currents(25.0F, 40.0F, 40.0F);
    // QRU 25/40 plus entries 5 and 10 gives 30 and 50, and peak follows alarm at 50.
    QTest::newRow("QRU, entries") << QRU << Rule::SupervisionModule
                                  << QVariantMap{{QStringLiteral("1"), 5.0}, {QStringLiteral("4"), 10.0}}
                                  << currents(30.0F, 50.0F, 50.0F);
}

void TestCurrentCalc::moduleInputCurrentReadsTheUserMap()
{
    QFETCH(ComponentType, type);
    QFETCH(Rule, rule);
    QFETCH(QVariantMap, user);
    QFETCH(Currents, expected);
    // The module stands alone rather than in a tree, and gets its default mode so that the
    // user-currents mode can then be set.
    Component module(QStringLiteral("M1"), type);
    module.setDefaultComponentMode(false, false);
    // The user map is stored as the value of the user-currents mode; moduleInputCurrent then reads
    // it from the module itself.
    QVERIFY(module.modifyComponentMode(CurrentCalc::USER_CURRENTS_MODE, CurrentCalc::USER_CURRENTS_PROPERTY,
                                       user));
    QCOMPARE(CurrentCalc::moduleInputCurrent(module, {}, rule), expected);
}

// Each row builds a node S1 from the listed components; "QVY:<property>" selects a battery type.
void TestCurrentCalc::batteryChargingCurrent_data()
{
    QTest::addColumn<QStringList>("content");
    QTest::addColumn<float>("expected");
    QTest::newRow("empty node") << QStringList() << 0.0F;
    // The 17 Ah selection gives 850, which is BAT_17AH's quiescent current.
    QTest::newRow("module selecting the 17 Ah type") << QStringList{QStringLiteral("QVY:7938")} << 850.0F;
    QTest::newRow("module selecting the 7 Ah type, batteries of 12 Ah")
        << QStringList{QStringLiteral("QVY:7936"), QStringLiteral("BAT12")} << 360.0F;
    // This row expects 0 even though a 12 Ah battery is present, so a module without the
    // battery-type mode is not passed over in favour of the battery here.
    QTest::newRow("module without battery-type mode")
        << QStringList{QStringLiteral("QVY-S"), QStringLiteral("BAT12")} << 0.0F;
    // The unselected QVY-S in C1 is skipped and C2's selection decides the result.
    QTest::newRow("a module without selection is passed over")
        << QStringList{QStringLiteral("QVY-S"), QStringLiteral("QVY:7939")} << 1400.0F;
    // 7939 alone would give 1400 and 7938 gives 850, so 1400 shows that C1, the earlier
    // identifier, wins.
    QTest::newRow("of two selecting modules the lowest identifier counts")
        << QStringList{QStringLiteral("QVY:7939"), QStringLiteral("QVY:7938")} << 1400.0F;
    // With no module present, C1's 12 Ah battery decides the result: 600 rather than 850.
    QTest::newRow("batteries only: the first battery's quiescent current")
        << QStringList{QStringLiteral("BAT12"), QStringLiteral("BAT17")} << 600.0F;
}

void TestCurrentCalc::batteryChargingCurrent()
{
    QFETCH(QStringList, content);
    QFETCH(float, expected);
    const QSharedPointer<Component> node = Fixture::makeRoot(QStringLiteral("S1"), Fixture::NODE);
    // Everything stands in a supply, so that the search goes below the node's children.
    Component* supply = addChild(node.data(), SUPPLY, QStringLiteral("P1"));
    for (int i = 0; i < content.size(); ++i) {
        // Segments are numbered C1, C2, … in list order, so "lowest identifier" means the item
        // listed first.
        const QString segment = QStringLiteral("C%1").arg(i + 1);
        const QString item = content.at(i);
        if (item.startsWith(QLatin1String("QVY:"))) {
            Component* module = addWithMode(supply, QVY, segment);
            // mid(4) strips "QVY:", and the number that remains is set as the value of the
            // battery-type mode.
            QVERIFY(
                module->modifyComponentMode(CurrentCalc::BATTERY_TYPE_MODE, item.mid(4).toInt(), QVariant()));
        } else if (item == QLatin1String("QVY-S")) {
            addWithMode(supply, QVY_S, segment);
        } else {
            // Any other entry is a battery, and every entry except "BAT12" is taken as 17 Ah.
            addChild(supply, item == QLatin1String("BAT12") ? BAT_12AH : BAT_17AH, segment);
        }
    }
    QCOMPARE(CurrentCalc::getBatteryChargingCurrent(node.data()), expected);
    // A null node gives 0.
    QCOMPARE(CurrentCalc::getBatteryChargingCurrent(nullptr), 0.0F);
}

// Qt Test main function without a GUI application; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCurrentCalc)
#include "tst_currentcalc.moc"
