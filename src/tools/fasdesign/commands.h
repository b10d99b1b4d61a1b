#pragma once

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

// The commands of fasdesign. Each returns the exit code: 0 success, 1 a design error, 2 a usage or file
// error. Results go to out, messages to err.
class Commands
{
public:
    enum ExitCode
    {
        ExitOk = 0,
        ExitDesignError = 1,
        ExitUsageOrFile = 2,
    };

    Commands(QTextStream& out, QTextStream& err, TerminalProgress& progress);

    // new FILE [--type SYMBOL] [--format json|binary]
    int createNew(const QString& path, const QString& type, const QString& format);
    int info(const QString& path);
    int tree(const QString& path);
    int fingerprint(const QString& path);
    // The current budget per node and detection line; ExitDesignError when a node has no power supply, one
    // is overloaded or a line draws more than its maximum line current.
    int budget(const QString& path);
    // convert IN OUT [--format json|binary]; without a format the other one than IN's.
    int convert(const QString& input, const QString& output, const QString& format);
    // demo [--save FILE] [--format json|binary]
    int demo(const QString& savePath, const QString& format);
    // check [FILE]: the nodes' ring or line and every node's wiring, each fault with the path of its
    // component; ExitDesignError when anything fails. Without a file the demo design is checked.
    int check(const QString& path);
    // layout [FILE]: each node's cabinet grid with the contents of its cabinets, and its cables. Without a
    // file the demo design is shown.
    int layout(const QString& path);
    // lines [FILE]: each detection line with its elements in position order. Without a file the demo
    // design is shown.
    int lines(const QString& path);
    // dot [FILE]: the topology of every detection line as a Graphviz graph. Without a file the demo
    // design is drawn.
    int dot(const QString& path);

private:
    // Loads path; prints the reason and returns null on failure.
    QSharedPointer<Hardware::AbstractComponent> load(const QString& path);
    // The design of path, or the demo design when path is empty.
    QSharedPointer<Hardware::AbstractComponent> loadOrDemo(const QString& path);
    int save(Hardware::FireAlarmSystem& system, const QString& path, Project::ProjectDocument::Format format);
    // The format named by text (empty: fallback); false for an unknown name.
    bool parseFormat(const QString& text, Project::ProjectDocument::Format fallback,
                     Project::ProjectDocument::Format* format);
    // Prints the summary of system; ExitDesignError when its nodes do not form its bus.
    int printSummary(const Hardware::FireAlarmSystem& system);
    static void countParts(const Hardware::AbstractComponent& component,
                           QMap<Hardware::AbstractComponent::Part, int>* counts);
    static void printTree(QTextStream& out, const Hardware::AbstractComponent& component, int depth);

    QTextStream& m_out;
    QTextStream& m_err;
    TerminalProgress& m_progress;
};
