#pragma once

#include <QJsonObject>
#include <QTime>

namespace ComponentsData {

// One period of a schedule: from a time of day to a later one (minutes).
class SchedulePeriod
{
public:
    static const char* const JSON_FROM; // "from"
    static const char* const JSON_TO;   // "to"

    SchedulePeriod() = default;
    // Seconds of from and to are dropped: periods are kept, written and compared in minutes.
    SchedulePeriod(const QTime& from, const QTime& to)
        : m_from(toMinute(from))
        , m_to(toMinute(to))
    {
    }

    const QTime& getFrom() const { return m_from; }
    const QTime& getTo() const { return m_to; }
    // Both times valid and from before to.
    bool isValid() const { return m_from.isValid() && m_to.isValid() && m_from < m_to; }

    // {"from": "HH:mm", "to": "HH:mm"}
    QJsonObject toJson() const;
    // False (period unchanged) when obj holds no valid period.
    bool fromJson(const QJsonObject& obj);

    friend bool operator==(const SchedulePeriod& a, const SchedulePeriod& b)
    {
        return a.m_from == b.m_from && a.m_to == b.m_to;
    }

private:
    static QTime toMinute(const QTime& time)
    {
        return time.isValid() ? QTime(time.hour(), time.minute()) : time;
    }

    QTime m_from;
    QTime m_to;
};

} // namespace ComponentsData
