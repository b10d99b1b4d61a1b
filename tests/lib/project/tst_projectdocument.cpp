/*
 * Tests ProjectDocument's loading and saving of a fire alarm system in its JSON and binary
 * formats. Round trips compare tree dumps, fingerprints, line layouts and the saved bytes of a
 * second save against the first. Damaged, oversized and fuzz-found inputs must fail with
 * FileReadError, hand back no root and leave no load state in ProjectHelper. Saves that fail or
 * are refused must leave the target directory exactly as before. Some rows swap AtomicFile's write
 * or sync function for one that fails on a chosen call, and cleanup() puts both back after every
 * test function.
 */
#include "fixture.h"

#include <atomicfile.h>
#include <componentmode.h>
#include <componentmodehelper.h>
#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/pointers/variantcompweakptr.h>
#include <components/ports/componentwithports.h>
#include <components/ports/ioport.h>
#include <components/records/deserializationhelper.h>
#include <components/records/projecthelper.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/system/vignette.h>
#include <components/tree/systemfactory.h>
#include <projectdocument.h>
#include <qthalmzt7chunk.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

using Hardware::AbstractComponent;
using Hardware::ExecutionStatus;
using Hardware::FireAlarmSystem;
using Project::ProjectDocument;

// Registers the enum with the meta-type system so that rows can carry it as a QTest data column.
Q_DECLARE_METATYPE(ProjectDocument::Format)

namespace {

// A set-up system with settings, a vignette and a small tree of plain components.
QSharedPointer<FireAlarmSystem> makeProject()
{
    const QSharedPointer<FireAlarmSystem> system = Fixture::makeSystem();
    // roundTrip reads this language back as "pl_PL".
    system->setLanguage(QLocale(QLocale::Polish, QLocale::Poland), Hardware::LanguageByUser);
    system->getSystemConfig()->setBatteryRuntime(36);
    system->getSystemConfig()->setBusConfiguration(Hardware::BusLine);
    // roundTrip checks that "Company" survives the load as the vignette's company name.
    system->getVignette()->set(QStringLiteral("Company"), QStringLiteral("Person"), QStringLiteral("1"),
                               QStringLiteral("2"), QStringLiteral("Notes"));
    // The node's identifier becomes S1.N1; roundTrip finds it, its module and its port again by
    // S1.N1, S1.N1.M1 and S1.N1.M1.P1.
    AbstractComponent* node = Fixture::addMade(system.data(), Fixture::NODE, QStringLiteral("N1"));
    // Number 1 is what roundTrip later passes to getNode(1), to show that the loaded node is
    // registered again under its number.
    node->setLogicalNumber(1, nullptr);
    AbstractComponent* module = Fixture::addMade(node, Fixture::MODULE_QHE2, QStringLiteral("M1"));
    // A document gives every component read its default mode when it stores none.
    module->setDefaultComponentMode(false, false);
    module->setLogicalNumber(1, nullptr);
    // The port is found after a load through getPort with the PORT_LD symbol and number 1, so it
    // needs both set here.
    Fixture::addPort(module, Fixture::PORT_LD.getSymbol(), QStringLiteral("P1"), true)
        ->setLogicalNumber(1, nullptr);
    return system;
}

// Writes the fingerprint into an in-memory buffer and returns it as UTF-8 text, so two systems can
// be compared with QCOMPARE, which shows the differing text.
QString fingerprintOf(const FireAlarmSystem& system)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    system.saveFingerprint(&buffer);
    return QString::fromUtf8(buffer.data());
}

QByteArray readAll(const QString& path)
{
    // The result of open is not checked, so a file that cannot be read comes back as an empty
    // array.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // WriteOnly creates the file, or truncates one that exists, before the bytes are written.
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// The saved JSON text of the test project.
QByteArray goodJson(const QTemporaryDir& dir)
{
    // The saved file stays in the directory as good.json; callers take only its bytes.
    const QString path = dir.filePath(QStringLiteral("good.json"));
    const QSharedPointer<FireAlarmSystem> system = makeProject();
    ProjectDocument().save(*system, path, ProjectDocument::Json);
    return readAll(path);
}

QByteArray goodBinary(const QTemporaryDir& dir)
{
    // The binary counterpart of goodJson, saved as good.bin in the same directory.
    const QString path = dir.filePath(QStringLiteral("good.bin"));
    const QSharedPointer<FireAlarmSystem> system = makeProject();
    ProjectDocument().save(*system, path, ProjectDocument::Binary);
    return readAll(path);
}

// A system whose line 1 is a loop A, B, C (a call point), D with a branch X, Y at B; the loop in zone 1, the
// branch in zone 2, every element with its number in zone.
QSharedPointer<AbstractComponent> makeLoopProject()
{
    const QSharedPointer<FireAlarmSystem> root = Fixture::makeSystem();
    FireAlarmSystem* system = root.data();
    // Adds with a null status, so the reason for a failed add is not kept.
    const auto add = [](AbstractComponent* parent, const ComponentsData::ComponentType& type) {
        return Hardware::SystemFactory::addNewComponent(nullptr, type, parent);
    };
    AbstractComponent* node = add(system, ComponentsData::ComponentType(32, 4098));
    add(node, ComponentsData::ComponentType(96, 4368));
    auto* line = dynamic_cast<Hardware::DLPort*>(system->getSystemConfig()->getDetectionLine(1));
    Hardware::DetectionZonesManager* zones = system->getDetectionZonesManager();
    if (!line || !zones || !zones->addDetectionZone(1, 1, 1, QStringLiteral("Loop")) ||
        !zones->addDetectionZone(2, 1, 1, QStringLiteral("Branch"))) {
        return root;
    }
    // Maps each letter to its element so that a later element can name the one it follows.
    QMap<QString, Hardware::LineElement*> elements;
    const auto place = [&](const QString& name, const QString& after, bool branch, int zone) {
        auto* element = dynamic_cast<Hardware::LineElement*>(
            add(line, ComponentsData::ComponentType(176, name == QLatin1String("C") ? 16432 : 16208)));
        ComponentsData::ComponentPosition position;
        // A has no predecessor and starts the line. Every other element gives the identifier of
        // the element it follows, which must already be in elements, as PREVIOUS_ID.
        if (!after.isEmpty()) {
            position.insertParam(Hardware::DLPort::PREVIOUS_ID, elements.value(after)->getKorvanId());
        }
        // BRANCH_FLAG puts X and Y on a branch instead of extending the main chain.
        if (branch) {
            position.insertParam(Hardware::DLPort::BRANCH_FLAG, true);
        }
        // The element gets its number in zone only if it was wired and put into its zone. The
        // number is elements.size() + 1, counted over every element placed before and not per
        // zone: A gets 1 and D 4, but X, the first in zone 2, gets 5 and Y gets 6.
        if (line->addSubcomponentToDetectionLinePort(1, element, position, false, false, true).isSuccess() &&
            element->setDetectionZoneId(zones, zone)) {
            element->setNbrInZone(zones, zone, elements.size() + 1, zone);
        }
        // The element is recorded even when it could not be wired, so a later element can still
        // name it as its predecessor.
        elements.insert(name, element);
    };
    place(QStringLiteral("A"), QString(), false, 1);
    place(QStringLiteral("B"), QStringLiteral("A"), false, 1);
    place(QStringLiteral("C"), QStringLiteral("B"), false, 1);
    place(QStringLiteral("D"), QStringLiteral("C"), false, 1);
    // X follows B with the branch flag, which forks the branch off B while C continues the main
    // chain.
    place(QStringLiteral("X"), QStringLiteral("B"), true, 2);
    place(QStringLiteral("Y"), QStringLiteral("X"), true, 2);
    return root;
}

// Line 1 as text: the wired elements, then each element in position order with its number, position,
// flags, neighbours, zone and number in zone.
QStringList lineText(const FireAlarmSystem& system)
{
    const auto* line = dynamic_cast<const Hardware::DLPort*>(system.getSystemConfig()->getDetectionLine(1));
    if (!line) {
        return {QStringLiteral("no line 1")};
    }
    QStringList wired;
    // The first line lists, in order, the identifiers of the components wired to the line.
    for (const AbstractComponent* component : line->getWiredComponents()) {
        wired.append(component->getKorvanId());
    }
    QStringList text{QStringLiteral("wired: ") + wired.join(QLatin1Char(' '))};
    for (const Hardware::LineElement* element : line->getLineElementsSortedByPos(false)) {
        QStringList east;
        for (const AbstractComponent* component : element->getEastComponents(Hardware::DLPort::ALL_EAST)) {
            east.append(component->getKorvanId());
        }
        const AbstractComponent* west = element->getWestComponent();
        // Each element line reads as "<id> #<logical number> @<position> <L or -><B or -> west <id
        // or none> east [<ids>] zone <zone>/<number in zone>", so one comparison covers order,
        // flags, neighbours and zone numbering.
        text.append(QStringLiteral("%1 #%2 @%3 %4%5 west %6 east [%7] zone %8/%9")
                        .arg(element->getKorvanId())
                        .arg(element->getLogicalNumber())
                        .arg(element->getPositionParam(Hardware::DLPort::POSITION).toInt())
                        .arg(element->getPositionParam(Hardware::DLPort::LOOP_FLAG).toBool() ? "L" : "-")
                        .arg(element->getPositionParam(Hardware::DLPort::BRANCH_FLAG).toBool() ? "B" : "-")
                        .arg(west ? west->getKorvanId() : QStringLiteral("none"))
                        .arg(east.join(QLatin1Char(' ')))
                        .arg(element->getDetectionZoneId())
                        .arg(element->getNbrInZone()));
    }
    return text;
}

QByteArray replaced(QByteArray text, const char* before, const char* after)
{
    // The text is taken by value, so the caller's bytes stay as they were. Every occurrence of
    // before is replaced, and if before is absent the bytes come back unchanged.
    return text.replace(before, after);
}

} // namespace

class TestProjectDocument : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test function, so the component creators are registered before
    // any project is built or loaded.
    void initTestCase() { Fixture::registerCreators(); }
    // Called after every test function; it puts back AtomicFile's write and sync functions.
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void detectFormat();
    void refused_data();
    void refused();
    void failedSaveWritesNothing();
    void chunkIsSavedUnderProjectsName_data();
    void chunkIsSavedUnderProjectsName();
    void failedSaveKeepsFiles_data();
    void failedSaveKeepsFiles();
    void saveRemovesStaleTemporaries_data();
    void saveRemovesStaleTemporaries();
    void loadSaveSettles_data();
    void loadSaveSettles();
    void oversizedInputIsRefused_data();
    void oversizedInputIsRefused();
    void overlongBinaryTextIsRefused_data();
    void overlongBinaryTextIsRefused();
    void systemNotSetUpIsNotSaved_data();
    void systemNotSetUpIsNotSaved();
    void unreadSectionsAreKept();
    void loopWithBranchRoundTrip_data();
    void loopWithBranchRoundTrip();
    void modeReferenceRoundTrip_data();
    void modeReferenceRoundTrip();
    void fuzzInputsAreRefused_data();
    void fuzzInputsAreRefused();
};

// Also supplies the rows of loopWithBranchRoundTrip and modeReferenceRoundTrip, so all three run
// once per format.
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
    // The path has no extension: the format to save comes from the row, and load works out the
    // format from the file itself.
    const QString path = dir.filePath(QStringLiteral("project"));
    const QString first = dir.filePath(QStringLiteral("first.json"));
    const QString second = dir.filePath(QStringLiteral("second.json"));
    QVERIFY(!ProjectDocument().save(*source, path, format).isError());
    // The JSON save of the source is kept as a reference even in the binary row, so both rows
    // compare JSON text.
    QVERIFY(!ProjectDocument().save(*source, first, ProjectDocument::Json).isError());

    QSharedPointer<AbstractComponent> root;
    const ExecutionStatus status = ProjectDocument().load(path, &root);
    QVERIFY2(!status.isError(), qPrintable(status.getNote()));
    auto* loaded = dynamic_cast<FireAlarmSystem*>(root.data());
    QVERIFY(loaded);
    // The loaded system's root pointer must be the very pointer handed back to the caller.
    QCOMPARE(loaded->getRootQsp(), root);
    // Splitting into lines makes QCOMPARE report the first line that differs instead of two whole
    // dumps.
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
    // The format starts as Json so that the first call shows it being changed to Binary, and the
    // second changes it back.
    ProjectDocument::Format format = ProjectDocument::Json;
    QVERIFY(!ProjectDocument::detectFormat(dir.filePath(QStringLiteral("a.bin")), &format).isError());
    QCOMPARE(format, ProjectDocument::Binary);
    QVERIFY(!ProjectDocument::detectFormat(dir.filePath(QStringLiteral("a.json")), &format).isError());
    QCOMPARE(format, ProjectDocument::Json);
    // A file that does not exist logs a warning starting "Unable to open" and returns an error;
    // the warning is declared expected before the call.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unable to open")));
    QVERIFY(ProjectDocument::detectFormat(dir.filePath(QStringLiteral("none")), &format).isError());
}

void TestProjectDocument::refused_data()
{
    // bytes is written as the file to load. note is a regular expression that must match both the
    // logged warning and the status note. otherLog is a further warning that some loads log as
    // well, empty when there is none.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("otherLog");
    QTemporaryDir dir;
    const QByteArray json = goodJson(dir);
    const QByteArray binary = goodBinary(dir);
    // The text "{ \"format\": " is 12 bytes long, so the parser fails at the end of the input and
    // the note names byte 12.
    QTest::newRow("not JSON") << QByteArray("{ \"format\": ") << "is no JSON document: .* at byte 12"
                              << "";
    QTest::newRow("cut JSON") << json.left(json.size() / 2) << "is no JSON document"
                              << "";
    QTest::newRow("JSON array") << QByteArray("[1, 2]") << "is no project"
                                << "";
    // The format name "components-project" in the envelope is renamed, so the JSON is well formed
    // but names no project format.
    QTest::newRow("wrong format name")
        << replaced(json, "components-project", "other") << "is no project: \"format\" is not"
        << "";
    // Matching together with the "nodes" key that follows picks the verMinor of the envelope.
    // Raising it from 6 to 9 gives version 1.9, newer than the 1.6 this code reads. The search
    // text depends on the four-space indentation of the saved JSON.
    QTest::newRow("newer version") << replaced(json, "\"verMinor\": 6,\n    \"nodes\"",
                                               "\"verMinor\": 9,\n    \"nodes\"")
                                   << "has project version 1.9, newer than 1.6"
                                   << "";
    // Both version keys of the envelope are removed; the JSON reader logs its own warning about
    // the missing version as well.
    QTest::newRow("no version") << replaced(json, "\"verMajor\": 1,\n    \"verMinor\": 6,\n    \"nodes\"",
                                            "\"nodes\"")
                                << "has no valid project version"
                                << "Invalid or missing version in JSON object";
    // The envelope names S7 while the first entry of "nodes" is S1.
    QTest::newRow("system names another object") << replaced(json, "\"system\": \"S1\"", "\"system\": \"S7\"")
                                                 << "entry 0 is a system other than \"S7\""
                                                 << "";
    // The node entries are moved to a member named "x" and "nodes" is left empty, so no entry
    // carries the system object the envelope names.
    QTest::newRow("no component objects")
        << replaced(json, "\"nodes\": [", "\"nodes\": [], \"x\": [") << "the system object \"S1\" is missing"
        << "";
    // The type is logged as [96, 77]; the brackets are escaped because note is a regular
    // expression.
    QTest::newRow("unknown type") << replaced(json, "\"symbol\": 4368", "\"symbol\": 77")
                                  << "names the unknown type \\[96, 77\\]"
                                  << "Undefined component type in JSON object";
    // The port is given the node's identifier, so one identifier appears twice.
    QTest::newRow("repeated identifier") << replaced(json, "\"kvId\": \"S1.N1.M1.P1\"", "\"kvId\": \"S1.N1\"")
                                         << "repeats or lacks the design identifier"
                                         << "";
    // The port's kvId member is removed together with its comma, which keeps the JSON valid.
    QTest::newRow("no identifier") << replaced(json, "\"kvId\": \"S1.N1.M1.P1\",", "")
                                   << "repeats or lacks the design identifier"
                                   << "";
    // Dropping the last 7 bytes ends the stream in the middle of the system record; the note ends
    // with the byte offset where reading stopped.
    QTest::newRow("cut binary") << binary.left(binary.size() - 7)
                                << "reading the SYSTEM record S1: .* near byte \\d+$"
                                << "";
    QTest::newRow("binary header damaged")
        << replaced(binary, "FASP", "FASQ") << "is neither a project file nor JSON"
        << "";
    QTest::newRow("random bytes") << QByteArray::fromHex("8f3a00c4e1ffee2b9d")
                                  << "is neither a project file nor JSON"
                                  << "";
    QTest::newRow("text") << QByteArray("node;module;line\n1;1;1\n") << "is neither a project file nor JSON"
                          << "";
    // The byte at index 5 of the header is set to 2, and the note must name format 2.
    QByteArray version = binary;
    version[5] = 2;
    QTest::newRow("binary of another format version") << version << "the header is damaged or of format 2"
                                                      << "";
    // Four zero bytes after a complete stream must be refused rather than ignored.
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
    // Expected messages must be declared before the load logs them; otherwise QTest counts them as
    // unexpected.
    if (!otherLog.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(otherLog));
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(note));
    QSharedPointer<AbstractComponent> root;
    const ExecutionStatus status = ProjectDocument().load(path, &root);
    QCOMPARE(status.getStatus(), ExecutionStatus::FileReadError);
    QVERIFY2(status.getNote().contains(QRegularExpression(note)), qPrintable(status.getNote()));
    // A refused load hands back no root.
    QVERIFY(!root);
    // No load state may remain. This covers JSON records, a helper for a fresh component with the
    // identifier S1.N1, and weak pointers still waiting to be resolved.
    QVERIFY(Hardware::ProjectHelper::instance()->getJsonDeserializationHelper()->records().isEmpty());
    const Fixture::Component probe(QStringLiteral("S1.N1"), Fixture::NODE);
    QCOMPARE(Hardware::ProjectHelper::instance()->getDeserializationHelper(&probe), nullptr);
    QCOMPARE(Hardware::ProjectHelper::instance()->pendingVariantCompWeakPtrCount(), 0);
}

void TestProjectDocument::failedSaveWritesNothing()
{
    QTemporaryDir dir;
    const QSharedPointer<FireAlarmSystem> system = makeProject();
    // The directory "missing" does not exist, so the file cannot be created there.
    const QString path = dir.filePath(QStringLiteral("missing/p.json"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Unable to write .*missing/p.json")));
    const ExecutionStatus status = ProjectDocument().save(*system, path, ProjectDocument::Json);
    QCOMPARE(status.getStatus(), ExecutionStatus::FileWriteError);
    // Nothing may be left in the test directory, not even a temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestProjectDocument::cleanup()
{
    // Without this reset, a failing function set by failedSaveKeepsFiles would stay in place for
    // the tests that follow.
    Project::AtomicFile::setWriteFunction(nullptr);
    Project::AtomicFile::setSyncFunction(nullptr);
}

void TestProjectDocument::chunkIsSavedUnderProjectsName_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<ProjectDocument::Format>("format");
    QTest::addColumn<QString>("saved");
    // Both rows load the same received project; one saves the copy as JSON and the other as
    // binary.
    QTest::newRow("chunk-received.json to copy.json")
        << "chunk-received.json" << ProjectDocument::Json << "copy.json";
    QTest::newRow("chunk-received.json to copy.bin")
        << "chunk-received.json" << ProjectDocument::Binary << "copy.bin";
}

// A received project names its chunk "notes.txt". Saved into a directory that holds the user's own
// notes.txt, the chunk goes beside the copy under the copy's name for it, and notes.txt stays the user's.
void TestProjectDocument::chunkIsSavedUnderProjectsName()
{
    QFETCH(QString, input);
    QFETCH(ProjectDocument::Format, format);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    const QDir root(dir.path());
    QVERIFY(root.mkdir(QStringLiteral("received")) && root.mkdir(QStringLiteral("mine")));
    const QDir received(root.filePath(QStringLiteral("received")));
    const QDir mine(root.filePath(QStringLiteral("mine")));
    const QString data = QStringLiteral(COMPONENTS_TEST_DATA_DIR "/damaged/");
    // The received project refers to its chunk by the name notes.txt, so the chunk file is copied
    // under that name beside it.
    QVERIFY(QFile::copy(data + input, received.filePath(QStringLiteral("project.json"))));
    QVERIFY(QFile::copy(data + QStringLiteral("chunk-received.zt7"),
                        received.filePath(QStringLiteral("notes.txt"))));
    const QByteArray notes("my own notes, not a chunk\n");
    // The user's own notes.txt sits in the target directory before the save; the copy's chunk must
    // not overwrite it.
    writeAll(mine.filePath(QStringLiteral("notes.txt")), notes);
    const QString chunkText = QStringLiteral("[zones]\nzone 1=Hall\n");

    QSharedPointer<AbstractComponent> root1;
    QVERIFY(!ProjectDocument().load(received.filePath(QStringLiteral("project.json")), &root1).isError());
    auto* system = static_cast<FireAlarmSystem*>(root1.data());
    Hardware::SystemConfig* config = system->getSystemConfig();
    QVERIFY(config->getZt7Chunk());
    QCOMPARE(config->getZt7Chunk()->data(), chunkText);

    const ExecutionStatus status = ProjectDocument().save(*system, mine.filePath(saved), format);
    QVERIFY2(!status.isError(), qPrintable(status.getNote()));
    // The chunk is named after the copy: copy.json.zt7 or copy.bin.zt7.
    const QString chunkName = saved + QStringLiteral(".zt7");
    QCOMPARE(readAll(mine.filePath(QStringLiteral("notes.txt"))), notes);
    // The target directory must hold exactly the copy, its chunk and the untouched notes.txt.
    QCOMPARE(mine.entryList(QDir::Files, QDir::Name),
             (QStringList{saved, chunkName, QStringLiteral("notes.txt")}));
    // After the save, the configuration names the new chunk file, not the notes.txt it was read
    // from.
    QCOMPARE(config->getAdditionalInfo(Hardware::SystemConfig::ZT7_CHUNK), chunkName);
    // Saving elsewhere must not touch the received directory.
    QCOMPARE(received.entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("notes.txt"), QStringLiteral("project.json")}));

    // The copy reads back with its chunk.
    QSharedPointer<AbstractComponent> root2;
    QVERIFY(!ProjectDocument().load(mine.filePath(saved), &root2).isError());
    const Hardware::SystemConfig* copied = static_cast<FireAlarmSystem*>(root2.data())->getSystemConfig();
    QVERIFY(copied->getZt7Chunk());
    QCOMPARE(copied->getZt7Chunk()->data(), chunkText);
    // Loading the copy finds its chunk under the new name, so the copy does not depend on the
    // received directory.
    QCOMPARE(copied->getAdditionalInfo(Hardware::SystemConfig::ZT7_CHUNK), chunkName);
}

namespace {

// Which system call fails and how: the call counted from 1 among the writes (or the syncs) of a save.
int g_failingCall = 0;
// The errno value the failing call leaves.
int g_failingError = 0;
// Counts calls to the replaced function within one save; the first call is 1, so a g_failingCall
// of 0 never fails.
int g_calls = 0;

qint64 failingWrite(int fd, const char* data, qint64 size)
{
    // Only the chosen call fails, and it sets errno so the save can report the system's message
    // for that error.
    if (++g_calls == g_failingCall) {
        errno = g_failingError;
        return -1;
    }
    QFile file;
    // Every other call writes through a QFile opened on the given descriptor, unbuffered so the
    // bytes go out in this call; the result is the number of bytes written, or -1 if the
    // descriptor cannot be opened.
    return file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered) ? file.write(data, size) : -1;
}

int failingSync(int fd)
{
    // Calls that are not chosen to fail report success without syncing.
    Q_UNUSED(fd)
    if (++g_calls == g_failingCall) {
        errno = g_failingError;
        return -1;
    }
    return 0;
}

// The files of a directory with their contents; directories as "(directory)".
QMap<QString, QByteArray> snapshot(const QString& path)
{
    QMap<QString, QByteArray> files;
    const QDir dir(path);
    // Hidden entries are included, so even a leftover file whose name starts with a dot shows up
    // in the comparison.
    for (const QFileInfo& info : dir.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)) {
        files.insert(info.fileName(), info.isDir() ? QByteArray("(directory)") : readAll(info.filePath()));
    }
    return files;
}

} // namespace

void TestProjectDocument::failedSaveKeepsFiles_data()
{
    // failure chooses what goes wrong: "directory" puts a directory where the project file is,
    // "write" and "sync" replace that function. call is the number of the call that fails, and
    // error its errno.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("note");
    // The chunk is written first: the first write and the first sync are the chunk's.
    QTest::newRow("p is a directory") << "directory" << 0 << 0 << "^Unable to write .*/p: Is a directory$";
    // The second write belongs to the project, after the chunk was written, yet the directory must
    // still match the snapshot taken before the save.
    QTest::newRow("project write ENOSPC")
        << "write" << 2 << ENOSPC << "^Unable to write .*/p: No space left on device$";
    // When the chunk's own write fails, the note adds that nothing was written.
    QTest::newRow("chunk write ENOSPC") << "write" << 1 << ENOSPC
                                        << "^Unable to write .*/p.zt7: No space left on device; nothing was "
                                           "written$";
    QTest::newRow("project sync EIO") << "sync" << 2 << EIO << "^Unable to write .*/p: Input/output error$";
    QTest::newRow("chunk sync EIO") << "sync" << 1 << EIO
                                    << "^Unable to write .*/p.zt7: Input/output error; nothing was written$";
}

// A save that fails leaves the project saved before and its chunk as they were, and says why in the
// system's words.
void TestProjectDocument::failedSaveKeepsFiles()
{
    QFETCH(QString, failure);
    QFETCH(int, call);
    QFETCH(int, error);
    QFETCH(QString, note);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p"));
    const QSharedPointer<FireAlarmSystem> system = makeProject();
    Hardware::SystemConfig* config = system->getSystemConfig();
    // The first save writes this chunk as the previous state the failing save must keep.
    config->setZt7Chunk(QSharedPointer<QtHalmZt7Chunk>::create(QString(), QStringLiteral("old chunk")));
    QVERIFY(!ProjectDocument().save(*system, path, ProjectDocument::Json).isError());
    const QString chunkName = config->getAdditionalInfo(Hardware::SystemConfig::ZT7_CHUNK);
    QVERIFY(!chunkName.isEmpty());

    // Changing the chunk and the system name means a save that got through would write different
    // bytes, and the snapshot comparison would catch them.
    config->getZt7Chunk()->setData(QStringLiteral("new chunk"));
    system->setComponentName(QStringLiteral("Renamed"), true);
    if (failure == QLatin1String("directory")) {
        // In the directory row, the saved project is replaced by an empty directory named p before
        // the snapshot is taken.
        QVERIFY(QFile::remove(path) && QDir(dir.path()).mkdir(QStringLiteral("p")));
    }
    const QMap<QString, QByteArray> before = snapshot(dir.path());
    // The counter is reset just before the failing save, so call numbers count only that save's
    // calls.
    g_calls = 0;
    g_failingCall = call;
    g_failingError = error;
    // The directory row installs no function; its failure comes from the file system.
    if (failure == QLatin1String("write")) {
        Project::AtomicFile::setWriteFunction(failingWrite);
    } else if (failure == QLatin1String("sync")) {
        Project::AtomicFile::setSyncFunction(failingSync);
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(note));
    const ExecutionStatus status = ProjectDocument().save(*system, path, ProjectDocument::Json);
    QCOMPARE(status.getStatus(), ExecutionStatus::FileWriteError);
    QVERIFY2(QRegularExpression(note).match(status.getNote()).hasMatch(), qPrintable(status.getNote()));
    // Both the files and their contents must be as they were before the failing save.
    QCOMPARE(snapshot(dir.path()), before);
    // The configuration still names the chunk saved earlier.
    QCOMPARE(config->getAdditionalInfo(Hardware::SystemConfig::ZT7_CHUNK), chunkName);
}

void TestProjectDocument::saveRemovesStaleTemporaries_data()
{
    // name is a leftover file created before the second save; removed says whether that save must
    // delete it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    // The first two names are leftovers of a save of p.json and of its chunk; a backup and a
    // leftover of another project must stay.
    QTest::newRow("p.json.saving-Xy12Ab") << "p.json.saving-Xy12Ab" << true;
    QTest::newRow("p.json.zt7.saving-Xy12Ab") << "p.json.zt7.saving-Xy12Ab" << true;
    QTest::newRow("p.json.backup") << "p.json.backup" << false;
    QTest::newRow("other.json.saving-Xy12Ab") << "other.json.saving-Xy12Ab" << false;
}

// A save that was killed after its temporary file was written left it behind, as large as the project;
// the next save of the same project takes it away, and only what such a save leaves.
void TestProjectDocument::saveRemovesStaleTemporaries()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.json"));
    const QSharedPointer<FireAlarmSystem> system = makeProject();
    system->getSystemConfig()->setZt7Chunk(
        QSharedPointer<QtHalmZt7Chunk>::create(QString(), QStringLiteral("c")));
    QVERIFY(!ProjectDocument().save(*system, path, ProjectDocument::Json).isError());
    // The leftover gets the project's own bytes, so it is as large as a real leftover.
    writeAll(dir.filePath(name), readAll(path));
    QVERIFY(!ProjectDocument().save(*system, path, ProjectDocument::Json).isError());
    QCOMPARE(QFileInfo::exists(dir.filePath(name)), !removed);
    // After the second save, only the project, its chunk and any leftover that must stay may be in
    // the directory.
    QStringList expected{QStringLiteral("p.json"), QStringLiteral("p.json.zt7")};
    if (!removed) {
        expected.append(name);
    }
    // The list is sorted to match entryList's order by name.
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

void TestProjectDocument::loadSaveSettles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("warning");
    // Every project in the projects directory must settle with no warning.
    const QDir projects(QStringLiteral(COMPONENTS_TEST_DATA_DIR "/projects"));
    for (const QString& name :
         projects.entryList({QStringLiteral("*.json"), QStringLiteral("*.bin")}, QDir::Files, QDir::Name)) {
        QTest::newRow(qPrintable(name)) << projects.filePath(name) << QString();
    }
    const QDir damaged(QStringLiteral(COMPONENTS_TEST_DATA_DIR "/damaged"));
    // Damaged files whose first load logs a warning, with that warning. Files matched below but
    // absent here get an empty warning and must load with none.
    const QMap<QString, QString> warnings{
        {QStringLiteral("settle-node-building-method-unknown.json"),
         QStringLiteral("^buildingMethod of S1.N1 names no NodeBuildingMethod: \"Cabinets in a circle\"; it "
                        "stays Cabinets in a row$")},
        {QStringLiteral("settle-node-cabinet-align-unknown.json"),
         QStringLiteral("^cabAlign of S1.N1 names no CabinetAlign: \"Diagonal\"; it stays Default$")},
        {QStringLiteral("settle-default-building-method-unknown.json"),
         QStringLiteral("^buildingMethod of the default node properties names no NodeBuildingMethod")},
        {QStringLiteral("settle-system-config-not-object.json"),
         QStringLiteral("^The system configuration is not an object and is not read$")},
        {QStringLiteral("settle-chunk-name-without-file.json"),
         QStringLiteral(
             "^The configurator data notes.txt of settle-chunk-name-without-file.json is not loaded; "
             "the project no longer names it$")},
    };
    // Only damaged files that must still load are picked: the settle-* and chunk-* JSON files and
    // the size files at the limit.
    for (const QString& name :
         damaged.entryList({QStringLiteral("settle-*.json"), QStringLiteral("chunk-*.json"),
                            QStringLiteral("size-*at-limit*")},
                           QDir::Files, QDir::Name)) {
        QTest::newRow(qPrintable(name)) << damaged.filePath(name) << warnings.value(name);
    }
}

// A document read and saved reads back as what was saved: the second save writes the bytes of the first,
// and so does the third.
void TestProjectDocument::loadSaveSettles()
{
    QFETCH(QString, path);
    QFETCH(QString, warning);
    // The format is worked out from the input, and every save in the chain is written in that
    // format.
    ProjectDocument::Format format = ProjectDocument::Json;
    QVERIFY(!ProjectDocument::detectFormat(path, &format).isError());
    QTemporaryDir dir;
    QStringList saves;
    QString input = path;
    // Each round loads the previous file and saves it as save1, save2 or save3; the next round
    // loads that save.
    for (int i = 1; i <= 3; ++i) {
        // Only the first load reads the damaged value, so only that load may warn; the saves write
        // the values that were kept.
        if (i == 1 && !warning.isEmpty()) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        }
        QSharedPointer<AbstractComponent> root;
        const ExecutionStatus loaded = ProjectDocument().load(input, &root);
        QVERIFY2(!loaded.isError(), qPrintable(loaded.getNote()));
        const QString saved = dir.filePath(QStringLiteral("save%1").arg(i));
        const ExecutionStatus status =
            ProjectDocument().save(static_cast<FireAlarmSystem&>(*root), saved, format);
        QVERIFY2(!status.isError(), qPrintable(status.getNote()));
        saves.append(saved);
        input = saved;
    }
    // The input is not compared; only saves written by this code must settle, the second equal to
    // the first and the third to the second.
    QCOMPARE(readAll(saves.at(1)), readAll(saves.at(0)));
    QCOMPARE(readAll(saves.at(2)), readAll(saves.at(1)));
}

void TestProjectDocument::oversizedInputIsRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("note");
    const QString damaged = QStringLiteral(COMPONENTS_TEST_DATA_DIR "/damaged/");
    // The refused texts are one character over the limit; the note names 65536 characters.
    const QString tooLong =
        QStringLiteral(" is longer than 65536 characters, the most a text of a design may have");
    // Each row names a file in the damaged directory and the note its load must give; an empty
    // note means the file must load.
    const auto row = [&](const char* name, const QString& note) {
        QTest::newRow(name) << damaged + QLatin1String(name) << note;
    };
    row("size-system-name-over.json",
        "entry 0 of \"nodes\": the text of \"compName\"" + tooLong + "; the project is not read$");
    row("size-system-name-over-escaped.json", "entry 0 of \"nodes\": the text of \"compName\"" + tooLong);
    row("size-system-name-over-surrogates.json", "entry 0 of \"nodes\": the text of \"compName\"" + tooLong);
    // The key path in the note shows that the limit reaches texts nested inside the system
    // configuration.
    row("size-remaining-config-over.json",
        "entry 0 of \"nodes\": the text of \"systemConfig/remainingConfig/1\"" + tooLong);
    row("size-member-name-over.json", "entry 0 of \"nodes\": a member name" + tooLong);
    row("size-envelope-system-over.json", ": the text of \"system\"" + tooLong);
    // The part before "near byte" may end with a closing parenthesis, and the note must end with
    // the byte offset.
    row("size-system-name-over.bin", "the name of S1" + tooLong + "\\)? near byte 41$");
    // A name of exactly the limit must load.
    row("size-system-name-at-limit.json", QString());
    row("size-system-name-at-limit-escaped.json", QString());
    row("size-system-name-at-limit.bin", QString());
    // Weighed before it is read: a file of zeros (sparse, so it takes no room) one byte over the limit.
    QTest::newRow("sparse file one byte over the limit")
        << QString()
        << QStringLiteral("is larger than 268435456 bytes, more than any project file; it is not read$");
#ifdef Q_OS_UNIX
    // A device tells no size: it is read no further than the limit.
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero")
                               << QStringLiteral("^/dev/zero is larger than 268435456 bytes");
#endif
}

// Texts longer than a design may hold, and files larger than a project may be, are refused before they
// are taken in, naming where; texts just at the limit are read.
void TestProjectDocument::oversizedInputIsRefused()
{
    QFETCH(QString, path);
    QFETCH(QString, note);
    QTemporaryDir dir;
    // resize on a new file extends it with zeros, one byte past MAX_FILE_SIZE; the note names
    // 268435456, so the row matches only while MAX_FILE_SIZE has that value.
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("sparse.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(ProjectDocument::MAX_FILE_SIZE + 1));
    }
    if (!note.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(note));
        // A refused binary file also logs a critical "Component record refused" message, which is
        // declared expected too.
        if (path.endsWith(QLatin1String(".bin"))) {
            QTest::ignoreMessage(QtCriticalMsg,
                                 QRegularExpression(QStringLiteral("^Component record refused: ")));
        }
    }
    QSharedPointer<AbstractComponent> root;
    const ExecutionStatus status = ProjectDocument().load(path, &root);
    if (note.isEmpty()) {
        QVERIFY2(!status.isError(), qPrintable(status.getNote()));
        // A name of exactly MAX_TEXT_LENGTH characters comes back whole, not shortened.
        QCOMPARE(root->getComponentName().size(), AbstractComponent::MAX_TEXT_LENGTH);
        return;
    }
    QCOMPARE(status.getStatus(), ExecutionStatus::FileReadError);
    QVERIFY2(QRegularExpression(note).match(status.getNote()).hasMatch(), qPrintable(status.getNote()));
    QVERIFY(!root);
}

void TestProjectDocument::overlongBinaryTextIsRefused_data()
{
    // text chooses where the overlong text goes: a zone description, an element's description or
    // the vignette notes.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");
    QTest::newRow("zone 1 description") << "zone"
                                        << "^The description of zone 1 is longer than 65536 characters";
    QTest::newRow("element description") << "element"
                                         << "^The description of S1\\.N[0-9]+\\..* is longer than 65536";
    QTest::newRow("vignette notes") << "vignette"
                                    << "^A text of the vignette is longer than 65536 characters";
}

// The binary stream holds the texts the editor or an older writer put there; one longer than a design may
// hold is refused by its length before it is read.
void TestProjectDocument::overlongBinaryTextIsRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, warning);
    const QSharedPointer<AbstractComponent> source = makeLoopProject();
    auto& system = static_cast<FireAlarmSystem&>(*source);
    // One character more than MAX_TEXT_LENGTH is the shortest text that must be refused.
    const QString overlong(AbstractComponent::MAX_TEXT_LENGTH + 1, QLatin1Char('t'));
    if (text == QLatin1String("zone")) {
        system.getDetectionZonesManager()->getDetectionZone(1)->update(1, 1, overlong);
    } else if (text == QLatin1String("element")) {
        auto* line = static_cast<Hardware::DLPort*>(system.getSystemConfig()->getDetectionLine(1));
        line->getLineElementsSortedByPos(false).first()->setUserDescription(overlong);
    } else {
        // The overlong text goes into the fifth argument, where makeProject puts the notes.
        system.getVignette()->set(QString(), QString(), QString(), QString(), overlong);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.bin"));
    // The save does not check the length, so the file holds the overlong text; only the load
    // refuses it.
    QVERIFY(!ProjectDocument().save(system, path, ProjectDocument::Binary).isError());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    // The load also logs a warning naming the file, and a critical message of any text, since "."
    // matches any message.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("long.bin: ")));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".")));
    QSharedPointer<AbstractComponent> root;
    const ExecutionStatus status = ProjectDocument().load(path, &root);
    QCOMPARE(status.getStatus(), ExecutionStatus::FileReadError);
    QVERIFY(!root);
}

// The ways a system can miss its set-up, each of which its own loader refuses.
enum class Missing
{
    // The system has an empty design identifier.
    RootIdentifier,
    // The system is built without a system configuration.
    SystemConfiguration,
    // A module keeps the temporary identifier it had when created without a parent.
    ChildIdentifier,
};
Q_DECLARE_METATYPE(Missing)

void TestProjectDocument::systemNotSetUpIsNotSaved_data()
{
    // Each way a system can be unfinished is saved once as JSON and once as binary.
    QTest::addColumn<Missing>("missing");
    QTest::addColumn<ProjectDocument::Format>("format");
    QTest::addColumn<QString>("note");
    const QString root = QStringLiteral("The system has no design identifier of its own \\(\"\"\\)");
    const QString config = QStringLiteral("The system S1 has no system configuration");
    // A temporary identifier shows in the note as a tilde followed by capital letters and digits.
    const QString child = QStringLiteral("The component .* below S1.N1 has no design identifier of its own "
                                         "\\(\"~[A-Z]+[0-9]+\"\\)");
    QTest::newRow("no root identifier, json") << Missing::RootIdentifier << ProjectDocument::Json << root;
    QTest::newRow("no root identifier, binary") << Missing::RootIdentifier << ProjectDocument::Binary << root;
    QTest::newRow("no system configuration, json")
        << Missing::SystemConfiguration << ProjectDocument::Json << config;
    QTest::newRow("no system configuration, binary")
        << Missing::SystemConfiguration << ProjectDocument::Binary << config;
    QTest::newRow("child with a temporary identifier, json")
        << Missing::ChildIdentifier << ProjectDocument::Json << child;
    QTest::newRow("child with a temporary identifier, binary")
        << Missing::ChildIdentifier << ProjectDocument::Binary << child;
}

// A system that was never set up is refused before anything is written: no project file, no side file.
void TestProjectDocument::systemNotSetUpIsNotSaved()
{
    QFETCH(Missing, missing);
    QFETCH(ProjectDocument::Format, format);
    QFETCH(QString, note);
    QSharedPointer<FireAlarmSystem> system;
    QSharedPointer<AbstractComponent> owner;
    switch (missing) {
    case Missing::RootIdentifier:
        // An empty identifier is passed for the system, so the note shows ("").
        system = Fixture::makeSystem(Fixture::SYSTEM.getSymbol(), QString());
        break;
    case Missing::SystemConfiguration:
        // The system is built directly instead of through Fixture, so it has no configuration.
        // owner holds it, and setRootQsp makes the system its own root through that pointer.
        system.reset(new FireAlarmSystem(QStringLiteral("S1"), Fixture::SYSTEM.getSymbol(), nullptr));
        owner = system;
        system->setRootQsp(&owner);
        break;
    case Missing::ChildIdentifier: {
        system = makeProject();
        AbstractComponent* node = system->getSubcomponent(QStringLiteral("S1.N1"));
        // A module created with no parent keeps a temporary identifier; the next checks confirm
        // that.
        const QSharedPointer<AbstractComponent> module(
            Hardware::SystemFactory::create(Fixture::MODULE_QFA4, nullptr));
        QVERIFY(module && module->korvanIdIsTemporary());
        // Putting it straight into N1's table of subcomponents leaves its temporary identifier in
        // place.
        QVERIFY(node->addToSubcomponentTable(module));
        break;
    }
    }
    QTemporaryDir dir;
    // The extension says nothing about the format; the row's format is what gets saved.
    const QString path = dir.filePath(QStringLiteral("p.project"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(note));
    const ExecutionStatus status = ProjectDocument().save(*system, path, format);
    QCOMPARE(status.getStatus(), ExecutionStatus::FileWriteError);
    QVERIFY2(QRegularExpression(note).match(status.getNote()).hasMatch(), qPrintable(status.getNote()));
    // The note must say that nothing was written, since the refusal comes before any file is
    // opened.
    QVERIFY2(status.getNote().endsWith(QStringLiteral("nothing was written")), qPrintable(status.getNote()));
    // Neither the project, a chunk nor a temporary file may appear.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// Sections this version does not read survive a load and a JSON save; a binary save, which could not
// hold them, is refused and writes nothing.
void TestProjectDocument::unreadSectionsAreKept()
{
    QTemporaryDir dir;
    // The first entry of "nodes" is the system object; the two unknown members are added to it.
    QJsonObject envelope = QJsonDocument::fromJson(goodJson(dir)).object();
    QJsonArray nodes = envelope.value(QStringLiteral("nodes")).toArray();
    QJsonObject root = nodes.first().toObject();
    const QJsonValue criteria = QJsonArray{QJsonObject{{QStringLiteral("id"), 1}}};
    const QJsonValue future = QJsonObject{{QStringLiteral("answer"), 42}};
    root.insert(QStringLiteral("Criteria"), criteria);
    root.insert(QStringLiteral("futureSection"), future);
    nodes.replace(0, root);
    envelope.insert(QStringLiteral("nodes"), nodes);
    const QString path = dir.filePath(QStringLiteral("sections.json"));
    writeAll(path, QJsonDocument(envelope).toJson());

    // The load warns about each member it does not read, yet it succeeds.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("section Criteria is not read")));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("member futureSection is not read")));
    QSharedPointer<AbstractComponent> loaded;
    QVERIFY(!ProjectDocument().load(path, &loaded).isError());
    auto* system = dynamic_cast<FireAlarmSystem*>(loaded.data());
    QVERIFY(system);

    const QString json = dir.filePath(QStringLiteral("again.json"));
    QVERIFY(!ProjectDocument().save(*system, json, ProjectDocument::Json).isError());
    const QJsonObject saved = QJsonDocument::fromJson(readAll(json))
                                  .object()
                                  .value(QStringLiteral("nodes"))
                                  .toArray()
                                  .first()
                                  .toObject();
    // The JSON save writes both members back with their values unchanged.
    QCOMPARE(saved.value(QStringLiteral("Criteria")), criteria);
    QCOMPARE(saved.value(QStringLiteral("futureSection")), future);

    const QString binary = dir.filePath(QStringLiteral("again.bin"));
    // The binary save refuses, naming both members in parentheses, and creates no file.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot write in the binary form")));
    const ExecutionStatus refused = ProjectDocument().save(*system, binary, ProjectDocument::Binary);
    QCOMPARE(refused.getStatus(), ExecutionStatus::FileWriteError);
    QVERIFY2(refused.getNote().contains(QStringLiteral("(Criteria, futureSection)")),
             qPrintable(refused.getNote()));
    QVERIFY(!QFileInfo::exists(binary));
}

void TestProjectDocument::loopWithBranchRoundTrip_data()
{
    // Runs once per format, with the rows of roundTrip_data.
    roundTrip_data();
}

void TestProjectDocument::loopWithBranchRoundTrip()
{
    QFETCH(ProjectDocument::Format, format);
    QTemporaryDir dir;
    const QSharedPointer<AbstractComponent> source = makeLoopProject();
    const QStringList expected = lineText(static_cast<const FireAlarmSystem&>(*source));
    // Seven lines are the wired list and the six elements A, B, C, D, X and Y; fewer means
    // makeLoopProject stopped early.
    QCOMPARE(expected.size(), 7);
    const QString path = dir.filePath(QStringLiteral("loop"));
    QVERIFY(!ProjectDocument().save(static_cast<FireAlarmSystem&>(*source), path, format).isError());

    QSharedPointer<AbstractComponent> root;
    const ExecutionStatus status = ProjectDocument().load(path, &root);
    QVERIFY2(!status.isError(), qPrintable(status.getNote()));
    const auto* loaded = dynamic_cast<const FireAlarmSystem*>(root.data());
    QVERIFY(loaded);
    // One comparison of the line text checks order, positions, flags, neighbours and zone numbers
    // after the load.
    QCOMPARE(lineText(*loaded), expected);
    const Hardware::DetectionZonesManager* zones = loaded->getDetectionZonesManager();
    // Zone 1 holds the loop A, B, C and D, and zone 2 the branch X and Y.
    QCOMPARE(zones->getDetectors(1).size(), 4);
    QCOMPARE(zones->getDetectors(2).size(), 2);
}

void TestProjectDocument::modeReferenceRoundTrip_data()
{
    roundTrip_data();
}

void TestProjectDocument::modeReferenceRoundTrip()
{
    QFETCH(ProjectDocument::Format, format);
    constexpr int WZ_OUTPUT_MODE = 22;
    constexpr int FOLLOWS_SOUNDER = 1285;
    constexpr int LINKED_SOUNDER = 521;
    constexpr int LINKED_COMPONENT = 9;
    // Follows port, mode, the WZ_OUTPUT_MODE property and the linked parameter; any step that is
    // missing gives an invalid QVariant, so the comparisons fail instead of crashing.
    const auto linkedValue = [&](const AbstractComponent* port) {
        const auto mode = port ? port->getComponentMode() : QSharedPointer<ComponentsData::ComponentMode>();
        const auto property = mode ? mode->getProperty(WZ_OUTPUT_MODE) : nullptr;
        return property ? property->getParamValue(LINKED_SOUNDER, LINKED_COMPONENT) : QVariant();
    };
    QTemporaryDir dir;
    const QSharedPointer<AbstractComponent> source = makeLoopProject();
    auto& system = static_cast<FireAlarmSystem&>(*source);
    AbstractComponent* line = system.getSystemConfig()->getDetectionLine(1);
    QVERIFY(line);
    // A sounder whose WZ output follows the first element of the line.
    ExecutionStatus status;
    auto* sounder = dynamic_cast<Hardware::LineElement*>(
        Hardware::SystemFactory::addNewComponent(&status, ComponentsData::ComponentType(176, 15874), line));
    QVERIFY2(sounder, qPrintable(status.toString()));
    // After the last element of the main chain (D, the fourth placed).
    const Hardware::DLPort::LineElements placed =
        static_cast<Hardware::DLPort*>(line)->getLineElementsSortedByPos(true);
    ComponentsData::ComponentPosition after;
    after.insertParam(Hardware::DLPort::PREVIOUS_ID, placed.at(3)->getKorvanId());
    QVERIFY(static_cast<Hardware::DLPort*>(line)
                ->addSubcomponentToDetectionLinePort(1, sounder, after, false, false, true)
                .isSuccess());
    Hardware::IOPort* wz = sounder->getWZPorts().first();
    const QString target = placed.first()->getKorvanId();
    // The output is set to follow a sounder first; the linked component is then given as the
    // identifier of the first element of the line.
    QVERIFY(wz->getComponentMode()->setPropertyValue(WZ_OUTPUT_MODE, FOLLOWS_SOUNDER, {}));
    QVERIFY(wz->getComponentMode()->setDetailParam(WZ_OUTPUT_MODE, LINKED_SOUNDER, LINKED_COMPONENT, target));
    const QString path = dir.filePath(QStringLiteral("project"));
    const QString first = dir.filePath(QStringLiteral("first"));
    // Two saves of the same system: path is loaded, and first is kept as the bytes a later save
    // must equal.
    QVERIFY(!ProjectDocument().save(system, path, format).isError());
    QVERIFY(!ProjectDocument().save(system, first, format).isError());

    QSharedPointer<AbstractComponent> root;
    status = ProjectDocument().load(path, &root);
    QVERIFY2(!status.isError(), qPrintable(status.getNote()));
    auto* loaded = dynamic_cast<FireAlarmSystem*>(root.data());
    QVERIFY(loaded);
    // The identifier became a reference to the component of the loaded tree.
    const QVariant value = linkedValue(loaded->getSubcomponent(wz->getKorvanId()));
    // After the load, the identifier is held as a VariantCompWeakPtr to the component of the
    // loaded tree.
    QCOMPARE(value.userType(), qMetaTypeId<Hardware::VariantCompWeakPtr>());
    QVERIFY(loaded->getSubcomponent(target));
    QCOMPARE(value.value<Hardware::VariantCompWeakPtr>().get().data(), loaded->getSubcomponent(target));
    // No output parameter is left waiting in ComponentModeHelper's getIOInOutputParamList once the
    // load is done.
    QVERIFY(ComponentsData::ComponentModeHelper::instance()->getIOInOutputParamList().isEmpty());
    // The loaded design is written as it was read.
    const QString second = dir.filePath(QStringLiteral("second"));
    QVERIFY(!ProjectDocument().save(*loaded, second, format).isError());
    // Saving the loaded system writes the identifier again, so the bytes equal those of the first
    // save.
    QCOMPARE(readAll(second), readAll(first));

    // A copy names the component by its identifier, never the component of the tree it was copied from.
    QSharedPointer<AbstractComponent> copyOwner;
    // The copy is made in two steps: createMemento gives the copy, owned through copyOwner, and
    // the second step is given the loaded system.
    AbstractComponent* copy = loaded->createMemento(&copyOwner, nullptr, nullptr);
    copy->createMementoSecondStep(*loaded, nullptr);
    const QVariant copied = linkedValue(copy->getSubcomponent(wz->getKorvanId()));
    // The copy's parameter is a QString holding the identifier, not a pointer into the loaded
    // tree.
    QCOMPARE(copied.userType(), int(QMetaType::QString));
    QCOMPARE(copied.toString(), target);
}

void TestProjectDocument::fuzzInputsAreRefused_data()
{
    // Inputs the project-document fuzz target found faults with, kept so that they stay mended.
    QTest::addColumn<QString>("path");
    // Each file in the fuzz/projectdocument directory becomes one row, named after the file.
    const QDir inputs(QStringLiteral(COMPONENTS_TEST_DATA_DIR "/fuzz/projectdocument"));
    for (const QString& name : inputs.entryList(QDir::Files, QDir::Name)) {
        QTest::newRow(qPrintable(name)) << inputs.filePath(name);
    }
}

void TestProjectDocument::fuzzInputsAreRefused()
{
    QFETCH(QString, path);
    QSharedPointer<AbstractComponent> root;
    const ExecutionStatus status = ProjectDocument().load(path, &root);
    // Each input must fail to load, hand back no root and leave no weak pointer waiting to be
    // resolved.
    QVERIFY(status.isError());
    QVERIFY(!root);
    QCOMPARE(Hardware::ProjectHelper::instance()->pendingVariantCompWeakPtrCount(), 0);
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestProjectDocument)
#include "tst_projectdocument.moc"
