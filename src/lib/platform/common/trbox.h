#pragma once

#include <QHash>
#include <QString>

// Translation contexts of the panel's own (Polish) phrases. Each group of panel phrases is translated in
// a numbered context; the English translation of a phrase lives in the translation file under the context
// that s_QtHalmarTr names for its number.
class TrBox
{
public:
    TrBox() = delete;

    // Number -> translation context name.
    static const QHash<int, const char*> s_QtHalmarTr;

    // The context registered under key, or nullptr.
    static const char* context(int key);
    // sourceText (UTF-8) translated in the context of key; the plain source text when the key has no
    // context or no translator knows the text.
    static QString translate(int key, const char* sourceText, int n = -1);
};
