/*
 * Builds components of the tree from their catalogue type, and weak references to system elements.
 * creatorOf chooses how to construct a type: the built-in table, grouped by Part, gives the first
 * row whose Symbol range holds the type's Symbol, and creators registered per Part at run time are
 * the fallback. create and createForRecord differ only in the identifier passed in.
 * createComponent also applies a configuration variant, createAndInstallComponent installs the
 * result under a parent, and addNewComponent then creates the variant's parallel components and
 * numbers the new subtree.
 */
#include "systemfactory.h"

#include "abstractcomponent.h"
#include "executionstatus.h"
#include "modellogging.h"
#include <components/hardware/battery.h>
#include <components/hardware/cabinet.h>
#include <components/hardware/cable.h>
#include <components/hardware/dinrail.h>
#include <components/hardware/firecontrolpanel.h>
#include <components/hardware/mountingrail.h>
#include <components/hardware/node.h>
#include <components/hardware/operatorpanel.h>
#include <components/hardware/powersupply.h>
#include <components/hardware/printer.h>
#include <components/hardware/railbaseboard.h>
#include <components/hardware/railbus.h>
#include <components/hardware/railsupport.h>
#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/modules/kfw7k.h>
#include <components/modules/module.h>
#include <components/modules/qb.h>
#include <components/modules/qbn.h>
#include <components/modules/qfa.h>
#include <components/modules/qfo.h>
#include <components/modules/qhe.h>
#include <components/modules/qhv.h>
#include <components/modules/qja.h>
#include <components/modules/qje.h>
#include <components/modules/qnx.h>
#include <components/modules/qru.h>
#include <components/modules/qvy.h>
#include <components/modules/submodule.h>
#include <components/modules/wyrmodule.h>
#include <components/pointers/systemelementweakpointer.h>
#include <components/ports/ioport.h>
#include <components/system/cluster.h>
#include <components/system/devicesstates.h>
#include <components/system/devicestate.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>

#include <componentsdatabase.h>
#include <parallelcomponent.h>

#include <QCoreApplication>
#include <QHash>
#include <QtDebug>
#include <QVector>

#include <limits>

namespace Hardware {

namespace {

// A row matches a type of its Part whose Symbol lies in the closed range firstSymbol..lastSymbol.
struct FactoryRow
{
    ComponentsData::ComponentType::Part part;
    ComponentsData::ComponentType::Symbol firstSymbol;
    ComponentsData::ComponentType::Symbol lastSymbol;
    SystemFactory::Creator creator;
};

namespace ModuleSymbols = ComponentsData::Symbols::Module;
namespace SubmoduleSymbols = ComponentsData::Symbols::Submodule;

// Bounds that span every qint32, so a row with them matches any Symbol of its Part.
constexpr ComponentsData::ComponentType::Symbol ANY_FIRST = std::numeric_limits<qint32>::min();
constexpr ComponentsData::ComponentType::Symbol ANY_LAST = std::numeric_limits<qint32>::max();

AbstractComponent* createSystem(const QString& id, const ComponentsData::ComponentType& type,
                                AbstractComponent* parent)
{
    return new FireAlarmSystem(id, type.getSymbol(), parent);
}

// The creator of a class whose constructor takes (identifier, Symbol, parent).
template <class T>
AbstractComponent* createBySymbol(const QString& id, const ComponentsData::ComponentType& type,
                                  AbstractComponent* parent)
{
    return new T(id, type.getSymbol(), parent);
}

// A cluster is always a top component: it takes no parent.
AbstractComponent* createCluster(const QString& id, const ComponentsData::ComponentType& type,
                                 AbstractComponent* parent)
{
    Q_UNUSED(parent)
    return new Cluster(id, type.getSymbol());
}

AbstractComponent* createLineElement(const QString& id, const ComponentsData::ComponentType& type,
                                     AbstractComponent* parent)
{
    // Every line element is built with Version(1, 1), whatever its Symbol.
    return new LineElement(Version(1, 1), id, type.getSymbol(), parent);
}

// The component classes of the library by Part and Symbol range. Each component class adds its row here;
// the first row that matches a type is taken, so rows of particular Symbols stand before the row of their
// whole Part.
const QVector<FactoryRow>& builtInRows()
{
    // A function-local static, built once on first use. Ranges compare Symbol values numerically,
    // so the Qhe2..Qhe4 row also takes any Symbol whose value lies between theirs; a Module Symbol
    // matching no row falls to a creator registered for Module::PART, if there is one.
    static const QVector<FactoryRow> rows{
        {FireAlarmSystem::PART, ANY_FIRST, ANY_LAST, createSystem},
        {Node::PART, ANY_FIRST, ANY_LAST, createBySymbol<Node>},
        {QNX::PART, ANY_FIRST, ANY_LAST, createBySymbol<QNX>},
        // The module classes by Symbol, before the row of every other module.
        {Module::PART, ModuleSymbols::Qhe2, ModuleSymbols::Qhe4, createBySymbol<QHE>},
        {Module::PART, ModuleSymbols::Qbn8, ModuleSymbols::Qbn8, createBySymbol<QBN>},
        {Module::PART, ModuleSymbols::Qfo8, ModuleSymbols::Qfo8, createBySymbol<QFO>},
        {Module::PART, ModuleSymbols::Qfa4, ModuleSymbols::Qfa4, createBySymbol<QFA>},
        {Module::PART, ModuleSymbols::Qje8, ModuleSymbols::Qje8, createBySymbol<QJE>},
        {Module::PART, ModuleSymbols::Qja4, ModuleSymbols::Qja4, createBySymbol<QJA>},
        {Module::PART, ModuleSymbols::Qhv, ModuleSymbols::Qhv, createBySymbol<QHV>},
        {Module::PART, ModuleSymbols::Qhe8, ModuleSymbols::Qhe8, createBySymbol<QHE>},
        {Module::PART, ModuleSymbols::Qru16, ModuleSymbols::Qru16, createBySymbol<QRU>},
        {Module::PART, ModuleSymbols::Qb, ModuleSymbols::Qb, createBySymbol<QB>},
        {Module::PART, ModuleSymbols::Kfw7k, ModuleSymbols::Kfw7k, createBySymbol<KFW7K>},
        {Module::PART, ModuleSymbols::Qhe16, ModuleSymbols::Qhe16, createBySymbol<QHE>},
        // Every other module Symbol (QPR among them) has no class: it is not made.
        {QVY::PART, ANY_FIRST, ANY_LAST, createBySymbol<QVY>},
        // The boards of a WYR unit; every other board is a submodule.
        {Module::SUBMODULE_PART, SubmoduleSymbols::Wyr7700B, SubmoduleSymbols::Wyr7700B,
         createBySymbol<WyrModule>},
        {Module::SUBMODULE_PART, SubmoduleSymbols::WyrExt4, SubmoduleSymbols::WyrExt2R,
         createBySymbol<WyrModule>},
        {Module::SUBMODULE_PART, ANY_FIRST, ANY_LAST, createBySymbol<SubModule>},
        {PowerSupply::PART, ANY_FIRST, ANY_LAST, createBySymbol<PowerSupply>},
        {Battery::PART, ANY_FIRST, ANY_LAST, createBySymbol<Battery>},
        {Cable::PART, ANY_FIRST, ANY_LAST, createBySymbol<Cable>},
        {OperatorPanel::PART, ANY_FIRST, ANY_LAST, createBySymbol<OperatorPanel>},
        {FireControlPanel::PART, ANY_FIRST, ANY_LAST, createBySymbol<FireControlPanel>},
        {Printer::PART, ANY_FIRST, ANY_LAST, createBySymbol<Printer>},
        {Cabinet::PART, ANY_FIRST, ANY_LAST, createBySymbol<Cabinet>},
        {MountingRail::PART, ANY_FIRST, ANY_LAST, createBySymbol<MountingRail>},
        {MountingRail::SHORT_PART, ANY_FIRST, ANY_LAST, createBySymbol<MountingRail>},
        {DinRail::PART, ANY_FIRST, ANY_LAST, createBySymbol<DinRail>},
        {RailBaseBoard::PART, ANY_FIRST, ANY_LAST, createBySymbol<RailBaseBoard>},
        {RailSupport::PART, ANY_FIRST, ANY_LAST, createBySymbol<RailSupport>},
        {RailBus::PART, ANY_FIRST, ANY_LAST, createBySymbol<RailBus>},
        {Cluster::PART, ANY_FIRST, ANY_LAST, createCluster},
        // Rows of the device classes of particular symbols go before this one.
        {LineElement::PART, ANY_FIRST, ANY_LAST, createLineElement},
        // Rows of the port classes of particular symbols go before this one.
        {IOPort::PART, DLPort::SYMBOL, DLPort::SYMBOL, createBySymbol<DLPort>},
        {IOPort::PART, ANY_FIRST, ANY_LAST, createBySymbol<IOPort>},
    };
    return rows;
}

QHash<ComponentsData::ComponentType::Part, SystemFactory::Creator>& registeredCreators()
{
    // Registered creators are read only after no built-in row matched, so registering for a Part
    // whose table row spans every Symbol, such as Node::PART, has no effect.
    static QHash<ComponentsData::ComponentType::Part, SystemFactory::Creator> creators;
    return creators;
}

// The rows of the table by Part, each Part's rows in table order: a look-up reads only the rows of its Part.
const QHash<ComponentsData::ComponentType::Part, QVector<FactoryRow>>& rowsByPart()
{
    // Built once; appending each row to its Part's vector keeps table order, so the first-match
    // rule of the table still holds after grouping.
    static const QHash<ComponentsData::ComponentType::Part, QVector<FactoryRow>> byPart = []() {
        QHash<ComponentsData::ComponentType::Part, QVector<FactoryRow>> rows;
        for (const FactoryRow& row : builtInRows()) {
            rows[row.part].append(row);
        }
        return rows;
    }();
    return byPart;
}

SystemFactory::Creator creatorOf(const ComponentsData::ComponentType& type)
{
    const auto& byPart = rowsByPart();
    const auto rows = byPart.constFind(type.getPart());
    if (rows != byPart.cend()) {
        // First matching row wins: a submodule with Symbol WyrExt4 meets the WyrModule range row
        // before the catch-all SubModule row.
        for (const FactoryRow& row : rows.value()) {
            if (type.getSymbol() >= row.firstSymbol && type.getSymbol() <= row.lastSymbol) {
                return row.creator;
            }
        }
    }
    // Null when neither the table nor the registry has a creator for the type.
    return registeredCreators().value(type.getPart(), nullptr);
}

} // namespace

// Each call takes a fresh temporary identifier for the type; a type with no creator gives null.
AbstractComponent* SystemFactory::create(const ComponentType& type, AbstractComponent* parent)
{
    const Creator creator = creatorOf(type);
    if (!creator) {
        return nullptr;
    }
    return creator(ComponentsData::ComponentId::obtainTemporaryKorvanId(type), type, parent);
}

// As create, except that every component built here gets the shared TEMPORARY_MARK text as its
// identifier.
AbstractComponent* SystemFactory::createForRecord(const ComponentType& type, AbstractComponent* parent)
{
    const Creator creator = creatorOf(type);
    if (!creator) {
        return nullptr;
    }
    // Shared, so that a load does not build an identifier for every record only to replace it.
    static const QString placeholder(ComponentsData::ComponentId::TEMPORARY_MARK);
    return creator(placeholder, type, parent);
}

// Creates the component, then applies configuration when it has a non-empty identifier, else the
// default variant; on any failure the component is deleted and null returned.
AbstractComponent* SystemFactory::createComponent(ExecutionStatus* status, const ComponentType& type,
                                                  AbstractComponent* parent,
                                                  const ComponentsData::ComponentConfiguration* configuration)
{
    AbstractComponent* component = create(type, parent);
    if (!component) {
        if (status) {
            status->setStatus(ExecutionStatus::UnknownComponentType);
        }
        return nullptr;
    }
    if (status) {
        // setComponent makes the status NoError, so once the variant is applied any other value
        // means the variant step reported something.
        status->setComponent(component);
    }
    if (configuration && !configuration->getConfId().isEmpty()) {
        const bool fits = component->setConfigurationVariant(configuration, false, status);
        // Any status other than NoError fails here, a Warning included.
        if (!fits || (status && status->getStatus() != ExecutionStatus::NoError)) {
            // A fitting variant with a changed status is reported as WrongConfiguration, while a
            // refused one keeps its own error code; setStatus also clears the component.
            if (status && status->getComponent() == component) {
                // The status must not keep the address of the destroyed component.
                status->setStatus(fits ? ExecutionStatus::WrongConfiguration : status->getStatus());
            }
            delete component;
            return nullptr;
        }
        return component;
    }
    // A null configuration, or one with an empty identifier, gives the type's default variant, and
    // no status check follows.
    component->setDefaultConfigurationVariant();
    return component;
}

AbstractComponent*
SystemFactory::createAndInstallComponent(ExecutionStatus* status, const ComponentType& type,
                                         AbstractComponent* parent,
                                         const ComponentsData::ComponentConfiguration* configuration)
{
    ExecutionStatus local;
    // A local status stands in for a null one, so the success checks below still have something to
    // read.
    ExecutionStatus* record = status ? status : &local;
    // A null parent fails with InternalError before anything is created.
    if (!parent) {
        record->setStatus(ExecutionStatus::InternalError);
        return nullptr;
    }
    // The child is created without a parent and joins one only through installSubcomponent_Task;
    // on the failure paths this shared pointer is the one that deletes the child when it goes out
    // of scope, unless installation kept another reference.
    const QSharedPointer<AbstractComponent> child(createComponent(record, type, nullptr, configuration));
    if (!child || !record->isSuccess()) {
        return nullptr;
    }
    parent->setRealKorvanId(nullptr, false);
    const bool installed =
        parent->installSubcomponent_Task(record, child, ComponentsData::ComponentPosition());
    // The last test catches an install that reported success but left the child under no parent or
    // under another one.
    if (!installed || !record->isSuccess() || child->getParentComponent() != parent) {
        // A refusal that left the status reading as success (an earlier warning, or a parent that refused
        // without a status) must still reach the caller as a failure.
        if (record->isSuccess()) {
            // Notes given so far (an earlier warning's) are kept in front of this one.
            record->setStatus(ExecutionStatus::CannotBeAdded);
            // Example: after a Warning with note "A" the note becomes "A\n<symbol text> was not
            // installed"; from a plain success with an empty note it is just the new text.
            record->appendNote(QCoreApplication::translate("Hardware::SystemFactory", "%1 was not installed")
                                   .arg(type.getSymbolText()));
        }
        // The child is released here; the status must not keep its address.
        record->setComponent(static_cast<AbstractComponent*>(nullptr));
        return nullptr;
    }
    // The returned pointer stays valid only while some other shared reference to the child
    // remains.
    return child.data();
}

namespace {

// Applies the default variant of the component's type, then, for every parallel entry whose
// conditions hold, creates the entry's quantity of children under the component and recurses into
// each. A type without a default variant is a success with nothing made. status must not be null.
// Children made before a failure stay installed.
bool createParallel(ExecutionStatus* status, AbstractComponent* component, int depth)
{
    const ComponentsData::ComponentConfiguration* configuration =
        ComponentsData::ComponentsDatabase::getDefaultConfiguration(component->getComponentType());
    if (!configuration) {
        return true;
    }
    // A variant that does not fit, or a step that left the status outside the success range, stops
    // the whole recursion.
    if (!component->setConfigurationVariant(configuration, false, status) || !status->isSuccess()) {
        return false;
    }
    // The depth is checked after the variant is applied but before children are made, so a
    // component at MAX_TREE_DEPTH keeps its variant while the call fails with WrongConfiguration.
    if (depth >= AbstractComponent::MAX_TREE_DEPTH) {
        qCWarning(lcModel).noquote() << "Components created with" << component->getKorvanId()
                                     << "nest too deep";
        status->setStatus(ExecutionStatus::WrongConfiguration);
        return false;
    }
    // The only fact given to the entry conditions is the parent's Symbol.
    const QHash<qint32, qint32> facts{
        {ComponentsData::ParallelComponent::PARENT_SYMBOL, component->getSymbol()}};
    for (const ComponentsData::ParallelComponent& entry : configuration->getComponentsToParallelCreation()) {
        if (!entry.meetConditions(facts)) {
            continue;
        }
        // A quantity of 0 or less creates nothing.
        for (int i = 0; i < entry.getQuantity(); ++i) {
            AbstractComponent* child = SystemFactory::createAndInstallComponent(
                status, entry.getComponentType(), component, nullptr);
            if (!child || !status->isSuccess()) {
                return false;
            }
            // Each child gets its default mode before its own parallel content is made.
            child->setDefaultComponentMode(false, true);
            if (!createParallel(status, child, depth + 1)) {
                return false;
            }
        }
    }
    return true;
}

// Any free logical number for a new component, numbers 1, 2, ... for the ports of each symbol it holds,
// and the same, parents first, for the components that came along with it (a rail's loop module, a
// module's submodules). Ports are numbered by their owner only.
void numberNewComponent(AbstractComponent* component, int depth)
{
    if (dynamic_cast<IOPort*>(component)) {
        return;
    }
    component->setLogicalNumber(-1, nullptr);
    // Only components with ports number them: each Symbol found among the IOPort subcomponents of
    // this level is numbered once from 1, in first-seen order.
    if (auto* owner = dynamic_cast<ComponentWithPorts*>(component)) {
        QVector<ComponentsData::ComponentType::Symbol> symbols;
        for (const AbstractComponent* port : component->getSubcomponents(IOPort::PART, SubcompSearch())) {
            if (!symbols.contains(port->getSymbol())) {
                symbols.append(port->getSymbol());
            }
        }
        for (const ComponentsData::ComponentType::Symbol symbol : symbols) {
            owner->assignPorts(symbol, nullptr, 1);
        }
    }
    // Components at MAX_TREE_DEPTH are numbered, but their children are not.
    if (depth >= AbstractComponent::MAX_TREE_DEPTH) {
        return;
    }
    for (const QSharedPointer<AbstractComponent>& child : component->getSortedSubcomponents()) {
        numberNewComponent(child.data(), depth + 1);
    }
}

} // namespace

bool SystemFactory::createParallelComponents(ExecutionStatus* status, AbstractComponent* component)
{
    ExecutionStatus local;
    ExecutionStatus* record = status ? status : &local;
    // createParallel tests isSuccess after each step, and a fresh status (UnknownStatus) or
    // NO_ERRORS would read as failure, so such a status is first set to NoError, which also clears
    // its component.
    if (record->getStatus() < ExecutionStatus::InProgress) {
        // A status nothing has reported on yet starts as success.
        record->setStatus(ExecutionStatus::NoError);
    }
    // A null component fails at once; the recursion starts at depth 1.
    return component && createParallel(record, component, 1);
}

AbstractComponent* SystemFactory::addNewComponent(ExecutionStatus* status, const ComponentType& type,
                                                  AbstractComponent* parent)
{
    ExecutionStatus local;
    ExecutionStatus* record = status ? status : &local;
    AbstractComponent* component = createAndInstallComponent(record, type, parent, nullptr);
    if (!component) {
        return nullptr;
    }
    component->setRealKorvanId(nullptr, false);
    component->setDefaultComponentMode(false, true);
    // The variant content reports into its own status, so its failures are only logged: the
    // caller's status and the returned component are unaffected.
    ExecutionStatus content;
    if (!createParallelComponents(&content, component)) {
        qCWarning(lcModel).noquote() << "Not every component of the variant of" << component->getKorvanId()
                                     << "was created:" << content.toString();
    }
    // The variant's content was created below the component after it got its real identifier.
    component->setNewKorvanIdAndParent(nullptr, nullptr, nullptr, true);
    // Numbering runs last, once the whole subtree exists, and starts at depth 1.
    numberNewComponent(component, 1);
    return component;
}

void SystemFactory::registerCreator(ComponentType::Part part, Creator creator)
{
    // A null creator is ignored; a second registration for the same Part replaces the first.
    if (creator) {
        registeredCreators().insert(part, creator);
    }
}

void SystemFactory::unregisterCreator(ComponentType::Part part)
{
    // Only registered creators can be removed; built-in rows stay.
    registeredCreators().remove(part);
}

namespace {

using WeakPointerQsp = QSharedPointer<AbstractWeakPointer>;

// An empty component pointer still gives a reference carrying the system and Part, with no element
// behind it.
WeakPointerQsp componentReference(FireAlarmSystem* system, ComponentsData::ComponentType::Part part,
                                  const QSharedPointer<AbstractComponent>& component)
{
    return WeakPointerQsp(new SystemElementWeakPointer<AbstractComponent>(system, part, component));
}

WeakPointerQsp zoneReference(FireAlarmSystem* system, int id)
{
    // Without a zones manager the reference gets an empty zone pointer.
    const DetectionZonesManager* zones = system->getDetectionZonesManager();
    return WeakPointerQsp(new SystemElementWeakPointer<DetectionZone>(
        system, ComponentsData::Parts::DetectionZone,
        zones ? zones->getDetectionZoneQsp(id) : QSharedPointer<DetectionZone>()));
}

WeakPointerQsp deviceStateReference(FireAlarmSystem* system, int state)
{
    // The state object comes from the DevicesStates singleton, looked up by the state value.
    return WeakPointerQsp(new SystemElementWeakPointer<DeviceState>(
        system, ComponentsData::Parts::DevicesState,
        DevicesStates::instance()->get(static_cast<DeviceState::State>(state))));
}

} // namespace

// element's type depends on part: an AbstractComponent for component parts, a DeviceState::State
// value for DevicesState, a DetectionZone for DetectionZone. The casts are unchecked, so the
// caller must pass the matching type. A null element gives a null pointer.
QSharedPointer<AbstractWeakPointer> SystemFactory::createSystemElementWeakPointer(FireAlarmSystem* system,
                                                                                  ComponentType::Part part,
                                                                                  void* element)
{
    if (!element) {
        return {};
    }
    // Component parts are resolved without the system; every other Part returns null when there is
    // none.
    if (AbstractWeakPointer::isComponentPart(part)) {
        auto* component = static_cast<AbstractComponent*>(element);
        return componentReference(system, part, component->getQsp());
    }
    if (!system) {
        return {};
    }
    if (part == ComponentsData::Parts::DevicesState) {
        // element points at the state value itself, not at a DeviceState object.
        return deviceStateReference(system, *static_cast<const DeviceState::State*>(element));
    }
    if (part == ComponentsData::Parts::DetectionZone) {
        // The zone is looked up again by its id, so the reference holds the manager's shared zone
        // rather than wrapping element directly.
        return zoneReference(system, static_cast<const DetectionZone*>(element)->getId());
    }
    // The logical elements this library does not hold yet.
    return componentReference(system, part, {});
}

// Resolves the element from identifier text. A null system gives a null pointer, and every other
// failure to resolve gives a reference with no element rather than null.
QSharedPointer<AbstractWeakPointer> SystemFactory::createSystemElementWeakPointer(FireAlarmSystem* system,
                                                                                  ComponentType::Part part,
                                                                                  const QString& id)
{
    if (!system) {
        return {};
    }
    if (AbstractWeakPointer::isComponentPart(part)) {
        if (id.isEmpty()) {
            return componentReference(system, part, {});
        }
        if (AbstractWeakPointer::isLinePortPart(part)) {
            // Lines are named by their number in the registry.
            bool ok = false;
            const int number = id.toInt(&ok);
            const SystemConfig* config = system->getSystemConfig();
            AbstractComponent* line = nullptr;
            if (ok && config) {
                line = part == ComponentsData::Parts::DlPort ? config->getDetectionLine(number)
                                                             : config->getConventionalDetectionLine(number);
            }
            return componentReference(system, part,
                                      line ? line->getQsp() : QSharedPointer<AbstractComponent>());
        }
        // Other component parts are found by identifier through the system.
        return componentReference(system, part, system->getQsp(id));
    }
    bool ok = false;
    // Non-component parts read id as a number; text that is not one gives a reference without
    // element, built from the Part alone.
    const int number = id.toInt(&ok);
    if (part == ComponentsData::Parts::DevicesState) {
        return ok ? deviceStateReference(system, number)
                  : WeakPointerQsp(new SystemElementWeakPointer<DeviceState>(system, part));
    }
    if (part == ComponentsData::Parts::DetectionZone) {
        return ok ? zoneReference(system, number)
                  : WeakPointerQsp(new SystemElementWeakPointer<DetectionZone>(system, part));
    }
    // Any other Part gives an empty component reference.
    return componentReference(system, part, {});
}

} // namespace Hardware
