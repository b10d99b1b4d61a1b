/*
 * Checks JsonMembers, which reads typed members of a QJsonObject and names the object by a label
 * ("X" or "S1.N1") in its warnings. Each accessor returns the member when it has the right type
 * and the caller's default otherwise; an absent or null member gives the default silently, while a
 * member of the wrong type also logs a warning. Further reads of the same mistyped member, by the
 * same or another accessor, log nothing more.
 */
#include <components/records/jsonmembers.h>

#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

using Hardware::JsonMembers;

namespace {

// The object {"m": <value>} from the JSON text of value ("" for an object without "m").
QJsonObject withMember(const QByteArray& value)
{
    // An empty value gives an object without "m", as the "absent" rows need; otherwise the text is
    // parsed as the member's JSON value.
    return value.isEmpty() ? QJsonObject() : QJsonDocument::fromJson("{\"m\": " + value + "}").object();
}

// Warnings seen by countWarnings while it is installed.
int s_warnings = 0;

// Counts warnings only and passes no message on, so nothing is printed while it is installed.
void countWarnings(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtWarningMsg) {
        ++s_warnings;
    }
}

} // namespace

class TestJsonMembers : public QObject
{
    Q_OBJECT

private slots:
    void accessors_data();
    void accessors();
    void mistypedIsLoggedOnce();
};

void TestJsonMembers::accessors_data()
{
    // The member's JSON text, the accessor, what it gives (as text; the default is "fallback" for texts,
    // 7 for numbers, true for flags) and the warning expected ("" for none).
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("warning");
    QTest::newRow("text") << QByteArray("\"abc\"") << "text"
                          << "abc"
                          << "";
    QTest::newRow("text absent") << QByteArray() << "text"
                                 << "fallback"
                                 << "";
    // null counts as absent: the default, without a warning.
    QTest::newRow("text null") << QByteArray("null") << "text"
                               << "fallback"
                               << "";
    QTest::newRow("text given a number") << QByteArray("5") << "text"
                                         << "fallback"
                                         << "m of X is not a text";
    QTest::newRow("whole number") << QByteArray("-12") << "integer"
                                  << "-12"
                                  << "";
    QTest::newRow("whole number absent") << QByteArray() << "integer"
                                         << "7"
                                         << "";
    QTest::newRow("fraction") << QByteArray("1.5") << "integer"
                              << "7"
                              << "m of X is not a whole number";
    // 1e12 is whole but beyond int, so it falls back to 7 with the same warning as a fraction.
    QTest::newRow("number beyond int") << QByteArray("1e12") << "integer"
                                       << "7"
                                       << "m of X is not a whole number";
    // A text holding digits is not converted to a number.
    QTest::newRow("number given a text") << QByteArray("\"12\"") << "integer"
                                         << "7"
                                         << "m of X is not a whole number";
    QTest::newRow("flag") << QByteArray("false") << "flag"
                          << "false"
                          << "";
    // 0 is not taken as false; the flag's default, true, is returned.
    QTest::newRow("flag given a number") << QByteArray("0") << "flag"
                                         << "true"
                                         << "m of X is not true or false";
    QTest::newRow("texts") << QByteArray("[\"a\", \"b\"]") << "texts"
                           << "a,b"
                           << "";
    // The non-text entry is dropped, the texts around it are kept, and the warning speaks of an
    // entry.
    QTest::newRow("texts with a number") << QByteArray("[\"a\", 3, \"b\"]") << "texts"
                                         << "a,b"
                                         << "m entry of X is not a text";
    // A member that is not an array gives an empty list.
    QTest::newRow("texts given an object") << QByteArray("{}") << "texts"
                                           << ""
                                           << "m of X is not an array";
    QTest::newRow("object") << QByteArray("{\"k\": 1}") << "object"
                            << "{\"k\":1}"
                            << "";
    // An array where an object is expected gives an empty object, written "{}".
    QTest::newRow("object given an array") << QByteArray("[]") << "object"
                                           << "{}"
                                           << "m of X is not an object";
}

void TestJsonMembers::accessors()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, accessor);
    QFETCH(QString, expected);
    QFETCH(QString, warning);
    const QJsonObject obj = withMember(value);
    const JsonMembers members(obj, QStringLiteral("X"));
    if (!warning.isEmpty()) {
        // The expected warning must match exactly; qPrintable gives it as a char pointer.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    }
    const QString key = QStringLiteral("m");
    QString result;
    if (accessor == QLatin1String("text")) {
        result = members.text(key, QStringLiteral("fallback"));
    } else if (accessor == QLatin1String("integer")) {
        result = QString::number(members.integer(key, 7));
    } else if (accessor == QLatin1String("flag")) {
        result = members.flag(key, true) ? QStringLiteral("true") : QStringLiteral("false");
    } else if (accessor == QLatin1String("texts")) {
        result = members.texts(key).join(QLatin1Char(','));
    } else {
        // Objects are compared as compact JSON text.
        result = QString::fromUtf8(QJsonDocument(members.object(key)).toJson(QJsonDocument::Compact));
    }
    QCOMPARE(result, expected);
}

void TestJsonMembers::mistypedIsLoggedOnce()
{
    const QJsonObject obj = withMember("5");
    const JsonMembers members(obj, QStringLiteral("S1.N1"));
    s_warnings = 0;
    // A counting handler instead of ignoreMessage, since the test asserts how many warnings
    // appear; the previous handler comes back before any check.
    const QtMessageHandler previous = qInstallMessageHandler(countWarnings);
    const QString first = members.text(QStringLiteral("m"));
    // optionalText gives no value for a mistyped member.
    const bool isText = members.optionalText(QStringLiteral("m")).has_value();
    const QString second = members.text(QStringLiteral("m"), QStringLiteral("again"));
    qInstallMessageHandler(previous);
    // Three reads of the mistyped member, one warning.
    QCOMPARE(s_warnings, 1);
    // text without a default gives an empty string.
    QCOMPARE(first, QString());
    QVERIFY(!isText);
    QCOMPARE(second, QStringLiteral("again"));
    // has reports presence regardless of type.
    QVERIFY(members.has(QStringLiteral("m")));
    QVERIFY(!members.has(QStringLiteral("other")));
}

QTEST_MAIN(TestJsonMembers)
#include "tst_jsonmembers.moc"
