/*
 * Collects weak references to mode properties, each with a detail, parameter and design
 * identifier, and later returns only the entries whose property still exists, in collection order.
 */
#include "componentmodehelper.h"

namespace ComponentsData {

ComponentModeHelper* ComponentModeHelper::instance()
{
    // A function-local static, built on the first call and shared by every caller; its entries
    // stay until clear() is called.
    static ComponentModeHelper helper;
    return &helper;
}

void ComponentModeHelper::append(const QSharedPointer<ComponentModeProperty>& property,
                                 ComponentModeProperty::ModePropDetailId detail,
                                 ComponentModeProperty::ModeParameterId parameter, const QString& designId)
{
    m_params.append({property.toWeakRef(), detail, parameter, designId});
}

QVector<ComponentModeHelper::IOParam> ComponentModeHelper::getIOInOutputParamList() const
{
    QVector<IOParam> live;
    for (const IOParam& param : m_params) {
        // Entries of destroyed properties are not removed from m_params; they are only filtered
        // out of this copy.
        if (!param.property.isNull()) {
            live.append(param);
        }
    }
    return live;
}

} // namespace ComponentsData
