/*
 * Builds one input object per input stored in the criterion's panel data, each tagged with the
 * criterion's id. inputs() hands out non-owning pointers to them.
 */
#include "qthalmarkryterium.h"

QtHalmarKryterium::QtHalmarKryterium(const QtHalmarConfig* config, const PanelData::Criterion& data,
                                     const QString& name)
    : m_data(data)
    , m_name(name)
{
    for (const PanelData::CriterionInput& input : data.inputs) {
        m_inputs.push_back(std::make_unique<QtHalmarKryteriumWejscie>(config, data.id, input));
    }
}

QList<QtHalmarKryteriumWejscie*> QtHalmarKryterium::inputs() const
{
    // The pointers stay valid only while this criterion, which owns the inputs, lives.
    QList<QtHalmarKryteriumWejscie*> result;
    for (const auto& input : m_inputs) {
        result.append(input.get());
    }
    return result;
}
