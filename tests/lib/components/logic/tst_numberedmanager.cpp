// The shared piece of the numbered managers, on a small element type with a limit of five numbers.
#include <components/logic/numberedmanager.h>

#include <QBuffer>
#include <QDataStream>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

using Hardware::NumberedManager;

namespace {

// Test element: a number plus a text that identifies the element in numbers() and in the texts
// index, with copy, JSON and binary forms that keep both.
struct Item
{
    Item() = default;
    Item(int id, const QString& text)
        : m_id(id)
        , m_text(text)
    {
    }
    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    // Returns a new heap copy that the caller owns; join() relies on this to see that element 2 is
    // a copy of the other manager's element and not that element itself.
    Item* createMemento(Hardware::FireAlarmSystem*) const { return new Item(*this); }
    void toJson(QJsonObject& obj) const
    {
        obj.insert(QStringLiteral("id"), m_id);
        obj.insert(QStringLiteral("text"), m_text);
    }
    void fromJson(const QJsonObject& obj)
    {
        m_id = obj.value(QStringLiteral("id")).toInt();
        m_text = obj.value(QStringLiteral("text")).toString();
    }
    // A record is a 4-byte id followed by the QString, the same shape damagedCount writes by hand.
    void serialize(QDataStream& out) const { out << qint32(m_id) << m_text; }
    void deserialize(QDataStream& in)
    {
        // The id is read into a local, so m_id keeps its old value when the stream fails; m_text
        // may already have been overwritten by then.
        qint32 id = 0;
        in >> id >> m_text;
        if (in.status() != QDataStream::Ok) {
            throw Hardware::ExecutionStatus(Hardware::ExecutionStatus::FileReadError);
        }
        m_id = id;
    }

    // Public, so Items and the tests can read the text directly.
    int m_id = 0;
    QString m_text;
};

// Numbers 1 .. 5; an index of texts kept beside the map through the hooks.
class Items : public NumberedManager<Item>
{
public:
    Items()
        : NumberedManager(nullptr)
    {
    }
    // The limit of five behind acceptsNumber, freeNumbers, renumber and the skipped record 7 in
    // records().
    int maxNumber() const override { return 5; }
    SystemSection* copySection(Hardware::FireAlarmSystem*) const override { return nullptr; }
    // insertElement also accepts numbers above the limit: records() adds 7 and sees a size of 3.
    void add(int id, const QString& text) { insertElement(QSharedPointer<Item>(new Item(id, text))); }
    bool renumber(int from, int to) { return renumberElement(from, to); }
    void remove(int id) { takeElement(id); }
    // Lists the elements in the order elements() gives them; lookup() shows that order is
    // ascending by number, whatever order they were inserted in.
    QString numbers() const
    {
        QStringList list;
        for (const QSharedPointer<Item>& item : elements()) {
            list.append(QStringLiteral("%1:%2").arg(item->getId()).arg(item->m_text));
        }
        return list.join(QLatin1Char(' '));
    }
    // Maps text to number; only the two hooks below change it, so comparing it with numbers()
    // shows whether the hooks ran on insertion, renumbering, replacement and removal.
    QMultiHash<QString, int> texts;

protected:
    void elementEntered(const Item& item) override { texts.insert(item.m_text, item.getId()); }
    // remove(key, value) drops only that exact pair, so the same text held under another number
    // stays in the index.
    void elementLeaving(const Item& item) override { texts.remove(item.m_text, item.getId()); }
    QString jsonKey() const override { return QStringLiteral("items"); }
    // The smallest record serialize can write: 4 bytes of id plus 4 bytes for the length of a null
    // string, so 8 bytes.
    qint32 minRecordSize() const override { return 8; }
    Hardware::StatusMessage::Id descriptorError() const override
    {
        return Hardware::StatusMessage::DetectionZoneDescriptorError;
    }
    // Together with numberKind this forms the warning records() expects: "Item 7 is not a valid
    // item number and is skipped".
    const char* elementKind() const override { return "Item"; }
    const char* numberKind() const override { return "item number"; }
};

// Items from "1:a 3:c" text.
void fill(Items* items, const QString& text)
{
    // SkipEmptyParts turns "" into no items, which the empty freeNumbers rows rely on.
    for (const QString& entry : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        items->add(parts.at(0).toInt(), parts.at(1));
    }
}

} // namespace

class TestNumberedManager : public QObject
{
    Q_OBJECT

private slots:
    void lookup();
    void freeNumbers_data();
    void freeNumbers();
    void renumber_data();
    void renumber();
    void replacedAndRemovedLeaveTheIndex();
    void join();
    void records_data();
    void records();
    void damagedCount();
};

void TestNumberedManager::lookup()
{
    Items items;
    fill(&items, QStringLiteral("4:d 1:a 2:b"));
    QCOMPARE(items.numbers(), QStringLiteral("1:a 2:b 4:d"));
    // Held numbers 1, 2 and 4 sit at indexes 0, 1 and 2; the absent number 3 gives 3, the element
    // count.
    QCOMPARE(items.indexOf(4), 2);
    QCOMPARE(items.indexOf(3), 3);
    QCOMPARE(items.elementAt(1)->m_text, QStringLiteral("b"));
    QCOMPARE(items.elementAt(3), nullptr);
    QCOMPARE(items.elementAt(-1), nullptr);
    QVERIFY(!items.acceptsNumber(0));
    QVERIFY(items.acceptsNumber(5));
    QVERIFY(!items.acceptsNumber(6));
}

void TestNumberedManager::freeNumbers_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("expected");
    // From 1 with 2 and 4 held, only 1, 3 and 5 are free within the limit, so a count of 10 still
    // gives three numbers.
    QTest::newRow("gaps from 1") << "2:b 4:d" << 1 << 10 << QVector<int>{1, 3, 5};
    // A start below 1 starts at 1; 1 is held, so the two numbers found are 2 and 3.
    QTest::newRow("from below 1") << "1:a" << -3 << 2 << QVector<int>{2, 3};
    QTest::newRow("counted") << "" << 2 << 2 << QVector<int>{2, 3};
    QTest::newRow("beyond the limit") << "" << 6 << 3 << QVector<int>{};
    QTest::newRow("all taken") << "1:a 2:b 3:c 4:d 5:e" << 1 << 5 << QVector<int>{};
}

void TestNumberedManager::freeNumbers()
{
    QFETCH(QString, held);
    QFETCH(int, from);
    QFETCH(int, count);
    QFETCH(QVector<int>, expected);
    Items items;
    fill(&items, held);
    QCOMPARE(items.freeNumbers(from, count), expected);
}

void TestNumberedManager::renumber_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("after");
    QTest::newRow("to a free number") << 1 << 3 << true << "2:b 3:a";
    QTest::newRow("to a taken number") << 1 << 2 << false << "1:a 2:b";
    QTest::newRow("beyond the limit") << 1 << 6 << false << "1:a 2:b";
    QTest::newRow("to zero") << 1 << 0 << false << "1:a 2:b";
    QTest::newRow("of an absent number") << 4 << 5 << false << "1:a 2:b";
}

void TestNumberedManager::renumber()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, done);
    QFETCH(QString, after);
    Items items;
    fill(&items, QStringLiteral("1:a 2:b"));
    QCOMPARE(items.renumber(from, to), done);
    QCOMPARE(items.numbers(), after);
    // The index follows the numbers.
    QCOMPARE(items.texts.value(QStringLiteral("a")), done ? to : 1);
    // Renumbering moves the index entry instead of adding a second one.
    QCOMPARE(items.texts.size(), 2);
}

void TestNumberedManager::replacedAndRemovedLeaveTheIndex()
{
    Items items;
    fill(&items, QStringLiteral("1:a 2:b"));
    // Adding at a number that is already held replaces the element there, and the leaving hook
    // removes the old text "a".
    items.add(1, QStringLiteral("z"));
    QCOMPARE(items.numbers(), QStringLiteral("1:z 2:b"));
    QVERIFY(!items.texts.contains(QStringLiteral("a")));
    items.remove(2);
    QVERIFY(!items.texts.contains(QStringLiteral("b")));
    QCOMPARE(items.texts.size(), 1);
}

void TestNumberedManager::join()
{
    Items items;
    fill(&items, QStringLiteral("1:a 3:c"));
    Items other;
    fill(&other, QStringLiteral("1:x 2:y"));
    items.joinSection(other);
    // Only numbers this manager lacks come over, as copies of their own.
    QCOMPARE(items.numbers(), QStringLiteral("1:a 2:y 3:c"));
    QVERIFY(items.element(2) != other.element(2));
    // Joining a manager with itself adds nothing, because it already holds every number it would
    // bring in.
    items.joinSection(items);
    QCOMPARE(items.size(), 3);
}

void TestNumberedManager::records_data()
{
    QTest::addColumn<bool>("json");
    QTest::newRow("json") << true;
    QTest::newRow("binary") << false;
}

// Both forms give the elements back; numbers outside 1 .. 5 are skipped with a warning.
void TestNumberedManager::records()
{
    QFETCH(bool, json);
    Items items;
    fill(&items, QStringLiteral("1:a 5:e"));
    // Number 7 is above the limit of five; it is written out but skipped when read back.
    items.add(7, QStringLiteral("outside"));
    QCOMPARE(items.size(), 3);

    Items read;
    // The expected warning is registered before either read, so each form must print it exactly
    // once.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Item 7 is not a valid item number and "
                                                           "is skipped$")));
    if (json) {
        QJsonObject obj;
        items.writeJson(obj);
        // The written array still holds all three records, including the out-of-range 7.
        QCOMPARE(obj.value(QStringLiteral("items")).toArray().size(), 3);
        read.readJson(obj, nullptr);
    } else {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        items.writeStream(out);
        QDataStream in(bytes);
        read.readStream(in);
        // The reader consumes the whole stream, the skipped record 7 included.
        QVERIFY(in.atEnd());
    }
    QCOMPARE(read.numbers(), QStringLiteral("1:a 5:e"));
    QCOMPARE(read.texts.size(), 2);
}

void TestNumberedManager::damagedCount()
{
    // A count of a thousand records in twelve bytes cannot be right.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(1000) << qint32(1) << QString();
    Items read;
    QDataStream in(bytes);
    QVERIFY_EXCEPTION_THROWN(read.readStream(in), Hardware::ExecutionStatus);
    // Nothing is kept when the count is rejected.
    QCOMPARE(read.size(), 0);
}

QTEST_MAIN(TestNumberedManager)
#include "tst_numberedmanager.moc"
