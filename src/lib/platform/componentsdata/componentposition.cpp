/*
 * Keeps a component's placement as a map from location number to value and converts it to and from
 * JSON, a QDataStream binary form, and the position number held in old XML text. The JSON and
 * binary readers both drop locations missing from the catalogue's description table. XML reading
 * fills only POSITION_ON_LINE.
 */
#include "componentposition.h"

#include "cataloguelogging.h"
#include "streamguard.h"

#include <QDataStream>
#include <QJsonValue>
#include <QPoint>
#include <QtDebug>
#include <QXmlStreamReader>

namespace ComponentsData {

const char* const ComponentPosition::XML_POSITION_ELEMENT = "LineElementPositionNumber";

namespace {

const QLatin1String PointX("x");
const QLatin1String PointY("y");

// A location counts as known only when the description table lists it.
bool isKnownLocation(ComponentPosition::Location location)
{
    return ComponentPosition::s_LocationIdDescriptions.contains(location);
}

// The value of a JSON member, invalid when it has no position form.
QVariant valueFromJson(const QJsonValue& json)
{
    switch (json.type()) {
    case QJsonValue::Bool:
        return json.toBool();
    case QJsonValue::Double: {
        const double number = json.toDouble();
        const int integer = json.toInt();
        // Whole-valued doubles become int, so 3.0 reads back as int 3 and 2.5 stays a double.
        return number == static_cast<double>(integer) ? QVariant(integer) : QVariant(number);
    }
    case QJsonValue::String:
        return json.toString();
    case QJsonValue::Object: {
        const QJsonObject point = json.toObject();
        // Only an object with exactly the two numeric members x and y is a point; an extra member
        // makes the value invalid, and fromJson then drops the location.
        if (point.size() == 2 && point.value(PointX).isDouble() && point.value(PointY).isDouble()) {
            return QPoint(point.value(PointX).toInt(), point.value(PointY).toInt());
        }
        return {};
    }
    default:
        return {};
    }
}

QJsonValue valueToJson(const QVariant& value)
{
    // Dispatches on value.type(). Integer kinds become JSON numbers through long long, and any
    // other type falls back to toString(), so a type with no string conversion is written as an
    // empty string.
    switch (static_cast<int>(value.type())) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // JSON numbers are doubles, so very large long long values lose precision.
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QPoint: {
        const QPoint point = value.toPoint();
        return QJsonObject{{PointX, point.x()}, {PointY, point.y()}};
    }
    default:
        return value.toString();
    }
}

} // namespace

ComponentPosition::ComponentPosition(Location location)
{
    insertParam(location, true);
}

void ComponentPosition::insertParam(Location location, const QVariant& value)
{
    m_params.insert(location, value);
}

QVariant ComponentPosition::getParamValue(Location location) const
{
    return m_params.value(location);
}

bool ComponentPosition::hasParam(Location location) const
{
    return m_params.contains(location);
}

void ComponentPosition::removeParam(Location location)
{
    m_params.remove(location);
}

void ComponentPosition::clear()
{
    m_params.clear();
}

bool ComponentPosition::holdsOnly(Location location) const
{
    // A position of {POSITION_ON_LINE: 3} holds only POSITION_ON_LINE; adding any second location
    // makes this false.
    return m_params.size() == 1 && m_params.contains(location);
}

bool ComponentPosition::contains(const ComponentPosition& other) const
{
    // Extra locations here do not matter: {a: 1, b: 2} contains {a: 1}, but not the other way
    // round.
    for (auto it = other.m_params.cbegin(); it != other.m_params.cend(); ++it) {
        const auto own = m_params.constFind(it.key());
        if (own == m_params.cend() || own.value() != it.value()) {
            return false;
        }
    }
    return true;
}

QJsonObject ComponentPosition::toJson() const
{
    QJsonObject obj;
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it) {
        // Keys are written in decimal, so location 12 becomes "12"; fromJson reads them back with
        // toInt.
        obj.insert(QString::number(it.key()), valueToJson(it.value()));
    }
    return obj;
}

bool ComponentPosition::fromJson(const QJsonObject& obj)
{
    // Cleared first, so the result holds only the members accepted below and nothing from before.
    m_params.clear();
    bool complete = true;
    for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
        bool isNumber = false;
        const Location location = it.key().toInt(&isNumber);
        const QVariant value = valueFromJson(it.value());
        // A bad member is skipped and reading goes on with the next one, so one bad key does not
        // lose the rest.
        if (!isNumber || !isKnownLocation(location) || !value.isValid()) {
            qCWarning(lcCatalogue).noquote() << "Position parameter dropped:" << it.key();
            complete = false;
            continue;
        }
        m_params.insert(location, value);
    }
    return complete;
}

namespace {

// Logs why no position was read from old XML text; always false.
bool refuseXml(const QString& reason)
{
    qCWarning(lcCatalogue).noquote() << "Position not read from XML:" << reason;
    return false;
}

} // namespace

bool ComponentPosition::positionNumberFromXml(const QString& xml, int* number)
{
    // The length is checked before any parsing, which bounds the reader's work.
    if (xml.size() > MAX_XML_LENGTH) {
        return refuseXml(QStringLiteral("text longer than %1 characters").arg(MAX_XML_LENGTH));
    }
    // The text is read inside an element of its own, so that a fragment of several elements is one
    // document; an XML declaration of the text comes first.
    QStringRef body(&xml);
    QString declaration;
    // Leading whitespace before the declaration is allowed. The declaration is moved in front of
    // the wrapper element because XML permits it only at the very start of a document.
    if (body.trimmed().startsWith(QLatin1String("<?xml"))) {
        const int end = xml.indexOf(QLatin1String("?>"));
        if (end < 0) {
            return refuseXml(QStringLiteral("unterminated XML declaration"));
        }
        const int start = xml.indexOf(QLatin1String("<?xml"));
        declaration = xml.mid(start, end + 2 - start);
        body = xml.midRef(end + 2);
    }
    // For example, "<a/><LineElementPositionNumber>4</LineElementPositionNumber>" becomes one
    // document under the position root.
    const QString document =
        declaration + QStringLiteral("<position>") + body + QStringLiteral("</position>");
    QXmlStreamReader reader(document);
    const QLatin1String element(XML_POSITION_ELEMENT);
    // The depth counts the element of its own.
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
            return refuseXml(QStringLiteral("document type declarations are not read"));
        }
        if (token == QXmlStreamReader::EndElement) {
            // The depth drops on every end element before the start-element filter, so it tracks
            // the current nesting.
            --depth;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        // The wrapper is depth 1, hence the +1. With MAX_XML_DEPTH 16, the text's own elements may
        // nest 16 deep; a 17th level reaches depth 18 and is refused.
        if (++depth > MAX_XML_DEPTH + 1) {
            return refuseXml(QStringLiteral("elements nested deeper than %1").arg(MAX_XML_DEPTH));
        }
        if (reader.name() != element) {
            continue;
        }
        // ErrorOnUnexpectedElement turns a child element inside the number element into a reader
        // error, which ends the loop and is reported below.
        const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).trimmed();
        if (reader.hasError()) {
            break;
        }
        bool isNumber = false;
        const int value = text.toInt(&isNumber);
        // Text such as "4.5", "-1" or "" is refused; "  7 " gives 7 after trimming.
        if (!isNumber || value < 0) {
            return refuseXml(QStringLiteral("\"%1\" is no position number").arg(text));
        }
        *number = value;
        return true;
    }
    if (reader.hasError()) {
        return refuseXml(reader.errorString());
    }
    // Reached when the whole text was read without error but held no number element.
    return refuseXml(QStringLiteral("no %1 element").arg(element));
}

bool ComponentPosition::fromXml(const QString& xml)
{
    int number = 0;
    if (!positionNumberFromXml(xml, &number)) {
        return false;
    }
    // Replaces only POSITION_ON_LINE; every other location is kept.
    m_params.insert(POSITION_ON_LINE, number);
    return true;
}

QDataStream& operator<<(QDataStream& out, const ComponentPosition& position)
{
    // The count comes first, then the entries in the map's ascending location order, which is what
    // the reader expects.
    out << qint32(position.params().size());
    for (auto it = position.params().cbegin(); it != position.params().cend(); ++it) {
        out << qint32(it.key()) << it.value();
    }
    return out;
}

QDataStream& operator>>(QDataStream& in, ComponentPosition& position)
{
    // Cleared first, so every early return below leaves the position empty.
    position.m_params.clear();
    qint32 count = 0;
    // Smallest entry: the location and a null QVariant (type and null flag).
    if (!StreamGuard::readCount(in, 9, &count)) {
        return in;
    }
    // Entries go into a local map that is assigned only after all of them are read, so a failure
    // midway never leaves a partial position.
    QMap<ComponentPosition::Location, QVariant> params;
    for (qint32 i = 0; i < count; ++i) {
        qint32 location = 0;
        QVariant value;
        in >> location;
        if (!StreamGuard::readVariant(in, &value)) {
            return in;
        }
        // An unknown location's value has already been read, so the stream stays aligned on the
        // next entry.
        if (!isKnownLocation(location)) {
            qCWarning(lcCatalogue) << "Position parameter dropped:" << location;
            continue;
        }
        params.insert(location, value);
    }
    position.m_params = params;
    return in;
}

} // namespace ComponentsData
