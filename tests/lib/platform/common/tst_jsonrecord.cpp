#include "jsonrecord.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

class tst_JsonRecord : public QObject
{
    Q_OBJECT

private slots:
    void faults_data();
    void faults();
    void validRecord();
    void readFile_data();
    void readFile();
};

// Each row reads one member of a one-member record; the fault names the entry and the member.
void tst_JsonRecord::faults_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("fault");

    QTest::newRow("int missing") << QByteArray("{}") << "int"
                                 << "e: missing member \"x\"";
    QTest::newRow("int as text") << QByteArray(R"({"x": "5"})") << "int"
                                 << "e: member \"x\" must be a whole number";
    QTest::newRow("int fraction") << QByteArray(R"({"x": 2.5})") << "int"
                                  << "e: member \"x\" must be a whole number";
    QTest::newRow("int huge") << QByteArray(R"({"x": 1e300})") << "int"
                              << "e: member \"x\" must be a whole number";
    QTest::newRow("int above range") << QByteArray(R"({"x": 11})") << "int"
                                     << "e: member \"x\" = 11 is outside 0..10";
    QTest::newRow("int below range") << QByteArray(R"({"x": -1})") << "int"
                                     << "e: member \"x\" = -1 is outside 0..10";
    QTest::newRow("number as bool") << QByteArray(R"({"x": true})") << "number"
                                    << "e: member \"x\" must be a number";
    QTest::newRow("string as number") << QByteArray(R"({"x": 1})") << "string"
                                      << "e: member \"x\" must be a string";
    QTest::newRow("string empty") << QByteArray(R"({"x": ""})") << "string"
                                  << "e: member \"x\" must not be empty";
    QTest::newRow("bool as int") << QByteArray(R"({"x": 1})") << "bool"
                                 << "e: member \"x\" must be true or false";
    QTest::newRow("array as object") << QByteArray(R"({"x": {}})") << "array"
                                     << "e: member \"x\" must be an array";
    QTest::newRow("object as array") << QByteArray(R"({"x": []})") << "object"
                                     << "e: member \"x\" must be an object";
    QTest::newRow("unknown member") << QByteArray(R"({"x": 1, "y": 2})") << "int"
                                    << "e: unknown member \"y\"";
}

void tst_JsonRecord::faults()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reader);
    QFETCH(QString, fault);
    QStringList faults;
    JsonRecord r(parse(json.constData()), QStringLiteral("e"), &faults);
    if (reader == QLatin1String("int")) {
        r.requireInt("x", 0, 10);
    } else if (reader == QLatin1String("number")) {
        r.requireNumber("x", 0, 10);
    } else if (reader == QLatin1String("string")) {
        r.requireString("x");
    } else if (reader == QLatin1String("bool")) {
        r.requireBool("x");
    } else if (reader == QLatin1String("array")) {
        r.requireArray("x");
    } else {
        r.requireObject("x");
    }
    r.finish();
    QCOMPARE(faults, QStringList{fault});
}

void tst_JsonRecord::validRecord()
{
    QStringList faults;
    JsonRecord r(
        parse(R"({"i": 7, "n": 1.5, "s": "t", "b": true, "a": [1], "o": {}, "comment": "free text"})"),
        QStringLiteral("e"), &faults);
    QCOMPARE(r.requireInt("i", 0, 10), 7);
    QCOMPARE(r.requireNumber("n", 0, 10), 1.5);
    QCOMPARE(r.requireString("s"), QStringLiteral("t"));
    QCOMPARE(r.requireBool("b"), true);
    QCOMPARE(r.requireArray("a").size(), 1);
    QVERIFY(r.requireObject("o").isEmpty());
    QCOMPARE(r.optionalInt("missing", 42), 42);
    QCOMPARE(r.optionalString("missing2", QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(r.optionalBool("missing3", true), true);
    r.finish();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QCOMPARE(JsonRecord::elementName(QStringLiteral("file.json"), "items", 3),
             QStringLiteral("file.json.items[3]"));
}

void tst_JsonRecord::readFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("fault");
    QTest::newRow("object") << QByteArray(R"({"a": 1})") << QString();
    QTest::newRow("syntax error") << QByteArray(R"({"a": })") << QStringLiteral("syntax error at offset");
    QTest::newRow("array at top") << QByteArray("[1]") << QStringLiteral("the top level must be an object");
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("syntax error at offset 0");
}

void tst_JsonRecord::readFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("data.json"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QStringList faults;
    const QJsonObject obj = JsonRecord::readFile(name, &faults);
    if (fault.isEmpty()) {
        QVERIFY(faults.isEmpty());
        QCOMPARE(obj.value(QStringLiteral("a")).toInt(), 1);
    } else {
        QCOMPARE(faults.size(), 1);
        QVERIFY2(faults.first().startsWith(name + QStringLiteral(": ") + fault), qPrintable(faults.first()));
        QVERIFY(obj.isEmpty());
    }
    faults.clear();
    JsonRecord::readFile(dir.filePath(QStringLiteral("missing.json")), &faults);
    QCOMPARE(faults.size(), 1);
}

QTEST_GUILESS_MAIN(tst_JsonRecord)
#include "tst_jsonrecord.moc"
