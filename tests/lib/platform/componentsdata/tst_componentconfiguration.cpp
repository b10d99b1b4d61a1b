// Configuration variants: admission and counting of subcomponents, parallel creation and conditions.
#include "componentconfiguration.h"
#include "componentmode.h"
#include "componentsdatabase.h"

#include <QtTest>

using namespace ComponentsData;

namespace {

// These two types are the owners in several rows. The rail holds modules, and the cabinet holds
// rails and power supplies.
const ComponentType MountingRail(80, 4144);
const ComponentType Cabinet(48, 4112);

const ComponentConfiguration* variantOf(const ComponentType& type, const QString& id = QString())
{
    // An empty id picks the type's default configuration, and any other id picks the variant with
    // that id. The result is a pointer that can be null.
    return id.isEmpty() ? ComponentsDatabase::getDefaultConfiguration(type)
                        : ComponentsDatabase::getConfigurationVariant(type, id);
}

} // namespace

class tst_ComponentConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void canBeAdded_data();
    void canBeAdded();
    void railSlotsAreCapacityLessParallelComponents();
    void acceptingEntitiesOfAType_data();
    void acceptingEntitiesOfAType();
    void detailsTextNamesTheAllowedCounts();
    void parallelComponentsMeetTheirConditions_data();
    void parallelComponentsMeetTheirConditions();
    void persistentModesApplyToListedPositions();
    void variantsAreFoundById_data();
    void variantsAreFoundById();
};

// Installed count -> whether one more fits.
void tst_ComponentConfiguration::canBeAdded_data()
{
    QTest::addColumn<ComponentType>("owner");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<ComponentType>("child");
    QTest::addColumn<int>("installed");
    QTest::addColumn<bool>("fits");

    // On the rail the module (96, 4370) may number at most 7: with 6 installed one more fits, with
    // 7 it does not.
    QTest::newRow("rail, 6 modules installed")
        << MountingRail << QString() << ComponentType(96, 4370) << 6 << true;
    QTest::newRow("rail, 7 modules installed")
        << MountingRail << QString() << ComponentType(96, 4370) << 7 << false;
    // The module (96, 4369) is allowed only once: it fits with none installed and is refused with
    // one.
    QTest::newRow("rail, line module 0") << MountingRail << QString() << ComponentType(96, 4369) << 0 << true;
    QTest::newRow("rail, line module 1")
        << MountingRail << QString() << ComponentType(96, 4369) << 1 << false;
    // A type the rail's configuration does not list is refused even when nothing is installed.
    QTest::newRow("rail, port not admitted")
        << MountingRail << QString() << ComponentType(112, 4224) << 0 << false;
    // The cabinet's variant id decides the rail limit. With 2 rails installed, variant "3" takes
    // one more and variant "2" is full.
    QTest::newRow("cabinet 3 rails, 2 installed")
        << Cabinet << QStringLiteral("3") << ComponentType(80, 4144) << 2 << true;
    QTest::newRow("cabinet 2 rails, 2 installed")
        << Cabinet << QStringLiteral("2") << ComponentType(80, 4144) << 2 << false;
    // Only one power supply (128, 4129) is allowed in the cabinet, so the second is refused and
    // the first is accepted.
    QTest::newRow("cabinet, second power supply")
        << Cabinet << QStringLiteral("3") << ComponentType(128, 4129) << 1 << false;
    QTest::newRow("cabinet, any power supply first")
        << Cabinet << QStringLiteral("3") << ComponentType(128, 4129) << 0 << true;
    // With the module (96, 4370) as owner, 8 installed inputs already fill it.
    QTest::newRow("QBN, ninth input")
        << ComponentType(96, 4370) << QString() << ComponentType(112, 4224) << 8 << false;
}

void tst_ComponentConfiguration::canBeAdded()
{
    QFETCH(ComponentType, owner);
    QFETCH(QString, variant);
    QFETCH(ComponentType, child);
    QFETCH(int, installed);
    QFETCH(bool, fits);
    const ComponentConfiguration* conf = variantOf(owner, variant);
    QVERIFY(conf);
    // canBeAdded is given the child type and the number of that child already installed, and
    // answers for one more.
    QCOMPARE(conf->canBeAdded(child, installed), fits);
}

void tst_ComponentConfiguration::railSlotsAreCapacityLessParallelComponents()
{
    const ComponentConfiguration* conf = variantOf(MountingRail);
    // The rail's capacity of 8 includes its one parallel component, so 8 - 1 = 7 places are left
    // for modules. allowedQuantity for the input module gives exactly those 7, while
    // calculateQuantity for main type 96 gives 1.
    QCOMPARE(conf->getCapacity(), 8);
    QCOMPARE(conf->getParallelComponentsQuantity(), 1);
    QCOMPARE(conf->getCapacity() - conf->getParallelComponentsQuantity(), 7);
    QCOMPARE(conf->calculateQuantity(96), 1);
    QCOMPARE(conf->allowedQuantity(ComponentType(96, 4370)), 7);
}

void tst_ComponentConfiguration::acceptingEntitiesOfAType_data()
{
    QTest::addColumn<ComponentType>("child");
    QTest::addColumn<int>("entities");
    QTest::addColumn<int>("quantity");

    // Each row gives how many configuration entities accept the child and the quantity of the
    // first of them.
    QTest::newRow("line module") << ComponentType(96, 4368) << 1 << 1;
    // The input module's entity holds USE_CAPACITY instead of a fixed count; its real limit comes
    // from the capacity, as the 7 above shows.
    QTest::newRow("input module") << ComponentType(96, 4370) << 1
                                  << ComponentConfigurationEntity::USE_CAPACITY;
    QTest::newRow("power module") << ComponentType(129, 4480) << 1 << 1;
    // The port is accepted by no entity, so its quantity column is not used.
    QTest::newRow("port") << ComponentType(112, 4208) << 0 << 0;
}

void tst_ComponentConfiguration::acceptingEntitiesOfAType()
{
    QFETCH(ComponentType, child);
    QFETCH(int, entities);
    QFETCH(int, quantity);
    const QVector<ComponentConfigurationEntity> accepting =
        variantOf(MountingRail)->getConfigurationDetailsCopy(child);
    QCOMPARE(accepting.size(), entities);
    // The quantity is read only when an entity exists, because first() on an empty vector is not
    // allowed.
    if (entities > 0) {
        QCOMPARE(accepting.first().getQuantity(), quantity);
    }
}

void tst_ComponentConfiguration::detailsTextNamesTheAllowedCounts()
{
    // configurationDetailsToString for main type 96 writes one line per accepting entity,
    // separated by line feeds.
    const QStringList lines =
        variantOf(MountingRail)->configurationDetailsToString(96).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    // A fixed count is written as "x<count>" after the type names.
    QCOMPARE(lines.at(0), QStringLiteral("QHE-2/QHE-4 x1"));
    // A count taken from the capacity is written as "up to <n>", here the 7 places left after the
    // parallel component.
    QVERIFY(lines.at(1).endsWith(QStringLiteral(" up to 7")));
}

// The NIR output modules belong to the version only under the NIR type they were made for.
void tst_ComponentConfiguration::parallelComponentsMeetTheirConditions_data()
{
    QTest::addColumn<int>("parentSymbol");
    QTest::addColumn<bool>("meets");
    QTest::newRow("under NIR 26112") << 26112 << true;
    QTest::newRow("under NIR 25600") << 25600 << false;
}

void tst_ComponentConfiguration::parallelComponentsMeetTheirConditions()
{
    QFETCH(int, parentSymbol);
    QFETCH(bool, meets);
    // Variant "9" of the NIR type 26112 creates one kind of parallel component, eight of it.
    const ComponentConfiguration* version = variantOf(ComponentType(176, 26112), QStringLiteral("9"));
    QVERIFY(version);
    QCOMPARE(version->getComponentsToParallelCreation().size(), 1);
    QCOMPARE(version->getComponentsToParallelCreation().first().getQuantity(), 8);
    // meetConditions gets the child type and a map of condition values. The parent-symbol
    // condition holds only for 26112, the NIR type this variant belongs to.
    QCOMPARE(
        version->meetConditions(ComponentType(97, 25857), {{ParallelComponent::PARENT_SYMBOL, parentSymbol}}),
        meets);
}

void tst_ComponentConfiguration::persistentModesApplyToListedPositions()
{
    // Variant "5" of the NIR type 25600 carries one persistent mode. It covers the default
    // ComponentPosition and sets mode 8196 to 5.
    const ComponentConfiguration* version = variantOf(ComponentType(176, 25600), QStringLiteral("5"));
    QVERIFY(version);
    QCOMPARE(version->getPersistentModes().size(), 1);
    const ConfigurationVariantsPersistentMode& persistent = version->getPersistentModes().first();
    QVERIFY(persistent.contains(ComponentPosition()));
    QCOMPARE(persistent.getComponentMode().getPropertyIntValue(8196), 5);
}

void tst_ComponentConfiguration::variantsAreFoundById_data()
{
    QTest::addColumn<ComponentType>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("found");
    // Version 36 exists and version 12 does not. An unknown type finds nothing.
    QTest::newRow("NIR version 36") << ComponentType(176, 25600) << QStringLiteral("36") << true;
    QTest::newRow("NIR version 12 (none)") << ComponentType(176, 25600) << QStringLiteral("12") << false;
    QTest::newRow("unknown type") << ComponentType(176, 1) << QStringLiteral("1") << false;
    // An empty id is refused here, even for a type that has variants; only variantOf maps an empty
    // id to the default.
    QTest::newRow("empty id") << Cabinet << QString() << false;
}

void tst_ComponentConfiguration::variantsAreFoundById()
{
    QFETCH(ComponentType, type);
    QFETCH(QString, id);
    QFETCH(bool, found);
    const ComponentConfiguration* conf = ComponentsDatabase::getConfigurationVariant(type, id);
    QCOMPARE(conf != nullptr, found);
    if (conf) {
        // A variant that is found carries the id and the type it was looked up by.
        QCOMPARE(conf->getConfId(), id);
        QCOMPARE(conf->getComponentType(), type);
    }
}

QTEST_GUILESS_MAIN(tst_ComponentConfiguration)
#include "tst_componentconfiguration.moc"
