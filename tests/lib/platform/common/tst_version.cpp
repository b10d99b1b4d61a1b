/*
 * Tests Version, a pair of major and minor numbers of type VersionNumPiece, whose accepted range
 * is -128..127 according to these rows. compare drives all six comparison operators from one
 * expected sign per row. setters covers the mutators and toString. The JSON and QDataStream tests
 * write a Version out and read it back. The JSON tests also show that toJson adds two members to
 * an existing object, and that a failed fromJson logs a warning and leaves the target untouched.
 * The stream tests fix the wire form at two bytes and show that a short read keeps the old value.
 */
#include "version.h"

#include <QBuffer>
#include <QDataStream>
#include <QJsonObject>
#include <QtTest>

class tst_Version : public QObject
{
    Q_OBJECT

private slots:
    void compare_data();
    void compare();
    void setters();
    void jsonRoundTrip_data();
    void jsonRoundTrip();
    void jsonMalformed_data();
    void jsonMalformed();
    void streamRoundTrip_data();
    void streamRoundTrip();
    void streamTruncated();
};

void tst_Version::compare_data()
{
    QTest::addColumn<int>("aMajor");
    QTest::addColumn<int>("aMinor");
    QTest::addColumn<int>("bMajor");
    QTest::addColumn<int>("bMinor");
    QTest::addColumn<int>("expected"); // -1: a < b, 0: equal, 1: a > b

    QTest::newRow("1.3 vs 1.3") << 1 << 3 << 1 << 3 << 0;
    QTest::newRow("1.2 vs 1.3") << 1 << 2 << 1 << 3 << -1;
    // 1.10 sorts above 1.3, so the minor is compared as a number and not as text.
    QTest::newRow("1.10 vs 1.3") << 1 << 10 << 1 << 3 << 1;
    // The major decides first: 2.0 is greater than 1.9 despite its smaller minor.
    QTest::newRow("2.0 vs 1.9") << 2 << 0 << 1 << 9 << 1;
    QTest::newRow("1.9 vs 2.0") << 1 << 9 << 2 << 0 << -1;
    QTest::newRow("-1.0 vs 0.0") << -1 << 0 << 0 << 0 << -1;
    // These are the two ends of the -128..127 range that jsonMalformed enforces; 127.127 must
    // still compare as greater.
    QTest::newRow("127.127 vs -128.-128") << 127 << 127 << -128 << -128 << 1;
}

void tst_Version::compare()
{
    QFETCH(int, aMajor);
    QFETCH(int, aMinor);
    QFETCH(int, bMajor);
    QFETCH(int, bMinor);
    QFETCH(int, expected);
    // The int columns are cast to VersionNumPiece for the constructor. Every row's values lie in
    // -128..127, so the cast keeps them unchanged.
    const Version a(static_cast<VersionNumPiece>(aMajor), static_cast<VersionNumPiece>(aMinor));
    const Version b(static_cast<VersionNumPiece>(bMajor), static_cast<VersionNumPiece>(bMinor));
    // Each operator is checked against the same sign, so all six must agree on a single ordering.
    QCOMPARE(a == b, expected == 0);
    QCOMPARE(a != b, expected != 0);
    QCOMPARE(a < b, expected < 0);
    QCOMPARE(a > b, expected > 0);
    QCOMPARE(a <= b, expected <= 0);
    QCOMPARE(a >= b, expected >= 0);
}

void tst_Version::setters()
{
    Version v(1, 4);
    // setVersionMinor changes only the minor, so the major stays 1.
    v.setVersionMinor(7);
    QCOMPARE(v, Version(1, 7));
    v.setVersion(2, 0);
    QCOMPARE(v.majorVersion(), VersionNumPiece(2));
    QCOMPARE(v.minorVersion(), VersionNumPiece(0));
    // The setVersion overload takes a whole Version and copies both numbers.
    v.setVersion(Version(1, 1));
    QCOMPARE(v.version(), Version(1, 1));
    QCOMPARE(v.toString(), QStringLiteral("1.1"));
    // A default-constructed Version is 1.0, not 0.0.
    QCOMPARE(Version().toString(), QStringLiteral("1.0"));
}

void tst_Version::jsonRoundTrip_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::newRow("1.0") << 1 << 0;
    QTest::newRow("1.4") << 1 << 4;
    QTest::newRow("2.0") << 2 << 0;
    QTest::newRow("-128.127") << -128 << 127;
}

void tst_Version::jsonRoundTrip()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    const Version written(static_cast<VersionNumPiece>(major), static_cast<VersionNumPiece>(minor));
    // toJson is const on the Version but writes into obj, so obj is passed by non-const reference
    // and its existing member is kept.
    QJsonObject obj{{QStringLiteral("other"), 5}};
    written.toJson(obj);
    QCOMPARE(obj.value(QStringLiteral("other")).toInt(), 5); // members already there stay
    // Three members: the prefilled one plus the major and minor keys written by toJson.
    QCOMPARE(obj.size(), 3);

    // Starts at 9.9 so that a successful read visibly replaces both numbers.
    Version read(9, 9);
    QVERIFY(read.fromJson(obj));
    QCOMPARE(read, written);
    // The static form returns the stored version here, not the 3.3 passed with it.
    QCOMPARE(Version::readFromJson(obj, Version(3, 3)), written);
}

void tst_Version::jsonMalformed_data()
{
    QTest::addColumn<QJsonObject>("obj");
    // Builds an object with both keys under their JSON_VERSION_* names, so each row varies only
    // the values.
    const auto versionObject = [](const QJsonValue& major, const QJsonValue& minor) {
        return QJsonObject{{QLatin1String(Version::JSON_VERSION_MAJOR), major},
                           {QLatin1String(Version::JSON_VERSION_MINOR), minor}};
    };
    QTest::newRow("empty object") << QJsonObject();
    QTest::newRow("minor missing") << QJsonObject{{QLatin1String(Version::JSON_VERSION_MAJOR), 1}};
    QTest::newRow("major is text") << versionObject(QStringLiteral("1"), 2);
    // 128 and -129 lie one step past each end of -128..127 and must be rejected.
    QTest::newRow("major 128") << versionObject(128, 0);
    QTest::newRow("minor -129") << versionObject(1, -129);
    // A fraction, a huge number and a boolean are rejected too, so fromJson needs a whole number
    // in range and not just any value that converts to one.
    QTest::newRow("minor 1.5") << versionObject(1, 1.5);
    QTest::newRow("major 1e300") << versionObject(1e300, 0);
    QTest::newRow("major bool") << versionObject(true, 0);
}

void tst_Version::jsonMalformed()
{
    QFETCH(QJsonObject, obj);
    // Starts at 1.3 so the test can show that a rejected object changes neither number, not even
    // the major that is present in "minor missing".
    Version v(1, 3);
    // Every row must log a warning starting with "Invalid or missing version"; ignoreMessage fails
    // the test if it does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid or missing version")));
    QVERIFY(!v.fromJson(obj));
    QCOMPARE(v, Version(1, 3));
}

void tst_Version::streamRoundTrip_data()
{
    // Reuses the JSON rows, including -128.127, so both signs of a byte are covered.
    jsonRoundTrip_data();
}

void tst_Version::streamRoundTrip()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    const Version written(static_cast<VersionNumPiece>(major), static_cast<VersionNumPiece>(minor));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << written;
    }
    // two signed 8-bit values
    QCOMPARE(bytes.size(), 2);
    // QByteArray::at returns char, whose signedness depends on the platform, so both sides are
    // cast to qint8. The major comes first, then the minor.
    QCOMPARE(static_cast<qint8>(bytes.at(0)), static_cast<qint8>(major));
    QCOMPARE(static_cast<qint8>(bytes.at(1)), static_cast<qint8>(minor));

    QDataStream in(bytes);
    Version read;
    in >> read;
    // Ok means both bytes were consumed without reading past the end.
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read, written);
}

void tst_Version::streamTruncated()
{
    // One byte holds only the major, so reading a whole Version must run out of data.
    const QByteArray oneByte(1, '\x02');
    QDataStream in(oneByte);
    Version v(1, 1);
    in >> v;
    // The stream reports ReadPastEnd and v keeps 1.1, so operator>> applies no half version: the 2
    // read as the major is discarded.
    QCOMPARE(in.status(), QDataStream::ReadPastEnd);
    QCOMPARE(v, Version(1, 1));
}

QTEST_GUILESS_MAIN(tst_Version)
#include "tst_version.moc"
