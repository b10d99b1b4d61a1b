#pragma once

#include "componentmodeproperty.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <QWeakPointer>

namespace ComponentsData {

// Collects the mode parameters that name other components by design identifier while modes are read or
// copied, so that the loader can resolve them once the whole tree exists. Entries hold weak references:
// a parameter whose mode has gone meanwhile is skipped, never written through.
class ComponentModeHelper
{
public:
    struct IOParam
    {
        QWeakPointer<ComponentModeProperty> property;
        ComponentModeProperty::ModePropDetailId detail = 0;
        ComponentModeProperty::ModeParameterId parameter = 0;
        QString designId;
    };

    ComponentModeHelper() = default;

    // The helper used while a project is loaded.
    static ComponentModeHelper* instance();

    void append(const QSharedPointer<ComponentModeProperty>& property,
                ComponentModeProperty::ModePropDetailId detail,
                ComponentModeProperty::ModeParameterId parameter, const QString& designId);
    // The collected parameters whose mode is still alive, in the order they were collected.
    QVector<IOParam> getIOInOutputParamList() const;
    int size() const { return m_params.size(); }
    void clear() { m_params.clear(); }

private:
    QVector<IOParam> m_params;
};

} // namespace ComponentsData
