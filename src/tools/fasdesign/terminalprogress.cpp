/*
 * Draws a 40-character bar on stderr from the percentages that a ProgressListener passes to draw.
 * The constructor registers that listener as the main listening object of the SystemInterface
 * singleton, and the destructor clears it. start and finish first deliver events already posted to
 * the listener, so late updates are drawn before the line is closed. Drawing is skipped when
 * stderr is not a terminal.
 */
#include "terminalprogress.h"

#include <components/events/systeminterface.h>

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr unsigned BAR_WIDTH = 40;

} // namespace

TerminalProgress::TerminalProgress()
    : m_listener(new Project::ProgressListener([this](unsigned percent) { draw(percent); }))
    , m_enabled(isatty(fileno(stderr)) != 0)
{
    Hardware::SystemInterface::instance()->setMainListeningObject(m_listener.data());
}

TerminalProgress::~TerminalProgress()
{
    finish();
    Hardware::SystemInterface::instance()->setMainListeningObject(nullptr);
}

void TerminalProgress::start()
{
    QCoreApplication::sendPostedEvents(m_listener.data());
    finish();
    m_listener->reset();
}

void TerminalProgress::finish()
{
    QCoreApplication::sendPostedEvents(m_listener.data());
    if (m_drawn) {
        std::fputc('\n', stderr);
        m_drawn = false;
    }
}

void TerminalProgress::draw(unsigned percent)
{
    if (!m_enabled) {
        return;
    }
    // Integer scaling: 50 percent gives 50 * 40 / 100 = 20 '#' characters, and the leading "\r"
    // redraws over the same line.
    const unsigned filled = percent * BAR_WIDTH / 100;
    char bar[BAR_WIDTH + 1];
    for (unsigned i = 0; i < BAR_WIDTH; ++i) {
        bar[i] = i < filled ? '#' : '.';
    }
    bar[BAR_WIDTH] = '\0';
    std::fprintf(stderr, "\r[%s] %3u%%", bar, percent);
    std::fflush(stderr);
    m_drawn = true;
}
