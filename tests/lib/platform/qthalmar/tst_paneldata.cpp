/*
 * These tests cover PanelData, which loads panel data from a directory holding constants.json,
 * maps.json, phrases.json and factory.json, and either gives a data object or null with a list of
 * fault texts. DataCopy copies the *.json files of COMPONENTS_PANEL_DATA_DIR into a temporary
 * directory and applies one Edit to the named file. Each faults row therefore breaks exactly one
 * rule in otherwise loadable data and checks the start of the first fault. instance() loads from
 * the directory set by setDataDirectory. A failed load there gives null and logs critical
 * messages, and the test resets the directory to empty so that instance() gives data again.
 */
#include "paneldata.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

using Edit = std::function<void(QJsonObject&)>;

QJsonObject readJson(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A copy of the real data set in a temporary directory, with one file edited.
struct DataCopy
{
    QTemporaryDir dir;

    // The edit runs only on the file whose name matches. An empty name, as in missingFile, copies
    // every file unchanged and never calls the empty Edit.
    DataCopy(const QString& file, const Edit& edit)
    {
        const QDir source(QStringLiteral(COMPONENTS_PANEL_DATA_DIR));
        for (const QString& name : source.entryList({QStringLiteral("*.json")}, QDir::Files)) {
            QJsonObject obj = readJson(source.filePath(name));
            if (name == file) {
                edit(obj);
            }
            // Each file is written back under its own name from the parsed object, so the copy may
            // differ from the source in layout and key order but not in content.
            QFile out(dir.filePath(name));
            out.open(QIODevice::WriteOnly);
            out.write(QJsonDocument(obj).toJson());
        }
    }
};

// Applies f to element i of array key of obj.
Edit editElement(const QString& key, int i, const std::function<void(QJsonObject&)>& f)
{
    // The lambda captures by value, so it outlives the arguments. QJsonObject::value returns a
    // copy, so the array and the element are changed as copies and inserted back into obj.
    return [=](QJsonObject& obj) {
        QJsonArray array = obj.value(key).toArray();
        QJsonObject element = array.at(i).toObject();
        f(element);
        array[i] = element;
        obj.insert(key, array);
    };
}

} // namespace

// Declaring Edit as a metatype lets the std::function serve as a column type.
Q_DECLARE_METATYPE(Edit)

class tst_PanelData : public QObject
{
    Q_OBJECT

private slots:
    void builtInDataLoads();
    void faults_data();
    void faults();
    void missingFile();
    void brokenDirectoryGivesNoInstance();
};

void tst_PanelData::builtInDataLoads()
{
    QStringList faults;
    // The data loads from the Qt resource path, and on failure the faults are joined into the
    // message.
    const auto data = PanelData::load(QStringLiteral(":/components/panel"), &faults);
    QVERIFY2(data, qPrintable(faults.join(QLatin1Char('\n'))));
    // The source directory must load too, because every DataCopy starts from it and each faults
    // row must fail only because of its own edit.
    QCOMPARE(PanelData::load(QStringLiteral(COMPONENTS_PANEL_DATA_DIR), &faults) != nullptr, true);
    QVERIFY(PanelData::instance());
    // The loaded data set holds families 1, 3 and 4.
    QCOMPARE(data->families(), (QList<int>{1, 3, 4}));
}

// One row per kind of fault: the edit, the file it applies to and the start of the fault text.
void tst_PanelData::faults_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("fault");

    const QString constants = QStringLiteral("constants.json");
    const QString maps = QStringLiteral("maps.json");
    const QString phrases = QStringLiteral("phrases.json");
    const QString factory = QStringLiteral("factory.json");

    QTest::newRow("unknown member") << constants
                                    << Edit([](QJsonObject& o) { o.insert(QStringLiteral("limits"), 1); })
                                    << QStringLiteral("constants.json: unknown member \"limits\"");
    QTest::newRow("wrong type")
        << constants
        << editElement(
               QStringLiteral("families"), 0,
               [](QJsonObject& f) { f.insert(QStringLiteral("otherConstants"), QStringLiteral("0")); })
        << QStringLiteral("constants.json.families[0]: member \"otherConstants\" must be a whole number");
    // Setting families[1] to family 1 repeats the value already in use, and the fault is reported
    // at the later index.
    QTest::newRow("duplicate family")
        << constants
        << editElement(QStringLiteral("families"), 1,
                       [](QJsonObject& f) { f.insert(QStringLiteral("family"), 1); })
        << QStringLiteral("constants.json.families[1]: family 1 appears twice");
    QTest::newRow("duplicate JSON key")
        << maps
        << editElement(QStringLiteral("jsonNames"), 1,
                       [](QJsonObject& n) { n.insert(QStringLiteral("key"), 0); })
        << QStringLiteral("maps.json.jsonNames[1]: JSON key 0 appears twice");
    QTest::newRow("name twice in one object kind")
        << maps
        << editElement(
               QStringLiteral("jsonNames"), 1,
               [](QJsonObject& n) { n.insert(QStringLiteral("name"), QStringLiteral("baseVariantId")); })
        << QStringLiteral(
               "maps.json.jsonNames[1]: name \"baseVariantId\" is used twice in alarmVariant objects");
    QTest::newRow("unknown object kind")
        << maps
        << editElement(QStringLiteral("jsonNames"), 0,
                       [](QJsonObject& n) { n.insert(QStringLiteral("object"), QStringLiteral("zone")); })
        << QStringLiteral("maps.json.jsonNames[0]: unknown object kind \"zone\"");
    QTest::newRow("type byte not a serial-number start")
        << maps
        << editElement(QStringLiteral("lineElementTypes"), 0,
                       [](QJsonObject& t) { t.insert(QStringLiteral("typeByte"), QStringLiteral("EF")); })
        << QStringLiteral(
               "maps.json.lineElementTypes[0]: type byte \"EF\" must be two digits [0-9D][0-9A-E], not 00");
    // Element 1 gets element 0's type byte. The expected text stops at "type byte " because the
    // byte itself comes from the data set.
    QTest::newRow("type byte given twice") << maps << Edit([](QJsonObject& o) {
        QJsonArray types = o.value(QStringLiteral("lineElementTypes")).toArray();
        QJsonObject second = types.at(1).toObject();
        second.insert(QStringLiteral("typeByte"), types.at(0).toObject().value(QStringLiteral("typeByte")));
        types[1] = second;
        o.insert(QStringLiteral("lineElementTypes"), types);
    }) << QStringLiteral("maps.json.lineElementTypes[1]: type byte ");
    QTest::newRow("pattern missing") << phrases << Edit([](QJsonObject& o) {
        QJsonObject p = o.value(QStringLiteral("patterns")).toObject();
        p.remove(QStringLiteral("zone"));
        o.insert(QStringLiteral("patterns"), p);
    }) << QStringLiteral("phrases.json.patterns: missing member \"zone\"");
    // A timer number of 5 falls outside the allowed range of 0 to 4.
    QTest::newRow("timer out of range")
        << factory
        << editElement(QStringLiteral("timers"), 0,
                       [](QJsonObject& t) { t.insert(QStringLiteral("timer"), 5); })
        << QStringLiteral("factory.json.timers[0]: member \"timer\" = 5 is outside 0..4");
    QTest::newRow("group names an unknown criterion")
        << factory
        << editElement(QStringLiteral("outputsGroups"), 0,
                       [](QJsonObject& g) { g.insert(QStringLiteral("criterion"), 9); })
        << QStringLiteral("panel data: output group 1 names criterion 9, which is no factory criterion");
    // Removing the last output group makes the factory count differ from the family 1 constant.
    QTest::newRow("factory count differs from the constant")
        << factory << Edit([](QJsonObject& o) {
               QJsonArray a = o.value(QStringLiteral("outputsGroups")).toArray();
               a.removeLast();
               o.insert(QStringLiteral("outputsGroups"), a);
           })
        << QStringLiteral(
               "panel data: family 1: the number of factory output groups differs from the factory content");
    // templates[3] is the one that carries marker 100 in the data set, so giving it 120 leaves no
    // template with that marker.
    QTest::newRow("no template for the zone-list marker")
        << factory
        << editElement(QStringLiteral("templates"), 3,
                       [](QJsonObject& t) { t.insert(QStringLiteral("marker"), 120); })
        << QStringLiteral("panel data: family 1: no template carries the first zone-list marker 100");
    QTest::newRow("period ends before it starts")
        << factory
        << editElement(QStringLiteral("schedules"), 0,
                       [](QJsonObject& s) {
                           s.insert(
                               QStringLiteral("periods"),
                               QJsonArray{QJsonObject{{QStringLiteral("start"), QStringLiteral("17:00")},
                                                      {QStringLiteral("end"), QStringLiteral("07:00")}}});
                       })
        << QStringLiteral("factory.json.schedules[0].periods[0]: a period must end after it starts");
}

void tst_PanelData::faults()
{
    QFETCH(QString, file);
    QFETCH(Edit, edit);
    QFETCH(QString, fault);
    DataCopy copy(file, edit);
    QStringList faults;
    // load returns null when any fault is found.
    QVERIFY(!PanelData::load(copy.dir.path(), &faults));
    QVERIFY2(!faults.isEmpty(), "no fault reported");
    // A fault text may begin with the directory path, which changes with each temporary directory,
    // so it is cut off before the comparison.
    const QString prefix = copy.dir.path() + QLatin1Char('/');
    QString first = faults.first();
    if (first.startsWith(prefix)) {
        first = first.mid(prefix.size());
    }
    // Comparing only the start lets each row leave out the end of the text; all faults are shown
    // if the check fails.
    QVERIFY2(first.startsWith(fault), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_PanelData::missingFile()
{
    DataCopy copy{QString(), Edit()};
    // The QVERIFY also proves that phrases.json existed in the copy.
    QVERIFY(QFile::remove(copy.dir.filePath(QStringLiteral("phrases.json"))));
    QStringList faults;
    QVERIFY(!PanelData::load(copy.dir.path(), &faults));
    // The fault for a missing file begins with that file's full path.
    QVERIFY(faults.first().startsWith(copy.dir.filePath(QStringLiteral("phrases.json"))));
}

void tst_PanelData::brokenDirectoryGivesNoInstance()
{
    QTemporaryDir empty;
    PanelData::setDataDirectory(empty.path());
    // Each ignoreMessage must be matched by a message, so the load must log one summary and one
    // fault naming each of the four files.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Panel data in .* refused:")));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("constants.json")));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("maps.json")));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("phrases.json")));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("factory.json")));
    QVERIFY(!PanelData::instance());
    // Setting the directory back to empty restores the default data, so instance() gives data
    // again and later users are not left with the empty directory.
    PanelData::setDataDirectory(QString());
    QVERIFY(PanelData::instance());
}

QTEST_GUILESS_MAIN(tst_PanelData)
#include "tst_paneldata.moc"
