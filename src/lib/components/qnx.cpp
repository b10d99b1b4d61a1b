/*
 * QNX is a module linked to a neighbouring node, held in m_connectedNode. The module writes the
 * node's identifier, an empty cable identifier and, from WPO_CABLE_SINCE on, an empty WPO cable
 * identifier ahead of the Module data, in binary or as JSON. Reading gives the non-empty
 * identifiers to the deserialization helper, which later calls resolveDeferredField. That call
 * finds the node below the root of the tree. A memento copy keeps the neighbour's identifier and
 * looks it up in createMementoSecondStep, once the whole copied tree exists.
 */
#include "qnx.h"

#include "deserializationhelper.h"
#include "hardwaretreeevent.h"
#include "node.h"
#include "projecthelper.h"
#include "systeminterface.h"

#include <componentsdatabase.h>
#include <streamguard.h>

#include <QDataStream>
#include <QJsonObject>
#include <QtDebug>

namespace Hardware {

// serialize and convertToJson compare the module's own version against this, while the readers
// compare the version of the record they read.
const Version QNX::WPO_CABLE_SINCE(2, 0);
const QString QNX::JSON_CONNECTED_NODE = QStringLiteral("connectedNode");
const QString QNX::JSON_CABLE_ID = QStringLiteral("cableId");
const QString QNX::JSON_WPO_CABLE_ID = QStringLiteral("wpoCableId");

namespace {

const Version QNX_VERSION(2, 0);
// The catalogue field that getQnxQuantity reads as an integer.
constexpr ComponentsData::RecordField QUANTITY_FIELD = 116;

} // namespace

QNX::QNX(const QString& id, Symbol symbol, AbstractComponent* parent)
    : Module(QNX_VERSION, id, ComponentType(PART, symbol), parent, QStringLiteral("QNX"))
{
}

// Only the neighbour's identifier is copied, because its copy may not exist yet; the second step
// turns it into a pointer.
QNX::QNX(const QNX& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : Module(other, helper, parent)
    , m_copyConnectedNode(other.getConnectedNode() ? other.getConnectedNode()->getKorvanId() : QString())
{
}

QNX::~QNX() = default;

AbstractComponent* QNX::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new QNX(*this, helper, parent);
}

void QNX::createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy)
{
    Module::createMementoSecondStep(root, parentCopy);
    // A node that cannot be found, or a found component that is not a Node, leaves the copy
    // unlinked.
    m_connectedNode.reset();
    if (!m_copyConnectedNode.isEmpty()) {
        // The neighbour is a sibling of this module's node: look for it below the copied system.
        const AbstractComponent* top = this;
        // The climb to the root stops after at most MAX_TREE_DEPTH + 1 steps, so a long or looping
        // parent chain cannot hold it.
        for (int steps = 0; top->getParentComponent() && steps <= MAX_TREE_DEPTH; ++steps) {
            top = top->getParentComponent();
        }
        m_connectedNode.reset(dynamic_cast<Node*>(top->getSubcomponent(m_copyConnectedNode)));
        m_copyConnectedNode.clear();
    }
}

QString QNX::getExComponentName() const
{
    QString name = getComponentType().getSymbolText();
    if (const Node* node = getConnectedNode()) {
        // For example "QNX <--> " followed by the neighbour's own name.
        name += QStringLiteral(" <--> ") + node->getExComponentName();
    }
    return name;
}

void QNX::changeQnxType(const ComponentType& type)
{
    // A type of another part is ignored, but the redraw is still posted.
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
    // Gives 0 when the catalogue has no record for the type.
    return record ? record->getFieldValue(QUANTITY_FIELD).toInt() : 0;
}

void QNX::disconnectFromCables()
{
    for (Cable* cable : getCables()) {
        disconnectCable(cable);
    }
}

void QNX::serialize(QDataStream& out) const
{
    const Node* node = getConnectedNode();
    // The order (node, cable, optional WPO cable, then the Module data) must match deserialize;
    // NO_ID stands for no neighbour.
    out << (node ? node->getKorvanId() : ComponentsData::ComponentId::NO_ID);
    out << QString();
    if (*this >= WPO_CABLE_SINCE) {
        out << QString();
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
    // After a failed read nothing is deferred, the Module data is not read, and the current link
    // is kept.
    if (!ComponentsData::StreamGuard::ok(in)) {
        return;
    }
    m_connectedNode.reset();
    // Without a helper the module stays unlinked.
    if (DeserializationHelper* helper = ProjectHelper::instance()->getDeserializationHelper(this)) {
        deferReferences(helper, node, cable, wpoCable);
    }
    Module::deserialize(in, version);
}

void QNX::convertToJson(QJsonObject& obj) const
{
    const Node* node = getConnectedNode();
    obj.insert(JSON_CONNECTED_NODE, node ? node->getKorvanId() : ComponentsData::ComponentId::NO_ID);
    obj.insert(JSON_CABLE_ID, QString());
    if (*this >= WPO_CABLE_SINCE) {
        obj.insert(JSON_WPO_CABLE_ID, QString());
    }
    Module::convertToJson(obj);
}

void QNX::parseFromJson(const QJsonObject& obj, const Version& version, DeserializationHelper* helper)
{
    m_connectedNode.reset();
    if (helper) {
        deferReferences(helper, obj.value(JSON_CONNECTED_NODE).toString(),
                        obj.value(JSON_CABLE_ID).toString(),
                        version >= WPO_CABLE_SINCE ? obj.value(JSON_WPO_CABLE_ID).toString() : QString());
    }
    Module::parseFromJson(obj, version, helper);
}

void QNX::deferReferences(DeserializationHelper* helper, const QString& node, const QString& cable,
                          const QString& wpoCable)
{
    // Empty identifiers stand for no reference.
    const auto defer = [this, helper](ComponentField field, const QString& id) {
        if (!id.isEmpty() && id != ComponentsData::ComponentId::NO_ID) {
            helper->append(this, field, id);
        }
    };
    defer(FieldConnectedNode, node);
    // Only FieldConnectedNode is resolved here; the cable fields go on to
    // Module::resolveDeferredField.
    defer(FieldLinkModuleCable, cable);
    defer(FieldLinkModuleWpoCable, wpoCable);
}

bool QNX::resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config)
{
    if (field != FieldConnectedNode) {
        return Module::resolveDeferredField(field, value, config);
    }
    const QString id = value.toString();
    if (id.isEmpty() || id == ComponentsData::ComponentId::NO_ID) {
        // An empty identifier or NO_ID means there is no link to resolve, so the call reports
        // false.
        return false;
    }
    const AbstractComponent* top = this;
    for (int steps = 0; top->getParentComponent() && steps <= MAX_TREE_DEPTH; ++steps) {
        top = top->getParentComponent();
    }
    auto* node = dynamic_cast<Node*>(top->getSubcomponent(id));
    if (!node) {
        qWarning().noquote() << "Link module" << getKorvanId() << "leads to an unknown node" << id;
        return false;
    }
    // The node is found anywhere below the root, since the neighbour is not a child of this
    // module.
    setConnectedNode(node);
    return true;
}

} // namespace Hardware
