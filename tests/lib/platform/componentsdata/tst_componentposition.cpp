// Positions: parameters, containment, and the JSON and binary forms with damaged or unknown input.
#include "componentposition.h"

#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QPoint>
#include <QtTest>

using namespace ComponentsData;

namespace {

// Both round-trip tests share these rows, so the JSON form and the binary form are checked against
// the same positions. The rows are an empty position, one built from a location number, one
// holding an int, a string and a bool, and one holding a QPoint with a negative coordinate.
void addPositionRows()
{
    // QTest::addColumn needs ComponentPosition to be registered with Qt's metatype system, or the
    // test will not compile.
    QTest::addColumn<ComponentPosition>("position");
    ComponentPosition onLine;
    onLine.insertParam(8, 12);
    onLine.insertParam(9, QStringLiteral("S1.N1.M2.P1.E11"));
    onLine.insertParam(11, true);
    ComponentPosition cell;
    cell.insertParam(3, QPoint(2, -1));
    QTest::newRow("empty") << ComponentPosition();
    // The containment and XML tests below expect a position built from a number to hold just that
    // location, set to true.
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
    void positionFromOldXml_data();
    void positionFromOldXml();
    void refusedXmlLeavesPositionUnchanged_data();
    void refusedXmlLeavesPositionUnchanged();
};

void tst_ComponentPosition::jsonRoundTrip()
{
    QFETCH(ComponentPosition, position);
    // The target starts holding location 30, which none of the rows have. The comparison therefore
    // passes only if fromJson replaces the earlier content instead of merging into it. For the
    // "empty" row, location 30 must be gone afterwards.
    ComponentPosition read(30);
    QVERIFY(read.fromJson(position.toJson()));
    QCOMPARE(read, position);
}

void tst_ComponentPosition::streamRoundTrip()
{
    QFETCH(ComponentPosition, position);
    // The writer lives in its own block, so it is gone before a reader is built on the same byte
    // array.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << position;
    }
    QDataStream in(bytes);
    // The target starts non-empty for the same reason as in the JSON test: the stream operator
    // must replace the content, not add to it.
    ComponentPosition read(30);
    in >> read;
    // Status is checked first, so a stream that failed part way cannot pass just because the
    // partial result happens to compare equal.
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read, position);
}

// Key 999 and key 12, whose value is an array, are both dropped with a warning. Key 8 is still
// read, so a partial read keeps what it could use. The return value is still false, which tells
// the caller that something was lost.
void tst_ComponentPosition::unknownLocationsAreDroppedAndTheRestKept()
{
    ComponentPosition read;
    // Both expected warnings must actually be emitted with exactly this text, or QtTest fails the
    // function.
    QTest::ignoreMessage(QtWarningMsg, "Position parameter dropped: 999");
    QTest::ignoreMessage(QtWarningMsg, "Position parameter dropped: 12");
    QVERIFY(!read.fromJson(QJsonObject{
        {QStringLiteral("8"), 3}, {QStringLiteral("999"), true}, {QStringLiteral("12"), QJsonArray{1, 2}}}));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.getParamValue(8).toInt(), 3);
}

// The stream declares 100000 entries but carries only one location/value pair. The reader must
// flag ReadCorruptData rather than try to read that many entries.
void tst_ComponentPosition::hugeCountIsRefused()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << qint32(100000) << qint32(8) << QVariant(1);
    }
    QDataStream in(bytes);
    // The target starts with location 25. The emptiness check at the end shows that a refused
    // stream empties the position rather than keeping what it held.
    ComponentPosition read(25);
    in >> read;
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    QVERIFY(read.isEmpty());
}

void tst_ComponentPosition::containment()
{
    // The position holds location 24 and location 8, so it is a strict superset of
    // ComponentPosition(24).
    ComponentPosition position(24);
    position.insertParam(8, 4);
    QVERIFY(position.contains(ComponentPosition(24)));
    // An empty position is contained in any position.
    QVERIFY(position.contains(ComponentPosition()));
    QVERIFY(!position.contains(ComponentPosition(25)));
    // holdsOnly is false as soon as any second location is present, even though 24 is still there.
    QVERIFY(!position.holdsOnly(24));
    QVERIFY(ComponentPosition(24).holdsOnly(24));
}

void tst_ComponentPosition::descriptionsComeFromTheCatalogue()
{
    // A location missing from the table yields an empty text from value(). A missing entry
    // therefore fails exactly like an empty description. QVERIFY2 reports the number that failed.
    for (ComponentPosition::Location location : {19, 20, 21, 22, 23, 25, 26, 27, 28, 29}) {
        QVERIFY2(!ComponentPosition::s_LocationIdDescriptions.value(location).isEmpty(),
                 qPrintable(QString::number(location)));
    }
}

// Old projects: the position on the line is the text of a LineElementPositionNumber element.
void tst_ComponentPosition::positionFromOldXml_data()
{
    // Each row gives the XML text and the number expected under POSITION_ON_LINE.
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("number");

    QTest::newRow("<LineElementPositionNumber>12</LineElementPositionNumber>")
        << QStringLiteral("<LineElementPositionNumber>12</LineElementPositionNumber>") << 12;
    // Whitespace and newlines around the digits are trimmed before the number is parsed.
    QTest::newRow("blanks around the number")
        << QStringLiteral("<LineElementPositionNumber>\n  7 </LineElementPositionNumber>") << 7;
    // Zero is accepted, although negative numbers are refused in the rows further down.
    QTest::newRow("0") << QStringLiteral("<LineElementPositionNumber>0</LineElementPositionNumber>") << 0;
    QTest::newRow("inside other elements")
        << QStringLiteral(
               "<KorvanValue><Element a=\"1\"><LineElementPositionNumber>3</LineElementPositionNumber>"
               "</Element></KorvanValue>")
        << 3;
    QTest::newRow("after other top-level elements")
        << QStringLiteral(
               "<Serial>1234</Serial><Mode/><LineElementPositionNumber>45</LineElementPositionNumber>")
        << 45;
    QTest::newRow("with an XML declaration")
        << QStringLiteral("  <?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<V><LineElementPositionNumber>9"
                          "</LineElementPositionNumber></V>")
        << 9;
    // Only the first matching element counts; the second one, holding 5, is never read.
    QTest::newRow("first of two") << QStringLiteral(
                                         "<LineElementPositionNumber>4</LineElementPositionNumber>"
                                         "<LineElementPositionNumber>5</LineElementPositionNumber>")
                                  << 4;
    // Malformed XML after the element does no harm, because reading stops once the element's text
    // is taken. Damage before the element is refused.
    QTest::newRow("damage after the element")
        << QStringLiteral("<LineElementPositionNumber>6</LineElementPositionNumber><broken") << 6;
    // MAX_XML_DEPTH - 1 wrappers plus the element itself reach exactly the limit. For example,
    // with a limit of 4, three <a> levels plus the element make four levels, which is accepted.
    // The tooDeep row adds one more level and is refused.
    QTest::newRow("nested to the limit")
        << QStringLiteral("<a>").repeated(ComponentPosition::MAX_XML_DEPTH - 1) +
               QStringLiteral("<LineElementPositionNumber>2</LineElementPositionNumber>") +
               QStringLiteral("</a>").repeated(ComponentPosition::MAX_XML_DEPTH - 1)
        << 2;
}

void tst_ComponentPosition::positionFromOldXml()
{
    QFETCH(QString, xml);
    QFETCH(int, number);
    // The position starts with location 24. The check of location 24 below shows that reading XML
    // adds POSITION_ON_LINE without clearing what was already there.
    ComponentPosition position(24);
    QVERIFY(position.fromXml(xml));
    QCOMPARE(position.getParamValue(ComponentPosition::POSITION_ON_LINE), QVariant(number));
    QCOMPARE(position.getParamValue(24), QVariant(true));
}

void tst_ComponentPosition::refusedXmlLeavesPositionUnchanged_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("warning");

    // One wrapper more than the accepted "nested to the limit" row, so the element sits one level
    // past MAX_XML_DEPTH.
    const QString tooDeep = QStringLiteral("<a>").repeated(ComponentPosition::MAX_XML_DEPTH) +
                            QStringLiteral("<LineElementPositionNumber>2</LineElementPositionNumber>") +
                            QStringLiteral("</a>").repeated(ComponentPosition::MAX_XML_DEPTH);
    // Each row pairs refused input with the text that must follow "Position not read from XML: "
    // in the warning.
    QTest::newRow("empty") << QString() << "no LineElementPositionNumber element";
    QTest::newRow("plain text") << QStringLiteral("12") << "no LineElementPositionNumber element";
    QTest::newRow("other element") << QStringLiteral("<Position>12</Position>")
                                   << "no LineElementPositionNumber element";
    // Tag matching is case-sensitive, so an all-lowercase tag counts as no element at all.
    QTest::newRow("tag of another case")
        << QStringLiteral("<lineelementpositionnumber>12</lineelementpositionnumber>")
        << "no LineElementPositionNumber element";
    QTest::newRow("text not a number")
        << QStringLiteral("<LineElementPositionNumber>twelve</LineElementPositionNumber>")
        << "\"twelve\" is no position number";
    QTest::newRow("empty element") << QStringLiteral("<LineElementPositionNumber/>")
                                   << "\"\" is no position number";
    QTest::newRow("negative number") << QStringLiteral(
                                            "<LineElementPositionNumber>-3</LineElementPositionNumber>")
                                     << "\"-3\" is no position number";
    // The digits exceed the int range, so the conversion fails rather than wrapping.
    QTest::newRow("number beyond int")
        << QStringLiteral("<LineElementPositionNumber>99999999999</LineElementPositionNumber>")
        << "\"99999999999\" is no position number";
    QTest::newRow("element inside the number")
        << QStringLiteral("<LineElementPositionNumber>1<b>2</b></LineElementPositionNumber>")
        << "Expected character data.";
    QTest::newRow("unterminated element")
        << QStringLiteral("<LineElementPositionNumber>12") << "Opening and ending tag mismatch.";
    // The mismatch comes before the element is reached, so the parser error wins even though a
    // valid element follows.
    QTest::newRow("damage before the element")
        << QStringLiteral("<a><b></a><LineElementPositionNumber>1</LineElementPositionNumber>")
        << "Opening and ending tag mismatch.";
    QTest::newRow("unterminated declaration")
        << QStringLiteral("<?xml version=\"1.0\"") << "unterminated XML declaration";
    // A document type declaration is refused outright, even though its entity would have expanded
    // to a valid number.
    QTest::newRow("document type with entities")
        << QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE v [<!ENTITY n \"12\">]>"
                          "<LineElementPositionNumber>&n;</LineElementPositionNumber>")
        << "Unexpected token type DTD in Body.";
    QTest::newRow("undeclared entity")
        << QStringLiteral("<LineElementPositionNumber>&n;</LineElementPositionNumber>")
        << "Entity 'n' not declared.";
    QTest::newRow("nested too deep")
        << tooDeep << QStringLiteral("elements nested deeper than %1").arg(ComponentPosition::MAX_XML_DEPTH);
    // The element is complete at the start, yet MAX_XML_LENGTH trailing spaces push the text past
    // the limit. The length check therefore applies whether or not the element was already found.
    QTest::newRow("too long")
        << QStringLiteral("<LineElementPositionNumber>1</LineElementPositionNumber>") +
               QString(ComponentPosition::MAX_XML_LENGTH, QLatin1Char(' '))
        << QStringLiteral("text longer than %1 characters").arg(ComponentPosition::MAX_XML_LENGTH);
}

void tst_ComponentPosition::refusedXmlLeavesPositionUnchanged()
{
    QFETCH(QString, xml);
    QFETCH(QString, warning);
    // The position holds location 24 and POSITION_ON_LINE set to 5 before the call. The copy taken
    // next shows that neither value changes when the XML is refused.
    ComponentPosition position(24);
    position.insertParam(ComponentPosition::POSITION_ON_LINE, 5);
    const ComponentPosition before = position;
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Position not read from XML: ") + warning));
    QVERIFY(!position.fromXml(xml));
    QCOMPARE(position, before);
}

QTEST_GUILESS_MAIN(tst_ComponentPosition)
#include "tst_componentposition.moc"
