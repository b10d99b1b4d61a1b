#pragma once

#include <QLoggingCategory>
#include <QString>

// The log category of the fasdesign host, "fasdesign": a host filters it with
// QLoggingCategory::setFilterRules.
Q_DECLARE_LOGGING_CATEGORY(lcHost)

// What the host shows of the log of the libraries and its own. The host prints its errors itself, in
// words; the log adds what the libraries noticed on the way.
class HostMessages
{
public:
    enum Verbosity
    {
        // Nothing of the log: only the errors the host prints.
        Quiet,
        // The host's warnings and the libraries' warnings and errors without their source, the first
        // MAX_SHOWN of them; the project layer's failures are left out, since each comes back to the host
        // as the status it prints.
        Normal,
        // Every warning and piece of information, with the file, line and function that logged it.
        Verbose,
    };

    // The number of library messages Normal shows before it only counts them.
    static constexpr int MAX_SHOWN = 10;

    // Installs the filter as Qt's message handler with verbosity; uninstalled by uninstall().
    static void install(Verbosity verbosity);
    static void uninstall();
    static Verbosity verbosity();
    // The library messages Normal left out (beyond MAX_SHOWN or below warnings are not counted).
    static int hiddenCount();
    // The line that tells how many messages were not shown, empty when none was hidden.
    static QString hiddenSummary();
    // Whether a message of category at type would be shown under verbosity (the filter itself, for tests).
    static bool shows(Verbosity verbosity, const char* category, QtMsgType type);
};
