/*
 * Maps each status to a fixed name, and maps a name back by trying every status's name in turn.
 */
#include "statusenum.h"

namespace ComponentsData {

QString StatusEnum::name(StatusId status)
{
    switch (status) {
    case ANY:
        return QStringLiteral("any");
    case USED:
        return QStringLiteral("used");
    case NOT_USED:
        return QStringLiteral("notUsed");
    // UNKNOWN, and any value outside the enum, fall through to "unknown".
    case UNKNOWN:
        break;
    }
    return QStringLiteral("unknown");
}

StatusEnum::StatusId StatusEnum::fromName(const QString& name, bool* ok)
{
    // ok must not be null; it is written on both paths. "unknown" itself parses to UNKNOWN with ok
    // set to true.
    for (StatusId status : {UNKNOWN, ANY, USED, NOT_USED}) {
        if (StatusEnum::name(status) == name) {
            *ok = true;
            return status;
        }
    }
    *ok = false;
    return UNKNOWN;
}

} // namespace ComponentsData
