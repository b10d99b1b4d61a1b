/*
 * Writes the current budget as text by walking the design's nodes in logical-number order.
 * Detection lines are gathered once with DetectionLines::collect and grouped by their node. Each
 * node's block then prints the node's own currents, its lines through printLines, and a load for
 * each power supply found anywhere under it. Every limit check feeds a single withinLimits flag,
 * which print returns.
 */
#include "budgetreport.h"

#include "detectionlines.h"

#include <components/hardware/currentcalc.h>
#include <components/hardware/node.h>
#include <components/hardware/powersupply.h>
#include <components/lines/dlport.h>
#include <components/system/firealarmsystem.h>
#include <components/tree/componentssort.h>

#include <QHash>
#include <QTextStream>

using Hardware::AbstractComponent;
using Hardware::CurrentCalc;
using Hardware::CurrentType;

namespace {

// The four current types in print order. Peak is last, which is why printLines writes no comma
// after it.
const QVector<QPair<CurrentType, const char*>>& currentTypes()
{
    static const QVector<QPair<CurrentType, const char*>> types{
        {Hardware::CurrentTypeQuiescent, "quiescent"},
        {Hardware::CurrentTypeAlarm, "alarm"},
        {Hardware::CurrentTypeOutput, "output"},
        {Hardware::CurrentTypePeak, "peak"},
    };
    return types;
}

// Catalogue currents are in milliamperes.
QString amperes(float value)
{
    return QString::number(double(value), 'f', 1) + QStringLiteral(" mA");
}

// Each detection line of the node: its currents and its peak current against the line's maximum; false
// when a line draws more than its maximum.
bool printLines(QTextStream& out, const QVector<DetectionLines::Line>& lines)
{
    // A line without a maximum is printed but leaves the result unchanged.
    bool withinLimits = true;
    for (const DetectionLines::Line& line : lines) {
        const Hardware::Currents drawn = CurrentCalc::calculateInputCurrent(line.port);
        out << "  " << line.port->getExComponentName() << ":";
        for (const auto& type : currentTypes()) {
            out << ' ' << type.second << ' ' << amperes(drawn.value(type.first))
                << (type.first == Hardware::CurrentTypePeak ? "" : ",");
        }
        double maximum = 0.0;
        // getMaxLineCurrent is asked with 0 as its first argument; a false return skips the
        // comparison for this line.
        if (!line.port->getMaxLineCurrent(0, &maximum)) {
            out << " (no maximum line current)\n";
            continue;
        }
        // Only the peak current is compared: a peak of 40.0 mA against a 40.0 mA maximum fits,
        // while 40.1 mA is reported as exceeded.
        const bool fits = double(drawn.value(Hardware::CurrentTypePeak)) <= maximum;
        withinLimits = withinLimits && fits;
        out << " of " << amperes(float(maximum)) << (fits ? "" : " (exceeded)") << '\n';
    }
    return withinLimits;
}

} // namespace

bool BudgetReport::print(QTextStream& out, const Hardware::FireAlarmSystem& system)
{
    bool withinLimits = true;
    // Lines are grouped by node pointer. A node with no collected lines gets an empty vector from
    // value() and prints no line rows.
    QHash<const AbstractComponent*, QVector<DetectionLines::Line>> linesByNode;
    for (const DetectionLines::Line& line : DetectionLines::collect(system)) {
        linesByNode[line.node].append(line);
    }
    const QList<AbstractComponent*> nodes =
        system.getAllNodes(Hardware::ComponentsSort(Hardware::ComponentsSort::ByLogicalNumber));
    // A design without nodes counts as within limits.
    if (nodes.isEmpty()) {
        out << "No nodes: the design has no panels to draw a current budget for\n";
        return true;
    }
    for (const AbstractComponent* component : nodes) {
        // Entries of getAllNodes that are not a Node are skipped without output.
        const auto* node = dynamic_cast<const Hardware::Node*>(component);
        if (!node) {
            continue;
        }
        out << node->getExComponentName() << " (" << node->getKorvanId() << ")\n";
        const Hardware::Currents drawn = CurrentCalc::calculateInputCurrent(node);
        for (const auto& type : currentTypes()) {
            out << "  " << type.second << " current: " << amperes(drawn.value(type.first)) << '\n';
        }
        out << "  battery charging current: " << amperes(node->getBatteryChargingCurrent()) << '\n';
        // printLines is called first, so a node's lines are printed even when withinLimits is
        // already false.
        withinLimits = printLines(out, linesByNode.value(node)) && withinLimits;

        const QVector<AbstractComponent*> supplies = node->getSubcomponents(
            Hardware::PowerSupply::PART, Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive));
        // A node without any power supply fails the budget and skips the load check.
        if (supplies.isEmpty()) {
            out << "  no power supply\n";
            withinLimits = false;
            continue;
        }
        // The supplies of a node share its load; each supply's own draw is left out of what it feeds.
        for (const AbstractComponent* supply : supplies) {
            const Hardware::Currents fed =
                CurrentCalc::calculateInputCurrent(node, CurrentCalc::WithoutComp(supply));
            // The alarm current is split evenly over the supplies: 900 mA of alarm current over 3
            // supplies gives each a load of 300 mA. Because each pass leaves out only the supply
            // being checked, the total that is split can differ from supply to supply.
            const float load = fed.value(Hardware::CurrentTypeAlarm) / float(supplies.size());
            const float maximum = supply->getOutputCurrent();
            const bool fits = load <= maximum;
            withinLimits = withinLimits && fits;
            out << "  " << supply->getExComponentName() << ": load " << amperes(load) << " of "
                << amperes(maximum) << (fits ? "" : " (overloaded)") << '\n';
        }
    }
    return withinLimits;
}
