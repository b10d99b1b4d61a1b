/*
 * Drives the fasdesign command line in-process, with standard output and error captured in
 * strings. usage runs CommandLine over rows of arguments and checks the exit code and both texts
 * against regular expressions. output calls Commands::resolveOutput on files in a temporary
 * directory to see which format is chosen or why writing is refused. messages asks
 * HostMessages::shows which log messages each verbosity lets through. Commands is built on the
 * same streams as CommandLine, so command help and errors land in the captured text too.
 */
#include "commandline.h"
#include "commands.h"
#include "hostlogging.h"
#include "terminalprogress.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

// The command line of fasdesign with its real commands: what a user who types it wrong is told, and that
// nothing runs then.
class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void usage_data();
    void usage();
    void output_data();
    void output();
    void messages_data();
    void messages();
};

void tst_CommandLine::usage_data()
{
    // Each row holds the arguments, the expected exit code, and regular expressions for standard
    // output and standard error. "^$" demands an empty text, and a pattern without "^" may match
    // anywhere in it.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // Every wrong invocation expects this code and empty standard output. Only the help and
    // version rows expect ExitOk, and they expect standard error to be empty instead.
    const int usage = CommandLine::ExitUsageOrFile;
    QTest::newRow("nothing") << QStringList() << usage << "^$"
                             << "^fasdesign: no command given. The commands: new, info, tree";
    QTest::newRow("only --quiet") << QStringList{QStringLiteral("--quiet")} << usage << "^$"
                                  << "^fasdesign: no command given";
    QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << usage << "^$"
                                     << "^fasdesign: unknown command \"frobnicate\".\n";
    // The question mark is escaped because it is a regex quantifier; the row expects "lines" to be
    // offered for the mistyped "lnies".
    QTest::newRow("mistyped command") << QStringList{QStringLiteral("lnies")} << usage << "^$"
                                      << "did you mean \"lines\"\\?";
    // Refused as an option placed before the command, although a known command name follows it.
    QTest::newRow("option before the command")
        << QStringList{QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("new")} << usage
        << "^$"
        << "^fasdesign: unknown option --format before the command";
    QTest::newRow("info without file") << QStringList{QStringLiteral("info")} << usage << "^$"
                                       << "^fasdesign info: missing FILE: .*\nUsage: fasdesign info FILE\n";
    QTest::newRow("convert with one file")
        << QStringList{QStringLiteral("convert"), QStringLiteral("x")} << usage << "^$"
        << "^fasdesign convert: missing OUTPUT";
    QTest::newRow("check with two files")
        << QStringList{QStringLiteral("check"), QStringLiteral("a"), QStringLiteral("b")} << usage << "^$"
        << "^fasdesign check: unexpected argument \"b\"";
    // check takes a file but not --save, and the message names the option rather than the file.
    QTest::newRow("check --save") << QStringList{QStringLiteral("check"), QStringLiteral("--save"),
                                                 QStringLiteral("x")}
                                  << usage << "^$"
                                  << "^fasdesign check: does not take the option --save\n";
    QTest::newRow("budget --format") << QStringList{QStringLiteral("budget"), QStringLiteral("f"),
                                                    QStringLiteral("--format"), QStringLiteral("binary")}
                                     << usage << "^$"
                                     << "^fasdesign budget: does not take the option --format\n";
    QTest::newRow("new --type without value")
        << QStringList{QStringLiteral("new"), QStringLiteral("x.json"), QStringLiteral("--type")} << usage
        << "^$"
        << "^fasdesign new: Missing value after '--type'";
    // The short forms -q and -v are enough to trigger the conflict, whose message may appear
    // anywhere in standard error.
    QTest::newRow("--quiet --verbose")
        << QStringList{QStringLiteral("about"), QStringLiteral("-q"), QStringLiteral("-v")} << usage << "^$"
        << "--quiet and --verbose exclude each other";
    QTest::newRow("help of an unknown command")
        << QStringList{QStringLiteral("help"), QStringLiteral("x")} << usage << "^$"
        << "no help on \"x\"";
    // add: one thing at a time, with what it needs; told before the file is read (it does not exist here).
    const QString file = QStringLiteral("missing.json");
    // Builds "add missing.json" followed by the given options. file is captured by reference and
    // outlives every call made below.
    const auto add = [&file](std::initializer_list<const char*> options) {
        QStringList arguments{QStringLiteral("add"), file};
        for (const char* option : options) {
            arguments.append(QString::fromLatin1(option));
        }
        return arguments;
    };
    // With no option given, the message starts by listing --node among the things that can be
    // added.
    QTest::newRow("add without what") << add({}) << usage << "^$"
                                      << "^fasdesign add: needs what to add: --node";
    QTest::newRow("add --node --zone 1") << add({"--node", "--zone", "1"}) << usage << "^$"
                                         << "^fasdesign add: adds one thing at a time, not --zone and --node";
    QTest::newRow("add --element without --line") << add({"--element", "DOR-4046"}) << usage << "^$"
                                                  << "^fasdesign add: --element needs --line";
    QTest::newRow("add --element --after --branch-of")
        << add({"--element", "DOR-4046", "--line", "L1", "--after", "1", "--branch-of", "2"}) << usage << "^$"
        << "--after and --branch-of exclude each other";
    // Zone and node numbers start at 1, so "x" here and "0" below are both refused, with the value
    // quoted.
    QTest::newRow("add --element --zone x")
        << add({"--element", "DOR-4046", "--line", "L1", "--zone", "x"}) << usage << "^$"
        << "--zone takes a number from 1, not \"x\"";
    QTest::newRow("add --module without --node") << add({"--module", "QFA-4"}) << usage << "^$"
                                                 << "--module needs --node N";
    QTest::newRow("add --battery --node 0") << add({"--battery", "--node", "0"}) << usage << "^$"
                                            << "--node takes a number from 1, not \"0\"";
    QTest::newRow("add --zone 3 --line L1") << add({"--zone", "3", "--line", "L1"}) << usage << "^$"
                                            << "--line does not belong to adding a zone";
    QTest::newRow("set without setting")
        << QStringList{QStringLiteral("set"), file, QStringLiteral("N1")} << usage << "^$"
        << "^fasdesign set: missing KEY=VALUE";
    QTest::newRow("import without --out")
        << QStringList{QStringLiteral("import"), QStringLiteral("x.csv")} << usage << "^$"
        << "^fasdesign import: needs --out FILE";
    // The general help lists the commands, starting with new, and later the exit codes. The
    // DotMatchesEverythingOption in usage lets ".*" run across lines.
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << int(CommandLine::ExitOk)
                            << "^Usage: fasdesign .*\nCommands:\n  new .*\n  about .*Exit codes: 0"
                            << "^$";
    // The version text is the one handed to CommandLine in usage.
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << int(CommandLine::ExitOk)
                               << "^fasdesign 9.9\n$"
                               << "^$";
    QTest::newRow("command --help")
        << QStringList{QStringLiteral("new"), QStringLiteral("--help")} << int(CommandLine::ExitOk)
        << "^Usage: fasdesign new FILE \\[options\\]\n\nWrites a new, empty design.*"
           "--type <type>.*Exit codes: .*Example:\n  fasdesign new "
        << "^$";
    QTest::newRow("help command") << QStringList{QStringLiteral("help"), QStringLiteral("types")}
                                  << int(CommandLine::ExitOk) << "^Usage: fasdesign types \\[options\\]\n"
                                  << "^$";
    // --help placed before a command shows that command's help, just as the help command does.
    QTest::newRow("--help before the command")
        << QStringList{QStringLiteral("--help"), QStringLiteral("check")} << int(CommandLine::ExitOk)
        << "^Usage: fasdesign check \\[FILE\\]\n.*The rules check applies"
        << "^$";
}

void tst_CommandLine::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QString printed;
    QString messages;
    QTextStream outStream(&printed);
    QTextStream errStream(&messages);
    TerminalProgress progress;
    // Commands writes to the same streams, so messages from a command end up in the captured text
    // as well.
    Commands commands(outStream, errStream, progress);
    CommandLine line(QStringLiteral("fasdesign"), QStringLiteral("9.9"), commands.commandList(), outStream,
                     errStream);
    // The exit code is checked first. The texts are matched only after both streams are flushed,
    // because QTextStream holds written text until then.
    QCOMPARE(line.run(arguments), code);
    outStream.flush();
    errStream.flush();
    // On a failed match the actual text is passed along, so it appears in the test log.
    QVERIFY2(
        QRegularExpression(out, QRegularExpression::DotMatchesEverythingOption).match(printed).hasMatch(),
        qPrintable(printed));
    QVERIFY2(
        QRegularExpression(err, QRegularExpression::DotMatchesEverythingOption).match(messages).hasMatch(),
        qPrintable(messages));
}

// Where a command may write: rows name the output, the --format given, whether it exists, whether it is
// the input and --force.
void tst_CommandLine::output_data()
{
    // expected is either "json" or "binary", meaning the output is allowed and that format is
    // chosen, or else a fragment that the refusal message must contain.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("isInput");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("expected");
    QTest::newRow("x.json") << "x.json"
                            << "" << false << false << false << "json";
    // Extension matching ignores case, so x.JSON chooses json just like x.json, while .bin or no
    // extension at all chooses binary.
    QTest::newRow("x.JSON") << "x.JSON"
                            << "" << false << false << false << "json";
    QTest::newRow("x.bin") << "x.bin"
                           << "" << false << false << false << "binary";
    QTest::newRow("x without extension") << "x"
                                         << "" << false << false << false << "binary";
    QTest::newRow("x.json --format json") << "x.json"
                                          << "json" << false << false << false << "json";
    QTest::newRow("x.bin --format binary") << "x.bin"
                                           << "binary" << false << false << false << "binary";
    // An explicit --format must agree with the extension: binary on .json and json on .bin are
    // both refused, each with its own message.
    QTest::newRow("x.json --format binary")
        << "x.json"
        << "binary" << false << false << false << "contradicts its .json extension";
    QTest::newRow("x.bin --format json") << "x.bin"
                                         << "json" << false << false << false << "needs the .json extension";
    QTest::newRow("x.json --format xml") << "x.json"
                                         << "xml" << false << false << false << "Unknown format";
    QTest::newRow("existing x.json") << "x.json"
                                     << "" << true << false << false << "it exists";
    // --force lets an existing file be overwritten, but not when that same file is also the input.
    QTest::newRow("existing x.json --force") << "x.json"
                                             << "" << true << false << true << "json";
    QTest::newRow("input x.json --force") << "x.json"
                                          << "" << true << true << true << "it is the input";
}

void tst_CommandLine::output()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    QFETCH(bool, exists);
    QFETCH(bool, isInput);
    QFETCH(bool, force);
    QFETCH(QString, expected);
    // Every file lives in a temporary directory, which is removed along with dir at the end of the
    // row.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Commands::Output output;
    output.path = dir.filePath(name);
    output.format = format;
    output.force = force;
    if (exists) {
        // Opening for writing creates an empty file, and QFile closes it when it leaves scope,
        // before resolveOutput looks at it.
        QFile file(output.path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The input named by another path to the same file.
    output.inputs = QStringList(isInput ? dir.path() + QStringLiteral("/./") + name
                                        : dir.filePath(QStringLiteral("in.json")));
    QString printed;
    QString messages;
    QTextStream outStream(&printed);
    QTextStream errStream(&messages);
    TerminalProgress progress;
    Commands commands(outStream, errStream, progress);
    // chosen is an out-parameter; it starts at Json and is compared only when the output is
    // allowed.
    Project::ProjectDocument::Format chosen = Project::ProjectDocument::Json;
    const bool allowed = commands.resolveOutput(output, &chosen);
    errStream.flush();
    // The two format names stand for an allowed output; any other expected text is searched for in
    // the error messages.
    if (expected == QLatin1String("json") || expected == QLatin1String("binary")) {
        QVERIFY2(allowed, qPrintable(messages));
        QCOMPARE(chosen, expected == QLatin1String("json") ? Project::ProjectDocument::Json
                                                           : Project::ProjectDocument::Binary);
    } else {
        QVERIFY(!allowed);
        QVERIFY2(messages.contains(expected), qPrintable(messages));
    }
}

// What each verbosity shows of the log.
void tst_CommandLine::messages_data()
{
    // Each row holds the verbosity, the log category, the message type as an int, and whether
    // HostMessages::shows lets the message through.
    QTest::addColumn<int>("verbosity");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shown");
    const int quiet = HostMessages::Quiet;
    const int normal = HostMessages::Normal;
    const int verbose = HostMessages::Verbose;
    // Quiet hides even warnings, both the model's and the host's own.
    QTest::newRow("quiet, model warning") << quiet << "components.model" << int(QtWarningMsg) << false;
    QTest::newRow("quiet, host warning") << quiet << "fasdesign" << int(QtWarningMsg) << false;
    QTest::newRow("normal, model warning") << normal << "components.model" << int(QtWarningMsg) << true;
    QTest::newRow("normal, model information") << normal << "components.model" << int(QtInfoMsg) << false;
    QTest::newRow("normal, catalogue error")
        << normal << "components.catalogue" << int(QtCriticalMsg) << true;
    // At normal verbosity, project warnings and model information stay hidden while model warnings
    // and catalogue errors show. Verbose shows both of the hidden kinds, but still not debug
    // messages.
    QTest::newRow("normal, project failure") << normal << "components.project" << int(QtWarningMsg) << false;
    QTest::newRow("normal, host warning") << normal << "fasdesign" << int(QtWarningMsg) << true;
    QTest::newRow("verbose, project failure") << verbose << "components.project" << int(QtWarningMsg) << true;
    QTest::newRow("verbose, model information") << verbose << "components.model" << int(QtInfoMsg) << true;
    QTest::newRow("verbose, model debug") << verbose << "components.model" << int(QtDebugMsg) << false;
}

void tst_CommandLine::messages()
{
    QFETCH(int, verbosity);
    QFETCH(QString, category);
    QFETCH(int, type);
    QFETCH(bool, shown);
    // The QByteArray from toLatin1 lives until the end of the full expression, so the category
    // pointer stays valid for the call.
    QCOMPARE(HostMessages::shows(HostMessages::Verbosity(verbosity), category.toLatin1().constData(),
                                 QtMsgType(type)),
             shown);
}

// The moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
