#include "commands.h"

#include "budgetreport.h"
#include "demodesign.h"
#include "designcheck.h"
#include "layoutreport.h"
#include "linegraph.h"
#include "linesreport.h"
#include "terminalprogress.h"

#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/system/vignette.h>
#include <components/tree/abstractcomponent.h>

#include <componentsdatabase.h>

#include <QFile>
#include <QMap>
#include <QTextStream>

#include <cstdio>

using Hardware::AbstractComponent;
using Hardware::FireAlarmSystem;
using Project::ProjectDocument;

namespace {

// A system symbol given as a number or as its catalogue text ("SYS-9900").
bool parseSystemSymbol(const QString& text, AbstractComponent::Symbol* symbol)
{
    if (text.isEmpty()) {
        *symbol = ComponentsData::Symbols::System::Sys9900;
        return true;
    }
    bool ok = false;
    const int number = text.toInt(&ok);
    const QVector<AbstractComponent::Symbol> symbols =
        ComponentsData::ComponentType::symbolsAssociatedWithPart(FireAlarmSystem::PART);
    if (ok) {
        *symbol = number;
        return symbols.contains(number);
    }
    for (const AbstractComponent::Symbol candidate : symbols) {
        if (ComponentsData::ComponentType(FireAlarmSystem::PART, candidate).getSymbolText() == text) {
            *symbol = candidate;
            return true;
        }
    }
    return false;
}

} // namespace

Commands::Commands(QTextStream& out, QTextStream& err, TerminalProgress& progress)
    : m_out(out)
    , m_err(err)
    , m_progress(progress)
{
}

bool Commands::parseFormat(const QString& text, ProjectDocument::Format fallback,
                           ProjectDocument::Format* format)
{
    if (text.isEmpty()) {
        *format = fallback;
    } else if (text == QLatin1String("json")) {
        *format = ProjectDocument::Json;
    } else if (text == QLatin1String("binary")) {
        *format = ProjectDocument::Binary;
    } else {
        m_err << "Unknown format \"" << text << "\": json or binary\n";
        return false;
    }
    return true;
}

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

int Commands::createNew(const QString& path, const QString& type, const QString& format)
{
    AbstractComponent::Symbol symbol = 0;
    if (!parseSystemSymbol(type, &symbol)) {
        m_err << "Unknown system type \"" << type << "\"\n";
        return ExitUsageOrFile;
    }
    ProjectDocument::Format chosen = ProjectDocument::Json;
    if (!parseFormat(format, ProjectDocument::Json, &chosen)) {
        return ExitUsageOrFile;
    }
    auto* system = new FireAlarmSystem(QString(), symbol, nullptr);
    const QSharedPointer<AbstractComponent> root(system);
    system->setRootKorvanId();
    system->setRootQsp(&root);
    system->setDefaultConfigurationVariant();
    system->systemSetUp(true, {}, nullptr);
    if (!system->getSystemConfig()) {
        m_err << "A system of type " << system->getComponentType().toString(true) << " cannot be set up\n";
        return ExitDesignError;
    }
    const int saved = save(*system, path, chosen);
    if (saved == ExitOk) {
        m_out << "Created " << path << ": " << system->getHardwareTreeName() << '\n';
    }
    return saved;
}

int Commands::printSummary(const FireAlarmSystem& system)
{
    m_out << "System: " << system.getHardwareTreeName() << '\n';
    m_out << "Type: " << system.getComponentType().toString(true) << ", family "
          << system.getComponentType().getFamily() << '\n';
    m_out << "Design identifier: " << system.getKorvanId() << '\n';
    m_out << "Record version: " << system.version().toString() << '\n';
    if (const Hardware::SystemConfig* config = system.getSystemConfig()) {
        const auto language = config->getLanguageInfo();
        m_out << "Settings version: " << config->version().toString() << '\n';
        m_out << "Language: " << language.first << " (mode " << language.second << "), code page "
              << config->textConverter().codePage() << '\n';
        m_out << "Bus: " << Hardware::SystemConfig::getSystemBusList().value(config->getBusConfiguration())
              << ", battery run time " << config->getBatteryRuntime() << " h\n";
    }
    if (const Hardware::Vignette* vignette = system.getVignette()) {
        m_out << "Maintenance contact: " << vignette->companyName() << '\n';
    }
    QMap<AbstractComponent::Part, int> counts;
    countParts(system, &counts);
    int total = 0;
    for (const int count : counts) {
        total += count;
    }
    m_out << "Components: " << total << '\n';
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QString name = ComponentsData::ComponentType::s_PartIdNames.value(it.key());
        m_out << "  " << (name.isEmpty() ? QStringLiteral("Part %1").arg(it.key()) : name) << ": "
              << it.value() << '\n';
    }
    if (!system.validateNodesDesign()) {
        m_err << "The nodes do not form the bus the system configuration asks for\n";
        return ExitDesignError;
    }
    return ExitOk;
}

int Commands::info(const QString& path)
{
    const QSharedPointer<AbstractComponent> root = load(path);
    return root ? printSummary(static_cast<const FireAlarmSystem&>(*root)) : int(ExitUsageOrFile);
}

void Commands::countParts(const AbstractComponent& component, QMap<AbstractComponent::Part, int>* counts)
{
    ++(*counts)[component.getPart()];
    for (const AbstractComponent* child : component.getAllSubcomponentsPtr()) {
        countParts(*child, counts);
    }
}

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
    m_out.flush();
    QFile stdoutFile;
    if (!stdoutFile.open(stdout, QIODevice::WriteOnly) ||
        static_cast<const FireAlarmSystem&>(*root).saveFingerprint(&stdoutFile) != 0) {
        m_err << "The fingerprint could not be written\n";
        return ExitUsageOrFile;
    }
    return ExitOk;
}

int Commands::convert(const QString& input, const QString& output, const QString& format)
{
    ProjectDocument::Format inputFormat = ProjectDocument::Json;
    const Hardware::ExecutionStatus detected = ProjectDocument::detectFormat(input, &inputFormat);
    if (detected.isError()) {
        m_err << "Cannot load " << input << ": " << detected.getNote() << '\n';
        return ExitUsageOrFile;
    }
    ProjectDocument::Format outputFormat = ProjectDocument::Json;
    const ProjectDocument::Format other =
        inputFormat == ProjectDocument::Json ? ProjectDocument::Binary : ProjectDocument::Json;
    if (!parseFormat(format, other, &outputFormat)) {
        return ExitUsageOrFile;
    }
    const QSharedPointer<AbstractComponent> root = load(input);
    if (!root) {
        return ExitUsageOrFile;
    }
    const int saved = save(static_cast<FireAlarmSystem&>(*root), output, outputFormat);
    if (saved == ExitOk) {
        m_out << "Converted " << input << " to " << output << " ("
              << (outputFormat == ProjectDocument::Json ? "json" : "binary") << ")\n";
    }
    return saved;
}

int Commands::demo(const QString& savePath, const QString& format)
{
    ProjectDocument::Format chosen = ProjectDocument::Json;
    if (!parseFormat(format, ProjectDocument::Json, &chosen)) {
        return ExitUsageOrFile;
    }
    const QSharedPointer<AbstractComponent> root = DemoDesign::build();
    auto& system = static_cast<FireAlarmSystem&>(*root);
    const int summary = printSummary(system);
    if (!savePath.isEmpty()) {
        const int saved = save(system, savePath, chosen);
        if (saved != ExitOk) {
            return saved;
        }
        m_out << "Saved " << savePath << '\n';
    }
    return summary;
}

int Commands::check(const QString& path)
{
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
        const int nodes = system.countSubcomponents(ComponentsData::Parts::Node, false);
        m_out << "OK: " << nodes << (nodes == 1 ? " node" : " nodes")
              << ", bus and wiring complete, detection lines within their settings\n";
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
