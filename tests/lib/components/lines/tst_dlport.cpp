/*
 * Checks the detection-line port (DLPort) of a fire alarm system model through Qt Test slots, most
 * of them driven by data rows. Each slot builds a Rig, which is a system holding one loop module
 * with two line ports. Line elements are then added either as plain children (addElements) or
 * through the port's placement call (place). The slots check the ExecutionStatus and note the port
 * returns for limits, protocol, compatibility and current, or the chain of west and east links,
 * positions and logical numbers that results. A refusal is checked by comparing a text dump of the
 * line taken before and after the call, so a refused change must leave the tree, the links and the
 * wired list exactly as they were.
 */
#include "fixture.h"

#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/modules/qhe.h>
#include <components/records/deserializationhelper.h>
#include <components/records/projecthelper.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/tree/systemfactory.h>
#include <componentsdatabase.h>

#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

using ComponentsData::ComponentType;
using Hardware::AbstractComponent;
using Hardware::DLPort;
using Hardware::ExecutionStatus;
using Hardware::FireAlarmSystem;
using Hardware::LineElement;
using Hardware::QHE;
using Symbol = ComponentType::Symbol;
using ModePropertyId = AbstractComponent::ModePropertyId;
using SystemQsp = QSharedPointer<FireAlarmSystem>;

// Registers ExecutionStatus::Status as a metatype so it can be a QTest column type and be read
// back with QFETCH in the data-driven slots below.
Q_DECLARE_METATYPE(ExecutionStatus::Status)

namespace {

// These symbols key the components database; the limits, notes and currents expected in the data
// rows depend on what the database holds for each symbol.
constexpr Symbol DETECTOR = 16208;       // works on both protocols, every family
constexpr Symbol DETECTOR_9900 = 16224;  // protocol 9900 only, 5 mA in alarm
constexpr Symbol DETECTOR_K8800 = 16225; // cooperates with the K8800 family only
constexpr Symbol CALL_POINT = 16432;
// System symbols given to Fixture::makeSystem and to DLPort::getMaxLineElements;
// maxLineElements_data expects 127 elements on a 9900 loop and 64 on a loop of any K8800 variant.
constexpr Symbol SYSTEM_9900 = 8192;
constexpr Symbol K8800 = 8239;
constexpr Symbol K8800_64 = 8240;
// A setting of DLPort::CURRENT_MODE; checkLineCurrent and lineParameterError pass it to set a 250
// mA line limit, which the note "max. line current: 250mA" confirms.
constexpr ModePropertyId CURRENT_250_MA = 9216;

// A system of systemSymbol with a loop module M1 whose line ports P1 and P2 are addressable lines of
// loopType with protocol, numbered 1 and 2.
struct Rig
{
    // Shared owner of the whole tree; module, line and second are raw pointers that stay usable
    // only while the system's tables keep their components alive.
    SystemQsp system;
    // The QHE module with id "<system>.M1"; addLine builds port ids from its id and adds the ports
    // to its table.
    QHE* module = nullptr;
    // Port P1 with logical number 1; almost every slot works on this line.
    DLPort* line = nullptr;
    // Port P2 with logical number 2, used where a second line must share a system-wide count or
    // hold an element that belongs to another line.
    DLPort* second = nullptr;

    // With the defaults, Rig() is a 9900 system whose two ports are 9900 loops. The module must
    // join the system before addLine runs, because the port ids are built from the module's id and
    // the ports go into the module's table.
    explicit Rig(Symbol systemSymbol = SYSTEM_9900, ModePropertyId loopType = DLPort::LOOP,
                 ModePropertyId protocol = DLPort::PROTOCOL_9900)
        : system(Fixture::makeSystem(systemSymbol))
    {
        // The shared pointer is local, so the pointer kept in module stays valid only because the
        // system's table also holds the module after the constructor returns.
        const QSharedPointer<QHE> qhe(new QHE(system->getKorvanId() + QStringLiteral(".M1"), 4368, nullptr));
        qhe->setDefaultComponentMode(false, false);
        system->addToSubcomponentTable(qhe);
        module = qhe.data();
        // P1 is added before P2, so P1 takes logical number 1 first; lineNumberAndName later moves
        // P1 onto P2's number to test collisions.
        line = addLine(QStringLiteral("P1"), loopType, protocol, 1);
        second = addLine(QStringLiteral("P2"), loopType, protocol, 2);
    }

    // Sets the loop type and protocol modes, then adds the port to the module, then sets its
    // logical number. binaryRecordRoundTrip also calls this to get a fresh port P3 to read a
    // record into. The pointer returned is not an owner.
    DLPort* addLine(const QString& segment, ModePropertyId loopType, ModePropertyId protocol, int number)
    {
        const QSharedPointer<DLPort> port(
            new DLPort(module->getKorvanId() + QLatin1Char('.') + segment, nullptr));
        port->setDefaultComponentMode(false, false);
        port->modifyComponentMode(DLPort::LOOP_TYPE_MODE, loopType, QVariant());
        port->modifyComponentMode(DLPort::PROTOCOL_MODE, protocol, QVariant());
        module->addToSubcomponentTable(port);
        // The logical number is set only once the port sits under the module;
        // lineNumberIsNotTheIndexNumber shows the module indexes the port separately from this
        // number.
        port->setLogicalNumber(number, nullptr);
        return port.data();
    }
};

// A line element of symbol under parent (parent id + "." + segment), of the library's own class when the
// factory has one.
AbstractComponent* addElement(AbstractComponent* parent, Symbol symbol, const QString& segment)
{
    // All line elements in this file use type number 176; lineDump lists a line's elements with
    // the same number.
    const ComponentType type(176, symbol);
    // The library's own class is tried first because place and elementOf cast to LineElement,
    // which would yield null for a plain child. The plain child made as a fallback can still be
    // counted by the line's limit checks.
    if (AbstractComponent* made = Fixture::addMade(parent, type, segment)) {
        return made;
    }
    return Fixture::addChild(parent, type, segment);
}

// count elements of symbol under line, E1, E2, ...
QVector<AbstractComponent*> addElements(DLPort* line, int count, Symbol symbol = DETECTOR, int first = 1)
{
    // The elements are only attached as children: they get no links, positions or wired entry. The
    // count and current checks still include them. For example, count 3 with first 100 yields
    // E100, E101 and E102.
    QVector<AbstractComponent*> elements;
    for (int i = 0; i < count; ++i) {
        elements.append(addElement(line, symbol, QStringLiteral("E%1").arg(first + i)));
    }
    return elements;
}

} // namespace

// Each slot that has a _data partner runs once per row, and the names given to QFETCH must match
// the column names added in the _data slot.
class TestDLPort : public QObject
{
    Q_OBJECT

private slots:
    void protocolNumberName_data();
    void protocolNumberName();
    void maxLineElements_data();
    void maxLineElements();
    void checkMaxElementsOnLine_data();
    void checkMaxElementsOnLine();
    void checkMaxElementsInSystem_data();
    void checkMaxElementsInSystem();
    void checkProtocol_data();
    void checkProtocol();
    void checkCompatibility_data();
    void checkCompatibility();
    void checkLineCurrent_data();
    void checkLineCurrent();
    void relatedModes_data();
    void relatedModes();
    void lineNumberAndName();
    void lineNumberIsNotTheIndexNumber();
    void wiredComponentsAreWeakAndUnique();
    void wiredReferencesFromDocument_data();
    void wiredReferencesFromDocument();
    void binaryRecordRoundTrip();
    void copyKeepsFlagAndRelinksWired();
    void loopTypeChange_data();
    void loopTypeChange();
    void protocolChangeListsRefusedElements();
    void firstElementOnEmptyLoop();
    void placing_data();
    void placing();
    void branchLimits_data();
    void branchLimits();
    void freeNumbersStartAfterTheLast();
    void renumberingWithTooFewFreeNumbers();
    void autoUpdateRenumbersByPosition();
    void removing_data();
    void removing();
    void removingNextToTwoBranchesIsRefused();
    void cyclicLinksEndEveryWalk();
    void repairDetectionLine_data();
    void repairDetectionLine();
    void settleLinksAfterLoad_data();
    void settleLinksAfterLoad();
    void openLineWarning_data();
    void openLineWarning();
    void elementCountFollowsTheLine();
    void paramsInfo_data();
    void paramsInfo();
    void lineParameterError_data();
    void lineParameterError();
    void wzPortsFollowTheLine_data();
    void wzPortsFollowTheLine();
};

void TestDLPort::protocolNumberName_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("name");
    // getProtocolNumberName maps 81 to "7700", 82 to "9900" and any other number to "-?-"; 0
    // stands for the line's own protocol.
    QTest::newRow("81") << 81 << QStringLiteral("7700");
    QTest::newRow("82") << 82 << QStringLiteral("9900");
    QTest::newRow("83") << 83 << QStringLiteral("-?-");
    QTest::newRow("own protocol 7700") << 0 << QStringLiteral("7700");
}

void TestDLPort::protocolNumberName()
{
    QFETCH(int, protocol);
    QFETCH(QString, name);
    // The line is set to 7700 so that the row passing 0 cannot pass by matching the 9900 default.
    Rig rig(SYSTEM_9900, DLPort::LOOP, DLPort::PROTOCOL_7700);
    QCOMPARE(rig.line->getProtocolNumberName(protocol), name);
}

void TestDLPort::maxLineElements_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("loopType");
    QTest::addColumn<int>("max");
    QTest::newRow("9900 loop") << int(SYSTEM_9900) << int(DLPort::LOOP) << 127;
    QTest::newRow("9900 open line") << int(SYSTEM_9900) << int(DLPort::OPEN_LINE) << 64;
    QTest::newRow("K8800 loop") << int(K8800) << int(DLPort::LOOP) << 64;
    // The K8800 sizes have no entry of their own: they take the limit of K8800.
    QTest::newRow("K8800-64 loop") << int(K8800_64) << int(DLPort::LOOP) << 64;
    // Symbols with no named constant are passed as bare numbers; only the row names label them.
    QTest::newRow("K8800-128 loop") << 8241 << int(DLPort::LOOP) << 64;
    QTest::newRow("K8800-256 loop") << 8242 << int(DLPort::LOOP) << 64;
    // Without a loop type, or for a system symbol with no limit entry, the maximum comes back as 0
    // rather than a refusal.
    QTest::newRow("no loop type") << int(SYSTEM_9900) << int(DLPort::NO_LOOP_TYPE) << 0;
    QTest::newRow("system without limits") << 8200 << int(DLPort::LOOP) << 0;
}

void TestDLPort::maxLineElements()
{
    QFETCH(int, system);
    QFETCH(int, loopType);
    QFETCH(int, max);
    // getMaxLineElements is static: the system symbol, the port's own type and the loop type are
    // enough, and no port instance is needed.
    QCOMPARE(DLPort::getMaxLineElements(system, ComponentType(112, DLPort::SYMBOL), loopType), max);
}

void TestDLPort::checkMaxElementsOnLine_data()
{
    QTest::addColumn<int>("elements");
    QTest::addColumn<bool>("countNew");
    QTest::addColumn<ExecutionStatus::Status>("expected");
    QTest::addColumn<QString>("note");
    // An open line of a 9900 system holds 64 elements; the count includes the element being placed.
    QTest::newRow("64th element") << 64 << false << ExecutionStatus::InProgress << QString();
    QTest::newRow("65th element") << 65 << false << ExecutionStatus::LineElementsNumberExceeded
                                  << QStringLiteral("max.: 64");
    QTest::newRow("65th element counted as new") << 65 << true << ExecutionStatus::InProgress << QString();
}

void TestDLPort::checkMaxElementsOnLine()
{
    QFETCH(int, elements);
    QFETCH(bool, countNew);
    QFETCH(ExecutionStatus::Status, expected);
    QFETCH(QString, note);
    // A 9900 open line, whose limit of 64 matches the open-line row in maxLineElements_data.
    Rig rig(SYSTEM_9900, DLPort::OPEN_LINE);
    addElements(rig.line, elements);
    // The status passed in is returned unchanged when the line is within its limit; otherwise a
    // refusal status with a note comes back, so checks can be chained on one status.
    const ExecutionStatus status = rig.line->checkMaxElements(ExecutionStatus(ExecutionStatus::InProgress),
                                                              DLPort::OPEN_LINE, true, countNew);
    QCOMPARE(status.getStatus(), expected);
    QCOMPARE(status.getNote(), note);
}

void TestDLPort::checkMaxElementsInSystem_data()
{
    QTest::addColumn<int>("onFirst");
    QTest::addColumn<int>("onSecond");
    QTest::addColumn<ExecutionStatus::Status>("expected");
    // K8800-64 holds 64 line elements in the whole system; the counts include the element being placed.
    QTest::newRow("64 in the system") << 40 << 24 << ExecutionStatus::InProgress;
    QTest::newRow("65 in the system") << 40 << 25 << ExecutionStatus::LineElementsNumberInSystemExceeded;
    // A system already over its maximum (a loaded or joined design) refuses as well.
    QTest::newRow("67 in the system") << 40 << 27 << ExecutionStatus::LineElementsNumberInSystemExceeded;
}

void TestDLPort::checkMaxElementsInSystem()
{
    QFETCH(int, onFirst);
    QFETCH(int, onSecond);
    QFETCH(ExecutionStatus::Status, expected);
    // On K8800-64 the 64 elements are shared by both ports, so neither line can be judged on its
    // own count.
    Rig rig(K8800_64);
    addElements(rig.line, onFirst);
    // P2's elements start at E100, so their ids differ from P1's E1 to E40 in the last segment as
    // well.
    addElements(rig.second, onSecond, DETECTOR, 100);
    // The remaining quantity covers both lines and can go below zero: 40 and 27 elements give 64 -
    // 67 = -3.
    QCOMPARE(rig.second->getRemainingLEQuantity(), 64 - onFirst - onSecond);
    // The check runs on P2, whose own 25 or 27 elements are far below 64, so a refusal can only
    // come from the system-wide total.
    const ExecutionStatus status =
        rig.second->checkMaxElements(ExecutionStatus(ExecutionStatus::InProgress), DLPort::LOOP, true, false);
    QCOMPARE(status.getStatus(), expected);
    // The note is compared only on refusal; a passing status is not expected to carry "max.: 64".
    if (expected == ExecutionStatus::LineElementsNumberInSystemExceeded) {
        QCOMPARE(status.getNote(), QStringLiteral("max.: 64"));
    }
}

void TestDLPort::checkProtocol_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("symbol");
    QTest::addColumn<ExecutionStatus::Status>("expected");
    // 81 and 82 are the protocol ids that protocolNumberName names 7700 and 9900; only the element
    // restricted to 9900 is refused on a 7700 line.
    QTest::newRow("9900 element on 7700") << 81 << int(DETECTOR_9900) << ExecutionStatus::BadProtocol;
    QTest::newRow("9900 element on 9900") << 82 << int(DETECTOR_9900) << ExecutionStatus::InProgress;
    QTest::newRow("element of both on 7700") << 81 << int(DETECTOR) << ExecutionStatus::InProgress;
}

void TestDLPort::checkProtocol()
{
    QFETCH(int, protocol);
    QFETCH(int, symbol);
    QFETCH(ExecutionStatus::Status, expected);
    // The row's protocol id is passed straight in as the port's PROTOCOL_MODE setting.
    Rig rig(SYSTEM_9900, DLPort::LOOP, protocol);
    const ExecutionStatus status =
        rig.line->checkProtocol(ExecutionStatus(ExecutionStatus::InProgress), ComponentType(176, symbol), 1);
    QCOMPARE(status.getStatus(), expected);
}

void TestDLPort::checkCompatibility_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<ExecutionStatus::Status>("expected");
    // Both rows use the same K8800-only detector; only the system symbol changes, so the result
    // depends on the system family.
    QTest::newRow("K8800 element in a 9900 system")
        << int(SYSTEM_9900) << ExecutionStatus::ComponentsDoNotCooperate;
    QTest::newRow("K8800 element in a K8800 system") << int(K8800_64) << ExecutionStatus::InProgress;
}

void TestDLPort::checkCompatibility()
{
    QFETCH(int, system);
    QFETCH(ExecutionStatus::Status, expected);
    // Even the K8800 system gets the default 9900 loop and protocol, so only the family check can
    // refuse the element.
    Rig rig(system);
    const ExecutionStatus status = rig.line->checkCompatibility(ExecutionStatus(ExecutionStatus::InProgress),
                                                                ComponentType(176, DETECTOR_K8800));
    QCOMPARE(status.getStatus(), expected);
}

void TestDLPort::checkLineCurrent_data()
{
    QTest::addColumn<int>("onLine");
    QTest::addColumn<double>("extra");
    QTest::addColumn<ExecutionStatus::Status>("expected");
    // 250 mA line; every element draws 5 mA in alarm (its peak current), the new one included.
    QTest::newRow("exactly the maximum") << 40 << 45.0 << ExecutionStatus::InProgress;
    QTest::newRow("over the maximum") << 40 << 45.5 << ExecutionStatus::MaxLineCurrentExceeded;
    QTest::newRow("over by the elements alone") << 50 << 0.0 << ExecutionStatus::MaxLineCurrentExceeded;
}

void TestDLPort::checkLineCurrent()
{
    QFETCH(int, onLine);
    QFETCH(double, extra);
    QFETCH(ExecutionStatus::Status, expected);
    Rig rig;
    addElements(rig.line, onLine, DETECTOR_9900);
    // NEW is a child of the line and is also passed as the added component. The first row passes
    // at exactly 250 mA, which shows NEW is counted only once.
    AbstractComponent* added = addElement(rig.line, DETECTOR_9900, QStringLiteral("NEW"));
    const ExecutionStatus status = rig.line->checkLineCurrent(
        ExecutionStatus(ExecutionStatus::InProgress),
        ComponentsData::ComponentsDatabase::getModesField(rig.line->getComponentType()), float(extra), added,
        CURRENT_250_MA);
    QCOMPARE(status.getStatus(), expected);
    if (expected == ExecutionStatus::MaxLineCurrentExceeded) {
        QCOMPARE(status.getNote(), QStringLiteral("max. line current: 250mA"));
    }
}

void TestDLPort::relatedModes_data()
{
    QTest::addColumn<int>("property");
    QTest::addColumn<int>("related");
    QTest::addColumn<QVector<int>>("modes");
    // Each row expects the single mode id offered for a property, either alone (-1) or together
    // with a related setting; a property with no entry gives an empty list.
    QTest::newRow("isolators") << 86 << -1 << QVector<int>{9};
    QTest::newRow("radio") << 87 << -1 << QVector<int>{10};
    QTest::newRow("spur") << 88 << -1 << QVector<int>{11};
    QTest::newRow("spur with P1") << 88 << 91 << QVector<int>{13};
    QTest::newRow("spur with P2") << 88 << 96 << QVector<int>{14};
    QTest::newRow("radio with P3") << 87 << 97 << QVector<int>{16};
    QTest::newRow("isolators with P3") << 86 << 97 << QVector<int>{17};
    QTest::newRow("isolators with P1") << 86 << 93 << QVector<int>{15};
    QTest::newRow("unknown property") << 84 << -1 << QVector<int>{};
}

void TestDLPort::relatedModes()
{
    QFETCH(int, property);
    QFETCH(int, related);
    QFETCH(QVector<int>, modes);
    Rig rig;
    // The result depends only on the two arguments, so the default rig serves every row.
    QCOMPARE(rig.line->availableRelatedModeSettings(property, related), modes);
}

void TestDLPort::lineNumberAndName()
{
    Rig rig;
    Hardware::SystemConfig* config = rig.system->getSystemConfig();
    QCOMPARE(config->getDetectionLine(1), rig.line);
    QCOMPARE(rig.line->getComponentName(), QStringLiteral("Line001"));
    // The name is built from the logical number padded to three digits, and the extended name adds
    // a bracketed suffix.
    QCOMPARE(rig.line->getExComponentName(), QStringLiteral("Line001 [1]"));
    // A number another line holds gives the next free one; the old number is released.
    rig.line->setLogicalNumber(2, nullptr);
    QCOMPARE(rig.line->getLogicalNumber(), 3);
    QCOMPARE(config->getDetectionLine(3), rig.line);
    QCOMPARE(config->getDetectionLine(1), nullptr);
    QCOMPARE(rig.line->getComponentName(), QStringLiteral("Line003"));
}

void TestDLPort::lineNumberIsNotTheIndexNumber()
{
    Rig rig;
    // The logical number can be far from the port's place in the module: 17 here, while the module
    // still indexes the port as 1.
    rig.line->setLogicalNumber(17, nullptr);
    QCOMPARE(rig.line->getLogicalNumber(), 17);
    // The module keeps the line under its index number.
    QCOMPARE(rig.module->getPortNum(DLPort::SYMBOL, rig.line), 1);
    QCOMPARE(rig.module->getLine(1), rig.line);
    QCOMPARE(rig.module->getLine(17), nullptr);
    // A line leaving the module leaves no index entry behind.
    rig.module->uninstallSubcomponent_Task(rig.line, false, false);
    QCOMPARE(rig.module->getLine(1), nullptr);
    QCOMPARE(rig.module->countPorts(DLPort::SYMBOL), 1);
}

void TestDLPort::wiredComponentsAreWeakAndUnique()
{
    Rig rig;
    AbstractComponent* element = addElement(rig.line, DETECTOR, QStringLiteral("E1"));
    // addWiredComponent returns false for an entry already in the list and for null, so the wired
    // list holds no duplicates and no null.
    QVERIFY(rig.line->addWiredComponent(element));
    QVERIFY(!rig.line->addWiredComponent(element));
    QVERIFY(!rig.line->addWiredComponent(nullptr));
    QCOMPARE(rig.line->getWiredComponents(), QVector<AbstractComponent*>{element});
    // Removing the element from the line's tables also removes it from the wired list, so the list
    // never points at a removed element.
    rig.line->removeFromSubcomponentAndConfigurationTables(element, false);
    QVERIFY(rig.line->getWiredComponents().isEmpty());
}

void TestDLPort::wiredReferencesFromDocument_data()
{
    QTest::addColumn<QString>("segment");
    QTest::addColumn<int>("wired");
    // Only an element that is a child of this line may be wired: an element of P2, the port's own
    // id and an unknown id are each ignored.
    QTest::newRow("own element") << QStringLiteral("P1.E1") << 1;
    QTest::newRow("element of another line") << QStringLiteral("P2.E9") << 0;
    QTest::newRow("the line itself") << QStringLiteral("P1") << 0;
    QTest::newRow("unknown id") << QStringLiteral("P1.X") << 0;
}

void TestDLPort::wiredReferencesFromDocument()
{
    QFETCH(QString, segment);
    QFETCH(int, wired);
    Rig rig;
    addElement(rig.line, DETECTOR, QStringLiteral("E1"));
    addElement(rig.second, DETECTOR, QStringLiteral("E9"));
    // The id is built from the module id, so the "P1" or "P2" prefix picks which line the
    // reference points into.
    const QString id = rig.module->getKorvanId() + QLatin1Char('.') + segment;
    QJsonObject obj;
    obj.insert(DLPort::JSON_WIRED_COMPS, QJsonArray{QJsonObject{{DLPort::JSON_KV_ID, id}}});
    obj.insert(DLPort::JSON_LOGICAL_NUMBER, 1);
    // A 2.0 document hands the list over from the line's reader and from the port's reader.
    Hardware::DeserializationHelper helper(rig.system.data());
    rig.line->parseFromJson(obj, Version(2, 0), &helper);
    int handed = 0;
    for (const Hardware::DeserializationHelper::DeserHelpField& record : helper.records()) {
        if (record.field == Hardware::FieldWiredComponents) {
            ++handed;
            rig.line->resolveDeferredField(record.field, record.value, *rig.system->getSystemConfig());
        }
    }
    // The same list is handed over twice, yet the own-element row still ends with one wired entry,
    // because a second add of the same element is refused.
    QCOMPARE(handed, 2);
    QCOMPARE(rig.line->getWiredComponents().size(), wired);
}

void TestDLPort::binaryRecordRoundTrip()
{
    Rig rig;
    AbstractComponent* element = addElement(rig.line, DETECTOR, QStringLiteral("E1"));
    rig.line->addWiredComponent(element);
    // A distinct identifier value is written so that reading it back proves the reader took it
    // from the stream and not from a default.
    rig.line->setQtHalmarId(41);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        rig.line->serialize(out);
    }
    // The helper is created before deserialize, so the wired references read from the stream are
    // left in it as ids instead of being resolved.
    const QSharedPointer<Hardware::DeserializationHelper> helper =
        Hardware::ProjectHelper::instance()->createDeserializationHelper(rig.system.data());
    // P3 is given logical number 3, so reading back 1 shows the number was taken from the record.
    DLPort* read = rig.addLine(QStringLiteral("P3"), DLPort::LOOP, DLPort::PROTOCOL_9900, 3);
    QDataStream in(bytes);
    read->deserialize(in, Version(2, 0));
    // Status Ok together with atEnd means the reader consumed exactly what the writer produced; an
    // extra or missing field would fail one of the two.
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(read->getQtHalmarId(), 41);
    QCOMPARE(read->getLogicalNumber(), 1);
    QStringList wiredIds;
    for (const Hardware::DeserializationHelper::DeserHelpField& record : helper->records()) {
        if (record.field == Hardware::FieldWiredComponents) {
            wiredIds.append(record.value.toString());
        }
    }
    // The wired list goes into the record as the element's id, not as a pointer.
    QCOMPARE(wiredIds, QStringList{element->getKorvanId()});
}

void TestDLPort::copyKeepsFlagAndRelinksWired()
{
    Rig rig;
    AbstractComponent* element = addElement(rig.line, DETECTOR, QStringLiteral("E1"));
    rig.line->addWiredComponent(element);
    rig.line->setAutoUpdLogicalNum(true);
    QSharedPointer<AbstractComponent> system;
    // createMemento writes the copied root into system, and the second step is given the original
    // system; only after both steps does the copied line's wired list point into the copy.
    static_cast<FireAlarmSystem*>(rig.system->createMemento(&system, nullptr, nullptr))
        ->createMementoSecondStep(*rig.system, nullptr);
    auto* line = dynamic_cast<DLPort*>(system->getSubcomponent(rig.line->getKorvanId()));
    QVERIFY(line && line != rig.line);
    QVERIFY(line->getAutoUpdLogicalNum());
    const QVector<AbstractComponent*> wired = line->getWiredComponents();
    QCOMPARE(wired.size(), 1);
    // The copied wired entry must be a new object with the same id whose parent is the copied
    // line, while the original line keeps its own element.
    QVERIFY(wired.first() != element);
    QCOMPARE(wired.first()->getKorvanId(), element->getKorvanId());
    QCOMPARE(wired.first()->getParentComponent(), line);
    QCOMPARE(rig.line->getWiredComponents(), QVector<AbstractComponent*>{element});
}

void TestDLPort::loopTypeChange_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("elements");
    QTest::addColumn<bool>("withBranch");
    QTest::addColumn<ExecutionStatus::Status>("expected");
    QTest::addColumn<QString>("note");
    QTest::newRow("loop to open line")
        << int(DLPort::LOOP) << int(DLPort::OPEN_LINE) << 3 << false << ExecutionStatus::NoError << QString();
    QTest::newRow("loop with a branch to open line")
        << int(DLPort::LOOP) << int(DLPort::OPEN_LINE) << 3 << true
        << ExecutionStatus::DetectionLineContainsBranch << QStringLiteral("Remove all branches first !");
    QTest::newRow("loop of 65 to open line")
        << int(DLPort::LOOP) << int(DLPort::OPEN_LINE) << 65 << false
        << ExecutionStatus::LineElementsInBranchExceeded << QStringLiteral("max. line elements: 64");
    QTest::newRow("open line to loop")
        << int(DLPort::OPEN_LINE) << int(DLPort::LOOP) << 3 << false << ExecutionStatus::NoError << QString();
}

void TestDLPort::loopTypeChange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, elements);
    QFETCH(bool, withBranch);
    QFETCH(ExecutionStatus::Status, expected);
    QFETCH(QString, note);
    Rig rig(SYSTEM_9900, from);
    // Elements on a loop carry LOOP_FLAG and elements on an open line carry BRANCH_FLAG
    // (openLineWarning shows the latter), so the flags are set by hand here because addElements
    // does not place.
    const AbstractComponent::Location flag = from == DLPort::LOOP ? DLPort::LOOP_FLAG : DLPort::BRANCH_FLAG;
    const QVector<AbstractComponent*> added = addElements(rig.line, elements);
    for (AbstractComponent* element : added) {
        element->setPositionParam(flag, true);
    }
    if (withBranch) {
        // The last element is turned into a branch by dropping LOOP_FLAG before setting
        // BRANCH_FLAG, so it carries only one of the two flags.
        added.last()->removePositionParam(DLPort::LOOP_FLAG);
        added.last()->setPositionParam(DLPort::BRANCH_FLAG, true);
    }
    const QString before = Fixture::dumpTree(*rig.line);
    // componentModeIsAvailable does more than check: on success the flags are already swapped when
    // it returns, and on refusal the tree must be unchanged, which the comparison against before
    // proves.
    const ExecutionStatus status = rig.line->componentModeIsAvailable(DLPort::LOOP_TYPE_MODE, to, QVariant());
    QCOMPARE(status.getStatus(), expected);
    QCOMPARE(status.getNote(), note);
    if (!status.isSuccess()) {
        QCOMPARE(Fixture::dumpTree(*rig.line), before);
        return;
    }
    // After the change every element must carry the flag of the new loop type and must no longer
    // carry the other flag.
    const AbstractComponent::Location kept = to == DLPort::LOOP ? DLPort::LOOP_FLAG : DLPort::BRANCH_FLAG;
    for (const AbstractComponent* element : added) {
        QVERIFY(element->getPositionParam(kept).toBool());
        QVERIFY(
            !element->hasPositionParam(kept == DLPort::LOOP_FLAG ? DLPort::BRANCH_FLAG : DLPort::LOOP_FLAG));
    }
}

void TestDLPort::protocolChangeListsRefusedElements()
{
    Rig rig;
    // E1 works on both protocols, while E2 and E3 are limited to 9900, so only the last two block
    // the switch to 7700.
    const QVector<AbstractComponent*> elements{addElement(rig.line, DETECTOR, QStringLiteral("E1")),
                                               addElement(rig.line, DETECTOR_9900, QStringLiteral("E2")),
                                               addElement(rig.line, DETECTOR_9900, QStringLiteral("E3"))};
    for (int i = 0; i < elements.size(); ++i) {
        // Logical numbers and positions are set by hand, since plain children get neither, and the
        // note names elements through the line.
        elements.at(i)->setLogicalNumber(i + 1, nullptr);
        elements.at(i)->setPositionParam(DLPort::POSITION, i + 1);
    }
    const ExecutionStatus status =
        rig.line->componentModeIsAvailable(DLPort::PROTOCOL_MODE, DLPort::PROTOCOL_7700, QVariant());
    QCOMPARE(status.getStatus(), ExecutionStatus::BadProtocol);
    // The note lists every refused element, comma-separated in element order, each with its symbol
    // text.
    QCOMPARE(status.getNote(), QStringLiteral("L1/E2 (DOR-9052), L1/E3 (DOR-9052)"));
    // Asking for 9900, the line's protocol already, succeeds with the same elements.
    QVERIFY(rig.line->componentModeIsAvailable(DLPort::PROTOCOL_MODE, DLPort::PROTOCOL_9900, QVariant())
                .isSuccess());
}

// ---- placement tests ----

namespace {

// The line as a text: the tree, each element's links and the wired components.
QString lineDump(const DLPort* line)
{
    // The tree dump is extended with each element's own text and the wired ids, so a refusal that
    // changed any link or the wired list changes the text as well.
    QString text = Fixture::dumpTree(*line);
    for (const AbstractComponent* element : line->getSubcomponents(176, Hardware::SubcompSearch(0))) {
        text += element->toString() + QLatin1Char('\n');
    }
    for (const AbstractComponent* wired : line->getWiredComponents()) {
        text += QStringLiteral("wired ") + wired->getKorvanId() + QLatin1Char('\n');
    }
    return text;
}

// A position asking for a place after previous (an id; empty: none), before next, as a branch.
ComponentsData::ComponentPosition placeAfter(const QString& previous, const QString& next = QString(),
                                             bool branch = false)
{
    // Parameters are inserted only when given, so an empty previous asks for no place at all,
    // which the port treats as appending at the end of the loop.
    ComponentsData::ComponentPosition position;
    if (!previous.isEmpty()) {
        position.insertParam(DLPort::PREVIOUS_ID, previous);
    }
    if (!next.isEmpty()) {
        position.insertParam(DLPort::NEXT_ID, next);
    }
    if (branch) {
        position.insertParam(DLPort::BRANCH_FLAG, true);
    }
    return position;
}

// Makes an element of symbol under line (line id + "." + segment) and places it at position.
ExecutionStatus place(DLPort* line, const QString& segment, const ComponentsData::ComponentPosition& position,
                      Symbol symbol = DETECTOR)
{
    // The element joins the line as a child first and is placed afterwards; a non-LineElement
    // yields InternalError, so the caller's isSuccess check fails instead of placing nothing.
    auto* element = dynamic_cast<LineElement*>(addElement(line, symbol, segment));
    if (!element) {
        return ExecutionStatus(ExecutionStatus::InternalError);
    }
    return line->addSubcomponentToDetectionLinePort(1, element, position, false, false, true);
}

// The short ids (last segment) of the elements by position.
QStringList byPosition(const DLPort* line)
{
    QStringList ids;
    // Elements come back sorted by position with the branch elements placed in between: a branch
    // at A gives A, N, B, C.
    for (const LineElement* element : line->getLineElementsSortedByPos(false)) {
        ids.append(element->getKorvanId().section(QLatin1Char('.'), -1));
    }
    return ids;
}

QString idOf(const DLPort* line, const QString& segment)
{
    // "port" maps to the line's own id, so a data row can name the port as the previous element,
    // as "insert before the first" does.
    return segment == QLatin1String("port") ? line->getKorvanId()
                                            : line->getKorvanId() + QLatin1Char('.') + segment;
}

LineElement* elementOf(const DLPort* line, const QString& segment)
{
    return dynamic_cast<LineElement*>(line->getSubcomponent(idOf(line, segment)));
}

// A loop line holding A, B, C on its main chain.
void placeABC(DLPort* line)
{
    // Each element is appended with no place, which gives port to A to B to C with positions and
    // logical numbers 1, 2, 3 (the renumbering slots rely on B=2 and C=3).
    for (const QString& segment : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        place(line, segment, placeAfter(QString()));
    }
}

} // namespace

void TestDLPort::firstElementOnEmptyLoop()
{
    Rig rig;
    // On an empty loop the first element gets LOOP_FLAG, becomes the port's only wired component,
    // links west to the port and takes number 1, position 1, and is the loop's last element; the
    // status carries the placed element.
    const ExecutionStatus status = place(rig.line, QStringLiteral("A"), placeAfter(QString()));
    QVERIFY(status.isSuccess());
    LineElement* element = elementOf(rig.line, QStringLiteral("A"));
    QCOMPARE(status.getComponent(), element);
    QVERIFY(element->getPositionParam(DLPort::LOOP_FLAG).toBool());
    QVERIFY(!element->hasPositionParam(DLPort::BRANCH_FLAG));
    QCOMPARE(rig.line->getWiredComponents(), QVector<AbstractComponent*>{element});
    QCOMPARE(element->getWestComponent(), rig.line);
    QCOMPARE(element->getLogicalNumber(), 1);
    QCOMPARE(element->getPositionParam(DLPort::POSITION).toInt(), 1);
    QCOMPARE(rig.line->getLastLineElement(DLPort::LOOP), element);
}

void TestDLPort::placing_data()
{
    QTest::addColumn<bool>("branchAtA");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("branch");
    QTest::addColumn<ExecutionStatus::Status>("expected");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("flag");
    const QStringList abc{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // Appending with no place and appending after C give the same order.
    QTest::newRow("append without a place")
        << false << QString() << QString() << false << ExecutionStatus::NoError
        << abc + QStringList{QStringLiteral("N")} << int(DLPort::LOOP_FLAG);
    QTest::newRow("append after the last")
        << false << QStringLiteral("C") << QString() << false << ExecutionStatus::NoError
        << abc + QStringList{QStringLiteral("N")} << int(DLPort::LOOP_FLAG);
    QTest::newRow("insert after A") << false << QStringLiteral("A") << QString() << false
                                    << ExecutionStatus::NoError
                                    << QStringList{QStringLiteral("A"), QStringLiteral("N"),
                                                   QStringLiteral("B"), QStringLiteral("C")}
                                    << int(DLPort::LOOP_FLAG);
    QTest::newRow("insert before the first")
        << false << QStringLiteral("port") << QStringLiteral("A") << false << ExecutionStatus::NoError
        << QStringList{QStringLiteral("N")} + abc << int(DLPort::LOOP_FLAG);
    // A branch asked for at A gets BRANCH_FLAG and sorts right after A, while a branch asked for
    // at C just continues the loop with LOOP_FLAG.
    QTest::newRow("branch at A") << false << QStringLiteral("A") << QString() << true
                                 << ExecutionStatus::NoError
                                 << QStringList{QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("B"),
                                                QStringLiteral("C")}
                                 << int(DLPort::BRANCH_FLAG);
    QTest::newRow("branch at the last continues the loop")
        << false << QStringLiteral("C") << QString() << true << ExecutionStatus::NoError
        << abc + QStringList{QStringLiteral("N")} << int(DLPort::LOOP_FLAG);
    // A already carries branch Y in this row, so a second branch at A is refused.
    QTest::newRow("second branch at A") << true << QStringLiteral("A") << QString() << true
                                        << ExecutionStatus::WrongLocationSecondBranch << QStringList() << 0;
    // Naming only the port as previous is refused once the line has elements; an insert before the
    // first element must also name A as next.
    QTest::newRow("after the port while it has elements")
        << false << QStringLiteral("port") << QString() << false << ExecutionStatus::WrongLocation
        << QStringList() << 0;
    // Next must directly follow previous: C comes after B, not A, and X does not exist. Refused
    // rows carry no order and a flag of 0, because the slot returns before using them.
    QTest::newRow("next that does not follow previous")
        << false << QStringLiteral("A") << QStringLiteral("C") << false << ExecutionStatus::WrongLocation
        << QStringList() << 0;
    QTest::newRow("next of another line") << false << QStringLiteral("A") << QStringLiteral("X") << false
                                          << ExecutionStatus::WrongLocation << QStringList() << 0;
}

void TestDLPort::placing()
{
    QFETCH(bool, branchAtA);
    QFETCH(QString, previous);
    QFETCH(QString, next);
    QFETCH(bool, branch);
    QFETCH(ExecutionStatus::Status, expected);
    QFETCH(QStringList, order);
    QFETCH(int, flag);
    Rig rig;
    placeABC(rig.line);
    if (branchAtA) {
        QVERIFY(place(rig.line, QStringLiteral("Y"),
                      placeAfter(idOf(rig.line, QStringLiteral("A")), QString(), true))
                    .isSuccess());
    }
    // N is made before the dump, so the dump already holds the unplaced child and the comparison
    // checks only what the placement changed.
    auto* element = dynamic_cast<LineElement*>(addElement(rig.line, DETECTOR, QStringLiteral("N")));
    QVERIFY(element);
    const QString before = lineDump(rig.line);
    const ExecutionStatus status = rig.line->addSubcomponentToDetectionLinePort(
        1, element,
        placeAfter(previous.isEmpty() ? QString() : idOf(rig.line, previous),
                   next.isEmpty() ? QString() : idOf(rig.line, next), branch),
        false, false, true);
    QCOMPARE(status.getStatus(), expected);
    if (!status.isSuccess()) {
        // A refusal leaves the line as it was.
        QCOMPARE(lineDump(rig.line), before);
        return;
    }
    QCOMPARE(byPosition(rig.line), order);
    QVERIFY(element->getPositionParam(flag).toBool());
    AbstractComponent* west = element->getWestComponent();
    QVERIFY(west);
    // Links must agree both ways: an element hanging from the port must be its only wired entry,
    // otherwise its west element must list it as east, and every east element must point back west
    // to it.
    if (west == rig.line) {
        QCOMPARE(rig.line->getWiredComponents(), QVector<AbstractComponent*>{element});
    } else {
        QVERIFY(dynamic_cast<LineElement*>(west)->getEastComponents(DLPort::ALL_EAST).contains(element));
    }
    for (AbstractComponent* east : element->getEastComponents(DLPort::ALL_EAST)) {
        QCOMPARE(dynamic_cast<LineElement*>(east)->getWestComponent(), element);
    }
}

void TestDLPort::branchLimits_data()
{
    QTest::addColumn<int>("onBranch");
    QTest::addColumn<Symbol>("branchSymbol");
    QTest::addColumn<Symbol>("added");
    QTest::addColumn<ExecutionStatus::Status>("expected");
    QTest::addColumn<QString>("note");
    // 31 existing plus the new one is 32 and passes, while 32 plus one is refused; call points
    // follow the same rule with 10.
    const int maxBranch = 32;     // the catalogue's elements per branch of a loop
    const int maxCallPoints = 10; // and call points per branch
    QTest::newRow("last element of a branch")
        << maxBranch - 1 << DETECTOR << DETECTOR << ExecutionStatus::NoError << QString();
    QTest::newRow("element beyond the branch maximum")
        << maxBranch << DETECTOR << DETECTOR << ExecutionStatus::LineElementsInBranchExceeded
        << QStringLiteral("max.:%1").arg(maxBranch);
    // A branch keeps to one kind: a detector on a call-point branch and the reverse are both
    // refused with "invalid type".
    QTest::newRow("detector on a call point branch")
        << 1 << CALL_POINT << DETECTOR << ExecutionStatus::CannotBeAdded << QStringLiteral("invalid type");
    QTest::newRow("call point on a detector branch")
        << 1 << DETECTOR << CALL_POINT << ExecutionStatus::CannotBeAdded << QStringLiteral("invalid type");
    QTest::newRow("last call point of a branch")
        << maxCallPoints - 1 << CALL_POINT << CALL_POINT << ExecutionStatus::NoError << QString();
    QTest::newRow("call point beyond the maximum")
        << maxCallPoints << CALL_POINT << CALL_POINT << ExecutionStatus::BEXsInBranchExceeded
        << QStringLiteral("max MCP's:%1").arg(maxCallPoints);
    // This type is refused on any branch, and the note names it through the database's symbol
    // text.
    QTest::newRow("type never on a branch")
        << 1 << DETECTOR << Symbol(16336) << ExecutionStatus::CannotBeAdded
        << QStringLiteral("Unable to add %1 to branch").arg(ComponentType(176, 16336).getSymbolText());
}

void TestDLPort::branchLimits()
{
    QFETCH(int, onBranch);
    QFETCH(Symbol, branchSymbol);
    QFETCH(Symbol, added);
    QFETCH(ExecutionStatus::Status, expected);
    QFETCH(QString, note);
    Rig rig;
    placeABC(rig.line);
    // The branch is built as a chain hanging from A: Y0 is a branch after A, and each further Yi
    // follows the one before it.
    QString previous = idOf(rig.line, QStringLiteral("A"));
    for (int i = 0; i < onBranch; ++i) {
        const QString segment = QStringLiteral("Y%1").arg(i);
        QVERIFY(place(rig.line, segment, placeAfter(previous, QString(), true), branchSymbol).isSuccess());
        previous = idOf(rig.line, segment);
    }
    auto* element = dynamic_cast<LineElement*>(addElement(rig.line, added, QStringLiteral("N")));
    const QString before = lineDump(rig.line);
    // Appended to the end of the branch: it joins the branch and counts against its limits.
    const ExecutionStatus status =
        rig.line->addSubcomponentToDetectionLinePort(1, element, placeAfter(previous), false, false, true);
    QCOMPARE(status.getStatus(), expected);
    QCOMPARE(status.getNote(), note);
    if (!status.isSuccess()) {
        QCOMPARE(lineDump(rig.line), before);
    } else {
        // An element appended to the end of a branch joins the branch rather than the loop.
        QVERIFY(element->getPositionParam(DLPort::BRANCH_FLAG).toBool());
    }
}

void TestDLPort::freeNumbersStartAfterTheLast()
{
    Rig rig;
    placeABC(rig.line);
    // The numbers in use are now 1, 2 and 5.
    elementOf(rig.line, QStringLiteral("C"))->setLogicalNumber(5, nullptr);
    const QVector<int> free = rig.line->getFreeLeLogicalNumbers(nullptr);
    const int max = DLPort::getMaxLineElements(SYSTEM_9900, rig.line->getComponentType(), DLPort::LOOP);
    // The free list holds every unused number up to the loop maximum, 127 - 3 = 124. It starts
    // after the highest number in use (6, 7, 8, ...) and ends with the gaps below it (3, 4).
    QCOMPARE(free.size(), max - 3);
    QCOMPARE(free.mid(0, 3), (QVector<int>{6, 7, 8}));
    QCOMPARE(free.mid(free.size() - 2), (QVector<int>{3, 4}));
    QVERIFY(place(rig.line, QStringLiteral("N"), placeAfter(QString())).isSuccess());
    // A new element takes the head of the free list, 6, not the lowest gap, 3.
    QCOMPARE(elementOf(rig.line, QStringLiteral("N"))->getLogicalNumber(), 6);
}

void TestDLPort::renumberingWithTooFewFreeNumbers()
{
    Rig rig;
    placeABC(rig.line);
    QVector<int> free{7};
    // The free list is consumed in place: the first element by position, A, takes 7, and the list
    // is left empty.
    rig.line->updateElementsPositions(true, false, &free);
    QVERIFY(free.isEmpty());
    QCOMPARE(elementOf(rig.line, QStringLiteral("A"))->getLogicalNumber(), 7);
    // Without numbers left the others keep theirs.
    QCOMPARE(elementOf(rig.line, QStringLiteral("B"))->getLogicalNumber(), 2);
    QCOMPARE(elementOf(rig.line, QStringLiteral("C"))->getLogicalNumber(), 3);
}

void TestDLPort::autoUpdateRenumbersByPosition()
{
    Rig rig;
    // The flag is set before placing, so every placement renumbers by position.
    rig.line->setAutoUpdLogicalNum(true);
    placeABC(rig.line);
    QVERIFY(
        place(rig.line, QStringLiteral("N"), placeAfter(idOf(rig.line, QStringLiteral("A")))).isSuccess());
    // Inserting N after A makes the numbers follow position: A=1, N=2, B=3, C=4.
    QCOMPARE(elementOf(rig.line, QStringLiteral("N"))->getLogicalNumber(), 2);
    QCOMPARE(elementOf(rig.line, QStringLiteral("C"))->getLogicalNumber(), 4);
}

void TestDLPort::removing_data()
{
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("order");
    // Q is a branch from B. Removing B leaves A, Q, C; removing A leaves B, Q, C; removing Q
    // leaves A, B, C.
    QTest::newRow("middle element") << QStringLiteral("B")
                                    << QStringList{QStringLiteral("A"), QStringLiteral("Q"),
                                                   QStringLiteral("C")};
    QTest::newRow("first element") << QStringLiteral("A")
                                   << QStringList{QStringLiteral("B"), QStringLiteral("Q"),
                                                  QStringLiteral("C")};
    QTest::newRow("branch element") << QStringLiteral("Q")
                                    << QStringList{QStringLiteral("A"), QStringLiteral("B"),
                                                   QStringLiteral("C")};
}

void TestDLPort::removing()
{
    QFETCH(QString, removed);
    QFETCH(QStringList, order);
    Rig rig;
    placeABC(rig.line);
    QVERIFY(
        place(rig.line, QStringLiteral("Q"), placeAfter(idOf(rig.line, QStringLiteral("B")), QString(), true))
            .isSuccess());
    AbstractComponent* element = elementOf(rig.line, removed);
    QVERIFY(rig.line->subcomponentCanBeDeleted(element));
    rig.line->uninstallSubcomponent_Task(element, false, false);
    QCOMPARE(byPosition(rig.line), order);
    // Both counts are 3, so every element left is still reached through the links from the port.
    QCOMPARE(rig.line->getNumberOfWiredLineElements(), 3);
    QCOMPARE(rig.line->countLineElements(), 3);
}

void TestDLPort::removingNextToTwoBranchesIsRefused()
{
    // W -> X -> Z on the loop, W with branch Y, X with branch Q: W cannot take over Q.
    Rig rig;
    for (const QString& segment : {QStringLiteral("W"), QStringLiteral("X"), QStringLiteral("Z")}) {
        place(rig.line, segment, placeAfter(QString()));
    }
    place(rig.line, QStringLiteral("Y"), placeAfter(idOf(rig.line, QStringLiteral("W")), QString(), true));
    place(rig.line, QStringLiteral("Q"), placeAfter(idOf(rig.line, QStringLiteral("X")), QString(), true));
    const QString before = lineDump(rig.line);
    LineElement* x = elementOf(rig.line, QStringLiteral("X"));
    // checkDeleteLineElement refuses with a note, subcomponentCanBeDeleted agrees, and neither
    // changes the line.
    const ExecutionStatus status = rig.line->checkDeleteLineElement(x);
    QCOMPARE(status.getStatus(), ExecutionStatus::UnableToDelete);
    QVERIFY(!status.getNote().isEmpty());
    QVERIFY(!rig.line->subcomponentCanBeDeleted(x));
    QCOMPARE(lineDump(rig.line), before);
}

void TestDLPort::cyclicLinksEndEveryWalk()
{
    Rig rig;
    placeABC(rig.line);
    LineElement* a = elementOf(rig.line, QStringLiteral("A"));
    LineElement* c = elementOf(rig.line, QStringLiteral("C"));
    // A damaged project: C leads back to A.
    QVERIFY(c->addEastComponent(a));
    // Each walk logs once, so an expected message is set before every call.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("links back to")));
    QCOMPARE(rig.line->getLastLineElement(DLPort::LOOP), c);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("links back to")));
    QCOMPARE(rig.line->getLineElementsOnLoop().size(), 3);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("link back to")));
    // The repair makes one change: it drops C's east link and leaves A reached from the port, so a
    // later append goes after C.
    QCOMPARE(rig.line->repairDetectionLine(), 1);
    QVERIFY(c->getEastComponents(DLPort::ALL_EAST).isEmpty());
    QCOMPARE(a->getWestComponent(), rig.line);
    QVERIFY(place(rig.line, QStringLiteral("N"), placeAfter(QString())).isSuccess());
    QCOMPARE(byPosition(rig.line), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                                QStringLiteral("N")}));
}

void TestDLPort::repairDetectionLine_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("changes");
    // Links to the element itself are refused when they are made, so they never reach the line.
    QTest::newRow("intact line") << QString() << 0;
    // Each row damages one link of the A, B, C chain and expects its own count of repairs; a west
    // link to an element of the other line is expected to count 2.
    QTest::newRow("west link missing") << QStringLiteral("B west none") << 1;
    QTest::newRow("west link skips an element") << QStringLiteral("C west A") << 1;
    QTest::newRow("west link to another line") << QStringLiteral("B west other") << 2;
    QTest::newRow("east link to another line") << QStringLiteral("C east other") << 1;
    QTest::newRow("wired element of another line") << QStringLiteral("wired other") << 1;
}

void TestDLPort::repairDetectionLine()
{
    QFETCH(QString, damage);
    QFETCH(int, changes);
    Rig rig;
    placeABC(rig.line);
    QVERIFY(place(rig.second, QStringLiteral("O"), placeAfter(QString())).isSuccess());
    LineElement* other = elementOf(rig.second, QStringLiteral("O"));
    LineElement* a = elementOf(rig.line, QStringLiteral("A"));
    LineElement* b = elementOf(rig.line, QStringLiteral("B"));
    LineElement* c = elementOf(rig.line, QStringLiteral("C"));
    const QHash<QString, LineElement*> named{{QStringLiteral("A"), a},
                                             {QStringLiteral("B"), b},
                                             {QStringLiteral("C"), c},
                                             {QStringLiteral("other"), other}};
    const QStringList words = damage.split(QLatin1Char(' '));
    // The damage text has the form "<name> west|east <target>". "none" is not in the table, so
    // QHash::value gives nullptr and the west link is cleared. "wired other" wires O from P2 into
    // P1.
    if (words.value(0) == QLatin1String("wired")) {
        rig.line->addWiredComponent(other);
    } else if (words.value(1) == QLatin1String("west")) {
        named.value(words.value(0))->setWestComponent(named.value(words.value(2)));
    } else if (words.value(1) == QLatin1String("east")) {
        QVERIFY(named.value(words.value(0))->addEastComponent(named.value(words.value(2))));
    }

    // Whatever the damage, the repaired line must again be the chain port, A, B, C with matching
    // west and east links and A as its only wired entry.
    QCOMPARE(rig.line->repairDetectionLine(), changes);
    QCOMPARE(rig.line->getWiredComponents(), QVector<AbstractComponent*>{a});
    QCOMPARE(a->getWestComponent(), rig.line);
    QCOMPARE(b->getWestComponent(), a);
    QCOMPARE(c->getWestComponent(), b);
    QCOMPARE(a->getEastComponents(DLPort::ALL_EAST), QVector<AbstractComponent*>{b});
    QCOMPARE(b->getEastComponents(DLPort::ALL_EAST), QVector<AbstractComponent*>{c});
    QVERIFY(c->getEastComponents(DLPort::ALL_EAST).isEmpty());
    QCOMPARE(byPosition(rig.line),
             (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // The other line keeps its element.
    QCOMPARE(other->getWestComponent(), rig.second);
}

void TestDLPort::settleLinksAfterLoad_data()
{
    // The damage: "X east Y" adds an east link, "X west Y" sets a west link, "unwired" leaves the port
    // leading nowhere. The east links expected after, as "X>Y" pairs, and the east links the warnings name
    // as closing a cycle.
    QTest::addColumn<QStringList>("damage");
    QTest::addColumn<QStringList>("east");
    QTest::addColumn<QStringList>("dropped");
    QTest::newRow("intact line") << QStringList() << QStringList{"A>B", "B>C"} << QStringList();
    QTest::newRow("C east A") << QStringList{"C east A"} << QStringList{"A>B", "B>C"} << QStringList{"C>A"};
    QTest::newRow("C east B") << QStringList{"C east B"} << QStringList{"A>B", "B>C"} << QStringList{"C>B"};
    QTest::newRow("C east A, A west C")
        << QStringList{"C east A", "A west C"} << QStringList{"A>B", "B>C"} << QStringList{"C>A"};
    QTest::newRow("C east A, A west C, unwired")
        << QStringList{"C east A", "A west C", "unwired"} << QStringList{"A>B", "B>C"} << QStringList{"C>A"};
}

// The damage is applied in row order, so "A west C" comes after C's east link to A.
void TestDLPort::settleLinksAfterLoad()
{
    QFETCH(QStringList, damage);
    QFETCH(QStringList, east);
    QFETCH(QStringList, dropped);
    Rig rig;
    placeABC(rig.line);
    for (const QString& step : damage) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words.value(0) == QLatin1String("unwired")) {
            rig.line->clearWiredComponents();
        } else if (words.value(1) == QLatin1String("east")) {
            QVERIFY(
                elementOf(rig.line, words.value(0))->addEastComponent(elementOf(rig.line, words.value(2))));
        } else {
            elementOf(rig.line, words.value(0))->setWestComponent(elementOf(rig.line, words.value(2)));
        }
    }
    // Every dropped link must log its warning with both full ids; an unexpected or missing warning
    // fails the slot.
    for (const QString& link : dropped) {
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("The east link of line element %1 to %2 "
                                                       "closes a cycle and is dropped")
                                            .arg(idOf(rig.line, link.section(QLatin1Char('>'), 0, 0)),
                                                 idOf(rig.line, link.section(QLatin1Char('>'), 1)))));
    }
    const bool wired = !damage.contains(QStringLiteral("unwired"));
    // settleLinksAfterLoad returns a count of changes, which is above zero exactly when some
    // damage was applied.
    QCOMPARE(rig.line->settleLinksAfterLoad() > 0, !damage.isEmpty());
    QStringList links;
    for (const QString& segment : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        for (const AbstractComponent* next :
             elementOf(rig.line, segment)->getEastComponents(DLPort::ALL_EAST)) {
            links.append(segment + QLatin1Char('>') + next->getKorvanId().section(QLatin1Char('.'), -1));
        }
    }
    // Only A>B and B>C may be left, and the link closing a cycle is gone even when the port leads
    // nowhere.
    QCOMPARE(links, east);
    // West links and positions are checked only while the port still leads to A; the "unwired" row
    // leaves them unchecked.
    if (wired) {
        // The line the port leads into is whole again: every element has the west link it is reached from.
        QCOMPARE(elementOf(rig.line, QStringLiteral("A"))->getWestComponent(), rig.line);
        QCOMPARE(elementOf(rig.line, QStringLiteral("C"))->getWestComponent(),
                 elementOf(rig.line, QStringLiteral("B")));
        QCOMPARE(byPosition(rig.line),
                 (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    }
}

void TestDLPort::openLineWarning_data()
{
    QTest::addColumn<int>("elements");
    QTest::addColumn<int>("warning");
    // An open line of a 9900 system is warned about above 32 elements.
    QTest::newRow("32 elements") << 32 << 0;
    QTest::newRow("33 elements") << 33 << 32;
}

void TestDLPort::openLineWarning()
{
    QFETCH(int, elements);
    QFETCH(int, warning);
    Rig rig(SYSTEM_9900, DLPort::OPEN_LINE);
    for (int i = 0; i < elements; ++i) {
        QVERIFY(place(rig.line, QStringLiteral("E%1").arg(i), placeAfter(QString())).isSuccess());
    }
    QCOMPARE(rig.line->validateOpenElementsNumberWarning(), warning);
    const LineElement* last = elementOf(rig.line, QStringLiteral("E%1").arg(elements - 1));
    // An element appended to an open line carries BRANCH_FLAG, and its position equals the element
    // count.
    QVERIFY(last->getPositionParam(DLPort::BRANCH_FLAG).toBool());
    QCOMPARE(last->getPositionParam(DLPort::POSITION).toInt(), elements);
}

void TestDLPort::elementCountFollowsTheLine()
{
    Rig rig(K8800_64);
    placeABC(rig.line);
    // 64 - 3 placed = 61; removing B frees one place, 62, and the number still to add agrees.
    QCOMPARE(rig.line->getRemainingLEQuantity(), 61);
    rig.line->uninstallSubcomponent_Task(elementOf(rig.line, QStringLiteral("B")), false, false);
    QCOMPARE(rig.line->getRemainingLEQuantity(), 62);
    QCOMPARE(rig.line->getNumberOfLineElementsToAdd(), 62);
}

void TestDLPort::paramsInfo_data()
{
    QTest::addColumn<int>("loopType");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("elements");
    QTest::addColumn<bool>("withLimits");
    QTest::addColumn<QString>("info");
    // Detectors draw 4.5 mA in alarm; the default current setting allows 500 mA.
    QTest::newRow("empty loop") << int(DLPort::LOOP) << int(DLPort::PROTOCOL_9900) << 0 << false
                                << QStringLiteral("9900, loop, 0 elements");
    QTest::newRow("loop with limits") << int(DLPort::LOOP) << int(DLPort::PROTOCOL_9900) << 2 << true
                                      << QStringLiteral("9900, loop, 2/127 elements, 9/500 mA");
    QTest::newRow("open 7700 line with limits")
        << int(DLPort::OPEN_LINE) << int(DLPort::PROTOCOL_7700) << 1 << true
        << QStringLiteral("7700, open line, 1/64 elements, 4.5/500 mA");
}

void TestDLPort::paramsInfo()
{
    QFETCH(int, loopType);
    QFETCH(int, protocol);
    QFETCH(int, elements);
    QFETCH(bool, withLimits);
    QFETCH(QString, info);
    Rig rig(SYSTEM_9900, loopType, protocol);
    addElements(rig.line, elements);
    QCOMPARE(rig.line->getParamsInfo(withLimits), info);
}

void TestDLPort::lineParameterError_data()
{
    QTest::addColumn<int>("loopType");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("currentSetting");
    QTest::addColumn<bool>("error");
    // An error is reported for too many elements, for an element off the protocol, or for too much
    // current; 50 × 5 = 250 mA equals the limit and is no error.
    QTest::newRow("within every limit")
        << int(DLPort::LOOP) << int(DLPort::PROTOCOL_9900) << int(DETECTOR) << 3 << 0 << false;
    QTest::newRow("more elements than an open line holds")
        << int(DLPort::OPEN_LINE) << int(DLPort::PROTOCOL_9900) << int(DETECTOR) << 65 << 0 << true;
    QTest::newRow("as many as an open line holds")
        << int(DLPort::OPEN_LINE) << int(DLPort::PROTOCOL_9900) << int(DETECTOR) << 64 << 0 << false;
    QTest::newRow("element off the protocol")
        << int(DLPort::LOOP) << int(DLPort::PROTOCOL_7700) << int(DETECTOR_9900) << 1 << 0 << true;
    // 51 elements of 5 mA draw 255 mA.
    QTest::newRow("current above the setting") << int(DLPort::LOOP) << int(DLPort::PROTOCOL_9900)
                                               << int(DETECTOR_9900) << 51 << int(CURRENT_250_MA) << true;
    QTest::newRow("current within the setting") << int(DLPort::LOOP) << int(DLPort::PROTOCOL_9900)
                                                << int(DETECTOR_9900) << 50 << int(CURRENT_250_MA) << false;
}

void TestDLPort::lineParameterError()
{
    QFETCH(int, loopType);
    QFETCH(int, protocol);
    QFETCH(int, symbol);
    QFETCH(int, count);
    QFETCH(int, currentSetting);
    QFETCH(bool, error);
    Rig rig(SYSTEM_9900, loopType, protocol);
    // A setting of 0 keeps the default current mode; the mode is set before any element is added.
    if (currentSetting != 0) {
        rig.line->modifyComponentMode(DLPort::CURRENT_MODE, currentSetting, QVariant());
    }
    addElements(rig.line, count, Symbol(symbol));
    QCOMPARE(rig.line->hasLineParameterError(), error);
}

void TestDLPort::wzPortsFollowTheLine_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("changed");
    // An intact WZ mode needs no change, while a port with no mode or with an empty mode needs one
    // change.
    QTest::newRow("setting in use") << QString() << 0;
    QTest::newRow("no mode") << QStringLiteral("no mode") << 1;
    QTest::newRow("no main setting") << QStringLiteral("empty mode") << 1;
}

void TestDLPort::wzPortsFollowTheLine()
{
    QFETCH(QString, damage);
    QFETCH(int, changed);
    Rig rig;
    // A sounder whose variant brings a WZ output along.
    ExecutionStatus status;
    // The sounder is made through the factory so that its variant creates its WZ output port.
    auto* sounder = dynamic_cast<LineElement*>(
        Hardware::SystemFactory::addNewComponent(&status, ComponentType(176, 15874), rig.line));
    QVERIFY2(sounder, qPrintable(status.toString()));
    const auto ports = sounder->getWZPorts();
    QCOMPARE(ports.size(), 1);
    Hardware::IOPort* wz = ports.first();
    if (damage == QLatin1String("no mode")) {
        wz->setComponentMode({});
    } else if (damage == QLatin1String("empty mode")) {
        wz->setComponentMode(
            QSharedPointer<ComponentsData::ComponentMode>(new ComponentsData::ComponentMode()));
    }
    Hardware::LineElement::WzPortsInfo before;
    // getWZPortsInfo returns true only while every WZ port has a usable setting, so before the
    // repair it is false in the damaged rows.
    QCOMPARE(sounder->getWZPortsInfo(&before, DLPort::PROTOCOL_9900, true), changed == 0);

    // acceptSettingsWZPortsOnDLP returns the number of ports it changed. Afterwards the info is
    // complete with a documentation id, and a second call changes nothing.
    QCOMPARE(rig.line->acceptSettingsWZPortsOnDLP(), changed);
    Hardware::LineElement::WzPortsInfo after;
    QVERIFY(sounder->getWZPortsInfo(&after, DLPort::PROTOCOL_9900, true));
    QCOMPARE(after.keys(), QList<unsigned short>{ports.firstKey()});
    QVERIFY(after.value(ports.firstKey()).documentationId != 0);
    QCOMPARE(rig.line->acceptSettingsWZPortsOnDLP(), 0);
}

// Runs the slots under a core application with no GUI; the moc include supplies the meta-object
// for a QObject class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDLPort)
#include "tst_dlport.moc"
