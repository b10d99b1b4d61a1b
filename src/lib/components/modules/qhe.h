#pragma once

#include "module.h"

#include <QVector>

namespace Hardware {

class ComponentsSort;
class IOPort;

// A detection-line module (symbols 4368, 4369, 12560, 20752): its addressable detection lines are its
// ports of symbol 4208, numbered from 1; the line elements of a line are the Part-176 components below
// that port.
class QHE : public Module
{
public:
    using Components = QVector<AbstractComponent*>;

    static constexpr Symbol LINE_PORT_SYMBOL = ComponentsData::Symbols::Port::Ld;
    static constexpr Part LINE_ELEMENT_PART = ComponentsData::Parts::LineElement;
    // Position parameter of a line element: its place along the line.
    static constexpr Location LINE_POSITION = ComponentsData::Locations::Position;

    QHE(const QString& id, Symbol symbol, AbstractComponent* parent);
    QHE(const QHE& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~QHE() override;

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;

    // The line port of number, null when the module has none.
    IOPort* getLine(unsigned short number) const;
    // The line ports, by ascending number.
    QVector<IOPort*> getLines() const;
    // The line elements directly below line (with withInner also those inside them, as inside a
    // virtual-branch element), ordered by name when sort asks for ByName, otherwise by their position on
    // the line. Empty for null or for a port that is not one of this module's lines.
    Components getLineElements(IOPort* line, const ComponentsSort& sort, bool withInner) const;
    Components getLineElements(unsigned short number, const ComponentsSort& sort, bool withInner) const;
    // The line elements of every line, line after line by ascending number, each line by position.
    Components getAllLineElements() const;
};

} // namespace Hardware
