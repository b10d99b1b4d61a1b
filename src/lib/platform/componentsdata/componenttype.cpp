/*
 * Answers questions about a component type by looking its record up in the process-wide catalogue,
 * so the first such call loads the catalogue. A type the catalogue does not define gets neutral
 * answers: 0, empty text, PortKind::None or false. The type also converts to and from JSON and
 * QDataStream; reading JSON refuses pairs the catalogue does not define, while the binary reader
 * takes any pair read without a stream error.
 */
#include "componenttype.h"

#include "cataloguelogging.h"
#include "componentsdatabase.h"

#include <QDataStream>
#include <QJsonObject>
#include <QtDebug>

namespace ComponentsData {

const char* const ComponentType::JSON_PART = "part";
const char* const ComponentType::JSON_SYMBOL = "symbol";

namespace {

const ComponentRecord* recordOf(const ComponentType& type)
{
    return ComponentsDatabase::catalogue().record(type);
}

} // namespace

// The candidate is checked before assignment, so a refused pair leaves the object unchanged; with
// check false any pair is accepted, defined or not.
bool ComponentType::setType(Part part, Symbol symbol, bool check)
{
    const ComponentType wanted(part, symbol);
    if (check && !recordOf(wanted)) {
        return false;
    }
    *this = wanted;
    return true;
}

bool ComponentType::setSymbol(Symbol symbol, bool check)
{
    // Keeps the current Part; the check is made for the new pair.
    return setType(m_part, symbol, check);
}

bool ComponentType::isDefined() const
{
    return recordOf(*this) != nullptr;
}

ComponentFamily ComponentType::getFamily() const
{
    const ComponentRecord* record = recordOf(*this);
    return record ? record->getFamily() : 0;
}

bool ComponentType::isFamilyMember(ComponentFamily family, Symbol symbol)
{
    return ComponentsDatabase::catalogue().isFamilyMember(family, symbol);
}

QVector<ComponentType::Symbol> ComponentType::getFamilyMembers(ComponentFamily family)
{
    return ComponentsDatabase::catalogue().familyMembers(family);
}

QVector<ComponentType::Symbol> ComponentType::symbolsAssociatedWithPart(Part part)
{
    return ComponentsDatabase::catalogue().symbolsOfPart(part);
}

QString ComponentType::getSymbolText() const
{
    const ComponentRecord* record = recordOf(*this);
    return record ? record->getSymbolText() : QString();
}

QString ComponentType::getSymbolName() const
{
    // Uses the static name table, not the catalogue, so an undefined type still gets a name when
    // the table has its symbol.
    return s_SymbolIdNames.value(m_symbol);
}

QString ComponentType::getDescription() const
{
    const ComponentRecord* record = recordOf(*this);
    return record ? record->getDescription() : QString();
}

QString ComponentType::symbolToCsvCode() const
{
    if (const ComponentRecord* record = recordOf(*this)) {
        return record->getCsvCode();
    }
    // A type outside the catalogue still has a code when its symbol is known under the empty Part.
    const ComponentRecord* bySymbol = recordOf(ComponentType(NO_PART, m_symbol));
    return bySymbol ? bySymbol->getCsvCode() : QString();
}

// Example: an undefined type (3, 12) gives "? [3, 12]" with ids and "?" without.
QString ComponentType::toString(bool withIds) const
{
    QString text = getSymbolText();
    if (text.isEmpty()) {
        text = QStringLiteral("?");
    }
    if (withIds) {
        text += QStringLiteral(" [%1, %2]").arg(m_part).arg(m_symbol);
    }
    return text;
}

QString ComponentType::getComonentGroupName(Symbol symbol)
{
    const Catalogue& catalogue = ComponentsDatabase::catalogue();
    return catalogue.groupName(catalogue.groupOfSymbol(symbol));
}

bool ComponentType::isInComponentGroupOf(Symbol symbol, Symbol groupOwner)
{
    const Catalogue& catalogue = ComponentsDatabase::catalogue();
    const QString group = catalogue.groupOfSymbol(groupOwner);
    // The empty-group test keeps two symbols that both lack a group from counting as one group.
    return !group.isEmpty() && catalogue.groupOfSymbol(symbol) == group;
}

ComponentType::PortKind ComponentType::getPortType() const
{
    const ComponentRecord* record = recordOf(*this);
    return record ? record->getPortKind() : PortKind::None;
}

bool ComponentType::worksOnProtocol(const ComponentType& type, ModePropertyEnum::ModePropertyId protocol,
                                    ComponentFamily family)
{
    const Catalogue& catalogue = ComponentsDatabase::catalogue();
    const ComponentRecord* record = catalogue.record(type);
    if (!record || !record->getProtocols().contains(protocol)) {
        return false;
    }
    // After the type itself lists the protocol, a family with no info or an empty protocol list
    // imposes no limit; otherwise the protocol must be in that list too. Example: a type listing
    // {a, b} in a family listing {b} works on b but not on a.
    const Catalogue::FamilyInfo* info = catalogue.family(family);
    return !info || info->protocols.isEmpty() || info->protocols.contains(protocol);
}

bool ComponentType::hasCooperationWith(ComponentFamily family) const
{
    const ComponentRecord* record = recordOf(*this);
    return record && record->hasCooperationWith(family);
}

void ComponentType::toJson(QJsonObject& obj) const
{
    obj.insert(QLatin1String(JSON_PART), m_part);
    obj.insert(QLatin1String(JSON_SYMBOL), m_symbol);
}

bool ComponentType::fromJson(const QJsonObject& obj)
{
    const QJsonValue part = obj.value(QLatin1String(JSON_PART));
    const QJsonValue symbol = obj.value(QLatin1String(JSON_SYMBOL));
    // Both keys must hold JSON numbers; a missing key or a string is refused with a warning.
    if (!part.isDouble() || !symbol.isDouble()) {
        qCWarning(lcCatalogue) << "Component type missing in JSON object";
        return false;
    }
    const ComponentType read(part.toInt(), symbol.toInt());
    // Checked on a local copy so that a refused pair leaves *this unchanged.
    if (!read.isDefined()) {
        qCWarning(lcCatalogue).noquote() << "Undefined component type in JSON object:" << read.toString(true);
        return false;
    }
    *this = read;
    return true;
}

void ComponentType::symbolToJson(Symbol symbol, QJsonObject& obj)
{
    obj.insert(QLatin1String(JSON_SYMBOL), symbol);
}

bool ComponentType::symbolFromJson(const QJsonObject& obj, Symbol* symbol)
{
    const QJsonValue value = obj.value(QLatin1String(JSON_SYMBOL));
    // QJsonValue::toInt gives 0 for a number that is not a whole number in the 32-bit range.
    if (!value.isDouble() || value.toDouble() != static_cast<double>(value.toInt())) {
        return false;
    }
    *symbol = value.toInt();
    return true;
}

QDataStream& operator<<(QDataStream& out, const ComponentType& type)
{
    // Both members are written as 32-bit integers, the layout operator>> reads back.
    return out << qint32(type.getPart()) << qint32(type.getSymbol());
}

QDataStream& operator>>(QDataStream& in, ComponentType& type)
{
    qint32 part = 0;
    qint32 symbol = 0;
    in >> part >> symbol;
    // On a short or corrupt stream the status is not Ok and type keeps its old value.
    if (in.status() == QDataStream::Ok) {
        type = ComponentType(part, symbol);
    }
    return in;
}

} // namespace ComponentsData
