/*
 * Builds progress events for a progress bar in three ways: a mode alone, a percentage with custom
 * text, or a percentage with a mode whose standard text is looked up and translated.
 */
#include "systemprogressevent.h"

#include <QCoreApplication>

#include <algorithm>

namespace Hardware {

// Sets only the bar and the mode; no percentage or text is given.
SystemProgressEvent::SystemProgressEvent(int progressBarId, ProgressMode mode,
                                         const AbstractComponent* component)
    : ComponentEvent(SYSTEM_PROGRESS, component)
    , m_progressBarId(progressBarId)
    , m_mode(mode)
{
}

// Percentages above MAX_PERCENT are clamped to it, and the mode is fixed to custom text so the
// given text is kept.
SystemProgressEvent::SystemProgressEvent(int progressBarId, unsigned percent, const QString& text,
                                         const AbstractComponent* component)
    : ComponentEvent(SYSTEM_PROGRESS, component)
    , m_progressBarId(progressBarId)
    , m_percent(std::min(percent, MAX_PERCENT))
    , m_mode(ProgressModeCustomText)
    , m_text(text)
{
}

SystemProgressEvent::SystemProgressEvent(int progressBarId, unsigned percent, ProgressMode mode,
                                         const AbstractComponent* component)
    : ComponentEvent(SYSTEM_PROGRESS, component)
    , m_progressBarId(progressBarId)
    , m_percent(std::min(percent, MAX_PERCENT))
    , m_mode(mode)
{
    // Needs m_mode set first, which the initializer list has done.
    setStandardProgressText();
}

void SystemProgressEvent::setStandardProgressText()
{
    const char* text = nullptr;
    switch (m_mode) {
    case ProgressModeSavingProject:
        // QT_TRANSLATE_NOOP only marks the literal for extraction; the translation happens below,
        // in the same context.
        text = QT_TRANSLATE_NOOP("Hardware::SystemProgressEvent", "Saving Project ...");
        break;
    case ProgressModeLoadingProject:
        text = QT_TRANSLATE_NOOP("Hardware::SystemProgressEvent", "Loading Project ...");
        break;
    case ProgressModeSavingConfiguration:
        text = QT_TRANSLATE_NOOP("Hardware::SystemProgressEvent", "Saving Configuration ...");
        break;
    case ProgressModeComparingProjects:
        text = QT_TRANSLATE_NOOP("Hardware::SystemProgressEvent", "Project compare in progress ...");
        break;
    case ProgressModeAutosaving:
        text = QT_TRANSLATE_NOOP("Hardware::SystemProgressEvent", "Autosaving project ...");
        break;
    // Other modes keep whatever m_text already holds.
    default:
        break;
    }
    if (text) {
        m_text = QCoreApplication::translate("Hardware::SystemProgressEvent", text);
    }
}

} // namespace Hardware
