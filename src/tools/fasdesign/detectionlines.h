#pragma once

#include <QSet>
#include <QString>
#include <QVector>

namespace Hardware {
class AbstractComponent;
class DLPort;
class FireAlarmSystem;
class LineElement;
} // namespace Hardware

// The addressable detection lines of a design as the reports see them: every line port (symbol 4208) with
// the node and module it belongs to, its elements in position order and its main chain. Lines are ordered
// by node number, module, line number and design identifier, so one design always gives the same order.
//
// The links between elements come from a file that may be damaged: every walk along them keeps a visited
// set and only follows links to elements of the same line.
class DetectionLines
{
public:
    DetectionLines() = delete;

    struct Line
    {
        const Hardware::DLPort* port = nullptr;
        // The node and the module above the port (null when there is none).
        const Hardware::AbstractComponent* node = nullptr;
        const Hardware::AbstractComponent* module = nullptr;
        // The line elements directly under the port, by position (parameter 8; elements without one
        // last), then by number and design identifier.
        QVector<const Hardware::LineElement*> elements;
        // The main chain from the port: the first wired element, then each element's first east
        // neighbour carrying the loop flag (the branch flag on an open line).
        QVector<const Hardware::LineElement*> mainChain;
        // A loop whose main chain runs from the port to an end without meeting an element twice or
        // leaving the line: its last element is wired back to the module.
        bool closedLoop = false;

        bool isLoop() const;
        bool isOnMainChain(const Hardware::LineElement* element) const;
        // The links of element to east neighbours on this line, in the element's order.
        QVector<const Hardware::LineElement*> eastNeighbours(const Hardware::LineElement* element) const;
        // The elements the port is wired to, on this line.
        QVector<const Hardware::LineElement*> wiredElements() const;

    private:
        friend class DetectionLines;
        QSet<const Hardware::LineElement*> m_members;
        QSet<const Hardware::LineElement*> m_onMainChain;
    };

    static QVector<Line> collect(const Hardware::FireAlarmSystem& system);
    static Line describe(const Hardware::DLPort& port);

    // "L<line>/E<number>".
    static QString elementName(const Hardware::LineElement& element);
    // The zone by number and name ("Z5 Ground floor", "Z5" for a zone without a name), "no zone" for an
    // element in zone 0, "Z5 (undefined zone)" for a zone the design does not define, empty for an
    // element whose type takes no zone.
    static QString zoneText(const Hardware::LineElement& element);
    // What the device is: the element's own description, else its type's description in the catalogue.
    static QString deviceText(const Hardware::LineElement& element);
    // The catalogue's name of the line's protocol, "unknown protocol" when it names none.
    static QString protocolText(const Hardware::DLPort& port);
    // "loop" or "branch" from the element's position flags, "unplaced" with neither.
    static QString topologyText(const Hardware::LineElement& element);
    // "loop", "open line" or "loop type unknown" (no loop type setting).
    static QString loopTypeText(const Hardware::DLPort& port);
    // "Node name [n] / module name [n] / line name [n]", the parts that exist.
    static QString lineTitle(const Line& line);
};
