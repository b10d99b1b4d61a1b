#pragma once

#include "cataloguenumbers.h"
#include "idnametable.h"
#include "modepropertyenum.h"

#include <QHashFunctions>
#include <QMetaType>
#include <QString>
#include <QVector>

class QDataStream;
class QJsonObject;

namespace ComponentsData {

// Family of a component type: the system families (whose panels a device works with), and groupings such
// as line elements or output ports. The numbers are catalogue data.
using ComponentFamily = qint32;

// The catalogue type of a component: a Part (the kind of component in the tree) and a Symbol (the
// concrete product). A plain value, usable as a hash key; every question about the type is answered by
// the catalogue.
class ComponentType
{
public:
    using Part = qint32;
    using Symbol = qint32;

    // What a port type is, for the port classes.
    enum class PortKind
    {
        None,
        Input,
        Output,
        Universal,
        AddressableLine,
        ConventionalLine
    };

    static constexpr Part NO_PART = Parts::None;
    static constexpr Symbol NO_SYMBOL = Symbols::NoSymbol;
    // In a search by Part and Symbol: any Symbol of the Part. Never a real Symbol.
    static constexpr Symbol ANY_SYMBOL = Symbols::AnySymbol;

    static const char* const JSON_PART;   // "part"
    static const char* const JSON_SYMBOL; // "symbol"

    // Symbol -> symbol name ("XEK_DOR4046", ...): the first "_" piece names the device class.
    static constexpr IdNameTable s_SymbolIdNames{IdNameTable::Table::SymbolNames};
    // Part -> part name ("MODULE", "LINE_ELEMENT", ...).
    static constexpr IdNameTable s_PartIdNames{IdNameTable::Table::PartNames};
    // Part -> description, translated by the caller in the context "ComponentsData::ComponentType::Part".
    static constexpr IdNameTable s_PartIdDescriptions{IdNameTable::Table::PartDescriptions};

    // The empty type (0, 4096).
    constexpr ComponentType() = default;
    // Any pair, unchecked; isDefined() tells whether the catalogue knows it.
    constexpr ComponentType(Part part, Symbol symbol)
        : m_part(part)
        , m_symbol(symbol)
    {
    }

    Part getPart() const { return m_part; }
    Symbol getSymbol() const { return m_symbol; }

    // Sets the pair. With check, a pair the catalogue does not define is refused: false, type unchanged.
    bool setType(Part part, Symbol symbol, bool check = true);
    bool setSymbol(Symbol symbol, bool check = true);

    // Whether the catalogue defines this pair.
    bool isDefined() const;

    // The family of the type, 0 for an undefined type.
    ComponentFamily getFamily() const;
    // Whether some type with this symbol belongs to family.
    static bool isFamilyMember(ComponentFamily family, Symbol symbol);
    // The symbols of family, ascending.
    static QVector<Symbol> getFamilyMembers(ComponentFamily family);
    // The symbols a Part may take (listed types of the Part, or the members of a symbol group), ascending.
    static QVector<Symbol> symbolsAssociatedWithPart(Part part);

    // Display code of the type; empty for an undefined type.
    QString getSymbolText() const;
    // Symbol name of the type (s_SymbolIdNames).
    QString getSymbolName() const;
    // Description of the product.
    QString getDescription() const;
    // CSV code of the symbol, used in bills of materials.
    QString symbolToCsvCode() const;
    // The symbol text, followed with withIds by " [part, symbol]".
    QString toString(bool withIds = true) const;

    // Name of the component group of a symbol, empty when it belongs to none.
    static QString getComonentGroupName(Symbol symbol);
    // Whether symbol belongs to the component group of groupOwner (and groupOwner has one).
    static bool isInComponentGroupOf(Symbol symbol, Symbol groupOwner);

    // Kind of a port type; None for other types.
    PortKind getPortType() const;

    // Whether type works on the line protocol (mode 5 property) within a system of family.
    static bool worksOnProtocol(const ComponentType& type, ModePropertyEnum::ModePropertyId protocol,
                                ComponentFamily family);
    // Whether the type cooperates with the panels of a system family.
    bool hasCooperationWith(ComponentFamily family) const;

    // Writes "part" and "symbol" into obj.
    void toJson(QJsonObject& obj) const;
    // Reads "part" and "symbol". A missing or undefined pair is refused: warning, false, type unchanged.
    bool fromJson(const QJsonObject& obj);
    static void symbolToJson(Symbol symbol, QJsonObject& obj);
    // Reads "symbol" into *symbol; false (and *symbol unchanged) when it is missing or not an integer.
    static bool symbolFromJson(const QJsonObject& obj, Symbol* symbol);

    friend constexpr bool operator==(const ComponentType& a, const ComponentType& b)
    {
        return a.m_part == b.m_part && a.m_symbol == b.m_symbol;
    }
    friend constexpr bool operator!=(const ComponentType& a, const ComponentType& b) { return !(a == b); }
    friend constexpr bool operator<(const ComponentType& a, const ComponentType& b)
    {
        return a.m_part < b.m_part || (a.m_part == b.m_part && a.m_symbol < b.m_symbol);
    }

private:
    Part m_part = NO_PART;
    Symbol m_symbol = NO_SYMBOL;
};

inline uint qHash(const ComponentType& type, uint seed = 0) noexcept
{
    return ::qHash((quint64(quint32(type.getPart())) << 32) | quint32(type.getSymbol()), seed);
}

// Binary form: int32 Part, int32 Symbol.
QDataStream& operator<<(QDataStream& out, const ComponentType& type);
QDataStream& operator>>(QDataStream& in, ComponentType& type);

} // namespace ComponentsData

Q_DECLARE_METATYPE(ComponentsData::ComponentType)
