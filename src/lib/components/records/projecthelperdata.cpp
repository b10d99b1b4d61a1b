/*
 * Tracks one operation's counter against its total. Each counter change posts a
 * SystemProgressEvent through SystemInterface, but only when the whole percentage rises above the
 * last one posted.
 */
#include "projecthelperdata.h"

#include <components/events/systeminterface.h>
#include <components/events/systemprogressevent.h>

#include <algorithm>
#include <limits>

namespace Hardware {

ProjectHelper::Data::Data(int progressBarId, ProgressMode mode, quint64 total, quint64 counter)
    : m_progressBarId(progressBarId)
    , m_mode(mode)
    , m_counter(std::min(counter, total))
    , m_total(total)
{
}

unsigned ProjectHelper::Data::percentage() const
{
    if (m_total == 0 || m_counter >= m_total) {
        return SystemProgressEvent::MAX_PERCENT;
    }
    // Below max/100 the product cannot overflow: counter 50 with total 200 gives 5000 / 200 = 25.
    // Larger counters divide the total first, losing a little precision.
    if (m_counter <= std::numeric_limits<quint64>::max() / 100) {
        return static_cast<unsigned>(m_counter * 100 / m_total);
    }
    // m_total > m_counter is large here, so m_total / 100 is not 0.
    return static_cast<unsigned>(m_counter / (m_total / 100));
}

void ProjectHelper::Data::increaseProgressCounterAndPostEvent(quint64 n)
{
    if (m_counter < m_total) {
        // Comparing n with the room left keeps m_counter + n from wrapping: counter 90, total 100,
        // n 20 gives 100.
        m_counter = n > m_total - m_counter ? m_total : m_counter + n;
    }
    postProgressEvent(percentage());
}

void ProjectHelper::Data::setProgressCounterAndPostEvent(quint64 n)
{
    m_counter = std::min(n, m_total);
    postProgressEvent(percentage());
}

void ProjectHelper::Data::postProgressEvent(unsigned percent)
{
    percent = std::min(percent, SystemProgressEvent::MAX_PERCENT);
    // Equal or lower percentages are dropped, so repeated calls post each percent at most once, up
    // to MAX_PERCENT.
    if (percent <= m_lastPercent) {
        return;
    }
    m_lastPercent = percent;
    SystemInterface::instance()->postEvent(
        new SystemProgressEvent(m_progressBarId, percent, m_mode, nullptr));
}

} // namespace Hardware
