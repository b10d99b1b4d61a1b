/*
 * Finds a detail's default parameters in the field's detail map and returns a pointer into that
 * map, or null when the detail is absent.
 */
#include "modepropertyfield.h"

namespace ComponentsData {

const ComponentModeParams* ModePropertyField::getDetail(ModePropDetailId detail) const
{
    const auto it = m_details.constFind(detail);
    return it == m_details.cend() ? nullptr : &it.value();
}

} // namespace ComponentsData
