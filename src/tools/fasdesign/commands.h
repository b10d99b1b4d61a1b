#pragma once

#include "commandline.h"

#include <components/tree/abstractcomponent.h>
#include <projectdocument.h>

#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class QTextStream;
class TerminalProgress;

namespace Hardware {
class FireAlarmSystem;
} // namespace Hardware

// The commands of fasdesign. Each returns the exit code: 0 success, 1 a design error or a change the
// design refused, 2 a usage or file error. Results go to out, messages to err; confirmations ("Saved ...")
// are left out when quiet.
class Commands
{
public:
    enum ExitCode
    {
        ExitOk = CommandLine::ExitOk,
        ExitDesignError = CommandLine::ExitDesignError,
        ExitUsageOrFile = CommandLine::ExitUsageOrFile,
    };

    // Where a command writes and in which format.
    struct Output
    {
        QString path;
        // The format named by --format, empty: the one of the path's extension.
        QString format;
        // Whether an existing file may be replaced.
        bool force = false;
        // Files the command reads; never overwritten.
        QStringList inputs;
    };

    Commands(QTextStream& out, QTextStream& err, TerminalProgress& progress);

    // Every command with its help and its binding to the methods below.
    QList<Command> commandList();

    int about();
    // new FILE [--type TYPE]: an empty, set-up system.
    int createNew(const QString& type, const Output& output);
    int info(const QString& path);
    int tree(const QString& path);
    int fingerprint(const QString& path);
    // The current budget per node and detection line; ExitDesignError when a node has no power supply, one
    // is overloaded or a line draws more than its maximum line current.
    int budget(const QString& path);
    int convert(const QString& input, const Output& output);
    // demo [--save FILE]: the demo design, saved when output has a path.
    int demo(const Output& output);
    // check [FILE]: ExitDesignError when anything fails. Without a file the demo design is checked.
    int check(const QString& path);
    int layout(const QString& path);
    int lines(const QString& path);
    int dot(const QString& path);
    // types [--part PART]: the catalogue's types of one Part or of all.
    int types(const QString& part);

    // The format a command writes to output: --format, else the extension (".json" JSON, else binary).
    // Refuses a contradiction, an output that is one of the inputs, and an existing output without force.
    bool resolveOutput(const Output& output, Project::ProjectDocument::Format* format);

private:
    // Loads path; prints the reason and returns null on failure.
    QSharedPointer<Hardware::AbstractComponent> load(const QString& path);
    // The design of path, or the demo design when path is empty.
    QSharedPointer<Hardware::AbstractComponent> loadOrDemo(const QString& path);
    int save(Hardware::FireAlarmSystem& system, const QString& path, Project::ProjectDocument::Format format);
    // Prints the summary of system; ExitDesignError when its nodes do not form its bus.
    int printSummary(const Hardware::FireAlarmSystem& system);
    // A confirmation for the user, left out when quiet.
    QTextStream& note();
    static void countParts(const Hardware::AbstractComponent& component,
                           QMap<Hardware::AbstractComponent::Part, int>* counts);
    static void printTree(QTextStream& out, const Hardware::AbstractComponent& component, int depth);

    QTextStream& m_out;
    QTextStream& m_err;
    TerminalProgress& m_progress;
    QString m_discarded;
    QTextStream m_nowhere{&m_discarded};
};
