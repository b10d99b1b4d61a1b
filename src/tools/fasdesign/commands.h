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

    // What add is asked to add.
    struct AddRequest
    {
        enum What
        {
            Node,
            Module,
            Element,
            Zone,
            Battery,
            Supply,
        };
        What what = Node;
        // The catalogue text of a module or an element.
        QString type;
        int node = 0;
        QString line;
        // --after or --branch-of (one of them at most), and --address.
        int after = 0;
        int branchOf = 0;
        int address = 0;
        // The element's zone, or the number of the zone to add.
        int zone = 0;
        QString name;
    };

    // add FILE ...: one component or zone into the design of path, written to output (path itself when
    // output has no path).
    int add(const QString& path, const AddRequest& request, const Output& output);
    // remove FILE REF
    int remove(const QString& path, const QString& reference, const Output& output);
    // set FILE REF KEY=VALUE...
    int set(const QString& path, const QString& reference, const QStringList& settings, const Output& output);
    // devices FILE [--format table|csv]: the device schedule of a design, the columns import reads.
    int devices(const QString& path, const QString& format);
    // import SCHEDULE --out FILE [--type TYPE] [--keep-going]
    int importSchedule(const QString& schedule, const QString& type, bool keepGoing, const Output& output);

    // The format a command writes to output: --format, else the extension (".json" JSON, else binary).
    // Refuses a contradiction, an output that is one of the inputs, and an existing output without force.
    bool resolveOutput(const Output& output, Project::ProjectDocument::Format* format);

private:
    // A system type given as its number or as its catalogue text ("SYS-9900", case aside); the default
    // type when empty.
    static bool parseSystemSymbol(const QString& text, Hardware::AbstractComponent::Symbol* symbol);
    // The texts of the system types, for a message that lists them.
    static QString systemTypeTexts();
    // The request of add from its options; false (with the message printed) for a combination add does not
    // take.
    bool addRequest(const Invocation& call, AddRequest* request);
    // Loads path for a change written to output; null (told why) when output is refused or path cannot be
    // loaded.
    QSharedPointer<Hardware::AbstractComponent> loadForEdit(const QString& path, const Output& output);
    // Writes an edited design: to output's path when it has one (under the rules of resolveOutput), else
    // back into path in its own format.
    int saveEdited(Hardware::FireAlarmSystem& system, const QString& path, const Output& output);
    // Loads path; prints the reason and returns null on failure.
    QSharedPointer<Hardware::AbstractComponent> load(const QString& path);
    // The design of path, or the demo design when path is empty.
    QSharedPointer<Hardware::AbstractComponent> loadOrDemo(const QString& path);
    int save(Hardware::FireAlarmSystem& system, const QString& path, Project::ProjectDocument::Format format);
    // Prints the summary of system; the number of faults check finds in it.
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
