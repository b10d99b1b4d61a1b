/*
 * Checks a fire alarm design against a fixed set of rules and returns every fault found as a
 * Finding. DesignCheck::run creates a private Run over the system. Its findings() checks the bus
 * once, then the wiring, power and lines of each node in logical-number order, then the
 * system-wide element count and wireless devices. Every check appends through add(), which records
 * the rule identifier, the component, its design identifier and a path built by DesignCheck::path.
 * Run carries state across calls: checkWiring refills m_supplies for checkPower and checkLoad of
 * the same node, while m_lineElements and m_serials accumulate over every line of every node.
 */
#include "designcheck.h"

#include <components/hardware/battery.h>
#include <components/hardware/cable.h>
#include <components/hardware/currentcalc.h>
#include <components/hardware/dinrail.h>
#include <components/hardware/mountingrail.h>
#include <components/hardware/node.h>
#include <components/hardware/powersupply.h>
#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/modules/qnx.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/tree/componentssort.h>

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

using Hardware::AbstractComponent;
using Hardware::LineElement;
using Hardware::Node;

namespace Project {

// These strings become Finding::rule and the ids of rules(), so hosts and scripts can match
// findings to rule descriptions by them.
const char* const DesignCheck::NODES = "nodes";
const char* const DesignCheck::BUS = "bus";
const char* const DesignCheck::POWER_SUPPLY = "power-supply";
const char* const DesignCheck::WIRING = "wiring";
const char* const DesignCheck::CABLE_CONNECTIONS = "cable-connections";
const char* const DesignCheck::BATTERIES = "batteries";
const char* const DesignCheck::CABINET_POWER = "cabinet-power";
const char* const DesignCheck::SUPPLY_LOAD = "supply-load";
const char* const DesignCheck::LINE_SETTINGS = "line-settings";
const char* const DesignCheck::ELEMENT_PLACE = "element-place";
const char* const DesignCheck::ELEMENT_ADDRESS = "element-address";
const char* const DesignCheck::ELEMENT_ZONE = "element-zone";
const char* const DesignCheck::SERIAL_NUMBERS = "serial-numbers";
const char* const DesignCheck::SYSTEM_LINE_ELEMENTS = "system-line-elements";
const char* const DesignCheck::WIRELESS = "wireless";

namespace {

using ComponentsData::ComponentConfiguration;
using ComponentsData::ComponentConfigurationEntity;

// Every message, including those of the free helpers, is looked up under the single context
// "Project::DesignCheck".
QString tr(const char* text)
{
    return QCoreApplication::translate("Project::DesignCheck", text);
}

// Catalogue currents are in milliamperes.
QString milliamperes(double value)
{
    // One decimal place: 12.34 gives "12.3 mA".
    return QString::number(value, 'f', 1) + QStringLiteral(" mA");
}

// The slot a component stands in on its rail, -1 when its parent is no rail.
int railSlot(const AbstractComponent& component)
{
    // Only mounting rails and DIN rails report a position; any other parent, or none, gives -1.
    const AbstractComponent* parent = component.getParentComponent();
    if (const auto* rail = dynamic_cast<const Hardware::MountingRail*>(parent)) {
        return rail->getModulePosition(&component);
    }
    if (const auto* rail = dynamic_cast<const Hardware::DinRail*>(parent)) {
        return rail->getModulePosition(&component);
    }
    return -1;
}

QString segment(const AbstractComponent& component)
{
    if (const auto* element = dynamic_cast<const LineElement*>(&component)) {
        // An element by its line, its number on the line ("?" before it has one) and its type.
        const int number = element->getLogicalNumber();
        return QStringLiteral("L%1/E%2 %3")
            .arg(element->getLineNumber())
            .arg(number > 0 ? QString::number(number) : QStringLiteral("?"))
            .arg(element->getComponentType().getSymbolText());
    }
    // Other components go by their hardware tree name, or by their type's symbol text when that
    // name is empty.
    QString text = component.getHardwareTreeName();
    if (text.isEmpty()) {
        text = component.getComponentType().getSymbolText();
    }
    // Slot 0 is a real position, so only negative values leave the suffix out.
    const int slot = railSlot(component);
    if (slot >= 0) {
        text += QStringLiteral(" (slot %1)").arg(slot);
    }
    return text;
}

// The symbol texts of the types an entity admits ("BAT-17Ah", "OP-7/OP-7M"), empty for any type.
QString typesText(const ComponentConfigurationEntity& entity)
{
    // Each admitted symbol is combined with the entity's part to get its text. An entity listing
    // no symbols gives an empty string, which checkBatteriesOf replaces with the bare word
    // "batteries".
    QStringList texts;
    for (const AbstractComponent::Symbol symbol : entity.getSymbols()) {
        texts.append(ComponentsData::ComponentType(entity.getPart(), symbol).getSymbolText());
    }
    return texts.join(QLatin1Char('/'));
}

// A configuration variant as the designer chooses it: its description in quotes, else its identifier.
QString variantText(const ComponentConfiguration& variant)
{
    return variant.getDescription().isEmpty()
               ? variant.getConfId()
               : QLatin1Char('"') + variant.getDescription() + QLatin1Char('"');
}

// One run of the rules over one design.
class Run
{
public:
    // Holds only a reference, so a Run must not outlive the system; the findings point into it as
    // well. findings() never resets the members, so each Run serves a single pass.
    explicit Run(const Hardware::FireAlarmSystem& system)
        : m_system(system)
    {
    }

    // With no nodes the design gets one NODES finding on the system and no bus check; the node
    // loop then does nothing.
    QVector<DesignCheck::Finding> findings()
    {
        const QList<AbstractComponent*> nodes =
            m_system.getAllNodes(Hardware::ComponentsSort(Hardware::ComponentsSort::ByLogicalNumber));
        if (nodes.isEmpty()) {
            add(DesignCheck::NODES, m_system, tr("the design has no nodes"));
        } else {
            checkBus(nodes);
        }
        // Entries that are not Node are skipped. Wiring must come before power, because
        // checkWiring fills m_supplies for this node.
        for (const AbstractComponent* component : nodes) {
            if (const auto* node = dynamic_cast<const Node*>(component)) {
                checkWiring(*node);
                checkPower(*node);
                checkLines(*node);
            }
        }
        // These run after all nodes because they read the totals gathered over every node's lines.
        checkSystemLineElements();
        checkWireless();
        return m_findings;
    }

private:
    // The usual form: the finding's path is the component's path within its node.
    void add(const char* rule, const AbstractComponent& component, const QString& message)
    {
        add(rule, component, DesignCheck::path(component), message);
    }

    // Used directly for findings about the whole system, where segment(m_system) stands as the
    // path because the system sits in no node.
    void add(const char* rule, const AbstractComponent& component, const QString& where,
             const QString& message)
    {
        m_findings.append({QLatin1String(rule), &component, component.getKorvanId(), where, message});
    }

    // The sides of each node that have no neighbour, for a ring (where every node needs both).
    void checkRing(const QList<AbstractComponent*>& nodes)
    {
        // Non-node entries are skipped. Each missing side is its own finding, so a node with
        // neither neighbour gives two.
        for (const AbstractComponent* component : nodes) {
            const auto* node = dynamic_cast<const Node*>(component);
            if (!node) {
                continue;
            }
            if (!node->getWestNode()) {
                add(DesignCheck::BUS, *node, tr("no west neighbour, the ring is open"));
            }
            if (!node->getEastNode()) {
                add(DesignCheck::BUS, *node, tr("no east neighbour, the ring is open"));
            }
        }
    }

    void checkBus(const QList<AbstractComponent*>& nodes)
    {
        // When the system accepts the nodes' layout there is nothing to report.
        if (m_system.validateNodesDesign()) {
            return;
        }
        const Hardware::SystemConfig* config = m_system.getSystemConfig();
        // Without a system configuration the bus is taken to be a ring.
        const Hardware::SystemBusConfiguration bus =
            config ? config->getBusConfiguration() : Hardware::BusRing;
        // The count before checkRing shows whether it found any open side; if it found none, one
        // system-wide finding is added instead.
        const int before = m_findings.size();
        if (bus == Hardware::BusRing) {
            checkRing(nodes);
        }
        // A line, or a ring whose every node has both neighbours and yet does not close (two rings): the
        // fault belongs to the system as a whole.
        if (m_findings.size() == before) {
            add(DesignCheck::BUS, m_system, segment(m_system),
                bus == Hardware::BusRing
                    ? tr("the nodes do not form the ring the system configuration asks for")
                    : tr("the nodes do not form the line the system configuration asks for"));
        }
    }

    // Picks the WIRING message for one unconnected component. A component with no cable at all is
    // told apart from one that is cabled but still not reached.
    static QString missedText(const Node& node, const AbstractComponent& component)
    {
        if (component.getPart() == Node::LINK_MODULE_PART) {
            const auto* link = dynamic_cast<const Hardware::QNX*>(&component);
            // const_cast is needed because the west list holds non-const pointers. A link module
            // not found in that list is reported as the east side.
            const bool west = node.getWestQnxList().contains(const_cast<Hardware::QNX*>(link));
            return (
                west ? tr("the cables from the power supply do not reach the link modules of the west side")
                     : tr("the cables from the power supply do not reach the link modules of the east side"));
        }
        if (component.getCables().isEmpty()) {
            return tr("no cable connected, not fed from the power supply");
        }
        return tr("not reached by the cables from the power supply");
    }

    void checkWiring(const Node& node)
    {
        // Overwrites the previous node's supplies. The recursive search also finds supplies
        // standing inside cabinets below the node.
        m_supplies = node.getSubcomponents(Hardware::PowerSupply::PART,
                                           Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive));
        // A node whose symbol is Node::ALWAYS_VALID_SYMBOL raises no finding for lacking supplies.
        if (m_supplies.isEmpty() && node.getSymbol() != Node::ALWAYS_VALID_SYMBOL) {
            add(DesignCheck::POWER_SUPPLY, node, tr("no power supply"));
        }
        // One finding per component the node reports as unconnected.
        for (const AbstractComponent* component : node.getUnconnectedComponents()) {
            add(DesignCheck::WIRING, *component, missedText(node, *component));
        }
        // A cable joins at most as many components as its type has connections (a type that names none
        // sets no limit).
        for (const Hardware::Cable* cable : node.getAllCables()) {
            // An occupied first connector counts as one, plus every component on the second. With
            // one on the first and three on the second, ends is 4, and a type with 3 connections
            // gives "joins 4 components, its type provides 3 connections".
            const int ends = (cable->getComponentOnFirstConnector() ? 1 : 0) +
                             cable->getComponentsOnSecondConnector().size();
            if (cable->getMaxConnections() > 0 && ends > cable->getMaxConnections()) {
                add(DesignCheck::CABLE_CONNECTIONS, *cable,
                    tr("%1 (%2) joins %3 components, its type provides %4 connections")
                        .arg(cable->getComponentType().getSymbolText(), cable->getKorvanId())
                        .arg(ends)
                        .arg(cable->getMaxConnections()));
            }
        }
    }

    // Supplies and batteries of the node (m_supplies holds its supplies), grouped by the component that
    // holds them: each supply's batteries against its variant, each holder against its variant, each
    // supply's load.
    void checkPower(const Node& node)
    {
        using Group = QVector<const AbstractComponent*>;
        // holders keeps the order in which holders are first met, so findings come in a fixed
        // order that does not depend on QHash iteration.
        QVector<const AbstractComponent*> holders;
        QHash<const AbstractComponent*, Group> supplies;
        QHash<const AbstractComponent*, Group> batteries;
        // Components without a parent are ignored. A holder is recorded once, when the first
        // supply or battery under it is noted; the test runs before the group is added to, so it
        // sees only earlier entries.
        const auto note = [&](const AbstractComponent* component,
                              QHash<const AbstractComponent*, Group>* groups) {
            const AbstractComponent* holder = component->getParentComponent();
            if (!holder) {
                return;
            }
            if (!supplies.contains(holder) && !batteries.contains(holder)) {
                holders.append(holder);
            }
            (*groups)[holder].append(component);
        };
        // Supplies are noted first, so holders with supplies come before holders with batteries
        // only.
        for (const AbstractComponent* supply : qAsConst(m_supplies)) {
            note(supply, &supplies);
        }
        for (const AbstractComponent* battery : node.getSubcomponents(
                 Hardware::Battery::PART, Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive))) {
            note(battery, &batteries);
        }
        // Each supply is weighed against all batteries of its holder, so two supplies in one
        // cabinet each see the same batteries.
        for (const AbstractComponent* supply : qAsConst(m_supplies)) {
            if (const AbstractComponent* holder = supply->getParentComponent()) {
                checkBatteriesOf(*supply, *holder, batteries.value(holder));
            }
        }
        for (const AbstractComponent* holder : qAsConst(holders)) {
            checkHolder(*holder, supplies.value(holder), batteries.value(holder));
        }
        checkLoad(node);
    }

    // The batteries a supply's variant names stand beside it (in its cabinet) in the number it names.
    void checkBatteriesOf(const AbstractComponent& supply, const AbstractComponent& holder,
                          const QVector<const AbstractComponent*>& batteries)
    {
        // A supply without a configuration variant names no batteries and is not checked.
        const ComponentConfiguration* variant = supply.getConfigurationVariant();
        if (!variant) {
            return;
        }
        for (const ComponentConfigurationEntity& entity :
             variant->getConfigurationDetails().value(Hardware::Battery::PART)) {
            // fitting counts the batteries under the holder that this entity accepts; a battery
            // accepted by two entities counts for both.
            const int needed = variant->allowedQuantity(entity);
            int fitting = 0;
            for (const AbstractComponent* battery : batteries) {
                fitting += entity.accepts(battery->getComponentType()) ? 1 : 0;
            }
            // A quantity of zero or less asks for nothing. Example: needed 2, one fitting battery
            // and one other gives "needs 2 …, <holder> holds 1 and 1 of another type".
            if (needed <= 0 || fitting >= needed) {
                continue;
            }
            const QString types = typesText(entity);
            QString message =
                tr("its variant %1 needs %2 %3, %4 holds %5")
                    .arg(variantText(*variant))
                    .arg(needed)
                    .arg(types.isEmpty() ? tr("batteries") : types + QLatin1Char(' ') + tr("batteries"),
                         holder.getExComponentName())
                    .arg(fitting);
            if (batteries.size() > fitting) {
                message += tr(" and %1 of another type").arg(batteries.size() - fitting);
            }
            add(DesignCheck::BATTERIES, supply, message);
        }
    }

    // A cabinet (or another component holding supplies or batteries) holds no more of them than its
    // variant admits, only types it admits, and batteries only beside a supply when its variant takes one.
    void checkHolder(const AbstractComponent& holder, const QVector<const AbstractComponent*>& supplies,
                     const QVector<const AbstractComponent*>& batteries)
    {
        // A holder without a configuration variant sets no limits.
        const ComponentConfiguration* variant = holder.getConfigurationVariant();
        if (!variant) {
            return;
        }
        // Supplies and batteries are counted separately, each in its own findings.
        checkAdmitted(holder, *variant, supplies, tr("power supplies"));
        checkAdmitted(holder, *variant, batteries, tr("batteries"));
        // Negative allowed quantities count as zero here, so batteries without a supply are
        // reported only when the variant takes at least one supply.
        int suppliesTaken = 0;
        for (const ComponentConfigurationEntity& entity :
             variant->getConfigurationDetails().value(Hardware::PowerSupply::PART)) {
            suppliesTaken += qMax(0, variant->allowedQuantity(entity));
        }
        if (!batteries.isEmpty() && supplies.isEmpty() && suppliesTaken > 0) {
            add(DesignCheck::CABINET_POWER, holder, tr("holds batteries but no power supply to charge them"));
        }
    }

    // For each installed component, a type for which
    // componentMayOccurInConfigurationInSomeSituations is true is passed over uncounted. A type
    // the variant has no entity for gives one finding per symbol, however many such components
    // there are. Every other component counts against the first matching entity.
    void checkAdmitted(const AbstractComponent& holder, const ComponentConfiguration& variant,
                       const QVector<const AbstractComponent*>& installed, const QString& what)
    {
        // Totals are searched linearly with ==, which keeps them in the order first met.
        QVector<QPair<ComponentConfigurationEntity, int>> totals;
        QSet<AbstractComponent::Symbol> refused;
        for (const AbstractComponent* component : installed) {
            const ComponentsData::ComponentType& type = component->getComponentType();
            if (holder.componentMayOccurInConfigurationInSomeSituations(type)) {
                continue;
            }
            const QVector<ComponentConfigurationEntity> entities = variant.getConfigurationDetailsCopy(type);
            if (entities.isEmpty()) {
                if (!refused.contains(type.getSymbol())) {
                    refused.insert(type.getSymbol());
                    add(DesignCheck::CABINET_POWER, holder,
                        tr("holds %1, which its variant %2 does not admit")
                            .arg(type.getSymbolText(), variantText(variant)));
                }
                continue;
            }
            auto total = std::find_if(totals.begin(), totals.end(),
                                      [&](const auto& entry) { return entry.first == entities.first(); });
            if (total == totals.end()) {
                totals.append({entities.first(), 1});
            } else {
                ++total->second;
            }
        }
        for (const auto& total : qAsConst(totals)) {
            // A negative allowed quantity sets no limit. Example: three supplies against an entity
            // allowing 2 gives "holds 3 power supplies, its variant … admits 2".
            const int allowed = variant.allowedQuantity(total.first);
            if (allowed >= 0 && total.second > allowed) {
                add(DesignCheck::CABINET_POWER, holder,
                    tr("holds %1 %2, its variant %3 admits %4")
                        .arg(total.second)
                        .arg(what, variantText(variant))
                        .arg(allowed));
            }
        }
    }

    // The supplies of a node share its load in alarm; each supply's own draw is left out of what it feeds.
    void checkLoad(const Node& node)
    {
        // Without supplies there is no load to share; the division below also relies on this
        // return.
        if (m_supplies.isEmpty()) {
            return;
        }
        // Each supply's own alarm draw is subtracted from the node's total and the rest is split
        // evenly. Example: 1000 mA in total, 100 mA own draw and two supplies give 450 mA each; a
        // 400 mA output yields "loaded with 450.0 mA in alarm, beyond its maximum output of 400.0
        // mA".
        const double total =
            double(Hardware::CurrentCalc::calculateInputCurrent(&node).value(Hardware::CurrentTypeAlarm));
        for (const AbstractComponent* supply : qAsConst(m_supplies)) {
            const double own = double(
                Hardware::CurrentCalc::calculateInputCurrent(supply).value(Hardware::CurrentTypeAlarm));
            const double load = (total - own) / m_supplies.size();
            const double maximum = double(supply->getOutputCurrent());
            if (load > maximum) {
                add(DesignCheck::SUPPLY_LOAD, *supply,
                    tr("loaded with %1 in alarm, beyond its maximum output of %2")
                        .arg(milliamperes(load), milliamperes(maximum)));
            }
        }
    }

    // Each addressable detection line of the node against the limits of its settings, then its elements.
    void checkLines(const Node& node)
    {
        // Ports are found anywhere below the node; results that are not DLPort are skipped.
        for (const AbstractComponent* component : node.getSubcomponents(
                 Hardware::DLPort::PART, Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive))) {
            const auto* line = dynamic_cast<const Hardware::DLPort*>(component);
            if (!line) {
                continue;
            }
            // Every line's elements count toward the system total, whatever its own checks find.
            m_lineElements += line->countLineElements();
            if (line->hasLineParameterError()) {
                add(DesignCheck::LINE_SETTINGS, *line,
                    tr("beyond the limits of its settings (%1)").arg(line->getParamsInfo(true)));
            }
            checkElements(*line);
        }
    }

    // The elements directly below the line's port: each has a place on the line, an address no other
    // element of the line has, a zone where its type takes one and a serial number no other element has. The
    // walk from the port follows only links to elements of this line and meets each element once, so damaged
    // links cannot make it run on.
    void checkElements(const Hardware::DLPort& line)
    {
        // members gives quick membership tests for the walk, so links to components outside this
        // line are not followed.
        QVector<const LineElement*> elements;
        QSet<const AbstractComponent*> members;
        for (const AbstractComponent* child : line.getAllSubcomponentsPtr()) {
            if (const auto* element = dynamic_cast<const LineElement*>(child)) {
                elements.append(element);
                members.insert(element);
            }
        }
        if (elements.isEmpty()) {
            return;
        }
        // Sorting by design identifier makes the order of findings independent of subcomponent
        // order, and decides which of two duplicates keeps the address.
        std::sort(elements.begin(), elements.end(), [](const LineElement* a, const LineElement* b) {
            return a->getKorvanId() < b->getKorvanId();
        });
        QSet<const AbstractComponent*> reached;
        QVector<const AbstractComponent*> pending;
        // The walk starts from the elements wired directly to the port.
        for (const AbstractComponent* wired : line.getWiredComponents()) {
            if (members.contains(wired) && !reached.contains(wired)) {
                reached.insert(wired);
                pending.append(wired);
            }
        }
        // A depth-first walk over east links in every location. Each element is marked as reached
        // before it is pushed, so it enters pending at most once. The static_cast relies on
        // pending holding only members, which are all line elements.
        while (!pending.isEmpty()) {
            const auto* element = static_cast<const LineElement*>(pending.takeLast());
            for (const AbstractComponent* east : element->getEastComponents(LineElement::LOCATION_ALL)) {
                if (members.contains(east) && !reached.contains(east)) {
                    reached.insert(east);
                    pending.append(east);
                }
            }
        }
        // When the system has no zone manager, only the missing-zone case (0) is checked.
        const Hardware::DetectionZonesManager* zones = m_system.getDetectionZonesManager();
        QHash<int, const LineElement*> addresses;
        for (const LineElement* element : qAsConst(elements)) {
            const bool placed = element->getPositionParam(LineElement::LOCATION_LOOP).toBool() ||
                                element->getPositionParam(LineElement::LOCATION_BRANCH).toBool();
            // An element with no place is not also reported as unreached.
            if (!placed) {
                add(DesignCheck::ELEMENT_PLACE, *element,
                    tr("no place on the line: neither on the loop nor on a branch"));
            } else if (!reached.contains(element)) {
                add(DesignCheck::ELEMENT_PLACE, *element,
                    tr("not reached from the line's port along the links"));
            }
            // An element without an address yet (0) is the line's to number.
            const int address = element->getLogicalNumber();
            // The first element in identifier order keeps the address. Example: A1, A2 and A3 all
            // at address 5 give two findings, on A2 and on A3, each naming A1.
            if (address > 0) {
                const auto first = addresses.constFind(address);
                if (first == addresses.cend()) {
                    addresses.insert(address, element);
                } else {
                    // Both paths end in the same address: the design identifiers tell the elements apart.
                    add(DesignCheck::ELEMENT_ADDRESS, *element,
                        tr("address %1 of %2 is also that of %3")
                            .arg(QString::number(address), element->getKorvanId(),
                                 first.value()->getKorvanId()));
                }
            }
            // Zone 0 means no zone. A positive zone must exist in the manager; negative values
            // raise nothing.
            const int zone = element->getDetectionZoneId();
            if (zone == 0) {
                add(DesignCheck::ELEMENT_ZONE, *element, tr("in no detection zone"));
            } else if (zone > 0 && zones && !zones->getDetectionZone(zone)) {
                add(DesignCheck::ELEMENT_ZONE, *element,
                    tr("in detection zone %1, which the design does not define").arg(zone));
            }
            // Elements with a default serial number are skipped. m_serials spans the whole run, so
            // duplicates across lines and nodes are caught, and the message gives the first
            // holder's full path.
            if (!element->hasDefaultSerialNumber()) {
                const QString serial = element->serialNumberToString();
                const auto first = m_serials.constFind(serial);
                if (first == m_serials.cend()) {
                    m_serials.insert(serial, element);
                } else {
                    add(DesignCheck::SERIAL_NUMBERS, *element,
                        tr("serial number %1 is also that of %2")
                            .arg(serial, DesignCheck::path(*first.value())));
                }
            }
        }
    }

    void checkSystemLineElements()
    {
        // A maximum of zero or less sets no limit; m_lineElements sums the lines of every node.
        const int maximum = m_system.getConst(Hardware::ConstMaxLineElementsInSystem);
        if (maximum > 0 && m_lineElements > maximum) {
            add(DesignCheck::SYSTEM_LINE_ELEMENTS, m_system, segment(m_system),
                tr("the detection lines hold %1 line elements, the system admits %2")
                    .arg(m_lineElements)
                    .arg(maximum));
        }
    }

    void checkWireless()
    {
        // Null entries are skipped. Entries come in key order, so the findings are ordered by
        // serial number, each on the device with the system's segment as its path.
        const QMap<QString, AbstractComponent*> devices = m_system.getAllTempWirelessSerialNumbersMap();
        for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
            if (it.value()) {
                add(DesignCheck::WIRELESS, *it.value(), segment(m_system),
                    tr("wireless device %1 (sn %2) is not placed on a line")
                        .arg(it.value()->getComponentType().getSymbolText(), it.key()));
            }
        }
    }

    const Hardware::FireAlarmSystem& m_system;
    // In the order the checks added them, which is the order run() returns.
    QVector<DesignCheck::Finding> m_findings;
    // The power supplies of the node being checked.
    QVector<AbstractComponent*> m_supplies;
    // The line elements the system's lines count, and the serial numbers met so far with their elements.
    int m_lineElements = 0;
    // Serial number to the first element met with it, over the whole run.
    QHash<QString, const LineElement*> m_serials;
};

} // namespace

// Built once, on the first call; tr() is evaluated then, so the descriptions are in the language
// loaded at that moment.
const QVector<DesignCheck::Rule>& DesignCheck::rules()
{
    static const QVector<Rule> rules{
        {QLatin1String(NODES), tr("The design has at least one node.")},
        {QLatin1String(BUS), tr("The nodes form the ring or the line the system configuration asks for.")},
        {QLatin1String(POWER_SUPPLY), tr("Every node has a power supply.")},
        {QLatin1String(WIRING),
         tr("The cables from a node's power supplies reach its mounting rails, operator "
            "panels and the link modules of each side.")},
        {QLatin1String(CABLE_CONNECTIONS),
         tr("No cable joins more components than its type has connections.")},
        {QLatin1String(BATTERIES),
         tr("Every power supply has beside it the batteries its configuration variant names.")},
        {QLatin1String(CABINET_POWER),
         tr("No cabinet holds more power supplies or batteries than its "
            "configuration variant admits, nor batteries without a power supply.")},
        {QLatin1String(SUPPLY_LOAD), tr("No power supply is loaded in alarm beyond its maximum output.")},
        {QLatin1String(LINE_SETTINGS),
         tr("Every detection line keeps within the limits of its settings: "
            "elements for its loop type, peak current, protocol of its elements.")},
        {QLatin1String(ELEMENT_PLACE),
         tr("Every line element has a place on its line: on the loop or a branch, reached from the port.")},
        {QLatin1String(ELEMENT_ADDRESS), tr("No two line elements of a line share an address.")},
        {QLatin1String(ELEMENT_ZONE),
         tr("Every line element whose type takes a detection zone is in a zone the design defines.")},
        {QLatin1String(SERIAL_NUMBERS), tr("No two line elements share a serial number.")},
        {QLatin1String(SYSTEM_LINE_ELEMENTS),
         tr("The detection lines hold no more line elements than the system admits.")},
        {QLatin1String(WIRELESS), tr("No wireless device waits to be placed on a line.")},
    };
    return rules;
}

// A fresh Run per call, so totals and serial numbers never carry over from one design to the next.
QVector<DesignCheck::Finding> DesignCheck::run(const Hardware::FireAlarmSystem& system)
{
    return Run(system).findings();
}

// Walks up from the component, prepending each segment, and stops at the first ancestor whose part
// is Node::PART. If the chain ends without reaching a node, only the component's own segment is
// returned.
QString DesignCheck::path(const AbstractComponent& component)
{
    QStringList segments;
    for (const AbstractComponent* step = &component; step; step = step->getParentComponent()) {
        segments.prepend(segment(*step));
        if (step->getPart() == Node::PART) {
            return segments.join(QStringLiteral(" / "));
        }
    }
    return segment(component);
}

} // namespace Project
