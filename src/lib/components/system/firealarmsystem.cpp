/*
 * Implements the fire alarm system component. Beside its node subtree, it owns one section object
 * for each row of a fixed section table, and every step (set-up, copy, join, translation, reading,
 * writing and fingerprinting) walks that table in the same order. systemSetUp builds the sections
 * and, for a new system, fills them from a panel configuration. Loading runs
 * prepareSettingsDependingOnType first, then parseFromJson or deserialize, which replace each
 * section with an empty one before reading it. Limits come from a lazily built panel model,
 * overridden per family by fixed tables. JSON members that no row and no component record key name
 * are kept and written back to JSON, but the binary form drops them.
 */
#include "firealarmsystem.h"

#include "pendingsection.h"
#include "serialnumber.h"
#include "systemconfig.h"
#include "systemsection.h"
#include "vignette.h"
#include "wirelessdevices.h"
#include <components/hardware/busnode.h>
#include <components/lines/lineelement.h>
#include <components/logic/alarmvariantsmanager.h>
#include <components/logic/detectionzonesgroupmanager.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/records/deserializationhelper.h>
#include <components/records/projecthelper.h>
#include <components/tree/componentssort.h>
#include <components/tree/executionstatus.h>
#include <components/tree/modellogging.h>
#include <components/tree/statusmessage.h>
#include <components/tree/systemfactory.h>

#include <commonfunc.h>
#include <componentsdatabase.h>
#include <environment.h>
#include <prefixmanager.h>
#include <qthalmarconfig.h>
#include <trbox.h>

#include <QDataStream>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QtDebug>
#include <QTextStream>
#include <QTranslator>

#include <algorithm>

namespace Hardware {

const QString FireAlarmSystem::SYSTEM_JSON_DESCRIPTOR = QStringLiteral("system");
const QString FireAlarmSystem::JSON_NODES = QStringLiteral("nodes");
const QString FireAlarmSystem::JSON_WIRELESS = QStringLiteral("wireless");
const QString FireAlarmSystem::SOFT_VERSION_KEY = QStringLiteral("K8800_SOFT_VER");
// New systems are built with this record version. The *_SINCE values are compared with a
// document's version when the sections are read.
const Version FireAlarmSystem::RECORD_VERSION(1, 6);
const Version FireAlarmSystem::SCHEDULES_SINCE(1, 1);
const Version FireAlarmSystem::USER_BUTTONS_SINCE(1, 2);
const Version FireAlarmSystem::VIGNETTE_SINCE(1, 3);
const Version FireAlarmSystem::ZONE_GROUPS_SINCE(1, 4);
const Version FireAlarmSystem::SCENARIOS_SINCE(1, 5);
const Version FireAlarmSystem::WIRELESS_SINCE(1, 6);

namespace {

namespace Parts = ComponentsData::Parts;
namespace Families = ComponentsData::Families;
namespace SystemSymbols = ComponentsData::Symbols::System;
// Translation context of node names; retranslate uses it for the first node.
constexpr int NODE_NAME_CONTEXT = 5;

// System constants that differ from the panel model's, per family.
const QHash<int, int>& family1Constants()
{
    // Consulted only for the Sys9900 family, after the two redirects in getConst. A key missing
    // here falls through to the panel model.
    static const QHash<int, int> constants{
        {37, 100}, {41, 100}, {43, 1089}, {44, 99},  {46, 792},  {47, 32},  {48, 256}, {49, 160},
        {50, 256}, {51, 160}, {52, 1000}, {53, 600}, {54, 1200}, {55, 64},  {56, 64},  {57, 20},
        {58, 20},  {59, 32},  {67, -1},   {68, -1},  {69, 100},  {71, 100}, {72, 51},  {73, 64},
        {74, 20},  {76, 20},  {77, 128},  {78, 128}, {79, 64}};
    return constants;
}

const QHash<int, int>& family3Constants()
{
    // Consulted only for K8800_FAMILY, after the line-element rule in getConst. A missing key
    // falls through to the panel model.
    static const QHash<int, int> constants{
        {0, 13},  {1, 15},  {2, 40},  {3, 40},   {4, 254},  {5, 40},  {6, 32},    {7, 32},
        {9, 64},  {10, 4},  {11, 3},  {12, 40},  {13, 64},  {15, 2},  {34, 2048}, {36, 3},
        {37, 1},  {41, 16}, {42, 16}, {48, 256}, {49, 160}, {50, 64}, {51, 64},   {55, 64},
        {56, 64}, {57, 20}, {58, 20}, {59, 32},  {67, 1},   {68, 32}, {70, 0},    {72, 51},
        {73, 32}, {74, 4},  {76, 2},  {77, 5},   {78, 8},   {79, 64}};
    return constants;
}

// K8800 system types and the byte the panel knows them by.
const QVector<QPair<AbstractComponent::Symbol, unsigned char>>& k8800Bytes()
{
    // Searched linearly in both directions; the first matching entry wins.
    static const QVector<QPair<AbstractComponent::Symbol, unsigned char>> bytes{{SystemSymbols::K8800_64, 1},
                                                                                {SystemSymbols::K8800_128, 2},
                                                                                {SystemSymbols::K8800_256, 4},
                                                                                {SystemSymbols::K8800_1L, 0},
                                                                                {SystemSymbols::K8800_2L, 8}};
    return bytes;
}

// K8800 system types with a fixed number of line elements in the whole system.
const QHash<AbstractComponent::Symbol, int>& k8800LineElements()
{
    // Only the three sized types have an entry. K8800_1L and K8800_2L fall back to the panel
    // model's limit in getConst.
    static const QHash<AbstractComponent::Symbol, int> limits{
        {SystemSymbols::K8800_64, 64}, {SystemSymbols::K8800_128, 128}, {SystemSymbols::K8800_256, 256}};
    return limits;
}

// The members the component record of the root writes; every other member is a section's.
const QStringList& componentRecordKeys()
{
    // keepUnknownJsonMembers treats these keys as known. A member added to the component record
    // must be listed here, or each load will log it and keep it as unknown.
    static const QStringList keys{QLatin1String(Version::JSON_VERSION_MAJOR),
                                  QLatin1String(Version::JSON_VERSION_MINOR),
                                  QLatin1String(ComponentsData::ComponentId::JSON_KV_ID),
                                  QLatin1String(ComponentsData::ComponentId::JSON_KV_CHILD_COUNTER),
                                  QLatin1String(ComponentsData::ComponentType::JSON_PART),
                                  QLatin1String(ComponentsData::ComponentType::JSON_SYMBOL),
                                  AbstractComponent::JSON_COMPONENT_NAME,
                                  AbstractComponent::JSON_COMPONENT_MODE,
                                  AbstractComponent::JSON_COMPONENT_POSITION,
                                  AbstractComponent::JSON_CONFIGURATION_VARIANT,
                                  AbstractComponent::JSON_SUBCOMPONENTS};
    return keys;
}

// Default maker for a section that needs only its owning system. The system is null for the empty
// sections built when a system lacks one.
template <class T>
SystemSection* make(FireAlarmSystem* system)
{
    return new T(system);
}

// The variants of a system come with the variant templates of its panel family.
SystemSection* makeAlarmVariants(FireAlarmSystem* system)
{
    auto* variants = new AlarmVariantsManager(system);
    // A null system means an empty section built only for writing or for reading past a record,
    // and such a section gets no templates.
    if (system) {
        variants->addSystemTemplates();
    }
    return variants;
}

SystemSection* makeVignette(FireAlarmSystem*)
{
    // The vignette takes no system, so the argument is ignored.
    return new Vignette();
}

SystemSection* makeSystemConfig(FireAlarmSystem* system)
{
    // Built with no panel configuration and without a map, unlike the registry that
    // createSystemConfig makes by family.
    return new SystemConfig(system, nullptr, false);
}

// The sections not read yet: kept in JSON, refused in a binary file that holds records of them.
template <const char* key, const char* what, PendingSection::StreamForm form, quint16 marker = 0>
SystemSection* makePending(FireAlarmSystem*)
{
    // Each instantiation fixes the key, the description, the stream form and the marker at compile
    // time, so the table can hold a plain function pointer. The count-form rows leave the marker
    // at 0.
    return new PendingSection(QLatin1String(key), QLatin1String(what), form, marker);
}

// Template arguments must be named arrays rather than string literals, hence these constants.
constexpr char OUTPUT_GROUPS_KEY[] = "outputsGroups";
constexpr char OUTPUT_GROUPS[] = "output groups";
constexpr char CRITERIA_KEY[] = "Criteria";
constexpr char CRITERIA[] = "criteria";
constexpr char SCHEDULES_KEY[] = "schedulesManager";
constexpr char SCHEDULES[] = "schedules";
constexpr char USER_BUTTONS_KEY[] = "userButtonsManager";
constexpr char USER_BUTTONS[] = "user buttons";
constexpr char SCENARIOS_KEY[] = "scenariosManager";
constexpr char SCENARIOS[] = "scenarios";
using Form = PendingSection::StreamForm;

} // namespace

// One row per section, in the order of both project forms.
struct FireAlarmSystem::SectionRow
{
    // Must equal the row's index: the loops use one index i both for rows and for m_sections, and
    // sectionForReading indexes m_sections by this value.
    Section section;
    // The JSON member the section writes.
    const char* jsonKey;
    // The oldest document version that holds the section, in JSON and in the binary form.
    Version jsonSince;
    // When a document's version is below the one for its form, reading skips the section and
    // leaves it empty.
    Version streamSince;
    // Whether the fingerprint shows the section's block (in table order, each after a line break).
    bool fingerprinted;
    // Makes the empty section of a system (null for a section of no system).
    SystemSection* (*make)(FireAlarmSystem* system);
};

const FireAlarmSystem::SectionRow* FireAlarmSystem::sectionTable()
{
    // The rows are in Section order. That order is also the order in which sections are built,
    // written, read and fingerprinted, so moving a row changes both file forms.
    static const SectionRow rows[SectionCount] = {
        {DetectionZonesSection, "detectionZones", Version(1, 0), Version(1, 0), true,
         &make<DetectionZonesManager>},
        {AlarmVariantsSection, "alarmVariants", Version(1, 0), Version(1, 0), false, &makeAlarmVariants},
        {OutputGroupsSection, OUTPUT_GROUPS_KEY, Version(1, 0), Version(1, 0), true,
         &makePending<OUTPUT_GROUPS_KEY, OUTPUT_GROUPS, Form::Count>},
        {SystemConfigSection, "systemConfig", Version(1, 0), Version(1, 0), false, &makeSystemConfig},
        {CriteriaSection, CRITERIA_KEY, Version(1, 0), Version(1, 0), true,
         &makePending<CRITERIA_KEY, CRITERIA, Form::Count>},
        {SchedulesSection, SCHEDULES_KEY, SCHEDULES_SINCE, SCHEDULES_SINCE, false,
         &makePending<SCHEDULES_KEY, SCHEDULES, Form::Marker, 0xEE11>},
        {UserButtonsSection, USER_BUTTONS_KEY, USER_BUTTONS_SINCE, USER_BUTTONS_SINCE, false,
         &makePending<USER_BUTTONS_KEY, USER_BUTTONS, Form::Marker, 0xEEAA>},
        {VignetteSection, Vignette::JSON_VIGNETTE, VIGNETTE_SINCE, VIGNETTE_SINCE, false, &makeVignette},
        {ZoneGroupsSection, "zonesGroupManager", ZONE_GROUPS_SINCE, ZONE_GROUPS_SINCE, false,
         &make<DetectionZonesGroupManager>},
        {ScenariosSection, SCENARIOS_KEY, SCENARIOS_SINCE, SCENARIOS_SINCE, false,
         &makePending<SCENARIOS_KEY, SCENARIOS, Form::Marker, 0xDD77>},
        // Wireless devices are read from every JSON document that lists them.
        {WirelessSection, "wireless", Version(1, 0), WIRELESS_SINCE, false, &make<WirelessDevices>},
    };
    return rows;
}

// ---------------------------------------------------------------------------------------------------------
// Construction

FireAlarmSystem::FireAlarmSystem(const QString& id, Symbol symbol, AbstractComponent* parent)
    : AbstractComponent(RECORD_VERSION, id, QStringLiteral("FAS"), PART, symbol, parent)
{
}

// Only the port name is copied here. The sections are built later, in createMementoSecondStep,
// once the copied tree exists.
FireAlarmSystem::FireAlarmSystem(const FireAlarmSystem& other, ComponentModeHelper* helper,
                                 AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
    , m_communicationPortName(other.m_communicationPortName)
{
}

FireAlarmSystem::~FireAlarmSystem()
{
    ProjectHelper::instance()->clear(this);
    // The sections go in reverse order, the registry last: the others may still reach it.
    for (int i = SectionCount - 1; i >= 0; --i) {
        if (i != SystemConfigSection) {
            m_sections[i].reset();
        }
    }
    m_sections[SystemConfigSection].reset();
}

void FireAlarmSystem::systemSetUp(bool createNew, const QSharedPointer<QtHalmarConfig>& config,
                                  ComponentsData::ConfigurationMap* map)
{
    // Only AnyType or a symbol of the system part gets sections. With any other symbol the slots
    // stay empty, so every section getter returns null.
    if (getSymbol() != SystemSymbols::AnyType &&
        !ComponentType::symbolsAssociatedWithPart(PART).contains(getSymbol())) {
        return;
    }
    QSharedPointer<QtHalmarConfig> model = config;
    // A new system with no given configuration gets a fresh panel model for its family. A given
    // model is used as it is, even for a new system.
    if (createNew && !model) {
        model.reset(new QtHalmarConfig(getComponentType().getFamily()));
        model->createNewSystem();
    }
    // The sections in their fixed order (zones before everything that refers to them); the registry is
    // made once, by the family.
    const SectionRow* rows = sectionTable();
    for (int i = 0; i < SectionCount; ++i) {
        if (i == SystemConfigSection) {
            // The registry depends on the family: three families get one, others get none, and
            // only Sys9900 honours the map.
            createSystemConfig(model.data(), map != nullptr);
        } else {
            // The reset replaces any section left from an earlier set-up, so each set-up starts
            // with fresh sections.
            m_sections[i].reset(rows[i].make(this));
        }
    }
    // Only a new system is filled from the panel. Here model is never null, because it was created
    // above when none was given.
    if (createNew) {
        for (const QSharedPointer<SystemSection>& section : m_sections) {
            if (section) {
                section->setUpFromPanel(*this, *model, map);
            }
        }
    }
    // Runs even for a system that was not filled; without a registry it does nothing.
    setDefaultLanguage();
}

void FireAlarmSystem::createSystemConfig(const QtHalmarConfig* config, bool withMap)
{
    // An existing registry is kept, which lets prepareSettingsDependingOnType and
    // sectionForReading call this before every load without losing it.
    if (m_sections[SystemConfigSection]) {
        return;
    }
    switch (getComponentType().getFamily()) {
    case Families::Sys9900:
        m_sections[SystemConfigSection].reset(new SystemConfig(this, config, withMap));
        break;
    case Families::K8800:
    case Families::Sys7700:
        m_sections[SystemConfigSection].reset(new SystemConfig(this, config, false));
        break;
    default:
        break;
    }
}

SystemSection* FireAlarmSystem::getSection(Section section) const
{
    // A value out of range gives null rather than indexing past the array.
    return section >= 0 && section < SectionCount ? m_sections[section].data() : nullptr;
}

SystemConfig* FireAlarmSystem::getSystemConfig() const
{
    // The typed getters cast without checking. They rely on each slot holding the type its table
    // row makes, and they return null for an empty slot.
    return static_cast<SystemConfig*>(m_sections[SystemConfigSection].data());
}

DetectionZonesManager* FireAlarmSystem::getDetectionZonesManager() const
{
    return static_cast<DetectionZonesManager*>(m_sections[DetectionZonesSection].data());
}

DetectionZonesGroupManager* FireAlarmSystem::getDetectionZonesGroupManager() const
{
    return static_cast<DetectionZonesGroupManager*>(m_sections[ZoneGroupsSection].data());
}

AlarmVariantsManager* FireAlarmSystem::getAlarmVariantsManager() const
{
    return static_cast<AlarmVariantsManager*>(m_sections[AlarmVariantsSection].data());
}

Vignette* FireAlarmSystem::getVignette() const
{
    return static_cast<Vignette*>(m_sections[VignetteSection].data());
}

WirelessDevices* FireAlarmSystem::wireless() const
{
    return static_cast<WirelessDevices*>(m_sections[WirelessSection].data());
}

void FireAlarmSystem::prepareSettingsDependingOnType(const Version& version)
{
    Q_UNUSED(version)
    if (getSymbol() == SystemSymbols::Old && setComponentType(PART, SystemSymbols::Sys9900, false)) {
        setDefaultConfigurationVariant();
    }
    // The registry must exist before the sections are read. For a family without one, this call
    // does nothing.
    createSystemConfig(nullptr, false);
    // Each load registers a new deserialization helper for this system.
    ProjectHelper::instance()->createDeserializationHelper(this);
}

void FireAlarmSystem::setRootKorvanId()
{
    // The root id is the type's prefix followed by 1; with the prefix P it is P1.
    setKorvanId(ComponentsData::PrefixManager::getPrefix(getComponentType()) + QLatin1Char('1'));
}

void FireAlarmSystem::setRootQsp(const QSharedPointer<AbstractComponent>* rootQsp)
{
    // A null argument only forgets the root pointer and leaves any parent link as it is.
    if (!rootQsp) {
        m_rootQsp.clear();
        return;
    }
    m_rootQsp = *rootQsp;
    // Once a root pointer owns the system, it is cut from its parent component.
    detachFromParent();
}

// ---------------------------------------------------------------------------------------------------------
// Copies

AbstractComponent* FireAlarmSystem::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new FireAlarmSystem(*this, helper, parent);
}

AbstractComponent* FireAlarmSystem::createMemento(QSharedPointer<AbstractComponent>* out,
                                                  ComponentModeHelper* helper, AbstractComponent* parent)
{
    // The copy is made under the given parent. When out is given, *out takes it over and
    // setRootQsp then detaches it from that parent.
    AbstractComponent* copy = createMemento(helper, parent);
    if (out) {
        out->reset(copy);
        copy->setRootQsp(out);
    }
    return copy;
}

void FireAlarmSystem::createMementoSecondStep(AbstractComponent& source, AbstractComponent* parentCopy)
{
    AbstractComponent::createMementoSecondStep(source, parentCopy);
    // If the source is not a system, or is this same object, the sections are left as they are.
    const auto* original = dynamic_cast<const FireAlarmSystem*>(&source);
    if (!original || original == this) {
        return;
    }
    // The sections are copied once the copied tree exists, since they refer to its components; then
    // each re-points what it holds of the other sections.
    for (int i = 0; i < SectionCount; ++i) {
        // Every copy exists before the second pass starts. A section missing in the source stays
        // missing here, so the second pass reaches only slots whose original exists.
        m_sections[i].reset(original->m_sections[i] ? original->m_sections[i]->copySection(this) : nullptr);
    }
    for (int i = 0; i < SectionCount; ++i) {
        if (m_sections[i]) {
            m_sections[i]->copySecondStep(*original->m_sections[i]);
        }
    }
    // The unread JSON members go with the copy, so a copied project writes them back too.
    m_unknownJson = original->m_unknownJson;
}

void FireAlarmSystem::joinManagers(FireAlarmSystem* other)
{
    // Sections are joined slot against slot. A slot empty on either side is skipped, and so is a
    // join with itself.
    if (!other || other == this) {
        return;
    }
    for (int i = 0; i < SectionCount; ++i) {
        if (m_sections[i] && other->m_sections[i]) {
            m_sections[i]->joinSection(*other->m_sections[i]);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Names and versions

QString FireAlarmSystem::getExComponentName() const
{
    // For the name FAS and the symbol text X, this gives "FAS [X]".
    return getComponentName() + QStringLiteral(" [") + getComponentType().getSymbolText() + QLatin1Char(']');
}

QString FireAlarmSystem::getHardwareTreeName() const
{
    // The version suffix is empty for any system outside the K8800 family, and also when no
    // version is stored.
    return getExComponentName() + getSoftVersionString();
}

void FireAlarmSystem::setSoftVersion(const QVector<unsigned int>& version)
{
    // Without a registry, the version is not stored anywhere.
    SystemConfig* config = getSystemConfig();
    if (!config) {
        return;
    }
    QStringList pieces;
    for (const unsigned int number : version) {
        // Each number becomes BCD text and the pieces are joined with dots; getSoftVersion parses
        // each piece back in base 16.
        pieces.append(CommonFunc::uintToBcdString(number, false));
    }
    config->setAdditionalInfo(SOFT_VERSION_KEY, pieces.join(QLatin1Char('.')));
}

QVector<unsigned int> FireAlarmSystem::getSoftVersion() const
{
    const SystemConfig* config = getSystemConfig();
    if (!config) {
        return {};
    }
    QVector<unsigned int> version;
    // An empty value splits into one empty piece, which fails to parse, so an unset version reads
    // as an empty vector. One bad piece discards the whole version.
    for (const QString& piece : config->getAdditionalInfo(SOFT_VERSION_KEY).split(QLatin1Char('.'))) {
        bool ok = false;
        const unsigned int number = piece.toUInt(&ok, 16);
        if (!ok) {
            return {};
        }
        version.append(number);
    }
    return version;
}

QString FireAlarmSystem::getSoftVersionString() const
{
    if (!isK8800()) {
        return {};
    }
    const QVector<unsigned int> version = getSoftVersion();
    if (version.isEmpty()) {
        return {};
    }
    QStringList pieces;
    for (const unsigned int number : version) {
        pieces.append(CommonFunc::uintToBcdString(number, false));
    }
    // Written with a leading " v." so it can be appended directly to the tree name.
    return QStringLiteral(" v.") + pieces.join(QLatin1Char('.'));
}

void FireAlarmSystem::setHardwareId(const QString& id)
{
    if (SystemConfig* config = getSystemConfig()) {
        config->setHardwareId(id);
    }
}

QString FireAlarmSystem::getHardwareId() const
{
    const SystemConfig* config = getSystemConfig();
    return config ? config->getHardwareId() : QString();
}

// ---------------------------------------------------------------------------------------------------------
// Limits

bool FireAlarmSystem::isK8800() const
{
    return ComponentType::isFamilyMember(K8800_FAMILY, getSymbol());
}

const QtHalmarConfig& FireAlarmSystem::panelLimits() const
{
    // The model is built once on demand but set to the current family on every call, because the
    // system's type can change after it was built. This is why a const method changes it.
    if (!m_panelLimits) {
        m_panelLimits.reset(new QtHalmarConfig(getComponentType().getFamily()));
    }
    m_panelLimits->setFamily(getComponentType().getFamily());
    return *m_panelLimits;
}

int FireAlarmSystem::getConst(SystemConst constant) const
{
    // Lookup order: the per-family redirects, then the family table, then the panel model.
    const int family = getComponentType().getFamily();
    if (family == Families::Sys9900) {
        if (constant == ConstMaxUserAlarmVariant) {
            // For Sys9900 the user limit of alarm variants is the panel's
            // ConstPanelAlarmVariantsMax.
            return panelLimits().getConst(ConstPanelAlarmVariantsMax);
        }
        if (static_cast<int>(constant) == 45) {
            // For Sys9900, constant 45 is answered with the panel's ConstMaxDetectionLine.
            return panelLimits().getConst(ConstMaxDetectionLine);
        }
        const auto it = family1Constants().constFind(constant);
        if (it != family1Constants().cend()) {
            return it.value();
        }
    } else if (family == K8800_FAMILY) {
        if (constant == ConstMaxLineElementsInSystem) {
            // K8800_128 gives 128; a type missing from the table takes the panel's value.
            const auto limit = k8800LineElements().constFind(getSymbol());
            return limit != k8800LineElements().cend() ? limit.value() : panelLimits().getConst(constant);
        }
        const auto it = family3Constants().constFind(constant);
        if (it != family3Constants().cend()) {
            return it.value();
        }
    }
    // Reached for every other family, and for any constant with no override.
    return panelLimits().getConst(constant);
}

int FireAlarmSystem::getPanelModuleMaxConst(Symbol symbol) const
{
    return panelLimits().getModuleMaxConst(symbol);
}

unsigned char FireAlarmSystem::getByteK8800SystemType(Symbol symbol)
{
    // A symbol missing from the table also yields 0, the same byte as K8800_1L.
    for (const auto& entry : k8800Bytes()) {
        if (entry.first == symbol) {
            return entry.second;
        }
    }
    return 0;
}

FireAlarmSystem::Symbol FireAlarmSystem::getSystemTypeFromK8800Byte(unsigned char byte)
{
    // Only the bytes of the sized types name a type; 0 and 8 are written but never read back.
    for (const auto& entry : k8800Bytes()) {
        if (entry.second == byte && (byte == 1 || byte == 2 || byte == 4)) {
            return entry.first;
        }
    }
    return ComponentType::NO_SYMBOL;
}

bool FireAlarmSystem::setSystemTypeFromK8800Byte(unsigned char byte)
{
    const Symbol symbol = getSystemTypeFromK8800Byte(byte);
    // Returns false when the byte names no type or when setComponentType refuses the change.
    return symbol != ComponentType::NO_SYMBOL && setComponentType(getPart(), symbol, false);
}

// ---------------------------------------------------------------------------------------------------------
// Language

void FireAlarmSystem::setDefaultLanguage()
{
    if (SystemConfig* config = getSystemConfig()) {
        config->setLanguage(QString(), LanguageDefault);
    }
}

void FireAlarmSystem::setLanguage(const QLocale& locale, LanguageSetMode mode)
{
    if (SystemConfig* config = getSystemConfig()) {
        config->setLanguage(locale.name(), mode);
    }
}

void FireAlarmSystem::retranslate(const QLocale& locale, LanguageSetMode mode)
{
    setLanguage(locale, mode);
    // Only a node with logical number 1 is renamed, and only when the locale's translator has its
    // current name in the node-name context.
    const QList<AbstractComponent*> nodes = getAllNodes(ComponentsSort(ComponentsSort::ByLogicalNumber));
    if (!nodes.isEmpty() && nodes.first()->getLogicalNumber() == 1) {
        AbstractComponent* first = nodes.first();
        // The current name is the translation source, so a name with no entry in the translator
        // stays unchanged.
        const QByteArray source = first->getComponentName().toUtf8();
        const QSharedPointer<QTranslator> translator = Environment::instance()->loadTranslator(locale.name());
        const QString translated =
            translator ? translator->translate(TrBox::context(NODE_NAME_CONTEXT), source.constData())
                       : QString();
        if (!translated.isEmpty()) {
            first->setComponentName(translated, true);
        }
    }
    // The sections retranslate their factory elements.
    for (const QSharedPointer<SystemSection>& section : m_sections) {
        if (section) {
            section->retranslateSection(locale);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Nodes

AbstractComponent* FireAlarmSystem::getNode(int number) const
{
    // Linear search: if several nodes share the number, the first one found is returned.
    for (AbstractComponent* node : getSubcomponents(Parts::Node, SubcompSearch())) {
        if (node->getLogicalNumber() == number) {
            return node;
        }
    }
    return nullptr;
}

QList<AbstractComponent*> FireAlarmSystem::getAllNodes(const ComponentsSort& sort) const
{
    return ComponentsSort::sort(getSubcomponents(Parts::Node, SubcompSearch()), sort).toList();
}

AbstractComponent* FireAlarmSystem::getNodeById(const QString& id) const
{
    AbstractComponent* child = getQsp(id).data();
    // The id must name a direct child of this system with the Node part; anything else gives null.
    return child && child->getParentComponent() == this && child->getPart() == Parts::Node ? child : nullptr;
}

QSharedPointer<AbstractComponent> FireAlarmSystem::getNodeByName(const QString& name) const
{
    QMap<QString, QSharedPointer<AbstractComponent>> matches;
    for (const ComponentQsp& child : getAllSubcomponents()) {
        if (child->getPart() == Parts::Node && child->getComponentName() == name) {
            // Keyed by id, so among nodes with the same name the one with the smallest id in
            // string order is returned. For the ids N10 and N2, that is N10.
            matches.insert(child->getKorvanId(), child);
        }
    }
    return matches.isEmpty() ? QSharedPointer<AbstractComponent>() : matches.first();
}

bool FireAlarmSystem::validateNodesDesign() const
{
    const QList<AbstractComponent*> nodes = getAllNodes(ComponentsSort(ComponentsSort::ByLogicalNumber));
    // With zero or one node, the design is always valid.
    if (nodes.size() <= 1) {
        return true;
    }
    int bothSides = 0;
    int oneSide = 0;
    for (const AbstractComponent* node : nodes) {
        const auto* bus = dynamic_cast<const BusNode*>(node);
        // A node that is not a bus node counts as having no neighbours, so any such node makes
        // both layouts invalid.
        const bool east = bus && bus->getEastNode();
        const bool west = bus && bus->getWestNode();
        if (east && west) {
            ++bothSides;
        } else if (east || west) {
            ++oneSide;
        }
    }
    const int count = nodes.size();
    const SystemConfig* config = getSystemConfig();
    // Without a registry, the nodes are checked as a ring.
    switch (config ? config->getBusConfiguration() : BusRing) {
    case BusRing:
        return bothSides == count;
    case BusLine:
        // A line has two ends with one neighbour each, and every other node has two. Five nodes
        // need 2 ends and 3 inner nodes.
        return oneSide == 2 && bothSides == count - 2;
    }
    // Any other bus configuration value counts as invalid.
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Wireless devices

void FireAlarmSystem::addWireless(const QString& serial, const QSharedPointer<AbstractComponent>& device)
{
    // Without a wireless section, the device is not recorded.
    if (WirelessDevices* devices = wireless()) {
        devices->add(serial, device);
    }
}

QStringList FireAlarmSystem::checkForDuplicateWirelessSerialNumbers(const QStringList& serials) const
{
    const WirelessDevices* devices = wireless();
    return devices ? devices->duplicatesOf(serials) : QStringList();
}

QMap<QString, AbstractComponent*> FireAlarmSystem::getAllTempWirelessSerialNumbersMap() const
{
    const WirelessDevices* devices = wireless();
    return devices ? devices->devicesBySerial() : QMap<QString, AbstractComponent*>();
}

void FireAlarmSystem::cleanWireless()
{
    if (WirelessDevices* devices = wireless()) {
        devices->clean();
    }
}

void FireAlarmSystem::parseWirelessFromJson(const QJsonValue& value)
{
    if (!wireless()) {
        // Unlike the other wireless calls, this one creates the section when it is missing, so the
        // read always has a target.
        m_sections[WirelessSection].reset(new WirelessDevices(this));
    }
    wireless()->readJsonArray(value);
}

// ---------------------------------------------------------------------------------------------------------
// Records

SystemSection* FireAlarmSystem::sectionForReading(const SectionRow& row,
                                                  QScopedPointer<SystemSection>* scratch)
{
    // An existing registry is kept, but every other section is replaced by an empty one before the
    // read, so nothing from an earlier state survives.
    if (row.section == SystemConfigSection) {
        createSystemConfig(nullptr, false);
    } else {
        m_sections[row.section].reset(row.make(this));
    }
    if (m_sections[row.section]) {
        return m_sections[row.section].data();
    }
    // With the makers shown, only the registry slot can stay empty here, for a family without one.
    // The scratch registry still reads the record, so the stream stays in step and the system
    // stays without a registry.
    scratch->reset(row.make(nullptr));
    return scratch->data();
}

QStringList FireAlarmSystem::getUnreadJsonSections() const
{
    QStringList names;
    for (const QSharedPointer<SystemSection>& section : m_sections) {
        // A pending section reports its key only while it holds kept data. The unknown members are
        // then added and the whole list is sorted.
        const auto* pending = dynamic_cast<const PendingSection*>(section.data());
        if (pending && pending->isKept()) {
            names.append(pending->jsonKey());
        }
    }
    names += m_unknownJson.keys();
    names.sort();
    return names;
}

void FireAlarmSystem::keepUnknownJsonMembers(const QJsonObject& obj)
{
    // Starts empty, so members kept from an earlier load do not linger.
    m_unknownJson = QJsonObject();
    const SectionRow* rows = sectionTable();
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        // A member is known when the component record writes it or a table row uses it as its JSON
        // key. Any other member is logged and kept as it is.
        bool known = componentRecordKeys().contains(it.key());
        for (int i = 0; i < SectionCount && !known; ++i) {
            known = it.key() == QLatin1String(rows[i].jsonKey);
        }
        if (!known) {
            qCWarning(lcModel).noquote()
                << "The project's member" << it.key()
                << "is not read by this version; it is kept and written back unchanged";
            m_unknownJson.insert(it.key(), it.value());
        }
    }
}

void FireAlarmSystem::convertToJson(QJsonObject& obj) const
{
    const SectionRow* rows = sectionTable();
    for (int i = 0; i < SectionCount; ++i) {
        if (m_sections[i]) {
            m_sections[i]->writeJson(obj);
        } else if (i != SystemConfigSection) {
            // A system without the section writes it empty; one without a registry writes none.
            QScopedPointer<SystemSection>(rows[i].make(nullptr))->writeJson(obj);
        }
    }
    for (auto it = m_unknownJson.begin(); it != m_unknownJson.end(); ++it) {
        // A kept member never overwrites a key already present in obj.
        if (!obj.contains(it.key())) {
            obj.insert(it.key(), it.value());
        }
    }
}

void FireAlarmSystem::parseFromJson(const QJsonObject& obj, const Version& version,
                                    DeserializationHelper* helper)
{
    const SectionRow* rows = sectionTable();
    for (int i = 0; i < SectionCount; ++i) {
        QScopedPointer<SystemSection> scratch;
        // The scratch holder owns a section read for a system that cannot keep it, and releases it
        // at the end of the iteration.
        SystemSection* section = sectionForReading(rows[i], &scratch);
        // A section of a newer kind in an older document is not read.
        if (version >= rows[i].jsonSince) {
            section->readJson(obj, helper);
            // afterRead runs only after an actual read.
            section->afterRead();
        } else if (i == SystemConfigSection) {
            // A system older than its configuration keeps the defaults, with the language applied as when
            // one is read: the project written next reads back as the same.
            section->readJson(QJsonObject(), helper);
        }
    }
    // Runs last, on the whole object, so it checks every member whatever the document's version.
    keepUnknownJsonMembers(obj);
}

void FireAlarmSystem::serialize(QDataStream& out) const
{
    const SectionRow* rows = sectionTable();
    for (int i = 0; i < SectionCount; ++i) {
        if (m_sections[i]) {
            m_sections[i]->writeStream(out);
        } else {
            // A missing section is written as an empty one, the registry included, so every binary
            // record holds all rows in order. Unlike JSON, a system without a registry still
            // writes one here.
            QScopedPointer<SystemSection>(rows[i].make(nullptr))->writeStream(out);
        }
    }
    // The binary form has no place for unread JSON members, so they are left out and only logged.
    if (!m_unknownJson.isEmpty()) {
        qCCritical(lcModel).noquote()
            << "The project's members" << m_unknownJson.keys().join(QStringLiteral(", "))
            << "cannot be written in the binary form and are left out";
    }
}

void FireAlarmSystem::deserialize(QDataStream& in, const Version& version)
{
    // A binary file carries no unknown JSON members, so any kept from an earlier JSON load are
    // dropped.
    m_unknownJson = QJsonObject();
    const SectionRow* rows = sectionTable();
    for (int i = 0; i < SectionCount; ++i) {
        QScopedPointer<SystemSection> scratch;
        SystemSection* section = sectionForReading(rows[i], &scratch);
        // A row newer than the file consumes nothing from the stream and leaves its section empty,
        // so the next row reads from where the last read stopped.
        if (version >= rows[i].streamSince) {
            section->readStream(in);
            section->afterRead();
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Fingerprint

int FireAlarmSystem::saveFingerprint(QIODevice* device) const
{
    // Returns 1 when there is no open writable device, 2 when the text stream reports an error,
    // and 0 on success.
    if (!device || !device->isOpen() || !device->isWritable()) {
        qCWarning(lcModel).noquote() << "The fingerprint of" << getKorvanId() << "has no writable device";
        return 1;
    }
    // The stream writes through the device; the caller keeps ownership of it and must have opened
    // it.
    QTextStream out(device);
    out.setCodec("UTF-8");
    if (const SystemConfig* config = getSystemConfig()) {
        const SystemConfig::ModulesMap modules = config->getModulesMap();
        // Modules come first, in the key order of both maps, so the text does not depend on the
        // order in which they were added.
        for (const QMap<int, AbstractComponent*>& numbered : modules) {
            for (const AbstractComponent* module : numbered) {
                out << module->toFingerprint(QStringLiteral("\t"), QString());
            }
        }
    }
    // The blocks of the logical configuration (detection zones, output groups, criteria), each after a
    // line break.
    const SectionRow* rows = sectionTable();
    for (int i = 0; i < SectionCount; ++i) {
        if (rows[i].fingerprinted) {
            // The line break is written even for a missing section, so the three fingerprinted
            // blocks keep their places.
            out << '\n';
            if (m_sections[i]) {
                out << m_sections[i]->fingerprintText();
            }
        }
    }
    out.flush();
    // The flush comes first so that errors from buffered writes show in the status.
    if (out.status() != QTextStream::Ok) {
        qCWarning(lcModel).noquote() << "The fingerprint of" << getKorvanId() << "could not be written";
        return 2;
    }
    return 0;
}

} // namespace Hardware
