#include "budgetreport.h"

#include <componentssort.h>
#include <currentcalc.h>
#include <firealarmsystem.h>
#include <node.h>
#include <powersupply.h>

#include <QTextStream>

using Hardware::AbstractComponent;
using Hardware::CurrentCalc;
using Hardware::CurrentType;

namespace {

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

} // namespace

bool BudgetReport::print(QTextStream& out, const Hardware::FireAlarmSystem& system)
{
    bool withinLimits = true;
    const QList<AbstractComponent*> nodes =
        system.getAllNodes(Hardware::ComponentsSort(Hardware::ComponentsSort::ByLogicalNumber));
    for (const AbstractComponent* component : nodes) {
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

        const QVector<AbstractComponent*> supplies = node->getSubcomponents(
            Hardware::PowerSupply::PART, Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive));
        if (supplies.isEmpty()) {
            out << "  no power supply\n";
            withinLimits = false;
            continue;
        }
        // The supplies of a node share its load; each supply's own draw is left out of what it feeds.
        for (const AbstractComponent* supply : supplies) {
            const Hardware::Currents fed =
                CurrentCalc::calculateInputCurrent(node, CurrentCalc::WithoutComp(supply));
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
