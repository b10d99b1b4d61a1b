/*
 * Holds process-wide installation settings behind one lazily built instance. instance() creates it
 * on the first call, and that registers the embedded resources before any ':/components' path is
 * read. getCodePage maps a language to a panel code page. loadTranslator and availableTranslations
 * work on the same resource directory and file prefix. readFactoryNames decodes whichever file
 * setFactoryNamesFileName last chose, which is the built-in resource by default.
 */
#include "environment.h"

#include "commonfunc.h"
#include "commonlogging.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>
#include <QTranslator>

// Resources of this library are compiled into a static library, so they are registered explicitly.
static void initCommonResources()
{
    Q_INIT_RESOURCE(components_common);
}

namespace {

// Default factory-names file; it is also what an empty name passed to setFactoryNamesFileName
// restores.
const QString BuiltInFactoryNames = QStringLiteral(":/components/factorynames.bin");
const QString TranslationsDir = QStringLiteral(":/components/i18n");
const QString TranslationPrefix = QStringLiteral("components_");

} // namespace

// The header readFactoryNames requires at the start of the file; its text comes from a build
// macro.
const QString Environment::FACTORY_NAMES_FILE = QStringLiteral(COMPONENTS_FACTORY_NAMES_HEADER);

Environment::Environment()
    : m_factoryNamesFileName(BuiltInFactoryNames)
{
    // Must run before any resource path in this file is opened; since the constructor runs only
    // once, the resources are registered once.
    initCommonResources();
}

Environment* Environment::instance()
{
    // Function-local static: constructed on the first call and shared by every later call.
    static Environment env;
    return &env;
}

int Environment::getCodePage(QLocale::Language language) const
{
    switch (language) {
    case QLocale::Polish:
    case QLocale::Czech:
    case QLocale::Slovak:
    case QLocale::Hungarian:
    case QLocale::Slovenian:
    case QLocale::Croatian:
    case QLocale::Romanian:
    case QLocale::Albanian:
    case QLocale::Bosnian:
        return 1250;
    case QLocale::Russian:
    case QLocale::Ukrainian:
    case QLocale::Belarusian:
    case QLocale::Bulgarian:
    case QLocale::Macedonian:
    case QLocale::Serbian:
        return 1251;
    case QLocale::Greek:
        return 1253;
    case QLocale::Turkish:
        return 1254;
    case QLocale::Hebrew:
        return 1255;
    case QLocale::Arabic:
        return 1256;
    case QLocale::Estonian:
    case QLocale::Latvian:
    case QLocale::Lithuanian:
        return 1257;
    case QLocale::Vietnamese:
        return 1258;
    case QLocale::Thai:
        return 874;
    // Every language not listed above, English included, gets the Western European code page 1252.
    default:
        return 1252;
    }
}

QSharedPointer<QTranslator> Environment::loadTranslator(const QString& localeName) const
{
    // The name is checked before it is joined into a path, so a refused name never reaches the
    // file system.
    if (!CommonFunc::isSafeLocaleName(localeName)) {
        qCWarning(lcCommon) << "Refusing translator for invalid locale name" << localeName;
        return {};
    }
    // Only the exact file: QTranslator would otherwise fall back to shorter names ("components_pl").
    const QString file =
        TranslationsDir + QLatin1Char('/') + TranslationPrefix + localeName + QStringLiteral(".qm");
    auto translator = QSharedPointer<QTranslator>::create();
    // A missing file and a failed load both give a null pointer, which callers must check.
    if (!QFileInfo::exists(file) || !translator->load(file)) {
        qCInfo(lcCommon) << "No translation for locale" << localeName;
        return {};
    }
    return translator;
}

QStringList Environment::availableTranslations() const
{
    QStringList names;
    const QStringList files =
        QDir(TranslationsDir)
            .entryList({TranslationPrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // Strips the '.qm' suffix and then the prefix: 'components_pl_PL.qm' gives
        // 'components_pl_PL' and then 'pl_PL', the same form of name that loadTranslator expects.
        names << QFileInfo(file).completeBaseName().mid(TranslationPrefix.size());
    }
    return names;
}

QString Environment::getFactoryNamesFileName() const
{
    return m_factoryNamesFileName;
}

void Environment::setFactoryNamesFileName(const QString& fileName)
{
    m_factoryNamesFileName = fileName.isEmpty() ? BuiltInFactoryNames : fileName;
}

bool Environment::readFactoryNames(FactoryNames* names) const
{
    QFile file(m_factoryNamesFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCCritical(lcCommon) << "Unable to open file:" << m_factoryNamesFileName;
        return false;
    }
    QDataStream in(&file);
    in.setVersion(17);
    QString header;
    in >> header;
    // The header is checked before the body is decoded, so a file of another kind is refused
    // without parsing its contents.
    if (in.status() != QDataStream::Ok || header != FACTORY_NAMES_FILE) {
        qCWarning(lcCommon) << "Not a factory-names file:" << m_factoryNamesFileName;
        return false;
    }
    // Decoded into a local so that a failure part-way through leaves the caller's map unchanged.
    FactoryNames read;
    in >> read;
    if (in.status() != QDataStream::Ok) {
        qCWarning(lcCommon) << "Damaged factory-names file:" << m_factoryNamesFileName;
        return false;
    }
    *names = read;
    return true;
}
