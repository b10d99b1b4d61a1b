// The telephone notifier's phone book: indexes and texts stay within the device's bounds in every form.
#include "fejfield.h"

#include <QDataStream>
#include <QJsonObject>
#include <QtTest>

using namespace ComponentsData;

class tst_FejField : public QObject
{
    Q_OBJECT

private slots:
    void setPhone_data();
    void setPhone();
    void roundTrips();
    void streamWithIndexOutsideThePhonesIsRefused();
    void jsonWithTooLongNumberIsRefused();
};

void tst_FejField::setPhone_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("stored");
    // FejField(4) holds four phones, indexes 0 to 3. Index 4 and -1 are out of bounds.
    QTest::newRow("first phone") << 0 << QStringLiteral("+48123456789") << true;
    QTest::newRow("last phone") << 3 << QStringLiteral("+48123456789") << true;
    QTest::newRow("index 4 of 4 phones") << 4 << QStringLiteral("+48123456789") << false;
    QTest::newRow("negative index") << -1 << QStringLiteral("+48123456789") << false;
    // This 17-character number is refused, while the 12-character numbers in the other rows are
    // stored.
    QTest::newRow("17 characters") << 1 << QStringLiteral("+4812345678901234") << false;
}

void tst_FejField::setPhone()
{
    QFETCH(int, index);
    QFETCH(QString, number);
    QFETCH(bool, stored);
    FejField field(4);
    QCOMPARE(field.setPhone(index, number), stored);
    // A refused call adds no entry, so getPhones holds the index only when it was stored.
    QCOMPARE(field.getPhones().contains(index), stored);
}

void tst_FejField::roundTrips()
{
    FejField field(4);
    field.setPhone(2, QStringLiteral("+48600100200"));
    // Only three filter bits are set here, yet the JSON copy must still compare equal to the
    // original.
    field.setFilter(2, {true, false, true});
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << field;
    }
    QDataStream in(bytes);
    // The target is default-constructed and takes its phone count from the stream.
    FejField streamed;
    in >> streamed;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(streamed, field);

    FejField fromJson;
    QString error;
    QVERIFY(FejField::fromJson(field.toJson(), &fromJson, &error));
    QCOMPARE(fromJson, field);
    // The filter read back from JSON holds FILTER_BITS entries, even though only three were set.
    QCOMPARE(fromJson.getFilter(2).size(), FejField::FILTER_BITS);
}

void tst_FejField::streamWithIndexOutsideThePhonesIsRefused()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The stream is written by hand so that its entry carries index 7, outside the phone book
        // it describes.
        out << qint32(2) << qint32(1) << qint32(7) << QStringLiteral("+48600100200") << qint32(0);
    }
    QDataStream in(bytes);
    FejField field(1);
    in >> field;
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    // A refused stream leaves the field equal to a fresh FejField(1).
    QCOMPARE(field, FejField(1));
}

void tst_FejField::jsonWithTooLongNumberIsRefused()
{
    // The number at index 0 has 17 digits, too long for a phone entry.
    const QJsonObject json{
        {QStringLiteral("phones"), 2},
        {QStringLiteral("numbers"), QJsonObject{{QStringLiteral("0"), QStringLiteral("12345678901234567")}}}};
    FejField field;
    QString error;
    // fromJson is static: it returns false and reports the cause through the error text.
    QVERIFY(!FejField::fromJson(json, &field, &error));
    QCOMPARE(error, QStringLiteral("phone 0 is outside the phone book or too long"));
}

QTEST_GUILESS_MAIN(tst_FejField)
#include "tst_fejfield.moc"
