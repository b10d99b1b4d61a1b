#pragma once

#include "componenttype.h"
#include "modepropertyenum.h"

namespace ComponentsData {

// The limits of a detection line of a port type for one topology and line-current setting, gathered
// from the port type's modes (the line-topology mode 6 and the line-current mode 8). Values the catalogue
// lacks read as 0 and valid() is false.
class DetectionLineParamsField
{
public:
    static constexpr qint32 LINE_TOPOLOGY_MODE = Modes::LineTopology;
    static constexpr qint32 LINE_CURRENT_MODE = Modes::LineCurrent;

    DetectionLineParamsField() = default;

    // The limits of portType with topology (84 loop, 85 open line) and current setting, for a line in a
    // system of systemSymbol (the K8800 types 8240 to 8242 share the limits of 8239).
    static DetectionLineParamsField fromCatalogue(const ComponentType& portType,
                                                  ModePropertyEnum::ModePropertyId topology,
                                                  ModePropertyEnum::ModePropertyId currentSetting,
                                                  ComponentType::Symbol systemSymbol);

    bool isValid() const { return m_valid; }
    int getMaxElements() const { return m_maxElements; }
    int getMaxPerBranch() const { return m_maxPerBranch; }
    int getMaxCallPointsPerBranch() const { return m_maxCallPointsPerBranch; }
    int getOpenLineWarning() const { return m_openLineWarning; }
    // mA
    int getMaxCurrent() const { return m_maxCurrent; }

private:
    bool m_valid = false;
    int m_maxElements = 0;
    int m_maxPerBranch = 0;
    int m_maxCallPointsPerBranch = 0;
    int m_openLineWarning = 0;
    int m_maxCurrent = 0;
};

} // namespace ComponentsData
