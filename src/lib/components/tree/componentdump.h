#pragma once

#include <componenttype.h>

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

namespace Hardware {

class AbstractComponent;

// The text dumps of a component subtree: the indented tree listing, the fingerprint used to compare
// designs, the counts behind the bill of materials and the summary by Part.
class ComponentDump
{
public:
    using Part = ComponentsData::ComponentType::Part;

    ComponentDump() = delete;

    static QString toString(const AbstractComponent& component, const QString& prefix);
    static QString toFingerprint(const AbstractComponent& component, const QString& indent,
                                 const QString& prefix);
    static void inventoryComponents(const AbstractComponent& component,
                                    QHash<QPair<Part, QString>, int>* inventory);
    static void inventoryComponentsName(const AbstractComponent& component,
                                        QHash<ComponentsData::ComponentType, QHash<QString, int>>* inventory);
    static QString getSubcomponentsInfo(const AbstractComponent* root, bool detailed,
                                        const QVector<Part>& parts);
};

} // namespace Hardware
