// Measures the component model on a generated tree of 200,000 components (depth 5, about 12 children per
// parent) and prints each figure beside its floor (the same work done with bare Qt) and the ratio to it.
#include <abstractcomponent.h>
#include <componentsdatabase.h>
#include <systemfactory.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTextStream>
#include <QVector>

#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <functional>

using ComponentsData::ComponentType;
using Hardware::AbstractComponent;

namespace {

constexpr int COMPONENTS = 200000;
constexpr int CHILDREN_PER_PARENT = 12;
constexpr int DEPTH = 5;
constexpr int LOOKUPS = 200000;
// Whether the generated components carry the default modes of their types ("--no-modes" turns it off).
bool g_withModes = true;

// A component of the benchmark: a root knows the shared pointer that owns it.
class BenchComponent : public AbstractComponent
{
public:
    BenchComponent(const QString& id, const ComponentType& type)
        : AbstractComponent(Version(1, 0), id, QString(), type, nullptr)
    {
    }
    BenchComponent(const BenchComponent& other, ComponentsData::ComponentModeHelper* helper,
                   AbstractComponent* parent)
        : AbstractComponent(other, helper, parent)
    {
    }
    AbstractComponent* createMemento(ComponentsData::ComponentModeHelper* helper,
                                     AbstractComponent* parent) override
    {
        return new BenchComponent(*this, helper, parent);
    }
    void setRootQsp(const QSharedPointer<AbstractComponent>* rootQsp) override
    {
        m_root = rootQsp ? *rootQsp : QSharedPointer<AbstractComponent>();
    }
    QSharedPointer<AbstractComponent> getRootQsp() const override { return m_root.toStrongRef(); }

private:
    QWeakPointer<AbstractComponent> m_root;
};

AbstractComponent* createBench(const QString& id, const ComponentType& type, AbstractComponent*)
{
    return new BenchComponent(id, type);
}

QSharedPointer<AbstractComponent> makeRoot(const QString& id, const ComponentType& type)
{
    QSharedPointer<AbstractComponent> root(new BenchComponent(id, type));
    root->setRootQsp(&root);
    return root;
}

// A catalogue type of each level: system, node, cabinet, module, port, line element.
QVector<ComponentType> levelTypes()
{
    QVector<ComponentType> types;
    for (const ComponentType::Part part : {16, 32, 48, 96, 112, 176}) {
        const auto records = ComponentsData::ComponentsDatabase::getRecords(part);
        const ComponentsData::ComponentRecord* chosen = records.isEmpty() ? nullptr : records.first();
        for (const ComponentsData::ComponentRecord* record : records) {
            if (!record->getModesField().isEmpty()) {
                chosen = record;
                break;
            }
        }
        types.append(chosen ? chosen->getType() : ComponentType());
    }
    return types;
}

struct Tree
{
    QSharedPointer<AbstractComponent> root;
    QVector<QVector<QString>> idsByDepth;
    int count = 0;
};

// Breadth first: every parent gets CHILDREN_PER_PARENT children until count components exist.
Tree buildTree(int count)
{
    const QVector<ComponentType> types = levelTypes();
    Tree tree;
    tree.root = makeRoot(QStringLiteral("S1"), types.at(0));
    tree.count = 1;
    QVector<AbstractComponent*> level{tree.root.data()};
    for (int depth = 1; depth <= DEPTH && tree.count < count; ++depth) {
        QVector<AbstractComponent*> next;
        for (AbstractComponent* parent : qAsConst(level)) {
            for (int i = 1; i <= CHILDREN_PER_PARENT && tree.count < count; ++i) {
                const QString id = parent->getKorvanId() + QStringLiteral(".C%1").arg(i);
                QSharedPointer<AbstractComponent> child(new BenchComponent(id, types.at(depth)));
                if (g_withModes) {
                    child->setDefaultComponentMode(false, false);
                }
                parent->addToSubcomponentTable(child);
                next.append(child.data());
                ++tree.count;
            }
        }
        QVector<QString> ids;
        for (const AbstractComponent* component : qAsConst(next)) {
            ids.append(component->getKorvanId());
        }
        tree.idsByDepth.append(ids);
        level = next;
    }
    return tree;
}

double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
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

QByteArray asDocument(const QByteArray& sequence)
{
    QByteArray document = sequence;
    if (document.endsWith(",\n")) {
        document.chop(2);
    }
    return '[' + document + ']';
}

// The component tree read back from the flat JSON sequence: create, read, join.
QSharedPointer<AbstractComponent> loadJson(const QByteArray& document)
{
    const QJsonArray objects = QJsonDocument::fromJson(document).array();
    QMultiHash<QString, QString> structure;
    QHash<QString, QSharedPointer<AbstractComponent>> all;
    all.reserve(objects.size());
    QSharedPointer<AbstractComponent> root;
    for (const QJsonValue& value : objects) {
        const QJsonObject obj = value.toObject();
        ComponentType type;
        type.fromJson(obj);
        QSharedPointer<AbstractComponent> component(
            root ? Hardware::SystemFactory::createComponent(nullptr, type, nullptr, nullptr) : nullptr);
        if (!root) {
            root = makeRoot(QString(), type);
            component = root;
        }
        component->fromJson(obj, &structure, nullptr);
        all.insert(component->getKorvanId(), component);
    }
    all.remove(root->getKorvanId());
    root->createComponentStructure(&structure, &all);
    return root;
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
    qint32 params = 0;
    bool hasVariant = false;
    qint32 children = 0;
    in >> marker >> major >> minor >> part >> symbol >> id >> counter >> hasMode;
    if (hasMode) {
        readPlainMode(in);
    }
    in >> name >> params;
    for (qint32 i = 0; i < params && in.status() == QDataStream::Ok; ++i) {
        qint32 location = 0;
        QVariant value;
        in >> location >> value;
    }
    in >> hasVariant;
    if (hasVariant) {
        QString conf;
        in >> conf;
    }
    in >> children;
    qint64 n = 1;
    for (qint32 i = 0; i < children && in.status() == QDataStream::Ok; ++i) {
        in >> part >> symbol;
        n += readPlain(in);
    }
    in >> marker;
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_withModes = !QCoreApplication::arguments().contains(QStringLiteral("--no-modes"));
    std::printf("components %s modes\n", g_withModes ? "with" : "without");
    if (!ComponentsData::ComponentsDatabase::isLoaded()) {
        std::fprintf(stderr, "The catalogue could not be loaded\n");
        return 1;
    }
    for (const ComponentType::Part part : {16, 32, 48, 96, 112, 176}) {
        Hardware::SystemFactory::registerCreator(part, createBench);
    }

    Tree tree;
    const double build = secondsOf([&]() { tree = buildTree(COMPONENTS); });
    std::printf("tree of %d components built in %.3f s\n\n", tree.count, build);

    // Lookup by identifier at each depth, on this tree and on one an eighth of its size: the cost follows
    // the depth, not the number of components.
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
        const Tree small = buildTree(COMPONENTS / 8);
        for (int depth = 1; depth <= DEPTH; ++depth) {
            std::printf("lookup by identifier at depth %d: %6.0f ns on %d components, %6.0f ns on %d\n",
                        depth, lookupNs(tree, depth), tree.count, lookupNs(small, depth), small.count);
        }
    }
    const QString deepest = tree.idsByDepth.last().last();

    // JSON
    QByteArray sequence;
    const double jsonWrite = secondsOf([&]() {
        QBuffer buffer(&sequence);
        buffer.open(QIODevice::WriteOnly);
        QTextStream out(&buffer);
        tree.root->toJson(&out);
        out.flush();
    });
    const QByteArray document = asDocument(sequence);
    sequence.clear();
    qint64 members = 0;
    const double jsonFloor = secondsOf([&]() { members = walk(QJsonDocument::fromJson(document).array()); });
    QSharedPointer<AbstractComponent> jsonRoot;
    const double jsonLoad = secondsOf([&]() { jsonRoot = loadJson(document); });
    std::printf("JSON write %.3f s, %lld bytes, %lld in walked members\n", jsonWrite,
                static_cast<long long>(document.size()), static_cast<long long>(members));
    report("JSON load", jsonLoad, jsonFloor);
    const bool jsonSame = jsonRoot->getSubcomponent(deepest) != nullptr;
    jsonRoot.reset();

    // Binary
    QByteArray bytes;
    const double binaryWrite = secondsOf([&]() {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << *tree.root;
    });
    qint64 plainRecords = 0;
    const double binaryFloor = secondsOf([&]() {
        QDataStream in(bytes);
        plainRecords = readPlain(in);
    });
    const long beforeLoad = heapInUse();
    const long residentBefore = residentBytes();
    QSharedPointer<AbstractComponent> binaryRoot =
        makeRoot(QStringLiteral("~S1"), tree.root->getComponentType());
    const double binaryLoad = secondsOf([&]() {
        QDataStream in(bytes);
        in >> *binaryRoot;
    });
    const long afterLoad = heapInUse();
    const long residentAfter = residentBytes();
    std::printf("binary write %.3f s, %lld bytes, %lld records\n", binaryWrite,
                static_cast<long long>(bytes.size()), static_cast<long long>(plainRecords));
    report("binary load", binaryLoad, binaryFloor);

    // Copy
    AbstractComponent* copy = nullptr;
    const double copyTime = secondsOf([&]() {
        copy = tree.root->createMemento(nullptr, nullptr);
        copy->createMementoSecondStep(*copy, nullptr);
    });
    report("memento copy vs JSON load", copyTime, jsonLoad);
    delete copy;

    const double perComponent = double(afterLoad - beforeLoad) / tree.count;
    std::printf("\nmemory per component after a binary load: %.0f bytes of heap, %.0f bytes resident "
                "(target at most 1536)\n",
                perComponent, double(residentAfter - residentBefore) / tree.count);
    std::printf("targets: JSON load ratio <= 2: %s; binary load ratio <= 2: %s; copy <= half JSON load: %s; "
                "memory: %s; JSON tree complete: %s\n",
                jsonLoad <= 2 * jsonFloor ? "met" : "NOT MET",
                binaryLoad <= 2 * binaryFloor ? "met" : "NOT MET",
                copyTime <= jsonLoad / 2 ? "met" : "NOT MET", perComponent <= 1536 ? "met" : "NOT MET",
                jsonSame ? "yes" : "NO");
    return 0;
}
