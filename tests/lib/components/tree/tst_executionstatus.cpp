/*
 * Pins the behaviour of ExecutionStatus: which statuses count as success, and how setting a status
 * or a component changes the stored status and component. It also covers how notes are merged and
 * appended, and the exact texts from statusToString, toString and the debug output. The sizes of
 * the static name and description tables are checked as well, so a change to either table shows up
 * here.
 */
#include "fixture.h"

#include <components/tree/executionstatus.h>

#include <QDebug>
#include <QtTest>

using Hardware::ExecutionStatus;
using Status = ExecutionStatus::Status;

// Needed so Status can serve as a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(ExecutionStatus::Status)

class TestExecutionStatus : public QObject
{
    Q_OBJECT

private slots:
    void tables();
    void success_data();
    void success();
    void setStatusNoErrorDropsComponent();
    void setComponent_data();
    void setComponent();
    void setStatusWithNote_data();
    void setStatusWithNote();
    void appendNote_data();
    void appendNote();
    void statusToString_data();
    void statusToString();
    void toStringWithComponentAndNote();
    void debugData_data();
    void debugData();
    void idWithoutComponent();
};

void TestExecutionStatus::tables()
{
    // The descriptions table has one entry fewer than the names table, and WARNINGS is among the
    // statuses with no description.
    QCOMPARE(ExecutionStatus::s_StatusIdNames.size(), 63);
    QCOMPARE(ExecutionStatus::s_StatusIdDescriptions.size(), 62);
    QCOMPARE(ExecutionStatus::s_StatusIdNames.value(ExecutionStatus::SetNumberInZoneFail),
             QStringLiteral("SetNumberInZoneFail"));
    QVERIFY(!ExecutionStatus::s_StatusIdDescriptions.contains(ExecutionStatus::WARNINGS));
}

void TestExecutionStatus::success_data()
{
    QTest::addColumn<Status>("status");
    QTest::addColumn<bool>("success");
    // NO_ERRORS itself does not read as success, while InProgress, NoErrorComponentNull and
    // Warning do.
    QTest::newRow("NO_ERRORS") << ExecutionStatus::NO_ERRORS << false;
    QTest::newRow("InProgress") << ExecutionStatus::InProgress << true;
    QTest::newRow("NoErrorComponentNull") << ExecutionStatus::NoErrorComponentNull << true;
    QTest::newRow("Warning") << ExecutionStatus::Warning << true;
    // ERRORS and SetNumberInZoneFail read as failure.
    QTest::newRow("ERRORS") << ExecutionStatus::ERRORS << false;
    QTest::newRow("SetNumberInZoneFail") << ExecutionStatus::SetNumberInZoneFail << false;
}

void TestExecutionStatus::success()
{
    QFETCH(Status, status);
    QFETCH(bool, success);
    QCOMPARE(ExecutionStatus(status).isSuccess(), success);
}

void TestExecutionStatus::setStatusNoErrorDropsComponent()
{
    Fixture::Component component(QStringLiteral("S1"), Fixture::SYSTEM);
    ExecutionStatus status(&component);
    // Setting NoError without passing a component records NoErrorComponentNull and clears the
    // component given at construction.
    status.setStatus(ExecutionStatus::NoError);
    QCOMPARE(status.getStatus(), ExecutionStatus::NoErrorComponentNull);
    QVERIFY(!status.getComponent());
}

void TestExecutionStatus::setComponent_data()
{
    QTest::addColumn<bool>("withComponent");
    QTest::addColumn<Status>("expected");
    // With a null component CannotBeAdded is kept, and with a real one the status becomes NoError.
    QTest::newRow("null keeps the status") << false << ExecutionStatus::CannotBeAdded;
    QTest::newRow("component makes NoError") << true << ExecutionStatus::NoError;
}

void TestExecutionStatus::setComponent()
{
    QFETCH(bool, withComponent);
    QFETCH(Status, expected);
    Fixture::Component component(QStringLiteral("S1"), Fixture::SYSTEM);
    ExecutionStatus status(ExecutionStatus::CannotBeAdded);
    status.setComponent(withComponent ? &component : nullptr);
    QCOMPARE(status.getStatus(), expected);
}

// A warning survives later successes, but an error replaces it; the notes are kept in both cases.
void TestExecutionStatus::setStatusWithNote_data()
{
    QTest::addColumn<Status>("first");
    QTest::addColumn<Status>("second");
    QTest::addColumn<Status>("expected");
    QTest::addColumn<QString>("expectedNote");
    QTest::newRow("warning then error") << ExecutionStatus::Warning << ExecutionStatus::WrongLocation
                                        << ExecutionStatus::WrongLocation << QStringLiteral("first\nsecond");
    QTest::newRow("warning then success") << ExecutionStatus::Warning << ExecutionStatus::InProgress
                                          << ExecutionStatus::Warning << QStringLiteral("first\nsecond");
    QTest::newRow("error then error") << ExecutionStatus::NoFreeSlots << ExecutionStatus::WrongLocation
                                      << ExecutionStatus::WrongLocation << QStringLiteral("second");
    // InProgress is not a warning, so its note is dropped, and NoError set without a component
    // again becomes NoErrorComponentNull.
    QTest::newRow("NoError with note") << ExecutionStatus::InProgress << ExecutionStatus::NoError
                                       << ExecutionStatus::NoErrorComponentNull << QStringLiteral("second");
}

void TestExecutionStatus::setStatusWithNote()
{
    QFETCH(Status, first);
    QFETCH(Status, second);
    QFETCH(Status, expected);
    QFETCH(QString, expectedNote);
    ExecutionStatus status(first, QStringLiteral("first"));
    status.setStatus(second, QStringLiteral("second"));
    QCOMPARE(status.getStatus(), expected);
    QCOMPARE(status.getNote(), expectedNote);
}

void TestExecutionStatus::appendNote_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("expected");
    // The newline separator is added only when a note already exists, so an empty start yields
    // just b.
    QTest::newRow("empty note") << QString() << QStringLiteral("b");
    QTest::newRow("note a") << QStringLiteral("a") << QStringLiteral("a\nb");
}

void TestExecutionStatus::appendNote()
{
    QFETCH(QString, start);
    QFETCH(QString, expected);
    ExecutionStatus status;
    status.setNote(start);
    status.appendNote(QStringLiteral("b"));
    QCOMPARE(status.getNote(), expected);
}

void TestExecutionStatus::statusToString_data()
{
    QTest::addColumn<Status>("status");
    QTest::addColumn<QString>("expected");
    // WARNINGS and a value with no table entry both yield an empty string.
    QTest::newRow("WARNINGS") << ExecutionStatus::WARNINGS << QString();
    QTest::newRow("NoErrorComponentNull")
        << ExecutionStatus::NoErrorComponentNull << QStringLiteral("No errors");
    QTest::newRow("InvalidStartDescriptor") << ExecutionStatus::InvalidStartDescriptor
                                            << QStringLiteral("File read error - Invalid header descriptor");
    // 99 is cast in only to reach the path for a value missing from the table.
    QTest::newRow("value without entry") << static_cast<Status>(99) << QString();
}

void TestExecutionStatus::statusToString()
{
    QFETCH(Status, status);
    QFETCH(QString, expected);
    QCOMPARE(ExecutionStatus(status).statusToString(), expected);
}

void TestExecutionStatus::toStringWithComponentAndNote()
{
    Fixture::Component component(QStringLiteral("S1.N1.M1"), Fixture::MODULE_QHE2);
    // Constructing with a component gives the NoError status, whose text opens the string.
    ExecutionStatus status(&component);
    status.setNote(QStringLiteral("detail"));
    // The expected text joins the status text, the component's symbol text and its identifier,
    // then the note on its own line.
    QCOMPARE(status.toString(), QStringLiteral("No errors, QHE-2 id: S1.N1.M1\ndetail"));
}

void TestExecutionStatus::debugData_data()
{
    QTest::addColumn<Status>("status");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("expected");
    // The debug form names the enum value with its number, and the note part appears only when the
    // note is non-empty.
    QTest::newRow("status 15 alone") << ExecutionStatus::UnknownComponentType << QString()
                                     << QStringLiteral(
                                            "{ExecutionStatus: Status::UnknownComponentType (15)}");
    QTest::newRow("with note") << ExecutionStatus::FileReadError << QStringLiteral("x")
                               << QStringLiteral("{ExecutionStatus: Status::FileReadError (47), note:x}");
}

void TestExecutionStatus::debugData()
{
    QFETCH(Status, status);
    QFETCH(QString, note);
    QFETCH(QString, expected);
    ExecutionStatus record(status);
    record.setNote(note);
    QString text;
    // QDebug writes into text, and trimmed() removes the spaces QDebug adds around items.
    QDebug debug(&text);
    record.getDebugData(&debug);
    QCOMPARE(text.trimmed(), expected);
}

void TestExecutionStatus::idWithoutComponent()
{
    // With no component the identifier falls back to NO_ID.
    QCOMPARE(ExecutionStatus().getId(), ComponentsData::ComponentId::NO_ID);
}

QTEST_GUILESS_MAIN(TestExecutionStatus)
#include "tst_executionstatus.moc"
