// Positions: parameters, containment, and the JSON and binary forms with damaged or unknown input.
#include "componentposition.h"

#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QPoint>
#include <QtTest>

using namespace ComponentsData;

namespace {

void addPositionRows()
{
    QTest::addColumn<ComponentPosition>("position");
    ComponentPosition onLine;
    onLine.insertParam(8, 12);
    onLine.insertParam(9, QStringLiteral("S1.N1.M2.P1.E11"));
    onLine.insertParam(11, true);
    ComponentPosition cell;
    cell.insertParam(3, QPoint(2, -1));
    QTest::newRow("empty") << ComponentPosition();
    QTest::newRow("position property 25") << ComponentPosition(25);
    QTest::newRow("element on a loop") << onLine;
    QTest::newRow("cabinet grid cell") << cell;
}

} // namespace

class tst_ComponentPosition : public QObject
{
    Q_OBJECT

private slots:
    void jsonRoundTrip_data() { addPositionRows(); }
    void jsonRoundTrip();
    void streamRoundTrip_data() { addPositionRows(); }
    void streamRoundTrip();
    void unknownLocationsAreDroppedAndTheRestKept();
    void hugeCountIsRefused();
    void containment();
    void descriptionsComeFromTheCatalogue();
};

void tst_ComponentPosition::jsonRoundTrip()
{
    QFETCH(ComponentPosition, position);
    ComponentPosition read(30);
    QVERIFY(read.fromJson(position.toJson()));
    QCOMPARE(read, position);
}

void tst_ComponentPosition::streamRoundTrip()
{
    QFETCH(ComponentPosition, position);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << position;
    }
    QDataStream in(bytes);
    ComponentPosition read(30);
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read, position);
}

void tst_ComponentPosition::unknownLocationsAreDroppedAndTheRestKept()
{
    ComponentPosition read;
    QTest::ignoreMessage(QtWarningMsg, "Position parameter dropped: 999");
    QTest::ignoreMessage(QtWarningMsg, "Position parameter dropped: 12");
    QVERIFY(!read.fromJson(QJsonObject{
        {QStringLiteral("8"), 3}, {QStringLiteral("999"), true}, {QStringLiteral("12"), QJsonArray{1, 2}}}));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.getParamValue(8).toInt(), 3);
}

void tst_ComponentPosition::hugeCountIsRefused()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << qint32(100000) << qint32(8) << QVariant(1);
    }
    QDataStream in(bytes);
    ComponentPosition read(25);
    in >> read;
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    QVERIFY(read.isEmpty());
}

void tst_ComponentPosition::containment()
{
    ComponentPosition position(24);
    position.insertParam(8, 4);
    QVERIFY(position.contains(ComponentPosition(24)));
    QVERIFY(position.contains(ComponentPosition()));
    QVERIFY(!position.contains(ComponentPosition(25)));
    QVERIFY(!position.holdsOnly(24));
    QVERIFY(ComponentPosition(24).holdsOnly(24));
}

void tst_ComponentPosition::descriptionsComeFromTheCatalogue()
{
    for (ComponentPosition::Location location : {19, 20, 21, 22, 23, 25, 26, 27, 28, 29}) {
        QVERIFY2(!ComponentPosition::s_LocationIdDescriptions.value(location).isEmpty(),
                 qPrintable(QString::number(location)));
    }
}

QTEST_GUILESS_MAIN(tst_ComponentPosition)
#include "tst_componentposition.moc"
