#include "lineelement.h"

#include <components/events/systeminterface.h>
#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/modules/submodule.h>
#include <components/ports/ioport.h>
#include <components/records/deserializationhelper.h>
#include <components/records/jsonmembers.h>
#include <components/records/projecthelper.h>
#include <components/records/projecthelperdata.h>
#include <components/records/recordreader.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/tree/executionstatus.h>
#include <components/tree/modellogging.h>

#include <accessoriesfield.h>
#include <commonfunc.h>
#include <componentmodeproperty.h>
#include <componentrecord.h>
#include <componentsdatabase.h>
#include <componentstoadd.h>
#include <idnametable.h>
#include <modeenum.h>
#include <modepropertyenum.h>
#include <qthalmaridcontroller.h>
#include <qthalmarmaps.h>
#include <zt7tools.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QtDebug>

namespace Hardware {

// JSON keys written by convertToJsonCommon and read by parseFromJsonCommon; the serial number is
// written and read under SerialNumber's own key.
const QString LineElement::JSON_LE_LOGICAL_NUMBER = QStringLiteral("leLogicalNumber");
const QString LineElement::JSON_WEST_COMP = QStringLiteral("westComp");
const QString LineElement::JSON_EAST_COMPS = QStringLiteral("eastComps");
const QString LineElement::JSON_USER_DESCRIPTION = QStringLiteral("userDescription");

namespace {

namespace Modes = ComponentsData::Modes;
namespace Properties = ComponentsData::Properties;

// 65535 is the largest value an unsigned short holds; getWZPortsInfo passes it to each port's
// getGroupNumber.
constexpr unsigned short NO_GROUP_ASKED = 65535;
// From this version the binary record ends with the logical number.
const Version LOGICAL_NUMBER_VERSION(1, 1);

// Translates in the context "Hardware::AbstractComponent", so these texts use the translations of
// that context rather than a LineElement context.
QString abstractTr(const char* text)
{
    return QCoreApplication::translate("Hardware::AbstractComponent", text);
}

// True only for non-empty text made of digit characters alone, so "-1", "+3" and " 5" are all
// false.
bool isNumberText(const QString& text)
{
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar c : text) {
        if (!c.isDigit()) {
            return false;
        }
    }
    return true;
}

// A side of a "mode=property" entry: a number, or a name of table.
int resolveName(const QString& text, const ComponentsData::IdNameTable& table)
{
    // The text counts as a number only when toInt accepts it and it holds nothing but digits, so
    // "12" gives 12 while "+12" or " 12" are looked up as names instead.
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok && isNumberText(text)) {
        return number;
    }
    // A name the table does not hold yields the fallback key -1, which the caller treats as
    // unknown.
    return table.key(text, -1);
}

} // namespace

// An element of UNKNOWN_SYMBOL gets a serial number built from the flag true; any other symbol
// gets one built from that symbol.
LineElement::LineElement(const Version& version, const QString& id, Symbol symbol, AbstractComponent* parent)
    : ComponentWithPorts(version, id, PART, symbol, parent,
                         ComponentsData::ComponentType(PART, symbol).getSymbolText())
    , m_serialNumber(symbol == UNKNOWN_SYMBOL ? QSharedPointer<SerialNumber>::create(true)
                                              : QSharedPointer<SerialNumber>::create(symbol))
{
}

// Neighbour links cannot be copied here because the copied tree is not complete yet; only the
// Korvan ids of the source's neighbours are kept, and createMementoSecondStep links them later.
LineElement::LineElement(const LineElement& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : ComponentWithPorts(other, helper, parent)
    , DetectionZoneInterface(other)
    // The copy gets its own number: a change in one of them must not show in the other.
    , m_serialNumber(QSharedPointer<SerialNumber>::create(*other.m_serialNumber))
    , m_userDescription(other.m_userDescription)
    , m_logicalNumber(other.m_logicalNumber)
{
    if (const AbstractComponent* west = other.getWestComponent()) {
        m_copyWest = west->getKorvanId();
    }
    for (const AbstractComponent* east : other.getEastComponents(LOCATION_ALL)) {
        m_copyEast.append(east->getKorvanId());
    }
}

// Drops this element's entry from the configuration's serial number registry so the number can be
// taken by another element; an element outside any system has nothing to release.
LineElement::~LineElement()
{
    releaseSerialNumber();
}

QString LineElement::getDefaultName()
{
    return QStringLiteral("LE");
}

// Built once on first call and shared afterwards; the loop adds every symbol from Wy4270 through
// Wy4285 inclusive, so it relies on those symbols being consecutive integer values.
const QVector<LineElement::Symbol>& LineElement::getOutputPortTypes()
{
    static const QVector<Symbol> types = [] {
        namespace Port = ComponentsData::Symbols::Port;
        QVector<Symbol> list{Port::Wz,     Port::Wz4269, Port::Wy4256, Port::Wy4257, Port::Wy4258,
                             Port::Wy4263, Port::Wy4268, Port::Wy4286, Port::Wy4264, Port::Wy4265};
        for (Symbol s = Port::Wy4270; s <= Port::Wy4285; ++s) {
            list.append(s);
        }
        return list;
    }();
    return types;
}

// The PK output types are the same list as the output port types.
const QVector<LineElement::Symbol>& LineElement::getOutputPortPKTypes()
{
    return getOutputPortTypes();
}

// Built once like the output list; the loop adds the inclusive range We4230 through We4253 after
// the eight listed symbols.
const QVector<LineElement::Symbol>& LineElement::getInputPortTypes()
{
    static const QVector<Symbol> types = [] {
        namespace Port = ComponentsData::Symbols::Port;
        QVector<Symbol> list{Port::We,     Port::Hv,     Port::We4226, Port::We4227,
                             Port::We4228, Port::We4229, Port::We4223, Port::We4254};
        for (Symbol s = Port::We4230; s <= Port::We4253; ++s) {
            list.append(s);
        }
        return list;
    }();
    return types;
}

// ---------------------------------------------------------------------------------------------------------
// Copy

AbstractComponent* LineElement::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    // First step of copying; the copy still has no neighbour links until createMementoSecondStep
    // runs on the finished copy tree.
    return new LineElement(*this, helper, parent);
}

// Must run after the whole copy tree exists, since findInSystem searches the copy's own system for
// the kept ids; ids with no match there are dropped without a warning.
void LineElement::createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy)
{
    ComponentWithPorts::createMementoSecondStep(root, parentCopy);
    // The copied tree exists now: the copy links to the copies of its source's neighbours.
    m_west = Link();
    m_east.clear();
    if (!m_copyWest.isEmpty()) {
        if (AbstractComponent* west = findInSystem(m_copyWest)) {
            setWestComponent(west);
        }
    }
    // addEastComponent still applies its limit and duplicate check, so extra or repeated ids from
    // the source are not linked.
    for (const QString& id : qAsConst(m_copyEast)) {
        if (AbstractComponent* east = findInSystem(id)) {
            addEastComponent(east);
        }
    }
    // The kept ids are cleared so a second call finds nothing to relink.
    m_copyWest.clear();
    m_copyEast.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Names and texts

QString LineElement::getExComponentName() const
{
    // Component name and logical number with no separator, so a name X with number 7 gives X7.
    return getComponentName() + QString::number(m_logicalNumber);
}

AbstractComponent::PriceListNames LineElement::componentNamesForPriceList() const
{
    return ComponentWithPorts::componentNamesForPriceList();
}

// Every checked accessory text is priced with a count of one.
AbstractComponent::PriceListNames LineElement::getComponentAccessoriesNamesForPriceList() const
{
    PriceListNames names;
    for (const QString& text : getAccessoriesCheckedTxtList()) {
        names.append(qMakePair(text, 1));
    }
    return names;
}

void LineElement::setUserDescription(const QString& description)
{
    m_userDescription = description;
}

QString LineElement::getUserDescription() const
{
    return m_userDescription;
}

// The system configuration is ignored; the number is stored as given with no uniqueness check.
void LineElement::setLogicalNumber(int number, SystemConfig* systemConfig)
{
    Q_UNUSED(systemConfig)
    m_logicalNumber = number;
}

int LineElement::getLogicalNumber() const
{
    return m_logicalNumber;
}

QString LineElement::getInfo(bool line, bool element, bool zone, const QString& prefix) const
{
    QString text = prefix;
    if (line) {
        // An element with neither a line port nor a line number parameter shows L-1.
        text += abstractTr("L") + QString::number(getLineNumber());
    }
    if (element) {
        if (!text.isEmpty()) {
            text += QLatin1Char('/');
        }
        text += abstractTr("E") + QString::number(m_logicalNumber);
    }
    if (zone) {
        // -1 means the element has no zone setting and the part is left out; 0 means the setting
        // is present but no zone is chosen and shows as Z?.
        const int id = getDetectionZoneId();
        if (id >= 0) {
            if (!text.isEmpty()) {
                text += QLatin1Char('/');
            }
            text += abstractTr("Z");
            if (id > 0) {
                text += QString::number(id);
            } else {
                text += QLatin1Char('?');
            }
        }
    }
    return text;
}

QString LineElement::getShortInfo() const
{
    // Line and element parts only, two spaces, then the specific symbol text.
    return getInfo(true, true, false, QString()) + QStringLiteral("  ") + getSpecificSymbolText();
}

// Text for debug output; the loop and branch flags appear only when the position parameter is
// present and true.
QString LineElement::toStringSpecificValues() const
{
    QString text = QStringLiteral(", sn:") + serialNumberToString();
    text += QStringLiteral(" LineElementLogicalNumber:") + QString::number(m_logicalNumber);
    if (hasPositionParam(LOCATION_LOOP) && getPositionParam(LOCATION_LOOP).toBool()) {
        text += QStringLiteral(" LineElementLoop");
    }
    if (hasPositionParam(LOCATION_BRANCH) && getPositionParam(LOCATION_BRANCH).toBool()) {
        text += QStringLiteral(" LineElementBranch");
    }
    text += QStringLiteral(" LineElementPosition:") + getPositionParam(LOCATION_POSITION).toString();
    text += QStringLiteral(" LinePreviousComponent:") + getPositionParam(LOCATION_PREVIOUS).toString();
    text += QStringLiteral(" LineElementNextComponent:") + getPositionParam(LOCATION_NEXT).toString();
    const AbstractComponent* west = getWestComponent();
    text += QStringLiteral(" WESTComponent:") + (west ? west->getKorvanId() : QString());
    const QVector<AbstractComponent*> east = getEastComponents(LOCATION_ALL);
    if (!east.isEmpty()) {
        text += QStringLiteral(" EASTComponents:[");
        for (const AbstractComponent* component : east) {
            text += component->getKorvanId() + QLatin1Char(' ');
        }
        text += QLatin1Char(']');
    }
    return text;
}

// Unlike toStringSpecificValues this always writes a west entry, NO_ID when there is none, and
// lists east ids comma-joined in link order, so reordering the links changes the fingerprint.
QString LineElement::toFingerprintSpecificValues() const
{
    QString text = QStringLiteral(" sn:") + serialNumberToString() + QStringLiteral(" number:") +
                   QString::number(m_logicalNumber);
    if (!m_userDescription.isEmpty()) {
        text += QStringLiteral(" description:") + m_userDescription;
    }
    const AbstractComponent* west = getWestComponent();
    text += QStringLiteral(" west:") + (west ? west->getKorvanId() : ComponentsData::ComponentId::NO_ID);
    QStringList east;
    for (const AbstractComponent* component : getEastComponents(LOCATION_ALL)) {
        east.append(component->getKorvanId());
    }
    text += QStringLiteral(" east:[") + east.join(QLatin1Char(',')) + QLatin1Char(']');
    return text;
}

// ---------------------------------------------------------------------------------------------------------
// Topology links

AbstractComponent* LineElement::getWestComponent() const
{
    // Null when there is no west link, or when the linked component no longer resolves through the
    // link.
    return m_west.get();
}

// Only a link to itself is refused here; line, system and cycle checks are made by
// resolveDeferredField before it calls this.
void LineElement::setWestComponent(AbstractComponent* component)
{
    if (component == this) {
        qCWarning(lcModel).noquote() << "Line element" << getKorvanId() << "cannot be its own west component";
        return;
    }
    m_west.reset(component);
}

// With LOCATION_ALL every live neighbour is returned; otherwise only neighbours that have the
// given position parameter at all, whatever its value, so LOCATION_LOOP picks the neighbours that
// carry a loop parameter.
QVector<AbstractComponent*> LineElement::getEastComponents(Location location) const
{
    QVector<AbstractComponent*> result;
    for (const Link& link : m_east) {
        AbstractComponent* component = link.get();
        if (component && (location == LOCATION_ALL || component->hasPositionParam(location))) {
            result.append(component);
        }
    }
    return result;
}

// Returns false for null, itself, a full list or a component already linked; links whose target is
// gone are pruned first so they do not use up room, so with two allowed, one dead link and one
// live link, a new neighbour still fits.
bool LineElement::addEastComponent(AbstractComponent* component)
{
    if (!component || component == this) {
        return false;
    }
    // Links to components that are gone no longer count.
    m_east.erase(std::remove_if(m_east.begin(), m_east.end(), [](const Link& link) { return !link.get(); }),
                 m_east.end());
    if (m_east.size() >= m_maxEastComponents) {
        return false;
    }
    for (const Link& link : qAsConst(m_east)) {
        if (link.pointsTo(component)) {
            return false;
        }
    }
    m_east.append(Link(component));
    return true;
}

// Removes the first matching link only; since addEastComponent refuses duplicates there is at most
// one, and an unlinked component leaves the list unchanged.
void LineElement::removeEastComponent(AbstractComponent* component)
{
    for (int i = 0; i < m_east.size(); ++i) {
        if (m_east.at(i).pointsTo(component)) {
            m_east.remove(i);
            return;
        }
    }
}

void LineElement::clearEastComponents()
{
    m_east.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Line

AbstractComponent* LineElement::getLinePort() const
{
    // The nearest ancestor of the port part, whatever its symbol, unlike getLineProtocol which
    // asks for LINE_PORT_SYMBOL.
    return getParentComponent(PORT_PART, false);
}

// The line port's logical number wins; without a port, an integer LOCATION_LINE_NUMBER parameter
// is used, and -1 when neither gives a number.
int LineElement::getLineNumber() const
{
    if (const AbstractComponent* port = getLinePort()) {
        return port->getLogicalNumber();
    }
    if (hasPositionParam(LOCATION_LINE_NUMBER)) {
        bool ok = false;
        const int number = getPositionParam(LOCATION_LINE_NUMBER).toInt(&ok);
        if (ok) {
            return number;
        }
    }
    return -1;
}

// -1 when the element is not under a line port or the port has no protocol chosen; otherwise the
// chosen protocol property id.
int LineElement::getLineProtocol() const
{
    const AbstractComponent* port = getParentComponent(PORT_PART, LINE_PORT_SYMBOL, false);
    if (!port) {
        return -1;
    }
    const ModePropertyId protocol = port->getComponentModePropertyId(LINE_PROTOCOL_MODE);
    return protocol == ComponentMode::NO_PROPERTY ? -1 : protocol;
}

// Prepares the position for a new element after this one: this element becomes its previous
// component, and when the position is not a branch and this element has a loop neighbour, the
// first such neighbour becomes its next, so the new element is placed between them. With no
// position only the line port is returned.
AbstractComponent* LineElement::getParamsToAddNextElement(ComponentPosition* position) const
{
    AbstractComponent* port = getParentComponent(PORT_PART, LINE_PORT_SYMBOL, false);
    if (!position) {
        return port;
    }
    position->insertParam(LOCATION_PREVIOUS, getKorvanId());
    if (!position->hasParam(LOCATION_BRANCH)) {
        const QVector<AbstractComponent*> loop = getEastComponents(LOCATION_LOOP);
        if (!loop.isEmpty()) {
            position->insertParam(LOCATION_NEXT, loop.first()->getKorvanId());
        }
    }
    return port;
}

// ---------------------------------------------------------------------------------------------------------
// Serial number

SystemConfig* LineElement::registryOf() const
{
    // Null while the element is outside a system; the serial number setters then refuse or skip
    // the registry.
    return getSystemConfig();
}

QString LineElement::serialNumberToString() const
{
    return m_serialNumber->toString();
}

bool LineElement::hasDefaultSerialNumber() const
{
    return m_serialNumber->isDefault();
}

// Gives false without setting any status when there is no configuration; when this element already
// holds the number it returns true at once without touching the number, even with force.
bool LineElement::setSerialNumber(const QString& text, ExecutionStatus* status, bool force,
                                  bool skipUniqueness)
{
    SystemConfig* config = registryOf();
    if (!config) {
        return false;
    }
    // The registry holds numbers as they are written out: "##" of a placeholder reads "FF" there.
    SerialNumber::Bytes bytes{};
    // Text that parses as a serial number is written back out in the stored form; other text is
    // only upper-cased, so the registry lookup and setNumber both see the same spelling.
    const QString upper =
        SerialNumber::fromText(text, &bytes) ? SerialNumber(bytes).toString() : text.toUpper();
    if (!skipUniqueness) {
        AbstractComponent* holder = config->getLineElementForSerialNumber(upper);
        if (holder == this) {
            return true;
        }
        // The holder is named by short info when it is a line element, else by its Korvan id, both
        // in the status text and the log.
        if (holder) {
            const auto* other = dynamic_cast<const LineElement*>(holder);
            if (status) {
                status->setStatus(ExecutionStatus::SerialNumberAlreadyExists,
                                  abstractTr("sn") + QStringLiteral(": ") + upper + QStringLiteral(", ") +
                                      (other ? other->getShortInfo() : holder->getKorvanId()));
            }
            qCWarning(lcModel).noquote()
                << "Serial number" << upper << "of" << getKorvanId() << "is held by" << holder->getKorvanId();
            return false;
        }
    }
    // The old text is taken before the change so replaceSerialNumber can move the registry entry
    // from the old number to the new one.
    const QString old = serialNumberToString();
    if (!m_serialNumber->setNumber(getSymbol(), upper, status, force)) {
        return false;
    }
    config->replaceSerialNumber(this, serialNumberToString(), old);
    return true;
}

// Reads exactly as many bytes as SerialNumber::Bytes holds from the pointer, so the caller must
// supply at least that many; the number then goes through the text setter with the uniqueness
// check and without force.
bool LineElement::setSerialNumber(const unsigned char* bytes, ExecutionStatus* status)
{
    if (!bytes) {
        return false;
    }
    SerialNumber::Bytes raw{};
    for (size_t i = 0; i < raw.size(); ++i) {
        raw[i] = bytes[i];
    }
    return setSerialNumber(SerialNumber(raw).toString(), status, false, false);
}

// Works on a copy so a refused or already-held number leaves the current one untouched; no status
// is reported, and with no configuration the number is set without a registry update.
bool LineElement::setRawSerialNumber(const QString& text)
{
    SystemConfig* config = registryOf();
    const QString old = serialNumberToString();
    SerialNumber number(*m_serialNumber);
    if (!number.setRawNumber(getSymbol(), text)) {
        return false;
    }
    if (config) {
        AbstractComponent* holder = config->getLineElementForSerialNumber(number.toString());
        if (holder && holder != this) {
            qCWarning(lcModel).noquote() << "Serial number" << number.toString() << "of" << getKorvanId()
                                         << "is held by" << holder->getKorvanId();
            return false;
        }
    }
    *m_serialNumber = number;
    if (config) {
        config->replaceSerialNumber(this, serialNumberToString(), old);
    }
    return true;
}

// Replaces the number directly with no uniqueness check and no registry update.
void LineElement::setSerialNumberForTempWireless(const QString& text)
{
    *m_serialNumber = SerialNumber(text);
}

// Sets the raw number in place; a refused text is ignored and the registry is not updated.
void LineElement::setRawSerialNumberForTempWireless(const QString& text)
{
    m_serialNumber->setRawNumber(getSymbol(), text);
}

QString LineElement::getFirmwareVersion() const
{
    // The firmware revision is the number's second byte; a number not yet known tells none.
    if (!m_serialNumber->isSet()) {
        return {};
    }
    // Two characters per byte, so characters 2 and 3 are the second byte: a number written
    // 0A1B2C... gives 1B.
    return serialNumberToString().mid(2, 2);
}

// Only the element's own number changes here; the registry is updated later through the
// FieldSerialNumber entry the record readers queue on the helper.
void LineElement::readSerialNumber(const QString& text)
{
    if (m_serialNumber->readStoredText(text)) {
        return;
    }
    qCWarning(lcModel).noquote() << "Serial number" << SerialNumber::quoted(text) << "of" << getKorvanId()
                                 << "is no valid number and is not taken; the element has none";
    // An element of UNKNOWN_SYMBOL falls back to the default number of NoSymbol instead of its own
    // symbol.
    if (getSymbol() == UNKNOWN_SYMBOL) {
        m_serialNumber->setDefault(ComponentsData::Symbols::NoSymbol);
    } else {
        m_serialNumber->setDefault(getSymbol());
    }
}

void LineElement::releaseSerialNumber()
{
    SystemConfig* config = registryOf();
    if (!config) {
        return;
    }
    // Removes by the current text and this element, so it must run before the number changes, as
    // in the destructor.
    config->removeSerialNumber(serialNumberToString(), this);
}

// ---------------------------------------------------------------------------------------------------------
// Submodules

QString LineElement::createSubmodule(Symbol symbol, int number, const QString& designId)
{
    // Asks SystemInterface to add one submodule of the symbol under this element, with the given
    // number as its submodule position; an empty result means success, anything else is a
    // translated message for the user.
    const QString symbolText = ComponentType(SUBMODULE_PART, symbol).getSymbolText();
    SystemInterface* interface = SystemInterface::instance();
    if (!interface) {
        return abstractTr("Internal error !!!") + QStringLiteral(" (SystemInterface)");
    }
    ComponentPosition position;
    position.insertParam(LOCATION_SUBMODULE_NUMBER, number);
    const ComponentsData::ComponentsToAdd record(ComponentType(SUBMODULE_PART, symbol), 1, position,
                                                 designId);
    const WorkResult result = interface->executeAddComponentsWork(this, {record});
    if (result.first == WorkDone) {
        return {};
    }
    // A timeout gets its own message, with TIMEOUT added, apart from other failures.
    if (result.first == WorkTimeout) {
        qCCritical(lcModel).noquote() << "TIMEOUT, Unable to create" << symbolText;
        return abstractTr("Unable to create") + QStringLiteral(": ") + symbolText + QStringLiteral(" - ") +
               abstractTr("TIMEOUT");
    }
    qCCritical(lcModel).noquote() << "Unable to create" << symbolText
                                  << result.second + QStringLiteral(", status:") << int(result.first);
    return abstractTr("Unable to create") + QStringLiteral(": ") + symbolText;
}

// The SystemInterface check comes before the null check, so a null submodule still gets the
// internal error when there is no interface; the general failure message adds the work's own text
// on a new line.
QString LineElement::deleteSubmodule(SubModule* submodule)
{
    SystemInterface* interface = SystemInterface::instance();
    if (!interface) {
        return abstractTr("Internal error !!!") + QStringLiteral(" (SystemInterface)");
    }
    if (!submodule) {
        return abstractTr("Unable to delete");
    }
    const QString symbolText = submodule->getComponentType().getSymbolText();
    // The work gets a weak reference to the submodule's shared pointer.
    const WorkResult result = interface->executeDeleteComponentsWork(submodule->getQsp().toWeakRef());
    if (result.first == WorkDone) {
        return {};
    }
    if (result.first == WorkTimeout) {
        qCCritical(lcModel).noquote() << "TIMEOUT, Unable to delete" << symbolText;
        return abstractTr("Unable to delete") + QStringLiteral(": ") + symbolText + QStringLiteral(" - ") +
               abstractTr("TIMEOUT");
    }
    qCCritical(lcModel).noquote() << "Unable to delete" << symbolText
                                  << result.second + QStringLiteral(", status:") << int(result.first);
    return abstractTr("Unable to delete") + QStringLiteral(": ") + symbolText + QLatin1Char('\n') +
           result.second;
}

// Returns the first submodule of that symbol whose module number matches, or null when none does.
SubModule* LineElement::getSubmodule(Symbol symbol, int number) const
{
    for (AbstractComponent* child :
         getSubcomponents(ComponentType(SUBMODULE_PART, symbol), SubcompSearch())) {
        auto* submodule = dynamic_cast<SubModule*>(child);
        if (submodule && submodule->getModuleNumber() == number) {
            return submodule;
        }
    }
    return nullptr;
}

// Submodules of the symbol keyed by module number; children that are not SubModule objects are
// skipped.
LineElement::SubmodulesTable LineElement::getSubmodulesTable(Symbol symbol) const
{
    SubmodulesTable table;
    for (AbstractComponent* child :
         getSubcomponents(ComponentType(SUBMODULE_PART, symbol), SubcompSearch())) {
        if (auto* submodule = dynamic_cast<SubModule*>(child)) {
            table.insert(submodule->getModuleNumber(), submodule);
        }
    }
    return table;
}

IOPort* LineElement::getPort(const ComponentsData::KvPort& port) const
{
    // The range check keeps the narrowing below from wrapping: port 70000 returns null rather than
    // port 4464.
    if (port.getPortSymbol() == ComponentsData::Symbols::NoSymbol || port.getNumber() < 0 ||
        port.getNumber() > 0xFFFF) {
        return nullptr;
    }
    const auto number = static_cast<quint16>(port.getNumber());
    // A port with a parent lives on a submodule of this element, found by the parent symbol and
    // module number; without one it is one of the element's own ports.
    if (port.hasParent()) {
        const SubModule* submodule = getSubmodule(port.getParentSymbol(), port.getModuleNumber());
        return submodule ? submodule->getPort(port.getPortSymbol(), number) : nullptr;
    }
    return ComponentWithPorts::getPort(port.getPortSymbol(), number);
}

IOPort* LineElement::getPortMappedFromQtHalmar(unsigned short portNumber,
                                               ComponentsData::ComponentFamily family)
{
    // Without a QtHalmarMaps instance no port can be mapped and null is returned.
    const QtHalmarMaps* maps = QtHalmarMaps::instance();
    if (!maps) {
        return nullptr;
    }
    return getPort(maps->getKorvanPort(getSymbol(), portNumber, family, ComponentsData::Symbols::NoSymbol));
}

// ---------------------------------------------------------------------------------------------------------
// Zone

int LineElement::readPositiveSetting(ModeId mode, ModePropertyId property) const
{
    // Returns -1 when the element has no component mode, or when the value is missing and the mode
    // itself has no property chosen; 0 when the mode is set but holds no value, or the value is
    // not a positive whole number; else the value, so "5" gives 5 while "-3" or "abc" give 0.
    const QSharedPointer<ComponentMode> componentMode = getComponentMode();
    if (!componentMode) {
        return -1;
    }
    const QVariant value = getComponentModePropertyValue(mode, property);
    if (!value.isValid() || value.isNull()) {
        return componentMode->getPropertyId(mode) == ComponentMode::NO_PROPERTY ? -1 : 0;
    }
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok && number > 0 ? number : 0;
}

// -1 when there is no zone setting, 0 when no zone is chosen, otherwise the zone id.
int LineElement::getDetectionZoneId() const
{
    return readPositiveSetting(ZONE_MODE, ZONE_PROPERTY);
}

int LineElement::getNbrInZone() const
{
    return readPositiveSetting(NUMBER_IN_ZONE_MODE, NUMBER_IN_ZONE_PROPERTY);
}

// Negative zones are refused; zone 0 takes the element out of its current zone and writes 0, and
// an element without a zone setting reports success without writing anything. A positive zone
// needs the manager: the manager adds the element first, then the setting is written.
bool LineElement::setDetectionZoneId(DetectionZonesManager* manager, int zone)
{
    if (zone < 0) {
        return false;
    }
    const int current = getDetectionZoneId();
    // The detector is removed from the manager only for a positive current zone, since -1 and 0
    // mean no zone is held.
    if (zone == 0) {
        if (current == -1) {
            return true;
        }
        if (manager && current > 0) {
            manager->removeDetector(current, this);
        }
        return modifyComponentMode(ZONE_MODE, ZONE_PROPERTY, 0);
    }
    if (!manager) {
        qCCritical(lcModel) << "DetectionZonesManager is NULL";
        return false;
    }
    if (!manager->addDetector(zone, this)) {
        qCWarning(lcModel).noquote() << "Unable to set detection zone" << zone << getKorvanId();
        return false;
    }
    if (modifyComponentMode(ZONE_MODE, ZONE_PROPERTY, zone)) {
        return true;
    }
    qCWarning(lcModel).noquote() << "Unable to set detection zone" << getComponentType().getSymbolText()
                                 << zone << getKorvanId();
    // The manager took the element into zone; it goes back where its setting says it is.
    if (current != zone) {
        manager->removeDetector(zone, this);
        if (DetectionZone* previous = current > 0 ? manager->getDetectionZone(current) : nullptr) {
            previous->addDetector(this, manager->detectorCapacity());
        }
    }
    return false;
}

// Leaves things as they are when the zone and number are unchanged; a number another member holds
// in the target zone is refused; otherwise the old zone's number is released, the new one claimed,
// and the setting written. Moving from zone 4 number 2 to zone 5 where 2 is free releases 2 in 4,
// appends 2 in 5 and writes 2.
bool LineElement::setNbrInZone(DetectionZonesManager* manager, int zone, int nbr, int oldZone)
{
    DetectionZone* target = manager ? manager->getDetectionZone(zone) : nullptr;
    DetectionZone* previous = manager ? manager->getDetectionZone(oldZone) : nullptr;
    const int current = getNbrInZone();
    if (target == previous && current == nbr) {
        return true;
    }
    // A number another member holds is refused before anything is released.
    if (target && nbr > 0 && target->getNbrsInZone().contains(nbr) &&
        !(target == previous && current == nbr)) {
        qCWarning(lcModel).noquote() << "Number in zone" << nbr << "is taken in detection zone" << zone;
        return false;
    }
    if (previous) {
        removeNbrInZone(previous);
    }
    // A missing target zone, a number of 0 or less, or an append the zone refuses all end with the
    // setting written as 0, and the result of that write is returned.
    if (target && nbr > 0 && target->appendNbrInZone(nbr, this)) {
        return modifyComponentMode(NUMBER_IN_ZONE_MODE, NUMBER_IN_ZONE_PROPERTY, nbr);
    }
    return modifyComponentMode(NUMBER_IN_ZONE_MODE, NUMBER_IN_ZONE_PROPERTY, 0);
}

// getNbrInZone gives only -1, 0 or a positive number, so only a positive number is removed from
// the zone; the setting is written as 0 even when the zone is null.
void LineElement::removeNbrInZone(DetectionZone* zone)
{
    const int number = getNbrInZone();
    if (zone && number != -1 && number != 0) {
        zone->removeNbrInZone(number);
    }
    modifyComponentMode(NUMBER_IN_ZONE_MODE, NUMBER_IN_ZONE_PROPERTY, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Modes

bool LineElement::setComponentMode(unsigned short n)
{
    // The chosen property is the anchor plus n on the type's main setting, so anchor 100 and n 3
    // select property 103; with the anchor of 0 that getModePropertyAnchorId returns here, the
    // call always refuses.
    const ModePropertyId anchor = getModePropertyAnchorId();
    if (anchor == 0) {
        qCWarning(lcModel).noquote() << "Line element" << getKorvanId()
                                     << "has no operating modes to choose from";
        return false;
    }
    const ModeId main = ComponentMode::getMainSetting(getComponentType());
    if (main == ComponentMode::NO_MODE) {
        return false;
    }
    return modifyComponentMode(main, anchor + n, QVariant());
}

// 0 when the type has no main setting or none is chosen; otherwise the documentation id of the
// chosen property.
int LineElement::getModeId()
{
    const ModeId main = ComponentMode::getMainSetting(getComponentType());
    if (main == ComponentMode::NO_MODE) {
        return 0;
    }
    const ModePropertyId property = getComponentModePropertyId(main);
    if (property == ComponentMode::NO_PROPERTY) {
        return 0;
    }
    return ComponentsData::ModePropertyEnum::getIdFromDocumentation(property);
}

AbstractComponent::ModePropertyId LineElement::getModePropertyAnchorId() const
{
    // 0 means no operating modes, which setComponentMode refuses.
    return 0;
}

// Hook with no work for a plain line element.
void LineElement::setSpecificParams() {}

// Hook with no work for a plain line element.
void LineElement::setK9900PortsUsage() {}

// An empty list makes populateIOPortsStructure use the element's own ports rather than submodule
// ports.
QVector<LineElement::Symbol> LineElement::getSubmodulesSymbols() const
{
    return {};
}

// The group is written as the chosen property of COINCIDENCE_MODE, with no value.
bool LineElement::setCoincidenceGroup(ModePropertyId group)
{
    return modifyComponentMode(COINCIDENCE_MODE, group, QVariant());
}

// The group is read either as the chosen property itself or as the value of
// COINCIDENCE_VALUE_PROPERTY; any other property, value or missing setting reads as group A.
AbstractComponent::ModePropertyId LineElement::getCoincidenceGroup() const
{
    const ModePropertyId property = getComponentModePropertyId(COINCIDENCE_MODE);
    if (property == COINCIDENCE_GROUP_A || property == COINCIDENCE_GROUP_B) {
        return property;
    }
    if (property == COINCIDENCE_VALUE_PROPERTY) {
        bool ok = false;
        const int value = getComponentModePropertyValue(COINCIDENCE_MODE, property).toInt(&ok);
        if (ok && (value == COINCIDENCE_GROUP_A || value == COINCIDENCE_GROUP_B)) {
            return value;
        }
    }
    return COINCIDENCE_GROUP_A;
}

// Runs only when the element has a component mode without an accessories setting while this type's
// defaults include one; the defaults give the field, any legacy accessory list marks its entries,
// and the result is written as the accessories setting.
void LineElement::updateComponentMode()
{
    const QSharedPointer<ComponentMode> mode = getComponentMode();
    if (!mode || mode->contains(ACCESSORIES_MODE)) {
        return;
    }
    const ComponentsData::ModesField& modes =
        ComponentsData::ComponentsDatabase::getModesField(getComponentType());
    ComponentMode defaults;
    defaults.setDefaultMode(modes, false);
    if (!defaults.contains(ACCESSORIES_MODE)) {
        return;
    }
    QVariant field = defaults.getPropertyValue(ACCESSORIES_MODE);
    // Accessories of older projects were kept as a list of symbols in the legacy setting.
    const QVariant legacy =
        getComponentModePropertyValue(LEGACY_ACCESSORIES_MODE, LEGACY_ACCESSORIES_PROPERTY);
    // Entries of the legacy list that are not whole numbers are skipped without a warning; the
    // legacy setting is cleared once its entries are carried over, so a later call does not apply
    // them again.
    if (legacy.isValid() && field.canConvert<ComponentsData::AccessoriesField>()) {
        auto accessories = field.value<ComponentsData::AccessoriesField>();
        for (const QVariant& symbol : legacy.toList()) {
            bool ok = false;
            const int value = symbol.toInt(&ok);
            if (ok && !accessories.setChecked(value, true)) {
                qCWarning(lcModel).noquote()
                    << "Accessory" << value << "of" << getKorvanId() << "is not offered";
            }
        }
        field = QVariant::fromValue(accessories);
        modifyComponentMode(LEGACY_ACCESSORIES_MODE, LEGACY_ACCESSORIES_PROPERTY, QVariant());
    }
    modifyComponentMode(ACCESSORIES_MODE, ACCESSORIES_PROPERTY, field);
}

// ---------------------------------------------------------------------------------------------------------
// Legacy configurator value

QString LineElement::getKorvanValue() const
{
    // Collects the position, the chosen mode settings as mode name "=" property name in the order
    // of getModes, and the checked accessory names; the accessories entry is left out when none
    // are checked.
    ComponentsData::Zt7Tools record;
    record.insert(ComponentsData::Zt7Tools::POSITION, getPositionParam(LOCATION_POSITION).toString());
    QStringList settings;
    if (const QSharedPointer<ComponentMode> mode = getComponentMode()) {
        for (const ModeId id : mode->getModes()) {
            const ModePropertyId property = mode->getPropertyId(id);
            // The settings written into the legacy configurator value: sensitivity .. day/night switching.
            if (id < Modes::Sensitivity || id > Modes::DayNightSwitching ||
                property == ComponentMode::NO_PROPERTY) {
                continue;
            }
            settings.append(ComponentsData::ModeEnum::s_ModeIdIdNames.value(id) + QLatin1Char('=') +
                            ComponentsData::ModePropertyEnum::s_ModePropertyIdIdNames.value(property));
        }
    }
    record.insert(ComponentsData::Zt7Tools::MODE_SETTINGS, ComponentsData::Zt7Tools::joinList(settings));
    const QVariant value = getComponentModePropertyValue(ACCESSORIES_MODE, ACCESSORIES_PROPERTY);
    if (value.canConvert<ComponentsData::AccessoriesField>()) {
        // Names, not display texts: the value is read back by name.
        const QStringList names = value.value<ComponentsData::AccessoriesField>().getCheckedNames();
        if (!names.isEmpty()) {
            record.insert(ComponentsData::Zt7Tools::ACCESSORIES, ComponentsData::Zt7Tools::joinList(names));
        }
    }
    return record.getKorvanValue();
}

// Reverses getKorvanValue: each entry is split at its first "=", so property text may itself
// contain "="; each side is a number or a name, so "12=34" sets mode 12 to property 34. Empty
// entries are skipped and unknown ones are logged and skipped.
void LineElement::modifyComponentModeByKorvanValue(const ComponentsData::Zt7Tools& record)
{
    if (record.contains(ComponentsData::Zt7Tools::MODE_SETTINGS)) {
        const QStringList entries =
            ComponentsData::Zt7Tools::splitList(record.value(ComponentsData::Zt7Tools::MODE_SETTINGS));
        for (const QString& entry : entries) {
            if (entry.isEmpty()) {
                continue;
            }
            const int separator = entry.indexOf(QLatin1Char('='));
            if (separator < 0) {
                qCWarning(lcModel).noquote()
                    << "Setting" << entry << "of" << getKorvanId() << "has no \"=\"; skipped";
                continue;
            }
            const int mode = resolveName(entry.left(separator), ComponentsData::ModeEnum::s_ModeIdIdNames);
            const int property = resolveName(entry.mid(separator + 1),
                                             ComponentsData::ModePropertyEnum::s_ModePropertyIdIdNames);
            if (mode < 0 || property < 0) {
                qCWarning(lcModel).noquote()
                    << "Setting" << entry << "of" << getKorvanId() << "is unknown; skipped";
                continue;
            }
            modifyComponentMode(mode, property, {}, false, true);
        }
    }
    // The accessories entry replaces the checked set by names; an element without an accessories
    // field stops here after its mode settings have already been applied.
    if (record.contains(ComponentsData::Zt7Tools::ACCESSORIES)) {
        QVariant value = getComponentModePropertyValue(ACCESSORIES_MODE, ACCESSORIES_PROPERTY);
        if (!value.canConvert<ComponentsData::AccessoriesField>()) {
            qCWarning(lcModel).noquote() << "Line element" << getKorvanId() << "has no accessories to choose";
            return;
        }
        auto accessories = value.value<ComponentsData::AccessoriesField>();
        accessories.setCheckedByNames(
            ComponentsData::Zt7Tools::splitList(record.value(ComponentsData::Zt7Tools::ACCESSORIES)));
        modifyComponentMode(ACCESSORIES_MODE, ACCESSORIES_PROPERTY, QVariant::fromValue(accessories));
    }
}

// Reads the whole number between the position tags; without an end tag the rest of the text is
// read, spaces are trimmed, and -1 is returned when the tag is missing or no whole number follows,
// so a tagged " 7 " gives 7.
int LineElement::old_getComponentPositionFromKorvanValueXML(const QString& text)
{
    static const QString TAG = QStringLiteral("<LineElementPositionNumber>");
    static const QString END_TAG = QStringLiteral("</LineElementPositionNumber>");
    const int start = text.indexOf(TAG);
    if (start < 0) {
        return -1;
    }
    const int from = start + TAG.size();
    const int end = text.indexOf(END_TAG, from);
    bool ok = false;
    const int position = text.mid(from, end < 0 ? -1 : end - from).trimmed().toInt(&ok);
    return ok ? position : -1;
}

// ---------------------------------------------------------------------------------------------------------
// Panel configuration

LineElement::PortsMap LineElement::getWZPorts() const
{
    // WZ ports are the Wz symbol's own ports plus ports of every symbol whose database record has
    // the same non-empty group as Wz; empty port slots are skipped and the map is keyed by port
    // number.
    const ComponentsData::ComponentRecord* wz = ComponentsData::ComponentsDatabase::getComponentRecord(
        ComponentType(PORT_PART, ComponentsData::Symbols::Port::Wz));
    const QString group = wz ? wz->getGroup() : QString();
    PortsMap ports;
    for (auto symbols = getPortsMap().cbegin(); symbols != getPortsMap().cend(); ++symbols) {
        const ComponentsData::ComponentRecord* record =
            ComponentsData::ComponentsDatabase::getComponentRecord(ComponentType(PORT_PART, symbols.key()));
        const bool inGroup = symbols.key() == ComponentsData::Symbols::Port::Wz ||
                             (record && !group.isEmpty() && record->getGroup() == group);
        if (!inGroup) {
            continue;
        }
        for (auto it = symbols.value().cbegin(); it != symbols.value().cend(); ++it) {
            if (it.value()) {
                ports.insert(it.key(), it.value());
            }
        }
    }
    return ports;
}

// NO_PROPERTY when the port has no component mode or its type has no main setting; otherwise the
// property chosen for that setting.
AbstractComponent::ModePropertyId LineElement::wzMainSetting(const IOPort& port)
{
    const QSharedPointer<ComponentMode> mode = port.getComponentMode();
    const ModeId main = ComponentMode::getMainSetting(port.getComponentType());
    return !mode || main == ComponentMode::NO_MODE ? ComponentMode::NO_PROPERTY : mode->getPropertyId(main);
}

// Only the two protocol properties are accepted, and the property plays no other part; true when
// at least one WZ port with a component mode qualifies, and out may be null just to test that.
bool LineElement::getWZPortsInfo(WzPortsInfo* out, ModePropertyId property, bool flag) const
{
    if (property != Properties::Protocol7700 && property != Properties::Protocol9900) {
        qCWarning(lcModel).noquote() << "WZ ports of" << getKorvanId() << "asked for an unknown protocol"
                                     << property;
        return false;
    }
    bool found = false;
    const PortsMap ports = getWZPorts();
    for (auto it = ports.cbegin(); it != ports.cend(); ++it) {
        const IOPort* port = it.value();
        if (!port->getComponentMode()) {
            continue;
        }
        const ModePropertyId modeProperty = wzMainSetting(*port);
        // With flag only the ports in use (a port whose use is chosen) are taken.
        if (flag && modeProperty == ComponentMode::NO_PROPERTY) {
            continue;
        }
        found = true;
        if (out) {
            ConfigurationMap::WzPortInfo info;
            // The group number is asked with NO_GROUP_ASKED as the argument.
            info.groupNumber = port->getGroupNumber(NO_GROUP_ASKED);
            info.componentName = port->getComponentName();
            info.documentationId =
                modeProperty == ComponentMode::NO_PROPERTY
                    ? 0
                    : ComponentsData::ModePropertyEnum::getIdFromDocumentation(modeProperty);
            out->insert(it.key(), info);
        }
    }
    return found;
}

// With submodule symbols the ports come only from the submodules, symbol by symbol and in table
// order, and the element's own ports are not added.
void LineElement::populateIOPortsStructure(ProjectHelper::Data* data, IOPortParamsMap* out,
                                           QtHalmarIdController* idController,
                                           QHash<QtHalmarPort, int>* portIds)
{
    const QVector<Symbol> submodules = getSubmodulesSymbols();
    if (submodules.isEmpty()) {
        appendIOPortsStructures(this, data, out, idController, portIds);
        return;
    }
    for (const Symbol symbol : submodules) {
        const SubmodulesTable table = getSubmodulesTable(symbol);
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            appendIOPortsStructures(it.value(), data, out, idController, portIds);
        }
    }
}

// The progress counter moves once per port slot, empty slots included, so progress follows the
// number of slots walked.
void LineElement::appendIOPortsStructures(const ComponentWithPorts* owner, ProjectHelper::Data* data,
                                          IOPortParamsMap* out, QtHalmarIdController* idController,
                                          QHash<QtHalmarPort, int>* portIds)
{
    if (!owner || !out) {
        return;
    }
    // Ports of a submodule are named with the submodule's symbol and logical number as parent, so
    // the same port number on two submodules stays distinct.
    const bool onSubmodule = owner != this;
    for (auto symbols = owner->getPortsMap().cbegin(); symbols != owner->getPortsMap().cend(); ++symbols) {
        for (auto it = symbols.value().cbegin(); it != symbols.value().cend(); ++it) {
            IOPort* port = it.value();
            if (data) {
                data->increaseProgressCounterAndPostEvent(1);
            }
            if (!port) {
                continue;
            }
            const ComponentsData::KvPort kvPort =
                onSubmodule ? ComponentsData::KvPort(symbols.key(), it.key(), owner->getSymbol(),
                                                     owner->getLogicalNumber())
                            : ComponentsData::KvPort(symbols.key(), it.key());
            // A port without a QtHalmar id gets one only when both the controller and the id cache
            // are given; the cache is keyed by element id and port, so the same port keeps its id
            // across calls and the controller issues a new id only for ports it has not seen.
            if (port->getQtHalmarId() <= 0 && idController && portIds) {
                const QtHalmarPort key(getKorvanId(), kvPort);
                int id = portIds->value(key, 0);
                if (id <= 0) {
                    id = idController->getNewId();
                    portIds->insert(key, id);
                }
                port->setQtHalmarId(id);
            }
            ConfigurationMap::LineElementIOPortParams params;
            params.port = kvPort;
            params.qtHalmarId = port->getQtHalmarId();
            params.componentMode = port->getComponentMode();
            // Messages are copied by detail id into the parameters.
            const QMap<ModePropDetailId, QString> messages = port->getAllMessages();
            for (auto message = messages.cbegin(); message != messages.cend(); ++message) {
                params.messages.insert(message.key(), message.value());
            }
            (*out)[symbols.key()].append(params);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Records

void LineElement::convertToJson(QJsonObject& obj) const
{
    // Delegates to the shared writer.
    convertToJsonCommon(obj);
}

// Delegates to the shared reader.
void LineElement::parseFromJson(const QJsonObject& obj, const Version& version, DeserializationHelper* helper)
{
    parseFromJsonCommon(obj, version, helper);
}

// Delegates to the shared writer.
void LineElement::serialize(QDataStream& out) const
{
    serializeCommon(out);
}

// Delegates to the shared reader.
void LineElement::deserialize(QDataStream& in, const Version& version)
{
    deserializeCommon(in, version);
}

// Writes the element's own fields and then the base class fields; only live east links are listed.
void LineElement::convertToJsonCommon(QJsonObject& obj) const
{
    obj.insert(JSON_LE_LOGICAL_NUMBER, m_logicalNumber);
    const AbstractComponent* west = getWestComponent();
    obj.insert(JSON_WEST_COMP, west ? west->getKorvanId() : ComponentsData::ComponentId::NO_ID);
    QJsonArray east;
    for (const AbstractComponent* component : getEastComponents(LOCATION_ALL)) {
        east.append(component->getKorvanId());
    }
    obj.insert(JSON_EAST_COMPS, east);
    m_serialNumber->toJson(obj);
    obj.insert(JSON_USER_DESCRIPTION, m_userDescription);
    ComponentWithPorts::convertToJson(obj);
}

// Links are cleared and the neighbour ids only queued on the helper, because a neighbour may be
// read after this element; without a helper the number, links, serial number and zone are not
// restored, as the warning states.
void LineElement::parseFromJsonCommon(const QJsonObject& obj, const Version& version,
                                      DeserializationHelper* helper)
{
    m_west = Link();
    m_east.clear();
    const JsonMembers members(obj, getKorvanId());
    if (helper) {
        if (members.has(JSON_LE_LOGICAL_NUMBER)) {
            // A number that is no whole number stands for none.
            helper->append(this, FieldLogicalNumber, members.integer(JSON_LE_LOGICAL_NUMBER, -1));
        }
        const QString west = members.text(JSON_WEST_COMP);
        if (!west.isEmpty() && west != ComponentsData::ComponentId::NO_ID) {
            helper->append(this, FieldWestComponent, west);
        }
        for (const QString& id : members.texts(JSON_EAST_COMPS)) {
            helper->append(this, FieldEastComponents, id);
        }
    } else {
        qCWarning(lcModel).noquote() << "Line element" << getKorvanId()
                                     << "read without a deserialization helper;"
                                     << "its number, links, serial number and zone are not restored";
    }
    // A record without a serial number keeps the number the constructor made.
    if (const std::optional<QString> serial = members.optionalText(SerialNumber::JSON_SN)) {
        readSerialNumber(*serial);
    }
    // The serial number and zone are queued after the serial text is read, so the helper gets the
    // number the element holds.
    if (helper) {
        helper->append(this, FieldSerialNumber, serialNumberToString());
        helper->append(this, FieldDetectionZone);
    }
    m_userDescription = members.text(JSON_USER_DESCRIPTION);
    ComponentWithPorts::parseFromJson(obj, version, helper);
}

// Field order is west id, east ids, serial number, description, base class fields, then the
// logical number; deserializeCommon reads them in the same order. The number is written only when
// the element's own version is at least 1.1.
void LineElement::serializeCommon(QDataStream& out) const
{
    const AbstractComponent* west = getWestComponent();
    out << (west ? west->getKorvanId() : ComponentsData::ComponentId::NO_ID);
    QStringList east;
    for (const AbstractComponent* component : getEastComponents(LOCATION_ALL)) {
        east.append(component->getKorvanId());
    }
    RecordReader::writeIdentifiers(out, east);
    out << *m_serialNumber << CommonFunc::recordText(m_userDescription);
    ComponentWithPorts::serialize(out);
    if (static_cast<const Version&>(*this) >= LOGICAL_NUMBER_VERSION) {
        out << qint32(m_logicalNumber);
    }
}

// The helper is fetched first; on a stream error the reader stops with links cleared and later
// fields unread, and nothing is queued, so an element read in part gets no deferred fields.
void LineElement::deserializeCommon(QDataStream& in, const Version& version)
{
    DeserializationHelper* helper = RecordReader::loadFixUp(this);
    if (!helper) {
        qCWarning(lcModel).noquote() << "Line element" << getKorvanId()
                                     << "read without a deserialization helper, position:"
                                     << getPositionParam(LOCATION_POSITION).toString();
    }
    m_west = Link();
    m_east.clear();
    QString west;
    in >> west;
    QStringList east;
    if (!RecordReader::ok(in) || !RecordReader::readIdentifiers(in, &east)) {
        return;
    }
    QString serial;
    if (!RecordReader::readText(in, &serial, QStringLiteral("The serial number of %1").arg(getKorvanId())) ||
        !RecordReader::readText(in, &m_userDescription,
                                QStringLiteral("The description of %1").arg(getKorvanId()))) {
        return;
    }
    readSerialNumber(serial);
    ComponentWithPorts::deserialize(in, version);
    qint32 number = -1;
    // The element's own version decides whether the number follows, as in serializeCommon, while
    // the version argument only goes to the base class.
    const bool withNumber = static_cast<const Version&>(*this) >= LOGICAL_NUMBER_VERSION;
    if (withNumber) {
        in >> number;
        if (!RecordReader::ok(in)) {
            return;
        }
    }
    // Without a helper the element keeps its serial number and description but gets no links, zone
    // or logical number.
    if (!helper) {
        return;
    }
    if (!west.isEmpty() && west != ComponentsData::ComponentId::NO_ID) {
        helper->append(this, FieldWestComponent, west);
    }
    for (const QString& id : qAsConst(east)) {
        helper->append(this, FieldEastComponents, id);
    }
    helper->append(this, FieldSerialNumber, serialNumberToString());
    helper->append(this, FieldDetectionZone);
    if (withNumber) {
        helper->append(this, FieldLogicalNumber, number);
    }
}

// Searches from the System ancestor, or from the top component when there is none; an empty id
// finds nothing.
AbstractComponent* LineElement::findInSystem(const QString& id) const
{
    if (id.isEmpty()) {
        return nullptr;
    }
    const AbstractComponent* root = getParentComponent(ComponentsData::Parts::System, false);
    if (!root) {
        root = getTopComponent();
    }
    return root ? root->getSubcomponent(id) : nullptr;
}

// Accepts a line element on the same line port, or the line port the element sits on; checks run
// in order and only the first fault is logged. Two elements that both have no line port count as
// being on the same line.
bool LineElement::acceptsNeighbour(const AbstractComponent* component, const char* what) const
{
    const char* fault = nullptr;
    if (!component) {
        fault = "names no component of the system";
    } else if (component == this) {
        fault = "names the element itself";
    } else if (component->getTopComponent() != getTopComponent()) {
        fault = "names a component of another system";
    } else if (!dynamic_cast<const LineElement*>(component) && component->getPart() != PORT_PART) {
        fault = "names a component that is neither a line element nor a line port";
    } else if (const auto* element = dynamic_cast<const LineElement*>(component)) {
        if (element->getLinePort() != getLinePort()) {
            fault = "names an element of another line";
        }
    } else if (component != getLinePort()) {
        fault = "names a port the element is not on";
    }
    if (fault) {
        qCWarning(lcModel).noquote() << "The" << what << "of line element" << getKorvanId() << fault
                                     << "and is dropped";
        return false;
    }
    return true;
}

// West links are checked for line, system, an existing west link and cycles; east links must also
// name a line element and pass addEastComponent. Any other field goes to the base class.
bool LineElement::resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config)
{
    switch (field) {
    case FieldWestComponent: {
        AbstractComponent* west = findInSystem(value.toString());
        if (!acceptsNeighbour(west, "west link")) {
            return false;
        }
        if (getWestComponent()) {
            qCWarning(lcModel).noquote() << "Line element" << getKorvanId() << "has a west link already;"
                                         << value.toString() << "is dropped";
            return false;
        }
        // A west link that leads back to this element would close a cycle.
        QSet<const AbstractComponent*> visited{this};
        for (const AbstractComponent* step = west; step;) {
            if (visited.contains(step)) {
                qCWarning(lcModel).noquote()
                    << "The west link of line element" << getKorvanId() << "closes a cycle and is dropped";
                return false;
            }
            visited.insert(step);
            const auto* element = dynamic_cast<const LineElement*>(step);
            step = element ? element->getWestComponent() : nullptr;
        }
        setWestComponent(west);
        return true;
    }
    case FieldEastComponents: {
        AbstractComponent* east = findInSystem(value.toString());
        if (!acceptsNeighbour(east, "east link")) {
            return false;
        }
        // Unlike a west link, an east link may not name a port.
        if (!dynamic_cast<LineElement*>(east)) {
            qCWarning(lcModel).noquote()
                << "The east link of line element" << getKorvanId() << "names no line element and is dropped";
            return false;
        }
        // Refused when the east list is full or the neighbour is already linked.
        if (!addEastComponent(east)) {
            qCWarning(lcModel).noquote() << "The east link" << value.toString() << "of line element"
                                         << getKorvanId() << "is a third or repeated link and is dropped";
            return false;
        }
        return true;
    }
    default:
        return ComponentWithPorts::resolveDeferredField(field, value, config);
    }
}

} // namespace Hardware
