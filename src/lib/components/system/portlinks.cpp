/*
 * Keeps the links between the output and input ports of a project. m_connections maps each output
 * to its inputs, m_outputOf maps each input back to its single output, and m_life holds a weak
 * pointer for each port that sits in a tree. Every operation first calls dropDeadLinks, which
 * removes the links of ports whose owning pointer is gone, so the links of a deleted tree port
 * vanish without an explicit unlink. Copies and joins carry links across through a port map that
 * the caller supplies. The describe functions turn the links of a port or component into
 * translated text, grouped into outputs and inputs.
 */
#include "portlinks.h"

#include <components/ports/componentwithports.h>
#include <components/ports/ioport.h>
#include <components/tree/abstractcomponent.h>
#include <components/tree/componentorigin.h>

#include <QCoreApplication>
#include <QPair>
#include <QStringList>

#include <algorithm>
#include <cataloguenumbers.h>

namespace Hardware {

namespace {

// The link texts were written for the registry and keep its translation context, so that the project
// translations of them still apply.
const char* const CONTEXT = "Hardware::SystemConfig";

using Part = AbstractComponent::Part;

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Links

void PortLinks::link(AbstractComponent* output, AbstractComponent* input)
{
    if (!output || !input || output == input) {
        return;
    }
    // Dead ports are cleared first so that entries keyed by a freed port's address cannot be taken
    // for the ports passed in.
    dropDeadLinks();
    // An input has only one output, so linking it again moves it: A->X and then B->X leaves only
    // B->X.
    if (AbstractComponent* previous = m_outputOf.value(input)) {
        m_connections.remove(previous, input);
    }
    m_connections.insert(output, input);
    m_outputOf.insert(input, output);
    follow(output);
    follow(input);
}

void PortLinks::unlink(const AbstractComponent* port)
{
    dropDeadLinks();
    // The maps are keyed by non-const pointers, and the cast serves only the lookups.
    AbstractComponent* key = const_cast<AbstractComponent*>(port);
    if (AbstractComponent* output = m_outputOf.take(key)) {
        m_connections.remove(output, key);
    }
    // Here the port is treated as an output: each of its inputs loses its back entry before the
    // forward entries go.
    for (AbstractComponent* input : m_connections.values(key)) {
        m_outputOf.remove(input);
    }
    m_connections.remove(key);
}

void PortLinks::unlink(const AbstractComponent* output, const AbstractComponent* input)
{
    dropDeadLinks();
    AbstractComponent* out = const_cast<AbstractComponent*>(output);
    AbstractComponent* in = const_cast<AbstractComponent*>(input);
    // The back entry is removed only when it names this output, so an input that has since been
    // relinked to another output keeps that link.
    if (m_outputOf.value(in) == out) {
        m_outputOf.remove(in);
    }
    m_connections.remove(out, in);
}

const QMultiHash<AbstractComponent*, AbstractComponent*>& PortLinks::connections() const
{
    // A const reader still prunes dead links before the map is handed out, so dropDeadLinks
    // changes the maps even from a const call.
    dropDeadLinks();
    return m_connections;
}

const QHash<AbstractComponent*, AbstractComponent*>& PortLinks::connectedOutputs() const
{
    dropDeadLinks();
    return m_outputOf;
}

// ---------------------------------------------------------------------------------------------------------
// Life of the ports

void PortLinks::dropDeadLinks() const
{
    // Dead ports are gathered first, because removing them from m_life while iterating it would
    // invalidate the iterator.
    QVector<const AbstractComponent*> dead;
    for (auto it = m_life.cbegin(); it != m_life.cend(); ++it) {
        if (it.value().isNull()) {
            dead.append(it.key());
        }
    }
    for (const AbstractComponent* port : qAsConst(dead)) {
        // Same removal as unlink(port). unlink is not const, so the steps are repeated here.
        m_life.remove(port);
        AbstractComponent* key = const_cast<AbstractComponent*>(port);
        if (AbstractComponent* output = m_outputOf.take(key)) {
            m_connections.remove(output, key);
        }
        for (AbstractComponent* input : m_connections.values(key)) {
            m_outputOf.remove(input);
        }
        m_connections.remove(key);
    }
}

void PortLinks::follow(AbstractComponent* port)
{
    // The weak copy of the tree's owning pointer lets a later dropDeadLinks notice that the port
    // is gone.
    const QWeakPointer<AbstractComponent> life = port->getQsp();
    if (!life.isNull()) {
        m_life.insert(port, life);
    } else {
        // A port outside any tree has no owning pointer to follow; it unlinks itself when removed.
        m_life.remove(port);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Copies and joins

void PortLinks::keepLinksWithin(const PortMap& own)
{
    dropDeadLinks();
    // own maps a port to itself only when the port belongs here. Links with either end elsewhere
    // are gathered first and unlinked afterwards, because unlinking edits m_connections during the
    // walk.
    QVector<QPair<const AbstractComponent*, const AbstractComponent*>> outside;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        if (own(it.key()) != it.key() || own(it.value()) != it.value()) {
            outside.append(
                qMakePair<const AbstractComponent*, const AbstractComponent*>(it.key(), it.value()));
        }
    }
    for (const auto& link : qAsConst(outside)) {
        unlink(link.first, link.second);
    }
}

PortLinks PortLinks::mapped(const PortMap& map) const
{
    dropDeadLinks();
    PortLinks copy;
    // The copy is built through link, so it follows the life of the mapped ports. Links with an
    // end mapped to null are left out, and when several links map onto one input only one of them
    // stays.
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        AbstractComponent* output = map(it.key());
        AbstractComponent* input = map(it.value());
        if (output && input) {
            copy.link(output, input);
        }
    }
    return copy;
}

void PortLinks::join(const PortLinks& other, const PortMap& map)
{
    // Joining with itself would change the hash being walked, and there would be nothing to add
    // anyway.
    if (&other == this) {
        return;
    }
    other.dropDeadLinks();
    dropDeadLinks();
    for (auto it = other.m_connections.cbegin(); it != other.m_connections.cend(); ++it) {
        AbstractComponent* output = map(it.key());
        AbstractComponent* input = map(it.value());
        // An input already linked here keeps its output. Among links of other that map onto the
        // same input, the first one met wins.
        if (output && input && !m_outputOf.contains(input)) {
            link(output, input);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Linked ports and their texts

QVector<IOPort*> PortLinks::portsOf(AbstractComponent* component, bool inUseOnly, bool outputsOnly) const
{
    dropDeadLinks();
    QVector<IOPort*> candidates;
    if (!component) {
        return {};
    }
    // A port stands for itself, and a line element for its port children in sortLineElementIoPort
    // order. Any other part has no ports here and gives an empty list.
    if (component->getPart() == ComponentsData::Parts::Port) {
        if (auto* port = dynamic_cast<IOPort*>(component)) {
            candidates.append(port);
        }
    } else if (component->getPart() == ComponentsData::Parts::LineElement) {
        for (AbstractComponent* child :
             component->getSubcomponents(ComponentsData::Parts::Port, SubcompSearch())) {
            if (auto* port = dynamic_cast<IOPort*>(child)) {
                candidates.append(port);
            }
        }
        std::sort(candidates.begin(), candidates.end(), [](const IOPort* a, const IOPort* b) {
            return ComponentOrigin::sortLineElementIoPort(a, b);
        });
    }
    QVector<IOPort*> result;
    for (IOPort* port : qAsConst(candidates)) {
        if (inUseOnly && !port->isInUse()) {
            continue;
        }
        // An output counts when it has inputs. An input counts when it has an output, unless only
        // outputs are wanted.
        const bool output = m_connections.contains(port);
        if (output || (!outputsOnly && m_outputOf.contains(port))) {
            result.append(port);
        }
    }
    return result;
}

QVector<IOPort*> PortLinks::linkedPorts(AbstractComponent* component, bool inUseOnly) const
{
    return portsOf(component, inUseOnly, false);
}

QVector<IOPort*> PortLinks::outputsWithLinkedInputs(AbstractComponent* component, bool inUseOnly) const
{
    return portsOf(component, inUseOnly, true);
}

QString PortLinks::describeLinksOf(AbstractComponent* component) const
{
    if (!component) {
        return {};
    }
    return describeLinks(portsOf(component, false, false));
}

QString PortLinks::linkText(const IOPort* port, bool output)
{
    QString owner;
    // A port without an owner of its own is named after its parent.
    const AbstractComponent* ownerComponent = port->getPortOwner();
    if (!ownerComponent) {
        ownerComponent = port->getParentComponent();
    }
    if (ownerComponent) {
        // For a port on a submodule, the name of the line element that holds it comes before the
        // submodule's name.
        if (ownerComponent->getPart() == ComponentsData::Parts::Submodule) {
            if (const AbstractComponent* element = ComponentOrigin(port).lineElement()) {
                owner = element->getExComponentName() + QLatin1Char(' ');
            }
        }
        owner += ownerComponent->getExComponentName();
    }
    // QT_TRANSLATE_NOOP only marks the texts for extraction; translate looks them up under the
    // same context at run time. E.g. a port named "O1" on owner "M2" gives "output O1, M2" when
    // untranslated.
    const char* pattern = output ? QT_TRANSLATE_NOOP("Hardware::SystemConfig", "output %1, %2")
                                 : QT_TRANSLATE_NOOP("Hardware::SystemConfig", "input %1, %2");
    return QCoreApplication::translate(CONTEXT, pattern).arg(port->getExComponentName(), owner);
}

QString PortLinks::describeLinks(const QVector<IOPort*>& ports) const
{
    dropDeadLinks();
    QStringList outputs;
    QStringList inputs;
    for (const IOPort* port : ports) {
        if (!port) {
            continue;
        }
        AbstractComponent* key = const_cast<IOPort*>(port);
        QString text;
        // The inputs are sorted with sortPorts so the text does not depend on the hash order.
        QVector<AbstractComponent*> linked = m_connections.values(key).toVector();
        if (!linked.isEmpty()) {
            std::sort(linked.begin(), linked.end(),
                      [](const AbstractComponent* a, const AbstractComponent* b) {
                          return ComponentOrigin::sortPorts(a, b);
                      });
            // An output with inputs gets its own line ending in " -->", then one tab-indented "-->
            // input" line for each input.
            text += linkText(port, true) + QStringLiteral(" -->\n");
            for (const AbstractComponent* input : qAsConst(linked)) {
                if (const auto* inputPort = dynamic_cast<const IOPort*>(input)) {
                    text += QStringLiteral("\t--> ") + linkText(inputPort, false) + QStringLiteral(" \n");
                }
            }
        }
        // A port that is an input gets its own line, then the line of its output. A port linked
        // both ways gets both blocks.
        if (const auto* output = dynamic_cast<const IOPort*>(m_outputOf.value(key))) {
            text += linkText(port, false) + QStringLiteral(" -->\n") + QStringLiteral("\t--> ") +
                    linkText(output, true) + QStringLiteral(" \n");
        }
        // Unlinked ports add nothing. The others go to the output group when the family of their
        // type is OutputPorts, and to the input group otherwise.
        if (text.isEmpty()) {
            continue;
        }
        (port->getComponentType().getFamily() == ComponentsData::Families::OutputPorts ? outputs : inputs)
            .append(text);
    }
    // Each group that is not empty gets its heading, and a newline separates the two groups when
    // both are present.
    if (!outputs.isEmpty()) {
        outputs.prepend(
            QCoreApplication::translate(CONTEXT, "The following inputs are linked to the output:"));
    }
    if (!inputs.isEmpty()) {
        inputs.prepend(
            QCoreApplication::translate(CONTEXT, "The following outputs are linked to the inputs:"));
    }
    QString result = outputs.join(QLatin1Char('\n'));
    if (!outputs.isEmpty() && !inputs.isEmpty()) {
        result += QLatin1Char('\n');
    }
    return result + inputs.join(QLatin1Char('\n'));
}

} // namespace Hardware
