/*
 * Qt Test cases for ComponentRecords, a table that maps identifiers to components and their child
 * lists. Each test reads rows from its data method. One test checks that added records keep their
 * insertion position and can be found by identifier. Another checks that a refused add leaves the
 * table unchanged. The third checks how the children value passed to add is read, and which shapes
 * of that value raise a warning.
 */
#include "fixture.h"

#include <components/records/componentrecords.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using Fixture::Component;
using Hardware::AbstractComponent;
using Hardware::ComponentRecords;

namespace {

// Builds a fresh fixture Component with the given identifier, always on Fixture::NODE, so each
// record gets its own component.
QSharedPointer<AbstractComponent> make(const QString& id)
{
    return QSharedPointer<AbstractComponent>(new Component(id, Fixture::NODE));
}

} // namespace

class TestComponentRecords : public QObject
{
    Q_OBJECT

private slots:
    void growsAndFindsEveryRecord_data();
    void growsAndFindsEveryRecord();
    void refusedRecords_data();
    void refusedRecords();
    void children_data();
    void children();
};

void TestComponentRecords::growsAndFindsEveryRecord_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("reserved");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("one") << 1 << 0;
    QTest::newRow("many without reserve") << 5000 << 0;
    QTest::newRow("more than reserved") << 5000 << 10;
    // Reserving storage must not change lookups, so 5000 records must give the same results with
    // none, 10 or all 5000 reserved.
    QTest::newRow("as reserved") << 5000 << 5000;
}

void TestComponentRecords::growsAndFindsEveryRecord()
{
    QFETCH(int, count);
    QFETCH(int, reserved);
    ComponentRecords records;
    records.reserve(reserved);
    QVector<QSharedPointer<AbstractComponent>> components;
    for (int i = 0; i < count; ++i) {
        const QString id = QStringLiteral("S1.N%1").arg(i);
        components.append(make(id));
        QVERIFY(records.add(id, components.last(), QJsonValue()));
    }
    QCOMPARE(records.size(), count);
    for (int i = 0; i < count; ++i) {
        const int index = records.indexOf(QStringLiteral("S1.N%1").arg(i));
        QCOMPARE(index, i);
        QCOMPARE(records.component(index), components.at(i));
        // The stored identifier must equal the one the component reports, which is the same S1.N
        // string built from i.
        QCOMPARE(records.id(index), components.at(i)->getKorvanId());
    }
    // One past the end (for example S1.N5000 when 5000 records were added) and the empty
    // identifier must both give -1.
    QCOMPARE(records.indexOf(QStringLiteral("S1.N%1").arg(count)), -1);
    QCOMPARE(records.indexOf(QString()), -1);
}

void TestComponentRecords::refusedRecords_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("withComponent");
    QTest::newRow("repeated identifier") << QStringLiteral("S1.N1") << true;
    QTest::newRow("empty identifier") << QString() << true;
    QTest::newRow("no component") << QStringLiteral("S1.N2") << false;
}

// A refused record leaves the table as it was: the first record of an identifier stays.
void TestComponentRecords::refusedRecords()
{
    QFETCH(QString, id);
    QFETCH(bool, withComponent);
    ComponentRecords records;
    const QSharedPointer<AbstractComponent> first = make(QStringLiteral("S1.N1"));
    // The first record carries one child, so the later children check shows that its child list
    // was not replaced.
    QVERIFY(records.add(QStringLiteral("S1.N1"), first, QJsonArray{QStringLiteral("S1.N1.M1")}));
    // Each row makes add fail for a different reason: an identifier already present, an empty
    // identifier, or a null component.
    QVERIFY(!records.add(id, withComponent ? make(id) : QSharedPointer<AbstractComponent>(), QJsonArray()));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.component(records.indexOf(QStringLiteral("S1.N1"))), first);
    QCOMPARE(records.children(0).size(), 1);
    QCOMPARE(records.indexOf(QStringLiteral("S1.N2")), -1);
}

void TestComponentRecords::children_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("children");
    QTest::addColumn<bool>("warned");
    QTest::newRow("array") << QJsonValue(QJsonArray{QStringLiteral("a"), QStringLiteral("b")}) << 2 << false;
    QTest::newRow("empty array") << QJsonValue(QJsonArray()) << 0 << false;
    // An undefined value is read as absent, giving no children and no warning, unlike null, text
    // or an object.
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 0 << false;
    QTest::newRow("text") << QJsonValue(QStringLiteral("a")) << 0 << true;
    QTest::newRow("object") << QJsonValue(QJsonObject{{QStringLiteral("a"), 1}}) << 0 << true;
    QTest::newRow("null") << QJsonValue() << 0 << true;
}

void TestComponentRecords::children()
{
    QFETCH(QJsonValue, value);
    QFETCH(int, children);
    QFETCH(bool, warned);
    if (warned) {
        // The expected warning must match exactly and name the record's identifier, or the test
        // fails.
        QTest::ignoreMessage(QtWarningMsg, "Subcomponents of S1.N1 are not an array");
    }
    ComponentRecords records;
    QVERIFY(records.add(QStringLiteral("S1.N1"), make(QStringLiteral("S1.N1")), value));
    QCOMPARE(records.children(0).size(), children);
}

QTEST_GUILESS_MAIN(TestComponentRecords)
#include "tst_componentrecords.moc"
