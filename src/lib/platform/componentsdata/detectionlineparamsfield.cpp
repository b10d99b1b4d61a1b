/*
 * Builds the detection-line limits of a port type from the catalogue. It finds the topology
 * property and the current-setting property in the port type's modes, then reads each limit as an
 * integer. The result is valid only when every limit is a number and the element maximum is
 * positive.
 */
#include "detectionlineparamsfield.h"

#include "componentsdatabase.h"

namespace ComponentsData {

namespace {

// Returns 0 for a non-numeric value and clears *complete. Once false, *complete stays false for
// every later parameter.
int intParam(const ModePropertyField& property, ModeParameterEnum::ModeParameterId id, bool* complete)
{
    const QVariant value = property.getParamValue(id);
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    *complete = *complete && isNumber;
    return isNumber ? number : 0;
}

} // namespace

DetectionLineParamsField DetectionLineParamsField::fromCatalogue(
    const ComponentType& portType, ModePropertyEnum::ModePropertyId topology,
    ModePropertyEnum::ModePropertyId currentSetting, ComponentType::Symbol systemSymbol)
{
    DetectionLineParamsField field;
    const ModesField& modes = ComponentsDatabase::getModesField(portType);
    const ModeRecord* topologyMode = modes.getMode(LINE_TOPOLOGY_MODE);
    const ModeRecord* currentMode = modes.getMode(LINE_CURRENT_MODE);
    const ModePropertyField* limits = topologyMode ? topologyMode->getProperty(topology) : nullptr;
    const ModePropertyField* current = currentMode ? currentMode->getProperty(currentSetting) : nullptr;
    // A missing mode or property gives the default field: all zeros and not valid.
    if (!limits || !current) {
        return field;
    }
    const ComponentType::Symbol key =
        // The K8800 types from K8800-64 to K8800-256 keep their line limits under one shared symbol.
        systemSymbol >= Symbols::System::K8800_64 && systemSymbol <= Symbols::System::K8800_256
            ? Symbols::System::K8800SharedLimits
            : systemSymbol;
    bool complete = true;
    // The element maximum is a map keyed by the system symbol as decimal text, so symbol 5 looks
    // up "5". A symbol without an entry reads 0, which the positive check below turns into an
    // invalid field.
    const QVariantMap maxElements = limits->getParamValue(ModeParameterEnum::MAX_ELEMENTS).toMap();
    field.m_maxElements = maxElements.value(QString::number(key)).toInt();
    complete = complete && field.m_maxElements > 0;
    field.m_maxPerBranch = intParam(*limits, ModeParameterEnum::MAX_PER_BRANCH, &complete);
    field.m_maxCallPointsPerBranch =
        intParam(*limits, ModeParameterEnum::MAX_CALL_POINTS_PER_BRANCH, &complete);
    field.m_openLineWarning = intParam(*limits, ModeParameterEnum::OPEN_LINE_WARNING, &complete);
    field.m_maxCurrent = intParam(*current, ModeParameterEnum::VALUE, &complete);
    field.m_valid = complete;
    return field;
}

} // namespace ComponentsData
