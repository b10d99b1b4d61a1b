/*
 * Reads, imports and writes device schedules as CSV text. read() splits the text into records with
 * a small CSV state machine, checks the header against COLUMNS and turns each data row into a Row
 * kept in m_rows. importInto() adds the zones the rows name, then builds each row through
 * importRow(), recording every component it adds in an Added so a refused row, or the whole
 * import, can be taken back newest first. write() walks nodes by number, their loop modules and
 * lines, and emits elements in inImportOrder() order, so the file reads back in an order
 * importRow() can place.
 */
#include "deviceschedule.h"

#include "designeditor.h"
#include <components/hardware/mountingrail.h>
#include <components/hardware/node.h>
#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/modules/module.h>
#include <components/system/firealarmsystem.h>
#include <components/tree/componentssort.h>

#include <QHash>
#include <QIODevice>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace Project {

using Hardware::AbstractComponent;
using Hardware::ExecutionStatus;
using Hardware::FireAlarmSystem;
using Hardware::LineElement;
using Hardware::Node;

// Column names are lower case because read() simplifies and lowercases each header name before
// looking it up, so "Zone  Name" matches ZONE_NAME.
const QString DeviceSchedule::NODE = QStringLiteral("node");
const QString DeviceSchedule::MODULE = QStringLiteral("module");
const QString DeviceSchedule::MODULE_TYPE = QStringLiteral("module type");
const QString DeviceSchedule::LINE = QStringLiteral("line");
const QString DeviceSchedule::ADDRESS = QStringLiteral("address");
const QString DeviceSchedule::PLACE = QStringLiteral("place");
const QString DeviceSchedule::TYPE = QStringLiteral("type");
const QString DeviceSchedule::ZONE = QStringLiteral("zone");
const QString DeviceSchedule::ZONE_NAME = QStringLiteral("zone name");
const QString DeviceSchedule::DESCRIPTION = QStringLiteral("description");
const QString DeviceSchedule::SERIAL_NUMBER = QStringLiteral("serial number");
// Both write() order and the set of names read() accepts in a header.
const QStringList DeviceSchedule::COLUMNS{NODE, MODULE, MODULE_TYPE, LINE,        ADDRESS,      PLACE,
                                          TYPE, ZONE,   ZONE_NAME,   DESCRIPTION, SERIAL_NUMBER};
// A column outside this list may be absent: its value reads as an empty string, and the zone as 0.
const QStringList DeviceSchedule::REQUIRED_COLUMNS{NODE, MODULE, LINE, ADDRESS, TYPE};

namespace {

// write() produces these texts through placeOf(), and read() parses them back case-insensitively,
// so both sides must stay in step.
const QString MAIN_PLACE = QStringLiteral("main");
const QString BRANCH_PLACE = QStringLiteral("branch of %1");

// Every refusal from read() carries FileReadError with a note naming the row.
ExecutionStatus readError(const QString& note)
{
    return ExecutionStatus(ExecutionStatus::FileReadError, note);
}

// The records of a CSV text, each with the fields it holds; records are counted from 1 as a spreadsheet
// counts its rows. False (error names the row) for a text that is no CSV.
bool splitRecords(const QString& text, QVector<QStringList>* records, QString* error)
{
    QStringList fields;
    QString field;
    bool quoted = false;   // within a quoted field
    bool closed = false;   // a quoted field was closed, only a separator may follow
    bool inRecord = false; // something of the current record was read
    // The row the last opening quote stood on, named when the text ends inside that quoted field.
    int quoteRow = 0;
    // Clearing closed lets the next field start with a quote again.
    const auto endField = [&]() {
        fields.append(field);
        field.clear();
        closed = false;
    };
    // A blank line still appends a record holding one empty field: "a,b\n\nc,d" gives [a,b], [""],
    // [c,d], and read() skips the middle one as blank.
    const auto endRecord = [&]() {
        endField();
        records->append(fields);
        fields.clear();
        inRecord = false;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != QLatin1Char('"')) {
                field.append(c);
            } else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field.append(c);
                ++i;
            } else {
                // After the closing quote only a separator or line break may follow, which the
                // closed flag enforces below.
                quoted = false;
                closed = true;
            }
            continue;
        }
        // A separator marks the record as started, so text ending in "a," still yields [a, ""]
        // through the final endRecord().
        if (c == QLatin1Char(',')) {
            inRecord = true;
            endField();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF counts as one break; a lone CR or LF also ends the record.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            endRecord();
        } else if (c == QLatin1Char('"')) {
            // A quote opens a field only as its first character; "ab\"c" is refused here.
            if (!field.isEmpty() || closed) {
                *error =
                    QStringLiteral("row %1, field %2: a quote inside a field that does not start with one "
                                   "(a quote within a field is written twice, in a field in quotes)")
                        .arg(records->size() + 1)
                        .arg(fields.size() + 1);
                return false;
            }
            quoted = true;
            inRecord = true;
            quoteRow = records->size() + 1;
        } else if (closed) {
            *error = QStringLiteral("row %1, field %2: text after the closing quote")
                         .arg(records->size() + 1)
                         .arg(fields.size() + 1);
            return false;
        } else {
            field.append(c);
            inRecord = true;
        }
    }
    if (quoted) {
        *error = QStringLiteral("row %1, field %2: the quote that opens the field is never closed")
                     .arg(quoteRow)
                     .arg(fields.size() + 1);
        return false;
    }
    // Takes the last record when the text lacks a final line break; after "a,b\r\n" the state is
    // already clear and no extra record is added.
    if (inRecord || !field.isEmpty() || !fields.isEmpty()) {
        endRecord();
    }
    return true;
}

// Quotes a value only when needed: when it holds a comma, quote or line break, or has whitespace
// at either edge. Example: say "hi" becomes "say ""hi""" with the outer quotes added.
QString csvField(const QString& value)
{
    // Static, so the pattern is built once for every field written.
    static const QRegularExpression special(QStringLiteral("[,\"\r\n]"));
    if (!value.contains(special) && value.trimmed() == value) {
        return value;
    }
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The components one import added, taken out again newest first.
class Added
{
public:
    explicit Added(DesignEditor& editor)
        : m_editor(editor)
    {
    }
    // Null components are ignored, so callers may pass whatever an editor call left in its out
    // parameter.
    void add(AbstractComponent* component)
    {
        if (component) {
            m_components.append(component->getQsp());
        }
    }
    void addZone(int zone) { m_zones.append(zone); }
    // Appends another import's additions after this one's, keeping creation order so undo() still
    // reverses across rows.
    void append(const Added& other)
    {
        m_components += other.m_components;
        m_zones += other.m_zones;
    }
    // Components go newest first, so an element is removed before the module and node it was added
    // into; zones follow once nothing added still refers to them. Removal errors are ignored, and
    // the lists are cleared so a second undo() does nothing.
    void undo()
    {
        for (int i = m_components.size() - 1; i >= 0; --i) {
            // A weak pointer that no longer resolves means the component is already gone, and it
            // is skipped.
            if (const QSharedPointer<AbstractComponent> component = m_components.at(i).toStrongRef()) {
                ExecutionStatus ignored;
                m_editor.remove(*component, ignored);
            }
        }
        for (int i = m_zones.size() - 1; i >= 0; --i) {
            ExecutionStatus ignored;
            m_editor.removeZone(m_zones.at(i), ignored);
        }
        m_components.clear();
        m_zones.clear();
    }

private:
    DesignEditor& m_editor;
    QVector<QWeakPointer<AbstractComponent>> m_components;
    QVector<int> m_zones;
};

// The loop module a new node's module rail brings, as the node's first module rail names it.
QString defaultModuleType(const Node& node)
{
    // Searches the node's mounting rails recursively; the first rail with a nonzero finalQHEType
    // decides, and an empty string results when none has one.
    for (AbstractComponent* component : node.getSubcomponents(
             Hardware::MountingRail::PART, Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive))) {
        if (const auto* rail = dynamic_cast<const Hardware::MountingRail*>(component)) {
            if (const AbstractComponent::Symbol symbol = rail->finalQHEType()) {
                return ComponentsData::ComponentType(Hardware::Module::PART, symbol).getSymbolText();
            }
        }
    }
    return QString();
}

// Builds one row; false with the reason in status when the model refuses it (what it added then stays in
// added for the caller to take back).
bool importRow(DesignEditor& editor, const DeviceSchedule::Row& row, Added* added, ExecutionStatus& status)
{
    FireAlarmSystem& system = editor.system();
    // The nodes up to the row's node.
    for (int guard = 0; !system.getNode(row.node); ++guard) {
        Node* node = nullptr;
        if (guard > Node::MAX_NODE_NUMBER || !editor.addNode(status, &node)) {
            // addNode() may fail without an error status, so a note is supplied for the caller.
            if (status.isSuccess()) {
                status = ExecutionStatus(ExecutionStatus::NodeNumberExceeded,
                                         QStringLiteral("node %1 cannot be added").arg(row.node));
            }
            return false;
        }
        // Recorded before the number check, so a node that overshoots is still taken back with the
        // row.
        added->add(node);
        // The editor picks the number; if it hands out 5 while the row wants 4, node 4 can never
        // be reached this way.
        if (node->getLogicalNumber() > row.node) {
            status =
                ExecutionStatus(ExecutionStatus::NodeNumberExceeded,
                                QStringLiteral("node %1 cannot be added: the next node the design takes is "
                                               "node %2")
                                    .arg(row.node)
                                    .arg(node->getLogicalNumber()));
            return false;
        }
    }
    auto* node = dynamic_cast<Node*>(system.getNode(row.node));
    if (!node) {
        status = ExecutionStatus(ExecutionStatus::ComponentNotFound,
                                 QStringLiteral("node %1 is no node").arg(row.node));
        return false;
    }
    // The loop modules up to the row's module.
    QVector<Hardware::Module*> modules = DesignEditor::loopModules(*node);
    // A type the row gives wins; otherwise the rail default is used for every module this row
    // adds.
    const QString moduleType = row.moduleType.isEmpty() ? defaultModuleType(*node) : row.moduleType;
    // Adds modules until there are row.module loop modules; with one present and row.module 3, two
    // are added. The list is fetched again after each add because the editor decides where the new
    // module counts.
    while (modules.size() < row.module) {
        Hardware::Module* module = nullptr;
        if (!editor.addModule(row.node, moduleType, status, &module)) {
            // Keeps the editor's reason, prefixed with which module of which node failed.
            status.setNote(QStringLiteral("module %1 of node %2: %3")
                               .arg(row.module)
                               .arg(row.node)
                               .arg(status.getNote()));
            return false;
        }
        added->add(module);
        // A module with no detection lines cannot hold the row's element, so the row is refused at
        // once.
        if (DesignEditor::linesOf(*module).isEmpty()) {
            status = ExecutionStatus(
                ExecutionStatus::WrongIOPortType,
                QStringLiteral("module %1 of node %2 cannot be a %3: it has no detection lines")
                    .arg(row.module)
                    .arg(row.node)
                    .arg(module->getComponentType().getSymbolText()));
            return false;
        }
        modules = DesignEditor::loopModules(*node);
    }
    // Valid index: read() guarantees row.module is at least 1, and the loop above guarantees
    // enough modules.
    Hardware::Module* module = modules.at(row.module - 1);
    const QString actualType = module->getComponentType().getSymbolText();
    // The type is checked only when the row names one, trimmed and ignoring case, against existing
    // and newly added modules alike.
    if (!row.moduleType.isEmpty() && actualType.compare(row.moduleType.trimmed(), Qt::CaseInsensitive) != 0) {
        status = ExecutionStatus(ExecutionStatus::WrongConfiguration,
                                 QStringLiteral("module %1 of node %2 is a %3, not a %4")
                                     .arg(row.module)
                                     .arg(row.node)
                                     .arg(actualType, row.moduleType));
        return false;
    }
    const QVector<Hardware::DLPort*> lines = DesignEditor::linesOf(*module);
    // read() guarantees line is at least 1, so only the upper bound needs checking here.
    if (row.line > lines.size()) {
        status = ExecutionStatus(ExecutionStatus::ComponentNotFound,
                                 QStringLiteral("module %1 of node %2 (%3) has no line %4: it has %5")
                                     .arg(row.module)
                                     .arg(row.node)
                                     .arg(actualType)
                                     .arg(row.line)
                                     .arg(lines.size()));
        return false;
    }
    // With branchOf set the element goes at the end of the branch starting at that address,
    // otherwise at the end of the main line; either way it takes row.address.
    const DesignEditor::Placement placement =
        row.branchOf > 0 ? DesignEditor::Placement::branchOf(row.branchOf, row.address)
                         : DesignEditor::Placement::mainLineEnd(row.address);
    LineElement* element = nullptr;
    if (!editor.addElement(lines.at(row.line - 1)->getKorvanId(), row.type, placement, row.zone, status,
                           &element)) {
        return false;
    }
    added->add(element);
    // Description and serial are set only when given, so empty fields keep the element's defaults;
    // on failure the element stays in added for the caller's undo.
    if (!row.description.isEmpty() &&
        !editor.set(*element, DesignEditor::KEY_DESCRIPTION, row.description, status)) {
        return false;
    }
    if (!row.serialNumber.isEmpty() &&
        !editor.set(*element, DesignEditor::KEY_SERIAL, row.serialNumber, status)) {
        return false;
    }
    // Resets status, since the set calls may have left a note, and hands back the new element.
    status = ExecutionStatus(ExecutionStatus::NoError);
    status.setComponent(element);
    return true;
}

// "main" for an element of the main line, "branch of <address>" for one on a branch, named by the element
// of the main line the branch starts at.
QString placeOf(const LineElement* element, const Hardware::DLPort::LineElements& main)
{
    // main holds non-const pointers, hence the const_cast for the lookup.
    const auto onMain = [&main](const LineElement* candidate) {
        return main.contains(const_cast<LineElement*>(candidate));
    };
    // Guards the westward walk against a loop of west links.
    QSet<const LineElement*> seen;
    // Walks west from the element until a neighbour lies on the main line. Example: main 1, 2, 3;
    // element 10 west of it 11, west of that 2 gives "branch of 2". A main element, or a walk that
    // ends without reaching the main line, gives "main".
    for (const LineElement* step = element; step && !onMain(step) && !seen.contains(step);) {
        seen.insert(step);
        const auto* west = dynamic_cast<const LineElement*>(step->getWestComponent());
        if (west && onMain(west)) {
            return BRANCH_PLACE.arg(west->getLogicalNumber());
        }
        step = west;
    }
    return MAIN_PLACE;
}

// The elements of a line in the order an import places them: the main line from the port on, then the
// other elements by their position, so each branch follows the element it starts at, in its own order. A
// branch leaves the main line between two of its elements: its rows come once the main line stands.
QVector<const LineElement*> inImportOrder(const Hardware::DLPort& line)
{
    // The main line comes first, in the order getLineElementsOnLoop() gives.
    const Hardware::DLPort::LineElements main = line.getLineElementsOnLoop();
    QVector<const LineElement*> ordered(main.cbegin(), main.cend());
    // The remaining elements follow in the order getLineElementsSortedByPos() returns.
    for (const LineElement* element : line.getLineElementsSortedByPos(false)) {
        if (!main.contains(const_cast<LineElement*>(element))) {
            ordered.append(element);
        }
    }
    return ordered;
}

// The "row N: note" form that importInto() puts into problems.
QString rowProblem(int row, const QString& note)
{
    return QStringLiteral("row %1: %2").arg(row).arg(note);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Reading

ExecutionStatus DeviceSchedule::read(QIODevice& device)
{
    // An already open device is read from its current position; a closed one is opened read-only.
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) {
        // Rows are cleared so a failed read leaves none behind.
        m_rows.clear();
        return readError(QStringLiteral("The schedule cannot be read: %1").arg(device.errorString()));
    }
    return read(device.readAll());
}

ExecutionStatus DeviceSchedule::read(const QByteArray& bytes)
{
    // Cleared first, so every refusal below leaves no rows.
    m_rows.clear();
    QString text = QString::fromUtf8(bytes);
    // A leading byte order mark would otherwise stick to the first header name and make it
    // unknown.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    QVector<QStringList> records;
    QString error;
    if (!splitRecords(text, &records, &error)) {
        return readError(QStringLiteral("The schedule is no CSV: %1").arg(error));
    }
    // Only text with no characters at all gives no records; a lone line break gives one empty
    // header field, which is refused as no column.
    if (records.isEmpty()) {
        return readError(QStringLiteral("The schedule is empty: row 1 must name the columns (%1)")
                             .arg(COLUMNS.join(QStringLiteral(", "))));
    }
    // The header: each column once, by name.
    QHash<QString, int> columns;
    const QStringList& header = records.first();
    for (int i = 0; i < header.size(); ++i) {
        // " Zone   Name " becomes "zone name".
        const QString name = header.at(i).simplified().toLower();
        if (!COLUMNS.contains(name)) {
            return readError(
                QStringLiteral("row 1, field %1: \"%2\" is no column of a schedule; the columns are %3")
                    .arg(i + 1)
                    .arg(header.at(i), COLUMNS.join(QStringLiteral(", "))));
        }
        if (columns.contains(name)) {
            return readError(
                QStringLiteral("row 1, field %1: the column \"%2\" is named twice").arg(i + 1).arg(name));
        }
        columns.insert(name, i);
    }
    for (const QString& required : REQUIRED_COLUMNS) {
        if (!columns.contains(required)) {
            return readError(QStringLiteral("row 1: the column \"%1\" is missing; a schedule needs %2")
                                 .arg(required, REQUIRED_COLUMNS.join(QStringLiteral(", "))));
        }
    }
    QVector<Row> rows;
    for (int r = 1; r < records.size(); ++r) {
        const QStringList& fields = records.at(r);
        // Spreadsheet numbering: records index 1 is row 2, and skipped blank rows still count.
        const int number = r + 1;
        // Checked before the field count, so a blank line with a single empty field is skipped
        // rather than refused.
        bool blank = true;
        for (const QString& field : fields) {
            blank = blank && field.trimmed().isEmpty();
        }
        if (blank) {
            continue;
        }
        if (fields.size() != header.size()) {
            return readError(QStringLiteral("row %1 has %2 fields, the header names %3 columns")
                                 .arg(number)
                                 .arg(fields.size())
                                 .arg(header.size()));
        }
        // An absent optional column reads as an empty string; values are trimmed.
        const auto value = [&](const QString& column) {
            return columns.contains(column) ? fields.at(columns.value(column)).trimmed() : QString();
        };
        // Only the first fault of a row is kept; the remaining columns are still parsed but cannot
        // change it.
        QString fault;
        // A whole number from minimum; an empty optional column reads as 0.
        const auto wholeNumber = [&](const QString& column, int minimum, bool optional) {
            const QString field = value(column);
            if (field.isEmpty() && optional) {
                return 0;
            }
            bool ok = false;
            const int parsed = field.toInt(&ok);
            if ((!ok || parsed < minimum) && fault.isEmpty()) {
                fault = QStringLiteral("row %1, column \"%2\": \"%3\" is no whole number from %4")
                            .arg(number)
                            .arg(column, field)
                            .arg(minimum);
            }
            return parsed;
        };
        Row row;
        row.number = number;
        row.node = wholeNumber(NODE, 1, false);
        row.module = wholeNumber(MODULE, 1, false);
        row.moduleType = value(MODULE_TYPE);
        row.line = wholeNumber(LINE, 1, false);
        row.address = wholeNumber(ADDRESS, 1, false);
        row.type = value(TYPE);
        row.zone = wholeNumber(ZONE, 0, true);
        row.zoneName = value(ZONE_NAME);
        row.description = value(DESCRIPTION);
        row.serialNumber = value(SERIAL_NUMBER);
        // simplified() lets "Branch  of 12" match; "branch of 0" fails the > 0 test below and is
        // then refused as neither form.
        const QString place = value(PLACE).simplified();
        static const QRegularExpression branch(QStringLiteral("^branch of (\\d+)$"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = branch.match(place);
        if (match.hasMatch() && match.captured(1).toInt() > 0) {
            row.branchOf = match.captured(1).toInt();
        } else if (!place.isEmpty() && place.compare(MAIN_PLACE, Qt::CaseInsensitive) != 0 &&
                   fault.isEmpty()) {
            fault = QStringLiteral(
                        "row %1, column \"%2\": \"%3\" is neither \"main\" nor \"branch of <address>\"")
                        .arg(number)
                        .arg(PLACE, place);
        }
        // The element type is the one required text column; an empty value is a fault.
        if (row.type.isEmpty() && fault.isEmpty()) {
            fault = QStringLiteral("row %1, column \"%2\": the element type is empty").arg(number).arg(TYPE);
        }
        if (!fault.isEmpty()) {
            return readError(fault);
        }
        rows.append(row);
    }
    // Assigned only after every row parsed, so m_rows is never half filled.
    m_rows = rows;
    return ExecutionStatus(ExecutionStatus::NoError, QStringLiteral("%1 rows read").arg(m_rows.size()));
}

// ---------------------------------------------------------------------------------------------------------
// Importing

ExecutionStatus DeviceSchedule::importInto(FireAlarmSystem& system, bool keepGoing,
                                           QStringList* problems) const
{
    QStringList local;
    // Problems go to the caller's list when given, else to a local one; either starts empty.
    QStringList& found = problems ? *problems : local;
    found.clear();
    DesignEditor editor(system);
    // all holds every component and zone kept so far, which giveUp() removes.
    Added all(editor);
    QSet<int> refused;
    // Stays unset while its status is UnknownStatus; the first failing row fills it.
    ExecutionStatus first;
    const auto fail = [&](const Row& row, const ExecutionStatus& why) {
        found.append(rowProblem(row.number, why.getNote()));
        refused.insert(row.number);
        if (first.getStatus() == ExecutionStatus::UnknownStatus) {
            // A non-error reason is mapped to UnknownError, so the first fault always reads as an
            // error.
            first = ExecutionStatus(why.isError() ? why.getStatus() : ExecutionStatus::UnknownError,
                                    rowProblem(row.number, why.getNote()));
        }
    };
    // Takes back everything this import kept, leaving the design as it was before.
    const auto giveUp = [&]() {
        all.undo();
        return ExecutionStatus(first.getStatus(),
                               first.getNote() + QStringLiteral("; nothing of the schedule was imported"));
    };

    // The zones first: each named by the first row that names it; a design's zone keeps its own name.
    Hardware::DetectionZonesManager* zones = system.getDetectionZonesManager();
    // Zone number to (name, row that named it); the QMap adds zones in ascending number.
    QMap<int, QPair<QString, int>> wanted;
    for (const Row& row : m_rows) {
        if (row.zone <= 0) {
            continue;
        }
        const Hardware::DetectionZone* existing = zones ? zones->getDetectionZone(row.zone) : nullptr;
        // A row without a name accepts the design's zone; a different name is that row's fault.
        if (existing && !row.zoneName.isEmpty() && existing->getUserDescription() != row.zoneName) {
            fail(row, ExecutionStatus(
                          ExecutionStatus::SetDetectionZoneFail,
                          QStringLiteral("zone %1 is named \"%2\" in the design, the row names it \"%3\"")
                              .arg(row.zone)
                              .arg(existing->getUserDescription(), row.zoneName)));
        } else if (!existing) {
            // The first non-empty name wins. Rows 2 (zone 5, no name), 3 ("Hall") and 4 ("Lobby")
            // leave 5 as ("Hall", row 3), and row 4 fails.
            auto it = wanted.find(row.zone);
            if (it == wanted.end()) {
                wanted.insert(row.zone, {row.zoneName, row.number});
            } else if (it->first.isEmpty()) {
                *it = {row.zoneName, row.number};
            } else if (!row.zoneName.isEmpty() && row.zoneName != it->first) {
                fail(row, ExecutionStatus(ExecutionStatus::SetDetectionZoneFail,
                                          QStringLiteral("zone %1 is named \"%2\" in row %3 and \"%4\" here")
                                              .arg(row.zone)
                                              .arg(it->first)
                                              .arg(it->second)
                                              .arg(row.zoneName)));
            }
        }
        // Without keepGoing the first conflicting row ends the import before anything is built.
        if (!keepGoing && !refused.isEmpty()) {
            return giveUp();
        }
    }
    // The refusal of each zone that could not be added, for the rows that name it.
    QHash<int, ExecutionStatus> missingZones;
    // Zones are added before any row, since rows take their zone by number.
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        ExecutionStatus status;
        if (editor.addZone(it.key(), it.value().first, status)) {
            all.addZone(it.key());
            continue;
        }
        // With keepGoing each row naming this zone is refused later, in the row loop.
        missingZones.insert(it.key(), status);
        if (!keepGoing) {
            // Without keepGoing the refusal is charged to the row that named the zone.
            for (const Row& row : m_rows) {
                if (row.number == it.value().second) {
                    fail(row, status);
                }
            }
            return giveUp();
        }
    }

    // Then the rows, in their order.
    int imported = 0;
    for (const Row& row : m_rows) {
        // Rows refused in the zone pass are already listed and are not built.
        if (refused.contains(row.number)) {
            continue;
        }
        // A per-row record, so a refused row is taken back alone and earlier rows stay.
        Added added(editor);
        ExecutionStatus status;
        // Rows without a zone never match, since only zones above 0 enter wanted.
        if (missingZones.contains(row.zone)) {
            fail(row, missingZones.value(row.zone));
            continue;
        }
        if (!importRow(editor, row, &added, status)) {
            added.undo();
            fail(row, status);
            if (!keepGoing) {
                return giveUp();
            }
            continue;
        }
        all.append(added);
        ++imported;
    }
    // Reached only with keepGoing, since without it every fault returned through giveUp(). Ten
    // rows with two refused give "8 of 10 rows imported; 2 left out".
    if (!found.isEmpty()) {
        return ExecutionStatus(ExecutionStatus::Warning, QStringLiteral("%1 of %2 rows imported; %3 left out")
                                                             .arg(imported)
                                                             .arg(m_rows.size())
                                                             .arg(m_rows.size() - imported));
    }
    return ExecutionStatus(ExecutionStatus::NoError, QStringLiteral("%1 rows imported").arg(imported));
}

// ---------------------------------------------------------------------------------------------------------
// Writing

ExecutionStatus DeviceSchedule::write(const FireAlarmSystem& system, QIODevice& device)
{
    // An already open device is written at its current position; a closed one is opened
    // write-only.
    if (!device.isOpen() && !device.open(QIODevice::WriteOnly)) {
        return ExecutionStatus(
            ExecutionStatus::FileWriteError,
            QStringLiteral("The schedule cannot be written: %1").arg(device.errorString()));
    }
    // The whole text is built first and written in one call.
    QString text;
    // Each field is quoted only as needed, and records end in CR LF.
    const auto record = [&text](const QStringList& fields) {
        QStringList quoted;
        for (const QString& field : fields) {
            quoted.append(csvField(field));
        }
        text += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };
    record(COLUMNS);
    const Hardware::DetectionZonesManager* zones = system.getDetectionZonesManager();
    int rows = 0;
    for (const AbstractComponent* component :
         system.getAllNodes(Hardware::ComponentsSort(Hardware::ComponentsSort::ByLogicalNumber))) {
        const auto* node = dynamic_cast<const Node*>(component);
        if (!node) {
            continue;
        }
        const QVector<Hardware::Module*> modules = DesignEditor::loopModules(*node);
        // m + 1 and l + 1 are the same counts importRow() uses through loopModules() and
        // linesOf().
        for (int m = 0; m < modules.size(); ++m) {
            const QVector<Hardware::DLPort*> lines = DesignEditor::linesOf(*modules.at(m));
            for (int l = 0; l < lines.size(); ++l) {
                const Hardware::DLPort* line = lines.at(l);
                // The main line is fetched once per line and shared by placeOf() for each of its
                // elements.
                const Hardware::DLPort::LineElements main = line->getLineElementsOnLoop();
                for (const LineElement* element : inImportOrder(*line)) {
                    const QString place = placeOf(element, main);
                    const int zone = element->getDetectionZoneId();
                    // The zone name column stays empty when the zone number is 0 or less or the
                    // manager has no such zone.
                    const Hardware::DetectionZone* inZone =
                        zone > 0 && zones ? zones->getDetectionZone(zone) : nullptr;
                    record({QString::number(node->getLogicalNumber()), QString::number(m + 1),
                            modules.at(m)->getComponentType().getSymbolText(), QString::number(l + 1),
                            QString::number(element->getLogicalNumber()), place,
                            element->getComponentType().getSymbolText(),
                            zone > 0 ? QString::number(zone) : QString(),
                            inZone ? inZone->getUserDescription() : QString(), element->getUserDescription(),
                            element->hasDefaultSerialNumber() ? QString() : element->serialNumberToString()});
                    ++rows;
                }
            }
        }
    }
    const QByteArray bytes = text.toUtf8();
    // A short write counts as a failure, even when some bytes reached the device.
    if (device.write(bytes) != bytes.size()) {
        return ExecutionStatus(
            ExecutionStatus::FileWriteError,
            QStringLiteral("The schedule cannot be written: %1").arg(device.errorString()));
    }
    return ExecutionStatus(ExecutionStatus::NoError, QStringLiteral("%1 rows written").arg(rows));
}

} // namespace Project
