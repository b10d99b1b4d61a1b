#pragma once

#include <QByteArray>
#include <QString>

class QTextCodec;

// Converts texts sent to and read from the panel through the Windows code page of the project
// language (1250 for Central European languages such as Polish, 1252 for Western European ones, ...).
// Characters the code page cannot represent become "?".
class TextConverter
{
public:
    static constexpr int DEFAULT_CODE_PAGE = 1252;

    TextConverter();

    int codePage() const { return m_codePage; }
    // Selects a Windows code page by number (for example 1250). An unknown number is refused: the
    // current code page stays, a warning is logged and the result is false.
    bool setCodePage(int codePage);
    static bool isCodePageSupported(int codePage);

    QByteArray toPanel(const QString& text) const;
    QString fromPanel(const QByteArray& bytes) const;

private:
    int m_codePage = DEFAULT_CODE_PAGE;
    QTextCodec* m_codec = nullptr; // owned by Qt's codec registry
};
