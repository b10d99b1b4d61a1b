/*
 * Implements the fasdesign subcommands on top of the project library. `load` and `save` wrap a
 * temporary `ProjectDocument` between `start` and `finish` of the terminal progress; on failure
 * they print the reason to err and return a null root or `ExitUsageOrFile`. Read-only commands
 * load a root, cast it to `FireAlarmSystem` and hand it to a report printer; `check`, `layout`,
 * `lines` and `dot` fall back to the demo design when given no path. Writing commands call
 * `resolveOutput` first, so a refused output is reported before anything is loaded or built.
 * Confirmations go through `note()`, which swallows them when the host verbosity is quiet.
 */
#include "commands.h"

#include "budgetreport.h"
#include "demodesign.h"
#include "designcheck.h"
#include "detectionlines.h"
#include "hostlogging.h"
#include "layoutreport.h"
#include "linegraph.h"
#include "linesreport.h"
#include "terminalprogress.h"

#include <components/logic/detectionzonesmanager.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/system/vignette.h>
#include <components/tree/abstractcomponent.h>
#include <components/tree/componentssort.h>

#include <catalogue.h>
#include <componentsdatabase.h>
#include <environment.h>
#include <paneldata.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTextStream>

using Hardware::AbstractComponent;
using Hardware::FireAlarmSystem;
using Project::ProjectDocument;
using ComponentType = ComponentsData::ComponentType;

// Empty text gives `Sys9900`. Numeric text is written into `symbol` before the membership test, so
// on a false answer `symbol` still holds that number; `createNew` reads only the return value.
bool Commands::parseSystemSymbol(const QString& text, AbstractComponent::Symbol* symbol)
{
    if (text.isEmpty()) {
        *symbol = ComponentsData::Symbols::System::Sys9900;
        return true;
    }
    const QVector<AbstractComponent::Symbol> symbols =
        ComponentType::symbolsAssociatedWithPart(FireAlarmSystem::PART);
    bool ok = false;
    const int number = text.toInt(&ok);
    // Numeric text never reaches the text comparison below, so a type is chosen by its number or
    // by its text, never both.
    if (ok) {
        *symbol = number;
        return symbols.contains(number);
    }
    // Linear scan in the catalogue's order; the first case-insensitive match wins.
    for (const AbstractComponent::Symbol candidate : symbols) {
        if (ComponentType(FireAlarmSystem::PART, candidate)
                .getSymbolText()
                .compare(text, Qt::CaseInsensitive) == 0) {
            *symbol = candidate;
            return true;
        }
    }
    return false;
}

// The texts come in the order `symbolsAssociatedWithPart` returns the symbols, joined by ", ", for
// error messages and for `about`.
QString Commands::systemTypeTexts()
{
    QStringList texts;
    for (const AbstractComponent::Symbol symbol :
         ComponentType::symbolsAssociatedWithPart(FireAlarmSystem::PART)) {
        texts.append(ComponentType(FireAlarmSystem::PART, symbol).getSymbolText());
    }
    return texts.join(QStringLiteral(", "));
}

namespace {

// What the catalogue calls a Part ("Line element"), its internal name when it has no description.
QString partName(AbstractComponent::Part part)
{
    // Tries the description first, then the internal name, then a numbered fallback: a part 42
    // with neither prints "Part 42".
    const QString description = ComponentType::s_PartIdDescriptions.value(part);
    if (!description.isEmpty()) {
        return description;
    }
    const QString name = ComponentType::s_PartIdNames.value(part);
    return name.isEmpty() ? QStringLiteral("Part %1").arg(part) : name;
}

// The name of a system family as the catalogue has it.
QString familyName(ComponentsData::ComponentFamily family)
{
    const ComponentsData::Catalogue::FamilyInfo* info =
        ComponentsData::ComponentsDatabase::catalogue().family(family);
    // A null family record or one with an empty name falls back to "family N".
    return info && !info->name.isEmpty() ? info->name : QStringLiteral("family %1").arg(family);
}

QString plural(int count, const char* one, const char* many)
{
    // `plural(1, "fault", "faults")` gives "1 fault"; 0 and 2 take the plural form, as in "0
    // faults".
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

// Canonical paths resolve symlinks and "..", but they exist only for existing files. When either
// file is missing, the absolute paths are compared textually, so "./out.json" and "out.json" in
// the working directory still match.
bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists()) {
        return first.canonicalFilePath() == second.canonicalFilePath();
    }
    return first.absoluteFilePath() == second.absoluteFilePath();
}

} // namespace

Commands::Commands(QTextStream& out, QTextStream& err, TerminalProgress& progress)
    : m_out(out)
    , m_err(err)
    , m_progress(progress)
{
}

// `m_nowhere` writes into `m_discarded`. Flushing and clearing on each quiet call keeps that
// buffer from holding more than the text of the previous quiet `note()`.
QTextStream& Commands::note()
{
    if (HostMessages::verbosity() == HostMessages::Quiet) {
        m_nowhere.flush();
        m_discarded.clear();
        return m_nowhere;
    }
    return m_out;
}

// Checks run in a fixed order (format name, extension agreement, input collision, existing file);
// the first refusal prints one message and stops. Example: "out.bin" with no `--format` resolves
// to Binary and passes; "out.bin --format json" is refused as needing the .json extension.
bool Commands::resolveOutput(const Output& output, ProjectDocument::Format* format)
{
    const bool jsonExtension = output.path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
    if (output.format.isEmpty()) {
        *format = jsonExtension ? ProjectDocument::Json : ProjectDocument::Binary;
    } else if (output.format == QLatin1String("json")) {
        *format = ProjectDocument::Json;
    } else if (output.format == QLatin1String("binary")) {
        *format = ProjectDocument::Binary;
    } else {
        m_err << "Unknown format \"" << output.format << "\": json or binary\n";
        return false;
    }
    // The extension test is case-insensitive, so "plan.JSON" counts as JSON. With no `--format`,
    // this test cannot fail because the format was taken from the extension.
    if (jsonExtension != (*format == ProjectDocument::Json)) {
        m_err << "Refusing to write " << output.path << ": the format " << output.format
              << (jsonExtension ? " contradicts its .json extension"
                                : " needs the .json extension (anything else is the binary format)")
              << '\n';
        return false;
    }
    // This test runs even with `force`, so `--force` never lets a command overwrite its own input.
    for (const QString& input : output.inputs) {
        if (sameFile(input, output.path)) {
            m_err << "Refusing to write " << output.path << ": it is the input of the command\n";
            return false;
        }
    }
    // `force` only lifts this last check.
    if (QFileInfo::exists(output.path) && !output.force) {
        m_err << "Refusing to overwrite " << output.path << ": it exists (--force replaces it)\n";
        return false;
    }
    return true;
}

// The progress display is finished before any error is printed, so the message does not mix with
// the progress output. Callers treat a null root as already reported.
QSharedPointer<AbstractComponent> Commands::load(const QString& path)
{
    QSharedPointer<AbstractComponent> root;
    m_progress.start();
    const Hardware::ExecutionStatus status = ProjectDocument().load(path, &root);
    m_progress.finish();
    if (status.isError()) {
        m_err << "Cannot load " << path << ": " << status.getNote() << '\n';
        return {};
    }
    return root;
}

QSharedPointer<AbstractComponent> Commands::loadOrDemo(const QString& path)
{
    return path.isEmpty() ? DemoDesign::build() : load(path);
}

// A failed save counts as a file error (`ExitUsageOrFile`), not a design error.
int Commands::save(FireAlarmSystem& system, const QString& path, ProjectDocument::Format format)
{
    m_progress.start();
    const Hardware::ExecutionStatus status = ProjectDocument().save(system, path, format);
    m_progress.finish();
    if (status.isError()) {
        m_err << "Cannot save " << path << ": " << status.getNote() << '\n';
        return ExitUsageOrFile;
    }
    return ExitOk;
}

int Commands::createNew(const QString& type, const Output& output)
{
    AbstractComponent::Symbol symbol = 0;
    // The type is validated before the output, so an unknown type is reported even when the output
    // would also be refused.
    if (!parseSystemSymbol(type, &symbol)) {
        m_err << "Unknown system type \"" << type << "\"; the system types: " << systemTypeTexts() << '\n';
        return ExitUsageOrFile;
    }
    ProjectDocument::Format format = ProjectDocument::Json;
    if (!resolveOutput(output, &format)) {
        return ExitUsageOrFile;
    }
    auto* system = new FireAlarmSystem(QString(), symbol, nullptr);
    // `root` owns the system from here, so the design-error return below frees it.
    const QSharedPointer<AbstractComponent> root(system);
    system->setRootKorvanId();
    system->setRootQsp(&root);
    system->setDefaultConfigurationVariant();
    system->systemSetUp(true, {}, nullptr);
    // A null system config after setup means the type could not be set up; nothing is written in
    // that case.
    if (!system->getSystemConfig()) {
        m_err << "A system of type " << system->getComponentType().getSymbolText() << " cannot be set up\n";
        return ExitDesignError;
    }
    const int saved = save(*system, output.path, format);
    if (saved == ExitOk) {
        // Goes through `note()`, so a quiet run prints nothing on success and only the exit code
        // tells the result.
        note() << "Created " << output.path << ": an empty " << system->getComponentType().getSymbolText()
               << " system. Next: fasdesign add " << output.path << " --node\n";
    }
    return saved;
}

// Writes straight to `m_out`, not through `note()`, so the summary shows even when quiet. The
// returned fault count comes from a separate `DesignCheck::run`: `info` uses it to pick a hint,
// and `demo` ignores it.
int Commands::printSummary(const FireAlarmSystem& system)
{
    const ComponentType type = system.getComponentType();
    m_out << "Design: " << system.getHardwareTreeName() << '\n';
    m_out << "System type: " << type.getSymbolText() << ", " << type.getDescription() << '\n';
    m_out << "Panel family: " << familyName(type.getFamily()) << '\n';
    m_out << "Design identifier: " << system.getKorvanId() << ", record version "
          << system.version().toString() << '\n';
    if (const Hardware::SystemConfig* config = system.getSystemConfig()) {
        const auto language = config->getLanguageInfo();
        m_out << "Language: " << language.first << ", panel code page " << config->textConverter().codePage()
              << '\n';
        m_out << "Bus: " << Hardware::SystemConfig::getSystemBusList().value(config->getBusConfiguration())
              << ", battery run time " << config->getBatteryRuntime() << " h\n";
    }
    if (const Hardware::Vignette* vignette = system.getVignette()) {
        if (!vignette->companyName().isEmpty()) {
            m_out << "Maintenance contact: " << vignette->companyName() << '\n';
        }
    }
    const QList<AbstractComponent*> nodes =
        system.getAllNodes(Hardware::ComponentsSort(Hardware::ComponentsSort::ByLogicalNumber));
    QStringList nodeNames;
    for (const AbstractComponent* node : nodes) {
        nodeNames.append(node->getHardwareTreeName());
    }
    m_out << "Nodes: " << nodes.size();
    if (!nodeNames.isEmpty()) {
        m_out << " (" << nodeNames.join(QStringLiteral(", ")) << ')';
    }
    m_out << '\n';
    // The device count sums the elements of every line `DetectionLines::collect` returns.
    const QVector<DetectionLines::Line> lines = DetectionLines::collect(system);
    int devices = 0;
    for (const DetectionLines::Line& line : lines) {
        devices += line.elements.size();
    }
    m_out << "Detection lines: " << lines.size() << ", with " << plural(devices, "device", "devices") << '\n';
    const Hardware::DetectionZonesManager* zones = system.getDetectionZonesManager();
    // A system without a zones manager reports 0 zones.
    m_out << "Detection zones: " << (zones ? zones->getAllDetectionZones().size() : 0) << '\n';

    // The `QMap` orders the per-part lines by ascending Part value. The total includes the system
    // itself, because `countParts` counts the component it starts at, so it is at least 1.
    QMap<AbstractComponent::Part, int> counts;
    countParts(system, &counts);
    int total = 0;
    for (const int count : counts) {
        total += count;
    }
    m_out << "Components: " << total << '\n';
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        m_out << "  " << partName(it.key()) << ": " << it.value() << '\n';
    }

    const int faults = Project::DesignCheck::run(system).size();
    if (faults == 0) {
        m_out << "Check: no faults\n";
    } else {
        m_out << "Check: " << plural(faults, "fault", "faults") << " (fasdesign check lists them)\n";
    }
    return faults;
}

// Always `ExitOk` once loaded, even with faults. The fault count only picks the hint: no nodes
// suggests add --node, faults suggest check, otherwise lines.
int Commands::info(const QString& path)
{
    const QSharedPointer<AbstractComponent> root = load(path);
    if (!root) {
        return ExitUsageOrFile;
    }
    const auto& system = static_cast<const FireAlarmSystem&>(*root);
    const int faults = printSummary(system);
    const bool empty = system.countSubcomponents(ComponentsData::Parts::Node, false) == 0;
    note() << "Next: fasdesign "
           << (empty ? QStringLiteral("add %1 --node").arg(path)
                     : QStringLiteral("%1 %2").arg(
                           faults == 0 ? QStringLiteral("lines") : QStringLiteral("check"), path))
           << "; fasdesign --help lists every command\n";
    return ExitOk;
}

// Depth-first; each component visited adds one to the count of its own Part, the starting
// component included.
void Commands::countParts(const AbstractComponent& component, QMap<AbstractComponent::Part, int>* counts)
{
    ++(*counts)[component.getPart()];
    for (const AbstractComponent* child : component.getAllSubcomponentsPtr()) {
        countParts(*child, counts);
    }
}

// Indents two spaces per level. Children are keyed by their `KorvanId` in a `QMap`, so siblings
// print in id order whatever order the tree holds them in. `insert` replaces on an equal key, so
// siblings sharing an id print only the last one inserted.
void Commands::printTree(QTextStream& out, const AbstractComponent& component, int depth)
{
    out << QString(depth * 2, QLatin1Char(' ')) << component.getHardwareTreeName() << " ("
        << component.getKorvanId() << ")\n";
    QMap<QString, const AbstractComponent*> children;
    for (const AbstractComponent* child : component.getAllSubcomponentsPtr()) {
        children.insert(child->getKorvanId(), child);
    }
    for (const AbstractComponent* child : children) {
        printTree(out, *child, depth + 1);
    }
}

int Commands::budget(const QString& path)
{
    const QSharedPointer<AbstractComponent> root = load(path);
    if (!root) {
        return ExitUsageOrFile;
    }
    // `BudgetReport::print` reports everything and answers false on an overload or a missing
    // supply; that answer alone selects `ExitDesignError`.
    return BudgetReport::print(m_out, static_cast<const FireAlarmSystem&>(*root)) ? ExitOk : ExitDesignError;
}

int Commands::tree(const QString& path)
{
    const QSharedPointer<AbstractComponent> root = load(path);
    if (!root) {
        return ExitUsageOrFile;
    }
    printTree(m_out, *root, 0);
    return ExitOk;
}

int Commands::fingerprint(const QString& path)
{
    const QSharedPointer<AbstractComponent> root = load(path);
    if (!root) {
        return ExitUsageOrFile;
    }
    // The fingerprint is written to memory first, so nothing partial reaches out when
    // `saveFingerprint` returns nonzero. The buffer is then decoded as UTF-8.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (static_cast<const FireAlarmSystem&>(*root).saveFingerprint(&buffer) != 0) {
        m_err << "The fingerprint could not be made\n";
        return ExitDesignError;
    }
    m_out << QString::fromUtf8(buffer.data());
    return ExitOk;
}

int Commands::convert(const QString& input, const Output& output)
{
    // The Json initial value is always overwritten by `resolveOutput` when it returns true.
    ProjectDocument::Format format = ProjectDocument::Json;
    // The output is resolved before loading, so a refused output costs no load and no progress
    // display.
    if (!resolveOutput(output, &format)) {
        return ExitUsageOrFile;
    }
    const QSharedPointer<AbstractComponent> root = load(input);
    if (!root) {
        return ExitUsageOrFile;
    }
    const int saved = save(static_cast<FireAlarmSystem&>(*root), output.path, format);
    if (saved == ExitOk) {
        note() << "Converted " << input << " to " << output.path << " ("
               << (format == ProjectDocument::Json ? "json" : "binary") << ")\n";
    }
    return saved;
}

int Commands::demo(const Output& output)
{
    ProjectDocument::Format format = ProjectDocument::Json;
    // An output is resolved only when a save was asked for; an empty path just prints the demo.
    if (!output.path.isEmpty() && !resolveOutput(output, &format)) {
        return ExitUsageOrFile;
    }
    const QSharedPointer<AbstractComponent> root = DemoDesign::build();
    auto& system = static_cast<FireAlarmSystem&>(*root);
    // The summary is printed before the save, so it appears even when the save then fails and the
    // command returns that failure.
    printSummary(system);
    if (!output.path.isEmpty()) {
        const int saved = save(system, output.path, format);
        if (saved != ExitOk) {
            return saved;
        }
        note() << "Saved " << output.path << ". Next: fasdesign lines " << output.path << '\n';
    } else {
        note() << "Next: fasdesign demo --save demo.json, then fasdesign lines demo.json or fasdesign check "
                  "demo.json; fasdesign --help lists every command\n";
    }
    return ExitOk;
}

int Commands::check(const QString& path)
{
    // With an empty path this checks the freshly built demo design, so check without a file
    // exercises the demo builder.
    const QSharedPointer<AbstractComponent> root = loadOrDemo(path);
    if (!root) {
        return ExitUsageOrFile;
    }
    // Each finding of the library's check as "<path>: <message>", then a summary line. A design without
    // nodes never passes, so the summary of a passed check counts at least one node.
    const auto& system = static_cast<const FireAlarmSystem&>(*root);
    const QVector<Project::DesignCheck::Finding> findings = Project::DesignCheck::run(system);
    for (const Project::DesignCheck::Finding& finding : findings) {
        m_out << finding.path << ": " << finding.message << '\n';
    }
    if (findings.isEmpty()) {
        // Counted only for the OK line; a failed check reports the fault count and the design name
        // instead.
        const int nodes = system.countSubcomponents(ComponentsData::Parts::Node, false);
        m_out << "OK: " << nodes << (nodes == 1 ? " node" : " nodes") << ", "
              << Project::DesignCheck::rules().size() << " rules checked, no faults\n";
        return ExitOk;
    }
    m_out << "FAILED: " << findings.size() << (findings.size() == 1 ? " fault" : " faults") << " in "
          << system.getHardwareTreeName() << '\n';
    return ExitDesignError;
}

int Commands::layout(const QString& path)
{
    const QSharedPointer<AbstractComponent> root = loadOrDemo(path);
    if (!root) {
        return ExitUsageOrFile;
    }
    LayoutReport::print(m_out, static_cast<const FireAlarmSystem&>(*root));
    return ExitOk;
}

int Commands::lines(const QString& path)
{
    const QSharedPointer<AbstractComponent> root = loadOrDemo(path);
    if (!root) {
        return ExitUsageOrFile;
    }
    LinesReport::print(m_out, static_cast<const FireAlarmSystem&>(*root));
    return ExitOk;
}

int Commands::dot(const QString& path)
{
    const QSharedPointer<AbstractComponent> root = loadOrDemo(path);
    if (!root) {
        return ExitUsageOrFile;
    }
    LineGraph::print(m_out, static_cast<const FireAlarmSystem&>(*root));
    return ExitOk;
}

int Commands::types(const QString& partText)
{
    const ComponentsData::Catalogue& catalogue = ComponentsData::ComponentsDatabase::catalogue();
    QList<AbstractComponent::Part> parts;
    // Collects each Part once, in the order it first appears in the catalogue; this order drives
    // both the listing and the list of names in the error message.
    for (const ComponentType& type : catalogue.types()) {
        if (!parts.contains(type.getPart())) {
            parts.append(type.getPart());
        }
    }
    if (!partText.isEmpty()) {
        // A number is taken as it stands. Otherwise the text is upper-cased with spaces and
        // hyphens turned into underscores, so "line element" and "line-element" both become
        // "LINE_ELEMENT". That key is compared with the internal name; the original text is
        // compared case-insensitively with the display name from `partName`.
        const AbstractComponent::Part wanted = [&] {
            bool ok = false;
            const int number = partText.toInt(&ok);
            if (ok) {
                return number;
            }
            const QString key = partText.toUpper()
                                    .replace(QLatin1Char(' '), QLatin1Char('_'))
                                    .replace(QLatin1Char('-'), QLatin1Char('_'));
            for (const AbstractComponent::Part part : parts) {
                if (ComponentType::s_PartIdNames.value(part) == key ||
                    partName(part).compare(partText, Qt::CaseInsensitive) == 0) {
                    return part;
                }
            }
            // `NO_PART - 1` is the no-match answer; it goes on to the unknown-part message through
            // the `contains` test below.
            return int(ComponentType::NO_PART) - 1;
        }();
        // A number given as the part must also be one of the catalogue's parts, or it gets the
        // same message as unknown text.
        if (!parts.contains(wanted)) {
            QStringList names;
            for (const AbstractComponent::Part part : parts) {
                names.append(ComponentType::s_PartIdNames.value(part).toLower().replace(QLatin1Char('_'),
                                                                                        QLatin1Char('-')));
            }
            m_err << "Unknown part \"" << partText << "\"; the parts: " << names.join(QStringLiteral(", "))
                  << '\n';
            return ExitUsageOrFile;
        }
        // Narrows the listing to the one requested part.
        parts = {wanted};
    }
    for (const AbstractComponent::Part part : parts) {
        const QVector<AbstractComponent::Symbol> symbols = ComponentType::symbolsAssociatedWithPart(part);
        // Parts without symbols print no heading at all.
        if (symbols.isEmpty()) {
            continue;
        }
        m_out << partName(part) << " (--part "
              << ComponentType::s_PartIdNames.value(part).toLower().replace(QLatin1Char('_'),
                                                                            QLatin1Char('-'))
              << ")\n";
        // The symbol-text column is as wide as the longest text plus two spaces. Example: texts of
        // 5 and 8 characters both pad to 10, then the number pads to 7.
        int width = 0;
        for (const AbstractComponent::Symbol symbol : symbols) {
            width = qMax(width, ComponentType(part, symbol).getSymbolText().size());
        }
        for (const AbstractComponent::Symbol symbol : symbols) {
            const ComponentType type(part, symbol);
            m_out << "  " << type.getSymbolText().leftJustified(width + 2)
                  << QString::number(symbol).leftJustified(7) << type.getDescription() << '\n';
        }
    }
    return ExitOk;
}

int Commands::about()
{
    // `QT_VERSION_STR` is the Qt version at build time and `qVersion()` the one loaded at run
    // time; the two can differ.
    m_out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion()
          << ", built with Qt " << QT_VERSION_STR << ", running on Qt " << qVersion() << '\n';
    const ComponentsData::Catalogue& catalogue = ComponentsData::ComponentsDatabase::catalogue();
    const QString catalogueDirectory = ComponentsData::ComponentsDatabase::catalogueDirectory();
    m_out << "Component catalogue: " << catalogue.typeCount() << " types, "
          << (catalogueDirectory.startsWith(QLatin1Char(':')) ? QStringLiteral("built in")
                                                              : QStringLiteral("from ") + catalogueDirectory)
          << '\n';
    const QString panelDirectory = PanelData::dataDirectory();
    m_out << "Panel model data: "
          << (panelDirectory.isEmpty() || panelDirectory.startsWith(QLatin1Char(':'))
                  ? QStringLiteral("built in")
                  : QStringLiteral("from ") + panelDirectory)
          << '\n';
    m_out << "System types: " << systemTypeTexts() << '\n';
    m_out << "Languages of the panel texts: "
          << Environment::instance()->availableTranslations().join(QStringLiteral(", ")) << '\n';
    m_out << "Project files: JSON (.json) and the binary project format; both are read and written\n";
    return ExitOk;
}
