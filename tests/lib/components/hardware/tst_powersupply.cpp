/*
 * Qt Test suite for power supplies, built mostly in a fresh system with node S1.N1. A supply's
 * logical number is registered in the system config's power supply table, whose size is the module
 * limit that initTestCase checks. The number is stored in the position parameter NUMBER_LOCATION,
 * or it moves to a numbering module child instead. Other tests cover the single cable slot,
 * similar types and type changes that keep the battery variant, the type and battery flags set by
 * the user across JSON and stream versions, cable ids deferred through DeserializationHelper,
 * registering again after a load, removal, and memento copies.
 */
#include "fixture.h"

#include <components/hardware/cable.h>
#include <components/hardware/powersupply.h>
#include <components/records/deserializationhelper.h>
#include <components/system/systemconfig.h>
#include <components/tree/systemfactory.h>

#include <componentsdatabase.h>

#include <QBuffer>
#include <QDataStream>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>
#include <QtTest>

using ComponentsData::ComponentsDatabase;
using ComponentsData::ComponentType;
using Fixture::addChild;
using Fixture::Component;
using Hardware::AbstractComponent;
using Hardware::DeserializationHelper;
using Hardware::FireAlarmSystem;
using Hardware::PowerSupply;
using Hardware::SystemConfig;

// Lets Version be a QTest column type and be fetched with QFETCH.
Q_DECLARE_METATYPE(Version)

namespace {

// Constructors take getSymbol() of these types. The similarTypes rows show PS_5A and PS_10A as
// each other's similar type.
const ComponentType PS_5A(128, 4128);
const ComponentType PS_10A(128, 4129);
const ComponentType QVY(129, 4480);
const ComponentType QVY_S(129, 4481);
const ComponentType BAT_7AH(144, 4496);
const ComponentType BAT_17AH(144, 4498);
constexpr int SUPPLY_LIMIT = 128; // the panel's limit of power supplies 4128 in system 8192

// A power supply of symbol below parent, with the identifier parent id + "." + segment.
PowerSupply* addSupply(AbstractComponent* parent, const QString& segment,
                       ComponentType::Symbol symbol = PS_5A.getSymbol())
{
    // Unlike the operator panel helper, this one does not check the answer from
    // addToSubcomponentTable before returning the pointer.
    const QSharedPointer<PowerSupply> supply(
        new PowerSupply(parent->getKorvanId() + QLatin1Char('.') + segment, symbol, nullptr));
    parent->addToSubcomponentTable(supply);
    return supply.data();
}

// A system S1 with node S1.N1.
struct SystemWithNode
{
    // The node comes from Fixture::addChild with Fixture::NODE, so its identifier is the system's
    // id plus ".N1".
    SystemWithNode()
        : system(Fixture::makeSystem())
        , node(addChild(system.data(), Fixture::NODE, QStringLiteral("N1")))
    {
    }
    SystemConfig* config() const { return system->getSystemConfig(); }

    QSharedPointer<FireAlarmSystem> system;
    AbstractComponent* node;
};

// The JSON object toJson writes for component alone (its first object).
QJsonObject firstJsonObject(const AbstractComponent& component)
{
    // toJson writes into a text stream, and this buffer collects what it writes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextStream out(&buffer);
    component.toJson(&out);
    // QTextStream buffers its output, so the flush is needed before the bytes are read.
    out.flush();
    // Objects are separated by "\n,\n". If there is no separator, indexOf returns -1 and left(-1)
    // keeps the whole output.
    return QJsonDocument::fromJson(bytes.left(bytes.indexOf("\n,\n"))).object();
}

} // namespace

class TestPowerSupply : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void factoryCreatesPowerSupplies();
    void setLogicalNumber_data();
    void setLogicalNumber();
    void noFreeNumberKeepsTheNumber();
    void withoutRegistryNothingHappens();
    void supplyOutsideTheTreeIsNotRegistered();
    void storedNumber_data();
    void storedNumber();
    void numberingModuleCarriesTheNumber_data();
    void numberingModuleCarriesTheNumber();
    void exComponentName();
    void cableSlot();
    void similarTypes_data();
    void similarTypes();
    void changeComponentType_data();
    void changeComponentType();
    void jsonKeepsBothFlags_data();
    void jsonKeepsBothFlags();
    void jsonOfOlderDocuments_data();
    void jsonOfOlderDocuments();
    void cableIdentifierGoesToTheFixUpAndIsKept();
    void streamRecord_data();
    void streamRecord();
    void loadedSuppliesRegisterAgain();
    void destroyedSupplyLeavesTheRegistry();
    void copyKeepsFlagsAndNumber();
};

void TestPowerSupply::initTestCase()
{
    QVERIFY(ComponentsDatabase::isLoaded());
    // The rows use SUPPLY_LIMIT, so they only mean something if it matches the limit the config
    // applies to this symbol.
    QCOMPARE(Fixture::makeSystem()->getSystemConfig()->getModuleMaxConst(PS_5A.getSymbol()), SUPPLY_LIMIT);
}

void TestPowerSupply::factoryCreatesPowerSupplies()
{
    const QScopedPointer<AbstractComponent> supply(Hardware::SystemFactory::create(PS_10A, nullptr));
    QVERIFY(dynamic_cast<PowerSupply*>(supply.data()));
    QCOMPARE(supply->getComponentName(), QStringLiteral("PowerSupply"));
    // Version(1, 2) is the newest version the JSON and stream tests below read.
    QCOMPARE(supply->version(), Version(1, 2));
}

// Rows: the numbers other supplies hold, the wish, the resulting number.
void TestPowerSupply::setLogicalNumber_data()
{
    QTest::addColumn<QVector<int>>("taken");
    QTest::addColumn<int>("wish");
    QTest::addColumn<int>("expected");
    QTest::newRow("free wish") << QVector<int>{1} << 3 << 3;
    // Wish 3 is held and 4 is too, so the search moves up to 5.
    QTest::newRow("wish another supply holds: the next free one") << QVector<int>{3, 4} << 3 << 5;
    QTest::newRow("wish -1: the first free one") << QVector<int>{1, 2} << -1 << 3;
    QTest::newRow("wish 0: the first free one") << QVector<int>{1} << 0 << 2;
    // A wish above the limit (129) is not used as a start point. The search begins at 1, finds it
    // taken and grants 2.
    QTest::newRow("wish above the limit: from 1") << QVector<int>{1} << SUPPLY_LIMIT + 1 << 2;
    // The wish is the limit and it is taken. There is nothing above it, so the search wraps around
    // to 1.
    QTest::newRow("wish at the limit taken: from 1") << QVector<int>{SUPPLY_LIMIT} << SUPPLY_LIMIT << 1;
}

void TestPowerSupply::setLogicalNumber()
{
    QFETCH(QVector<int>, taken);
    QFETCH(int, wish);
    QFETCH(int, expected);
    const SystemWithNode tree;
    for (const int number : taken) {
        // The other supplies are numbered with nullptr as config, found through the tree like the
        // supply under test.
        addSupply(tree.node, QStringLiteral("O%1").arg(number))->setLogicalNumber(number, nullptr);
    }
    PowerSupply* supply = addSupply(tree.node, QStringLiteral("P1"));
    supply->setLogicalNumber(wish, nullptr);
    QCOMPARE(supply->getLogicalNumber(), expected);
    // The granted number is also written into the position parameter, not only kept in the
    // registry.
    QCOMPARE(supply->getPositionParam(PowerSupply::NUMBER_LOCATION).toInt(), expected);
    QCOMPARE(tree.config()->getPowerSupply(expected), supply);
    // The others keep their numbers.
    for (const int number : taken) {
        QCOMPARE(tree.config()->getPowerSupply(number)->getLogicalNumber(), number);
    }
    // Renumbering leaves the old entry.
    supply->setLogicalNumber(SUPPLY_LIMIT - 1, tree.config());
    QCOMPARE(tree.config()->getPowerSupply(expected), nullptr);
    QCOMPARE(tree.config()->getPowerSupply(SUPPLY_LIMIT - 1), supply);
}

void TestPowerSupply::noFreeNumberKeepsTheNumber()
{
    const SystemWithNode tree;
    PowerSupply* supply = addSupply(tree.node, QStringLiteral("P1"));
    supply->setLogicalNumber(5, nullptr);
    for (int number = 1; number <= SUPPLY_LIMIT; ++number) {
        if (number != 5) {
            // Every other number from 1 to 128 is filled directly in the registry with fixture
            // components, so no free number is left for the supply.
            QVERIFY(
                tree.config()->setPowerSupply(number, addChild(tree.node, PS_5A, QString::number(number))));
        }
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No power supply number is free")));
    // Wish 7 is taken and nothing is free. The supply logs a warning and keeps both its number 5
    // and its registry entry.
    supply->setLogicalNumber(7, nullptr);
    QCOMPARE(supply->getLogicalNumber(), 5);
    QCOMPARE(tree.config()->getPowerSupply(5), supply);
}

void TestPowerSupply::withoutRegistryNothingHappens()
{
    PowerSupply supply(QStringLiteral("P1"), PS_5A.getSymbol(), nullptr);
    // Without a tree or a config, nothing is registered and no position parameter is written
    // either.
    supply.setLogicalNumber(3, nullptr);
    QCOMPARE(supply.getLogicalNumber(), -1);
    QVERIFY(!supply.hasPositionParam(PowerSupply::NUMBER_LOCATION));
}

// A registry entry of a supply outside the tree would not follow its life: such a supply is not numbered.
void TestPowerSupply::supplyOutsideTheTreeIsNotRegistered()
{
    const SystemWithNode tree;
    {
        PowerSupply loose(QStringLiteral("P1"), PS_5A.getSymbol(), nullptr);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is not in a component tree")));
        // Even with a config given explicitly, a supply that is not in a tree is refused with a
        // warning.
        loose.setLogicalNumber(3, tree.config());
        QCOMPARE(loose.getLogicalNumber(), -1);
    }
    // The loose supply has been destroyed by now, and number 3 holds no entry.
    QCOMPARE(tree.config()->getPowerSupply(3), nullptr);
}

void TestPowerSupply::storedNumber_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("missing") << QVariant() << -1;
    // getLogicalNumber reads the position parameter: a number or numeric text gives that number,
    // while a missing or non-numeric value gives -1.
    QTest::newRow("number") << QVariant(4) << 4;
    QTest::newRow("number as text") << QVariant(QStringLiteral("4")) << 4;
    QTest::newRow("text") << QVariant(QStringLiteral("four")) << -1;
}

void TestPowerSupply::storedNumber()
{
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    PowerSupply supply(QStringLiteral("P1"), PS_5A.getSymbol(), nullptr);
    if (stored.isValid()) {
        supply.setPositionParam(PowerSupply::NUMBER_LOCATION, stored);
    }
    QCOMPARE(supply.getLogicalNumber(), expected);
}

void TestPowerSupply::numberingModuleCarriesTheNumber_data()
{
    QTest::addColumn<ComponentType>("module");
    QTest::addColumn<bool>("carries");
    QTest::newRow("module with charger") << QVY << true;
    QTest::newRow("module without charger") << QVY_S << false;
}

void TestPowerSupply::numberingModuleCarriesTheNumber()
{
    QFETCH(ComponentType, module);
    QFETCH(bool, carries);
    const SystemWithNode tree;
    PowerSupply* supply = addSupply(tree.node, QStringLiteral("P1"));
    // One level further down: the module is searched at any depth.
    Component* holder = addChild(supply, Fixture::CABINET, QStringLiteral("H1"));
    // QVY takes the number as its own logical number. The supply then drops its position parameter
    // and registry entry. With QVY_S the module keeps 0 and the supply is numbered as usual.
    Component* child = addChild(holder, module, QStringLiteral("M1"));
    supply->setLogicalNumber(6, nullptr);
    QCOMPARE(supply->getLogicalNumber(), 6);
    QCOMPARE(child->getLogicalNumber(), carries ? 6 : 0);
    QCOMPARE(supply->hasPositionParam(PowerSupply::NUMBER_LOCATION), !carries);
    QCOMPARE(tree.config()->getPowerSupply(6), carries ? nullptr : supply);
}

void TestPowerSupply::exComponentName()
{
    const SystemWithNode tree;
    PowerSupply* supply = addSupply(tree.node, QStringLiteral("P1"), PS_10A.getSymbol());
    // An unnumbered supply shows -1 in brackets, and once numbered it shows its number.
    QCOMPARE(supply->getExComponentName(), QStringLiteral("PS-10A [-1]"));
    supply->setLogicalNumber(3, nullptr);
    QCOMPARE(supply->getExComponentName(), QStringLiteral("PS-10A [3]"));
}

// The supply only stores and compares cable addresses, so stand-ins serve as cables.
void TestPowerSupply::cableSlot()
{
    Hardware::Cable cableObject(QStringLiteral("C1"), 15363, nullptr);
    Hardware::Cable otherObject(QStringLiteral("C2"), 15363, nullptr);
    Hardware::Cable* cable = &cableObject;
    Hardware::Cable* other = &otherObject;
    using Position = ComponentsData::ConnectorPositionEnum;
    PowerSupply supply(QStringLiteral("P1"), PS_5A.getSymbol(), nullptr);
    QVERIFY(supply.getCables().isEmpty());
    QCOMPARE(supply.getFreeConnectorsPosition(),
             QVector<AbstractComponent::ConnectorPosition>{Position::POWER_SUPPLY});

    // QNX_CABLE is not the supply's connector, so the cable is not taken.
    supply.connectCable(cable, Position::QNX_CABLE);
    QVERIFY(supply.getCables().isEmpty());

    supply.connectCable(cable, Position::POWER_SUPPLY);
    QCOMPARE(supply.getCables(), QList<Hardware::Cable*>{cable});
    QVERIFY(supply.getFreeConnectorsPosition().isEmpty());
    QCOMPARE(supply.getConnectorPosition(cable), Position::POWER_SUPPLY);
    // Any pointer other than the connected cable, including nullptr, reports NONE.
    QCOMPARE(supply.getConnectorPosition(other), Position::NONE);
    QCOMPARE(supply.getConnectorPosition(nullptr), Position::NONE);

    // Disconnecting a cable that isn't connected leaves the slot as it was.
    supply.disconnectCable(other);
    QCOMPARE(supply.getCable(), cable);
    supply.disconnectCable(cable);
    QCOMPARE(supply.getCable(), nullptr);
    QCOMPARE(supply.getFreeConnectorsPosition().size(), 1);
}

void TestPowerSupply::similarTypes_data()
{
    QTest::addColumn<ComponentType>("type");
    QTest::addColumn<QList<ComponentType>>("expected");
    // The result depends on the queried type and not on the supply's own type. The supply is
    // PS_5A, yet the "10 A" row gets PS_5A back.
    QTest::newRow("5 A") << PS_5A << QList<ComponentType>{PS_10A};
    QTest::newRow("10 A") << PS_10A << QList<ComponentType>{PS_5A};
    QTest::newRow("battery") << BAT_7AH << QList<ComponentType>();
}

void TestPowerSupply::similarTypes()
{
    QFETCH(ComponentType, type);
    QFETCH(QList<ComponentType>, expected);
    const PowerSupply supply(QStringLiteral("P1"), PS_5A.getSymbol(), nullptr);
    QCOMPARE(supply.getSimilarComponentTypes(type), expected);
}

// Each row: a 5 A supply with variant "variant" holding two batteries of batteryType is changed to
// target (with the configuration named by given, of the target type, when not empty).
void TestPowerSupply::changeComponentType_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<ComponentType>("batteryType");
    QTest::addColumn<bool>("userChosen");
    QTest::addColumn<ComponentType>("target");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("result");
    QTest::addColumn<ComponentType>("expectedType");
    QTest::addColumn<QString>("expectedVariant");
    // When the user chose the type, the call still returns true, but type and variant stay as they
    // were.
    QTest::newRow("user-chosen type kept") << QStringLiteral("2x17") << BAT_17AH << true << PS_10A
                                           << QString() << true << PS_5A << QStringLiteral("2x17");
    QTest::newRow("similar type, first variant fits")
        << QStringLiteral("2x17") << BAT_17AH << false << PS_10A << QString() << true << PS_10A
        << QStringLiteral("2x17");
    // Another variant of the target type fits the two 7 Ah batteries, so "2x7" is kept after the
    // change.
    QTest::newRow("similar type, a later variant fits")
        << QStringLiteral("2x7") << BAT_7AH << false << PS_10A << QString() << true << PS_10A
        << QStringLiteral("2x7");
    QTest::newRow("given configuration fits")
        << QStringLiteral("2x17") << BAT_17AH << false << PS_10A << QStringLiteral("2x17") << true << PS_10A
        << QStringLiteral("2x17");
    // The given configuration doesn't fit the batteries. The call returns false and the old type
    // and variant are put back.
    QTest::newRow("given configuration does not fit: restored")
        << QStringLiteral("2x17") << BAT_17AH << false << PS_10A << QStringLiteral("2x40") << false << PS_5A
        << QStringLiteral("2x17");
    // The target is the supply's own type, which is not in its similar list, so nothing changes
    // and the call returns false.
    QTest::newRow("not a similar type: unchanged") << QStringLiteral("2x17") << BAT_17AH << false << PS_5A
                                                   << QString() << false << PS_5A << QStringLiteral("2x17");
}

void TestPowerSupply::changeComponentType()
{
    QFETCH(QString, variant);
    QFETCH(ComponentType, batteryType);
    QFETCH(bool, userChosen);
    QFETCH(ComponentType, target);
    QFETCH(QString, given);
    QFETCH(bool, result);
    QFETCH(ComponentType, expectedType);
    QFETCH(QString, expectedVariant);
    const SystemWithNode tree;
    PowerSupply* supply = addSupply(tree.node, QStringLiteral("P1"));
    addChild(supply, batteryType, QStringLiteral("B1"));
    addChild(supply, batteryType, QStringLiteral("B2"));
    // The starting variant must be accepted, or the row would test a different starting state.
    QVERIFY(supply->setConfigurationVariant(variant));
    supply->userSetType(userChosen);
    const auto* configuration =
        given.isEmpty() ? nullptr : ComponentsDatabase::getConfigurationVariant(target, given);

    QCOMPARE(supply->changeComponentType(target, configuration), result);
    QCOMPARE(supply->getComponentType(), expectedType);
    QCOMPARE(supply->getConfigurationVariant(),
             ComponentsDatabase::getConfigurationVariant(expectedType, expectedVariant));
    // Whatever the outcome, the node's current configuration holds exactly one entry of the
    // resulting type.
    QCOMPARE(tree.node->getCurrentConfiguration().count(expectedType), 1);
}

void TestPowerSupply::jsonKeepsBothFlags_data()
{
    QTest::addColumn<bool>("typeFlag");
    QTest::addColumn<bool>("battFlag");
    QTest::newRow("type only") << true << false;
    QTest::newRow("battery only") << false << true;
    QTest::newRow("both") << true << true;
    QTest::newRow("neither") << false << false;
}

void TestPowerSupply::jsonKeepsBothFlags()
{
    QFETCH(bool, typeFlag);
    QFETCH(bool, battFlag);
    PowerSupply supply(QStringLiteral("P1"), PS_5A.getSymbol(), nullptr);
    supply.userSetType(typeFlag);
    supply.userSetBatt(battFlag);
    const QJsonObject obj = firstJsonObject(supply);
    // With no cable, the reference is written as NO_ID. Each flag is written under its own key.
    QCOMPARE(obj.value(QStringLiteral("cableId")).toString(), ComponentsData::ComponentId::NO_ID);
    QCOMPARE(obj.value(QStringLiteral("typeSetByUser")).toBool(), typeFlag);
    QCOMPARE(obj.value(QStringLiteral("battSetByUser")).toBool(), battFlag);

    PowerSupply read(QStringLiteral("P1"), PS_5A.getSymbol(), nullptr);
    // fromJson with two nullptr arguments reads both flags back as written, which covers all four
    // combinations.
    read.fromJson(obj, nullptr, nullptr);
    QCOMPARE(read.isTypeSetByUser(), typeFlag);
    QCOMPARE(read.isBattSetByUser(), battFlag);
}

// Documents written before each flag had its own key.
void TestPowerSupply::jsonOfOlderDocuments_data()
{
    QTest::addColumn<Version>("version");
    QTest::addColumn<QJsonObject>("flags");
    QTest::addColumn<bool>("typeFlag");
    QTest::addColumn<bool>("battFlag");
    const QJsonObject shared{{QStringLiteral("typeSetByUser"), true}};
    // In 1.2 documents a single key, "typeSetByUser", stands for both flags.
    QTest::newRow("1.2, one key holds both") << Version(1, 2) << shared << true << true;
    QTest::newRow("1.1, type flag only") << Version(1, 1) << shared << true << false;
    // 1.0 documents have no flags: both come out false even though the key is present.
    QTest::newRow("1.0, no flags") << Version(1, 0) << shared << false << false;
    QTest::newRow("1.3, own keys") << Version(1, 3)
                                   << QJsonObject{{QStringLiteral("typeSetByUser"), false},
                                                  {QStringLiteral("battSetByUser"), true}}
                                   << false << true;
}

void TestPowerSupply::jsonOfOlderDocuments()
{
    QFETCH(Version, version);
    QFETCH(QJsonObject, flags);
    QFETCH(bool, typeFlag);
    QFETCH(bool, battFlag);
    PowerSupply supply(QStringLiteral("P1"), PS_5A.getSymbol(), nullptr);
    // Both flags start opposite to the expected result, so each row shows that parsing overwrites
    // them. In the 1.0 row they are reset to false, not left as they were.
    supply.userSetType(!typeFlag);
    supply.userSetBatt(!battFlag);
    supply.parseFromJson(flags, version, nullptr);
    QCOMPARE(supply.isTypeSetByUser(), typeFlag);
    QCOMPARE(supply.isBattSetByUser(), battFlag);
}

void TestPowerSupply::cableIdentifierGoesToTheFixUpAndIsKept()
{
    DeserializationHelper helper;
    PowerSupply supply(QStringLiteral("P1"), PS_5A.getSymbol(), nullptr);
    supply.parseFromJson(QJsonObject{{QStringLiteral("cableId"), QStringLiteral("S1.N1.C1")}}, Version(1, 2),
                         &helper);
    // The cable id is not resolved here. One fix-up record is queued, with the field, the owning
    // supply and the identifier text.
    QCOMPARE(helper.records().size(), 1);
    QCOMPARE(helper.records().at(0).field, Hardware::FieldPowerSupplyCable);
    QCOMPARE(helper.records().at(0).owner, &supply);
    QCOMPARE(helper.records().at(0).value.toString(), QStringLiteral("S1.N1.C1"));
    // Until a cable takes the slot, a save writes the reference as it was read.
    QCOMPARE(firstJsonObject(supply).value(QStringLiteral("cableId")).toString(), QStringLiteral("S1.N1.C1"));

    // A non-text cableId logs a warning, and the stored reference falls back to NO_ID.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cableId of P1 is not a text")));
    supply.parseFromJson(QJsonObject{{QStringLiteral("cableId"), 5}}, Version(1, 2), &helper);
    QCOMPARE(firstJsonObject(supply).value(QStringLiteral("cableId")).toString(),
             ComponentsData::ComponentId::NO_ID);
}

// Rows: the record version and the flags the record holds.
void TestPowerSupply::streamRecord_data()
{
    QTest::addColumn<Version>("version");
    QTest::addColumn<bool>("typeFlag");
    QTest::addColumn<bool>("battFlag");
    // A 1.0 record carries only the identifier, so both flags in this row are false on write and
    // on read.
    QTest::newRow("1.0: identifier only") << Version(1, 0) << false << false;
    QTest::newRow("1.1: type flag") << Version(1, 1) << true << false;
    QTest::newRow("1.2: both flags") << Version(1, 2) << true << true;
    QTest::newRow("1.2: battery flag only") << Version(1, 2) << false << true;
}

void TestPowerSupply::streamRecord()
{
    QFETCH(Version, version);
    QFETCH(bool, typeFlag);
    QFETCH(bool, battFlag);
    PowerSupply written(QStringLiteral("P1"), PS_5A.getSymbol(), nullptr);
    // The version set here selects which fields serialize writes, and the same version is given to
    // deserialize.
    written.setVersion(version);
    written.userSetType(typeFlag);
    written.userSetBatt(battFlag);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        written.serialize(out);
    }
    PowerSupply read(QStringLiteral("P1"), PS_5A.getSymbol(), nullptr);
    QDataStream in(bytes);
    read.deserialize(in, version);
    // atEnd shows that the reader consumed exactly the bytes the writer produced, no more and no
    // fewer.
    QVERIFY(in.atEnd());
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read.isTypeSetByUser(), typeFlag);
    QCOMPARE(read.isBattSetByUser(), battFlag);

    // A record cut short leaves the flags as they were.
    if (version >= Version(1, 1)) {
        PowerSupply damaged(QStringLiteral("P1"), PS_5A.getSymbol(), nullptr);
        // Only the battery flag is preset. The type check shows it stays at its default false,
        // even in rows that wrote true.
        damaged.userSetBatt(true);
        QDataStream shortIn(bytes.left(bytes.size() - 1));
        damaged.deserialize(shortIn, version);
        QCOMPARE(damaged.isTypeSetByUser(), false);
        QCOMPARE(damaged.isBattSetByUser(), true);
    }
}

// Registry tables are not stored: loaded supplies register under their stored numbers, a clash takes the
// next free number, and a supply added afterwards gets a number nobody holds.
void TestPowerSupply::loadedSuppliesRegisterAgain()
{
    const SystemWithNode tree;
    DeserializationHelper helper(tree.system.data());
    // The record holds NO_ID as cable, so only the number waits for the helper.
    const QJsonObject record{{QStringLiteral("cableId"), ComponentsData::ComponentId::NO_ID}};
    QVector<PowerSupply*> loaded;
    for (const int stored : {1, 3, 3}) {
        PowerSupply* supply = addSupply(tree.node, QStringLiteral("L%1").arg(loaded.size() + 1));
        supply->setPositionParam(PowerSupply::NUMBER_LOCATION, stored);
        supply->parseFromJson(record, Version(1, 2), &helper);
        loaded.append(supply);
    }
    // Before helper.parse runs, no loaded supply is registered, not even the one stored as 1.
    QCOMPARE(tree.config()->getPowerSupply(1), nullptr);
    QVERIFY(helper.parse(QFileInfo()));
    QCOMPARE(loaded.at(0)->getLogicalNumber(), 1);
    QCOMPARE(loaded.at(1)->getLogicalNumber(), 3);
    // The second supply stored as 3 clashes and takes the next free number above it, which is 4.
    QCOMPARE(loaded.at(2)->getLogicalNumber(), 4);
    for (const PowerSupply* supply : qAsConst(loaded)) {
        QCOMPARE(tree.config()->getPowerSupply(supply->getLogicalNumber()), supply);
    }
    PowerSupply* added = addSupply(tree.node, QStringLiteral("P9"));
    added->setLogicalNumber(-1, nullptr);
    // After the load, 1, 3 and 4 are held, so an added supply asking for any number gets 2.
    QCOMPARE(added->getLogicalNumber(), 2);
}

void TestPowerSupply::destroyedSupplyLeavesTheRegistry()
{
    const SystemWithNode tree;
    PowerSupply* supply = addSupply(tree.node, QStringLiteral("P1"));
    supply->setLogicalNumber(1, nullptr);
    // Removing the supply through the node drops its registry entry, and the next supply gets 1
    // again.
    tree.node->removeFromSubcomponentAndConfigurationTables(supply, false);
    QCOMPARE(tree.config()->getPowerSupply(1), nullptr);
    PowerSupply* next = addSupply(tree.node, QStringLiteral("P2"));
    next->setLogicalNumber(-1, nullptr);
    QCOMPARE(next->getLogicalNumber(), 1);
}

void TestPowerSupply::copyKeepsFlagsAndNumber()
{
    const SystemWithNode tree;
    PowerSupply* supply = addSupply(tree.node, QStringLiteral("P1"));
    supply->setLogicalNumber(2, nullptr);
    supply->userSetType(true);
    // createMemento with two nullptr arguments returns a PowerSupply that keeps the user flags and
    // number 2. The original had no cable, so the last check only shows that the copy has none
    // either.
    const QScopedPointer<AbstractComponent> copy(supply->createMemento(nullptr, nullptr));
    const auto* copied = dynamic_cast<PowerSupply*>(copy.data());
    QVERIFY(copied);
    QVERIFY(copied->isTypeSetByUser());
    QVERIFY(!copied->isBattSetByUser());
    QCOMPARE(copied->getLogicalNumber(), 2);
    QCOMPARE(copied->getCable(), nullptr);
}

QTEST_GUILESS_MAIN(TestPowerSupply)
#include "tst_powersupply.moc"
