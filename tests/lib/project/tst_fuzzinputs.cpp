// The inputs kept from the fuzz targets of fuzz/ (tests/data/fuzz/<target>, one folder per target: the
// faults they found, and inputs that stand for what each target asks), each run through the target's own
// check (fuzz/common/fuzzchecks.h). The project-document target's inputs are replayed by
// tst_projectdocument.
#include <fuzzchecks.h>

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

const QString INPUTS = QStringLiteral(COMPONENTS_TEST_DATA_DIR "/fuzz/");

} // namespace

class TestFuzzInputs : public QObject
{
    Q_OBJECT

private slots:
    void everyFolderHasATarget();
    void replay_data();
    void replay();
    void seedsLoad_data();
    void seedsLoad();
};

void TestFuzzInputs::everyFolderHasATarget()
{
    for (const QString& folder : QDir(INPUTS).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QVERIFY2(folder == QLatin1String("projectdocument") || FuzzChecks::checkOf(folder),
                 qPrintable(folder));
    }
}

// Rows: "target/input" for every kept input of the targets with a check.
void TestFuzzInputs::replay_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("path");
    int rows = 0;
    for (const QString& folder : QDir(INPUTS).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!FuzzChecks::checkOf(folder)) {
            continue;
        }
        const QDir inputs(INPUTS + folder);
        for (const QString& name : inputs.entryList(QDir::Files, QDir::Name)) {
            QTest::newRow(qPrintable(folder + QLatin1Char('/') + name)) << folder << inputs.filePath(name);
            ++rows;
        }
    }
    QVERIFY(rows > 0);
}

void TestFuzzInputs::replay()
{
    QFETCH(QString, target);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QString failure = FuzzChecks::checkOf(target)(file.readAll());
    qInstallMessageHandler(previous);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// The starting corpus of each target is written, and passes its check.
void TestFuzzInputs::seedsLoad_data()
{
    QTest::addColumn<QString>("target");
    for (const char* target : {FuzzChecks::COMPONENT_JSON, FuzzChecks::COMPONENT_BINARY,
                               FuzzChecks::CATALOGUE_DATA, FuzzChecks::PANEL_DATA, FuzzChecks::SERIAL_TEXT}) {
        QTest::newRow(target) << QString::fromLatin1(target);
    }
}

void TestFuzzInputs::seedsLoad()
{
    QFETCH(QString, target);
    QTemporaryDir dir;
    QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const bool written = FuzzChecks::writeSeeds(target, dir.path(), QStringLiteral(COMPONENTS_TEST_DATA_DIR));
    QStringList failures;
    const QDir seeds(dir.path());
    for (const QString& name : seeds.entryList(QDir::Files, QDir::Name)) {
        QFile file(seeds.filePath(name));
        file.open(QIODevice::ReadOnly);
        const QString failure = FuzzChecks::checkOf(target)(file.readAll());
        if (!failure.isEmpty()) {
            failures.append(name + QStringLiteral(": ") + failure);
        }
    }
    qInstallMessageHandler(previous);
    QVERIFY(written);
    QVERIFY(!seeds.entryList(QDir::Files).isEmpty());
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestFuzzInputs)
#include "tst_fuzzinputs.moc"
