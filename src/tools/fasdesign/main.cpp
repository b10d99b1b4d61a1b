// fasdesign: the command-line host of the components library.

#include "commands.h"
#include "terminalprogress.h"

#include <components/events/systeminterface.h>
#include <workdispatcher.h>

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fasdesign"));
    QCoreApplication::setApplicationVersion(QStringLiteral(COMPONENTS_VERSION));

    QTextStream out(stdout);
    QTextStream err(stderr);
    Project::WorkDispatcher dispatcher;
    // The dispatcher is registered before any command runs and cleared below before it is
    // destroyed at the end of main.
    Hardware::SystemInterface::instance()->setWorkDispatcher(&dispatcher);
    // Stays the exit code only if run() is never reached.
    int result = CommandLine::ExitUsageOrFile;
    {
        TerminalProgress progress;
        Commands commands(out, err, progress);
        CommandLine commandLine(QStringLiteral("fasdesign"), QCoreApplication::applicationVersion(),
                                commands.commandList(), out, err);
        QStringList arguments = QCoreApplication::arguments();
        // Drops the program name so run() sees only the user's arguments.
        arguments.removeFirst();
        result = commandLine.run(arguments);
    }
    Hardware::SystemInterface::instance()->setWorkDispatcher(nullptr);
    out.flush();
    err.flush();
    return result;
}
