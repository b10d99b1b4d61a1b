#pragma once

#include <progresslistener.h>

#include <QScopedPointer>

// A progress bar on stderr for long loads and saves, shown only when stderr is a terminal. Registered
// as the main listener of the library's events while it lives.
class TerminalProgress
{
public:
    TerminalProgress();
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // Starts the bar of a new operation.
    void start();
    // Ends the line of a bar that was drawn.
    void finish();

private:
    void draw(unsigned percent);

    QScopedPointer<Project::ProgressListener> m_listener;
    bool m_enabled;
    bool m_drawn = false;
};
