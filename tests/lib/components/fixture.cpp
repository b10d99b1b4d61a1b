/*
 * Builds component trees for the tests. Component extends AbstractComponent with a settable
 * logical number, similar types and a weak root pointer. The add helpers name each child as the
 * parent's identifier plus "." plus a segment and put it in the parent's subcomponent table, which
 * then shares its ownership. makeSmallTree chains these helpers, and dumpTree prints a subtree
 * sorted by identifier so tests can compare text. ZoneMember stores its zone data in fields and
 * registers itself through a DetectionZonesManager.
 */
#include "fixture.h"

#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/ports/ioport.h>
#include <components/tree/systemfactory.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace Fixture {

Component::Component(const QString& id, const ComponentType& type, AbstractComponent* parent)
    : AbstractComponent(Version(1, 0), id, QString(), type, parent)
{
}

// The copy used by createMemento keeps the number and the similar types; m_root is not copied, so
// the copy starts without a root.
Component::Component(const Component& other, ComponentsData::ComponentModeHelper* helper,
                     AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
    , m_number(other.m_number)
    , m_similar(other.m_similar)
{
}

AbstractComponent* Component::createMemento(ComponentsData::ComponentModeHelper* helper,
                                            AbstractComponent* parent)
{
    return new Component(*this, helper, parent);
}

// The system config argument is ignored; only the number is stored.
void Component::setLogicalNumber(int number, Hardware::SystemConfig*)
{
    m_number = number;
}

void Component::setRootQsp(const QSharedPointer<AbstractComponent>* rootQsp)
{
    // The root is held as a weak pointer, so a component never keeps its own root alive, and
    // getRootQsp gives null once the last owner is gone. A null argument clears it.
    m_root = rootQsp ? *rootQsp : QSharedPointer<AbstractComponent>();
}

QList<ComponentType> Component::getSimilarComponentTypes(const ComponentType&) const
{
    return m_similar;
}

Node::Node(const QString& id, int number, bool ring)
    : Component(id, NODE)
    , m_ring(ring)
{
    setLogicalNumber(number, nullptr);
}

void Node::link(Node* west, Node* east)
{
    m_west = west;
    m_east = east;
}

QSharedPointer<Component> makeRoot(const QString& id, const ComponentType& type)
{
    // owner is a second shared pointer to the same object, in the base type that setRootQsp takes.
    // The weak reference stays valid after owner goes away, because root still holds the object.
    QSharedPointer<Component> root(new Component(id, type));
    const QSharedPointer<AbstractComponent> owner = root;
    root->setRootQsp(&owner);
    return root;
}

QSharedPointer<Hardware::FireAlarmSystem> makeSystem(ComponentType::Symbol symbol, const QString& id)
{
    // Same pattern for a system, which then gets its default variant and systemSetUp's content.
    const QSharedPointer<Hardware::FireAlarmSystem> system(
        new Hardware::FireAlarmSystem(id, symbol, nullptr));
    const QSharedPointer<AbstractComponent> owner = system;
    system->setRootQsp(&owner);
    system->setDefaultConfigurationVariant();
    system->systemSetUp(true, {}, nullptr);
    return system;
}

Component* addChild(AbstractComponent* parent, const ComponentType& type, const QString& segment)
{
    // After addToSubcomponentTable the parent's table shares the child, so the returned raw
    // pointer stays valid while the parent keeps it.
    const QSharedPointer<Component> child(
        new Component(parent->getKorvanId() + QLatin1Char('.') + segment, type));
    parent->addToSubcomponentTable(child);
    return child.data();
}

AbstractComponent* addMade(AbstractComponent* parent, const ComponentType& type, const QString& segment)
{
    const QSharedPointer<AbstractComponent> child(Hardware::SystemFactory::create(type, nullptr));
    // The factory gives null for a type it has no creator for.
    if (!child) {
        return nullptr;
    }
    child->setKorvanId(parent->getKorvanId() + QLatin1Char('.') + segment);
    // When the parent refuses the child, the local pointer is the last owner, so the child is
    // freed and null is returned.
    return parent->addToSubcomponentTable(child) ? child.data() : nullptr;
}

Hardware::ComponentWithPorts* addOwner(AbstractComponent* parent, const ComponentType& type,
                                       const QString& segment)
{
    const QSharedPointer<Hardware::ComponentWithPorts> owner(new Hardware::ComponentWithPorts(
        Version(1, 0), parent->getKorvanId() + QLatin1Char('.') + segment, type, nullptr));
    parent->addToSubcomponentTable(owner);
    return owner.data();
}

Hardware::IOPort* addPort(AbstractComponent* parent, ComponentType::Symbol symbol, const QString& segment,
                          bool defaultMode)
{
    // The port class the library makes for the symbol (a detection line for 4208).
    QSharedPointer<Hardware::IOPort> port(dynamic_cast<Hardware::IOPort*>(
        Hardware::SystemFactory::create(ComponentType(112, symbol), nullptr)));
    // When the factory has no class for the symbol, or makes one that is not an IOPort, a plain
    // IOPort is used instead.
    if (!port) {
        port.reset(new Hardware::IOPort(QString(), symbol, nullptr));
    }
    port->setKorvanId(parent->getKorvanId() + QLatin1Char('.') + segment);
    if (defaultMode) {
        port->setDefaultComponentMode(false, false);
    }
    parent->addToSubcomponentTable(port);
    return port.data();
}

QSharedPointer<Component> makeSmallTree()
{
    QSharedPointer<Component> root = makeRoot();
    AbstractComponent* node = addMade(root.data(), NODE, QStringLiteral("N1"));
    AbstractComponent* module = addMade(node, MODULE_QHE2, QStringLiteral("M1"));
    // With false, neither port gets a default mode.
    addPort(module, PORT_LD.getSymbol(), QStringLiteral("P1"), false);
    addPort(module, PORT_LS.getSymbol(), QStringLiteral("P2"), false);
    return root;
}

namespace {

// Appends one line per component, giving its identifier, Part, Symbol, name, variant id, parent
// id, compact position JSON and mode JSON; a missing variant, parent or mode is printed as "-".
void dumpInto(const AbstractComponent& component, const QString& indent, QString* text)
{
    const AbstractComponent* parent = component.getParentComponent();
    const auto* variant = component.getConfigurationVariant();
    const auto mode = component.getComponentMode();
    *text += indent + component.getKorvanId() +
             QStringLiteral(" (%1,%2) \"%3\" variant=%4 parent=%5 pos=%6 mode=%7\n")
                 .arg(component.getPart())
                 .arg(component.getSymbol())
                 .arg(component.getComponentName(), variant ? variant->getConfId() : QStringLiteral("-"),
                      parent ? parent->getKorvanId() : QStringLiteral("-"),
                      QString::fromUtf8(
                          QJsonDocument(component.getPosition().toJson()).toJson(QJsonDocument::Compact)),
                      mode ? QString::fromUtf8(QJsonDocument(mode->toJson(component.getComponentType()))
                                                   .toJson(QJsonDocument::Compact))
                           : QStringLiteral("-"));
    QVector<AbstractComponent*> children = component.getAllSubcomponentsPtr();
    // Sorting by identifier makes the text independent of the table's order.
    std::sort(children.begin(), children.end(), [](const AbstractComponent* a, const AbstractComponent* b) {
        return a->getKorvanId() < b->getKorvanId();
    });
    for (const AbstractComponent* child : children) {
        // Each level is indented two more spaces than its parent.
        dumpInto(*child, indent + QStringLiteral("  "), text);
    }
}

AbstractComponent* createPlain(const QString& id, const ComponentType& type, AbstractComponent* parent)
{
    return new Component(id, type, parent);
}

} // namespace

QString dumpTree(const AbstractComponent& root)
{
    QString text;
    dumpInto(root, QString(), &text);
    return text;
}

void registerCreators()
{
    // Each listed Part gets createPlain, so records of those Parts are read back as plain Fixture
    // components.
    for (const ComponentType::Part part : {16, 17, 32, 48, 96, 112, 144, 185}) {
        Hardware::SystemFactory::registerCreator(part, createPlain);
    }
}

ZoneMember::ZoneMember(const QString& id, const ComponentType& type, bool withSetting)
    : Component(id, type)
    , m_withSetting(withSetting)
{
}

ZoneMember::ZoneMember(const ZoneMember& other, ComponentsData::ComponentModeHelper* helper,
                       AbstractComponent* parent)
    : Component(other, helper, parent)
    , m_withSetting(other.m_withSetting)
    , m_zone(other.m_zone)
    , m_number(other.m_number)
{
}

AbstractComponent* ZoneMember::createMemento(ComponentsData::ComponentModeHelper* helper,
                                             AbstractComponent* parent)
{
    return new ZoneMember(*this, helper, parent);
}

bool ZoneMember::setDetectionZoneId(Hardware::DetectionZonesManager* manager, int zone)
{
    // Part 176 registers through addDetector and every other Part through addPort. A null manager
    // or a refusal leaves m_zone unchanged and returns false.
    const bool accepted =
        manager && (getPart() == 176 ? manager->addDetector(zone, this) : manager->addPort(zone, this));
    if (accepted) {
        m_zone = zone;
    }
    return accepted;
}

bool ZoneMember::setNbrInZone(Hardware::DetectionZonesManager* manager, int zone, int number, int oldZone)
{
    // The old number is removed first when oldZone exists, so a refused new number (zero, an
    // unknown zone, or one appendNbrInZone rejects) leaves m_number at 0.
    Hardware::DetectionZone* from = manager ? manager->getDetectionZone(oldZone) : nullptr;
    Hardware::DetectionZone* to = manager ? manager->getDetectionZone(zone) : nullptr;
    if (from) {
        removeNbrInZone(from);
    }
    if (to && number != 0 && to->appendNbrInZone(number, this)) {
        m_number = number;
        return true;
    }
    return false;
}

void ZoneMember::removeNbrInZone(Hardware::DetectionZone* zone)
{
    // Only a positive number is removed from the zone, but m_number is reset to 0 in every case,
    // even for a null zone.
    if (zone && m_number > 0) {
        zone->removeNbrInZone(m_number);
    }
    m_number = 0;
}

ZoneMember* addZoneMember(AbstractComponent* parent, const ComponentType& type, const QString& segment,
                          bool withSetting)
{
    const QSharedPointer<ZoneMember> member(
        new ZoneMember(parent->getKorvanId() + QLatin1Char('.') + segment, type, withSetting));
    // The parent's table shares the new member, so the returned pointer stays valid while the
    // parent keeps it.
    parent->addToSubcomponentTable(member);
    return member.data();
}

} // namespace Fixture
