// The commands of fasdesign as the user sees them: purpose, arguments, options, exit codes and examples,
// each bound to the method that runs it.

#include "commands.h"

#include <designcheck.h>

namespace {

// Shared description of a FILE operand that is only read: its format is found from its content,
// while a written file's format comes from --format or its extension.
const QString FILE_OPERAND_TEXT =
    QStringLiteral("a project file, JSON or binary (told apart by their content)");
// Used for the optional FILE of check, layout, lines and dot, whose operand(0) is then empty and
// stands for the demo design.
const QString DEMO_OPERAND_TEXT = FILE_OPERAND_TEXT + QStringLiteral("; without it, the demo design");
// Exit code text for a command that writes a design; code 2 is left to the usage and file errors
// CommandLine reports.
const QString WRITE_EXIT = QStringLiteral("0 written, 1 the design refused");

// Builds a fresh --format option taking a value. Only its help differs between commands: %1 names
// the file whose extension decides, e.g. "OUTPUT" for convert or "--out" for add. The value is
// read back by name ("format") in the output lambda of commandList.
QCommandLineOption formatOption(const QString& what)
{
    return QCommandLineOption(QStringLiteral("format"),
                              QStringLiteral("json or binary; without it, the extension of %1 decides (.json "
                                             "JSON, anything else binary).")
                                  .arg(what),
                              QStringLiteral("format"));
}

// A flag without a value; the output lambda of commandList turns its presence into Output::force.
const QCommandLineOption FORCE_OPTION(QStringLiteral("force"),
                                      QStringLiteral("Replace an existing output file."));

// Help text appended to the details of the commands that write a new file (new, convert, demo,
// import). It only states the rules to the user.
const QString OUTPUT_RULES = QStringLiteral("A command never writes over the file it reads, and replaces an "
                                            "existing file only with --force. The file "
                                            "is written whole or not at all.\n");

// Takes a file name. add, remove and set pass its value as the output path, so the path is empty
// when --out is not given, which EDIT_RULES describes as writing back into FILE.
const QCommandLineOption
    OUT_OPTION(QStringLiteral("out"),
               QStringLiteral("Write the changed design here instead of back into FILE."),
               QStringLiteral("file"));

// Help text for the commands that change a design in place (add, remove, set), put ahead of their
// own details.
const QString EDIT_RULES = QStringLiteral(
    "The design is written back into FILE, in its own format, only when the change was made; with --out it "
    "goes to another file instead (which must not exist unless --force is given).\n");

// Help text on the reference forms that remove and set accept for their REF operand.
const QString REFERENCES = QStringLiteral(
    "A component is named as the reports name it: N1 (node 1), L3 (detection line 3), L3/E12 (the device of "
    "address 12 on line 3), or its design identifier as tree prints it (S1.N1.CAB1.MR4.M2).\n");

// Converts option text to an int, with -1 for anything that is not a number. For example "3" gives
// 3 and "abc" or "" gives -1. Callers only accept values from 1, so both -1 and 0 end up rejected.
int number(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : -1;
}

} // namespace

// Checks which thing add is asked to add and fills request from the options. On a mistake it
// writes one message to m_err and returns false; the run lambda of add then exits with
// ExitUsageOrFile before the file is touched. Exactly one kind of thing may be added per call.
bool Commands::addRequest(const Invocation& call, AddRequest* request)
{
    // Mistakes in what add is asked are usage errors, told as the command line tells them.
    const auto has = [&call](const char* option) { return call.isSet(QString::fromLatin1(option)); };
    // The option's value as given; empty when the option is absent or, for --node, given without a
    // value.
    const auto text = [&call](const char* option) { return call.value(QString::fromLatin1(option)); };
    QStringList what;
    // Every kind option present is collected, so that both none and several can be reported by
    // name.
    for (const char* option : {"module", "element", "battery", "supply"}) {
        if (has(option)) {
            what.append(QStringLiteral("--") + QString::fromLatin1(option));
        }
    }
    // --zone adds a zone unless an element is added, which it then puts in that zone.
    if (has("zone") && !has("element")) {
        what.append(QStringLiteral("--zone"));
    }
    // --node counts as a kind only without a value; optionalValues of add lets it parse empty.
    // "--module QFA-4 --node 1" leaves newNode false, because there 1 is the target node and not a
    // node to add.
    const bool newNode = has("node") && text("node").isEmpty();
    if (newNode) {
        what.append(QStringLiteral("--node"));
    }
    // Zero kinds gives the list of choices. Two kinds are joined by "and". For example "--node
    // --module QFA-4" gives what = ["--module", "--node"] and the message "adds one thing at a
    // time, not --module and --node".
    if (what.size() != 1) {
        m_err << "fasdesign add: "
              << (what.isEmpty() ? QStringLiteral("needs what to add: --node, --module, --element, --zone, "
                                                  "--battery or --supply")
                                 : QStringLiteral("adds one thing at a time, not %1")
                                       .arg(what.join(QStringLiteral(" and "))))
              << '\n';
        return false;
    }
    // Parses an option as a number from 1 into *value and reports the raw text otherwise. "--after
    // 0" and "--after x" both fail here, because number maps x to -1.
    const auto positive = [&](const char* option, int* value) {
        *value = number(text(option));
        if (*value <= 0) {
            m_err << "fasdesign add: --" << option << " takes a number from 1, not \"" << text(option)
                  << "\"\n";
            return false;
        }
        return true;
    };
    // Returns true at the first option of the list that was given, after naming it. Only that
    // first stray option is reported, even when several were given.
    const auto refuse = [&](const QStringList& options, const QString& when) {
        for (const QString& option : options) {
            if (call.isSet(option)) {
                m_err << "fasdesign add: --" << option << " does not belong to " << when << '\n';
                return true;
            }
        }
        return false;
    };
    // The single entry left by the check above, with its "--" prefix.
    const QString kind = what.first();
    // A new node takes no other values. Placement options and --name are refused; --zone and
    // --module would already have made what hold two kinds.
    if (kind == QLatin1String("--node")) {
        request->what = AddRequest::Node;
        return !refuse({QStringLiteral("line"), QStringLiteral("after"), QStringLiteral("branch-of"),
                        QStringLiteral("address"), QStringLiteral("name")},
                       QStringLiteral("adding a node"));
    }
    // The zone name may stay empty. positive runs first, so a bad zone number is reported before
    // any stray option, and && stops at the first failure.
    if (kind == QLatin1String("--zone")) {
        request->what = AddRequest::Zone;
        request->name = text("name");
        return positive("zone", &request->zone) &&
               !refuse({QStringLiteral("node"), QStringLiteral("line"), QStringLiteral("after"),
                        QStringLiteral("branch-of"), QStringLiteral("address")},
                       QStringLiteral("adding a zone"));
    }
    // The device type is the value of --element itself. --line is required and is kept as text,
    // since it may be "L1" or a design identifier.
    if (kind == QLatin1String("--element")) {
        request->what = AddRequest::Element;
        request->type = text("element");
        request->line = text("line");
        if (request->line.isEmpty()) {
            m_err << "fasdesign add: --element needs --line: the detection line, e.g. --line L1\n";
            return false;
        }
        // Both options choose where the device goes on the line, so only one may be given.
        if (has("after") && has("branch-of")) {
            m_err << "fasdesign add: --after and --branch-of exclude each other\n";
            return false;
        }
        // Each number is checked only when its option was given; request fields for options not
        // given are left as they were. The checks run in order and stop at the first failure.
        return (!has("after") || positive("after", &request->after)) &&
               (!has("branch-of") || positive("branch-of", &request->branchOf)) &&
               (!has("address") || positive("address", &request->address)) &&
               (!has("zone") || positive("zone", &request->zone)) &&
               !refuse({QStringLiteral("node"), QStringLiteral("name")}, QStringLiteral("adding an element"));
    }
    // A module, a battery or a supply goes into a node.
    request->what = kind == QLatin1String("--module")    ? AddRequest::Module
                    : kind == QLatin1String("--battery") ? AddRequest::Battery
                                                         : AddRequest::Supply;
    // For a battery or supply --module is not set, because two kinds would have been refused, so
    // type is empty.
    request->type = text("module");
    // Here a given --node always has a value: an empty --node would have counted as a second kind
    // and been refused above.
    if (!has("node")) {
        m_err << "fasdesign add: " << kind << " needs --node N: the node to put it in\n";
        return false;
    }
    // kind.mid(2) drops the "--", so the message reads e.g. "does not belong to adding battery".
    return positive("node", &request->node) &&
           !refuse({QStringLiteral("line"), QStringLiteral("after"), QStringLiteral("branch-of"),
                    QStringLiteral("address"), QStringLiteral("name")},
                   QStringLiteral("adding ") + kind.mid(2));
}

// Builds every command by aggregate initialisation in the field order of Command: name, purpose,
// operands, options, details, exitCodes, examples, run and, only for add, optionalValues. The run
// lambdas capture this, so the list must not outlive this Commands object.
QList<Command> Commands::commandList()
{
    // Gathers what a writing command needs: the path (empty when demo has no --save or add, remove
    // or set have no --out), --format, --force, and the files the command reads. inputs is empty
    // for new and demo.
    auto output = [](const Invocation& call, const QString& path, const QStringList& inputs) {
        Output result;
        result.path = path;
        result.format = call.value(QStringLiteral("format"));
        result.force = call.isSet(QStringLiteral("force"));
        result.inputs = inputs;
        return result;
    };
    // The check rules as id/description rows, formatted once into the details that check --help
    // shows.
    QList<QPair<QString, QString>> rules;
    for (const Project::DesignCheck::Rule& rule : Project::DesignCheck::rules()) {
        rules.append({rule.id, rule.description});
    }
    const QString checkRules = QStringLiteral("The rules check applies:\n") + CommandLine::formatTable(rules);

    QList<Command> commands;
    // new reads no design, so its output has no inputs, and an empty --type is passed on as it
    // stands.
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
             // operand(0) is the only operand and is not optional, so it is the file to write.
             return createNew(call.value(QStringLiteral("type")), output(call, call.operand(0), {}));
         }});
    // No options and no details: {} leaves both empty. The exit text only names 0, since faults
    // found are counted rather than failed on.
    commands.append(
        {QStringLiteral("info"),
         QStringLiteral("Says what a design is: system type, nodes, lines, devices, zones, components "
                        "and what check finds."),
         {{QStringLiteral("FILE"), FILE_OPERAND_TEXT}},
         {},
         {},
         QStringLiteral("0 described (faults are counted, not failed on)"),
         {QStringLiteral("fasdesign info office.json")},
         [this](const Invocation& call) { return info(call.operand(0)); }});
    // tree prints the identifiers that remove and set accept as REF.
    commands.append({QStringLiteral("tree"),
                     QStringLiteral("Prints the component tree with each component's design identifier."),
                     {{QStringLiteral("FILE"), FILE_OPERAND_TEXT}},
                     {},
                     QStringLiteral("The identifiers in brackets are the ones remove and set take.\n"),
                     QStringLiteral("0 success"),
                     {QStringLiteral("fasdesign tree office.json")},
                     [this](const Invocation& call) { return tree(call.operand(0)); }});
    // The example redirects standard output, so the fingerprint text is the only thing printed
    // there.
    commands.append({QStringLiteral("fingerprint"),
                     QStringLiteral("Prints the panel fingerprint of a design, the text the panel compares."),
                     {{QStringLiteral("FILE"), FILE_OPERAND_TEXT}},
                     {},
                     {},
                     QStringLiteral("0 success, 1 the fingerprint could not be made"),
                     {QStringLiteral("fasdesign fingerprint office.json > office.fingerprint")},
                     [this](const Invocation& call) { return fingerprint(call.operand(0)); }});
    // Exit 1 covers both a node with no supply and a current beyond its maximum.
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
    // The input is passed both to convert and as the output's inputs, so the two operands are
    // INPUT then OUTPUT.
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
    // No operands. Without --save the output path is empty and the demo is only summarised.
    commands.append(
        {QStringLiteral("demo"),
         QStringLiteral("Builds the demo design (two nodes in a ring, a loop with a branch in two "
                        "zones), prints its summary and saves it when asked."),
         {},
         {QCommandLineOption(QStringLiteral("save"), QStringLiteral("Where to save the demo design."),
                             QStringLiteral("file")),
          formatOption(QStringLiteral("the saved file")), FORCE_OPTION},
         OUTPUT_RULES,
         QStringLiteral("0 built (and saved when asked)"),
         {QStringLiteral("fasdesign demo --save demo.json")},
         [this, output](const Invocation& call) {
             return demo(output(call, call.value(QStringLiteral("save")), {}));
         }});
    // The third element, true, is Operand::optional, so "fasdesign check" with no FILE is valid
    // and operand(0) is empty.
    commands.append({QStringLiteral("check"),
                     QStringLiteral("Checks a design and lists every fault with the path of its component."),
                     {{QStringLiteral("FILE"), DEMO_OPERAND_TEXT, true}},
                     {},
                     checkRules,
                     QStringLiteral("0 no faults, 1 faults found"),
                     {QStringLiteral("fasdesign check office.json")},
                     [this](const Invocation& call) { return check(call.operand(0)); }});
    // layout takes the same optional FILE as check and falls back to the demo design.
    commands.append(
        {QStringLiteral("layout"),
         QStringLiteral("Prints each node's cabinet grid, the contents of its cabinets and its cables."),
         {{QStringLiteral("FILE"), DEMO_OPERAND_TEXT, true}},
         {},
         {},
         QStringLiteral("0 success"),
         {QStringLiteral("fasdesign layout office.json")},
         [this](const Invocation& call) { return layout(call.operand(0)); }});
    // Its details name the L<line>/E<address> form, matching what lines prints.
    commands.append(
        {QStringLiteral("lines"),
         QStringLiteral("Prints every detection line with its devices in the order they are wired."),
         {{QStringLiteral("FILE"), DEMO_OPERAND_TEXT, true}},
         {},
         QStringLiteral("Devices are named L<line>/E<address>, the form add, remove and set take.\n"),
         QStringLiteral("0 success"),
         {QStringLiteral("fasdesign lines office.json")},
         [this](const Invocation& call) { return lines(call.operand(0)); }});
    // The output is meant to be piped into Graphviz's dot, as the example shows.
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
    // Makes an option taking a value when value is given, and a flag otherwise; --battery,
    // --supply and --keep-going are flags.
    const auto option = [](const char* name, const char* description, const char* value = nullptr) {
        return value ? QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description),
                                          QString::fromLatin1(value))
                     : QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description));
    };
    // add has one FILE operand; everything about what to add comes from options, which addRequest
    // checks before anything is read.
    commands.append(
        {QStringLiteral("add"),
         QStringLiteral("Adds a node, a module, a device, a zone, a battery or a power supply to a design."),
         {{QStringLiteral("FILE"), QStringLiteral("the project file to change")}},
         {option("node",
                 "Alone: add a node with its standard equipment, joined into the bus. With a number: the "
                 "node a module, battery or supply goes into.",
                 "N"),
          option("module",
                 "Add a module of this type (e.g. QFA-4, QHE-2) on the first rail of the node with room.",
                 "type"),
          option("element", "Add a device of this type (e.g. DOR-4046) to the line --line names.", "type"),
          option("line", "The detection line of the device: L1, or its design identifier.", "line"),
          option("after",
                 "Place the device right after the device of this address (default: at the end of the "
                 "main line).",
                 "address"),
          option("branch-of",
                 "Place the device at the end of the branch starting at the device of this address.",
                 "address"),
          option("address", "The address the device is to have (default: the next free one).", "address"),
          option("zone", "With --element: the device's zone. Alone: add the zone of this number.", "number"),
          option("name", "The name of the zone added.", "text"),
          option("battery", "Add a battery to --node."), option("supply", "Add a power supply to --node."),
          OUT_OPTION, formatOption(QStringLiteral("--out")), FORCE_OPTION},
         EDIT_RULES + QStringLiteral("\"fasdesign types\" lists the types; a change the design refuses is "
                                     "reported with the reason and nothing is written.\n"),
         QStringLiteral("0 added, 1 the design refused"),
         {QStringLiteral("fasdesign add office.json --node"),
          QStringLiteral("fasdesign add office.json --zone 1 --name \"Ground floor\""),
          QStringLiteral("fasdesign add office.json --element DOR-4046 --line L1 --zone 1"),
          QStringLiteral("fasdesign add office.json --element DOR-4046 --line L1 --branch-of 2"),
          QStringLiteral("fasdesign add office.json --module QFA-4 --node 1")},
         [this, output](const Invocation& call) {
             // The request is checked first; a usage mistake returns 2 without opening FILE.
             AddRequest request;
             if (!addRequest(call, &request)) {
                 return int(ExitUsageOrFile);
             }
             // Without --out the output path is empty. FILE is also listed as an input, so the
             // output can be compared against it.
             return add(call.operand(0), request,
                        output(call, call.value(QStringLiteral("out")), {call.operand(0)}));
         },
         {QStringLiteral("node")}});
    // Two required operands: FILE, then REF as operand(1).
    commands.append(
        {QStringLiteral("remove"),
         QStringLiteral("Removes a component with everything in it from a design."),
         {{QStringLiteral("FILE"), QStringLiteral("the project file to change")},
          {QStringLiteral("REF"), QStringLiteral("the component: N1, L1/E3 or a design identifier")}},
         {OUT_OPTION, formatOption(QStringLiteral("--out")), FORCE_OPTION},

         EDIT_RULES + REFERENCES +
             QStringLiteral("A device leaves its zone and its line, which closes behind it; a node "
                            "leaves the bus, its neighbours are joined.\n"),
         QStringLiteral("0 removed, 1 the design refused"),
         {QStringLiteral("fasdesign remove office.json L1/E3")},
         [this, output](const Invocation& call) {
             return remove(call.operand(0), call.operand(1),
                           output(call, call.value(QStringLiteral("out")), {call.operand(0)}));
         }});
    // KEY=VALUE is repeated and not optional, so at least one must follow REF; operands().mid(2)
    // hands every pair, in order, to set.
    commands.append(
        {QStringLiteral("set"),
         QStringLiteral("Changes settings of a component: name, description, zone, serial number, modes."),
         {{QStringLiteral("FILE"), QStringLiteral("the project file to change")},
          {QStringLiteral("REF"), QStringLiteral("the component: N1, L1/E3 or a design identifier")},
          {QStringLiteral("KEY=VALUE"), QStringLiteral("a setting, one or more"), false, true}},
         {OUT_OPTION, formatOption(QStringLiteral("--out")), FORCE_OPTION},

         EDIT_RULES + REFERENCES +
             QStringLiteral(
                 "Keys: name, description, zone (a number, 0 for none), serial (serial number), and "
                 "the modes of the component's type by their catalogue names, with the name of one of "
                 "the mode's settings as the value (a wrong key or value is answered with the ones "
                 "the component takes).\n"),
         QStringLiteral("0 changed, 1 the design refused"),
         {QStringLiteral("fasdesign set office.json L1/E3 description=\"Stairs, 1st floor\" zone=2"),
          QStringLiteral("fasdesign set office.json N1 name=\"Main building\"")},
         [this, output](const Invocation& call) {
             return set(call.operand(0), call.operand(1), call.operands().mid(2),
                        output(call, call.value(QStringLiteral("out")), {call.operand(0)}));
         }});
    // --out is declared as an ordinary option, so its being required is enforced in run rather
    // than by the parser.
    commands.append(
        {QStringLiteral("import"),
         QStringLiteral("Builds a new design from a device schedule (CSV, one row per device)."),
         {{QStringLiteral("SCHEDULE"), QStringLiteral("the device schedule, CSV with a header row")}},
         {option("out", "The project file to write (required).", "file"),
          option("type", "The system type (default SYS-9900).", "type"),
          option("keep-going", "Leave out the rows the design refuses and write the rest."),
          formatOption(QStringLiteral("--out")), FORCE_OPTION},

         QStringLiteral(
             "Columns (named in the header row, any order): node, module, module type (optional), "
             "line, address, place (main or \"branch of <address>\"), type, zone, zone name, "
             "description, serial number (optional). The README describes them.\n"
             "Nodes, modules and zones are made as the rows name them; each device is placed through "
             "the library, and a row it refuses is reported with its row number and reason. Without "
             "--keep-going nothing is written when any row is refused.\n") +
             OUTPUT_RULES,
         QStringLiteral("0 every row imported, 1 rows refused"),
         {QStringLiteral("fasdesign import devices.csv --out office.json")},
         [this, output](const Invocation& call) {
             // An absent --out and "--out" with an empty value both give an empty string here, and
             // both are a usage error.
             const QString out = call.value(QStringLiteral("out"));
             if (out.isEmpty()) {
                 m_err << "fasdesign import: needs --out FILE, where to write the design\n";
                 return int(ExitUsageOrFile);
             }
             return importSchedule(call.operand(0), call.value(QStringLiteral("type")),
                                   call.isSet(QStringLiteral("keep-going")),
                                   output(call, out, {call.operand(0)}));
         }});
    // devices declares its own --format with table and csv, unlike formatOption. Its value goes to
    // devices as text, and is empty when not given.
    commands.append(
        {QStringLiteral("devices"),
         QStringLiteral("Prints the device schedule of a design: every device with its node, module, line, "
                        "address, place, type, zone, description and serial number."),
         {{QStringLiteral("FILE"), FILE_OPERAND_TEXT}},
         {QCommandLineOption(QStringLiteral("format"),
                             QStringLiteral("table (default) or csv, the form import reads."),
                             QStringLiteral("format"))},
         QStringLiteral(
             "The CSV form imports back into the same design: fasdesign devices a.json --format csv > "
             "a.csv; fasdesign import a.csv --out b.json\n"),
         QStringLiteral("0 success"),
         {QStringLiteral("fasdesign devices office.json --format csv > office-devices.csv")},
         [this](const Invocation& call) {
             return devices(call.operand(0), call.value(QStringLiteral("format")));
         }});
    // The --part value is passed on as it stands and is empty when the option is absent.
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
    // about takes neither operands nor options, and its run ignores the invocation.
    commands.append(
        {QStringLiteral("about"),
         QStringLiteral("Prints the versions, the catalogue and panel data in use and the languages."),
         {},
         {},
         {},
         QStringLiteral("0 success"),
         {QStringLiteral("fasdesign about")},
         [this](const Invocation&) { return about(); }});
    // Returned in the order appended.
    return commands;
}
