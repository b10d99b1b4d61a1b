/*
 * Writes a plain-text layout of each node in logical-number order: a heading, its cabinet grid
 * with each cabinet's contents, equipment held outside the grid, and its cables. printEquipment()
 * walks a component tree recursively and hands mounting and DIN rails to printRail(), which lists
 * occupied slots and then recurses into what stands on the rail outside them. Children are sorted
 * by identifier before printing, so the same tree gives the same text. Indentation is two spaces
 * per depth level, passed down through each call.
 */
#include "layoutreport.h"

#include <components/hardware/cabinet.h>
#include <components/hardware/dinrail.h>
#include <components/hardware/mountingrail.h>
#include <components/hardware/node.h>
#include <components/system/firealarmsystem.h>
#include <components/tree/componentssort.h>

#include <QMap>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

using Hardware::AbstractComponent;
using Hardware::Cabinet;
using Hardware::Node;

namespace {

namespace Parts = ComponentsData::Parts;

// Depth 3 gives six spaces.
QString indent(int depth)
{
    return QString(depth * 2, QLatin1Char(' '));
}

// The name, the type when the name does not show it, and the design identifier.
QString label(const AbstractComponent& component)
{
    // A name "Panel" with type symbol "X" gives "Panel, X (id)"; an empty name gives "X (id)"; a
    // name already containing the symbol is not extended.
    QString text = component.getHardwareTreeName();
    const QString type = component.getComponentType().getSymbolText();
    if (!text.contains(type)) {
        text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + type;
    }
    return text + QStringLiteral(" (") + component.getKorvanId() + QLatin1Char(')');
}

QVector<AbstractComponent*> childrenById(const AbstractComponent& component)
{
    QVector<AbstractComponent*> children = component.getAllSubcomponentsPtr();
    // Identifiers compare as strings, so "10" sorts before "9".
    std::sort(children.begin(), children.end(), [](const AbstractComponent* a, const AbstractComponent* b) {
        return a->getKorvanId() < b->getKorvanId();
    });
    return children;
}

// Modules and ports are shown as one line: their ports and submodules are no part of the layout.
bool showsContents(const AbstractComponent& component)
{
    const AbstractComponent::Part part = component.getPart();
    return part != Parts::Module && part != Node::LINK_MODULE_PART && part != Parts::PowerModule &&
           part != Parts::Port;
}

// Declared ahead because printRail() and printEquipment() call each other.
void printEquipment(QTextStream& out, const AbstractComponent& component, int depth);

// A rail slot by slot (occupied slots only), then what stands on the rail outside the slots.
void printRail(QTextStream& out, const AbstractComponent& rail, const QVector<AbstractComponent*>& content,
               int depth)
{
    // content holds one entry per slot, null for an empty one, so 8 slots with 3 modules print "3
    // of 8 slots used".
    const int used = int(std::count_if(content.cbegin(), content.cend(),
                                       [](const AbstractComponent* module) { return module != nullptr; }));
    out << indent(depth) << label(rail) << ": " << used << " of " << content.size() << " slots used\n";
    for (int slot = 0; slot < content.size(); ++slot) {
        if (content.at(slot)) {
            // Slots are numbered from 0 as stored, and empty ones are skipped.
            out << indent(depth + 1) << "slot " << slot << ": " << label(*content.at(slot)) << '\n';
        }
    }
    for (const AbstractComponent* child : childrenById(rail)) {
        // Children already listed in a slot are skipped, so each module prints once.
        if (!content.contains(const_cast<AbstractComponent*>(child))) {
            printEquipment(out, *child, depth + 1);
        }
    }
}

void printEquipment(QTextStream& out, const AbstractComponent& component, int depth)
{
    // Both rail kinds are tried before the generic path, so a rail never prints its children twice
    // through the plain child loop below.
    if (const auto* rail = dynamic_cast<const Hardware::MountingRail*>(&component)) {
        printRail(out, *rail, rail->getSlotContent(), depth);
        return;
    }
    if (const auto* rail = dynamic_cast<const Hardware::DinRail*>(&component)) {
        printRail(out, *rail, rail->getSlotContent(), depth);
        return;
    }
    out << indent(depth) << label(component) << '\n';
    if (!showsContents(component)) {
        return;
    }
    for (const AbstractComponent* child : childrenById(component)) {
        // Ports are left out even below a component whose contents are shown.
        if (child->getPart() != Parts::Port) {
            printEquipment(out, *child, depth + 1);
        }
    }
}

void printGrid(QTextStream& out, const Node& node)
{
    const QVector<QPair<QPoint, Cabinet*>> cells = node.getCabinetCells();
    if (cells.isEmpty()) {
        out << indent(1) << "Cabinet grid: empty\n";
        return;
    }
    // Rows from the first to the last, each with its cells from left to right.
    QMap<int, QMap<int, QString>> rows;
    // QMap keeps its keys sorted, so rows come out by ascending y and cells by ascending x,
    // whatever order getCabinetCells() returns.
    for (const auto& cell : cells) {
        rows[cell.first.y()].insert(cell.first.x(), Cabinet::positionToString(cell.first) + QLatin1Char(' ') +
                                                        cell.second->getComponentType().getSymbolText());
    }
    out << indent(1) << "Cabinet grid: " << cells.size() << (cells.size() == 1 ? " cabinet" : " cabinets")
        << '\n';
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        // The row number is zero-padded to two digits: row 3 prints as "row 03".
        out << indent(2) << "row " << QStringLiteral("%1").arg(row.key(), 2, 10, QLatin1Char('0')) << ": "
            << QStringList(row.value().values()).join(QStringLiteral(" | ")) << '\n';
    }
    // The per-cabinet listing follows the order of getCabinetCells(); contents start at depth 2
    // under the cabinet line.
    for (const auto& cell : cells) {
        out << indent(1) << Cabinet::positionToString(cell.first) << ": " << label(*cell.second) << '\n';
        for (const AbstractComponent* child : cell.second->getCabinetSubcomponetsSortedByPart()) {
            printEquipment(out, *child, 2);
        }
    }
}

// What stands outside the grid: cabinets without a cell, and equipment held by the node itself.
void printOutside(QTextStream& out, const Node& node)
{
    const QVector<Cabinet*> placed = node.getAllCabinets();
    QVector<const AbstractComponent*> outside;
    for (const AbstractComponent* child : childrenById(node)) {
        // A cabinet counts as placed only if the node lists it among its cabinets; the static_cast
        // relies on the part check before it.
        const bool placedCabinet =
            child->getPart() == Cabinet::PART &&
            placed.contains(static_cast<Cabinet*>(const_cast<AbstractComponent*>(child)));
        // Cables are excluded here because printCables() lists them.
        if (!placedCabinet && child->getPart() != Parts::Cable) {
            outside.append(child);
        }
    }
    if (outside.isEmpty()) {
        return;
    }
    out << indent(1) << "Outside the cabinet grid:\n";
    for (const AbstractComponent* child : outside) {
        // A cabinet outside the grid prints its label at depth 2 and its sorted contents at depth
        // 3, one level deeper than grid cabinets.
        if (const auto* cabinet = dynamic_cast<const Cabinet*>(child)) {
            out << indent(2) << label(*cabinet) << '\n';
            for (const AbstractComponent* item : cabinet->getCabinetSubcomponetsSortedByPart()) {
                printEquipment(out, *item, 3);
            }
        } else {
            printEquipment(out, *child, 2);
        }
    }
}

void printCables(QTextStream& out, const Node& node)
{
    // SkipEmptyParts drops blank lines, so an empty or newline-only cable text leads to "Cables:
    // none".
    const QStringList lines = node.cableToString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty()) {
        out << indent(1) << "Cables: none\n";
        return;
    }
    out << indent(1) << "Cables:\n";
    for (const QString& line : lines) {
        out << indent(2) << line << '\n';
    }
}

} // namespace

void LayoutReport::print(QTextStream& out, const Hardware::FireAlarmSystem& system)
{
    const QList<AbstractComponent*> nodes =
        system.getAllNodes(Hardware::ComponentsSort(Hardware::ComponentsSort::ByLogicalNumber));
    if (nodes.isEmpty()) {
        out << "No nodes: the design has no panels to lay out\n";
        return;
    }
    for (const AbstractComponent* component : nodes) {
        const auto* node = dynamic_cast<const Node*>(component);
        // Entries that are not a Node are skipped without any output.
        if (!node) {
            continue;
        }
        out << node->getExComponentName() << " (" << node->getKorvanId() << ")\n";
        printGrid(out, *node);
        printOutside(out, *node);
        printCables(out, *node);
    }
}
