#pragma once

#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class QTranslator;

// Factory names of logical elements: catalogue part -> number -> name (the translation context under -1).
using FactoryNames = QHash<qint32, QMap<qint32, QString>>;

// Process-wide facts of the installation: where the factory-names file is, which translations exist, and
// which code page a language uses on the panel. The built-in files are embedded as Qt resources; a host
// may point at other files.
class Environment
{
public:
    // Header text with which the factory-names file starts.
    static const QString FACTORY_NAMES_FILE;

    static Environment* instance();

    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // Windows code page of the panel texts of a language (1250 for Polish).
    int getCodePage(QLocale::Language language) const;

    // A translator for the locale name ("pl_PL", "en_US"), or null when there is no translation for it.
    // Names that are not plain locale names ("../x", "/tmp/x", ...) are refused with a warning and never
    // reach the file system.
    QSharedPointer<QTranslator> loadTranslator(const QString& localeName) const;
    // The locale names loadTranslator serves.
    QStringList availableTranslations() const;

    // The factory-names file read by the system configuration when the project language is set.
    QString getFactoryNamesFileName() const;
    // Points at another factory-names file; an empty name restores the built-in one.
    void setFactoryNamesFileName(const QString& fileName);
    // Reads the factory-names file. A file that cannot be opened logs "Unable to open file:" with its
    // name; a file with another header or a damaged body is refused with a warning. Both give false and
    // leave *names untouched.
    bool readFactoryNames(FactoryNames* names) const;

private:
    Environment();

    QString m_factoryNamesFileName;
};
