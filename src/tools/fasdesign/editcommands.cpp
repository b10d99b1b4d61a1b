// The commands that make and change designs: add, remove, set and import. Each goes through the library's
// design editor, so every rule of the model applies and every refusal comes back in its words.

#include "commands.h"
#include "terminalprogress.h"

#include <components/hardware/node.h>
#include <components/hardware/powersupply.h>
#include <components/lines/lineelement.h>
#include <components/modules/module.h>
#include <components/system/firealarmsystem.h>
#include <components/tree/abstractcomponent.h>

#include <designeditor.h>
#include <deviceschedule.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using Hardware::AbstractComponent;
using Hardware::ExecutionStatus;
using Hardware::FireAlarmSystem;
using Project::DesignEditor;
using Project::ProjectDocument;

namespace {

// A component as the reports show it: a device by its type and place on its line ("DOR-4046 L1/E3"),
// anything else by its name; then its design identifier.
QString described(const AbstractComponent& component)
{
    // Line elements are named by type symbol and the editor's reference for them, every other
    // component by its hardware tree name; the design identifier follows in parentheses.
    const QString name = component.getPart() == Hardware::LineElement::PART
                             ? QStringLiteral("%1 %2").arg(component.getComponentType().getSymbolText(),
                                                           DesignEditor::referenceOf(component))
                             : component.getHardwareTreeName();
    return QStringLiteral("%1 (%2)").arg(name, component.getKorvanId());
}

} // namespace

// Without an output path the design goes back to the file it came from, in the format detected
// from that file. With one, it goes to output.path in the format resolveOutput settles. Only a
// successful save is announced; any exit code is passed up unchanged.
int Commands::saveEdited(FireAlarmSystem& system, const QString& path, const Output& output)
{
    ProjectDocument::Format format = ProjectDocument::Json;
    QString target = path;
    if (output.path.isEmpty()) {
        // A format that cannot be detected ends the command with a usage/file exit, and nothing is
        // written.
        const ExecutionStatus detected = ProjectDocument::detectFormat(path, &format);
        if (detected.isError()) {
            m_err << "Cannot save " << path << ": " << detected.getNote() << '\n';
            return ExitUsageOrFile;
        }
    } else {
        target = output.path;
        if (!resolveOutput(output, &format)) {
            return ExitUsageOrFile;
        }
    }
    const int saved = save(system, target, format);
    if (saved == ExitOk) {
        note() << "Saved " << target << '\n';
    }
    return saved;
}

QSharedPointer<AbstractComponent> Commands::loadForEdit(const QString& path, const Output& output)
{
    // Where the change goes is settled before anything is loaded or changed.
    ProjectDocument::Format format = ProjectDocument::Json;
    // A null result tells the caller to exit with ExitUsageOrFile. The format resolved here is
    // dropped, and saveEdited resolves it again when saving.
    if (!output.path.isEmpty() && !resolveOutput(output, &format)) {
        return {};
    }
    return load(path);
}

int Commands::add(const QString& path, const AddRequest& request, const Output& output)
{
    const QSharedPointer<AbstractComponent> root = loadForEdit(path, output);
    if (!root) {
        return ExitUsageOrFile;
    }
    // The root is taken as a FireAlarmSystem without a runtime check.
    auto& system = static_cast<FireAlarmSystem&>(*root);
    DesignEditor editor(system);
    ExecutionStatus status;
    bool done = false;
    QString added;
    // Each case asks the editor for one kind of component. On refusal the editor fills status;
    // otherwise it hands back the new component through an out-pointer, which is read only when
    // done is true.
    switch (request.what) {
    case AddRequest::Node: {
        Hardware::Node* node = nullptr;
        done = editor.addNode(status, &node);
        if (done) {
            added = QStringLiteral("node %1").arg(described(*static_cast<AbstractComponent*>(node)));
        }
        break;
    }
    case AddRequest::Module: {
        Hardware::Module* module = nullptr;
        done = editor.addModule(request.node, request.type, status, &module);
        if (done) {
            added = described(*static_cast<AbstractComponent*>(module));
        }
        break;
    }
    case AddRequest::Element: {
        // after wins over branchOf, and with neither positive the element goes to the end of the
        // main line. For example, after=3 with branchOf=5 places it after 3 and ignores the
        // branch.
        const DesignEditor::Placement placement =
            request.after > 0      ? DesignEditor::Placement::after(request.after, request.address)
            : request.branchOf > 0 ? DesignEditor::Placement::branchOf(request.branchOf, request.address)
                                   : DesignEditor::Placement::mainLineEnd(request.address);
        Hardware::LineElement* element = nullptr;
        done = editor.addElement(request.line, request.type, placement, request.zone, status, &element);
        if (done) {
            const AbstractComponent* component = element;
            added = described(*component);
            // The zone is mentioned only for a positive zone number.
            if (request.zone > 0) {
                added += QStringLiteral(" in zone %1").arg(request.zone);
            }
        }
        break;
    }
    case AddRequest::Zone:
        done = editor.addZone(request.zone, request.name, status);
        // The text is built even when the editor refuses, but it is printed only after success.
        added = QStringLiteral("zone %1").arg(request.zone);
        if (!request.name.isEmpty()) {
            added += QStringLiteral(" \"%1\"").arg(request.name);
        }
        break;
    case AddRequest::Battery: {
        AbstractComponent* battery = nullptr;
        done = editor.addBattery(request.node, status, &battery);
        if (done) {
            added = described(*battery);
        }
        break;
    }
    case AddRequest::Supply: {
        Hardware::PowerSupply* supply = nullptr;
        done = editor.addSupply(request.node, status, &supply);
        if (done) {
            added = described(*static_cast<AbstractComponent*>(supply));
        }
        break;
    }
    }
    // Any refusal exits before saving, so the file on disk is left as it was.
    if (!done) {
        m_err << status.getNote() << '\n';
        return ExitDesignError;
    }
    note() << "Added " << added << '\n';
    // The design is saved only after the change succeeded, to the place loadForEdit already
    // checked.
    return saveEdited(system, path, output);
}

int Commands::remove(const QString& path, const QString& reference, const Output& output)
{
    const QSharedPointer<AbstractComponent> root = loadForEdit(path, output);
    if (!root) {
        return ExitUsageOrFile;
    }
    auto& system = static_cast<FireAlarmSystem&>(*root);
    DesignEditor editor(system);
    ExecutionStatus status;
    // On no match, status holds the editor's reason, which is printed in its own words.
    AbstractComponent* component = editor.find(reference, &status);
    if (!component) {
        m_err << "Nothing removed: " << status.getNote() << '\n';
        return ExitDesignError;
    }
    // The description is taken before removal, while the component still exists to be read.
    const QString what = described(*component);
    if (!editor.remove(*component, status)) {
        m_err << status.getNote() << '\n';
        return ExitDesignError;
    }
    note() << "Removed " << what << '\n';
    return saveEdited(system, path, output);
}

int Commands::set(const QString& path, const QString& reference, const QStringList& settings,
                  const Output& output)
{
    // Every setting is read before anything changes.
    QVector<QPair<QString, QString>> pairs;
    for (const QString& setting : settings) {
        const int equals = setting.indexOf(QLatin1Char('='));
        // equals <= 0 rejects both a missing '=' (-1) and an empty key ("=x" gives 0).
        if (equals <= 0) {
            m_err << "\"" << setting << "\" is no setting: write KEY=VALUE, e.g. name=\"Stairs east\"\n";
            return ExitUsageOrFile;
        }
        // The split is at the first '=', so "a=b=c" gives key "a" and value "b=c". The key is
        // trimmed, but the value is kept as written and may be empty.
        pairs.append({setting.left(equals).trimmed(), setting.mid(equals + 1)});
    }
    const QSharedPointer<AbstractComponent> root = loadForEdit(path, output);
    if (!root) {
        return ExitUsageOrFile;
    }
    auto& system = static_cast<FireAlarmSystem&>(*root);
    DesignEditor editor(system);
    ExecutionStatus status;
    AbstractComponent* component = editor.find(reference, &status);
    if (!component) {
        m_err << "Nothing changed: " << status.getNote() << '\n';
        return ExitDesignError;
    }
    for (const auto& pair : pairs) {
        // Settings are applied in the order given on the command line, and each one succeeds
        // before the next is tried.
        if (!editor.set(*component, pair.first, pair.second, status)) {
            // The design in memory may hold the settings before this one; nothing is written.
            m_err << status.getNote() << "; nothing was written\n";
            return ExitDesignError;
        }
        note() << "Set " << pair.first << " of " << described(*component) << " to " << pair.second << '\n';
    }
    return saveEdited(system, path, output);
}

int Commands::importSchedule(const QString& schedulePath, const QString& type, bool keepGoing,
                             const Output& output)
{
    ProjectDocument::Format format = ProjectDocument::Json;
    // The output is resolved before the schedule or the system type is looked at, so a bad target
    // costs no import.
    if (!resolveOutput(output, &format)) {
        return ExitUsageOrFile;
    }
    AbstractComponent::Symbol symbol = 0;
    if (!parseSystemSymbol(type, &symbol)) {
        m_err << "Unknown system type \"" << type << "\"; the system types: " << systemTypeTexts() << '\n';
        return ExitUsageOrFile;
    }
    QFile file(schedulePath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_err << "Cannot read " << schedulePath << ": " << file.errorString() << '\n';
        return ExitUsageOrFile;
    }
    Project::DeviceSchedule schedule;
    const ExecutionStatus read = schedule.read(file);
    if (read.isError()) {
        m_err << "Cannot read " << schedulePath << ": " << read.getNote() << '\n';
        return ExitUsageOrFile;
    }
    ExecutionStatus made;
    // The rows go into a freshly made system of the chosen type, never into an existing design.
    const QSharedPointer<AbstractComponent> root = DesignEditor::newSystem(symbol, &made);
    if (!root) {
        m_err << "Cannot make the system: " << made.getNote() << '\n';
        return ExitDesignError;
    }
    auto& system = static_cast<FireAlarmSystem&>(*root);
    QStringList problems;
    // The progress display brackets only the import itself.
    m_progress.start();
    // Every row is tried, so that one run names every row to mend; without keepGoing nothing is written
    // when any was refused.
    const ExecutionStatus imported = schedule.importInto(system, true, &problems);
    m_progress.finish();
    // Every refused row is printed, prefixed with the schedule path, before deciding whether to
    // write.
    for (const QString& problem : problems) {
        m_err << schedulePath << ", " << problem << '\n';
    }
    // An error from the import itself stops writing even with keepGoing; refused rows stop it only
    // without keepGoing.
    if (imported.isError() || (!problems.isEmpty() && !keepGoing)) {
        m_err << "Nothing written: " << problems.size() << (problems.size() == 1 ? " row" : " rows")
              << " refused (--keep-going leaves them out and writes the rest)\n";
        return ExitDesignError;
    }
    const int saved = save(system, output.path, format);
    if (saved != ExitOk) {
        return saved;
    }
    const int rows = schedule.rows().size();
    note() << "Imported " << rows - problems.size() << " of " << rows << " devices from " << schedulePath
           << " into " << output.path << ". Next: fasdesign check " << output.path << '\n';
    // With keepGoing and some rows refused, the file is written but the exit code still reports a
    // design error. For example, 20 rows with 2 refused write 18, print "Imported 18 of 20", and
    // return ExitDesignError.
    return problems.isEmpty() ? ExitOk : ExitDesignError;
}

int Commands::devices(const QString& path, const QString& format)
{
    // An empty format means the table.
    if (!format.isEmpty() && format != QLatin1String("table") && format != QLatin1String("csv")) {
        m_err << "Unknown format \"" << format << "\": table or csv\n";
        return ExitUsageOrFile;
    }
    const QSharedPointer<AbstractComponent> root = load(path);
    if (!root) {
        return ExitUsageOrFile;
    }
    QBuffer csv;
    // The schedule is always written as CSV into memory first; the csv format prints it unchanged.
    csv.open(QIODevice::WriteOnly);
    const ExecutionStatus written =
        Project::DeviceSchedule::write(static_cast<const FireAlarmSystem&>(*root), csv);
    if (written.isError()) {
        m_err << "No device schedule of " << path << ": " << written.getNote() << '\n';
        return ExitDesignError;
    }
    if (format == QLatin1String("csv")) {
        m_out << QString::fromUtf8(csv.data());
        return ExitOk;
    }
    // The table: the same rows, each column as wide as its widest field.
    Project::DeviceSchedule schedule;
    // Reading back what write produced gives the table exactly the rows the CSV holds.
    const ExecutionStatus read = schedule.read(csv.data());
    if (read.isError()) {
        m_err << "No device schedule of " << path << ": " << read.getNote() << '\n';
        return ExitDesignError;
    }
    // The column headings are the first row, so the widths below fit the headings too.
    QVector<QStringList> table{Project::DeviceSchedule::COLUMNS};
    for (const Project::DeviceSchedule::Row& row : schedule.rows()) {
        // The fields must follow the order of COLUMNS. A zone of 0 or less shows empty, and a
        // branchOf of 0 or less shows "main".
        table.append(
            {QString::number(row.node), QString::number(row.module), row.moduleType,
             QString::number(row.line), QString::number(row.address),
             row.branchOf > 0 ? QStringLiteral("branch of %1").arg(row.branchOf) : QStringLiteral("main"),
             row.type, row.zone > 0 ? QString::number(row.zone) : QString(), row.zoneName, row.description,
             row.serialNumber});
    }
    QVector<int> widths(Project::DeviceSchedule::COLUMNS.size(), 0);
    for (const QStringList& fields : table) {
        // Fields beyond the number of COLUMNS are neither measured nor printed.
        for (int i = 0; i < fields.size() && i < widths.size(); ++i) {
            widths[i] = qMax(widths[i], int(fields.at(i).size()));
        }
    }
    for (const QStringList& fields : table) {
        QString line;
        for (int i = 0; i < fields.size() && i < widths.size(); ++i) {
            // Padding each field to its column width plus 2 leaves two spaces between columns;
            // trimmed() then drops the trailing padding of the last column.
            line += fields.at(i).leftJustified(widths[i] + 2);
        }
        m_out << line.trimmed() << '\n';
    }
    // An empty schedule still prints the heading row and returns ExitOk.
    if (schedule.rows().isEmpty()) {
        note() << "No devices: the design's detection lines are empty\n";
    }
    return ExitOk;
}
