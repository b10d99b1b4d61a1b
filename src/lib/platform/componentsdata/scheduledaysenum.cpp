#include "scheduledaysenum.h"

namespace ComponentsData {

QString ScheduleDaysEnum::toText(DaysId day)
{
    const QString name = s_DaysIdIdNames.value(day);
    return name.isEmpty() ? QStringLiteral("=%1").arg(day) : name;
}

ScheduleDaysEnum::DaysId ScheduleDaysEnum::fromText(const QString& text, bool* ok)
{
    bool known = false;
    DaysId day = -1;
    if (text.startsWith(QLatin1Char('='))) {
        // Only the form toText writes: no blanks, no sign other than a minus.
        const QString number = text.mid(1);
        day = number.toInt(&known);
        known = known && QString::number(day) == number;
    } else {
        day = s_DaysIdIdNames.key(text, -1);
        known = day != -1;
    }
    if (ok) {
        *ok = known;
    }
    return known ? day : -1;
}

} // namespace ComponentsData
