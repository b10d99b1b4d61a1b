/*
 * Unit tests for Hardware::NodeProperties run as one QTest object without a GUI. Each private slot
 * builds fresh NodeProperties values and checks getters, static catalogue lookups, JSON output and
 * QDataStream output against expected values. Data-driven slots pair with a _data slot whose
 * columns are read back through QFETCH and QTEST by column name. JSON checks go through jsonOf,
 * and round trips require that reading the written form gives an equal object that rewrites
 * identical JSON. No state is shared between slots.
 */
#include <components/hardware/nodeproperties.h>

#include <QBuffer>
#include <QDataStream>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

using Hardware::NodeProperties;

namespace {

// Wraps the out-parameter toJson so tests can compare a whole object by value; starting from an
// empty QJsonObject means every key in the result came from toJson.
QJsonObject jsonOf(const NodeProperties& properties)
{
    QJsonObject obj;
    properties.toJson(obj);
    return obj;
}

} // namespace

class tst_NodeProperties : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void limitsExcludeEachOther();
    void offeredChoices_data();
    void offeredChoices();
    void jsonRoundTrip();
    void readJson_data();
    void readJson();
    void unknownNameWarns_data();
    void unknownNameWarns();
    void valueWithoutNameRoundTrip_data();
    void valueWithoutNameRoundTrip();
    void streamRoundTrip();
    void damagedStreamKeepsProperties();
};

void tst_NodeProperties::defaults()
{
    const NodeProperties properties;
    // These constructor values are the baseline for other slots; unknownNameWarns, for example,
    // expects an unknown name to leave the method equal to a fresh object's.
    QCOMPARE(properties.getBuildingMethod(), 2);
    QCOMPARE(properties.getMaxVertical(), 3);
    QCOMPARE(properties.getMaxHorizontal(), -1);
    QCOMPARE(properties.getVnePosition(), 22);
    QCOMPARE(properties.getBatteryPosition(), 25);
    QCOMPARE(properties.getCabinetAlign(), 0);
}

void tst_NodeProperties::limitsExcludeEachOther()
{
    // Setting one limit resets the other to -1, so at most one of vertical and horizontal is
    // active. setMaxVHDefault clears both to -1 rather than restoring the constructor's vertical
    // 3.
    NodeProperties properties;
    properties.setMaxVertical(3);
    properties.setMaxHorizontal(2);
    QCOMPARE(properties.getMaxVertical(), -1);
    QCOMPARE(properties.getMaxHorizontal(), 2);
    properties.setMaxVertical(4);
    QCOMPARE(properties.getMaxHorizontal(), -1);
    properties.setMaxVHDefault();
    QCOMPARE(properties.getMaxVertical(), -1);
    QCOMPARE(properties.getMaxHorizontal(), -1);
}

void tst_NodeProperties::offeredChoices_data()
{
    // Each row gives, for one building method, the alignments offered, the default VNE position
    // and the key sets of the VNE and battery position maps; the unknown method 7 row expects a
    // single alignment, default 17 and empty maps.
    QTest::addColumn<int>("method");
    QTest::addColumn<QVector<int>>("aligns");
    QTest::addColumn<int>("defaultVne");
    QTest::addColumn<QList<int>>("vnePlaces");
    QTest::addColumn<QList<int>>("batteryPlaces");
    const QList<int> vne{19, 20, 21, 22, 23};
    const QList<int> battery{25, 26, 27, 28, 29};
    QTest::newRow("row") << 2 << QVector<int>{1, 4, 5} << 22 << vne << battery;
    QTest::newRow("column") << 3 << QVector<int>{1, 2, 3} << 22 << vne << battery;
    QTest::newRow("grid") << 4 << QVector<int>{1} << 22 << vne << battery;
    QTest::newRow("unknown method 7") << 7 << QVector<int>{1} << 17 << QList<int>() << QList<int>();
}

void tst_NodeProperties::offeredChoices()
{
    QFETCH(int, method);
    // QTEST compares against the current row's column by name, so the column types declared in the
    // _data slot must match the returned types exactly.
    QTEST(NodeProperties::getAllCabinetAlign(method), "aligns");
    QTEST(NodeProperties::getDefaultVnePosition(method), "defaultVne");
    const QMap<int, QString> vne = NodeProperties::getAvailableVnePositions(method);
    QTEST(vne.keys(), "vnePlaces");
    // Only key sets are compared; the display texts only have to be non-empty, and their wording
    // is not fixed.
    for (const QString& text : vne) {
        QVERIFY(!text.isEmpty());
    }
    QTEST(NodeProperties::getAvailableBatteryPositions(method).keys(), "batteryPlaces");
    // The method list does not depend on the row, so it is checked the same way each time; the
    // extra parentheses stop the braced list's commas from splitting the macro arguments.
    QCOMPARE(NodeProperties::getAllNodeBuildingMethods(), (QVector<int>{2, 3, 4}));
}

void tst_NodeProperties::jsonRoundTrip()
{
    NodeProperties properties;
    properties.setBuildingMethod(4);
    properties.setMaxHorizontal(5);
    properties.setVnePosition(20);
    properties.setBatteryPosition(28);
    properties.setCabinetAlign(1);
    const QJsonObject obj = jsonOf(properties);
    // Enumerations are written as nested objects keyed by the enumeration type name and holding a
    // display name, here Cabinets in a grid for method 4 and Left for align 1.
    QCOMPARE(obj.value("buildingMethod").toObject().value("NodeBuildingMethod").toString(),
             QString("Cabinets in a grid"));
    QCOMPARE(obj.value("cabAlign").toObject().value("CabinetAlign").toString(), QString("Left"));
    NodeProperties read;
    read.fromJson(obj);
    // Both equality and identical rewritten JSON are required, so a field that toJson writes but
    // fromJson ignores fails here.
    QVERIFY(read == properties);
    QCOMPARE(jsonOf(read), obj);
}

void tst_NodeProperties::readJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("maxVertical");
    QTest::addColumn<int>("maxHorizontal");
    QTest::addColumn<int>("align");
    // A missing limit key reads as 0, not as the constructor value. A missing or unreadable
    // enumeration keeps the constructor value, so {} gives method 2, limits 0 and 0, and align 0.
    QTest::newRow("empty object: limits 0, enumerations kept") << QByteArray("{}") << 2 << 0 << 0 << 0;
    // The text "=3" is read as the raw number 3, the same form valueWithoutNameRoundTrip writes
    // for values without a name.
    QTest::newRow("number behind =")
        << QByteArray(R"({"buildingMethod": {"NodeBuildingMethod": "=3"}, "maxVertical": -1})") << 3 << -1
        << 0 << 0;
    QTest::newRow("= without a number: method kept")
        << QByteArray(R"({"buildingMethod": {"NodeBuildingMethod": "=x"}})") << 2 << 0 << 0 << 0;
    QTest::newRow("unknown method name: method kept")
        << QByteArray(R"({"buildingMethod": {"NodeBuildingMethod": "Cabinets in a circle"}})") << 2 << 0 << 0
        << 0;
    QTest::newRow("unknown name") << QByteArray(
                                         R"({"cabAlign": {"CabinetAlign": "Diagonal"}, "maxHorizontal": 7})")
                                  << 2 << 0 << 7 << 0;
    QTest::newRow("enumeration object without its member")
        << QByteArray(R"({"buildingMethod": {}, "cabAlign": {"Other": "Top"}})") << 2 << 0 << 0 << 0;
    // Out-of-range limits are bounded rather than rejected: vertical 2000000000 becomes 99 and
    // horizontal -2000000000 becomes -1.
    QTest::newRow("huge limits bounded")
        << QByteArray(R"({"maxVertical": 2000000000, "maxHorizontal": -2000000000})") << 2 << 99 << -1 << 0;
}

void tst_NodeProperties::readJson()
{
    QFETCH(QByteArray, json);
    NodeProperties properties;
    // If the text failed to parse, object() would be empty, so each row's JSON must be valid for
    // the row to test what its name says.
    properties.fromJson(QJsonDocument::fromJson(json).object());
    QTEST(properties.getBuildingMethod(), "method");
    QTEST(properties.getMaxVertical(), "maxVertical");
    QTEST(properties.getMaxHorizontal(), "maxHorizontal");
    QTEST(properties.getCabinetAlign(), "align");
}

void tst_NodeProperties::unknownNameWarns_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("warning");
    QTest::newRow("Cabinets in a circle")
        << QByteArray(R"({"buildingMethod": {"NodeBuildingMethod": "Cabinets in a circle"}})")
        << "buildingMethod of S1.N1 names no NodeBuildingMethod: \"Cabinets "
           "in a circle\"; it stays Cabinets in a row";
    QTest::newRow("=x") << QByteArray(R"({"buildingMethod": {"NodeBuildingMethod": "=x"}})")
                        << "buildingMethod of S1.N1 names no NodeBuildingMethod: \"=x\"";
    QTest::newRow("number 3")
        << QByteArray(R"({"buildingMethod": {"NodeBuildingMethod": 3}})")
        << "buildingMethod of S1.N1 names no NodeBuildingMethod: a value that is no text; it stays "
           "Cabinets in a row";
    QTest::newRow("Diagonal") << QByteArray(R"({"cabAlign": {"CabinetAlign": "Diagonal"}})")
                              << "cabAlign of S1.N1 names no CabinetAlign: \"Diagonal\"; it stays Default";
}

// An unknown name leaves the value as it was and says so, naming the node and the member.
void tst_NodeProperties::unknownNameWarns()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, warning);
    NodeProperties properties;
    // The warning must be registered before the call that emits it. The row text is an unanchored
    // pattern, so the =x row, which omits the trailing part, still matches a longer message; a
    // missing or unmatched warning fails the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    // The second argument is the node label that the warning quotes as S1.N1.
    properties.fromJson(QJsonDocument::fromJson(json).object(), QStringLiteral("S1.N1"));
    // Comparing against a fresh object shows that the unknown name changed nothing.
    QCOMPARE(properties.getBuildingMethod(), NodeProperties().getBuildingMethod());
    QCOMPARE(properties.getCabinetAlign(), NodeProperties().getCabinetAlign());
}

void tst_NodeProperties::valueWithoutNameRoundTrip_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("methodText");
    QTest::addColumn<QString>("alignText");
    // Method 0 is written as =0 while align 0 has the name Default, so the catalogue names align 0
    // but not method 0. Negative values keep their sign, as in =-1.
    QTest::newRow("method 0") << 0 << 0 << "=0"
                              << "Default";
    QTest::newRow("method 7, align 99") << 7 << 99 << "=7"
                                        << "=99";
    QTest::newRow("method -1, align -2") << -1 << -2 << "=-1"
                                         << "=-2";
}

// A value the catalogue has no name for is written as "=n" and reads back as the same value.
void tst_NodeProperties::valueWithoutNameRoundTrip()
{
    QFETCH(int, method);
    QFETCH(int, align);
    NodeProperties properties;
    properties.setBuildingMethod(method);
    properties.setCabinetAlign(align);
    const QJsonObject obj = jsonOf(properties);
    QTEST(obj.value("buildingMethod").toObject().value("NodeBuildingMethod").toString(), "methodText");
    QTEST(obj.value("cabAlign").toObject().value("CabinetAlign").toString(), "alignText");
    NodeProperties read;
    read.fromJson(obj);
    QCOMPARE(read.getBuildingMethod(), method);
    QCOMPARE(read.getCabinetAlign(), align);
    QCOMPARE(jsonOf(read), obj);
}

void tst_NodeProperties::streamRoundTrip()
{
    NodeProperties properties;
    properties.setBuildingMethod(3);
    properties.setMaxVertical(2);
    properties.setBatteryPosition(26);
    properties.setCabinetAlign(2);
    QByteArray bytes;
    {
        // The writer lives in its own block, so it is gone before a second stream reads the same
        // bytes.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << properties;
    }
    QDataStream in(bytes);
    NodeProperties read;
    in >> read;
    // Status Ok shows the reader asked for no more bytes than were written.
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(read == properties);
}

void tst_NodeProperties::damagedStreamKeepsProperties()
{
    NodeProperties properties;
    properties.setBuildingMethod(4);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << properties;
    }
    // Cutting the last six bytes truncates the record. A failed read is expected to leave the
    // target as a default object, not holding the method 4 that was written.
    bytes.chop(6);
    QDataStream in(bytes);
    NodeProperties read;
    in >> read;
    QVERIFY(in.status() != QDataStream::Ok);
    QVERIFY(read == NodeProperties());
}

// Runs every slot under a QCoreApplication; the moc include supplies the meta-object that a
// Q_OBJECT class declared in a source file needs.
QTEST_GUILESS_MAIN(tst_NodeProperties)
#include "tst_nodeproperties.moc"
