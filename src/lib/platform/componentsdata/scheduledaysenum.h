#pragma once

#include "idnametable.h"

#include <QString>

namespace ComponentsData {

// Days of a schedule. The catalogue names the days it knows; a day without a name is written "=n".
class ScheduleDaysEnum
{
public:
    using DaysId = qint32;

    static constexpr IdNameTable s_DaysIdIdNames{IdNameTable::Table::ScheduleDaysNames};

    ScheduleDaysEnum() = delete;

    // The day's name, or "=" and its number.
    static QString toText(DaysId day);
    // A name, or "=" followed by a number; false in *ok (when given) for any other text.
    static DaysId fromText(const QString& text, bool* ok = nullptr);
};

} // namespace ComponentsData
