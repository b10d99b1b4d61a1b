#pragma once

#include "hardwareenums.h"
#include "paneldata.h"

#include <QVector>

class QtHalmarConfig;

namespace ComponentsData {
class ConfigurationMap;
}

// One input of a criterion of the panel configuration. Its elements are the panel's own numbers of the
// watched objects (zones, groups, criteria, or panel identifiers of ports and elements), resolved to
// design objects through a configuration map.
class QtHalmarKryteriumWejscie
{
public:
    // Made by QtHalmarConfig (through its criterion), which owns it.
    QtHalmarKryteriumWejscie(const QtHalmarConfig* config, int criterionId,
                             const PanelData::CriterionInput& data)
        : m_config(config)
        , m_criterionId(criterionId)
        , m_data(data)
    {
    }

    Hardware::CriterionEvent getCriterionEvent() const
    {
        return static_cast<Hardware::CriterionEvent>(m_data.event);
    }
    Hardware::InputsRange getInputsRange() const { return static_cast<Hardware::InputsRange>(m_data.range); }
    Hardware::CriterionLogic getCriterionLogic() const
    {
        return static_cast<Hardware::CriterionLogic>(m_data.logic);
    }
    Hardware::CriterionCoincidence getCriterionCoincidence() const
    {
        return static_cast<Hardware::CriterionCoincidence>(m_data.coincidence);
    }
    unsigned GetK() const { return m_data.kOutOfN; }
    quint8 GetMaska() const { return m_data.mask; }
    bool GetNiepotwierdzone() const { return m_data.notAcknowledged; }
    quint16 GetFrozenTimeS() const { return m_data.freezeSeconds; }
    int GetNumer() const { return m_data.number; }
    // The criterion this input belongs to.
    int GetKryteriumOwnerId() const { return m_criterionId; }
    // The watched criterion of an input of the criterion-state event (0 when none).
    int GetKryteriumId() const { return m_data.criterionId; }

    // The design elements of the watched elements, as elements of range (an input of the criterion-state
    // event watches the criterion GetKryteriumId()). Elements without a design element are left out.
    QVector<void*> GetElementy(Hardware::InputsRange range,
                               const ComponentsData::ConfigurationMap& map) const;

    // The panel numbers of the watched elements.
    const QVector<int>& elementNumbers() const { return m_elements; }
    void setElementNumbers(const QVector<int>& numbers) { m_elements = numbers; }

private:
    const QtHalmarConfig* m_config;
    int m_criterionId;
    PanelData::CriterionInput m_data;
    QVector<int> m_elements;
};
