#pragma once

#include <QLocale>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class QTranslator;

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

private:
    Environment();

    QString m_factoryNamesFileName;
};
