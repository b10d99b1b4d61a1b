/*
 * Checks the text listing of detection lines that LinesReport prints for designs built with
 * LineRig. Each design is printed into a string, and blockOf cuts out the block of one line port,
 * from its heading row down to its last indented element row. The tests compare that block with
 * rows built from the same logical number, ids and serial texts the design reports. The cases
 * cover element order and branch indentation, zones, descriptions, protocol names, ports with no
 * elements, and east links that run in a circle. The work dispatcher is set on the SystemInterface
 * singleton before the first test and cleared after the last.
 */
#include "linerig.h"
#include "linesreport.h"

#include <components/events/systeminterface.h>
#include <components/logic/detectionzonesmanager.h>
#include <workdispatcher.h>

#include <QTextStream>
#include <QtTest>

using Hardware::LineElement;
using LineRig::Design;

namespace {

QString linesOf(const Design& design)
{
    QString text;
    QTextStream out(&text);
    LinesReport::print(out, *design.system);
    // The stream buffers its output, so it must be flushed before the string is read.
    out.flush();
    return text;
}

// The rows of the report from the heading of the line port id to its last element.
QString blockOf(const QString& report, const QString& id)
{
    QStringList block;
    for (const QString& row : report.split(QLatin1Char('\n'))) {
        // The block starts at the first row holding "(id):", which marks the heading. After that,
        // any row starting with six spaces belongs to it, including branch rows indented with
        // eight. If the id never appears, the result is empty.
        if (block.isEmpty() ? row.contains(QLatin1Char('(') + id + QStringLiteral("):"))
                            : row.startsWith(QStringLiteral("      "))) {
            block.append(row);
        } else if (!block.isEmpty()) {
            // The first row with less indentation, such as the next port's heading with four
            // spaces, ends the block.
            break;
        }
    }
    return block.join(QLatin1Char('\n'));
}

} // namespace

class tst_LinesReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void loopWithBranch();
    void emptyLines();
    void element_data();
    void element();
    void protocol_data();
    void protocol();
    void cyclicLinksAreListedOnce();

private:
    Project::WorkDispatcher m_dispatcher;
};

void tst_LinesReport::initTestCase()
{
    Hardware::SystemInterface::instance()->setWorkDispatcher(&m_dispatcher);
}

void tst_LinesReport::cleanupTestCase()
{
    Hardware::SystemInterface::instance()->setWorkDispatcher(nullptr);
}

// A loop of three elements with a branch of two after the second: elements in position order with their
// devices, zones, serial numbers, loop/branch, and the branch indented.
void tst_LinesReport::loopWithBranch()
{
    Design design;
    QVERIFY(!design.lines.isEmpty());
    Hardware::DLPort* line = design.lines.first();
    Hardware::DetectionZonesManager* zones = design.system->getDetectionZonesManager();
    QVERIFY(zones->addDetectionZone(1, 1, 1, QString()));
    // Zone 1 has no name, so E1 shows only "Z1"; zone 5 is named, so E4 and E5 show "Z5 Stairs".
    QVERIFY(zones->addDetectionZone(5, 1, 1, QStringLiteral("Stairs")));

    LineElement* e1 = design.element(line, LineRig::DETECTOR, QStringLiteral("E1"), 11);
    LineElement* e2 = design.element(line, LineRig::CALL_POINT, QStringLiteral("E2"), 12);
    LineElement* e3 = design.element(line, LineRig::SOUNDER, QStringLiteral("E3"), 13);
    LineElement* e4 = design.element(line, LineRig::DETECTOR, QStringLiteral("E4"), 14);
    LineElement* e5 = design.element(line, LineRig::DETECTOR, QStringLiteral("E5"), 15);
    QVERIFY(e1 && e2 && e3 && e4 && e5);
    // Linked out of position order: the report orders by position.
    LineRig::link(line, e1, LineElement::LOCATION_LOOP, 1, 1);
    LineRig::link(e1, e2, LineElement::LOCATION_LOOP, 2, 2);
    LineRig::link(e2, e4, LineElement::LOCATION_BRANCH, 4, 3);
    LineRig::link(e4, e5, LineElement::LOCATION_BRANCH, 5, 4);
    // The expected text lists E2's branch, E4 then E5, right after E2 and before E3, even though
    // E3 was linked to E2 last.
    LineRig::link(e2, e3, LineElement::LOCATION_LOOP, 3, 5);
    QVERIFY(e1->setDetectionZoneId(zones, 1));
    QVERIFY(e4->setDetectionZoneId(zones, 5));
    QVERIFY(e5->setDetectionZoneId(zones, 5));

    const int n = line->getLogicalNumber();
    // Builds the expected serial from the same symbol and number that were passed to
    // design.element for that element.
    const auto serial = [](int symbol, int number) {
        return QStringLiteral("sn ") + Design::serialText(symbol, number);
    };
    // The heading is indented four spaces, loop rows six and branch rows eight, and the fields are
    // separated by two spaces. The last row has no newline because blockOf joins the rows without
    // a trailing one. E2 and E3 were never given a zone, so they show "no zone".
    const QString expected =
        QStringLiteral("    %1 (%2): line %3, loop, 5 elements, Addressable loop protocol 9900\n")
            .arg(line->getExComponentName(), line->getKorvanId())
            .arg(n) +
        QStringLiteral("      L%1/E1  DOR-4046  Optical smoke detector  Z1  %2  loop\n")
            .arg(n)
            .arg(serial(LineRig::DETECTOR, 11)) +
        QStringLiteral("      L%1/E2  ROP-4001  Manual call point, red  no zone  %2  loop\n")
            .arg(n)
            .arg(serial(LineRig::CALL_POINT, 12)) +
        QStringLiteral("        L%1/E4  DOR-4046  Optical smoke detector  Z5 Stairs  %2  branch\n")
            .arg(n)
            .arg(serial(LineRig::DETECTOR, 14)) +
        QStringLiteral("        L%1/E5  DOR-4046  Optical smoke detector  Z5 Stairs  %2  branch\n")
            .arg(n)
            .arg(serial(LineRig::DETECTOR, 15)) +
        QStringLiteral("      L%1/E3  SAL-4001  Addressable sounder with WZ output  no zone  %2  loop")
            .arg(n)
            .arg(serial(LineRig::SOUNDER, 13));
    const QString report = linesOf(design);
    QCOMPARE(blockOf(report, line->getKorvanId()), expected);
    // The same design gives the same text.
    QCOMPARE(linesOf(design), report);
}

// Every line port is listed under its node and module, also without elements.
void tst_LinesReport::emptyLines()
{
    Design design;
    QVERIFY(!design.lines.isEmpty());
    const QString report = linesOf(design);
    const QStringList rows = report.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // With empty rows skipped, the report has two heading rows, for the node and the module, and
    // then exactly one row for each port, because no port has elements.
    QCOMPARE(rows.size(), 2 + design.lines.size());
    // The first row ends with the id, in parentheses, of the ancestor that getParentComponent(32,
    // false) returns for the first port.
    QVERIFY2(rows.at(0).endsWith(design.lines.first()->getParentComponent(32, false)->getKorvanId() +
                                 QLatin1Char(')')),
             qPrintable(rows.at(0)));
    for (int i = 0; i < design.lines.size(); ++i) {
        // The port rows follow the order of design.lines, starting at row 2, and each reports zero
        // elements.
        QVERIFY2(rows.at(2 + i).contains(QStringLiteral(", 0 elements, ")), qPrintable(rows.at(2 + i)));
        QVERIFY(rows.at(2 + i).contains(design.lines.at(i)->getKorvanId()));
    }
}

void tst_LinesReport::element_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("text");
    // Zone 3 is defined with a name, zone 4 without one; zone 9 is not defined.
    QTest::newRow("no description, zone with a name")
        << QString() << 3 << QStringLiteral("DOR-4046  Optical smoke detector  Z3 Ground floor  sn ");
    // Each expected text ends at "sn ". element() appends the serial and "  loop" to complete the
    // row.
    QTest::newRow("no description, zone without a name")
        << QString() << 4 << QStringLiteral("DOR-4046  Optical smoke detector  Z4  sn ");
    QTest::newRow("no description, no zone")
        << QString() << 0 << QStringLiteral("DOR-4046  Optical smoke detector  no zone  sn ");
    QTest::newRow("no description, undefined zone")
        << QString() << 9 << QStringLiteral("DOR-4046  Optical smoke detector  Z9 (undefined zone)  sn ");
    QTest::newRow("own description, zone with a name")
        << QStringLiteral("Detector by the lift") << 3
        << QStringLiteral("DOR-4046  Detector by the lift  Z3 Ground floor  sn ");
}

// An element shows what the device is (its own description before its type's) and its zone by number and
// name, never a bare code.
void tst_LinesReport::element()
{
    QFETCH(QString, description);
    QFETCH(int, zone);
    QFETCH(QString, text);
    Design design;
    Hardware::DLPort* line = design.lines.value(0);
    QVERIFY(line);
    Hardware::DetectionZonesManager* zones = design.system->getDetectionZonesManager();
    QVERIFY(zones->addDetectionZone(3, 1, 1, QStringLiteral("Ground floor")));
    QVERIFY(zones->addDetectionZone(4, 1, 1, QString()));
    LineElement* element = design.element(line, LineRig::DETECTOR, QStringLiteral("E1"), 31);
    QVERIFY(element);
    LineRig::link(line, element, LineElement::LOCATION_LOOP, 1, 1);
    element->setUserDescription(description);
    // Zone 9 is never added to the manager, so it is written straight into the element's zone mode
    // instead of through setDetectionZoneId.
    if (zone == 9) {
        QVERIFY(element->modifyComponentMode(LineElement::ZONE_MODE, LineElement::ZONE_PROPERTY, zone));
    } else {
        QVERIFY(element->setDetectionZoneId(zones, zone));
    }
    const QString block = blockOf(linesOf(design), line->getKorvanId());
    // Rebuilds the whole row, with its six-space indent and its serial. It must match one row of
    // the block exactly, so an extra or missing field fails the check.
    const QString row = QStringLiteral("      L%1/E1  ").arg(line->getLogicalNumber()) + text +
                        Design::serialText(LineRig::DETECTOR, 31) + QStringLiteral("  loop");
    QVERIFY2(block.split(QLatin1Char('\n')).contains(row), qPrintable(block));
}

void tst_LinesReport::protocol_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("name");
    QTest::newRow("7700") << int(Hardware::DLPort::PROTOCOL_7700)
                          << QStringLiteral("Addressable loop protocol 7700");
    QTest::newRow("9900") << int(Hardware::DLPort::PROTOCOL_9900)
                          << QStringLiteral("Addressable loop protocol 9900");
}

// A line shows the catalogue's name of its protocol.
void tst_LinesReport::protocol()
{
    QFETCH(int, protocol);
    QFETCH(QString, name);
    Design design;
    Hardware::DLPort* line = design.lines.value(0);
    QVERIFY(line);
    QVERIFY(line->modifyComponentMode(Hardware::DLPort::PROTOCOL_MODE, protocol, QVariant()));
    // The heading is the first row of the block. With no elements linked, it reports 0 elements,
    // and the loop type is left as the design built it.
    const QString heading = blockOf(linesOf(design), line->getKorvanId()).section(QLatin1Char('\n'), 0, 0);
    QCOMPARE(heading, QStringLiteral("    %1 (%2): line %3, loop, 0 elements, %4")
                          .arg(line->getExComponentName(), line->getKorvanId())
                          .arg(line->getLogicalNumber())
                          .arg(name));
}

// Links that run in a circle (a damaged file) neither hang the report nor list an element twice.
void tst_LinesReport::cyclicLinksAreListedOnce()
{
    Design design;
    Hardware::DLPort* line = design.lines.value(0);
    QVERIFY(line);
    LineElement* e1 = design.element(line, LineRig::DETECTOR, QStringLiteral("E1"), 21);
    LineElement* e2 = design.element(line, LineRig::DETECTOR, QStringLiteral("E2"), 22);
    QVERIFY(e1 && e2);
    LineRig::link(line, e1, LineElement::LOCATION_LOOP, 1, 1);
    LineRig::link(e1, e2, LineElement::LOCATION_LOOP, 2, 2);
    // This east link from E2 back to E1 makes the links run in a circle. Its return value is not
    // checked here, since the test only needs the report to finish.
    e2->addEastComponent(e1);
    const QString block = blockOf(linesOf(design), line->getKorvanId());
    // The trailing space in "/E1 " matches only E1's own label and not a longer one such as E10.
    QCOMPARE(block.count(QStringLiteral("/E1 ")), 1);
    QCOMPARE(block.count(QStringLiteral("/E2 ")), 1);
}

// Runs the tests under a core application with no GUI.
QTEST_GUILESS_MAIN(tst_LinesReport)
#include "tst_linesreport.moc"
