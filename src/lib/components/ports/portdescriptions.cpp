/*
 * Composes the texts that name and describe a port: type names and plurals from the catalogue's
 * port texts, display names chosen by the symbol's display style, panel phrases, a fingerprint,
 * and place descriptions built from the port's ComponentOrigin (node, module, line, element,
 * submodule). The four input and output descriptions share one builder, describe, and differ only
 * in the flags they pass to it. Catalogue phrases are translated either in the port's context or
 * through TrBox, as each phrase says. Panel phrases come from one QtHalmarConfig that is built on
 * first use and shared by every call.
 */
#include "portdescriptions.h"

#include "ioport.h"
#include <components/tree/componentorigin.h>

#include <catalogue.h>
#include <cataloguenumbers.h>
#include <componentsdatabase.h>
#include <qthalmarconfig.h>
#include <qthalmartr.h>
#include <trbox.h>

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace Hardware {

namespace {

using ComponentType = ComponentsData::ComponentType;
using Symbol = PortDescriptions::Symbol;
using ModeId = AbstractComponent::ModeId;
using ModePropertyId = AbstractComponent::ModePropertyId;

namespace PortSymbols = ComponentsData::Symbols::Port;
namespace Modes = ComponentsData::Modes;
namespace Properties = ComponentsData::Properties;

// The texts keep the translation context of the port, so that the project translations of them apply.
const char* const TR_CONTEXT = "Hardware::IOPort";

QString translated(const ComponentsData::Catalogue::PortPhrase& phrase)
{
    // The translate calls take a const char*, so the UTF-8 bytes are kept in a local that outlives
    // the call rather than in a temporary.
    const QByteArray source = phrase.text.toUtf8();
    // English source phrases go through Qt translation in the port context; other phrases go
    // through TrBox with the phrase's own context. The suffix is appended untranslated.
    const QString text = phrase.english ? QCoreApplication::translate(TR_CONTEXT, source.constData())
                                        : TrBox::translate(phrase.context, source.constData());
    return text + phrase.suffix;
}

const ComponentsData::Catalogue::PortTexts* textsOf(Symbol symbol)
{
    // May return null for a symbol the catalogue lacks; every caller here checks for that.
    return ComponentsData::ComponentsDatabase::catalogue().portTexts(symbol);
}

// The panel's phrase patterns (they do not depend on a panel configuration's content).
const QtHalmarConfig& panelPhrases()
{
    // A function-local static is built once, on the first call, and its initialisation is
    // thread-safe under C++11.
    static const QtHalmarConfig phrases;
    return phrases;
}

constexpr int PHRASE_PANEL_OUTPUT = 26;
constexpr int CONTEXT_OUTPUT_GROUPS = 60;
constexpr int CONTEXT_UNDECLARED_OUTPUTS = 54;

int numberOf(const AbstractComponent* component)
{
    // A missing level of the origin reads as number 0, which the describers treat as absent.
    return component ? component->getLogicalNumber() : 0;
}

QString symbolTextOf(const AbstractComponent* component)
{
    return component ? component->getComponentType().getSymbolText() : QString();
}

// The zone of a line element as its mode keeps it (mode 26, property 8); -1 without one.
int elementZone(const AbstractComponent* element)
{
    // ok stays false for a null element and for a value that does not convert to an int, such as
    // an empty setting, so both cases give -1.
    bool ok = false;
    const int zone =
        element ? element->getComponentModePropertyValue(Modes::DetectionZone, Properties::Zone).toInt(&ok)
                : -1;
    return ok ? zone : -1;
}

QString portTr(const char* text)
{
    return QCoreApplication::translate(TR_CONTEXT, text);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Names

QString PortDescriptions::typeName(Symbol symbol, int n)
{
    // A symbol without catalogue texts falls back to the unknown-type text rather than an empty
    // name.
    const ComponentsData::Catalogue::PortTexts* texts = textsOf(symbol);
    if (!texts) {
        return IOPort::UNKNOWN_PORT_TYPE;
    }
    if (texts->display == ComponentsData::Catalogue::PortDisplay::D) {
        // Only the listed numbers have a phrase.
        const QtHalmarTr* phrases = QtHalmarTr::instance();
        // Display D keeps a 1-based list of phrase numbers: n = 2 picks the second entry. n = 0, n
        // past the list, or no phrase instance gives the unknown text.
        if (n < 1 || n > texts->phrases.size() || !phrases) {
            return IOPort::UNKNOWN_PORT_TYPE;
        }
        return phrases->phrase(texts->phrases.at(n - 1));
    }
    return texts->name.isEmpty() ? IOPort::UNKNOWN_PORT_TYPE : translated(texts->name);
}

QString PortDescriptions::typeNamePlural(Symbol symbol)
{
    const ComponentsData::Catalogue::PortTexts* texts = textsOf(symbol);
    // When either the texts or their plural are missing, the result is the plural unknown marker.
    return texts && !texts->plural.isEmpty() ? translated(texts->plural) : IOPort::UNKNOWN_PORT_TYPE_PLURAL;
}

QString PortDescriptions::typeDescription() const
{
    const ComponentsData::Catalogue& catalogue = ComponentsData::ComponentsDatabase::catalogue();
    const ComponentsData::Catalogue::PortTexts* texts = textsOf(m_port.getSymbol());
    // The symbol's own kind phrase wins; the catalogue's range kind for the symbol is used only
    // when that phrase is missing. With neither, the result stays empty.
    QString kind;
    if (texts && !texts->kind.isEmpty()) {
        kind = translated(texts->kind);
    } else if (const ComponentsData::Catalogue::PortPhrase* range = catalogue.portKind(m_port.getSymbol())) {
        kind = translated(*range);
    }
    // A universal port appends its current function, but only when the function is input or
    // output. Any other function leaves the kind unchanged.
    if (m_port.getSymbol() == PortSymbols::Uni) {
        const ModePropertyId function = m_port.getComponentModePropertyId(Modes::PortFunction);
        const ComponentsData::Catalogue::PortPhrase* functionKind =
            function == Properties::UniversalInput    ? catalogue.portFunctionKind(QStringLiteral("input"))
            : function == Properties::UniversalOutput ? catalogue.portFunctionKind(QStringLiteral("output"))
                                                      : nullptr;
        if (functionKind) {
            kind += QStringLiteral(" - ") + translated(*functionKind);
        }
    }
    return kind;
}

QString PortDescriptions::displayName() const
{
    using Display = ComponentsData::Catalogue::PortDisplay;
    const QString n = QString::number(m_port.getLogicalNumber());
    const ComponentsData::Catalogue::PortTexts* texts = textsOf(m_port.getSymbol());
    // A symbol without texts is handled as style E, which shows the bare logical number.
    switch (texts ? texts->display : Display::E) {
    case Display::A: {
        const QString name = typeName(m_port.getSymbol(), 0);
        // With both markers, arg fills %1 with the parent's number and %2 with the port's number:
        // for "X %1/%2" under parent 3, port 5 gives "X 3/5". With %1 alone the port's number
        // fills it. With no marker the number is appended directly, so "Out" becomes "Out5".
        if (name.contains(QLatin1String("%2"))) {
            const AbstractComponent* parent = m_port.getParentComponent();
            return name.arg(QString::number(parent ? parent->getLogicalNumber() : 0), n);
        }
        if (name.contains(QLatin1String("%1"))) {
            return name.arg(n);
        }
        return name + n;
    }
    case Display::B:
        return ComponentType::getComonentGroupName(m_port.getSymbol()) + n;
    case Display::C: {
        const QString name = typeName(m_port.getSymbol(), 0);
        return name.contains(QLatin1String("%1")) ? name.arg(n) : name;
    }
    case Display::D:
        // Style D names the port by the phrase listed for its own logical number.
        return typeName(m_port.getSymbol(), m_port.getLogicalNumber());
    case Display::E:
    case Display::Line:
        break;
    }
    return n;
}

QString PortDescriptions::panelTypeName(Symbol ownerSymbol, int n) const
{
    // A universal port ignores ownerSymbol and n and is named by its own logical number.
    if (m_port.getSymbol() == PortSymbols::Uni) {
        return QCoreApplication::translate(TR_CONTEXT, "Universal") + QLatin1Char(' ') +
               QString::number(m_port.getLogicalNumber());
    }
    return panelPhrases().getShortPortPhrase(ownerSymbol, m_port.getSymbol(), n);
}

QString PortDescriptions::panelDefaultMessage(const QString& text) const
{
    const ComponentOrigin origin(&m_port);
    // Only a port whose origin has both a node and a module gets a composed phrase.
    const bool placed = origin.node() && origin.module();
    const auto numberOf = [](const AbstractComponent* component) {
        return component ? component->getLogicalNumber() : 0;
    };
    const auto symbolOf = [](const AbstractComponent* component) {
        return component ? component->getSymbol() : ComponentType::NO_SYMBOL;
    };
    // The line number is the logical number of the module port above the line element. A port that
    // is not under an element passes 0 for it.
    const AbstractComponent* line = origin.lineElement() ? origin.modulePort() : nullptr;
    const int node = numberOf(origin.node());
    const int moduleSymbol = symbolOf(origin.module());
    const int moduleNumber = numberOf(origin.module());
    const int lineNumber = numberOf(line);
    // Without an element the element symbol passes 0 rather than NO_SYMBOL.
    const int elementSymbol = origin.lineElement() ? symbolOf(origin.lineElement()) : 0;
    const int elementNumber = numberOf(origin.lineElement());
    const int submoduleNumber = numberOf(origin.submodule());
    // Empty text asks for the default input phrase. An unplaced port gets the empty text back.
    if (text.isEmpty()) {
        if (!placed) {
            return text;
        }
        return panelPhrases().getInputPortPhrase(node, moduleSymbol, moduleNumber, lineNumber, elementSymbol,
                                                 elementNumber, submoduleNumber, m_port.getSymbol(),
                                                 m_port.getLogicalNumber());
    }
    // Plain text is the user's own message and is returned unchanged. Only texts starting with '#'
    // are directives.
    if (!text.startsWith(QLatin1Char('#'))) {
        return text;
    }
    const QStringList pieces = text.split(QLatin1Char(','));
    if (pieces.first() != QLatin1String("#InputPortPhrase")) {
        return QStringLiteral("unknown text: ") + text;
    }
    if (!placed) {
        return QStringLiteral("unknown component origin: ") + m_port.getKorvanId();
    }
    // Only the exact form "#InputPortPhrase,true" asks for the device status. "#InputPortPhrase"
    // alone, or any other second piece, or more pieces, gives false.
    const bool deviceStatus = pieces.size() == 2 && pieces.at(1) == QLatin1String("true");
    return panelPhrases().getDeviceStatusAndInputPortPhrase(
        deviceStatus, node, moduleSymbol, moduleNumber, lineNumber, elementSymbol, elementNumber,
        submoduleNumber, m_port.getSymbol(), m_port.getLogicalNumber());
}

QString PortDescriptions::fingerprint() const
{
    // A symbol missing from the name map is shown by its number. For example, a named symbol with
    // logical number 3, description "Hall" and panel id 12 gives "<name> [3] "Hall" ID 12". Panel
    // id 0 counts as none and is left out.
    QString name = ComponentType::s_SymbolIdNames.value(m_port.getSymbol());
    if (name.isEmpty()) {
        name = QString::number(m_port.getSymbol());
    }
    QString text = name + QStringLiteral(" [%1]").arg(m_port.getLogicalNumber());
    const QString description = m_port.getUserDescription();
    if (!description.isEmpty()) {
        text += QStringLiteral(" \"%1\"").arg(description);
    }
    if (m_port.getQtHalmarId() != 0) {
        text += QStringLiteral(" ID %1").arg(m_port.getQtHalmarId());
    }
    return text;
}

// ---------------------------------------------------------------------------------------------------------
// Descriptions

QString PortDescriptions::describe(bool output, bool withUserDescription, bool longForm) const
{
    // The text is built in a fixed order: the user description line, the node, the module, the
    // line and element, the submodule, then the kind (long form only), the display name and the
    // zone. Outputs then add the panel-output marker and a group line.
    const ComponentOrigin origin(&m_port);
    QStringList pieces;
    QString text;
    if (withUserDescription) {
        text = m_port.getUserDescription();
        if (!text.isEmpty()) {
            text += QLatin1Char('\n');
        }
    }
    const int node = numberOf(origin.node());
    // The node is shown only on a system of symbol Sys9900 whose node number is above 0. In short
    // form it goes straight into the text, ahead of the joined pieces: "N:3, " for outputs and "N:
    // 3, " for inputs.
    if (origin.system() && origin.system()->getSymbol() == ComponentsData::Symbols::System::Sys9900 &&
        node > 0) {
        if (longForm) {
            pieces << portTr("Node %1").arg(node);
        } else {
            text += output ? portTr("N:%1, ").arg(node) : portTr("N: %1").arg(node) + QStringLiteral(", ");
        }
    }
    if (origin.module()) {
        pieces << symbolTextOf(origin.module()) + QStringLiteral(" [%1]").arg(numberOf(origin.module()));
    }
    const AbstractComponent* element = origin.lineElement();
    if (element) {
        // A line number of 0 leaves out the line piece. An element number of 0 or below leaves out
        // the element piece.
        const int line = numberOf(origin.modulePort());
        const int elementNumber = numberOf(element);
        if (longForm) {
            if (line != 0) {
                pieces << portTr("Line %1").arg(line);
            }
            if (elementNumber > 0) {
                pieces << portTr("Element %1").arg(elementNumber);
            }
            pieces << element->getSpecificSymbolText();
        } else {
            QString place;
            if (line != 0) {
                place += QStringLiteral("L%1").arg(line);
            }
            if (elementNumber > 0) {
                place += QStringLiteral("/E%1").arg(elementNumber);
            }
            if (!place.isEmpty()) {
                pieces << place;
            }
            pieces << element->getSpecificSymbolText();
        }
    }
    if (origin.submodule()) {
        pieces << symbolTextOf(origin.submodule()) +
                      QStringLiteral(" [%1]").arg(numberOf(origin.submodule()));
    }
    text += pieces.join(QStringLiteral(", "));
    if (longForm) {
        text += QStringLiteral(", ") + typeDescription();
    }
    text += QLatin1Char(' ') + m_port.getExComponentName();
    // Outputs show the zone of their line element; inputs show the port's own zone. A zone of 0 or
    // -1 is not shown.
    const int zone = output ? elementZone(element) : m_port.getDetectionZoneId();
    if (zone > 0) {
        text += QStringLiteral(", ") + portTr("Z: %1").arg(zone);
    }
    if (!output) {
        return text;
    }
    // Outputs that the panel itself drives are marked as panel outputs.
    constexpr Symbol PANEL_OUTPUTS[] = {PortSymbols::Wy4263, PortSymbols::Wz, PortSymbols::Wy4268};
    if (std::find(std::begin(PANEL_OUTPUTS), std::end(PANEL_OUTPUTS), m_port.getSymbol()) !=
        std::end(PANEL_OUTPUTS)) {
        if (const QtHalmarTr* phrases = QtHalmarTr::instance()) {
            text += QLatin1Char(' ') + phrases->phrase(PHRASE_PANEL_OUTPUT);
        }
    }
    // Asking with NO_GROUP_ASKED makes a missing group read as 65535, which falls into the
    // undeclared branch below.
    const int group = m_port.getGroupNumber(IOPort::NO_GROUP_ASKED);
    text += QLatin1Char('\n') + TrBox::translate(CONTEXT_OUTPUT_GROUPS, "Grupa wyjść");
    // Group 4 gives ": 4, " followed by the group's description. 0 and 65535 show the undeclared
    // marker instead.
    if (group >= 1 && group <= 65534) {
        text += QStringLiteral(": %1, ").arg(group) + outputsGroupDescription(group);
    } else {
        text += QStringLiteral(": --- ") +
                TrBox::translate(CONTEXT_UNDECLARED_OUTPUTS, "Wyjścia niezadeklarowane") +
                QStringLiteral(" ---");
    }
    return text;
}

QString PortDescriptions::outputsGroupDescription(int group)
{
    // The output groups of the system are kept by its output-groups manager; without it a group has no
    // description of its own.
    Q_UNUSED(group)
    return {};
}

QString PortDescriptions::shortOutputDescription(bool withUserDescription) const
{
    // The flags are output, then user description, then long form; this call is the short output
    // form.
    return describe(true, withUserDescription, false);
}

QString PortDescriptions::outputDescription(bool withUserDescription) const
{
    return describe(true, withUserDescription, true);
}

QString PortDescriptions::shortInputDescription(bool withUserDescription) const
{
    return describe(false, withUserDescription, false);
}

QString PortDescriptions::inputDescription(bool withUserDescription) const
{
    return describe(false, withUserDescription, true);
}

QString PortDescriptions::shortLinePortDescription(bool withUserDescription) const
{
    const ComponentOrigin origin(&m_port);
    QString text;
    if (withUserDescription) {
        text = m_port.getUserDescription();
        if (!text.isEmpty()) {
            text += QLatin1Char('\n');
        }
    }
    // Without a module the text starts with ", " before the display name.
    if (origin.module()) {
        text += symbolTextOf(origin.module()) + QStringLiteral(" [%1]").arg(numberOf(origin.module()));
    }
    return text + QStringLiteral(", %1").arg(m_port.getExComponentName());
}

QString PortDescriptions::titleShortDescription() const
{
    const ComponentOrigin origin(&m_port);
    QString text;
    if (origin.lineElement()) {
        // A port under a line element gives, for example, "L2/E5 [MOD 1]". Without an element the
        // text starts with a space, which trimmed removes.
        text =
            QStringLiteral("L%1/E%2").arg(numberOf(origin.modulePort())).arg(numberOf(origin.lineElement()));
    }
    if (origin.module()) {
        text += QStringLiteral(" [") + symbolTextOf(origin.module()) +
                QStringLiteral(" %1]").arg(numberOf(origin.module()));
    }
    return text.trimmed();
}

QString PortDescriptions::qru30Description(Symbol symbol, const QString& text) const
{
    // The type name is taken for the given symbol, not the port's own, but with the port's logical
    // number. For example, number 2 with text "Fire" gives "<name> 2: Fire".
    QString description = typeName(symbol, m_port.getLogicalNumber()).trimmed() + QLatin1Char(' ') +
                          QString::number(m_port.getLogicalNumber());
    if (!text.isEmpty()) {
        description += QStringLiteral(": ") + text;
    }
    return description;
}

QString PortDescriptions::pathDescription(Part upTo) const
{
    QStringList path;
    const AbstractComponent* current = &m_port;
    // Walks from the port up through its parents, prepending each piece. It stops at the first
    // ancestor whose part is upTo, at the tree's top, or after MAX_TREE_DEPTH + 1 steps. The port
    // itself is shown by kind and display name; each ancestor by symbol text, plus "[n]" when its
    // number is above 0.
    for (int steps = 0; current && steps <= AbstractComponent::MAX_TREE_DEPTH; ++steps) {
        if (current != &m_port && current->getPart() == upTo) {
            break;
        }
        const int number = current->getLogicalNumber();
        QString piece;
        if (current == &m_port) {
            piece = typeDescription() + QLatin1Char(' ') + m_port.getExComponentName();
        } else {
            piece = symbolTextOf(current);
            if (number > 0) {
                piece += QStringLiteral(" [%1]").arg(number);
            }
        }
        path.prepend(piece.trimmed());
        current = current->getParentComponent();
    }
    return path.join(QStringLiteral(" / "));
}

} // namespace Hardware
