#pragma once

#include <QJsonObject>
#include <QMap>
#include <QMetaEnum>
#include <QObject>
#include <QString>

namespace Hardware {

// The panel's system timers: the delays of its alarm organisation. Held by the system configuration.
class SystemTimers : public QObject
{
    Q_OBJECT

public:
    enum Timer
    {
        T1 = 0,
        T2 = 1,
        T3 = 2,
        T4 = 3,
        T5 = 4,
    };
    Q_ENUM(Timer)

    enum TimerStatus
    {
        Inactive = 0,
        Active = 1,
        Void = 2,
    };
    Q_ENUM(TimerStatus)

    struct TimerData
    {
        unsigned short time = 0;
        TimerStatus status = Void;
    };

    static const char* const JSON_TIMERS;       // "timers"
    static const char* const JSON_TIMER_NAME;   // "name"
    static const char* const JSON_TIMER_TIME;   // "time"
    static const char* const JSON_TIMER_STATUS; // "status"
    static const char* const ENUM_TIMER;        // "Timer"
    static const char* const ENUM_TIMER_STATUS; // "TimerStatus"
    static const char* const T1_DESCRIPTION;
    static const char* const T2_DESCRIPTION;
    static const char* const T3_DESCRIPTION;
    static const char* const T4_DESCRIPTION;

    // All five timers, time 0, status Void.
    explicit SystemTimers(QObject* parent = nullptr);

    // The record of a timer; a timer missing from the map reads as time 0, status Void.
    TimerData getTimer(Timer timer) const;
    const QMap<Timer, TimerData>& getAll() const { return m_timers; }

    // Change a timer that is in the map; a missing timer stays missing.
    void setTimer(Timer timer, unsigned short time, TimerStatus status);
    void setTime(Timer timer, unsigned short time);
    void setStatus(Timer timer, TimerStatus status);

    // "T1" .. "T5".
    static QString getName(Timer timer);
    // The meta-enum ENUM_TIMER or ENUM_TIMER_STATUS of this class; an invalid one for another name.
    static QMetaEnum getMetaEnum(const QString& name);

    // Writes "timers": one object per timer in ascending order with "name", "time" and "status" (texts
    // of the enum keys).
    void toJson(QJsonObject& obj) const;
    // Reads "timers" when present. Each element updates one timer, starting from the timers as they are:
    // an element whose name or status is not a key of its enum is skipped with a warning (it would
    // otherwise remove a timer for good), and a time outside 0..65535 is clamped, not wrapped.
    void fromJson(const QJsonObject& obj);

private:
    QMap<Timer, TimerData> m_timers;
};

} // namespace Hardware
