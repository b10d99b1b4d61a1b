/*
 * Exercises SystemConfig: tables of nodes, detection lines and modules keyed by number, the
 * "remaining config" key=value entries, settings read from JSON with replacement of out-of-range
 * values, language selection with factory-name files, legacy chunk file names, the serial-number
 * registry, copies through two-step mementos, joins, I/O links, and port queries over modules and
 * loop elements. Tests either build a system through the Fixture helpers or use a standalone
 * SystemConfig made with null arguments. Helpers in anonymous namespaces turn a config into
 * compact JSON text and build input documents around given members. factoryNamesFileRefused
 * changes the global Environment factory-names file and resets it to an empty name before
 * returning, so later tests read the default.
 */
#include "fixture.h"

#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/modules/module.h>
#include <components/ports/ioport.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/tree/componentorigin.h>
#include <components/tree/systemfactory.h>
#include <environment.h>
#include <qthalmzt7chunk.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using Fixture::Component;
using Hardware::AbstractComponent;
using Hardware::FireAlarmSystem;
using Hardware::NodeProperties;
using Hardware::SystemConfig;
using Hardware::SystemTimers;

namespace {

// The "systemConfig" object of a registry as compact text.
QString jsonOf(const SystemConfig& config)
{
    // QJsonObject keeps its keys sorted, so two configs with the same members give the same
    // compact text whatever order they were written in.
    QJsonObject obj;
    config.toJson(obj);
    return QString::fromUtf8(
        QJsonDocument(obj.value(SystemConfig::JSON_SYSTEM_CONFIG).toObject()).toJson(QJsonDocument::Compact));
}

// A document object holding members as its "systemConfig" object.
QJsonObject documentWith(QJsonObject members)
{
    // Writes version 1.2 into the members before they are wrapped under JSON_SYSTEM_CONFIG.
    Version(1, 2).toJson(members);
    return QJsonObject{{SystemConfig::JSON_SYSTEM_CONFIG, members}};
}

QJsonObject remaining(const QStringList& entries)
{
    // Gives only the remaining-config array; callers pass it through documentWith to place it
    // inside the "systemConfig" object.
    return QJsonObject{{SystemConfig::JSON_REMAINING_CONFIG, QJsonArray::fromStringList(entries)}};
}

QString languageEntry(const SystemConfig& config)
{
    // The LANG entry, stored as "locale;mode", e.g. "en_US;0".
    return config.getAdditionalInfo(SystemConfig::LANG);
}

} // namespace

// Slots run in declaration order; each builds its own system or config, so they share only the
// global Environment state.
class TestSystemConfig : public QObject
{
    Q_OBJECT

private slots:
    void nodeNumbers();
    void detectionLinesOfK8800();
    void modules();
    void remainingConfig_data();
    void remainingConfig();
    void settingsRead_data();
    void settingsRead();
    void timersKeptWithoutKey();
    void jsonRoundTrip();
    void language_data();
    void language();
    void unusableStoredLanguage();
    void factoryNamesFileRefused();
    void hostileChunkName_data();
    void hostileChunkName();
    void serialNumbers();
    void copyPointsIntoCopy();
    void joinTakesOwnComponents();
    void dump();
    void linksFollowTheTree();
    void linksCopiedAndJoined();
    void portQueries_data();
    void portQueries();
    void moduleCounts();
    void lineElementPorts();
};

void TestSystemConfig::nodeNumbers()
{
    const auto system = Fixture::makeSystem();
    SystemConfig* config = system->getSystemConfig();
    Component a(QStringLiteral("A"), Fixture::NODE);
    Component b(QStringLiteral("B"), Fixture::NODE);
    // A number holds one component: a second component for number 5 is refused and the first
    // stays.
    QVERIFY(config->setNode(5, &a));
    QVERIFY(!config->setNode(5, &b));
    QCOMPARE(config->getNode(5), &a);
    // With 5 taken, the free number searched from 5 is 6.
    QCOMPARE(config->getFreeNodeNumber(5), 6);
    // Removing requires the component actually stored under that number.
    QVERIFY(!config->removeNode(5, &b));
    QCOMPARE(config->getNode(5), &a);

    // Owns the components for the rest of the test, since the config keeps only pointers to them.
    std::vector<std::unique_ptr<Component>> nodes;
    for (int n = 1; n <= SystemConfig::MAX_NODE_NUMBER; ++n) {
        nodes.emplace_back(new Component(QStringLiteral("N%1").arg(n), Fixture::NODE));
        // Number 5 keeps component a, because setNode refuses to replace it.
        config->setNode(n, nodes.back().get());
    }
    // With every number from 1 to MAX_NODE_NUMBER taken, the search gives -1 and the list of free
    // numbers is empty.
    QCOMPARE(config->getFreeNodeNumber(2), -1);
    QVERIFY(config->getAllFreeNodeNumbers().isEmpty());
}

void TestSystemConfig::detectionLinesOfK8800()
{
    // The K8800 family has two detection lines.
    const auto system = Fixture::makeSystem(8240);
    SystemConfig* config = system->getSystemConfig();
    Component first(QStringLiteral("L1"), Fixture::PORT_LD);
    Component second(QStringLiteral("L2"), Fixture::PORT_LD);
    QVERIFY(config->setDetectionLine(1, &first));
    QVERIFY(config->setDetectionLine(2, &second));
    // Number 0 is also accepted, so second is stored under both 0 and 2.
    QVERIFY(config->setDetectionLine(0, &second));
    QCOMPARE(config->getFreeDetectionLineNumber(1), 0);
    // The number found for second is 2, not 0.
    QCOMPARE(config->getDetectionLineNumber(&second), 2);
    QVERIFY(config->removeDetectionLine(2, &second));
    QCOMPARE(config->getFreeDetectionLineNumber(1), 2);
}

void TestSystemConfig::modules()
{
    const auto system = Fixture::makeSystem();
    SystemConfig* config = system->getSystemConfig();
    Component a(QStringLiteral("A"), Fixture::MODULE_QHE2);
    Component b(QStringLiteral("B"), Fixture::MODULE_QHE2);
    QVERIFY(config->setModule(4368, 3, &a));
    // As with nodes, removing requires the stored component.
    QVERIFY(!config->removeModule(4368, 3, &b));
    QCOMPARE(config->getModule(4368, 3), &a);
    // Table sizes are counted per module type: 1 for 4368, 0 for a type with nothing stored.
    QCOMPARE(config->getModuleTableSize(4368), 1);
    QCOMPARE(config->getModuleTableSize(4372), 0);
    QCOMPARE(config->getModuleMaxConst(12562), 1);
    // For 12562 the maximum is 1, so a search starting at 2 still gives 1.
    QCOMPARE(config->getFreeModuleNumber(12562, 2), 1);
    // Only types with a stored module are listed.
    QCOMPARE(config->getModulesTypes(), QList<SystemConfig::Symbol>{4368});
}

void TestSystemConfig::remainingConfig_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("present");
    QTest::newRow("A=1") << QStringList{QStringLiteral("A=1")} << "A"
                         << "1" << true;
    // The entry is split at the first '=' only, so "A=x=y" stores "x=y" under A.
    QTest::newRow("A=x=y") << QStringList{QStringLiteral("A=x=y")} << "A"
                           << "x=y" << true;
    QTest::newRow("A=") << QStringList{QStringLiteral("A=")} << "A"
                        << "" << true;
    // An entry without '=' is not stored, and asking for a missing key gives an empty string.
    QTest::newRow("A") << QStringList{QStringLiteral("A")} << "A"
                       << "" << false;
}

void TestSystemConfig::remainingConfig()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, present);
    // A standalone config with no system around it.
    SystemConfig config(nullptr, nullptr, false);
    config.fromJson(documentWith(remaining(entries)));
    QCOMPARE(config.getAllAdditionalInfo().contains(key), present);
    QCOMPARE(config.getAdditionalInfo(key), value);
}

void TestSystemConfig::settingsRead_data()
{
    QTest::addColumn<QJsonObject>("members");
    QTest::addColumn<int>("bus");
    QTest::addColumn<int>("runtime");
    QTest::addColumn<QString>("log");
    QTest::newRow("bus 2, runtime 24")
        << QJsonObject{{QStringLiteral("busConfiguration"), 2}, {QStringLiteral("batteryRuntime"), 24}} << 2
        << 24 << "";
    QTest::newRow("nothing") << QJsonObject() << 1 << 72 << "";
    // Bus 0 is replaced by 1 with a warning; "nothing" shows the defaults 1 and 72.
    QTest::newRow("bus 0") << QJsonObject{{QStringLiteral("busConfiguration"), 0}} << 1 << 72
                           << "Bus configuration 0 is neither ring";
    QTest::newRow("runtime 0") << QJsonObject{{QStringLiteral("batteryRuntime"), 0}} << 1 << 72
                               << "Battery run time 0 is replaced by 72";
    // Zero or negative runtimes are replaced by 72 with a warning.
    QTest::newRow("runtime -5") << QJsonObject{{QStringLiteral("batteryRuntime"), -5}} << 1 << 72
                                << "Battery run time -5 is replaced by 72";
    // 70000 does not fit the 16-bit value and is silently held at 65535.
    QTest::newRow("runtime 70000") << QJsonObject{{QStringLiteral("batteryRuntime"), 70000}} << 1 << 65535
                                   << "";
}

void TestSystemConfig::settingsRead()
{
    QFETCH(QJsonObject, members);
    QFETCH(int, bus);
    QFETCH(int, runtime);
    QFETCH(QString, log);
    SystemConfig config(nullptr, nullptr, false);
    if (!log.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(log)));
    }
    // toInt(bus) makes an absent key equal to the expected value, so the "replaced by 1" warning
    // is expected only where a stored bus differs from the result, e.g. stored 0 against expected
    // 1.
    if (bus != members.value(QStringLiteral("busConfiguration")).toInt(bus)) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is replaced by 1")));
    }
    config.fromJson(documentWith(members));
    QCOMPARE(int(config.getBusConfiguration()), bus);
    QCOMPARE(int(config.getBatteryRuntime()), runtime);
}

void TestSystemConfig::timersKeptWithoutKey()
{
    SystemConfig config(nullptr, nullptr, false);
    const auto before = config.getAllTimers();
    config.fromJson(documentWith(QJsonObject{{QStringLiteral("batteryRuntime"), 10}}));
    // A document without timers leaves every timer as constructed, even though another setting is
    // read from it.
    QCOMPARE(config.getAllTimers().size(), before.size());
    // Constructed timer values: T1 30 and Void, T2 60, T5 Active.
    QCOMPARE(config.getTimerData(SystemTimers::T1).time, quint16(30));
    QCOMPARE(config.getTimerData(SystemTimers::T1).status, SystemTimers::Void);
    QCOMPARE(config.getTimerData(SystemTimers::T2).time, quint16(60));
    QCOMPARE(config.getTimerData(SystemTimers::T5).status, SystemTimers::Active);
}

void TestSystemConfig::jsonRoundTrip()
{
    const auto system = Fixture::makeSystem();
    SystemConfig* config = system->getSystemConfig();
    config->setBusConfiguration(Hardware::BusLine);
    config->setBatteryRuntime(48);
    config->setTimer(SystemTimers::T3, 120, SystemTimers::Inactive);
    config->setHardwareId(QStringLiteral("H=1"));
    NodeProperties properties;
    properties.setBuildingMethod(3);
    properties.setMaxHorizontal(4);
    properties.setBatteryPosition(27);
    config->setDefaultNodeProperties(properties);
    QJsonObject document;
    config->toJson(document);
    // Reading into a standalone config must give the same JSON as the configured system's config.
    SystemConfig read(nullptr, nullptr, false);
    read.fromJson(document);
    QCOMPARE(jsonOf(read), jsonOf(*config));
    // Node properties are compared separately from the JSON text.
    QVERIFY(read.getDefaultNodeProperties() == properties);
}

void TestSystemConfig::language_data()
{
    QTest::addColumn<QString>("firstLocale");
    QTest::addColumn<int>("firstMode");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("codePage");
    // Mode 2 set by the user is not replaced by mode 0, so pl_PL stays with code page 1250.
    QTest::newRow("pl by user, then en by default") << "pl_PL" << 2 << "en_US" << 0 << "pl_PL;2" << 1250;
    // With 0x8000 added, mode 0 does replace it, and the stored entry keeps only the mode 0.
    QTest::newRow("pl by user, then en forced") << "pl_PL" << 2 << "en_US" << 0x8000 << "en_US;0" << 1252;
    // Mode 3 is kept against a later mode 1, while mode 1 then 1 and mode 2 then 2 each take the
    // newer locale.
    QTest::newRow("pl from project, then en by host") << "pl_PL" << 3 << "en_US" << 1 << "pl_PL;3" << 1250;
    QTest::newRow("pl by host, then en by host") << "pl_PL" << 1 << "en_US" << 1 << "en_US;1" << 1252;
    QTest::newRow("pl by user, then en by user") << "pl_PL" << 2 << "en_US" << 2 << "en_US;2" << 1252;
    // An empty locale keeps what is stored; with nothing stored the entry is en_US;0 and code page
    // 1252.
    QTest::newRow("pl by user, then stored") << "pl_PL" << 2 << "" << 0 << "pl_PL;2" << 1250;
    QTest::newRow("nothing stored") << "" << 0 << "" << 0 << "en_US;0" << 1252;
    // Even with 0x8000, a locale name that is not one is refused with a warning and pl_PL stays.
    QTest::newRow("../../x forced") << "pl_PL" << 2 << "../../x" << 0x8002 << "pl_PL;2" << 1250;
}

void TestSystemConfig::language()
{
    QFETCH(QString, firstLocale);
    QFETCH(int, firstMode);
    QFETCH(QString, locale);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    QFETCH(int, codePage);
    SystemConfig config(nullptr, nullptr, false);
    if (!firstLocale.isEmpty()) {
        QVERIFY(config.setLanguage(firstLocale, firstMode));
    }
    // Only the row starting with a dot expects the refusal warning.
    if (locale.startsWith(QLatin1Char('.'))) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("is no locale name and is refused")));
    }
    // The return value is not checked here; the stored entry and code page show the outcome.
    config.setLanguage(locale, mode);
    QCOMPARE(languageEntry(config), expected);
    QCOMPARE(config.textConverter().codePage(), codePage);
    // Factory translations are available after every row, whichever locale won.
    QVERIFY(!config.getFactoryCriterionTranslation(1).isEmpty());
    QVERIFY(!config.getFactoryK8800ExtraAlarmVariantTranslation().isEmpty());
}

void TestSystemConfig::unusableStoredLanguage()
{
    SystemConfig config(nullptr, nullptr, false);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("is no locale name; en_US is used")));
    // A stored LANG entry with an unusable locale falls back to en_US with mode 0 and logs a
    // warning.
    config.fromJson(documentWith(remaining({QStringLiteral("LANG=../../x;2")})));
    QCOMPARE(languageEntry(config), QStringLiteral("en_US;0"));
    QCOMPARE(config.getLanguageInfo(), qMakePair(QStringLiteral("en_US"), Hardware::LanguageDefault));
}

void TestSystemConfig::factoryNamesFileRefused()
{
    SystemConfig config(nullptr, nullptr, false);
    QVERIFY(config.setLanguage(QStringLiteral("en_US"), Hardware::LanguageByUser));
    // Kept to show that failed language changes leave the translations as they were.
    const QString criterion = config.getFactoryCriterionTranslation(1);
    QTemporaryDir dir;
    const QString wrong = dir.filePath(QStringLiteral("wrong.bin"));
    {
        QFile file(wrong);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QDataStream out(&file);
        // Writes a stream that opens but does not hold factory names.
        out.setVersion(17);
        out << QStringLiteral("something else");
    }
    Environment::instance()->setFactoryNamesFileName(wrong);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Not a factory-names file")));
    // The wrong file is refused with a warning and setLanguage returns false.
    QVERIFY(!config.setLanguage(QStringLiteral("pl_PL"), Hardware::LanguageByUser));
    Environment::instance()->setFactoryNamesFileName(dir.filePath(QStringLiteral("missing.bin")));
    // A missing file gives a critical message and is also refused.
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("Unable to open file:.*missing.bin")));
    QVERIFY(!config.setLanguage(QStringLiteral("pl_PL"), Hardware::LanguageByUser));
    // Clears the global setting so later tests are not affected.
    Environment::instance()->setFactoryNamesFileName(QString());
    // After both refusals the language is still en_US by user.
    QCOMPARE(languageEntry(config), QStringLiteral("en_US;2"));
    QCOMPARE(config.getFactoryCriterionTranslation(1), criterion);
}

void TestSystemConfig::hostileChunkName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("../x.zt7") << "../x.zt7";
    QTest::newRow("/abs/x.zt7") << "/abs/x.zt7";
    QTest::newRow("C:\\x.zt7") << "C:\\x.zt7";
}

void TestSystemConfig::hostileChunkName()
{
    QFETCH(QString, name);
    QTemporaryDir outer;
    // The project lies in a subfolder, so a file written one level up would show in outer.
    QVERIFY(QDir(outer.path()).mkdir(QStringLiteral("project")));
    const QFileInfo projectFile(outer.filePath(QStringLiteral("project/p.json")));
    SystemConfig config(nullptr, nullptr, false);
    // Each row is a name that points outside the project folder: a parent reference, an absolute
    // path or a drive path.
    config.setAdditionalInfo(SystemConfig::ZT7_CHUNK, name);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Refusing legacy chunk file name")));
    // Both the refusal of the name and the failed load are logged as warnings.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is not loaded")));
    config.loadZt7Chunk(projectFile);
    QVERIFY(!config.getZt7Chunk());

    // The refused name was dropped; a save writes the chunk under the project's own name for it.
    QVERIFY(config.getAdditionalInfo(SystemConfig::ZT7_CHUNK).isEmpty());
    // The refused name is set again to show a save does not write under it.
    config.setAdditionalInfo(SystemConfig::ZT7_CHUNK, name);
    config.setZt7Chunk(QSharedPointer<QtHalmZt7Chunk>::create(QString(), QStringLiteral("data")));
    // The save writes "p.json.zt7" beside the project file and stores that name.
    config.saveZt7Chunk(projectFile);
    QCOMPARE(config.getAdditionalInfo(SystemConfig::ZT7_CHUNK), QStringLiteral("p.json.zt7"));
    QVERIFY(QFile::exists(projectFile.dir().filePath(QStringLiteral("p.json.zt7"))));
    // Nothing was written into outer, where "../x.zt7" would have landed.
    QCOMPARE(QDir(outer.path()).entryList(QDir::Files), QStringList());
}

void TestSystemConfig::serialNumbers()
{
    SystemConfig config(nullptr, nullptr, false);
    // An empty list gives no duplicates.
    QCOMPARE(config.checkForDuplicateSerialNumbers({}), QStringList());
    Component a(QStringLiteral("A"), Fixture::PORT_LD);
    Component b(QStringLiteral("B"), Fixture::PORT_LD);
    config.appendSerialNumber(QStringLiteral("SN1"), &a);
    config.appendSerialNumber(QStringLiteral("SN2"), &b);
    // Every entry already registered is returned in input order, repeats kept: {SN2, X, SN1, SN2}
    // gives {SN2, SN1, SN2}.
    QCOMPARE(config.checkForDuplicateSerialNumbers(
                 {QStringLiteral("SN2"), QStringLiteral("X"), QStringLiteral("SN1"), QStringLiteral("SN2")}),
             (QStringList{QStringLiteral("SN2"), QStringLiteral("SN1"), QStringLiteral("SN2")}));
    // The new number, SN3, comes before the old one, SN1; afterwards SN1 finds nothing and SN3
    // finds a.
    config.replaceSerialNumber(&a, QStringLiteral("SN3"), QStringLiteral("SN1"));
    QCOMPARE(config.getLineElementForSerialNumber(QStringLiteral("SN1")), nullptr);
    QCOMPARE(config.getLineElementForSerialNumber(QStringLiteral("SN3")), &a);
}

void TestSystemConfig::copyPointsIntoCopy()
{
    const auto system = Fixture::makeSystem();
    AbstractComponent* node = Fixture::addChild(system.data(), Fixture::NODE, QStringLiteral("N1"));
    // A node outside the system's tree, so the copy has nothing to map it to.
    Component outside(QStringLiteral("X"), Fixture::NODE);
    system->getSystemConfig()->setNode(1, node);
    system->getSystemConfig()->setNode(2, &outside);
    QSharedPointer<AbstractComponent> copy;
    // The first step makes the copy; the second, given the original, points the copy's config at
    // the copied components.
    system->createMemento(&copy, nullptr, nullptr);
    copy->createMementoSecondStep(*system, nullptr);
    const SystemConfig* copied = copy->getSystemConfig();
    QVERIFY(copied && copied != system->getSystemConfig());
    // Node 1 becomes the copy's own "S1.N1", node 2 becomes null, and the JSON of both configs is
    // still equal.
    QCOMPARE(copied->getNode(1), copy->getSubcomponent(QStringLiteral("S1.N1")));
    QVERIFY(copied->getNode(1) != node);
    QCOMPARE(copied->getNode(2), nullptr);
    QCOMPARE(jsonOf(*copied), jsonOf(*system->getSystemConfig()));
}

void TestSystemConfig::joinTakesOwnComponents()
{
    const auto mine = Fixture::makeSystem();
    const auto other = Fixture::makeSystem();
    AbstractComponent* ownNode = Fixture::addChild(mine.data(), Fixture::NODE, QStringLiteral("N2"));
    AbstractComponent* theirNode = Fixture::addChild(other.data(), Fixture::NODE, QStringLiteral("N2"));
    AbstractComponent* theirOnly = Fixture::addChild(other.data(), Fixture::NODE, QStringLiteral("N3"));
    other->getSystemConfig()->setNode(2, theirNode);
    other->getSystemConfig()->setNode(3, theirOnly);
    // Join maps each entry to this system's component of the same identifier: node 2 becomes
    // ownNode, and node 3, with no counterpart here, becomes null.
    mine->getSystemConfig()->join(other->getSystemConfig());
    QCOMPARE(mine->getSystemConfig()->getNode(2), ownNode);
    QCOMPARE(mine->getSystemConfig()->getNode(3), nullptr);
}

void TestSystemConfig::dump()
{
    const auto system = Fixture::makeSystem();
    SystemConfig* config = system->getSystemConfig();
    Component a(QStringLiteral("A"), Fixture::MODULE_QHE2);
    Component b(QStringLiteral("B"), Fixture::MODULE_QHE2);
    config->setModule(4368, 1, &a);
    config->setModule(4368, 3, &b);
    config->setHardwareId(QStringLiteral("H1"));
    // The type's text, as toString lists it before the module count.
    const QString module = ComponentsData::ComponentType(96, 4368).toString(false);
    // Modules are listed per type with count and numbers; the remaining config holds HID and the
    // default LANG entry en_US;0.
    QCOMPARE(config->toString(),
             QStringLiteral("----- System Config -----\nOperator Panels: 0\nModules:\n\t%1 2 (1, "
                            "3)\nRemaining config:\nHID=H1\nLANG=en_US;0\n----- System Config "
                            "END -----\n")
                 .arg(module));
}

void TestSystemConfig::linksFollowTheTree()
{
    const QSharedPointer<FireAlarmSystem> system = Fixture::makeSystem();
    Hardware::ComponentWithPorts* module =
        Fixture::addOwner(system.data(), Fixture::MODULE_QHE2, QStringLiteral("M1"));
    Hardware::IOPort* output = Fixture::addPort(module, 4259, QStringLiteral("P1"));
    Hardware::IOPort* kept = Fixture::addPort(module, 4224, QStringLiteral("P2"));
    Hardware::IOPort* taken = Fixture::addPort(module, 4224, QStringLiteral("P3"));
    Hardware::SystemConfig* config = system->getSystemConfig();
    // Two links from the same output, to kept and to taken.
    config->addOutputPortToConnectedPortsList(output, nullptr, kept);
    config->addOutputPortToConnectedPortsList(output, nullptr, taken);
    // Taken out of the tree but still alive: its link no longer stands for anything in the system.
    const QSharedPointer<AbstractComponent> alive = system->getQsp(taken->getKorvanId());
    module->removeFromSubcomponentTableAndSendEvent(taken->getKorvanId(), false);
    // Removing the port does not drop its link by itself.
    QCOMPARE(config->getIoConnections().size(), 2);

    // The update drops the link to the port that left the tree.
    config->updateInputPortsConnectedToOutput();
    // getIoConnections is keyed by output and getAllConnectedOutputs by input; both now hold only
    // kept.
    QCOMPARE(config->getIoConnections().values(output), QList<AbstractComponent*>{kept});
    QCOMPARE(config->getAllConnectedOutputs().keys(), QList<AbstractComponent*>{kept});
    QVERIFY(alive);
}

void TestSystemConfig::linksCopiedAndJoined()
{
    // Two systems of the same identifiers, each with a module S1.M1 holding an output P1 and inputs P2
    // and P3.
    const auto portOf = [](const AbstractComponent* system, int number) {
        return system->getSubcomponent(QStringLiteral("S1.M1.P%1").arg(number));
    };
    // Builds a system whose output P1 is linked to input P2 or P3.
    const auto makeLinked = [&portOf](int linkedInput) {
        const QSharedPointer<FireAlarmSystem> system = Fixture::makeSystem();
        Hardware::ComponentWithPorts* module =
            Fixture::addOwner(system.data(), Fixture::MODULE_QHE2, QStringLiteral("M1"));
        Hardware::IOPort* output = Fixture::addPort(module, 4259, QStringLiteral("P1"));
        Fixture::addPort(module, 4224, QStringLiteral("P2"));
        Fixture::addPort(module, 4224, QStringLiteral("P3"));
        system->getSystemConfig()->addOutputPortToConnectedPortsList(output, nullptr,
                                                                     portOf(system.data(), linkedInput));
        return system;
    };
    const QSharedPointer<FireAlarmSystem> system = makeLinked(2);

    // The copy links the copies of the ports.
    QSharedPointer<AbstractComponent> copy;
    system->createMemento(&copy, nullptr, nullptr);
    copy->createMementoSecondStep(*system, nullptr);
    const SystemConfig* copied = copy->getSystemConfig();
    // The copy's ports are distinct objects from the original's.
    QVERIFY(portOf(copy.data(), 1) != portOf(system.data(), 1));
    QCOMPARE(copied->getIoConnections().values(portOf(copy.data(), 1)),
             QList<AbstractComponent*>{portOf(copy.data(), 2)});
    // The copy holds the one link, between its own ports.
    QCOMPARE(copied->getAllConnectedOutputs().size(), 1);

    // A join adds the other system's link between this system's ports of the same identifiers.
    const QSharedPointer<FireAlarmSystem> other = makeLinked(3);
    // The other system links P1 to P3, which join maps onto this system's P1 and P3.
    system->getSystemConfig()->join(other->getSystemConfig());
    QCOMPARE(system->getSystemConfig()->getAllConnectedOutputs().value(portOf(system.data(), 3)),
             portOf(system.data(), 1));
    // The earlier P1 to P2 link stays, so there are two.
    QCOMPARE(system->getSystemConfig()->getIoConnections().size(), 2);
}

namespace {

// A system with one node holding an input module (8 inputs), an output module (4 LS outputs), a relay
// module (8 PK outputs) and a supervision module (16 universal ports, inputs by default, the fourth set to
// output); the last input of the input module is not in use.
QSharedPointer<FireAlarmSystem> makePortsSystem()
{
    const QSharedPointer<FireAlarmSystem> system = Fixture::makeSystem();
    // The node, placed directly under the system.
    AbstractComponent* node = Hardware::SystemFactory::addNewComponent(
        nullptr, ComponentsData::ComponentType(32, 4098), system.data());
    // The four modules of the comment above, in that order.
    for (const int symbol : {4370, 4372, 4371, 12561}) {
        Hardware::SystemFactory::addNewComponent(nullptr, ComponentsData::ComponentType(96, symbol), node);
    }
    SystemConfig* config = system->getSystemConfig();
    auto* inputs = static_cast<Hardware::Module*>(config->getModule(4370, 1));
    // Input 8 of the input module is taken out of use.
    inputs->getPort(4224, 8)->setInUse(false);
    auto* qru = static_cast<Hardware::Module*>(config->getModule(12561, 1));
    // The fourth universal port is switched to output.
    qru->getPort(4218, 4)->modifyComponentMode(4, 12290, QVariant());
    // A loop whose line 1 holds, in this order, an element with two inputs, one with two inputs and two
    // outputs, and a sounder with a WZ output.
    Hardware::SystemFactory::addNewComponent(nullptr, ComponentsData::ComponentType(96, 4368), node);
    auto* line = dynamic_cast<Hardware::DLPort*>(config->getDetectionLine(1));
    if (!line) {
        return system;
    }
    // Elements are added in this order, which the line keeps by position.
    for (const int symbol : {16160, 16320, 15874}) {
        auto* element = dynamic_cast<Hardware::LineElement*>(Hardware::SystemFactory::addNewComponent(
            nullptr, ComponentsData::ComponentType(176, symbol), line));
        line->addSubcomponentToDetectionLinePort(1, element, ComponentsData::ComponentPosition(), false,
                                                 false, true);
    }
    return system;
}

QVector<int> symbolsOfOwners(const SystemConfig::PortsQsp& ports)
{
    // One owner symbol per port, in the order given, so callers can compare order too.
    QVector<int> symbols;
    for (const auto& port : ports) {
        symbols.append(port->getParentComponent()->getSymbol());
    }
    return symbols;
}

} // namespace

void TestSystemConfig::portQueries_data()
{
    QTest::addColumn<bool>("input");
    QTest::addColumn<bool>("onlyDirection");
    QTest::addColumn<int>("expected");
    // Inputs: 7 in use of the input module, universal ports, 4 of the line elements.
    QTest::newRow("inputs, every universal port") << true << false << 7 + 16 + 4;
    QTest::newRow("inputs, universal inputs only") << true << true << 7 + 15 + 4;
    // Outputs: 4 LS and 8 PK, universal ports, 1 LS of the loop module, 3 of the line elements.
    QTest::newRow("outputs, every universal port") << false << false << 12 + 16 + 1 + 3;
    // 12 + 16 + 1 + 3 = 32, and with only universal outputs 12 + 1 + 1 + 3 = 17.
    QTest::newRow("outputs, universal outputs only") << false << true << 12 + 1 + 1 + 3;
}

void TestSystemConfig::portQueries()
{
    QFETCH(bool, input);
    QFETCH(bool, onlyDirection);
    const QSharedPointer<FireAlarmSystem> system = makePortsSystem();
    const SystemConfig* config = system->getSystemConfig();
    SystemConfig::PortsQsp ports;
    if (input) {
        config->getInputPorts(&ports, ComponentsData::StatusEnum::ANY, true, onlyDirection);
    } else {
        config->getOutputPorts(&ports, ComponentsData::StatusEnum::ANY, true, onlyDirection);
    }
    // QTEST compares against the row's "expected" column.
    QTEST(ports.size(), "expected");
    // No port may sort before the one ahead of it, so the result is in sortPorts order, with ties
    // allowed.
    for (int i = 1; i < ports.size(); ++i) {
        QVERIFY(!Hardware::ComponentOrigin::sortPorts(ports[i].data(), ports[i - 1].data()));
    }
}

void TestSystemConfig::moduleCounts()
{
    const QSharedPointer<FireAlarmSystem> system = makePortsSystem();
    const SystemConfig* config = system->getSystemConfig();
    const auto* inputs = static_cast<const Hardware::Module*>(config->getModule(4370, 1));
    const auto* ls = static_cast<const Hardware::Module*>(config->getModule(4372, 1));
    const auto* pk = static_cast<const Hardware::Module*>(config->getModule(4371, 1));
    // The input module counts 7 in use out of 8; the LS module has no inputs.
    QCOMPARE(SystemConfig::getModuleInputPorts(inputs), 7);
    QCOMPARE(SystemConfig::getModuleInputPorts(ls), 0);
    // Output counts are filtered by port type: LS gives 4 for 4259 and 0 for 4260, PK the reverse.
    QCOMPARE(SystemConfig::getModuleOutputPorts(ls, 4259), 4);
    QCOMPARE(SystemConfig::getModuleOutputPorts(ls, 4260), 0);
    QCOMPARE(SystemConfig::getModuleOutputPorts(pk, 4260), 8);
    QCOMPARE(SystemConfig::getModuleOutputPorts(pk, 4259), 0);
    // With 4096 every output of PK is counted, 8; a null module gives 0.
    QCOMPARE(SystemConfig::getModuleOutputPorts(pk, 4096), 8);
    QCOMPARE(SystemConfig::getModuleOutputPorts(nullptr, 4096), 0);
}

void TestSystemConfig::lineElementPorts()
{
    const QSharedPointer<FireAlarmSystem> system = makePortsSystem();
    SystemConfig* config = system->getSystemConfig();
    const auto* line = dynamic_cast<const Hardware::DLPort*>(config->getDetectionLine(1));
    // Fails if makePortsSystem returned early without the loop.
    QVERIFY(line);
    // Along the line in position order.
    QCOMPARE(symbolsOfOwners(config->getLineElementsInputPorts({})),
             (QVector<int>{16160, 16160, 16320, 16320}));
    QCOMPARE(symbolsOfOwners(config->getLineElementsInputPorts({16320})), (QVector<int>{16320, 16320}));
    QCOMPARE(symbolsOfOwners(config->getLineElementsOutputPorts({})), (QVector<int>{16320, 16320, 15874}));
    // A filter naming only the element without outputs gives none.
    QCOMPARE(symbolsOfOwners(config->getLineElementsOutputPorts({16160})), QVector<int>{});
    // Inputs are unused until their zone setting is chosen; outputs are used from the start.
    const SystemConfig::PortsQsp inputs = config->getLineElementsInputPorts({16320});
    QCOMPARE(SystemConfig::getDLPInputPorts(line), 0);
    // Choosing the zone setting puts the first input in use, so the count goes from 0 to 1.
    QVERIFY(inputs.first()->modifyComponentMode(18, 260, QVariant()));
    QCOMPARE(SystemConfig::getDLPInputPorts(line), 1);
    // The three outputs on the line: two of the middle element and the sounder's.
    QCOMPARE(SystemConfig::getDLPOutputPortsPK(line), 3);
    QCOMPARE(SystemConfig::getDLPInputPorts(nullptr), 0);

    // Only an input port in use that belongs to a zone is active with a zone.
    QVERIFY(config->getActiveInputPortsWithDetectionZone().isEmpty());
    Hardware::DetectionZonesManager* zones = system->getDetectionZonesManager();
    QVERIFY(zones->addDetectionZone(1, 1, 1, QStringLiteral("Hall")));
    QVERIFY(inputs.first()->setDetectionZoneId(zones, 1));
    // Once in a zone and in use, exactly that port is returned.
    QCOMPARE(config->getActiveInputPortsWithDetectionZone(), SystemConfig::PortsQsp{inputs.first()});
    // Out of use, it no longer counts even though it keeps its zone.
    inputs.first()->setInUse(false);
    QVERIFY(config->getActiveInputPortsWithDetectionZone().isEmpty());
}

// Builds main around QCoreApplication; the moc include is needed for the Q_OBJECT class declared
// here.
QTEST_GUILESS_MAIN(TestSystemConfig)
#include "tst_systemconfig.moc"
