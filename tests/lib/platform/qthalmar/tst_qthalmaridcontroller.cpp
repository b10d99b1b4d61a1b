/*
 * Exercises the allocator of panel identifiers: plain ids from getNewId, module ids keyed by
 * "symbol/number" strings, JSON save and load including an older array layout, and rebuilding
 * state from the ids stored in a project file. Ids start at 1 and grow, and a freed id is not
 * handed out again until reset. Loading from a project takes two steps: appendFromProjectFile for
 * each stored id, then manageAfterLoadFromProjectFile, which settles duplicates and the next id.
 */
#include "qthalmaridcontroller.h"

#include <QJsonArray>
#include <QSet>
#include <QtTest>

class tst_QtHalmarIdController : public QObject
{
    Q_OBJECT

private slots:
    void newIdsAreUnique();
    void freedIdIsNotReused();
    void moduleIds();
    void changeModuleNum();
    void jsonRoundTrip();
    void oldStructure();
    void loadFromProject_data();
    void loadFromProject();
    void malformedJson();
};

void tst_QtHalmarIdController::newIdsAreUnique()
{
    QtHalmarIdController c;
    QSet<int> ids;
    // Each of the 1000 ids is positive and distinct, and usedCount tracks every allocation.
    for (int i = 0; i < 1000; ++i) {
        const int id = c.getNewId();
        QVERIFY(id > 0);
        QVERIFY(!ids.contains(id));
        ids.insert(id);
    }
    QCOMPARE(c.usedCount(), 1000);
}

void tst_QtHalmarIdController::freedIdIsNotReused()
{
    QtHalmarIdController c;
    const int a = c.getNewId();
    const int b = c.getNewId();
    c.freeId(a);
    QVERIFY(!c.isUsed(a));
    // The counter moves on past a freed id rather than reusing it.
    const int n = c.getNewId();
    QVERIFY(n != a && n != b);
    // reset clears every id and restarts numbering at 1.
    c.reset();
    QCOMPARE(c.usedCount(), 0);
    QCOMPARE(c.getNewId(), 1);
}

void tst_QtHalmarIdController::moduleIds()
{
    QtHalmarIdController c;
    const QString key = QtHalmarIdController::getModuleCompId(4368, 2);
    QCOMPARE(key, QStringLiteral("4368/2"));
    // existingModuleId only looks up, returning 0 for an unknown key. moduleId allocates on first
    // use and returns the same id afterwards.
    QCOMPARE(c.existingModuleId(key), 0);
    const int id = c.moduleId(key);
    QVERIFY(id > 0);
    QCOMPARE(c.moduleId(key), id);
    QVERIFY(c.moduleId(QtHalmarIdController::getModuleCompId(4368, 3)) != id);
    // Freeing a module's id also drops its key.
    c.freeId(id);
    QCOMPARE(c.existingModuleId(key), 0);
}

void tst_QtHalmarIdController::changeModuleNum()
{
    QtHalmarIdController c;
    const QString two = QtHalmarIdController::getModuleCompId(4368, 2);
    const QString five = QtHalmarIdController::getModuleCompId(4368, 5);
    const QString six = QtHalmarIdController::getModuleCompId(4368, 6);
    const int id = c.moduleId(two);
    const int other = c.moduleId(six);
    // The id moves from the old key to the new one, and the old key becomes unknown.
    c.changeModuleNum(two, five);
    QCOMPARE(c.existingModuleId(two), 0);
    QCOMPARE(c.existingModuleId(five), id);
    // onto a key that holds an identifier: that one is released
    c.changeModuleNum(five, six);
    QCOMPARE(c.existingModuleId(six), id);
    QVERIFY(!c.isUsed(other));
    // an unknown key changes nothing
    c.changeModuleNum(two, five);
    QCOMPARE(c.existingModuleId(five), 0);
}

void tst_QtHalmarIdController::jsonRoundTrip()
{
    QtHalmarIdController c;
    const int m = c.moduleId(QtHalmarIdController::getModuleCompId(12560, 1));
    const int a = c.getNewId();
    const int b = c.getNewId();
    c.freeId(a);
    QtHalmarIdController read;
    // The JSON keeps module keys as well as used and freed ids, so a reloaded controller writes
    // identical JSON.
    read.fromJson(c.toJson());
    QCOMPARE(read.toJson(), c.toJson());
    QCOMPARE(read.existingModuleId(QtHalmarIdController::getModuleCompId(12560, 1)), m);
    QVERIFY(read.isUsed(b));
    QVERIFY(!read.isUsed(a));
    // identifiers continue where the saved controller stopped, so a freed one is not handed out again
    const int next = read.getNewId();
    QVERIFY(next > b);
}

void tst_QtHalmarIdController::oldStructure()
{
    // The older layout is a bare array under JSON_OLD_IDS, and it is read only after
    // setReadOldZt7IdsStructure.
    const QJsonObject old{{QLatin1String(QtHalmarIdController::JSON_OLD_IDS), QJsonArray{3, 7}}};
    QtHalmarIdController c;
    c.setReadOldZt7IdsStructure();
    c.fromJson(old);
    QVERIFY(c.isUsed(3) && c.isUsed(7));
    // After reading 3 and 7 the next id is the highest plus one.
    QCOMPARE(c.getNewId(), 8);
    // the flag applies to one read only
    QtHalmarIdController fresh;
    fresh.fromJson(c.toJson());
    // Id 8 was taken at 675, and it survives the save in the current layout.
    QVERIFY(fresh.isUsed(8));
}

void tst_QtHalmarIdController::loadFromProject_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QVector<int>>("stored");
    QTest::addColumn<QVector<int>>("used");
    QTest::addColumn<QVector<int>>("duplicates");
    QTest::addColumn<int>("next");
    // next is the highest accepted id plus one. Repeats count once and are listed once, 70000 is
    // outside family 3's range, and 0 and -5 are refused.
    QTest::newRow("plain") << 1 << QVector<int>{5, 2, 9} << QVector<int>{2, 5, 9} << QVector<int>{} << 10;
    QTest::newRow("duplicate") << 1 << QVector<int>{4, 4, 4, 1} << QVector<int>{1, 4} << QVector<int>{4} << 5;
    QTest::newRow("family 3 range") << 3 << QVector<int>{70000, 3} << QVector<int>{3} << QVector<int>{} << 4;
    QTest::newRow("zero and negative")
        << 1 << QVector<int>{0, -5, 2} << QVector<int>{2} << QVector<int>{} << 3;
}

void tst_QtHalmarIdController::loadFromProject()
{
    QFETCH(int, family);
    QFETCH(QVector<int>, stored);
    QFETCH(QVector<int>, used);
    QFETCH(QVector<int>, duplicates);
    QFETCH(int, next);
    QtHalmarIdController c;
    for (const int id : stored) {
        // A warning is expected for each id outside 1 to maxId(family), and it must be registered
        // before the call that emits it.
        if (id < 1 || id > QtHalmarIdController::maxId(family)) {
            QTest::ignoreMessage(
                QtWarningMsg, QRegularExpression(QStringLiteral("^Panel identifier .* outside the range")));
        }
        c.appendFromProjectFile(family, id);
    }
    // manageAfterLoadFromProjectFile emits one warning per duplicated id.
    for (int i = 0; i < duplicates.size(); ++i) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("is held by more than one port")));
    }
    c.manageAfterLoadFromProjectFile();
    QCOMPARE(c.usedCount(), used.size());
    for (const int id : used) {
        QVERIFY(c.isUsed(id));
    }
    QCOMPARE(c.duplicatedIds(), duplicates);
    QCOMPARE(c.getNewId(), next);
}

void tst_QtHalmarIdController::malformedJson()
{
    QtHalmarIdController c;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Skipping malformed panel identifier")));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Skipping malformed module identifier")));
    // The string id and the negative module id are each skipped with a warning, leaving only id 1
    // counted.
    c.fromJson(QJsonObject{
        {QLatin1String(QtHalmarIdController::JSON_IDS), QJsonArray{1, QStringLiteral("x")}},
        {QLatin1String(QtHalmarIdController::JSON_MODULES), QJsonObject{{QStringLiteral("1/1"), -3}}}});
    QCOMPARE(c.usedCount(), 1);
}

QTEST_GUILESS_MAIN(tst_QtHalmarIdController)
#include "tst_qthalmaridcontroller.moc"
