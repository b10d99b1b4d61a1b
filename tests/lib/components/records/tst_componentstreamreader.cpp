/*
 * Checks the stream reader that fills a component tree from a QDataStream, using both the bytes a
 * real tree writes and bytes built by hand so a fault can be placed exactly. writeRecord lays out
 * one record as the reader expects it: a start marker, fixed header fields, the record's own type
 * and identifier, a child count, then each child's type as its parent lists it followed by the
 * child's record, and an end marker. Every read goes into a fresh root, after initTestCase has
 * registered the fixture's creators. A damaged record must make the reader throw an
 * ExecutionStatus and log a critical message, and damaged checks both row by row.
 */
#include "fixture.h"

#include <components/records/componentstreamreader.h>

#include <QBuffer>
#include <QDataStream>
#include <QRegularExpression>
#include <QtTest>

#include <limits>

using ComponentsData::ComponentType;
using Fixture::Component;
using Hardware::AbstractComponent;
using Hardware::ExecutionStatus;

// Lets ExecutionStatus::Status serve as a column type in damaged_data and be fetched in damaged.
Q_DECLARE_METATYPE(ExecutionStatus::Status)

namespace {

// Sentinel for Record::count meaning "write the real number of children"; it is the lowest qint32,
// so the damaged counts the tests write, such as -5 or 0x7FFFFFFF, stay distinct from it.
constexpr qint32 NUMBER_OF_CHILDREN = std::numeric_limits<qint32>::min();

// A hand-made record: the type written before it (outer), the type inside it (inner) and its children.
struct Record
{
    // Only a parent writes this, just before the child's record, so the top record's outer type is
    // never written.
    ComponentType outer;
    // Written inside the record itself; making it differ from outer builds the mismatch the reader
    // must refuse.
    ComponentType inner;
    QString id;
    QVector<Record> children;
    qint32 count = NUMBER_OF_CHILDREN; // the child count written
};

void writeRecord(QDataStream& out, const Record& record)
{
    // The fixed values after the marker are the same in every hand-made record; only the inner
    // type, the identifier and the child count below vary.
    out << AbstractComponent::START_MARKER << qint8(1) << qint8(0) << qint32(record.inner.getPart())
        << qint32(record.inner.getSymbol()) << record.id << qint32(0) << false << QString()
        << ComponentsData::ComponentPosition() << false;
    // An explicit count overrides the number of children, so the count can disagree with the
    // children actually written, e.g. 0x7FFFFFFF with none at all.
    out << (record.count != NUMBER_OF_CHILDREN ? record.count : qint32(record.children.size()));
    // Children follow in order, each as the pair of its outer type and then its whole record,
    // written recursively.
    for (const Record& child : record.children) {
        out << qint32(child.outer.getPart()) << qint32(child.outer.getSymbol());
        writeRecord(out, child);
    }
    out << AbstractComponent::END_MARKER;
}

// Outer and inner match and there are no children, so the written count is the real one, zero.
Record leaf(const ComponentType& type, const QString& id)
{
    return {type, type, id, {}, NUMBER_OF_CHILDREN};
}

QByteArray bytesOf(const Record& record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    writeRecord(out, record);
    return bytes;
}

// Reference bytes from the component's own stream operator, as a real tree writes them.
QByteArray bytesOf(const AbstractComponent& component)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << component;
    return bytes;
}

// A chain depth levels deep below a system record.
Record chain(int depth)
{
    Record top = leaf(Fixture::SYSTEM, QStringLiteral("S1"));
    // current points at the deepest record so far; it is taken again after each append, since
    // appending may move that record's child vector, while the vectors higher up are no longer
    // changed.
    Record* current = &top;
    QString id = top.id;
    for (int level = 1; level < depth; ++level) {
        id += QStringLiteral(".N1");
        current->children.append(leaf(Fixture::PLAIN, id));
        current = &current->children.last();
    }
    return top;
}

// True when every component below parent names, as its parent, the component whose table holds it.
bool parentLinksHold(const AbstractComponent& parent)
{
    // Recurses through the whole tree and stops at the first child whose parent pointer is not the
    // component whose subcomponent list holds it.
    for (const AbstractComponent* child : parent.getAllSubcomponentsPtr()) {
        if (child->getParentComponent() != &parent || !parentLinksHold(*child)) {
            return false;
        }
    }
    return true;
}

} // namespace

class TestComponentStreamReader : public QObject
{
    Q_OBJECT

private slots:
    // The reader needs the fixture's component creators to build children, so they are registered
    // once before any test.
    void initTestCase() { Fixture::registerCreators(); }
    void roundTrip();
    void damaged_data();
    void damaged();
    void deepButAllowedChain();
    void repeatedChildIdentifier();
};

void TestComponentStreamReader::roundTrip()
{
    const QSharedPointer<Component> source = Fixture::makeSmallTree();
    AbstractComponent* module = source->getSubcomponent(QStringLiteral("S1.N1.M1"));
    // Non-default mode, variant, name and position on one module make the round trip cover fields
    // a freshly built tree would leave at their defaults.
    module->setDefaultComponentMode(false, false);
    QVERIFY(module->setConfigurationVariant(QStringLiteral("1")));
    module->setComponentName(QStringLiteral("loop module"), true);
    module->setPositionParam(8, 3);

    const QByteArray bytes = bytesOf(*source);
    // The target is a separate root with another identifier; after reading it must dump exactly
    // like the source.
    const QSharedPointer<Component> read = Fixture::makeRoot(QStringLiteral("~S9"));
    QDataStream in(bytes);
    in >> *read;
    QCOMPARE(in.status(), QDataStream::Ok);
    // The reader must consume exactly the bytes written, no more and no fewer.
    QVERIFY(in.atEnd());
    QCOMPARE(Fixture::dumpTree(*read), Fixture::dumpTree(*source));
    QCOMPARE(read->getSubcomponent(QStringLiteral("S1.N1.M1"))->status(),
             AbstractComponent::StatusReadFromStream);
    // Writing the read tree again must give identical bytes, so nothing was lost or reordered.
    QCOMPARE(bytesOf(*read), bytes);
    QVERIFY(parentLinksHold(*read));
}

// A second child of one identifier is entered under the identifier with "*"; both subtrees keep their
// links.
void TestComponentStreamReader::repeatedChildIdentifier()
{
    // Two children of S1 share the identifier S1.N1; each has its own child, S1.N1.M1 and
    // S1.N1.M2, so the two subtrees can be told apart.
    Record top = leaf(Fixture::SYSTEM, QStringLiteral("S1"));
    for (int i = 0; i < 2; ++i) {
        Record node = leaf(Fixture::PLAIN, QStringLiteral("S1.N1"));
        node.children.append(leaf(Fixture::PLAIN, QStringLiteral("S1.N1.M%1").arg(i + 1)));
        top.children.append(node);
    }
    const QSharedPointer<Component> read = Fixture::makeRoot(QStringLiteral("~S9"));
    QDataStream in(bytesOf(top));
    in >> *read;
    QCOMPARE(in.status(), QDataStream::Ok);
    // Both are kept as subcomponents of S1 rather than the second replacing the first.
    QCOMPARE(read->getAllSubcomponentsPtr().size(), 2);
    const AbstractComponent* first = read->getQsp(QStringLiteral("S1.N1")).data();
    const AbstractComponent* second = read->getQsp(QStringLiteral("S1.N1*")).data();
    QVERIFY(first && second && first != second);
    QCOMPARE(second->getKorvanId(), QStringLiteral("S1.N1*"));
    QVERIFY(parentLinksHold(*read));
}

void TestComponentStreamReader::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ExecutionStatus::Status>("status");
    QTest::addColumn<QString>("log");
    // The note of the thrown status: the record being read, then what is wrong with it.
    QTest::addColumn<QString>("note");

    // The first rows copy these good bytes and change one spot; the rest write hand-made records.
    const QByteArray good = bytesOf(*Fixture::makeSmallTree());
    QByteArray start = good;
    // Overwriting the first byte breaks the start marker before any identifier is read, so the
    // note says "a SYSTEM record" without naming one.
    start[0] = 0x12;
    QTest::newRow("start marker damaged")
        << start << ExecutionStatus::InvalidStartDescriptor << "Invalid header descriptor"
        << "^reading a SYSTEM record: no start marker where the record begins";
    QByteArray end = good;
    // Zeroing the last byte breaks the end marker of the top record, whose identifier is known by
    // then, so the note names S1.
    end[end.size() - 1] = 0x00;
    QTest::newRow("end marker damaged")
        << end << ExecutionStatus::InvalidEndDescriptor << "Invalid end descriptor"
        << "^reading the SYSTEM record S1: no end marker where the record should end";
    // Cut inside the record of the node, after the records of its children.
    QTest::newRow("stream ends early")
        << good.left(good.size() - 12) << ExecutionStatus::FileReadError
        << "the data ends early or is damaged"
        << "^reading the NODE record S1\\.N1: the data ends early or is damaged$";
    // An empty stream fails on its first read, before any identifier.
    QTest::newRow("empty stream") << QByteArray() << ExecutionStatus::FileReadError
                                  << "the data ends early or is damaged"
                                  << "^reading a SYSTEM record: the data ends early or is damaged$";

    Record huge = leaf(Fixture::SYSTEM, QStringLiteral("S1"));
    // A count far beyond the bytes present is refused as damaged instead of being read child by
    // child.
    huge.count = 0x7FFFFFFF;
    QTest::newRow("huge child count")
        << bytesOf(huge) << ExecutionStatus::FileReadError << "the number of subcomponents is damaged"
        << "^reading the SYSTEM record S1: the number of subcomponents is damaged$";
    Record negative = leaf(Fixture::SYSTEM, QStringLiteral("S1"));
    // A negative count gets the same refusal and note as a huge one.
    negative.count = -5;
    QTest::newRow("negative child count")
        << bytesOf(negative) << ExecutionStatus::FileReadError << "the number of subcomponents is damaged"
        << "^reading the SYSTEM record S1: the number of subcomponents is damaged$";

    Record unknown = leaf(Fixture::SYSTEM, QStringLiteral("S1"));
    // A child type no factory knows; with a single child the note's "subcomponent 1" shows
    // children are counted from 1.
    unknown.children.append(leaf(ComponentType(200, 1), QStringLiteral("S1.X1")));
    QTest::newRow("unknown child type")
        << bytesOf(unknown) << ExecutionStatus::FileReadError
        << "subcomponent 1 names the unknown type [200, 1]"
        << "^reading the SYSTEM record S1: subcomponent 1 names the unknown type \\[200, 1\\]$";
    // A part the factory makes components of, with a symbol the catalogue does not define.
    Record undefined = leaf(Fixture::SYSTEM, QStringLiteral("S1"));
    // The part is the one PLAIN has, which the expected note shows as 185, while the symbol
    // differs from PLAIN's.
    undefined.children.append(leaf(ComponentType(Fixture::PLAIN.getPart(), 1), QStringLiteral("S1.V1")));
    QTest::newRow("child type the catalogue does not define")
        << bytesOf(undefined) << ExecutionStatus::FileReadError
        << "subcomponent 1 names the unknown type [185, 1]"
        << "^reading the SYSTEM record S1: subcomponent 1 names the unknown type \\[185, 1\\]$";
    // The same fault on the top record: there is no parent, so the note speaks of "the record"
    // rather than a subcomponent.
    Record undefinedRoot = leaf(ComponentType(Fixture::SYSTEM.getPart(), 1), QStringLiteral("S1"));
    QTest::newRow("record type the catalogue does not define")
        << bytesOf(undefinedRoot) << ExecutionStatus::FileReadError
        << "the record names the unknown type [16, 1]"
        << "^reading a SYSTEM record: the record names the unknown type \\[16, 1\\]$";

    Record mismatch = leaf(Fixture::SYSTEM, QStringLiteral("S1"));
    // The parent lists the child as MODULE_QHE2 while the record itself names PORT_LD; the note
    // labels the record by its parent's listing ("a MODULE record below S1") and gives the
    // record's own type before the parent's.
    mismatch.children.append(
        {Fixture::MODULE_QHE2, Fixture::PORT_LD, QStringLiteral("S1.M1"), {}, NUMBER_OF_CHILDREN});
    QTest::newRow("inner type differs from outer type")
        << bytesOf(mismatch) << ExecutionStatus::FileReadError << "its parent's list [96, 4368]"
        << "^reading a MODULE record below S1: the record names the type \\[112, 4208\\], its parent's "
           "list \\[96, 4368\\]$";
    // The system root reads a node's record.
    QTest::newRow("record of another type than its component")
        << bytesOf(leaf(Fixture::NODE, QStringLiteral("S1.N1"))) << ExecutionStatus::FileReadError
        << "the component read from it is of type [16, 8192]"
        << "^reading a SYSTEM record: the record names the type \\[32, 12289\\], the component read from it "
           "is of type \\[16, 8192\\]$";

    // A SYSTEM record is accepted only at the top; here it is a child of S1.N1, so the refusal is
    // reported while reading S1.N1.
    Record nested = leaf(Fixture::SYSTEM, QStringLiteral("S1"));
    nested.children.append(leaf(Fixture::NODE, QStringLiteral("S1.N1")));
    nested.children[0].children.append(leaf(Fixture::SYSTEM, QStringLiteral("S1.N1.S1")));
    QTest::newRow("system record below a node")
        << bytesOf(nested) << ExecutionStatus::FileReadError << "is a system root below the top"
        << "^reading the NODE record S1\\.N1: subcomponent 1 is a system root below the top$";

    // One level more than MAX_TREE_DEPTH; the expected note names the deepest allowed record, S1
    // followed by 63 ".N1" parts, as the one refusing its child.
    QTest::newRow("chain deeper than the limit")
        << bytesOf(chain(AbstractComponent::MAX_TREE_DEPTH + 1)) << ExecutionStatus::FileReadError
        << "the tree is deeper than 64 levels"
        << "^reading the DEVICE_VERSION record S1(\\.N1){63}: the tree is deeper than 64 levels$";
}

void TestComponentStreamReader::damaged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ExecutionStatus::Status, status);
    QFETCH(QString, log);
    QFETCH(QString, note);
    // The log text is escaped, so the expected critical message is matched as plain text anywhere
    // in the logged line.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QRegularExpression::escape(log)));
    const QSharedPointer<Component> target = Fixture::makeRoot(QStringLiteral("~S9"));
    QDataStream in(bytes);
    // A damaged stream must end in a thrown ExecutionStatus, never in a normal return.
    try {
        in >> *target;
        QFAIL("no status thrown");
    } catch (const ExecutionStatus& thrown) {
        QCOMPARE(thrown.getStatus(), status);
        QVERIFY(!thrown.getComponent());
        // The note is matched as a regular expression; on failure the actual note is printed.
        QVERIFY2(thrown.getNote().contains(QRegularExpression(note)), qPrintable(thrown.getNote()));
    }
}

void TestComponentStreamReader::deepButAllowedChain()
{
    // Exactly MAX_TREE_DEPTH levels must still be read in full.
    const QByteArray bytes = bytesOf(chain(AbstractComponent::MAX_TREE_DEPTH));
    const QSharedPointer<Component> target = Fixture::makeRoot(QStringLiteral("~S9"));
    QDataStream in(bytes);
    in >> *target;
    // The deepest component has MAX_TREE_DEPTH - 1 ".N1" parts after S1, since chain counts S1 as
    // the first level.
    QString deepest =
        QStringLiteral("S1") + QStringLiteral(".N1").repeated(AbstractComponent::MAX_TREE_DEPTH - 1);
    QVERIFY(target->getSubcomponent(deepest));
}

QTEST_GUILESS_MAIN(TestComponentStreamReader)
#include "tst_componentstreamreader.moc"
