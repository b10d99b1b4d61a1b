/*
 * Tests AbstractComponent on trees of Fixture::Component built by Fixture helpers. Each tree has a
 * system root S1 with nodes, modules and ports, and each KorvanId is the dotted path below the
 * root. The tests cover how children are keyed (a clashing id gets '*' appended until it is free),
 * lookups by id and by part, and the cases addToSubcomponentTable refuses. They also cover
 * configuration variants from ComponentsDatabase and their check against the children, type
 * changes, and input currents read from database record fields. Further tests cover JSON writing
 * and reading, memento copies, renaming and reparenting, and the HardwareTreeEvents posted to the
 * SystemInterface listener.
 */
#include "fixture.h"

#include <componentmodehelper.h>
#include <components/events/hardwaretreeevent.h>
#include <components/events/systeminterface.h>
#include <componentsdatabase.h>

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>
#include <QtTest>

using ComponentsData::ComponentsDatabase;
using ComponentsData::ComponentType;
using Fixture::addChild;
using Fixture::Component;
using Hardware::AbstractComponent;
using Hardware::ExecutionStatus;

// Registers the enums with the meta-type system, so they can be QTest data columns. Status is used
// directly, and CurrentType inside QVector<CurrentType>.
Q_DECLARE_METATYPE(ExecutionStatus::Status)
Q_DECLARE_METATYPE(Hardware::CurrentType)

namespace {

// The JSON object toJson writes for component alone (its first object).
QJsonObject firstJsonObject(const AbstractComponent& component)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextStream out(&buffer);
    component.toJson(&out);
    out.flush();
    // toJson follows the component's object with "\n,\n" and further objects. For a component with
    // nothing after it, indexOf gives -1, and left(-1) returns the whole buffer.
    const int end = bytes.indexOf("\n,\n");
    return QJsonDocument::fromJson(bytes.left(end)).object();
}

// Builds module QHE-2 S1.N1.M1 (no variant yet) below a root and adds children of the given types.
AbstractComponent* moduleWithChildren(const QSharedPointer<Component>& root,
                                      const QVector<ComponentType>& children)
{
    AbstractComponent* node = addChild(root.data(), Fixture::NODE, QStringLiteral("N1"));
    AbstractComponent* module = addChild(node, Fixture::MODULE_QHE2, QStringLiteral("M1"));
    // Children are named P1, P2, … in list order, so the first child becomes S1.N1.M1.P1.
    for (int i = 0; i < children.size(); ++i) {
        addChild(module, children.at(i), QStringLiteral("P%1").arg(i + 1));
    }
    return module;
}

} // namespace

class TestAbstractComponent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clashAppendsStarUntilFree();
    void clashedChildrenKeepTheirSubtrees();
    void lookups_data();
    void lookups();
    void getQspOfRootAndChild();
    void parentComponent_data();
    void parentComponent();
    void addRefusesSelfAncestorAndOwnedChild();
    void addTakesChildMadeForItOnce();
    void names();
    void configurationById_data();
    void configurationById();
    void configurationCheck_data();
    void configurationCheck();
    void changeComponentTypeRefusedKeepsTypeAndVariant();
    void changeComponentTypeToSimilar();
    void setComponentTypeRefusesUndefined();
    void inputCurrent_data();
    void inputCurrent();
    void inputCurrentOfUnknownType();
    void jsonKeys_data();
    void jsonKeys();
    void fromJsonDefaults_data();
    void fromJsonDefaults();
    void copyKeepsIdentifiersAndReparents();
    void mementoDiesWithCopy();
    void modifySubcomponentTable_data();
    void modifySubcomponentTable();
    void setRealKorvanIdRenamesAllTemporaryChildren();
    void moveToAnotherParent();
    void removeChild();
    void treeEvents();
};

void TestAbstractComponent::initTestCase()
{
    // Each later test takes component types and variants from the database, so nothing can be
    // checked without it.
    QVERIFY(ComponentsDatabase::isLoaded());
}

void TestAbstractComponent::clashAppendsStarUntilFree()
{
    const QSharedPointer<Component> root = Fixture::makeRoot();
    for (int i = 0; i < 3; ++i) {
        // Three children are added, all with the short name N1.
        addChild(root.data(), Fixture::NODE, QStringLiteral("N1"));
    }
    QCOMPARE(root->subcomponentCount(), 3);
    // The first keeps S1.N1 and each later one gets one more '*'. The component's own KorvanId is
    // renamed to match its key, not only the table entry.
    for (const char* id : {"S1.N1", "S1.N1*", "S1.N1**"}) {
        AbstractComponent* child = root->getSubcomponent(QLatin1String(id));
        QVERIFY2(child, id);
        QCOMPARE(child->getKorvanId(), QLatin1String(id));
        QCOMPARE(child->getParentComponent(), root.data());
    }
    // The parent's current configuration counts all three renamed children as NODE.
    QCOMPARE(root->getCurrentConfiguration().count(Fixture::NODE), 3);
}

void TestAbstractComponent::clashedChildrenKeepTheirSubtrees()
{
    const QSharedPointer<Component> root = Fixture::makeRoot();
    addChild(root.data(), Fixture::NODE, QStringLiteral("N1"));
    AbstractComponent* second = addChild(root.data(), Fixture::NODE, QStringLiteral("N1"));
    // The module takes its id from the parent's renamed id, so the result is S1.N1*.M1.
    AbstractComponent* module = addChild(second, Fixture::MODULE_QHE2, QStringLiteral("M1"));
    QCOMPARE(module->getKorvanId(), QStringLiteral("S1.N1*.M1"));
    QCOMPARE(root->getSubcomponent(QStringLiteral("S1.N1*.M1")), module);
    // The first N1 has no children, so no S1.N1.M1 exists.
    QVERIFY(!root->getSubcomponent(QStringLiteral("S1.N1.M1")));
}

void TestAbstractComponent::lookups_data()
{
    // The from column names the start component and id the one to find. An empty expected value
    // means getSubcomponent returns null.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");
    QTest::newRow("own id") << "S1.N1.M1"
                            << "S1.N1.M1"
                            << "S1.N1.M1";
    QTest::newRow("deep id from root") << "S1"
                                       << "S1.N1.M1.P2"
                                       << "S1.N1.M1.P2";
    QTest::newRow("direct child") << "S1.N1.M1"
                                  << "S1.N1.M1.P1"
                                  << "S1.N1.M1.P1";
    QTest::newRow("other branch") << "S1.N1.M1"
                                  << "S1.N2"
                                  << "";
    // An ancestor or a component in another branch is not found, because lookups from M1 only
    // reach M1 and components below it.
    QTest::newRow("ancestor") << "S1.N1.M1"
                              << "S1.N1"
                              << "";
    QTest::newRow("missing below") << "S1"
                                   << "S1.N1.M9.P1"
                                   << "";
    QTest::newRow("empty id") << "S1"
                              << ""
                              << "";
    // The id has MAX_TREE_DEPTH + 2 segments after S1, and the lookup answers null for it.
    QTest::newRow("deeper than any tree")
        << "S1"
        << "S1" + QString(".X").repeated(AbstractComponent::MAX_TREE_DEPTH + 2) << "";
}

void TestAbstractComponent::lookups()
{
    QFETCH(QString, from);
    QFETCH(QString, id);
    QFETCH(QString, expected);
    const QSharedPointer<Component> root = Fixture::makeSmallTree();
    // N2 gives the "other branch" row a component that exists outside the start's subtree.
    addChild(root.data(), Fixture::NODE, QStringLiteral("N2"));
    const AbstractComponent* start = root->getSubcomponent(from);
    QVERIFY(start);
    const AbstractComponent* found = start->getSubcomponent(id);
    // A null result is turned into an empty string, so found and not-found rows compare the same
    // way.
    QCOMPARE(found ? found->getKorvanId() : QString(), expected);
}

void TestAbstractComponent::getQspOfRootAndChild()
{
    const QSharedPointer<Component> root = Fixture::makeSmallTree();
    // On the root, getQsp with an empty id returns a pointer to the root itself.
    QCOMPARE(root->getQsp(QString()).data(), root.data());
    AbstractComponent* module = root->getSubcomponent(QStringLiteral("S1.N1.M1"));
    const QSharedPointer<AbstractComponent> own = module->getQsp();
    QCOMPARE(own.data(), module);
    // The parent's getQsp for the child's id returns the same pointer as the child's own getQsp.
    QCOMPARE(module->getParentComponent()->getQsp(QStringLiteral("S1.N1.M1")), own);
    const Component detached(QStringLiteral("~N1"), Fixture::NODE);
    // A component that was never entered into a tree has a null getQsp.
    QVERIFY(detached.getQsp().isNull());
}

void TestAbstractComponent::parentComponent_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<bool>("includeSelf");
    QTest::addColumn<QString>("expected");
    // Part 0 asks for the direct parent. With includeSelf, the port matches its own part, and
    // without it the same part finds no ancestor. A part found nowhere on the path yields null.
    QTest::newRow("part 0 is the direct parent") << 0 << false << "S1.N1.M1";
    QTest::newRow("own part with includeSelf") << 112 << true << "S1.N1.M1.P1";
    QTest::newRow("own part without includeSelf") << 112 << false << "";
    QTest::newRow("node") << 32 << false << "S1.N1";
    QTest::newRow("system") << 16 << true << "S1";
    QTest::newRow("absent part") << 48 << false << "";
}

void TestAbstractComponent::parentComponent()
{
    QFETCH(int, part);
    QFETCH(bool, includeSelf);
    QFETCH(QString, expected);
    const QSharedPointer<Component> root = Fixture::makeSmallTree();
    const AbstractComponent* port = root->getSubcomponent(QStringLiteral("S1.N1.M1.P1"));
    const AbstractComponent* found = port->getParentComponent(part, includeSelf);
    QCOMPARE(found ? found->getKorvanId() : QString(), expected);
    // The overload that also takes ComponentType::ANY_SYMBOL must give the same result as the
    // part-only one for every row.
    const AbstractComponent* byType = port->getParentComponent(part, ComponentType::ANY_SYMBOL, includeSelf);
    QCOMPARE(byType, found);
}

void TestAbstractComponent::addRefusesSelfAncestorAndOwnedChild()
{
    const QSharedPointer<Component> root = Fixture::makeSmallTree();
    AbstractComponent* module = root->getSubcomponent(QStringLiteral("S1.N1.M1"));
    const QSharedPointer<AbstractComponent> node = root->getQsp(QStringLiteral("S1.N1"));
    // Each refused call logs a warning, and its text tells the causes apart. The message is
    // registered before each call that must emit it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("below itself")));
    // The node is an ancestor of the module, so putting it below the module is refused. Adding the
    // module below itself at 511 is refused the same way.
    QVERIFY(!module->addToSubcomponentTable(node));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("below itself")));
    QVERIFY(!module->addToSubcomponentTable(module->getQsp()));
    const QSharedPointer<AbstractComponent> port = root->getQsp(QStringLiteral("S1.N1.M1.P1"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("already has a parent")));
    // The port already sits under M1, so the root refuses to take it.
    QVERIFY(!root->addToSubcomponentTable(port));
    // A null pointer is refused without any warning.
    QVERIFY(!root->addToSubcomponentTable({}));
    // The tree is dumped and compared with a fresh small tree, which shows the refused calls
    // changed nothing.
    QCOMPARE(Fixture::dumpTree(*root), Fixture::dumpTree(*Fixture::makeSmallTree()));
}

void TestAbstractComponent::addTakesChildMadeForItOnce()
{
    const QSharedPointer<Component> root = Fixture::makeRoot();
    // Made with root as its parent: it points at root but is not entered yet.
    const QSharedPointer<AbstractComponent> node(
        new Component(QStringLiteral("S1.N1"), Fixture::NODE, root.data()));
    // Passing root to the constructor sets the parent pointer, but the table stays empty until
    // addToSubcomponentTable.
    QCOMPARE(node->getParentComponent(), root.data());
    QCOMPARE(root->getSubcomponent(QStringLiteral("S1.N1")), nullptr);
    // This add succeeds because the child's parent is already the root.
    QVERIFY(root->addToSubcomponentTable(node));
    QCOMPARE(root->getSubcomponent(QStringLiteral("S1.N1")), node.data());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("there already")));
    // A second add of the same child is refused, and the count by part stays at one entry.
    QVERIFY(!root->addToSubcomponentTable(node));
    QCOMPARE(root->getSubcomponents(Fixture::NODE.getPart(), Hardware::SubcompSearch(0)).size(), 1);
    // Another component does not take it.
    const QSharedPointer<AbstractComponent> other = Fixture::makeRoot(QStringLiteral("S2"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("already has a parent")));
    // A component whose parent is another root is refused with "already has a parent".
    QVERIFY(!other->addToSubcomponentTable(node));
}

void TestAbstractComponent::names()
{
    Component component(QStringLiteral("S1"), Fixture::SYSTEM);
    component.setComponentName(QStringLiteral("first"), false);
    // With false as the second argument, a name already set stays, so "second" is ignored.
    component.setComponentName(QStringLiteral("second"), false);
    QCOMPARE(component.getComponentName(), QStringLiteral("first"));
    component.setUserDescription(QStringLiteral("third"));
    QCOMPARE(component.getUserDescription(), QStringLiteral("third"));
    // getDefaultName is static and returns "Component".
    QCOMPARE(AbstractComponent::getDefaultName(), QStringLiteral("Component"));
}

void TestAbstractComponent::configurationById_data()
{
    QTest::addColumn<QString>("confId");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("expected");
    // An empty id clears the variant and returns true. An unknown id returns false with a warning
    // and keeps variant 1, while a known id sets it.
    QTest::newRow("empty clears") << "" << true << "-";
    QTest::newRow("unknown keeps") << "99" << false << "1";
    QTest::newRow("known") << "1" << true << "1";
}

void TestAbstractComponent::configurationById()
{
    QFETCH(QString, confId);
    QFETCH(bool, result);
    QFETCH(QString, expected);
    Component module(QStringLiteral("M1"), Fixture::MODULE_QHE2);
    // Each row starts from variant "1", so both clearing and keeping can be seen.
    QVERIFY(module.setConfigurationVariant(QStringLiteral("1")));
    if (!result) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("Unknown configuration variant")));
    }
    QCOMPARE(module.setConfigurationVariant(confId), result);
    const auto* variant = module.getConfigurationVariant();
    QCOMPARE(variant ? variant->getConfId() : QStringLiteral("-"), expected);
}

void TestAbstractComponent::configurationCheck_data()
{
    QTest::addColumn<QVector<ComponentType>>("children");
    QTest::addColumn<bool>("nullVariant");
    QTest::addColumn<bool>("result");
    QTest::addColumn<ExecutionStatus::Status>("status");
    const ComponentType ld = Fixture::PORT_LD;
    const ComponentType ls = Fixture::PORT_LS;
    // Variant "1" of MODULE_QHE2 accepts two LD and one LS ports, but three LD report
    // TooManyComponents. A WE port is not in the variant and gives ComponentNotFound.
    // UnknownStatus in a row means no problem was recorded.
    QTest::newRow("two LD and one LS fit")
        << QVector<ComponentType>{ld, ld, ls} << false << true << ExecutionStatus::UnknownStatus;
    QTest::newRow("no children fit") << QVector<ComponentType>{} << false << true
                                     << ExecutionStatus::UnknownStatus;
    QTest::newRow("three LD are too many")
        << QVector<ComponentType>{ld, ld, ld} << false << false << ExecutionStatus::TooManyComponents;
    QTest::newRow("WE not in the variant")
        << QVector<ComponentType>{Fixture::PORT_WE} << false << false << ExecutionStatus::ComponentNotFound;
    // Passing null while variant "1" is set and a child exists is refused with WrongConfiguration.
    QTest::newRow("null variant while one is set")
        << QVector<ComponentType>{ld} << true << false << ExecutionStatus::WrongConfiguration;
}

void TestAbstractComponent::configurationCheck()
{
    QFETCH(QVector<ComponentType>, children);
    QFETCH(bool, nullVariant);
    QFETCH(bool, result);
    QFETCH(ExecutionStatus::Status, status);
    const QSharedPointer<Component> root = Fixture::makeRoot();
    AbstractComponent* module = moduleWithChildren(root, children);
    const ComponentsData::ComponentConfiguration* variant =
        ComponentsDatabase::getConfigurationVariant(Fixture::MODULE_QHE2, QStringLiteral("1"));
    QVERIFY(variant);
    if (nullVariant) {
        QVERIFY(module->setConfigurationVariant(QStringLiteral("1")));
    }
    // A tree dump taken before the call shows that the check neither adds nor removes components,
    // whatever its result.
    const QString before = Fixture::dumpTree(*root);
    ExecutionStatus record;
    // With true as the second argument, the outcome is reported both as the return value and in
    // record's status.
    QCOMPARE(module->setConfigurationVariant(nullVariant ? nullptr : variant, true, &record), result);
    QCOMPARE(record.getStatus(), status);
    QCOMPARE(Fixture::dumpTree(*root), before);
    if (result) {
        // A passing variant is applied with false and no status record, and afterwards the module
        // holds exactly that variant.
        QVERIFY(module->setConfigurationVariant(variant, false, nullptr));
        QCOMPARE(module->getConfigurationVariant(), variant);
    }
}

void TestAbstractComponent::changeComponentTypeRefusedKeepsTypeAndVariant()
{
    Component module(QStringLiteral("M1"), Fixture::MODULE_QHE2);
    QVERIFY(module.setConfigurationVariant(QStringLiteral("1")));
    const auto* variant = module.getConfigurationVariant();
    module.setSimilarTypes({Fixture::MODULE_QFA4});
    // This type is not among the similar types set on the module, so the change is refused and
    // both type and variant stay.
    QVERIFY(!module.changeComponentType(ComponentType(96, 4369), nullptr));
    QCOMPARE(module.getComponentType(), Fixture::MODULE_QHE2);
    QCOMPARE(module.getConfigurationVariant(), variant);
}

void TestAbstractComponent::changeComponentTypeToSimilar()
{
    const QSharedPointer<Component> root = Fixture::makeRoot();
    AbstractComponent* module = moduleWithChildren(root, {Fixture::PORT_LS});
    // setSimilarTypes is a Component member, so the AbstractComponent pointer is cast.
    static_cast<Component*>(module)->setSimilarTypes({Fixture::MODULE_QFA4});
    QVERIFY(module->changeComponentType(Fixture::MODULE_QFA4, nullptr));
    QCOMPARE(module->getComponentType(), Fixture::MODULE_QFA4);
    // After the change, the module holds QFA4's variant "1", the same confId it had under QHE2
    // from moduleWithChildren.
    QCOMPARE(module->getConfigurationVariant(),
             ComponentsDatabase::getConfigurationVariant(Fixture::MODULE_QFA4, QStringLiteral("1")));
    // The parent's configuration moves its count from QHE2 to QFA4, so the module is counted once,
    // under its new type.
    QCOMPARE(module->getParentComponent()->getCurrentConfiguration().count(Fixture::MODULE_QFA4), 1);
    QCOMPARE(module->getParentComponent()->getCurrentConfiguration().count(Fixture::MODULE_QHE2), 0);
}

void TestAbstractComponent::setComponentTypeRefusesUndefined()
{
    Component module(QStringLiteral("M1"), Fixture::MODULE_QHE2);
    // The critical message must match this exact text, and the type stays QHE2.
    QTest::ignoreMessage(QtCriticalMsg, "Undefined type: 96 1");
    QVERIFY(!module.setComponentType(96, 1, false));
    QCOMPARE(module.getComponentType(), Fixture::MODULE_QHE2);
}

// Expected currents are given as (current type, record field whose value it carries).
void TestAbstractComponent::inputCurrent_data()
{
    using Hardware::CurrentType;
    using Sources = QVector<QPair<int, int>>;
    QTest::addColumn<ComponentType>("type");
    QTest::addColumn<QVector<CurrentType>>("types");
    QTest::addColumn<Sources>("sources");
    // For QHE2, current type 4 carries field 113, the same value as type 2, while the port type
    // takes type 4 from field 512. When types are listed, only those the record provides come
    // back.
    QTest::newRow("module without peak current takes the alarm current")
        << Fixture::MODULE_QHE2 << QVector<CurrentType>{} << Sources{{1, 112}, {2, 113}, {4, 113}};
    QTest::newRow("port with all three")
        << ComponentType(112, 4209) << QVector<CurrentType>{} << Sources{{1, 112}, {2, 113}, {4, 512}};
    QTest::newRow("listed types, missing field left out")
        << Fixture::MODULE_QHE2
        << QVector<CurrentType>{Hardware::CurrentTypeOutput, Hardware::CurrentTypeQuiescent}
        << Sources{{1, 112}};
}

void TestAbstractComponent::inputCurrent()
{
    QFETCH(ComponentType, type);
    QFETCH(QVector<Hardware::CurrentType>, types);
    using Sources = QVector<QPair<int, int>>;
    QFETCH(Sources, sources);
    // Checks that the type has field 112, so the row's data fits the loaded database.
    QVERIFY(!ComponentsDatabase::getFieldValue(type, 112).isNull());
    Hardware::Currents expected;
    // The expected map is built by reading each named field from the database, so the test follows
    // database values instead of hard-coding currents.
    for (const auto& source : sources) {
        const QVariant value = ComponentsDatabase::getFieldValue(type, source.second);
        QVERIFY(value.isValid());
        expected.insert(static_cast<Hardware::CurrentType>(source.first), value.toFloat());
    }
    QCOMPARE(AbstractComponent::getInputCurrent(type, types), expected);
    const Component component(QStringLiteral("X1"), type);
    // The member version on a component of that type must give the same map as the static one.
    QCOMPARE(component.getInputCurrent(types), expected);
}

void TestAbstractComponent::inputCurrentOfUnknownType()
{
    // An unknown type logs a warning and yields an empty map.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^- ComponentRecord not found")));
    QVERIFY(AbstractComponent::getInputCurrent(ComponentType(96, 1), {}).isEmpty());
    // mapCurrentTypes maps both ways: field 512 gives Peak, and an unrelated field 7 gives None.
    // In the other direction, Output gives field 114.
    QCOMPARE(AbstractComponent::mapCurrentTypes(ComponentsData::RecordField(512)), Hardware::CurrentTypePeak);
    QCOMPARE(AbstractComponent::mapCurrentTypes(ComponentsData::RecordField(7)), Hardware::CurrentTypeNone);
    QCOMPARE(AbstractComponent::mapCurrentTypes(Hardware::CurrentTypeOutput),
             ComponentsData::RecordField(114));
}

void TestAbstractComponent::jsonKeys_data()
{
    QTest::addColumn<bool>("withChild");
    QTest::addColumn<bool>("withVariant");
    QTest::addColumn<bool>("withMode");
    QTest::newRow("leaf without variant and mode") << false << false << false;
    QTest::newRow("parent with variant and mode") << true << true << true;
    QTest::newRow("mode only") << false << false << true;
}

void TestAbstractComponent::jsonKeys()
{
    QFETCH(bool, withChild);
    QFETCH(bool, withVariant);
    QFETCH(bool, withMode);
    const QSharedPointer<Component> root = Fixture::makeRoot();
    AbstractComponent* module = addChild(root.data(), Fixture::MODULE_QHE2, QStringLiteral("M1"));
    if (withChild) {
        addChild(module, Fixture::PORT_LD, QStringLiteral("P1"));
    }
    if (withVariant) {
        QVERIFY(module->setConfigurationVariant(QStringLiteral("1")));
    }
    if (withMode) {
        // A default mode is set on the module, so the mode key has something to write.
        module->setDefaultComponentMode(false, false);
        QVERIFY(module->getComponentMode());
    }
    const QJsonObject obj = firstJsonObject(*module);
    // kvId holds the full id S1.M1, not just M1.
    QCOMPARE(obj.value(QStringLiteral("kvId")).toString(), QStringLiteral("S1.M1"));
    // Name and position are always written. The subcomponents, variant and mode keys appear only
    // when the component has them.
    QVERIFY(obj.contains(AbstractComponent::JSON_COMPONENT_NAME));
    QVERIFY(obj.contains(AbstractComponent::JSON_COMPONENT_POSITION));
    QCOMPARE(obj.contains(AbstractComponent::JSON_SUBCOMPONENTS), withChild);
    QCOMPARE(obj.contains(AbstractComponent::JSON_CONFIGURATION_VARIANT), withVariant);
    QCOMPARE(obj.contains(AbstractComponent::JSON_COMPONENT_MODE), withMode);
}

void TestAbstractComponent::fromJsonDefaults_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QString>("warning");
    // base holds the members every row shares, and each row appends optional members to it.
    const QString base =
        QStringLiteral(R"("verMajor": 1, "verMinor": 0, "kvId": "S1.M1", "part": 96, "symbol": 4368)");
    QTest::newRow("members absent") << base << ""
                                    << "-" << QStringList() << "";
    QTest::newRow("all members")
        << base + R"(, "compName": "x", "confVariantId": "1", "subcomponents": ["S1.M1.P1"])"
        << "x"
        << "1" << QStringList{"S1.M1.P1"} << "";
    // A member of the wrong JSON type logs a warning and falls back to the value used when the
    // member is absent.
    QTest::newRow("name not a text") << base + R"(, "compName": 5)"
                                     << ""
                                     << "-" << QStringList() << "compName of S1.M1 is not a text";
    QTest::newRow("variant not a text") << base + R"(, "confVariantId": 1)"
                                        << ""
                                        << "-" << QStringList() << "confVariantId of S1.M1 is not a text";
    QTest::newRow("subcomponents not an array") << base + R"(, "subcomponents": "S1.M1.P1")"
                                                << ""
                                                << "-" << QStringList() << "Subcomponents of";
    // In a mixed array, the text entries are still read and only the non-text entry is dropped
    // with a warning.
    QTest::newRow("subcomponent entry not a text")
        << base + R"(, "subcomponents": [3, "S1.M1.P2"])"
        << ""
        << "-" << QStringList{"S1.M1.P2"} << "Subcomponent entry of";
    QTest::newRow("position not an object")
        << base + R"(, "compPosition": [])"
        << ""
        << "-" << QStringList() << "compPosition of S1.M1 is not an object";
}

void TestAbstractComponent::fromJsonDefaults()
{
    QFETCH(QString, json);
    QFETCH(QString, name);
    QFETCH(QString, variant);
    QFETCH(QStringList, children);
    QFETCH(QString, warning);
    const QJsonObject obj = QJsonDocument::fromJson(QStringLiteral("{%1}").arg(json).toUtf8()).object();
    QVERIFY(!obj.isEmpty());
    // The "~M1" id from the constructor is replaced by the kvId read from the JSON.
    Component component(QStringLiteral("~M1"), Fixture::MODULE_QHE2);
    if (!warning.isEmpty()) {
        // The warning text is escaped, so it is matched literally as part of the message.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    }
    // fromJson does not build child components. It records the ids listed under subcomponents in
    // structure, keyed by the component's own id.
    QMultiHash<QString, QString> structure;
    component.fromJson(obj, &structure, nullptr);
    QCOMPARE(component.getKorvanId(), QStringLiteral("S1.M1"));
    QCOMPARE(component.getComponentName(), name);
    const auto* read = component.getConfigurationVariant();
    QCOMPARE(read ? read->getConfId() : QStringLiteral("-"), variant);
    QCOMPARE(QStringList(structure.values(QStringLiteral("S1.M1"))), children);
    // The component has a mode after fromJson, even though no row sets one in the JSON.
    QVERIFY(component.getComponentMode());
}

void TestAbstractComponent::copyKeepsIdentifiersAndReparents()
{
    const QSharedPointer<Component> source = Fixture::makeSmallTree();
    source->getSubcomponent(QStringLiteral("S1.N1.M1"))->setDefaultComponentMode(false, false);
    QSharedPointer<Component> copy(static_cast<Component*>(
        source->createMemento(ComponentsData::ComponentModeHelper::instance(), nullptr)));
    const QSharedPointer<AbstractComponent> owner = copy;
    copy->setRootQsp(&owner);
    copy->createMementoSecondStep(*copy, nullptr);

    QCOMPARE(Fixture::dumpTree(*copy), Fixture::dumpTree(*source));
    // The source records the copy as its memento, and each original component points to its copied
    // counterpart.
    QCOMPARE(source->getMemento(), copy.data());
    for (const char* id : {"S1.N1", "S1.N1.M1", "S1.N1.M1.P1", "S1.N1.M1.P2"}) {
        const AbstractComponent* copied = copy->getSubcomponent(QLatin1String(id));
        const AbstractComponent* original = source->getSubcomponent(QLatin1String(id));
        QVERIFY2(copied && copied != original, id);
        QCOMPARE(original->getMemento(), copied);
        // getMementoWithin the copy finds the same component as getMemento, and every copied
        // parent link points inside the copy, not back into the source.
        QCOMPARE(original->getMementoWithin(*copy), copied);
        QCOMPARE(copied->getParentComponent(),
                 copy->getSubcomponent(original->getParentComponent()->getKorvanId()));
    }
    // Renaming a node in the copy leaves the source's node with the fixture name "Node".
    copy->getSubcomponent(QStringLiteral("S1.N1"))->setComponentName(QStringLiteral("changed"), true);
    QCOMPARE(source->getSubcomponent(QStringLiteral("S1.N1"))->getComponentName(), QStringLiteral("Node"));
}

void TestAbstractComponent::mementoDiesWithCopy()
{
    const QSharedPointer<Component> source = Fixture::makeSmallTree();
    // The copy returned here is a raw pointer, and this test deletes it itself.
    AbstractComponent* copy = source->createMemento(nullptr, nullptr);
    QVERIFY(source->getSubcomponent(QStringLiteral("S1.N1.M1"))->getMemento());
    // Deleting the copy clears the memento pointers in the source root and its descendants.
    delete copy;
    QVERIFY(!source->getMemento());
    QVERIFY(!source->getSubcomponent(QStringLiteral("S1.N1.M1"))->getMemento());
}

void TestAbstractComponent::modifySubcomponentTable_data()
{
    QTest::addColumn<QString>("oldId");
    QTest::addColumn<QString>("newId");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("expectedIds");
    QTest::newRow("rename onto itself") << "S1.N1"
                                        << "S1.N1" << true << QStringList{"S1.N1", "S1.N2"};
    // Renaming N1 onto S1.N2, which is already taken, leaves two children with the ids S1.N2 and
    // S1.N2*.
    QTest::newRow("rename onto a used key") << "S1.N1"
                                            << "S1.N2" << true << QStringList{"S1.N2", "S1.N2*"};
    QTest::newRow("rename to a free key") << "S1.N1"
                                          << "S1.N7" << true << QStringList{"S1.N2", "S1.N7"};
    // An unknown old id returns false and leaves both ids unchanged.
    QTest::newRow("unknown old id") << "S1.N9"
                                    << "S1.N7" << false << QStringList{"S1.N1", "S1.N2"};
}

void TestAbstractComponent::modifySubcomponentTable()
{
    QFETCH(QString, oldId);
    QFETCH(QString, newId);
    QFETCH(bool, result);
    QFETCH(QStringList, expectedIds);
    const QSharedPointer<Component> root = Fixture::makeRoot();
    addChild(root.data(), Fixture::NODE, QStringLiteral("N1"));
    addChild(root.data(), Fixture::NODE, QStringLiteral("N2"));
    QCOMPARE(root->modifySubcomponentTable(oldId, newId, nullptr, false), result);
    QStringList ids;
    for (const AbstractComponent* child : root->getAllSubcomponentsPtr()) {
        ids.append(child->getKorvanId());
        // After each rename, every child's own id matches its table key and its parent is still
        // the root.
        QCOMPARE(child->getParentComponent(), root.data());
        QCOMPARE(root->getSubcomponent(child->getKorvanId()), child);
    }
    ids.sort();
    QCOMPARE(ids, expectedIds);
    // The configuration still counts two children, so renaming neither drops nor duplicates an
    // entry.
    QCOMPARE(root->getCurrentConfiguration().size(), 2);
}

void TestAbstractComponent::setRealKorvanIdRenamesAllTemporaryChildren()
{
    using ComponentsData::ComponentId;
    const QSharedPointer<Component> root = Fixture::makeRoot();
    AbstractComponent* node = addChild(root.data(), Fixture::NODE, QStringLiteral("N1"));
    const QSharedPointer<AbstractComponent> temporary(
        new Component(ComponentId::obtainTemporaryKorvanId(Fixture::MODULE_QHE2), Fixture::MODULE_QHE2));
    QVERIFY(node->addToSubcomponentTable(temporary));
    // Enough children that a hash order matching the order of creation by chance is out of the question.
    QVector<AbstractComponent*> made;
    for (int i = 0; i < 12; ++i) {
        const QSharedPointer<AbstractComponent> port(
            new Component(ComponentId::obtainTemporaryKorvanId(Fixture::PORT_WE), Fixture::PORT_WE));
        QVERIFY(temporary->addToSubcomponentTable(port));
        made.append(port.data());
    }
    // setRealKorvanId gives the module and each of its twelve ports a real id, and each one stays
    // reachable from the root by its new id.
    temporary->setRealKorvanId(nullptr, false);
    QVERIFY(!temporary->korvanIdIsTemporary());
    QCOMPARE(temporary->getParentComponent(), node);
    QCOMPARE(root->getSubcomponent(temporary->getKorvanId()), temporary.data());
    QCOMPARE(temporary->subcomponentCount(), 12);
    for (const AbstractComponent* port : temporary->getAllSubcomponentsPtr()) {
        QVERIFY2(!port->korvanIdIsTemporary(), qPrintable(port->getKorvanId()));
        QCOMPARE(root->getSubcomponent(port->getKorvanId()), port);
        QCOMPARE(port->getParentComponent(), temporary.data());
    }
    // The children are numbered in the order in which they were made, so a design gets the same
    // identifiers in every run.
    for (int i = 0; i < made.size(); ++i) {
        // For example, made[0] becomes <module id>.P1 and made[11] becomes <module id>.P12.
        QCOMPARE(made.at(i)->getKorvanId(), temporary->getKorvanId() + QStringLiteral(".P%1").arg(i + 1));
    }
}

void TestAbstractComponent::moveToAnotherParent()
{
    const QSharedPointer<Component> root = Fixture::makeSmallTree();
    AbstractComponent* second = addChild(root.data(), Fixture::NODE, QStringLiteral("N2"));
    AbstractComponent* module = root->getSubcomponent(QStringLiteral("S1.N1.M1"));
    AbstractComponent* first = module->getParentComponent();
    QVector<QString> oldIds;
    // oldIds collects the previous ids of the module and its descendants, which are rebuilt under
    // the new parent: S1.N1.M1 becomes S1.N2.M1.
    module->setNewKorvanIdAndParent(&oldIds, second, first, true);
    QCOMPARE(module->getKorvanId(), QStringLiteral("S1.N2.M1"));
    QCOMPARE(module->getParentComponent(), second);
    QCOMPARE(first->subcomponentCount(), 0);
    QVERIFY(root->getSubcomponent(QStringLiteral("S1.N2.M1.P1")));
    QVERIFY(root->getSubcomponent(QStringLiteral("S1.N2.M1.P2")));
    // oldIds is sorted before the comparison, so the order in which ids were collected does not
    // matter.
    std::sort(oldIds.begin(), oldIds.end());
    QCOMPARE(oldIds, (QVector<QString>{"S1.N1.M1", "S1.N1.M1.P1", "S1.N1.M1.P2"}));
}

void TestAbstractComponent::removeChild()
{
    const QSharedPointer<Component> root = Fixture::makeSmallTree();
    AbstractComponent* module = root->getSubcomponent(QStringLiteral("S1.N1.M1"));
    // Only a weak pointer is kept. The strong reference from toStrongRef lasts until the end of
    // the statement that uses it.
    QWeakPointer<AbstractComponent> port = root->getQsp(QStringLiteral("S1.N1.M1.P1"));
    module->uninstallSubcomponent_Task(port.toStrongRef().data(), false, false);
    // The weak pointer is now null, so the tree held the last strong reference and removing the
    // port deleted it.
    QVERIFY(port.isNull());
    // The module's configuration drops to the single remaining port, and the removed id is no
    // longer found from the root.
    QCOMPARE(module->getCurrentConfiguration().size(), 1);
    QVERIFY(!root->getSubcomponent(QStringLiteral("S1.N1.M1.P1")));
}

// Moving a module posts the change of each identifier; generating a root identifier posts its assignment.
void TestAbstractComponent::treeEvents()
{
    // The listener records each event as "action idA>idB". It casts every event it gets to
    // HardwareTreeEvent.
    class Listener : public QObject
    {
    public:
        QStringList events;
        bool event(QEvent* event) override
        {
            const auto* tree = static_cast<const Hardware::HardwareTreeEvent*>(event);
            events.append(QStringLiteral("%1 %2>%3")
                              .arg(tree->action())
                              .arg(tree->getKorvanIdA(), tree->getKorvanIdB()));
            return true;
        }
    } listener;
    // The listener is installed before the changes that post events. processEvents then delivers
    // them, and the listener is removed again before it goes out of scope.
    Hardware::SystemInterface::instance()->setMainListeningObject(&listener);
    const QSharedPointer<Component> root = Fixture::makeSmallTree();
    AbstractComponent* second = addChild(root.data(), Fixture::NODE, QStringLiteral("N2"));
    AbstractComponent* module = root->getSubcomponent(QStringLiteral("S1.N1.M1"));
    module->setNewKorvanIdAndParent(nullptr, second, module->getParentComponent(), true);
    const QSharedPointer<Component> detached = Fixture::makeRoot(QStringLiteral("~S5"));
    // The detached root "~S5" gets the real id S1, which is posted as action 0 with an empty
    // second id.
    detached->setRealKorvanId(nullptr, true);
    QCoreApplication::processEvents();
    Hardware::SystemInterface::instance()->setMainListeningObject(nullptr);
    QStringList events = listener.events;
    // The events are sorted, so only the set of events is compared, not the order in which they
    // were posted.
    events.sort();
    // Moving the module posts one action-2 event for the module and one for each of its two ports,
    // each from the old id to the new one.
    QCOMPARE(events, (QStringList{"0 S1>", "2 S1.N1.M1.P1>S1.N2.M1.P1", "2 S1.N1.M1.P2>S1.N2.M1.P2",
                                  "2 S1.N1.M1>S1.N2.M1"}));
    QCOMPARE(detached->getKorvanId(), QStringLiteral("S1"));
}

QTEST_GUILESS_MAIN(TestAbstractComponent)
#include "tst_abstractcomponent.moc"
