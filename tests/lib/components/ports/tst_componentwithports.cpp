/*
 * Exercises the per-symbol port index of ComponentWithPorts, in which each owner maps a port
 * symbol to a map from index number to IOPort. The tests check that this index stays consistent
 * with the ports' logical numbers through assignPorts, insertPort, removePort, setLogicalNumber on
 * a port, uninstallSubcomponent_Task, copying, JSON and binary records, and the deferred load
 * fix-up driven by DeserializationHelper records. Each test builds its own tree through the
 * Fixture helpers, usually via makeModule, so no state carries over between test functions.
 * numbersOf reads back the keys of one symbol's map, so a single QCOMPARE can check a whole index.
 * Warnings that the code is expected to log are declared with QTest::ignoreMessage before the call
 * that emits them, because an expected message that never arrives fails the test.
 */
#include "fixture.h"

#include <components/ports/componentwithports.h>
#include <components/ports/ioport.h>
#include <components/records/deserializationhelper.h>
#include <components/system/systemconfig.h>

#include <QBuffer>
#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using Hardware::AbstractComponent;
using Hardware::ComponentWithPorts;
using Hardware::IOPort;
using Symbol = ComponentsData::ComponentType::Symbol;
using Part = ComponentsData::ComponentType::Part;

namespace {

// Symbol codes that the rows pass straight to the port and index calls; the names are what the
// tests use in place of the numbers.
constexpr Symbol LS = 4259;
constexpr Symbol PK = 4260;
constexpr Symbol SOUNDER = 4288;
constexpr Symbol WZ = 4269;

// A line element that counts the runs of its port-usage hook.
class CountingOwner : public ComponentWithPorts
{
public:
    // Built directly rather than through Fixture::addOwner, so the test holds the object and can
    // read runs after the port calls.
    CountingOwner(const QString& id, const ComponentsData::ComponentType& type)
        : ComponentWithPorts(Version(1, 0), id, type, nullptr)
    {
    }
    // The count shows how often number changes on this owner's ports reach the hook;
    // lineElementHookRuns expects exactly one run over a first number, the same number again and
    // NO_NUMBER.
    void setK9900PortsUsage() override { ++runs; }
    int runs = 0;
};

// The root shared pointer is kept alongside the raw pointers so that the tree they point into
// stays alive for the whole test.
struct Owned
{
    QSharedPointer<Fixture::Component> root;
    ComponentWithPorts* owner = nullptr;
    // Kept in creation order, so ports.at(i) is the port with segment P(i+1).
    QVector<IOPort*> ports;
};

// Root S1, node S1.N1, module S1.N1.M1 with count ports of symbol (P1 .. Pcount), not numbered.
Owned makeModule(int count, Symbol symbol = LS)
{
    Owned owned;
    owned.root = Fixture::makeRoot();
    AbstractComponent* node = Fixture::addChild(owned.root.data(), Fixture::NODE, QStringLiteral("N1"));
    // The module is made through addOwner so it can index ports, while the node above it is only a
    // plain child.
    owned.owner = Fixture::addOwner(node, Fixture::MODULE_QHE2, QStringLiteral("M1"));
    for (int i = 1; i <= count; ++i) {
        // Ports are only added here and left unnumbered; each test numbers them itself with
        // assignPorts or setLogicalNumber.
        owned.ports.append(Fixture::addPort(owned.owner, symbol, QStringLiteral("P%1").arg(i)));
    }
    return owned;
}

// Returns the index keys of one symbol, not the ports' logical numbers. value() on a symbol that
// has no entry yields an empty map, so the result is then an empty list.
QList<int> numbersOf(const ComponentWithPorts& owner, Symbol symbol)
{
    QList<int> numbers;
    for (quint16 n : owner.getPorts().value(symbol).keys()) {
        numbers.append(n);
    }
    return numbers;
}

} // namespace

// Each slot that has a matching _data slot runs once for every row that the _data slot adds.
class TestComponentWithPorts : public QObject
{
    Q_OBJECT

private slots:
    void automaticNumbers_data();
    void automaticNumbers();
    void renumberingLeavesNoStaleEntry();
    void removedPortLeavesTheIndex_data();
    void removedPortLeavesTheIndex();
    void insertPort_data();
    void insertPort();
    void refusedNumbers_data();
    void refusedNumbers();
    void owner_data();
    void owner();
    void lineElementHookRuns();
    void assignPorts_data();
    void assignPorts();
    void assignPortWhenAllAreNumbered();
    void lookUps();
    void getPortsSkipsPortsNotInUse();
    void copyIndexesTheCopiedPorts();
    void jsonRecord();
    void jsonPortsResolvedByTheLoadFixUp();
    void portEntryCheckedByTheLoadFixUp_data();
    void portEntryCheckedByTheLoadFixUp();
    void binaryRecord();
    void addDefaultADOutput();
    void retypedPortMovesInTheIndex_data();
    void retypedPortMovesInTheIndex();
};

void TestComponentWithPorts::automaticNumbers_data()
{
    QTest::addColumn<int>("ports");
    QTest::addColumn<int>("deleted"); // 0: none
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("three ports") << 3 << 0 << QList<int>{1, 2, 3};
    // Ports start as 1, 2, 3. Removing P2 leaves {1, 3}, and the added P9 then takes 4, one past
    // the highest number, rather than the freed 2.
    QTest::newRow("port 2 deleted, one more") << 3 << 2 << QList<int>{1, 3, 4};
    // Removing P3 leaves {1, 2}, so the added port takes 3 again, because 3 is now one past the
    // highest number.
    QTest::newRow("last port deleted, one more") << 3 << 3 << QList<int>{1, 2, 3};
}

void TestComponentWithPorts::automaticNumbers()
{
    QFETCH(int, ports);
    QFETCH(int, deleted);
    QFETCH(QList<int>, expected);
    Owned owned = makeModule(ports);
    // AUTOMATIC_NUMBERS gives the unnumbered ports 1, 2, 3 in creation order.
    owned.owner->assignPorts(LS, nullptr, ComponentWithPorts::AUTOMATIC_NUMBERS);
    if (deleted > 0) {
        // The second flag is skipCleanUp; it is false here, so the removed port also leaves the
        // index.
        owned.owner->uninstallSubcomponent_Task(owned.ports.at(deleted - 1), false, false);
        IOPort* added = Fixture::addPort(owned.owner, LS, QStringLiteral("P9"));
        // Setting NO_NUMBER is what gets the new port numbered: the expected lists show it indexed
        // one past the highest number in use.
        added->setLogicalNumber(IOPort::NO_NUMBER, nullptr);
    }
    QCOMPARE(numbersOf(*owned.owner, LS), expected);
    // Every port keeps one entry, under its own number.
    for (IOPort* port : owned.owner->getPorts().value(LS)) {
        // getPortNum reads the index and getLogicalNumber reads the port, so equal values rule out
        // a stale or duplicated entry for any port.
        QCOMPARE(owned.owner->getPortNum(LS, port), port->getLogicalNumber());
    }
}

void TestComponentWithPorts::renumberingLeavesNoStaleEntry()
{
    Owned owned = makeModule(1);
    IOPort* port = owned.ports.at(0);
    // Renumbering must move the entry rather than add one: after 2 and then 5, only the key 5 is
    // left.
    port->setLogicalNumber(2, nullptr);
    port->setLogicalNumber(5, nullptr);
    QCOMPARE(numbersOf(*owned.owner, LS), QList<int>{5});
    QCOMPARE(owned.owner->getPort(LS, 2), nullptr);
    // The same number again changes nothing.
    port->setLogicalNumber(5, nullptr);
    QCOMPARE(numbersOf(*owned.owner, LS), QList<int>{5});
    // Uninstalling the only port removes the symbol itself, so hasPorts turns false instead of
    // reporting a symbol with an empty map.
    owned.owner->uninstallSubcomponent_Task(port, false, false);
    QVERIFY(!owned.owner->hasPorts());
    QCOMPARE(owned.owner->countPorts(LS), 0);
}

void TestComponentWithPorts::removedPortLeavesTheIndex_data()
{
    QTest::addColumn<bool>("skipCleanUp");
    QTest::addColumn<int>("indexNumber"); // differs from the logical number 3 for line ports
    // Index number 3 matches the port's logical number 3, so the entry could be found by either
    // value.
    QTest::newRow("clean-up, same number") << false << 3;
    // Index number 7 differs from logical number 3, so removal cannot rely on the logical number
    // to find the entry.
    QTest::newRow("clean-up, other number") << false << 7;
    // Even with skipCleanUp set, the entry under 7 must go.
    QTest::newRow("no clean-up, other number") << true << 7;
}

void TestComponentWithPorts::removedPortLeavesTheIndex()
{
    QFETCH(bool, skipCleanUp);
    QFETCH(int, indexNumber);
    Owned owned = makeModule(3);
    // Numbers the three ports 1, 2, 3, so the third port starts indexed under 3.
    owned.owner->assignPorts(LS, nullptr, 1);
    IOPort* third = owned.ports.at(2);
    // The third port is re-indexed under indexNumber while its logical number stays 3, matching a
    // line port whose place differs from its number.
    QVERIFY(owned.owner->removePort(LS, 3));
    QVERIFY(owned.owner->insertPort(LS, static_cast<quint16>(indexNumber), third));
    owned.owner->uninstallSubcomponent_Task(third, skipCleanUp, false);
    // In every row the entry of the removed port goes, and port 2 stays under 2.
    QCOMPARE(numbersOf(*owned.owner, LS), (QList<int>{1, 2}));
    QCOMPARE(owned.owner->getPortNum(LS, owned.ports.at(1)), 2);
}

void TestComponentWithPorts::insertPort_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("second"); // insert the second port instead of the first
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("own number again") << 1 << false << true << QList<int>{1, 2};
    // A number held by the other port is refused, and the index stays {1, 2}.
    QTest::newRow("number of the other port") << 2 << false << false << QList<int>{1, 2};
    // Inserting an indexed port under a free number moves its entry: key 1 goes and key 4 is
    // added, leaving {2, 4}.
    QTest::newRow("free number moves the port") << 4 << false << true << QList<int>{2, 4};
    // insertPort accepts 0 as a key, unlike setLogicalNumber, which refusedNumbers shows refusing
    // 0. The second port moves from 2 to 0, leaving {0, 1}.
    QTest::newRow("number 0") << 0 << true << true << QList<int>{0, 1};
}

void TestComponentWithPorts::insertPort()
{
    QFETCH(int, number);
    QFETCH(bool, second);
    QFETCH(bool, accepted);
    QFETCH(QList<int>, expected);
    Owned owned = makeModule(2);
    owned.owner->assignPorts(LS, nullptr, 1);
    QCOMPARE(owned.owner->insertPort(LS, static_cast<quint16>(number), owned.ports.at(second ? 1 : 0)),
             accepted);
    QCOMPARE(numbersOf(*owned.owner, LS), expected);
}

void TestComponentWithPorts::refusedNumbers_data()
{
    QTest::addColumn<int>("number");
    // Zero, a negative number, a value above the quint16 range and a number already held by the
    // other port are each refused.
    QTest::newRow("0") << 0;
    QTest::newRow("-5") << -5;
    QTest::newRow("65536") << 65536;
    QTest::newRow("held by another port") << 2;
}

void TestComponentWithPorts::refusedNumbers()
{
    QFETCH(int, number);
    Owned owned = makeModule(2);
    owned.owner->assignPorts(LS, nullptr, 1);
    // An out-of-range number and a taken number log different texts, so one pattern covers every
    // row.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused|is held by")));
    owned.ports.at(0)->setLogicalNumber(number, nullptr);
    // A refused number leaves the port's number and both index entries exactly as assignPorts left
    // them.
    QCOMPARE(owned.ports.at(0)->getLogicalNumber(), 1);
    QCOMPARE(owned.owner->getPort(LS, 1), owned.ports.at(0));
    QCOMPARE(owned.owner->getPort(LS, 2), owned.ports.at(1));
}

void TestComponentWithPorts::owner_data()
{
    QTest::addColumn<QList<int>>("chain"); // parts from the top down to the port's parent
    QTest::addColumn<int>("owner");        // index into chain, -1: none
    QTest::newRow("module") << QList<int>{96} << 0;
    QTest::newRow("power module") << QList<int>{129} << 0;
    // The line element directly above the port owns it, rather than the module further up.
    QTest::newRow("line element on a module") << QList<int>{96, 176} << 1;
    // With the line element on top, it still owns a port whose parent is the module below it.
    QTest::newRow("module below a line element") << QList<int>{176, 96} << 0;
    // The submodule directly above the port owns it, rather than the line element further up.
    QTest::newRow("submodule on a line element") << QList<int>{176, 97} << 1;
    // The submodule on top still owns a port whose parent is the line element below it. Together
    // with the two rows before, this makes part 97 win over 176, and 176 win over 96, in either
    // order.
    QTest::newRow("line element below a submodule") << QList<int>{97, 176} << 0;
    // The cabinet is added as a plain child, so no component above the port owns it.
    QTest::newRow("no owner") << QList<int>{48} << -1;
}

void TestComponentWithPorts::owner()
{
    QFETCH(QList<int>, chain);
    QFETCH(int, owner);
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot();
    AbstractComponent* parent = root.data();
    QVector<AbstractComponent*> made;
    // Maps each part used in the rows to its full type; the symbols for 129, 176 and 97 are given
    // inline.
    const QHash<int, ComponentsData::ComponentType> types{{96, Fixture::MODULE_QHE2},
                                                          {129, {129, 4480}},
                                                          {176, {176, 16208}},
                                                          {97, {97, 24605}},
                                                          {48, Fixture::CABINET}};
    for (int i = 0; i < chain.size(); ++i) {
        const ComponentsData::ComponentType type = types.value(chain.at(i));
        // Only part 48 is made as a plain child; every other level is made through addOwner so
        // that it can own ports.
        parent = chain.at(i) == 48 ? static_cast<AbstractComponent*>(
                                         Fixture::addChild(parent, type, QStringLiteral("C%1").arg(i)))
                                   : Fixture::addOwner(parent, type, QStringLiteral("C%1").arg(i));
        made.append(parent);
    }
    IOPort* port = Fixture::addPort(parent, LS, QStringLiteral("P1"));
    // getPortOwner returns a ComponentWithPorts pointer, so it is cast to compare it with the
    // entries of made or with nullptr.
    QCOMPARE(static_cast<AbstractComponent*>(port->getPortOwner()), owner < 0 ? nullptr : made.at(owner));
    // Numbering works whether or not the port has an owner; only with an owner is it also found in
    // that owner's index.
    port->setLogicalNumber(4, nullptr);
    QCOMPARE(port->getLogicalNumber(), 4);
    if (owner >= 0) {
        QCOMPARE(port->getPortOwner()->getPort(LS, 4), port);
    }
}

void TestComponentWithPorts::lineElementHookRuns()
{
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot();
    // Uses the same line-element type as owner_data, so this object's hook override is the one the
    // port reaches.
    const QSharedPointer<CountingOwner> element(
        new CountingOwner(QStringLiteral("S1.E1"), ComponentsData::ComponentType(176, 16208)));
    root->addToSubcomponentTable(element);
    IOPort* port = Fixture::addPort(element.data(), LS, QStringLiteral("P1"));
    port->setLogicalNumber(1, nullptr);
    port->setLogicalNumber(1, nullptr); // unchanged: no run
    port->setLogicalNumber(IOPort::NO_NUMBER, nullptr);
    QCOMPARE(element->runs, 1);
}

void TestComponentWithPorts::assignPorts_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<QList<int>>("expected"); // numbers of P1, P2, P10 (created in this order)
    // Numbers run consecutively from first. P10, made after P2, gets the third number, so the
    // order is not a plain text sort of the ids.
    QTest::newRow("from 5") << 5 << QList<int>{5, 6, 7};
    // On an empty index, AUTOMATIC_NUMBERS starts from 1.
    QTest::newRow("automatic") << int(ComponentWithPorts::AUTOMATIC_NUMBERS) << QList<int>{1, 2, 3};
}

void TestComponentWithPorts::assignPorts()
{
    QFETCH(int, first);
    QFETCH(QList<int>, expected);
    Owned owned = makeModule(0);
    for (const char* segment : {"P1", "P2", "P10"}) {
        owned.ports.append(Fixture::addPort(owned.owner, LS, QLatin1String(segment)));
    }
    Fixture::addPort(owned.owner, PK, QStringLiteral("P3")); // another symbol stays unnumbered
    owned.owner->assignPorts(LS, nullptr, static_cast<quint16>(first));
    QList<int> numbers;
    for (const IOPort* port : owned.ports) {
        numbers.append(port->getLogicalNumber());
    }
    QCOMPARE(numbers, expected);
    // The PK port is untouched: none is indexed, and it is still listed among the ports that are
    // not assigned.
    QCOMPARE(owned.owner->countPorts(PK), 0);
    QCOMPARE(owned.owner->getNotAssignedPorts(PK).size(), 1);
}

void TestComponentWithPorts::assignPortWhenAllAreNumbered()
{
    Owned owned = makeModule(1);
    // With true as the third argument, getPort gives the unnumbered port number 3 when nothing is
    // indexed under 3.
    QCOMPARE(owned.owner->getPort(LS, 3, true, nullptr), owned.ports.at(0));
    QCOMPARE(owned.ports.at(0)->getLogicalNumber(), 3);
    // The only port is numbered now, so asking for 4 finds nothing to assign; assignPort and
    // getNotAssignedPort likewise return nullptr.
    QCOMPARE(owned.owner->getPort(LS, 4, true, nullptr), nullptr);
    QCOMPARE(owned.owner->assignPort(LS, 4, nullptr), nullptr);
    QCOMPARE(owned.owner->getNotAssignedPort(LS), nullptr);
}

void TestComponentWithPorts::lookUps()
{
    Owned owned = makeModule(2);
    owned.owner->assignPorts(LS, nullptr, 1);
    QVERIFY(owned.owner->removePort(LS, 2));
    QVERIFY(owned.owner->insertPort(LS, 9, owned.ports.at(1))); // index number differs from logical 2
    QCOMPARE(owned.owner->getPortNum(LS, owned.ports.at(1)), 9);
    QCOMPARE(owned.owner->getPortNum(PK, owned.ports.at(1)), ComponentWithPorts::NOT_INDEXED);
    // getPortByLogicalNumber searches the ports' own numbers: 2 finds the port indexed under 9,
    // and 9 finds nothing.
    QCOMPARE(owned.owner->getPortByLogicalNumber(LS, 2), owned.ports.at(1));
    QCOMPARE(owned.owner->getPortByLogicalNumber(LS, 9), nullptr);
    // getPortId goes by index number; after the re-index, 2 has no entry, so the result is NO_ID.
    QCOMPARE(owned.owner->getPortId(LS, 1), owned.ports.at(0)->getKorvanId());
    QCOMPARE(owned.owner->getPortId(LS, 2), ComponentsData::ComponentId::NO_ID);
    // A symbol with no entries makes removePort fail.
    QVERIFY(!owned.owner->removePort(PK, 1));
    // 5 holds no port, yet the call still returns true.
    QVERIFY(owned.owner->removePort(LS, 5)); // the symbol has entries
    // Only LS has entries; PK never had any.
    QCOMPARE(owned.owner->getPortsTypes(), QVector<Symbol>{LS});
}

void TestComponentWithPorts::getPortsSkipsPortsNotInUse()
{
    Owned owned = makeModule(3);
    owned.owner->assignPorts(LS, nullptr, 1);
    // Port 2 is flagged as not in use.
    owned.ports.at(1)->setInUse(false);
    // The multi-symbol getPorts skips port 2 and passes over PK, which has no entries; ANY applies
    // no status filter.
    const QVector<IOPort*> ports = owned.owner->getPorts({PK, LS}, ComponentsData::StatusEnum::ANY);
    QCOMPARE(ports, (QVector<IOPort*>{owned.ports.at(0), owned.ports.at(2)}));
    // The map of one symbol does not look at the in-use flag.
    QCOMPARE(owned.owner->getPortsOfType(LS, ComponentsData::StatusEnum::ANY).size(), 3);
    // Filtered by the status of the main setting: port 3 is switched to "not used".
    QVERIFY(owned.ports.at(2)->modifyComponentMode(20, 6, QVariant()));
    // USED drops port 3 and, with port 2 out of use, leaves only port 1; NOT_USED returns port 3.
    // The single-symbol map with USED still keeps port 2 under key 2.
    QCOMPARE(owned.owner->getPorts({LS}, ComponentsData::StatusEnum::USED),
             QVector<IOPort*>{owned.ports.at(0)});
    QCOMPARE(owned.owner->getPorts({LS}, ComponentsData::StatusEnum::NOT_USED),
             QVector<IOPort*>{owned.ports.at(2)});
    QCOMPARE(owned.owner->getPortsOfType(LS, ComponentsData::StatusEnum::USED).keys(),
             (QList<quint16>{1, 2}));
}

void TestComponentWithPorts::copyIndexesTheCopiedPorts()
{
    Owned owned = makeModule(2);
    owned.owner->assignPorts(LS, nullptr, 1);
    // The copy is made in two steps: createMemento first, then, once setRootQsp has given the copy
    // its own shared pointer, createMementoSecondStep against the source. The test keeps that
    // order.
    QSharedPointer<Fixture::Component> copy(
        static_cast<Fixture::Component*>(owned.root->createMemento(nullptr, nullptr)));
    // Held in a local that lives until the end of the test, because setRootQsp is given its
    // address.
    const QSharedPointer<AbstractComponent> copyOwner = copy;
    copy->setRootQsp(&copyOwner);
    copy->createMementoSecondStep(*owned.root, nullptr);
    // Looked up by the source owner's id, which the copy shares.
    auto* copied = dynamic_cast<ComponentWithPorts*>(copy->getSubcomponent(owned.owner->getKorvanId()));
    QVERIFY(copied && copied != owned.owner);
    QCOMPARE(numbersOf(*copied, LS), (QList<int>{1, 2}));
    // The copied index points at new port objects with the same ids, parented to the copied owner
    // and carrying the same numbers.
    for (quint16 n : {1, 2}) {
        IOPort* port = copied->getPort(LS, n);
        QVERIFY(port != owned.owner->getPort(LS, n));
        QCOMPARE(port->getKorvanId(), owned.owner->getPort(LS, n)->getKorvanId());
        QCOMPARE(port->getParentComponent(), copied);
        QCOMPARE(port->getLogicalNumber(), int(n));
    }
    // The source keeps its own ports.
    owned.owner->uninstallSubcomponent_Task(owned.ports.at(0), false, false);
    QCOMPARE(numbersOf(*copied, LS), (QList<int>{1, 2}));
    QCOMPARE(numbersOf(*owned.owner, LS), QList<int>{2});
}

void TestComponentWithPorts::jsonRecord()
{
    Owned owned = makeModule(2);
    owned.owner->assignPorts(LS, nullptr, 1);
    // A PK port numbered 1 next to LS port 1 shows that index keys are kept per symbol.
    IOPort* pk = Fixture::addPort(owned.owner, PK, QStringLiteral("P3"));
    pk->setLogicalNumber(1, nullptr);
    QJsonObject obj;
    owned.owner->convertToJson(obj);
    const QJsonArray ports = obj.value(QStringLiteral("ports")).toArray();
    // One entry per indexed port across both symbols: two LS entries and one PK entry.
    QCOMPARE(ports.size(), 3);
    QStringList written;
    for (const QJsonValue& value : ports) {
        // Each entry holds the symbol, read back with symbolFromJson, the index number under
        // "port" and the port id under "kvId".
        Symbol symbol = 0;
        QVERIFY(ComponentsData::ComponentType::symbolFromJson(value.toObject(), &symbol));
        written.append(QStringLiteral("%1:%2:%3")
                           .arg(symbol)
                           .arg(value[QStringLiteral("port")].toInt())
                           .arg(value[QStringLiteral("kvId")].toString()));
    }
    // The entries come out with LS first, then PK, each by number.
    QCOMPARE(written, (QStringList{QStringLiteral("4259:1:S1.N1.M1.P1"), QStringLiteral("4259:2:S1.N1.M1.P2"),
                                   QStringLiteral("4260:1:S1.N1.M1.P3")}));
}

void TestComponentWithPorts::jsonPortsResolvedByTheLoadFixUp()
{
    Owned source = makeModule(2);
    source.owner->assignPorts(LS, nullptr, 1);
    QJsonObject obj;
    source.owner->convertToJson(obj);
    QJsonArray ports = obj.value(QStringLiteral("ports")).toArray();
    // A copy of the first entry pointing at P7, a port the target does not have, under number 7.
    QJsonObject unknown = ports.at(0).toObject();
    unknown.insert(QStringLiteral("kvId"), QStringLiteral("S1.N1.M1.P7"));
    unknown.insert(QStringLiteral("port"), 7);
    ports.append(unknown);
    // An entry holding only a number, with no symbol or id; parsing skips it with the warning
    // expected below.
    ports.append(QJsonObject{{QStringLiteral("port"), 3}});
    obj.insert(QStringLiteral("ports"), ports);

    // A second tree with the same ids and unnumbered ports, into which the record is read.
    Owned target = makeModule(2);
    Hardware::DeserializationHelper helper;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Port entry .* skipped")));
    // parseFromJson does not index the ports itself; it leaves one deferred record in helper for
    // each entry it keeps, three of the four here.
    target.owner->parseFromJson(obj, Version(1, 6), &helper);
    QCOMPARE(helper.records().size(), 3);
    const QSharedPointer<Hardware::FireAlarmSystem> system = Fixture::makeSystem();
    int applied = 0;
    // Each record is applied through resolveDeferredField with the system config. P7 is not found
    // and logs a warning, so two of the three records apply.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("P7 .*not found")));
    for (const auto& record : helper.records()) {
        applied += record.owner->resolveDeferredField(record.field, record.value, *system->getSystemConfig());
    }
    QCOMPARE(applied, 2);
    // The two valid entries index the target's own ports under 1 and 2.
    QCOMPARE(target.owner->getPort(LS, 1), target.ports.at(0));
    QCOMPARE(target.owner->getPort(LS, 2), target.ports.at(1));
}

// Rows: the port entry a damaged record hands to the module S1.N1.M1 (port P2 unnumbered, element E1 with
// its port below the module), and whether the port is indexed.
void TestComponentWithPorts::portEntryCheckedByTheLoadFixUp_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("indexed");
    QTest::newRow("own port, free number") << "S1.N1.M1.P2" << 5 << true;
    // The number 0 is refused.
    QTest::newRow("own port, number 0") << "S1.N1.M1.P2" << 0 << false;
    // A negative number is refused.
    QTest::newRow("own port, number -1") << "S1.N1.M1.P2" << -1 << false;
    // A number above the quint16 range is refused.
    QTest::newRow("own port, number 65536") << "S1.N1.M1.P2" << 65536 << false;
    // This port sits below the module but belongs to E1, so the module does not take it.
    QTest::newRow("port of an element below the module") << "S1.N1.M1.E1.P1" << 5 << false;
    // The id names a component that is not a port.
    QTest::newRow("the module itself") << "S1.N1.M1" << 5 << false;
    // The id has no component behind it.
    QTest::newRow("unknown port") << "S1.N1.M1.P9" << 5 << false;
}

void TestComponentWithPorts::portEntryCheckedByTheLoadFixUp()
{
    QFETCH(QString, id);
    QFETCH(int, number);
    QFETCH(bool, indexed);
    Owned owned = makeModule(2);
    // P1 takes 1, so an accepted row adds a second key beside it.
    owned.ports.at(0)->setLogicalNumber(1, nullptr);
    // E1 is made an owner below the module, so its port's owner is E1 rather than the module.
    ComponentWithPorts* element = Fixture::addOwner(owned.owner, {176, 15874}, QStringLiteral("E1"));
    IOPort* elementPort = Fixture::addPort(element, LS, QStringLiteral("P1"));
    const QSharedPointer<Hardware::FireAlarmSystem> system = Fixture::makeSystem();
    if (!indexed) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not indexed")));
    }
    // The value is passed as symbol, number, id.
    const bool applied = owned.owner->resolveDeferredField(
        Hardware::FieldPortPosition, QVariantList{LS, number, id}, *system->getSystemConfig());
    QCOMPARE(applied, indexed);
    QCOMPARE(numbersOf(*owned.owner, LS), indexed ? (QList<int>{1, number}) : QList<int>{1});
    QCOMPARE(owned.owner->getPort(LS, 1), owned.ports.at(0));
    // Only the accepted row, whose number is 5, puts P2 under 5.
    QCOMPARE(owned.owner->getPort(LS, 5) == owned.ports.at(1), indexed);
    // Neither index may ever gain E1's port. key(elementPort, 0) returns 0 when the port is not a
    // value in the module's map.
    QVERIFY(!numbersOf(*element, LS).contains(5));
    QVERIFY(owned.owner->getPorts().value(LS).key(elementPort, 0) == 0);
}

void TestComponentWithPorts::binaryRecord()
{
    Owned source = makeModule(2);
    source.owner->assignPorts(LS, nullptr, 1);
    // Port 2 is re-indexed under 5, so the record must carry index numbers rather than logical
    // numbers.
    QVERIFY(source.owner->removePort(LS, 2));
    QVERIFY(source.owner->insertPort(LS, 5, source.ports.at(1)));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The writer is scoped so it is gone before bytes is read back.
        source.owner->serialize(out);
    }
    // The target starts as {1, 2}, and deserialize replaces that with the record's {1, 5}.
    Owned target = makeModule(2);
    target.owner->assignPorts(LS, nullptr, 1);
    QDataStream in(bytes);
    target.owner->deserialize(in, Version(1, 6));
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(numbersOf(*target.owner, LS), (QList<int>{1, 5}));
    QCOMPARE(target.owner->getPort(LS, 5), target.ports.at(1));

    // A truncated record leaves the stream failed, not the index half-indexed with garbage.
    QDataStream truncated(bytes.left(bytes.size() - 3));
    // Cutting the last three bytes leaves the final entry short.
    target.owner->deserialize(truncated, Version(1, 6));
    QVERIFY(truncated.status() != QDataStream::Ok);
}

void TestComponentWithPorts::addDefaultADOutput()
{
    const QSharedPointer<Hardware::FireAlarmSystem> system = Fixture::makeSystem();
    ComponentWithPorts* element = Fixture::addOwner(system.data(), {176, 15874}, QStringLiteral("E1"));
    IOPort* wz = Fixture::addPort(element, WZ, QStringLiteral("P1"));
    wz->setLogicalNumber(1, nullptr);
    // Sets WZ mode 22 to property 1285 with detail 520 set to 17; the sounder created below holds
    // 17 as its mode 108 property 21 value.
    QVERIFY(wz->modifyComponentMode(22, 1285, {{22, {{520, 17}}}}, false, false));
    // The user description is carried over to the sounder as well.
    wz->setUserDescription(QStringLiteral("Sounders hall"));
    element->addDefaultADOutput();
    // The added SOUNDER port takes the WZ port's number, 1.
    IOPort* sounder = element->getPort(SOUNDER, 1);
    QVERIFY(sounder);
    QCOMPARE(sounder->getLogicalNumber(), 1);
    QCOMPARE(sounder->getUserDescription(), QStringLiteral("Sounders hall"));
    QCOMPARE(sounder->getComponentModePropertyValue(108, 21).toInt(), 17);
    // A second call finds the sounder port and adds none.
    element->addDefaultADOutput();
    // Counted by full type, part 112 with SOUNDER, so a count of one means the second call added
    // no port.
    QCOMPARE(element->countSubcomponents(ComponentsData::ComponentType(112, SOUNDER), false), 1);
}

void TestComponentWithPorts::retypedPortMovesInTheIndex_data()
{
    QTest::addColumn<int>("pkPorts");  // PK ports numbered 1 .. pkPorts before the retyping
    QTest::addColumn<int>("expected"); // number of the retyped port (LS number 2) among the PK ports
    // PK holds only 1, so the retyped port keeps its LS number 2.
    QTest::newRow("number free") << 1 << 2;
    // PK holds 1 to 3, so 2 is taken and the port gets 4, one past the highest number.
    QTest::newRow("number taken") << 3 << 4;
}

void TestComponentWithPorts::retypedPortMovesInTheIndex()
{
    QFETCH(int, pkPorts);
    QFETCH(int, expected);
    Owned owned = makeModule(2);
    owned.owner->assignPorts(LS, nullptr, 1);
    for (int i = 1; i <= pkPorts; ++i) {
        Fixture::addPort(owned.owner, PK, QStringLiteral("K%1").arg(i))->setLogicalNumber(i, nullptr);
    }
    IOPort* port = owned.ports.at(1);
    // Changing the symbol moves the port's entry from the LS map to the PK map and renumbers the
    // port when needed.
    port->setPortSymbol(PK);
    QCOMPARE(port->getSymbol(), PK);
    QCOMPARE(numbersOf(*owned.owner, LS), QList<int>{1});
    QCOMPARE(owned.owner->getPort(PK, static_cast<quint16>(expected)), port);
    QCOMPARE(port->getLogicalNumber(), expected);
    // The retyped port counts among the PK ports and leaves them again when it is uninstalled.
    QCOMPARE(owned.owner->countPorts(PK), pkPorts + 1);
    owned.owner->uninstallSubcomponent_Task(port, false, false);
    QCOMPARE(owned.owner->countPorts(PK), pkPorts);
}

// Runs the test class without creating a GUI application object.
QTEST_GUILESS_MAIN(TestComponentWithPorts)
#include "tst_componentwithports.moc"
