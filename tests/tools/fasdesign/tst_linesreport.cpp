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
    out.flush();
    return text;
}

// The rows of the report from the heading of the line port id to its last element.
QString blockOf(const QString& report, const QString& id)
{
    QStringList block;
    for (const QString& row : report.split(QLatin1Char('\n'))) {
        if (block.isEmpty() ? row.contains(QLatin1Char('(') + id + QStringLiteral("):"))
                            : row.startsWith(QStringLiteral("      "))) {
            block.append(row);
        } else if (!block.isEmpty()) {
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

// A loop of three elements with a branch of two after the second: elements in position order, zones,
// serial numbers, loop/branch, and the branch indented.
void tst_LinesReport::loopWithBranch()
{
    Design design;
    QVERIFY(!design.lines.isEmpty());
    Hardware::DLPort* line = design.lines.first();
    Hardware::DetectionZonesManager* zones = design.system->getDetectionZonesManager();
    QVERIFY(zones->addDetectionZone(1, 1, 1, QString()));
    QVERIFY(zones->addDetectionZone(5, 1, 1, QString()));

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
    LineRig::link(e2, e3, LineElement::LOCATION_LOOP, 3, 5);
    QVERIFY(e1->setDetectionZoneId(zones, 1));
    QVERIFY(e4->setDetectionZoneId(zones, 5));
    QVERIFY(e5->setDetectionZoneId(zones, 5));

    const int n = line->getLogicalNumber();
    const auto serial = [](int symbol, int number) {
        return QStringLiteral("sn ") + Design::serialText(symbol, number);
    };
    const QString expected =
        QStringLiteral("    %1 (%2): line %3, protocol %4, loop, 5 elements\n")
            .arg(line->getExComponentName(), line->getKorvanId())
            .arg(n)
            .arg(line->getProtocolNumberName(0)) +
        QStringLiteral("      L%1/E1  DOR-4046  Z1  %2  loop\n").arg(n).arg(serial(LineRig::DETECTOR, 11)) +
        QStringLiteral("      L%1/E2  ROP-4001  Z?  %2  loop\n").arg(n).arg(serial(LineRig::CALL_POINT, 12)) +
        QStringLiteral("        L%1/E4  DOR-4046  Z5  %2  branch\n")
            .arg(n)
            .arg(serial(LineRig::DETECTOR, 14)) +
        QStringLiteral("        L%1/E5  DOR-4046  Z5  %2  branch\n")
            .arg(n)
            .arg(serial(LineRig::DETECTOR, 15)) +
        QStringLiteral("      L%1/E3  SAL-4001  Z?  %2  loop").arg(n).arg(serial(LineRig::SOUNDER, 13));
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
    QCOMPARE(rows.size(), 2 + design.lines.size());
    QVERIFY2(rows.at(0).endsWith(design.lines.first()->getParentComponent(32, false)->getKorvanId() +
                                 QLatin1Char(')')),
             qPrintable(rows.at(0)));
    for (int i = 0; i < design.lines.size(); ++i) {
        QVERIFY2(rows.at(2 + i).endsWith(QStringLiteral(", 0 elements")), qPrintable(rows.at(2 + i)));
        QVERIFY(rows.at(2 + i).contains(design.lines.at(i)->getKorvanId()));
    }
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
    e2->addEastComponent(e1);
    const QString block = blockOf(linesOf(design), line->getKorvanId());
    QCOMPARE(block.count(QStringLiteral("/E1 ")), 1);
    QCOMPARE(block.count(QStringLiteral("/E2 ")), 1);
}

QTEST_GUILESS_MAIN(tst_LinesReport)
#include "tst_linesreport.moc"
