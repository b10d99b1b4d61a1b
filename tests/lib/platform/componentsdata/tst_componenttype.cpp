// Component types: which pairs exist, families, groups, protocols, cooperation and the JSON form.
#include "componentsdatabase.h"
#include "componenttype.h"
#include "configurationvariantsfield.h"

#include <QJsonObject>
#include <QSet>
#include <QtTest>

using namespace ComponentsData;

class tst_ComponentType : public QObject
{
    Q_OBJECT

private slots:
    void setType_data();
    void setType();
    void systemSymbols();
    void k8800TypesAreFamilyThree();
    void worksOnProtocol_data();
    void worksOnProtocol();
    void hasCooperationWith_data();
    void hasCooperationWith();
    void componentGroups_data();
    void componentGroups();
    void csvCodeOfNoSymbol();
    void jsonRoundTrip();
    void jsonWithUndefinedTypeIsRefused();
    void usableAsHashKey();
    void recordFieldsHoldNumbersInTheirUnits_data();
    void recordFieldsHoldNumbersInTheirUnits();
    void retypingVariantsAreListedInOrder();
    void priceDependsOnModes();
    void unknownTypeGivesEmptyAnswers();
    void everyTypeHasASymbolName();
};

// Rows are (part, symbol) pairs. Symbol 24601 is valid with both part 97 and part 176. Symbol
// 16208 is valid with part 176 but not with part 96, so whether a pair is accepted depends on both
// halves, not on the symbol alone.
void tst_ComponentType::setType_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("symbol");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("(16, 4097) placeholder") << 16 << 4097 << true;
    QTest::newRow("(16, 4098) legacy system") << 16 << 4098 << true;
    QTest::newRow("(32, 4098) node") << 32 << 4098 << true;
    QTest::newRow("(176, 16208) detector") << 176 << 16208 << true;
    QTest::newRow("(97, 24601) WYR base module") << 97 << 24601 << true;
    QTest::newRow("(176, 24601) WYR element") << 176 << 24601 << true;
    QTest::newRow("(96, 16208) detector symbol as module") << 96 << 16208 << false;
    QTest::newRow("(6, 16432) symbol group") << 6 << 16432 << false;
    QTest::newRow("(176, 4099) any symbol") << 176 << 4099 << false;
}

void tst_ComponentType::setType()
{
    QFETCH(int, part);
    QFETCH(int, symbol);
    QFETCH(bool, accepted);
    // The type starts as (112, 4224). An accepted pair must replace it; a refused pair must leave
    // it exactly as it was.
    ComponentType type(112, 4224);
    QCOMPARE(type.setType(part, symbol), accepted);
    QCOMPARE(type, accepted ? ComponentType(part, symbol) : ComponentType(112, 4224));
}

void tst_ComponentType::systemSymbols()
{
    // (16, 4097) and (16, 4098) are accepted by setType, yet the list is expected to leave both
    // symbols out.
    const QVector<ComponentType::Symbol> systems = ComponentType::symbolsAssociatedWithPart(16);
    QVERIFY(systems.contains(8192));
    QVERIFY(!systems.contains(4097));
    QVERIFY(!systems.contains(4098));
    for (ComponentType::Symbol symbol : systems) {
        const ComponentFamily family = ComponentType(16, symbol).getFamily();
        // Every symbol listed for part 16 must belong to family 1, 3 or 4. QVERIFY2 names the
        // symbol that failed.
        QVERIFY2(family == 1 || family == 3 || family == 4, qPrintable(QString::number(symbol)));
    }
}

void tst_ComponentType::k8800TypesAreFamilyThree()
{
    for (ComponentType::Symbol symbol : {8240, 8241, 8242, 8243, 8244}) {
        QVERIFY(ComponentType::isFamilyMember(3, symbol));
    }
    // Symbol 8192 is in the part-16 list but is not a family-3 member. Family membership is
    // therefore narrower than the part's symbol list.
    QVERIFY(!ComponentType::isFamilyMember(3, 8192));
    // getFamilyMembers must agree with isFamilyMember for at least one member.
    QVERIFY(ComponentType::getFamilyMembers(3).contains(8244));
}

void tst_ComponentType::worksOnProtocol_data()
{
    QTest::addColumn<ComponentType>("type");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("family");
    QTest::addColumn<bool>("works");
    // The same detector on protocol 81 works with family 1 but not with family 3. The answer
    // depends on the family as well as on the type and protocol.
    QTest::newRow("detector, 7700, family 1") << ComponentType(176, 16208) << 81 << 1 << true;
    QTest::newRow("detector, 7700, K8800") << ComponentType(176, 16208) << 81 << 3 << false;
    QTest::newRow("detector, 9900, K8800") << ComponentType(176, 16208) << 82 << 3 << true;
    QTest::newRow("9900-only detector, 7700") << ComponentType(176, 16224) << 81 << 1 << false;
    // A symbol outside the catalogue answers false rather than failing.
    QTest::newRow("unknown type") << ComponentType(176, 1) << 82 << 1 << false;
}

void tst_ComponentType::worksOnProtocol()
{
    QFETCH(ComponentType, type);
    QFETCH(int, protocol);
    QFETCH(int, family);
    QFETCH(bool, works);
    QCOMPARE(ComponentType::worksOnProtocol(type, protocol, family), works);
}

void tst_ComponentType::hasCooperationWith_data()
{
    QTest::addColumn<ComponentType>("type");
    QTest::addColumn<int>("family");
    QTest::addColumn<bool>("cooperates");
    // Detector 16208 cooperates with family 4. Detector 16225 cooperates with family 3 but not
    // family 1, so cooperation depends on the type and family together.
    QTest::newRow("detector with family 4") << ComponentType(176, 16208) << 4 << true;
    QTest::newRow("K8800 detector with family 1") << ComponentType(176, 16225) << 1 << false;
    QTest::newRow("K8800 detector with family 3") << ComponentType(176, 16225) << 3 << true;
}

void tst_ComponentType::hasCooperationWith()
{
    QFETCH(ComponentType, type);
    QFETCH(int, family);
    QFETCH(bool, cooperates);
    QCOMPARE(type.hasCooperationWith(family), cooperates);
}

void tst_ComponentType::componentGroups_data()
{
    // Column "wzPort" holds whether the symbol falls in the component group of 4266. 4266 counts
    // as a member of its own group.
    QTest::addColumn<int>("symbol");
    QTest::addColumn<bool>("wzPort");
    QTest::newRow("4266") << 4266 << true;
    QTest::newRow("4269") << 4269 << true;
    QTest::newRow("4260") << 4260 << false;
    QTest::newRow("4288") << 4288 << false;
}

void tst_ComponentType::componentGroups()
{
    QFETCH(int, symbol);
    QFETCH(bool, wzPort);
    QCOMPARE(ComponentType::isInComponentGroupOf(symbol, 4266), wzPort);
}

void tst_ComponentType::csvCodeOfNoSymbol()
{
    // Even the default-constructed type yields a non-empty CSV code.
    QVERIFY(!ComponentType().symbolToCsvCode().isEmpty());
    // A type outside the catalogue whose symbol is "no symbol" still has the code of "no symbol".
    QCOMPARE(ComponentType(240, ComponentType::NO_SYMBOL).symbolToCsvCode(),
             ComponentType().symbolToCsvCode());
}

void tst_ComponentType::jsonRoundTrip()
{
    const ComponentType type(96, 12561);
    QJsonObject obj;
    // toJson writes into an object supplied by the caller rather than returning one.
    type.toJson(obj);
    ComponentType read;
    QVERIFY(read.fromJson(obj));
    QCOMPARE(read, type);
}

void tst_ComponentType::jsonWithUndefinedTypeIsRefused()
{
    QJsonObject obj;
    // toJson still writes an undefined pair, so the refusal under test happens only on reading.
    ComponentType(96, 1).toJson(obj);
    ComponentType read(112, 4224);
    // The warning shows the pair as toString renders an undefined type, "? [96, 1]".
    QTest::ignoreMessage(QtWarningMsg, "Undefined component type in JSON object: ? [96, 1]");
    QVERIFY(!read.fromJson(obj));
    // A refused fromJson leaves the target's earlier type unchanged.
    QCOMPARE(read, ComponentType(112, 4224));
}

void tst_ComponentType::usableAsHashKey()
{
    // QSet needs a qHash overload and operator== for ComponentType. The repeated (176, 24601)
    // collapses into one entry, while (97, 24601) differs in its part, which leaves 2 entries.
    QSet<ComponentType> set{ComponentType(176, 24601), ComponentType(97, 24601), ComponentType(176, 24601)};
    QCOMPARE(set.size(), 2);
}

// Field, value as catalogued (mA, Ah, mm).
void tst_ComponentType::recordFieldsHoldNumbersInTheirUnits_data()
{
    QTest::addColumn<ComponentType>("type");
    QTest::addColumn<int>("field");
    QTest::addColumn<double>("value");
    QTest::newRow("detector quiescent current") << ComponentType(176, 16208) << 112 << 0.2;
    QTest::newRow("detector alarm current") << ComponentType(176, 16208) << 113 << 4.5;
    QTest::newRow("17 Ah battery capacity") << ComponentType(144, 4498) << 150 << 17.0;
    QTest::newRow("17 Ah battery charging current") << ComponentType(144, 4498) << 112 << 850.0;
    QTest::newRow("cabinet width") << ComponentType(48, 4112) << 304 << 600.0;
    QTest::newRow("power supply output") << ComponentType(128, 4129) << 114 << 10000.0;
}

void tst_ComponentType::recordFieldsHoldNumbersInTheirUnits()
{
    QFETCH(ComponentType, type);
    QFETCH(int, field);
    QFETCH(double, value);
    bool isNumber = false;
    // Both sides are converted to float, so values such as 0.2 are compared at the same precision.
    QCOMPARE(ComponentsDatabase::getFieldValue(type, field).toFloat(&isNumber), static_cast<float>(value));
    // The flag shows the field really converted to a number. An invalid QVariant would also give a
    // float, 0, with the flag false.
    QVERIFY(isNumber);
}

void tst_ComponentType::retypingVariantsAreListedInOrder()
{
    const QVariant field =
        ComponentsDatabase::getFieldValue(ComponentType(128, 4129), ComponentRecord::CONFIGURATION_VARIANTS);
    const QVector<const ComponentConfiguration*> all =
        field.value<ConfigurationVariantsField>().getAllConfigurations();
    // There are five variants, and the catalogue order is kept: "2x17" comes first.
    QCOMPARE(all.size(), 5);
    QCOMPARE(all.first()->getConfId(), QStringLiteral("2x17"));
}

void tst_ComponentType::priceDependsOnModes()
{
    const ComponentType detector(176, 16208);
    // Mode 26 does not affect the detector's price, while mode 8194 does and is reported alone.
    QVERIFY(ComponentsDatabase::priceDependsOnModes(detector, 26).isEmpty());
    QCOMPARE(ComponentsDatabase::priceDependsOnModes(detector, 8194), QVector<qint32>{8194});
    const ModeRecord* sensitivity = ComponentsDatabase::getModesField(detector).getMode(8194);
    QVERIFY(sensitivity);
    // The expected text keeps its leading space exactly as catalogued.
    QCOMPARE(sensitivity->getProperty(8961)->getParamValue(12).toString(), QStringLiteral(" HS"));
}

void tst_ComponentType::unknownTypeGivesEmptyAnswers()
{
    // Every lookup on a type missing from the catalogue returns an empty, null or invalid answer,
    // and the family is 0, rather than failing.
    const ComponentType unknown(176, 1);
    QVERIFY(!ComponentsDatabase::getComponentRecord(unknown));
    QVERIFY(ComponentsDatabase::getModesField(unknown).isEmpty());
    QVERIFY(!ComponentsDatabase::getDefaultConfiguration(unknown));
    QVERIFY(!ComponentsDatabase::getFieldValue(unknown, 112).isValid());
    QVERIFY(unknown.getSymbolText().isEmpty());
    QCOMPARE(unknown.getFamily(), 0);
}

// The macro only needs the class declaration, so the slot defined after it still runs.
QTEST_GUILESS_MAIN(tst_ComponentType)
// Fingerprints label components by their symbol names, so every type needs one (the two line-element
// placeholders excepted: the factory makes them by symbol, not by name).
void tst_ComponentType::everyTypeHasASymbolName()
{
    // The check that the list is not empty keeps the loop from passing vacuously on an empty
    // catalogue.
    const QVector<ComponentType> types = ComponentsDatabase::catalogue().types();
    QVERIFY(!types.isEmpty());
    for (const ComponentType& type : types) {
        if (type.getPart() == 176 && (type.getSymbol() == 4097 || type.getSymbol() == 16383)) {
            continue;
        }
        // A symbol missing from s_SymbolIdNames yields an empty name. toString(true) identifies
        // the failing type in the report.
        QVERIFY2(!ComponentType::s_SymbolIdNames.value(type.getSymbol()).isEmpty(),
                 qPrintable(type.toString(true)));
    }
}

#include "tst_componenttype.moc"
