#pragma once

#include <components/tree/currenttype.h>

#include <cataloguenumbers.h>
#include <componenttype.h>
#include <modeenum.h>
#include <modepropertyenum.h>

#include <QVariantMap>
#include <QVector>

namespace Hardware {

class AbstractComponent;

// The current budget of a component subtree: the current the subtree supplies, the currents it draws
// (optionally leaving one component out or standing in a fixed current for every component of one
// Symbol), and the rules by which power-supply and supervision modules add the currents the user
// entered, and by which a node charges its batteries.
class CurrentCalc
{
public:
    using Part = ComponentsData::ComponentType::Part;
    using Symbol = ComponentsData::ComponentType::Symbol;
    using ModeId = ComponentsData::ModeEnum::ModeId;
    using ModePropertyId = ComponentsData::ModePropertyEnum::ModePropertyId;

    // How calculateInputCurrent treats one component of the subtree.
    enum Mode : int
    {
        NoException = 0,    // every component counts
        WithoutSubtree = 1, // the given component is left out with its whole subtree
        ReplaceSymbol = 2,  // every component of the given Symbol counts as the given current instead
    };

    // The exception of one sum: a component (mode 1) or a Symbol with its current (mode 2).
    struct WithoutComp
    {
        WithoutComp() = default;
        // Leaves component out with its subtree.
        explicit WithoutComp(const AbstractComponent* without)
            : component(without)
            , mode(without ? WithoutSubtree : NoException)
        {
        }
        // Counts every component of symbol as current (types 1, 2 and 4).
        WithoutComp(Symbol replaced, float replacement)
            : symbol(replaced)
            , current(replacement)
            , mode(ReplaceSymbol)
        {
        }

        const AbstractComponent* component = nullptr;
        Symbol symbol = 0;
        float current = 0.0F;
        int mode = NoException;
    };

    // Which of the two user-current rules a module follows (see addUserCurrents).
    enum class UserCurrentRule
    {
        // Power-supply module: a missing peak current follows the quiescent one, a missing alarm current
        // follows the peak one.
        PowerSupplyModule,
        // Supervision module: a missing entry adds nothing.
        SupervisionModule,
    };

    // Where a module keeps the currents the user entered: a map current type number ("1", "4") -> value.
    static constexpr ModeId USER_CURRENTS_MODE = ComponentsData::Modes::UserCurrents;
    static constexpr ModePropertyId USER_CURRENTS_PROPERTY = ComponentsData::Properties::UserCurrents;
    // The battery type a power-supply module charges.
    static constexpr ModeId BATTERY_TYPE_MODE = ComponentsData::Modes::BatteryType;
    static constexpr Part POWER_SUPPLY_MODULE_PART = ComponentsData::Parts::PowerModule;
    static constexpr Part BATTERY_PART = ComponentsData::Parts::Battery;

    explicit CurrentCalc(AbstractComponent* root)
        : m_root(root)
    {
    }

    // The output current of the root and of every component below it; 0 without a root.
    float calculateOutputCurrent() const { return calculateOutputCurrent(m_root); }
    static float calculateOutputCurrent(const AbstractComponent* root);

    // The input currents of the root and of its subtree, type by type, with one exception; empty without
    // a root. An unknown mode counts as NoException.
    Currents calculateInputCurrent() const;
    Currents calculateInputCurrent(const WithoutComp& without) const;
    static Currents calculateInputCurrent(const AbstractComponent* root);
    static Currents calculateInputCurrent(const AbstractComponent* root, const WithoutComp& without);

    // The catalogue currents plus the user's currents, in three steps:
    //   1. I1 += user["1"] (default 0)
    //   2. I4 += user["4"] (default: power-supply module I1 after step 1, supervision module 0)
    //   3. I2 += user["4"] (default: power-supply module I4 after step 2, supervision module 0)
    // A type missing from catalogue counts as 0 and is created by its step; type 3 is kept as given. The
    // steps always run on the whole map; with a non-empty types list only those types of the result are
    // returned. A user entry that is not a number counts as missing (logged).
    static Currents addUserCurrents(const Currents& catalogue, const QVariantMap& user, UserCurrentRule rule,
                                    const QVector<CurrentType>& types);
    // The input current of a module that follows rule: its catalogue currents (with a types list, those
    // types and the ones the steps read) plus the map its user-currents mode holds.
    static Currents moduleInputCurrent(const AbstractComponent& module, const QVector<CurrentType>& types,
                                       UserCurrentRule rule);

    // The current a node charges its batteries with:
    //   1. The node holds a power-supply module (at any depth): the battery type that module selects in
    //      its battery-type mode names the current. The first battery type of the catalogue whose own
    //      battery-type mode lists that selection first gives its quiescent current (0 when empty); no
    //      such battery type gives 0. Of several modules the one with the lowest design identifier that
    //      has a selection counts.
    //   2. Otherwise a battery of the node (the lowest design identifier) gives its type's quiescent
    //      current, 0 when the catalogue has none.
    //   3. Otherwise, and for a null node, 0.
    static float getBatteryChargingCurrent(const AbstractComponent* node);

    // Adds from to into, type by type.
    static void addCurrents(Currents* into, const Currents& from);

private:
    static Currents inputCurrent(const AbstractComponent* component, const WithoutComp& without, int depth);

    AbstractComponent* m_root;
};

} // namespace Hardware
