/*
 * Writes a period as two "HH:mm" texts and reads one back only when both texts parse and from
 * comes before to.
 */
#include "scheduleperiod.h"

namespace ComponentsData {

const char* const SchedulePeriod::JSON_FROM = "from";
const char* const SchedulePeriod::JSON_TO = "to";

namespace {

// Minutes only, matching the constructor, which drops seconds, so a period read back equals the
// period written.
const QString TimeFormat = QStringLiteral("HH:mm");

} // namespace

QJsonObject SchedulePeriod::toJson() const
{
    return {{QLatin1String(JSON_FROM), m_from.toString(TimeFormat)},
            {QLatin1String(JSON_TO), m_to.toString(TimeFormat)}};
}

bool SchedulePeriod::fromJson(const QJsonObject& obj)
{
    // Building through the constructor applies the minute truncation; a missing or malformed key
    // gives an invalid time, so isValid fails.
    const SchedulePeriod read(QTime::fromString(obj.value(QLatin1String(JSON_FROM)).toString(), TimeFormat),
                              QTime::fromString(obj.value(QLatin1String(JSON_TO)).toString(), TimeFormat));
    // Returning before the assignment leaves the current period untouched on bad input.
    if (!read.isValid()) {
        return false;
    }
    *this = read;
    return true;
}

} // namespace ComponentsData
