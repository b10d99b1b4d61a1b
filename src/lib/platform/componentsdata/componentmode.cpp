/*
 * Keeps a component's mode settings in a list ordered by ascending mode, each pointing to a
 * property that is either shared with the catalogue (empty own) or owned here. writable copies a
 * shared property before its first change, so shared properties are never changed in place.
 * Settings come from makeSetting (catalogue defaults), adopt (reuse of an identical catalogue
 * setting) and copyOf (a private copy). Ids and messages by detail sit beside the settings. JSON,
 * binary and fingerprint forms write references as identifiers, and readers hand reference
 * parameters to a ComponentModeHelper.
 */
#include "componentmode.h"

#include "cataloguelogging.h"
#include "componentmodehelper.h"
#include "componentsdatabase.h"
#include "streamguard.h"
#include "valuecodec.h"

#include <QDataStream>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtDebug>
#include <QVarLengthArray>

#include <algorithm>
#include <numeric>

namespace ComponentsData {

// selectSetting tries these modes in this order, and the first one the component has counts as its
// output setting.
const ComponentMode::ModeId ComponentMode::OUTPUT_SETTINGS[3] = {Modes::OutputSetting, Modes::UniversalOutput,
                                                                 Modes::WzOutput};

namespace {

const QLatin1String JsonSettings("settings");
const QLatin1String JsonMode("mode");
const QLatin1String JsonProperty("property");
const QLatin1String JsonValue("value");
const QLatin1String JsonDetails("details");
const QLatin1String JsonDetail("detail");
const QLatin1String JsonParams("params");
const QLatin1String JsonIds("ids");
const QLatin1String JsonMessages("messages");
const QLatin1String JsonText("text");

// Smallest binary sizes: an int32 and a null QVariant (type id and null flag).
constexpr qint32 MinVariantSize = 5;
// Each value is the least number of stream bytes one item can take, and is given to
// StreamGuard::readCount with the count of those items. A setting is mode, property, value and
// detail count; a detail is its id and parameter count; a parameter is an id and a value; a
// message is an id and a string length.
constexpr qint32 MinSettingSize = 4 + 4 + MinVariantSize + 4;
constexpr qint32 MinDetailSize = 4 + 4;
constexpr qint32 MinParamSize = 4 + MinVariantSize;
constexpr qint32 MinMessageSize = 4 + 4;

const Catalogue& catalogue()
{
    return ComponentsDatabase::catalogue();
}

bool isJsonInt(const QJsonValue& value)
{
    // JSON numbers are doubles, so 3.0 passes while 3.5 fails because it differs from its int
    // conversion; strings and missing values fail as well.
    return value.isDouble() && value.toDouble() == static_cast<double>(value.toInt());
}

// Orders the settings of a mode by mode, for the binary searches in their sorted list.
const auto isBefore = [](const auto& setting, ComponentMode::ModeId mode) { return setting.mode < mode; };

// A value of a type registered by a library above this one that converts to text: a resolved reference
// to a component, whose text is the component's design identifier.
bool isResolvedReference(const QVariant& value)
{
    return value.userType() >= QMetaType::User && value.canConvert<QString>();
}

// Whether a parameter value names another component: by design identifier, or resolved.
bool isReference(ComponentMode::ModeParameterId parameter, const QVariant& value)
{
    // A parameter the catalogue does not define is never treated as a reference.
    const Catalogue::ValueDef* def = catalogue().parameter(parameter);
    return def && def->kind == ValueCodec::Kind::ComponentRef &&
           (value.type() == QVariant::String || isResolvedReference(value));
}

// A parameter value as records hold it: a resolved reference as the identifier it names, so a design gives
// the same records whether its references were resolved or not.
QVariant recordValue(ComponentMode::ModeParameterId parameter, const QVariant& value)
{
    // Only user types can be resolved references. Built-in values, including identifier strings,
    // pass through unchanged.
    if (value.userType() < QMetaType::User || !isReference(parameter, value)) {
        return value;
    }
    return value.toString();
}

bool hasReferences(const ComponentModeProperty& property)
{
    // Stops at the first reference parameter found in any detail.
    for (auto detail = property.getDetails().cbegin(); detail != property.getDetails().cend(); ++detail) {
        for (auto param = detail.value().values().cbegin(); param != detail.value().values().cend();
             ++param) {
            if (isReference(param.key(), param.value())) {
                return true;
            }
        }
    }
    return false;
}

// The value kind of a property or parameter; Scalar when the catalogue does not declare it.
ValueCodec::Kind propertyKind(ComponentMode::ModePropertyId property)
{
    const Catalogue::PropertyDef* def = catalogue().property(property);
    return def ? def->kind : ValueCodec::Kind::Scalar;
}

} // namespace

ComponentMode::ComponentMode(const ComponentMode& other)
{
    // A plain copy registers no references; only the overload taking a helper hands them over for
    // resolution.
    copyFrom(other, nullptr);
}

ComponentMode::ComponentMode(const ComponentMode& other, ComponentModeHelper* helper)
{
    copyFrom(other, helper);
}

ComponentMode& ComponentMode::operator=(const ComponentMode& other)
{
    // Self-assignment is skipped because copyFrom rebuilds the settings from the list it would be
    // overwriting.
    if (this != &other) {
        copyFrom(other, nullptr);
    }
    return *this;
}

void ComponentMode::copyFrom(const ComponentMode& other, ComponentModeHelper* helper)
{
    // The modes field pointer is shared with the source, so that field must outlive both objects.
    m_modesField = other.m_modesField;
    m_ids = other.m_ids;
    m_messages = other.m_messages;
    // The list stays shared while every setting is shared with the catalogue.
    m_settings = other.m_settings;
    for (int i = 0; i < other.m_settings.size(); ++i) {
        const Setting& source = other.m_settings.at(i);
        // Owned properties are duplicated so that a change through either object never shows in
        // the other. Catalogue-shared settings keep the same pointer.
        if (source.own) {
            m_settings[i] = copyOf(source);
        }
        // The test runs on the source property. collectReferences then makes the copy's setting
        // its own before registering it, since the helper is given the owned property to update.
        if (helper && hasReferences(*source.property)) {
            collectReferences(m_settings[i], helper);
        }
    }
}

const ComponentMode::Setting* ComponentMode::find(ModeId mode) const
{
    // The binary search relies on m_settings staying ascending by mode with one entry per mode,
    // which put keeps.
    const auto it = std::lower_bound(m_settings.cbegin(), m_settings.cend(), mode, isBefore);
    return it != m_settings.cend() && it->mode == mode ? &*it : nullptr;
}

ComponentMode::Setting* ComponentMode::find(ModeId mode)
{
    // The const search runs first, so a miss never touches the non-const begin and end. Only a hit
    // pays for detaching a list the vector shares with another ComponentMode.
    if (!static_cast<const ComponentMode*>(this)->find(mode)) {
        return nullptr;
    }
    const auto it = std::lower_bound(m_settings.begin(), m_settings.end(), mode, isBefore);
    return &*it;
}

ComponentMode::Setting& ComponentMode::put(Setting setting)
{
    // A setting of the same mode is replaced; otherwise the new one goes in at its sorted place,
    // so modes {1,4} plus 3 give {1,3,4}. The returned reference points into the list and is only
    // good until the list next changes.
    const auto place = std::lower_bound(m_settings.cbegin(), m_settings.cend(), setting.mode, isBefore);
    const int index = static_cast<int>(place - m_settings.cbegin());
    if (place != m_settings.cend() && place->mode == setting.mode) {
        m_settings[index] = std::move(setting);
    } else {
        m_settings.insert(index, std::move(setting));
    }
    return m_settings[index];
}

ComponentModeProperty& ComponentMode::writable(Setting& setting)
{
    // Copy on write: the shared property is copied once, and property is pointed at the copy so
    // both members name the same object from then on.
    if (!setting.own) {
        setting.own = QSharedPointer<ComponentModeProperty>::create(*setting.property);
        setting.property = setting.own;
    }
    return *setting.own;
}

ComponentMode::Setting ComponentMode::adopt(ModeId mode, ComponentModeProperty property)
{
    // A property identical to one the catalogue shares is not stored twice; the result keeps an
    // empty own.
    if (QSharedPointer<const ComponentModeProperty> shared = catalogue().sharedSetting(property)) {
        return {mode, std::move(shared), {}};
    }
    const auto own = QSharedPointer<ComponentModeProperty>::create(std::move(property));
    return {mode, own, own};
}

ComponentMode::Setting ComponentMode::makeSetting(ModeId mode, const ModeRecord* record,
                                                  ModePropertyId property, const QVariant& value)
{
    const ModePropertyField* field = record ? record->getProperty(property) : nullptr;
    // The catalogue's shared default is reused when no value is given or the value equals the
    // default. Otherwise a new owned property gets the record's details and, when the value is
    // invalid, the default value.
    if (field && field->getDefaultSetting() &&
        (!value.isValid() || ValueCodec::identical(value, field->getDefaultValue()))) {
        return {mode, field->getDefaultSetting(), {}};
    }
    const auto own = QSharedPointer<ComponentModeProperty>::create(property, value);
    if (field) {
        own->setDetails(field->getDetails());
        if (!value.isValid()) {
            own->setValue(field->getDefaultValue());
        }
    }
    return {mode, own, own};
}

ComponentMode::Setting ComponentMode::copyOf(const Setting& other)
{
    // A shared setting is returned as it is and stays shared by both.
    if (!other.own) {
        return other;
    }
    const auto own = QSharedPointer<ComponentModeProperty>::create(*other.own);
    // A resolved reference points into the tree of the original; the copy names the component by its
    // identifier, to be resolved in the copy's own tree.
    for (auto detail = other.own->getDetails().cbegin(); detail != other.own->getDetails().cend(); ++detail) {
        for (auto param = detail.value().values().cbegin(); param != detail.value().values().cend();
             ++param) {
            if (isResolvedReference(param.value())) {
                own->setParamValue(detail.key(), param.key(), recordValue(param.key(), param.value()));
            }
        }
    }
    return {other.mode, own, own};
}

void ComponentMode::collectReferences(Setting& setting, ComponentModeHelper* helper)
{
    if (!helper || !hasReferences(*setting.property)) {
        return;
    }
    // The setting is made writable before anything is registered, because the helper is given
    // setting.own. A catalogue-shared setting is copied at this point.
    const ComponentModeProperty& property = writable(setting);
    for (auto detail = property.getDetails().cbegin(); detail != property.getDetails().cend(); ++detail) {
        for (auto param = detail.value().values().cbegin(); param != detail.value().values().cend();
             ++param) {
            if (isReference(param.key(), param.value())) {
                // The identifier text is passed for both kinds of reference, since identifier
                // strings and resolved references both convert to text.
                helper->append(setting.own, detail.key(), param.key(), param.value().toString());
            }
        }
    }
}

bool ComponentMode::checkOffered(ModeId mode, ModePropertyId property) const
{
    // Without a modes field, every mode and property is accepted.
    if (!m_modesField) {
        return true;
    }
    const ModeRecord* record = m_modesField->getMode(mode);
    if (!record || !record->containsProperty(property)) {
        qCWarning(lcCatalogue) << "Mode setting not offered:" << mode << property;
        return false;
    }
    return true;
}

void ComponentMode::setDefaultMode(const ModesField& modesField, bool keepSet)
{
    m_modesField = &modesField;
    // Reserves for the worst case, where every record of the field adds a new mode.
    m_settings.reserve(m_settings.size() + modesField.size());
    for (const ModeRecord* record : modesField.getModes()) {
        // With keepSet, modes already set are kept; without it, their settings are replaced by the
        // defaults. Records without a default property add nothing.
        if ((keepSet && contains(record->getModeId())) ||
            record->getDefaultProperty() == ModeRecord::NO_PROPERTY) {
            continue;
        }
        put(makeSetting(record->getModeId(), record, record->getDefaultProperty(), QVariant()));
    }
}

void ComponentMode::setPersistentSettings(const ComponentMode& persistent)
{
    for (const Setting& setting : persistent.m_settings) {
        // Settings the current modes field does not offer are skipped with a warning. Each
        // accepted one is copied, so the persistent source keeps its own properties.
        if (checkOffered(setting.mode, setting.property->getId())) {
            put(copyOf(setting));
        }
    }
}

QList<ComponentMode::ModeId> ComponentMode::getModes() const
{
    QList<ModeId> modes;
    modes.reserve(m_settings.size());
    for (const Setting& setting : m_settings) {
        modes.append(setting.mode);
    }
    return modes;
}

void ComponentMode::removeMode(ModeId mode)
{
    if (const Setting* setting = find(mode)) {
        // The pointer difference gives the index, because the const find points into m_settings.
        m_settings.remove(static_cast<int>(setting - m_settings.cbegin()));
    }
}

QSharedPointer<const ComponentModeProperty> ComponentMode::getProperty(ModeId mode) const
{
    const Setting* setting = find(mode);
    return setting ? setting->property : QSharedPointer<const ComponentModeProperty>();
}

ComponentMode::ModePropertyId ComponentMode::getPropertyId(ModeId mode) const
{
    const Setting* setting = find(mode);
    // Returns NO_PROPERTY when the mode is not set.
    return setting ? setting->property->getId() : NO_PROPERTY;
}

QVariant ComponentMode::getPropertyValue(ModeId mode) const
{
    const Setting* setting = find(mode);
    return setting ? setting->property->getValue() : QVariant();
}

QString ComponentMode::getPropertyStringValue(ModeId mode) const
{
    return getPropertyValue(mode).toString();
}

int ComponentMode::getPropertyIntValue(ModeId mode, int def) const
{
    bool isNumber = false;
    // Falls back to def when the mode is missing or its value does not convert, for example the
    // text "abc".
    const int value = getPropertyValue(mode).toInt(&isNumber);
    return isNumber ? value : def;
}

QVariant ComponentMode::getDetailValue(ModeId mode, ModePropDetailId detail) const
{
    const Setting* setting = find(mode);
    // Reads the VALUE parameter of the detail; the result is invalid when the mode is absent.
    return setting ? setting->property->getParamValue(detail, ModeParameterEnum::VALUE) : QVariant();
}

bool ComponentMode::setPropertyValue(ModeId mode, ModePropertyId property, const QVariant& value)
{
    if (!checkOffered(mode, property)) {
        return false;
    }
    // For the same mode and property only the value changes, and only when it differs, so an
    // unchanged shared setting stays shared.
    if (Setting* current = find(mode); current && current->property->getId() == property) {
        if (!ValueCodec::identical(current->property->getValue(), value)) {
            writable(*current).setValue(value);
        }
        return true;
    }
    // A new mode or a different property gets a new setting built from the catalogue record,
    // details included.
    Setting made = makeSetting(mode, m_modesField ? m_modesField->getMode(mode) : nullptr, property, value);
    if (!value.isValid() && made.property->getValue().isValid()) {
        // An explicit "no value" stays so even when the catalogue has a default.
        writable(made).setValue(value);
    }
    put(std::move(made));
    return true;
}

bool ComponentMode::setPropertyStringValue(ModeId mode, ModePropertyId property, const QString& value)
{
    return setPropertyValue(mode, property, value);
}

bool ComponentMode::setPropertyIntValue(ModeId mode, ModePropertyId property, int value)
{
    return setPropertyValue(mode, property, value);
}

bool ComponentMode::setProperty(const ModesField& modesField, ModeId mode, ModePropertyId property,
                                const DetailValues& details, bool resetDetails)
{
    const ModeRecord* record = modesField.getMode(mode);
    const ModePropertyField* field = record ? record->getProperty(property) : nullptr;
    if (!field) {
        qCWarning(lcCatalogue) << "Mode setting not offered:" << mode << property;
        return false;
    }
    // Every detail must be one the catalogue lists for the property it goes to.
    for (auto it = details.cbegin(); it != details.cend(); ++it) {
        const ModePropertyField* target = field;
        if (it.key() != mode) {
            const ModeRecord* other = modesField.getMode(it.key());
            // A detail for another mode is accepted only when that mode is already set here and
            // its current property lists the detail. All details are checked before anything
            // changes, so a refusal leaves the object as it was.
            target = other && contains(it.key()) ? other->getProperty(getPropertyId(it.key())) : nullptr;
        }
        for (auto detail = it.value().cbegin(); detail != it.value().cend(); ++detail) {
            if (!target || !target->containsDetail(detail.key())) {
                qCWarning(lcCatalogue) << "Mode detail not offered:" << it.key() << detail.key();
                return false;
            }
        }
    }
    // The first modes field given is kept; later calls do not replace it.
    if (!m_modesField) {
        m_modesField = &modesField;
    }
    const Setting* current = find(mode);
    // The setting is rebuilt for a new property, or when resetDetails asks for fresh catalogue
    // details. In that case the current value is kept: property 5 with value 10 becomes property
    // 5, value 10, with default details.
    if (!current || current->property->getId() != property || resetDetails) {
        const QVariant value =
            current && current->property->getId() == property ? current->property->getValue() : QVariant();
        put(makeSetting(mode, record, property, value));
    }
    for (auto it = details.cbegin(); it != details.cend(); ++it) {
        // The lookup always finds a setting: the mode itself was just put, and the other modes
        // were checked above to be set.
        Setting* target = find(it.key());
        for (auto detail = it.value().cbegin(); detail != it.value().cend(); ++detail) {
            writable(*target).setParamValue(detail.key(), ModeParameterEnum::VALUE, detail.value());
        }
    }
    return true;
}

bool ComponentMode::setDetailParam(ModeId mode, ModePropDetailId detail, ModeParameterId parameter,
                                   const QVariant& value)
{
    // Without a setting for the mode there is nothing to attach the parameter to, so false is
    // returned.
    Setting* setting = find(mode);
    if (!setting) {
        return false;
    }
    writable(*setting).setParamValue(detail, parameter, value);
    return true;
}

ComponentMode::ModeId ComponentMode::getMainSetting() const
{
    return m_modesField ? m_modesField->getMainSetting() : NO_MODE;
}

ComponentMode::ModeId ComponentMode::getMainSetting(const ComponentType& type)
{
    // This static form takes the main setting from the catalogue's modes field for type, without
    // needing an object.
    return ComponentsDatabase::getModesField(type).getMainSetting();
}

ComponentMode::ModeId ComponentMode::selectSetting() const
{
    for (ModeId mode : OUTPUT_SETTINGS) {
        if (contains(mode)) {
            return mode;
        }
    }
    return NO_MODE;
}

void ComponentMode::setMessage(ModePropDetailId detail, const QString& text)
{
    m_messages.insert(detail, text);
}

void ComponentMode::setMessages(const QHash<ModePropDetailId, QVariant>& messages)
{
    for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
        // Values are stored as text, and an existing message for the same detail is replaced.
        m_messages.insert(it.key(), it.value().toString());
    }
}

QJsonObject ComponentMode::toJson(const ComponentType& type) const
{
    QJsonArray settings;
    for (const Setting& chosen : m_settings) {
        const ComponentModeProperty& property = *chosen.property;
        QJsonObject setting{{JsonMode, chosen.mode}, {JsonProperty, property.getId()}};
        // An invalid value is left out; fromJson reads a missing value back as invalid.
        if (property.getValue().isValid()) {
            const QJsonValue value = ValueCodec::toJson(property.getValue());
            if (value.isUndefined()) {
                qCWarning(lcCatalogue).noquote()
                    << "Mode value without JSON form left out:" << type.toString(true) << chosen.mode;
            } else {
                setting.insert(JsonValue, value);
            }
        }
        QJsonArray details;
        for (auto detail = property.getDetails().cbegin(); detail != property.getDetails().cend(); ++detail) {
            QJsonObject params;
            for (auto param = detail.value().values().cbegin(); param != detail.value().values().cend();
                 ++param) {
                // Parameter ids become JSON keys written as decimal text, and resolved references
                // are written as the identifiers they name.
                params.insert(QString::number(param.key()),
                              ValueCodec::toJson(recordValue(param.key(), param.value())));
            }
            details.append(QJsonObject{{JsonDetail, detail.key()}, {JsonParams, params}});
        }
        if (!details.isEmpty()) {
            setting.insert(JsonDetails, details);
        }
        settings.append(setting);
    }
    QJsonObject obj{{JsonSettings, settings}};
    if (!m_ids.isEmpty()) {
        // The ids are sorted, so equal sets always give the same JSON.
        QList<qint32> ids = m_ids.values();
        std::sort(ids.begin(), ids.end());
        QJsonArray array;
        for (qint32 id : ids) {
            array.append(id);
        }
        obj.insert(JsonIds, array);
    }
    if (!m_messages.isEmpty()) {
        QJsonArray messages;
        for (auto it = m_messages.cbegin(); it != m_messages.cend(); ++it) {
            messages.append(QJsonObject{{JsonDetail, it.key()}, {JsonText, it.value()}});
        }
        obj.insert(JsonMessages, messages);
    }
    return obj;
}

bool ComponentMode::fromJson(const QJsonObject& obj, ComponentModeHelper* helper)
{
    bool complete = true;
    // A bad entry is skipped rather than ending the read. Each drop logs a warning and makes the
    // result false, and reading goes on with the rest.
    const auto drop = [&complete](const char* what, const QVariant& id) {
        qCWarning(lcCatalogue).noquote() << "Mode entry dropped:" << what << id.toString();
        complete = false;
    };
    const Catalogue& known = catalogue();
    for (const QJsonValue& entry : obj.value(JsonSettings).toArray()) {
        const QJsonObject setting = entry.toObject();
        const QJsonValue modeJson = setting.value(JsonMode);
        const QJsonValue propertyJson = setting.value(JsonProperty);
        if (!isJsonInt(modeJson) || !isJsonInt(propertyJson)) {
            drop("setting", QJsonDocument(setting).toJson(QJsonDocument::Compact));
            continue;
        }
        const ModeId mode = modeJson.toInt();
        const ModePropertyId property = propertyJson.toInt();
        // With a modes field the mode must offer the property. Without one, the mode must be a
        // known mode name and the property must be defined in the catalogue.
        const bool offered =
            m_modesField
                ? (m_modesField->getMode(mode) && m_modesField->getMode(mode)->containsProperty(property))
                : (known.names(IdNameTable::Table::ModeNames).names.contains(mode) &&
                   known.property(property) != nullptr);
        if (!offered) {
            drop("mode", QStringLiteral("%1 property %2").arg(mode).arg(property));
            continue;
        }
        QVariant value;
        if (setting.contains(JsonValue)) {
            QString error;
            // The catalogue's kind for the property decides how the JSON value is decoded. A value
            // that fails to decode drops the whole setting, not just its value.
            value = ValueCodec::fromJson(propertyKind(property), setting.value(JsonValue), &error);
            if (!value.isValid()) {
                drop("value of mode", QStringLiteral("%1 (%2)").arg(mode).arg(error));
                continue;
            }
        }
        ComponentModeProperty read(property, value);
        for (const QJsonValue& detailEntry : setting.value(JsonDetails).toArray()) {
            const QJsonObject detail = detailEntry.toObject();
            const QJsonValue detailJson = detail.value(JsonDetail);
            if (!isJsonInt(detailJson) ||
                !known.names(IdNameTable::Table::DetailNames).names.contains(detailJson.toInt())) {
                drop("detail", detailJson.toVariant());
                continue;
            }
            const QJsonObject params = detail.value(JsonParams).toObject();
            ComponentModeParams readParams;
            for (auto param = params.constBegin(); param != params.constEnd(); ++param) {
                bool isNumber = false;
                const int paramId = param.key().toInt(&isNumber);
                // Keys must be decimal parameter ids that the catalogue defines. A key such as
                // "abc" or an unknown id drops only that parameter.
                const Catalogue::ValueDef* def = isNumber ? known.parameter(paramId) : nullptr;
                QString error;
                const QVariant paramValue =
                    def ? ValueCodec::fromJson(def->kind, param.value(), &error) : QVariant();
                if (!paramValue.isValid()) {
                    drop("parameter", param.key());
                    continue;
                }
                readParams.insert(paramId, paramValue);
            }
            // A detail whose parameters were all dropped is still recorded, with no parameters.
            read.setParamsValues(detailJson.toInt(), readParams);
        }
        // adopt may swap the read property for the catalogue's shared one. put replaces any
        // earlier setting of the same mode, so when a mode appears twice the later entry wins.
        collectReferences(put(adopt(mode, std::move(read))), helper);
    }
    // Ids and messages are merged into what the object already holds rather than replacing it.
    for (const QJsonValue& id : obj.value(JsonIds).toArray()) {
        if (isJsonInt(id)) {
            m_ids.insert(id.toInt());
        } else {
            drop("id", id.toVariant());
        }
    }
    for (const QJsonValue& entry : obj.value(JsonMessages).toArray()) {
        const QJsonObject message = entry.toObject();
        if (isJsonInt(message.value(JsonDetail)) && message.value(JsonText).isString()) {
            m_messages.insert(message.value(JsonDetail).toInt(), message.value(JsonText).toString());
        } else {
            drop("message", QJsonDocument(message).toJson(QJsonDocument::Compact));
        }
    }
    return complete;
}

namespace {

// A value in its compact JSON form: the same text for equal values, on one line.
QString fingerprintValue(const QVariant& value)
{
    const QByteArray json =
        QJsonDocument(QJsonArray{ValueCodec::toJson(value)}).toJson(QJsonDocument::Compact);
    // Wrapping the value in an array lets scalars be serialised; mid strips the brackets, so
    // "[12]" becomes "12".
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

QString fingerprintName(const QString& name, qint32 id)
{
    return name + QLatin1Char('(') + QString::number(id) + QLatin1Char(')');
}

} // namespace

QString ComponentMode::toFingerprint(const QString& indent, const QString& prefix, const QString& label,
                                     bool withDetails) const
{
    const QString trimmedLabel = label.trimmed();
    // A label that is blank after trimming gives no owner text.
    const QString owner = trimmedLabel.isEmpty() ? QString() : trimmedLabel + QStringLiteral(": ");
    const QString line = QLatin1Char('\n') + indent + owner;
    const QString detailLine = QLatin1Char('\n') + indent + prefix + QLatin1Char('\t') + owner;
    QString text;
    for (const Setting& setting : m_settings) {
        const ComponentModeProperty& property = *setting.property;
        // Mode and property are written by table name with the number in parentheses, so a mode 7
        // named X shows as X(7). An id missing from the table gets an empty name.
        text += line + QStringLiteral("MODE ") +
                fingerprintName(ModeEnum::s_ModeIdIdNames.value(setting.mode), setting.mode) +
                QLatin1Char('=') +
                fingerprintName(ModePropertyEnum::s_ModePropertyIdIdNames.value(property.getId()),
                                property.getId());
        if (property.getValue().isValid()) {
            text += QLatin1Char(' ') + fingerprintValue(property.getValue());
        }
        // Without details only the mode lines, the ids and the messages are written.
        if (!withDetails) {
            continue;
        }
        for (auto detail = property.getDetails().cbegin(); detail != property.getDetails().cend(); ++detail) {
            const auto& params = detail.value().values();
            for (auto param = params.cbegin(); param != params.cend(); ++param) {
                text +=
                    detailLine +
                    QStringLiteral("DETAIL %1.%2.%3=").arg(setting.mode).arg(detail.key()).arg(param.key()) +
                    fingerprintValue(param.value());
            }
        }
    }
    if (!m_ids.isEmpty()) {
        QList<qint32> ids = m_ids.values();
        std::sort(ids.begin(), ids.end());
        QStringList texts;
        for (qint32 id : qAsConst(ids)) {
            texts << QString::number(id);
        }
        text += line + QStringLiteral("IDS ") + texts.join(QLatin1Char(','));
    }
    for (auto it = m_messages.cbegin(); it != m_messages.cend(); ++it) {
        // Message texts go through the same compact JSON form as values, so quotes and line breaks
        // are escaped and each message stays on one line.
        text += line + QStringLiteral("MESSAGE %1=").arg(it.key()) + fingerprintValue(it.value());
    }
    return text;
}

bool operator==(const ComponentMode& a, const ComponentMode& b)
{
    // Settings are compared position by position. Both lists are ordered by mode with one entry
    // each, so equal sets line up.
    if (a.m_ids != b.m_ids || a.m_messages != b.m_messages || a.m_settings.size() != b.m_settings.size()) {
        return false;
    }
    for (int i = 0; i < a.m_settings.size(); ++i) {
        const ComponentMode::Setting& x = a.m_settings.at(i);
        const ComponentMode::Setting& y = b.m_settings.at(i);
        // The same pointer means the same property with no deep comparison. Different pointers are
        // compared by content, so a shared property and an owned copy with equal content count as
        // equal.
        if (x.mode != y.mode || (x.property != y.property && *x.property != *y.property)) {
            return false;
        }
    }
    return true;
}

void ComponentMode::writeTo(QDataStream& out) const
{
    // Value types are registered before any QVariant is streamed.
    ValueCodec::registerMetaTypes();
    out << qint32(m_settings.size());
    // Settings are written from the highest mode down, with details and parameters also in
    // reverse. readFrom depends on this order when it compares a record with its cache.
    for (auto it = m_settings.crbegin(); it != m_settings.crend(); ++it) {
        const ComponentModeProperty& property = *it->property;
        out << qint32(it->mode) << qint32(property.getId()) << property.getValue();
        const auto& details = property.getDetails();
        out << qint32(details.size());
        for (auto detail = details.cend(); detail != details.cbegin();) {
            --detail;
            const auto& params = detail.value().values();
            out << qint32(detail.key()) << qint32(params.size());
            for (auto param = params.cend(); param != params.cbegin();) {
                --param;
                // Resolved references are written as identifiers, so the record is the same
                // whether or not they were resolved.
                out << qint32(param.key()) << recordValue(param.key(), param.value());
            }
        }
    }
    QList<qint32> ids = m_ids.values();
    std::sort(ids.begin(), ids.end());
    out << qint32(ids.size());
    for (qint32 id : ids) {
        out << id;
    }
    out << qint32(m_messages.size());
    for (auto it = m_messages.cend(); it != m_messages.cbegin();) {
        --it;
        out << qint32(it.key()) << it.value();
    }
}

bool ComponentMode::readFrom(QDataStream& in, ComponentModeHelper* helper)
{
    ValueCodec::registerMetaTypes();
    // Records of one type tend to follow each other with the same settings, mostly the catalogue's
    // defaults. The last list of shared settings read on this thread is kept; a record that repeats it
    // shares it and its settings need no look-up and no checks.
    thread_local QVector<Setting> recent;
    // The cache only holds for records read under the modes field it was built with.
    thread_local const ModesField* recentModesField = nullptr;
    // The settings in record order; nothing is kept before the whole record has been read.
    QVarLengthArray<Setting, 16> settings;
    qint32 count = 0;
    // Any stream failure returns false at once. Settings, ids and messages stay local until the
    // end, so the object is left untouched.
    if (!StreamGuard::readCount(in, MinSettingSize, &count)) {
        return false;
    }
    // Records list the settings from the highest mode down.
    bool repeatsRecent = m_settings.isEmpty() && count == recent.size() && m_modesField == recentModesField;
    for (qint32 i = 0; i < count; ++i) {
        qint32 mode = 0;
        qint32 property = 0;
        QVariant value;
        qint32 detailCount = 0;
        in >> mode >> property;
        if (!StreamGuard::readVariant(in, &value) ||
            !StreamGuard::readCount(in, MinDetailSize, &detailCount)) {
            return false;
        }
        ComponentModeProperty read(property, std::move(value));
        for (qint32 d = 0; d < detailCount; ++d) {
            qint32 detail = 0;
            qint32 paramCount = 0;
            in >> detail;
            if (!StreamGuard::ok(in) || !StreamGuard::readCount(in, MinParamSize, &paramCount)) {
                return false;
            }
            ComponentModeParams params;
            for (qint32 p = 0; p < paramCount; ++p) {
                qint32 parameter = 0;
                QVariant paramValue;
                in >> parameter;
                if (!StreamGuard::readVariant(in, &paramValue)) {
                    return false;
                }
                params.insert(parameter, paramValue);
            }
            read.setParamsValues(detail, params);
        }
        if (repeatsRecent) {
            // Records are descending and the cache ascending, so record setting i is compared with
            // cached setting count-1-i; with count 3, record 0 checks recent[2].
            const Setting& expected = recent.at(count - 1 - i);
            if (expected.mode == mode && expected.property->isIdenticalTo(read)) {
                continue;
            }
            repeatsRecent = false;
            // On the first mismatch, the settings matched so far are taken from the cache in
            // record order, so the list is the same as the full path would have built.
            for (qint32 j = 0; j < i; ++j) {
                settings.append(recent.at(count - 1 - j));
            }
        }
        // Only this path looks settings up in the catalogue through adopt.
        settings.append(adopt(mode, std::move(read)));
    }
    QSet<qint32> ids;
    // Each id takes exactly 4 bytes.
    if (!StreamGuard::readCount(in, 4, &count)) {
        return false;
    }
    for (qint32 i = 0; i < count; ++i) {
        qint32 id = 0;
        in >> id;
        if (!StreamGuard::ok(in)) {
            return false;
        }
        ids.insert(id);
    }
    QMap<ModePropDetailId, QString> messages;
    if (!StreamGuard::readCount(in, MinMessageSize, &count)) {
        return false;
    }
    for (qint32 i = 0; i < count; ++i) {
        qint32 detail = 0;
        QString text;
        in >> detail >> text;
        if (!StreamGuard::ok(in)) {
            return false;
        }
        messages.insert(detail, text);
    }
    // The record is whole.
    if (repeatsRecent) {
        // Every setting matched, so the object shares the cached list directly. Those settings are
        // all catalogue-shared and hold no references, so there is nothing for the helper.
        m_settings = recent;
        m_ids.unite(ids);
        for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
            m_messages.insert(it.key(), it.value());
        }
        return true;
    }
    // Keep what the catalogue knows, one setting per mode (the last one read), in ascending order.
    const bool wasEmpty = m_settings.isEmpty();
    QVarLengthArray<int, 16> order(settings.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&settings](int a, int b) {
        // The index breaks ties, which makes the sort stable. Among repeats of a mode the last one
        // read ends up last.
        return settings[a].mode < settings[b].mode || (settings[a].mode == settings[b].mode && a < b);
    });
    m_settings.reserve(m_settings.size() + settings.size());
    const Catalogue& known = catalogue();
    bool complete = true;
    for (int i = 0; i < order.size(); ++i) {
        Setting& setting = settings[order[i]];
        // All but the last setting read for a mode are skipped.
        if (i + 1 < order.size() && settings[order[i + 1]].mode == setting.mode) {
            continue;
        }
        const ModePropertyId property = setting.property->getId();
        const ModeRecord* record = m_modesField ? m_modesField->getMode(setting.mode) : nullptr;
        const bool offered = m_modesField
                                 ? (record && record->containsProperty(property))
                                 : (known.names(IdNameTable::Table::ModeNames).names.contains(setting.mode) &&
                                    known.property(property) != nullptr);
        if (!offered) {
            qCWarning(lcCatalogue).noquote()
                << "Mode entry dropped: mode"
                << QStringLiteral("%1 property %2").arg(setting.mode).arg(property);
            complete = false;
            continue;
        }
        // put merges into any settings already held, and references are registered with the
        // helper.
        collectReferences(put(std::move(setting)), helper);
    }
    // A list the next records may repeat: read whole, checked, and shared with the catalogue.
    const auto isPlainShared = [](const Setting& setting) {
        return !setting.own && !hasReferences(*setting.property);
    };
    // Caches only a record read whole into an empty object, with nothing dropped and every setting
    // catalogue-shared and free of references.
    if (complete && wasEmpty && m_settings.size() == settings.size() &&
        std::all_of(m_settings.cbegin(), m_settings.cend(), isPlainShared)) {
        recent = m_settings;
        recentModesField = m_modesField;
    }
    m_ids.unite(ids);
    for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
        m_messages.insert(it.key(), it.value());
    }
    return complete;
}

QDataStream& operator<<(QDataStream& out, const ComponentMode& mode)
{
    mode.writeTo(out);
    return out;
}

QDataStream& operator>>(QDataStream& in, ComponentMode& mode)
{
    // Uses the process-wide helper and ignores readFrom's result, so only the stream status
    // reports a failed read.
    mode.readFrom(in, ComponentModeHelper::instance());
    return in;
}

} // namespace ComponentsData
