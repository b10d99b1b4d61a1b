#pragma once

#include <QHash>
#include <QMultiHash>
#include <QString>
#include <QVector>
#include <QWeakPointer>

#include <functional>

namespace Hardware {

class AbstractComponent;
class IOPort;

// The links between output ports and input ports of one system: an output drives any number of inputs,
// an input is driven by at most one output. The system registry keeps one PortLinks (SystemConfig).
//
// The links are weak: PortLinks owns neither port. A port that sits in a tree is followed through its
// owning pointer, and once it is destroyed its links are dropped before anything is read, so that a
// deleted port is never handed out and its address, when reused, starts clean. A port outside any tree
// has no owning pointer to follow; it has to be unlinked when it is removed (ComponentWithPorts does so).
class PortLinks
{
public:
    // Maps a port of one tree onto a port of another (or the same) tree; null for none.
    using PortMap = std::function<AbstractComponent*(AbstractComponent*)>;

    // Links input to output; an earlier link of input (to any output) is dropped first. Null ports and a
    // port linked to itself are refused.
    void link(AbstractComponent* output, AbstractComponent* input);
    // Drops every link of port, as output and as input.
    void unlink(const AbstractComponent* port);
    // Drops the link between output and input.
    void unlink(const AbstractComponent* output, const AbstractComponent* input);

    // Output -> its inputs.
    const QMultiHash<AbstractComponent*, AbstractComponent*>& connections() const;
    // Input -> its output.
    const QHash<AbstractComponent*, AbstractComponent*>& connectedOutputs() const;

    // The ports of component that take part in a link: a port itself, or the port subcomponents of a line
    // element in their port order; nothing for other components. With inUseOnly, ports not in use are left
    // out.
    QVector<IOPort*> linkedPorts(AbstractComponent* component, bool inUseOnly) const;
    // The same for ports that are outputs with linked inputs.
    QVector<IOPort*> outputsWithLinkedInputs(AbstractComponent* component, bool inUseOnly) const;
    // The links of the ports of component (see describeLinks); empty for null.
    QString describeLinksOf(AbstractComponent* component) const;
    // For each port the description of its links: outputs (port family 512) under one heading, inputs
    // under another.
    QString describeLinks(const QVector<IOPort*>& ports) const;

    // Keeps the links whose two ports own maps onto themselves and drops the others; the registry maps
    // each port to the component under its identifier in its system's tree, so that links of ports that
    // left the tree go.
    void keepLinksWithin(const PortMap& own);
    // The links between map(output) and map(input), for the copy of a system; links of which a port maps
    // to null are left out.
    PortLinks mapped(const PortMap& map) const;
    // Adds the links of other between map(output) and map(input) whose input has no link here; links of
    // which a port maps to null are skipped.
    void join(const PortLinks& other, const PortMap& map);

private:
    // Drops the links of ports that were destroyed. Reading the links does it first, hence const.
    void dropDeadLinks() const;
    // Follows the life of port through its owning pointer, when it has one.
    void follow(AbstractComponent* port);
    QVector<IOPort*> portsOf(AbstractComponent* component, bool inUseOnly, bool outputsOnly) const;
    // "output %1, %2" / "input %1, %2" for port.
    static QString linkText(const IOPort* port, bool output);

    mutable QMultiHash<AbstractComponent*, AbstractComponent*> m_connections;
    mutable QHash<AbstractComponent*, AbstractComponent*> m_outputOf;
    mutable QHash<const AbstractComponent*, QWeakPointer<AbstractComponent>> m_life;
};

} // namespace Hardware
