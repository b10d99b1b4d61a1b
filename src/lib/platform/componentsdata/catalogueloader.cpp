/*
 * Loads a catalogue directory into a Catalogue. A manifest names the data files, and each file is
 * split into named sections whose entries are JSON objects. The sections are then read in a fixed
 * order, so each one can check its ids against the tables that earlier sections filled. Every
 * fault is appended to one shared list, and readers test ok() and stop, so only the first fault
 * reaches *error and no catalogue is returned. References that may point ahead are queued while
 * reading and checked in checkReferences once every type is known. buildIndexes then turns the
 * pending type definitions into records and ordered look-up tables.
 */
#include "catalogueloader.h"

#include "accessoriesfield.h"
#include "componentmode.h"
#include "jsonrecord.h"
#include "trbox.h"
#include "virtualbranchesfield.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>

// Resources of this library are compiled into a static library, so they are registered explicitly.
static void initCatalogueResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this helper sits outside
    // ComponentsData.
    Q_INIT_RESOURCE(components_catalogue);
}

namespace ComponentsData {

// readManifest looks for this file name in the catalogue directory.
const char* const CatalogueLoader::MANIFEST_FILE = "catalogue.json";
// The manifest's "format" member must equal this text exactly, or readManifest records a fault.
const char* const CatalogueLoader::MANIFEST_FORMAT = "components-catalogue";

namespace {

using Part = ComponentType::Part;
using Symbol = ComponentType::Symbol;

// Whether a JSON value is a whole number in the range of a symbol.
bool isSymbolValue(const QJsonValue& value)
{
    const double number = value.toDouble(0.5);
    return value.isDouble() && number >= std::numeric_limits<Symbol>::min() &&
           number <= std::numeric_limits<Symbol>::max() &&
           number == static_cast<double>(static_cast<Symbol>(number));
}

// Sections of the data files, in the order they are read (later sections refer to earlier ones).
const char* const Sections[] = {
    "parts",     "families",   "componentGroups",  "locations", "enums",       "fields", "parameters",
    "details",   "properties", "lineProtocols",    "modes",     "modeRecords", "types",  "symbolGroups",
    "portTexts", "portKinds",  "portGroupSettings"};

// Ties the name given in an "enums" entry to the IdNameTable that its values fill. readEnums
// refuses any name missing from EnumTables.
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

// Maps the "portKind" text of a type entry to its PortKind. readType refuses any other text, and
// an absent portKind reads as "none".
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

// Formats a type as "(part, symbol)" for fault messages, for example "(2, 17)".
QString typeText(const ComponentType& type)
{
    return QStringLiteral("(%1, %2)").arg(type.getPart()).arg(type.getSymbol());
}

// One entry of a section, with the place it comes from.
struct Entry
{
    // The data file the entry came from, as named in the manifest.
    QString file;
    QString section;
    // Position of the entry within its section of that one file, not across files.
    int index = 0;
    QJsonObject obj;

    QString where(const QString& label) const
    {
        // Gives "file: section[index]", plus the label in parentheses when there is one, for
        // example "a.json: types[3] (2, 17)".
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
    // The place to name in the fault message; what is the verb placed before the type, for example
    // "admits" or "creates".
    QString where;
    ComponentType type;
    QString what;
};

} // namespace

// One load of a catalogue directory.
class CatalogueBuilder
{
public:
    // error receives the first fault when run fails. The catalogue starts empty and is filled only
    // by the read and index methods.
    CatalogueBuilder(const QString& directory, QString* error)
        : m_dir(directory)
        , m_error(error)
        , m_catalogue(std::make_unique<Catalogue>())
    {
    }

    // Reads and checks the whole directory once. Returns the catalogue, or null with *m_error set
    // to the first fault.
    std::unique_ptr<Catalogue> run();

private:
    // Every record of the load writes its faults to m_faults; the load stops at the first.
    bool ok() const { return m_faults.isEmpty(); }
    // Faults are only appended and never cleared, so after any fault ok() stays false for the rest
    // of the load.
    void fail(const QString& message) { m_faults.append(message); }

    bool readManifest(QStringList* files);
    bool readFile(const QString& file);

    // Runs read on every entry of a section, stopping at the first fault.
    template <typename Read>
    void forEach(const QString& section, Read read);
    static QString labelOf(const QString& section, const QJsonObject& obj);

    // Gives a writable name table of the catalogue being built, indexed by the table's enum value.
    IdNameTable::Data& names(IdNameTable::Table table)
    {
        return m_catalogue->m_names[static_cast<size_t>(table)];
    }
    void insertName(JsonRecord& reader, IdNameTable::Table table, int id, const QString& name,
                    const QString& what);

    void readParts(JsonRecord& reader);
    void readFamilies(JsonRecord& reader);
    void readComponentGroups(JsonRecord& reader);
    void readLocations(JsonRecord& reader);
    void readEnums(JsonRecord& reader);
    void readValueDef(JsonRecord& reader, const char* idKey, QHash<qint32, Catalogue::ValueDef>* defs,
                      IdNameTable::Table table);
    void readDetails(JsonRecord& reader);
    void readProperties(JsonRecord& reader);
    void readLineProtocol(JsonRecord& reader);
    void readModes(JsonRecord& reader);
    void readModeRecord(JsonRecord& reader);
    void readType(JsonRecord& reader, const Entry& entry);
    void readSymbolGroup(JsonRecord& reader);
    void readPortTexts(JsonRecord& reader);
    void readPortKind(JsonRecord& reader);
    void readPortGroupSetting(JsonRecord& reader);
    // A port text object {"text", "context"} or {"tr"}, each with an optional "suffix"; empty when absent.
    Catalogue::PortPhrase readPortPhrase(JsonRecord& reader, const char* key);
    // The port symbols of an entry; each must be a type of the port Part and listed once per section.
    QVector<Symbol> readPortSymbols(JsonRecord& reader, QSet<Symbol>* seen);

    // A value of def given in json; a quantity text when def has a unit.
    QVariant readValue(JsonRecord& reader, const Catalogue::ValueDef& def, const QJsonValue& json,
                       const QString& what);
    ComponentModeParams readParams(JsonRecord& reader, const QJsonObject& obj, const QString& what);
    ModePropertyField readModeProperty(const QJsonObject& obj, const QString& where);
    ComponentConfiguration::Definition readVariant(const QJsonObject& obj, const QString& where,
                                                   const ComponentType& owner);
    ComponentPosition readPosition(JsonRecord& reader, const QJsonObject& obj);
    QVector<QVector<Symbol>> readPossibleContents(JsonRecord& reader, const QJsonArray& array);
    QSharedPointer<const ComponentMode> readPersistentMode(JsonRecord& reader, const QJsonObject& obj);
    void checkValueRefs(const QString& where, const QVariant& value, ValueCodec::Kind kind);

    void checkReferences();
    void checkVariant(const QString& where, const ComponentConfiguration::Definition& variant);
    void buildIndexes();

    QString m_dir;
    QString* m_error;
    QStringList m_faults;
    std::unique_ptr<Catalogue> m_catalogue;
    QHash<QString, QVector<Entry>> m_sections;

    // A type that has been read but not yet turned into a record. Records are built in
    // buildIndexes only after every queued reference has passed its check.
    struct PendingType
    {
        ComponentRecord::Definition def;
        QString where;
    };
    QVector<PendingType> m_types;
    // The place of each type's entry. It is also the set of defined types that checkReferences
    // tests references against.
    QHash<ComponentType, QString> m_typeWhere;
    // Symbol names are kept in both directions, so one name cannot name two symbols and one symbol
    // cannot carry two names, whatever the Part.
    QHash<Symbol, QString> m_symbolNames;
    QHash<QString, Symbol> m_symbolByName;
    QVector<TypeRef> m_typeRefs;
    // Symbols used in possible contents, with their place. They are checked against the symbols of
    // every defined type, in any Part.
    QVector<QPair<QString, QVector<Symbol>>> m_symbolRefs;
    // Symbol groups by their Part, with member symbols sorted; buildIndexes copies them into
    // symbolsOfPart.
    QHash<Part, QVector<Symbol>> m_symbolGroups;
    // Symbols already listed in the portTexts section; readPortSymbols refuses a symbol listed
    // twice within a section.
    QSet<Symbol> m_portTextSymbols;
    QSet<Symbol> m_portGroupSymbols;
    // Port symbols with display rule B. They can be checked only after buildIndexes has filled the
    // component group of each symbol.
    QVector<QPair<QString, Symbol>> m_groupDisplayRefs;
    // The protocols each family runs, with the place of the family: each must be a named line protocol.
    QVector<QPair<QString, qint32>> m_familyProtocolRefs;
};

std::unique_ptr<Catalogue> CatalogueBuilder::run()
{
    QStringList files;
    // After a manifest or file fault the section reads still run, but forEach does nothing while a
    // fault is recorded.
    if (readManifest(&files)) {
        for (const QString& file : qAsConst(files)) {
            if (!readFile(file)) {
                break;
            }
        }
    }
    // The order follows Sections: types need parts, families, groups, properties, line protocols
    // and mode records already read, and the port tables need nothing later.
    forEach(QStringLiteral("parts"), [this](JsonRecord& r, const Entry&) { readParts(r); });
    forEach(QStringLiteral("families"), [this](JsonRecord& r, const Entry&) { readFamilies(r); });
    forEach(QStringLiteral("componentGroups"),
            [this](JsonRecord& r, const Entry&) { readComponentGroups(r); });
    forEach(QStringLiteral("locations"), [this](JsonRecord& r, const Entry&) { readLocations(r); });
    forEach(QStringLiteral("enums"), [this](JsonRecord& r, const Entry&) { readEnums(r); });
    forEach(QStringLiteral("fields"), [this](JsonRecord& r, const Entry&) {
        readValueDef(r, "field", &m_catalogue->m_fields, IdNameTable::Table::Count);
    });
    forEach(QStringLiteral("parameters"), [this](JsonRecord& r, const Entry&) {
        readValueDef(r, "parameter", &m_catalogue->m_parameters, IdNameTable::Table::ParameterNames);
    });
    forEach(QStringLiteral("details"), [this](JsonRecord& r, const Entry&) { readDetails(r); });
    forEach(QStringLiteral("properties"), [this](JsonRecord& r, const Entry&) { readProperties(r); });
    forEach(QStringLiteral("lineProtocols"), [this](JsonRecord& r, const Entry&) { readLineProtocol(r); });
    forEach(QStringLiteral("modes"), [this](JsonRecord& r, const Entry&) { readModes(r); });
    forEach(QStringLiteral("modeRecords"), [this](JsonRecord& r, const Entry&) { readModeRecord(r); });
    forEach(QStringLiteral("types"), [this](JsonRecord& r, const Entry& e) { readType(r, e); });
    forEach(QStringLiteral("symbolGroups"), [this](JsonRecord& r, const Entry&) { readSymbolGroup(r); });
    forEach(QStringLiteral("portTexts"), [this](JsonRecord& r, const Entry&) { readPortTexts(r); });
    forEach(QStringLiteral("portKinds"), [this](JsonRecord& r, const Entry&) { readPortKind(r); });
    forEach(QStringLiteral("portGroupSettings"),
            [this](JsonRecord& r, const Entry&) { readPortGroupSetting(r); });
    // The reference checks need every section read, so they run only after a clean read.
    if (ok()) {
        checkReferences();
    }
    if (ok()) {
        // Records are built only once every reference is known to resolve.
        buildIndexes();
    }
    // Only the first recorded fault reaches the caller.
    if (!ok()) {
        *m_error = m_faults.first();
        return nullptr;
    }
    // Ownership of the catalogue passes to the caller. The builder is used once and is left
    // without a catalogue.
    return std::move(m_catalogue);
}

bool CatalogueBuilder::readManifest(QStringList* files)
{
    const QString manifest = QLatin1String(CatalogueLoader::MANIFEST_FILE);
    // A read or parse fault from JsonRecord::readFile lands in m_faults, which ok() then tests.
    const QJsonObject root = JsonRecord::readFile(QDir(m_dir).filePath(manifest), &m_faults);
    if (!ok()) {
        return false;
    }
    JsonRecord reader(root, manifest, &m_faults);
    const QString format = reader.requireString("format");
    // The format is compared only when the member was read, so a missing member gives one fault,
    // not two.
    if (ok() && format != QLatin1String(CatalogueLoader::MANIFEST_FORMAT)) {
        reader.fault(QStringLiteral("member \"format\" must be \"%1\"")
                         .arg(QLatin1String(CatalogueLoader::MANIFEST_FORMAT)));
    }
    // The version must equal MANIFEST_VERSION, which is given as both the lowest and the highest
    // value allowed.
    reader.requireInt("version", CatalogueLoader::MANIFEST_VERSION, CatalogueLoader::MANIFEST_VERSION);
    *files = reader.requireStringList("files");
    reader.finish();
    // Keeps each data file inside m_dir. An empty name is refused, as is any name holding a slash
    // or a backslash. A name starting with a dot is refused too, which covers "..".
    for (const QString& name : qAsConst(*files)) {
        // Data files sit in the catalogue directory itself.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
            name.startsWith(QLatin1Char('.'))) {
            reader.fault(QStringLiteral("file name \"%1\" is not a plain file name").arg(name));
        }
    }
    return ok();
}

bool CatalogueBuilder::readFile(const QString& name)
{
    const QJsonObject root = JsonRecord::readFile(QDir(m_dir).filePath(name), &m_faults);
    if (!ok()) {
        return false;
    }
    // Every top-level member must be a known section holding an array of objects. Entries of one
    // section from several files are appended in file order, so their indexes restart in each
    // file.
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
            // The entry is built before the object test so that the fault message can name its
            // place; a non-object becomes an empty object here.
            const Entry entry{name, it.key(), i, entries.at(i).toObject()};
            if (!entries.at(i).isObject()) {
                fail(entry.where(QString()) + QStringLiteral(": an entry must be an object"));
                return false;
            }
            // Sections are only collected here; nothing is interpreted until run calls forEach in
            // section order.
            m_sections[it.key()].append(entry);
        }
    }
    return true;
}

QString CatalogueBuilder::labelOf(const QString& section, const QJsonObject& obj)
{
    // A type entry is labelled by its part and symbol, for example "2, 17", which is the same pair
    // that typeText shows.
    if (section == QLatin1String("types")) {
        return QStringLiteral("%1, %2").arg(obj.value(QLatin1String("part")).toVariant().toString(),
                                            obj.value(QLatin1String("symbol")).toVariant().toString());
    }
    // Otherwise the label is the first of these members that is a string or a number; it is empty
    // when there is none.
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
    // Entries run in the order they were collected. Each entry gets a JsonRecord that names its
    // place, and finish is called after each read.
    for (const Entry& entry : m_sections.value(section)) {
        // Stops before the next entry once any fault is recorded, including a fault from an
        // earlier section.
        if (!ok()) {
            return;
        }
        JsonRecord reader(entry.obj, entry.where(labelOf(section, entry.obj)), &m_faults);
        read(reader, entry);
        reader.finish();
    }
}

void CatalogueBuilder::insertName(JsonRecord& reader, IdNameTable::Table table, int id, const QString& name,
                                  const QString& what)
{
    // Skips storing when earlier reads failed, so an id or name that was only half read is not
    // stored.
    if (!ok()) {
        return;
    }
    IdNameTable::Data& data = names(table);
    // Both the id and the name must be new to the table. For example, part 3 named "X" after part
    // 2 named "X" fails with "part name "X" is already used by part 2".
    if (data.names.contains(id)) {
        reader.fault(QStringLiteral("duplicate %1 %2").arg(what).arg(id));
    } else if (data.ids.contains(name)) {
        reader.fault(QStringLiteral("%1 name \"%2\" is already used by %1 %3")
                         .arg(what, name)
                         .arg(data.ids.value(name)));
    } else {
        data.insert(id, name);
    }
}

void CatalogueBuilder::readParts(JsonRecord& reader)
{
    Catalogue::PartInfo info;
    info.part = reader.requireInt("part");
    info.name = reader.requireString("name", true);
    info.description = reader.requireString("description", true);
    info.prefix = reader.optionalString("prefix", QString());
    info.requiredTypeKeys = reader.optionalStringList("requiredTypeKeys");
    // An absent prefix is allowed. A given prefix must be 1 to 4 capital letters: "AB" passes,
    // while "Ab" and "ABCDE" fail.
    static const QRegularExpression PrefixForm(QStringLiteral("^[A-Z]{1,4}$"));
    if (!info.prefix.isEmpty() && !PrefixForm.match(info.prefix).hasMatch()) {
        reader.fault(QStringLiteral("\"prefix\" must be 1 to 4 capital letters"));
    }
    insertName(reader, IdNameTable::Table::PartNames, info.part, info.name, QStringLiteral("part"));
    // The description table and the part info are filled only when the name was accepted.
    if (ok()) {
        names(IdNameTable::Table::PartDescriptions).names.insert(info.part, info.description);
        m_catalogue->m_parts.insert(info.part, info);
    }
}

void CatalogueBuilder::readFamilies(JsonRecord& reader)
{
    Catalogue::FamilyInfo info;
    info.family = reader.requireInt("family");
    info.name = reader.requireString("name", true);
    info.protocols = reader.optionalIntList("protocols");
    if (ok() && m_catalogue->m_families.contains(info.family)) {
        reader.fault(QStringLiteral("duplicate family %1").arg(info.family));
    }
    if (ok()) {
        m_catalogue->m_families.insert(info.family, info);
        for (qint32 protocol : qAsConst(info.protocols)) {
            // The protocols cannot be checked here, because lineProtocols is read after families;
            // checkReferences checks them instead.
            m_familyProtocolRefs.append({reader.where(), protocol});
        }
    }
}

void CatalogueBuilder::readComponentGroups(JsonRecord& reader)
{
    const QString group = reader.requireString("group", true);
    const QString name = reader.requireString("name", true);
    // Group keys must be unique; the display name stored here is what groupName returns.
    if (ok() && m_catalogue->m_groupNames.contains(group)) {
        reader.fault(QStringLiteral("duplicate component group \"%1\"").arg(group));
    }
    if (ok()) {
        m_catalogue->m_groupNames.insert(group, name);
    }
}

void CatalogueBuilder::readLocations(JsonRecord& reader)
{
    const int location = reader.requireInt("location");
    const QString description = reader.requireString("description", true);
    insertName(reader, IdNameTable::Table::LocationDescriptions, location, description,
               QStringLiteral("location"));
}

void CatalogueBuilder::readEnums(JsonRecord& reader)
{
    const QString name = reader.requireString("enum", true);
    const QJsonArray values = reader.requireArray("values");
    const auto table = std::find_if(std::begin(EnumTables), std::end(EnumTables),
                                    [&](const EnumTable& t) { return name == QLatin1String(t.name); });
    // The ok() test keeps an "unknown enum" fault from being added when reading "enum" itself
    // already failed.
    if (ok() && table == std::end(EnumTables)) {
        reader.fault(QStringLiteral("unknown enum \"%1\"").arg(name));
        return;
    }
    // Each value is a nested object with its own place. The loop stops at the first fault, so
    // values after it are not stored.
    for (int i = 0; i < values.size() && ok(); ++i) {
        JsonRecord value(values.at(i).toObject(), reader.where() + QStringLiteral(" values[%1]").arg(i),
                         &m_faults);
        const int id = value.requireInt("id");
        const QString valueName = value.requireString("name", true);
        value.finish();
        insertName(value, table->table, id, valueName, QStringLiteral("value"));
    }
}

// Shared by fields and parameters. Table Count means the definitions get no name table, as for
// fields. Parameters fill ParameterNames, which is how readParams finds them by key.
void CatalogueBuilder::readValueDef(JsonRecord& reader, const char* idKey,
                                    QHash<qint32, Catalogue::ValueDef>* defs, IdNameTable::Table table)
{
    Catalogue::ValueDef def;
    def.id = reader.requireInt(idKey);
    def.key = reader.requireString("key", true);
    const QString kind = reader.requireString("kind", true);
    def.unit = reader.optionalString("unit", QString());
    // "description" is accepted, but its value is dropped.
    reader.optionalString("description", QString());
    bool known = false;
    def.kind = ValueCodec::kindFromName(kind, &known);
    if (ok() && !known) {
        reader.fault(QStringLiteral("unknown kind \"%1\"").arg(kind));
    }
    // Only Int, Float and Scalar kinds may carry a unit. For example, a unit of "mA" on any other
    // kind is refused.
    const bool numeric = def.kind == ValueCodec::Kind::Int || def.kind == ValueCodec::Kind::Float ||
                         def.kind == ValueCodec::Kind::Scalar;
    if (ok() && !def.unit.isEmpty() && !numeric) {
        reader.fault(QStringLiteral("a unit needs a numeric kind"));
    }
    // Scans every earlier definition: the same id or the same key counts as a duplicate.
    for (const Catalogue::ValueDef& other : qAsConst(*defs)) {
        if (ok() && (other.id == def.id || other.key == def.key)) {
            reader.fault(
                QStringLiteral("duplicate %1 %2 \"%3\"").arg(QLatin1String(idKey)).arg(def.id).arg(def.key));
        }
    }
    if (ok()) {
        defs->insert(def.id, def);
        // Fields pass Count here, so only parameters enter a name table.
        if (table != IdNameTable::Table::Count) {
            names(table).insert(def.id, def.key);
        }
    }
}

void CatalogueBuilder::readDetails(JsonRecord& reader)
{
    const int detail = reader.requireInt("detail");
    const QString name = reader.requireString("name", true);
    insertName(reader, IdNameTable::Table::DetailNames, detail, name, QStringLiteral("detail"));
}

void CatalogueBuilder::readProperties(JsonRecord& reader)
{
    Catalogue::PropertyDef def;
    def.id = reader.requireInt("property");
    def.name = reader.requireString("name", true);
    def.documentationId = reader.optionalInt("doc", 0);
    // An absent kind means scalar.
    const QString kind = reader.optionalString("kind", QStringLiteral("scalar"));
    bool known = false;
    def.kind = ValueCodec::kindFromName(kind, &known);
    // ModesField and Variants are refused as property kinds and reported as unknown.
    if (ok() &&
        (!known || def.kind == ValueCodec::Kind::ModesField || def.kind == ValueCodec::Kind::Variants)) {
        reader.fault(QStringLiteral("unknown kind \"%1\"").arg(kind));
    }
    insertName(reader, IdNameTable::Table::PropertyNames, def.id, def.name, QStringLiteral("property"));
    if (ok()) {
        m_catalogue->m_properties.insert(def.id, def);
    }
}

void CatalogueBuilder::readLineProtocol(JsonRecord& reader)
{
    const int protocol = reader.requireInt("protocol");
    const QString name = reader.requireString("name", true);
    // The look-ups below need a protocol and name that were read without fault.
    if (!ok()) {
        return;
    }
    // A line protocol must be a property already read. It must be given once, under a name that no
    // other protocol uses.
    if (!m_catalogue->property(protocol)) {
        reader.fault(QStringLiteral("unknown property %1").arg(protocol));
    } else if (m_catalogue->m_lineProtocols.contains(protocol)) {
        reader.fault(QStringLiteral("duplicate line protocol %1").arg(protocol));
    } else if (std::find(m_catalogue->m_lineProtocols.cbegin(), m_catalogue->m_lineProtocols.cend(), name) !=
               m_catalogue->m_lineProtocols.cend()) {
        reader.fault(QStringLiteral("line protocol name \"%1\" is already used").arg(name));
    } else {
        m_catalogue->m_lineProtocols.insert(protocol, name);
    }
}

void CatalogueBuilder::readModes(JsonRecord& reader)
{
    const int mode = reader.requireInt("mode");
    const QString name = reader.requireString("name", true);
    // Mode names fill ModeNames, which mode records, persistent modes and port group settings all
    // check their mode ids against.
    insertName(reader, IdNameTable::Table::ModeNames, mode, name, QStringLiteral("mode"));
}

QVariant CatalogueBuilder::readValue(JsonRecord& reader, const Catalogue::ValueDef& def,
                                     const QJsonValue& json, const QString& what)
{
    // Without a unit the JSON value goes to ValueCodec as it stands; with a unit, plain may be
    // replaced by the parsed number.
    QJsonValue plain = json;
    // Numbers of a value with a unit are written with it ("4.5 mA"); a scalar may also hold a plain text.
    const bool quantityText = json.isString() && JsonRecord::isQuantity(json.toString());
    if (!def.unit.isEmpty() && (quantityText || (json.isString() && def.kind != ValueCodec::Kind::Scalar))) {
        double number = 0;
        if (!JsonRecord::parseQuantity(json.toString(), def.unit, &number)) {
            reader.fault(what + QStringLiteral(" must be ") + JsonRecord::quantityForm(def.unit));
            return {};
        }
        plain = number;
    } else if (!def.unit.isEmpty() && !json.isString() && def.kind != ValueCodec::Kind::Scalar) {
        reader.fault(what + QStringLiteral(" must be ") + JsonRecord::quantityForm(def.unit));
        return {};
    }
    QString error;
    const QVariant value = ValueCodec::fromJson(def.kind, plain, &error);
    // An invalid QVariant marks a failed decode. It is still returned, and callers go on only
    // while ok() holds.
    if (!value.isValid()) {
        reader.fault(QStringLiteral("%1: %2").arg(what, error));
    }
    return value;
}

ComponentModeParams CatalogueBuilder::readParams(JsonRecord& reader, const QJsonObject& obj,
                                                 const QString& what)
{
    ComponentModeParams params;
    for (auto it = obj.constBegin(); it != obj.constEnd() && ok(); ++it) {
        // Parameters are named by their key in the data. A key missing from ParameterNames is
        // looked up as -1.
        const int id = names(IdNameTable::Table::ParameterNames).ids.value(it.key(), -1);
        const Catalogue::ValueDef* def = m_catalogue->parameter(id);
        if (!def) {
            reader.fault(QStringLiteral("%1 names unknown parameter \"%2\"").arg(what, it.key()));
            return {};
        }
        const QVariant value =
            readValue(reader, *def, it.value(), QStringLiteral("parameter \"%1\"").arg(it.key()));
        // Values that name types are queued for checkReferences.
        checkValueRefs(reader.where(), value, def->kind);
        params.insert(def->id, value);
    }
    return params;
}

// Reads one property of a mode record. Its status defaults to "unknown", and an optional value is
// decoded with the property's kind and no unit. It also reads its params, and its details, each
// with params of its own.
ModePropertyField CatalogueBuilder::readModeProperty(const QJsonObject& obj, const QString& where)
{
    JsonRecord reader(obj, where, &m_faults);
    const int id = reader.requireInt("property");
    const QString statusName = reader.optionalString("status", QStringLiteral("unknown"));
    const QJsonValue valueJson = reader.value("value");
    const QJsonObject paramsJson = reader.optionalObject("params");
    const QJsonArray detailsJson = reader.optionalArray("details");
    if (!ok()) {
        return {};
    }
    const Catalogue::PropertyDef* def = m_catalogue->property(id);
    if (!def) {
        reader.fault(QStringLiteral("unknown property %1").arg(id));
        return {};
    }
    bool known = false;
    const StatusEnum::StatusId status = StatusEnum::fromName(statusName, &known);
    if (!known) {
        reader.fault(QStringLiteral("unknown status \"%1\"").arg(statusName));
    }
    QVariant value;
    // An absent value stays an invalid QVariant.
    if (!valueJson.isUndefined()) {
        Catalogue::ValueDef valueDef;
        valueDef.kind = def->kind;
        value = readValue(reader, valueDef, valueJson, QStringLiteral("\"value\""));
        checkValueRefs(reader.where(), value, def->kind);
    }
    const ComponentModeParams params = readParams(reader, paramsJson, QStringLiteral("\"params\""));
    QMap<ModePropDetailEnum::ModePropDetailId, ComponentModeParams> details;
    for (int i = 0; i < detailsJson.size() && ok(); ++i) {
        JsonRecord detail(detailsJson.at(i).toObject(), where + QStringLiteral(" details[%1]").arg(i),
                          &m_faults);
        const int detailId = detail.requireInt("detail");
        const QJsonObject detailParams = detail.optionalObject("params");
        // A detail must be a known detail id and may appear only once per property.
        if (ok() && !names(IdNameTable::Table::DetailNames).names.contains(detailId)) {
            detail.fault(QStringLiteral("unknown detail %1").arg(detailId));
        } else if (ok() && details.contains(detailId)) {
            detail.fault(QStringLiteral("duplicate detail %1").arg(detailId));
        }
        details.insert(detailId, readParams(detail, detailParams, QStringLiteral("\"params\"")));
        detail.finish();
    }
    reader.finish();
    // The property is built even after a fault; readModeRecord stores it only while ok() holds.
    return ModePropertyField(id, status, value, params, details);
}

void CatalogueBuilder::readModeRecord(JsonRecord& reader)
{
    const QString key = reader.requireString("key", true);
    const int mode = reader.requireInt("mode");
    // NO_PROPERTY means no default. A given default must be one of the listed properties.
    const int defaultProperty = reader.optionalInt("default", ModeRecord::NO_PROPERTY);
    const QJsonArray propertiesJson = reader.requireArray("properties");
    // Mode record keys must be unique, because types refer to mode records by key.
    if (ok() && m_catalogue->m_modeRecordIndex.contains(key)) {
        reader.fault(QStringLiteral("duplicate mode record \"%1\"").arg(key));
    }
    if (ok() && !names(IdNameTable::Table::ModeNames).names.contains(mode)) {
        reader.fault(QStringLiteral("unknown mode %1").arg(mode));
    }
    QVector<ModePropertyField> properties;
    QSet<int> seen;
    for (int i = 0; i < propertiesJson.size() && ok(); ++i) {
        const ModePropertyField property = readModeProperty(
            propertiesJson.at(i).toObject(), reader.where() + QStringLiteral(" properties[%1]").arg(i));
        // The same property id may appear only once in a record.
        if (ok() && seen.contains(property.getId())) {
            reader.fault(QStringLiteral("duplicate property %1").arg(property.getId()));
        }
        seen.insert(property.getId());
        properties.append(property);
    }
    if (ok() && defaultProperty != ModeRecord::NO_PROPERTY && !seen.contains(defaultProperty)) {
        reader.fault(QStringLiteral("default property %1 is not among its properties").arg(defaultProperty));
    }
    if (ok()) {
        // Records are owned by m_modeRecords, and the index holds raw pointers to them. The
        // pointers stay valid as the vector grows, because moving a unique_ptr does not move its
        // target.
        m_catalogue->m_modeRecords.push_back(
            std::make_unique<ModeRecord>(key, mode, properties, defaultProperty));
        m_catalogue->m_modeRecordIndex.insert(key, m_catalogue->m_modeRecords.back().get());
        for (const ModePropertyField& property : qAsConst(properties)) {
            // Each distinct default setting is stored once per property id. sharedSetting finds an
            // identical earlier one, and only when none exists is this one added, so later modes
            // can share it.
            if (!m_catalogue->sharedSetting(*property.getDefaultSetting())) {
                m_catalogue->m_defaultSettings[property.getId()].append(property.getDefaultSetting());
            }
        }
    }
}

// Keys are location numbers written as text, for example "3". Each must be a known location, and
// its value must be a scalar. Any fault returns an empty position.
ComponentPosition CatalogueBuilder::readPosition(JsonRecord& reader, const QJsonObject& obj)
{
    ComponentPosition position;
    for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
        bool isNumber = false;
        const int location = it.key().toInt(&isNumber);
        if (!isNumber || !names(IdNameTable::Table::LocationDescriptions).names.contains(location)) {
            reader.fault(QStringLiteral("unknown location \"%1\"").arg(it.key()));
            return {};
        }
        QString error;
        const QVariant value = ValueCodec::fromJson(ValueCodec::Kind::Scalar, it.value(), &error);
        if (!value.isValid()) {
            reader.fault(QStringLiteral("location %1: %2").arg(it.key(), error));
            return {};
        }
        position.insertParam(location, value);
    }
    return position;
}

QVector<QVector<Symbol>> CatalogueBuilder::readPossibleContents(JsonRecord& reader, const QJsonArray& array)
{
    QVector<QVector<Symbol>> contents;
    // Each entry must be a non-empty array of whole-number symbols. A non-array entry becomes an
    // empty array through toArray, and then fails the emptiness test.
    for (const QJsonValue& entry : array) {
        QVector<Symbol> symbols;
        for (const QJsonValue& symbol : entry.toArray()) {
            if (!isSymbolValue(symbol)) {
                reader.fault(QStringLiteral("\"possibleContents\" must be arrays of symbols"));
                return {};
            }
            symbols.append(symbol.toInt());
        }
        if (!entry.isArray() || symbols.isEmpty()) {
            reader.fault(QStringLiteral("\"possibleContents\" must be non-empty arrays of symbols"));
            return {};
        }
        // Whether these symbols belong to a defined type is checked later, in checkReferences.
        m_symbolRefs.append(qMakePair(reader.where(), symbols));
        contents.append(symbols);
    }
    return contents;
}

QSharedPointer<const ComponentMode> CatalogueBuilder::readPersistentMode(JsonRecord& reader,
                                                                         const QJsonObject& obj)
{
    // Each entry of "settings" names a mode and a property, with an optional value and details.
    // Each detail's params are set on the built mode as detail params of that mode.
    auto mode = QSharedPointer<ComponentMode>::create();
    JsonRecord settings(obj, reader.where() + QStringLiteral(" mode"), &m_faults);
    const QJsonArray list = settings.requireArray("settings");
    settings.finish();
    for (int i = 0; i < list.size() && ok(); ++i) {
        JsonRecord setting(list.at(i).toObject(), settings.where() + QStringLiteral(" settings[%1]").arg(i),
                           &m_faults);
        const int modeId = setting.requireInt("mode");
        const int propertyId = setting.requireInt("property");
        const QJsonValue valueJson = setting.value("value");
        const QJsonArray details = setting.optionalArray("details");
        const Catalogue::PropertyDef* def = m_catalogue->property(propertyId);
        if (ok() && !names(IdNameTable::Table::ModeNames).names.contains(modeId)) {
            setting.fault(QStringLiteral("unknown mode %1").arg(modeId));
        } else if (ok() && !def) {
            setting.fault(QStringLiteral("unknown property %1").arg(propertyId));
        }
        QVariant value;
        // ok() holds here only when the property was found, since a missing property records a
        // fault just above.
        if (ok() && !valueJson.isUndefined()) {
            Catalogue::ValueDef valueDef;
            valueDef.kind = def->kind;
            value = readValue(setting, valueDef, valueJson, QStringLiteral("\"value\""));
        }
        if (ok()) {
            mode->setPropertyValue(modeId, propertyId, value);
        }
        for (int d = 0; d < details.size() && ok(); ++d) {
            JsonRecord detail(details.at(d).toObject(),
                              setting.where() + QStringLiteral(" details[%1]").arg(d), &m_faults);
            const int detailId = detail.requireInt("detail");
            const QJsonObject params = detail.requireObject("params");
            if (ok() && !names(IdNameTable::Table::DetailNames).names.contains(detailId)) {
                detail.fault(QStringLiteral("unknown detail %1").arg(detailId));
            }
            const ComponentModeParams read = readParams(detail, params, QStringLiteral("\"params\""));
            for (auto it = read.values().cbegin(); it != read.values().cend() && ok(); ++it) {
                mode->setDetailParam(modeId, detailId, it.key(), it.value());
            }
            detail.finish();
        }
        setting.finish();
    }
    return mode;
}

// Reads one configuration variant of owner: its accepted entities, the parallel components it
// creates, its persistent modes and its possible contents. The type references are queued, and
// checkVariant runs only on a clean read.
ComponentConfiguration::Definition CatalogueBuilder::readVariant(const QJsonObject& obj, const QString& where,
                                                                 const ComponentType& owner)
{
    ComponentConfiguration::Definition variant;
    variant.owner = owner;
    JsonRecord reader(obj, where, &m_faults);
    variant.id = reader.requireString("id");
    variant.description = reader.optionalString("description", QString());
    variant.capacity = reader.optionalInt("capacity", 0, 0);
    // "default" is only accepted here. readType reads it from the raw object to pick the default
    // variant.
    reader.optionalBool("default", false);
    const QJsonArray accepts = reader.optionalArray("accepts");
    const QJsonArray parallel = reader.optionalArray("parallel");
    const QJsonArray persistent = reader.optionalArray("persistentModes");
    variant.possibleContents = readPossibleContents(reader, reader.optionalArray("possibleContents"));
    for (int i = 0; i < accepts.size() && ok(); ++i) {
        JsonRecord entity(accepts.at(i).toObject(), where + QStringLiteral(" accepts[%1]").arg(i), &m_faults);
        const Part part = entity.requireInt("part");
        const QVector<Symbol> symbols = entity.optionalIntList("symbols");
        // An entity without a quantity uses USE_CAPACITY.
        const int quantity = entity.requireInt("quantity", ComponentConfigurationEntity::USE_CAPACITY);
        const ComponentPosition position = readPosition(entity, entity.optionalObject("position"));
        for (Symbol symbol : symbols) {
            // Each listed symbol is queued as a type of the entity's part, to be checked once
            // every type is known.
            m_typeRefs.append({entity.where(), ComponentType(part, symbol), QStringLiteral("admits")});
        }
        entity.finish();
        variant.entities.append(ComponentConfigurationEntity(part, symbols, quantity, position));
    }
    for (int i = 0; i < parallel.size() && ok(); ++i) {
        JsonRecord entry(parallel.at(i).toObject(), where + QStringLiteral(" parallel[%1]").arg(i),
                         &m_faults);
        const ComponentType type(entry.requireInt("part"), entry.requireInt("symbol"));
        // A parallel component without a quantity creates one.
        const int quantity = entry.requireInt("quantity", 1);
        QHash<qint32, QVector<qint32>> conditions;
        // The optional "parentSymbols" list becomes the PARENT_SYMBOL condition of the parallel
        // component.
        if (entry.has("parentSymbols")) {
            conditions.insert(ParallelComponent::PARENT_SYMBOL, entry.optionalIntList("parentSymbols"));
        }
        m_typeRefs.append({entry.where(), type, QStringLiteral("creates")});
        entry.finish();
        variant.parallel.append(ParallelComponent(type, quantity, conditions));
    }
    for (int i = 0; i < persistent.size() && ok(); ++i) {
        JsonRecord entry(persistent.at(i).toObject(), where + QStringLiteral(" persistentModes[%1]").arg(i),
                         &m_faults);
        QVector<ComponentPosition> positions;
        for (const QJsonValue& position : entry.requireArray("positions")) {
            positions.append(readPosition(entry, position.toObject()));
        }
        const QSharedPointer<const ComponentMode> mode =
            readPersistentMode(entry, entry.requireObject("mode"));
        entry.finish();
        // Each persistent mode pairs the positions read from the entry with the mode built by
        // readPersistentMode.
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
    // The configuration is built from the definition so its admission rules can be asked directly.
    const ComponentConfiguration configuration(variant);
    for (int i = 0; i < variant.entities.size(); ++i) {
        for (int j = i + 1; j < variant.entities.size(); ++j) {
            // Every pair of entities is compared, so no type is admitted by two entities.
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
        // Each parallel component must be admitted by exactly one entity; zero or several
        // accepting entities both fail.
        if (accepting.size() != 1) {
            fail(QStringLiteral("%1: creates %2, which the variant does not admit")
                     .arg(where, typeText(parallel.getComponentType())));
            return;
        }
        // Quantities are summed per accepting entity. For example, parallel entries creating 2 and
        // then 3 of types that one entity allows 4 of fail at the second entry.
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
    // Queues the types a decoded value names. Accessories are queued as types of the accessory
    // Part, and SymbolMap keys as System types. Type lists are queued as they stand.
    if (kind == ValueCodec::Kind::Accessories) {
        for (Symbol symbol : value.value<AccessoriesField>().getAccessories()) {
            m_typeRefs.append(
                {where, ComponentType(AccessoriesField::ACCESSORY_PART, symbol), QStringLiteral("offers")});
        }
    } else if (kind == ValueCodec::Kind::SymbolMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            m_typeRefs.append(
                {where, ComponentType(Parts::System, it.key().toInt()), QStringLiteral("limits systems of")});
        }
    } else if (kind == ValueCodec::Kind::TypeList) {
        const VirtualBranchesField branches = value.value<VirtualBranchesField>();
        for (const ComponentType& type : branches.getTypes()) {
            m_typeRefs.append({where, type, QStringLiteral("lists")});
        }
    }
}

void CatalogueBuilder::readType(JsonRecord& reader, const Entry& entry)
{
    PendingType pending;
    ComponentRecord::Definition& def = pending.def;
    // The place is kept so that checkReferences can name this type if it fails.
    pending.where = reader.where();
    def.type = ComponentType(reader.requireInt("part"), reader.requireInt("symbol"));
    def.listed = reader.optionalBool("listed", true);
    // Part and symbol must read cleanly before anything else is checked.
    if (!ok()) {
        return;
    }
    const Catalogue::PartInfo* part = m_catalogue->part(def.type.getPart());
    if (!part) {
        reader.fault(QStringLiteral("unknown part %1").arg(def.type.getPart()));
        return;
    }
    // The duplicate test comes before recording, so the message names the place of the first
    // definition.
    if (m_typeWhere.contains(def.type)) {
        reader.fault(QStringLiteral("duplicate type %1, first defined in %2")
                         .arg(typeText(def.type), m_typeWhere.value(def.type)));
        return;
    }
    m_typeWhere.insert(def.type, entry.where(QString()));
    // Required keys apply only to listed types; an unlisted type may leave them out.
    if (def.listed) {
        for (const QString& key : part->requiredTypeKeys) {
            if (!reader.has(key)) {
                reader.fault(QStringLiteral("missing \"%1\", which every type of part %2 gives")
                                 .arg(key)
                                 .arg(part->part));
                return;
            }
        }
    }
    def.text = reader.requireString("text", true);
    def.name = reader.optionalString("name", QString());
    def.csv = reader.requireString("csv", true);
    def.description = reader.optionalString("description", QString());
    def.group = reader.optionalString("group", QString());
    def.family = reader.optionalInt("family", 0);
    const QString portKind = reader.optionalString("portKind", QStringLiteral("none"));
    def.protocols = reader.optionalIntList("protocols");
    // An absent "cooperation" member means the type cooperates with all families. A present list,
    // even an empty one, restricts it to the families listed.
    def.cooperatesWithAll = !reader.has("cooperation");
    def.cooperation = reader.optionalIntList("cooperation");
    def.mainSetting = reader.optionalInt("mainMode", ModesField::NO_MODE);
    const QStringList modeKeys = reader.optionalStringList("modes");
    const QJsonObject fields = reader.optionalObject("fields");
    const QJsonArray variants = reader.optionalArray("variants");
    // Possible contents are read before the checks below, so their symbols are queued even when a
    // later check of this type fails.
    def.possibleContents = readPossibleContents(reader, reader.optionalArray("possibleContents"));
    if (!ok()) {
        return;
    }

    const auto kind = std::find_if(std::begin(PortKindNames), std::end(PortKindNames),
                                   [&](const PortKindName& k) { return portKind == QLatin1String(k.name); });
    if (kind == std::end(PortKindNames)) {
        reader.fault(QStringLiteral("unknown port kind \"%1\"").arg(portKind));
        return;
    }
    def.portKind = kind->kind;
    // Family 0 means no family; any other family must have been read in the families section.
    if (def.family != 0 && !m_catalogue->family(def.family)) {
        reader.fault(QStringLiteral("unknown family %1").arg(def.family));
        return;
    }
    for (ComponentFamily family : def.cooperation) {
        if (!m_catalogue->family(family)) {
            reader.fault(QStringLiteral("cooperation names unknown family %1").arg(family));
            return;
        }
    }
    // lineProtocols is read before types, so the protocols of a type are checked at once, unlike
    // those of families.
    for (qint32 protocol : def.protocols) {
        if (!m_catalogue->property(protocol)) {
            reader.fault(QStringLiteral("protocols name unknown property %1").arg(protocol));
            return;
        }
        if (!m_catalogue->m_lineProtocols.contains(protocol)) {
            reader.fault(
                QStringLiteral("protocols name property %1, which is no line protocol").arg(protocol));
            return;
        }
    }
    if (!def.group.isEmpty() && !m_catalogue->m_groupNames.contains(def.group)) {
        reader.fault(QStringLiteral("unknown component group \"%1\"").arg(def.group));
        return;
    }
    // A symbol keeps one name across all Parts. Types (2, 17) and (5, 17) may both be named "X",
    // but (5, 17) cannot be named "Y", and (2, 18) cannot be named "X".
    if (!def.name.isEmpty()) {
        const auto known = m_symbolNames.constFind(def.type.getSymbol());
        if (known != m_symbolNames.cend() && known.value() != def.name) {
            reader.fault(QStringLiteral("symbol %1 is already named \"%2\"")
                             .arg(def.type.getSymbol())
                             .arg(known.value()));
            return;
        }
        const auto owner = m_symbolByName.constFind(def.name);
        if (owner != m_symbolByName.cend() && owner.value() != def.type.getSymbol()) {
            reader.fault(QStringLiteral("symbol name \"%1\" is already used by symbol %2")
                             .arg(def.name)
                             .arg(owner.value()));
            return;
        }
        m_symbolNames.insert(def.type.getSymbol(), def.name);
        m_symbolByName.insert(def.name, def.type.getSymbol());
    }
    QSet<ModesField::ModeId> modeIds;
    // Each key must name a mode record that has already been read. Two records with the same mode
    // id are refused, so each mode is offered once.
    for (const QString& key : modeKeys) {
        const ModeRecord* record = m_catalogue->modeRecord(key);
        if (!record) {
            reader.fault(QStringLiteral("unknown mode record \"%1\"").arg(key));
            return;
        }
        if (modeIds.contains(record->getModeId())) {
            reader.fault(QStringLiteral("mode %1 is offered twice").arg(record->getModeId()));
            return;
        }
        modeIds.insert(record->getModeId());
        def.modes.append(record);
    }
    // The main mode, when given, must be one of the modes the type offers.
    if (def.mainSetting != ModesField::NO_MODE && !modeIds.contains(def.mainSetting)) {
        reader.fault(QStringLiteral("main mode %1 is not among its modes").arg(def.mainSetting));
        return;
    }
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        const Catalogue::ValueDef* field = nullptr;
        // Fields are found by key, with a scan over every field definition.
        for (const Catalogue::ValueDef& candidate : qAsConst(m_catalogue->m_fields)) {
            if (candidate.key == it.key()) {
                field = &candidate;
            }
        }
        // The ModesField and Variants kinds are refused here and reported as unknown fields.
        if (!field || field->kind == ValueCodec::Kind::ModesField ||
            field->kind == ValueCodec::Kind::Variants) {
            reader.fault(QStringLiteral("unknown field \"%1\"").arg(it.key()));
            return;
        }
        const QVariant value =
            readValue(reader, *field, it.value(), QStringLiteral("field \"%1\"").arg(it.key()));
        checkValueRefs(reader.where(), value, field->kind);
        // A mode-list field may name only modes this type offers.
        if (field->kind == ValueCodec::Kind::ModeList) {
            for (qint32 mode : value.value<QVector<qint32>>()) {
                if (ok() && !modeIds.contains(mode)) {
                    reader.fault(QStringLiteral("field \"%1\" names mode %2, which the type does not offer")
                                     .arg(it.key())
                                     .arg(mode));
                }
            }
        }
        // A system type whose line limits come from another type must name a different type of the
        // same System Part, which is then queued for checkReferences.
        if (field->id == ComponentRecord::LINE_LIMITS_OF) {
            // Only a system type takes the line limits of another system type.
            const ComponentType limitsOf(def.type.getPart(), value.toInt());
            if (def.type.getPart() != Parts::System || limitsOf == def.type) {
                reader.fault(QStringLiteral("field \"%1\" is for a system type naming another system type")
                                 .arg(it.key()));
                return;
            }
            m_typeRefs.append({reader.where(), limitsOf, QStringLiteral("takes the line limits of")});
        }
        // Similar types must be other types of this same Part; naming the type itself or a type of
        // another Part is refused.
        if (field->id == ComponentRecord::SIMILAR_TYPES) {
            const VirtualBranchesField similarTypes = value.value<VirtualBranchesField>();
            for (const ComponentType& similar : similarTypes.getTypes()) {
                if (ok() && (similar.getPart() != def.type.getPart() || similar == def.type)) {
                    reader.fault(QStringLiteral("field \"%1\" lists %2, which is not another type of part %3")
                                     .arg(it.key(), typeText(similar))
                                     .arg(def.type.getPart()));
                }
            }
        }
        // Fields are stored by id, and the JSON key is used only to find the definition.
        def.fields.insert(field->id, value);
    }
    QSet<QString> variantIds;
    // Variant ids must be unique within the type.
    for (int i = 0; i < variants.size() && ok(); ++i) {
        const QJsonObject variantJson = variants.at(i).toObject();
        const ComponentConfiguration::Definition variant =
            readVariant(variantJson, reader.where() + QStringLiteral(" variants[%1]").arg(i), def.type);
        if (!ok()) {
            return;
        }
        if (variantIds.contains(variant.id)) {
            reader.fault(QStringLiteral("duplicate variant \"%1\"").arg(variant.id));
            return;
        }
        variantIds.insert(variant.id);
        // The default flag is read from the raw JSON, because readVariant does not keep it. A
        // second default variant is refused.
        if (variantJson.value(QLatin1String("default")).toBool()) {
            if (!def.defaultVariant.isEmpty()) {
                reader.fault(QStringLiteral("more than one default variant"));
                return;
            }
            def.defaultVariant = variant.id;
        }
        def.variants.append(variant);
    }
    // Only a fully read type is kept; records are built later in buildIndexes.
    if (ok()) {
        m_types.append(pending);
    }
}

// Makes a Part into a group of member symbols from memberPart. The members are queued as types to
// check and stored sorted. checkReferences then refuses any type defined under the group's own
// Part.
void CatalogueBuilder::readSymbolGroup(JsonRecord& reader)
{
    const Part part = reader.requireInt("part");
    const Part memberPart = reader.requireInt("memberPart");
    reader.optionalString("description", QString());
    QVector<Symbol> symbols = reader.requireIntList("symbols");
    if (!ok()) {
        return;
    }
    if (!m_catalogue->part(part)) {
        reader.fault(QStringLiteral("unknown part %1").arg(part));
        return;
    }
    if (m_symbolGroups.contains(part)) {
        reader.fault(QStringLiteral("duplicate symbol group %1").arg(part));
        return;
    }
    for (Symbol symbol : symbols) {
        m_typeRefs.append({reader.where(), ComponentType(memberPart, symbol), QStringLiteral("groups")});
    }
    // Sorting here keeps symbolsOfPart ascending for group Parts too, since buildIndexes copies
    // these lists as they are.
    std::sort(symbols.begin(), symbols.end());
    m_symbolGroups.insert(part, symbols);
}

Catalogue::PortPhrase CatalogueBuilder::readPortPhrase(JsonRecord& reader, const char* key)
{
    Catalogue::PortPhrase phrase;
    // An absent key gives an empty phrase, which isEmpty reports.
    if (!reader.has(key)) {
        return phrase;
    }
    const QJsonObject obj = reader.requireObject(key);
    if (!ok()) {
        return phrase;
    }
    JsonRecord inner(obj, reader.where() + QStringLiteral(".") + QLatin1String(key), &m_faults);
    phrase.suffix = inner.optionalString("suffix", QString());
    // Exactly one of "tr" and "text" must be given; giving both or neither fails.
    if (inner.has("tr") == inner.has("text")) {
        inner.fault(QStringLiteral("give either \"text\" with \"context\" or \"tr\""));
    } else if (inner.has("tr")) {
        phrase.english = true;
        phrase.text = inner.requireString("tr");
    } else {
        phrase.text = inner.requireString("text");
        phrase.context = inner.requireInt("context");
        // The context must be a panel context that TrBox knows.
        if (ok() && !TrBox::context(phrase.context)) {
            inner.fault(QStringLiteral("unknown translation context %1").arg(phrase.context));
        }
    }
    inner.finish();
    return phrase;
}

QVector<Symbol> CatalogueBuilder::readPortSymbols(JsonRecord& reader, QSet<Symbol>* seen)
{
    const QVector<Symbol> symbols = reader.requireIntList("symbols");
    // An empty list is refused, since the entry would then apply to no port.
    if (ok() && symbols.isEmpty()) {
        reader.fault(QStringLiteral("\"symbols\" must not be empty"));
    }
    for (Symbol symbol : symbols) {
        if (!ok()) {
            break;
        }
        // The seen set belongs to one section, so a symbol may appear once in port texts and once
        // in port group settings.
        if (seen->contains(symbol)) {
            reader.fault(QStringLiteral("symbol %1 is listed twice").arg(symbol));
            break;
        }
        seen->insert(symbol);
        // Each listed symbol must be a type of the port Part; this is checked later, in
        // checkReferences.
        m_typeRefs.append({reader.where(), ComponentType(Parts::Port, symbol), QStringLiteral("port table")});
    }
    return symbols;
}

void CatalogueBuilder::readPortTexts(JsonRecord& reader)
{
    static const QHash<QString, Catalogue::PortDisplay> Displays{
        {QStringLiteral("A"), Catalogue::PortDisplay::A},
        {QStringLiteral("B"), Catalogue::PortDisplay::B},
        {QStringLiteral("C"), Catalogue::PortDisplay::C},
        {QStringLiteral("D"), Catalogue::PortDisplay::D},
        {QStringLiteral("E"), Catalogue::PortDisplay::E},
        {QStringLiteral("line"), Catalogue::PortDisplay::Line},
    };
    const QVector<Symbol> symbols = readPortSymbols(reader, &m_portTextSymbols);
    Catalogue::PortTexts texts;
    const QString display = reader.requireString("display");
    if (ok() && !Displays.contains(display)) {
        reader.fault(QStringLiteral("unknown display rule \"%1\"").arg(display));
    }
    // After an unknown display rule the texts fall back to E; that fault stops the load anyway.
    texts.display = Displays.value(display, Catalogue::PortDisplay::E);
    texts.name = readPortPhrase(reader, "name");
    texts.plural = readPortPhrase(reader, "plural");
    texts.kind = readPortPhrase(reader, "kind");
    texts.phrases = reader.optionalIntList("phrases", 1);
    if (!ok()) {
        return;
    }
    // Rule D names the port only by its phrases, so it needs phrases and no name. Every other rule
    // must give no phrases.
    if (texts.display == Catalogue::PortDisplay::D) {
        if (texts.phrases.isEmpty() || !texts.name.isEmpty()) {
            reader.fault(QStringLiteral("display rule D names the port by \"phrases\" only"));
            return;
        }
    } else if (!texts.phrases.isEmpty()) {
        reader.fault(QStringLiteral("\"phrases\" belong to display rule D"));
        return;
    }
    for (Symbol symbol : symbols) {
        // Rule B needs the symbol's component group, which is known only after buildIndexes, so
        // the symbol is queued.
        if (texts.display == Catalogue::PortDisplay::B) {
            m_groupDisplayRefs.append({reader.where(), symbol});
        }
        m_catalogue->m_portTexts.insert(symbol, texts);
    }
}

void CatalogueBuilder::readPortKind(JsonRecord& reader)
{
    Catalogue::PortKindRange range;
    range.first = reader.requireInt("first");
    range.last = reader.requireInt("last");
    range.function = reader.requireString("function");
    range.kind = readPortPhrase(reader, "kind");
    if (!ok()) {
        return;
    }
    // A range with first equal to last holds one symbol; first above last is refused.
    if (range.first > range.last) {
        reader.fault(QStringLiteral("\"first\" must not exceed \"last\""));
        return;
    }
    if (range.function != QLatin1String("input") && range.function != QLatin1String("output")) {
        reader.fault(QStringLiteral("\"function\" must be \"input\" or \"output\""));
        return;
    }
    if (range.kind.isEmpty()) {
        reader.fault(QStringLiteral("a port kind needs its \"kind\" text"));
        return;
    }
    // Each function may appear once, and ranges may not overlap. For example, 10..20 and 20..30
    // overlap at 20, since 20 <= 20 and 10 <= 30.
    for (const Catalogue::PortKindRange& other : qAsConst(m_catalogue->m_portKinds)) {
        if (other.function == range.function) {
            reader.fault(QStringLiteral("function \"%1\" is given twice").arg(range.function));
            return;
        }
        if (range.first <= other.last && other.first <= range.last) {
            reader.fault(QStringLiteral("range %1 .. %2 overlaps %3 .. %4")
                             .arg(range.first)
                             .arg(range.last)
                             .arg(other.first)
                             .arg(other.last));
            return;
        }
    }
    m_catalogue->m_portKinds.append(range);
}

void CatalogueBuilder::readPortGroupSetting(JsonRecord& reader)
{
    const QVector<Symbol> symbols = readPortSymbols(reader, &m_portGroupSymbols);
    Catalogue::PortGroupSetting setting;
    setting.mode = reader.requireInt("mode");
    // A member left out reads as -1, which the test below treats as absent.
    setting.property = reader.optionalInt("property", -1, 0);
    setting.detail = reader.optionalInt("detail", -1, 0);
    setting.readOnly = reader.optionalBool("readOnly", false);
    if (!ok()) {
        return;
    }
    // Exactly one of property and detail must be given; both absent or both present fail.
    if ((setting.property < 0) == (setting.detail < 0)) {
        reader.fault(QStringLiteral("give either \"property\" or \"detail\""));
        return;
    }
    if (!names(IdNameTable::Table::ModeNames).names.contains(setting.mode)) {
        reader.fault(QStringLiteral("unknown mode %1").arg(setting.mode));
        return;
    }
    // The same setting is stored for each listed symbol.
    for (Symbol symbol : symbols) {
        m_catalogue->m_portGroupSettings.insert(symbol, setting);
    }
}

void CatalogueBuilder::checkReferences()
{
    // Family protocols can be checked only now, because families are read before lineProtocols.
    for (const auto& ref : qAsConst(m_familyProtocolRefs)) {
        if (!m_catalogue->m_lineProtocols.contains(ref.second)) {
            fail(QStringLiteral("%1: protocols name %2, which is no line protocol")
                     .arg(ref.first)
                     .arg(ref.second));
            return;
        }
    }
    // Every queued type reference must name a defined type, listed or not.
    for (const TypeRef& ref : qAsConst(m_typeRefs)) {
        if (!m_typeWhere.contains(ref.type)) {
            fail(QStringLiteral("%1: %2 unknown type %3").arg(ref.where, ref.what, typeText(ref.type)));
            return;
        }
    }
    // Possible contents name bare symbols, so a symbol counts as known when any Part defines it.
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
    // A Part used as a symbol group may have no types of its own.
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
        // A symbol keeps one component group across Parts; a second type of the same symbol naming
        // another group fails.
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
        // m_recordStore owns the records; the other tables hold raw pointers into it.
        catalogue.m_recordStore.push_back(std::make_unique<ComponentRecord>(def));
        const ComponentRecord* record = catalogue.m_recordStore.back().get();
        catalogue.m_records.insert(def.type, record);
        catalogue.m_recordsOfPart[def.type.getPart()].append(record);
        catalogue.m_knownSymbols.insert(def.type.getSymbol());
        // Unlisted types get a record but stay out of symbolsOfPart.
        if (def.listed) {
            catalogue.m_symbolsOfPart[def.type.getPart()].append(def.type.getSymbol());
        }
        // The index test keeps a symbol defined in several Parts with the same family from being
        // added to the family members twice.
        if (def.family != 0 &&
            !catalogue.m_familyIndex.contains(qMakePair(def.family, def.type.getSymbol()))) {
            catalogue.m_familyIndex.insert(qMakePair(def.family, def.type.getSymbol()));
            catalogue.m_familyMembers[def.family].append(def.type.getSymbol());
        }
    }
    // Records and symbol lists are sorted once here, because the look-ups return them as stored.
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
    // Symbol groups enter symbolsOfPart after the sorting, already sorted. checkReferences ensures
    // that their Parts have no types.
    for (auto it = m_symbolGroups.cbegin(); it != m_symbolGroups.cend(); ++it) {
        catalogue.m_symbolsOfPart.insert(it.key(), it.value());
    }
    // Symbol names are copied into their name table only now, after every type has been read
    // without conflict.
    for (auto it = m_symbolNames.cbegin(); it != m_symbolNames.cend(); ++it) {
        names(IdNameTable::Table::SymbolNames).insert(it.key(), it.value());
    }
    // Display rule B names a port by its component group.
    for (const auto& ref : qAsConst(m_groupDisplayRefs)) {
        // Every symbol with display rule B must have a component group, because rule B names the
        // port by that group.
        if (catalogue.m_groupOfSymbol.value(ref.second).isEmpty()) {
            fail(QStringLiteral("%1: symbol %2 has display rule B but no component group")
                     .arg(ref.first)
                     .arg(ref.second));
            return;
        }
    }
}

QString CatalogueLoader::builtInDirectory()
{
    // The resources are registered before their path is returned, so that the path resolves.
    initCatalogueResources();
    return QStringLiteral(":/components/catalogue");
}

std::unique_ptr<Catalogue> CatalogueLoader::load(const QString& directory, QString* error)
{
    // The value meta types are registered before any value is decoded. *error is cleared, so a
    // successful load leaves it empty.
    ValueCodec::registerMetaTypes();
    error->clear();
    return CatalogueBuilder(directory, error).run();
}

} // namespace ComponentsData
