/*
 * Checks Hardware::Vignette, which holds five maintenance-contact texts: company name, contact
 * person, two phone numbers and notes. The tests round-trip it through a "vignette" sub-object of
 * a JSON object and copy it from a QtHalmarConfig and through createMemento. They also write and
 * read it with QDataStream, where the record sits between start and end markers. A damaged record
 * makes deserialize throw an ExecutionStatus with a fixed note and leaves the object's texts as
 * they were.
 */
#include "qthalmarconfig.h"
#include <components/system/vignette.h>
#include <components/tree/executionstatus.h>

#include <QDataStream>
#include <QtTest>

using Hardware::ExecutionStatus;
using Hardware::Vignette;

namespace {

// Fills all five fields, some with non-ASCII text, so each round trip also shows that the encoding
// survives.
Vignette sample()
{
    Vignette v;
    v.set(QStringLiteral("Serwis Pożarowy Sp. z o.o."), QStringLiteral("Jan Kowalski"),
          QStringLiteral("+48 22 000 00 00"), QStringLiteral("600 000 000"),
          QStringLiteral("przegląd co 6 miesięcy"));
    return v;
}

// Returns the bytes serialize writes. They serve for the stream round trip and as the base that
// damagedStream_data corrupts.
QByteArray record(const Vignette& v)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    v.serialize(out);
    return bytes;
}

} // namespace

class tst_Vignette : public QObject
{
    Q_OBJECT

private slots:
    void jsonRoundTrip();
    void jsonMissingTexts();
    void fromPanelConfiguration();
    void copy();
    void streamRoundTrip();
    void damagedStream_data();
    void damagedStream();
};

void tst_Vignette::jsonRoundTrip()
{
    const Vignette v = sample();
    // The existing "other" key shows that toJson adds its own sub-object without clearing what the
    // object already holds.
    QJsonObject obj{{QStringLiteral("other"), 1}};
    v.toJson(obj);
    QCOMPARE(obj.value(QStringLiteral("other")).toInt(), 1);
    const QJsonObject inner = obj.value(QStringLiteral("vignette")).toObject();
    QCOMPARE(inner.value(QStringLiteral("companyName")).toString(), v.companyName());
    QCOMPARE(inner.value(QStringLiteral("notes")).toString(), v.notes());
    Vignette read;
    read.fromJson(obj);
    QVERIFY(read == v);
}

void tst_Vignette::jsonMissingTexts()
{
    Vignette v = sample();
    // Only tel1 is given, and afterwards the other texts are empty, so fromJson does not keep
    // earlier values for missing members.
    v.fromJson(QJsonObject{
        {QStringLiteral("vignette"), QJsonObject{{QStringLiteral("tel1"), QStringLiteral("112")}}}});
    QCOMPARE(v.tel1(), QStringLiteral("112"));
    QVERIFY(v.companyName().isEmpty());
    QVERIFY(v.notes().isEmpty());
}

void tst_Vignette::fromPanelConfiguration()
{
    QtHalmarConfig cfg;
    cfg.setVignette(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                    QStringLiteral("E"));
    Vignette v = sample();
    // A null configuration leaves every text unchanged.
    v.setFromQtHalmar(nullptr);
    QVERIFY(v == sample());
    v.setFromQtHalmar(&cfg);
    QCOMPARE(QStringList({v.companyName(), v.contactPerson(), v.tel1(), v.tel2(), v.notes()}),
             QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                          QStringLiteral("E")}));
}

void tst_Vignette::copy()
{
    const Vignette v = sample();
    // createMemento returns a new object that the caller owns, and unique_ptr deletes it. Emptying
    // the copy afterwards leaves the original's texts as they were.
    std::unique_ptr<Vignette> copy(v.createMemento());
    QVERIFY(*copy == v);
    copy->set(QString(), QString(), QString(), QString(), QString());
    QCOMPARE(v.companyName(), sample().companyName());
}

void tst_Vignette::streamRoundTrip()
{
    const QByteArray bytes = record(sample());
    QDataStream in(bytes);
    Vignette read;
    read.deserialize(in);
    QVERIFY(read == sample());
    // atEnd shows that deserialize consumed the whole record, up to and including its end marker.
    QVERIFY(in.atEnd());
}

void tst_Vignette::damagedStream_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    const QByteArray good = record(sample());
    QByteArray badStart = good;
    // The first byte is overwritten to break the start marker, and the last byte to break the end
    // marker.
    badStart[0] = '\x12';
    QByteArray badEnd = good;
    badEnd[badEnd.size() - 1] = '\x00';
    QTest::newRow("bad start marker") << badStart << int(ExecutionStatus::InvalidStartDescriptor);
    QTest::newRow("bad end marker") << badEnd << int(ExecutionStatus::InvalidEndDescriptor);
    QTest::newRow("empty") << QByteArray() << int(ExecutionStatus::FileReadError);
    // Half a record ends inside one of the texts, which reports FileReadError, the same as an
    // empty stream.
    QTest::newRow("cut in a text") << good.left(good.size() / 2) << int(ExecutionStatus::FileReadError);
}

void tst_Vignette::damagedStream()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QDataStream in(bytes);
    Vignette v = sample();
    // "kept" is set just before reading, so any field written before the failure would show up in
    // the final check.
    v.set(QStringLiteral("kept"), QString(), QString(), QString(), QString());
    try {
        v.deserialize(in);
        // Reached only if deserialize returns without throwing.
        QFAIL("no status thrown");
    } catch (const ExecutionStatus& thrown) {
        QCOMPARE(int(thrown.getStatus()), status);
        QCOMPARE(thrown.getNote(), QStringLiteral("Maintenance Contact data descriptor error !"));
    }
    QCOMPARE(v.companyName(), QStringLiteral("kept"));
}

QTEST_GUILESS_MAIN(tst_Vignette)
#include "tst_vignette.moc"
