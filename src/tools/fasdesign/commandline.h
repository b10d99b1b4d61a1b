#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QCommandLineParser;
class QTextStream;

// What one command was given: its operands in order and the options it takes.
class Invocation
{
public:
    Invocation(const QStringList& operands, const QCommandLineParser& parser);

    const QStringList& operands() const { return m_operands; }
    // The operand at index, empty when it was not given.
    QString operand(int index) const { return m_operands.value(index); }
    bool isSet(const QString& option) const;
    QString value(const QString& option) const;

private:
    QStringList m_operands;
    const QCommandLineParser& m_parser;
};

// One command of the host: what it is for, what it takes, how it runs.
struct Command
{
    // An operand of the command: its name in the usage line and what it is.
    struct Operand
    {
        QString name;
        QString description;
        bool optional = false;
        // The last operand only: it may be given more than once (at least once unless optional).
        bool repeated = false;
    };

    QString name;
    // One line: what the command does.
    QString purpose;
    QList<Operand> operands;
    QList<QCommandLineOption> options;
    // More text for --help: the rules it applies, the forms it accepts.
    QString details;
    // What the exit codes 0 and 1 mean for this command (2 is always a usage or file error).
    QString exitCodes;
    QStringList examples;
    std::function<int(const Invocation&)> run;
    // Options whose value may be left out ("--node" alone); their value is empty then.
    QStringList optionalValues = {};
};

// Reads the command line of the host, tells the user precisely what is wrong with it, and runs the command.
class CommandLine
{
public:
    enum ExitCode
    {
        ExitOk = 0,
        ExitDesignError = 1,
        ExitUsageOrFile = 2,
    };

    CommandLine(QString program, QString version, QList<Command> commands, QTextStream& out,
                QTextStream& err);

    // Runs the command arguments name (arguments without the program name); the exit code.
    int run(const QStringList& arguments);

    // The general help: what the program does, its commands with their purpose, the exit codes.
    QString generalHelp() const;
    // The help of one command: usage, purpose, operands, options, details, exit codes, examples.
    QString commandHelp(const Command& command) const;
    const Command* find(const QString& name) const;
    // Rows of two columns as help shows them: indented, the second aligned and wrapped.
    static QString formatTable(const QList<QPair<QString, QString>>& rows);

private:
    int usageError(const QString& message, const Command* command) const;
    QString usageLine(const Command& command) const;
    // The command a mistyped name most likely meant, empty when none is close.
    QString nearest(const QString& name) const;

    QString m_program;
    QString m_version;
    QList<Command> m_commands;
    QTextStream& m_out;
    QTextStream& m_err;
};
