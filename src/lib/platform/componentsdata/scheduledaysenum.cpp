#include "scheduledaysenum.h"

namespace ComponentsData {

QString ScheduleDaysEnum::toText(DaysId day)
{
    const QString name = s_DaysIdIdNames.value(day);
    return name.isEmpty() ? QStringLiteral("=%1").arg(day) : name;
}

ScheduleDaysEnum::DaysId ScheduleDaysEnum::fromText(const QString& text, bool* ok)
{
    if (text.startsWith(QLatin1Char('='))) {
        return text.mid(1).toInt(ok);
    }
    const DaysId day = s_DaysIdIdNames.key(text, -1);
    *ok = day != -1;
    return day;
}

} // namespace ComponentsData
