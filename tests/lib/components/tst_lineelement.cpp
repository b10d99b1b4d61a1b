/*
 * Checks LineElement, the elements hung on a line below a line port. The tests cover factory
 * creation and naming, the link to one west neighbour and up to two east neighbours, and filtering
 * east links by their location parameter. They also cover releasing links when a neighbour is
 * destroyed, resolving the line number, filling position parameters for adding the next element,
 * and the info strings. Line sets up the system, node, module and port once per test, and chain()
 * links elements west to east.
 */
#include "fixture.h"

#include <deserializationhelper.h>
#include <detectionzone.h>
#include <detectionzonesmanager.h>
#include <ioport.h>
#include <lineelement.h>
#include <systemconfig.h>
#include <systemfactory.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using ComponentsData::ComponentPosition;
using ComponentsData::ComponentType;
using Hardware::AbstractComponent;
using Hardware::IOPort;
using Hardware::LineElement;

namespace {

constexpr ComponentType::Symbol DETECTOR = 16208;   // optical smoke detector, zone settings
constexpr ComponentType::Symbol CALL_POINT = 16432; // manual call point
constexpr ComponentType::Symbol SOUNDER = 24576;    // sounder base

// A system S1 with node N1, QHE-2 module M1 and its line port L (number line); elements are added on
// the line by the test.
struct Line
{
    // Members are initialised in declaration order, so system exists before module is built on it
    // and module before port; reordering the declarations would make an initialiser use a member
    // not yet initialised.
    QSharedPointer<Hardware::FireAlarmSystem> system = Fixture::makeSystem();
    AbstractComponent* module =
        Fixture::addMade(Fixture::addMade(system.data(), Fixture::NODE, QStringLiteral("N1")),
                         Fixture::MODULE_QHE2, QStringLiteral("M1"));
    IOPort* port = Fixture::addPort(module, 4208, QStringLiteral("L"));

    // The port's logical number is the line number its elements report; the default 2 appears as
    // "L2" in the info strings.
    explicit Line(int number = 2) { port->setLogicalNumber(number, nullptr); }

    // A line element of symbol made by the factory below parent (the port by default), with its default
    // mode.
    LineElement* add(const QString& segment, ComponentType::Symbol symbol = DETECTOR,
                     AbstractComponent* parent = nullptr)
    {
        // dynamic_cast gives null if the factory makes anything other than a LineElement; only a
        // real line element gets its default mode, which carries the zone mode the info test
        // removes.
        auto* element = dynamic_cast<LineElement*>(
            Fixture::addMade(parent ? parent : port, ComponentType(176, symbol), segment));
        if (element) {
            element->setDefaultComponentMode(false, false);
        }
        return element;
    }

    Hardware::DetectionZonesManager* zones() const { return system->getDetectionZonesManager(); }
};

// Links a chain port -> elements[0] -> elements[1] -> ... as the line port does.
void chain(Line& line, const QVector<LineElement*>& elements)
{
    AbstractComponent* west = line.port;
    for (LineElement* element : elements) {
        element->setWestComponent(west);
        // The port is not a LineElement, so the first element only gets its west link; each later
        // one is also added east of its predecessor.
        if (auto* previous = dynamic_cast<LineElement*>(west)) {
            previous->addEastComponent(element);
        }
        // The loop location is what LOCATION_LOOP filtering and the next-element lookup see.
        element->insertPositionParam(LineElement::LOCATION_LOOP);
        west = element;
    }
}

QStringList idsOf(const QVector<AbstractComponent*>& components)
{
    QStringList ids;
    for (const AbstractComponent* component : components) {
        // Keeps the last dotted segment, so "S1.N1.M1.L.E2" becomes "E2".
        ids.append(component->getKorvanId().section(QLatin1Char('.'), -1));
    }
    return ids;
}

} // namespace

class TestLineElement : public QObject
{
    Q_OBJECT

private slots:
    void factoryMakesLineElements_data();
    void factoryMakesLineElements();
    void eastComponents_data();
    void eastComponents();
    void eastComponentsByLocation();
    void linksLetGoOfDestroyedNeighbours();
    void lineNumber_data();
    void lineNumber();
    void paramsToAddNextElement_data();
    void paramsToAddNextElement();
    void info_data();
    void info();
};

void TestLineElement::factoryMakesLineElements_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QString>("name");
    QTest::newRow("detector") << int(DETECTOR) << QStringLiteral("DOR-4046");
    QTest::newRow("call point") << int(CALL_POINT) << QStringLiteral("ROP-4001");
    QTest::newRow("sounder") << int(SOUNDER) << QStringLiteral("SAL-4000");
}

void TestLineElement::factoryMakesLineElements()
{
    QFETCH(int, symbol);
    QFETCH(QString, name);
    Line line;
    LineElement* element = line.add(QStringLiteral("E1"), symbol);
    QVERIFY(element);
    QCOMPARE(element->getComponentName(), name);
    QCOMPARE(element->getLogicalNumber(), 0);
    QVERIFY(!element->getWestComponent());
    QVERIFY(element->getEastComponents().isEmpty());
    QCOMPARE(LineElement::getDefaultName(), QStringLiteral("LE"));
    QVERIFY(element->hasDefaultSerialNumber());
    element->setLogicalNumber(7, nullptr);
    QCOMPARE(element->getLogicalNumber(), 7);
    // The extended name appends the logical number to the type name: "DOR-4046" with 7 becomes
    // "DOR-40467".
    QCOMPARE(element->getExComponentName(), name + QStringLiteral("7"));
}

void TestLineElement::eastComponents_data()
{
    QTest::addColumn<int>("linked");
    QTest::addColumn<bool>("acceptsNext");
    QTest::newRow("none") << 0 << true;
    QTest::newRow("one") << 1 << true;
    // An element holds at most two east neighbours; with two already linked the next one is
    // refused.
    QTest::newRow("two") << 2 << false;
}

void TestLineElement::eastComponents()
{
    QFETCH(int, linked);
    QFETCH(bool, acceptsNext);
    Line line;
    LineElement* element = line.add(QStringLiteral("E1"));
    QVector<LineElement*> east;
    for (int i = 0; i < linked; ++i) {
        east.append(line.add(QStringLiteral("X%1").arg(i)));
        QVERIFY(element->addEastComponent(east.last()));
    }
    LineElement* next = line.add(QStringLiteral("N"));
    QCOMPARE(element->addEastComponent(next), acceptsNext);
    QCOMPARE(element->getEastComponents().size(), linked + (acceptsNext ? 1 : 0));
    // A null neighbour and the element itself are refused whatever the count.
    QVERIFY(!element->addEastComponent(nullptr));
    QVERIFY(!element->addEastComponent(element));
    element->removeEastComponent(next);
    // For "one", linking the next gives two, and removing it leaves one again.
    QCOMPARE(element->getEastComponents().size(), linked);
    element->clearEastComponents();
    QVERIFY(element->getEastComponents().isEmpty());
}

void TestLineElement::eastComponentsByLocation()
{
    Line line;
    LineElement* element = line.add(QStringLiteral("E1"));
    LineElement* loop = line.add(QStringLiteral("E2"));
    LineElement* branch = line.add(QStringLiteral("E3"));
    loop->insertPositionParam(LineElement::LOCATION_LOOP);
    branch->insertPositionParam(LineElement::LOCATION_BRANCH);
    element->addEastComponent(branch);
    element->addEastComponent(loop);
    // LOCATION_ALL keeps insertion order, so the branch E3, added first, comes before E2.
    QCOMPARE(idsOf(element->getEastComponents(LineElement::LOCATION_ALL)), (QStringList{"E3", "E2"}));
    QCOMPARE(idsOf(element->getEastComponents(LineElement::LOCATION_LOOP)), QStringList{"E2"});
    QCOMPARE(idsOf(element->getEastComponents(LineElement::LOCATION_BRANCH)), QStringList{"E3"});
}

void TestLineElement::linksLetGoOfDestroyedNeighbours()
{
    Line line;
    LineElement* a = line.add(QStringLiteral("E1"));
    LineElement* b = line.add(QStringLiteral("E2"));
    LineElement* c = line.add(QStringLiteral("E3"));
    chain(line, {a, b, c});
    // Removing E2 from the port's table destroys it; E1 loses its east link and E3 its west link.
    line.port->removeFromSubcomponentTableAndSendEvent(b->getKorvanId(), false);
    QVERIFY(a->getEastComponents().isEmpty());
    QVERIFY(!c->getWestComponent());
    // A slot freed by a destroyed neighbour can be taken again.
    QVERIFY(a->addEastComponent(c));
    // E1 now holds E3 and E4, the limit of two east neighbours.
    QVERIFY(a->addEastComponent(line.add(QStringLiteral("E4"))));
}

void TestLineElement::lineNumber_data()
{
    QTest::addColumn<bool>("underPort");
    QTest::addColumn<QVariant>("param36");
    QTest::addColumn<int>("expected");
    QTest::newRow("port number") << true << QVariant() << 2;
    // Below the port the port's number 2 wins even when the parameter says 5.
    QTest::newRow("port number before param") << true << QVariant(5) << 2;
    QTest::newRow("param 36") << false << QVariant(5) << 5;
    QTest::newRow("param 36 not a number") << false << QVariant(QStringLiteral("x")) << -1;
    // Away from the port only a numeric LOCATION_LINE_NUMBER parameter counts; text or no
    // parameter gives -1.
    QTest::newRow("neither") << false << QVariant() << -1;
}

void TestLineElement::lineNumber()
{
    QFETCH(bool, underPort);
    QFETCH(QVariant, param36);
    QFETCH(int, expected);
    Line line(2);
    LineElement* element =
        underPort ? line.add(QStringLiteral("E1")) : line.add(QStringLiteral("E1"), DETECTOR, line.module);
    if (param36.isValid()) {
        element->setPositionParam(LineElement::LOCATION_LINE_NUMBER, param36);
    }
    QCOMPARE(element->getLineNumber(), expected);
}

void TestLineElement::paramsToAddNextElement_data()
{
    QTest::addColumn<bool>("loopEast");
    QTest::addColumn<bool>("branchAsked");
    QTest::addColumn<QString>("next");
    // The parent port is returned as where the next element goes, previous is the element's id in
    // every row, and next holds a loop east neighbour only when no branch is asked.
    QTest::newRow("end of line") << false << false << QString();
    QTest::newRow("within the loop") << true << false << QStringLiteral("S1.N1.M1.L.E2");
    QTest::newRow("branch asked") << true << true << QString();
}

void TestLineElement::paramsToAddNextElement()
{
    QFETCH(bool, loopEast);
    QFETCH(bool, branchAsked);
    QFETCH(QString, next);
    Line line;
    LineElement* element = line.add(QStringLiteral("E1"));
    if (loopEast) {
        // chain makes E2 the loop east neighbour of E1, whose full id the "within the loop" row
        // expects as LOCATION_NEXT.
        chain(line, {element, line.add(QStringLiteral("E2"))});
    }
    ComponentPosition position;
    if (branchAsked) {
        position.insertParam(LineElement::LOCATION_BRANCH, true);
    }
    QCOMPARE(element->getParamsToAddNextElement(&position), static_cast<AbstractComponent*>(line.port));
    QCOMPARE(position.getParamValue(LineElement::LOCATION_PREVIOUS).toString(), element->getKorvanId());
    QCOMPARE(position.getParamValue(LineElement::LOCATION_NEXT).toString(), next);
}

void TestLineElement::info_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("expected");
    // "L2" comes from the port's number and "E7" from the element's; zone 0 leaves the zone unset
    // and shows "Z?", and with the zone mode removed the zone part is left out.
    QTest::newRow("zone 0") << 0 << QStringLiteral("L2/E7/Z?");
    QTest::newRow("zone 5") << 5 << QStringLiteral("L2/E7/Z5");
    QTest::newRow("no zone setting") << -1 << QStringLiteral("L2/E7");
}

void TestLineElement::info()
{
    QFETCH(int, zone);
    QFETCH(QString, expected);
    Line line(2);
    LineElement* element = line.add(QStringLiteral("E1"));
    element->setLogicalNumber(7, nullptr);
    if (zone > 0) {
        // Zone 5 is added to the system's manager first and then assigned through that manager.
        QVERIFY(line.zones()->addDetectionZone(zone, 1, 1, QString()));
        QVERIFY(element->setDetectionZoneId(line.zones(), zone));
    } else if (zone < 0) {
        element->getComponentMode()->removeMode(LineElement::ZONE_MODE);
    }
    QCOMPARE(element->getInfo(true, true, true, QString()), expected);
    // The short info keeps the line and element numbers and adds the type name after two spaces,
    // with no zone part.
    QCOMPARE(element->getShortInfo(), QStringLiteral("L2/E7  DOR-4046"));
}

QTEST_GUILESS_MAIN(TestLineElement)
#include "tst_lineelement.moc"
