/*
 * Checks PortLinks, which records links from output ports to input ports in two maps kept in step:
 * connections from an output to its inputs, and connectedOutputs from an input to its single
 * output. The tests link plain components or ports added to a fire alarm system, then check
 * relinking, queries and text asked of a port, its owner or a module, the clearing of links when a
 * port's owner is removed from the system, copying through mapped and merging through join. Each
 * mapping function returns a port's counterpart or null, and null drops the link.
 */
#include "fixture.h"

#include <components/ports/componentwithports.h>
#include <components/ports/ioport.h>
#include <components/system/firealarmsystem.h>
#include <components/system/portlinks.h>

#include <QtTest>

using Fixture::Component;
using Hardware::AbstractComponent;
using Hardware::FireAlarmSystem;
using Hardware::PortLinks;

class TestPortLinks : public QObject
{
    Q_OBJECT

private slots:
    void relinkedInputLeavesItsFirstOutput();
    void linksOfRealPorts_data();
    void linksOfRealPorts();
    void destroyedPortLeavesItsLinks();
    void mappedLinksJoinTheMappedPorts();
    void joinAddsOnlyAbsentLinks();
};

void TestPortLinks::relinkedInputLeavesItsFirstOutput()
{
    PortLinks links;
    Component input(QStringLiteral("I"), Fixture::PORT_WE);
    Component first(QStringLiteral("O1"), Fixture::PORT_LS);
    Component second(QStringLiteral("O2"), Fixture::PORT_LS);
    links.link(&first, &input);
    // An input holds one output: linking it to second replaces its link to first, so connections
    // keeps one pair.
    links.link(&second, &input);
    QCOMPARE(links.connections().size(), 1);
    QCOMPARE(links.connections().value(&second), &input);
    QCOMPARE(links.connectedOutputs().value(&input), &second);
    // unlink takes the input and clears its pair from both maps.
    links.unlink(&input);
    QVERIFY(links.connections().isEmpty());
    QVERIFY(links.connectedOutputs().isEmpty());
}

void TestPortLinks::linksOfRealPorts_data()
{
    QTest::addColumn<QString>("asked"); // "output", "element", "input", "module"
    QTest::addColumn<int>("connected");
    QTest::addColumn<int>("outputs");
    QTest::addColumn<QString>("info");
    // Expected text of the one link as seen from the output and from the input; the logical
    // numbers 1 and 3 set below show up as LS1 and WE3, followed by the owners' names Loop and
    // Sounder 7.
    const QString outputBlock = QStringLiteral("output LS1, Loop -->\n\t--> input WE3, Sounder 7 \n");
    const QString inputBlock = QStringLiteral("input WE3, Sounder 7 -->\n\t--> output LS1, Loop \n");
    QTest::newRow("output") << "output" << 1 << 1
                            << QStringLiteral("The following inputs are linked to the output:\n") +
                                   outputBlock;
    // Asking for the element or for its input both report the input's single link; neither has
    // outputs, so outputs is 0.
    QTest::newRow("element") << "element" << 1 << 0
                             << QStringLiteral("The following outputs are linked to the inputs:\n") +
                                    inputBlock;
    QTest::newRow("input") << "input" << 1 << 0
                           << QStringLiteral("The following outputs are linked to the inputs:\n") +
                                  inputBlock;
    // The module owning the linked output gets no links, no outputs and empty text.
    QTest::newRow("module") << "module" << 0 << 0 << QString();
}

void TestPortLinks::linksOfRealPorts()
{
    QFETCH(QString, asked);
    QFETCH(int, connected);
    QFETCH(int, outputs);
    QFETCH(QString, info);
    const QSharedPointer<FireAlarmSystem> system = Fixture::makeSystem();
    Hardware::ComponentWithPorts* module =
        Fixture::addOwner(system.data(), Fixture::MODULE_QHE2, QStringLiteral("M1"));
    // These names are the ones the expected text shows.
    module->setComponentName(QStringLiteral("Loop"), true);
    Hardware::ComponentWithPorts* element =
        Fixture::addOwner(system.data(), {176, 15874}, QStringLiteral("E1"));
    element->setComponentName(QStringLiteral("Sounder 7"), true);
    Hardware::IOPort* output = Fixture::addPort(module, 4259, QStringLiteral("P1"));
    output->setLogicalNumber(1, nullptr);
    Hardware::IOPort* input = Fixture::addPort(element, 4224, QStringLiteral("P1"));
    input->setLogicalNumber(3, nullptr);
    // P2 with logical number 4 stays unlinked, so the element's count of 1 shows that unlinked
    // ports are not counted.
    Fixture::addPort(element, 4224, QStringLiteral("P2"))->setLogicalNumber(4, nullptr);
    PortLinks links;
    links.link(output, input);
    const QHash<QString, AbstractComponent*> components{{QStringLiteral("output"), output},
                                                        {QStringLiteral("element"), element},
                                                        {QStringLiteral("input"), input},
                                                        {QStringLiteral("module"), module}};
    // Picks the component named by the row's asked column.
    AbstractComponent* component = components.value(asked);
    // false counts ports whatever their use; the last check passes true after input is marked not
    // in use and expects no links.
    QCOMPARE(links.linkedPorts(component, false).size(), connected);
    QCOMPARE(links.outputsWithLinkedInputs(component, false).size(), outputs);
    QCOMPARE(links.describeLinksOf(component), info);
    // A port not in use is left out when asked for.
    input->setInUse(false);
    QCOMPARE(links.linkedPorts(element, true).size(), 0);
}

void TestPortLinks::destroyedPortLeavesItsLinks()
{
    // The links are kept apart from the system's registry, so that nothing but the life of the ports
    // tells them that a port is gone.
    const QSharedPointer<FireAlarmSystem> system = Fixture::makeSystem();
    Hardware::ComponentWithPorts* module =
        Fixture::addOwner(system.data(), Fixture::MODULE_QHE2, QStringLiteral("M1"));
    Hardware::ComponentWithPorts* other =
        Fixture::addOwner(system.data(), Fixture::MODULE_QHE2, QStringLiteral("M2"));
    Hardware::ComponentWithPorts* element =
        Fixture::addOwner(system.data(), {176, 15874}, QStringLiteral("E1"));
    Hardware::IOPort* output = Fixture::addPort(module, 4259, QStringLiteral("P1"));
    Hardware::IOPort* kept = Fixture::addPort(other, 4224, QStringLiteral("P1"));
    Hardware::IOPort* input = Fixture::addPort(element, 4224, QStringLiteral("P1"));
    PortLinks links;
    links.link(output, input);
    links.link(output, kept);
    // Removing the element takes its input with it: the link from output to input must go while
    // output's link to kept stays.
    system->removeFromSubcomponentTableAndSendEvent(element->getKorvanId(), false);
    QCOMPARE(links.connections().values(output), QList<AbstractComponent*>{kept});
    QCOMPARE(links.connectedOutputs().keys(), QList<AbstractComponent*>{kept});
    // An output that goes takes its links with it; its inputs stay unlinked.
    system->removeFromSubcomponentTableAndSendEvent(module->getKorvanId(), false);
    // Both maps are empty, so kept is no longer linked either.
    QVERIFY(links.connections().isEmpty());
    QVERIFY(links.connectedOutputs().isEmpty());
}

void TestPortLinks::mappedLinksJoinTheMappedPorts()
{
    Component output(QStringLiteral("O"), Fixture::PORT_LS);
    Component input(QStringLiteral("I"), Fixture::PORT_WE);
    Component lost(QStringLiteral("L"), Fixture::PORT_WE);
    Component outputCopy(QStringLiteral("O"), Fixture::PORT_LS);
    Component inputCopy(QStringLiteral("I"), Fixture::PORT_WE);
    PortLinks links;
    links.link(&output, &input);
    links.link(&output, &lost);
    const QHash<AbstractComponent*, AbstractComponent*> copies{{&output, &outputCopy}, {&input, &inputCopy}};
    // QHash::value returns null for lost, which has no copy, so its link is dropped.
    const PortLinks copy = links.mapped([&copies](AbstractComponent* port) { return copies.value(port); });
    // A link of which a port has no copy is left out; the links themselves are untouched.
    QCOMPARE(copy.connections().values(&outputCopy), QList<AbstractComponent*>{&inputCopy});
    QCOMPARE(copy.connectedOutputs().keys(), QList<AbstractComponent*>{&inputCopy});
    QCOMPARE(links.connections().size(), 2);
}

void TestPortLinks::joinAddsOnlyAbsentLinks()
{
    Component first(QStringLiteral("O1"), Fixture::PORT_LS);
    Component second(QStringLiteral("O2"), Fixture::PORT_LS);
    Component foreign(QStringLiteral("O3"), Fixture::PORT_LS);
    Component linked(QStringLiteral("I1"), Fixture::PORT_WE);
    Component free(QStringLiteral("I2"), Fixture::PORT_WE);
    Component other(QStringLiteral("I3"), Fixture::PORT_WE);
    PortLinks mine;
    mine.link(&first, &linked);
    PortLinks theirs;
    theirs.link(&second, &linked);
    theirs.link(&second, &free);
    theirs.link(&foreign, &other);
    // The lambda passes every port through unchanged except foreign, which maps to null.
    mine.join(theirs, [&foreign](AbstractComponent* port) { return port == &foreign ? nullptr : port; });
    // The input linked here keeps its output; a link of a port without counterpart is skipped.
    QCOMPARE(mine.connectedOutputs().value(&linked), &first);
    QCOMPARE(mine.connectedOutputs().value(&free), &second);
    // The two links are first to linked and second to free; second's link to linked was not added
    // because linked already had an output.
    QCOMPARE(mine.connections().size(), 2);
    // Joining links with themselves changes nothing.
    mine.join(mine, [](AbstractComponent* port) { return port; });
    QCOMPARE(mine.connections().size(), 2);
}

QTEST_GUILESS_MAIN(TestPortLinks)
#include "tst_portlinks.moc"
