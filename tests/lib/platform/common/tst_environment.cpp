/*
 * Tests the Environment singleton: the code page chosen per language, loading translators for the
 * available locales, refusing locale names shaped like paths, and reading the factory-names file.
 * The factory-names tests cross-check Environment::readFactoryNames against readPlain, which
 * decodes the same file directly with QDataStream, so a change to the file layout must keep both
 * in step. Environment::instance() is shared by every slot. Slots that call
 * setFactoryNamesFileName set it back with an empty string at the end, so later slots read the
 * built-in file again.
 */
#include "environment.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Reads a factory-names file the plain way: header, then the hash of parts.
bool readPlain(const QString& fileName, QString& header, FactoryNames& names)
{
    QFile file(fileName);
    // A missing or unreadable file returns false before any stream is built, leaving header and
    // names untouched.
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QDataStream in(&file);
    // The stream version changes how QString and QMap are encoded, so it must match the writer;
    // readFactoryNamesRefused_data writes its files with the same setting.
    in.setVersion(17);
    in >> header >> names;
    // Success needs a clean status and no leftover bytes, so a file with data after the hash also
    // counts as unreadable.
    return in.status() == QDataStream::Ok && in.atEnd();
}

} // namespace

class tst_Environment : public QObject
{
    Q_OBJECT

private slots:
    void codePage_data();
    void codePage();
    void translators_data();
    void translators();
    void missingTranslation();
    void hostileLocaleName_data();
    void hostileLocaleName();
    void factoryNamesFile();
    void factoryNamesTranslated_data();
    void factoryNamesTranslated();
    void factoryNamesOverride();
    void readFactoryNames();
    void readFactoryNamesRefused_data();
    void readFactoryNamesRefused();
};

void tst_Environment::codePage_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<int>("codePage");
    // Each row pairs a language with the code page getCodePage must return; several languages
    // share one value.
    QTest::newRow("Polish") << QLocale::Polish << 1250;
    QTest::newRow("Czech") << QLocale::Czech << 1250;
    QTest::newRow("English") << QLocale::English << 1252;
    QTest::newRow("German") << QLocale::German << 1252;
    QTest::newRow("Russian") << QLocale::Russian << 1251;
    QTest::newRow("Greek") << QLocale::Greek << 1253;
    QTest::newRow("Lithuanian") << QLocale::Lithuanian << 1257;
}

void tst_Environment::codePage()
{
    QFETCH(QLocale::Language, language);
    QFETCH(int, codePage);
    QCOMPARE(Environment::instance()->getCodePage(language), codePage);
}

void tst_Environment::translators_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("translation");
    QTest::newRow("pl_PL") << QStringLiteral("pl_PL") << QByteArray("Hardware::SystemConfig")
                           << QByteArray("2-Stage Alarming with acceleration by other zones/elements")
                           << QStringLiteral(
                                  "Alarmowanie dwustopniowe z przyspieszeniem przez inne strefy/elementy");
    // The en_US catalogue goes the other way, translating a Polish source text into English.
    QTest::newRow("en_US") << QStringLiteral("en_US") << QByteArray("QtHalmar::DeviceStates")
                           << QByteArray("Urządzenia włączone") << QStringLiteral("Devices enabled");
}

void tst_Environment::translators()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, translation);
    // The locale must be listed as available first, so a catalogue left out of
    // availableTranslations fails here before loadTranslator is tried.
    QVERIFY(Environment::instance()->availableTranslations().contains(locale));
    const QSharedPointer<QTranslator> translator = Environment::instance()->loadTranslator(locale);
    QVERIFY(translator);
    // Asking the translator directly checks the catalogue itself; the install step after it checks
    // that the same text is reached through QCoreApplication::translate.
    QCOMPARE(translator->translate(context.constData(), source.constData(), nullptr, -1), translation);

    QVERIFY(QCoreApplication::installTranslator(translator.data()));
    QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), translation);
    // The installed translator list is application-wide, so it is removed before the next row or
    // slot.
    QCoreApplication::removeTranslator(translator.data());
}

void tst_Environment::missingTranslation()
{
    // A well-formed locale with no catalogue gives an info message and a null pointer;
    // ignoreMessage also fails the test if that message never appears.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^No translation for locale")));
    QVERIFY(!Environment::instance()->loadTranslator(QStringLiteral("de_DE")));
}

void tst_Environment::hostileLocaleName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    // Rows cover an empty name, relative traversal in both slash styles, a UNC path, an absolute
    // resource path and a valid locale followed by a traversal.
    QTest::newRow("../../x") << QStringLiteral("../../x");
    QTest::newRow("..\\..\\evil;2") << QStringLiteral("..\\..\\evil;2");
    QTest::newRow("UNC") << QStringLiteral("\\\\host\\share\\x");
    QTest::newRow("absolute resource") << QStringLiteral(":/components/i18n/components_pl_PL");
    QTest::newRow("prefix path") << QStringLiteral("pl_PL/../../etc");
}

void tst_Environment::hostileLocaleName()
{
    QFETCH(QString, name);
    // A warning is expected here rather than the info message of missingTranslation, which tells a
    // refused name apart from a name that only lacks a catalogue.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Refusing translator for invalid locale name")));
    QVERIFY(!Environment::instance()->loadTranslator(name));
}

void tst_Environment::factoryNamesFile()
{
    QString header;
    FactoryNames names;
    QVERIFY(readPlain(Environment::instance()->getFactoryNamesFileName(), header, names));
    QCOMPARE(header, Environment::FACTORY_NAMES_FILE);
    // criteria, output groups and alarm variants, each with its translation context under -1
    for (const qint32 part : {265, 260, 267}) {
        QVERIFY2(names.contains(part), qPrintable(QString::number(part)));
        const QMap<qint32, QString>& map = names.value(part);
        QVERIFY(!map.value(-1).isEmpty());
        QVERIFY(map.size() > 1);
        // numbered 1, 2, ... without gaps
        QCOMPARE(map.lastKey(), map.size() - 1);
        QCOMPARE(map.firstKey(), -1);
    }
    // One known Polish name pins the first entry of this part, so a file that keeps only the right
    // shape still fails.
    QCOMPARE(names.value(265).value(1), QStringLiteral("Pożar w dowolnej strefie"));
}

// Every factory name has an English translation in its own context.
void tst_Environment::factoryNamesTranslated_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QString header;
    FactoryNames names;
    QVERIFY(readPlain(Environment::instance()->getFactoryNamesFileName(), header, names));
    for (auto part = names.cbegin(); part != names.cend(); ++part) {
        for (auto it = part.value().cbegin(); it != part.value().cend(); ++it) {
            // Only keys above zero are names; the -1 entry is skipped here and used as the context
            // of each row, and rows are named part/key, such as 265/1.
            if (it.key() > 0) {
                QTest::addRow("%d/%d", part.key(), it.key()) << part.value().value(-1) << it.value();
            }
        }
    }
}

void tst_Environment::factoryNamesTranslated()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    // A fresh en_US translator is loaded for each row.
    const QSharedPointer<QTranslator> english =
        Environment::instance()->loadTranslator(QStringLiteral("en_US"));
    QVERIFY(english);
    const QString translation =
        english->translate(context.toUtf8().constData(), source.toUtf8().constData(), nullptr, -1);
    QVERIFY2(!translation.isEmpty(), qPrintable(source));
    // A translation equal to the source text counts as missing too.
    QVERIFY(translation != source);
}

void tst_Environment::factoryNamesOverride()
{
    Environment* env = Environment::instance();
    const QString builtIn = env->getFactoryNamesFileName();
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("names.bin"));
    // The file in the temporary directory is never created, so the getter must return the set name
    // without checking that it exists.
    env->setFactoryNamesFileName(other);
    QCOMPARE(env->getFactoryNamesFileName(), other);
    env->setFactoryNamesFileName(QString());
    // An empty name falls back to the built-in name captured before the override.
    QCOMPARE(env->getFactoryNamesFileName(), builtIn);
}

void tst_Environment::readFactoryNames()
{
    FactoryNames names;
    QVERIFY(Environment::instance()->readFactoryNames(&names));
    QString header;
    FactoryNames plain;
    QVERIFY(readPlain(Environment::instance()->getFactoryNamesFileName(), header, plain));
    // readFactoryNames must give exactly what readPlain decodes from the same file, nothing added
    // or dropped.
    QVERIFY(names == plain);
}

void tst_Environment::readFactoryNamesRefused_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");

    QByteArray otherHeader;
    {
        QDataStream out(&otherHeader, QIODevice::WriteOnly);
        out.setVersion(17);
        // A well-formed stream with a foreign header and an empty hash checks that the header
        // alone is enough to refuse.
        out << QStringLiteral("something else") << FactoryNames();
    }
    QByteArray cut;
    {
        QDataStream out(&cut, QIODevice::WriteOnly);
        out.setVersion(17);
        out << Environment::FACTORY_NAMES_FILE << FactoryNames{{265, {{1, QStringLiteral("a")}}}};
    }
    // Dropping the last three bytes cuts the final string short, so the header still matches and
    // only the body is damaged.
    cut.chop(3);
    // No file is written for this row, and the open failure is logged at critical level rather
    // than as a warning.
    QTest::newRow("missing file") << QByteArray() << int(QtCriticalMsg)
                                  << QStringLiteral("^Unable to open file:");
    QTest::newRow("other header") << otherHeader << int(QtWarningMsg)
                                  << QStringLiteral("^Not a factory-names file:");
    QTest::newRow("cut short") << cut << int(QtWarningMsg) << QStringLiteral("^Damaged factory-names file:");
}

void tst_Environment::readFactoryNamesRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(int, type);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("names.bin"));
    // Empty content is the missing-file case, so nothing is created in the temporary directory.
    if (!content.isEmpty()) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    Environment* env = Environment::instance();
    env->setFactoryNamesFileName(name);
    // A non-empty map going in checks that a refused read leaves the caller's data as it was
    // instead of clearing it.
    FactoryNames names{{1, {{1, QStringLiteral("kept")}}}};
    // The message type is kept as int in the row and cast back here.
    QTest::ignoreMessage(static_cast<QtMsgType>(type), QRegularExpression(message));
    QVERIFY(!env->readFactoryNames(&names));
    // Resetting to the built-in name keeps later slots reading the real file.
    env->setFactoryNamesFileName(QString());
    QCOMPARE(names.value(1).value(1), QStringLiteral("kept"));
}

QTEST_GUILESS_MAIN(tst_Environment)
#include "tst_environment.moc"
