/*
 * Tests the stream helpers of RecordReader. readIdentifiers reads a 32-bit count followed by that
 * many strings, and writeIdentifiers writes the same form. readFramed checks a start marker, hands
 * the stream to a body callback and then checks an end marker. Inputs are built with QDataStream
 * by listBytes and framed, so each row can cut, grow or miscount a record. A failed read is
 * expected to leave a bad status on the stream and, for readFramed, to throw an ExecutionStatus
 * that carries a status and a note.
 */
#include <components/records/recordreader.h>

#include <QDataStream>
#include <QRegularExpression>
#include <QtTest>

using Hardware::ExecutionStatus;
using Hardware::RecordReader;
using Hardware::StatusMessage;

namespace {

// The bytes a writer gives for a count followed by texts; extra bytes appended as they are.
QByteArray listBytes(qint32 count, const QStringList& ids, const QByteArray& extra = QByteArray())
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The count is written as given, so a row can claim more or fewer strings than follow, or a
    // negative count.
    out << count;
    for (const QString& id : ids) {
        out << id;
    }
    return bytes + extra;
}

// The markers the framed rows expect around the body; rows replace one of them with 0x1234 to make
// it wrong.
constexpr quint16 START = 0x7777;
constexpr quint16 END = 0x8888;

QByteArray framed(quint16 start, qint32 value, quint16 end)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Two bytes of marker, four of value and two of marker: eight bytes in all.
    out << start << value << end;
    return bytes;
}

} // namespace

class TestRecordReader : public QObject
{
    Q_OBJECT

private slots:
    void readIdentifiers_data();
    void readIdentifiers();
    void identifiersRoundTrip();
    void readFramed_data();
    void readFramed();
};

void TestRecordReader::readIdentifiers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QStringList>("ids");
    const QStringList two{QStringLiteral("S1.N1"), QStringLiteral("S1.N2")};
    // A maxCount of -1 is passed wherever a row puts no bound on the count.
    QTest::newRow("empty list") << listBytes(0, {}) << -1 << true << QStringList();
    QTest::newRow("two identifiers") << listBytes(2, two) << -1 << true << two;
    QTest::newRow("two identifiers within the most allowed") << listBytes(2, two) << 2 << true << two;
    // Two identifiers against a bound of 1 fail, and none of them is kept.
    QTest::newRow("more than allowed") << listBytes(2, two) << 1 << false << QStringList();
    QTest::newRow("negative count") << listBytes(-1, {}) << -1 << false << QStringList();
    // 1000 strings are claimed but only two follow, so the stream runs out.
    QTest::newRow("count beyond the bytes") << listBytes(1000, two) << -1 << false << QStringList();
    // Dropping the last three bytes cuts the UTF-16 text of the second identifier partway through.
    QTest::newRow("cut in the second identifier")
        << listBytes(2, two).left(listBytes(2, two).size() - 3) << -1 << false << QStringList();
    // Two bytes are too few for the 32-bit count.
    QTest::newRow("no count") << QByteArray("\0\0", 2) << -1 << false << QStringList();
}

// One form for every "count + identifiers" list; a damaged list leaves nothing and marks the stream.
void TestRecordReader::readIdentifiers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, maxCount);
    QFETCH(bool, read);
    QFETCH(QStringList, ids);
    QDataStream in(bytes);
    // Starts non-empty, so the rows show that the list is replaced on success and emptied on
    // failure rather than appended to.
    QStringList result{QStringLiteral("stale")};
    QCOMPARE(RecordReader::readIdentifiers(in, &result, maxCount), read);
    QCOMPARE(result, ids);
    // Both the stream's status and RecordReader::ok are expected to agree with the return value.
    QCOMPARE(in.status() == QDataStream::Ok, read);
    QCOMPARE(RecordReader::ok(in), read);
}

void TestRecordReader::identifiersRoundTrip()
{
    // Includes a null string to show that it comes back as an entry of its own.
    const QStringList ids{QStringLiteral("S1"), QString(), QStringLiteral("S1.N1.CAB1")};
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        RecordReader::writeIdentifiers(out, ids);
    }
    QDataStream in(bytes);
    QStringList read;
    QVERIFY(RecordReader::readIdentifiers(in, &read));
    QCOMPARE(read, ids);
    // Nothing trails the list, so reading consumes exactly what writeIdentifiers wrote.
    QVERIFY(in.atEnd());
}

void TestRecordReader::readFramed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("markInBody");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("note");
    // The note column holds a StatusMessage id; a whole record has 0, since nothing is thrown.
    QTest::newRow("whole record") << framed(START, 42, END) << false << int(ExecutionStatus::NoError) << 0;
    QTest::newRow("wrong start marker")
        << framed(0x1234, 42, END) << false << int(ExecutionStatus::InvalidStartDescriptor)
        << int(StatusMessage::DetectionZoneDescriptorError);
    QTest::newRow("wrong end marker")
        << framed(START, 42, 0x1234) << false << int(ExecutionStatus::InvalidEndDescriptor)
        << int(StatusMessage::DetectionZoneDescriptorError);
    // Six bytes hold the start marker and the value, so the end marker is missing and the read
    // fails instead of reporting a wrong marker.
    QTest::newRow("cut before the end marker")
        << framed(START, 42, END).left(6) << false << int(ExecutionStatus::FileReadError)
        << int(StatusMessage::FileReadError);
    // With no bytes not even the start marker can be read, which counts as a read error, not as a
    // wrong marker.
    QTest::newRow("empty") << QByteArray() << false << int(ExecutionStatus::FileReadError)
                           << int(StatusMessage::FileReadError);
    // The body reads the value and then marks the stream as failed. readFramed is expected to
    // report a read error even though both markers are right.
    QTest::newRow("body refused what it read")
        << framed(START, 42, END) << true << int(ExecutionStatus::FileReadError)
        << int(StatusMessage::FileReadError);
}

// A framed record either reads whole or throws the status of what is wrong with it.
void TestRecordReader::readFramed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, markInBody);
    QFETCH(int, status);
    QFETCH(int, note);
    // Read errors are expected to be logged as a critical message that mentions a record.
    if (status == ExecutionStatus::FileReadError) {
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("record")));
    }
    QDataStream in(bytes);
    qint32 value = 0;
    try {
        // The first note is thrown for a wrong marker and the last for a read that failed, as the
        // rows show.
        RecordReader::readFramed(
            in, START, END, StatusMessage::DetectionZoneDescriptorError,
            [&](QDataStream& body) {
                body >> value;
                if (markInBody) {
                    RecordReader::fail(body);
                }
            },
            StatusMessage::FileReadError);
        QCOMPARE(status, int(ExecutionStatus::NoError));
        QCOMPARE(value, 42);
    } catch (const ExecutionStatus& thrown) {
        QCOMPARE(int(thrown.getStatus()), status);
        // The thrown note is the name of the message id, not the id itself.
        QCOMPARE(thrown.getNote(), StatusMessage::name(static_cast<StatusMessage::Id>(note)));
    }
}

QTEST_MAIN(TestRecordReader)
#include "tst_recordreader.moc"
