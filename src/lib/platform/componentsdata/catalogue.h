#pragma once

#include "componentrecord.h"
#include "idnametable.h"
#include "valuecodec.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <array>
#include <memory>
#include <vector>

namespace ComponentsData {

// The loaded component catalogue: every type record, the mode records they share, and the tables of
// parts, families, groups, fields, parameters, properties and names. It is built by CatalogueLoader and
// read-only afterwards; all look-ups are hash look-ups.
class Catalogue
{
public:
    using Part = ComponentType::Part;
    using Symbol = ComponentType::Symbol;

    struct PartInfo
    {
        Part part = 0;
        QString name;
        QString description;
        QString prefix;
        // Keys every listed type of the Part must give.
        QStringList requiredTypeKeys;
    };

    struct FamilyInfo
    {
        ComponentFamily family = 0;
        QString name;
        // Line protocols the panels of a system family run; empty for other families.
        QVector<qint32> protocols;
    };

    // A record field or a mode parameter: its number, key in the data, value kind and unit.
    struct ValueDef
    {
        qint32 id = 0;
        QString key;
        ValueCodec::Kind kind = ValueCodec::Kind::Scalar;
        QString unit;
    };

    struct PropertyDef
    {
        ModePropertyEnum::ModePropertyId id = 0;
        QString name;
        int documentationId = 0;
        ValueCodec::Kind kind = ValueCodec::Kind::Scalar;
    };

    // A text of the port tables: a panel text translated in a numbered panel context (TrBox), or an
    // English text translated in the context of the port class; the suffix is appended untranslated.
    struct PortPhrase
    {
        QString text;
        int context = 0; // the TrBox context of a panel text
        bool english = false;
        QString suffix;
        bool isEmpty() const { return text.isEmpty() && suffix.isEmpty(); }
    };

    // How a port's displayed name is formed (see the port class); Line: by the line port classes.
    enum class PortDisplay
    {
        A,
        B,
        C,
        D,
        E,
        Line,
    };

    // The texts of a port symbol: its name, the plural of its kind of port, its kind (when it is not the
    // kind of its symbol range), the panel phrases that name it by logical number (1, 2, ...).
    struct PortTexts
    {
        PortPhrase name;
        PortPhrase plural;
        PortPhrase kind;
        QVector<int> phrases;
        PortDisplay display = PortDisplay::E;
    };

    // The kind of the port symbols first .. last, and the port function it stands for.
    struct PortKindRange
    {
        Symbol first = 0;
        Symbol last = 0;
        QString function; // "input" or "output"
        PortPhrase kind;
    };

    // Where a port keeps its output group: the value of a mode's property, or a detail of the mode's chosen
    // property. A read-only setting is not written through the port's group.
    struct PortGroupSetting
    {
        qint32 mode = 0;
        qint32 property = -1;
        qint32 detail = -1;
        bool readOnly = false;
    };

    Catalogue() = default;
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    const ComponentRecord* record(const ComponentType& type) const { return m_records.value(type, nullptr); }
    // Records of a Part, ascending by Symbol.
    const QVector<const ComponentRecord*>& recordsOfPart(Part part) const;
    // All types, ordered.
    QVector<ComponentType> types() const;
    int typeCount() const { return m_records.size(); }

    const PartInfo* part(Part part) const;
    const FamilyInfo* family(ComponentFamily family) const;
    // The display name of a line protocol (a property of the line-protocol mode), empty when the
    // catalogue names no such protocol.
    QString lineProtocolName(qint32 protocol) const { return m_lineProtocols.value(protocol); }
    // The line protocols the catalogue names, ascending.
    QVector<qint32> lineProtocols() const;
    // Listed symbols of a Part, or the members of a symbol group; ascending.
    QVector<Symbol> symbolsOfPart(Part part) const { return m_symbolsOfPart.value(part); }
    QVector<Symbol> familyMembers(ComponentFamily family) const { return m_familyMembers.value(family); }
    bool isFamilyMember(ComponentFamily family, Symbol symbol) const;
    bool hasSymbol(Symbol symbol) const { return m_knownSymbols.contains(symbol); }

    // Component group of a symbol (its key) and the display name of a group.
    QString groupOfSymbol(Symbol symbol) const { return m_groupOfSymbol.value(symbol); }
    QString groupName(const QString& group) const { return m_groupNames.value(group); }

    const ValueDef* field(qint32 field) const;
    const ValueDef* parameter(qint32 parameter) const;
    const PropertyDef* property(qint32 property) const;
    const ModeRecord* modeRecord(const QString& key) const { return m_modeRecordIndex.value(key, nullptr); }
    // A default setting of the mode records (ModePropertyField::getDefaultSetting) identical to property;
    // null when there is none. Modes share it instead of holding a copy of their own.
    QSharedPointer<const ComponentModeProperty> sharedSetting(const ComponentModeProperty& property) const;

    // Port tables; null when the symbol is not listed.
    const PortTexts* portTexts(Symbol symbol) const;
    // The kind of the range holding symbol.
    const PortPhrase* portKind(Symbol symbol) const;
    // The kind of the range standing for a port function ("input", "output").
    const PortPhrase* portFunctionKind(const QString& function) const;
    const PortGroupSetting* portGroupSetting(Symbol symbol) const;

    const IdNameTable::Data& names(IdNameTable::Table table) const
    {
        return m_names[static_cast<size_t>(table)];
    }

private:
    // Fills the tables while a catalogue directory is read (see CatalogueLoader).
    friend class CatalogueBuilder;

    QHash<ComponentType, const ComponentRecord*> m_records;
    std::vector<std::unique_ptr<ComponentRecord>> m_recordStore;
    QHash<Part, QVector<const ComponentRecord*>> m_recordsOfPart;
    QHash<Part, QVector<Symbol>> m_symbolsOfPart;
    QHash<ComponentFamily, QVector<Symbol>> m_familyMembers;
    QSet<QPair<ComponentFamily, Symbol>> m_familyIndex;
    QSet<Symbol> m_knownSymbols;

    QHash<Part, PartInfo> m_parts;
    QHash<ComponentFamily, FamilyInfo> m_families;
    QHash<qint32, QString> m_lineProtocols;
    QHash<QString, QString> m_groupNames;
    QHash<Symbol, QString> m_groupOfSymbol;

    QHash<qint32, ValueDef> m_fields;
    QHash<qint32, ValueDef> m_parameters;
    QHash<qint32, PropertyDef> m_properties;

    std::vector<std::unique_ptr<ModeRecord>> m_modeRecords;
    QHash<QString, const ModeRecord*> m_modeRecordIndex;
    // The distinct default settings of the mode records, by property.
    QHash<ModePropertyEnum::ModePropertyId, QVector<QSharedPointer<const ComponentModeProperty>>>
        m_defaultSettings;

    std::array<IdNameTable::Data, static_cast<size_t>(IdNameTable::Table::Count)> m_names;

    QHash<Symbol, PortTexts> m_portTexts;
    QVector<PortKindRange> m_portKinds;
    QHash<Symbol, PortGroupSetting> m_portGroupSettings;
};

} // namespace ComponentsData
