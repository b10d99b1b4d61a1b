#pragma once

#include <QString>

namespace Hardware {

// Fixed notes for load errors of project documents: which record of the project could not be read.
class StatusMessage
{
public:
    enum Id : int
    {
        FileReadError = 0,
        ComponentDescriptorError = 1,
        AlarmVariantDescriptorError = 2,
        CriterionDescriptorError = 3,
        CriterionInputDescriptorError = 4,
        DetectionZoneDescriptorError = 5,
        OutputsGroupsDescriptorError = 6,
        ProjectSettingsDescriptorError = 7,
        GraphicsDataDescriptorError = 8,
        SchedulesManagerDescriptorError = 9,
        ScheduleDescriptorError = 10,
        SchedulesTasksDescriptorError = 11,
        UserButtonDescriptorError = 12,
        UserButtonsManagerDescriptorError = 13,
        MaintenanceContactDescriptorError = 14,
        DetectionZonesGroupManagerDescriptorError = 15,
        DetectionZonesGroupDescriptorError = 16,
        ScenariosManagerDescriptorError = 17,
        ScenarioDescriptorError = 18,
    };

    StatusMessage() = delete;

    // The translated text of id (context "Hardware::ExecutionStatus"); "Data descriptor error !" for any
    // other number.
    static QString name(Id id);
};

} // namespace Hardware
