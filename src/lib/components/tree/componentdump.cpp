/*
 * Turns a component subtree into text in several forms. The first is an indented listing of each
 * descendant with its identifier, type, name, configuration and parent. The second is a
 * fingerprint in which modules, power modules and line elements open a START block and close it
 * with a matching END line around their descendants. The remaining forms are counts of
 * descendants, keyed either by part and text or by type and price-list name, and a per-Part
 * summary. The listing and the fingerprint recurse through each child's own toString or
 * toFingerprint, passing a longer prefix or indent. The inventories recurse here and add to counts
 * the caller owns.
 */
#include "componentdump.h"

#include "abstractcomponent.h"
#include "componentssort.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace Hardware {

using ComponentsData::ComponentType;

namespace {

namespace Parts = ComponentsData::Parts;

// Returns "-- NULL --" for a component without a parent, so a detached component still gets a
// complete listing line. Otherwise it returns the parent's type text, a comma and the parent's
// identifier.
QString parentText(const AbstractComponent& child)
{
    const AbstractComponent* parent = child.getParentComponent();
    if (!parent) {
        return QStringLiteral("-- NULL --");
    }
    return parent->getComponentType().toString(false) + QStringLiteral(", ") + parent->getKorvanId();
}

// Symbol name of a component with " [n] " after it when its logical number is not 0.
QString labelPiece(const AbstractComponent& component)
{
    QString text = ComponentType::s_SymbolIdNames.value(component.getSymbol());
    if (component.getLogicalNumber() != 0) {
        text += QStringLiteral(" [%1] ").arg(component.getLogicalNumber());
    }
    return text;
}

// Builds a component's fingerprint name. Beneath a submodule, the direct parent's piece comes
// first. A conventional element gets its module's piece and then its parent's. Any other component
// has only its own symbol name. With placeholder names, a parent "P" numbered 2 over a component
// "C" numbered 3 gives "P [2] C [3]".
QString fingerprintLabel(const AbstractComponent& component)
{
    QString label;
    const AbstractComponent* parent = component.getParentComponent();
    if (component.getParentComponent(Parts::Submodule, false)) {
        if (parent) {
            label += labelPiece(*parent);
        }
    } else if (component.getPart() == Parts::ConventionalElement) {
        if (const AbstractComponent* module = component.getParentComponent(Parts::Module, false)) {
            label += labelPiece(*module);
        }
        if (parent) {
            label += labelPiece(*parent);
        }
    }
    label += ComponentType::s_SymbolIdNames.value(component.getSymbol());
    // A line element leaves its number out of the label because its block carries that number on a
    // separate POSITION ON LINE line.
    if (component.getLogicalNumber() != 0 && component.getPart() != Parts::LineElement) {
        label += QStringLiteral(" [%1]").arg(component.getLogicalNumber());
    }
    return label;
}

} // namespace

// Lists each child of component on one line, followed by that child's own nested listing. A
// component with no children yields an empty string, which ends the recursion at leaves.
QString ComponentDump::toString(const AbstractComponent& component, const QString& prefix)
{
    QVector<AbstractComponent*> children = component.getAllSubcomponentsPtr();
    if (children.isEmpty()) {
        return {};
    }
    // The table order is arbitrary; identifiers make the listing the same in every run.
    std::sort(children.begin(), children.end(), [](const AbstractComponent* a, const AbstractComponent* b) {
        return a->getKorvanId() < b->getKorvanId();
    });
    // This second sort groups by Symbol and orders by logical number, but how it places ties
    // depends on input order, so the identifier sort must run first.
    children = ComponentsSort::sortComponentListBySymbolIdAndLogicalNumber(children);

    QString text = prefix + QStringLiteral("|\n");
    // Every child except the last passes a vertical bar down into its subtree, so the bar runs on
    // until the last sibling. The last child's subtree gets only the prefix plus a tab.
    QString connector = QStringLiteral("|");
    int number = 0;
    for (const AbstractComponent* child : qAsConst(children)) {
        ++number;
        text += prefix + QStringLiteral("|-> id: ") + child->getKorvanId() + QStringLiteral(", ") +
                child->getComponentType().toString(false);
        if (child->getLogicalNumber() != 0) {
            text += QStringLiteral(" [%1]").arg(child->getLogicalNumber());
        }
        text += QStringLiteral(" \"") + child->getComponentName() + QStringLiteral("\" ");
        if (const auto* variant = child->getConfigurationVariant()) {
            text += QStringLiteral(", confId: ") + variant->getConfId();
        }
        text += child->toStringSpecificValues();
        text += QStringLiteral(" {parent: ") + parentText(*child) + QStringLiteral("}\n");
        if (number >= children.size()) {
            connector.clear();
        }
        text += child->toString(prefix + connector + QLatin1Char('\t'));
    }
    // If the last child had children, its nested listing already ends in prefix, tab and newline.
    // Only otherwise is one closing prefix line added, so one closing line is never followed by a
    // second.
    if (!text.endsWith(prefix + QStringLiteral("\t\n"))) {
        text += prefix + QLatin1Char('\n');
    }
    return text;
}

QString ComponentDump::toFingerprint(const AbstractComponent& component, const QString& indent,
                                     const QString& prefix)
{
    const QString label = fingerprintLabel(component);
    const ComponentType::Part part = component.getPart();
    // Only these three parts open a START/END block; any other component is a single line holding
    // its label.
    const bool block = part == Parts::Module || part == Parts::LineElement || part == Parts::PowerModule;
    QString text;
    QString opening;
    if (!block) {
        text = QLatin1Char('\n') + indent + prefix + label;
    } else {
        // A power module takes the Module part name, so its block reads the same as a module's.
        const QString kind = ComponentType::s_PartIdNames.value(
                                 part == Parts::LineElement ? Parts::LineElement : Parts::Module) +
                             QLatin1Char(' ');
        const QString serial = component.toFingerprintSpecificValues();
        opening = QLatin1Char('\n') + indent + prefix + QStringLiteral("START:") + kind + label +
                  (serial.isEmpty() ? QString() : QStringLiteral(", sn:") + serial);
        // Every occurrence of the prefix in the opening becomes four dashes. For example, with
        // indent and prefix both a tab, "\n\t\tSTART:" becomes "\n--------START:". The closing
        // line reuses this text.
        if (!prefix.isEmpty()) {
            opening.replace(prefix, QStringLiteral("----"));
        }
        text = opening;
        if (part == Parts::LineElement) {
            text += QLatin1Char('\n') + indent + prefix + QStringLiteral("POSITION ON LINE: ") +
                    QString::number(component.getLogicalNumber());
        }
        const QSharedPointer<ComponentsData::ComponentMode> mode = component.getComponentMode(true);
        text += mode->toFingerprint(indent + prefix, prefix, label, true);
    }
    // Children by Symbol, logical number and identifier: each child once, in the same order every run.
    const auto ordered = component.getAllSubcomponentsMapPtr();
    for (const auto& bySymbol : ordered) {
        for (const AbstractComponent* child : bySymbol) {
            text += child->toFingerprint(indent + prefix, prefix);
        }
    }
    // The END line is the altered opening with START swapped for END. It follows all descendants,
    // so each block encloses its subtree.
    if (block) {
        QString closing = opening;
        closing.replace(QStringLiteral("START"), QStringLiteral("END"));
        text += closing;
    }
    return text;
}

// Adds one count per descendant, excluding the root, under its part and a text key. It also adds
// one per checked accessory under the Accessory part. Existing counts are kept, so repeated calls
// accumulate. A null inventory does nothing.
void ComponentDump::inventoryComponents(const AbstractComponent& component,
                                        QHash<QPair<Part, QString>, int>* inventory)
{
    if (!inventory) {
        return;
    }
    for (const AbstractComponent* child : component.getAllSubcomponentsPtr()) {
        const QString text =
            child->getPart() == Parts::Battery ? child->getComponentName() : child->getSpecificSymbolText();
        ++(*inventory)[qMakePair(child->getPart(), text)];
        for (const ComponentType::Symbol accessory : child->getAccessoriesChecked()) {
            ++(*inventory)[qMakePair(Parts::Accessory,
                                     ComponentType(Parts::Accessory, accessory).getSymbolText())];
        }
        inventoryComponents(*child, inventory);
    }
}

// Sums the quantities each descendant reports per price-list name, keyed by the descendant's full
// component type. All accessories share one Accessory key that has no symbol.
void ComponentDump::inventoryComponentsName(const AbstractComponent& component,
                                            QHash<ComponentType, QHash<QString, int>>* inventory)
{
    if (!inventory) {
        return;
    }
    const ComponentType accessoryType(Parts::Accessory, ComponentType::NO_SYMBOL);
    for (const AbstractComponent* child : component.getAllSubcomponentsPtr()) {
        for (const auto& entry : child->componentNamesForPriceList()) {
            (*inventory)[child->getComponentType()][entry.first] += entry.second;
        }
        for (const auto& entry : child->getComponentAccessoriesNamesForPriceList()) {
            (*inventory)[accessoryType][entry.first] += entry.second;
        }
        inventoryComponentsName(*child, inventory);
    }
}

// Gives a translated header with a count for each requested part. When detailed is set, it adds a
// tab-indented "count x symbol" line per Symbol. A null root yields an empty string.
QString ComponentDump::getSubcomponentsInfo(const AbstractComponent* root, bool detailed,
                                            const QVector<Part>& parts)
{
    if (!root) {
        return {};
    }
    QMap<Part, QVector<AbstractComponent*>> byPart;
    // The set drops repeated parts, so each part is searched once. The QMap then prints parts in
    // ascending Part order, and parts with no matches are omitted.
    for (const Part part : QSet<Part>(parts.cbegin(), parts.cend())) {
        const QVector<AbstractComponent*> found = root->getSubcomponents(
            part, SubcompSearch(SubcompSearch::Recursive | SubcompSearch::ClearResult));
        if (!found.isEmpty()) {
            byPart.insert(part, found);
        }
    }
    QString text;
    for (auto it = byPart.cbegin(); it != byPart.cend(); ++it) {
        // translate takes a C string, so the UTF-8 bytes are kept in a local that outlives the
        // call.
        const QByteArray description = ComponentType::s_PartIdDescriptions.value(it.key()).toUtf8();
        text += QStringLiteral("%1 (%2):\n")
                    .arg(QCoreApplication::translate("ComponentsData::ComponentType::Part",
                                                     description.constData()))
                    .arg(it.value().size());
        if (!detailed) {
            continue;
        }
        QMap<ComponentType::Symbol, int> bySymbol;
        for (const AbstractComponent* component : it.value()) {
            ++bySymbol[component->getSymbol()];
        }
        for (auto symbol = bySymbol.cbegin(); symbol != bySymbol.cend(); ++symbol) {
            text += QStringLiteral("\t%1 x %2\n")
                        .arg(symbol.value())
                        .arg(ComponentType(it.key(), symbol.key()).getSymbolText());
        }
    }
    return text;
}

} // namespace Hardware
