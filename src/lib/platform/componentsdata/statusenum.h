#pragma once

#include <QString>

namespace ComponentsData {

// Status of a port, as the catalogue records it for each property of a port mode.
class StatusEnum
{
public:
    enum StatusId : qint32
    {
        UNKNOWN = 0,
        ANY = 1, // no filter: every port
        USED = 2,
        NOT_USED = 3,
    };

    StatusEnum() = delete;

    // "unknown", "any", "used", "notUsed"
    static QString name(StatusId status);
    // The status named name; false in *ok (and UNKNOWN) for another text.
    static StatusId fromName(const QString& name, bool* ok);
};

} // namespace ComponentsData
