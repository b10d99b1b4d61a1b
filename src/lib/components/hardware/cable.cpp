/*
 * Keeps a cable's two ends as weak links and keeps them in step with the components, which are
 * called through connectCable and disconnectCable whenever an end changes. Every connection goes
 * through take, which first drops dead links and removes the component from whichever end held it.
 * Reading a document does not connect at once: defer stores the end identifiers as pending and
 * queues one deferred field per end, and resolveDeferredField later connects each one by looking
 * it up in the cable's node. Copying works in two passes: the copy constructor records the ends by
 * identifier and position, and createMementoSecondStep connects the matching components of the
 * copied tree.
 */
#include "cable.h"

#include <components/records/deserializationhelper.h>
#include <components/records/jsonmembers.h>
#include <components/records/projecthelper.h>
#include <components/records/recordreader.h>
#include <components/tree/modellogging.h>

#include <componentsdatabase.h>
#include <connectioncablevariantsfield.h>
#include <streamguard.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QtDebug>

namespace Hardware {

const QString Cable::JSON_FIRST_CONNECTOR = QStringLiteral("firstConnector");
const QString Cable::JSON_SECOND_CONNECTORS = QStringLiteral("secondConnectors");

namespace {

const Version CABLE_VERSION(1, 0);
// Marks a missing connector position; resolveDeferredField compares against it before choosing a
// free connector.
constexpr AbstractComponent::ConnectorPosition NO_POSITION = ComponentsData::ConnectorPositionEnum::NONE;

// Reads the cable-variants field of the type from the components database and converts it to the
// variants field type.
ComponentsData::ConnectionCableVariantsField variantsOf(const AbstractComponent::ComponentType& type)
{
    return ComponentsData::ComponentsDatabase::getFieldValue(type,
                                                             ComponentsData::ComponentRecord::CABLE_VARIANTS)
        .value<ComponentsData::ConnectionCableVariantsField>();
}

// Empty and NO_ID identifiers both mean "no end", both when reading and in findInNode.
bool isNoId(const QString& id)
{
    return id.isEmpty() || id == ComponentsData::ComponentId::NO_ID;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction

Cable::Cable(const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(CABLE_VERSION, id, getDefaultName(), PART, symbol, parent)
{
    // The maximum number of connections is taken from the symbol's type as soon as the cable
    // exists.
    setMaxConnections();
}

Cable::Cable(const Cable& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
    , m_maxConnections(other.m_maxConnections)
    , m_pendingFirst(other.m_pendingFirst)
    , m_pendingSecond(other.m_pendingSecond)
{
    // The links are not copied, since they point into the original tree. Instead each end's
    // identifier is kept, with the connector position that end names for the original cable, for
    // the second pass.
    if (AbstractComponent* first = other.m_first.get()) {
        m_copyFirst.append({first->getKorvanId(), first->getConnectorPosition(&other)});
    }
    for (AbstractComponent* second : other.getComponentsOnSecondConnector()) {
        m_copySecond.append({second->getKorvanId(), second->getConnectorPosition(&other)});
    }
}

Cable::~Cable()
{
    // Each end is called back through disconnectCable before the cable is destroyed, so no
    // component is left holding it.
    disconnectAllComponents();
}

QString Cable::getDefaultName()
{
    return QStringLiteral("Cable");
}

AbstractComponent* Cable::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new Cable(*this, helper, parent);
}

void Cable::createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy)
{
    AbstractComponent::createMementoSecondStep(root, parentCopy);
    // The copied tree exists now: connect the copies of the same components on the same connectors.
    const QVector<CopiedEnd> first = m_copyFirst;
    const QVector<CopiedEnd> second = m_copySecond;
    m_copyFirst.clear();
    m_copySecond.clear();
    for (const CopiedEnd& end : first) {
        // An identifier with no component in the copy's node is dropped silently.
        if (AbstractComponent* component = findInNode(this, end.id)) {
            take(component, end.position, true);
        }
    }
    for (const CopiedEnd& end : second) {
        if (AbstractComponent* component = findInNode(this, end.id)) {
            take(component, end.position, false);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Type

void Cable::setCableType(Symbol symbol)
{
    // Retyping to the current symbol changes nothing, not even the maximum.
    if (symbol == getSymbol()) {
        return;
    }
    // The maximum is read again only when setComponentType reports success.
    if (setComponentType(PART, symbol, false)) {
        setMaxConnections();
    }
}

void Cable::setMaxConnections()
{
    const ComponentsData::ConnectionCableVariantsField variants = variantsOf(getComponentType());
    // A type without variants keeps the previous maximum, which is 0 on a freshly built cable.
    if (!variants.isEmpty()) {
        m_maxConnections = variants.getVariants().constFirst().getConnectionsSize();
    }
}

bool Cable::isSplitter() const
{
    return ComponentsData::ComponentsDatabase::getFieldValue(getComponentType(),
                                                             ComponentsData::ComponentRecord::SPLITTER)
        .toBool();
}

// ---------------------------------------------------------------------------------------------------------
// Ends

void Cable::purge()
{
    // A link whose component was destroyed reads false; resetting it clears the stale link.
    if (!m_first) {
        m_first.reset();
    }
    // The iterator advances only past live links; erase returns the next position for dead ones.
    for (auto it = m_second.begin(); it != m_second.end();) {
        it = *it ? std::next(it) : m_second.erase(it);
    }
}

void Cable::take(AbstractComponent* component, ConnectorPosition position, bool first)
{
    // Dead links go first, so the end checks below see only live components.
    purge();
    if (first) {
        AbstractComponent* former = m_first.get();
        // A different former first end is unlinked before it is called back, so its
        // disconnectCable does not find it still on the cable.
        if (former && former != component) {
            m_first.reset();
            former->disconnectCable(this);
        }
    }
    // With a null component the former first end has already been released, so null on the first
    // end clears it; on the second end there is nothing to do.
    if (!component) {
        return;
    }
    // A component stands on one end only.
    if (m_first.pointsTo(component)) {
        m_first.reset();
    }
    for (auto it = m_second.begin(); it != m_second.end();) {
        it = it->pointsTo(component) ? m_second.erase(it) : std::next(it);
    }
    // A component moved from a second connector to the first has already been erased from m_second
    // here, so it ends up on the first end only.
    component->connectCable(this, position);
    if (first) {
        m_first.reset(component);
    } else {
        m_second.append(Link(component));
    }
    // A component that was still pending is no longer pending. Otherwise firstId and secondIds
    // would write it twice, and resolveDeferredField would later drop its queued entry as not
    // pending.
    if (m_pendingFirst == component->getKorvanId()) {
        m_pendingFirst.clear();
    }
    m_pendingSecond.removeAll(component->getKorvanId());
}

void Cable::connectToFirstConnector(AbstractComponent* component, ConnectorPosition position)
{
    // Null is passed on to take, which uses it to release the first end.
    if (component == this) {
        return;
    }
    take(component, position, true);
}

void Cable::connectToSecondConnector(AbstractComponent* component, ConnectorPosition position)
{
    if (!component || component == this) {
        return;
    }
    take(component, position, false);
}

QVector<AbstractComponent*> Cable::getComponentsOnSecondConnector() const
{
    QVector<AbstractComponent*> result;
    // Dead links are skipped, so the result can be shorter than m_second.
    result.reserve(m_second.size());
    for (const Link& link : m_second) {
        if (AbstractComponent* component = link.get()) {
            result.append(component);
        }
    }
    return result;
}

QVector<AbstractComponent*> Cable::getConnectedComponents(const AbstractComponent* component) const
{
    if (!component) {
        return {};
    }
    if (m_first.pointsTo(component)) {
        return getComponentsOnSecondConnector();
    }
    const QVector<AbstractComponent*> second = getComponentsOnSecondConnector();
    // The const_cast serves only the comparison done by contains; nothing is changed through it.
    if (!second.contains(const_cast<AbstractComponent*>(component))) {
        return {};
    }
    // Example: first F and second S1, S2, S3; asked from S2 the result is [F, S1, S3].
    QVector<AbstractComponent*> result;
    if (AbstractComponent* first = m_first.get()) {
        result.append(first);
    }
    for (AbstractComponent* other : second) {
        if (other != component) {
            result.append(other);
        }
    }
    return result;
}

bool Cable::isConnectedTo(const AbstractComponent* component) const
{
    if (!component) {
        return false;
    }
    if (m_first.pointsTo(component)) {
        return true;
    }
    for (const Link& link : m_second) {
        if (link.pointsTo(component)) {
            return true;
        }
    }
    return false;
}

void Cable::forgetComponent(const AbstractComponent* component)
{
    // Unlike disconnectComponent, the component is not called back, and pending identifiers are
    // left as they are.
    purge();
    if (!component) {
        return;
    }
    if (m_first.pointsTo(component)) {
        m_first.reset();
    }
    for (auto it = m_second.begin(); it != m_second.end();) {
        it = it->pointsTo(component) ? m_second.erase(it) : std::next(it);
    }
}

void Cable::disconnectComponent(AbstractComponent* component)
{
    // A component not on the cable, or null, is never called back.
    if (!isConnectedTo(component)) {
        return;
    }
    // The cable forgets the component before calling it back, for the same reason as in
    // disconnectAllComponents.
    forgetComponent(component);
    component->disconnectCable(this);
}

void Cable::disconnectAllComponents()
{
    // The ends are taken first: a component that lets go must not find itself on the cable.
    QVector<AbstractComponent*> ends;
    if (AbstractComponent* first = m_first.get()) {
        ends.append(first);
    }
    ends += getComponentsOnSecondConnector();
    // Both ends are cleared before any callback runs.
    m_first.reset();
    m_second.clear();
    for (AbstractComponent* component : qAsConst(ends)) {
        component->disconnectCable(this);
    }
}

void Cable::disconnectSubtree(AbstractComponent* root)
{
    if (!root) {
        return;
    }
    // The walk is depth-first with an explicit stack; each entry carries its depth, and children
    // are only pushed while the depth is below MAX_TREE_DEPTH, so deeper parts of the subtree are
    // left connected.
    QVector<QPair<AbstractComponent*, int>> stack{{root, 0}};
    while (!stack.isEmpty()) {
        const QPair<AbstractComponent*, int> entry = stack.takeLast();
        AbstractComponent* component = entry.first;
        // A cable inside the subtree drops all its ends; any other component leaves each of its
        // cables.
        if (auto* ownCable = dynamic_cast<Cable*>(component)) {
            ownCable->disconnectAllComponents();
        } else {
            // The cable list is held in a local before the loop, since each disconnectComponent
            // calls back into the component while the loop runs.
            const QList<Cable*> cables = component->getCables();
            for (Cable* cable : cables) {
                cable->disconnectComponent(component);
            }
        }
        if (entry.second < MAX_TREE_DEPTH) {
            for (AbstractComponent* child : component->getAllSubcomponentsPtr()) {
                stack.append({child, entry.second + 1});
            }
        }
    }
}

bool Cable::awaits(const AbstractComponent* component) const
{
    if (!component) {
        return false;
    }
    const QString id = component->getKorvanId();
    // True while the component's identifier is still pending on either end.
    return m_pendingFirst == id || m_pendingSecond.contains(id);
}

AbstractComponent* Cable::findInNode(const AbstractComponent* component, const QString& id)
{
    if (!component || isNoId(id)) {
        return nullptr;
    }
    // The search scope is the enclosing node, or else the top of the tree when there is no node.
    const AbstractComponent* scope = component->getParentComponent(ComponentsData::Parts::Node, false);
    if (!scope) {
        scope = component->getTopComponent();
    }
    AbstractComponent* found = scope->getSubcomponent(id);
    // Only components inside the scope: never the node itself.
    return found == scope ? nullptr : found;
}

// ---------------------------------------------------------------------------------------------------------
// Texts and records

QString Cable::toStringSpecificValues() const
{
    const QStringList second = secondIds();
    // The count includes pending second ends, because secondIds lists them, but not a pending
    // first end. Example: first F connected plus two second ids with a maximum of 4 gives
    // "connections 3/4".
    return QStringLiteral("cable %1, connections %2/%3%4, first: %5, second: %6")
        .arg(getComponentType().getSymbolText())
        .arg(second.size() + (m_first ? 1 : 0))
        .arg(m_maxConnections)
        .arg(isSplitter() ? QStringLiteral(", splitter") : QString(), firstId(),
             second.isEmpty() ? QStringLiteral("-") : second.join(QStringLiteral(", ")));
}

QString Cable::firstId() const
{
    if (const AbstractComponent* first = m_first.get()) {
        return first->getKorvanId();
    }
    // An unconnected cable writes its pending first id, or NO_ID when there is none.
    return m_pendingFirst.isEmpty() ? ComponentsData::ComponentId::NO_ID : m_pendingFirst;
}

QStringList Cable::secondIds() const
{
    QStringList ids;
    for (const AbstractComponent* component : getComponentsOnSecondConnector()) {
        ids.append(component->getKorvanId());
    }
    // Ends read from a document and not connected yet are written back as read.
    for (const QString& id : m_pendingSecond) {
        if (!ids.contains(id)) {
            ids.append(id);
        }
    }
    return ids;
}

void Cable::defer(const QString& first, const QStringList& second, DeserializationHelper* helper)
{
    // The current ends are released first, so reading replaces the cable's ends rather than adding
    // to them.
    disconnectAllComponents();
    m_pendingFirst = isNoId(first) ? QString() : first;
    m_pendingSecond.clear();
    for (const QString& id : second) {
        // No-id entries, repeats and the first end's own id are dropped. Example: first "K1" with
        // second ["K2", "K1", "K2", ""] leaves pending second ["K2"].
        if (!isNoId(id) && !m_pendingSecond.contains(id) && id != m_pendingFirst) {
            m_pendingSecond.append(id);
        }
    }
    // Without a helper the identifiers stay pending: they are written back as read until take
    // connects those components.
    if (!helper) {
        return;
    }
    // One deferred entry is queued per end, tagged with the field of its connector, for
    // resolveDeferredField.
    if (!m_pendingFirst.isEmpty()) {
        helper->append(this, FieldCableFirstConnector, m_pendingFirst);
    }
    for (const QString& id : qAsConst(m_pendingSecond)) {
        helper->append(this, FieldCableSecondConnectors, id);
    }
}

void Cable::serialize(QDataStream& out) const
{
    const QStringList second = secondIds();
    // Pending ends are written as well, so saving a partly loaded cable keeps them.
    out << firstId() << qint32(second.size());
    for (const QString& id : second) {
        out << id;
    }
}

void Cable::deserialize(QDataStream& in, const Version& version)
{
    Q_UNUSED(version)
    QString first;
    in >> first;
    QStringList second;
    // On a stream failure, or when the identifiers cannot be read, the cable's current ends stay
    // untouched because defer is never called.
    if (!RecordReader::ok(in) || !RecordReader::readIdentifiers(in, &second)) {
        return;
    }
    defer(first, second, RecordReader::loadFixUp(this));
}

void Cable::convertToJson(QJsonObject& obj) const
{
    obj.insert(JSON_FIRST_CONNECTOR, firstId());
    obj.insert(JSON_SECOND_CONNECTORS, QJsonArray::fromStringList(secondIds()));
}

void Cable::parseFromJson(const QJsonObject& obj, const Version& version, DeserializationHelper* helper)
{
    Q_UNUSED(version)
    const JsonMembers members(obj, getKorvanId());
    // The same defer path as the binary read, with the fix-up helper obtained from the JSON load
    // helper.
    defer(members.text(JSON_FIRST_CONNECTOR), members.texts(JSON_SECOND_CONNECTORS),
          RecordReader::jsonLoadFixUp(helper));
}

bool Cable::resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config)
{
    // Fields other than the two connector fields go to the base class.
    if (field != FieldCableFirstConnector && field != FieldCableSecondConnectors) {
        return AbstractComponent::resolveDeferredField(field, value, config);
    }
    const bool first = field == FieldCableFirstConnector;
    const QString id = value.toString();
    // Whether the id was pending is tested, and then the id is removed whatever the outcome
    // follows, so each queued entry is resolved at most once.
    const bool pending = first ? m_pendingFirst == id : m_pendingSecond.contains(id);
    if (first) {
        m_pendingFirst.clear();
    } else {
        m_pendingSecond.removeAll(id);
    }
    // An id that is no longer pending, because it was connected meanwhile or replaced by a later
    // read, is dropped.
    if (!pending) {
        qCWarning(lcModel).noquote() << "End" << id << "was not read for this cable" << getKorvanId()
                                     << "and is dropped";
        return false;
    }
    AbstractComponent* component = findInNode(this, id);
    // The end must be a component of the cable's node other than the cable itself and other than
    // another cable.
    if (!component || component == this || component->getPart() == PART) {
        qCWarning(lcModel).noquote() << "Cable" << getKorvanId() << "leads to" << id
                                     << "which is no component of its node; the end is dropped";
        return false;
    }
    // The id is dropped when the component is already on either end, or when a first end is
    // already set.
    if (isConnectedTo(component) || (first && m_first)) {
        qCWarning(lcModel).noquote() << "Cable" << getKorvanId() << "names" << id
                                     << "twice or has two first connectors; the end is dropped";
        return false;
    }
    // The connector the component names for this cable, else a free one the cable type plugs into.
    ConnectorPosition position = component->getConnectorPosition(this);
    // When the component names no position for this cable, a free connector the cable's variants
    // plug into is chosen, else the first free one. Example: free {P3, P5} with variants plugging
    // into {P5, P7} gives P5; with no match it gives P3. A component with no free connectors and
    // no cables keeps NO_POSITION and is still connected.
    if (position == NO_POSITION) {
        const QVector<ConnectorPosition> free = component->getFreeConnectorsPosition();
        if (free.isEmpty() && !component->getCables().isEmpty()) {
            qCWarning(lcModel).noquote()
                << "Cable" << getKorvanId() << "finds no free connector on" << id << "; the end is dropped";
            return false;
        }
        QVector<ConnectorPosition> plugs;
        const ComponentsData::ConnectionCableVariantsField variants = variantsOf(getComponentType());
        for (const auto& variant : variants.getVariants()) {
            plugs += variant.getConnections();
        }
        for (const ConnectorPosition candidate : free) {
            if (plugs.contains(candidate)) {
                position = candidate;
                break;
            }
        }
        if (position == NO_POSITION && !free.isEmpty()) {
            position = free.constFirst();
        }
    }
    // take also clears any pending identifier left for this component.
    take(component, position, first);
    return true;
}

} // namespace Hardware
