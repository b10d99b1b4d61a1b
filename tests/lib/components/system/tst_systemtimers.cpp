/*
 * Checks Hardware::SystemTimers, a fixed set of timers T1 to T5 that each hold a 16-bit time and a
 * status. getAll reports five timers on a new object, and the setters only change timers that
 * exist. The JSON tests write with toJson into a "timers" array of name/time/status objects and
 * read it back with fromJson. On reading, times are clamped into 0..65535, and an element with an
 * unknown name or status is skipped with a warning. A later element for the same timer overrides
 * an earlier one, and timers the document does not name keep their values.
 */
#include <components/system/systemtimers.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using Hardware::SystemTimers;

namespace {

// Puts the given JSON text under a "timers" key, so fromJson sees the same shape that toJson
// writes. If the text does not parse, QJsonDocument gives an empty object, which reads like a
// document without "timers".
QJsonObject timersObject(const char* json)
{
    return QJsonDocument::fromJson(QByteArray("{\"timers\": ") + json + "}").object();
}

} // namespace

class tst_SystemTimers : public QObject
{
    Q_OBJECT

private slots:
    void newTimers();
    void settersChangePresentTimersOnly();
    void names();
    void jsonRoundTrip();
    void readJson_data();
    void readJson();
    void missingTimersKeepTheirValues();
};

void tst_SystemTimers::newTimers()
{
    const SystemTimers timers;
    QCOMPARE(timers.getAll().size(), 5);
    // Only the first and last timers are checked here; the loop body runs twice.
    for (const SystemTimers::Timer t : {SystemTimers::T1, SystemTimers::T5}) {
        QCOMPARE(timers.getTimer(t).time, quint16(0));
        QCOMPARE(timers.getTimer(t).status, SystemTimers::Void);
    }
}

void tst_SystemTimers::settersChangePresentTimersOnly()
{
    SystemTimers timers;
    timers.setTimer(SystemTimers::T2, 60, SystemTimers::Inactive);
    // setTimer sets both fields at once, while setTime and setStatus each change one field, so
    // after these two calls T3 holds both new values.
    timers.setTime(SystemTimers::T3, 15);
    timers.setStatus(SystemTimers::T3, SystemTimers::Active);
    QCOMPARE(timers.getTimer(SystemTimers::T2).time, quint16(60));
    QCOMPARE(timers.getTimer(SystemTimers::T2).status, SystemTimers::Inactive);
    QCOMPARE(timers.getTimer(SystemTimers::T3).time, quint16(15));
    QCOMPARE(timers.getTimer(SystemTimers::T3).status, SystemTimers::Active);
    // a number outside the enum is no timer and stays missing
    const auto missing = static_cast<SystemTimers::Timer>(7);
    // Setting a time on a timer that is not in the set adds nothing, and getTimer on it still
    // answers with status Void.
    timers.setTime(missing, 10);
    QCOMPARE(timers.getAll().size(), 5);
    QCOMPARE(timers.getTimer(missing).status, SystemTimers::Void);
}

void tst_SystemTimers::names()
{
    QCOMPARE(SystemTimers::getName(SystemTimers::T1), QStringLiteral("T1"));
    QCOMPARE(SystemTimers::getName(SystemTimers::T5), QStringLiteral("T5"));
    QVERIFY(SystemTimers::getMetaEnum(QLatin1String(SystemTimers::ENUM_TIMER)).isValid());
    // The three status keys are Void, Inactive and Active; as ints, readJson_data uses Inactive 0,
    // Active 1 and Void 2.
    QCOMPARE(SystemTimers::getMetaEnum(QLatin1String(SystemTimers::ENUM_TIMER_STATUS)).keyCount(), 3);
    // An unknown enum name yields an invalid QMetaEnum rather than some default enum.
    QVERIFY(!SystemTimers::getMetaEnum(QStringLiteral("Other")).isValid());
}

void tst_SystemTimers::jsonRoundTrip()
{
    SystemTimers timers;
    timers.setTimer(SystemTimers::T1, 30, SystemTimers::Void);
    // 65535 is the largest quint16, so the round trip also covers the top of the range that
    // fromJson clamps to.
    timers.setTimer(SystemTimers::T2, 65535, SystemTimers::Active);
    QJsonObject obj;
    timers.toJson(obj);
    const QJsonArray array = obj.value(QStringLiteral("timers")).toArray();
    // All five timers are written although only two were set. Entry 1 is T2, which shows the array
    // follows the enum order.
    QCOMPARE(array.size(), 5);
    QCOMPARE(array.at(1).toObject(), (QJsonObject{{QStringLiteral("name"), QStringLiteral("T2")},
                                                  {QStringLiteral("time"), 65535},
                                                  {QStringLiteral("status"), QStringLiteral("Active")}}));
    SystemTimers read;
    read.fromJson(obj);
    QJsonObject again;
    read.toJson(again);
    // The rewritten object equals the first one, so fromJson restored every field that toJson
    // emits, including T1's Void status.
    QCOMPARE(again, obj);
}

// Each row: one element under "timers"; the timer it names (or -1 when nothing changes) and the result.
void tst_SystemTimers::readJson_data()
{
    // The timer column holds the enum index (T4 is 3), and the status column uses the int values
    // Inactive 0, Active 1 and Void 2.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("timer");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("warns");
    QTest::newRow("plain") << QByteArray(R"([{"name": "T4", "time": 120, "status": "Inactive"}])") << 3 << 120
                           << 0 << false;
    // 70000 is clamped to 65535 instead of wrapping to 70000 - 65536 = 4464.
    QTest::newRow("time above 65535 is clamped")
        << QByteArray(R"([{"name": "T4", "time": 70000, "status": "Active"}])") << 3 << 65535 << 1 << false;
    // -1 is clamped to 0 instead of wrapping to 65535.
    QTest::newRow("negative time is clamped")
        << QByteArray(R"([{"name": "T4", "time": -1, "status": "Active"}])") << 3 << 0 << 1 << false;
    // A missing time reads as 0 while the status is still applied, so the element is not skipped.
    QTest::newRow("time missing") << QByteArray(R"([{"name": "T4", "status": "Active"}])") << 3 << 0 << 1
                                  << false;
    // With an unknown name the whole element is skipped, and timer -1 makes the test compare the
    // complete output with the state before reading.
    QTest::newRow("unknown name") << QByteArray(R"([{"name": "T9", "time": 5, "status": "Active"}])") << -1
                                  << 0 << 0 << true;
    // The name T4 is valid, yet the unknown status still drops the whole element, so T4 keeps time
    // 11 and status Active.
    QTest::newRow("unknown status") << QByteArray(R"([{"name": "T4", "time": 5, "status": "On"}])") << -1 << 0
                                    << 0 << true;
    // Both elements name T4, and the second (time 6, Void = 2) replaces the first.
    QTest::newRow("later element wins")
        << QByteArray(
               R"([{"name": "T4", "time": 5, "status": "Active"}, {"name": "T4", "time": 6, "status": "Void"}])")
        << 3 << 6 << 2 << false;
}

void tst_SystemTimers::readJson()
{
    QFETCH(QByteArray, json);
    QFETCH(int, timer);
    QFETCH(int, time);
    QFETCH(int, status);
    QFETCH(bool, warns);
    SystemTimers timers;
    // T4 starts at 11/Active, so a skipped element shows up as no change and an element that is
    // read shows up as an overwrite.
    timers.setTimer(SystemTimers::T4, 11, SystemTimers::Active);
    QJsonObject before;
    timers.toJson(before);
    // The expected warning is registered before fromJson logs it, and QtTest fails the test if a
    // registered message never appears.
    if (warns) {
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^Skipping timer with unknown name or status")));
    }
    timers.fromJson(timersObject(json.constData()));
    // Reading never adds or removes timers, whatever the document holds.
    QCOMPARE(timers.getAll().size(), 5);
    // Rows that expect no change compare all timers through toJson rather than only T4.
    if (timer < 0) {
        QJsonObject after;
        timers.toJson(after);
        QCOMPARE(after, before);
        return;
    }
    const auto t = static_cast<SystemTimers::Timer>(timer);
    QCOMPARE(int(timers.getTimer(t).time), time);
    QCOMPARE(int(timers.getTimer(t).status), status);
}

// A document that names only some timers changes only those; one without "timers" changes nothing.
void tst_SystemTimers::missingTimersKeepTheirValues()
{
    SystemTimers timers;
    timers.setTimer(SystemTimers::T2, 60, SystemTimers::Inactive);
    timers.fromJson(timersObject(
        R"([{"name": "T1", "time": 30, "status": "Active"}, {"name": "T3", "time": 0, "status": "Active"}])"));
    QCOMPARE(timers.getAll().size(), 5);
    // T2 is not named in the document, so it keeps the 60/Inactive set before reading.
    QCOMPARE(timers.getTimer(SystemTimers::T2).time, quint16(60));
    QCOMPARE(timers.getTimer(SystemTimers::T1).time, quint16(30));
    // An object without a "timers" key leaves T1 at the 30 read just before.
    timers.fromJson(QJsonObject());
    QCOMPARE(timers.getTimer(SystemTimers::T1).time, quint16(30));
}

// Runs the tests under a QCoreApplication. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_SystemTimers)
#include "tst_systemtimers.moc"
