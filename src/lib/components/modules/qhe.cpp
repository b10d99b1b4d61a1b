/*
 * Finds the detection lines of a QHE module, which are its ports of symbol LINE_PORT_SYMBOL, and
 * the line elements below them. Elements come out sorted through ComponentsSort, either by name or
 * by their LINE_POSITION parameter.
 */
#include "qhe.h"

#include <components/ports/ioport.h>
#include <components/tree/componentssort.h>
#include <components/tree/subcompsearch.h>

namespace Hardware {

QHE::QHE(const QString& id, Symbol symbol, AbstractComponent* parent)
    : Module(Version(1, 0), id, symbol, parent, QStringLiteral("QHE"))
{
}

QHE::QHE(const QHE& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : Module(other, helper, parent)
{
}

QHE::~QHE() = default;

AbstractComponent* QHE::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new QHE(*this, helper, parent);
}

IOPort* QHE::getLine(unsigned short number) const
{
    return getPort(LINE_PORT_SYMBOL, number);
}

QVector<IOPort*> QHE::getLines() const
{
    QVector<IOPort*> lines;
    // This is a copy of the port map for the line symbol, empty when the module has no lines; the
    // result follows that map's order.
    const PortsMap ports = getPortsMap().value(LINE_PORT_SYMBOL);
    lines.reserve(ports.size());
    for (IOPort* port : ports) {
        lines.append(port);
    }
    return lines;
}

QHE::Components QHE::getLineElements(IOPort* line, const ComponentsSort& sort, bool withInner) const
{
    // A port of this module under another symbol, or a port of another module, is not indexed and
    // yields no elements.
    if (!line || getPortNum(LINE_PORT_SYMBOL, line) == NOT_INDEXED) {
        return {};
    }
    const Components elements =
        line->getSubcomponents(LINE_ELEMENT_PART, SubcompSearch(withInner ? SubcompSearch::Recursive : 0));
    if (sort.method() == ComponentsSort::ByName) {
        return ComponentsSort::sortComponentListByName(elements);
    }
    // Any sort method other than ByName falls back to position order.
    return ComponentsSort::sortComponentListByPositionParam(elements, LINE_POSITION);
}

QHE::Components QHE::getLineElements(unsigned short number, const ComponentsSort& sort, bool withInner) const
{
    return getLineElements(getLine(number), sort, withInner);
}

QHE::Components QHE::getAllLineElements() const
{
    Components all;
    const ComponentsSort byPosition(ComponentsSort::ByPositionParam, LINE_POSITION);
    for (IOPort* line : getLines()) {
        // Inner elements are left out, and each line is sorted on its own, so the elements of
        // different lines are never interleaved.
        all += getLineElements(line, byPosition, false);
    }
    return all;
}

} // namespace Hardware
