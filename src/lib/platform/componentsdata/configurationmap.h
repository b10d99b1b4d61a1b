#pragma once

#include "componentmode.h"
#include "kvport.h"
#include "modepropdetailenum.h"
#include "systemelementgenericpointer.h"

#include <QHash>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace ComponentsData {

// Ties the objects of the panel configuration to the design elements made from them (and back), while a
// configuration is read from or written to the panel model. The map does not own anything; whoever
// deletes a registered object removes it first.
class ConfigurationMap
{
public:
    using Part = ComponentType::Part;

    // A detection zone as the panel configuration gives it.
    struct DetectionZoneInfo
    {
        int id = 0;
        int variant = 0;
        int personnelAbsentVariant = 0;
        QString description;
    };

    // An output as the panel configuration gives it.
    struct OutputPortInfo
    {
        int panelOutputId = -1;
        QString description;
        int panelId = -1;
        QVariant modeValue;
    };

    // An input as the panel configuration gives it: texts for the message details (774, 775) and values
    // for the zone details (768 to 773).
    struct InputPortInfo
    {
        QHash<ModePropDetailEnum::ModePropDetailId, QString> texts;
        QHash<ModePropDetailEnum::ModePropDetailId, QVariant> values;
    };

    // A port of a line element exported to the panel configuration.
    struct LineElementIOPortParams
    {
        KvPort port;
        int qtHalmarId = -1;
        QSharedPointer<const ComponentMode> componentMode;
        QHash<ModePropDetailEnum::ModePropDetailId, QString> messages;
    };

    // A WZ output of a line element.
    struct WzPortInfo
    {
        int groupNumber = -1;
        QString componentName;
        int documentationId = 0;
    };

    ConfigurationMap() = default;

    // Registers a panel object and the design element made from it (replacing an earlier entry of
    // either).
    void insert(const void* panelObject, const SystemElementGenericPointer& design);
    // The design element of a panel object; a null pointer when none is registered.
    SystemElementGenericPointer getDesignElement(const void* panelObject) const;
    // The panel object of a design element; null when none is registered.
    const void* getPanelObject(const void* designElement) const;
    // Removes the entries of a panel object or a design element.
    void removePanelObject(const void* panelObject);
    void removeDesignElement(const void* designElement);

    // Panel numbers of design elements by kind: (kind, panel number) <-> design identifier.
    void insertId(Part kind, int panelNumber, const QString& designId);
    QString getDesignId(Part kind, int panelNumber) const;
    // -1 when the design identifier has no panel number of that kind.
    int getPanelNumber(Part kind, const QString& designId) const;

    // Design elements the panel knows by number (ports and devices by their panel identifier, lines by
    // their number): (kind, panel number) <-> design element, replacing earlier entries of either.
    void insertElement(Part kind, int panelNumber, const SystemElementGenericPointer& design);
    // A null pointer when nothing is registered under the number.
    SystemElementGenericPointer getDesignElement(Part kind, int panelNumber) const;
    // -1 when the design element has no panel number of that kind.
    int getPanelNumber(Part kind, const void* designElement) const;

    int size() const { return m_byPanel.size(); }
    bool isEmpty() const { return m_byPanel.isEmpty() && m_ids.isEmpty() && m_elements.isEmpty(); }
    void clear();

private:
    QHash<const void*, SystemElementGenericPointer> m_byPanel;
    QHash<const void*, const void*> m_byDesign;
    QHash<QPair<Part, int>, QString> m_ids;
    QHash<QPair<Part, QString>, int> m_numbers;
    QHash<QPair<Part, int>, SystemElementGenericPointer> m_elements;
    QHash<QPair<Part, const void*>, int> m_elementNumbers;
};

} // namespace ComponentsData
