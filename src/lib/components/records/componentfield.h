#pragma once

namespace Hardware {

// The kinds of reference a reader hands to the deserialization helper, to be resolved once the whole
// project exists. The numbers are fixed.
enum ComponentField : int
{
    FieldConnectedNode = 1,
    FieldWestNodeLink = 2,
    FieldEastNodeLink = 3,
    FieldWestComponent = 4,
    FieldEastComponents = 5,
    FieldWiredComponents = 6,
    FieldCableFirstConnector = 7,
    FieldCableSecondConnectors = 8,
    FieldPowerSupplyCable = 9,
    FieldOperatorPanelTopCable = 10,
    FieldOperatorPanelBottomCable = 11,
    FieldLinkModuleCable = 12,
    FieldLinkModuleWpoCable = 13,
    FieldRailWestCable = 14,
    FieldRailEastCable = 15,
    FieldDetectionZone = 16,
    FieldPortPosition = 17,
    FieldMountingRailLocation = 18,
    FieldDinRailLocation = 19,
    FieldCabinetPosition = 20,
    FieldSerialNumber = 21,
    FieldCriterionInputElement = 22,
    FieldSystemElementPointer = 23,
    FieldLogicalNumber = 24,
    FieldAlarmVariantZone = 25,
    FieldOldSubmodulePort = 26,
    FieldVersionModification = 27,
    FieldDefaultOutput = 28,
    FieldModeModification = 29,
    FieldModeModificationSecond = 30,
    FieldPanelId = 31,
};

} // namespace Hardware
