/*
 * A panel schedule with a number fixed at construction and a type that setType() can change later,
 * plus a description, active and editable flags, weekdays and day periods. The getters return
 * references to the stored values, and each setter replaces a whole value. A new schedule is
 * inactive and editable, and has an empty description, no days and no periods.
 */
#pragma once

#include "scheduledaysenum.h"
#include "scheduleperiod.h"

#include <QString>
#include <QVector>

// A schedule of the panel: days of the week and periods of the day.
class QtHalmarHarmonogram
{
public:
    QtHalmarHarmonogram(int id, int type)
        : m_id(id)
        , m_type(type)
    {
    }

    int getId() const { return m_id; }
    const QString& getDescription() const { return m_description; }
    bool getActive() const { return m_active; }
    bool getEditable() const { return m_editable; }
    const QVector<ComponentsData::ScheduleDaysEnum::DaysId>& getDays() const { return m_days; }
    const QVector<ComponentsData::SchedulePeriod>& getPeriods() const { return m_periods; }
    int getType() const { return m_type; }

    void setDescription(const QString& text) { m_description = text; }
    void setActive(bool active) { m_active = active; }
    void setEditable(bool editable) { m_editable = editable; }
    void setDays(const QVector<ComponentsData::ScheduleDaysEnum::DaysId>& days) { m_days = days; }
    void setPeriods(const QVector<ComponentsData::SchedulePeriod>& periods) { m_periods = periods; }
    void setType(int type) { m_type = type; }

private:
    // The number given to the constructor; no setter changes it.
    int m_id;
    int m_type;
    QString m_description;
    bool m_active = false;
    bool m_editable = true;
    QVector<ComponentsData::ScheduleDaysEnum::DaysId> m_days;
    QVector<ComponentsData::SchedulePeriod> m_periods;
};
