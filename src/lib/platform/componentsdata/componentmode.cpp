#include "componentmode.h"

#include "componentmodehelper.h"
#include "componentsdatabase.h"
#include "streamguard.h"
#include "valuecodec.h"

#include <QDataStream>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtDebug>

#include <algorithm>

namespace ComponentsData {

const ComponentMode::ModeId ComponentMode::OUTPUT_SETTINGS[3] = {20, 21, 22};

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
    return value.isDouble() && value.toDouble() == static_cast<double>(value.toInt());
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
    copyFrom(other, nullptr);
}

ComponentMode::ComponentMode(const ComponentMode& other, ComponentModeHelper* helper)
{
    copyFrom(other, helper);
}

ComponentMode& ComponentMode::operator=(const ComponentMode& other)
{
    if (this != &other) {
        copyFrom(other, nullptr);
    }
    return *this;
}

void ComponentMode::copyFrom(const ComponentMode& other, ComponentModeHelper* helper)
{
    m_modesField = other.m_modesField;
    m_ids = other.m_ids;
    m_messages = other.m_messages;
    m_settings.clear();
    for (auto it = other.m_settings.cbegin(); it != other.m_settings.cend(); ++it) {
        auto copy = QSharedPointer<ComponentModeProperty>::create(*it.value());
        m_settings.insert(it.key(), copy);
        collectReferences(copy, helper);
    }
}

void ComponentMode::collectReferences(const QSharedPointer<ComponentModeProperty>& property,
                                      ComponentModeHelper* helper) const
{
    if (!helper) {
        return;
    }
    for (auto detail = property->getDetails().cbegin(); detail != property->getDetails().cend(); ++detail) {
        for (auto param = detail.value().values().cbegin(); param != detail.value().values().cend();
             ++param) {
            const Catalogue::ValueDef* def = catalogue().parameter(param.key());
            if (def && def->kind == ValueCodec::Kind::ComponentRef &&
                param.value().type() == QVariant::String) {
                helper->append(property, detail.key(), param.key(), param.value().toString());
            }
        }
    }
}

QSharedPointer<ComponentModeProperty>
ComponentMode::makeProperty(const ModeRecord* record, ModePropertyId property, const QVariant& value) const
{
    auto made = QSharedPointer<ComponentModeProperty>::create(property, value);
    const ModePropertyField* field = record ? record->getProperty(property) : nullptr;
    if (field) {
        made->setDetails(field->getDetails());
        if (!value.isValid()) {
            made->setValue(field->getDefaultValue());
        }
    }
    return made;
}

bool ComponentMode::checkOffered(ModeId mode, ModePropertyId property) const
{
    if (!m_modesField) {
        return true;
    }
    const ModeRecord* record = m_modesField->getMode(mode);
    if (!record || !record->containsProperty(property)) {
        qWarning() << "Mode setting not offered:" << mode << property;
        return false;
    }
    return true;
}

void ComponentMode::setDefaultMode(const ModesField& modesField, bool keepSet)
{
    m_modesField = &modesField;
    for (const ModeRecord* record : modesField.getModes()) {
        if ((keepSet && m_settings.contains(record->getModeId())) ||
            record->getDefaultProperty() == ModeRecord::NO_PROPERTY) {
            continue;
        }
        m_settings.insert(record->getModeId(),
                          makeProperty(record, record->getDefaultProperty(), QVariant()));
    }
}

void ComponentMode::setPersistentSettings(const ComponentMode& persistent)
{
    for (auto it = persistent.m_settings.cbegin(); it != persistent.m_settings.cend(); ++it) {
        if (checkOffered(it.key(), it.value()->getId())) {
            m_settings.insert(it.key(), QSharedPointer<ComponentModeProperty>::create(*it.value()));
        }
    }
}

QSharedPointer<const ComponentModeProperty> ComponentMode::getProperty(ModeId mode) const
{
    return m_settings.value(mode);
}

ComponentMode::ModePropertyId ComponentMode::getPropertyId(ModeId mode) const
{
    const auto property = m_settings.value(mode);
    return property ? property->getId() : NO_PROPERTY;
}

QVariant ComponentMode::getPropertyValue(ModeId mode) const
{
    const auto property = m_settings.value(mode);
    return property ? property->getValue() : QVariant();
}

QString ComponentMode::getPropertyStringValue(ModeId mode) const
{
    return getPropertyValue(mode).toString();
}

int ComponentMode::getPropertyIntValue(ModeId mode, int def) const
{
    bool isNumber = false;
    const int value = getPropertyValue(mode).toInt(&isNumber);
    return isNumber ? value : def;
}

QVariant ComponentMode::getDetailValue(ModeId mode, ModePropDetailId detail) const
{
    const auto property = m_settings.value(mode);
    return property ? property->getParamValue(detail, ModeParameterEnum::VALUE) : QVariant();
}

bool ComponentMode::setPropertyValue(ModeId mode, ModePropertyId property, const QVariant& value)
{
    if (!checkOffered(mode, property)) {
        return false;
    }
    const auto current = m_settings.value(mode);
    if (current && current->getId() == property) {
        current->setValue(value);
        return true;
    }
    m_settings.insert(mode,
                      makeProperty(m_modesField ? m_modesField->getMode(mode) : nullptr, property, value));
    if (!value.isValid()) {
        // An explicit "no value" stays so even when the catalogue has a default.
        m_settings.value(mode)->setValue(value);
    }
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
        qWarning() << "Mode setting not offered:" << mode << property;
        return false;
    }
    // Every detail must be one the catalogue lists for the property it goes to.
    for (auto it = details.cbegin(); it != details.cend(); ++it) {
        const ModePropertyField* target = field;
        if (it.key() != mode) {
            const ModeRecord* other = modesField.getMode(it.key());
            target = other && m_settings.contains(it.key()) ? other->getProperty(getPropertyId(it.key()))
                                                            : nullptr;
        }
        for (auto detail = it.value().cbegin(); detail != it.value().cend(); ++detail) {
            if (!target || !target->containsDetail(detail.key())) {
                qWarning() << "Mode detail not offered:" << it.key() << detail.key();
                return false;
            }
        }
    }
    if (!m_modesField) {
        m_modesField = &modesField;
    }
    auto current = m_settings.value(mode);
    if (!current || current->getId() != property || resetDetails) {
        const QVariant value = current && current->getId() == property ? current->getValue() : QVariant();
        current = makeProperty(record, property, value);
        m_settings.insert(mode, current);
    }
    for (auto it = details.cbegin(); it != details.cend(); ++it) {
        const auto target = m_settings.value(it.key());
        for (auto detail = it.value().cbegin(); detail != it.value().cend(); ++detail) {
            target->setParamValue(detail.key(), ModeParameterEnum::VALUE, detail.value());
        }
    }
    return true;
}

bool ComponentMode::setDetailParam(ModeId mode, ModePropDetailId detail, ModeParameterId parameter,
                                   const QVariant& value)
{
    const auto property = m_settings.value(mode);
    if (!property) {
        return false;
    }
    property->setParamValue(detail, parameter, value);
    return true;
}

ComponentMode::ModeId ComponentMode::getMainSetting() const
{
    return m_modesField ? m_modesField->getMainSetting() : NO_MODE;
}

ComponentMode::ModeId ComponentMode::getMainSetting(const ComponentType& type)
{
    return ComponentsDatabase::getModesField(type).getMainSetting();
}

ComponentMode::ModeId ComponentMode::selectSetting() const
{
    for (ModeId mode : OUTPUT_SETTINGS) {
        if (m_settings.contains(mode)) {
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
        m_messages.insert(it.key(), it.value().toString());
    }
}

QJsonObject ComponentMode::toJson(const ComponentType& type) const
{
    QJsonArray settings;
    for (auto it = m_settings.cbegin(); it != m_settings.cend(); ++it) {
        QJsonObject setting{{JsonMode, it.key()}, {JsonProperty, it.value()->getId()}};
        if (it.value()->getValue().isValid()) {
            const QJsonValue value = ValueCodec::toJson(it.value()->getValue());
            if (value.isUndefined()) {
                qWarning().noquote() << "Mode value without JSON form left out:" << type.toString(true)
                                     << it.key();
            } else {
                setting.insert(JsonValue, value);
            }
        }
        QJsonArray details;
        for (auto detail = it.value()->getDetails().cbegin(); detail != it.value()->getDetails().cend();
             ++detail) {
            QJsonObject params;
            for (auto param = detail.value().values().cbegin(); param != detail.value().values().cend();
                 ++param) {
                params.insert(QString::number(param.key()), ValueCodec::toJson(param.value()));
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
    const auto drop = [&complete](const char* what, const QVariant& id) {
        qWarning().noquote() << "Mode entry dropped:" << what << id.toString();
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
            value = ValueCodec::fromJson(propertyKind(property), setting.value(JsonValue), &error);
            if (!value.isValid()) {
                drop("value of mode", QStringLiteral("%1 (%2)").arg(mode).arg(error));
                continue;
            }
        }
        auto read = QSharedPointer<ComponentModeProperty>::create(property, value);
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
            read->setParamsValues(detailJson.toInt(), readParams);
        }
        m_settings.insert(mode, read);
        collectReferences(read, helper);
    }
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
    const QString owner = trimmedLabel.isEmpty() ? QString() : trimmedLabel + QStringLiteral(": ");
    const QString line = QLatin1Char('\n') + indent + owner;
    const QString detailLine = QLatin1Char('\n') + indent + prefix + QLatin1Char('\t') + owner;
    QString text;
    for (auto it = m_settings.cbegin(); it != m_settings.cend(); ++it) {
        const ComponentModeProperty& property = *it.value();
        text += line + QStringLiteral("MODE ") +
                fingerprintName(ModeEnum::s_ModeIdIdNames.value(it.key()), it.key()) + QLatin1Char('=') +
                fingerprintName(ModePropertyEnum::s_ModePropertyIdIdNames.value(property.getId()),
                                property.getId());
        if (property.getValue().isValid()) {
            text += QLatin1Char(' ') + fingerprintValue(property.getValue());
        }
        if (!withDetails) {
            continue;
        }
        for (auto detail = property.getDetails().cbegin(); detail != property.getDetails().cend(); ++detail) {
            const auto& params = detail.value().values();
            for (auto param = params.cbegin(); param != params.cend(); ++param) {
                text += detailLine +
                        QStringLiteral("DETAIL %1.%2.%3=").arg(it.key()).arg(detail.key()).arg(param.key()) +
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
        text += line + QStringLiteral("MESSAGE %1=").arg(it.key()) + fingerprintValue(it.value());
    }
    return text;
}

bool operator==(const ComponentMode& a, const ComponentMode& b)
{
    if (a.m_ids != b.m_ids || a.m_messages != b.m_messages || a.m_settings.size() != b.m_settings.size()) {
        return false;
    }
    for (auto it = a.m_settings.cbegin(); it != a.m_settings.cend(); ++it) {
        const auto other = b.m_settings.value(it.key());
        if (!other || *other != *it.value()) {
            return false;
        }
    }
    return true;
}

void ComponentMode::writeTo(QDataStream& out) const
{
    ValueCodec::registerMetaTypes();
    out << qint32(m_settings.size());
    for (auto it = m_settings.cend(); it != m_settings.cbegin();) {
        --it;
        out << qint32(it.key()) << qint32(it.value()->getId()) << it.value()->getValue();
        const auto& details = it.value()->getDetails();
        out << qint32(details.size());
        for (auto detail = details.cend(); detail != details.cbegin();) {
            --detail;
            const auto& params = detail.value().values();
            out << qint32(detail.key()) << qint32(params.size());
            for (auto param = params.cend(); param != params.cbegin();) {
                --param;
                out << qint32(param.key()) << param.value();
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
    QMap<ModeId, QSharedPointer<ComponentModeProperty>> settings;
    qint32 count = 0;
    if (!StreamGuard::readCount(in, MinSettingSize, &count)) {
        return false;
    }
    for (qint32 i = 0; i < count; ++i) {
        qint32 mode = 0;
        qint32 property = 0;
        QVariant value;
        qint32 detailCount = 0;
        in >> mode >> property >> value;
        if (!StreamGuard::ok(in) || !StreamGuard::readCount(in, MinDetailSize, &detailCount)) {
            return false;
        }
        auto read = QSharedPointer<ComponentModeProperty>::create(property, value);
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
                in >> parameter >> paramValue;
                if (!StreamGuard::ok(in)) {
                    return false;
                }
                params.insert(parameter, paramValue);
            }
            read->setParamsValues(detail, params);
        }
        settings.insert(mode, read);
    }
    QSet<qint32> ids;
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
    // The record is whole: keep what the catalogue knows.
    const Catalogue& known = catalogue();
    bool complete = true;
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        const ModePropertyId property = it.value()->getId();
        const bool offered = m_modesField
                                 ? (m_modesField->getMode(it.key()) &&
                                    m_modesField->getMode(it.key())->containsProperty(property))
                                 : (known.names(IdNameTable::Table::ModeNames).names.contains(it.key()) &&
                                    known.property(property) != nullptr);
        if (!offered) {
            qWarning().noquote() << "Mode entry dropped: mode"
                                 << QStringLiteral("%1 property %2").arg(it.key()).arg(property);
            complete = false;
            continue;
        }
        m_settings.insert(it.key(), it.value());
        collectReferences(it.value(), helper);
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
    mode.readFrom(in, ComponentModeHelper::instance());
    return in;
}

} // namespace ComponentsData
