// The committed project documents under tests/data/projects: each loads, gives the reference dumps kept
// beside it, and is written back byte for byte (a document of an older record version is written back as
// the committed file named <name>.resaved.<extension>, the form the current writer gives it).
//
// COMPONENTS_UPDATE_REFERENCES=1 writes the references from what the code gives instead of comparing;
// review their diff before committing them.

#include "commands.h"
#include "terminalprogress.h"

#include <components/events/systeminterface.h>
#include <projectdocument.h>
#include <workdispatcher.h>

#include <components/system/firealarmsystem.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

using Project::ProjectDocument;

namespace {

const QString PROJECTS_DIR = QStringLiteral(COMPONENTS_TEST_DATA_DIR "/projects");

bool updating()
{
    return qEnvironmentVariableIntValue("COMPONENTS_UPDATE_REFERENCES") == 1;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Compares actual with the committed reference at path (or writes it when updating).
void compareWithReference(const QByteArray& actual, const QString& path)
{
    if (updating()) {
        writeAll(path, actual);
        return;
    }
    QVERIFY2(QFileInfo::exists(path), qPrintable(QStringLiteral("missing reference ") + path));
    const QByteArray expected = readAll(path);
    if (actual != expected) {
        QFAIL(qPrintable(
            QStringLiteral("%1 differs:\n--- expected\n%2\n--- actual\n%3")
                .arg(path, QString::fromUtf8(expected.left(4000)), QString::fromUtf8(actual.left(4000)))));
    }
}

// The committed documents: every .json and .bin file that is not itself a re-saved reference.
QStringList documents()
{
    QStringList names;
    const QStringList files =
        QDir(PROJECTS_DIR)
            .entryList({QStringLiteral("*.json"), QStringLiteral("*.bin")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        if (!name.contains(QLatin1String(".resaved."))) {
            names.append(name);
        }
    }
    return names;
}

// Where the document is expected to come back when written again.
QString resavedPath(const QString& name)
{
    const QFileInfo info(name);
    const QString resaved = PROJECTS_DIR + QLatin1Char('/') + info.completeBaseName() +
                            QStringLiteral(".resaved.") + info.suffix();
    return QFileInfo::exists(resaved) ? resaved : PROJECTS_DIR + QLatin1Char('/') + name;
}

} // namespace

class tst_ProjectFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dumps_data();
    void dumps();
    void resave_data();
    void resave();

private:
    static void documentRows();
    Project::WorkDispatcher m_dispatcher;
};

void tst_ProjectFiles::initTestCase()
{
    Hardware::SystemInterface::instance()->setWorkDispatcher(&m_dispatcher);
    QVERIFY2(documents().size() >= 2, "the committed project documents are missing");
}

void tst_ProjectFiles::cleanupTestCase()
{
    Hardware::SystemInterface::instance()->setWorkDispatcher(nullptr);
}

void tst_ProjectFiles::documentRows()
{
    QTest::addColumn<QString>("name");
    for (const QString& name : documents()) {
        QTest::newRow(qPrintable(name)) << name;
    }
}

void tst_ProjectFiles::dumps_data()
{
    documentRows();
}

// The outputs a designer reads: the tree, the panel fingerprint, the detection lines and the cabinet layout.
void tst_ProjectFiles::dumps()
{
    QFETCH(QString, name);
    const QString path = PROJECTS_DIR + QLatin1Char('/') + name;
    using Dump = int (Commands::*)(const QString&);
    const QVector<QPair<QString, Dump>> commands{{QStringLiteral("tree"), &Commands::tree},
                                                 {QStringLiteral("fingerprint"), &Commands::fingerprint},
                                                 {QStringLiteral("lines"), &Commands::lines},
                                                 {QStringLiteral("layout"), &Commands::layout}};
    for (const auto& command : commands) {
        QString text;
        QString messages;
        QTextStream out(&text);
        QTextStream err(&messages);
        TerminalProgress progress;
        Commands host(out, err, progress);
        const int code = (host.*command.second)(path);
        out.flush();
        err.flush();
        QVERIFY2(code == Commands::ExitOk, qPrintable(command.first + QStringLiteral(": ") + messages));
        compareWithReference(text.toUtf8(), path + QLatin1Char('.') + command.first + QStringLiteral(".txt"));
    }
}

void tst_ProjectFiles::resave_data()
{
    documentRows();
}

// Loading and saving again in the document's own format gives the committed bytes.
void tst_ProjectFiles::resave()
{
    QFETCH(QString, name);
    const QString path = PROJECTS_DIR + QLatin1Char('/') + name;
    ProjectDocument::Format format = ProjectDocument::Json;
    QVERIFY(ProjectDocument::detectFormat(path, &format).isSuccess());

    const ProjectDocument document;
    QSharedPointer<Hardware::AbstractComponent> root;
    const Hardware::ExecutionStatus loaded = document.load(path, &root);
    QVERIFY2(loaded.isSuccess(), qPrintable(loaded.getNote()));
    auto* system = dynamic_cast<Hardware::FireAlarmSystem*>(root.data());
    QVERIFY(system);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saved = dir.filePath(name);
    const Hardware::ExecutionStatus written = document.save(*system, saved, format);
    QVERIFY2(written.isSuccess(), qPrintable(written.getNote()));
    const QByteArray bytes = readAll(saved);
    if (updating() && bytes != readAll(path)) {
        // An older document: its upgraded form is the reference, the document itself stays as it is.
        const QFileInfo info(name);
        writeAll(PROJECTS_DIR + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".resaved.") +
                     info.suffix(),
                 bytes);
        return;
    }
    compareWithReference(bytes, resavedPath(name));
}

QTEST_MAIN(tst_ProjectFiles)
#include "tst_projectfiles.moc"
