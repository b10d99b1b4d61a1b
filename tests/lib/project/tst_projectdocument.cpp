#include "fixture.h"

#include <componentwithports.h>
#include <deserializationhelper.h>
#include <firealarmsystem.h>
#include <ioport.h>
#include <projectdocument.h>
#include <projecthelper.h>
#include <systemconfig.h>
#include <vignette.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using Hardware::AbstractComponent;
using Hardware::ExecutionStatus;
using Hardware::FireAlarmSystem;
using Project::ProjectDocument;

Q_DECLARE_METATYPE(ProjectDocument::Format)

namespace {

// A set-up system with settings, a vignette and a small tree of plain components.
QSharedPointer<FireAlarmSystem> makeProject()
{
    const QSharedPointer<FireAlarmSystem> system = Fixture::makeSystem();
    system->setLanguage(QLocale(QLocale::Polish, QLocale::Poland), Hardware::LanguageByUser);
    system->getSystemConfig()->setBatteryRuntime(36);
    system->getSystemConfig()->setBusConfiguration(Hardware::BusLine);
    system->getVignette()->set(QStringLiteral("Company"), QStringLiteral("Person"), QStringLiteral("1"),
                               QStringLiteral("2"), QStringLiteral("Notes"));
    AbstractComponent* node = Fixture::addMade(system.data(), Fixture::NODE, QStringLiteral("N1"));
    node->setLogicalNumber(1, nullptr);
    AbstractComponent* module = Fixture::addMade(node, Fixture::MODULE_QHE2, QStringLiteral("M1"));
    // A document gives every component read its default mode when it stores none.
    module->setDefaultComponentMode(false, false);
    module->setLogicalNumber(1, nullptr);
    Fixture::addPort(module, Fixture::PORT_LD.getSymbol(), QStringLiteral("P1"), true)
        ->setLogicalNumber(1, nullptr);
    return system;
}

QString fingerprintOf(const FireAlarmSystem& system)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    system.saveFingerprint(&buffer);
    return QString::fromUtf8(buffer.data());
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// The saved JSON text of the test project.
QByteArray goodJson(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("good.json"));
    const QSharedPointer<FireAlarmSystem> system = makeProject();
    ProjectDocument().save(*system, path, ProjectDocument::Json);
    return readAll(path);
}

QByteArray goodBinary(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("good.bin"));
    const QSharedPointer<FireAlarmSystem> system = makeProject();
    ProjectDocument().save(*system, path, ProjectDocument::Binary);
    return readAll(path);
}

QByteArray replaced(QByteArray text, const char* before, const char* after)
{
    return text.replace(before, after);
}

} // namespace

class TestProjectDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fixture::registerCreators(); }
    void roundTrip_data();
    void roundTrip();
    void detectFormat();
    void refused_data();
    void refused();
    void failedSaveWritesNothing();
};

void TestProjectDocument::roundTrip_data()
{
    QTest::addColumn<ProjectDocument::Format>("format");
    QTest::newRow("json") << ProjectDocument::Json;
    QTest::newRow("binary") << ProjectDocument::Binary;
}

void TestProjectDocument::roundTrip()
{
    QFETCH(ProjectDocument::Format, format);
    QTemporaryDir dir;
    const QSharedPointer<FireAlarmSystem> source = makeProject();
    const QString path = dir.filePath(QStringLiteral("project"));
    const QString first = dir.filePath(QStringLiteral("first.json"));
    const QString second = dir.filePath(QStringLiteral("second.json"));
    QVERIFY(!ProjectDocument().save(*source, path, format).isError());
    QVERIFY(!ProjectDocument().save(*source, first, ProjectDocument::Json).isError());

    QSharedPointer<AbstractComponent> root;
    const ExecutionStatus status = ProjectDocument().load(path, &root);
    QVERIFY2(!status.isError(), qPrintable(status.getNote()));
    auto* loaded = dynamic_cast<FireAlarmSystem*>(root.data());
    QVERIFY(loaded);
    QCOMPARE(loaded->getRootQsp(), root);
    QCOMPARE(Fixture::dumpTree(*loaded).split(QLatin1Char('\n')),
             Fixture::dumpTree(*source).split(QLatin1Char('\n')));
    QVERIFY(!ProjectDocument().save(*loaded, second, ProjectDocument::Json).isError());
    // Components are written in identifier order: the text is the same, byte for byte.
    QCOMPARE(readAll(second), readAll(first));
    QCOMPARE(loaded->getSystemConfig()->getLanguageInfo().first, QStringLiteral("pl_PL"));
    QCOMPARE(loaded->getVignette()->companyName(), QStringLiteral("Company"));
    // The load state of the project is gone once it is loaded.
    QCOMPARE(Hardware::ProjectHelper::instance()->getDeserializationHelper(loaded), nullptr);
    QVERIFY(Hardware::ProjectHelper::instance()->getJsonDeserializationHelper()->records().isEmpty());
    QCOMPARE(fingerprintOf(*loaded), fingerprintOf(*source));
    // Numbers and the port index are restored and registered again.
    QCOMPARE(loaded->getSystemConfig()->getNode(1), loaded->getSubcomponent(QStringLiteral("S1.N1")));
    AbstractComponent* module = loaded->getSubcomponent(QStringLiteral("S1.N1.M1"));
    QCOMPARE(loaded->getSystemConfig()->getModule(Fixture::MODULE_QHE2.getSymbol(), 1), module);
    const AbstractComponent* port =
        static_cast<Hardware::ComponentWithPorts*>(module)->getPort(Fixture::PORT_LD.getSymbol(), 1);
    QCOMPARE(port, loaded->getSubcomponent(QStringLiteral("S1.N1.M1.P1")));
}

void TestProjectDocument::detectFormat()
{
    QTemporaryDir dir;
    writeAll(dir.filePath(QStringLiteral("a.bin")), goodBinary(dir));
    writeAll(dir.filePath(QStringLiteral("a.json")), goodJson(dir));
    ProjectDocument::Format format = ProjectDocument::Json;
    QVERIFY(!ProjectDocument::detectFormat(dir.filePath(QStringLiteral("a.bin")), &format).isError());
    QCOMPARE(format, ProjectDocument::Binary);
    QVERIFY(!ProjectDocument::detectFormat(dir.filePath(QStringLiteral("a.json")), &format).isError());
    QCOMPARE(format, ProjectDocument::Json);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unable to open")));
    QVERIFY(ProjectDocument::detectFormat(dir.filePath(QStringLiteral("none")), &format).isError());
}

void TestProjectDocument::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("otherLog");
    QTemporaryDir dir;
    const QByteArray json = goodJson(dir);
    const QByteArray binary = goodBinary(dir);
    QTest::newRow("not JSON") << QByteArray("{ \"format\": ") << "is no JSON document: .* at byte 12"
                              << "";
    QTest::newRow("cut JSON") << json.left(json.size() / 2) << "is no JSON document"
                              << "";
    QTest::newRow("JSON array") << QByteArray("[1, 2]") << "is no project"
                                << "";
    QTest::newRow("wrong format name")
        << replaced(json, "components-project", "other") << "is no project: \"format\" is not"
        << "";
    QTest::newRow("newer version") << replaced(json, "\"verMinor\": 6,\n    \"nodes\"",
                                               "\"verMinor\": 9,\n    \"nodes\"")
                                   << "has project version 1.9, newer than 1.6"
                                   << "";
    QTest::newRow("no version") << replaced(json, "\"verMajor\": 1,\n    \"verMinor\": 6,\n    \"nodes\"",
                                            "\"nodes\"")
                                << "has no valid project version"
                                << "Invalid or missing version in JSON object";
    QTest::newRow("system names another object") << replaced(json, "\"system\": \"S1\"", "\"system\": \"S7\"")
                                                 << "entry 0 is a system other than \"S7\""
                                                 << "";
    QTest::newRow("no component objects")
        << replaced(json, "\"nodes\": [", "\"nodes\": [], \"x\": [") << "the system object \"S1\" is missing"
        << "";
    QTest::newRow("unknown type") << replaced(json, "\"symbol\": 4368", "\"symbol\": 77")
                                  << "names the unknown type \\[96, 77\\]"
                                  << "Undefined component type in JSON object";
    QTest::newRow("repeated identifier") << replaced(json, "\"kvId\": \"S1.N1.M1.P1\"", "\"kvId\": \"S1.N1\"")
                                         << "repeats or lacks the design identifier"
                                         << "";
    QTest::newRow("cut binary") << binary.left(binary.size() - 7) << "File read error"
                                << "";
    QTest::newRow("binary header damaged") << replaced(binary, "FASP", "FASQ") << "is no JSON document"
                                           << "";
    QByteArray version = binary;
    version[5] = 2;
    QTest::newRow("binary of another format version") << version << "the header is damaged or of format 2"
                                                      << "";
    QTest::newRow("binary with trailing data")
        << binary + QByteArray(4, '\0') << "the root record differs from the header or data follows it"
        << "";
}

void TestProjectDocument::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, note);
    QFETCH(QString, otherLog);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged"));
    writeAll(path, bytes);
    if (!otherLog.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(otherLog));
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(note));
    QSharedPointer<AbstractComponent> root;
    const ExecutionStatus status = ProjectDocument().load(path, &root);
    QCOMPARE(status.getStatus(), ExecutionStatus::FileReadError);
    QVERIFY2(status.getNote().contains(QRegularExpression(note)), qPrintable(status.getNote()));
    QVERIFY(!root);
    QVERIFY(Hardware::ProjectHelper::instance()->getJsonDeserializationHelper()->records().isEmpty());
    const Fixture::Component probe(QStringLiteral("S1.N1"), Fixture::NODE);
    QCOMPARE(Hardware::ProjectHelper::instance()->getDeserializationHelper(&probe), nullptr);
    QCOMPARE(Hardware::ProjectHelper::instance()->pendingVariantCompWeakPtrCount(), 0);
}

void TestProjectDocument::failedSaveWritesNothing()
{
    QTemporaryDir dir;
    const QSharedPointer<FireAlarmSystem> system = makeProject();
    const QString path = dir.filePath(QStringLiteral("missing/p.json"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Unable to write .*missing/p.json")));
    const ExecutionStatus status = ProjectDocument().save(*system, path, ProjectDocument::Json);
    QCOMPARE(status.getStatus(), ExecutionStatus::FileWriteError);
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

QTEST_GUILESS_MAIN(TestProjectDocument)
#include "tst_projectdocument.moc"
