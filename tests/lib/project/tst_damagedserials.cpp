// Damaged documents of tests/data/damaged (serial-*, duplicate-*, made by serial-duplicate-generate.py
// there): serial numbers the model cannot hold and two elements of a line that share a serial number or an
// address. Each loads with the warnings that name the elements, never with zeros for a number, the design
// check finds the shared numbers, and what is saved loads again and saves the same.
#include <components/lines/lineelement.h>
#include <components/system/firealarmsystem.h>
#include <components/system/serialnumber.h>
#include <components/tree/executionstatus.h>
#include <designcheck.h>
#include <projectdocument.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using Hardware::AbstractComponent;
using Hardware::FireAlarmSystem;
using Hardware::LineElement;
using Project::DesignCheck;
using Project::ProjectDocument;

namespace {

const QString E1 = QStringLiteral("S1.N1.CAB1.MR4.M1.P1.E1");
const QString E2 = QStringLiteral("S1.N1.CAB1.MR4.M1.P1.E2");
const QString DAMAGED = QStringLiteral(COMPONENTS_TEST_DATA_DIR "/damaged/");

// The warnings logged while a document loads.
QStringList s_warnings;

void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        s_warnings.append(message);
    }
}

// Loads path, collecting its warnings into warnings.
QSharedPointer<AbstractComponent> loadLogged(const QString& path, QStringList* warnings)
{
    s_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    QSharedPointer<AbstractComponent> root;
    const Hardware::ExecutionStatus status = ProjectDocument().load(path, &root);
    qInstallMessageHandler(previous);
    *warnings = s_warnings;
    return status.isError() ? QSharedPointer<AbstractComponent>() : root;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rules of the findings about shared numbers.
QStringList sharedNumberRules(const FireAlarmSystem& system)
{
    QStringList rules;
    for (const DesignCheck::Finding& finding : DesignCheck::run(system)) {
        if (finding.rule == QLatin1String(DesignCheck::ELEMENT_ADDRESS) ||
            finding.rule == QLatin1String(DesignCheck::SERIAL_NUMBERS)) {
            rules.append(finding.rule + QStringLiteral(" ") + finding.componentId);
        }
    }
    return rules;
}

QString invalidSerial(const QString& text)
{
    return QStringLiteral("^Serial number ") + QRegularExpression::escape(text) + QStringLiteral(" of ") +
           QRegularExpression::escape(E2) +
           QStringLiteral(" is no valid number and is not taken; the element has none$");
}

// A document, the warnings its load gives (patterns, in order), the serial number E2 then holds (empty: a
// placeholder) and the findings about shared numbers ("rule element").
struct Row
{
    QString file;
    QStringList warnings;
    QString serial;
    QStringList findings;
};

QVector<Row> rows()
{
    const QString y = QStringLiteral("\"06241Y000002\"");
    const QStringList sharedSerial{QStringLiteral("^Serial number 06241A000001 of ") + E2 +
                                   QStringLiteral(" is also that of ") + E1 + QLatin1Char('$')};
    const QStringList sharedAddress{QStringLiteral("^Address 1 of ") + E2 +
                                    QStringLiteral(" on S1.N1.CAB1.MR4.M1.P1 is also that of ") + E1 +
                                    QLatin1Char('$')};
    return {
        {QStringLiteral("serial-valid.json"), {}, QStringLiteral("06241A000002"), {}},
        {QStringLiteral("serial-lower-case.json"), {}, QStringLiteral("06241A000002"), {}},
        {QStringLiteral("serial-placeholder-hashes.json"), {}, QStringLiteral("06FFFF000123"), {}},
        {QStringLiteral("serial-letter-y.json"), {invalidSerial(y)}, QString(), {}},
        {QStringLiteral("serial-letter-y.bin"), {invalidSerial(y)}, QString(), {}},
        {QStringLiteral("serial-not-hexadecimal.json"),
         {invalidSerial(QStringLiteral("\"ZZZZZZZZZZZZ\""))},
         QString(),
         {}},
        {QStringLiteral("serial-hashes-short.json"),
         {invalidSerial(QStringLiteral("\"0000##\""))},
         QString(),
         {}},
        {QStringLiteral("serial-hashes-misplaced.json"),
         {invalidSerial(QStringLiteral("\"06##1A000002\""))},
         QString(),
         {}},
        {QStringLiteral("serial-arabic-indic-digits.json"),
         {invalidSerial(QStringLiteral("\"06\u0662\u06641A000002\""))},
         QString(),
         {}},
        {QStringLiteral("serial-empty.json"), {invalidSerial(QStringLiteral("\"\""))}, QString(), {}},
        {QStringLiteral("serial-thirteen-characters.json"),
         {invalidSerial(QStringLiteral("\"06241A0000020\""))},
         QString(),
         {}},
        // A number that is no text is not read: the element keeps the placeholder it was made with.
        {QStringLiteral("serial-number-not-text.json"),
         {QStringLiteral("^sn of ") + E2 + QStringLiteral(" is not a text$")},
         QString(),
         {}},
        {QStringLiteral("duplicate-serial.json"),
         sharedSerial,
         QStringLiteral("06241A000001"),
         {QStringLiteral("serial-numbers ") + E2}},
        {QStringLiteral("duplicate-serial.bin"),
         sharedSerial,
         QStringLiteral("06241A000001"),
         {QStringLiteral("serial-numbers ") + E2}},
        {QStringLiteral("duplicate-address.json"),
         sharedAddress,
         QStringLiteral("06241A000002"),
         {QStringLiteral("element-address ") + E2}},
        {QStringLiteral("duplicate-address.bin"),
         sharedAddress,
         QStringLiteral("06241A000002"),
         {QStringLiteral("element-address ") + E2}},
    };
}

} // namespace

class TestDamagedSerials : public QObject
{
    Q_OBJECT

private slots:
    void everyInputHasARow();
    void load_data();
    void load();
};

void TestDamagedSerials::load_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QStringList>("findings");
    for (const Row& row : rows()) {
        QTest::newRow(qPrintable(row.file)) << row.file << row.warnings << row.serial << row.findings;
    }
}

void TestDamagedSerials::load()
{
    QFETCH(QString, file);
    QFETCH(QStringList, warnings);
    QFETCH(QString, serial);
    QFETCH(QStringList, findings);
    QStringList logged;
    const QSharedPointer<AbstractComponent> root = loadLogged(DAMAGED + file, &logged);
    auto* system = dynamic_cast<FireAlarmSystem*>(root.data());
    QVERIFY(system);
    QCOMPARE(logged.size(), warnings.size());
    for (int i = 0; i < warnings.size(); ++i) {
        QVERIFY2(QRegularExpression(warnings.at(i)).match(logged.at(i)).hasMatch(), qPrintable(logged.at(i)));
    }
    const auto* element = dynamic_cast<const LineElement*>(system->getSubcomponent(E2));
    QVERIFY(element);
    if (serial.isEmpty()) {
        // No number: a placeholder of its own type, as a new element has, never zeros.
        QVERIFY2(element->hasDefaultSerialNumber(), qPrintable(element->serialNumberToString()));
        QCOMPARE(element->getSerialNumber().getQtHalmarType(),
                 Hardware::SerialNumber::typeByte(element->getSymbol()));
    } else {
        QCOMPARE(element->serialNumberToString(), serial);
    }
    QCOMPARE(sharedNumberRules(*system), findings);

    // What is saved loads again with no other warning than the shared numbers give, and saves the same.
    QTemporaryDir dir;
    const ProjectDocument::Format format =
        file.endsWith(QLatin1String(".json")) ? ProjectDocument::Json : ProjectDocument::Binary;
    const QString first = dir.filePath(QStringLiteral("first"));
    const QString second = dir.filePath(QStringLiteral("second"));
    QVERIFY(!ProjectDocument().save(*system, first, format).isError());
    const QSharedPointer<AbstractComponent> again = loadLogged(first, &logged);
    auto* reloaded = dynamic_cast<FireAlarmSystem*>(again.data());
    QVERIFY(reloaded);
    QCOMPARE(logged.size(), findings.size());
    QCOMPARE(dynamic_cast<const LineElement*>(reloaded->getSubcomponent(E2))->serialNumberToString(),
             element->serialNumberToString());
    QCOMPARE(sharedNumberRules(*reloaded), findings);
    QVERIFY(!ProjectDocument().save(*reloaded, second, format).isError());
    QCOMPARE(readAll(second), readAll(first));
}

// Every serial-* and duplicate-* document of the folder is a row of load.
void TestDamagedSerials::everyInputHasARow()
{
    QStringList named;
    for (const Row& row : rows()) {
        named.append(row.file);
    }
    const QStringList files =
        QDir(DAMAGED).entryList({QStringLiteral("serial-*"), QStringLiteral("duplicate-*")}, QDir::Files);
    QStringList inputs;
    for (const QString& name : files) {
        if (!name.endsWith(QLatin1String(".py"))) {
            inputs.append(name);
        }
    }
    QVERIFY(!inputs.isEmpty());
    std::sort(named.begin(), named.end());
    QCOMPARE(named, inputs);
}

QTEST_GUILESS_MAIN(TestDamagedSerials)
#include "tst_damagedserials.moc"
