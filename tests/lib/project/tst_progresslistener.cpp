/*
 * Checks that ProjectListener-style filtering holds for Project::ProgressListener: each
 * SystemProgressEvent is sent straight to the listener, and its callback must see only percentages
 * larger than the last one it reported. After reset() a low value is reported again. An event of
 * another type must reach no callback. Each row pairs the percentages sent, in order, with the
 * ones the callback must receive.
 */
#include <components/events/systemprogressevent.h>
#include <progresslistener.h>

#include <QCoreApplication>
#include <QtTest>

using Hardware::SystemProgressEvent;

class TestProgressListener : public QObject
{
    Q_OBJECT

private slots:
    void percentagesOnlyGrow_data();
    void percentagesOnlyGrow();
    void otherEventsPassOn();
};

void TestProgressListener::percentagesOnlyGrow_data()
{
    QTest::addColumn<QVector<unsigned>>("sent");
    QTest::addColumn<QVector<unsigned>>("reported");
    // Traced: 10 is reported, the second 10 is not larger, 5 is smaller, then 50 and 100 are
    // reported.
    QTest::newRow("10 10 5 50 100") << QVector<unsigned>{10, 10, 5, 50, 100}
                                    << QVector<unsigned>{10, 50, 100};
    // A single 0 reports nothing, so before the first report the listener counts as having reached
    // 0.
    QTest::newRow("0") << QVector<unsigned>{0} << QVector<unsigned>();
    QTest::newRow("100 20") << QVector<unsigned>{100, 20} << QVector<unsigned>{100};
}

void TestProgressListener::percentagesOnlyGrow()
{
    QFETCH(QVector<unsigned>, sent);
    QFETCH(QVector<unsigned>, reported);
    QVector<unsigned> seen;
    Project::ProgressListener listener([&seen](unsigned percent) { seen.append(percent); });
    for (const unsigned percent : sent) {
        SystemProgressEvent event(1, percent, Hardware::ProgressModeLoadingProject, nullptr);
        QCoreApplication::sendEvent(&listener, &event);
    }
    QCOMPARE(seen, reported);
    // After 100 was reported, reset() must let 1 through as the callback's latest value.
    listener.reset();
    SystemProgressEvent again(1, 1, Hardware::ProgressModeLoadingProject, nullptr);
    QCoreApplication::sendEvent(&listener, &again);
    QCOMPARE(seen.last(), 1u);
}

void TestProgressListener::otherEventsPassOn()
{
    int calls = 0;
    Project::ProgressListener listener([&calls](unsigned) { ++calls; });
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&listener, &event);
    QCOMPARE(calls, 0);
}

QTEST_GUILESS_MAIN(TestProgressListener)
#include "tst_progresslistener.moc"
