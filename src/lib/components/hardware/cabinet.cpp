/*
 * Implements the cabinet component: its name with its grid cell, the rules for adding, deleting
 * and retyping children and the cabinet itself, and queries over its contents. Adding asks the
 * cabinet's configuration variant, passing a count of the children already present. Retyping is
 * refused while a fixed-type position is set and is otherwise left to the base class. Whether any
 * component may be retyped depends on its Part, the similar types read from the catalogue, and the
 * absence of operator panels and printers. The content queries share one ordering,
 * getCabinetSubcomponetsSortedByPart, which mountingRailsInfo walks to build one line per rail.
 */
#include "cabinet.h"

#include "node.h"
#include <components/modules/qnx.h>

#include <componentrecord.h>
#include <componentsdatabase.h>
#include <virtualbranchesfield.h>

#include <QCoreApplication>
#include <QtDebug>

#include <algorithm>

namespace Hardware {

namespace {

const Version CABINET_VERSION(1, 0);
namespace Parts = ComponentsData::Parts;
// Number of upper-case column letters; positionToString subtracts it from the column to index the
// lower-case letters.
constexpr int LETTERS = 26;

} // namespace

Cabinet::Cabinet(const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(CABINET_VERSION, id, getDefaultName(), PART, symbol, parent)
{
}

Cabinet::Cabinet(const Cabinet& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
{
}

Cabinet::~Cabinet() = default;

QString Cabinet::getDefaultName()
{
    return QCoreApplication::translate("Hardware::Cabinet", "Cabinet");
}

AbstractComponent* Cabinet::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new Cabinet(*this, helper, parent);
}

QString Cabinet::getExComponentName() const
{
    // A cabinet outside the grid has no cell parameter and is shown by its plain name.
    if (!hasPositionParam(CELL_LOCATION)) {
        return getComponentName();
    }
    // Example: name "Cabinet" at cell (2, 7) gives "Cabinet [C07]".
    return getComponentName() + QStringLiteral(" [") +
           positionToString(getPositionParam(CELL_LOCATION).toPoint()) + QLatin1Char(']');
}

bool Cabinet::subcomponentCanBeAdded(const ComponentType& type) const
{
    const ComponentConfiguration* configuration = getConfigurationVariant();
    if (!configuration) {
        return false;
    }
    int count = 0;
    // Every present entry whose key has the power-supply Part is counted, whatever its symbol.
    // With two supplies of different symbols present, adding a third of either symbol is checked
    // against 2.
    if (type.getPart() == POWER_SUPPLY_PART) {
        const QMultiHash<ComponentType, AbstractComponent*>& present = getCurrentConfiguration();
        for (auto it = present.cbegin(); it != present.cend(); ++it) {
            count += it.key().getPart() == POWER_SUPPLY_PART ? 1 : 0;
        }
    } else {
        // Other types count only the present children of exactly that type.
        count = getCurrentConfiguration().count(type);
    }
    return configuration->canBeAdded(type, count);
}

bool Cabinet::subcomponentCanBeDeleted(const AbstractComponent* child) const
{
    return child && child->getParentComponent() == this;
}

QList<AbstractComponent::ComponentType> Cabinet::getSimilarComponentTypes(const ComponentType& type) const
{
    // Only cabinet types have similar types; any other type gets an empty list.
    if (type.getPart() != PART) {
        return {};
    }
    const QVariant similar = ComponentsData::ComponentsDatabase::getFieldValue(
        type, ComponentsData::ComponentRecord::SIMILAR_TYPES);
    const QVector<ComponentType> types = similar.value<ComponentsData::VirtualBranchesField>().getTypes();
    // The catalogue's vector is copied into a QList in the same order.
    return QList<ComponentType>(types.cbegin(), types.cend());
}

bool Cabinet::changeComponentType(const ComponentType& newType, const ComponentConfiguration* configuration)
{
    // The fixed-type position is checked before the base class sees the request, so neither the
    // type nor the configuration changes.
    if (hasPositionParam(TYPE_FIXED_LOCATION)) {
        return false;
    }
    return AbstractComponent::changeComponentType(newType, configuration);
}

bool Cabinet::allowChangeCabinetType(const AbstractComponent* component)
{
    if (!component || component->getPart() != PART) {
        return false;
    }
    // The Part check alone does not prove the object is a Cabinet; the cast guards the call to
    // getSimilarComponentTypes.
    const auto* cabinet = dynamic_cast<const Cabinet*>(component);
    // With no similar types there is nothing to change to.
    if (!cabinet || cabinet->getSimilarComponentTypes(cabinet->getComponentType()).isEmpty()) {
        return false;
    }
    return !component->containsComponent(QVector<Part>{OPERATOR_PANEL_PART, PRINTER_PART}, true);
}

bool Cabinet::componentsConnected(const AbstractComponent* a, const AbstractComponent* b) const
{
    // Nulls give false, and so does a component compared with itself, even if it has cables.
    if (!a || !b || a == b) {
        return false;
    }
    // The cables of a are fetched once, and each cable of b is looked up in that list.
    const QList<Cable*> cables = a->getCables();
    for (Cable* cable : b->getCables()) {
        if (cable && cables.contains(cable)) {
            return true;
        }
    }
    return false;
}

QNX* Cabinet::findQNX(const QSharedPointer<AbstractComponent>& component) const
{
    if (!component) {
        return nullptr;
    }
    // The link module is found by walking from component through getParentComponent; a component
    // with none is not below any link module.
    AbstractComponent* link = component->getParentComponent(LINK_MODULE_PART, true);
    if (!link) {
        return nullptr;
    }
    // Only a link module inside this cabinet counts.
    if (link->getParentComponent(PART, false) != this) {
        return nullptr;
    }
    // Null also when the link module found is not a QNX object.
    return dynamic_cast<QNX*>(link);
}

QString Cabinet::mountingRailsInfo() const
{
    QStringList lines;
    for (const AbstractComponent* child : getCabinetSubcomponetsSortedByPart()) {
        const Part part = child->getPart();
        // Only the three rail Parts are reported; every other child is skipped.
        if (part != Parts::MountingRail && part != Parts::MountingRailShort && part != Parts::DinRail) {
            continue;
        }
        const ComponentConfiguration* configuration = child->getConfigurationVariant();
        // Slots are the capacity less the parallel-components quantity; a rail without a
        // configuration reports 0. Example: capacity 12 and parallel quantity 2 with three modules
        // on it gives "3/10 slots".
        const int slotCount =
            configuration ? configuration->getCapacity() - configuration->getParallelComponentsQuantity() : 0;
        // Occupied slots count the modules and link modules on the rail.
        const int used = child->countSubcomponents(QVector<Part>{Parts::Module, LINK_MODULE_PART}, false);
        lines.append(QStringLiteral("%1 %2: %3/%4 slots")
                         .arg(child->getComponentType().getSymbolText(), child->getKorvanId())
                         .arg(used)
                         .arg(slotCount));
    }
    // Lines follow the sorted child order with no trailing newline; with no rails the result is
    // empty.
    return lines.join(QLatin1Char('\n'));
}

QVector<AbstractComponent::Part> Cabinet::getSortedCabinetPartsTypes()
{
    return {OPERATOR_PANEL_PART,      PRINTER_PART,   Parts::MountingRail, Parts::DinRail,
            Parts::MountingRailShort, Parts::Battery, POWER_SUPPLY_PART};
}

QVector<AbstractComponent*> Cabinet::getCabinetSubcomponetsSortedByPart() const
{
    const QVector<Part> order = getSortedCabinetPartsTypes();
    QVector<AbstractComponent*> children;
    for (const ComponentQsp& child : getSortedSubcomponents()) {
        children.append(child.data());
    }
    const auto rank = [&order](const AbstractComponent* child) {
        const int index = order.indexOf(child->getPart());
        // Parts not in the list rank as order.size(), so they all sort after the listed Parts.
        return index < 0 ? order.size() : index;
    };
    // stable_sort keeps the order getSortedSubcomponents gave among children of equal rank.
    std::stable_sort(
        children.begin(), children.end(),
        [&rank](const AbstractComponent* a, const AbstractComponent* b) { return rank(a) < rank(b); });
    return children;
}

QString Cabinet::positionToString(const QPoint& cell)
{
    const int x = cell.x();
    QString column = QStringLiteral("?");
    if (x >= 0 && x < LETTERS) {
        // Columns 0 .. 25 map to 'A' .. 'Z' and columns 26 .. 51 to 'a' .. 'z'; anything else
        // keeps "?".
        column = QChar(QLatin1Char('A').unicode() + x);
    } else if (x >= LETTERS && x < NAMED_COLUMNS) {
        column = QChar(QLatin1Char('a').unicode() + (x - LETTERS));
    }
    // The row is zero-padded to at least two digits. Cell (27, 5) gives "b05", and row 123 keeps
    // all three digits: (0, 123) gives "A123".
    return column + QStringLiteral("%1").arg(cell.y(), 2, 10, QLatin1Char('0'));
}

} // namespace Hardware
