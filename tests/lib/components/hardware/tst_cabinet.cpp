/*
 * Checks Cabinet with Qt Test: its static cell text, similar types, which children it admits, when
 * its type may change, how a type change moves the configuration variant, the part order of its
 * contents, link-module lookup and the name that shows its cell. Most tests place a cabinet under
 * a Fixture root through addCabinet, which also sets the default configuration variant. Admission
 * and the variant checks depend on that step, because a cabinet whose variant is cleared admits
 * nothing. Contents come from addContents, which adds plain children directly, so they bypass the
 * admission rules tested in admission.
 */
#include "fixture.h"

#include <components/hardware/cabinet.h>
#include <components/hardware/dinrail.h>
#include <components/hardware/node.h>
#include <components/modules/qnx.h>
#include <components/tree/executionstatus.h>
#include <components/tree/systemfactory.h>

#include <QtTest>

using ComponentsData::ComponentType;
using Hardware::AbstractComponent;
using Hardware::Cabinet;
using Hardware::ExecutionStatus;
using Hardware::SystemFactory;

namespace {

const ComponentType CAB_600(48, 4112);
const ComponentType CAB_600H(48, 4113);
const ComponentType CAB_WPO(48, 4114);
const ComponentType PS_5A(128, 4128);
const ComponentType PS_10A(128, 4129);
const ComponentType BATTERY_7(144, 4496);
const ComponentType PANEL(64, 4192);
const ComponentType PRINTER(73, 4200);
const ComponentType RAIL_MR8(80, 4144);
const ComponentType RAIL_MR4S(81, 4145);
const ComponentType DIN_12(82, 4146);
const ComponentType LINK_2(160, 4353);

// A cabinet of type below root, with its default configuration.
Cabinet* addCabinet(AbstractComponent* parent, const ComponentType& type, const QString& segment)
{
    // addMade returns an AbstractComponent. The cast yields null when the type is not built as a
    // Cabinet, and then no variant is set.
    auto* cabinet = dynamic_cast<Cabinet*>(Fixture::addMade(parent, type, segment));
    if (cabinet) {
        cabinet->setDefaultConfigurationVariant();
    }
    return cabinet;
}

// Adds a plain child of each type (segments K1, K2, ...).
void addContents(AbstractComponent* parent, const QVector<ComponentType>& types)
{
    // Segments follow list order starting at K1, so the last segment of an identifier gives the
    // child's position in the list plus one.
    int index = 1;
    for (const ComponentType& type : types) {
        Fixture::addChild(parent, type, QStringLiteral("K%1").arg(index++));
    }
}

} // namespace

class tst_Cabinet : public QObject
{
    Q_OBJECT

private slots:
    void positionToString_data();
    void positionToString();
    void similarTypes_data();
    void similarTypes();
    void admission_data();
    void admission();
    void allowChangeCabinetType_data();
    void allowChangeCabinetType();
    void changeComponentType_data();
    void changeComponentType();
    void contentsSortedByPart();
    void findQNX();
    void namesItsCell();
};

void tst_Cabinet::positionToString_data()
{
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QString>("text");
    // Column x picks a letter: 0..25 give A..Z and 26..51 give a..z. Any other value, negative or
    // up to INT_MAX, gives '?'. Row y is padded to two digits and can grow longer, for example
    // (27, 5): 27 - 26 = 1 gives 'b', then "05".
    QTest::newRow("(0, 3)") << QPoint(0, 3) << "A03";
    QTest::newRow("(27, 5)") << QPoint(27, 5) << "b05";
    QTest::newRow("(25, 0)") << QPoint(25, 0) << "Z00";
    QTest::newRow("(26, 12)") << QPoint(26, 12) << "a12";
    QTest::newRow("(51, 1)") << QPoint(51, 1) << "z01";
    QTest::newRow("(52, 1), past the letters") << QPoint(52, 1) << "?01";
    QTest::newRow("(2147483647, 1)") << QPoint(2147483647, 1) << "?01";
    QTest::newRow("(-1, 2)") << QPoint(-1, 2) << "?02";
    QTest::newRow("(3, 100)") << QPoint(3, 100) << "D100";
}

void tst_Cabinet::positionToString()
{
    QFETCH(QPoint, cell);
    QTEST(Cabinet::positionToString(cell), "text");
}

void tst_Cabinet::similarTypes_data()
{
    QTest::addColumn<ComponentType>("type");
    QTest::addColumn<QList<ComponentType>>("similar");
    // The result depends on the type argument rather than the cabinet's own symbol. CAB-600 and
    // CAB-600H name each other and never themselves; WPO and non-cabinet types get an empty list.
    QTest::newRow("CAB-600") << CAB_600 << QList<ComponentType>{CAB_600H};
    QTest::newRow("CAB-600H") << CAB_600H << QList<ComponentType>{CAB_600};
    QTest::newRow("CAB-WPO") << CAB_WPO << QList<ComponentType>();
    QTest::newRow("a rail") << RAIL_MR8 << QList<ComponentType>();
}

void tst_Cabinet::similarTypes()
{
    QFETCH(ComponentType, type);
    const Cabinet cabinet(QStringLiteral("C1"), 4112, nullptr);
    QTEST(cabinet.getSimilarComponentTypes(type), "similar");
}

void tst_Cabinet::admission_data()
{
    QTest::addColumn<QVector<ComponentType>>("present");
    QTest::addColumn<ComponentType>("type");
    QTest::addColumn<bool>("admitted");
    // Rows show one power supply per cabinet whatever its symbol, up to two batteries, a printer
    // beside a supply, and no link module even in an empty cabinet.
    QTest::newRow("first power supply") << QVector<ComponentType>() << PS_5A << true;
    QTest::newRow("power supply beside one of the same symbol")
        << QVector<ComponentType>{PS_5A} << PS_5A << false;
    QTest::newRow("power supply beside one of another symbol")
        << QVector<ComponentType>{PS_10A} << PS_5A << false;
    QTest::newRow("second battery") << QVector<ComponentType>{BATTERY_7} << BATTERY_7 << true;
    QTest::newRow("third battery") << QVector<ComponentType>{BATTERY_7, BATTERY_7} << BATTERY_7 << false;
    QTest::newRow("printer") << QVector<ComponentType>{PS_5A} << PRINTER << true;
    QTest::newRow("link module") << QVector<ComponentType>() << LINK_2 << false;
}

void tst_Cabinet::admission()
{
    QFETCH(QVector<ComponentType>, present);
    QFETCH(ComponentType, type);
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot();
    Cabinet* cabinet = addCabinet(root.data(), CAB_600, QStringLiteral("C1"));
    // Children go through the factory install path, and each must succeed, or the admission check
    // would run on a different set of contents.
    for (const ComponentType& child : present) {
        // A fresh status for each install, so one child's result does not carry into the next.
        ExecutionStatus status;
        QVERIFY(SystemFactory::createAndInstallComponent(&status, child, cabinet, nullptr));
    }
    QTEST(cabinet->subcomponentCanBeAdded(type), "admitted");
    // Without a configuration nothing is admitted.
    cabinet->setConfigurationVariant(QString());
    QVERIFY(!cabinet->subcomponentCanBeAdded(type));
}

void tst_Cabinet::allowChangeCabinetType_data()
{
    QTest::addColumn<ComponentType>("type");
    QTest::addColumn<QVector<ComponentType>>("contents");
    QTest::addColumn<bool>("allowed");
    // Rails and batteries do not block a type change, while an operator panel or printer does.
    // CAB-WPO refuses even when empty.
    QTest::newRow("CAB-600, empty") << CAB_600 << QVector<ComponentType>() << true;
    QTest::newRow("CAB-600H with a rail and a battery")
        << CAB_600H << QVector<ComponentType>{RAIL_MR8, BATTERY_7} << true;
    QTest::newRow("CAB-600 with an operator panel") << CAB_600 << QVector<ComponentType>{PANEL} << false;
    QTest::newRow("CAB-600 with a printer") << CAB_600 << QVector<ComponentType>{PRINTER} << false;
    QTest::newRow("CAB-WPO, empty") << CAB_WPO << QVector<ComponentType>() << false;
}

void tst_Cabinet::allowChangeCabinetType()
{
    QFETCH(ComponentType, type);
    QFETCH(QVector<ComponentType>, contents);
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot();
    Cabinet* cabinet = addCabinet(root.data(), type, QStringLiteral("C1"));
    addContents(cabinet, contents);
    QTEST(Cabinet::allowChangeCabinetType(cabinet), "allowed");
    // Null and a non-cabinet component are both refused rather than crashing.
    QVERIFY(!Cabinet::allowChangeCabinetType(nullptr));
    QVERIFY(!Cabinet::allowChangeCabinetType(root.data()));
}

void tst_Cabinet::changeComponentType_data()
{
    QTest::addColumn<ComponentType>("from");
    QTest::addColumn<ComponentType>("to");
    QTest::addColumn<bool>("typeFixed");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("variant");
    // variant is not fetched; QTEST reads it at the end. After a change it is the new type's
    // default ("5" for CAB-600H). A refused change keeps CAB-600's default "3" from addCabinet.
    QTest::newRow("CAB-600 to CAB-600H") << CAB_600 << CAB_600H << false << true << "5";
    QTest::newRow("CAB-600H to CAB-600") << CAB_600H << CAB_600 << false << true << "3";
    QTest::newRow("CAB-600 to CAB-600H, type fixed") << CAB_600 << CAB_600H << true << false << "3";
    QTest::newRow("CAB-600 to CAB-WPO") << CAB_600 << CAB_WPO << false << false << "3";
}

void tst_Cabinet::changeComponentType()
{
    QFETCH(ComponentType, from);
    QFETCH(ComponentType, to);
    QFETCH(bool, typeFixed);
    QFETCH(bool, changed);
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot();
    Cabinet* cabinet = addCabinet(root.data(), from, QStringLiteral("C1"));
    if (typeFixed) {
        // The position parameter TYPE_FIXED_LOCATION makes changeComponentType refuse even a
        // similar type.
        cabinet->insertPositionParam(Cabinet::TYPE_FIXED_LOCATION);
    }
    QTEST(cabinet->changeComponentType(to, nullptr), "changed");
    // Whether or not the change succeeds, the cabinet must still hold a configuration variant.
    QCOMPARE(cabinet->getComponentType(), changed ? to : from);
    QVERIFY(cabinet->getConfigurationVariant());
    QTEST(cabinet->getConfigurationVariant()->getConfId(), "variant");
}

void tst_Cabinet::contentsSortedByPart()
{
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot();
    Cabinet* cabinet = addCabinet(root.data(), CAB_600, QStringLiteral("C1"));
    // Identifiers K1 .. K8 in an order unlike the wanted one.
    addContents(cabinet, {PS_5A, BATTERY_7, RAIL_MR4S, DIN_12, RAIL_MR8, PRINTER, PANEL, RAIL_MR8});
    QVector<int> parts;
    QStringList ids;
    // Sorting follows the rank list from getSortedCabinetPartsTypes, not numeric order: 82 comes
    // before 81 and 144 before 128. The two part-80 rails come out as K5 then K8.
    for (const AbstractComponent* child : cabinet->getCabinetSubcomponetsSortedByPart()) {
        parts.append(child->getPart());
        // The last dot-separated segment is enough to identify the child, since every child sits
        // directly under C1.
        ids.append(child->getKorvanId().section(QLatin1Char('.'), -1));
    }
    QCOMPARE(parts, (QVector<int>{64, 73, 80, 80, 82, 81, 144, 128}));
    QCOMPARE(ids, (QStringList{"K7", "K6", "K5", "K8", "K4", "K3", "K2", "K1"}));
    QCOMPARE(Cabinet::getSortedCabinetPartsTypes(), (QVector<int>{64, 73, 80, 82, 81, 144, 128}));
}

void tst_Cabinet::findQNX()
{
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot();
    Cabinet* cabinet = addCabinet(root.data(), CAB_600, QStringLiteral("C1"));
    Cabinet* other = addCabinet(root.data(), CAB_600, QStringLiteral("C2"));
    AbstractComponent* rail = Fixture::addMade(cabinet, DIN_12, QStringLiteral("D1"));
    AbstractComponent* link = Fixture::addMade(rail, LINK_2, QStringLiteral("Q1"));
    AbstractComponent* port = Fixture::addChild(link, Fixture::PORT_LS, QStringLiteral("P1"));
    // A link module is found by its own pointer, and also through a port below it.
    QCOMPARE(cabinet->findQNX(link->getQsp()), link);
    QCOMPARE(cabinet->findQNX(port->getQsp()), link);
    // A component that is not a link module and has none above it gives null, as do a cabinet that
    // does not hold the component and an empty pointer.
    QCOMPARE(cabinet->findQNX(rail->getQsp()), nullptr);
    QCOMPARE(other->findQNX(port->getQsp()), nullptr);
    QCOMPARE(cabinet->findQNX({}), nullptr);
}

void tst_Cabinet::namesItsCell()
{
    Cabinet cabinet(QStringLiteral("C1"), 4112, nullptr);
    QCOMPARE(cabinet.getExComponentName(), QStringLiteral("Cabinet"));
    cabinet.setPositionParam(Cabinet::CELL_LOCATION, QPoint(1, 2));
    // The cell text comes from positionToString: (1, 2) becomes "B02".
    QCOMPARE(cabinet.getExComponentName(), QStringLiteral("Cabinet [B02]"));
}

QTEST_GUILESS_MAIN(tst_Cabinet)
#include "tst_cabinet.moc"
