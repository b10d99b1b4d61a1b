/*
 * Checks run by fuzz targets on one input each, and the seed inputs those targets start from; a
 * check returns an empty string when nothing is wrong and a description otherwise. The component
 * checks read an input into a component made by the factory and save it, then read and save that
 * save twice more, and require the second and third saves to match byte for byte. The data checks
 * keep one copy of a built-in data set in a temporary directory, replace the file the input picks,
 * load the set and put the file back, and require a load to fail exactly when it gives a reason.
 * The serial text check requires every entry point to agree on whether a text is valid. checkOf
 * maps target names to checks and writeSeeds writes each target's starting inputs.
 */
#include "fuzzchecks.h"

#include <catalogueloader.h>
#include <components/records/deserializationhelper.h>
#include <components/system/firealarmsystem.h>
#include <components/system/serialnumber.h>
#include <components/tree/abstractcomponent.h>
#include <components/tree/executionstatus.h>
#include <components/tree/systemfactory.h>
#include <paneldata.h>
#include <projectdocument.h>

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace FuzzChecks {

// Target names: checkOf and writeSeeds both match on these strings, so a new target needs an entry
// in each.
const char* const COMPONENT_JSON = "componentjson";
const char* const COMPONENT_BINARY = "componentbinary";
const char* const CATALOGUE_DATA = "cataloguedata";
const char* const PANEL_DATA = "paneldata";
const char* const SERIAL_TEXT = "serialtext";

namespace {

using Hardware::AbstractComponent;
using Hardware::ExecutionStatus;
using Hardware::SerialNumber;
using ComponentType = ComponentsData::ComponentType;

// The stream version of project files.
constexpr QDataStream::Version STREAM_VERSION = QDataStream::Qt_5_6;

// Finds the first differing byte, or the shorter length when one array starts the other, and shows
// up to 120 bytes of each in hex from 40 before it: a difference at byte 100 shows bytes 60 to
// 179.
QString differing(const char* what, const QByteArray& a, const QByteArray& b)
{
    int at = 0;
    while (at < a.size() && at < b.size() && a.at(at) == b.at(at)) {
        ++at;
    }
    return QStringLiteral("%1 differ from byte %2:\n%3\n---\n%4")
        .arg(QLatin1String(what))
        .arg(at)
        .arg(QString::fromLatin1(a.mid(std::max(0, at - 40), 120).toHex(' ')),
             QString::fromLatin1(b.mid(std::max(0, at - 40), 120).toHex(' ')));
}

// A new component of type, about to read its record; a system is its own root.
struct Made
{
    // A shared pointer, so that a system can be handed the address of this very member as its
    // root.
    QSharedPointer<AbstractComponent> component;

    explicit Made(const ComponentType& type)
        : component(Hardware::SystemFactory::createForRecord(type, nullptr))
    {
        // Only a system gets a root pointer, here the address of its own member pointer.
        if (component && type.getPart() == Hardware::FireAlarmSystem::PART) {
            component->setRootQsp(&component);
        }
    }
    // Copying is deleted because a copied system's root would still point at the original object's
    // member.
    Made(const Made&) = delete;
    Made& operator=(const Made&) = delete;
};

// ---- Component objects ----

// Reads object into a new component and writes that one out again; false when no component is made of it.
bool readJsonComponent(const QJsonObject& object, QByteArray* saved)
{
    ComponentType type;
    // An object whose type cannot be read is not a case to check: false makes the caller skip the
    // input.
    if (!type.fromJson(object)) {
        return false;
    }
    const Made made(type);
    if (!made.component) {
        return false;
    }
    // The references a component hands over are resolved against a whole project; here they are dropped.
    Hardware::DeserializationHelper helper(made.component.data());
    made.component->fromJsonOfType(object, type, nullptr, &helper);
    helper.clear();
    QString text;
    {
        // The stream lives in its own block so that its destructor flushes into text before text
        // is inspected.
        QTextStream out(&text);
        made.component->toJson(&out);
    }
    // One object and its separator: the component read no children.
    if (!text.endsWith(QLatin1String(",\n"))) {
        return false;
    }
    // Dropping the trailing comma and newline leaves a single JSON object, which objectOf can
    // parse for the next round.
    text.chop(2);
    *saved = text.toUtf8();
    return true;
}

QJsonObject objectOf(const QByteArray& text)
{
    // Text that does not parse as a JSON object gives an empty QJsonObject.
    return QJsonDocument::fromJson(text).object();
}

// ---- Component records ----

// Reads a record with its type into a new component and writes it out again, its type first; false (with
// the reason in refused) when the record is refused.
bool readBinaryComponent(const QByteArray& input, QByteArray* saved, QString* refused)
{
    // A record starts with its part and symbol as two 32-bit integers, the layout the save below
    // and the binary seeds write.
    QDataStream in(input);
    in.setVersion(STREAM_VERSION);
    qint32 part = 0;
    qint32 symbol = 0;
    in >> part >> symbol;
    // An input too short for both integers leaves the stream past its end and is refused as having
    // no type.
    if (in.status() != QDataStream::Ok) {
        *refused = QStringLiteral("no type");
        return false;
    }
    const Made made(ComponentType(part, symbol));
    if (!made.component) {
        *refused = QStringLiteral("no class for [%1, %2]").arg(part).arg(symbol);
        return false;
    }
    // Reading a record refuses by throwing an ExecutionStatus; the catch turns it into the reason
    // instead of ending the run.
    try {
        in >> *made.component;
    } catch (const ExecutionStatus& status) {
        *refused = status.statusToString() + QStringLiteral(": ") + status.getNote();
        return false;
    }
    // A read that ends without throwing can still leave the stream short or corrupt, which also
    // counts as a refusal.
    if (in.status() != QDataStream::Ok) {
        *refused = QStringLiteral("stream status %1").arg(in.status());
        return false;
    }
    // Cleared so that saved holds only this component's record, whatever it held before.
    saved->clear();
    QDataStream out(saved, QIODevice::WriteOnly);
    out.setVersion(STREAM_VERSION);
    // The type written is the one the component holds after reading, so the next round makes the
    // same class for it.
    const ComponentType read = made.component->getComponentType();
    out << qint32(read.getPart()) << qint32(read.getSymbol()) << *made.component;
    return true;
}

// ---- Data directories ----

// A copy of a built-in data set in a directory of its own, whose files an input replaces one at a time.
class DataSet
{
public:
    // Each file readable in source is kept in memory and copied into the temporary directory; a
    // name that cannot be read stays in m_files with no original, so restore writes it as an empty
    // file.
    DataSet(const QString& source, const QStringList& files)
        : m_files(files)
    {
        for (const QString& name : files) {
            QFile file(QDir(source).filePath(name));
            if (file.open(QIODevice::ReadOnly)) {
                m_original.insert(name, file.readAll());
                write(name, m_original.value(name));
            }
        }
    }

    QString directory() const { return m_dir.path(); }
    const QStringList& files() const { return m_files; }
    QByteArray original(const QString& name) const { return m_original.value(name); }

    // Replaces the file the first byte picks with the rest; the file's name, empty for an empty input.
    QString replace(const QByteArray& input)
    {
        if (input.isEmpty() || m_files.isEmpty()) {
            return {};
        }
        // The first byte modulo the file count picks the file, and the remaining bytes, possibly
        // none, become its contents: with five files, byte 7 picks index 2.
        const QString name = m_files.at(static_cast<unsigned char>(input.at(0)) % m_files.size());
        write(name, input.mid(1));
        return name;
    }

    // Called after each load, so the next input changes one file of an otherwise original set.
    void restore(const QString& name) { write(name, m_original.value(name)); }

private:
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(QDir(m_dir.path()).filePath(name));
        // Truncation keeps a shorter replacement from leaving a tail of the previous contents; a
        // file that cannot be opened keeps what it held.
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(bytes);
        }
    }

    // The directory and its files are removed when the set is destroyed; the sets below are
    // static, so theirs last until the program ends.
    QTemporaryDir m_dir;
    QStringList m_files;
    QHash<QString, QByteArray> m_original;
};

// The files the built-in catalogue's manifest names, the manifest first.
QStringList catalogueFiles()
{
    const QString source = ComponentsData::CatalogueLoader::builtInDirectory();
    QFile manifest(QDir(source).filePath(QLatin1String(ComponentsData::CatalogueLoader::MANIFEST_FILE)));
    QStringList files{QLatin1String(ComponentsData::CatalogueLoader::MANIFEST_FILE)};
    // An unreadable manifest gives the manifest's own name only; an entry of files that is not a
    // string gives an empty name.
    if (manifest.open(QIODevice::ReadOnly)) {
        for (const QJsonValue& name :
             QJsonDocument::fromJson(manifest.readAll()).object().value(QStringLiteral("files")).toArray()) {
            files.append(name.toString());
        }
    }
    return files;
}

DataSet& catalogueSet()
{
    // Made on first use and shared by every later input of the target, so the data set is copied
    // once per process.
    static DataSet set(ComponentsData::CatalogueLoader::builtInDirectory(), catalogueFiles());
    return set;
}

DataSet& panelSet()
{
    static DataSet set(PanelData::dataDirectory(),
                       {QStringLiteral("constants.json"), QStringLiteral("maps.json"),
                        QStringLiteral("phrases.json"), QStringLiteral("factory.json")});
    return set;
}

// ---- Serial number texts ----

QString shown(const QString& text)
{
    return SerialNumber::quoted(text);
}

// A valid text: it makes number, which every entry takes from it and which reads back from its own text.
QString checkValidText(const QString& text, const SerialNumber::Bytes& bytes)
{
    // Each step returns at the first disagreement; an empty result means the text passed every
    // entry point.
    const SerialNumber number(bytes);
    SerialNumber::Bytes again{};
    // The number's own text must read back to exactly the bytes the input text gave.
    if (!SerialNumber::fromText(number.toString(), &again) || again != bytes) {
        return shown(text) + QStringLiteral(" gives ") + number.toString() +
               QStringLiteral(", which reads back otherwise");
    }
    // A default number is exempt; any other must have its upper-cased text match the pattern.
    if (!number.isDefault() && !SerialNumber::isMatched(text.toUpper())) {
        return shown(text) + QStringLiteral(" is taken as a device number the pattern does not match");
    }
    if (SerialNumber(text) != number) {
        return shown(text) + QStringLiteral(" gives another number to the constructor");
    }
    SerialNumber entered;
    ExecutionStatus status;
    if (!entered.setNumber(number.getSymbol(), text, &status, true) || entered != number) {
        return shown(text) + QStringLiteral(" is refused by setNumber or entered otherwise");
    }
    SerialNumber stored;
    if (!stored.readStoredText(text) || stored != number) {
        return shown(text) + QStringLiteral(" is refused from a project or read otherwise");
    }
    const SerialNumber::Symbol symbol = number.getSymbol();
    // setRawNumber is checked only when the first byte equals the type byte of the number's own
    // symbol.
    if (SerialNumber::typeByte(symbol) == bytes[0]) {
        SerialNumber raw;
        if (!raw.setRawNumber(symbol, text) || raw != number) {
            return shown(text) + QStringLiteral(" is refused by setRawNumber or taken otherwise");
        }
    }
    QByteArray stream;
    {
        QDataStream out(&stream, QIODevice::WriteOnly);
        out << number;
    }
    // The number must survive a write to a stream and a read from it unchanged.
    QDataStream in(stream);
    SerialNumber streamed;
    in >> streamed;
    if (in.status() != QDataStream::Ok || streamed != number) {
        return shown(text) + QStringLiteral(" does not read back from the stream");
    }
    return {};
}

// A text that is not valid: every entry refuses it and leaves the number as it was.
QString checkInvalidText(const QString& text)
{
    // A fixed starting number, so that any change a refusing entry makes to it shows in the
    // comparisons below.
    const SerialNumber before(SerialNumber::Bytes{0x0C, 0x12, 0x34, 0x5A, 0x01, 0x23});
    SerialNumber number = before;
    ExecutionStatus status;
    // setNumber must refuse with the invalid serial number status and leave the number as it was.
    if (number.setNumber(ComponentsData::Symbols::NoSymbol, text, &status, true) || number != before ||
        status.getStatus() != ExecutionStatus::SerialNumberIsInvalid) {
        return shown(text) + QStringLiteral(" is not valid, yet setNumber takes it or changes the number");
    }
    if (number.setRawNumber(number.getSymbol(), text) || number != before) {
        return shown(text) + QStringLiteral(" is not valid, yet setRawNumber takes it or changes the number");
    }
    if (number.readStoredText(text) || number != before) {
        return shown(text) + QStringLiteral(" is not valid, yet a project's number takes it or changes");
    }
    QByteArray stream;
    {
        QDataStream out(&stream, QIODevice::WriteOnly);
        // The text goes into the stream as a plain QString and is read back as a number: the read
        // must mark the data corrupt and keep the number.
        out << text;
    }
    QDataStream in(stream);
    in >> number;
    if (in.status() != QDataStream::ReadCorruptData || number != before) {
        return shown(text) + QStringLiteral(" is not valid, yet the stream takes it or changes the number");
    }
    return {};
}

// ---- Seeds ----

void collect(AbstractComponent* component, QVector<AbstractComponent*>* all)
{
    // Pre-order: each component comes before the components below it.
    all->append(component);
    for (AbstractComponent* child : component->getAllSubcomponentsPtr()) {
        collect(child, all);
    }
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Succeeds only when every byte is written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool writeComponentSeeds(bool json, const QString& directory, const QString& dataDirectory)
{
    QSharedPointer<AbstractComponent> root;
    // The components come from the demo project in the data directory; if it does not load, no
    // seeds are written.
    if (Project::ProjectDocument()
            .load(QDir(dataDirectory).filePath(QStringLiteral("projects/demo.json")), &root)
            .isError()) {
        return false;
    }
    QVector<AbstractComponent*> all;
    collect(root.data(), &all);
    int written = 0;
    for (AbstractComponent* component : qAsConst(all)) {
        QByteArray bytes;
        // A JSON seed keeps the text up to the closing brace before the first separator; with no
        // separator indexOf gives -1 and only the first character is kept.
        if (json) {
            QString text;
            {
                QTextStream out(&text);
                component->toJson(&out);
            }
            // The component's own object comes first; each object ends its last line with "}".
            bytes = text.left(text.indexOf(QLatin1String("}\n,\n")) + 2).toUtf8();
        } else {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(STREAM_VERSION);
            // The same layout readBinaryComponent reads: part and symbol, then the record.
            out << qint32(component->getPart()) << qint32(component->getSymbol()) << *component;
        }
        // written both counts the files written and numbers them, so after a failed write the next
        // seed takes the same name.
        written += writeFile(QDir(directory).filePath(QStringLiteral("demo-%1").arg(written)), bytes);
    }
    return written > 0;
}

bool writeDataSeeds(const DataSet& set, const QString& directory)
{
    int written = 0;
    for (int i = 0; i < set.files().size(); ++i) {
        const QString& name = set.files().at(i);
        // Each seed's first byte is the file's index, so DataSet::replace picks that same file and
        // receives its original contents unchanged.
        written += writeFile(QDir(directory).filePath(name), QByteArray(1, char(i)) + set.original(name));
    }
    return written > 0;
}

bool writeSerialSeeds(const QString& directory)
{
    const QStringList texts{QStringLiteral("06241A000001"), QStringLiteral("0c123d712345"),
                            QStringLiteral("0CFF##012345"), QStringLiteral("1013FF000001"),
                            QStringLiteral("06241Y000001"), QStringLiteral("0000##"),
                            QStringLiteral("ZZZZZZZZZZZZ"), QStringLiteral("06\u0662\u06641A000002")};
    int written = 0;
    // Each text is written as UTF-8 to a file of its own.
    for (const QString& text : texts) {
        written += writeFile(QDir(directory).filePath(QStringLiteral("text-%1").arg(written)), text.toUtf8());
    }
    return written > 0;
}

} // namespace

QString componentJson(const QByteArray& input)
{
    const QJsonDocument document = QJsonDocument::fromJson(input);
    QByteArray first;
    // Input that is not a JSON object or makes no component is skipped with an empty result.
    if (!document.isObject() || !readJsonComponent(document.object(), &first)) {
        return {};
    }
    QByteArray second;
    QByteArray third;
    // The first save must load again; comparing only from the second save on lets the first read
    // change what the input held.
    if (!readJsonComponent(objectOf(first), &second)) {
        return QStringLiteral("the first save does not load:\n") + QString::fromUtf8(first);
    }
    if (!readJsonComponent(objectOf(second), &third)) {
        return QStringLiteral("the second save does not load:\n") + QString::fromUtf8(second);
    }
    // An empty result when the second and third saves match byte for byte; otherwise the bytes
    // around the first difference.
    return second == third ? QString() : differing("the second and third saves", second, third);
}

QString componentBinary(const QByteArray& input)
{
    QByteArray first;
    QString refused;
    if (!readBinaryComponent(input, &first, &refused)) {
        return {};
    }
    QByteArray second;
    QByteArray third;
    if (!readBinaryComponent(first, &second, &refused)) {
        // The first save is shown in full as hex, since it is the input that was refused.
        return QStringLiteral("the first save does not load (%1): %2")
            .arg(refused, QString::fromLatin1(first.toHex(' ')));
    }
    if (!readBinaryComponent(second, &third, &refused)) {
        return QStringLiteral("the second save does not load (%1)").arg(refused);
    }
    return second == third ? QString() : differing("the second and third saves", second, third);
}

QString catalogueData(const QByteArray& input)
{
    DataSet& set = catalogueSet();
    const QString name = set.replace(input);
    if (name.isEmpty()) {
        return {};
    }
    QString error;
    const std::unique_ptr<ComponentsData::Catalogue> catalogue =
        ComponentsData::CatalogueLoader::load(set.directory(), &error);
    // Restored before the result is judged, so every return leaves the set original for the next
    // input.
    set.restore(name);
    // True when there is neither a catalogue nor an error, or a catalogue together with an error:
    // a load must fail exactly when it gives a reason.
    if (!catalogue == error.isEmpty()) {
        return QStringLiteral("%1: the catalogue %2")
            .arg(name, catalogue ? QStringLiteral("loads with an error: ") + error
                                 : QStringLiteral("is refused without a reason"));
    }
    return {};
}

QString panelData(const QByteArray& input)
{
    DataSet& set = panelSet();
    const QString name = set.replace(input);
    if (name.isEmpty()) {
        return {};
    }
    QStringList faults;
    const std::unique_ptr<PanelData> data = PanelData::load(set.directory(), &faults);
    set.restore(name);
    // The same rule for the panel data: no data exactly when faults are listed.
    if (!data == faults.isEmpty()) {
        return QStringLiteral("%1: the panel data %2")
            .arg(name, data ? QStringLiteral("load with faults: ") + faults.join(QStringLiteral("; "))
                            : QStringLiteral("are refused without a fault"));
    }
    return {};
}

QString serialText(const QByteArray& input)
{
    const QString text = QString::fromUtf8(input);
    SerialNumber::Bytes bytes{};
    const bool valid = SerialNumber::isValid(text);
    // isValid and fromText must agree on every text.
    if (SerialNumber::fromText(text, &bytes) != valid) {
        return shown(text) + QStringLiteral(": isValid and fromText disagree");
    }
    // A text the pattern matches must also be valid.
    if (SerialNumber::isMatched(text) && !valid) {
        return shown(text) + QStringLiteral(" matches the pattern, yet makes no number");
    }
    return valid ? checkValidText(text, bytes) : checkInvalidText(text);
}

Check checkOf(const QString& target)
{
    static const QHash<QString, Check> checks{{QLatin1String(COMPONENT_JSON), &componentJson},
                                              {QLatin1String(COMPONENT_BINARY), &componentBinary},
                                              {QLatin1String(CATALOGUE_DATA), &catalogueData},
                                              {QLatin1String(PANEL_DATA), &panelData},
                                              {QLatin1String(SERIAL_TEXT), &serialText}};
    // An unknown target gives a null check.
    return checks.value(target, nullptr);
}

bool writeSeeds(const QString& target, const QString& directory, const QString& dataDirectory)
{
    // The seed directory is made with any missing parents; failing that, nothing is written.
    if (!QDir().mkpath(directory)) {
        return false;
    }
    if (target == QLatin1String(COMPONENT_JSON) || target == QLatin1String(COMPONENT_BINARY)) {
        return writeComponentSeeds(target == QLatin1String(COMPONENT_JSON), directory, dataDirectory);
    }
    if (target == QLatin1String(CATALOGUE_DATA)) {
        return writeDataSeeds(catalogueSet(), directory);
    }
    if (target == QLatin1String(PANEL_DATA)) {
        return writeDataSeeds(panelSet(), directory);
    }
    // Any other target name writes nothing and gives false.
    return target == QLatin1String(SERIAL_TEXT) && writeSerialSeeds(directory);
}

} // namespace FuzzChecks
