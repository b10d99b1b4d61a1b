#pragma once

#include "componentmodeproperty.h"
#include "componenttype.h"
#include "modeenum.h"
#include "modesfield.h"

#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QVector>

class QDataStream;

namespace ComponentsData {

class ComponentModeHelper;

// The chosen settings of a component: for each mode the chosen property with its value and details, a
// set of ids and messages keyed by detail. Changes are checked against the modes the type offers once the
// mode knows them (setDefaultMode); a mode read from a project keeps what the catalogue knows and logs
// what it drops.
class ComponentMode
{
public:
    using ModeId = ModeEnum::ModeId;
    using ModePropertyId = ModePropertyEnum::ModePropertyId;
    using ModePropDetailId = ModePropDetailEnum::ModePropDetailId;
    using ModeParameterId = ModeParameterEnum::ModeParameterId;
    // Detail values of a change, per mode: mode -> (detail -> value, stored as the detail's parameter 8).
    using DetailValues = QHash<ModeId, QHash<ModePropDetailId, QVariant>>;

    static constexpr ModeId NO_MODE = ModesField::NO_MODE;
    static constexpr ModePropertyId NO_PROPERTY = -1;
    // Modes that hold an output group, in the order selectSetting() tries them.
    static const ModeId OUTPUT_SETTINGS[3];

    ComponentMode() = default;
    ComponentMode(const ComponentMode& other);
    // A copy whose references to other components are collected by helper (when given).
    ComponentMode(const ComponentMode& other, ComponentModeHelper* helper);
    ComponentMode& operator=(const ComponentMode& other);

    // The catalogue modes this mode is checked against; null before setDefaultMode.
    const ModesField* getModesField() const { return m_modesField; }

    // Chooses the default property (with its default value and details) of every mode the type offers.
    // With keepSet, modes already set keep their setting. Remembers modesField for later checks.
    void setDefaultMode(const ModesField& modesField, bool keepSet);
    // Copies every setting of persistent into this mode.
    void setPersistentSettings(const ComponentMode& persistent);

    bool isEmpty() const { return m_settings.isEmpty(); }
    bool contains(ModeId mode) const { return find(mode) != nullptr; }
    // Modes set, ascending.
    QList<ModeId> getModes() const;

    // The chosen property of mode, null when the mode is not set.
    QSharedPointer<const ComponentModeProperty> getProperty(ModeId mode) const;
    ModePropertyId getPropertyId(ModeId mode) const;
    QVariant getPropertyValue(ModeId mode) const;
    QString getPropertyStringValue(ModeId mode) const;
    // def when the value is missing or not an integer.
    int getPropertyIntValue(ModeId mode, int def = -1) const;
    // Parameter 8 of a detail of the chosen property of mode.
    QVariant getDetailValue(ModeId mode, ModePropDetailId detail) const;

    // Chooses property for mode with value. Refused (false, logged) when the mode knows its type's modes
    // and the type does not offer that mode and property. Switching to another property starts from the
    // catalogue's details of the new property.
    bool setPropertyValue(ModeId mode, ModePropertyId property, const QVariant& value);
    bool setPropertyStringValue(ModeId mode, ModePropertyId property, const QString& value);
    bool setPropertyIntValue(ModeId mode, ModePropertyId property, int value);
    // Chooses property for mode and writes detail values (details[mode]) into it; the values of other
    // modes in details go to those modes' current properties. Refused, with nothing changed, when the mode,
    // the property or a detail is not offered by modesField. With resetDetails the property's details start
    // again from the catalogue's.
    bool setProperty(const ModesField& modesField, ModeId mode, ModePropertyId property,
                     const DetailValues& details, bool resetDetails);
    // Writes one parameter of a detail of the chosen property of mode; false when mode is not set.
    bool setDetailParam(ModeId mode, ModePropDetailId detail, ModeParameterId parameter,
                        const QVariant& value);
    void removeMode(ModeId mode);

    // The main setting of the type (the mode holding its operating mode or port use); NO_MODE when the
    // type has none or the mode does not know its type.
    ModeId getMainSetting() const;
    static ModeId getMainSetting(const ComponentType& type);
    // The first of the output-group modes (20, 21, 22) that is set; NO_MODE when none is.
    ModeId selectSetting() const;

    // Id set.
    void insertId(qint32 id) { m_ids.insert(id); }
    bool containsId(qint32 id) const { return m_ids.contains(id); }
    const QSet<qint32>& getIds() const { return m_ids; }

    // Messages keyed by detail.
    bool containsMessages() const { return !m_messages.isEmpty(); }
    void setMessage(ModePropDetailId detail, const QString& text);
    // Sets the message of every detail in messages (their values as text).
    void setMessages(const QHash<ModePropDetailId, QVariant>& messages);
    QString getMessage(ModePropDetailId detail) const { return m_messages.value(detail); }
    const QMap<ModePropDetailId, QString>& getAllMessages() const { return m_messages; }

    // JSON form: {"settings": [{"mode", "property", "value"?, "details"?: [{"detail", "params": {id: v}}]}],
    // "ids"?: [...], "messages"?: [{"detail", "text"}]}. Values are written in the form of their kind.
    QJsonObject toJson(const ComponentType& type) const;
    // Reads the JSON form into this mode: settings found in obj replace the same modes here. Entries the
    // catalogue does not know (or, once the type's modes are known, the type does not offer) are dropped
    // with a warning. References to other components are collected by helper. False when something
    // was dropped.
    bool fromJson(const QJsonObject& obj, ComponentModeHelper* helper = nullptr);

    // Text form for the fingerprint of a design, written inside the block of its component: every line
    // starts with a line feed, indent and the component's label (trimmed, followed by ": " when not empty).
    // For each mode set, ascending:
    //     "MODE " mode name "(" mode ")=" property name "(" property ")" [" " value]
    // and, withDetails, each parameter of each detail of the chosen property, ascending, one level deeper
    // (indent + prefix + "\t"):
    //     "DETAIL " mode "." detail "." parameter "=" value
    // then "IDS " and the id set, ascending, joined by ","; then for each message, ascending by detail:
    //     "MESSAGE " detail "=" text
    // Values and texts are written in their compact JSON form (texts quoted, maps and field records in
    // full), so settings that differ give different lines and no value breaks a line. An empty mode gives
    // an empty text.
    QString toFingerprint(const QString& indent, const QString& prefix, const QString& label,
                          bool withDetails) const;

    friend bool operator==(const ComponentMode& a, const ComponentMode& b);
    friend bool operator!=(const ComponentMode& a, const ComponentMode& b) { return !(a == b); }

    // Reads the binary form into this mode; validates every count and the stream status. On a damaged
    // record the mode is left as it was and the stream status becomes ReadCorruptData. Settings the
    // catalogue does not know are dropped with a warning. False when the record was damaged or something
    // was dropped.
    bool readFrom(QDataStream& in, ComponentModeHelper* helper = nullptr);
    void writeTo(QDataStream& out) const;

private:
    // The chosen property of one mode. Most components keep the catalogue's default settings, so a
    // property identical to one of them is not held here but shared with the catalogue (property only,
    // own null): it costs a pointer. A property of this mode alone is held in own as well and is changed in
    // place, so the references a ComponentModeHelper collected in it stay valid. A shared property is
    // copied into own before its first change (copy on write).
    struct Setting
    {
        ModeId mode = NO_MODE;
        QSharedPointer<const ComponentModeProperty> property;
        QSharedPointer<ComponentModeProperty> own;
    };

    const Setting* find(ModeId mode) const;
    Setting* find(ModeId mode);
    // Enters setting in its place, replacing the setting of the same mode.
    Setting& put(Setting setting);
    // The property of setting to change: its own, made from the shared one first when needed.
    static ComponentModeProperty& writable(Setting& setting);
    // A setting of mode with property: the catalogue's identical default when there is one.
    static Setting adopt(ModeId mode, ComponentModeProperty property);
    // The setting of property chosen for mode, with value or (when invalid) the catalogue's default value,
    // and the catalogue's details when record offers the property.
    static Setting makeSetting(ModeId mode, const ModeRecord* record, ModePropertyId property,
                               const QVariant& value);
    // other as a copy of its mode holds it: a property of its own is copied, a shared one stays shared.
    static Setting copyOf(const Setting& other);
    bool checkOffered(ModeId mode, ModePropertyId property) const;
    // Hands the parameters of setting that name other components to helper (setting gets a property of
    // its own first, as the helper writes the resolved references into it).
    static void collectReferences(Setting& setting, ComponentModeHelper* helper);
    void copyFrom(const ComponentMode& other, ComponentModeHelper* helper);

    const ModesField* m_modesField = nullptr;
    // One per mode set, ascending by mode. Copies of a mode whose settings are all shared share the list
    // until one of them changes it.
    QVector<Setting> m_settings;
    QSet<qint32> m_ids;
    QMap<ModePropDetailId, QString> m_messages;
};

// Binary form (in the component record): int32 count of modes, then from the highest mode id down: int32
// mode id, int32 property id, QVariant value, int32 count of details and, from the highest detail id
// down, int32 detail id, int32 count of parameters and, from the highest down, int32 parameter id and
// QVariant; then int32 count and the int32 entries of the id set (ascending); then int32 count and, from
// the highest detail id down, int32 detail id and QString message.
QDataStream& operator<<(QDataStream& out, const ComponentMode& mode);
QDataStream& operator>>(QDataStream& in, ComponentMode& mode);

} // namespace ComponentsData
