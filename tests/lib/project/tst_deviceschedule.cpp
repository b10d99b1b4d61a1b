// Device schedules: CSV read with row numbers, imported through the design editor (all or nothing, or
// row by row), written back; export -> import -> export gives the same text.

#include <components/hardware/node.h>
#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/lines/linetopology.h>
#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/system/firealarmsystem.h>
#include <components/tree/componentssort.h>
#include <designeditor.h>
#include <deviceschedule.h>
#include <projectdocument.h>

#include <QBuffer>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using Hardware::AbstractComponent;
using Hardware::DLPort;
using Hardware::ExecutionStatus;
using Hardware::FireAlarmSystem;
using Hardware::LineElement;
using Project::DesignEditor;
using Project::DeviceSchedule;
using Placement = Project::DesignEditor::Placement;

namespace {

const QByteArray HEADER =
    "node,module,module type,line,address,place,type,zone,zone name,description,serial number\r\n";

// A new system of the current range, with an editor.
class Rig
{
public:
    Rig()
        : root(DesignEditor::newSystem(ComponentsData::Symbols::System::Sys9900, nullptr))
        , system(*static_cast<FireAlarmSystem*>(root.data()))
        , editor(system)
    {
    }

    QSharedPointer<AbstractComponent> root;
    FireAlarmSystem& system;
    DesignEditor editor;
};

// Two nodes in a ring; node 1: a loop with E1, E2, E3 on the main line and E7, E8 on a branch of E2,
// node 2: a second loop module (QHE-4) with one element on its third line. Zones 1 "Ground floor, east"
// and 2 "Server room"; descriptions and serial numbers on most elements.
bool buildDesign(Rig* rig)
{
    // The status object is shared by every step; because each step is chained with &&, nothing
    // runs after the first failure, and status then holds the note of that failing step.
    DesignEditor& editor = rig->editor;
    ExecutionStatus status;
    bool ok = editor.addNode(status) && editor.addNode(status);
    ok = ok && editor.addZone(1, QStringLiteral("Ground floor, east"), status);
    ok = ok && editor.addZone(2, QStringLiteral("Server room"), status);
    // Module 2 of node 2 becomes a QHE-4. With two lines per QHE-2, the system's lines are
    // numbered as follows: node 1 has L1 and L2, node 2's first module has L3 and L4, and this
    // module has L5 to L8.
    ok = ok && editor.addModule(2, QStringLiteral("QHE-4"), status);
    // This is an out-pointer. Each addElement call fills it, and the set calls that follow use it,
    // so it always points at the element added most recently.
    LineElement* element = nullptr;
    // Takes ok, status and element by reference. Once ok is false, every later call is skipped. An
    // empty description or serial number skips its set call, so the field stays unset rather than
    // being set to empty text.
    const auto add = [&](const QString& line, const QString& type, const Placement& placement, int zone,
                         const QString& description, const QString& serial) {
        ok = ok && editor.addElement(line, type, placement, zone, status, &element);
        if (ok && !description.isEmpty()) {
            ok = editor.set(*element, DesignEditor::KEY_DESCRIPTION, description, status);
        }
        if (ok && !serial.isEmpty()) {
            ok = editor.set(*element, DesignEditor::KEY_SERIAL, serial, status);
        }
    };
    // The three main-line calls give no address and come out as E1, E2 and E3, with addresses 1, 2
    // and 3 in the expected export of roundTrip.
    add(QStringLiteral("L1"), QStringLiteral("DOR-4046"), Placement::mainLineEnd(), 1, QStringLiteral("Hall"),
        QStringLiteral("06241A000001"));
    add(QStringLiteral("L1"), QStringLiteral("ROP-4001"), Placement::mainLineEnd(), 1,
        QStringLiteral("Door \"A\", left"), QStringLiteral("21241A000002"));
    // Zone 0 leaves the element without a zone. Its zone and zone name fields are written empty,
    // and its two-line description is written quoted.
    add(QStringLiteral("L1"), QStringLiteral("SAL-4001"), Placement::mainLineEnd(), 0,
        QStringLiteral("Stairs\nup"), QString());
    // The element branches off E2 at address 7. linesText then shows E2(E7 E8), and the export
    // writes "branch of 2" with address 7.
    add(QStringLiteral("L1"), QStringLiteral("DOR-4046"), Placement::branchOf(2, 7), 2, QString(),
        QStringLiteral("06241A000007"));
    add(QStringLiteral("L1"), QStringLiteral("DOR-4046"), Placement::branchOf(2, 8), 2,
        QStringLiteral("Rack 2"), QStringLiteral("06241A000008"));
    // Node 2's second loop module is a QHE-4: lines 5 to 8.
    add(QStringLiteral("L7"), QStringLiteral("DOR-4046"), Placement::mainLineEnd(3), 2, QString(), QString());
    return ok;
}

// Writes the schedule to an in-memory buffer. On failure it returns a marker text that equals no
// expected schedule, so the comparisons fail with visible text instead of comparing empty data.
QByteArray written(const FireAlarmSystem& system)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const ExecutionStatus status = DeviceSchedule::write(system, buffer);
    return status.isError() ? QByteArray("(not written)") : buffer.data();
}

// The project text of a design without the identifier counters.
QString designText(FireAlarmSystem& system)
{
    // The temporary directory and its file are removed when dir goes out of scope. This happens
    // after file, which is declared later, has been read and destroyed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.json"));
    if (Project::ProjectDocument().save(system, path, Project::ProjectDocument::Json).isError()) {
        return QStringLiteral("(not saved)");
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // Splits the saved JSON into lines, so that whole lines naming kvChildCounter can be dropped.
    // Two designs that differ only there then compare equal in the before/after checks of the
    // import tests.
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    lines.erase(
        std::remove_if(lines.begin(), lines.end(),
                       [](const QString& line) { return line.contains(QLatin1String("kvChildCounter")); }),
        lines.end());
    return lines.join(QLatin1Char('\n'));
}

// A row as one text: "row: node/module/module type/line/address/place/type/zone/zone
// name/description/serial".
QString rowText(const DeviceSchedule::Row& row)
{
    // The first nine placeholders are filled one at a time, because most of the values are
    // numbers. The final three-string arg fills %10, %11 and %12, which are the lowest ones still
    // open. Example: "2: 1/1/QHE-2/1/5/main/DOR-4046/1/Hall/Near the door/06241A000005".
    return QStringLiteral("%1: %2/%3/%4/%5/%6/%7/%8/%9/%10/%11/%12")
        .arg(row.number)
        .arg(row.node)
        .arg(row.module)
        .arg(row.moduleType)
        .arg(row.line)
        .arg(row.address)
        .arg(row.branchOf > 0 ? QStringLiteral("branch of %1").arg(row.branchOf) : QStringLiteral("main"))
        .arg(row.type)
        .arg(row.zone)
        .arg(row.zoneName, row.description, row.serialNumber);
}

// The lines of a design with elements: "L1: E1 E2(E7 E8) E3", one per line, by line number.
QString linesText(const FireAlarmSystem& system)
{
    QStringList lines;
    // Searches every DLPort part of the system recursively. The cast and the symbol check keep
    // only the detection lines, and lines without elements are left out of the text.
    for (AbstractComponent* component :
         system.getSubcomponents(DLPort::PART, Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive))) {
        const auto* line = dynamic_cast<const DLPort*>(component);
        if (!line || line->getSymbol() != DLPort::SYMBOL || line->getLineElementsOnLoop().isEmpty()) {
            continue;
        }
        QStringList parts;
        for (const LineElement* element : line->getLineElementsOnLoop()) {
            QString text = QStringLiteral("E%1").arg(element->getLogicalNumber());
            QStringList branch;
            // Walks east from a main-line element along the branch flag, collecting the branch's
            // elements in order. The cap of 200 ends the walk even if the chain never reaches an
            // end.
            for (const LineElement* step = Hardware::LineTopology::eastWithFlag(element, DLPort::BRANCH_FLAG);
                 step && branch.size() < 200;
                 step = Hardware::LineTopology::eastWithFlag(step, DLPort::BRANCH_FLAG)) {
                branch << QStringLiteral("E%1").arg(step->getLogicalNumber());
            }
            if (!branch.isEmpty()) {
                text += QLatin1Char('(') + branch.join(QLatin1Char(' ')) + QLatin1Char(')');
            }
            parts << text;
        }
        // The number is padded to two digits, so sorting the text keeps numeric order. For
        // example, L07 comes before L10, where unpadded "L10" would sort before "L7".
        lines << QStringLiteral("L%1: ").arg(line->getLogicalNumber(), 2, 10, QLatin1Char('0')) +
                     parts.join(QLatin1Char(' '));
    }
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

// The status of an outcome; the model stores a success that names no component as NoErrorComponentNull.
int statusOf(const ExecutionStatus& outcome)
{
    // This lets the data tables write NoError for every success, whether or not the outcome names
    // a component.
    return outcome.getStatus() == ExecutionStatus::NoErrorComponentNull ? int(ExecutionStatus::NoError)
                                                                        : int(outcome.getStatus());
}

bool matches(const QString& pattern, const QString& text)
{
    // The expected notes begin with ^ so they must match from the start. Notes that also end with
    // $ must match in full; the others only check how the note starts.
    return QRegularExpression(pattern).match(text).hasMatch();
}

} // namespace

// Each *_data slot fills the table for the test slot of the same name, and QtTest runs that test
// slot once per row.
class TestDeviceSchedule : public QObject
{
    Q_OBJECT

private slots:
    // The model logs the refusals it reports; the statuses carry them here.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("components.*.warning=false")); }
    void read_data();
    void read();
    void write_data();
    void write();
    void importInto_data();
    void importInto();
    void importIntoExistingDesign_data();
    void importIntoExistingDesign();
    void roundTrip();
};

// Rows are numbered from 1 and the header is row 1, so the first data row is row 2 in both results
// and notes.
void TestDeviceSchedule::read_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("result");
    // result: the rows read, "|"-joined (see rowText), or the note of the refusal.
    QTest::newRow("all columns") << HEADER +
                                        "1,1,QHE-2,1,5,main,DOR-4046,1,Hall,Near the door,06241A000005\r\n"
                                 << "2: 1/1/QHE-2/1/5/main/DOR-4046/1/Hall/Near the door/06241A000005";
    // The columns are found by name, ignoring case and surrounding spaces. Absent optional columns
    // read as empty text, zone 0 and the main line, and a last row without a line end is still
    // read.
    QTest::newRow("required columns only, another order and case, LF line ends")
        << QByteArray("Type,ADDRESS, line ,Module,NODE\nDOR-4046,3,2,1,4\nROP-4001,4,2,1,4")
        << "2: 4/1//2/3/main/DOR-4046/0///|3: 4/1//2/4/main/ROP-4001/0///";
    // The quoted line break stays inside the description, and the next record is numbered 3. Rows
    // therefore count CSV records, not text lines.
    QTest::newRow("quoted fields with a comma, a quote and a line break")
        << QByteArray("node,module,line,address,type,description\r\n"
                      "1,1,1,1,DOR-4046,\"Door \"\"A\"\", left\r\nupstairs\"\r\n"
                      "1,1,1,2,\"DOR-4046\",\"\"\r\n")
        << "2: 1/1//1/1/main/DOR-4046/0//Door \"A\", left\r\nupstairs/|3: 1/1//1/2/main/DOR-4046/0///";
    // The byte order mark is skipped. The blank line (row 2) and the all-empty row (row 4) give no
    // rows but still count, so the rows read are 3 and 5. " Branch  of 2" is accepted despite its
    // case and extra spaces.
    QTest::newRow("byte order mark, blank rows and a branch")
        << QByteArray(
               "\xEF\xBB\xBFnode,module,line,address,type,place\n\n1,1,1,7,DOR-4046, Branch  of 2\n,,,,,\n"
               "1,1,1,8,DOR-4046,branch of 2\n")
        << "3: 1/1//1/7/branch of 2/DOR-4046/0///|5: 1/1//1/8/branch of 2/DOR-4046/0///";
    // A header with no rows reads without error and gives no rows, and joining an empty list gives
    // the empty result.
    QTest::newRow("header only") << HEADER << "";
    QTest::newRow("empty text") << QByteArray() << "^The schedule is empty: row 1 must name the columns";
    // The open quote on row 3 swallows the rest of the text. The note names row 3 and field 10,
    // the description field.
    QTest::newRow("unterminated quote")
        << HEADER + "1,1,QHE-2,1,1,main,DOR-4046,,,ok,\r\n1,1,QHE-2,1,2,main,DOR-4046,,,\"open,\r\n"
        << "^The schedule is no CSV: row 3, field 10: the quote that opens the field is never closed$";
    QTest::newRow("text after a closing quote")
        << HEADER + "1,1,QHE-2,1,1,main,\"DOR\"-4046,,,,\r\n"
        << "^The schedule is no CSV: row 2, field 7: text after the closing quote$";
    QTest::newRow("quote inside a field")
        << HEADER + "1,1,QHE-2,1,1,main,DOR\"4046,,,,\r\n"
        << "^The schedule is no CSV: row 2, field 7: a quote inside a field that does "
           "not start with one";
    // Exactly five columns are required. The note names the first one missing and lists all five.
    QTest::newRow("missing column type")
        << QByteArray("node,module,line,address\n1,1,1,1\n")
        << "^row 1: the column \"type\" is missing; a schedule needs node, module, "
           "line, address, type$";
    QTest::newRow("unknown column colour") << QByteArray("node,module,colour,line,address,type\n")
                                           << "^row 1, field 3: \"colour\" is no column of a schedule";
    // Column names are compared without case, so "Address" repeats "address". The note names the
    // second occurrence, field 6.
    QTest::newRow("column address twice") << QByteArray("node,module,line,address,type,Address\n")
                                          << "^row 1, field 6: the column \"address\" is named twice$";
    // A row shorter than the header is refused, and the note gives both counts.
    QTest::newRow("row with fewer fields")
        << QByteArray("node,module,line,address,type\n1,1,1,1,DOR-4046\n1,1,1\n")
        << "^row 3 has 3 fields, the header names 5 columns$";
    QTest::newRow("address x") << QByteArray("node,module,line,address,type\n1,1,1,x,DOR-4046\n")
                               << "^row 2, column \"address\": \"x\" is no whole number from 1$";
    // Node, module, line and address must be whole numbers of at least 1, while zone may be 0, as
    // the next row shows.
    QTest::newRow("node 0") << QByteArray("node,module,line,address,type\n0,1,1,1,DOR-4046\n")
                            << "^row 2, column \"node\": \"0\" is no whole number from 1$";
    QTest::newRow("zone -1") << QByteArray("node,module,line,address,type,zone\n1,1,1,1,DOR-4046,-1\n")
                             << "^row 2, column \"zone\": \"-1\" is no whole number from 0$";
    QTest::newRow("place beside 2")
        << QByteArray("node,module,line,address,type,place\n1,1,1,1,DOR-4046,beside 2\n")
        << "^row 2, column \"place\": \"beside 2\" is neither \"main\" nor \"branch of "
           "<address>\"$";
    // A type of only spaces is trimmed to empty and refused.
    QTest::newRow("empty type") << QByteArray("node,module,line,address,type\n1,1,1,1, \n")
                                << "^row 2, column \"type\": the element type is empty$";
}

// Each row first reads a valid one-row schedule, so that each case also shows what the second read
// leaves behind: its own rows on success, or none at all on refusal.
void TestDeviceSchedule::read()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, result);
    DeviceSchedule schedule;
    // Rows of an earlier read are replaced.
    QVERIFY(!schedule.read(HEADER + "1,1,QHE-2,1,1,main,DOR-4046,,,,\r\n").isError());
    QCOMPARE(schedule.rows().size(), 1);
    const ExecutionStatus status = schedule.read(text);
    // A leading ^ marks a case the reader must refuse; every refusal is expected to carry
    // FileReadError.
    if (result.startsWith(QLatin1Char('^'))) {
        QCOMPARE(status.getStatus(), ExecutionStatus::FileReadError);
        QVERIFY2(matches(result, status.getNote()), qPrintable(status.getNote()));
        // A failed read keeps none of the rows of the earlier successful read.
        QVERIFY(schedule.rows().isEmpty());
        return;
    }
    QVERIFY2(!status.isError(), qPrintable(status.getNote()));
    QStringList rows;
    for (const DeviceSchedule::Row& row : schedule.rows()) {
        rows << rowText(row);
    }
    QCOMPARE(rows.join(QLatin1Char('|')), result);
}

// A field is quoted when it holds a comma, a quote, a line break, or leading or trailing spaces.
// Quotes inside are doubled, and text outside ASCII is written as plain UTF-8.
void TestDeviceSchedule::write_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("Hall") << "Hall" << QByteArray(",Hall,");
    QTest::newRow("Door, left") << "Door, left" << QByteArray(",\"Door, left\",");
    QTest::newRow("Door \"A\"") << "Door \"A\"" << QByteArray(",\"Door \"\"A\"\"\",");
    QTest::newRow("two lines") << "Stairs\nup" << QByteArray(",\"Stairs\nup\",");
    QTest::newRow(" padded ") << " padded " << QByteArray(",\" padded \",");
    // The expected field is built from a QString and encoded with toUtf8, so the bytes compared
    // are the UTF-8 form of the description.
    QTest::newRow("Zażółć") << QStringLiteral("Zażółć") << QStringLiteral(",Zażółć,").toUtf8();
}

// One element, its description written as a CSV field, in UTF-8, read back unchanged.
void TestDeviceSchedule::write()
{
    QFETCH(QString, description);
    QFETCH(QByteArray, field);
    Rig rig;
    ExecutionStatus status;
    QVERIFY(rig.editor.addNode(status));
    QVERIFY(rig.editor.addZone(3, QStringLiteral("Hall"), status));
    LineElement* element = nullptr;
    QVERIFY(rig.editor.addElement(QStringLiteral("L2"), QStringLiteral("DOR-4046"), Placement::mainLineEnd(4),
                                  3, status, &element));
    QVERIFY(rig.editor.set(*element, DesignEditor::KEY_DESCRIPTION, description, status));
    const QByteArray text = written(rig.system);
    QCOMPARE(text, HEADER + "1,1,QHE-2,2,4,main,DOR-4046,3,Hall" + field + "\r\n");
    DeviceSchedule schedule;
    QVERIFY(!schedule.read(text).isError());
    QCOMPARE(schedule.rows().size(), 1);
    // Read back is compared with the trimmed text. For the " padded " row, the quoted spaces
    // written by the writer are expected to be gone after reading.
    QCOMPARE(schedule.rows().first().description, description.trimmed());
}

void TestDeviceSchedule::importInto_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("keepGoing");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<QString>("lines");
    const QByteArray good = HEADER + "1,1,QHE-2,1,1,main,DOR-4046,1,Hall,,\r\n"
                                     "1,1,QHE-2,1,2,main,DOR-4046,1,Hall,,\r\n"
                                     "1,1,QHE-2,1,3,main,DOR-4046,1,,,\r\n"
                                     "1,1,QHE-2,1,4,branch of 2,DOR-4046,2,Kitchen,,\r\n"
                                     "2,1,QHE-2,2,1,main,SAL-4001,,,,\r\n";
    QTest::newRow("two nodes, a branch, two zones")
        << good << false << int(ExecutionStatus::NoError) << QStringList() << "L01: E1 E2(E4) E3\nL04: E1";
    // The branch of E1 is accepted while E1 ends the main line. The next main-line row is then
    // refused, because the branch would leave between E1 and the new element.
    QTest::newRow("a branch before the main line goes on")
        << HEADER + "1,1,,1,1,main,DOR-4046,,,,\r\n1,1,,1,2,branch of 1,DOR-4046,,,,\r\n"
                    "1,1,,1,3,main,DOR-4046,,,,\r\n"
        << false << int(ExecutionStatus::WrongLocation)
        << QStringList{"^row 3: No element DOR-4046 added to L1: a branch leaves the main line between two "
                       "of its "
                       "elements, and L1/E1 ends the main line"}
        << "";
    QTest::newRow("a second loop module QHE-4 on node 1")
        << HEADER + "1,2,QHE-4,4,9,main,DOR-4046,,,,\r\n"
        << false << int(ExecutionStatus::NoError) << QStringList() << "L06: E9";
    QTest::newRow("the second loop module of the default type")
        << HEADER + "1,2,,1,1,main,DOR-4046,,,,\r\n"
        << false << int(ExecutionStatus::NoError) << QStringList() << "L03: E1";
    // Row 3 is the only row of node 2. Keeping going drops both the row and the node added for it,
    // and leaves rows 2 and 4 as E1 and E2.
    const QByteArray unknownType = HEADER + "1,1,QHE-2,1,1,main,DOR-4046,1,Hall,,\r\n"
                                            "2,1,QHE-2,1,1,main,DOR-9999,,,,\r\n"
                                            "1,1,QHE-2,1,2,main,DOR-4046,1,Hall,,\r\n";
    const QString unknownProblem =
        QStringLiteral("^row 3: No element DOR-9999 added: \"DOR-9999\" is no type");
    QTest::newRow("unknown type DOR-9999, stop")
        << unknownType << false << int(ExecutionStatus::UnknownComponentType) << QStringList{unknownProblem}
        << "";
    // Node 2 was added for the refused row only: it goes again.
    QTest::newRow("unknown type DOR-9999, keep going") << unknownType << true << int(ExecutionStatus::Warning)
                                                       << QStringList{unknownProblem} << "L01: E1 E2";
    // Rows 2 and 3 both ask for address 1 on L1, so row 3 is refused. With keepGoing, row 4 still
    // goes in as E2.
    const QByteArray taken = HEADER + "1,1,QHE-2,1,1,main,DOR-4046,,,,\r\n"
                                      "1,1,QHE-2,1,1,main,DOR-4046,,,,\r\n"
                                      "1,1,QHE-2,1,2,main,DOR-4046,,,,\r\n";
    const QString takenProblem = QStringLiteral(
        "^row 3: No element DOR-4046 added to L1: address 1 is taken by L1/E1 \\(DOR-4046\\)$");
    QTest::newRow("address 1 twice, stop")
        << taken << false << int(ExecutionStatus::WrongLocation) << QStringList{takenProblem} << "";
    QTest::newRow("address 1 twice, keep going")
        << taken << true << int(ExecutionStatus::Warning) << QStringList{takenProblem} << "L01: E1 E2";
    // Row 3's empty zone name conflicts with nothing. Row 4's "Kitchen" conflicts with the "Hall"
    // of row 2, and the note names both rows.
    const QByteArray twoNames = HEADER + "1,1,QHE-2,1,1,main,DOR-4046,1,Hall,,\r\n"
                                         "1,1,QHE-2,1,2,main,DOR-4046,1,,,\r\n"
                                         "1,1,QHE-2,1,3,main,DOR-4046,1,Kitchen,,\r\n";
    const QString twoNamesProblem =
        QStringLiteral("^row 4: zone 1 is named \"Hall\" in row 2 and \"Kitchen\" here$");
    QTest::newRow("zone 1 with two names, stop")
        << twoNames << false << int(ExecutionStatus::SetDetectionZoneFail) << QStringList{twoNamesProblem}
        << "";
    QTest::newRow("zone 1 with two names, keep going")
        << twoNames << true << int(ExecutionStatus::Warning) << QStringList{twoNamesProblem} << "L01: E1 E2";
    QTest::newRow("zone 2000") << HEADER + "1,1,QHE-2,1,1,main,DOR-4046,2000,Far,,\r\n"
                               << false << int(ExecutionStatus::SetDetectionZoneFail)
                               << QStringList{"^row 2: No zone 2000 added: zones are numbered 1 to 1024$"}
                               << "";
    QTest::newRow("module type QHE-4 for the QHE-2 of node 1")
        << HEADER + "1,1,QHE-4,1,1,main,DOR-4046,,,,\r\n"
        << false << int(ExecutionStatus::WrongConfiguration)
        << QStringList{"^row 2: module 1 of node 1 is a QHE-2, not a QHE-4$"} << "";
    QTest::newRow("module type QFA-4, without lines")
        << HEADER + "1,2,QFA-4,1,1,main,DOR-4046,,,,\r\n"
        << false << int(ExecutionStatus::WrongIOPortType)
        << QStringList{"^row 2: module 2 of node 1 cannot be a QFA-4: it has no detection lines$"} << "";
    QTest::newRow("line 3 of a QHE-2")
        << HEADER + "1,1,,3,1,main,DOR-4046,,,,\r\n"
        << false << int(ExecutionStatus::ComponentNotFound)
        << QStringList{"^row 2: module 1 of node 1 \\(QHE-2\\) has no line 3: it has 2$"} << "";
    QTest::newRow("branch of the main line's end")
        << HEADER + "1,1,,1,1,main,DOR-4046,,,,\r\n1,1,,1,2,branch of 1,DOR-4046,,,,\r\n"
        << false << int(ExecutionStatus::WrongLocation)
        << QStringList{"^row 3: No element DOR-4046 added to L1: a branch leaves the main line between two "
                       "of its "
                       "elements, and L1/E1 ends the main line"}
        << "";
    // Row 3 repeats row 2's serial number. Its element does not stay, so row 4 at address 3 gives
    // "L01: E1 E3".
    QTest::newRow("serial number twice, keep going")
        << HEADER + "1,1,,1,1,main,DOR-4046,,,,06241A000001\r\n1,1,,1,2,main,DOR-4046,,,,06241A000001\r\n"
                    "1,1,,1,3,main,DOR-4046,,,,\r\n"
        << true << int(ExecutionStatus::Warning)
        << QStringList{"^row 3: L1/E2 keeps its serial number .*: \"06241A000001\" was refused \\(Serial "
                       "number already "
                       "exists"}
        << "L01: E1 E3";
    // The refusals are listed in row order. The branch of E2 keeps E4 only, so the lines become
    // "L01: E2(E4) E3".
    QTest::newRow("DOR-K8800, not of this system, and ROP-4001 on a branch, keep going")
        << HEADER +
               "1,1,,1,1,main,DOR-K8800,,,,\r\n1,1,,1,2,main,DOR-4046,,,,\r\n1,1,,1,3,main,DOR-4046,,,,\r\n"
               "1,1,,1,4,branch of 2,DOR-4046,,,,\r\n1,1,,1,5,branch of 2,ROP-4001,,,,\r\n"
        << true << int(ExecutionStatus::Warning)
        << QStringList{"^row 2: No element DOR-K8800 added to L1: the line refused it \\(Components cannot "
                       "cooperate",
                       "^row 6: No element ROP-4001 added to L1: the line refused it"}
        << "L01: E2(E4) E3";
}

// Imports into a new system: each refused row is named with its number and reason; without keepGoing the
// design stays as it was, with keepGoing the other rows go in and nothing of a refused row stays.
void TestDeviceSchedule::importInto()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, keepGoing);
    QFETCH(int, status);
    QFETCH(QStringList, problems);
    QFETCH(QString, lines);
    Rig rig;
    ExecutionStatus setUp;
    // The new system gets node 1 before the snapshot. Rows for node 1 therefore use the existing
    // node, and the snapshot is the design any refused import must leave unchanged.
    QVERIFY(rig.editor.addNode(setUp));
    const QString before = designText(rig.system);
    DeviceSchedule schedule;
    const ExecutionStatus read = schedule.read(text);
    QVERIFY2(!read.isError(), qPrintable(read.getNote()));
    // The list starts with a leftover entry. The size check against problems shows that importInto
    // replaces what was in it.
    QStringList found{QStringLiteral("left from an earlier import")};
    const ExecutionStatus outcome = schedule.importInto(rig.system, keepGoing, &found);
    QCOMPARE(statusOf(outcome), status);
    QCOMPARE(found.size(), problems.size());
    for (int i = 0; i < problems.size(); ++i) {
        QVERIFY2(matches(problems.at(i), found.at(i)), qPrintable(found.at(i)));
    }
    // A refusal with keepGoing off fails the whole import. Its note starts with the first problem,
    // and the saved design must equal the snapshot.
    if (outcome.isError()) {
        QVERIFY2(outcome.getNote().startsWith(found.first()), qPrintable(outcome.getNote()));
        QVERIFY(outcome.getNote().endsWith(QStringLiteral("; nothing of the schedule was imported")));
        QCOMPARE(designText(rig.system), before);
        return;
    }
    QCOMPARE(linesText(rig.system), lines);
    // Every row that went in comes out again, and the design's bus and lines stay sound.
    QVERIFY(rig.system.validateNodesDesign());
    DeviceSchedule again;
    QVERIFY(!again.read(written(rig.system)).isError());
    // Each problem in these rows refuses one row, so the re-exported schedule holds exactly the
    // rows that were accepted.
    QCOMPARE(again.rows().size(), schedule.rows().size() - problems.size());
}

void TestDeviceSchedule::importIntoExistingDesign_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("result");
    // result: the lines afterwards, or the problem.
    QTest::newRow("an element after the design's own")
        << HEADER + "1,1,QHE-2,1,4,main,DOR-4046,1,\"Ground floor, east\",,\r\n"
        << int(ExecutionStatus::NoError) << "L01: E1 E2(E7 E8) E3 E4\nL07: E3";
    // This note differs from the one for two rows naming a zone differently. It names the design's
    // name, then the name in the row.
    QTest::newRow("zone 1 named otherwise")
        << HEADER + "1,1,QHE-2,1,4,main,DOR-4046,1,Basement,,\r\n"
        << int(ExecutionStatus::SetDetectionZoneFail)
        << "^row 2: zone 1 is named \"Ground floor, east\" in the design, the row names it \"Basement\"$";
    // An address is taken even when its element sits on a branch rather than on the main line.
    QTest::newRow("address 7, taken by the branch")
        << HEADER + "1,1,QHE-2,1,7,main,DOR-4046,,,,\r\n"
        << int(ExecutionStatus::WrongLocation)
        << "^row 2: No element DOR-4046 added to L1: address 7 is taken by L1/E7 \\(DOR-4046\\)$";
    QTest::newRow("module 3 of node 2, a new QHE-2")
        << HEADER + "2,3,QHE-2,2,1,main,DOR-4046,2,,,\r\n"
        << int(ExecutionStatus::NoError) << "L01: E1 E2(E7 E8) E3\nL07: E3\nL10: E1";
}

// Imports into a design with nodes, modules, zones and elements of its own.
void TestDeviceSchedule::importIntoExistingDesign()
{
    QFETCH(QByteArray, text);
    QFETCH(int, status);
    QFETCH(QString, result);
    Rig rig;
    QVERIFY(buildDesign(&rig));
    const QString before = designText(rig.system);
    DeviceSchedule schedule;
    QVERIFY(!schedule.read(text).isError());
    QStringList problems;
    const ExecutionStatus outcome = schedule.importInto(rig.system, false, &problems);
    QCOMPARE(statusOf(outcome), status);
    if (outcome.isError()) {
        // Without keepGoing the import stops at the first refusal, so exactly one problem is
        // reported.
        QCOMPARE(problems.size(), 1);
        QVERIFY2(matches(result, problems.first()), qPrintable(problems.first()));
        QCOMPARE(designText(rig.system), before);
        return;
    }
    QCOMPARE(problems, QStringList());
    QCOMPARE(linesText(rig.system), result);
}

// Export -> import into a new system -> export gives the same text, and the same lines.
void TestDeviceSchedule::roundTrip()
{
    Rig source;
    QVERIFY(buildDesign(&source));
    const QByteArray first = written(source.system);
    // Rows are written by node, module, line and then address, so the branch elements E7 and E8
    // follow E3. Zone 0 gives empty zone fields, and a zone name with a comma is quoted.
    QCOMPARE(first, HEADER + "1,1,QHE-2,1,1,main,DOR-4046,1,\"Ground floor, east\",Hall,06241A000001\r\n"
                             "1,1,QHE-2,1,2,main,ROP-4001,1,\"Ground floor, east\",\"Door \"\"A\"\", left\","
                             "21241A000002\r\n"
                             "1,1,QHE-2,1,3,main,SAL-4001,,,\"Stairs\nup\",\r\n"
                             "1,1,QHE-2,1,7,branch of 2,DOR-4046,2,Server room,,06241A000007\r\n"
                             "1,1,QHE-2,1,8,branch of 2,DOR-4046,2,Server room,Rack 2,06241A000008\r\n"
                             "2,2,QHE-4,3,3,main,DOR-4046,2,Server room,,\r\n");
    DeviceSchedule schedule;
    const ExecutionStatus read = schedule.read(first);
    QVERIFY2(!read.isError(), qPrintable(read.getNote()));
    // The target has no nodes of its own. The import has to create both nodes and node 2's QHE-4
    // module from the rows alone.
    Rig target;
    QStringList problems;
    const ExecutionStatus imported = schedule.importInto(target.system, false, &problems);
    QVERIFY2(imported.isSuccess(), qPrintable(imported.getNote()));
    QCOMPARE(problems, QStringList());
    QCOMPARE(written(target.system), first);
    QCOMPARE(linesText(target.system), linesText(source.system));
    // Node 2 appears in only one row but must be created only once, giving exactly two nodes.
    QCOMPARE(target.system.getAllNodes(Hardware::ComponentsSort()).size(), 2);
    QVERIFY(target.system.validateNodesDesign());
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDeviceSchedule)
#include "tst_deviceschedule.moc"
