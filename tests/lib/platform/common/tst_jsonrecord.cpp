/*
 * Tests JsonRecord, a reader that takes typed members out of one QJsonObject and appends readable
 * faults, each prefixed by the entry name, to a QStringList owned by the caller. Readers are
 * called member by member, then finish(), which reports members that were not read as unknown;
 * validRecord shows a "comment" member is let through. Several records may share one fault list,
 * and hasFaults looks at that shared list. Fault wording is compared exactly, so any change to a
 * message must be made here too. readFile covers the step before, turning a file into the
 * top-level object with faults prefixed by the file path.
 */
#include "jsonrecord.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QJsonObject parse(const char* json)
{
    // Invalid JSON or a non-object top level would give an empty object, since
    // QJsonDocument::object() returns one then.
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
    void lists_data();
    void lists();
    void quantities_data();
    void quantities();
    void faultsAreShared();
    void readFile_data();
    void readFile();
};

// Each row reads one member of a one-member record; the fault names the entry and the member.
void tst_JsonRecord::faults_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("fault");

    // The reader column picks the method in faults(); numeric readers run with range 0..10.
    QTest::newRow("int missing") << QByteArray("{}") << "int"
                                 << "e: missing member \"x\"";
    QTest::newRow("int as text") << QByteArray(R"({"x": "5"})") << "int"
                                 << "e: member \"x\" must be a whole number";
    QTest::newRow("int fraction") << QByteArray(R"({"x": 2.5})") << "int"
                                  << "e: member \"x\" must be a whole number";
    // 1e300 is a JSON number with no fraction but far beyond int, so the whole-number check must
    // cover the range of int too.
    QTest::newRow("int huge") << QByteArray(R"({"x": 1e300})") << "int"
                              << "e: member \"x\" must be a whole number";
    // Bounds are inclusive: 10 passes in lists_data while 11 fails here, and the offending value
    // is printed in the fault.
    QTest::newRow("int above range") << QByteArray(R"({"x": 11})") << "int"
                                     << "e: member \"x\" = 11 is outside 0..10";
    QTest::newRow("int below range") << QByteArray(R"({"x": -1})") << "int"
                                     << "e: member \"x\" = -1 is outside 0..10";
    // true is not taken as a number.
    QTest::newRow("number as bool") << QByteArray(R"({"x": true})") << "number"
                                    << "e: member \"x\" must be a number";
    QTest::newRow("string as number") << QByteArray(R"({"x": 1})") << "string"
                                      << "e: member \"x\" must be a string";
    // requireString refuses an empty string, unlike requireStringList, whose elements may be empty
    // as the strings row of lists_data shows.
    QTest::newRow("string empty") << QByteArray(R"({"x": ""})") << "string"
                                  << "e: member \"x\" must not be empty";
    QTest::newRow("bool as int") << QByteArray(R"({"x": 1})") << "bool"
                                 << "e: member \"x\" must be true or false";
    QTest::newRow("array as object") << QByteArray(R"({"x": {}})") << "array"
                                     << "e: member \"x\" must be an array";
    QTest::newRow("object as array") << QByteArray(R"({"x": []})") << "object"
                                     << "e: member \"x\" must be an object";
    // Only y gives a fault, because x is read by requireInt and finish() reports just the unread
    // member.
    QTest::newRow("unknown member") << QByteArray(R"({"x": 1, "y": 2})") << "int"
                                    << "e: unknown member \"y\"";
}

void tst_JsonRecord::faults()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reader);
    QFETCH(QString, fault);
    QStringList faults;
    // The entry name "e" becomes the prefix of every fault.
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
    // finish() comes after the read so that the unknown-member check knows which members were
    // used.
    r.finish();
    // Exactly one fault per row: a reader that added a range fault after a type fault would fail
    // this comparison.
    QCOMPARE(faults, QStringList{fault});
}

void tst_JsonRecord::validRecord()
{
    QStringList faults;
    // Every reader kind gets a matching member, plus a "comment" member that is never read and
    // still raises no fault in finish().
    JsonRecord r(
        parse(R"({"i": 7, "n": 1.5, "s": "t", "b": true, "a": [1], "o": {}, "comment": "free text"})"),
        QStringLiteral("e"), &faults);
    QCOMPARE(r.requireInt("i", 0, 10), 7);
    QCOMPARE(r.requireNumber("n", 0, 10), 1.5);
    QCOMPARE(r.requireString("s"), QStringLiteral("t"));
    QCOMPARE(r.requireBool("b"), true);
    QCOMPARE(r.requireArray("a").size(), 1);
    QVERIFY(r.requireObject("o").isEmpty());
    // Optional readers return the given default for an absent member without adding a fault.
    QCOMPARE(r.optionalInt("missing", 42), 42);
    QCOMPARE(r.optionalString("missing2", QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(r.optionalBool("missing3", true), true);
    r.finish();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QCOMPARE(JsonRecord::elementName(QStringLiteral("file.json"), "items", 3),
             QStringLiteral("file.json.items[3]"));
}

// Each row reads member "x" as a list; the fault names the entry, the member and the element.
void tst_JsonRecord::lists_data()
{
    // The read column is the list joined with commas; an empty string stands for an empty or
    // absent list.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("fault");

    QTest::newRow("ints") << QByteArray(R"({"x": [1, 0, 10]})") << "ints"
                          << "1,0,10" << QString();
    QTest::newRow("ints empty") << QByteArray(R"({"x": []})") << "ints" << QString() << QString();
    QTest::newRow("ints missing") << QByteArray("{}") << "ints" << QString() << "e: missing member \"x\"";
    // A missing optional list gives an empty list and no fault, while an optional list of the
    // wrong type still faults in the next row.
    QTest::newRow("ints missing, optional") << QByteArray("{}") << "optional ints" << QString() << QString();
    QTest::newRow("ints as object") << QByteArray(R"({"x": {}})") << "optional ints" << QString()
                                    << "e: member \"x\" must be an array";
    // Element faults put the zero-based index after the quoted member name, so "x"[1] is the
    // second element.
    QTest::newRow("ints with text") << QByteArray(R"({"x": [1, "2"]})") << "ints" << QString()
                                    << "e: member \"x\"[1] must be a whole number";
    QTest::newRow("ints with fraction") << QByteArray(R"({"x": [1.5]})") << "ints" << QString()
                                        << "e: member \"x\"[0] must be a whole number";
    QTest::newRow("ints with huge number") << QByteArray(R"({"x": [1e300]})") << "ints" << QString()
                                           << "e: member \"x\"[0] must be a whole number";
    // With [3, 11] only the 11 at index 1 is reported, and read is empty, so a list with any bad
    // element comes back empty rather than partly filled.
    QTest::newRow("ints above range") << QByteArray(R"({"x": [3, 11]})") << "ints" << QString()
                                      << "e: member \"x\"[1] = 11 is outside 0..10";
    QTest::newRow("ints below range") << QByteArray(R"({"x": [-1]})") << "optional ints" << QString()
                                      << "e: member \"x\"[0] = -1 is outside 0..10";
    // Empty strings are allowed as elements, so ["a", ""] joins to "a,".
    QTest::newRow("strings") << QByteArray(R"({"x": ["a", ""]})") << "strings"
                             << "a," << QString();
    QTest::newRow("strings missing") << QByteArray("{}") << "strings" << QString()
                                     << "e: missing member \"x\"";
    QTest::newRow("strings missing, optional")
        << QByteArray("{}") << "optional strings" << QString() << QString();
    QTest::newRow("strings with number") << QByteArray(R"({"x": ["a", 2]})") << "optional strings"
                                         << QString() << "e: member \"x\"[1] must be a string";
    QTest::newRow("strings as text") << QByteArray(R"({"x": "a"})") << "strings" << QString()
                                     << "e: member \"x\" must be an array";
}

void tst_JsonRecord::lists()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reader);
    QFETCH(QString, read);
    QFETCH(QString, fault);
    QStringList faults;
    JsonRecord r(parse(json.constData()), QStringLiteral("e"), &faults);
    QStringList texts;
    // The reader name picks the element type by its ending and optional versus required by its
    // prefix.
    if (reader.endsWith(QLatin1String("ints"))) {
        const QVector<int> list = reader.startsWith(QLatin1String("optional")) ? r.optionalIntList("x", 0, 10)
                                                                               : r.requireIntList("x", 0, 10);
        for (int n : list) {
            texts << QString::number(n);
        }
    } else {
        texts = reader.startsWith(QLatin1String("optional")) ? r.optionalStringList("x")
                                                             : r.requireStringList("x");
    }
    r.finish();
    QCOMPARE(faults, fault.isEmpty() ? QStringList() : QStringList{fault});
    QCOMPARE(texts.join(QLatin1Char(',')), read);
    // hasFaults must be true exactly when this row expects a fault.
    QCOMPARE(r.hasFaults(), !fault.isEmpty());
}

// Each row reads member "x" as a current in mA within 0..100.
void tst_JsonRecord::quantities_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<double>("read");
    QTest::addColumn<QString>("fault");

    // All malformed texts share one fault that quotes the expected form.
    const QString form = QStringLiteral("e: member \"x\" must be a quantity in mA, such as \"1.5 mA\"");
    QTest::newRow("4.5 mA") << QByteArray(R"({"x": "4.5 mA"})") << 4.5 << QString();
    QTest::newRow("0 mA") << QByteArray(R"({"x": "0 mA"})") << 0.0 << QString();
    QTest::newRow("100 mA") << QByteArray(R"({"x": "100 mA"})") << 100.0 << QString();
    QTest::newRow("missing") << QByteArray("{}") << 0.0 << "e: missing member \"x\"";
    // The accepted form is strict: a decimal number, one space, then the unit spelt exactly; a
    // bare number, another unit, wrong case, no space, a leading space, a decimal comma or an
    // exponent all fail.
    QTest::newRow("4.5 without unit") << QByteArray(R"({"x": 4.5})") << 0.0 << form;
    QTest::newRow("4.5 as text without unit") << QByteArray(R"({"x": "4.5"})") << 0.0 << form;
    QTest::newRow("0.0045 A") << QByteArray(R"({"x": "0.0045 A"})") << 0.0 << form;
    QTest::newRow("4.5 ma") << QByteArray(R"({"x": "4.5 ma"})") << 0.0 << form;
    QTest::newRow("4.5mA") << QByteArray(R"({"x": "4.5mA"})") << 0.0 << form;
    QTest::newRow(" 4.5 mA") << QByteArray(R"({"x": " 4.5 mA"})") << 0.0 << form;
    QTest::newRow("4,5 mA") << QByteArray(R"({"x": "4,5 mA"})") << 0.0 << form;
    QTest::newRow("1e3 mA") << QByteArray(R"({"x": "1e3 mA"})") << 0.0 << form;
    // Range faults quote the value with its unit, while the bounds 0 and 100 themselves are
    // accepted.
    QTest::newRow("101 mA") << QByteArray(R"({"x": "101 mA"})") << 0.0
                            << "e: member \"x\" = 101 mA is outside 0..100 mA";
    QTest::newRow("-1 mA") << QByteArray(R"({"x": "-1 mA"})") << 0.0
                           << "e: member \"x\" = -1 mA is outside 0..100 mA";
}

void tst_JsonRecord::quantities()
{
    QFETCH(QByteArray, json);
    QFETCH(double, read);
    QFETCH(QString, fault);
    QStringList faults;
    JsonRecord r(parse(json.constData()), QStringLiteral("e"), &faults);
    // A faulted read returns 0.0, which is what the read column holds for those rows.
    QCOMPARE(r.requireQuantity("x", QStringLiteral("mA"), 0, 100), read);
    r.finish();
    QCOMPARE(faults, fault.isEmpty() ? QStringList() : QStringList{fault});

    // The optional form gives the fallback for a missing member and reads a present one the same way.
    QStringList optionalFaults;
    JsonRecord o(parse(json.constData()), QStringLiteral("e"), &optionalFaults);
    // The fallback 7 is in range and differs from every expected value, so the missing row can
    // pass only by returning it.
    const double optional = o.optionalQuantity("x", QStringLiteral("mA"), 7, 0, 100);
    if (json == "{}") {
        QCOMPARE(optional, 7.0);
        QVERIFY(optionalFaults.isEmpty());
    } else {
        QCOMPARE(optional, read);
        // For a present member the optional reader must give the same value and the same faults as
        // the required one.
        QCOMPARE(optionalFaults, faults);
    }
}

// Records sharing a fault list see each other's faults; the list keeps them in the order found.
void tst_JsonRecord::faultsAreShared()
{
    QStringList faults;
    JsonRecord first(parse(R"({"a": "x"})"), QStringLiteral("first"), &faults);
    JsonRecord second(parse(R"({"b": 1})"), QStringLiteral("second"), &faults);
    // Nothing has been read yet, so the shared list is still empty.
    QVERIFY(!first.hasFaults());
    first.requireInt("a");
    // second has made no reads but sees first's fault through the shared list.
    QVERIFY(second.hasFaults());
    // b is a valid whole number and adds nothing; only the missing c adds a second fault, after
    // first's.
    second.requireInt("b");
    second.requireString("c");
    QCOMPARE(faults, (QStringList{QStringLiteral("first: member \"a\" must be a whole number"),
                                  QStringLiteral("second: missing member \"c\"")}));
}

void tst_JsonRecord::readFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("fault");
    // The fault column is a prefix that must follow "path: " in the single fault, so the
    // syntax-error row accepts whatever offset follows.
    QTest::newRow("object") << QByteArray(R"({"a": 1})") << QString();
    QTest::newRow("syntax error") << QByteArray(R"({"a": })") << QStringLiteral("syntax error at offset");
    QTest::newRow("array at top") << QByteArray("[1]") << QStringLiteral("the top level must be an object");
    // An empty file is a syntax error at offset 0, not an empty object.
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
        // Every fault starts with the file path and a colon, so it names the file it came from.
        QVERIFY2(faults.first().startsWith(name + QStringLiteral(": ") + fault), qPrintable(faults.first()));
        // On any fault the returned object is empty.
        QVERIFY(obj.isEmpty());
    }
    faults.clear();
    // A file that does not exist also gives exactly one fault; its wording is not checked.
    JsonRecord::readFile(dir.filePath(QStringLiteral("missing.json")), &faults);
    QCOMPARE(faults.size(), 1);
}

QTEST_GUILESS_MAIN(tst_JsonRecord)
#include "tst_jsonrecord.moc"
