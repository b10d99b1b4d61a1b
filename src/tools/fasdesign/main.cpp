// fasdesign: the command-line host of the components library.

#include "commands.h"
#include "commonfunc.h"
#include "environment.h"
#include "terminalprogress.h"
#include "textconverter.h"
#include "trbox.h"
#include "version.h"

#include <cataloguenumbers.h>
#include <components/events/systeminterface.h>
#include <workdispatcher.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>

namespace {

constexpr int ExitOk = Commands::ExitOk;
constexpr int ExitDesignError = Commands::ExitDesignError;
constexpr int ExitUsageOrFile = Commands::ExitUsageOrFile;

// The commands with their arguments, after the line that says how the program is called.
const char* const USAGE_LINE = "Usage: fasdesign COMMAND [ARGUMENTS]\n";
const char* const COMMANDS = "  new FILE [--type SYMBOL] [--format json|binary]\n"
                             "  info FILE\n"
                             "  tree FILE\n"
                             "  fingerprint FILE\n"
                             "  budget FILE\n"
                             "  convert INPUT OUTPUT [--format json|binary]\n"
                             "  demo [--save FILE] [--format json|binary]\n"
                             "  check [FILE]\n"
                             "  layout [FILE]\n"
                             "  lines [FILE]\n"
                             "  dot [FILE]\n"
                             "  about\n";

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Counts the factory names per part in the factory-names file.
QMap<qint32, int> factoryNameCounts(bool* ok)
{
    *ok = false;
    QFile file(Environment::instance()->getFactoryNamesFileName());
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QDataStream in(&file);
    in.setVersion(17);
    QString header;
    QHash<qint32, QMap<qint32, QString>> parts;
    in >> header >> parts;
    if (in.status() != QDataStream::Ok || header != Environment::FACTORY_NAMES_FILE) {
        return {};
    }
    QMap<qint32, int> counts;
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        counts.insert(it.key(), it.value().size() - (it.value().contains(-1) ? 1 : 0));
    }
    *ok = true;
    return counts;
}

// Shows the utility libraries at work: versions, the panel code page and the translations.
int about()
{
    out() << "components " << COMPONENTS_VERSION << " (Qt " << qVersion() << ")\n";
    const Version registryVersion(1, 2);
    out() << "Record version of a new system registry: " << registryVersion.toString() << '\n';

    const QLocale polish(QLocale::Polish, QLocale::Poland);
    const int codePage = Environment::instance()->getCodePage(polish.language());
    TextConverter converter;
    converter.setCodePage(codePage);
    const QString phrase = TrBox::translate(26, "Urządzenia uszkodzone");
    out() << "Project language " << polish.name() << ", panel code page " << converter.codePage() << ": \""
          << phrase << "\" is sent as " << converter.toPanel(phrase).toHex(' ') << '\n';

    const QSharedPointer<QTranslator> english =
        Environment::instance()->loadTranslator(QStringLiteral("en_US"));
    if (!english) {
        err() << "The en_US translation is missing\n";
        return ExitDesignError;
    }
    QCoreApplication::installTranslator(english.data());
    out() << "Panel phrase 26 in en_US: \"" << TrBox::translate(26, "Urządzenia uszkodzone") << "\"\n";
    QCoreApplication::removeTranslator(english.data());

    out() << "Software version 0x0215 as BCD text: " << CommonFunc::uintToBcdString(0x0215, false)
          << ", address 0xC0A80A01 as text: " << CommonFunc::ipToString(0xC0A80A01) << '\n';

    bool ok = false;
    const QMap<qint32, int> counts = factoryNameCounts(&ok);
    if (!ok) {
        err() << "The factory-names file " << Environment::instance()->getFactoryNamesFileName()
              << " is unreadable\n";
        return ExitDesignError;
    }
    namespace Parts = ComponentsData::Parts;
    out() << "Factory names: " << counts.value(Parts::Criterion) << " criteria, "
          << counts.value(Parts::OutputsGroup) << " output groups, " << counts.value(Parts::AlarmVariant)
          << " alarm variants\n";
    out() << "Translations: " << Environment::instance()->availableTranslations().join(QStringLiteral(", "))
          << '\n';
    return ExitOk;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fasdesign"));
    QCoreApplication::setApplicationVersion(QStringLiteral(COMPONENTS_VERSION));
    qSetMessagePattern(QStringLiteral("%{type}: %{message} (%{file}:%{line}, %{function})"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Builds, checks and reports on fire alarm system designs."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("command"),
        QStringLiteral(
            "new, info, tree, fingerprint, budget, convert, demo, check, layout, lines, dot or about"));
    const QCommandLineOption typeOption(QStringLiteral("type"),
                                        QStringLiteral("System type of a new project (symbol or text)."),
                                        QStringLiteral("symbol"));
    const QCommandLineOption formatOption(QStringLiteral("format"), QStringLiteral("json or binary."),
                                          QStringLiteral("format"));
    const QCommandLineOption saveOption(
        QStringLiteral("save"), QStringLiteral("Where demo saves its design."), QStringLiteral("file"));
    parser.addOptions({typeOption, formatOption, saveOption});
    if (!parser.parse(app.arguments())) {
        err() << parser.errorText() << '\n' << USAGE_LINE << COMMANDS;
        return ExitUsageOrFile;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // Qt's text has its own usage line; the commands follow it.
        out() << parser.helpText() << "\nCommands:\n" << COMMANDS;
        return ExitOk;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        out() << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << '\n';
        return ExitOk;
    }
    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    const int operands = args.size() - 1;
    Project::WorkDispatcher dispatcher;
    Hardware::SystemInterface::instance()->setWorkDispatcher(&dispatcher);
    TerminalProgress progress;
    Commands commands(out(), err(), progress);
    int result = -1;
    if (command == QLatin1String("about") && operands == 0) {
        result = about();
    } else if (command == QLatin1String("new") && operands == 1) {
        result = commands.createNew(args.at(1), parser.value(typeOption), parser.value(formatOption));
    } else if (command == QLatin1String("info") && operands == 1) {
        result = commands.info(args.at(1));
    } else if (command == QLatin1String("tree") && operands == 1) {
        result = commands.tree(args.at(1));
    } else if (command == QLatin1String("fingerprint") && operands == 1) {
        result = commands.fingerprint(args.at(1));
    } else if (command == QLatin1String("budget") && operands == 1) {
        result = commands.budget(args.at(1));
    } else if (command == QLatin1String("convert") && operands == 2) {
        result = commands.convert(args.at(1), args.at(2), parser.value(formatOption));
    } else if (command == QLatin1String("demo") && operands == 0) {
        result = commands.demo(parser.value(saveOption), parser.value(formatOption));
    } else if (command == QLatin1String("check") && operands <= 1) {
        result = commands.check(args.value(1));
    } else if (command == QLatin1String("layout") && operands <= 1) {
        result = commands.layout(args.value(1));
    } else if (command == QLatin1String("lines") && operands <= 1) {
        result = commands.lines(args.value(1));
    } else if (command == QLatin1String("dot") && operands <= 1) {
        result = commands.dot(args.value(1));
    }
    Hardware::SystemInterface::instance()->setWorkDispatcher(nullptr);
    out().flush();
    if (result < 0) {
        err() << USAGE_LINE << COMMANDS;
        return ExitUsageOrFile;
    }
    return result;
}
