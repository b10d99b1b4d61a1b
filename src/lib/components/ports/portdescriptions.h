#pragma once

#include <componenttype.h>

#include <QString>

namespace Hardware {

class IOPort;

// The texts of a port: the names of its symbol from the catalogue, the name it shows (its number in the
// form its symbol asks for), its names and default message in the panel's phrases, its fingerprint line,
// and its descriptions for the host, short and long, as an output, an input or a line port, which name
// the port's place (node, module, line, element, submodule), its zone and its output group.
//
// The texts are composed on request from the port as it stands; a PortDescriptions keeps nothing but the
// port (which must outlive it). The texts are translated in the port's context ("Hardware::IOPort") and
// with the panel's phrase tables.
class PortDescriptions
{
public:
    using Symbol = ComponentsData::ComponentType::Symbol;
    using Part = ComponentsData::ComponentType::Part;

    explicit PortDescriptions(const IOPort& port)
        : m_port(port)
    {
    }

    // ---- Names of a symbol ----
    // The catalogue name of symbol (for symbols named by phrase number, the phrase of number n);
    // IOPort::UNKNOWN_PORT_TYPE for a symbol without one.
    static QString typeName(Symbol symbol, int n);
    // The plural name; IOPort::UNKNOWN_PORT_TYPE_PLURAL for a symbol without one.
    static QString typeNamePlural(Symbol symbol);

    // ---- Names of the port ----
    // The kind of the port (a universal port adds its function).
    QString typeDescription() const;
    // The port's number in the form its symbol's display rule asks for.
    QString displayName() const;
    // The short name of the port in the panel's phrases, as a port of a component of ownerSymbol.
    QString panelTypeName(Symbol ownerSymbol, int n) const;
    // The message text of the port for the panel: text itself when it is plain, the panel's input-port
    // phrase of the port's place for an empty text or a "#InputPortPhrase[,true|false]" request.
    QString panelDefaultMessage(const QString& text) const;
    // Symbol name, number, user description and panel identifier, in one line.
    QString fingerprint() const;

    // ---- Descriptions for the host ----
    // With withUserDescription the user description heads the text on a line of its own.
    QString shortOutputDescription(bool withUserDescription) const;
    QString outputDescription(bool withUserDescription) const;
    QString shortInputDescription(bool withUserDescription) const;
    QString inputDescription(bool withUserDescription) const;
    QString shortLinePortDescription(bool withUserDescription) const;
    // "L<line>/E<element> [<module> <number>]", the parts the port has.
    QString titleShortDescription() const;
    // The name of symbol for the port's number with the port's number, followed by text when given.
    QString qru30Description(Symbol symbol, const QString& text) const;
    // The components from the one below the nearest ancestor of Part upTo down to the port, " / " apart.
    QString pathDescription(Part upTo) const;

private:
    // The short (or long) description of an output (or input) port.
    QString describe(bool output, bool withUserDescription, bool longForm) const;
    // The user description of an output group of the system.
    static QString outputsGroupDescription(int group);

    const IOPort& m_port;
};

} // namespace Hardware
