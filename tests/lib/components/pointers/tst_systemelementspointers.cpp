/*
 * Tests SystemElementsPointers, a list of references to system elements made by
 * SystemFactory::createSystemElementWeakPointer from a part code and either an element or its
 * text. makeDesign builds a small system for each test and componentRef and listOf wrap the
 * factory, so every test starts from fresh references. The tests cover references leaving the list
 * when their target is removed, lookup and removal by target, by text or by system, equality that
 * ignores order but counts repeats, mapping a list onto a memento copy of the system, and which
 * codes and inputs the factory accepts.
 */
#include "fixture.h"

#include <components/pointers/abstractweakpointer.h>
#include <components/pointers/systemelementspointers.h>
#include <components/pointers/systemelementweakpointer.h>
#include <components/ports/ioport.h>
#include <components/system/devicestate.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/tree/systemfactory.h>

#include <QtTest>

using Hardware::AbstractComponent;
using Hardware::AbstractWeakPointer;
using Hardware::FireAlarmSystem;
using Hardware::SystemElementsPointers;
using Hardware::SystemFactory;
using Pointer = QSharedPointer<AbstractWeakPointer>;
using SystemQsp = QSharedPointer<FireAlarmSystem>;

namespace {

// Named part codes for node, module and device-state references; other codes appear as literals in
// the tests.
constexpr AbstractWeakPointer::Part PART_NODE = 32;
constexpr AbstractWeakPointer::Part PART_MODULE = 96;
constexpr AbstractWeakPointer::Part PART_DEVICE_STATE = 518;

// System S1 with nodes S1.N1 and S1.N2, the first holding module S1.N1.M1.
SystemQsp makeDesign(const QString& id = QStringLiteral("S1"))
{
    // Passing the id lets removeBySystem build a second system S2 whose identifiers do not clash
    // with S1's.
    const SystemQsp system = Fixture::makeSystem(8192, id);
    AbstractComponent* node = Fixture::addChild(system.data(), Fixture::NODE, QStringLiteral("N1"));
    Fixture::addChild(node, Fixture::MODULE_QHE2, QStringLiteral("M1"));
    Fixture::addChild(system.data(), Fixture::NODE, QStringLiteral("N2"));
    return system;
}

Pointer componentRef(const SystemQsp& system, AbstractWeakPointer::Part part, const QString& id)
{
    // The reference is made from the element found by its full identifier, not from the text, so
    // it points at the live object.
    return SystemFactory::createSystemElementWeakPointer(system.data(), part, system->getSubcomponent(id));
}

// A list of references by the node ids named in text ("N1 N2 N1").
SystemElementsPointers listOf(const SystemQsp& system, const QString& text)
{
    SystemElementsPointers list;
    // SkipEmptyParts makes an empty text give an empty list, which the both-empty equality row
    // relies on.
    for (const QString& node : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Names are prefixed with the system's own id, so "N2" in system S2 becomes S2.N2.
        list.append(componentRef(system, PART_NODE, system->getKorvanId() + QLatin1Char('.') + node));
    }
    return list;
}

} // namespace

Q_DECLARE_METATYPE(AbstractWeakPointer::Part)

class TestSystemElementsPointers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fixture::registerCreators(); }
    void deletedTargetDropsOut();
    void containsByTarget_data();
    void containsByTarget();
    void containsByText();
    void removeBySystem();
    void equality_data();
    void equality();
    void mapToCopy();
    void factoryCodes_data();
    void factoryCodes();
    void factoryNullElementAndSystem();
    void linePortByNumber();
    void typedAccess();
};

void TestSystemElementsPointers::deletedTargetDropsOut()
{
    const SystemQsp system = makeDesign();
    SystemElementsPointers list = listOf(system, QStringLiteral("N1 N2"));
    // The module lies below N1, so removing N1 must drop this reference as well as N1's own.
    list.append(componentRef(system, PART_MODULE, QStringLiteral("S1.N1.M1")));
    QCOMPARE(list.size(), 3);
    // The copy is taken before the removal, so the checks below show the drop reaches a list that
    // was never touched directly.
    const SystemElementsPointers copy = list;
    system->removeFromSubcomponentTableAndSendEvent(QStringLiteral("S1.N1"), false);
    // The node and the module below it are gone; both lists share the references.
    QCOMPARE(list.size(), 1);
    QCOMPARE(copy.getElements().size(), 1);
    QCOMPARE(copy.getElements().first()->getIdText(), QStringLiteral("S1.N2"));
}

void TestSystemElementsPointers::containsByTarget_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<bool>("found");
    // "nothing" builds a node reference from an empty text, which finds no element; such a
    // reference is found among its own kind but not in a list of live ones.
    QTest::newRow("same node") << "N1 N2"
                               << "N2" << true;
    QTest::newRow("other node") << "N1"
                                << "N2" << false;
    QTest::newRow("nothing finds nothing") << "nothing"
                                           << "nothing" << true;
    QTest::newRow("nothing among live") << "N1"
                                        << "nothing" << false;
}

void TestSystemElementsPointers::containsByTarget()
{
    QFETCH(QString, listed);
    QFETCH(QString, probe);
    QFETCH(bool, found);
    const SystemQsp system = makeDesign();
    const auto refOf = [&system](const QString& name) {
        return name == QLatin1String("nothing")
                   ? SystemFactory::createSystemElementWeakPointer(system.data(), PART_NODE, QString())
                   : componentRef(system, PART_NODE, QStringLiteral("S1.") + name);
    };
    SystemElementsPointers list;
    for (const QString& name : listed.split(QLatin1Char(' '))) {
        list.append(refOf(name));
    }
    // true asks for comparison by target, as against the comparison by text in containsByText.
    QCOMPARE(list.contains(refOf(probe), true), found);
}

void TestSystemElementsPointers::containsByText()
{
    const SystemQsp system = makeDesign();
    const SystemElementsPointers list = listOf(system, QStringLiteral("N1"));
    const Pointer fromText =
        SystemFactory::createSystemElementWeakPointer(system.data(), PART_NODE, QStringLiteral("S1.N1"));
    // false compares by text and part, so a reference made from "S1.N1" matches the one made from
    // the element, while a module reference of the same text does not.
    QVERIFY(list.contains(fromText, false));
    // Same text, other kind.
    const Pointer otherKind =
        SystemFactory::createSystemElementWeakPointer(system.data(), PART_MODULE, QStringLiteral("S1.N1"));
    QVERIFY(!list.contains(otherKind, false));
    SystemElementsPointers removed = list;
    // Removal by text also takes false and drops the single matching entry.
    removed.remove(fromText, false);
    QCOMPARE(removed.size(), 0);
}

void TestSystemElementsPointers::removeBySystem()
{
    const SystemQsp first = makeDesign(QStringLiteral("S1"));
    const SystemQsp second = makeDesign(QStringLiteral("S2"));
    SystemElementsPointers list = listOf(first, QStringLiteral("N1 N2"));
    // Appending the elements of a list built on S2 gives one list holding references of two
    // systems.
    list.append(listOf(second, QStringLiteral("N2")).getElements());
    // Removal by system pointer keeps only the S2.N2 reference.
    list.remove(first.data());
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.getElements().first()->getSystem(), second.data());
}

void TestSystemElementsPointers::equality_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("equal");
    // Equality ignores order but not repeats: N1 N1 against N1 N2 is unequal although every left
    // element occurs on the right, and each row is checked in both directions.
    QTest::newRow("same order") << "N1 N2"
                                << "N1 N2" << true;
    QTest::newRow("other order") << "N1 N2"
                                 << "N2 N1" << true;
    QTest::newRow("different sizes") << "N1 N2"
                                     << "N1" << false;
    QTest::newRow("repeated against distinct") << "N1 N1"
                                               << "N1 N2" << false;
    QTest::newRow("distinct against repeated") << "N1 N2"
                                               << "N1 N1" << false;
    QTest::newRow("both empty") << ""
                                << "" << true;
}

void TestSystemElementsPointers::equality()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, equal);
    const SystemQsp system = makeDesign();
    // Each listOf call makes new reference objects, so equal results here come from their targets
    // and not from shared objects.
    QCOMPARE(listOf(system, left) == listOf(system, right), equal);
    QCOMPARE(listOf(system, right) == listOf(system, left), equal);
}

void TestSystemElementsPointers::mapToCopy()
{
    const SystemQsp system = makeDesign();
    QSharedPointer<AbstractComponent> copyOwner;
    // copyOwner keeps the copy alive for the test; createMementoSecondStep is run with the source
    // before anything is looked up in the copy.
    auto* copy = static_cast<FireAlarmSystem*>(system->createMemento(&copyOwner, nullptr, nullptr));
    copy->createMementoSecondStep(*system, nullptr);
    // A node that exists only in the source maps to null.
    Fixture::addChild(system.data(), Fixture::NODE, QStringLiteral("N3"));
    SystemElementsPointers list = listOf(system, QStringLiteral("N2 N3 N1"));
    // This reference wraps a local State value rather than a component, so mapping hands back its
    // original target unchanged.
    Hardware::DeviceState::State state = Hardware::DeviceState::DevicesFaulty;
    list.append(SystemFactory::createSystemElementWeakPointer(system.data(), PART_DEVICE_STATE, &state));
    // A reference to nothing adds nothing.
    list.append(SystemFactory::createSystemElementWeakPointer(system.data(), PART_NODE, QString()));

    const QList<void*> mapped = list.getElementsPointersMapToOtherFas(copy);
    // Four entries, not five: the reference to nothing adds no entry, while N3, which has no
    // counterpart in the copy, keeps its place as null.
    QCOMPARE(mapped.size(), 4);
    QCOMPARE(mapped.at(0), static_cast<void*>(copy->getSubcomponent(QStringLiteral("S1.N2"))));
    QVERIFY(mapped.at(0) != static_cast<void*>(system->getSubcomponent(QStringLiteral("S1.N2"))));
    QCOMPARE(mapped.at(1), nullptr);
    QCOMPARE(mapped.at(2), static_cast<void*>(copy->getSubcomponent(QStringLiteral("S1.N1"))));
    QCOMPARE(mapped.at(3), list.getElements().at(3)->getTarget());

    // The same mapping as references: each is rebound to the copy, and N3's becomes invalid
    // instead of disappearing.
    const QVector<Pointer> references = list.getSystemElementPointersMapToOtherFas(copy);
    QCOMPARE(references.size(), 4);
    QCOMPARE(references.at(0)->getSystem(), copy);
    QCOMPARE(references.at(0)->getTarget(), mapped.at(0));
    QVERIFY(!references.at(1)->isValid());
    QCOMPARE(references.at(3)->getIdText(), QStringLiteral("1"));
}

void TestSystemElementsPointers::factoryCodes_data()
{
    QTest::addColumn<AbstractWeakPointer::Part>("part");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("idText");
    // The factory must return a reference in every row, even an invalid one, and invalid ones
    // report an empty id text; for part 518 "0" resolves while "2" and "x" do not.
    QTest::newRow("node by identifier") << AbstractWeakPointer::Part(32) << "S1.N1" << true << "S1.N1";
    QTest::newRow("port kind by identifier")
        << AbstractWeakPointer::Part(513) << "S1.N1.M1" << true << "S1.N1.M1";
    QTest::newRow("unknown identifier") << AbstractWeakPointer::Part(32) << "S1.N9" << false << "";
    QTest::newRow("empty identifier") << AbstractWeakPointer::Part(32) << "" << false << "";
    QTest::newRow("device state 0") << AbstractWeakPointer::Part(518) << "0" << true << "0";
    QTest::newRow("device state 2") << AbstractWeakPointer::Part(518) << "2" << false << "";
    QTest::newRow("device state not a number") << AbstractWeakPointer::Part(518) << "x" << false << "";
    QTest::newRow("output group") << AbstractWeakPointer::Part(260) << "1" << false << "";
    QTest::newRow("criterion input") << AbstractWeakPointer::Part(266) << "1" << false << "";
    QTest::newRow("kind without elements") << AbstractWeakPointer::Part(600) << "1" << false << "";
}

void TestSystemElementsPointers::factoryCodes()
{
    QFETCH(AbstractWeakPointer::Part, part);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, idText);
    const SystemQsp system = makeDesign();
    // Built from text; when valid it is compared below with one built from its own target.
    const Pointer reference = SystemFactory::createSystemElementWeakPointer(system.data(), part, text);
    QVERIFY(reference);
    QCOMPARE(reference->getPart(), part);
    QCOMPARE(reference->getSystem(), system.data());
    QCOMPARE(reference->isValid(), valid);
    QCOMPARE(reference->getIdText(), idText);
    if (valid) {
        // The reference made from the element and the one made from its text are equal.
        const Pointer fromElement =
            SystemFactory::createSystemElementWeakPointer(system.data(), part, reference->getTarget());
        QCOMPARE(fromElement->getTarget(), reference->getTarget());
        // Two references are compared here by wrapping each in a one-element list.
        QVERIFY(SystemElementsPointers({reference}) == SystemElementsPointers({fromElement}));
    }
}

void TestSystemElementsPointers::factoryNullElementAndSystem()
{
    const SystemQsp system = makeDesign();
    // A null element gives no reference at all, unlike an unknown text, which gives an invalid
    // one.
    QVERIFY(!SystemFactory::createSystemElementWeakPointer(system.data(), PART_NODE, nullptr));
    QVERIFY(!SystemFactory::createSystemElementWeakPointer(system.data(), 259, nullptr));
    // Without a system the factory returns nothing, whether given text or a device-state value.
    QVERIFY(!SystemFactory::createSystemElementWeakPointer(nullptr, PART_NODE, QStringLiteral("S1.N1")));
    auto state = Hardware::DeviceState::DevicesOn;
    QVERIFY(!SystemFactory::createSystemElementWeakPointer(nullptr, PART_DEVICE_STATE, &state));
}

void TestSystemElementsPointers::linePortByNumber()
{
    const SystemQsp system = makeDesign();
    AbstractComponent* module = system->getSubcomponent(QStringLiteral("S1.N1.M1"));
    auto* line = Fixture::addChild(module, Fixture::PORT_LD, QStringLiteral("P1"));
    line->setLogicalNumber(3, nullptr);
    // The line is registered under 3 in the system config, after which part 257 turns 3 into the
    // line and the line into "3", while "4" stays invalid.
    QVERIFY(system->getSystemConfig()->setDetectionLine(3, line));
    const Pointer fromElement = SystemFactory::createSystemElementWeakPointer(system.data(), 257, line);
    QCOMPARE(fromElement->getIdText(), QStringLiteral("3"));
    const Pointer fromText =
        SystemFactory::createSystemElementWeakPointer(system.data(), 257, QStringLiteral("3"));
    QCOMPARE(fromText->getTarget(), static_cast<void*>(line));
    QVERIFY(
        !SystemFactory::createSystemElementWeakPointer(system.data(), 257, QStringLiteral("4"))->isValid());
    // The registration is undone before the system is released at the end of the test.
    system->getSystemConfig()->removeDetectionLine(3, line);
}

void TestSystemElementsPointers::typedAccess()
{
    const SystemQsp system = makeDesign();
    const Pointer node = componentRef(system, PART_NODE, QStringLiteral("S1.N1"));
    // targetAs returns a typed target only for a matching type: a node reference is an
    // AbstractComponent but neither a system nor a device state.
    QCOMPARE(node->targetAs<AbstractComponent>(), system->getSubcomponent(QStringLiteral("S1.N1")));
    QVERIFY(!node->targetAs<FireAlarmSystem>());
    QVERIFY(!node->targetAs<Hardware::DeviceState>());
    // Part 16 with the system itself as target gives a reference typed as the system.
    const Pointer root = SystemFactory::createSystemElementWeakPointer(system.data(), 16, system.data());
    QCOMPARE(root->targetAs<FireAlarmSystem>(), system.data());
    // A port is reached typed through the port kinds only.
    AbstractComponent* module = system->getSubcomponent(QStringLiteral("S1.N1.M1"));
    Hardware::IOPort* port = Fixture::addPort(module, Fixture::PORT_LS.getSymbol(), QStringLiteral("P9"));
    const Pointer asOutput = SystemFactory::createSystemElementWeakPointer(system.data(), 513, port);
    QCOMPARE(asOutput->targetAs<Hardware::IOPort>(), port);
    QCOMPARE(asOutput->targetAs<AbstractComponent>(), static_cast<AbstractComponent*>(port));
    QVERIFY(!SystemFactory::createSystemElementWeakPointer(system.data(), 516, port)
                 ->targetAs<Hardware::IOPort>());
    QVERIFY(!componentRef(system, 112, QStringLiteral("S1.N1"))->targetAs<Hardware::IOPort>());
    const Pointer state =
        SystemFactory::createSystemElementWeakPointer(system.data(), PART_DEVICE_STATE, QStringLiteral("1"));
    // A device-state reference made from "1" is typed as DeviceState and not as a component.
    QVERIFY(state->targetAs<Hardware::DeviceState>());
    QVERIFY(!state->targetAs<AbstractComponent>());
}

QTEST_GUILESS_MAIN(TestSystemElementsPointers)
#include "tst_systemelementspointers.moc"
