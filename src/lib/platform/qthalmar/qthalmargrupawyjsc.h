#pragma once

#include "paneldata.h"

#include <QString>

// An output group of the panel configuration.
class QtHalmarGrupaWyjsc
{
public:
    QtHalmarGrupaWyjsc(const PanelData::OutputsGroup& data, const QString& description)
        : m_data(data)
        , m_description(description)
    {
    }

    int getNumer() const { return m_data.number; }
    int getKryteriumId() const { return m_data.criterion; }
    // The panel's device code (see QtHalmarMaps::outputsGroupDevice).
    int getTypUrz() const { return m_data.deviceCode; }
    bool getDoPotw() const { return m_data.activeUntilAck; }
    const QString& getOpisUzytkownika() const { return m_description; }
    // Delay before activation, in seconds.
    int getDelayTime() const { return m_data.delaySeconds; }

private:
    PanelData::OutputsGroup m_data;
    QString m_description;
};
