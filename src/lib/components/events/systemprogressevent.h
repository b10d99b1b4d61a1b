#pragma once

#include "componentevent.h"
#include <components/records/progressmode.h>

#include <QString>

namespace Hardware {

// Progress of a long operation (saving, loading, comparing) for one of the host's progress bars.
class SystemProgressEvent : public ComponentEvent
{
public:
    static constexpr unsigned MAX_PERCENT = 100;

    SystemProgressEvent(int progressBarId, ProgressMode mode, const AbstractComponent* component);
    // Mode ProgressModeCustomText with the given text.
    SystemProgressEvent(int progressBarId, unsigned percent, const QString& text,
                        const AbstractComponent* component);
    // The standard text of mode.
    SystemProgressEvent(int progressBarId, unsigned percent, ProgressMode mode,
                        const AbstractComponent* component);

    int progressBarId() const { return m_progressBarId; }
    unsigned getPercentOfProgressValue() const { return m_percent; }
    ProgressMode getProgresMode() const { return m_mode; }
    const QString& getProgressText() const { return m_text; }
    const QString& getProgressTextStyle() const { return m_textStyle; }
    void setProgressTextStyle(const QString& style) { m_textStyle = style; }
    // The text of the mode (translated in the context "Hardware::SystemProgressEvent"); modes without a
    // text leave it unchanged.
    void setStandardProgressText();

private:
    int m_progressBarId;
    unsigned m_percent = 0;
    ProgressMode m_mode;
    QString m_text;
    QString m_textStyle;
};

} // namespace Hardware
