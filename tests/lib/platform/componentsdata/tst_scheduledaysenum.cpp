// Days of schedules: names from the catalogue, "=n" for days without one.
#include "scheduledaysenum.h"

#include <QtTest>

using namespace ComponentsData;

// Every text toText writes must be read back by fromText to the same day, whether or not the
// caller asks for the ok flag.
class tst_ScheduleDaysEnum : public QObject
{
    Q_OBJECT

private slots:
    void textForm_data();
    void textForm();
    void unknownTexts_data();
    void unknownTexts();
};

void tst_ScheduleDaysEnum::textForm_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "Monday";
    QTest::newRow("7") << 7 << "Sunday";
    // Days without a catalogue name, including 0 and negative ones, are written as '=' followed by
    // the number, for example -2 gives "=-2".
    QTest::newRow("9 (no name)") << 9 << "=9";
    QTest::newRow("0 (no name)") << 0 << "=0";
    QTest::newRow("-2 (no name)") << -2 << "=-2";
}

void tst_ScheduleDaysEnum::textForm()
{
    QFETCH(int, day);
    QFETCH(QString, text);
    QCOMPARE(ScheduleDaysEnum::toText(day), text);
    // ok starts out false, so the check below proves that fromText sets it on success.
    bool ok = false;
    QCOMPARE(ScheduleDaysEnum::fromText(text, &ok), day);
    QVERIFY(ok);
    // The second call drops the ok pointer, which must not change the result.
    QCOMPARE(ScheduleDaysEnum::fromText(text), day);
}

// Texts that name no day: a reader skips them, with or without asking why.
void tst_ScheduleDaysEnum::unknownTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("monday") << QStringLiteral("monday");
    QTest::newRow("Funday") << QStringLiteral("Funday");
    QTest::newRow("=") << QStringLiteral("=");
    QTest::newRow("=x") << QStringLiteral("=x");
    QTest::newRow("= 9") << QStringLiteral("= 9");
    // Only the exact "=n" form that toText writes is read: a plus sign, a leading zero, a space or
    // a number too large for int are all refused.
    QTest::newRow("=+9") << QStringLiteral("=+9");
    QTest::newRow("=09") << QStringLiteral("=09");
    QTest::newRow("=99999999999") << QStringLiteral("=99999999999");
}

void tst_ScheduleDaysEnum::unknownTexts()
{
    QFETCH(QString, text);
    // ok starts out true, so the check below proves that fromText clears it on refusal.
    bool ok = true;
    QCOMPARE(ScheduleDaysEnum::fromText(text, &ok), -1);
    QVERIFY(!ok);
    // An explicit null ok pointer must be accepted and still give -1.
    QCOMPARE(ScheduleDaysEnum::fromText(text, nullptr), -1);
}

QTEST_GUILESS_MAIN(tst_ScheduleDaysEnum)
#include "tst_scheduledaysenum.moc"
