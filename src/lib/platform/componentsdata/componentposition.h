#pragma once

#include "cataloguenumbers.h"
#include "idnametable.h"

#include <QJsonObject>
#include <QMap>
#include <QMetaType>
#include <QVariant>

class QDataStream;

namespace ComponentsData {

// The place of a component in its parent: a set of location keys with values (slot, position on the line,
// neighbours, sides, ...). A "position property" holds a single key with the value true.
class ComponentPosition
{
public:
    using Location = qint32;

    // The position number of an element on its line (an integer).
    static constexpr Location POSITION_ON_LINE = Locations::Position;
    // Old projects kept the position on the line as XML text, the number being the text of this element.
    static const char* const XML_POSITION_ELEMENT; // "LineElementPositionNumber"
    // Limits of that XML text: longer or deeper text is refused unread.
    static constexpr int MAX_XML_LENGTH = 64 * 1024;
    static constexpr int MAX_XML_DEPTH = 16;

    // Location -> description, translated by the caller in the context "ComponentsData::ComponentPosition".
    static constexpr IdNameTable s_LocationIdDescriptions{IdNameTable::Table::LocationDescriptions};

    ComponentPosition() = default;
    // A position property: location with the value true.
    explicit ComponentPosition(Location location);

    // Inserts (or replaces) location with value.
    void insertParam(Location location, const QVariant& value = true);
    void setParamValue(Location location, const QVariant& value) { insertParam(location, value); }
    // The value of location, invalid when absent.
    QVariant getParamValue(Location location) const;
    bool hasParam(Location location) const;
    void removeParam(Location location);
    void clear();

    bool isEmpty() const { return m_params.isEmpty(); }
    int size() const { return m_params.size(); }
    const QMap<Location, QVariant>& params() const { return m_params; }
    // Whether the position holds location and nothing else.
    bool holdsOnly(Location location) const;
    // Whether every location of other is here with an equal value (an empty other is contained).
    bool contains(const ComponentPosition& other) const;

    // JSON form: an object with one member per location, keyed by its number in decimal. Values are
    // booleans, numbers, texts, or {"x", "y"} for a point.
    QJsonObject toJson() const;
    // Reads the JSON form, replacing this position. Members whose key is not a location of the catalogue,
    // or whose value has another form, are dropped with a warning; the others are kept. False when
    // something was dropped.
    bool fromJson(const QJsonObject& obj);

    // The position number held by XML text of an old project: the text of the first XML_POSITION_ELEMENT
    // at any depth, a whole number of 0 or more. The text may be a fragment (several top-level elements,
    // with or without an XML declaration); document type declarations are refused, so no entity is ever
    // expanded. False, with a warning, when the text is too long or too deep, is not well-formed up to the
    // element, or holds no such element or no such number.
    static bool positionNumberFromXml(const QString& xml, int* number);
    // Reads the position number from XML text of an old project into POSITION_ON_LINE, keeping the other
    // locations. False (position unchanged) when positionNumberFromXml finds none.
    bool fromXml(const QString& xml);

    friend bool operator==(const ComponentPosition& a, const ComponentPosition& b)
    {
        return a.m_params == b.m_params;
    }
    friend bool operator!=(const ComponentPosition& a, const ComponentPosition& b) { return !(a == b); }

private:
    friend QDataStream& operator>>(QDataStream& in, ComponentPosition& position);

    QMap<Location, QVariant> m_params;
};

// Binary form: int32 count, then per location in ascending order int32 location and QVariant value.
// Reading checks the count against the bytes left and the stream status; a damaged record leaves the
// position empty and sets the stream status to ReadCorruptData. Unknown locations are dropped with a
// warning.
QDataStream& operator<<(QDataStream& out, const ComponentPosition& position);
QDataStream& operator>>(QDataStream& in, ComponentPosition& position);

} // namespace ComponentsData

Q_DECLARE_METATYPE(ComponentsData::ComponentPosition)
