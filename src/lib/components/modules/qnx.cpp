/*
 * Links a QNX module to a neighbouring node and to up to two cables: one in the normal slot, and
 * one in the WPO slot, which counts only while carriesWpo() holds. Connecting, listing and freeing
 * cables all go through these two CableSlot members, and a cable is kept in one slot at a time.
 * Cross-references are not resolved on reading. Node and cable identifiers are deferred to a
 * DeserializationHelper and settled later in resolveDeferredField. A copy keeps its neighbour's
 * identifier as text until createMementoSecondStep finds the node in the copied tree. Stream and
 * JSON forms carry the WPO cable identifier from version 2.0 on.
 */
#include "qnx.h"

#include <components/events/hardwaretreeevent.h>
#include <components/events/systeminterface.h>
#include <components/hardware/cable.h>
#include <components/hardware/node.h>
#include <components/records/deserializationhelper.h>
#include <components/records/jsonmembers.h>
#include <components/records/projecthelper.h>
#include <components/records/recordreader.h>
#include <components/tree/modellogging.h>

#include <componentsdatabase.h>

#include <QDataStream>
#include <QJsonObject>
#include <QtDebug>

namespace Hardware {

// Records of version 2.0 and later carry the WPO cable identifier; the same test gates both
// writing and reading.
const Version QNX::WPO_CABLE_SINCE(2, 0);
const QString QNX::JSON_CONNECTED_NODE = QStringLiteral("connectedNode");
const QString QNX::JSON_CABLE_ID = QStringLiteral("cableId");
const QString QNX::JSON_WPO_CABLE_ID = QStringLiteral("wpoCableId");

namespace {

// Equal to WPO_CABLE_SINCE, so every newly created module writes its WPO cable identifier.
const Version QNX_VERSION(2, 0);

} // namespace

// The part is fixed to PART, and changeQnxType keeps it that way.
QNX::QNX(const QString& id, Symbol symbol, AbstractComponent* parent)
    : Module(QNX_VERSION, id, ComponentType(PART, symbol), parent, QStringLiteral("QNX"))
{
}

QNX::QNX(const QNX& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : Module(other, helper, parent)
    , m_copyConnectedNode(other.getConnectedNode() ? other.getConnectedNode()->getKorvanId() : QString())
{
    // A copied cable connects the copy in its second pass; awaited identifiers are kept.
    m_cable.defer(other.m_cable.pendingId(), this);
    m_wpoCable.defer(other.m_wpoCable.pendingId(), this);
}

QNX::~QNX()
{
    // Both slots are released, the WPO slot even when carriesWpo() is false.
    m_cable.release(this);
    m_wpoCable.release(this);
}

AbstractComponent* QNX::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new QNX(*this, helper, parent);
}

void QNX::createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy)
{
    Module::createMementoSecondStep(root, parentCopy);
    // Cleared first, so a copy whose original had no neighbour ends with none.
    m_connectedNode.reset();
    if (!m_copyConnectedNode.isEmpty()) {
        // The neighbour is a sibling of this module's node: look for it below the copied system.
        const AbstractComponent* top = getTopComponent();
        // An identifier that names nothing, or names a component that is not a Node, leaves the
        // pointer null.
        m_connectedNode.reset(dynamic_cast<Node*>(top->getSubcomponent(m_copyConnectedNode)));
        m_copyConnectedNode.clear();
    }
}

QString QNX::getExComponentName() const
{
    // For example, symbol text "S" and a neighbour named "N" give "S <--> N"; without a neighbour
    // the name is just "S".
    QString name = getComponentType().getSymbolText();
    if (const Node* node = getConnectedNode()) {
        name += QStringLiteral(" <--> ") + node->getExComponentName();
    }
    return name;
}

void QNX::changeQnxType(const ComponentType& type)
{
    // A type of another part is ignored, but the redraw below is still posted.
    if (type.getPart() == PART) {
        setComponentType(type, false);
    }
    SystemInterface::instance()->postEvent(
        new HardwareTreeEvent(this, HardwareTreeEvent::ActionRedraw, QString(), QString()));
}

int QNX::getQnxQuantity(const ComponentType& type)
{
    const ComponentsData::ComponentRecord* record =
        ComponentsData::ComponentsDatabase::getComponentRecord(type);
    // A type without a record gives 0; the field is read with QVariant::toInt, so a value that is
    // not a number also gives 0.
    return record ? record->getFieldValue(ComponentsData::Fields::QnxQuantity).toInt() : 0;
}

void QNX::disconnectFromCables()
{
    // The cables are taken first: each one empties its slot through disconnectCable.
    const QList<Cable*> cables{m_cable.cable(), m_wpoCable.cable()};
    for (Cable* cable : cables) {
        if (cable) {
            cable->disconnectComponent(this);
        }
    }
}

QList<Cable*> QNX::getCables() const
{
    QList<Cable*> cables;
    if (Cable* cable = m_cable.cable()) {
        cables.append(cable);
    }
    // The WPO slot may still hold a cable while carriesWpo() is false; that cable is then left
    // out.
    if (Cable* cable = m_wpoCable.cable(); cable && carriesWpo()) {
        cables.append(cable);
    }
    return cables;
}

QVector<AbstractComponent::ConnectorPosition> QNX::getFreeConnectorsPosition() const
{
    QVector<ConnectorPosition> free;
    if (m_cable.isFree()) {
        free.append(CABLE_POSITION);
    }
    if (m_wpoCable.isFree() && carriesWpo()) {
        free.append(WPO_CABLE_POSITION);
    }
    return free;
}

AbstractComponent::ConnectorPosition QNX::getConnectorPosition(const Cable* cable) const
{
    // A connected cable first; then a connector that waits for the cable in a document being read.
    if (m_cable.holds(cable)) {
        return CABLE_POSITION;
    }
    if (m_wpoCable.holds(cable)) {
        return WPO_CABLE_POSITION;
    }
    if (m_cable.awaits(cable)) {
        return CABLE_POSITION;
    }
    if (m_wpoCable.awaits(cable) && carriesWpo()) {
        return WPO_CABLE_POSITION;
    }
    // The cable is neither held nor awaited by a usable slot.
    return ComponentsData::ConnectorPositionEnum::NONE;
}

CableSlot* QNX::slotAt(ConnectorPosition position)
{
    if (position == CABLE_POSITION) {
        return &m_cable;
    }
    // Without WPO the second connector is not in use, so the WPO position yields no slot.
    if (position == WPO_CABLE_POSITION && carriesWpo()) {
        return &m_wpoCable;
    }
    return nullptr;
}

void QNX::connectCable(Cable* cable, ConnectorPosition position)
{
    CableSlot* slot = slotAt(position);
    // An unknown or unusable position leaves the connections unchanged.
    if (!slot) {
        return;
    }
    // One cable takes one connector of the module.
    CableSlot* other = slot == &m_cable ? &m_wpoCable : &m_cable;
    // For example, a cable in m_cable that is connected at WPO_CABLE_POSITION first leaves m_cable
    // and then fills m_wpoCable.
    other->disconnect(cable);
    slot->connect(cable, this);
}

void QNX::disconnectCable(const Cable* cable)
{
    // Both slots are asked, since either may hold the cable.
    m_cable.disconnect(cable);
    m_wpoCable.disconnect(cable);
}

bool QNX::hasConnectedWPO() const
{
    return m_wpoCable.cable() && carriesWpo();
}

void QNX::serialize(QDataStream& out) const
{
    const Node* node = getConnectedNode();
    // NO_ID stands for no neighbour; deserialize reads these fields back in this order.
    out << (node ? node->getKorvanId() : ComponentsData::ComponentId::NO_ID);
    out << m_cable.id();
    // The test uses this module's own version, while deserialize uses the record's version
    // instead.
    if (*this >= WPO_CABLE_SINCE) {
        out << m_wpoCable.id();
    }
    Module::serialize(out);
}

void QNX::deserialize(QDataStream& in, const Version& version)
{
    QString node;
    QString cable;
    QString wpoCable;
    in >> node >> cable;
    if (version >= WPO_CABLE_SINCE) {
        in >> wpoCable;
    }
    // On a failed stream nothing changes, and the base part is not read.
    if (!RecordReader::ok(in)) {
        return;
    }
    m_connectedNode.reset();
    // The neighbour is resolved later through the fix-up helper, so m_connectedNode stays empty
    // until then.
    deferReferences(RecordReader::loadFixUp(this), node, cable, wpoCable);
    Module::deserialize(in, version);
}

void QNX::convertToJson(QJsonObject& obj) const
{
    const Node* node = getConnectedNode();
    obj.insert(JSON_CONNECTED_NODE, node ? node->getKorvanId() : ComponentsData::ComponentId::NO_ID);
    obj.insert(JSON_CABLE_ID, m_cable.id());
    if (*this >= WPO_CABLE_SINCE) {
        obj.insert(JSON_WPO_CABLE_ID, m_wpoCable.id());
    }
    Module::convertToJson(obj);
}

void QNX::parseFromJson(const QJsonObject& obj, const Version& version, DeserializationHelper* helper)
{
    m_connectedNode.reset();
    const JsonMembers members(obj, getKorvanId());
    deferReferences(helper, members.text(JSON_CONNECTED_NODE), members.text(JSON_CABLE_ID),
                    version >= WPO_CABLE_SINCE ? members.text(JSON_WPO_CABLE_ID) : QString());
    Module::parseFromJson(obj, version, helper);
}

void QNX::deferReferences(DeserializationHelper* helper, const QString& node, const QString& cable,
                          const QString& wpoCable)
{
    // Empty identifiers stand for no reference. The cable slots keep what they await, so that a save
    // before the fix-up loses nothing.
    m_cable.defer(cable, this);
    m_wpoCable.defer(wpoCable, this);
    // Without a helper, only the slots learn the identifiers.
    if (!helper) {
        return;
    }
    const auto defer = [this, helper](ComponentField field, const QString& id) {
        // Empty and NO_ID identifiers are not registered for fix-up.
        if (!id.isEmpty() && id != ComponentsData::ComponentId::NO_ID) {
            helper->append(this, field, id);
        }
    };
    defer(FieldConnectedNode, node);
    defer(FieldLinkModuleCable, cable);
    defer(FieldLinkModuleWpoCable, wpoCable);
}

bool QNX::resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config)
{
    if (field == FieldLinkModuleCable) {
        // The cable resolves only when the slot still awaits the same identifier; a slot that was
        // re-deferred since then refuses the stale value.
        return m_cable.id() == value.toString() && m_cable.resolve(this, CABLE_POSITION);
    }
    if (field == FieldLinkModuleWpoCable) {
        if (!carriesWpo()) {
            qCWarning(lcModel).noquote()
                << "Link module" << getKorvanId() << "carries no WPO cable; it is dropped";
            // An empty identifier replaces the one that was awaited.
            m_wpoCable.defer(QString(), this);
            return false;
        }
        return m_wpoCable.id() == value.toString() && m_wpoCable.resolve(this, WPO_CABLE_POSITION);
    }
    if (field != FieldConnectedNode) {
        // Fields other than this module's three go to Module.
        return Module::resolveDeferredField(field, value, config);
    }
    const QString id = value.toString();
    if (id.isEmpty() || id == ComponentsData::ComponentId::NO_ID) {
        return false;
    }
    const AbstractComponent* top = getTopComponent();
    // The lookup runs below the top component, because the neighbour is not below this module.
    auto* node = dynamic_cast<Node*>(top->getSubcomponent(id));
    if (!node) {
        qCWarning(lcModel).noquote() << "Link module" << getKorvanId() << "leads to an unknown node" << id;
        return false;
    }
    setConnectedNode(node);
    return true;
}

} // namespace Hardware
