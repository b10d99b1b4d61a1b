#include "catalogueloader.h"

#include "accessoriesfield.h"
#include "componentmode.h"
#include "jsonentryreader.h"
#include "virtualbranchesfield.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

// Resources of this library are compiled into a static library, so they are registered explicitly.
static void initCatalogueResources()
{
    Q_INIT_RESOURCE(components_catalogue);
}

namespace ComponentsData {

const char* const CatalogueLoader::MANIFEST_FILE = "catalogue.json";
const char* const CatalogueLoader::MANIFEST_FORMAT = "components-catalogue";

namespace {

using Part = ComponentType::Part;
using Symbol = ComponentType::Symbol;

// Sections of the data files, in the order they are read (later sections refer to earlier ones).
const char* const Sections[] = {"parts",       "families",   "componentGroups", "locations",  "enums",
                                "fields",      "parameters", "details",         "properties", "modes",
                                "modeRecords", "types",      "symbolGroups"};

struct EnumTable
{
    const char* name;
    IdNameTable::Table table;
};

const EnumTable EnumTables[] = {
    {"nodeBuildingMethod", IdNameTable::Table::NodeBuildingMethodNames},
    {"cabinetAlign", IdNameTable::Table::CabinetAlignNames},
    {"scheduleDays", IdNameTable::Table::ScheduleDaysNames},
};

struct PortKindName
{
    ComponentType::PortKind kind;
    const char* name;
};

const PortKindName PortKindNames[] = {
    {ComponentType::PortKind::None, "none"},
    {ComponentType::PortKind::Input, "input"},
    {ComponentType::PortKind::Output, "output"},
    {ComponentType::PortKind::Universal, "universal"},
    {ComponentType::PortKind::AddressableLine, "addressableLine"},
    {ComponentType::PortKind::ConventionalLine, "conventionalLine"},
};

QString typeText(const ComponentType& type)
{
    return QStringLiteral("(%1, %2)").arg(type.getPart()).arg(type.getSymbol());
}

// One entry of a section, with the place it comes from.
struct Entry
{
    QString file;
    QString section;
    int index = 0;
    QJsonObject obj;

    QString where(const QString& label) const
    {
        QString text = QStringLiteral("%1: %2[%3]").arg(file, section).arg(index);
        if (!label.isEmpty()) {
            text += QStringLiteral(" (%1)").arg(label);
        }
        return text;
    }
};

// A reference to a type, checked once every type is known.
struct TypeRef
{
    QString where;
    ComponentType type;
    QString what;
};

} // namespace

// One load of a catalogue directory.
class CatalogueBuilder
{
public:
    CatalogueBuilder(const QString& directory, QString* error)
        : m_dir(directory)
        , m_error(error)
        , m_catalogue(std::make_unique<Catalogue>())
    {
    }

    std::unique_ptr<Catalogue> run();

private:
    bool ok() const { return m_error->isEmpty(); }
    void fail(const QString& message)
    {
        if (ok()) {
            *m_error = message;
        }
    }

    bool readManifest(QStringList* files);
    bool readFile(const QString& file);

    // Runs read on every entry of a section, stopping at the first fault.
    template <typename Read>
    void forEach(const QString& section, Read read);
    static QString labelOf(const QString& section, const QJsonObject& obj);

    IdNameTable::Data& names(IdNameTable::Table table)
    {
        return m_catalogue->m_names[static_cast<size_t>(table)];
    }
    void insertName(JsonEntryReader& reader, IdNameTable::Table table, int id, const QString& name,
                    const QString& what);

    void readParts(JsonEntryReader& reader);
    void readFamilies(JsonEntryReader& reader);
    void readComponentGroups(JsonEntryReader& reader);
    void readLocations(JsonEntryReader& reader);
    void readEnums(JsonEntryReader& reader);
    void readValueDef(JsonEntryReader& reader, const char* idKey, QHash<qint32, Catalogue::ValueDef>* defs,
                      IdNameTable::Table table);
    void readDetails(JsonEntryReader& reader);
    void readProperties(JsonEntryReader& reader);
    void readModes(JsonEntryReader& reader);
    void readModeRecord(JsonEntryReader& reader);
    void readType(JsonEntryReader& reader, const Entry& entry);
    void readSymbolGroup(JsonEntryReader& reader);

    // A value of def given in json; a quantity text when def has a unit.
    QVariant readValue(JsonEntryReader& reader, const Catalogue::ValueDef& def, const QJsonValue& json,
                       const QString& what);
    ComponentModeParams readParams(JsonEntryReader& reader, const QJsonObject& obj, const QString& what);
    ModePropertyField readModeProperty(const QJsonObject& obj, const QString& where);
    ComponentConfiguration::Definition readVariant(const QJsonObject& obj, const QString& where,
                                                   const ComponentType& owner);
    ComponentPosition readPosition(JsonEntryReader& reader, const QJsonObject& obj);
    QVector<QVector<Symbol>> readPossibleContents(JsonEntryReader& reader, const QJsonArray& array);
    QSharedPointer<const ComponentMode> readPersistentMode(JsonEntryReader& reader, const QJsonObject& obj);
    void checkValueRefs(const QString& where, const QVariant& value, ValueCodec::Kind kind);

    void checkReferences();
    void checkVariant(const QString& where, const ComponentConfiguration::Definition& variant);
    void buildIndexes();

    QString m_dir;
    QString* m_error;
    std::unique_ptr<Catalogue> m_catalogue;
    QHash<QString, QVector<Entry>> m_sections;

    struct PendingType
    {
        ComponentRecord::Definition def;
        QString where;
    };
    QVector<PendingType> m_types;
    QHash<ComponentType, QString> m_typeWhere;
    QHash<Symbol, QString> m_symbolNames;
    QHash<QString, Symbol> m_symbolByName;
    QVector<TypeRef> m_typeRefs;
    QVector<QPair<QString, QVector<Symbol>>> m_symbolRefs;
    QHash<Part, QVector<Symbol>> m_symbolGroups;
};

std::unique_ptr<Catalogue> CatalogueBuilder::run()
{
    QStringList files;
    if (!readManifest(&files)) {
        return nullptr;
    }
    for (const QString& file : files) {
        if (!readFile(file)) {
            return nullptr;
        }
    }
    forEach(QStringLiteral("parts"), [this](JsonEntryReader& r, const Entry&) { readParts(r); });
    forEach(QStringLiteral("families"), [this](JsonEntryReader& r, const Entry&) { readFamilies(r); });
    forEach(QStringLiteral("componentGroups"),
            [this](JsonEntryReader& r, const Entry&) { readComponentGroups(r); });
    forEach(QStringLiteral("locations"), [this](JsonEntryReader& r, const Entry&) { readLocations(r); });
    forEach(QStringLiteral("enums"), [this](JsonEntryReader& r, const Entry&) { readEnums(r); });
    forEach(QStringLiteral("fields"), [this](JsonEntryReader& r, const Entry&) {
        readValueDef(r, "field", &m_catalogue->m_fields, IdNameTable::Table::Count);
    });
    forEach(QStringLiteral("parameters"), [this](JsonEntryReader& r, const Entry&) {
        readValueDef(r, "parameter", &m_catalogue->m_parameters, IdNameTable::Table::ParameterNames);
    });
    forEach(QStringLiteral("details"), [this](JsonEntryReader& r, const Entry&) { readDetails(r); });
    forEach(QStringLiteral("properties"), [this](JsonEntryReader& r, const Entry&) { readProperties(r); });
    forEach(QStringLiteral("modes"), [this](JsonEntryReader& r, const Entry&) { readModes(r); });
    forEach(QStringLiteral("modeRecords"), [this](JsonEntryReader& r, const Entry&) { readModeRecord(r); });
    forEach(QStringLiteral("types"), [this](JsonEntryReader& r, const Entry& e) { readType(r, e); });
    forEach(QStringLiteral("symbolGroups"), [this](JsonEntryReader& r, const Entry&) { readSymbolGroup(r); });
    if (ok()) {
        checkReferences();
    }
    if (ok()) {
        buildIndexes();
    }
    return ok() ? std::move(m_catalogue) : nullptr;
}

bool CatalogueBuilder::readManifest(QStringList* files)
{
    const QString manifest = QLatin1String(CatalogueLoader::MANIFEST_FILE);
    QFile file(QDir(m_dir).filePath(manifest));
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("%1: cannot open %2").arg(manifest, file.fileName()));
        return false;
    }
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject()) {
        fail(QStringLiteral("%1: not a JSON object (%2 at offset %3)")
                 .arg(manifest, parseError.errorString())
                 .arg(parseError.offset));
        return false;
    }
    JsonEntryReader reader(doc.object(), manifest, m_error);
    if (reader.text(QStringLiteral("format")) != QLatin1String(CatalogueLoader::MANIFEST_FORMAT) &&
        reader.ok()) {
        reader.fail(
            QStringLiteral("\"format\" must be \"%1\"").arg(QLatin1String(CatalogueLoader::MANIFEST_FORMAT)));
    }
    if (reader.integer(QStringLiteral("version")) != CatalogueLoader::MANIFEST_VERSION && reader.ok()) {
        reader.fail(QStringLiteral("unsupported version"));
    }
    *files = reader.texts(QStringLiteral("files"), true);
    reader.finish();
    for (const QString& name : *files) {
        // Data files sit in the catalogue directory itself.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
            name.startsWith(QLatin1Char('.'))) {
            reader.fail(QStringLiteral("file name \"%1\" is not a plain file name").arg(name));
        }
    }
    return ok();
}

bool CatalogueBuilder::readFile(const QString& name)
{
    QFile file(QDir(m_dir).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("%1: cannot open the file").arg(name));
        return false;
    }
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        fail(QStringLiteral("%1: JSON error at offset %2: %3")
                 .arg(name)
                 .arg(parseError.offset)
                 .arg(doc.isNull() ? parseError.errorString() : QStringLiteral("not an object")));
        return false;
    }
    const QJsonObject root = doc.object();
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        const bool known = std::any_of(std::begin(Sections), std::end(Sections), [&](const char* section) {
            return it.key() == QLatin1String(section);
        });
        if (!known) {
            fail(QStringLiteral("%1: unknown section \"%2\"").arg(name, it.key()));
            return false;
        }
        if (!it.value().isArray()) {
            fail(QStringLiteral("%1: section \"%2\" must be an array").arg(name, it.key()));
            return false;
        }
        const QJsonArray entries = it.value().toArray();
        for (int i = 0; i < entries.size(); ++i) {
            const Entry entry{name, it.key(), i, entries.at(i).toObject()};
            if (!entries.at(i).isObject()) {
                fail(entry.where(QString()) + QStringLiteral(": an entry must be an object"));
                return false;
            }
            m_sections[it.key()].append(entry);
        }
    }
    return true;
}

QString CatalogueBuilder::labelOf(const QString& section, const QJsonObject& obj)
{
    if (section == QLatin1String("types")) {
        return QStringLiteral("%1, %2").arg(obj.value(QLatin1String("part")).toVariant().toString(),
                                            obj.value(QLatin1String("symbol")).toVariant().toString());
    }
    for (const char* key : {"key", "name", "enum", "part", "group"}) {
        const QJsonValue value = obj.value(QLatin1String(key));
        if (value.isString() || value.isDouble()) {
            return value.toVariant().toString();
        }
    }
    return {};
}

template <typename Read>
void CatalogueBuilder::forEach(const QString& section, Read read)
{
    for (const Entry& entry : m_sections.value(section)) {
        if (!ok()) {
            return;
        }
        JsonEntryReader reader(entry.obj, entry.where(labelOf(section, entry.obj)), m_error);
        read(reader, entry);
        reader.finish();
    }
}

void CatalogueBuilder::insertName(JsonEntryReader& reader, IdNameTable::Table table, int id,
                                  const QString& name, const QString& what)
{
    if (!reader.ok()) {
        return;
    }
    IdNameTable::Data& data = names(table);
    if (data.names.contains(id)) {
        reader.fail(QStringLiteral("duplicate %1 %2").arg(what).arg(id));
    } else if (data.ids.contains(name)) {
        reader.fail(QStringLiteral("%1 name \"%2\" is already used by %1 %3")
                        .arg(what, name)
                        .arg(data.ids.value(name)));
    } else {
        data.insert(id, name);
    }
}

void CatalogueBuilder::readParts(JsonEntryReader& reader)
{
    Catalogue::PartInfo info;
    info.part = reader.integer(QStringLiteral("part"));
    info.name = reader.text(QStringLiteral("name"));
    info.description = reader.text(QStringLiteral("description"));
    info.prefix = reader.text(QStringLiteral("prefix"), QString());
    info.requiredTypeKeys = reader.texts(QStringLiteral("requiredTypeKeys"));
    static const QRegularExpression PrefixForm(QStringLiteral("^[A-Z]{1,4}$"));
    if (!info.prefix.isEmpty() && !PrefixForm.match(info.prefix).hasMatch()) {
        reader.fail(QStringLiteral("\"prefix\" must be 1 to 4 capital letters"));
    }
    insertName(reader, IdNameTable::Table::PartNames, info.part, info.name, QStringLiteral("part"));
    if (reader.ok()) {
        names(IdNameTable::Table::PartDescriptions).names.insert(info.part, info.description);
        m_catalogue->m_parts.insert(info.part, info);
    }
}

void CatalogueBuilder::readFamilies(JsonEntryReader& reader)
{
    Catalogue::FamilyInfo info;
    info.family = reader.integer(QStringLiteral("family"));
    info.name = reader.text(QStringLiteral("name"));
    info.protocols = reader.integers(QStringLiteral("protocols"));
    if (reader.ok() && m_catalogue->m_families.contains(info.family)) {
        reader.fail(QStringLiteral("duplicate family %1").arg(info.family));
    }
    if (reader.ok()) {
        m_catalogue->m_families.insert(info.family, info);
    }
}

void CatalogueBuilder::readComponentGroups(JsonEntryReader& reader)
{
    const QString group = reader.text(QStringLiteral("group"));
    const QString name = reader.text(QStringLiteral("name"));
    if (reader.ok() && m_catalogue->m_groupNames.contains(group)) {
        reader.fail(QStringLiteral("duplicate component group \"%1\"").arg(group));
    }
    if (reader.ok()) {
        m_catalogue->m_groupNames.insert(group, name);
    }
}

void CatalogueBuilder::readLocations(JsonEntryReader& reader)
{
    const int location = reader.integer(QStringLiteral("location"));
    const QString description = reader.text(QStringLiteral("description"));
    insertName(reader, IdNameTable::Table::LocationDescriptions, location, description,
               QStringLiteral("location"));
}

void CatalogueBuilder::readEnums(JsonEntryReader& reader)
{
    const QString name = reader.text(QStringLiteral("enum"));
    const QJsonArray values = reader.array(QStringLiteral("values"), true);
    const auto table = std::find_if(std::begin(EnumTables), std::end(EnumTables),
                                    [&](const EnumTable& t) { return name == QLatin1String(t.name); });
    if (reader.ok() && table == std::end(EnumTables)) {
        reader.fail(QStringLiteral("unknown enum \"%1\"").arg(name));
        return;
    }
    for (int i = 0; i < values.size() && reader.ok(); ++i) {
        JsonEntryReader value(values.at(i).toObject(), reader.where() + QStringLiteral(" values[%1]").arg(i),
                              m_error);
        const int id = value.integer(QStringLiteral("id"));
        const QString valueName = value.text(QStringLiteral("name"));
        value.finish();
        insertName(value, table->table, id, valueName, QStringLiteral("value"));
    }
}

void CatalogueBuilder::readValueDef(JsonEntryReader& reader, const char* idKey,
                                    QHash<qint32, Catalogue::ValueDef>* defs, IdNameTable::Table table)
{
    Catalogue::ValueDef def;
    def.id = reader.integer(QLatin1String(idKey));
    def.key = reader.text(QStringLiteral("key"));
    const QString kind = reader.text(QStringLiteral("kind"));
    def.unit = reader.text(QStringLiteral("unit"), QString());
    reader.text(QStringLiteral("description"), QString());
    bool known = false;
    def.kind = ValueCodec::kindFromName(kind, &known);
    if (reader.ok() && !known) {
        reader.fail(QStringLiteral("unknown kind \"%1\"").arg(kind));
    }
    const bool numeric = def.kind == ValueCodec::Kind::Int || def.kind == ValueCodec::Kind::Float ||
                         def.kind == ValueCodec::Kind::Scalar;
    if (reader.ok() && !def.unit.isEmpty() && !numeric) {
        reader.fail(QStringLiteral("a unit needs a numeric kind"));
    }
    for (const Catalogue::ValueDef& other : qAsConst(*defs)) {
        if (reader.ok() && (other.id == def.id || other.key == def.key)) {
            reader.fail(
                QStringLiteral("duplicate %1 %2 \"%3\"").arg(QLatin1String(idKey)).arg(def.id).arg(def.key));
        }
    }
    if (reader.ok()) {
        defs->insert(def.id, def);
        if (table != IdNameTable::Table::Count) {
            names(table).insert(def.id, def.key);
        }
    }
}

void CatalogueBuilder::readDetails(JsonEntryReader& reader)
{
    const int detail = reader.integer(QStringLiteral("detail"));
    const QString name = reader.text(QStringLiteral("name"));
    insertName(reader, IdNameTable::Table::DetailNames, detail, name, QStringLiteral("detail"));
}

void CatalogueBuilder::readProperties(JsonEntryReader& reader)
{
    Catalogue::PropertyDef def;
    def.id = reader.integer(QStringLiteral("property"));
    def.name = reader.text(QStringLiteral("name"));
    def.documentationId = reader.integer(QStringLiteral("doc"), 0);
    const QString kind = reader.text(QStringLiteral("kind"), QStringLiteral("scalar"));
    bool known = false;
    def.kind = ValueCodec::kindFromName(kind, &known);
    if (reader.ok() &&
        (!known || def.kind == ValueCodec::Kind::ModesField || def.kind == ValueCodec::Kind::Variants)) {
        reader.fail(QStringLiteral("unknown kind \"%1\"").arg(kind));
    }
    insertName(reader, IdNameTable::Table::PropertyNames, def.id, def.name, QStringLiteral("property"));
    if (reader.ok()) {
        m_catalogue->m_properties.insert(def.id, def);
    }
}

void CatalogueBuilder::readModes(JsonEntryReader& reader)
{
    const int mode = reader.integer(QStringLiteral("mode"));
    const QString name = reader.text(QStringLiteral("name"));
    insertName(reader, IdNameTable::Table::ModeNames, mode, name, QStringLiteral("mode"));
}

QVariant CatalogueBuilder::readValue(JsonEntryReader& reader, const Catalogue::ValueDef& def,
                                     const QJsonValue& json, const QString& what)
{
    QJsonValue plain = json;
    // Numbers of a value with a unit are written with it ("4.5 mA"); a scalar may also hold a plain text.
    const bool quantityText = json.isString() && JsonEntryReader::looksLikeQuantity(json.toString());
    if (!def.unit.isEmpty() && (quantityText || (json.isString() && def.kind != ValueCodec::Kind::Scalar))) {
        double number = 0;
        if (!JsonEntryReader::parseQuantity(json.toString(), def.unit, &number)) {
            reader.fail(
                QStringLiteral("%1 must be a quantity in %2, such as \"1.5 %2\"").arg(what, def.unit));
            return {};
        }
        plain = number;
    } else if (!def.unit.isEmpty() && !json.isString() && def.kind != ValueCodec::Kind::Scalar) {
        reader.fail(QStringLiteral("%1 must be a quantity in %2, such as \"1.5 %2\"").arg(what, def.unit));
        return {};
    }
    QString error;
    const QVariant value = ValueCodec::fromJson(def.kind, plain, &error);
    if (!value.isValid()) {
        reader.fail(QStringLiteral("%1: %2").arg(what, error));
    }
    return value;
}

ComponentModeParams CatalogueBuilder::readParams(JsonEntryReader& reader, const QJsonObject& obj,
                                                 const QString& what)
{
    ComponentModeParams params;
    for (auto it = obj.constBegin(); it != obj.constEnd() && reader.ok(); ++it) {
        const int id = names(IdNameTable::Table::ParameterNames).ids.value(it.key(), -1);
        const Catalogue::ValueDef* def = m_catalogue->parameter(id);
        if (!def) {
            reader.fail(QStringLiteral("%1 names unknown parameter \"%2\"").arg(what, it.key()));
            return {};
        }
        const QVariant value =
            readValue(reader, *def, it.value(), QStringLiteral("parameter \"%1\"").arg(it.key()));
        checkValueRefs(reader.where(), value, def->kind);
        params.insert(def->id, value);
    }
    return params;
}

ModePropertyField CatalogueBuilder::readModeProperty(const QJsonObject& obj, const QString& where)
{
    JsonEntryReader reader(obj, where, m_error);
    const int id = reader.integer(QStringLiteral("property"));
    const QString statusName = reader.text(QStringLiteral("status"), QStringLiteral("unknown"));
    const QJsonValue valueJson = reader.value(QStringLiteral("value"));
    const QJsonObject paramsJson = reader.object(QStringLiteral("params"));
    const QJsonArray detailsJson = reader.array(QStringLiteral("details"));
    if (!reader.ok()) {
        return {};
    }
    const Catalogue::PropertyDef* def = m_catalogue->property(id);
    if (!def) {
        reader.fail(QStringLiteral("unknown property %1").arg(id));
        return {};
    }
    bool known = false;
    const StatusEnum::StatusId status = StatusEnum::fromName(statusName, &known);
    if (!known) {
        reader.fail(QStringLiteral("unknown status \"%1\"").arg(statusName));
    }
    QVariant value;
    if (!valueJson.isUndefined()) {
        Catalogue::ValueDef valueDef;
        valueDef.kind = def->kind;
        value = readValue(reader, valueDef, valueJson, QStringLiteral("\"value\""));
        checkValueRefs(reader.where(), value, def->kind);
    }
    const ComponentModeParams params = readParams(reader, paramsJson, QStringLiteral("\"params\""));
    QMap<ModePropDetailEnum::ModePropDetailId, ComponentModeParams> details;
    for (int i = 0; i < detailsJson.size() && reader.ok(); ++i) {
        JsonEntryReader detail(detailsJson.at(i).toObject(), where + QStringLiteral(" details[%1]").arg(i),
                               m_error);
        const int detailId = detail.integer(QStringLiteral("detail"));
        const QJsonObject detailParams = detail.object(QStringLiteral("params"));
        if (detail.ok() && !names(IdNameTable::Table::DetailNames).names.contains(detailId)) {
            detail.fail(QStringLiteral("unknown detail %1").arg(detailId));
        } else if (detail.ok() && details.contains(detailId)) {
            detail.fail(QStringLiteral("duplicate detail %1").arg(detailId));
        }
        details.insert(detailId, readParams(detail, detailParams, QStringLiteral("\"params\"")));
        detail.finish();
    }
    reader.finish();
    return ModePropertyField(id, status, value, params, details);
}

void CatalogueBuilder::readModeRecord(JsonEntryReader& reader)
{
    const QString key = reader.text(QStringLiteral("key"));
    const int mode = reader.integer(QStringLiteral("mode"));
    const int defaultProperty = reader.integer(QStringLiteral("default"), ModeRecord::NO_PROPERTY);
    const QJsonArray propertiesJson = reader.array(QStringLiteral("properties"), true);
    if (reader.ok() && m_catalogue->m_modeRecordIndex.contains(key)) {
        reader.fail(QStringLiteral("duplicate mode record \"%1\"").arg(key));
    }
    if (reader.ok() && !names(IdNameTable::Table::ModeNames).names.contains(mode)) {
        reader.fail(QStringLiteral("unknown mode %1").arg(mode));
    }
    QVector<ModePropertyField> properties;
    QSet<int> seen;
    for (int i = 0; i < propertiesJson.size() && reader.ok(); ++i) {
        const ModePropertyField property = readModeProperty(
            propertiesJson.at(i).toObject(), reader.where() + QStringLiteral(" properties[%1]").arg(i));
        if (reader.ok() && seen.contains(property.getId())) {
            reader.fail(QStringLiteral("duplicate property %1").arg(property.getId()));
        }
        seen.insert(property.getId());
        properties.append(property);
    }
    if (reader.ok() && defaultProperty != ModeRecord::NO_PROPERTY && !seen.contains(defaultProperty)) {
        reader.fail(QStringLiteral("default property %1 is not among its properties").arg(defaultProperty));
    }
    if (reader.ok()) {
        m_catalogue->m_modeRecords.push_back(
            std::make_unique<ModeRecord>(key, mode, properties, defaultProperty));
        m_catalogue->m_modeRecordIndex.insert(key, m_catalogue->m_modeRecords.back().get());
    }
}

ComponentPosition CatalogueBuilder::readPosition(JsonEntryReader& reader, const QJsonObject& obj)
{
    ComponentPosition position;
    for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
        bool isNumber = false;
        const int location = it.key().toInt(&isNumber);
        if (!isNumber || !names(IdNameTable::Table::LocationDescriptions).names.contains(location)) {
            reader.fail(QStringLiteral("unknown location \"%1\"").arg(it.key()));
            return {};
        }
        QString error;
        const QVariant value = ValueCodec::fromJson(ValueCodec::Kind::Scalar, it.value(), &error);
        if (!value.isValid()) {
            reader.fail(QStringLiteral("location %1: %2").arg(it.key(), error));
            return {};
        }
        position.insertParam(location, value);
    }
    return position;
}

QVector<QVector<Symbol>> CatalogueBuilder::readPossibleContents(JsonEntryReader& reader,
                                                                const QJsonArray& array)
{
    QVector<QVector<Symbol>> contents;
    for (const QJsonValue& entry : array) {
        QVector<Symbol> symbols;
        for (const QJsonValue& symbol : entry.toArray()) {
            if (!JsonEntryReader::isInt32(symbol)) {
                reader.fail(QStringLiteral("\"possibleContents\" must be arrays of symbols"));
                return {};
            }
            symbols.append(symbol.toInt());
        }
        if (!entry.isArray() || symbols.isEmpty()) {
            reader.fail(QStringLiteral("\"possibleContents\" must be non-empty arrays of symbols"));
            return {};
        }
        m_symbolRefs.append(qMakePair(reader.where(), symbols));
        contents.append(symbols);
    }
    return contents;
}

QSharedPointer<const ComponentMode> CatalogueBuilder::readPersistentMode(JsonEntryReader& reader,
                                                                         const QJsonObject& obj)
{
    auto mode = QSharedPointer<ComponentMode>::create();
    JsonEntryReader settings(obj, reader.where() + QStringLiteral(" mode"), m_error);
    const QJsonArray list = settings.array(QStringLiteral("settings"), true);
    settings.finish();
    for (int i = 0; i < list.size() && ok(); ++i) {
        JsonEntryReader setting(list.at(i).toObject(),
                                settings.where() + QStringLiteral(" settings[%1]").arg(i), m_error);
        const int modeId = setting.integer(QStringLiteral("mode"));
        const int propertyId = setting.integer(QStringLiteral("property"));
        const QJsonValue valueJson = setting.value(QStringLiteral("value"));
        const QJsonArray details = setting.array(QStringLiteral("details"));
        const Catalogue::PropertyDef* def = m_catalogue->property(propertyId);
        if (setting.ok() && !names(IdNameTable::Table::ModeNames).names.contains(modeId)) {
            setting.fail(QStringLiteral("unknown mode %1").arg(modeId));
        } else if (setting.ok() && !def) {
            setting.fail(QStringLiteral("unknown property %1").arg(propertyId));
        }
        QVariant value;
        if (setting.ok() && !valueJson.isUndefined()) {
            Catalogue::ValueDef valueDef;
            valueDef.kind = def->kind;
            value = readValue(setting, valueDef, valueJson, QStringLiteral("\"value\""));
        }
        if (setting.ok()) {
            mode->setPropertyValue(modeId, propertyId, value);
        }
        for (int d = 0; d < details.size() && setting.ok(); ++d) {
            JsonEntryReader detail(details.at(d).toObject(),
                                   setting.where() + QStringLiteral(" details[%1]").arg(d), m_error);
            const int detailId = detail.integer(QStringLiteral("detail"));
            const QJsonObject params = detail.object(QStringLiteral("params"), true);
            if (detail.ok() && !names(IdNameTable::Table::DetailNames).names.contains(detailId)) {
                detail.fail(QStringLiteral("unknown detail %1").arg(detailId));
            }
            const ComponentModeParams read = readParams(detail, params, QStringLiteral("\"params\""));
            for (auto it = read.values().cbegin(); it != read.values().cend() && detail.ok(); ++it) {
                mode->setDetailParam(modeId, detailId, it.key(), it.value());
            }
            detail.finish();
        }
        setting.finish();
    }
    return mode;
}

ComponentConfiguration::Definition CatalogueBuilder::readVariant(const QJsonObject& obj, const QString& where,
                                                                 const ComponentType& owner)
{
    ComponentConfiguration::Definition variant;
    variant.owner = owner;
    JsonEntryReader reader(obj, where, m_error);
    variant.id = reader.text(QStringLiteral("id"));
    variant.description = reader.text(QStringLiteral("description"), QString());
    variant.capacity = reader.integer(QStringLiteral("capacity"), 0);
    reader.boolean(QStringLiteral("default"), false);
    const QJsonArray accepts = reader.array(QStringLiteral("accepts"));
    const QJsonArray parallel = reader.array(QStringLiteral("parallel"));
    const QJsonArray persistent = reader.array(QStringLiteral("persistentModes"));
    variant.possibleContents = readPossibleContents(reader, reader.array(QStringLiteral("possibleContents")));
    if (reader.ok() && variant.id.isEmpty()) {
        reader.fail(QStringLiteral("\"id\" must not be empty"));
    }
    if (reader.ok() && variant.capacity < 0) {
        reader.fail(QStringLiteral("\"capacity\" must not be negative"));
    }
    for (int i = 0; i < accepts.size() && reader.ok(); ++i) {
        JsonEntryReader entity(accepts.at(i).toObject(), where + QStringLiteral(" accepts[%1]").arg(i),
                               m_error);
        const Part part = entity.integer(QStringLiteral("part"));
        const QVector<Symbol> symbols = entity.integers(QStringLiteral("symbols"));
        const int quantity = entity.integer(QStringLiteral("quantity"));
        const ComponentPosition position = readPosition(entity, entity.object(QStringLiteral("position")));
        if (entity.ok() && quantity < ComponentConfigurationEntity::USE_CAPACITY) {
            entity.fail(QStringLiteral("\"quantity\" must be -1 or more"));
        }
        for (Symbol symbol : symbols) {
            m_typeRefs.append({entity.where(), ComponentType(part, symbol), QStringLiteral("admits")});
        }
        entity.finish();
        variant.entities.append(ComponentConfigurationEntity(part, symbols, quantity, position));
    }
    for (int i = 0; i < parallel.size() && reader.ok(); ++i) {
        JsonEntryReader entry(parallel.at(i).toObject(), where + QStringLiteral(" parallel[%1]").arg(i),
                              m_error);
        const ComponentType type(entry.integer(QStringLiteral("part")),
                                 entry.integer(QStringLiteral("symbol")));
        const int quantity = entry.integer(QStringLiteral("quantity"));
        QHash<qint32, QVector<qint32>> conditions;
        if (entry.has(QStringLiteral("parentSymbols"))) {
            conditions.insert(ParallelComponent::PARENT_SYMBOL,
                              entry.integers(QStringLiteral("parentSymbols")));
        }
        if (entry.ok() && quantity < 1) {
            entry.fail(QStringLiteral("\"quantity\" must be 1 or more"));
        }
        m_typeRefs.append({entry.where(), type, QStringLiteral("creates")});
        entry.finish();
        variant.parallel.append(ParallelComponent(type, quantity, conditions));
    }
    for (int i = 0; i < persistent.size() && reader.ok(); ++i) {
        JsonEntryReader entry(persistent.at(i).toObject(),
                              where + QStringLiteral(" persistentModes[%1]").arg(i), m_error);
        QVector<ComponentPosition> positions;
        for (const QJsonValue& position : entry.array(QStringLiteral("positions"), true)) {
            positions.append(readPosition(entry, position.toObject()));
        }
        const QSharedPointer<const ComponentMode> mode =
            readPersistentMode(entry, entry.object(QStringLiteral("mode"), true));
        entry.finish();
        variant.persistentModes.append(ConfigurationVariantsPersistentMode(positions, mode));
    }
    reader.finish();
    if (ok()) {
        checkVariant(where, variant);
    }
    return variant;
}

void CatalogueBuilder::checkVariant(const QString& where, const ComponentConfiguration::Definition& variant)
{
    const ComponentConfiguration configuration(variant);
    for (int i = 0; i < variant.entities.size(); ++i) {
        for (int j = i + 1; j < variant.entities.size(); ++j) {
            if (variant.entities.at(i).overlaps(variant.entities.at(j))) {
                fail(QStringLiteral("%1: accepts[%2] and accepts[%3] admit the same types")
                         .arg(where)
                         .arg(i)
                         .arg(j));
                return;
            }
        }
    }
    QHash<int, int> created;
    for (const ParallelComponent& parallel : variant.parallel) {
        const QVector<ComponentConfigurationEntity> accepting =
            configuration.getConfigurationDetailsCopy(parallel.getComponentType());
        if (accepting.size() != 1) {
            fail(QStringLiteral("%1: creates %2, which the variant does not admit")
                     .arg(where, typeText(parallel.getComponentType())));
            return;
        }
        const int index = variant.entities.indexOf(accepting.first());
        created[index] += parallel.getQuantity();
        if (created.value(index) > configuration.allowedQuantity(accepting.first())) {
            fail(QStringLiteral("%1: creates more of %2 than the variant admits")
                     .arg(where, typeText(parallel.getComponentType())));
            return;
        }
    }
}

void CatalogueBuilder::checkValueRefs(const QString& where, const QVariant& value, ValueCodec::Kind kind)
{
    if (kind == ValueCodec::Kind::Accessories) {
        for (Symbol symbol : value.value<AccessoriesField>().getAccessories()) {
            m_typeRefs.append(
                {where, ComponentType(AccessoriesField::ACCESSORY_PART, symbol), QStringLiteral("offers")});
        }
    } else if (kind == ValueCodec::Kind::SymbolMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            m_typeRefs.append(
                {where, ComponentType(16, it.key().toInt()), QStringLiteral("limits systems of")});
        }
    } else if (kind == ValueCodec::Kind::TypeList) {
        const VirtualBranchesField branches = value.value<VirtualBranchesField>();
        for (const ComponentType& type : branches.getTypes()) {
            m_typeRefs.append({where, type, QStringLiteral("lists")});
        }
    }
}

void CatalogueBuilder::readType(JsonEntryReader& reader, const Entry& entry)
{
    PendingType pending;
    ComponentRecord::Definition& def = pending.def;
    pending.where = reader.where();
    def.type =
        ComponentType(reader.integer(QStringLiteral("part")), reader.integer(QStringLiteral("symbol")));
    def.listed = reader.boolean(QStringLiteral("listed"), true);
    if (!reader.ok()) {
        return;
    }
    const Catalogue::PartInfo* part = m_catalogue->part(def.type.getPart());
    if (!part) {
        reader.fail(QStringLiteral("unknown part %1").arg(def.type.getPart()));
        return;
    }
    if (m_typeWhere.contains(def.type)) {
        reader.fail(QStringLiteral("duplicate type %1, first defined in %2")
                        .arg(typeText(def.type), m_typeWhere.value(def.type)));
        return;
    }
    m_typeWhere.insert(def.type, entry.where(QString()));
    if (def.listed) {
        for (const QString& key : part->requiredTypeKeys) {
            if (!reader.has(key)) {
                reader.fail(QStringLiteral("missing \"%1\", which every type of part %2 gives")
                                .arg(key)
                                .arg(part->part));
                return;
            }
        }
    }
    def.text = reader.text(QStringLiteral("text"));
    def.name = reader.text(QStringLiteral("name"), QString());
    def.csv = reader.text(QStringLiteral("csv"));
    def.description = reader.text(QStringLiteral("description"), QString());
    def.group = reader.text(QStringLiteral("group"), QString());
    def.family = reader.integer(QStringLiteral("family"), 0);
    const QString portKind = reader.text(QStringLiteral("portKind"), QStringLiteral("none"));
    def.protocols = reader.integers(QStringLiteral("protocols"));
    def.cooperatesWithAll = !reader.has(QStringLiteral("cooperation"));
    def.cooperation = reader.integers(QStringLiteral("cooperation"));
    def.mainSetting = reader.integer(QStringLiteral("mainMode"), ModesField::NO_MODE);
    const QStringList modeKeys = reader.texts(QStringLiteral("modes"));
    const QJsonObject fields = reader.object(QStringLiteral("fields"));
    const QJsonArray variants = reader.array(QStringLiteral("variants"));
    def.possibleContents = readPossibleContents(reader, reader.array(QStringLiteral("possibleContents")));
    if (!reader.ok()) {
        return;
    }

    const auto kind = std::find_if(std::begin(PortKindNames), std::end(PortKindNames),
                                   [&](const PortKindName& k) { return portKind == QLatin1String(k.name); });
    if (kind == std::end(PortKindNames)) {
        reader.fail(QStringLiteral("unknown port kind \"%1\"").arg(portKind));
        return;
    }
    def.portKind = kind->kind;
    if (def.family != 0 && !m_catalogue->family(def.family)) {
        reader.fail(QStringLiteral("unknown family %1").arg(def.family));
        return;
    }
    for (ComponentFamily family : def.cooperation) {
        if (!m_catalogue->family(family)) {
            reader.fail(QStringLiteral("cooperation names unknown family %1").arg(family));
            return;
        }
    }
    for (qint32 protocol : def.protocols) {
        if (!m_catalogue->property(protocol)) {
            reader.fail(QStringLiteral("protocols name unknown property %1").arg(protocol));
            return;
        }
    }
    if (!def.group.isEmpty() && !m_catalogue->m_groupNames.contains(def.group)) {
        reader.fail(QStringLiteral("unknown component group \"%1\"").arg(def.group));
        return;
    }
    if (!def.name.isEmpty()) {
        const auto known = m_symbolNames.constFind(def.type.getSymbol());
        if (known != m_symbolNames.cend() && known.value() != def.name) {
            reader.fail(QStringLiteral("symbol %1 is already named \"%2\"")
                            .arg(def.type.getSymbol())
                            .arg(known.value()));
            return;
        }
        const auto owner = m_symbolByName.constFind(def.name);
        if (owner != m_symbolByName.cend() && owner.value() != def.type.getSymbol()) {
            reader.fail(QStringLiteral("symbol name \"%1\" is already used by symbol %2")
                            .arg(def.name)
                            .arg(owner.value()));
            return;
        }
        m_symbolNames.insert(def.type.getSymbol(), def.name);
        m_symbolByName.insert(def.name, def.type.getSymbol());
    }
    QSet<ModesField::ModeId> modeIds;
    for (const QString& key : modeKeys) {
        const ModeRecord* record = m_catalogue->modeRecord(key);
        if (!record) {
            reader.fail(QStringLiteral("unknown mode record \"%1\"").arg(key));
            return;
        }
        if (modeIds.contains(record->getModeId())) {
            reader.fail(QStringLiteral("mode %1 is offered twice").arg(record->getModeId()));
            return;
        }
        modeIds.insert(record->getModeId());
        def.modes.append(record);
    }
    if (def.mainSetting != ModesField::NO_MODE && !modeIds.contains(def.mainSetting)) {
        reader.fail(QStringLiteral("main mode %1 is not among its modes").arg(def.mainSetting));
        return;
    }
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        const Catalogue::ValueDef* field = nullptr;
        for (const Catalogue::ValueDef& candidate : qAsConst(m_catalogue->m_fields)) {
            if (candidate.key == it.key()) {
                field = &candidate;
            }
        }
        if (!field || field->kind == ValueCodec::Kind::ModesField ||
            field->kind == ValueCodec::Kind::Variants) {
            reader.fail(QStringLiteral("unknown field \"%1\"").arg(it.key()));
            return;
        }
        const QVariant value =
            readValue(reader, *field, it.value(), QStringLiteral("field \"%1\"").arg(it.key()));
        checkValueRefs(reader.where(), value, field->kind);
        if (field->kind == ValueCodec::Kind::ModeList) {
            for (qint32 mode : value.value<QVector<qint32>>()) {
                if (reader.ok() && !modeIds.contains(mode)) {
                    reader.fail(QStringLiteral("field \"%1\" names mode %2, which the type does not offer")
                                    .arg(it.key())
                                    .arg(mode));
                }
            }
        }
        def.fields.insert(field->id, value);
    }
    QSet<QString> variantIds;
    for (int i = 0; i < variants.size() && reader.ok(); ++i) {
        const QJsonObject variantJson = variants.at(i).toObject();
        const ComponentConfiguration::Definition variant =
            readVariant(variantJson, reader.where() + QStringLiteral(" variants[%1]").arg(i), def.type);
        if (!ok()) {
            return;
        }
        if (variantIds.contains(variant.id)) {
            reader.fail(QStringLiteral("duplicate variant \"%1\"").arg(variant.id));
            return;
        }
        variantIds.insert(variant.id);
        if (variantJson.value(QLatin1String("default")).toBool()) {
            if (!def.defaultVariant.isEmpty()) {
                reader.fail(QStringLiteral("more than one default variant"));
                return;
            }
            def.defaultVariant = variant.id;
        }
        def.variants.append(variant);
    }
    if (reader.ok()) {
        m_types.append(pending);
    }
}

void CatalogueBuilder::readSymbolGroup(JsonEntryReader& reader)
{
    const Part part = reader.integer(QStringLiteral("part"));
    const Part memberPart = reader.integer(QStringLiteral("memberPart"));
    reader.text(QStringLiteral("description"), QString());
    QVector<Symbol> symbols = reader.integers(QStringLiteral("symbols"), true);
    if (!reader.ok()) {
        return;
    }
    if (!m_catalogue->part(part)) {
        reader.fail(QStringLiteral("unknown part %1").arg(part));
        return;
    }
    if (m_symbolGroups.contains(part)) {
        reader.fail(QStringLiteral("duplicate symbol group %1").arg(part));
        return;
    }
    for (Symbol symbol : symbols) {
        m_typeRefs.append({reader.where(), ComponentType(memberPart, symbol), QStringLiteral("groups")});
    }
    std::sort(symbols.begin(), symbols.end());
    m_symbolGroups.insert(part, symbols);
}

void CatalogueBuilder::checkReferences()
{
    for (const TypeRef& ref : qAsConst(m_typeRefs)) {
        if (!m_typeWhere.contains(ref.type)) {
            fail(QStringLiteral("%1: %2 unknown type %3").arg(ref.where, ref.what, typeText(ref.type)));
            return;
        }
    }
    QSet<Symbol> symbols;
    for (auto it = m_typeWhere.cbegin(); it != m_typeWhere.cend(); ++it) {
        symbols.insert(it.key().getSymbol());
    }
    for (const auto& ref : qAsConst(m_symbolRefs)) {
        for (Symbol symbol : ref.second) {
            if (!symbols.contains(symbol)) {
                fail(QStringLiteral("%1: possible content names unknown symbol %2")
                         .arg(ref.first)
                         .arg(symbol));
                return;
            }
        }
    }
    for (auto it = m_symbolGroups.cbegin(); it != m_symbolGroups.cend(); ++it) {
        for (const PendingType& pending : qAsConst(m_types)) {
            if (pending.def.type.getPart() == it.key()) {
                fail(QStringLiteral("%1: part %2 is a symbol group and cannot have types")
                         .arg(pending.where)
                         .arg(it.key()));
                return;
            }
        }
    }
}

void CatalogueBuilder::buildIndexes()
{
    Catalogue& catalogue = *m_catalogue;
    for (const PendingType& pending : qAsConst(m_types)) {
        const ComponentRecord::Definition& def = pending.def;
        if (!def.group.isEmpty()) {
            const QString known = catalogue.m_groupOfSymbol.value(def.type.getSymbol());
            if (!known.isEmpty() && known != def.group) {
                fail(QStringLiteral("%1: symbol %2 is already in component group \"%3\"")
                         .arg(pending.where)
                         .arg(def.type.getSymbol())
                         .arg(known));
                return;
            }
            catalogue.m_groupOfSymbol.insert(def.type.getSymbol(), def.group);
        }
        catalogue.m_recordStore.push_back(std::make_unique<ComponentRecord>(def));
        const ComponentRecord* record = catalogue.m_recordStore.back().get();
        catalogue.m_records.insert(def.type, record);
        catalogue.m_recordsOfPart[def.type.getPart()].append(record);
        catalogue.m_knownSymbols.insert(def.type.getSymbol());
        if (def.listed) {
            catalogue.m_symbolsOfPart[def.type.getPart()].append(def.type.getSymbol());
        }
        if (def.family != 0 &&
            !catalogue.m_familyIndex.contains(qMakePair(def.family, def.type.getSymbol()))) {
            catalogue.m_familyIndex.insert(qMakePair(def.family, def.type.getSymbol()));
            catalogue.m_familyMembers[def.family].append(def.type.getSymbol());
        }
    }
    for (auto& records : catalogue.m_recordsOfPart) {
        std::sort(records.begin(), records.end(), [](const ComponentRecord* a, const ComponentRecord* b) {
            return a->getType().getSymbol() < b->getType().getSymbol();
        });
    }
    for (auto& symbols : catalogue.m_symbolsOfPart) {
        std::sort(symbols.begin(), symbols.end());
    }
    for (auto& symbols : catalogue.m_familyMembers) {
        std::sort(symbols.begin(), symbols.end());
    }
    for (auto it = m_symbolGroups.cbegin(); it != m_symbolGroups.cend(); ++it) {
        catalogue.m_symbolsOfPart.insert(it.key(), it.value());
    }
    for (auto it = m_symbolNames.cbegin(); it != m_symbolNames.cend(); ++it) {
        names(IdNameTable::Table::SymbolNames).insert(it.key(), it.value());
    }
}

QString CatalogueLoader::builtInDirectory()
{
    initCatalogueResources();
    return QStringLiteral(":/components/catalogue");
}

std::unique_ptr<Catalogue> CatalogueLoader::load(const QString& directory, QString* error)
{
    ValueCodec::registerMetaTypes();
    error->clear();
    return CatalogueBuilder(directory, error).run();
}

} // namespace ComponentsData
