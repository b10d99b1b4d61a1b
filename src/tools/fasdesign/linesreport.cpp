/*
 * Prints the lines from DetectionLines::collect() as an indented outline, writing a node heading
 * and a module heading whenever these change from one line to the next. Each line gets a summary
 * row, followed by one row per element built by elementText(). Grouping relies on collect()
 * returning lines of one node and module next to each other.
 */
#include "linesreport.h"

#include "detectionlines.h"

#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/system/firealarmsystem.h>

#include <QStringList>
#include <QTextStream>

using Hardware::AbstractComponent;
using Hardware::LineElement;

namespace {

QString indent(int depth)
{
    return QString(depth * 2, QLatin1Char(' '));
}

// A null component prints the missing text instead, e.g. "(no node)".
QString heading(const AbstractComponent* component, const char* missing)
{
    if (!component) {
        return QString::fromLatin1(missing);
    }
    return component->getExComponentName() + QStringLiteral(" (") + component->getKorvanId() +
           QLatin1Char(')');
}

QString elementText(const LineElement& element)
{
    // Fields are joined with two spaces; device and zone are left out when their text is empty, so
    // an element has four to six fields.
    QStringList fields{DetectionLines::elementName(element), element.getSpecificSymbolText()};
    const QString device = DetectionLines::deviceText(element);
    if (!device.isEmpty()) {
        fields.append(device);
    }
    const QString zone = DetectionLines::zoneText(element);
    if (!zone.isEmpty()) {
        fields.append(zone);
    }
    fields.append(QStringLiteral("sn ") + element.serialNumberToString());
    fields.append(DetectionLines::topologyText(element));
    return fields.join(QStringLiteral("  "));
}

} // namespace

void LinesReport::print(QTextStream& out, const Hardware::FireAlarmSystem& system)
{
    const QVector<DetectionLines::Line> lines = DetectionLines::collect(system);
    if (lines.isEmpty()) {
        out << "No detection lines\n";
        return;
    }
    const AbstractComponent* node = nullptr;
    const AbstractComponent* module = nullptr;
    // node starts as null, so without first a line whose node is null would never get its heading.
    bool first = true;
    for (const DetectionLines::Line& line : lines) {
        if (first || line.node != node) {
            out << heading(line.node, "(no node)") << '\n';
            node = line.node;
            // Clearing module forces a module heading under each new node, even if the module
            // pointer repeats.
            module = nullptr;
            first = false;
        }
        // A null module never matches, so each line without a module gets its own "(no module)"
        // heading.
        if (line.module != module || !module) {
            out << indent(1) << heading(line.module, "(no module)") << '\n';
            module = line.module;
        }
        const Hardware::DLPort& port = *line.port;
        out << indent(2) << port.getExComponentName() << " (" << port.getKorvanId() << "): line "
            << port.getLogicalNumber() << ", " << DetectionLines::loopTypeText(port) << ", "
            << line.elements.size() << (line.elements.size() == 1 ? " element, " : " elements, ")
            << DetectionLines::protocolText(port) << '\n';
        for (const LineElement* element : line.elements) {
            // Main-chain elements sit at depth 3 and all others at depth 4.
            out << indent(line.isOnMainChain(element) ? 3 : 4) << elementText(*element) << '\n';
        }
    }
}
