/*
 * Tests the Cluster component. When SystemFactory makes it from its type, it has no parent. Once a
 * QSharedPointer owns it and setRootQsp receives that pointer, it reports the pointer as its root
 * without keeping itself alive. Copies are made in two steps, createMemento and then
 * createMementoSecondStep, and the copy is owned by the pointer passed in. A cluster streamed out
 * and back in through QDataStream is expected to return with the same tree, with each system
 * parented to the cluster that read it.
 */
#include "fixture.h"

#include <components/records/deserializationhelper.h>
#include <components/records/projecthelper.h>
#include <components/system/cluster.h>
#include <components/tree/executionstatus.h>
#include <components/tree/systemfactory.h>

#include <QtTest>

using Hardware::AbstractComponent;
using Hardware::Cluster;

class tst_Cluster : public QObject
{
    Q_OBJECT

private slots:
    void madeWithoutParent();
    void keepsItsRootPointerWeakly();
    void copyOwnedByTheGivenPointer();
    void registersAHelperBeforeALoad();
    void streamRoundTripWhileOwned();
};

void tst_Cluster::madeWithoutParent()
{
    const QSharedPointer<Fixture::Component> root = Fixture::makeRoot();
    const QSharedPointer<AbstractComponent> cluster(
        Hardware::SystemFactory::create(ComponentsData::ComponentType(17, 8200), root.data()));
    QVERIFY(dynamic_cast<Cluster*>(cluster.data()));
    // A root was passed to the factory, yet the cluster is expected to have no parent.
    QCOMPARE(cluster->getParentComponent(), nullptr);
    QCOMPARE(cluster->getComponentName(), QStringLiteral("FasCluster"));
    QCOMPARE(cluster->getPart(), 17);
}

void tst_Cluster::keepsItsRootPointerWeakly()
{
    QSharedPointer<AbstractComponent> owner(new Cluster(QStringLiteral("CL1"), 8200));
    // Given its owning pointer, the cluster reports it both as its root and as its own shared
    // pointer.
    owner->setRootQsp(&owner);
    QCOMPARE(owner->getRootQsp(), owner);
    QCOMPARE(owner->getQsp(), owner);
    const QWeakPointer<AbstractComponent> watch = owner;
    // If the cluster held a strong copy of its owner, the weak pointer would still be valid after
    // this.
    owner.reset();
    // The cluster does not keep itself alive.
    QVERIFY(watch.isNull());
}

void tst_Cluster::copyOwnedByTheGivenPointer()
{
    QSharedPointer<AbstractComponent> owner(new Cluster(QStringLiteral("CL1"), 8200));
    owner->setRootQsp(&owner);
    Fixture::addChild(owner.data(), Fixture::SYSTEM, QStringLiteral("S1"));
    QSharedPointer<AbstractComponent> copyOwner;
    AbstractComponent* copy =
        static_cast<Cluster*>(owner.data())->createMemento(&copyOwner, nullptr, nullptr);
    // The first step stores the copy in copyOwner; the second fills it from the source, which here
    // puts a copy of S1 under it.
    copy->createMementoSecondStep(*owner, nullptr);
    QCOMPARE(copyOwner.data(), copy);
    QCOMPARE(copy->getRootQsp(), copyOwner);
    AbstractComponent* system = copy->getSubcomponent(QStringLiteral("CL1.S1"));
    QVERIFY(system);
    QCOMPARE(system->getParentComponent(), copy);
    // The child is a new object, not shared with the source.
    QVERIFY(system != owner->getSubcomponent(QStringLiteral("CL1.S1")));
}

void tst_Cluster::registersAHelperBeforeALoad()
{
    QSharedPointer<AbstractComponent> owner(new Cluster(QStringLiteral("CL1"), 8200));
    owner->setRootQsp(&owner);
    Hardware::ProjectHelper* project = Hardware::ProjectHelper::instance();
    QCOMPARE(project->getDeserializationHelper(owner.data()), nullptr);
    // Preparing for a load at version 1.1 is expected to register a deserialization helper with
    // this cluster as its root.
    owner->prepareSettingsDependingOnType(Version(1, 1));
    Hardware::DeserializationHelper* helper = project->getDeserializationHelper(owner.data());
    QVERIFY(helper);
    QCOMPARE(helper->getRoot(), owner.data());
}

void tst_Cluster::streamRoundTripWhileOwned()
{
    // The systems of a cluster record are made with the cluster as their parent; an owned cluster takes
    // them all the same.
    QSharedPointer<AbstractComponent> owner(new Cluster(QStringLiteral("CL1"), 8200));
    owner->setRootQsp(&owner);
    Fixture::addMade(owner.data(), Fixture::SYSTEM, QStringLiteral("S1"));
    Fixture::addMade(owner.data(), Fixture::SYSTEM, QStringLiteral("S2"));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << *owner;
    }
    // The reading cluster is named CL9, yet its systems are still found under their written
    // identifiers CL1.S1 and CL1.S2.
    QSharedPointer<AbstractComponent> readOwner(new Cluster(QStringLiteral("CL9"), 8200));
    readOwner->setRootQsp(&readOwner);
    QDataStream in(bytes);
    try {
        in >> *readOwner;
    } catch (const Hardware::ExecutionStatus& status) {
        // A thrown status fails the test with its text instead of ending the run.
        QFAIL(qPrintable(status.toString()));
    }
    QCOMPARE(Fixture::dumpTree(*readOwner), Fixture::dumpTree(*owner));
    for (const QString& id : {QStringLiteral("CL1.S1"), QStringLiteral("CL1.S2")}) {
        const AbstractComponent* system = readOwner->getSubcomponent(id);
        QVERIFY2(system, qPrintable(id));
        QCOMPARE(system->getParentComponent(), readOwner.data());
    }
}

QTEST_GUILESS_MAIN(tst_Cluster)
#include "tst_cluster.moc"
