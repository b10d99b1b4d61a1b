/*
 * Reads, writes and compares a mode property's detail parameters, held as a map from detail id to
 * parameter set; comparison walks both nested maps in key order.
 */
#include "componentmodeproperty.h"

#include "valuecodec.h"

namespace ComponentsData {

QVariant ComponentModeProperty::getParamValue(ModePropDetailId detail, ModeParameterId parameter) const
{
    const auto it = m_details.constFind(detail);
    // A missing detail and a missing parameter both give an invalid QVariant.
    return it == m_details.cend() ? QVariant() : it.value().value(parameter);
}

void ComponentModeProperty::setParamValue(ModePropDetailId detail, ModeParameterId parameter,
                                          const QVariant& value)
{
    // operator[] first creates an empty detail when it is absent, so the detail is added along
    // with the parameter.
    m_details[detail].insert(parameter, value);
}

void ComponentModeProperty::setParamsValues(ModePropDetailId detail, const ComponentModeParams& params)
{
    // Parameters of the detail that are not in params are dropped.
    m_details.insert(detail, params);
}

bool ComponentModeProperty::isIdenticalTo(const ComponentModeProperty& other) const
{
    if (m_id != other.m_id || !ValueCodec::identical(m_value, other.m_value) ||
        m_details.size() != other.m_details.size()) {
        return false;
    }
    // Sizes are equal and QMap iterates in ascending key order, so stepping both iterators pairs
    // entries of the same rank. For example, details {1, 3} against {1, 2} fail at the second
    // pair.
    for (auto a = m_details.cbegin(), b = other.m_details.cbegin(); a != m_details.cend(); ++a, ++b) {
        const auto& paramsA = a.value().values();
        const auto& paramsB = b.value().values();
        if (a.key() != b.key() || paramsA.size() != paramsB.size()) {
            return false;
        }
        for (auto pa = paramsA.cbegin(), pb = paramsB.cbegin(); pa != paramsA.cend(); ++pa, ++pb) {
            if (pa.key() != pb.key() || !ValueCodec::identical(pa.value(), pb.value())) {
                return false;
            }
        }
    }
    return true;
}

} // namespace ComponentsData
