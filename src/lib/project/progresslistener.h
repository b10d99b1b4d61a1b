#pragma once

#include <QObject>

#include <functional>

namespace Project {

// Receives the library's progress events of long operations (saving and loading projects) and hands
// each new percentage to a callback. Percentages only grow; a repeated or smaller one is ignored.
class ProgressListener : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void(unsigned percent)>;

    explicit ProgressListener(Callback callback, QObject* parent = nullptr);

    unsigned lastPercent() const { return m_lastPercent; }
    // Starts a new operation: the next percentage is reported whatever its value.
    void reset() { m_lastPercent = 0; }

    bool event(QEvent* event) override;

private:
    Callback m_callback;
    unsigned m_lastPercent = 0;
};

} // namespace Project
