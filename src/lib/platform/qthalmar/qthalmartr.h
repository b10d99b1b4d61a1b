#pragma once

#include <QString>

class PanelData;

// The panel's numbered phrases (texts in the panel's own language). A singleton over the panel data;
// instance() is null when the panel data could not be loaded.
class QtHalmarTr
{
public:
    static QtHalmarTr* instance();

    // Phrase number k; empty (and a warning) when the panel has no such phrase.
    QString phrase(int k) const;
    bool hasPhrase(int k) const;

private:
    explicit QtHalmarTr(const PanelData* data)
        : m_data(data)
    {
    }

    const PanelData* m_data;
};
