/*
 * Turns a StatusMessage::Id into its note text. The texts sit in an array indexed by the enum
 * value and are marked with QT_TRANSLATE_NOOP under the ExecutionStatus context, so they are
 * translated together with the status descriptions. An id outside the array gets a fixed fallback.
 */
#include "statusmessage.h"

#include <QCoreApplication>

namespace Hardware {

namespace {

// Indexed by StatusMessage::Id.
const char* const s_texts[] = {
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "File read error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "Component descriptor error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "Alarm variant descriptor error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "Criterion descriptor error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "Criterion input descriptor error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "Detection zone descriptor error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "Outputs' groups descriptor error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "Project settings descriptor error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "Graphics data descriptor error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "Schedules manager data descriptor error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "Schedule data descriptor error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "Schedules tasks data descriptor error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "User button data descriptor error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "User buttons manager data descriptor error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "Maintenance Contact data descriptor error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "Detection zones group manager data descriptor error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "Detection zones group data descriptor error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "Scenarios manager data descriptor error !"),
    QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", "Scenario data descriptor error !"),
};

// Counted from the array, so the bounds check follows added rows; rows must stay in Id order
// because the enum value is the index.
constexpr int s_textCount = static_cast<int>(sizeof(s_texts) / sizeof(s_texts[0]));

} // namespace

QString StatusMessage::name(Id id)
{
    const int index = static_cast<int>(id);
    // Example: an id cast from 19 or from -1 gives the fallback, which is returned without
    // translation.
    if (index < 0 || index >= s_textCount) {
        return QStringLiteral("Data descriptor error !");
    }
    // Translation runs on each call, with the translator installed at that time.
    return QCoreApplication::translate("Hardware::ExecutionStatus", s_texts[index]);
}

} // namespace Hardware
