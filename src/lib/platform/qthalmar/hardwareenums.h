#pragma once

#include <QtGlobal>

// Enumerations shared by the component model and the panel-configuration model. Their numeric values
// are the panel's own and travel unchanged through project files and the panel configuration.
namespace Hardware {

// Numbered system constants: the limits of one panel family. Any number may be asked; the names cover
// the constants the model reads.
enum SystemConst : int
{
    ConstPanelAlarmVariantsMax = 0, // highest alarm-variant number of the panel
    ConstFactoryAlarmVariants = 1,  // factory alarm variants are 1 .. this
    ConstMaxZoneGroup = 2,          // highest zone-group number
    ConstMaxDetectionZone = 4,      // highest detection-zone number
    ConstMaxDetectorsInZone = 6,    // addressable detectors per zone
    ConstMaxInputPortsInZone = 7,   // input ports per zone
    ConstMaxConventionalLinesInZone = 8,
    ConstCriteriaLimit = 9,         // criterion numbers lie below this
    ConstFactoryCriteria = 10,      // factory criteria are 1 .. this
    ConstCriterionInputsLimit = 11, // criterion-input ids lie below this
    ConstOutputsGroupsLimit = 13,   // output-group numbers lie below this
    ConstFactoryOutputsGroups = 14, // factory output groups are 1 .. this
    ConstMaxDetectionLine = 15,     // highest addressable detection-line number
    ConstMaxConventionalLine = 16,  // highest conventional-line number
    ConstMaxOperatorPanel = 17,     // highest operator-panel number
    ConstMaxSchedule = 32,          // highest schedule number (0: none)
    ConstMaxScheduledTask = 33,     // highest scheduled-task number
    ConstMaxUserButton = 36,        // highest user-button number
    ConstZoneListMarkerFirst = 39,  // base-variant markers in [39, 40] carry a zone list
    ConstZoneListMarkerLast = 40,
    ConstMaxUserAlarmVariant = 42,     // highest user alarm-variant number
    ConstMaxLineElementsInSystem = 66, // line elements in the whole system
    ConstMaxScenario = 70,             // highest scenario number (0: none)
};

// Numbered JSON keys of the logical elements; their texts come from QtHalmarMaps::getJsonName.
enum JsonKey : int
{
    // alarm variant
    JsonVariantBaseId = 0,
    JsonVariantEditable = 1,
    JsonVariantId = 2,
    JsonVariantAlarmMode = 3,
    JsonVariantPreAlarm = 4,
    JsonVariantPersonnelAbsentAlarmMode = 5,
    JsonVariantCallPointAlarmMode = 6,
    JsonVariantPreReset = 7,
    JsonVariantPreResetTime = 8,
    JsonVariantCoincidence = 9,
    JsonVariantGroupsCoincidence = 10,
    JsonVariantCoincidenceTime = 11,
    JsonVariantInteractivity = 12,
    JsonVariantSecondStageAcceleration = 13,
    JsonVariantUserDescription = 14,
    JsonVariantNoBlocking = 15,
    JsonVariantZones = 16,
    JsonVariantOuterZoneCoincidence = 17,
    // detection zone
    JsonZoneId = 18,
    JsonZoneVariant = 19,
    JsonZonePersonnelAbsentVariant = 20,
    JsonZoneUserDescription = 22,
    // criterion
    JsonCriterionId = 24,
    JsonCriterionUserDescription = 25,
    JsonCriterionLogic = 26,
    JsonCriterionCoincidence = 27,
    JsonCriterionKOutOfN = 28,
    JsonCriterionInputs = 29,
    // criterion input
    JsonInputId = 30,
    JsonInputRange = 31,
    JsonInputLogic = 32,
    JsonInputEvent = 33,
    JsonInputElements = 34,
    JsonInputCoincidence = 38,
    JsonInputMask = 39,
    JsonInputKOutOfN = 40,
    JsonInputFreezeDuration = 41,
    JsonInputNotAcknowledged = 42,
    // output group
    JsonGroupNumber = 43,
    JsonGroupFirstFlag = 44,
    JsonGroupSecondFlag = 45,
    JsonGroupActiveUntilAck = 46,
    JsonGroupDelayTime = 47,
    JsonGroupDeviceType = 48,
    JsonGroupCriterionId = 49,
    JsonGroupStrings = 50,
    JsonGroupUserDescription = 51,
};

// The kind of device an output group drives.
enum OutputsGroupDevice : int
{
    OutputsGroupDeviceUndefined = 0,
    OutputsGroupDeviceAlarmSignalling = 1,   // sounders and beacons
    OutputsGroupDeviceAlarmTransmission = 2, // alarm transmission to the fire brigade
    OutputsGroupDeviceFireProtection = 3,    // fire protection equipment (dampers, doors, extinguishing)
    OutputsGroupDeviceFaultTransmission = 4, // fault transmission
    OutputsGroupDeviceControl = 5,           // other controlled devices
};

// How the elements of a criterion input, or the inputs of a criterion, are combined.
enum CriterionLogic : int
{
    CriterionLogicOr = 0,
    CriterionLogicAnd = 1,
};

enum CriterionCoincidence : int
{
    CriterionCoincidenceNone = 0,
    CriterionCoincidenceKOutOfN = 1, // k of the n elements at once
};

// The event a criterion input watches.
enum CriterionEvent : int
{
    CriterionEventNone = 0,
    CriterionEventAlarmStage1 = 1,
    CriterionEventAlarmStage2 = 2,
    CriterionEventFault = 3,
    CriterionEventDisablement = 4,
    CriterionEventPreAlarm = 5,
    CriterionEventInputActive = 6,
    CriterionEventOutputActive = 7,
    CriterionEventOutputFault = 8,
    CriterionEventTest = 9,
    CriterionEventPowerFault = 10,
    CriterionEventCriterionState = 11, // the state of another criterion: the range elements are criteria
    CriterionEventAlarm = 12,
    CriterionEventPersonnelAbsent = 13,
    CriterionEventMaintenance = 14, // not available on the K8800 panel
};

// The kind of elements a criterion input watches.
enum InputsRange : int
{
    InputsRangeNone = 0,
    InputsRangeDetectionZones = 2,
    InputsRangeLineElements = 3,
    InputsRangeInputPorts = 5,
    InputsRangeOutputsGroups = 6,
    InputsRangeOutputPorts = 7,
    InputsRangeDetectionLines = 8,
    InputsRangeCriteria = 14,
    InputsRangeDevices = 15,
};

// The action of a scenario, user button or scheduled task on its elements.
enum EventType : int
{
    EventTypeNone = 0,
    EventTypeActivate = 1,
    EventTypeDeactivate = 2,
    EventTypeDisable = 4,
    EventTypeEnable = 8,
    EventTypeTestOn = 16,
    EventTypeTestOff = 32,
    EventTypeReset = 64,
    EventTypeDayModeLegacy = 128, // older configurators; read as EventTypeDayMode
    EventTypeDayMode = 256,
    EventTypeNightMode = 512,
};

} // namespace Hardware
