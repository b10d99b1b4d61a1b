/*
 * These tests cover StreamGuard, which reads a QVariant or an element count from a QDataStream and
 * refuses input that is cut short, too deep, too large for the bytes left or of a type it does not
 * expect. The helpers build the input: written streams a real value in the Qt 5.6 format, raw
 * writes a type id and null flag in front of a hand-made payload, u32 gives one 32-bit count, and
 * nested wraps an int in lists. An accepted value must equal what a plain QDataStream read gives
 * and must leave the stream right after it. A refused value must leave the stream at
 * ReadCorruptData and the value invalid. initTestCase registers the codec's metatypes first so the
 * registered type can be streamed.
 */
#include <componenttype.h>
#include <streamguard.h>
#include <valuecodec.h>

#include <QDataStream>
#include <QtTest>

using ComponentsData::StreamGuard;

namespace {

QByteArray written(const QVariant& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // readVariant and the expected-value read both use Qt_5_6, so every side sees the same format.
    out.setVersion(QDataStream::Qt_5_6);
    out << value;
    return bytes;
}

// A value of type with the payload given raw: the type id, the null flag and payload.
QByteArray raw(quint32 type, const QByteArray& payload)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // A null flag of 0 marks the value as not null, so the payload that follows is read as data.
    out << type << qint8(0);
    bytes += payload;
    return bytes;
}

QByteArray u32(quint32 value)
{
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << value;
    return bytes;
}

// A list nested depth times around an int.
QVariant nested(int depth)
{
    QVariant value(7);
    for (int i = 0; i < depth; ++i) {
        // Each pass adds one list around the value, so depth 2 gives [[7]].
        value = QVariantList{value};
    }
    return value;
}

} // namespace

class TestStreamGuard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ComponentsData::ValueCodec::registerMetaTypes(); }
    void readVariant_data();
    void readVariant();
    void readCount_data();
    void readCount();
};

void TestStreamGuard::readVariant_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");
    QTest::newRow("int") << written(42) << true;
    QTest::newRow("text") << written(QStringLiteral("S1.N1")) << true;
    QTest::newRow("null text") << written(QString()) << true;
    QTest::newRow("invalid value") << written(QVariant()) << true;
    QTest::newRow("float") << written(float(1.5F)) << true;
    QTest::newRow("double") << written(2.25) << true;
    QTest::newRow("cell") << written(QPoint(2, -1)) << true;
    QTest::newRow("point with fractions") << written(QPointF(0.5, 1.5)) << true;
    QTest::newRow("rectangle") << written(QRect(1, 2, 3, 4)) << true;
    QTest::newRow("list of ints") << written(QVariantList{1, 2, 3}) << true;
    QTest::newRow("map of numbers") << written(QVariantMap{{QStringLiteral("4"), 1.5}}) << true;
    QTest::newRow("text list") << written(QStringList{QStringLiteral("a"), QStringLiteral("b")}) << true;
    QTest::newRow("registered type") << written(
                                            QVariant::fromValue(ComponentsData::ComponentType(176, 16208)))
                                     << true;
    // Eight levels of lists are read but nine are refused, so the nesting limit lies between them.
    QTest::newRow("lists nested 8 deep") << written(nested(8)) << true;
    QTest::newRow("lists nested 9 deep") << written(nested(9)) << false;
    // Counts beyond the bytes that follow: Qt would reserve room for them before reading.
    QTest::newRow("list of 4 billion") << raw(QMetaType::QVariantList, u32(0xFFFFFFFFU)) << false;
    QTest::newRow("text list of a million") << raw(QMetaType::QStringList, u32(1000000)) << false;
    // A text length of 1000 is followed only by the 4-byte marker.
    QTest::newRow("text longer than the stream") << raw(QMetaType::QString, u32(1000)) << false;
    // Three ints stream as 4+1+4 bytes each after a 4-byte type, a 1-byte flag and a 4-byte count,
    // 36 bytes in all. Keeping 20 bytes leaves the list short even with the marker's 4 bytes
    // added.
    QTest::newRow("list cut short") << written(QVariantList{1, 2, 3}).left(20) << false;
    // The same ComponentType that is accepted on its own is refused inside a list.
    QTest::newRow("registered type inside a list")
        << written(QVariantList{QVariant::fromValue(ComponentsData::ComponentType(176, 16208))}) << false;
    QTest::newRow("type the records never hold") << written(QDate(2026, 12, 13)) << false;
    QTest::newRow("nothing") << QByteArray() << false;
}

void TestStreamGuard::readVariant()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    // A marker after the value shows where reading stopped.
    QByteArray stream = bytes + u32(0xA5A5A5A5U);
    QDataStream in(stream);
    in.setVersion(QDataStream::Qt_5_6);
    QVariant value;
    QCOMPARE(StreamGuard::readVariant(in, &value), read);
    if (read) {
        QCOMPARE(in.status(), QDataStream::Ok);
        // The expected value comes from an unguarded read of the bytes without the marker.
        QCOMPARE(value, [&bytes] {
            QDataStream again(bytes);
            again.setVersion(QDataStream::Qt_5_6);
            QVariant expected;
            again >> expected;
            return expected;
        }());
        quint32 marker = 0;
        in >> marker;
        QCOMPARE(marker, 0xA5A5A5A5U);
    } else {
        QCOMPARE(in.status(), QDataStream::ReadCorruptData);
        // A refused read must not leave a partly built value behind.
        QVERIFY(!value.isValid());
    }
}

void TestStreamGuard::readCount_data()
{
    QTest::addColumn<qint32>("count");
    QTest::addColumn<int>("following");
    QTest::addColumn<bool>("read");
    // With 4 bytes per element, 4 elements need 16 bytes and fit. 5 need 20 and are refused, and
    // so is a negative count.
    QTest::newRow("zero") << 0 << 0 << true;
    QTest::newRow("as many as fit") << 4 << 16 << true;
    QTest::newRow("one more than fit") << 5 << 16 << false;
    QTest::newRow("negative") << -1 << 16 << false;
}

void TestStreamGuard::readCount()
{
    QFETCH(qint32, count);
    QFETCH(int, following);
    QFETCH(bool, read);
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << count;
    bytes += QByteArray(following, '\0');
    QDataStream in(bytes);
    // result starts at -7, so a successful read can be seen to overwrite it.
    qint32 result = -7;
    QCOMPARE(StreamGuard::readCount(in, 4, &result), read);
    // A refused count must also mark the stream corrupt.
    QCOMPARE(in.status(), read ? QDataStream::Ok : QDataStream::ReadCorruptData);
    if (read) {
        QCOMPARE(result, count);
    }
}

QTEST_GUILESS_MAIN(TestStreamGuard)
#include "tst_streamguard.moc"
