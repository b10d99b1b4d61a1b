/*
 * Keeps the time and status of each system timer and writes them into the project JSON as an array
 * under "timers", one object per timer holding the Timer enum key as its name, the time, and the
 * TimerStatus enum key. Reading matches entries back by those key names. The constructor enters T1
 * to T5 with default data, and the setters change only timers already entered. Nothing here adds a
 * timer once the object exists, except reading an entry whose name is a valid Timer key.
 */
#include "systemtimers.h"

#include <components/tree/modellogging.h>

#include <QJsonArray>
#include <QtDebug>

#include <algorithm>

namespace Hardware {

const char* const SystemTimers::JSON_TIMERS = "timers";
const char* const SystemTimers::JSON_TIMER_NAME = "name";
const char* const SystemTimers::JSON_TIMER_TIME = "time";
const char* const SystemTimers::JSON_TIMER_STATUS = "status";
const char* const SystemTimers::ENUM_TIMER = "Timer";
const char* const SystemTimers::ENUM_TIMER_STATUS = "TimerStatus";
const char* const SystemTimers::T1_DESCRIPTION = "Czas oczekiwania na potwierdzenie alarmu I stopnia";
const char* const SystemTimers::T2_DESCRIPTION =
    "Czas na rozpoznanie sytuacji po potwierdzeniu alarmu I stopnia, który jest równocześnie czasem "
    "opóźnienia wysterowania wyjść do URZĄDZEŃ TRANSMISJI ALARMU";
const char* const SystemTimers::T3_DESCRIPTION = "Czas opóźnienia wysterowania wyjść do URZĄDZEŃ ALARMOWYCH";
const char* const SystemTimers::T4_DESCRIPTION =
    "Czas opóźnienia wysterowania wyjść do PRZECIWPOŻAROWYCH URZĄDZEŃ ZABEZPIECZAJĄCYCH";

SystemTimers::SystemTimers(QObject* parent)
    : QObject(parent)
{
    // Entering every timer up front is what lets the setters below succeed for T1 to T5.
    for (const Timer t : {T1, T2, T3, T4, T5}) {
        m_timers.insert(t, TimerData{});
    }
}

SystemTimers::TimerData SystemTimers::getTimer(Timer timer) const
{
    // A timer that was never entered reads as default TimerData.
    return m_timers.value(timer, TimerData{});
}

void SystemTimers::setTimer(Timer timer, unsigned short time, TimerStatus status)
{
    const auto it = m_timers.find(timer);
    // A timer that was never entered is left out, not added.
    if (it != m_timers.end()) {
        it->time = time;
        it->status = status;
    }
}

void SystemTimers::setTime(Timer timer, unsigned short time)
{
    const auto it = m_timers.find(timer);
    if (it != m_timers.end()) {
        it->time = time;
    }
}

void SystemTimers::setStatus(Timer timer, TimerStatus status)
{
    const auto it = m_timers.find(timer);
    if (it != m_timers.end()) {
        it->status = status;
    }
}

QString SystemTimers::getName(Timer timer)
{
    // A value with no Timer key gives an empty name, since valueToKey returns null.
    return QString::fromLatin1(QMetaEnum::fromType<Timer>().valueToKey(timer));
}

QMetaEnum SystemTimers::getMetaEnum(const QString& name)
{
    const int index = staticMetaObject.indexOfEnumerator(name.toLatin1().constData());
    // An unknown enumerator name gives an invalid QMetaEnum rather than failing.
    return index < 0 ? QMetaEnum() : staticMetaObject.enumerator(index);
}

void SystemTimers::toJson(QJsonObject& obj) const
{
    const QMetaEnum statuses = QMetaEnum::fromType<TimerStatus>();
    QJsonArray timers;
    for (auto it = m_timers.cbegin(); it != m_timers.cend(); ++it) {
        timers.append(QJsonObject{
            {QLatin1String(JSON_TIMER_NAME), getName(it.key())},
            {QLatin1String(JSON_TIMER_TIME), static_cast<int>(it->time)},
            {QLatin1String(JSON_TIMER_STATUS), QString::fromLatin1(statuses.valueToKey(it->status))}});
    }
    obj.insert(QLatin1String(JSON_TIMERS), timers);
}

void SystemTimers::fromJson(const QJsonObject& obj)
{
    const QJsonValue value = obj.value(QLatin1String(JSON_TIMERS));
    // With no "timers" member, every timer keeps its current data. With the member present, only
    // the listed timers are overwritten.
    if (value.isUndefined()) {
        return;
    }
    const QMetaEnum names = QMetaEnum::fromType<Timer>();
    const QMetaEnum statuses = QMetaEnum::fromType<TimerStatus>();
    for (const QJsonValue& element : value.toArray()) {
        const QJsonObject timer = element.toObject();
        const QString name = timer.value(QLatin1String(JSON_TIMER_NAME)).toString();
        const QString statusName = timer.value(QLatin1String(JSON_TIMER_STATUS)).toString();
        bool nameOk = false;
        bool statusOk = false;
        const int key = names.keyToValue(name.toLatin1().constData(), &nameOk);
        const int status = statuses.keyToValue(statusName.toLatin1().constData(), &statusOk);
        // Both keys must resolve. An entry with a misspelled name or status is dropped, and that
        // timer keeps its previous data.
        if (!nameOk || !statusOk) {
            qCWarning(lcModel) << "Skipping timer with unknown name or status:" << name << statusName;
            continue;
        }
        // A missing or non-numeric time reads as 0. The clamp keeps the cast in range: 70000
        // becomes 65535 and -5 becomes 0. The cast then truncates, so 12.7 is stored as 12.
        const double time =
            std::clamp(timer.value(QLatin1String(JSON_TIMER_TIME)).toDouble(0.0), 0.0, 65535.0);
        m_timers.insert(static_cast<Timer>(key),
                        TimerData{static_cast<unsigned short>(time), static_cast<TimerStatus>(status)});
    }
}

} // namespace Hardware
