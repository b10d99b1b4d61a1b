#pragma once

#include "componentconfiguration.h"
#include "componenttype.h"
#include "modesfield.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

namespace ComponentsData {

// Number of a field of a catalogue record.
using RecordField = qint32;

// Everything the catalogue knows about one type: its texts, family, group, protocols, record fields,
// modes and configuration variants. Records are built once when the catalogue is loaded and never change.
class ComponentRecord
{
public:
    using Symbol = ComponentType::Symbol;
    using ModeId = ModeEnum::ModeId;

    // Fields whose meaning the code relies on.
    enum Field : RecordField
    {
        MODES = Fields::Modes,
        QUIESCENT_CURRENT =
            Fields::QuiescentCurrent,           // current type 1 (mA); a battery type's charging current
        ALARM_CURRENT = Fields::AlarmCurrent,   // current type 2 (mA)
        OUTPUT_CURRENT = Fields::OutputCurrent, // current type 3 (mA): what the component supplies
        QNX_QUANTITY = Fields::QnxQuantity,
        CONFIGURATION_VARIANTS = Fields::ConfigurationVariants,
        CABLE_VARIANTS = Fields::CableVariants,
        SPLITTER = Fields::Splitter,
        VIRTUAL_BRANCHES = Fields::VirtualBranches, // types forming virtual branches of a line (port types)
        SIMILAR_TYPES = Fields::SimilarTypes,       // types of the same Part the type can be exchanged for
        LINE_LIMITS_OF = Fields::LineLimitsOf,      // system symbol whose line limits a system type uses
        WIDTH = Fields::Width,                      // mm
        HEIGHT = Fields::Height,                    // mm
        PRICE_DEPENDS_ON_MODES = Fields::PriceDependsOnModes,
        PEAK_CURRENT = Fields::PeakCurrent, // current type 4 (mA)
    };

    struct Definition
    {
        ComponentType type;
        QString text;
        QString name;
        QString csv;
        QString description;
        QString group;
        ComponentFamily family = 0;
        ComponentType::PortKind portKind = ComponentType::PortKind::None;
        QVector<qint32> protocols;
        bool cooperatesWithAll = true;
        QVector<ComponentFamily> cooperation;
        bool listed = true;
        QHash<RecordField, QVariant> fields;
        QVector<const ModeRecord*> modes;
        ModeId mainSetting = ModesField::NO_MODE;
        QVector<ComponentConfiguration::Definition> variants;
        QString defaultVariant;
        QVector<QVector<Symbol>> possibleContents;
    };

    explicit ComponentRecord(const Definition& definition);
    ComponentRecord(const ComponentRecord&) = delete;
    ComponentRecord& operator=(const ComponentRecord&) = delete;

    const ComponentType& getType() const { return m_def.type; }
    const QString& getSymbolText() const { return m_def.text; }
    const QString& getSymbolName() const { return m_def.name; }
    const QString& getCsvCode() const { return m_def.csv; }
    const QString& getDescription() const { return m_def.description; }
    // Key of the component group, empty when none.
    const QString& getGroup() const { return m_def.group; }
    ComponentFamily getFamily() const { return m_def.family; }
    ComponentType::PortKind getPortKind() const { return m_def.portKind; }
    const QVector<qint32>& getProtocols() const { return m_def.protocols; }
    bool hasCooperationWith(ComponentFamily family) const;
    // Whether the type is among the symbols of its Part (placeholders and legacy types are not).
    bool isListed() const { return m_def.listed; }

    // The value of a field: record fields as stored; 80 the modes field, 128 the configuration variants
    // (when the type has any). Invalid when the record has no such field.
    QVariant getFieldValue(RecordField field) const;
    bool hasField(RecordField field) const;
    const QHash<RecordField, QVariant>& getFields() const { return m_def.fields; }

    const ModesField& getModesField() const { return m_modes; }

    // Variants in catalogue order.
    QVector<const ComponentConfiguration*> getConfigurations() const;
    const ComponentConfiguration* getConfigurationVariant(const QString& id) const
    {
        return m_variantIndex.value(id, nullptr);
    }
    const ComponentConfiguration* getDefaultConfiguration() const { return m_defaultVariant; }

    const QVector<QVector<Symbol>>& getPossibleContents() const { return m_def.possibleContents; }

private:
    Definition m_def;
    ModesField m_modes;
    std::vector<std::unique_ptr<ComponentConfiguration>> m_variants;
    QHash<QString, const ComponentConfiguration*> m_variantIndex;
    const ComponentConfiguration* m_defaultVariant = nullptr;
};

} // namespace ComponentsData
