/*
 * Writes the detection lines from DetectionLines::collect() as one Graphviz digraph laid out left
 * to right. printLine() opens a cluster per line port, declares the port and each element as
 * labelled nodes, then emits edges from the port to its wired elements, from each element to its
 * east neighbours, and for a closed loop a return edge from the main chain's last element to the
 * port. Every identifier and label passes through quoted(), and edgeStyle() picks each edge's look
 * from the target element's position flags.
 */
#include "linegraph.h"

#include "detectionlines.h"

#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/system/firealarmsystem.h>

#include <QString>
#include <QTextStream>

using Hardware::AbstractComponent;
using Hardware::LineElement;

namespace {

const char* const LOOP_EDGE = "[style=solid]";
const char* const BRANCH_EDGE = "[style=dashed, color=blue]";
const char* const RETURN_EDGE = "[style=dotted, constraint=false]";
const char* const UNPLACED_EDGE = "[style=solid, color=gray]";

const char* edgeStyle(const LineElement& target)
{
    // The branch flag is checked first, so an element flagged both branch and loop gets a dashed
    // edge; one with neither flag gets a gray edge.
    if (target.getPositionParam(LineElement::LOCATION_BRANCH).toBool()) {
        return BRANCH_EDGE;
    }
    return target.getPositionParam(LineElement::LOCATION_LOOP).toBool() ? LOOP_EDGE : UNPLACED_EDGE;
}

void printEdge(QTextStream& out, const AbstractComponent& from, const AbstractComponent& to,
               const char* style)
{
    out << "    " << LineGraph::quoted(from.getKorvanId()) << " -> " << LineGraph::quoted(to.getKorvanId())
        << ' ' << style << ";\n";
}

void printLine(QTextStream& out, const DetectionLines::Line& line)
{
    const Hardware::DLPort& port = *line.port;
    // Graphviz draws a subgraph as a framed box only when its name starts with "cluster".
    out << "  subgraph " << LineGraph::quoted(QStringLiteral("cluster_") + port.getKorvanId()) << " {\n";
    out << "    label="
        << LineGraph::quoted(DetectionLines::lineTitle(line) + QStringLiteral(": ") +
                             DetectionLines::protocolText(port) + QStringLiteral(", ") +
                             DetectionLines::loopTypeText(port))
        << ";\n";
    out << "    " << LineGraph::quoted(port.getKorvanId())
        << " [shape=doubleoctagon, label=" << LineGraph::quoted(port.getExComponentName()) << "];\n";
    for (const LineElement* element : line.elements) {
        // The three label parts are joined with newlines, which quoted() turns into dot's "\n"
        // escape, giving a three-line box.
        out << "    " << LineGraph::quoted(element->getKorvanId()) << " [label="
            << LineGraph::quoted(DetectionLines::elementName(*element) + QLatin1Char('\n') +
                                 element->getSpecificSymbolText() + QLatin1Char('\n') +
                                 DetectionLines::deviceText(*element))
            << "];\n";
    }
    for (const LineElement* wired : line.wiredElements()) {
        printEdge(out, port, *wired, edgeStyle(*wired));
    }
    for (const LineElement* element : line.elements) {
        for (const LineElement* east : line.eastNeighbours(element)) {
            printEdge(out, *element, *east, edgeStyle(*east));
        }
    }
    if (line.closedLoop) {
        // constLast() needs mainChain to hold at least one element whenever closedLoop is set;
        // constraint=false keeps this back edge from affecting the ranking.
        printEdge(out, *line.mainChain.constLast(), port, RETURN_EDGE);
    }
    out << "  }\n";
}

} // namespace

QString LineGraph::quoted(const QString& text)
{
    QString escaped = text;
    // Backslashes are escaped first so the backslashes added for quotes and newlines are not
    // doubled again; a"b becomes "a\"b".
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

void LineGraph::print(QTextStream& out, const Hardware::FireAlarmSystem& system)
{
    out << "digraph " << quoted(QStringLiteral("detection lines")) << " {\n";
    out << "  rankdir=LR;\n  node [shape=box];\n";
    for (const DetectionLines::Line& line : DetectionLines::collect(system)) {
        printLine(out, line);
    }
    out << "}\n";
}
