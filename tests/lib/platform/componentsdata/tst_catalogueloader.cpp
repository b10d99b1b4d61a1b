// Validation of catalogue data: every kind of fault stops the load with a message naming the file, the
// entry and the fault, and nothing is half loaded.
#include "catalogueloader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace ComponentsData;

namespace {

// A copy of the built-in catalogue in a temporary directory, with helpers to damage it.
class CatalogueCopy
{
public:
    // Copies the top-level files matching *.json from the source catalogue directory into a fresh
    // temporary directory. Each test row can then damage its own copy without touching the source
    // tree.
    CatalogueCopy()
    {
        // COMPONENTS_CATALOGUE_SOURCE_DIR is a macro that has to be defined when this test is
        // built. It names the directory whose JSON files form the built-in catalogue.
        const QDir source(QStringLiteral(COMPONENTS_CATALOGUE_SOURCE_DIR));
        for (const QString& name : source.entryList({QStringLiteral("*.json")}, QDir::Files)) {
            // Each file keeps its name, so the indices and file names that rows compute against
            // the copy are the ones the loader meets in copy.path().
            QFile::copy(source.filePath(name), m_dir.filePath(name));
        }
    }

    // The loader is pointed at this directory. It lasts as long as the CatalogueCopy, and
    // QTemporaryDir removes it with its contents when the object is destroyed.
    QString path() const { return m_dir.path(); }

    // Parses one file of the copy and returns its top-level object. Every helper reads the file
    // afresh, so each one sees the edits written by earlier calls.
    QJsonObject read(const QString& file) const
    {
        QFile f(m_dir.filePath(file));
        f.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    // Serialises the object with QJsonDocument::toJson and replaces the whole file with it.
    void write(const QString& file, const QJsonObject& obj) const
    {
        writeBytes(file, QJsonDocument(obj).toJson());
    }
    // Writes raw bytes, so a row can store text that is not valid JSON. Truncate drops older,
    // longer content that would otherwise trail after the new bytes.
    void writeBytes(const QString& file, const QByteArray& bytes) const
    {
        QFile f(m_dir.filePath(file));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    // Changes entry index of a section of a file.
    void editEntry(const QString& file, const QString& section, int index,
                   const std::function<void(QJsonObject&)>& edit) const
    {
        // Qt's JSON containers hold values, not references into their parent, so the edit changes
        // only a local copy of the entry. The steps below put the entry back into its array, the
        // array back into the root and the root back on disk. Leaving out any of these steps
        // leaves the file unchanged.
        QJsonObject root = read(file);
        QJsonArray entries = root.value(section).toArray();
        QJsonObject entry = entries.at(index).toObject();
        edit(entry);
        entries.replace(index, entry);
        root.insert(section, entries);
        write(file, root);
    }
    // Edits the first configuration variant of a type entry.
    void editFirstVariant(const QString& file, int index, const std::function<void(QJsonObject&)>& edit) const
    {
        // The inner lambda runs inside editEntry before this call returns, so capturing edit by
        // reference does not outlive it. The edited variant has to be written back into the
        // variants array, and that array into the entry, for the same value-copy reason as in
        // editEntry.
        editEntry(file, QStringLiteral("types"), index, [&edit](QJsonObject& e) {
            QJsonArray variants = e.value(QStringLiteral("variants")).toArray();
            QJsonObject variant = variants.at(0).toObject();
            edit(variant);
            variants.replace(0, variant);
            e.insert(QStringLiteral("variants"), variants);
        });
    }
    // Returns the position of the first entry in the section whose "part" and "symbol" both match,
    // or -1 when none does. Rows use it so their expected messages follow the entry wherever it
    // sits in the shipped files.
    int indexOf(const QString& file, const QString& section, int part, int symbol) const
    {
        const QJsonArray entries = read(file).value(section).toArray();
        for (int i = 0; i < entries.size(); ++i) {
            // toInt gives 0 for a missing or non-numeric member, so an entry without "part" or
            // "symbol" only matches a search for 0.
            const QJsonObject e = entries.at(i).toObject();
            if (e.value(QLatin1String("part")).toInt() == part &&
                e.value(QLatin1String("symbol")).toInt() == symbol) {
                return i;
            }
        }
        return -1;
    }

private:
    // Members are built before the constructor body runs, so the directory already exists when the
    // copy loop uses m_dir.filePath.
    QTemporaryDir m_dir;
};

using Damage = std::function<QString(const CatalogueCopy&)>;

// The file and section that most rows damage. Their target is the type (176, 16208) in it.
const QString LineElements = QStringLiteral("types-lineelements.json");
const QString Types = QStringLiteral("types");

} // namespace

// Registers the std::function alias with the meta-type system so QTest can hold it in a data
// column. The macro has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Damage)

class tst_CatalogueLoader : public QObject
{
    Q_OBJECT

private slots:
    void builtInCatalogueLoads();
    void faultStopsLoading_data();
    void faultStopsLoading();
    void missingDirectoryIsRefused();
};

// Loads the unmodified built-in catalogue and expects it to succeed with no message left in error.
void tst_CatalogueLoader::builtInCatalogueLoads()
{
    QString error;
    const auto catalogue = CatalogueLoader::load(CatalogueLoader::builtInDirectory(), &error);
    // QVERIFY2 prints the loader's message if the load fails, so a fault in the shipped data shows
    // its file and entry at once.
    QVERIFY2(catalogue, qPrintable(error));
    QVERIFY(error.isEmpty());
    // A lower bound on the type count rejects a load that succeeds but brings in only some of the
    // types.
    QVERIFY(catalogue->typeCount() > 200);
}

// Each row damages a copy of the catalogue and gives the message the load must stop with.
void tst_CatalogueLoader::faultStopsLoading_data()
{
    // One column, holding a function that damages a CatalogueCopy and returns the exact message
    // the loader must give for that damage.
    QTest::addColumn<Damage>("damage");

    // A member the loader does not know stops the load. The message has the shape "file:
    // section[index] (part, symbol): fault", and the index comes from the copy.
    QTest::newRow("unknown key") << Damage([](const CatalogueCopy& c) {
        const int i = c.indexOf(LineElements, Types, 176, 16208);
        c.editEntry(LineElements, Types, i, [](QJsonObject& e) { e.insert(QStringLiteral("colour"), 1); });
        // .arg(i) fills %1 with the index found in the copy. For example, an entry in eighth place
        // gives "types[7]".
        return QStringLiteral("types-lineelements.json: types[%1] (176, 16208): unknown member \"colour\"")
            .arg(i);
    });
    // "protocols" is given a string where an array is required. The message names the member and
    // the type it must have.
    QTest::newRow("wrong value type") << Damage([](const CatalogueCopy& c) {
        const int i = c.indexOf(LineElements, Types, 176, 16208);
        c.editEntry(LineElements, Types, i,
                    [](QJsonObject& e) { e.insert(QStringLiteral("protocols"), QStringLiteral("81")); });
        return QStringLiteral(
                   "types-lineelements.json: types[%1] (176, 16208): member \"protocols\" must be an array")
            .arg(i);
    });
    // A bare number such as 4.5 lacks the unit the field requires. The message shows the accepted
    // form, a number followed by " mA".
    QTest::newRow("quantity without its unit") << Damage([](const CatalogueCopy& c) {
        const int i = c.indexOf(LineElements, Types, 176, 16208);
        c.editEntry(LineElements, Types, i, [](QJsonObject& e) {
            QJsonObject fields = e.value(QStringLiteral("fields")).toObject();
            fields.insert(QStringLiteral("alarmCurrent"), 4.5);
            e.insert(QStringLiteral("fields"), fields);
        });
        return QStringLiteral(
                   "types-lineelements.json: types[%1] (176, 16208): field \"alarmCurrent\" must be a "
                   "quantity in mA, such as \"1.5 mA\"")
            .arg(i);
    });
    // A string in amperes is refused even though 0.0045 A equals 4.5 mA. The field takes mA only,
    // so this row expects the same message as the row without a unit.
    QTest::newRow("quantity in another unit") << Damage([](const CatalogueCopy& c) {
        const int i = c.indexOf(LineElements, Types, 176, 16208);
        c.editEntry(LineElements, Types, i, [](QJsonObject& e) {
            QJsonObject fields = e.value(QStringLiteral("fields")).toObject();
            fields.insert(QStringLiteral("alarmCurrent"), QStringLiteral("0.0045 A"));
            e.insert(QStringLiteral("fields"), fields);
        });
        return QStringLiteral(
                   "types-lineelements.json: types[%1] (176, 16208): field \"alarmCurrent\" must be a "
                   "quantity in mA, such as \"1.5 mA\"")
            .arg(i);
    });
    // Appends a copy of the line-element entry (176, 16208) to the end of types-modules.json, so
    // the same part and symbol pair is defined in two files.
    QTest::newRow("duplicate type") << Damage([](const CatalogueCopy& c) {
        const QString modules = QStringLiteral("types-modules.json");
        const int first = c.indexOf(LineElements, Types, 176, 16208);
        QJsonObject root = c.read(modules);
        QJsonArray types = root.value(Types).toArray();
        types.append(c.read(LineElements).value(Types).toArray().at(first));
        root.insert(Types, types);
        c.write(modules, root);
        // After the append, the copied entry's index is types.size() - 1; a modules file that held
        // 40 types puts it at types[40]. The message calls this copy the duplicate and the
        // line-elements entry the first definition. So the loader has to reach
        // types-lineelements.json before types-modules.json.
        return QStringLiteral(
                   "types-modules.json: types[%1] (176, 16208): duplicate type (176, 16208), first "
                   "defined in types-lineelements.json: types[%2]")
            .arg(types.size() - 1)
            .arg(first);
    });
    // Changes the first variant of the module type (96, 4370) so it creates one component of (112,
    // 9999), a type that no file defines.
    QTest::newRow("variant naming an unknown type") << Damage([](const CatalogueCopy& c) {
        const QString modules = QStringLiteral("types-modules.json");
        const int i = c.indexOf(modules, Types, 96, 4370);
        c.editFirstVariant(modules, i, [](QJsonObject& variant) {
            variant.insert(QStringLiteral("parallel"),
                           QJsonArray{QJsonObject{{QStringLiteral("part"), 112},
                                                  {QStringLiteral("symbol"), 9999},
                                                  {QStringLiteral("quantity"), 1}}});
            variant.insert(
                QStringLiteral("accepts"),
                QJsonArray{QJsonObject{{QStringLiteral("part"), 112}, {QStringLiteral("quantity"), -1}}});
        });
        // The location in the message grows with each nested level: the entry, then variants[0],
        // then parallel[0].
        return QStringLiteral(
                   "types-modules.json: types[%1] (96, 4370) variants[0] parallel[0]: creates unknown type "
                   "(112, 9999)")
            .arg(i);
    });
    // Lists (144, 4496) as a similar type of the power type (128, 4128). Similar types have to
    // share the entry's part, and 144 is not 128.
    QTest::newRow("similar type of another part") << Damage([](const CatalogueCopy& c) {
        const QString power = QStringLiteral("types-power.json");
        const int i = c.indexOf(power, Types, 128, 4128);
        c.editEntry(power, Types, i, [](QJsonObject& e) {
            QJsonObject fields = e.value(QStringLiteral("fields")).toObject();
            fields.insert(
                QStringLiteral("similarTypes"),
                QJsonArray{QJsonObject{{QStringLiteral("part"), 144}, {QStringLiteral("symbol"), 4496}}});
            e.insert(QStringLiteral("fields"), fields);
        });
        return QStringLiteral(
                   "types-power.json: types[%1] (128, 4128): field \"similarTypes\" lists (144, 4496), "
                   "which is not another type of part 128")
            .arg(i);
    });
    // "lineLimitsOf" is accepted only on a system type naming another system type. Setting it on
    // the line element (176, 16208) is refused whatever number it holds.
    QTest::newRow("line limits on a type that is no system") << Damage([](const CatalogueCopy& c) {
        const int i = c.indexOf(LineElements, Types, 176, 16208);
        c.editEntry(LineElements, Types, i, [](QJsonObject& e) {
            QJsonObject fields = e.value(QStringLiteral("fields")).toObject();
            fields.insert(QStringLiteral("lineLimitsOf"), 8239);
            e.insert(QStringLiteral("fields"), fields);
        });
        return QStringLiteral(
                   "types-lineelements.json: types[%1] (176, 16208): field \"lineLimitsOf\" is for a "
                   "system type naming another system type")
            .arg(i);
    });
    // On the system type (16, 8240), the number 9999 is read as a symbol of the entry's own part,
    // which the message shows as (16, 9999). No such type exists.
    QTest::newRow("line limits of an unknown system") << Damage([](const CatalogueCopy& c) {
        const QString systems = QStringLiteral("types-system.json");
        const int i = c.indexOf(systems, Types, 16, 8240);
        c.editEntry(systems, Types, i, [](QJsonObject& e) {
            // Replaces the entry's whole "fields" object with one that holds only "lineLimitsOf".
            e.insert(QStringLiteral("fields"), QJsonObject{{QStringLiteral("lineLimitsOf"), 9999}});
        });
        return QStringLiteral(
                   "types-system.json: types[%1] (16, 8240): takes the line limits of unknown type "
                   "(16, 9999)")
            .arg(i);
    });
    // Appends a property number that no catalogue property has to the list of the first mode
    // record.
    QTest::newRow("mode naming an unknown property") << Damage([](const CatalogueCopy& c) {
        const QString modes = QStringLiteral("modes.json");
        c.editEntry(modes, QStringLiteral("modeRecords"), 0, [](QJsonObject& e) {
            QJsonArray properties = e.value(QStringLiteral("properties")).toArray();
            properties.append(QJsonObject{{QStringLiteral("property"), 99999}});
            e.insert(QStringLiteral("properties"), properties);
        });
        // The new item's index is read back after the edit. It is the last item, so a list that
        // had 3 properties puts it at properties[3].
        const int last = c.read(modes)
                             .value(QStringLiteral("modeRecords"))
                             .toArray()
                             .at(0)
                             .toObject()
                             .value(QStringLiteral("properties"))
                             .toArray()
                             .size() -
                         1;
        // Mode records are labelled by their name in parentheses. "input-zone-flagged" is the name
        // of the first record in the shipped modes.json.
        return QStringLiteral(
                   "modes.json: modeRecords[0] (input-zone-flagged) properties[%1]: unknown property 99999")
            .arg(last);
    });
    // A type's "modes" list refers to mode records by name. An appended name that no record has
    // stops the load.
    QTest::newRow("type naming an unknown mode record") << Damage([](const CatalogueCopy& c) {
        const int i = c.indexOf(LineElements, Types, 176, 16208);
        c.editEntry(LineElements, Types, i, [](QJsonObject& e) {
            QJsonArray modes = e.value(QStringLiteral("modes")).toArray();
            modes.append(QStringLiteral("no-such-mode"));
            e.insert(QStringLiteral("modes"), modes);
        });
        return QStringLiteral(
                   "types-lineelements.json: types[%1] (176, 16208): unknown mode record \"no-such-mode\"")
            .arg(i);
    });
    // Removing "protocols" breaks a rule tied to the part: every type of part 176 has to give this
    // member.
    QTest::newRow("line element without its protocols") << Damage([](const CatalogueCopy& c) {
        const int i = c.indexOf(LineElements, Types, 176, 16208);
        c.editEntry(LineElements, Types, i, [](QJsonObject& e) { e.remove(QStringLiteral("protocols")); });
        return QStringLiteral(
                   "types-lineelements.json: types[%1] (176, 16208): missing \"protocols\", which every type "
                   "of part 176 gives")
            .arg(i);
    });
    // Appends to the first variant of (81, 4145) an accepts item for part 96. The message says it
    // admits the same types as accepts[0], and two items of one variant may not do that.
    QTest::newRow("entities admitting the same type") << Damage([](const CatalogueCopy& c) {
        const QString installation = QStringLiteral("types-installation.json");
        const int i = c.indexOf(installation, Types, 81, 4145);
        c.editFirstVariant(installation, i, [](QJsonObject& variant) {
            QJsonArray accepts = variant.value(QStringLiteral("accepts")).toArray();
            accepts.append(QJsonObject{{QStringLiteral("part"), 96}, {QStringLiteral("quantity"), 1}});
            variant.insert(QStringLiteral("accepts"), accepts);
        });
        return QStringLiteral(
                   "types-installation.json: types[%1] (81, 4145) variants[0]: accepts[0] and accepts[1] "
                   "admit the same types")
            .arg(i);
    });
    // Makes the first variant of (80, 4144) create two of (96, 4368) in parallel, more than that
    // variant admits. The fault is reported against the variant, not the parallel item.
    QTest::newRow("parallel components beyond the capacity") << Damage([](const CatalogueCopy& c) {
        const QString installation = QStringLiteral("types-installation.json");
        const int i = c.indexOf(installation, Types, 80, 4144);
        c.editFirstVariant(installation, i, [](QJsonObject& variant) {
            variant.insert(QStringLiteral("parallel"),
                           QJsonArray{QJsonObject{{QStringLiteral("part"), 96},
                                                  {QStringLiteral("symbol"), 4368},
                                                  {QStringLiteral("quantity"), 2}}});
        });
        return QStringLiteral(
                   "types-installation.json: types[%1] (80, 4144) variants[0]: creates more of (96, 4368) "
                   "than the variant admits")
            .arg(i);
    });
    // Rows on tables.json and ports.json damage fixed entries 0 and 1, so their messages need no
    // .arg. The lambdas capture these names by value.
    const QString tables = QStringLiteral("tables.json");
    const QString lineProtocols = QStringLiteral("lineProtocols");
    // Entries of "lineProtocols" are labelled by their "name" member. Setting "protocol" to 9999
    // names a property the catalogue lacks.
    QTest::newRow("line protocol of an unknown property") << Damage([=](const CatalogueCopy& c) {
        c.editEntry(tables, lineProtocols, 0,
                    [](QJsonObject& e) { e.insert(QStringLiteral("protocol"), 9999); });
        return QStringLiteral(
            "tables.json: lineProtocols[0] (Addressable loop protocol 7700): unknown property 9999");
    });
    // Setting entry 1's protocol to 81 repeats a protocol already in the table. The label stays
    // that of entry 1.
    QTest::newRow("line protocol listed twice") << Damage([=](const CatalogueCopy& c) {
        c.editEntry(tables, lineProtocols, 1,
                    [](QJsonObject& e) { e.insert(QStringLiteral("protocol"), 81); });
        return QStringLiteral(
            "tables.json: lineProtocols[1] (Addressable loop protocol 9900): duplicate line protocol 81");
    });
    // Entry 1 is given the name of entry 0. The label in parentheses already shows the new,
    // repeated name.
    QTest::newRow("line protocol name used twice") << Damage([=](const CatalogueCopy& c) {
        c.editEntry(tables, lineProtocols, 1, [](QJsonObject& e) {
            e.insert(QStringLiteral("name"), QStringLiteral("Addressable loop protocol 7700"));
        });
        return QStringLiteral(
            "tables.json: lineProtocols[1] (Addressable loop protocol 7700): line protocol name "
            "\"Addressable loop protocol 7700\" is already used");
    });
    // With "name" gone the entry has no label, so the message ends at the index and reports the
    // missing member.
    QTest::newRow("line protocol without a name") << Damage([=](const CatalogueCopy& c) {
        c.editEntry(tables, lineProtocols, 0, [](QJsonObject& e) { e.remove(QStringLiteral("name")); });
        return QStringLiteral("tables.json: lineProtocols[0]: missing member \"name\"");
    });
    // 81 is a line protocol, as the duplicate row relies on. So in the list [81, 84] the fault
    // falls on 84 alone.
    QTest::newRow("family running a property that is no line protocol")
        << Damage([=](const CatalogueCopy& c) {
               c.editEntry(tables, QStringLiteral("families"), 0, [](QJsonObject& e) {
                   e.insert(QStringLiteral("protocols"), QJsonArray{81, 84});
               });
               return QStringLiteral(
                   "tables.json: families[0] (Addressable panel running loop protocols 7700 and 9900): "
                   "protocols name 84, which is no line protocol");
           });
    // A type's own "protocols" list follows the same rule: each number has to be a line protocol,
    // and the message calls the bad one a property.
    QTest::newRow("type working on a property that is no line protocol") << Damage(
        [](const CatalogueCopy& c) {
            const int i = c.indexOf(LineElements, Types, 176, 16208);
            c.editEntry(LineElements, Types, i, [](QJsonObject& e) {
                e.insert(QStringLiteral("protocols"), QJsonArray{81, 84});
            });
            return QStringLiteral(
                       "types-lineelements.json: types[%1] (176, 16208): protocols name property 84, which "
                       "is no line protocol")
                .arg(i);
        });
    // The manifest accepts version 1 only. The message gives the value found and the allowed range
    // 1..1.
    QTest::newRow("manifest of another version") << Damage([](const CatalogueCopy& c) {
        QJsonObject manifest = c.read(QStringLiteral("catalogue.json"));
        manifest.insert(QStringLiteral("version"), 2);
        c.write(QStringLiteral("catalogue.json"), manifest);
        return QStringLiteral("catalogue.json: member \"version\" = 2 is outside 1..1");
    });
    // A parallel item with quantity 0 creates nothing. The range check names 1..2147483647, whose
    // upper bound is the largest 32-bit int.
    QTest::newRow("variant creating no component") << Damage([](const CatalogueCopy& c) {
        const QString installation = QStringLiteral("types-installation.json");
        const int i = c.indexOf(installation, Types, 80, 4144);
        c.editFirstVariant(installation, i, [](QJsonObject& variant) {
            variant.insert(QStringLiteral("parallel"),
                           QJsonArray{QJsonObject{{QStringLiteral("part"), 96},
                                                  {QStringLiteral("symbol"), 4368},
                                                  {QStringLiteral("quantity"), 0}}});
        });
        return QStringLiteral("types-installation.json: types[%1] (80, 4144) variants[0] parallel[0]: member "
                              "\"quantity\" = 0 is outside 1..2147483647")
            .arg(i);
    });
    const QString ports = QStringLiteral("ports.json");
    const QString portTexts = QStringLiteral("portTexts");
    // A text here is an object with "text" and a translation "context". Context 99 is unknown, and
    // the message marks the member with a dot, as in portTexts[0].name.
    QTest::newRow("port text in an unknown context") << Damage([=](const CatalogueCopy& c) {
        c.editEntry(ports, portTexts, 0, [](QJsonObject& e) {
            e.insert(QStringLiteral("name"), QJsonObject{{QStringLiteral("text"), QStringLiteral("x")},
                                                         {QStringLiteral("context"), 99}});
        });
        return QStringLiteral("ports.json: portTexts[0].name: unknown translation context 99");
    });
    // A text object carries either "text" with "context" or "tr", never both.
    QTest::newRow("port text with both text and tr") << Damage([=](const CatalogueCopy& c) {
        c.editEntry(ports, portTexts, 0, [](QJsonObject& e) {
            e.insert(QStringLiteral("plural"), QJsonObject{{QStringLiteral("text"), QStringLiteral("x")},
                                                           {QStringLiteral("context"), 34},
                                                           {QStringLiteral("tr"), QStringLiteral("x")}});
        });
        return QStringLiteral(
            "ports.json: portTexts[0].plural: give either \"text\" with \"context\" or \"tr\"");
    });
    // Entry 1 gets symbols 4101 and 4100. Entry 0 already lists 4100, as a later row's message
    // shows, and a symbol may appear in only one port text entry.
    QTest::newRow("port symbol listed twice") << Damage([=](const CatalogueCopy& c) {
        c.editEntry(ports, portTexts, 1, [](QJsonObject& e) {
            e.insert(QStringLiteral("symbols"), QJsonArray{4101, 4100});
        });
        return QStringLiteral("ports.json: portTexts[1]: symbol 4100 is listed twice");
    });
    // 4368 is no symbol of the port table's part, so the message reports the pair (112, 4368) as
    // unknown.
    QTest::newRow("port texts of a type that is no port") << Damage([=](const CatalogueCopy& c) {
        c.editEntry(ports, portTexts, 0,
                    [](QJsonObject& e) { e.insert(QStringLiteral("symbols"), QJsonArray{4368}); });
        return QStringLiteral("ports.json: portTexts[0]: port table unknown type (112, 4368)");
    });
    // Entry 0 does not use display rule D, so a "phrases" list on it is refused.
    QTest::newRow("panel phrases without rule D") << Damage([=](const CatalogueCopy& c) {
        c.editEntry(ports, portTexts, 0,
                    [](QJsonObject& e) { e.insert(QStringLiteral("phrases"), QJsonArray{52}); });
        return QStringLiteral("ports.json: portTexts[0]: \"phrases\" belong to display rule D");
    });
    // Switching entry 0, which lists symbol 4100, to display rule B requires that symbol to have a
    // component group, and it has none.
    QTest::newRow("group name of a symbol without a group") << Damage([=](const CatalogueCopy& c) {
        c.editEntry(ports, portTexts, 0,
                    [](QJsonObject& e) { e.insert(QStringLiteral("display"), QStringLiteral("B")); });
        return QStringLiteral(
            "ports.json: portTexts[0]: symbol 4100 has display rule B but no component group");
    });
    // With "first" set to 4250, entry 1's range becomes 4250 .. 4350. Since 4250 is not above
    // 4254, the last number of 4220 .. 4254, the two ranges overlap.
    QTest::newRow("overlapping port kinds") << Damage([=](const CatalogueCopy& c) {
        c.editEntry(ports, QStringLiteral("portKinds"), 1,
                    [](QJsonObject& e) { e.insert(QStringLiteral("first"), 4250); });
        return QStringLiteral("ports.json: portKinds[1]: range 4250 .. 4350 overlaps 4220 .. 4254");
    });
    // A group setting names a property or a detail, not both. Entry 0 already has "property", so
    // adding "detail" is refused.
    QTest::newRow("group setting with property and detail") << Damage([=](const CatalogueCopy& c) {
        c.editEntry(ports, QStringLiteral("portGroupSettings"), 0,
                    [](QJsonObject& e) { e.insert(QStringLiteral("detail"), 520); });
        return QStringLiteral("ports.json: portGroupSettings[0]: give either \"property\" or \"detail\"");
    });
    // An unknown top-level key in a types file stops the load, even when its value is an empty
    // array.
    QTest::newRow("unknown section") << Damage([](const CatalogueCopy& c) {
        QJsonObject root = c.read(QStringLiteral("types-power.json"));
        root.insert(QStringLiteral("batteries"), QJsonArray());
        c.write(QStringLiteral("types-power.json"), root);
        return QStringLiteral("types-power.json: unknown section \"batteries\"");
    });
    // The 25 written bytes end just after the comma, so the parser stops at offset 25, the end of
    // input, with the object still open. This row and the next expect the full file path, not the
    // bare file name used by the content checks.
    QTest::newRow("damaged JSON") << Damage([](const CatalogueCopy& c) {
        c.writeBytes(QStringLiteral("types-power.json"), QByteArrayLiteral("{\"types\": [ {\"part\": 128,"));
        return QDir(c.path()).filePath(QStringLiteral("types-power.json")) +
               QStringLiteral(": syntax error at offset 25: unterminated object");
    });
    // Removes a file the manifest lists, so opening it fails. The message ends with the system's
    // text for a missing file.
    QTest::newRow("file named by the manifest missing") << Damage([](const CatalogueCopy& c) {
        QFile::remove(QDir(c.path()).filePath(QStringLiteral("types-power.json")));
        return QDir(c.path()).filePath(QStringLiteral("types-power.json")) +
               QStringLiteral(": No such file or directory");
    });
    // A manifest entry has to be a bare file name. "../elsewhere.json" has a directory part and is
    // refused.
    QTest::newRow("manifest naming a file outside the directory") << Damage([](const CatalogueCopy& c) {
        QJsonObject manifest = c.read(QStringLiteral("catalogue.json"));
        QJsonArray files = manifest.value(QStringLiteral("files")).toArray();
        files.append(QStringLiteral("../elsewhere.json"));
        manifest.insert(QStringLiteral("files"), files);
        c.write(QStringLiteral("catalogue.json"), manifest);
        return QStringLiteral("catalogue.json: file name \"../elsewhere.json\" is not a plain file name");
    });
}

// Each row gets a fresh copy, damages it, then loads it.
void tst_CatalogueLoader::faultStopsLoading()
{
    QFETCH(Damage, damage);
    const CatalogueCopy copy;
    // The expected message is built after the damage, because indices such as types[%1] are read
    // from the damaged files.
    const QString expected = damage(copy);

    QString error;
    const auto catalogue = CatalogueLoader::load(copy.path(), &error);
    // A failed load gives a null result, so no partly loaded catalogue reaches the caller.
    QVERIFY(!catalogue);
    // Comparing the whole string checks the file, entry label, path and wording at once.
    QCOMPARE(error, expected);
}

// A directory that does not exist is reported as a missing catalogue.json inside it, the manifest
// being the file the loader opens first.
void tst_CatalogueLoader::missingDirectoryIsRefused()
{
    QString error;
    QVERIFY(!CatalogueLoader::load(QStringLiteral("/nonexistent/catalogue"), &error));
    QCOMPARE(error, QStringLiteral("/nonexistent/catalogue/catalogue.json: No such file or directory"));
}

// Runs the tests with a QCoreApplication, since none needs a GUI. The .moc include below supplies
// the meta-object code for the Q_OBJECT class defined in this file.
QTEST_GUILESS_MAIN(tst_CatalogueLoader)
#include "tst_catalogueloader.moc"
