/*
 * Implements the operator panel component: its panel number, its top and bottom cable connectors
 * held in two CableSlot members, its on/off modes and its binary and JSON records.
 * setLogicalNumber registers the panel in the SystemConfig under a granted number, and panel 1 has
 * modes 75 and 74 turned on. Reading a record only defers the cable identifiers, and often the
 * number as well, into a DeserializationHelper. resolveDeferredField later connects the cables and
 * hands the number field to the base class. A copy made through createMemento takes over the
 * number and the awaited cable identifiers but does not register itself.
 */
#include "operatorpanel.h"

#include "cable.h"
#include <components/records/deserializationhelper.h>
#include <components/records/jsonmembers.h>
#include <components/records/projecthelper.h>
#include <components/records/recordreader.h>
#include <components/system/systemconfig.h>
#include <components/tree/modellogging.h>

#include <vnefilterfield.h>

#include <QDataStream>
#include <QIODevice>
#include <QJsonObject>
#include <QtDebug>

namespace Hardware {

const QString OperatorPanel::JSON_TOP_CABLE = QStringLiteral("topCableId");
const QString OperatorPanel::JSON_BOTTOM_CABLE = QStringLiteral("bottomCableId");
const QString OperatorPanel::JSON_LOGICAL_NUMBER = QStringLiteral("opNumber");

namespace {

// The record version passed to the base class; deserialize and parseFromJson ignore the version
// they are given.
const Version PANEL_VERSION(1, 0);

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction

OperatorPanel::OperatorPanel(const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(PANEL_VERSION, id, getDefaultName(), PART, symbol, parent)
{
}

// The number is copied but not registered; the copy holds it without an entry in the SystemConfig.
OperatorPanel::OperatorPanel(const OperatorPanel& other, ComponentModeHelper* helper,
                             AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
    , m_number(other.m_number)
{
    // Only the identifiers the original still awaits are deferred here; connected cables reach the
    // copy through their own second pass.
    m_top.defer(other.m_top.pendingId(), this);
    m_bottom.defer(other.m_bottom.pendingId(), this);
}

// Leaves the cables first, then asks the registry to drop the entry for this panel's number.
OperatorPanel::~OperatorPanel()
{
    m_top.release(this);
    m_bottom.release(this);
    // During the teardown of a whole system the registry is already gone and nothing is reachable here.
    if (SystemConfig* config = getSystemConfig()) {
        config->removeOperatorPanel(m_number, this);
    }
}

QString OperatorPanel::getDefaultName()
{
    return QStringLiteral("OperatorPanel");
}

AbstractComponent* OperatorPanel::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new OperatorPanel(*this, helper, parent);
}

// For example, symbol text "X" with number 5 gives "X [5]". A panel without a number shows "X
// [-1]", and the node's own panel shows just "X".
QString OperatorPanel::getExComponentName() const
{
    const QString text = getComponentType().getSymbolText();
    if (getSymbol() == NODE_PANEL_SYMBOL) {
        return text;
    }
    return text + QStringLiteral(" [") + QString::number(m_number) + QLatin1Char(']');
}

// ---------------------------------------------------------------------------------------------------------
// Number and settings

void OperatorPanel::setLogicalNumber(int number, SystemConfig* systemConfig)
{
    // An explicitly given configuration is preferred, for example the one a deserialization helper
    // carries.
    SystemConfig* config = systemConfig ? systemConfig : getSystemConfig();
    if (!config) {
        qCCritical(lcModel) << "SystemConfig is NULL";
        return;
    }
    if (getQsp().isNull()) {
        // Only an entry of a component owned by the tree follows its life; any other could outlive it.
        qCWarning(lcModel).noquote() << "Operator panel" << getKorvanId()
                                     << "is not in a component tree and is not numbered";
        return;
    }
    // The panel counts as registered only when it holds a number of 1 or more and the registry
    // maps that number back to this panel. The initial -1 is never registered.
    const bool registered = m_number >= 1 && config->getOperatorPanelMap().value(m_number) == this;
    // Asked for the number it already holds under registration: nothing changes.
    if (number >= 1 && number == m_number && registered) {
        return;
    }
    // A wish below 1 asks for the first free number; a wish is granted when free, else the next free one.
    const int wish = number < 1 ? 1 : number;
    // For example, a registered panel 1 asked for 0 wishes for 1 and keeps 1 without calling the
    // registry. Any other wish asks the registry for a free number, starting at the wish.
    const int granted = registered && wish == m_number ? m_number : config->getFreeOperatorPanelNumber(wish);
    // A result below 1 means no number is free.
    if (granted < 1) {
        qCWarning(lcModel).noquote() << "No operator panel number is free for" << getKorvanId()
                                     << "- it keeps number" << m_number;
        return;
    }
    if (granted == m_number && registered) {
        return;
    }
    // The registry moves an entry of this panel to the new number; a number held by another panel is
    // never taken over.
    if (!config->setOperatorPanel(granted, this)) {
        qCWarning(lcModel).noquote() << "Operator panel" << getKorvanId() << "cannot be registered under"
                                     << granted;
        return;
    }
    // m_number changes only after the registry has accepted the entry.
    m_number = granted;
    // Modes 75 and 74 are switched on for panel 1, and setProperties leaves panel 1 alone unless
    // forced.
    if (m_number == 1) {
        switchMode(MODE_75, true);
        switchMode(MODE_74, true);
    }
}

void OperatorPanel::switchMode(ModeId mode, bool on)
{
    // A default component mode is created first so that modifyComponentMode has a mode to change.
    if (!getComponentMode()) {
        setDefaultComponentMode(false, false);
    }
    modifyComponentMode(mode, on ? PROPERTY_ON : PROPERTY_OFF, ModeDetails(), false, true);
}

void OperatorPanel::setProperties(bool mode77, bool mode74, bool mode75, bool mode76, bool force)
{
    // Panel 1 keeps the modes set when it got its number, unless force is given.
    if (m_number == 1 && !force) {
        return;
    }
    switchMode(MODE_77, mode77);
    switchMode(MODE_74, mode74);
    switchMode(MODE_75, mode75);
    switchMode(MODE_76, mode76);
}

bool OperatorPanel::getUnfilteredNodesAndZones(QVector<int>* nodes, QVector<int>* zones) const
{
    if (!getComponentMode()) {
        return false;
    }
    const QVariant value = getComponentModePropertyValue(FILTER_MODE, FILTER_PROPERTY);
    // A missing filter property, or one of another type, gives false and leaves the vectors
    // untouched.
    if (!value.isValid() || !value.canConvert<ComponentsData::VneFilterField>()) {
        return false;
    }
    const auto filter = value.value<ComponentsData::VneFilterField>();
    // The results are appended, not assigned, and a null pointer skips that list.
    if (nodes) {
        *nodes += filter.getUnselectedNodes();
    }
    if (zones) {
        *zones += filter.getUnselectedZones();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Cable slots

QList<Cable*> OperatorPanel::getCables() const
{
    QList<Cable*> cables;
    // Top comes before bottom, and an empty slot is skipped.
    for (const CableSlot* slot : {&m_top, &m_bottom}) {
        if (Cable* cable = slot->cable()) {
            cables.append(cable);
        }
    }
    return cables;
}

QVector<AbstractComponent::ConnectorPosition> OperatorPanel::getFreeConnectorsPosition() const
{
    QVector<ConnectorPosition> free;
    if (m_top.isFree()) {
        free.append(TOP_POSITION);
    }
    if (m_bottom.isFree()) {
        free.append(BOTTOM_POSITION);
    }
    return free;
}

AbstractComponent::ConnectorPosition OperatorPanel::getConnectorPosition(const Cable* cable) const
{
    // A connected cable first; then a connector that waits for the cable in a document being read.
    if (m_top.holds(cable)) {
        return TOP_POSITION;
    }
    if (m_bottom.holds(cable)) {
        return BOTTOM_POSITION;
    }
    if (m_top.awaits(cable)) {
        return TOP_POSITION;
    }
    if (m_bottom.awaits(cable)) {
        return BOTTOM_POSITION;
    }
    return ComponentsData::ConnectorPositionEnum::NONE;
}

void OperatorPanel::connectCable(Cable* cable, ConnectorPosition position)
{
    // Positions other than top and bottom are ignored.
    if (position != TOP_POSITION && position != BOTTOM_POSITION) {
        return;
    }
    CableSlot& slot = position == TOP_POSITION ? m_top : m_bottom;
    CableSlot& other = position == TOP_POSITION ? m_bottom : m_top;
    // One cable takes one connector of the panel.
    other.disconnect(cable);
    slot.connect(cable, this);
}

void OperatorPanel::disconnectCable(const Cable* cable)
{
    // The cable may sit in either slot, so both are cleared.
    m_top.disconnect(cable);
    m_bottom.disconnect(cable);
}

// ---------------------------------------------------------------------------------------------------------
// Records

void OperatorPanel::deferCables(const QString& top, const QString& bottom, DeserializationHelper* helper)
{
    // Both identifiers are deferred even without a helper; only references that enter a helper are
    // resolved later.
    m_top.defer(top, this);
    m_bottom.defer(bottom, this);
    if (!helper) {
        return;
    }
    // An empty pending identifier means no cable, so no reference is recorded.
    if (!m_top.pendingId().isEmpty()) {
        helper->append(this, FieldOperatorPanelTopCable, m_top.pendingId());
    }
    if (!m_bottom.pendingId().isEmpty()) {
        helper->append(this, FieldOperatorPanelBottomCable, m_bottom.pendingId());
    }
}

void OperatorPanel::serialize(QDataStream& out) const
{
    // Writes the fields in the order deserialize reads them.
    out << m_top.id() << m_bottom.id() << qint32(m_number);
}

void OperatorPanel::deserialize(QDataStream& in, const Version& version)
{
    Q_UNUSED(version)
    QString top;
    QString bottom;
    // Starts at -1, so a record that does not give a number of 1 or more leaves the panel
    // unnumbered.
    qint32 number = -1;
    in >> top >> bottom >> number;
    // A damaged record changes nothing on the panel.
    if (!RecordReader::ok(in)) {
        return;
    }
    DeserializationHelper* helper = RecordReader::loadFixUp(this);
    if (!helper) {
        qCCritical(lcModel).noquote() << "No deserialization helper for operator panel" << number
                                      << ", position:" << (in.device() ? in.device()->pos() : -1);
        // With no helper, the cable identifiers are deferred but nothing resolves them, and the
        // number is dropped.
        deferCables(top, bottom, nullptr);
        return;
    }
    deferCables(top, bottom, helper);
    SystemConfig* config = helper->getSystemConfig();
    // The number is applied at once only when a configuration is at hand and the panel is owned by
    // the tree; otherwise it waits with the cable references.
    if (number >= 1 && config && !getQsp().isNull()) {
        setLogicalNumber(number, config);
    } else if (number >= 1) {
        // Not in the tree yet: the number is applied with the other references.
        helper->append(this, FieldLogicalNumber, number);
    }
}

void OperatorPanel::convertToJson(QJsonObject& obj) const
{
    obj.insert(JSON_TOP_CABLE, m_top.id());
    obj.insert(JSON_BOTTOM_CABLE, m_bottom.id());
    // -1 is written for a panel without a number, and parseFromJson reads -1 as none.
    obj.insert(JSON_LOGICAL_NUMBER, m_number);
}

void OperatorPanel::parseFromJson(const QJsonObject& obj, const Version& version,
                                  DeserializationHelper* helper)
{
    Q_UNUSED(version)
    DeserializationHelper* records = RecordReader::jsonLoadFixUp(helper);
    const JsonMembers members(obj, getKorvanId());
    deferCables(members.text(JSON_TOP_CABLE), members.text(JSON_BOTTOM_CABLE), records);
    // -1 stands for a panel without a number.
    const int number = members.integer(JSON_LOGICAL_NUMBER, -1);
    // Without a helper, the number in the document is not applied and m_number stays as it is.
    if (records && number != -1) {
        records->append(this, FieldLogicalNumber, number);
    }
}

bool OperatorPanel::resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config)
{
    if (field == FieldOperatorPanelTopCable) {
        // The reference is resolved only when the slot still awaits that same identifier; a value
        // that no longer matches gives false without connecting.
        return m_top.id() == value.toString() && m_top.resolve(this, TOP_POSITION);
    }
    if (field == FieldOperatorPanelBottomCable) {
        return m_bottom.id() == value.toString() && m_bottom.resolve(this, BOTTOM_POSITION);
    }
    // Other fields, among them FieldLogicalNumber, go to the base class.
    return AbstractComponent::resolveDeferredField(field, value, config);
}

} // namespace Hardware
