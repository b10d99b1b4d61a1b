/*
 * Exercises LineElement inside a small fire alarm system tree built with Fixture. Line makes a
 * system with a node, a module and a numbered line port, and chain() links elements west to east
 * the way the port does. Each private slot checks one behaviour: east and west links, line
 * numbers, detection zones, serial number registration, JSON and QDataStream round trips, deferred
 * link resolution, submodule work events and port lookup. Most slots are data driven: a _data
 * function adds rows and the matching slot fetches them by column name, so column names and types
 * must agree on both sides. Slots that install WorkHost as the global work dispatcher set it back
 * to nullptr before comparing, so a failing comparison cannot leave it pointing at a destroyed
 * host.
 */
#include "fixture.h"

#include <components/events/systeminterface.h>
#include <components/events/workevent.h>
#include <components/events/workstatusevent.h>
#include <components/lines/lineelement.h>
#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/modules/submodule.h>
#include <components/ports/ioport.h>
#include <components/records/deserializationhelper.h>
#include <components/records/projecthelper.h>
#include <components/system/serialnumber.h>
#include <components/system/systemconfig.h>
#include <components/tree/systemfactory.h>

#include <qthalmaridcontroller.h>
#include <zt7tools.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using ComponentsData::ComponentPosition;
using ComponentsData::ComponentType;
using Hardware::AbstractComponent;
using Hardware::ExecutionStatus;
using Hardware::IOPort;
using Hardware::LineElement;

namespace {

// Line::add pairs each of these symbols with the type group 176; the _data rows cast them to int
// because their columns are int.
constexpr ComponentType::Symbol DETECTOR = 16208;   // optical smoke detector, zone settings
constexpr ComponentType::Symbol CALL_POINT = 16432; // manual call point
constexpr ComponentType::Symbol SOUNDER = 24576;    // sounder base

// A system S1 with node N1, QHE-2 module M1 and its line port L (number line); elements are added on
// the line by the test.
struct Line
{
    // Members are initialised in declaration order, so system must come before module and module
    // before port; reordering these fields would build on null pointers.
    QSharedPointer<Hardware::FireAlarmSystem> system = Fixture::makeSystem();
    // The node N1 goes directly under the system and M1 under N1, which gives the ids seen in the
    // expected strings, such as S1.N1.M1.L.E2.
    AbstractComponent* module =
        Fixture::addMade(Fixture::addMade(system.data(), Fixture::NODE, QStringLiteral("N1")),
                         Fixture::MODULE_QHE2, QStringLiteral("M1"));
    // deferredLinksChecked adds a second line port L2 with the same symbol 4208 to supply targets
    // on another line.
    IOPort* port = Fixture::addPort(module, 4208, QStringLiteral("L"));

    // Elements under this port report the port's number as their line number, so the default 2
    // appears as L2 in the info strings.
    explicit Line(int number = 2) { port->setLogicalNumber(number, nullptr); }

    // A line element of symbol made by the factory below parent (the port by default), with its default
    // mode.
    LineElement* add(const QString& segment, ComponentType::Symbol symbol = DETECTOR,
                     AbstractComponent* parent = nullptr)
    {
        // dynamic_cast gives nullptr when the factory makes something that is not a LineElement;
        // callers then get nullptr rather than a bad pointer, which factoryMakesLineElements
        // checks with QVERIFY.
        auto* element = dynamic_cast<LineElement*>(
            Fixture::addMade(parent ? parent : port, ComponentType(176, symbol), segment));
        if (element) {
            // Every element starts from its default mode; info and zoneMinusOneNeedsNoManager
            // remove ZONE_MODE from it explicitly when they need an element without the zone
            // setting.
            element->setDefaultComponentMode(false, false);
        }
        return element;
    }

    // Each Line owns its own system, so its zones manager is never shared, not even between the
    // source and twin lines of Pair.
    Hardware::DetectionZonesManager* zones() const { return system->getDetectionZonesManager(); }
};

// Links a chain port -> elements[0] -> elements[1] -> ... as the line port does.
void chain(Line& line, const QVector<LineElement*>& elements)
{
    // The first element's west neighbour is the port; only LineElement neighbours receive the
    // matching east link, because the cast fails for the port.
    AbstractComponent* west = line.port;
    for (LineElement* element : elements) {
        element->setWestComponent(west);
        if (auto* previous = dynamic_cast<LineElement*>(west)) {
            previous->addEastComponent(element);
        }
        // Marks every chained element as a loop member, so location filters such as
        // getEastComponents(LOCATION_LOOP) count it.
        element->insertPositionParam(LineElement::LOCATION_LOOP);
        west = element;
    }
}

// Keeps only the last dot-separated segment of each id, so S1.N1.M1.L.E3 becomes E3; the order
// follows the input vector, which lets callers compare ordering.
QStringList idsOf(const QVector<AbstractComponent*>& components)
{
    QStringList ids;
    for (const AbstractComponent* component : components) {
        ids.append(component->getKorvanId().section(QLatin1Char('.'), -1));
    }
    return ids;
}

// A valid serial number text of a device of symbol, numbered n.
QString serialFor(ComponentType::Symbol symbol, int n)
{
    // Builds the text from the symbol's two leading characters, the fixed part 123A1 and n padded
    // with zeros to five digits, so n = 7 ends in 00007; different n give different numbers for
    // the same symbol, which the uniqueness checks rely on.
    return Hardware::SerialNumber::getTwoFirstChars(symbol) + QStringLiteral("123A1") +
           QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

// A host that answers every work event of the library with the given replies.
class WorkHost : public QObject
{
public:
    // For every work event received, each reply is posted back in this order, so a row such as
    // {WorkStarted, WorkDone} delivers both statuses to the recipient.
    QVector<Hardware::WorkStatus> replies;
    // Event types of the work events handled, in arrival order; events of any other kind are not
    // recorded.
    QVector<int> received;

    bool event(QEvent* event) override
    {
        // Events that are not WorkEvent fall through to QObject's default handling and leave
        // received untouched.
        const auto* work = dynamic_cast<const Hardware::WorkEvent*>(event);
        if (!work) {
            return QObject::event(event);
        }
        received.append(event->type());
        for (const Hardware::WorkStatus status : qAsConst(replies)) {
            // Replies are posted rather than sent, so they reach the recipient through its event
            // loop after this handler returns; each carries the work id of the request and the
            // note reply, which the refused-deletion message ends with.
            QCoreApplication::postEvent(
                work->workRecipient(),
                new Hardware::WorkStatusEvent(work->getWorkId(), status, QStringLiteral("reply")));
        }
        // Returning true marks the work event as handled so it goes no further.
        return true;
    }
};

} // namespace

// Registers WorkStatus with the meta-type system so QVector<WorkStatus> can serve as a data column
// in submoduleWork_data.
Q_DECLARE_METATYPE(Hardware::WorkStatus)

class TestLineElement : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs every private slot as a test; a slot named X_data supplies the rows for slot X,
    // which then runs once per row.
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
    void zoneSetting_data();
    void zoneSetting();
    void zoneMinusOneNeedsNoManager();
    void numberInZone_data();
    void numberInZone();
    void deleteZoneReleasesElements();
    void zoneForgetsDestroyedElement();
    void componentModeNeedsAnchor();
    void coincidenceGroup_data();
    void coincidenceGroup();
    void serialNumberUnique_data();
    void serialNumberUnique();
    void serialNumberRawForms_data();
    void serialNumberRawForms();
    void serialNumberLeavesWithElement();
    void copyLinksAndOwnSerial();
    void jsonWestComp_data();
    void jsonWestComp();
    void jsonRoundTrip();
    void streamRoundTrip();
    void deferredLinksChecked_data();
    void deferredLinksChecked();
    void streamEastCountBounded();
    void korvanValue_data();
    void korvanValue();
    void submoduleWithoutHost();
    void submoduleWork_data();
    void submoduleWork();
    void updateComponentMode_data();
    void updateComponentMode();
    void deleteNoSubmodule();
    void portsByPanelDesignation_data();
    void portsByPanelDesignation();
    void exportedPortsGetPanelIds();
    void wirelessRefusesUnknownTypes_data();
    void wirelessRefusesUnknownTypes();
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
    // A fresh element has logical number 0, no west or east neighbours and a default serial number
    // until one is set.
    QCOMPARE(element->getLogicalNumber(), 0);
    QVERIFY(!element->getWestComponent());
    QVERIFY(element->getEastComponents().isEmpty());
    // getDefaultName is static, so its value is the same whatever symbol the element was made
    // with.
    QCOMPARE(LineElement::getDefaultName(), QStringLiteral("LE"));
    QVERIFY(element->hasDefaultSerialNumber());
    element->setLogicalNumber(7, nullptr);
    QCOMPARE(element->getLogicalNumber(), 7);
    // Once numbered 7 the extended name is the component name with the number appended.
    QCOMPARE(element->getExComponentName(), name + QStringLiteral("7"));
}

void TestLineElement::eastComponents_data()
{
    QTest::addColumn<int>("linked");
    QTest::addColumn<bool>("acceptsNext");
    QTest::newRow("none") << 0 << true;
    QTest::newRow("one") << 1 << true;
    // An element holds at most two east links: with two already linked, the extra one is refused.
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
        // Each earlier link must be accepted, or the count would be off before the checked
        // addition.
        QVERIFY(element->addEastComponent(east.last()));
    }
    LineElement* next = line.add(QStringLiteral("N"));
    QCOMPARE(element->addEastComponent(next), acceptsNext);
    // The size is linked plus one when the extra link is accepted, for instance 1 + 1 = 2 in row
    // one, and stays 2 in row two.
    QCOMPARE(element->getEastComponents().size(), linked + (acceptsNext ? 1 : 0));
    // Null and the element itself are refused even while a slot is free.
    QVERIFY(!element->addEastComponent(nullptr));
    QVERIFY(!element->addEastComponent(element));
    // Removing next when it was refused changes nothing, so the size comes back to linked in every
    // row.
    element->removeEastComponent(next);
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
    // The branch element is added before the loop element, and LOCATION_ALL keeps insertion order,
    // giving E3 then E2.
    element->addEastComponent(branch);
    element->addEastComponent(loop);
    QCOMPARE(idsOf(element->getEastComponents(LineElement::LOCATION_ALL)), (QStringList{"E3", "E2"}));
    // Filtering by location keeps only the neighbour whose position param matches.
    QCOMPARE(idsOf(element->getEastComponents(LineElement::LOCATION_LOOP)), QStringList{"E2"});
    QCOMPARE(idsOf(element->getEastComponents(LineElement::LOCATION_BRANCH)), QStringList{"E3"});
}

void TestLineElement::linksLetGoOfDestroyedNeighbours()
{
    Line line;
    LineElement* a = line.add(QStringLiteral("E1"));
    LineElement* b = line.add(QStringLiteral("E2"));
    LineElement* c = line.add(QStringLiteral("E3"));
    // Builds port -> E1 -> E2 -> E3.
    chain(line, {a, b, c});
    // Removing E2 from the port's subcomponent table must clear the links that pointed at it from
    // both sides, leaving E1 with no east link and E3 with no west link.
    line.port->removeFromSubcomponentTableAndSendEvent(b->getKorvanId(), false);
    QVERIFY(a->getEastComponents().isEmpty());
    QVERIFY(!c->getWestComponent());
    // A slot freed by a destroyed neighbour can be taken again.
    QVERIFY(a->addEastComponent(c));
    // The second east slot is free too, so a fresh element E4 is also accepted, bringing E1 to its
    // limit of two.
    QVERIFY(a->addEastComponent(line.add(QStringLiteral("E4"))));
}

void TestLineElement::lineNumber_data()
{
    QTest::addColumn<bool>("underPort");
    QTest::addColumn<QVariant>("param36");
    QTest::addColumn<int>("expected");
    QTest::newRow("port number") << true << QVariant() << 2;
    // Under the port, the element takes the port's number 2 even when position param 36 says 5.
    QTest::newRow("port number before param") << true << QVariant(5) << 2;
    // Made under the module with no port above it, the element falls back to the param value.
    QTest::newRow("param 36") << false << QVariant(5) << 5;
    // A param that is not a number gives -1, and so does a missing param.
    QTest::newRow("param 36 not a number") << false << QVariant(QStringLiteral("x")) << -1;
    QTest::newRow("neither") << false << QVariant() << -1;
}

void TestLineElement::lineNumber()
{
    QFETCH(bool, underPort);
    QFETCH(QVariant, param36);
    QFETCH(int, expected);
    Line line(2);
    // With underPort false the element is made directly under the module, so no port number is
    // available to it.
    LineElement* element =
        underPort ? line.add(QStringLiteral("E1")) : line.add(QStringLiteral("E1"), DETECTOR, line.module);
    // An invalid QVariant in a row means the param is not set at all.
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
    QTest::newRow("end of line") << false << false << QString();
    // Inside the loop the next id is the existing east neighbour E2; at the end of the line, or
    // when a branch is asked for, it stays empty.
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
        chain(line, {element, line.add(QStringLiteral("E2"))});
    }
    ComponentPosition position;
    if (branchAsked) {
        position.insertParam(LineElement::LOCATION_BRANCH, true);
    }
    // The call returns the port under which the next element goes and fills position with this
    // element as PREVIOUS and the loop neighbour, or nothing, as NEXT.
    QCOMPARE(element->getParamsToAddNextElement(&position), static_cast<AbstractComponent*>(line.port));
    QCOMPARE(position.getParamValue(LineElement::LOCATION_PREVIOUS).toString(), element->getKorvanId());
    QCOMPARE(position.getParamValue(LineElement::LOCATION_NEXT).toString(), next);
}

void TestLineElement::info_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("expected");
    // With the zone setting present, zone 0 is shown as Z? and a zone id as Z followed by the id;
    // without the zone setting the zone part is dropped.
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
        // A zone must be added to the manager before any element can join it.
        QVERIFY(line.zones()->addDetectionZone(zone, 1, 1, QString()));
        QVERIFY(element->setDetectionZoneId(line.zones(), zone));
    } else if (zone < 0) {
        // Without ZONE_MODE the element reports no zone setting, which gives the row with no Z
        // part.
        element->getComponentMode()->removeMode(LineElement::ZONE_MODE);
    }
    QCOMPARE(element->getInfo(true, true, true, QString()), expected);
    // The short info is the same in every row, since it shows no zone.
    QCOMPARE(element->getShortInfo(), QStringLiteral("L2/E7  DOR-4046"));
}

void TestLineElement::zoneSetting_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("zone");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("expected");
    QTest::newRow("join 5") << 0 << 5 << true << 5;
    QTest::newRow("move 5 to 6") << 5 << 6 << true << 6;
    // Zone 0 means no zone: the element leaves 5 and joins none.
    QTest::newRow("leave 5") << 5 << 0 << true << 0;
    // Refused requests leave the element in its start zone 5.
    QTest::newRow("absent zone 9") << 5 << 9 << false << 5;
    QTest::newRow("negative") << 5 << -2 << false << 5;
}

void TestLineElement::zoneSetting()
{
    QFETCH(int, start);
    QFETCH(int, zone);
    QFETCH(bool, accepted);
    QFETCH(int, expected);
    Line line;
    // Only zones 5 and 6 exist; zone 9 is left absent so its row is refused.
    QVERIFY(line.zones()->addDetectionZone(5, 1, 1, QString()));
    QVERIFY(line.zones()->addDetectionZone(6, 1, 1, QString()));
    LineElement* element = line.add(QStringLiteral("E1"));
    if (start > 0) {
        QVERIFY(element->setDetectionZoneId(line.zones(), start));
    }
    QCOMPARE(element->setDetectionZoneId(line.zones(), zone), accepted);
    QCOMPARE(element->getDetectionZoneId(), expected);
    // Manager membership follows the id: the element is listed in exactly the zone it reports, and
    // in neither when it reports 0.
    for (int id : {5, 6}) {
        QCOMPARE(line.zones()->getDetectors(id).contains(element), id == expected);
    }
}

void TestLineElement::zoneMinusOneNeedsNoManager()
{
    Line line;
    LineElement* element = line.add(QStringLiteral("E1"));
    element->getComponentMode()->removeMode(LineElement::ZONE_MODE);
    // Without ZONE_MODE the id is -1, and setting 0 succeeds even with a null manager while the id
    // stays -1.
    QCOMPARE(element->getDetectionZoneId(), -1);
    QVERIFY(element->setDetectionZoneId(nullptr, 0));
    QCOMPARE(element->getDetectionZoneId(), -1);
    // A null component mode also gives -1, both for the zone id and for the number in zone.
    element->setComponentMode(QSharedPointer<ComponentsData::ComponentMode>());
    QCOMPARE(element->getDetectionZoneId(), -1);
    QCOMPARE(element->getNbrInZone(), -1);
}

void TestLineElement::numberInZone_data()
{
    QTest::addColumn<bool>("takenByOther");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("expected");
    QTest::newRow("free number") << false << true << 3;
    // When another element already holds number 3 in zone 5, the request is refused and this
    // element keeps 0.
    QTest::newRow("number of another element") << true << false << 0;
}

void TestLineElement::numberInZone()
{
    QFETCH(bool, takenByOther);
    QFETCH(bool, accepted);
    QFETCH(int, expected);
    Line line;
    QVERIFY(line.zones()->addDetectionZone(5, 1, 1, QString()));
    Hardware::DetectionZone* zone = line.zones()->getDetectionZone(5);
    LineElement* element = line.add(QStringLiteral("E1"));
    LineElement* other = line.add(QStringLiteral("E2"));
    QVERIFY(element->setDetectionZoneId(line.zones(), 5));
    QVERIFY(other->setDetectionZoneId(line.zones(), 5));
    if (takenByOther) {
        QVERIFY(other->setNbrInZone(line.zones(), 5, 3, 0));
    }
    QCOMPARE(element->setNbrInZone(line.zones(), 5, 3, 0), accepted);
    QCOMPARE(element->getNbrInZone(), expected);
    // Number 3 is recorded in the zone in both rows, held by whichever element took it.
    QVERIFY(zone->getNbrsInZone().contains(3));
    // Nothing to change: no write, true.
    QVERIFY(element->setNbrInZone(line.zones(), 5, expected, 5));
    element->removeNbrInZone(zone);
    QCOMPARE(element->getNbrInZone(), 0);
    // After this element releases its number, 3 stays in the zone only when the other element
    // holds it.
    QCOMPARE(zone->getNbrsInZone().contains(3), takenByOther);
}

void TestLineElement::deleteZoneReleasesElements()
{
    Line line;
    QVERIFY(line.zones()->addDetectionZone(5, 1, 1, QString()));
    QVector<LineElement*> elements;
    for (const QString& segment : {QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")}) {
        elements.append(line.add(segment));
        QVERIFY(elements.last()->setDetectionZoneId(line.zones(), 5));
    }
    QVector<QString> released;
    // Deleting zone 5 puts one entry per released element into released, three here, and leaves
    // every element in zone 0.
    QVERIFY(line.zones()->deleteDetectionZone(5, &released));
    QCOMPARE(released.size(), 3);
    for (const LineElement* element : qAsConst(elements)) {
        QCOMPARE(element->getDetectionZoneId(), 0);
    }
}

void TestLineElement::zoneForgetsDestroyedElement()
{
    Line line;
    QVERIFY(line.zones()->addDetectionZone(5, 1, 1, QString()));
    LineElement* element = line.add(QStringLiteral("E1"));
    QVERIFY(element->setDetectionZoneId(line.zones(), 5));
    QVERIFY(element->setNbrInZone(line.zones(), 5, 4, 0));
    // Removing the element must take it off the zone's detectors and free its number 4.
    line.port->removeFromSubcomponentTableAndSendEvent(element->getKorvanId(), false);
    QVERIFY(line.zones()->getDetectors(5).isEmpty());
    QVERIFY(!line.zones()->getDetectionZone(5)->getNbrsInZone().contains(4));
    // Renumbering zone 5 to 6 still succeeds once the zone is empty.
    QVERIFY(line.zones()->changeZoneId(5, 6));
}

void TestLineElement::componentModeNeedsAnchor()
{
    Line line;
    LineElement* element = line.add(QStringLiteral("E1"));
    // Snapshot of property 1, to show that the refused setComponentMode(3) leaves the mode as it
    // was.
    const auto before = element->getComponentModePropertyId(1);
    QVERIFY(!element->setComponentMode(3));
    QCOMPARE(element->getComponentModePropertyId(1), before);
}

void TestLineElement::coincidenceGroup_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<bool>("withMode");
    QTest::addColumn<int>("expected");
    // Both without a mode and with the default mode the group reads 8192; only an explicit
    // setCoincidenceGroup changes it.
    QTest::newRow("no mode") << 0 << false << 8192;
    QTest::newRow("default") << 0 << true << 8192;
    QTest::newRow("group 8193") << 8193 << true << 8193;
}

void TestLineElement::coincidenceGroup()
{
    QFETCH(int, set);
    QFETCH(bool, withMode);
    QFETCH(int, expected);
    Line line;
    LineElement* element = line.add(QStringLiteral("E1"));
    if (!withMode) {
        element->setComponentMode(QSharedPointer<ComponentsData::ComponentMode>());
    }
    // A set value of 0 in a row means the setter is not called at all.
    if (set) {
        QVERIFY(element->setCoincidenceGroup(set));
    }
    QCOMPARE(element->getCoincidenceGroup(), expected);
}
void TestLineElement::serialNumberUnique_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("status");
    QTest::newRow("free number") << QString() << true << int(ExecutionStatus::NoError);
    // Setting the number the element already holds is accepted with NoError.
    QTest::newRow("own number") << QStringLiteral("E1") << true << int(ExecutionStatus::NoError);
    // A number already held by E2 is refused with SerialNumberAlreadyExists.
    QTest::newRow("number of another element")
        << QStringLiteral("E2") << false << int(ExecutionStatus::SerialNumberAlreadyExists);
}

void TestLineElement::serialNumberUnique()
{
    QFETCH(QString, holder);
    QFETCH(bool, accepted);
    QFETCH(int, status);
    Line line(2);
    LineElement* element = line.add(QStringLiteral("E1"));
    LineElement* other = line.add(QStringLiteral("E2"));
    // Numbering E2 as 4 gives it the short info L2/E4, which the refusal note must name.
    other->setLogicalNumber(4, nullptr);
    const QString number = serialFor(DETECTOR, 1);
    // Kept to show that a refused call leaves the element's number unchanged.
    const QString before = element->serialNumberToString();
    if (!holder.isEmpty()) {
        LineElement* first = holder == QStringLiteral("E1") ? element : other;
        // In the own-number row E1 takes the number first, so the checked call sets the same
        // number again.
        QVERIFY(first->setSerialNumber(number, nullptr, false, false));
    }
    ExecutionStatus result(ExecutionStatus::NoError);
    QCOMPARE(element->setSerialNumber(number, &result, false, false), accepted);
    QCOMPARE(int(result.getStatus()), status);
    Hardware::SystemConfig* config = line.system->getSystemConfig();
    if (accepted) {
        QCOMPARE(element->serialNumberToString(), number);
        // The system config maps a number back to the element holding it, so after a refusal it
        // still points at E2.
        QCOMPARE(config->getLineElementForSerialNumber(number), element);
    } else {
        QCOMPARE(element->serialNumberToString(), before);
        QCOMPARE(config->getLineElementForSerialNumber(number), other);
        QVERIFY(result.getNote().contains(QStringLiteral("L2/E4  DOR-4046")));
    }
}

void TestLineElement::serialNumberRawForms_data()
{
    QTest::addColumn<bool>("bytes");
    QTest::addColumn<bool>("taken");
    // bytes selects the byte-array setter rather than the hex text setter; taken makes E2 hold the
    // number before E1 tries it.
    QTest::newRow("raw text, free") << false << false;
    QTest::newRow("raw text, held by another element") << false << true;
    QTest::newRow("bytes, free") << true << false;
    QTest::newRow("bytes, held by another element") << true << true;
}

void TestLineElement::serialNumberRawForms()
{
    QFETCH(bool, bytes);
    QFETCH(bool, taken);
    Line line;
    LineElement* element = line.add(QStringLiteral("E1"));
    LineElement* other = line.add(QStringLiteral("E2"));
    const QString number = serialFor(DETECTOR, 7);
    // Raw bytes of the same number, used directly in one form and as upper-case hex text in the
    // other.
    const Hardware::SerialNumber::Bytes raw = Hardware::SerialNumber(number).getNumber();
    if (taken) {
        QVERIFY(other->setSerialNumber(number, nullptr, false, false));
        // A taken number is expected to log a warning containing is held by; the slot fails if
        // that warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is held by")));
    }
    const QString before = element->serialNumberToString();
    bool accepted = false;
    if (bytes) {
        ExecutionStatus status(ExecutionStatus::NoError);
        accepted = element->setSerialNumber(raw.data(), &status);
        QCOMPARE(status.getStatus(),
                 taken ? ExecutionStatus::SerialNumberAlreadyExists : ExecutionStatus::NoError);
    } else {
        QString hex;
        // Each byte becomes two upper-case hex digits, so a byte of 10 gives 0A and the text has
        // twice as many characters as raw has bytes.
        for (const unsigned char byte : raw) {
            hex += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
        }
        accepted = element->setRawSerialNumber(hex);
    }
    // Both forms accept a free number and refuse a taken one, which leaves E1's old number and
    // keeps the config pointing at E2.
    QCOMPARE(accepted, !taken);
    QCOMPARE(element->serialNumberToString(), taken ? before : number);
    QCOMPARE(line.system->getSystemConfig()->getLineElementForSerialNumber(number), taken ? other : element);
}

void TestLineElement::serialNumberLeavesWithElement()
{
    Line line;
    LineElement* element = line.add(QStringLiteral("E1"));
    const QString number = serialFor(DETECTOR, 2);
    QVERIFY(element->setSerialNumber(number, nullptr, false, false));
    // Removing the element must drop its number from the config, so another element can register
    // it afterwards.
    line.port->removeFromSubcomponentTableAndSendEvent(element->getKorvanId(), false);
    Hardware::SystemConfig* config = line.system->getSystemConfig();
    QVERIFY(!config->getLineElementForSerialNumber(number));
    QVERIFY(!config->getAllSerialNumbers().contains(number));
    LineElement* next = line.add(QStringLiteral("E2"));
    QVERIFY(next->setSerialNumber(number, nullptr, false, false));
}

void TestLineElement::copyLinksAndOwnSerial()
{
    Line line;
    LineElement* a = line.add(QStringLiteral("E1"));
    LineElement* b = line.add(QStringLiteral("E2"));
    chain(line, {a, b});
    const QString number = serialFor(DETECTOR, 3);
    QVERIFY(a->setSerialNumber(number, nullptr, false, false));
    QSharedPointer<AbstractComponent> copyRoot;
    // createMemento copies the whole system into copyRoot, and createMementoSecondStep is then run
    // against the source system before the links are checked.
    AbstractComponent* copy = line.system->createMemento(&copyRoot, nullptr, nullptr);
    copy->createMementoSecondStep(*line.system, nullptr);
    // getMementoWithin finds, inside the copied tree, the copy of each source component.
    auto* aCopy = dynamic_cast<LineElement*>(a->getMementoWithin(*copy));
    auto* bCopy = dynamic_cast<LineElement*>(b->getMementoWithin(*copy));
    QVERIFY(aCopy && bCopy);
    // Links in the copy point at copied components, not at the source ones.
    QCOMPARE(aCopy->getWestComponent(), line.port->getMementoWithin(*copy));
    QCOMPARE(aCopy->getEastComponents(), QVector<AbstractComponent*>{bCopy});
    QCOMPARE(bCopy->getWestComponent(), static_cast<AbstractComponent*>(aCopy));
    // The copy keeps its number when the source takes another.
    QVERIFY(a->setSerialNumber(serialFor(DETECTOR, 4), nullptr, false, false));
    QCOMPARE(aCopy->serialNumberToString(), number);
}

void TestLineElement::jsonWestComp_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("west");
    QTest::newRow("first element") << QStringLiteral("E1") << QStringLiteral("S1.N1.M1.L");
    QTest::newRow("second element") << QStringLiteral("E2") << QStringLiteral("S1.N1.M1.L.E1");
    // An element that was never chained writes NO_ID for its west link.
    QTest::newRow("without west link") << QStringLiteral("E3") << ComponentsData::ComponentId::NO_ID;
}

void TestLineElement::jsonWestComp()
{
    QFETCH(QString, element);
    QFETCH(QString, west);
    Line line;
    LineElement* a = line.add(QStringLiteral("E1"));
    LineElement* b = line.add(QStringLiteral("E2"));
    line.add(QStringLiteral("E3"));
    chain(line, {a, b});
    QJsonObject obj;
    // Looks the element up by full id under the port, so the row's segment selects E1, E2 or E3.
    dynamic_cast<LineElement*>(line.port->getSubcomponent(QStringLiteral("S1.N1.M1.L.") + element))
        ->convertToJson(obj);
    QCOMPARE(obj.value(LineElement::JSON_WEST_COMP).toString(), west);
    const QStringList keys = obj.keys();
    // Each of these keys must be written whatever the element's links are; sn is named by a
    // literal rather than a constant.
    for (const QString& key : {LineElement::JSON_LE_LOGICAL_NUMBER, LineElement::JSON_EAST_COMPS,
                               LineElement::JSON_USER_DESCRIPTION, QStringLiteral("sn")}) {
        QVERIFY2(keys.contains(key), qPrintable(key));
    }
}
namespace {

// A line of two elements E1 and E2 (E1 in zone 5 with number 2 in the zone, a serial number, numbers 1 and
// 2) and a twin line of the same identifiers with empty elements and zone 5.
struct Pair
{
    // source and twin are separate systems with the same ids, so an element written from source
    // can be read into twin and have its ids resolved there.
    Line source;
    Line twin;
    // The elements are made after both lines, since members are initialised in declaration order.
    LineElement* a = source.add(QStringLiteral("E1"));
    LineElement* b = source.add(QStringLiteral("E2"));
    LineElement* twinA = twin.add(QStringLiteral("E1"));
    LineElement* twinB = twin.add(QStringLiteral("E2"));
    QString number = serialFor(DETECTOR, 7);

    Pair()
    {
        chain(source, {a, b});
        a->setLogicalNumber(1, nullptr);
        b->setLogicalNumber(2, nullptr);
        a->setUserDescription(QStringLiteral("hall"));
        for (Line* line : {&source, &twin}) {
            // Zone 5 exists in both systems so the twin can join it when the zone id is read back.
            line->zones()->addDetectionZone(5, 1, 1, QString());
        }
        a->setDetectionZoneId(source.zones(), 5);
        a->setNbrInZone(source.zones(), 5, 2, 0);
        a->setSerialNumber(number, nullptr, false, false);
    }

    // Checks that every value set in the constructor arrived on the twin: links resolved to twin
    // components, logical numbers, description, serial number with its config entry, zone
    // membership and number in zone.
    void verify() const
    {
        QCOMPARE(twinA->getWestComponent(), static_cast<AbstractComponent*>(twin.port));
        QCOMPARE(twinA->getEastComponents(), QVector<AbstractComponent*>{twinB});
        QCOMPARE(twinB->getWestComponent(), static_cast<AbstractComponent*>(twinA));
        QCOMPARE(twinA->getLogicalNumber(), 1);
        QCOMPARE(twinB->getLogicalNumber(), 2);
        QCOMPARE(twinA->getUserDescription(), QStringLiteral("hall"));
        QCOMPARE(twinA->serialNumberToString(), number);
        QCOMPARE(twin.system->getSystemConfig()->getLineElementForSerialNumber(number), twinA);
        QCOMPARE(twin.zones()->getDetectors(5), Hardware::DetectionZone::Members{twinA});
        QCOMPARE(twin.zones()->getDetectionZone(5)->getNbrsInZone(), QVector<int>{2});
        QCOMPARE(twinA->getNbrInZone(), 2);
    }
};

// toJson writes text to a stream rather than into a QJsonObject, and the text ends with a trailing
// comma and newline; removing them lets it parse as a single object, and text that fails to parse
// gives an empty object.
QJsonObject fullObject(const AbstractComponent& component)
{
    QString text;
    QTextStream out(&text);
    component.toJson(&out);
    // flush moves any buffered text into the string before it is read.
    out.flush();
    text.chop(2); // ",\n"
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

} // namespace

void TestLineElement::jsonRoundTrip()
{
    Pair pair;
    Hardware::DeserializationHelper helper(pair.twin.system.data());
    // Both elements are read with the same helper, and parse runs only after the second, so E1's
    // east link can name E2; verify runs only once parse succeeds.
    pair.twinA->fromJson(fullObject(*pair.a), nullptr, &helper);
    pair.twinB->fromJson(fullObject(*pair.b), nullptr, &helper);
    QVERIFY(helper.parse(QFileInfo()));
    pair.verify();
}

void TestLineElement::streamRoundTrip()
{
    Pair pair;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << *pair.a << *pair.b;
    }
    // The helper is created for the twin system before the stream is read, and parsed afterwards
    // as in jsonRoundTrip.
    const QSharedPointer<Hardware::DeserializationHelper> helper =
        Hardware::ProjectHelper::instance()->createDeserializationHelper(pair.twin.system.data());
    QDataStream in(bytes);
    in >> *pair.twinA >> *pair.twinB;
    QCOMPARE(in.status(), QDataStream::Ok);
    // atEnd shows the two reads consumed exactly what the two writes produced.
    QVERIFY(in.atEnd());
    QVERIFY(helper->parse(QFileInfo()));
    pair.verify();
}

void TestLineElement::deferredLinksChecked_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("accepted");
    // Fields are kept as int so they fit the data column, and are turned back into ComponentField
    // in the slot.
    const int west = Hardware::FieldWestComponent;
    const int east = Hardware::FieldEastComponents;
    QTest::newRow("west port") << west << QStringLiteral("S1.N1.M1.L") << true;
    QTest::newRow("west element") << west << QStringLiteral("S1.N1.M1.L.E2") << true;
    // A west link may name this line's port or another element on it; self, the module, the
    // element or port of line L2, unknown ids and E3, which already lies east of E1, are refused.
    QTest::newRow("west self") << west << QStringLiteral("S1.N1.M1.L.E1") << false;
    QTest::newRow("west module") << west << QStringLiteral("S1.N1.M1") << false;
    QTest::newRow("west other line") << west << QStringLiteral("S1.N1.M1.L2.X") << false;
    QTest::newRow("west other port") << west << QStringLiteral("S1.N1.M1.L2") << false;
    QTest::newRow("west unknown") << west << QStringLiteral("S9.X") << false;
    QTest::newRow("west closing a cycle") << west << QStringLiteral("S1.N1.M1.L.E3") << false;
    // An east link may name another element only; the port, self, a third link beyond the two
    // held, and a repeat of an existing link are refused.
    QTest::newRow("east element") << east << QStringLiteral("S1.N1.M1.L.E2") << true;
    QTest::newRow("east port") << east << QStringLiteral("S1.N1.M1.L") << false;
    QTest::newRow("east self") << east << QStringLiteral("S1.N1.M1.L.E1") << false;
    QTest::newRow("east third") << east << QStringLiteral("S1.N1.M1.L.E6") << false;
    QTest::newRow("east repeated") << east << QStringLiteral("S1.N1.M1.L.E4") << false;
}

void TestLineElement::deferredLinksChecked()
{
    QFETCH(int, field);
    QFETCH(QString, target);
    QFETCH(bool, accepted);
    Line line;
    LineElement* element = line.add(QStringLiteral("E1"));
    // E2 has no links, so it is a valid target for either field.
    line.add(QStringLiteral("E2"));
    // E3 lies east of E1: a west link to E3 closes a cycle.
    LineElement* e3 = line.add(QStringLiteral("E3"));
    e3->setWestComponent(element);
    // E1 holds two east links (E4, E5) only when a third one is asked for.
    if (target.endsWith(QStringLiteral("E6")) || target.endsWith(QStringLiteral("E4"))) {
        element->addEastComponent(line.add(QStringLiteral("E4")));
        if (target.endsWith(QStringLiteral("E6"))) {
            element->addEastComponent(line.add(QStringLiteral("E5")));
        }
        // E6 exists as a target in both the E4 and the E6 rows.
        line.add(QStringLiteral("E6"));
    }
    // A second line port L2 with element X supplies the other-line and other-port targets.
    IOPort* other = Fixture::addPort(line.module, 4208, QStringLiteral("L2"));
    line.add(QStringLiteral("X"), DETECTOR, other);
    // Counting links before the call shows that a refused east target adds none.
    const int eastBefore = element->getEastComponents().size();
    QCOMPARE(element->resolveDeferredField(Hardware::ComponentField(field), target,
                                           *line.system->getSystemConfig()),
             accepted);
    if (field == Hardware::FieldWestComponent) {
        // E1 starts with no west link, so a non-null link afterwards means the call accepted the
        // target.
        QCOMPARE(element->getWestComponent() != nullptr, accepted);
    } else {
        QCOMPARE(element->getEastComponents().size(), eastBefore + (accepted ? 1 : 0));
    }
}

void TestLineElement::streamEastCountBounded()
{
    Line line;
    LineElement* element = line.add(QStringLiteral("E1"));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The hand-written stream holds NO_ID, the count 0x7FFFFFFF and then a single id, so it
        // runs out long before that many entries are read.
        out << ComponentsData::ComponentId::NO_ID << qint32(0x7FFFFFFF) << QStringLiteral("S1.N1.M1.L");
    }
    QDataStream in(bytes);
    element->deserialize(in, Version(1, 1));
    // The stream must end in an error state, and no east link may be kept from the partial read.
    QVERIFY(in.status() != QDataStream::Ok);
    QVERIFY(element->getEastComponents().isEmpty());
}

void TestLineElement::korvanValue_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("expected");
    // Settings take the form NAME=VALUE, by names or by numbers; text without =, an unknown value
    // name or empty sides leave property 8194 at 8960.
    QTest::newRow("by names") << QStringLiteral("SENSITIVITY=SENSITIVITY_HIGH") << 8961;
    QTest::newRow("by numbers") << QStringLiteral("8194=8962") << 8962;
    QTest::newRow("without =") << QStringLiteral("SENSITIVITY") << 8960;
    QTest::newRow("unknown name") << QStringLiteral("SENSITIVITY=LOUD") << 8960;
    QTest::newRow("empty sides") << QStringLiteral("=") << 8960;
}

void TestLineElement::korvanValue()
{
    QFETCH(QString, settings);
    QFETCH(int, expected);
    Line line;
    LineElement* element = line.add(QStringLiteral("E1"));
    ComponentsData::Zt7Tools record;
    record.insert(ComponentsData::Zt7Tools::MODE_SETTINGS, settings);
    // Applies the MODE_SETTINGS entry of the record to the element's mode.
    element->modifyComponentModeByKorvanValue(record);
    QCOMPARE(element->getComponentModePropertyId(8194), expected);
    // The value the element writes reads back into another element.
    element->setPositionParam(LineElement::LOCATION_POSITION, 12);
    ComponentsData::Zt7Tools written;
    // fromKorvanValue parses the element's written value back into a record, which must hold
    // position 12 and carry the same setting into E2.
    QVERIFY(ComponentsData::Zt7Tools::fromKorvanValue(element->getKorvanValue(), &written));
    QCOMPARE(written.value(ComponentsData::Zt7Tools::POSITION), QStringLiteral("12"));
    LineElement* other = line.add(QStringLiteral("E2"));
    other->modifyComponentModeByKorvanValue(written);
    QCOMPARE(other->getComponentModePropertyId(8194), expected);
    // The older XML reader takes the number from the LineElementPositionNumber tag, 17 here.
    QCOMPARE(LineElement::old_getComponentPositionFromKorvanValueXML(
                 QStringLiteral("<a><LineElementPositionNumber>17</LineElementPositionNumber></a>")),
             17);
}

void TestLineElement::submoduleWithoutHost()
{
    Line line;
    LineElement* element = line.add(QStringLiteral("E1"));
    const QString symbolText = ComponentType(97, 25856).getSymbolText();
    // The failure is logged as critical, and the returned reason names the symbol text with no
    // TIMEOUT suffix.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Unable to create")));
    QCOMPARE(element->createSubmodule(25856, 1, QString()),
             QStringLiteral("Unable to create: ") + symbolText);
}

void TestLineElement::submoduleWork_data()
{
    QTest::addColumn<bool>("create");
    QTest::addColumn<QVector<Hardware::WorkStatus>>("replies");
    QTest::addColumn<QString>("result");
    const QString symbol = ComponentType(97, 25856).getSymbolText();
    // An empty result means the work succeeded.
    QTest::newRow("created") << true << QVector<Hardware::WorkStatus>{Hardware::WorkDone} << QString();
    QTest::newRow("creation in progress, then done")
        << true << QVector<Hardware::WorkStatus>{Hardware::WorkStarted, Hardware::WorkDone} << QString();
    QTest::newRow("creation refused") << true << QVector<Hardware::WorkStatus>{Hardware::WorkRefused}
                                      << QStringLiteral("Unable to create: ") + symbol;
    // WorkStarted with no WorkDone ends in the TIMEOUT suffix.
    QTest::newRow("creation never done")
        << true << QVector<Hardware::WorkStatus>{Hardware::WorkStarted}
        << QStringLiteral("Unable to create: ") + symbol + QStringLiteral(" - TIMEOUT");
    QTest::newRow("deleted") << false << QVector<Hardware::WorkStatus>{Hardware::WorkDone} << QString();
    // A refused deletion appends the reply's note on a new line, while a refused creation does
    // not.
    QTest::newRow("deletion refused")
        << false << QVector<Hardware::WorkStatus>{Hardware::WorkRefused}
        << QStringLiteral("Unable to delete: ") + symbol + QStringLiteral("\nreply");
}

void TestLineElement::submoduleWork()
{
    QFETCH(bool, create);
    QFETCH(QVector<Hardware::WorkStatus>, replies);
    QFETCH(QString, result);
    Line line;
    LineElement* element = line.add(QStringLiteral("E1"));
    // Under E1 the board exists for the deletion rows; the creation rows ask for a new submodule
    // numbered 2.
    const QSharedPointer<Hardware::SubModule> board(
        new Hardware::SubModule(element->getKorvanId() + QStringLiteral(".B1"), 25856, nullptr));
    element->addToSubcomponentTable(board);
    WorkHost host;
    host.replies = replies;
    // Routes the element's work events to host for the duration of the call, and the dispatcher is
    // cleared right after so later slots cannot reach a destroyed host.
    Hardware::SystemInterface::instance()->setWorkDispatcher(&host);
    if (!result.isEmpty()) {
        // Failing rows log a critical message starting with Unable to.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Unable to")));
    }
    const QString answer =
        create ? element->createSubmodule(25856, 2, QString()) : element->deleteSubmodule(board.data());
    Hardware::SystemInterface::instance()->setWorkDispatcher(nullptr);
    QCOMPARE(answer, result);
    // Exactly one work event is sent per call, of the add or the delete type.
    QCOMPARE(host.received, QVector<int>{create ? Hardware::ComponentEvent::ADD_COMPONENT
                                                : Hardware::ComponentEvent::DELETE_COMPONENT});
}

void TestLineElement::updateComponentMode_data()
{
    QTest::addColumn<bool>("upToDate");
    QTest::addColumn<QVariantList>("legacy");
    QTest::addColumn<QVector<int>>("checked");
    // The detector offers the accessories 6144, 6145, 6146 and 6152.
    QTest::newRow("no legacy accessories") << false << QVariantList() << QVector<int>();
    QTest::newRow("legacy accessories") << false << QVariantList{6145, 6152} << QVector<int>{6145, 6152};
    // 9999 is not offered, so only 6146 is moved across and a warning names 9999.
    QTest::newRow("legacy accessory not offered") << false << QVariantList{9999, 6146} << QVector<int>{6146};
    // A mode copied from the current one counts as up to date: nothing is moved and the legacy
    // value stays.
    QTest::newRow("already up to date") << true << QVariantList{6145} << QVector<int>();
}

void TestLineElement::updateComponentMode()
{
    QFETCH(bool, upToDate);
    QFETCH(QVariantList, legacy);
    QFETCH(QVector<int>, checked);
    Line line;
    LineElement* element = line.add(QStringLiteral("E1"));
    // A mode as an older project stored it: accessories, if any, in the legacy setting.
    QSharedPointer<ComponentsData::ComponentMode> older(
        upToDate ? new ComponentsData::ComponentMode(*element->getComponentMode())
                 : new ComponentsData::ComponentMode());
    if (!legacy.isEmpty()) {
        // Writes the legacy accessories to the value for 8193 and 3, the same pair read back at
        // the end.
        QVERIFY(older->setPropertyValue(8193, 3, legacy));
    }
    element->setComponentMode(older);
    if (legacy.contains(9999)) {
        QTest::ignoreMessage(QtWarningMsg, "Accessory 9999 of S1.N1.M1.L.E1 is not offered");
    }
    // After the update the mode contains 8448 in every row, and the checked accessories match the
    // row in order.
    element->updateComponentMode();
    QVERIFY(element->getComponentMode()->contains(8448));
    QVector<int> symbols;
    for (const auto symbol : element->getAccessoriesChecked()) {
        symbols.append(symbol);
    }
    QCOMPARE(symbols, checked);
    // Accessories moved over leave the legacy setting.
    QCOMPARE(element->getComponentModePropertyValue(8193, 3).isValid(), upToDate && !legacy.isEmpty());
}

void TestLineElement::deleteNoSubmodule()
{
    Line line;
    LineElement* element = line.add(QStringLiteral("E1"));
    WorkHost host;
    Hardware::SystemInterface::instance()->setWorkDispatcher(&host);
    // A null submodule is refused before any work event is sent, so host receives nothing.
    QCOMPARE(element->deleteSubmodule(nullptr), QStringLiteral("Unable to delete"));
    Hardware::SystemInterface::instance()->setWorkDispatcher(nullptr);
    QVERIFY(host.received.isEmpty());
}

namespace {

// An element E1 with its own input port 4224 number 2 and a submodule 25856 number 1 that carries output
// port 4265 number 1.
struct Device
{
    // Members initialise in order, so the element exists before addSubmodule uses it, and the
    // submodule before a port is added to it.
    Line line;
    LineElement* element = line.add(QStringLiteral("E1"));
    Hardware::SubModule* submodule = addSubmodule();
    IOPort* own = numbered(Fixture::addPort(element, 4224, QStringLiteral("P1")), 2);
    IOPort* onSubmodule = numbered(Fixture::addPort(submodule, 4265, QStringLiteral("P1")), 1);

    // The element's subcomponent table receives the shared pointer, and the returned raw pointer
    // relies on the table keeping the board.
    Hardware::SubModule* addSubmodule() const
    {
        const QSharedPointer<Hardware::SubModule> board(
            new Hardware::SubModule(element->getKorvanId() + QStringLiteral(".B1"), 25856, nullptr));
        element->addToSubcomponentTable(board);
        board->setLogicalNumber(1, nullptr);
        return board.data();
    }
    static IOPort* numbered(IOPort* port, int number)
    {
        port->setLogicalNumber(number, nullptr);
        return port;
    }
};

} // namespace

void TestLineElement::portsByPanelDesignation_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("parent");
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("expected");
    // Own ports are addressed with parent 4096 and module -1; the submodule's port with parent
    // 25856 and the submodule's number.
    QTest::newRow("own port") << 4224 << 2 << 4096 << -1 << QStringLiteral("own");
    QTest::newRow("own port, other number") << 4224 << 3 << 4096 << -1 << QString();
    QTest::newRow("submodule port") << 4265 << 1 << 25856 << 1 << QStringLiteral("submodule");
    // No submodule numbered 2 exists, so no port is found.
    QTest::newRow("absent submodule") << 4265 << 1 << 25856 << 2 << QString();
    // A port symbol of 4096 matches neither port.
    QTest::newRow("no symbol") << 4096 << 1 << 4096 << -1 << QString();
}

void TestLineElement::portsByPanelDesignation()
{
    QFETCH(int, symbol);
    QFETCH(int, number);
    QFETCH(int, parent);
    QFETCH(int, module);
    QFETCH(QString, expected);
    const Device device;
    // Lookup by symbol and number finds the board numbered 1, and the table for 25856 holds only
    // key 1.
    QCOMPARE(device.element->getSubmodule(25856, 1), device.submodule);
    QCOMPARE(device.element->getSubmodulesTable(25856).keys(), QList<int>{1});
    const IOPort* found = device.element->getPort(ComponentsData::KvPort(symbol, number, parent, module));
    // Maps the row's label to the port that should be found, with nullptr for an empty label.
    const IOPort* wanted = expected == QStringLiteral("own")         ? device.own
                           : expected == QStringLiteral("submodule") ? device.onSubmodule
                                                                     : nullptr;
    QCOMPARE(found, wanted);
}

void TestLineElement::exportedPortsGetPanelIds()
{
    const Device device;
    QtHalmarIdController ids;
    QHash<QtHalmarPort, int> portIds;
    LineElement::IOPortParamsMap out;
    device.element->populateIOPortsStructure(nullptr, &out, &ids, &portIds);
    // Without submodule symbols the element exports its own ports only.
    QCOMPARE(out.keys(), QList<ComponentType::Symbol>{4224});
    QCOMPARE(out.value(4224).size(), 1);
    const ComponentsData::ConfigurationMap::LineElementIOPortParams params = out.value(4224).first();
    QCOMPARE(params.port, ComponentsData::KvPort(4224, 2));
    // ids hands out a positive id, and the same id is stored on the port and in portIds under the
    // element's id and the port.
    QVERIFY(params.qtHalmarId > 0);
    QCOMPARE(device.own->getQtHalmarId(), params.qtHalmarId);
    QCOMPARE(portIds.value(QtHalmarPort(device.element->getKorvanId(), params.port)), params.qtHalmarId);
}

void TestLineElement::wirelessRefusesUnknownTypes_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("stored");
    QTest::newRow("twelve zeros") << QStringLiteral("000000000000") << false;
    QTest::newRow("detector") << serialFor(DETECTOR, 9) << true;
}

void TestLineElement::wirelessRefusesUnknownTypes()
{
    QFETCH(QString, serial);
    QFETCH(bool, stored);
    Line line;
    // Each JSON object carries a compSN serial, and the system keeps a temporary wireless element
    // for each serial it accepts.
    line.system->parseWirelessFromJson(QJsonArray{QJsonObject{{QStringLiteral("compSN"), serial}}});
    const QMap<QString, AbstractComponent*> wireless = line.system->getAllTempWirelessSerialNumbersMap();
    QCOMPARE(wireless.contains(serial), stored);
    if (stored) {
        auto* element = dynamic_cast<LineElement*>(wireless.value(serial));
        QVERIFY(element);
        QCOMPARE(element->serialNumberToString(), serial);
        // Wireless devices not placed yet are not registered.
        QVERIFY(!line.system->getSystemConfig()->getLineElementForSerialNumber(serial));
    }
}

// QTEST_GUILESS_MAIN creates a QCoreApplication without GUI and runs every slot of
// TestLineElement.
QTEST_GUILESS_MAIN(TestLineElement)
#include "tst_lineelement.moc"
