/*
 * Sums the currents of a component subtree. The output current is summed by a walk with an
 * explicit stack. Input currents are summed type by type by a depth-limited recursion that can
 * skip one child subtree or stand a fixed current in for every child of one Symbol. Module
 * currents start from the catalogue values of the module's type and add a user-entered map held in
 * a mode property, with chained defaults for power-supply modules. A node's battery charging
 * current comes from the battery type selected by a power-supply module, or else from a battery of
 * the node. Where several candidates qualify, the one with the lowest design identifier counts.
 */
#include "currentcalc.h"

#include <components/tree/abstractcomponent.h>
#include <components/tree/modellogging.h>

#include <componentmode.h>
#include <componentsdatabase.h>

#include <QtDebug>

namespace Hardware {

using ComponentsData::ComponentRecord;
using ComponentsData::ComponentsDatabase;

namespace {

// The component of the lowest design identifier among candidates that passes accept, or null.
template <typename Accept>
const AbstractComponent* lowestId(const QVector<AbstractComponent*>& candidates, const Accept& accept)
{
    const AbstractComponent* best = nullptr;
    for (const AbstractComponent* candidate : candidates) {
        // The comparison is strict, so among equal identifiers the earlier candidate stays.
        // QString compares by character code, so "B10" wins over "B9".
        if (accept(candidate) && (!best || candidate->getKorvanId() < best->getKorvanId())) {
            best = candidate;
        }
    }
    return best;
}

// The user's value of key, or fallback when the map has none; a value that is not a number is logged and
// counts as missing.
float userValue(const QVariantMap& user, const QString& key, float fallback)
{
    const auto it = user.constFind(key);
    if (it == user.cend()) {
        return fallback;
    }
    bool ok = false;
    const float value = it.value().toFloat(&ok);
    if (!ok) {
        qCWarning(lcModel).noquote() << "User current" << key << "is not a number:" << it.value().toString();
        return fallback;
    }
    return value;
}

} // namespace

float CurrentCalc::calculateOutputCurrent(const AbstractComponent* root)
{
    if (!root) {
        return 0.0F;
    }
    // Iterative, so that a deep tree cannot exhaust the stack.
    float sum = 0.0F;
    QVector<const AbstractComponent*> pending{root};
    while (!pending.isEmpty()) {
        // Taking from the back makes the walk depth-first. The order only affects the float
        // rounding of the sum.
        const AbstractComponent* component = pending.takeLast();
        sum += component->getOutputCurrent();
        for (const AbstractComponent* child : component->getAllSubcomponentsPtr()) {
            pending.append(child);
        }
    }
    return sum;
}

Currents CurrentCalc::calculateInputCurrent() const
{
    return calculateInputCurrent(m_root, WithoutComp());
}

Currents CurrentCalc::calculateInputCurrent(const WithoutComp& without) const
{
    return calculateInputCurrent(m_root, without);
}

Currents CurrentCalc::calculateInputCurrent(const AbstractComponent* root)
{
    return calculateInputCurrent(root, WithoutComp());
}

Currents CurrentCalc::calculateInputCurrent(const AbstractComponent* root, const WithoutComp& without)
{
    if (!root) {
        return {};
    }
    WithoutComp exception = without;
    if (exception.mode != NoException && exception.mode != WithoutSubtree &&
        exception.mode != ReplaceSymbol) {
        qCWarning(lcModel) << "Unknown current exception mode" << exception.mode << "counts every component";
        // The caller's exception is copied, so correcting its mode here leaves the caller's value
        // unchanged.
        exception.mode = NoException;
    }
    return inputCurrent(root, exception, 0);
}

Currents CurrentCalc::inputCurrent(const AbstractComponent* component, const WithoutComp& without, int depth)
{
    Currents currents = component->getInputCurrent(QVector<CurrentType>());
    // The root is depth 0. A component at MAX_TREE_DEPTH still gives its own currents, but its
    // children are not visited.
    if (depth >= AbstractComponent::MAX_TREE_DEPTH) {
        qCWarning(lcModel).noquote() << "Currents below" << component->getKorvanId()
                                     << "nest too deep and are left out";
        return currents;
    }
    for (const AbstractComponent* child : component->getAllSubcomponentsPtr()) {
        // Only children are matched, so the root itself is never left out or replaced, whatever
        // the exception.
        if (without.mode == WithoutSubtree && child == without.component) {
            continue;
        }
        if (without.mode == ReplaceSymbol && child->getSymbol() == without.symbol) {
            // A replaced child gives the fixed current to the quiescent, alarm and peak types
            // instead of its own currents and its subtree. For example, two such children with
            // current 0.5 add 1.0 to each of those three types and nothing to other types.
            for (const CurrentType type : {CurrentTypeQuiescent, CurrentTypeAlarm, CurrentTypePeak}) {
                currents[type] += without.current;
            }
            continue;
        }
        addCurrents(&currents, inputCurrent(child, without, depth + 1));
    }
    return currents;
}

void CurrentCalc::addCurrents(Currents* into, const Currents& from)
{
    if (!into) {
        return;
    }
    for (auto it = from.cbegin(); it != from.cend(); ++it) {
        (*into)[it.key()] += it.value();
    }
}

Currents CurrentCalc::addUserCurrents(const Currents& catalogue, const QVariantMap& user,
                                      UserCurrentRule rule, const QVector<CurrentType>& types)
{
    // Worked example for a power-supply module with catalogue quiescent 10, peak 20, alarm 30 and
    // user {"1": 5}. Quiescent becomes 15. Peak becomes 20 + 15 = 35, since "4" is missing. Alarm
    // becomes 30 + 35 = 65. With {"1": 5, "4": 2} the result is 15, 22 and 32. A supervision
    // module would give 15, 20 and 30.
    const bool chained = rule == UserCurrentRule::PowerSupplyModule;
    Currents currents = catalogue;
    const float quiescent = currents.value(CurrentTypeQuiescent) + userValue(user, QStringLiteral("1"), 0.0F);
    currents.insert(CurrentTypeQuiescent, quiescent);
    const float peak =
        currents.value(CurrentTypePeak) + userValue(user, QStringLiteral("4"), chained ? quiescent : 0.0F);
    currents.insert(CurrentTypePeak, peak);
    const float alarm =
        currents.value(CurrentTypeAlarm) + userValue(user, QStringLiteral("4"), chained ? peak : 0.0F);
    currents.insert(CurrentTypeAlarm, alarm);
    // An empty list returns every type, including those the steps created.
    if (types.isEmpty()) {
        return currents;
    }
    Currents asked;
    for (const CurrentType type : types) {
        const auto it = currents.constFind(type);
        // The three stepped types are always present by now, so only other requested types can be
        // missing and are left out.
        if (it != currents.cend()) {
            asked.insert(type, it.value());
        }
    }
    return asked;
}

Currents CurrentCalc::moduleInputCurrent(const AbstractComponent& module, const QVector<CurrentType>& types,
                                         UserCurrentRule rule)
{
    QVector<CurrentType> read = types;
    // The steps read quiescent and peak and write all three types, so they are fetched even when
    // not asked for. addUserCurrents then cuts the result back to types.
    if (!read.isEmpty()) {
        for (const CurrentType type : {CurrentTypeQuiescent, CurrentTypeAlarm, CurrentTypePeak}) {
            if (!read.contains(type)) {
                read.append(type);
            }
        }
    }
    const Currents catalogue = AbstractComponent::getInputCurrent(module.getComponentType(), read);
    const QVariant user = module.getComponentModePropertyValue(USER_CURRENTS_MODE, USER_CURRENTS_PROPERTY);
    if (user.isValid() && !user.canConvert<QVariantMap>()) {
        qCWarning(lcModel).noquote() << "User currents of" << module.getKorvanId() << "are not a map";
    }
    // For an invalid value, or one that is not a map, toMap gives an empty map. Only catalogue
    // currents then count, with the rule's defaults applied.
    return addUserCurrents(catalogue, user.toMap(), rule, types);
}

float CurrentCalc::getBatteryChargingCurrent(const AbstractComponent* node)
{
    if (!node) {
        return 0.0F;
    }
    const SubcompSearch anyDepth(SubcompSearch::Recursive);
    const QVector<AbstractComponent*> modules = node->getSubcomponents(POWER_SUPPLY_MODULE_PART, anyDepth);
    // When any power-supply module exists, this branch decides alone. Batteries of the node are
    // not consulted, even if no module has a selection.
    if (!modules.isEmpty()) {
        const AbstractComponent* charger = lowestId(modules, [](const AbstractComponent* module) {
            return module->getComponentModePropertyId(BATTERY_TYPE_MODE) !=
                   ComponentsData::ComponentMode::NO_PROPERTY;
        });
        if (!charger) {
            return 0.0F;
        }
        const ModePropertyId selected = charger->getComponentModePropertyId(BATTERY_TYPE_MODE);
        for (const ComponentRecord* battery : ComponentsDatabase::getRecords(BATTERY_PART)) {
            const ComponentsData::ModeRecord* mode = battery->getModesField().getMode(BATTERY_TYPE_MODE);
            const ComponentsData::ModePropertyField* first = mode ? mode->firstProperty() : nullptr;
            if (first && first->getId() == selected) {
                return battery->getFieldValue(ComponentRecord::QUIESCENT_CURRENT).toFloat();
            }
        }
        return 0.0F;
    }
    const QVector<AbstractComponent*> batteries = node->getSubcomponents(BATTERY_PART, anyDepth);
    // Accepting every candidate picks the battery with the lowest design identifier.
    const AbstractComponent* battery = lowestId(batteries, [](const AbstractComponent*) { return true; });
    if (!battery) {
        return 0.0F;
    }
    const Currents currents =
        AbstractComponent::getInputCurrent(battery->getComponentType(), {CurrentTypeQuiescent});
    return currents.value(CurrentTypeQuiescent, 0.0F);
}

} // namespace Hardware
