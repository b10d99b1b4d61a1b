#include "componentmodeproperty.h"

namespace ComponentsData {

QVariant ComponentModeProperty::getParamValue(ModePropDetailId detail, ModeParameterId parameter) const
{
    const auto it = m_details.constFind(detail);
    return it == m_details.cend() ? QVariant() : it.value().value(parameter);
}

void ComponentModeProperty::setParamValue(ModePropDetailId detail, ModeParameterId parameter,
                                          const QVariant& value)
{
    m_details[detail].insert(parameter, value);
}

void ComponentModeProperty::setParamsValues(ModePropDetailId detail, const ComponentModeParams& params)
{
    m_details.insert(detail, params);
}

} // namespace ComponentsData
