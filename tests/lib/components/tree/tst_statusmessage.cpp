/*
 * Checks the texts StatusMessage::name gives for several ids, where 19 and -1 both yield the data
 * descriptor text. It also checks that an ExecutionStatus built from a status and a message id
 * takes that text as its note while keeping the status.
 */
#include <components/tree/executionstatus.h>
#include <components/tree/statusmessage.h>

#include <QtTest>

using Hardware::StatusMessage;

class TestStatusMessage : public QObject
{
    Q_OBJECT

private slots:
    void name_data();
    void name();
    void statusWithMessage();
};

void TestStatusMessage::name_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << 0 << "File read error !";
    QTest::newRow("1") << 1 << "Component descriptor error !";
    QTest::newRow("6") << 6 << "Outputs' groups descriptor error !";
    QTest::newRow("18") << 18 << "Scenario data descriptor error !";
    QTest::newRow("19") << 19 << "Data descriptor error !";
    // -1 gives the same text as 19.
    QTest::newRow("-1") << -1 << "Data descriptor error !";
}

void TestStatusMessage::name()
{
    QFETCH(int, id);
    QFETCH(QString, expected);
    QCOMPARE(StatusMessage::name(static_cast<StatusMessage::Id>(id)), expected);
}

void TestStatusMessage::statusWithMessage()
{
    const Hardware::ExecutionStatus status(Hardware::ExecutionStatus::InvalidEndDescriptor,
                                           StatusMessage::ComponentDescriptorError);
    QCOMPARE(status.getNote(), QStringLiteral("Component descriptor error !"));
    QCOMPARE(status.getStatus(), Hardware::ExecutionStatus::InvalidEndDescriptor);
}

QTEST_GUILESS_MAIN(TestStatusMessage)
#include "tst_statusmessage.moc"
