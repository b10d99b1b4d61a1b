/*
 * Tests VariantCompWeakPtr, a component reference that can be held in a QVariant, through its text
 * forms, its QVariant conversions and a QDataStream round trip. A value read from a stream reads
 * as empty text until ProjectHelper resolves it, so createDeserializationHelper is called for the
 * system before reading and deserializationHelperParse after. ProjectHelper is a singleton, so
 * clearVariantCompWeakPtrs and clear reset its pending values and helper around each stream test.
 * write and read wrap the value in a QVariant so the registered stream operators run.
 */
#include "fixture.h"

#include <components/pointers/variantcompweakptr.h>
#include <components/ports/ioport.h>
#include <components/records/projecthelper.h>
#include <components/system/firealarmsystem.h>

#include <QDataStream>
#include <QFileInfo>
#include <QtTest>

using Fixture::Component;
using Hardware::AbstractComponent;
using Hardware::ProjectHelper;
using Hardware::VariantCompWeakPtr;
using SystemQsp = QSharedPointer<Hardware::FireAlarmSystem>;

namespace {

// System S1 with node S1.N1 holding module S1.N1.M1 with port S1.N1.M1.P1.
SystemQsp makeDesign()
{
    const SystemQsp system = Fixture::makeSystem(8192, QStringLiteral("S1"));
    AbstractComponent* node = Fixture::addChild(system.data(), Fixture::NODE, QStringLiteral("N1"));
    AbstractComponent* module = Fixture::addOwner(node, Fixture::MODULE_QHE2, QStringLiteral("M1"));
    Fixture::addPort(module, Fixture::PORT_LS.getSymbol(), QStringLiteral("P1"));
    return system;
}

// Streaming a QVariant writes the value's registered type with it, which is why registerClass must
// run in initTestCase before any write.
QByteArray write(const QVariant& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << value;
    return bytes;
}

QVariant read(const QByteArray& bytes)
{
    QDataStream in(bytes);
    QVariant value;
    in >> value;
    return value;
}

} // namespace

class TestVariantCompWeakPtr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VariantCompWeakPtr::registerClass(); }
    void texts_data();
    void texts();
    void variantConversions();
    void streamResolvesAfterLoad_data();
    void streamResolvesAfterLoad();
    void readValueDiesBeforeResolution();
};

void TestVariantCompWeakPtr::texts_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("listSize");
    // Only a port gives a non-empty string list, holding its fingerprint; a node gives an empty
    // list, and a deleted port or an empty reference reads as empty text.
    QTest::newRow("node") << "S1.N1" << false << "S1.N1" << 0;
    QTest::newRow("port") << "S1.N1.M1.P1" << false << "S1.N1.M1.P1" << 1;
    QTest::newRow("deleted port") << "S1.N1.M1.P1" << true << "" << 0;
    QTest::newRow("nothing") << "" << false << "" << 0;
}

void TestVariantCompWeakPtr::texts()
{
    QFETCH(QString, target);
    QFETCH(bool, deleted);
    QFETCH(QString, text);
    QFETCH(int, listSize);
    const SystemQsp system = makeDesign();
    const VariantCompWeakPtr reference(target.isEmpty() ? QWeakPointer<AbstractComponent>()
                                                        : system->getQsp(target).toWeakRef());
    if (deleted) {
        // Removing N1 also removes the port below it, leaving the reference made above with no
        // target.
        system->removeFromSubcomponentTableAndSendEvent(QStringLiteral("S1.N1"), false);
    }
    QCOMPARE(reference.toString(), text);
    const QStringList list = reference.toStringList();
    QCOMPARE(list.size(), listSize);
    if (listSize > 0) {
        const auto* port = dynamic_cast<const Hardware::IOPort*>(system->getSubcomponent(target));
        QVERIFY(port);
        QCOMPARE(list.first(), port->getFingerprint());
    }
}

void TestVariantCompWeakPtr::variantConversions()
{
    const SystemQsp system = makeDesign();
    const QVariant value =
        QVariant::fromValue(VariantCompWeakPtr(system->getQsp(QStringLiteral("S1.N1")).toWeakRef()));
    QCOMPARE(value.userType(), qMetaTypeId<VariantCompWeakPtr>());
    // The type is registered under its plain and its qualified name, and both map to the same id.
    QCOMPARE(QMetaType::type("VariantCompWeakPtr"), qMetaTypeId<VariantCompWeakPtr>());
    QCOMPARE(QMetaType::type("Hardware::VariantCompWeakPtr"), qMetaTypeId<VariantCompWeakPtr>());
    QVERIFY(value.canConvert<QString>());
    QCOMPARE(value.toString(), QStringLiteral("S1.N1"));
    // As a string list a node reference is empty, as in the node row of texts.
    QCOMPARE(value.value<QStringList>(), QStringList());
}

void TestVariantCompWeakPtr::streamResolvesAfterLoad_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("component of the project") << "S1.N1.M1"
                                              << "S1.N1.M1";
    QTest::newRow("identifier found nowhere") << "S1.N7"
                                              << "";
    QTest::newRow("component of another project") << "S2.N1"
                                                  << "";
}

void TestVariantCompWeakPtr::streamResolvesAfterLoad()
{
    QFETCH(QString, target);
    QFETCH(QString, resolved);
    const SystemQsp system = makeDesign();
    ProjectHelper* projects = ProjectHelper::instance();
    // Pending values left by an earlier row are cleared first, since the helper is shared.
    projects->clearVariantCompWeakPtrs();
    projects->createDeserializationHelper(system.data());
    // Only the identifier travels: a component of that identifier anywhere writes the same record.
    const QSharedPointer<Component> writer = Fixture::makeRoot(target);
    const QByteArray bytes = write(QVariant::fromValue(VariantCompWeakPtr(writer.toWeakRef())));

    const QVariant value = read(bytes);
    QCOMPARE(value.userType(), qMetaTypeId<VariantCompWeakPtr>());
    // Right after reading, the value is pending and has no target, so its text is empty.
    QCOMPARE(value.toString(), QString());
    // The copy is taken before resolution, so the check below shows resolving reaches copies too.
    const QVariant copy = value;
    QVERIFY(projects->deserializationHelperParse(system.data(), QFileInfo()));
    // S1.N7 is absent from the project and S2.N1 belongs to another one, so both resolve to empty
    // text.
    QCOMPARE(copy.value<VariantCompWeakPtr>().toString(), resolved);
    QCOMPARE(value.toString(), resolved);
    projects->clearVariantCompWeakPtrs();
    projects->clear(system.data());
}

void TestVariantCompWeakPtr::readValueDiesBeforeResolution()
{
    const SystemQsp system = makeDesign();
    ProjectHelper* projects = ProjectHelper::instance();
    projects->clearVariantCompWeakPtrs();
    projects->createDeserializationHelper(system.data());
    const QSharedPointer<Component> writer = Fixture::makeRoot(QStringLiteral("S1.N1.M1"));
    const QByteArray bytes = write(QVariant::fromValue(VariantCompWeakPtr(writer.toWeakRef())));

    // A value read and destroyed before the project is finished, and one set anew meanwhile.
    read(bytes);
    VariantCompWeakPtr changed = read(bytes).value<VariantCompWeakPtr>();
    // set gives the pending value a target before parsing; afterwards it keeps S1.N1 rather than
    // the streamed S1.N1.M1.
    changed.set(system->getQsp(QStringLiteral("S1.N1")));
    QCOMPARE(projects->pendingVariantCompWeakPtrCount(), 2);
    QVERIFY(projects->deserializationHelperParse(system.data(), QFileInfo()));
    // Parsing empties the pending list, including the entry of the destroyed value.
    QCOMPARE(projects->pendingVariantCompWeakPtrCount(), 0);
    QCOMPARE(changed.toString(), QStringLiteral("S1.N1"));
    projects->clear(system.data());
}

QTEST_GUILESS_MAIN(TestVariantCompWeakPtr)
#include "tst_variantcompweakptr.moc"
