/*
 * Runs a command line made of subcommands. run() consumes the leading global flags, picks the
 * command by name, and parses the remaining arguments with a QCommandLineParser that knows the
 * command's options and the global ones. It then checks the operand count and calls the command
 * with an Invocation. Help text is built from the Command descriptions with table and
 * wrapParagraphs, wrapped at LINE_WIDTH. Usage errors go to the error stream with a hint and
 * return ExitUsageOrFile. Host message filtering is installed only around the command's own run
 * and removed after it.
 */
#include "commandline.h"

#include "hostlogging.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <algorithm>
#include <utility>

namespace {

// These long names are what run passes to parser.isSet; a short name given on the command line
// sets the same option.
const QString QUIET = QStringLiteral("quiet");
const QString VERBOSE = QStringLiteral("verbose");
const QString HELP = QStringLiteral("help");
const QString VERSION = QStringLiteral("version");

// The same option objects feed both the help text and the parser, so a description shown in help
// is the one the parser knows.
const QCommandLineOption QUIET_OPTION({QStringLiteral("q"), QUIET}, QStringLiteral("Errors only."));
const QCommandLineOption VERBOSE_OPTION({QStringLiteral("v"), VERBOSE},
                                        QStringLiteral("The libraries' warnings and information too, each "
                                                       "with the source that logged it."));
const QCommandLineOption HELP_OPTION({QStringLiteral("h"), HELP}, QStringLiteral("This help."));

// Shared by the general help and each command's help, so code 2 reads the same in both.
const QString EXIT_USAGE = QStringLiteral("2 a usage error, or a file that cannot be read or written");

// The global flags that may stand before the command.
bool isGlobalFlag(const QString& argument)
{
    // Only these exact spellings count. A joined form such as -qv is not a global flag, so run
    // takes it as the command name and refuses it as an unknown option.
    static const QStringList flags = {QStringLiteral("-q"),       QStringLiteral("--quiet"),
                                      QStringLiteral("-v"),       QStringLiteral("--verbose"),
                                      QStringLiteral("-h"),       QStringLiteral("--help"),
                                      QStringLiteral("--version")};
    return flags.contains(argument);
}

// Edit distance of two short words, for "did you mean".
int distance(const QString& a, const QString& b)
{
    // Levenshtein distance kept in one row: row[j] holds the distance between the first i
    // characters of a and the first j of b, and diagonal keeps the previous row's value at j-1.
    // For example, "lint" against "list" gives 1, one substitution.
    QVector<int> row(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (int i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

QString optionNames(const QCommandLineOption& option)
{
    QStringList names;
    // Single-letter names take one dash and longer names two, so {"q", "quiet"} becomes "-q,
    // --quiet"; a value name is appended as " <name>".
    for (const QString& name : option.names()) {
        names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    }
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) {
        text += QStringLiteral(" <%1>").arg(option.valueName());
    }
    return text;
}

// The width help text is wrapped at.
constexpr int LINE_WIDTH = 100;

// text broken into lines of at most width characters at spaces (a longer word stands alone).
QStringList wrap(const QString& text, int width)
{
    QStringList lines;
    QString line;
    // Runs of spaces collapse because empty words are skipped. With width 10, "ab cde fghij" gives
    // "ab cde" and "fghij", since 6 + 1 + 5 exceeds 10.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines.append(line);
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // Empty or all-space text still yields one empty line, so callers can always take first().
    if (!line.isEmpty() || lines.isEmpty()) {
        lines.append(line);
    }
    return lines;
}

// Rows of two columns, the second aligned and wrapped.
QString table(const QList<QPair<QString, QString>>& rows)
{
    // The first column is as wide as its longest entry. The second column starts at width + 4 (two
    // spaces of margin, the entry, two spaces of gap) and wraps at no fewer than 40 characters.
    // For a first column 70 wide, 100 - 74 = 26 is raised to 40.
    int width = 0;
    for (const auto& row : rows) {
        width = std::max(width, int(row.first.size()));
    }
    const QString indent(width + 4, QLatin1Char(' '));
    QString text;
    for (const auto& row : rows) {
        const QStringList lines = wrap(row.second, std::max(40, LINE_WIDTH - int(indent.size())));
        text += QStringLiteral("  ") + row.first.leftJustified(width + 2) + lines.first() + QLatin1Char('\n');
        for (int i = 1; i < lines.size(); ++i) {
            text += indent + lines.at(i) + QLatin1Char('\n');
        }
    }
    return text;
}

// Paragraphs (lines) of text wrapped; lines that start with a space are kept as they are.
QString wrapParagraphs(const QString& text)
{
    QString wrapped;
    // Each line is wrapped on its own, so the line breaks in the text are kept. The final chop
    // removes the newline added after the last piece: "a\n" splits into "a" and "", builds
    // "a\n\n", and ends as "a\n".
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        wrapped +=
            (line.startsWith(QLatin1Char(' ')) ? line : wrap(line, LINE_WIDTH).join(QLatin1Char('\n'))) +
            QLatin1Char('\n');
    }
    wrapped.chop(1);
    return wrapped;
}

} // namespace

Invocation::Invocation(const QStringList& operands, const QCommandLineParser& parser)
    : m_operands(operands)
    , m_parser(parser)
{
}

bool Invocation::isSet(const QString& option) const
{
    return m_parser.isSet(option);
}

QString Invocation::value(const QString& option) const
{
    return m_parser.value(option);
}

CommandLine::CommandLine(QString program, QString version, QList<Command> commands, QTextStream& out,
                         QTextStream& err)
    : m_program(std::move(program))
    , m_version(std::move(version))
    , m_commands(std::move(commands))
    , m_out(out)
    , m_err(err)
{
}

QString CommandLine::formatTable(const QList<QPair<QString, QString>>& rows)
{
    return table(rows);
}

const Command* CommandLine::find(const QString& name) const
{
    // A linear search in which the first command with the name wins.
    for (const Command& command : m_commands) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

QString CommandLine::nearest(const QString& name) const
{
    QString best;
    // Only a distance below 3 is suggested, and a prefix of two or more letters scores 0. For a
    // command named "check", "ch" scores 0 and "chek" scores 1. On a tie the earlier command
    // stays, because only a smaller distance replaces it.
    int bestDistance = 3;
    for (const Command& command : m_commands) {
        const int d = command.name.startsWith(name) && name.size() >= 2 ? 0 : distance(name, command.name);
        if (d < bestDistance) {
            bestDistance = d;
            best = command.name;
        }
    }
    return best;
}

QString CommandLine::usageLine(const Command& command) const
{
    QString line = m_program + QLatin1Char(' ') + command.name;
    // An optional operand is bracketed and a repeated one gets "...", so an optional repeated FILE
    // reads " [FILE...]".
    for (const Command::Operand& operand : command.operands) {
        const QString name = operand.repeated ? operand.name + QStringLiteral("...") : operand.name;
        line += operand.optional ? QStringLiteral(" [%1]").arg(name) : QLatin1Char(' ') + name;
    }
    if (!command.options.isEmpty()) {
        line += QStringLiteral(" [options]");
    }
    return line;
}

QString CommandLine::generalHelp() const
{
    QString text = QStringLiteral("Usage: %1 [--quiet | --verbose] COMMAND [ARGUMENTS] [OPTIONS]\n\n"
                                  "Makes, edits, checks and reports on fire alarm system designs.\n\n"
                                  "Commands:\n")
                       .arg(m_program);
    QList<QPair<QString, QString>> rows;
    for (const Command& command : m_commands) {
        rows.append({command.name, command.purpose});
    }
    text += table(rows);
    text += QStringLiteral("\nOptions:\n");
    // --version is listed by hand because it has no QCommandLineOption and is recognised only
    // among the global flags.
    text +=
        table({{optionNames(QUIET_OPTION), QUIET_OPTION.description()},
               {optionNames(VERBOSE_OPTION), VERBOSE_OPTION.description()},
               {optionNames(HELP_OPTION), QStringLiteral("This help; with a command, the command's help.")},
               {QStringLiteral("--version"), QStringLiteral("The version of the program.")}});
    text += QLatin1Char('\n') +
            wrapParagraphs(
                QStringLiteral("Exit codes: 0 success, 1 the design has faults or refused a change, %1.\n\n"
                               "\"%2 COMMAND --help\" tells what a command does, what it takes and shows "
                               "an example.")
                    .arg(EXIT_USAGE, m_program)) +
            QLatin1Char('\n');
    return text;
}

QString CommandLine::commandHelp(const Command& command) const
{
    QString text =
        QStringLiteral("Usage: %1\n\n%2\n").arg(usageLine(command), wrapParagraphs(command.purpose));
    if (!command.operands.isEmpty()) {
        QList<QPair<QString, QString>> rows;
        for (const Command::Operand& operand : command.operands) {
            rows.append({operand.name, operand.description});
        }
        text += QStringLiteral("\nArguments:\n") + table(rows);
    }
    QList<QPair<QString, QString>> rows;
    for (const QCommandLineOption& option : command.options) {
        rows.append({optionNames(option), option.description()});
    }
    // The global options follow the command's own options in every command's help.
    for (const QCommandLineOption& option : {QUIET_OPTION, VERBOSE_OPTION, HELP_OPTION}) {
        rows.append({optionNames(option), option.description()});
    }
    text += QStringLiteral("\nOptions:\n") + table(rows);
    if (!command.details.isEmpty()) {
        text += QLatin1Char('\n') + wrapParagraphs(command.details);
        // Adds a newline only when the details lack one, so a single blank line separates them
        // from the exit codes.
        if (!command.details.endsWith(QLatin1Char('\n'))) {
            text += QLatin1Char('\n');
        }
    }
    text += QLatin1Char('\n') +
            wrapParagraphs(QStringLiteral("Exit codes: %1, %2.").arg(command.exitCodes, EXIT_USAGE)) +
            QLatin1Char('\n');
    if (!command.examples.isEmpty()) {
        text += QStringLiteral("\n%1:\n").arg(command.examples.size() == 1 ? QStringLiteral("Example")
                                                                           : QStringLiteral("Examples"));
        for (const QString& example : command.examples) {
            text += QStringLiteral("  ") + example + QLatin1Char('\n');
        }
    }
    return text;
}

int CommandLine::usageError(const QString& message, const Command* command) const
{
    // With a command, the hint shows that command's usage line; without one, it points to the
    // general help.
    if (command) {
        m_err << m_program << ' ' << command->name << ": " << message << '\n'
              << "Usage: " << usageLine(*command) << '\n'
              << '"' << m_program << ' ' << command->name << " --help\" tells more.\n";
    } else {
        m_err << m_program << ": " << message << '\n'
              << '"' << m_program << " --help\" lists the commands.\n";
    }
    m_err.flush();
    return ExitUsageOrFile;
}

int CommandLine::run(const QStringList& arguments)
{
    // The command is the first argument after the global flags.
    int at = 0;
    // at ends on the first argument that is not a global flag. help and version decide the outcome
    // only when nothing follows; otherwise the flags stay in the list and reach the parser with
    // the rest.
    bool help = false;
    bool version = false;
    while (at < arguments.size() && isGlobalFlag(arguments.at(at))) {
        help = help || arguments.at(at) == QLatin1String("-h") || arguments.at(at) == QLatin1String("--help");
        version = version || arguments.at(at) == QLatin1String("--version");
        ++at;
    }
    if (at == arguments.size()) {
        // When both are given with no command, help is printed rather than the version.
        if (help) {
            m_out << generalHelp();
            return ExitOk;
        }
        if (version) {
            m_out << m_program << ' ' << m_version << '\n';
            return ExitOk;
        }
        // The immediately called lambda lists every command name in the message.
        return usageError(QStringLiteral("no command given. The commands: %1.").arg([this] {
            QStringList names;
            for (const Command& command : m_commands) {
                names.append(command.name);
            }
            return names.join(QStringLiteral(", "));
        }()),
                          nullptr);
    }
    const QString name = arguments.at(at);
    if (name.startsWith(QLatin1Char('-'))) {
        return usageError(QStringLiteral("unknown option %1 before the command").arg(name), nullptr);
    }
    // The word help is handled here, before command lookup.
    if (name == QLatin1String("help")) {
        // "help COMMAND" is "COMMAND --help".
        const QString topic = arguments.value(at + 1);
        if (topic.isEmpty()) {
            m_out << generalHelp();
            return ExitOk;
        }
        if (const Command* command = find(topic)) {
            m_out << commandHelp(*command);
            return ExitOk;
        }
        return usageError(QStringLiteral("no help on \"%1\", which is no command").arg(topic), nullptr);
    }
    const Command* command = find(name);
    if (!command) {
        const QString guess = nearest(name);
        return usageError(QStringLiteral("unknown command \"%1\"%2.")
                              .arg(name, guess.isEmpty()
                                             ? QString()
                                             : QStringLiteral(" (did you mean \"%1\"?)").arg(guess)),
                          nullptr);
    }

    QCommandLineParser parser;
    // Options may follow operands and are still parsed as options.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    parser.addOptions(command->options);
    parser.addOptions({QUIET_OPTION, VERBOSE_OPTION, HELP_OPTION});
    // all[0] must be a program name, which parse() skips. After the prepend the command name sits
    // at at + 1 and is removed, leaving the global flags and the command's own arguments.
    QStringList all = arguments;
    all.prepend(m_program);
    all.removeAt(at + 1);
    // An option whose value may be left out takes an explicit empty one when nothing follows it but
    // another option.
    for (int i = 1; i < all.size(); ++i) {
        const QString& argument = all.at(i);
        // Only the long form without "=" is rewritten: with "out" among optionalValues, "--out
        // --quiet" becomes "--out= --quiet", so the parser does not take --quiet as the value.
        if (argument.startsWith(QLatin1String("--")) && command->optionalValues.contains(argument.mid(2)) &&
            (i + 1 == all.size() || all.at(i + 1).startsWith(QLatin1Char('-')))) {
            all[i] = argument + QLatin1Char('=');
        }
    }
    if (!parser.parse(all)) {
        const QStringList unknown = parser.unknownOptionNames();
        // Only the first unknown option is reported, with one dash for a single letter and two
        // otherwise.
        if (!unknown.isEmpty()) {
            const QString option = unknown.first();
            return usageError(
                QStringLiteral("does not take the option %1%2")
                    .arg(option.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), option),
                command);
        }
        return usageError(parser.errorText(), command);
    }
    // Help is checked before the operand counts, so "COMMAND --help" works even when operands are
    // missing.
    if (parser.isSet(HELP)) {
        m_out << commandHelp(*command);
        return ExitOk;
    }
    if (parser.isSet(QUIET) && parser.isSet(VERBOSE)) {
        return usageError(QStringLiteral("--quiet and --verbose exclude each other"), command);
    }
    const QStringList operands = parser.positionalArguments();
    // Every operand that is not optional is counted as required. Because operands.size() is below
    // required here, the index used for the missing one lies within command->operands.
    int required = 0;
    for (const Command::Operand& operand : command->operands) {
        required += operand.optional ? 0 : 1;
    }
    if (operands.size() < required) {
        const Command::Operand& missing = command->operands.at(operands.size());
        return usageError(QStringLiteral("missing %1: %2").arg(missing.name, missing.description), command);
    }
    // Surplus arguments are accepted only when the last operand repeats; otherwise the first
    // surplus argument is named.
    const bool repeated = !command->operands.isEmpty() && command->operands.constLast().repeated;
    if (operands.size() > command->operands.size() && !repeated) {
        return usageError(
            QStringLiteral("unexpected argument \"%1\"").arg(operands.at(command->operands.size())), command);
    }
    // Quiet takes precedence in this choice, but run has already refused the case where both are
    // set.
    HostMessages::install(parser.isSet(QUIET)     ? HostMessages::Quiet
                          : parser.isSet(VERBOSE) ? HostMessages::Verbose
                                                  : HostMessages::Normal);
    // The output stream is flushed before any summary of hidden messages goes to the error stream.
    const int code = command->run(Invocation(operands, parser));
    m_out.flush();
    const QString hidden = HostMessages::hiddenSummary();
    if (!hidden.isEmpty()) {
        m_err << hidden << '\n';
    }
    m_err.flush();
    // Removed after each run, so a later run installs its own level afresh.
    HostMessages::uninstall();
    return code;
}
