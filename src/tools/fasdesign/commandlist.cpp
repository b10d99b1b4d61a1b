// The commands of fasdesign as the user sees them: purpose, arguments, options, exit codes and examples,
// each bound to the method that runs it.

#include "commands.h"

namespace {

const QString FILE_OPERAND_TEXT =
    QStringLiteral("a project file, JSON or binary (told apart by their content)");
const QString DEMO_OPERAND_TEXT = FILE_OPERAND_TEXT + QStringLiteral("; without it, the demo design");
const QString READ_EXIT = QStringLiteral("0 success, 1 the design has faults");
const QString WRITE_EXIT = QStringLiteral("0 written, 1 the design refused");

QCommandLineOption formatOption(const QString& what)
{
    return QCommandLineOption(QStringLiteral("format"),
                              QStringLiteral("json or binary; without it, the extension of %1 decides (.json "
                                             "JSON, anything else binary).")
                                  .arg(what),
                              QStringLiteral("format"));
}

const QCommandLineOption FORCE_OPTION(QStringLiteral("force"),
                                      QStringLiteral("Replace an existing output file."));

const QString OUTPUT_RULES = QStringLiteral("A command never writes over the file it reads, and replaces an "
                                            "existing file only with --force. The file "
                                            "is written whole or not at all.\n");

} // namespace

QList<Command> Commands::commandList()
{
    auto output = [](const Invocation& call, const QString& path, const QStringList& inputs) {
        Output result;
        result.path = path;
        result.format = call.value(QStringLiteral("format"));
        result.force = call.isSet(QStringLiteral("force"));
        result.inputs = inputs;
        return result;
    };
    QString checkRules = QStringLiteral("The rules check applies:\n");
    for (const QString& rule :
         {QStringLiteral("the nodes form the bus (ring or line) of the system configuration"),
          QStringLiteral("every node has a power supply"),
          QStringLiteral("the cables from the power supply reach every module and link module"),
          QStringLiteral("no cable joins more components than its type provides connections"),
          QStringLiteral("every detection line within the limits of its settings")}) {
        checkRules += QStringLiteral("  - ") + rule + QLatin1Char('\n');
    }

    QList<Command> commands;
    commands.append(
        {QStringLiteral("new"),
         QStringLiteral("Writes a new, empty design of a system type."),
         {{QStringLiteral("FILE"), QStringLiteral("the project file to write")}},
         {QCommandLineOption(QStringLiteral("type"),
                             QStringLiteral("The system type: its catalogue text (\"types --part "
                                            "system\" lists them) or number; SYS-9900 without it."),
                             QStringLiteral("type")),
          formatOption(QStringLiteral("FILE")), FORCE_OPTION},
         OUTPUT_RULES,
         WRITE_EXIT,
         {QStringLiteral("fasdesign new office.json --type K8800-64")},
         [this, output](const Invocation& call) {
             return createNew(call.value(QStringLiteral("type")), output(call, call.operand(0), {}));
         }});
    commands.append(
        {QStringLiteral("info"),
         QStringLiteral("Says what a design is: system type, nodes, lines, devices, zones, components "
                        "and what check finds."),
         {{QStringLiteral("FILE"), FILE_OPERAND_TEXT}},
         {},
         {},
         READ_EXIT,
         {QStringLiteral("fasdesign info office.json")},
         [this](const Invocation& call) { return info(call.operand(0)); }});
    commands.append({QStringLiteral("tree"),
                     QStringLiteral("Prints the component tree with each component's design identifier."),
                     {{QStringLiteral("FILE"), FILE_OPERAND_TEXT}},
                     {},
                     QStringLiteral("The identifiers in brackets are the ones remove and set take.\n"),
                     QStringLiteral("0 success"),
                     {QStringLiteral("fasdesign tree office.json")},
                     [this](const Invocation& call) { return tree(call.operand(0)); }});
    commands.append({QStringLiteral("fingerprint"),
                     QStringLiteral("Prints the panel fingerprint of a design, the text the panel compares."),
                     {{QStringLiteral("FILE"), FILE_OPERAND_TEXT}},
                     {},
                     {},
                     QStringLiteral("0 success, 1 the fingerprint could not be made"),
                     {QStringLiteral("fasdesign fingerprint office.json > office.fingerprint")},
                     [this](const Invocation& call) { return fingerprint(call.operand(0)); }});
    commands.append(
        {QStringLiteral("budget"),
         QStringLiteral("Prints the currents of every node, detection line and power supply against "
                        "their maxima."),
         {{QStringLiteral("FILE"), FILE_OPERAND_TEXT}},
         {},
         {},
         QStringLiteral("0 every current within its maximum, 1 a node without supply or a current "
                        "beyond its maximum"),
         {QStringLiteral("fasdesign budget office.json")},
         [this](const Invocation& call) { return budget(call.operand(0)); }});
    commands.append({QStringLiteral("convert"),
                     QStringLiteral("Writes a design in the other format (JSON or binary)."),
                     {{QStringLiteral("INPUT"), FILE_OPERAND_TEXT},
                      {QStringLiteral("OUTPUT"), QStringLiteral("the file to write")}},
                     {formatOption(QStringLiteral("OUTPUT")), FORCE_OPTION},
                     OUTPUT_RULES,
                     QStringLiteral("0 converted"),
                     {QStringLiteral("fasdesign convert office.json office.bin")},
                     [this, output](const Invocation& call) {
                         return convert(call.operand(0), output(call, call.operand(1), {call.operand(0)}));
                     }});
    commands.append(
        {QStringLiteral("demo"),
         QStringLiteral("Builds the demo design (two nodes in a ring, a loop with a branch in two "
                        "zones), prints its summary and saves it when asked."),
         {},
         {QCommandLineOption(QStringLiteral("save"), QStringLiteral("Where to save the demo design."),
                             QStringLiteral("file")),
          formatOption(QStringLiteral("the saved file")), FORCE_OPTION},
         OUTPUT_RULES,
         READ_EXIT,
         {QStringLiteral("fasdesign demo --save demo.json")},
         [this, output](const Invocation& call) {
             return demo(output(call, call.value(QStringLiteral("save")), {}));
         }});
    commands.append({QStringLiteral("check"),
                     QStringLiteral("Checks a design and lists every fault with the path of its component."),
                     {{QStringLiteral("FILE"), DEMO_OPERAND_TEXT, true}},
                     {},
                     checkRules,
                     QStringLiteral("0 no faults, 1 faults found"),
                     {QStringLiteral("fasdesign check office.json")},
                     [this](const Invocation& call) { return check(call.operand(0)); }});
    commands.append(
        {QStringLiteral("layout"),
         QStringLiteral("Prints each node's cabinet grid, the contents of its cabinets and its cables."),
         {{QStringLiteral("FILE"), DEMO_OPERAND_TEXT, true}},
         {},
         {},
         QStringLiteral("0 success"),
         {QStringLiteral("fasdesign layout office.json")},
         [this](const Invocation& call) { return layout(call.operand(0)); }});
    commands.append(
        {QStringLiteral("lines"),
         QStringLiteral("Prints every detection line with its devices in the order they are wired."),
         {{QStringLiteral("FILE"), DEMO_OPERAND_TEXT, true}},
         {},
         QStringLiteral("Devices are named L<line>/E<address>, the form add, remove and set take.\n"),
         QStringLiteral("0 success"),
         {QStringLiteral("fasdesign lines office.json")},
         [this](const Invocation& call) { return lines(call.operand(0)); }});
    commands.append(
        {QStringLiteral("dot"),
         QStringLiteral("Draws the detection lines as a Graphviz graph."),
         {{QStringLiteral("FILE"), DEMO_OPERAND_TEXT, true}},
         {},
         QStringLiteral("Render it with Graphviz (Debian package graphviz): fasdesign dot office.json "
                        "| dot -Tsvg > lines.svg\n"),
         QStringLiteral("0 success"),
         {QStringLiteral("fasdesign dot office.json | dot -Tpng > lines.png")},
         [this](const Invocation& call) { return dot(call.operand(0)); }});
    commands.append({QStringLiteral("types"),
                     QStringLiteral("Lists the catalogue's component types: text, number and description."),
                     {},
                     {QCommandLineOption(QStringLiteral("part"),
                                         QStringLiteral("Only the types of one part (system, module, "
                                                        "line-element, ...)."),
                                         QStringLiteral("part"))},
                     QStringLiteral("The texts are what new --type, add and the device schedule take.\n"),
                     QStringLiteral("0 success"),
                     {QStringLiteral("fasdesign types --part line-element")},
                     [this](const Invocation& call) { return types(call.value(QStringLiteral("part"))); }});
    commands.append(
        {QStringLiteral("about"),
         QStringLiteral("Prints the versions, the catalogue and panel data in use and the languages."),
         {},
         {},
         {},
         QStringLiteral("0 success"),
         {QStringLiteral("fasdesign about")},
         [this](const Invocation&) { return about(); }});
    return commands;
}
