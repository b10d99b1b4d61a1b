/*
 * Routes Qt log messages to stderr through a filter whose verbosity, counters and saved previous
 * handler live in file-scope state that install() sets up and uninstall() undoes. handler() aborts
 * on a fatal message, asks shows() whether a message passes, caps library messages under Normal at
 * MAX_SHOWN and counts the rest, then prints one line with the type, the text and, under Verbose,
 * the source location. hiddenCount() and hiddenSummary() report the counter after the run.
 */
#include "hostlogging.h"

#include <QByteArray>

#include <cstdio>
#include <cstring>

Q_LOGGING_CATEGORY(lcHost, "fasdesign")

namespace {

HostMessages::Verbosity s_verbosity = HostMessages::Normal;
int s_shown = 0;
int s_hidden = 0;
bool s_installed = false;
QtMessageHandler s_previous = nullptr;

// The library categories are named "components.<layer>"; the project layer answers every failure with
// the status the host prints.
bool isLibrary(const char* category)
{
    return category && std::strncmp(category, "components.", 10) == 0;
}

// QtInfoMsg sorts after the errors in QtMsgType; this is the order of weight.
bool isWarningOrWorse(QtMsgType type)
{
    return type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
}

bool isProjectLayer(const char* category)
{
    return category && std::strcmp(category, "components.project") == 0;
}

const char* typeName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "error";
    case QtFatalMsg:
        return "fatal";
    }
    return "message";
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A fatal message is printed and aborts before any filtering, so even Quiet shows it.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "fatal: %s\n", message.toLocal8Bit().constData());
        std::fflush(stderr);
        std::abort();
    }
    if (!HostMessages::shows(s_verbosity, context.category, type)) {
        if (s_verbosity == HostMessages::Normal && isLibrary(context.category) &&
            !isProjectLayer(context.category) && isWarningOrWorse(type)) {
            ++s_hidden;
        }
        return;
    }
    // Under Normal only the first MAX_SHOWN library messages print: with 10, the 11th and later
    // ones only raise s_hidden.
    if (s_verbosity == HostMessages::Normal && isLibrary(context.category)) {
        if (s_shown >= HostMessages::MAX_SHOWN) {
            ++s_hidden;
            return;
        }
        ++s_shown;
    }
    // QtCriticalMsg prints as "error", so a critical message becomes "error: text".
    QByteArray line = QByteArray(typeName(type)) + ": " + message.toLocal8Bit();
    // Verbose appends the source, e.g. "warning: text (a.cpp:12, f)", and the function part is
    // left out when the context has none.
    if (s_verbosity == HostMessages::Verbose && context.file) {
        line += " (" + QByteArray(context.file) + ':' + QByteArray::number(context.line);
        if (context.function) {
            line += ", " + QByteArray(context.function);
        }
        line += ')';
    }
    line += '\n';
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
}

} // namespace

bool HostMessages::shows(Verbosity verbosity, const char* category, QtMsgType type)
{
    // Quiet rejects all; Normal passes warnings and worse, except from the project layer; Verbose
    // passes all but debug.
    switch (verbosity) {
    case Quiet:
        return false;
    case Normal:
        if (isLibrary(category)) {
            return isWarningOrWorse(type) && !isProjectLayer(category);
        }
        return isWarningOrWorse(type);
    case Verbose:
        return type != QtDebugMsg;
    }
    // Reached only for a value outside the three enumerators; such a value shows everything.
    return true;
}

void HostMessages::install(Verbosity verbosity)
{
    // Each call resets the counters, so a second install starts a fresh count.
    s_verbosity = verbosity;
    s_shown = 0;
    s_hidden = 0;
    // The handler is installed once, so s_previous keeps the handler from before the first install
    // and uninstall() cannot restore this handler onto itself.
    if (!s_installed) {
        s_previous = qInstallMessageHandler(handler);
        s_installed = true;
    }
}

// Verbosity and counters stay as they were, so hiddenCount() still answers after this call.
void HostMessages::uninstall()
{
    if (s_installed) {
        qInstallMessageHandler(s_previous);
        s_installed = false;
    }
}

HostMessages::Verbosity HostMessages::verbosity()
{
    return s_verbosity;
}

int HostMessages::hiddenCount()
{
    return s_hidden;
}

QString HostMessages::hiddenSummary()
{
    if (s_hidden == 0) {
        return {};
    }
    // The noun follows the count, e.g. 1 gives "1 more library message not shown" and 3 gives "3
    // more library messages not shown".
    return QStringLiteral("%1 more library %2 not shown; --verbose shows them")
        .arg(s_hidden)
        .arg(s_hidden == 1 ? QStringLiteral("message") : QStringLiteral("messages"));
}
