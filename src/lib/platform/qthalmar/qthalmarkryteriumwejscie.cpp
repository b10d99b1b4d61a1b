/*
 * Resolves a criterion input's watched panel numbers to pointers to design objects of one range,
 * through the configuration that owns the input.
 */
#include "qthalmarkryteriumwejscie.h"

#include "qthalmarconfig.h"

QVector<void*> QtHalmarKryteriumWejscie::GetElementy(Hardware::InputsRange range,
                                                     const ComponentsData::ConfigurationMap& map) const
{
    QVector<void*> result;
    const int part = QtHalmarConfig::partOfRange(range);
    // Without a configuration, or for a range whose part is 0, nothing can be resolved and the
    // result stays empty.
    if (!m_config || part == 0) {
        return result;
    }
    QtHalmarElementRefs refs;
    // A criterion-state input also watches its own criterionId, placed ahead of the listed
    // numbers.
    if (m_data.event == Hardware::CriterionEventCriterionState && m_data.criterionId > 0) {
        refs.append({part, m_data.criterionId});
    }
    for (const int number : m_elements) {
        refs.append({part, number});
    }
    for (const auto& design : m_config->resolveElements(refs, map)) {
        // Resolved objects of another part are dropped.
        if (design.getPart() == part) {
            result.append(design.getPointer());
        }
    }
    return result;
}
