/*
 * Edits a fire alarm system design held under one FireAlarmSystem root, through text references
 * and small operations. It resolves references such as N1, L1 or L1/E2 into components, creates
 * systems, adds and removes nodes with their standard equipment and bus wiring, and adds modules,
 * batteries, supplies, zones and line elements. It also changes names, zones, serial numbers and
 * modes. Most operations report through an ExecutionStatus that they fill with a code and a
 * one-line note, and they return false on refusal. Components are made through the system factory.
 * When an operation is refused partway, it takes back what it had added, either with uninstall or
 * through an Additions log undone newest first.
 */
#include "designeditor.h"

#include <components/hardware/cabinet.h>
#include <components/hardware/cable.h>
#include <components/hardware/dinrail.h>
#include <components/hardware/mountingrail.h>
#include <components/hardware/node.h>
#include <components/hardware/powersupply.h>
#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/modules/module.h>
#include <components/modules/qnx.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/tree/componentssort.h>
#include <components/tree/systemfactory.h>

#include <catalogue.h>
#include <componentsdatabase.h>
#include <modesfield.h>

#include <QPoint>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace Project {

using Hardware::AbstractComponent;
using Hardware::Cabinet;
using Hardware::Cable;
using Hardware::DLPort;
using Hardware::ExecutionStatus;
using Hardware::FireAlarmSystem;
using Hardware::LineElement;
using Hardware::Node;
using Hardware::QNX;
using ComponentType = ComponentsData::ComponentType;

// The fixed setting keys that set() handles before it falls back to mode names. settingKeys()
// offers the name key for every component and the other three keys only for line elements.
const QString DesignEditor::KEY_NAME = QStringLiteral("name");
const QString DesignEditor::KEY_DESCRIPTION = QStringLiteral("description");
const QString DesignEditor::KEY_ZONE = QStringLiteral("zone");
const QString DesignEditor::KEY_SERIAL = QStringLiteral("serial");

namespace {

namespace Parts = ComponentsData::Parts;
namespace Symbols = ComponentsData::Symbols;

// The standard equipment of a new node.
const ComponentType NODE(Parts::Node, Symbols::Node::Standard);
// addNode installs the main cabinet of this type and places it at MAIN_CELL.
const ComponentType CABINET(Parts::Cabinet, Symbols::Cabinet::Cab600);
// addNode installs this supply in the main cabinet, and addSupply installs it in the first cabinet
// of a node that admits it.
const ComponentType SUPPLY(Parts::PowerSupply, Symbols::PowerSupply::Ps5A);
// addNode installs two batteries of this type, and addBattery adds one more to the first cabinet
// that admits it.
const ComponentType BATTERY(Parts::Battery, Symbols::Battery::Bat17Ah);
// The module rail brings its loop module along.
const ComponentType MODULE_RAIL(Parts::MountingRail, Symbols::MountingRail::Mr8);
// addLink places the bus link modules on rails of this kind, trying each one in turn.
const ComponentType LINK_RAIL(Parts::DinRail, Symbols::DinRail::Din12);
// The link modules of the bus, and the cables: supply to module rail (two connections), module rail to the
// link modules (a splitter of three).
const ComponentType LINK(Parts::LinkModule, Symbols::LinkModule::QnxW);
// addNode and addSupply both lay this cable from a supply's POWER_SUPPLY connector to a module
// rail's east connector.
const ComponentType SUPPLY_CABLE(Parts::Cable, Symbols::Cable::KPs);
// busCable starts this cable at the west connector of a node's first module rail. removeNode also
// recognises a bus cable by this symbol when it drops a cable that has lost its link modules.
const ComponentType BUS_CABLE(Parts::Cable, Symbols::Cable::KWpo);
// addNode requires this cell for the main cabinet, and the node must list it among its possible
// cabinet positions.
const QPoint MAIN_CELL(0, 0);

// The modes that hold a component's zone: the zone manager keeps them, set() changes them through "zone".
const QVector<ComponentsData::ModeEnum::ModeId> ZONE_MODES{
    ComponentsData::Modes::DetectionZone, ComponentsData::Modes::NumberInZone,
    ComponentsData::Modes::InputZone, ComponentsData::Modes::ClZone};

// Gives the short name of a type for messages: the catalogue symbol text, or the type's full
// string when the symbol has no text.
QString symbolText(const ComponentType& type)
{
    const QString text = type.getSymbolText();
    return text.isEmpty() ? type.toString(true) : text;
}

// What the model said about a refusal, on one line: the status's description and its note.
QString modelText(const ExecutionStatus& status)
{
    // Falls back to the registered name of the status code when the status gives no description.
    QString text = status.statusToString();
    if (text.isEmpty()) {
        text = ExecutionStatus::s_StatusIdNames.value(status.getStatus());
    }
    const QString note = status.getNote().trimmed();
    // The note is added only when it says something new. A note equal to the description is
    // dropped, and with no description the note stands alone without the separator. For example,
    // description "A" and note "B" give "A: B".
    if (!note.isEmpty() && note != text) {
        text += (text.isEmpty() ? QString() : QStringLiteral(": ")) + note;
    }
    // Newlines become "; " so that the text fits inside the one-line notes that the editor's
    // operations build around it.
    return text.replace(QLatin1Char('\n'), QStringLiteral("; "));
}

// The error code of a refusal the model reported as status; fallback when the model gave no error.
ExecutionStatus::Status errorOf(const ExecutionStatus& status, ExecutionStatus::Status fallback)
{
    // A status that is not an error, such as a warning or NoError from a model that still refused,
    // gives the fallback. The caller's refusal then carries a specific code rather than a success
    // code.
    return status.isError() ? status.getStatus() : fallback;
}

// Fills status with the refusal and returns false, so callers can write "return refuse(...)".
// Codes below ExecutionStatus::ERRORS are replaced by UnknownError, so a refusal never carries one
// of those lower codes.
bool refuse(ExecutionStatus& status, ExecutionStatus::Status code, const QString& note)
{
    status = ExecutionStatus(code >= ExecutionStatus::ERRORS ? code : ExecutionStatus::UnknownError, note);
    return false;
}

// Counterpart of refuse. It resets status to NoError with the note, attaches the component that
// was made or changed when there is one, and returns true.
bool accept(ExecutionStatus& status, AbstractComponent* component, const QString& note = QString())
{
    status = ExecutionStatus(ExecutionStatus::NoError, note);
    if (component) {
        status.setComponent(component);
    }
    return true;
}

// Takes component with its subtree out of its parent through the parent's removal operation.
void uninstall(AbstractComponent* component)
{
    // A null pointer, or a component without a parent such as the root, is left as it is.
    if (AbstractComponent* parent = component ? component->getParentComponent() : nullptr) {
        parent->uninstallSubcomponent_Task(component, false, true);
    }
}

// A new component of type below parent, made as a designer's tool makes it; null when the model refused it
// (model says why) or it is not of class T (then it is taken out again).
template <class T = AbstractComponent>
T* addNew(const ComponentType& type, AbstractComponent* parent, ExecutionStatus* model)
{
    ExecutionStatus status;
    // The factory reports through its own status. That status is copied to model at the end,
    // whatever the outcome, so callers can quote the model's reason.
    AbstractComponent* component = Hardware::SystemFactory::addNewComponent(&status, type, parent);
    auto* typed = dynamic_cast<T*>(component);
    // The caller receives only the typed pointer. A component of another class is therefore taken
    // out again so that nothing unseen stays in the design, and the status says why.
    if (component && !typed) {
        uninstall(component);
        status = ExecutionStatus(ExecutionStatus::ComponentCreationError,
                                 QStringLiteral("the model made no component of the expected class"));
    } else if (!component && !status.isError()) {
        status.setStatus(ExecutionStatus::CannotBeAdded);
    }
    if (model) {
        *model = status;
    }
    // Null in both refusal cases. Otherwise it is the new component as class T.
    return typed;
}

// Components added by an operation that are taken out again, newest first, when it is refused later on.
class Additions
{
public:
    // Keeps a weak reference, so a component already removed (for example with an ancestor that
    // was undone first) turns into null instead of a dangling pointer. Null components are not
    // recorded.
    void add(AbstractComponent* component)
    {
        if (component) {
            m_added.append(component->getQsp());
        }
    }
    void undo()
    {
        // Works newest first, so a component goes before whatever it was added below or connected
        // to. A component already gone yields null, which uninstall ignores.
        for (int i = m_added.size() - 1; i >= 0; --i) {
            uninstall(m_added.at(i).toStrongRef().data());
        }
        // Cleared, so a second undo does nothing.
        m_added.clear();
    }

private:
    QVector<QWeakPointer<AbstractComponent>> m_added;
};

// Collects every component of the part anywhere below root that is of class T, sorted by
// identifier compared as strings. This keeps the order independent of the search order. The first
// entry in this order is what busCable treats as a node's first module rail.
template <class T>
QVector<T*> descendants(const AbstractComponent& root, AbstractComponent::Part part)
{
    QVector<T*> result;
    for (AbstractComponent* component :
         root.getSubcomponents(part, Hardware::SubcompSearch(Hardware::SubcompSearch::Recursive))) {
        if (auto* typed = dynamic_cast<T*>(component)) {
            result.append(typed);
        }
    }
    std::sort(result.begin(), result.end(),
              [](const T* a, const T* b) { return a->getKorvanId() < b->getKorvanId(); });
    return result;
}

// The rails of a node in its order: cabinets by cell, in each its rails as the cabinet sorts its contents.
QVector<AbstractComponent*> railsOf(const Node& node)
{
    QVector<AbstractComponent*> rails;
    for (const Cabinet* cabinet : node.getAllCabinets()) {
        // Cabinets come in the node's order, and each cabinet's contents come in its own part
        // order, so callers that try rails in turn always try them in the same sequence.
        for (AbstractComponent* child : cabinet->getCabinetSubcomponetsSortedByPart()) {
            const AbstractComponent::Part part = child->getPart();
            // Both mounting rail parts and the DIN rail count. Other cabinet contents, such as
            // supplies and batteries, are skipped.
            if (part == Hardware::MountingRail::PART || part == Hardware::MountingRail::SHORT_PART ||
                part == Hardware::DinRail::PART) {
                rails.append(child);
            }
        }
    }
    return rails;
}

// The components standing in a rail's slots, in slot order.
QVector<AbstractComponent*> slotContent(const AbstractComponent* rail)
{
    QVector<AbstractComponent*> content;
    // Only the two rail classes have slots. Any other component yields an empty list.
    if (const auto* mounting = dynamic_cast<const Hardware::MountingRail*>(rail)) {
        content = mounting->getSlotContent();
    } else if (const auto* din = dynamic_cast<const Hardware::DinRail*>(rail)) {
        content = din->getSlotContent();
    }
    // Null entries are dropped, so an index in the result is not a slot number.
    content.removeAll(nullptr);
    return content;
}

// Sorts the numbers in ascending order and joins them with ", " for messages; an empty list reads
// "none". For example, {3, 1, 2} gives "1, 2, 3". The vector is taken by value, so the caller's
// copy stays unsorted.
QString numberList(QVector<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    QStringList texts;
    for (const int number : numbers) {
        texts.append(QString::number(number));
    }
    return texts.isEmpty() ? QStringLiteral("none") : texts.join(QStringLiteral(", "));
}

// Returns the detection lines of the whole system in identifier order: ports of the DLPort part
// whose symbol is DLPort::SYMBOL. Other ports of the same part are left out, which is why find's
// L-form and referenceOf agree on what counts as a line.
QVector<DLPort*> linesOfSystem(const FireAlarmSystem& system)
{
    QVector<DLPort*> lines;
    for (DLPort* port : descendants<DLPort>(system, DLPort::PART)) {
        if (port->getSymbol() == DLPort::SYMBOL) {
            lines.append(port);
        }
    }
    return lines;
}

// Lists the manager's zone ids for refusal messages, skipping null entries. It reads "none" when
// there are no zones.
QString zoneList(const Hardware::DetectionZonesManager& zones)
{
    QVector<int> numbers;
    for (const QSharedPointer<Hardware::DetectionZone>& zone : zones.getAllDetectionZones()) {
        if (zone) {
            numbers.append(zone->getId());
        }
    }
    return numberList(numbers);
}

// The bus cable of a node: the one from the west connector of its first module rail; with create, a new
// K-WPO cable from there when there is none. Null (model says why) when the node has no module rail or the
// cable was refused.
Cable* busCable(Node* node, bool create, Additions* additions, ExecutionStatus* model)
{
    // These are the node's module rails in identifier order. Only the first one carries the bus
    // cable.
    const QVector<Hardware::MountingRail*> rails =
        descendants<Hardware::MountingRail>(*node, Hardware::MountingRail::PART);
    if (rails.isEmpty()) {
        *model = ExecutionStatus(ExecutionStatus::NoInstallationPath,
                                 QStringLiteral("%1 has no module rail to feed its link modules from")
                                     .arg(node->getExComponentName()));
        return nullptr;
    }
    Hardware::MountingRail* rail = rails.first();
    // An existing west cable is returned even without create. It is not recorded in additions, so
    // an undo in joinBus leaves it in place.
    if (Cable* cable = rail->getWestCable()) {
        return cable;
    }
    // Without create, a missing cable gives null and model is left untouched. removeNode relies on
    // this to look up a cable without making one.
    if (!create) {
        return nullptr;
    }
    // The cable belongs to the node, not the rail. It is recorded before it is connected, so a
    // later refusal takes it out again.
    auto* cable = addNew<Cable>(BUS_CABLE, node, model);
    if (cable) {
        additions->add(cable);
        cable->connectToFirstConnector(rail, Hardware::MountingRail::WEST_POSITION);
    }
    return cable;
}

// Counts the connected ends: one for an occupied first connector, plus each component on the
// second connector, which can hold several. For example, a rail on the first connector and two
// link modules on the second give 3. joinBus compares this count with getMaxConnections, and
// remove drops node cables that join fewer than two.
int cableEnds(const Cable& cable)
{
    return (cable.getComponentOnFirstConnector() ? 1 : 0) + cable.getComponentsOnSecondConnector().size();
}

// A new link module on the first link rail of node that takes it.
QNX* addLink(Node* node, Additions* additions, ExecutionStatus* model)
{
    *model = ExecutionStatus(ExecutionStatus::NoInstallationPath,
                             QStringLiteral("%1 has no link rail").arg(node->getExComponentName()));
    // Each DIN rail is tried in identifier order. model keeps the last rail's refusal, or the
    // preset NoInstallationPath when the node has no DIN rail.
    for (Hardware::DinRail* rail : descendants<Hardware::DinRail>(*node, Hardware::DinRail::PART)) {
        if (auto* link = addNew<QNX>(LINK, rail, model)) {
            // Recorded so that a later refusal in joinBus takes the module out again.
            additions->add(link);
            return link;
        }
    }
    return nullptr;
}

// Names a node in joinBus refusal messages; a null node reads "no node".
QString nodeText(const Node* node)
{
    return node ? QStringLiteral("node %1").arg(node->getLogicalNumber()) : QStringLiteral("no node");
}

} // namespace

// The editor keeps a reference to the system. The system must outlive the editor, and every
// operation acts on that one system.
DesignEditor::DesignEditor(FireAlarmSystem& system)
    : m_system(system)
{
}

// ---------------------------------------------------------------------------------------------------------
// References and look-ups

QString DesignEditor::referenceOf(const AbstractComponent& component)
{
    // A node reads N followed by its logical number, for example N3.
    if (component.getPart() == Node::PART) {
        return QStringLiteral("N%1").arg(component.getLogicalNumber());
    }
    // Only ports with the detection line symbol read L followed by their number. Other DLPort
    // objects fall through to their identifier.
    if (const auto* line = dynamic_cast<const DLPort*>(&component);
        line && line->getSymbol() == DLPort::SYMBOL) {
        return QStringLiteral("L%1").arg(line->getLogicalNumber());
    }
    // An element reads L<line>/E<address> only when its parent is a DLPort. Anything else is named
    // by its identifier, which find also resolves, so every reference made here can be looked up
    // again.
    if (const auto* element = dynamic_cast<const LineElement*>(&component)) {
        if (dynamic_cast<const DLPort*>(element->getParentComponent())) {
            return QStringLiteral("L%1/E%2").arg(element->getLineNumber()).arg(element->getLogicalNumber());
        }
    }
    return component.getKorvanId();
}

AbstractComponent* DesignEditor::find(const QString& refText, ExecutionStatus* status) const
{
    // status may be null; the local status then takes the outcome so that the code below can fill
    // it either way.
    ExecutionStatus local;
    ExecutionStatus& result = status ? *status : local;
    const QString ref = refText.trimmed();
    // The letter of each form may be upper or lower case, and surrounding blanks are trimmed
    // above. The expressions are function statics, so they are built once and shared by all calls.
    static const QRegularExpression nodeForm(QStringLiteral("^[Nn](\\d+)$"));
    static const QRegularExpression lineForm(QStringLiteral("^[Ll](\\d+)$"));
    static const QRegularExpression elementForm(QStringLiteral("^[Ll](\\d+)/[Ee](\\d+)$"));
    QRegularExpressionMatch match = nodeForm.match(ref);
    if (match.hasMatch()) {
        const int number = match.captured(1).toInt();
        // getNode looks the node up by logical number. When it is absent, the refusal lists every
        // node number in sorted order.
        if (AbstractComponent* node = m_system.getNode(number)) {
            accept(result, node);
            return node;
        }
        QVector<int> numbers;
        for (const AbstractComponent* node : m_system.getAllNodes(Hardware::ComponentsSort())) {
            numbers.append(node->getLogicalNumber());
        }
        refuse(result, ExecutionStatus::ComponentNotFound,
               QStringLiteral("\"%1\": the design has no node %2 (its nodes: %3)")
                   .arg(ref)
                   .arg(number)
                   .arg(numberList(numbers)));
        return nullptr;
    }
    // Both line forms are matched before the branch. For L1/E2 the element match supplies the line
    // number in capture 1 and the address in capture 2.
    const QRegularExpressionMatch lineMatch = lineForm.match(ref);
    match = elementForm.match(ref);
    if (lineMatch.hasMatch() || match.hasMatch()) {
        const int lineNumber = (match.hasMatch() ? match : lineMatch).captured(1).toInt();
        DLPort* line = nullptr;
        QVector<int> numbers;
        // Every line's number is collected for the message. If two lines share a number, the first
        // in identifier order wins.
        for (DLPort* port : linesOfSystem(m_system)) {
            numbers.append(port->getLogicalNumber());
            if (port->getLogicalNumber() == lineNumber && !line) {
                line = port;
            }
        }
        if (!line) {
            refuse(result, ExecutionStatus::ComponentNotFound,
                   QStringLiteral("\"%1\": the design has no detection line %2 (its lines: %3)")
                       .arg(ref)
                       .arg(lineNumber)
                       .arg(numberList(numbers)));
            return nullptr;
        }
        // L<n> on its own resolves to the line itself.
        if (!match.hasMatch()) {
            accept(result, line);
            return line;
        }
        const int address = match.captured(2).toInt();
        // Looks up by address on the line. On failure the message lists the line's element
        // addresses, which numberList sorts again.
        if (LineElement* element = line->getLineElement(address)) {
            accept(result, element);
            return element;
        }
        QVector<int> addresses;
        for (const LineElement* element : line->getLineElementsSortedByPos(false)) {
            addresses.append(element->getLogicalNumber());
        }
        refuse(result, ExecutionStatus::ComponentNotFound,
               QStringLiteral("\"%1\": line %2 has no element of address %3 (its addresses: %4)")
                   .arg(ref)
                   .arg(lineNumber)
                   .arg(address)
                   .arg(numberList(addresses)));
        return nullptr;
    }
    const QString rootId = m_system.getKorvanId();
    // Any other text is treated as an identifier. It is looked up only when it is not empty and
    // isSameOrDescendant accepts it against the root's identifier; otherwise it is refused without
    // a search.
    AbstractComponent* component = !ref.isEmpty() && AbstractComponent::isSameOrDescendant(ref, rootId)
                                       ? m_system.getSubcomponent(ref)
                                       : nullptr;
    if (component) {
        accept(result, component);
        return component;
    }
    // The refusal explains all four accepted forms, so a caller can correct the reference without
    // looking elsewhere.
    refuse(result, ExecutionStatus::ComponentNotFound,
           QStringLiteral("\"%1\" names nothing in the design: a reference is a node (N1), a detection line "
                          "(L1), an element on a line (L1/E2) or a design identifier below %2")
               .arg(ref, rootId));
    return nullptr;
}

DesignEditor::ComponentType DesignEditor::typeOfText(Part part, const QString& text, ExecutionStatus* status)
{
    ExecutionStatus local;
    // Finds a catalogue type of the part whose symbol text matches the given text, ignoring case
    // and surrounding blanks. An empty text matches nothing.
    ExecutionStatus& result = status ? *status : local;
    const QString wanted = text.trimmed();
    QVector<ComponentType> listed;
    QVector<ComponentType> unlisted;
    for (const ComponentsData::ComponentRecord* record :
         ComponentsData::ComponentsDatabase::catalogue().recordsOfPart(part)) {
        // Matches are split by whether the catalogue lists the record. Listed records take
        // precedence over unlisted ones.
        if (!wanted.isEmpty() && record->getSymbolText().compare(wanted, Qt::CaseInsensitive) == 0) {
            (record->isListed() ? listed : unlisted).append(record->getType());
        }
    }
    // One listed match resolves even if unlisted records share the text. Two matches of the same
    // kind, such as two listed or, with none listed, two unlisted, are ambiguous and are refused
    // with their count.
    const QVector<ComponentType>& found = listed.isEmpty() ? unlisted : listed;
    // The catalogue's description of the part names it in messages. A part missing from the
    // catalogue reads "Part <n>".
    const QString partName = ComponentsData::ComponentsDatabase::catalogue().part(part)
                                 ? ComponentsData::ComponentsDatabase::catalogue().part(part)->description
                                 : QStringLiteral("Part %1").arg(part);
    if (found.size() == 1) {
        result = ExecutionStatus(ExecutionStatus::NoError);
        return found.first();
    }
    if (found.isEmpty()) {
        refuse(result, ExecutionStatus::UnknownComponentType,
               QStringLiteral("\"%1\" is no type of the catalogue's %2").arg(wanted, partName.toLower()));
    } else {
        refuse(result, ExecutionStatus::UnknownComponentType,
               QStringLiteral("\"%1\" names %2 types of the catalogue's %3")
                   .arg(wanted)
                   .arg(found.size())
                   .arg(partName.toLower()));
    }
    // On refusal an empty ComponentType is returned, so callers check the status rather than the
    // type.
    return ComponentType();
}

QVector<Hardware::Module*> DesignEditor::loopModules(const Node& node)
{
    QVector<Hardware::Module*> modules;
    // Rails are taken in railsOf order and slots in slot order, so the result lists the node's
    // loop modules in a stable order.
    for (const AbstractComponent* rail : railsOf(node)) {
        for (AbstractComponent* component : slotContent(rail)) {
            auto* module = dynamic_cast<Hardware::Module*>(component);
            // A module counts only when linesOf finds at least one detection line port on it.
            if (module && !linesOf(*module).isEmpty()) {
                modules.append(module);
            }
        }
    }
    return modules;
}

QVector<DLPort*> DesignEditor::linesOf(const Hardware::Module& module)
{
    QVector<DLPort*> lines;
    // Only ports registered under DLPort::SYMBOL are looked at. Entries that are not DLPort
    // objects are skipped, so a module without such ports yields an empty list.
    const auto ports = module.getPorts().value(DLPort::SYMBOL);
    for (auto it = ports.cbegin(); it != ports.cend(); ++it) {
        if (auto* line = dynamic_cast<DLPort*>(it.value())) {
            lines.append(line);
        }
    }
    return lines;
}

Node* DesignEditor::nodeOf(int nodeNumber, ExecutionStatus& status) const
{
    // Goes through find's N<n> form, so a missing node is refused with the list of node numbers.
    auto* node = dynamic_cast<Node*>(find(QStringLiteral("N%1").arg(nodeNumber), &status));
    // This guards a result that is not a Node while status reports no error.
    if (!node && !status.isError()) {
        refuse(status, ExecutionStatus::ComponentNotFound, QStringLiteral("no node %1").arg(nodeNumber));
    }
    return node;
}

// ---------------------------------------------------------------------------------------------------------
// New system

QSharedPointer<AbstractComponent> DesignEditor::newSystem(Symbol systemSymbol, ExecutionStatus* status)
{
    ExecutionStatus local;
    ExecutionStatus& result = status ? *status : local;
    // Only the symbols that the component data associates with the system part are accepted. The
    // refusal lists each one as "text (symbol)".
    const QVector<Symbol> systems = ComponentType::symbolsAssociatedWithPart(FireAlarmSystem::PART);
    if (!systems.contains(systemSymbol)) {
        QStringList names;
        for (const Symbol symbol : systems) {
            names.append(QStringLiteral("%1 (%2)")
                             .arg(ComponentType(FireAlarmSystem::PART, symbol).getSymbolText())
                             .arg(symbol));
        }
        refuse(result, ExecutionStatus::UnknownComponentType,
               QStringLiteral("Symbol %1 is no system type; the system types are %2")
                   .arg(systemSymbol)
                   .arg(names.join(QStringLiteral(", "))));
        return {};
    }
    auto* system = new FireAlarmSystem(QString(), systemSymbol, nullptr);
    // From here the shared pointer owns the new root, so every later return without it releases
    // the system.
    QSharedPointer<AbstractComponent> root(system);
    system->setRootKorvanId();
    system->setRootQsp(&root);
    system->setDefaultConfigurationVariant();
    system->systemSetUp(true, {}, nullptr);
    // A setup that leaves no system config counts as failure. The root is then released when root
    // goes out of scope.
    if (!system->getSystemConfig()) {
        refuse(result, ExecutionStatus::WrongConfiguration,
               QStringLiteral("A system of type %1 cannot be set up")
                   .arg(system->getComponentType().toString(true)));
        return {};
    }
    accept(result, system);
    // On success the caller holds the only shared pointer to the new root and can build a
    // DesignEditor on it.
    return root;
}

// ---------------------------------------------------------------------------------------------------------
// Nodes

bool DesignEditor::addNode(ExecutionStatus& status, Node** out)
{
    ExecutionStatus model;
    // The node goes directly below the system. A logical number below 1 afterwards is taken to
    // mean that no node number was free.
    auto* node = addNew<Node>(NODE, &m_system, &model);
    if (!node) {
        return refuse(status, errorOf(model, ExecutionStatus::CannotBeAdded),
                      QStringLiteral("No node added: the system did not take it (%1)").arg(modelText(model)));
    }
    // Every later refusal takes the whole node out, and with it the cabinet, supply, batteries,
    // rails and cable added below it so far. The message quotes the last model status.
    const auto undo = [&](const QString& what) {
        uninstall(node);
        return refuse(status, errorOf(model, ExecutionStatus::CannotBeAdded),
                      QStringLiteral("No node added: %1 (%2)").arg(what, modelText(model)));
    };
    if (node->getLogicalNumber() < 1) {
        // The model accepted the node, so model holds no error. It is set here so that the refusal
        // carries a specific code.
        model = ExecutionStatus(ExecutionStatus::NodeNumberExceeded);
        return undo(QStringLiteral("no node number is free"));
    }
    auto* cabinet = addNew<Cabinet>(CABINET, node, &model);
    if (!cabinet) {
        return undo(QStringLiteral("its main cabinet %1 was refused").arg(symbolText(CABINET)));
    }
    QVector<QPoint> cells;
    // The cell must be one the node offers and the move must succeed. Either failure is reported
    // as WrongLocation.
    node->getPossibleCabinetsPositions(&cells);
    if (!cells.contains(MAIN_CELL) || !node->setCabinetPosition(MAIN_CELL, cabinet)) {
        model = ExecutionStatus(ExecutionStatus::WrongLocation);
        return undo(QStringLiteral("its main cabinet cannot stand at cell %1")
                        .arg(Cabinet::positionToString(MAIN_CELL)));
    }
    auto* supply = addNew<Hardware::PowerSupply>(SUPPLY, cabinet, &model);
    if (!supply) {
        return undo(QStringLiteral("the supply %1 was refused").arg(symbolText(SUPPLY)));
    }
    // The main cabinet always starts with two batteries. A refusal of either one takes the whole
    // node out.
    for (int i = 0; i < 2; ++i) {
        if (!addNew(BATTERY, cabinet, &model)) {
            return undo(QStringLiteral("a battery %1 was refused").arg(symbolText(BATTERY)));
        }
    }
    auto* rail = addNew<Hardware::MountingRail>(MODULE_RAIL, cabinet, &model);
    if (!rail) {
        return undo(QStringLiteral("the module rail %1 was refused").arg(symbolText(MODULE_RAIL)));
    }
    if (!addNew<Hardware::DinRail>(LINK_RAIL, cabinet, &model)) {
        return undo(QStringLiteral("the link rail %1 was refused").arg(symbolText(LINK_RAIL)));
    }
    // The supply cable belongs to the node and joins the supply to the rail's east connector. The
    // west connector stays free for the bus cable that busCable lays.
    auto* cable = addNew<Cable>(SUPPLY_CABLE, node, &model);
    if (!cable) {
        return undo(QStringLiteral("the supply cable %1 was refused").arg(symbolText(SUPPLY_CABLE)));
    }
    cable->connectToFirstConnector(supply, ComponentsData::ConnectorPositionEnum::POWER_SUPPLY);
    cable->connectToSecondConnector(rail, Hardware::MountingRail::EAST_POSITION);
    // The node is joined to the bus only once it is fully equipped, because joinBus needs its link
    // rail and module rail. joinBus fills status itself and takes back its own additions, so only
    // the node is left to remove here.
    if (!joinBus(node, status)) {
        uninstall(node);
        return false;
    }
    if (out) {
        *out = node;
    }
    // out is written only on success, so a refused call leaves the caller's pointer as it was.
    return accept(status, node, QStringLiteral("Added node %1").arg(node->getLogicalNumber()));
}

bool DesignEditor::joinBus(Node* node, ExecutionStatus& status)
{
    // These are the other nodes in logical-number order; the new node is already in the system and
    // is skipped.
    QVector<Node*> others;
    for (AbstractComponent* component :
         m_system.getAllNodes(Hardware::ComponentsSort(Hardware::ComponentsSort::ByLogicalNumber))) {
        auto* other = dynamic_cast<Node*>(component);
        if (other && other != node) {
            others.append(other);
        }
    }
    // The first node of a design needs no bus links and gets no link modules.
    if (others.isEmpty()) {
        return true;
    }
    const Hardware::SystemConfig* config = m_system.getSystemConfig();
    // Without a system config the bus is treated as a ring.
    const bool ring = !config || config->getBusConfiguration() == Hardware::BusRing;
    // West of the new node: on a ring the node the first one is joined to from the west (the last one of
    // the ring), on a line the node at the east end. East of it: the first node of a ring.
    Node* west = others.last();
    // A line has no east neighbour for the new node, which becomes its new east end.
    Node* east = nullptr;
    if (ring) {
        east = others.first();
        // On a ring, the first node's west neighbour closes the ring, and the new node goes
        // between them. For example, in a ring 1-2-3 where 3 is west of 1, a new node 4 gets 3 as
        // west and 1 as east. If the first node has no west neighbour, west stays the last node.
        if (Node* closing = east->westNode(); closing && closing != node) {
            west = closing;
        }
    } else {
        // On a line, the highest-numbered node with no east neighbour is the east end. If every
        // node has one, west stays the last node.
        for (int i = others.size() - 1; i >= 0; --i) {
            if (!others.at(i)->eastNode()) {
                west = others.at(i);
                break;
            }
        }
    }
    // First everything new (the refusals come here and take back what was added), then the links.
    Additions additions;
    ExecutionStatus model;
    // Each refusal below takes back everything recorded in additions before it reports, so a
    // refused join leaves the neighbours as they were.
    const auto undo = [&](const Node* where, const QString& what) {
        additions.undo();
        return refuse(status, errorOf(model, ExecutionStatus::CannotBeAdded),
                      QStringLiteral("No node added: it cannot be joined to the %1: %2 of %3 (%4)")
                          .arg(ring ? QStringLiteral("ring") : QStringLiteral("line"), what, nodeText(where),
                               modelText(model)));
    };
    const QString linkText = QStringLiteral("no link rail takes a link module %1").arg(symbolText(LINK));
    QNX* westOut = nullptr;
    // The west node gets a new east link module only when it has none on that side. Otherwise
    // westOut stays null and its existing side is kept.
    if (west->getEastQnxList().isEmpty() && !(westOut = addLink(west, &additions, &model))) {
        return undo(west, linkText);
    }
    // The new node always gets a west link module. It gets an east one only on a ring, where east
    // is set.
    QNX* newWest = addLink(node, &additions, &model);
    if (!newWest) {
        return undo(node, linkText);
    }
    QNX* newEast = nullptr;
    if (east && !(newEast = addLink(node, &additions, &model))) {
        return undo(node, linkText);
    }
    QNX* eastIn = nullptr;
    // The east node likewise gets a west link module only when it has none there yet.
    if (east && east->getWestQnxList().isEmpty() && !(eastIn = addLink(east, &additions, &model))) {
        return undo(east, linkText);
    }
    // The bus cables that are to feed the new link modules, with room for them.
    QVector<QPair<Node*, QVector<QNX*>>> feeds{{node, {newWest, newEast}}};
    // Each feed pairs a node with the new link modules its bus cable must reach. In a ring of two,
    // west and east are the same node, so its two possible new modules share one feed and one
    // capacity check.
    if (west == east) {
        feeds.append({west, {eastIn, westOut}});
    } else {
        feeds.append({west, {westOut}});
        feeds.append({east, {eastIn}});
    }
    QVector<QPair<Cable*, QVector<QNX*>>> wiring;
    for (auto& feed : feeds) {
        // Modules that were not needed are null and are dropped. A node with nothing new needs no
        // cable work.
        feed.second.removeAll(nullptr);
        if (feed.second.isEmpty()) {
            continue;
        }
        Cable* cable = busCable(feed.first, true, &additions, &model);
        if (!cable) {
            return undo(feed.first,
                        QStringLiteral("no bus cable %1 for its link modules").arg(symbolText(BUS_CABLE)));
        }
        // A maximum of 0 or less means no limit. For example, a cable with a maximum of 3 that
        // holds the rail and one link module has 2 ends; two more modules would make 4, so the
        // join is refused.
        if (cable->getMaxConnections() > 0 &&
            cableEnds(*cable) + feed.second.size() > cable->getMaxConnections()) {
            model = ExecutionStatus(ExecutionStatus::TooManyComponents);
            return undo(feed.first,
                        QStringLiteral("the bus cable %1 has no free connection").arg(cable->getKorvanId()));
        }
        // Cables are connected only after every node has passed its check, so a refusal never
        // leaves some modules wired and others not.
        wiring.append({cable, feed.second});
    }
    // When no new module was made, the west node keeps the type of link module it already has on
    // its east side, and no modules are passed.
    const ComponentType westType = westOut ? LINK : west->getQnxType(Node::EAST_SIDE);
    west->setEastNode(node, westType, westOut ? QVector<QNX*>{westOut} : QVector<QNX*>{});
    // Links are set on both sides of each join: west node to new node, then on a ring new node to
    // east node. The east node keeps its existing module type when it got no new module.
    node->setWestNode(west, LINK, {newWest});
    if (east) {
        node->setEastNode(east, LINK, {newEast});
        const ComponentType eastType = eastIn ? LINK : east->getQnxType(Node::WEST_SIDE);
        east->setWestNode(node, eastType, eastIn ? QVector<QNX*>{eastIn} : QVector<QNX*>{});
    }
    // Last, each new link module goes on the second connector of its node's bus cable, at the
    // module's cable position.
    for (const auto& feed : wiring) {
        for (QNX* link : feed.second) {
            feed.first->connectToSecondConnector(link, QNX::CABLE_POSITION);
        }
    }
    // status is left untouched on success, and addNode fills it.
    return true;
}

bool DesignEditor::removeNode(Node* node, ExecutionStatus& status)
{
    Node* west = node->westNode();
    Node* east = node->eastNode();
    // A neighbour that is the node itself counts as no neighbour.
    west = west == node ? nullptr : west;
    east = east == node ? nullptr : east;
    const QString ref = referenceOf(*node);
    // Two distinct neighbours means the node sits inside a line or in a ring of three or more.
    if (west && east && west != east) {
        // The neighbours are joined to each other through the link modules that led to the node.
        west->setEastNode(east, west->getQnxType(Node::EAST_SIDE), {});
        east->setWestNode(west, east->getQnxType(Node::WEST_SIDE), {});
    } else {
        // The node was one end of a line, or the other node of a ring of two: the link modules that led to
        // it go, and a bus cable left without link modules goes with them.
        QVector<Node*> neighbours;
        // Each neighbour is handled once, even when west and east are the same node in a ring of
        // two.
        for (Node* neighbour : {west, east}) {
            if (neighbour && !neighbours.contains(neighbour)) {
                neighbours.append(neighbour);
            }
        }
        for (Node* neighbour : neighbours) {
            QVector<QNX*> links = neighbour->getWestQnxList() + neighbour->getEastQnxList();
            for (QNX* link : links) {
                // Only link modules that lead to the removed node go. Modules leading to other
                // nodes stay.
                if (link->getConnectedNode() != node) {
                    continue;
                }
                neighbour->removeQNX(link);
                uninstall(link);
            }
            // The lookup must not create a cable, and its refusal reason is not reported.
            ExecutionStatus ignored;
            Cable* cable = busCable(neighbour, false, nullptr, &ignored);
            // Only a cable with the bus cable symbol that has nothing left on its second connector
            // is removed. Other cables stay.
            if (cable && cable->getSymbol() == BUS_CABLE.getSymbol() &&
                cable->getComponentsOnSecondConnector().isEmpty()) {
                neighbour->removeCable(cable);
            }
        }
    }
    // The node goes last, after its neighbours no longer point at it.
    uninstall(node);
    // No component is attached because the node no longer exists. ref was taken before it went.
    return accept(status, nullptr, QStringLiteral("Removed %1").arg(ref));
}

// ---------------------------------------------------------------------------------------------------------
// Equipment

bool DesignEditor::addModule(int nodeNumber, const QString& typeText, ExecutionStatus& status,
                             Hardware::Module** out)
{
    ExecutionStatus found;
    // The type text is resolved first, so an unknown type is reported before the node is looked
    // up.
    const ComponentType type = typeOfText(Hardware::Module::PART, typeText, &found);
    if (found.isError()) {
        return refuse(status, found.getStatus(), QStringLiteral("No module added: %1").arg(found.getNote()));
    }
    Node* node = nodeOf(nodeNumber, status);
    if (!node) {
        // nodeOf has already put the reason in status. It is wrapped here with the module's name.
        return refuse(status, status.getStatus(),
                      QStringLiteral("No module %1 added: %2").arg(symbolText(type), status.getNote()));
    }
    QStringList refusals;
    // Preset so that a node without rails is refused with NoInstallationPath.
    ExecutionStatus model(ExecutionStatus::NoInstallationPath);
    // Rails are tried in railsOf order, and the first rail that takes the module keeps it. Each
    // refusal is listed in the message as "symbol id: reason".
    for (AbstractComponent* rail : railsOf(*node)) {
        ExecutionStatus tried;
        if (auto* module = addNew<Hardware::Module>(type, rail, &tried)) {
            if (out) {
                *out = module;
            }
            return accept(
                status, module,
                QStringLiteral("Added %1 on %2").arg(module->getExComponentName(), rail->getKorvanId()));
        }
        // The last rail's refusal supplies the code that is returned.
        model = tried;
        refusals.append(
            QStringLiteral("%1 %2: %3")
                .arg(rail->getComponentType().getSymbolText(), rail->getKorvanId(), modelText(tried)));
    }
    return refuse(status, errorOf(model, ExecutionStatus::NoInstallationPath),
                  QStringLiteral("No module %1 added: no rail of node %2 takes it (%3)")
                      .arg(symbolText(type))
                      .arg(nodeNumber)
                      .arg(refusals.isEmpty() ? QStringLiteral("the node has no rail")
                                              : refusals.join(QStringLiteral("; "))));
}

bool DesignEditor::addBattery(int nodeNumber, ExecutionStatus& status, AbstractComponent** out)
{
    Node* node = nodeOf(nodeNumber, status);
    if (!node) {
        return refuse(status, status.getStatus(),
                      QStringLiteral("No battery added: %1").arg(status.getNote()));
    }
    QStringList refusals;
    ExecutionStatus model(ExecutionStatus::NoInstallationPath);
    // Cabinets are tried in the node's order, and the first one that admits the battery keeps it.
    // Each refusal is listed by cabinet identifier.
    for (Cabinet* cabinet : node->getAllCabinets()) {
        ExecutionStatus tried;
        if (AbstractComponent* battery = addNew(BATTERY, cabinet, &tried)) {
            if (out) {
                *out = battery;
            }
            return accept(
                status, battery,
                QStringLiteral("Added a battery %1 in %2").arg(symbolText(BATTERY), cabinet->getKorvanId()));
        }
        // The last cabinet's refusal supplies the code that is returned.
        model = tried;
        refusals.append(QStringLiteral("%1: %2").arg(cabinet->getKorvanId(), modelText(tried)));
    }
    return refuse(status, errorOf(model, ExecutionStatus::NoInstallationPath),
                  QStringLiteral("No battery %1 added: no cabinet of node %2 admits it (%3)")
                      .arg(symbolText(BATTERY))
                      .arg(nodeNumber)
                      .arg(refusals.isEmpty() ? QStringLiteral("the node has no cabinet")
                                              : refusals.join(QStringLiteral("; "))));
}

bool DesignEditor::addSupply(int nodeNumber, ExecutionStatus& status, Hardware::PowerSupply** out)
{
    Node* node = nodeOf(nodeNumber, status);
    if (!node) {
        return refuse(status, status.getStatus(),
                      QStringLiteral("No supply added: %1").arg(status.getNote()));
    }
    QStringList refusals;
    ExecutionStatus model(ExecutionStatus::NoInstallationPath);
    // The first cabinet that admits the supply keeps it. Once a supply stands, no later cabinet is
    // tried, even if its wiring is refused.
    for (Cabinet* cabinet : node->getAllCabinets()) {
        ExecutionStatus tried;
        auto* supply = addNew<Hardware::PowerSupply>(SUPPLY, cabinet, &tried);
        if (!supply) {
            model = tried;
            refusals.append(QStringLiteral("%1: %2").arg(cabinet->getKorvanId(), modelText(tried)));
            continue;
        }
        // A module rail of the cabinet without a supply cable is fed from the new supply.
        Hardware::MountingRail* fed = nullptr;
        // The first module rail of this cabinet in identifier order that has no east cable is fed.
        // Rails in other cabinets are not looked at.
        for (Hardware::MountingRail* rail :
             descendants<Hardware::MountingRail>(*cabinet, Hardware::MountingRail::PART)) {
            if (!rail->getEastCable()) {
                fed = rail;
                break;
            }
        }
        if (fed) {
            auto* cable = addNew<Cable>(SUPPLY_CABLE, node, &tried);
            if (!cable) {
                // When the cable is refused, the supply is taken out again, so the cabinet is as
                // it was before the call.
                uninstall(supply);
                return refuse(status, errorOf(tried, ExecutionStatus::CannotBeAdded),
                              QStringLiteral("No supply added: its cable %1 was refused (%2)")
                                  .arg(symbolText(SUPPLY_CABLE), modelText(tried)));
            }
            cable->connectToFirstConnector(supply, ComponentsData::ConnectorPositionEnum::POWER_SUPPLY);
            cable->connectToSecondConnector(fed, Hardware::MountingRail::EAST_POSITION);
        }
        if (out) {
            *out = supply;
        }
        const QString added =
            QStringLiteral("Added %1 in %2").arg(supply->getExComponentName(), cabinet->getKorvanId());
        // An unwired supply still returns true, but with a Warning status instead of NoError and
        // no component attached.
        if (!fed) {
            // The supply stands, but the node's wiring does not reach it: the caller is told so.
            status = ExecutionStatus(ExecutionStatus::Warning,
                                     added + QStringLiteral(", not wired: every module rail of the cabinet "
                                                            "has its supply cable already"));
            return true;
        }
        // The note names the rail that is now fed, so the caller can tell the two success outcomes
        // apart.
        return accept(status, supply, added + QStringLiteral(", feeding %1").arg(fed->getKorvanId()));
    }
    return refuse(status, errorOf(model, ExecutionStatus::NoInstallationPath),
                  QStringLiteral("No supply %1 added: no cabinet of node %2 admits it (%3)")
                      .arg(symbolText(SUPPLY))
                      .arg(nodeNumber)
                      .arg(refusals.isEmpty() ? QStringLiteral("the node has no cabinet")
                                              : refusals.join(QStringLiteral("; "))));
}

// ---------------------------------------------------------------------------------------------------------
// Zones and line elements

bool DesignEditor::addZone(int number, const QString& name, ExecutionStatus& status)
{
    Hardware::DetectionZonesManager* zones = m_system.getDetectionZonesManager();
    // A system that was never set up has no zone manager.
    if (!zones) {
        return refuse(
            status, ExecutionStatus::WrongConfiguration,
            QStringLiteral("No zone %1 added: the system has no zones (it was never set up)").arg(number));
    }
    // Checks run in this order: manager, name length, duplicate number, then range. Valid numbers
    // are 1 to maxZoneNumber() inclusive, so 0 and negative numbers are refused.
    if (name.size() > AbstractComponent::MAX_TEXT_LENGTH) {
        return refuse(status, ExecutionStatus::CannotChangeElement,
                      QStringLiteral("No zone %1 added: its name is %2 characters long, more than the %3 a "
                                     "text of a design may have")
                          .arg(number)
                          .arg(name.size())
                          .arg(AbstractComponent::MAX_TEXT_LENGTH));
    }
    if (zones->getDetectionZone(number)) {
        return refuse(status, ExecutionStatus::ComponentAlreadyExists,
                      QStringLiteral("No zone %1 added: the design has it already").arg(number));
    }
    if (number < 1 || number > zones->maxZoneNumber()) {
        return refuse(status, ExecutionStatus::SetDetectionZoneFail,
                      QStringLiteral("No zone %1 added: zones are numbered 1 to %2")
                          .arg(number)
                          .arg(zones->maxZoneNumber()));
    }
    if (!zones->addDetectionZone(number, 1, 1, name)) {
        return refuse(status, ExecutionStatus::SetDetectionZoneFail,
                      QStringLiteral("No zone %1 added: the zone manager refused it").arg(number));
    }
    return accept(status, nullptr, QStringLiteral("Added zone %1").arg(number));
}

bool DesignEditor::setZone(LineElement& element, int zone, ExecutionStatus& status)
{
    const QString ref = referenceOf(element);
    Hardware::DetectionZonesManager* zones = m_system.getDetectionZonesManager();
    // current below 0 marks an element without a zone setting, 0 means no zone, and a value above
    // 0 is a zone id.
    const int current = element.getDetectionZoneId();
    // Zone 0 means no zone, and negative targets are refused before anything changes.
    if (zone < 0) {
        return refuse(status, ExecutionStatus::SetDetectionZoneFail,
                      QStringLiteral("%1 not moved to zone %2: zones are numbered from 1 (0: none)")
                          .arg(ref)
                          .arg(zone));
    }
    if (current < 0) {
        // Asking for no zone on an element without a zone setting succeeds without changing
        // anything.
        if (zone == 0) {
            return accept(status, &element);
        }
        return refuse(status, ExecutionStatus::SetDetectionZoneFail,
                      QStringLiteral("%1 not put in zone %2: a %3 has no detection zone setting")
                          .arg(ref)
                          .arg(zone)
                          .arg(symbolText(element.getComponentType())));
    }
    if (!zones) {
        return refuse(status, ExecutionStatus::WrongConfiguration,
                      QStringLiteral("%1 not put in zone %2: the system has no zones").arg(ref).arg(zone));
    }
    // The target zone must already exist. The refusal lists the existing zones so the caller can
    // add it with addZone.
    if (zone > 0 && !zones->getDetectionZone(zone)) {
        return refuse(
            status, ExecutionStatus::SetDetectionZoneFail,
            QStringLiteral("%1 not put in zone %2: the design has no zone %2 (its zones: %3); add it first")
                .arg(ref)
                .arg(zone)
                .arg(zoneList(*zones)));
    }
    // The element is already where it should be. For zone 0 nothing more is needed; for a real
    // zone it counts as done only when it also holds a number above 0 there, and otherwise it
    // falls through to get one.
    if (zone == current && (zone == 0 || element.getNbrInZone() > 0)) {
        return accept(status, &element);
    }
    // To leave a zone, the number in the zone is cleared first, passing the old zone, and then the
    // zone id is reset.
    if (zone == 0) {
        element.setNbrInZone(zones, 0, 0, current);
        element.setDetectionZoneId(zones, 0);
        return accept(status, &element, QStringLiteral("%1 is in no zone").arg(ref));
    }
    // Only a real move changes the zone id; when the zone equals current, the element only needs a
    // number. A refusal here is reported as a full zone, with its count and capacity.
    if (zone != current && !element.setDetectionZoneId(zones, zone)) {
        return refuse(
            status, ExecutionStatus::SetDetectionZoneFail,
            QStringLiteral("%1 not put in zone %2: the zone takes no more detectors (it holds %3 of %4)")
                .arg(ref)
                .arg(zone)
                .arg(zones->getDetectors(zone).size())
                .arg(zones->detectorCapacity()));
    }
    const Hardware::DetectionZone* joined = zones->getDetectionZone(zone);
    // Takes the first free number in the zone within the detector capacity. A missing zone gives
    // 0, which counts as no free number.
    const int number = joined ? joined->getFirstFreeNbrInZone(zones->detectorCapacity()) : 0;
    if (number < 1 || !element.setNbrInZone(zones, zone, number, current)) {
        // On failure, an element that was moved gets its old zone id back.
        if (zone != current) {
            element.setDetectionZoneId(zones, current);
        }
        return refuse(
            status, ExecutionStatus::SetNumberInZoneFail,
            QStringLiteral("%1 not put in zone %2: no number in the zone is free").arg(ref).arg(zone));
    }
    return accept(status, &element, QStringLiteral("%1 is in zone %2").arg(ref).arg(zone));
}

bool DesignEditor::addElement(const QString& lineRef, const QString& typeText, const Placement& placement,
                              int zone, ExecutionStatus& status, LineElement** out)
{
    // This prefix starts every refusal message and names the type as it was given.
    const QString what = QStringLiteral("No element %1 added").arg(typeText.trimmed());
    ExecutionStatus found;
    const ComponentType type = typeOfText(LineElement::PART, typeText, &found);
    if (found.isError()) {
        return refuse(status, found.getStatus(), QStringLiteral("%1: %2").arg(what, found.getNote()));
    }
    // The found status is reused for the line lookup, so a lookup error is reported with find's
    // note.
    auto* line = dynamic_cast<DLPort*>(find(lineRef, &found));
    if (found.isError()) {
        return refuse(status, found.getStatus(), QStringLiteral("%1: %2").arg(what, found.getNote()));
    }
    // A reference that resolves to anything other than an addressable detection line is refused,
    // including a node, an element or a port with another symbol.
    if (!line || line->getSymbol() != DLPort::SYMBOL) {
        return refuse(
            status, ExecutionStatus::WrongIOPortType,
            QStringLiteral("%1: \"%2\" is no addressable detection line").arg(what, lineRef.trimmed()));
    }
    const QString lineText = referenceOf(*line);
    Hardware::DetectionZonesManager* zones = m_system.getDetectionZonesManager();
    // The zone is checked before anything is created, so an unknown zone never leaves a half-made
    // element. Zone 0 means no zone.
    if (zone < 0 || (zone > 0 && (!zones || !zones->getDetectionZone(zone)))) {
        return refuse(status, ExecutionStatus::SetDetectionZoneFail,
                      QStringLiteral("%1 to %2: the design has no zone %3 (its zones: %4); add it first")
                          .arg(what, lineText)
                          .arg(zone)
                          .arg(zones ? zoneList(*zones) : QStringLiteral("none")));
    }
    // The element the placement refers to, and the end of its branch for a branch.
    LineElement* previous = nullptr;
    // For After and BranchOf placements, the element being referred to must exist on this line.
    if (placement.kind != Placement::MainLineEnd) {
        previous = line->getLineElement(placement.element);
        if (!previous) {
            return refuse(status, ExecutionStatus::ComponentNotFound,
                          QStringLiteral("%1 to %2: the line has no element of address %3 to place it %4")
                              .arg(what, lineText)
                              .arg(placement.element)
                              .arg(placement.kind == Placement::After ? QStringLiteral("after")
                                                                      : QStringLiteral("on the branch of")));
        }
        // BranchOf is refused on open lines.
        if (placement.kind == Placement::BranchOf && line->getLoopType() == DLPort::OPEN_LINE) {
            return refuse(status, ExecutionStatus::WrongLocation,
                          QStringLiteral("%1 to %2: the line is an open line, which has no branches")
                              .arg(what, lineText));
        }
        if (placement.kind == Placement::BranchOf) {
            // For a branch, previous walks east along branch-flagged elements to the branch's end,
            // and seen stops the walk if the chain loops. For example, E2 with branch E5 then E6
            // leaves previous at E6.
            QSet<const LineElement*> seen{previous};
            LineElement* next = Hardware::LineTopology::eastWithFlag(previous, DLPort::BRANCH_FLAG);
            while (next && !seen.contains(next)) {
                seen.insert(next);
                previous = next;
                next = Hardware::LineTopology::eastWithFlag(previous, DLPort::BRANCH_FLAG);
            }
        }
    }
    // A requested address must be among the line's free addresses. The refusal tells whether
    // another element holds it or it lies outside 1 to the line's maximum.
    if (placement.address != 0) {
        const QVector<int> free = line->getFreeLeLogicalNumbers(nullptr);
        if (!free.contains(placement.address)) {
            const LineElement* holder = line->getLineElement(placement.address);
            return refuse(
                status, ExecutionStatus::WrongLocation,
                QStringLiteral("%1 to %2: address %3 is %4")
                    .arg(what, lineText)
                    .arg(placement.address)
                    .arg(holder ? QStringLiteral("taken by %1 (%2)")
                                      .arg(referenceOf(*holder), symbolText(holder->getComponentType()))
                                : QStringLiteral("not an address of the line (1 to %1)")
                                      .arg(DLPort::getMaxLineElements(line->getSystemSymbol(),
                                                                      line->getComponentType(),
                                                                      line->getLoopType()))));
        }
    }
    ExecutionStatus model;
    // The element is created under the line here, but it is put in its place on the line only
    // further down.
    auto* element = addNew<LineElement>(type, line, &model);
    if (!element) {
        return refuse(
            status, errorOf(model, ExecutionStatus::CannotBeAdded),
            QStringLiteral("%1 to %2: the line did not take it (%3)").arg(what, lineText, modelText(model)));
    }
    // The position names the element the new one follows, as a designer's tool names it: the end of the
    // main line (the port on an empty line), the element asked for, or the end of the branch.
    if (placement.kind == Placement::MainLineEnd) {
        // A last element that is not a LineElement, such as the port on an empty line, casts to
        // null and is then handled as the start of the line.
        previous = dynamic_cast<LineElement*>(line->getLastLineElement(line->getLoopType()));
    }
    ComponentsData::ComponentPosition position;
    if (previous) {
        // The previous element supplies the position parameters for whatever follows it. For a
        // branch, the next id is dropped and the branch flag is set, so the element is not put
        // into the main line.
        previous->getParamsToAddNextElement(&position);
        if (placement.kind == Placement::BranchOf) {
            position.removeParam(DLPort::NEXT_ID);
            position.insertParam(DLPort::BRANCH_FLAG, true);
        }
    } else {
        // With no previous element, the new one follows the port itself.
        position.insertParam(DLPort::PREVIOUS_ID, line->getKorvanId());
    }
    if (placement.address != 0) {
        // The line keeps the address of an element that comes with a free one.
        element->setLogicalNumber(placement.address, m_system.getSystemConfig());
    }
    const ComponentsData::ComponentFamily family = m_system.getComponentType().getFamily();
    const ExecutionStatus placed =
        line->addSubcomponentToDetectionLinePort(family, element, position, false, false, true);
    // From here on, every refusal takes the element out through the line before it reports.
    if (!placed.isSuccess()) {
        line->uninstallSubcomponent_Task(element, false, false);
        return refuse(
            status, errorOf(placed, ExecutionStatus::CannotBeAdded),
            QStringLiteral("%1 to %2: the line refused it (%3)").arg(what, lineText, modelText(placed)));
    }
    // The line can still put a BranchOf element on the main line, so the branch flag is checked
    // after placing and the element is taken out when it is missing.
    if (placement.kind == Placement::BranchOf && !element->getPositionParam(DLPort::BRANCH_FLAG).toBool()) {
        line->uninstallSubcomponent_Task(element, false, false);
        return refuse(
            status, ExecutionStatus::WrongLocation,
            QStringLiteral("%1 to %2: a branch leaves the main line between two of its elements, and "
                           "L%3/E%4 ends the main line (the line would put the element on it)")
                .arg(what, lineText)
                .arg(line->getLogicalNumber())
                .arg(placement.element));
    }
    // The line may renumber by position. For example, asking for 7 where the line gives 4 is
    // refused as "would give it address 4, not 7".
    if (placement.address != 0 && element->getLogicalNumber() != placement.address) {
        const int given = element->getLogicalNumber();
        line->uninstallSubcomponent_Task(element, false, false);
        return refuse(
            status, ExecutionStatus::WrongLocation,
            QStringLiteral("%1 to %2: the line numbers its elements by their place and would give it "
                           "address %3, not %4")
                .arg(what, lineText)
                .arg(given)
                .arg(placement.address));
    }
    // The zone is set last, so setZone works on the placed element. Its note and code are saved
    // before the element goes, because refuse overwrites status.
    if (zone > 0 && !setZone(*element, zone, status)) {
        const QString why = status.getNote();
        const ExecutionStatus::Status code = status.getStatus();
        line->uninstallSubcomponent_Task(element, false, false);
        return refuse(status, code, QStringLiteral("%1 to %2: %3").arg(what, lineText, why));
    }
    if (out) {
        *out = element;
    }
    // The note reports the reference the element ended up with, which can differ from the
    // requested address only when none was requested.
    return accept(status, element,
                  QStringLiteral("Added %1 as %2").arg(symbolText(type), referenceOf(*element)));
}

// ---------------------------------------------------------------------------------------------------------
// Removal

bool DesignEditor::remove(const QString& ref, ExecutionStatus& status)
{
    // find fills status, and its note is wrapped into the refusal.
    AbstractComponent* component = find(ref, &status);
    if (!component) {
        return refuse(status, status.getStatus(),
                      QStringLiteral("Nothing removed: %1").arg(status.getNote()));
    }
    return remove(*component, status);
}

bool DesignEditor::remove(AbstractComponent& component, ExecutionStatus& status)
{
    const QString ref = referenceOf(component);
    AbstractComponent* parent = component.getParentComponent();
    // The root and any parentless component are never removed.
    if (&component == &m_system || !parent) {
        return refuse(
            status, ExecutionStatus::UnableToDelete,
            QStringLiteral("%1 not removed: the system root stays; make a new system instead").arg(ref));
    }
    // A refusal needs both the ancestor check against the system and the look-up by identifier to
    // fail.
    if (!component.isSelfOrAncestor(&m_system) && !m_system.getSubcomponent(component.getKorvanId())) {
        return refuse(status, ExecutionStatus::ComponentNotFound,
                      QStringLiteral("%1 not removed: it is not part of this design").arg(ref));
    }
    // A port goes only together with the component that owns it.
    if (dynamic_cast<Hardware::IOPort*>(&component)) {
        return refuse(status, ExecutionStatus::UnableToDelete,
                      QStringLiteral("%1 not removed: a port belongs to %2; remove that instead")
                          .arg(ref, referenceOf(*parent)));
    }
    // An element on a line must first pass the line's own delete check.
    if (auto* line = dynamic_cast<DLPort*>(parent)) {
        const ExecutionStatus check = line->checkDeleteLineElement(&component);
        if (!check.isSuccess()) {
            return refuse(status, errorOf(check, ExecutionStatus::UnableToDelete),
                          QStringLiteral("%1 not removed: the line cannot close behind it (%2)")
                              .arg(ref, modelText(check)));
        }
    }
    if (!parent->subcomponentCanBeDeleted(&component)) {
        return refuse(status, ExecutionStatus::UnableToDelete,
                      QStringLiteral("%1 not removed: %2 does not let it go").arg(ref, referenceOf(*parent)));
    }
    // Nodes take the bus path in removeNode so that their neighbours are linked again.
    if (auto* node = dynamic_cast<Node*>(&component)) {
        return removeNode(node, status);
    }
    if (auto* element = dynamic_cast<LineElement*>(&component)) {
        // An element leaves its zone before it goes, and the outcome is not reported.
        ExecutionStatus left;
        setZone(*element, 0, left);
    }
    // The cables of what goes are let go by the model; a cable of the node left joining nothing goes too.
    QVector<QWeakPointer<AbstractComponent>> cables;
    QVector<AbstractComponent*> subtree{&component};
    // Walks the subtree breadth first, collecting each cable attached to a member that lies
    // outside the removed subtree. The walk stops after 100000 entries.
    for (int i = 0; i < subtree.size() && i < 100000; ++i) {
        for (Cable* cable : subtree.at(i)->getCables()) {
            if (cable && !cable->isSelfOrAncestor(&component)) {
                // Weak references are kept because removing the component may also take a cable
                // with it.
                cables.append(cable->getQsp());
            }
        }
        subtree += subtree.at(i)->getAllSubcomponentsPtr();
    }
    uninstall(&component);
    for (const QWeakPointer<AbstractComponent>& weak : cables) {
        auto* cable = dynamic_cast<Cable*>(weak.toStrongRef().data());
        auto* node = cable ? dynamic_cast<Node*>(cable->getParentComponent()) : nullptr;
        // Only node cables that now join fewer than two components are removed. For example, a
        // cable from a rail whose only link module went has one end left and goes.
        if (node && cableEnds(*cable) < 2) {
            node->removeCable(cable);
        }
    }
    return accept(status, nullptr, QStringLiteral("Removed %1").arg(ref));
}

bool DesignEditor::removeZone(int number, ExecutionStatus& status)
{
    Hardware::DetectionZonesManager* zones = m_system.getDetectionZonesManager();
    // The refusal lists the existing zones, or "none" when the system has no zone manager.
    if (!zones || !zones->getDetectionZone(number)) {
        return refuse(status, ExecutionStatus::ComponentNotFound,
                      QStringLiteral("No zone %1 removed: the design has no zone %1 (its zones: %2)")
                          .arg(number)
                          .arg(zones ? zoneList(*zones) : QStringLiteral("none")));
    }
    // The members leave the zone first: they keep no number in it.
    for (AbstractComponent* member : zones->getDetectors(number)) {
        // Only line elements are taken out of the zone this way.
        if (auto* element = dynamic_cast<LineElement*>(member)) {
            ExecutionStatus left;
            setZone(*element, 0, left);
        }
    }
    QVector<QString> released;
    if (!zones->deleteDetectionZone(number, &released)) {
        return refuse(status, ExecutionStatus::UnableToDelete,
                      QStringLiteral("Zone %1 not removed: the zone manager refused it").arg(number));
    }
    return accept(status, nullptr, QStringLiteral("Removed zone %1").arg(number));
}

// ---------------------------------------------------------------------------------------------------------
// Settings

QStringList DesignEditor::settingKeys(const AbstractComponent& component)
{
    // The list holds name first, then description, zone and serial for line elements, then the
    // component type's mode names in the modes field's order. Each key appears once, and zone
    // modes are left out.
    QStringList keys{KEY_NAME};
    if (dynamic_cast<const LineElement*>(&component)) {
        keys << KEY_DESCRIPTION << KEY_ZONE << KEY_SERIAL;
    }
    const ComponentsData::ModesField& modes =
        ComponentsData::ComponentsDatabase::getModesField(component.getComponentType());
    for (const ComponentsData::ModeRecord* mode : modes.getModes()) {
        // Zone modes are changed only through the zone key, so they are not offered as settings.
        if (!ZONE_MODES.contains(mode->getModeId())) {
            const QString name = ComponentsData::ModeEnum::s_ModeIdIdNames.value(mode->getModeId());
            if (!name.isEmpty() && !keys.contains(name)) {
                keys.append(name);
            }
        }
    }
    return keys;
}

bool DesignEditor::set(const QString& ref, const QString& key, const QString& value, ExecutionStatus& status)
{
    // find fills status, and its note is wrapped into the refusal.
    AbstractComponent* component = find(ref, &status);
    if (!component) {
        return refuse(status, status.getStatus(),
                      QStringLiteral("Nothing changed: %1").arg(status.getNote()));
    }
    return set(*component, key, value, status);
}

bool DesignEditor::set(AbstractComponent& component, const QString& keyText, const QString& value,
                       ExecutionStatus& status)
{
    const QString ref = referenceOf(component);
    const QString key = keyText.trimmed();
    auto* element = dynamic_cast<LineElement*>(&component);
    // Keys are matched ignoring case and surrounding blanks. The length limit applies to the name
    // of any component and to the description of line elements.
    const bool text = key.compare(KEY_NAME, Qt::CaseInsensitive) == 0 ||
                      (element && key.compare(KEY_DESCRIPTION, Qt::CaseInsensitive) == 0);
    if (text && value.size() > AbstractComponent::MAX_TEXT_LENGTH) {
        return refuse(
            status, ExecutionStatus::CannotChangeElement,
            QStringLiteral("%1 keeps its %2: the text given is %3 characters long, more than the %4 "
                           "a text of a design may have")
                .arg(ref, key.toLower())
                .arg(value.size())
                .arg(AbstractComponent::MAX_TEXT_LENGTH));
    }
    if (key.compare(KEY_NAME, Qt::CaseInsensitive) == 0) {
        // A blank name is refused. An accepted name is stored untrimmed.
        if (value.trimmed().isEmpty()) {
            return refuse(status, ExecutionStatus::RequiredFieldError,
                          QStringLiteral("%1 keeps its name: a name cannot be empty").arg(ref));
        }
        component.setComponentName(value, true);
        return accept(status, &component, QStringLiteral("%1 is named \"%2\"").arg(ref, value));
    }
    if (element && key.compare(KEY_DESCRIPTION, Qt::CaseInsensitive) == 0) {
        element->setUserDescription(value);
        return accept(status, element, QStringLiteral("%1 is described as \"%2\"").arg(ref, value));
    }
    if (element && key.compare(KEY_ZONE, Qt::CaseInsensitive) == 0) {
        bool ok = false;
        // The value must parse as a whole number of 0 or more, and 0 takes the element out of its
        // zone.
        const int zone = value.trimmed().toInt(&ok);
        if (!ok || zone < 0) {
            return refuse(
                status, ExecutionStatus::SetDetectionZoneFail,
                QStringLiteral("%1 not moved: \"%2\" is no zone number (0: no zone)").arg(ref, value));
        }
        return setZone(*element, zone, status);
    }
    if (element && key.compare(KEY_SERIAL, Qt::CaseInsensitive) == 0) {
        // Starts as NoError, so a refusal without a model reason can be recognised and given
        // SerialNumberIsInvalid.
        ExecutionStatus model(ExecutionStatus::NoError);
        if (!element->setSerialNumber(value.trimmed(), &model, false, false)) {
            if (!model.isError()) {
                model = ExecutionStatus(ExecutionStatus::SerialNumberIsInvalid,
                                        QStringLiteral("not a serial number of a %1")
                                            .arg(symbolText(element->getComponentType())));
            }
            return refuse(status, errorOf(model, ExecutionStatus::SerialNumberIsInvalid),
                          QStringLiteral("%1 keeps its serial number %2: \"%3\" was refused (%4)")
                              .arg(ref, element->serialNumberToString(), value, modelText(model)));
        }
        return accept(status, element,
                      QStringLiteral("%1 has serial number %2").arg(ref, element->serialNumberToString()));
    }
    // Any other key, including the fixed element keys on a component that is not a line element,
    // is treated as a mode name.
    return setMode(component, key, value, status);
}

bool DesignEditor::setMode(AbstractComponent& component, const QString& key, const QString& value,
                           ExecutionStatus& status)
{
    const QString ref = referenceOf(component);
    const ComponentsData::ModesField& modes =
        ComponentsData::ComponentsDatabase::getModesField(component.getComponentType());
    // Mode names are matched in upper case, and an unknown name maps to NO_MODE.
    const int mode =
        ComponentsData::ModeEnum::s_ModeIdIdNames.key(key.toUpper(), ComponentsData::ModesField::NO_MODE);
    const ComponentsData::ModeRecord* record =
        mode == ComponentsData::ModesField::NO_MODE ? nullptr : modes.getMode(mode);
    // A mode the type lacks, or a zone mode, is refused with the full list of keys that
    // settingKeys offers.
    if (!record || ZONE_MODES.contains(mode)) {
        return refuse(status, ExecutionStatus::CannotChangeComponentMode,
                      QStringLiteral("%1 not changed: \"%2\" is no setting of a %3; its settings are %4")
                          .arg(ref, key, symbolText(component.getComponentType()),
                               settingKeys(component).join(QStringLiteral(", "))));
    }
    QStringList properties;
    ComponentsData::ModePropertyEnum::ModePropertyId property = ComponentsData::ModeRecord::NO_PROPERTY;
    // Choices are compared with the trimmed value, ignoring case. Every choice name is collected
    // for the refusal message, and if two names match, the later one wins.
    for (const ComponentsData::ModePropertyField& field : record->getProperties()) {
        const QString name = ComponentsData::ModePropertyEnum::s_ModePropertyIdIdNames.value(field.getId());
        properties.append(name);
        if (name.compare(value.trimmed(), Qt::CaseInsensitive) == 0) {
            property = field.getId();
        }
    }
    if (property == ComponentsData::ModeRecord::NO_PROPERTY) {
        return refuse(status, ExecutionStatus::CannotChangeComponentMode,
                      QStringLiteral("%1 not changed: \"%2\" is no choice of %3; its choices are %4")
                          .arg(ref, value, key.toUpper(), properties.join(QStringLiteral(", "))));
    }
    const ExecutionStatus check = component.componentModeIsAvailable(mode, property, QVariant());
    // Both availability checks must pass: the status form with the mode and the choice, and the
    // boolean form with the choice alone.
    if (check.isError() || !component.componentModeIsAvailable(property, QVariant())) {
        return refuse(status, errorOf(check, ExecutionStatus::CannotChangeComponentMode),
                      QStringLiteral("%1 not changed: %2 cannot be %3 here (%4)")
                          .arg(ref, key.toUpper(), value.trimmed().toUpper(), modelText(check)));
    }
    if (!component.modifyComponentMode(mode, property, AbstractComponent::ModeDetails(), false, true)) {
        return refuse(status, ExecutionStatus::CannotChangeComponentMode,
                      QStringLiteral("%1 not changed: its mode did not take %2 = %3")
                          .arg(ref, key.toUpper(), value.trimmed().toUpper()));
    }
    // This runs only after the mode has taken the new choice.
    component.afterModifyingComponentMode();
    return accept(status, &component,
                  QStringLiteral("%1: %2 = %3").arg(ref, key.toUpper(), value.trimmed().toUpper()));
}

} // namespace Project
