// Measures the component model on a generated design of 200,000 components, five levels below the system
// (about 12 children per parent), and prints each figure beside its floor (the same work done with bare
// Qt) and the ratio to it. The design is made as a host makes one: a system with nodes, each node with
// modules made by the factory (their ports come with them), and below each port line elements with their
// sub-elements of a type no library class stands for. Loads and saves go through the project document,
// as a host's do.
#include "benchsupport.h"

#include <components/system/firealarmsystem.h>
#include <components/tree/abstractcomponent.h>
#include <components/tree/executionstatus.h>
#include <components/tree/systemfactory.h>
#include <componentsdatabase.h>
#include <projectdocument.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QVector>

#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <algorithm>
#include <functional>

using BenchSupport::addNew;
using BenchSupport::secondsOf;
using ComponentsData::ComponentType;
using Hardware::AbstractComponent;
using Hardware::FireAlarmSystem;

namespace {

constexpr int COMPONENTS = 200000;
constexpr int DEPTH = 5;
constexpr int NODES = 12;
constexpr int MODULES_PER_NODE = 12;
constexpr int ELEMENTS_PER_PORT = 15;
constexpr int LOOKUPS = 200000;
namespace Parts = ComponentsData::Parts;
namespace Symbols = ComponentsData::Symbols;

const ComponentType NODE(Parts::Node, Symbols::Node::Standard);
// Loop, input, output, relay and other input/output modules in turn.
const QVector<ComponentType> MODULES{
    {Parts::Module, Symbols::Module::Qhe2}, {Parts::Module, Symbols::Module::Qbn8},
    {Parts::Module, Symbols::Module::Qfo8}, {Parts::Module, Symbols::Module::Qfa4},
    {Parts::Module, Symbols::Module::Qje8}, {Parts::Module, Symbols::Module::Qja4},
    {Parts::Module, Symbols::Module::Qhv}};
// Line elements and their sub-elements: a type without a library class, so that they carry no class data.
const ComponentType ELEMENT(Parts::DeviceVersion, Symbols::DeviceVersion::NirUser);
constexpr QDataStream::Version STREAM_VERSION = QDataStream::Qt_5_6;

// A line element: a component of the catalogue without class data of its own.
class Element : public AbstractComponent
{
public:
    Element(const QString& id, const ComponentType& type)
        : AbstractComponent(Version(1, 0), id, QString(), type, nullptr)
    {
    }
    Element(const Element& other, ComponentsData::ComponentModeHelper* helper, AbstractComponent* parent)
        : AbstractComponent(other, helper, parent)
    {
    }
    AbstractComponent* createMemento(ComponentsData::ComponentModeHelper* helper,
                                     AbstractComponent* parent) override
    {
        return new Element(*this, helper, parent);
    }
};

AbstractComponent* createElement(const QString& id, const ComponentType& type, AbstractComponent*)
{
    return new Element(id, type);
}

struct Tree
{
    QSharedPointer<AbstractComponent> root;
    QVector<QVector<QString>> idsByDepth;
    QMap<ComponentType::Part, int> parts;
    int count = 0;
};

// The children of every component of level, ordered by identifier.
QVector<AbstractComponent*> below(const QVector<AbstractComponent*>& level)
{
    QVector<AbstractComponent*> next;
    for (const AbstractComponent* parent : level) {
        for (const auto& child : parent->getSortedSubcomponents()) {
            next.append(child.data());
        }
    }
    return next;
}

// Adds up to perParent elements below each component of level, breadth first, while fewer than count
// components exist.
QVector<AbstractComponent*> addElements(const QVector<AbstractComponent*>& level, int perParent, int count,
                                        int* total)
{
    QVector<AbstractComponent*> added;
    for (int i = 1; i <= perParent && *total < count; ++i) {
        for (AbstractComponent* parent : level) {
            if (*total >= count) {
                break;
            }
            QSharedPointer<AbstractComponent> child(
                new Element(parent->getKorvanId() + QStringLiteral(".E%1").arg(i), ELEMENT));
            parent->addToSubcomponentTable(child);
            added.append(child.data());
            ++*total;
        }
    }
    return added;
}

// Nodes with their modules and ports, then elements below the ports and sub-elements below the elements
// until count components exist. A count too small for the nodes and modules gives nodes and modules only.
Tree buildTree(int count, int nodes, int modulesPerNode)
{
    Tree tree;
    tree.root = BenchSupport::makeSystem(Symbols::System::Sys9900);
    for (int n = 0; n < nodes; ++n) {
        AbstractComponent* node = addNew(tree.root.data(), NODE);
        for (int m = 0; node && m < modulesPerNode; ++m) {
            addNew(node, MODULES.at((n + m) % MODULES.size()));
        }
    }
    QVector<QVector<AbstractComponent*>> levels{{tree.root.data()}};
    int total = 1;
    for (int depth = 1; depth <= 3; ++depth) {
        levels.append(below(levels.last()));
        total += levels.last().size();
    }
    // Elements go below the ports only.
    QVector<AbstractComponent*> ports;
    for (AbstractComponent* component : qAsConst(levels[3])) {
        if (component->getPart() == Parts::Port) {
            ports.append(component);
        }
    }
    const QVector<AbstractComponent*> elements = addElements(ports, ELEMENTS_PER_PORT, count, &total);
    const int perElement = elements.isEmpty() ? 0 : (count - total + elements.size() - 1) / elements.size();
    addElements(elements, perElement, count, &total);
    levels.append(below(levels.last()));
    levels.append(below(levels.last()));
    tree.count = 1;
    tree.parts[Parts::System] = 1;
    for (int depth = 1; depth <= DEPTH; ++depth) {
        QVector<QString> ids;
        for (const AbstractComponent* component : qAsConst(levels[depth])) {
            ids.append(component->getKorvanId());
            ++tree.parts[component->getPart()];
        }
        tree.count += ids.size();
        tree.idsByDepth.append(ids);
    }
    return tree;
}

// The component and every component below it.
int countAll(const AbstractComponent& component)
{
    int n = 1;
    for (const AbstractComponent* child : component.getAllSubcomponentsPtr()) {
        n += countAll(*child);
    }
    return n;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes of heap in use.
long heapInUse()
{
#ifdef __GLIBC__
    return static_cast<long>(mallinfo2().uordblks);
#else
    return 0;
#endif
}

long residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * 4096 : 0;
}

// Each measured figure is the best of this many runs: the machine is shared, and a single run of a load
// can take a third longer than the next one.
constexpr int RUNS = 3;

// The smallest time of RUNS runs of work; prepare runs untimed before each run.
double bestOf(const std::function<void()>& prepare, const std::function<void()>& work)
{
    double best = 0.0;
    for (int run = 0; run < RUNS; ++run) {
        prepare();
        const double seconds = secondsOf(work);
        best = run == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

void report(const char* what, double model, double floor)
{
    std::printf("%-28s model %9.3f s   floor %9.3f s   ratio %6.2f\n", what, model, floor,
                floor > 0 ? model / floor : 0.0);
}

// Every member of a JSON value is read once.
qint64 walk(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        qint64 n = 0;
        const QJsonObject obj = value.toObject();
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            n += it.key().size() + walk(it.value());
        }
        return n;
    }
    case QJsonValue::Array: {
        qint64 n = 0;
        for (const QJsonValue& entry : value.toArray()) {
            n += walk(entry);
        }
        return n;
    }
    case QJsonValue::String:
        return value.toString().size();
    default:
        return value.toInt();
    }
}

void readPosition(QDataStream& in)
{
    qint32 params = 0;
    in >> params;
    for (qint32 i = 0; i < params && in.status() == QDataStream::Ok; ++i) {
        qint32 location = 0;
        QVariant value;
        in >> location >> value;
    }
}

// A mode record: settings with their details and parameters, the id set and the messages.
void readPlainMode(QDataStream& in)
{
    qint32 modes = 0;
    in >> modes;
    for (qint32 m = 0; m < modes && in.status() == QDataStream::Ok; ++m) {
        qint32 mode = 0;
        qint32 property = 0;
        QVariant value;
        qint32 details = 0;
        in >> mode >> property >> value >> details;
        for (qint32 d = 0; d < details && in.status() == QDataStream::Ok; ++d) {
            qint32 detail = 0;
            qint32 parameters = 0;
            in >> detail >> parameters;
            for (qint32 p = 0; p < parameters && in.status() == QDataStream::Ok; ++p) {
                qint32 parameter = 0;
                QVariant parameterValue;
                in >> parameter >> parameterValue;
            }
        }
    }
    qint32 ids = 0;
    in >> ids;
    for (qint32 i = 0; i < ids && in.status() == QDataStream::Ok; ++i) {
        qint32 entry = 0;
        in >> entry;
    }
    qint32 messages = 0;
    in >> messages;
    for (qint32 i = 0; i < messages && in.status() == QDataStream::Ok; ++i) {
        qint32 detail = 0;
        QString text;
        in >> detail >> text;
    }
}

void readStrings(QDataStream& in)
{
    qint32 count = 0;
    in >> count;
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString text;
        in >> text;
    }
}

// The class data of the record of a component of part. The sections of the system, written once at the
// end of the stream, are skipped.
void readPlainClassData(QDataStream& in, qint32 part, qint32 ownSymbol)
{
    switch (part) {
    case Parts::System:
        in.skipRawData(int(in.device()->size() - in.device()->pos() - 2));
        break;
    case Parts::Node: {
        qint32 method = 0;
        qint32 maxVertical = 0;
        qint32 maxHorizontal = 0;
        in >> method >> maxVertical >> maxHorizontal;
        readPosition(in);
        readPosition(in);
        qint32 align = 0;
        qint32 number = 0;
        in >> align >> number;
        readStrings(in);
        readStrings(in);
        qint32 cells = 0;
        in >> cells;
        for (qint32 i = 0; i < cells && in.status() == QDataStream::Ok; ++i) {
            qint32 x = 0;
            qint32 y = 0;
            QString id;
            in >> x >> y >> id;
        }
        break;
    }
    case Parts::Module: {
        qint32 number = 0;
        qint32 symbols = 0;
        in >> number >> symbols;
        for (qint32 s = 0; s < symbols && in.status() == QDataStream::Ok; ++s) {
            qint32 symbol = 0;
            qint32 ports = 0;
            in >> symbol >> ports;
            for (qint32 p = 0; p < ports && in.status() == QDataStream::Ok; ++p) {
                qint16 port = 0;
                QString id;
                in >> port >> id;
            }
        }
        break;
    }
    case Parts::Port: {
        // A detection line port first lists its wired components.
        if (ownSymbol == Symbols::Port::Ld) {
            readStrings(in);
        }
        qint32 panelId = 0;
        qint32 number = 0;
        in >> panelId >> number;
        break;
    }
    default:
        break;
    }
}

// The binary records read with plain stream reads and nothing built.
qint64 readPlain(QDataStream& in)
{
    qint16 marker = 0;
    qint8 major = 0;
    qint8 minor = 0;
    qint32 part = 0;
    qint32 symbol = 0;
    QString id;
    qint32 counter = 0;
    bool hasMode = false;
    QString name;
    bool hasVariant = false;
    qint32 children = 0;
    in >> marker >> major >> minor >> part >> symbol >> id >> counter >> hasMode;
    if (hasMode) {
        readPlainMode(in);
    }
    in >> name;
    readPosition(in);
    in >> hasVariant;
    if (hasVariant) {
        QString conf;
        in >> conf;
    }
    in >> children;
    qint64 n = 1;
    for (qint32 i = 0; i < children && in.status() == QDataStream::Ok; ++i) {
        qint32 childPart = 0;
        qint32 childSymbol = 0;
        in >> childPart >> childSymbol;
        n += readPlain(in);
    }
    readPlainClassData(in, part, symbol);
    in >> marker;
    return in.status() == QDataStream::Ok && marker == AbstractComponent::END_MARKER ? n : -1;
}

// The project file read and its records walked: header, then the root record with its subtree.
qint64 readPlainProject(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(STREAM_VERSION);
    quint32 magic = 0;
    quint16 format = 0;
    qint8 major = 0;
    qint8 minor = 0;
    qint32 part = 0;
    qint32 symbol = 0;
    in >> magic >> format >> major >> minor >> part >> symbol;
    return readPlain(in);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!ComponentsData::ComponentsDatabase::isLoaded()) {
        std::fprintf(stderr, "The catalogue could not be loaded\n");
        return 1;
    }
    Hardware::SystemFactory::registerCreator(ELEMENT.getPart(), createElement);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "No temporary folder\n");
        return 1;
    }
    const QString jsonPath = dir.filePath(QStringLiteral("design.json"));
    const QString binaryPath = dir.filePath(QStringLiteral("design.bin"));
    const Project::ProjectDocument document;

    Tree tree;
    const double build = secondsOf([&]() { tree = buildTree(COMPONENTS, NODES, MODULES_PER_NODE); });
    std::printf("design of %d components built in %.3f s; by part:", tree.count, build);
    for (auto it = tree.parts.cbegin(); it != tree.parts.cend(); ++it) {
        std::printf(" part %d: %d,", it.key(), it.value());
    }
    std::printf("\nper level:");
    for (const QVector<QString>& ids : qAsConst(tree.idsByDepth)) {
        std::printf(" %d", ids.size());
    }
    std::printf("\n\n");

    auto* system = static_cast<FireAlarmSystem*>(tree.root.data());
    Hardware::ExecutionStatus status;
    // For profiling a reader: the binary (or JSON) load alone, five times.
    const bool binaryOnly = QCoreApplication::arguments().contains(QStringLiteral("--binary-load-only"));
    const bool jsonOnly = QCoreApplication::arguments().contains(QStringLiteral("--json-load-only"));
    if (binaryOnly || jsonOnly) {
        const QString path = binaryOnly ? binaryPath : jsonPath;
        status = document.save(
            *system, path, binaryOnly ? Project::ProjectDocument::Binary : Project::ProjectDocument::Json);
        for (int i = 0; i < 5 && !status.isError(); ++i) {
            QSharedPointer<AbstractComponent> root;
            std::printf("%s load %.3f s\n", binaryOnly ? "binary" : "JSON",
                        secondsOf([&]() { status = document.load(path, &root); }));
        }
        return status.isError() ? 1 : 0;
    }

    // Lookup by identifier at each depth, on this design and on one an eighth of its size (as many
    // modules, fewer elements): the cost follows the depth, not the number of components.
    const auto lookupNs = [](const Tree& where, int depth) {
        const QVector<QString>& ids = where.idsByDepth.at(depth - 1);
        QVector<QString> sample;
        for (int i = 0; i < LOOKUPS; ++i) {
            sample.append(ids.at(QRandomGenerator::global()->bounded(ids.size())));
        }
        qint64 found = 0;
        const double seconds = secondsOf([&]() {
            for (const QString& id : qAsConst(sample)) {
                found += where.root->getSubcomponent(id) != nullptr;
            }
        });
        return found == LOOKUPS ? seconds / LOOKUPS * 1e9 : -1.0;
    };
    {
        const Tree small = buildTree(COMPONENTS / 8, NODES, MODULES_PER_NODE);
        for (int depth = 1; depth <= DEPTH; ++depth) {
            std::printf("lookup by identifier at depth %d: %6.0f ns on %d components, %6.0f ns on %d\n",
                        depth, lookupNs(tree, depth), tree.count, lookupNs(small, depth), small.count);
        }
    }
    const QString deepest = tree.idsByDepth.last().last();

    // JSON
    const double jsonWrite =
        secondsOf([&]() { status = document.save(*system, jsonPath, Project::ProjectDocument::Json); });
    if (status.isError()) {
        std::fprintf(stderr, "JSON save failed: %s\n", qPrintable(status.toString()));
        return 1;
    }
    qint64 members = 0;
    const double jsonFloor =
        bestOf([]() {}, [&]() { members = walk(QJsonDocument::fromJson(readFile(jsonPath)).object()); });
    QSharedPointer<AbstractComponent> jsonRoot;
    const double jsonLoad =
        bestOf([&]() { jsonRoot.reset(); }, [&]() { status = document.load(jsonPath, &jsonRoot); });
    std::printf("JSON write %.3f s, %lld bytes, %lld in walked members\n", jsonWrite,
                static_cast<long long>(QFile(jsonPath).size()), static_cast<long long>(members));
    report("JSON load", jsonLoad, jsonFloor);
    const bool jsonSame = !status.isError() && jsonRoot && jsonRoot->getSubcomponent(deepest) != nullptr &&
                          countAll(*jsonRoot) == tree.count;
    jsonRoot.reset();

    // Binary
    const double binaryWrite =
        secondsOf([&]() { status = document.save(*system, binaryPath, Project::ProjectDocument::Binary); });
    if (status.isError()) {
        std::fprintf(stderr, "binary save failed: %s\n", qPrintable(status.toString()));
        return 1;
    }
    qint64 plainRecords = 0;
    const double binaryFloor =
        bestOf([]() {}, [&]() { plainRecords = readPlainProject(readFile(binaryPath)); });
    QSharedPointer<AbstractComponent> binaryRoot;
    const double binaryLoad =
        bestOf([&]() { binaryRoot.reset(); }, [&]() { status = document.load(binaryPath, &binaryRoot); });
    // The memory a loaded design holds: one more load, measured on its own.
    binaryRoot.reset();
    const long beforeLoad = heapInUse();
    const long residentBefore = residentBytes();
    status = document.load(binaryPath, &binaryRoot);
    const long afterLoad = heapInUse();
    const long residentAfter = residentBytes();
    std::printf("binary write %.3f s, %lld bytes, %lld records\n", binaryWrite,
                static_cast<long long>(QFile(binaryPath).size()), static_cast<long long>(plainRecords));
    report("binary load", binaryLoad, binaryFloor);
    const bool binarySame = !status.isError() && binaryRoot &&
                            binaryRoot->getSubcomponent(deepest) != nullptr &&
                            countAll(*binaryRoot) == tree.count;

    // Copy
    QSharedPointer<AbstractComponent> copy;
    const double copyTime = bestOf([&]() { copy.reset(); },
                                   [&]() {
                                       system->createMemento(&copy, nullptr, nullptr);
                                       copy->createMementoSecondStep(*system, nullptr);
                                   });
    report("memento copy vs JSON load", copyTime, jsonLoad);
    copy.reset();

    const double perComponent = double(afterLoad - beforeLoad) / tree.count;
    std::printf("\nmemory per component after a binary load: %.0f bytes of heap, %.0f bytes resident "
                "(target at most 1536)\n",
                perComponent, double(residentAfter - residentBefore) / tree.count);
    std::printf("targets: JSON load ratio <= 2: %s; binary load ratio <= 2: %s; copy <= half "
                "JSON load: %s; "
                "memory: %s; loaded trees complete: %s\n",
                jsonLoad <= 2 * jsonFloor ? "met" : "NOT MET",
                binaryLoad <= 2 * binaryFloor ? "met" : "NOT MET",
                copyTime <= jsonLoad / 2 ? "met" : "NOT MET", perComponent <= 1536 ? "met" : "NOT MET",
                jsonSame && binarySame ? "yes" : "NO");
    return 0;
}
