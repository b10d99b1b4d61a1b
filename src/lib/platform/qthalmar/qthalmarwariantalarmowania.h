/*
 * Copies one alarm-variant record of the panel data and exposes each field through a getter. Only
 * the number, the user description and a separate zone list can change afterwards. Being a copy,
 * changes never reach the panel data.
 */
#pragma once

#include "paneldata.h"

#include <QString>
#include <QVector>

// An alarm variant of the panel configuration (or a template of one, numbered by its marker).
class QtHalmarWariantAlarmowania
{
public:
    // Holds whatever PanelData::AlarmVariant holds by default.
    QtHalmarWariantAlarmowania() = default;
    explicit QtHalmarWariantAlarmowania(const PanelData::AlarmVariant& data)
        : m_data(data)
    {
    }

    // The number last given to setNumer, otherwise the stored one; templates receive their marker
    // here.
    int getNumer() const { return m_data.number; }
    quint16 getZnacznikWariantuPodstawowego() const { return m_data.marker; }
    quint8 getTrybAlarmowania() const { return m_data.alarmMode; }
    quint8 getAlarmWstepny() const { return m_data.preAlarm; }
    quint8 gettrybAlarmowaniaPN() const { return m_data.personnelAbsentAlarmMode; }
    quint8 gettrybAlarmowaniaBEX() const { return m_data.callPointAlarmMode; }
    quint8 getWstepneKasowanie() const { return m_data.preReset; }
    qint16 getCzasKasowania() const { return m_data.preResetTime; }
    quint8 getKoincydencja() const { return m_data.coincidence; }
    quint8 getKoincydencjaGrupowa() const { return m_data.groupsCoincidence; }
    qint16 getCzasKoincydencji() const { return m_data.coincidenceTime; }
    quint8 getInteraktywnosc() const { return m_data.interactivity; }
    quint8 getPrzyspieszenieAl2Stopnia() const { return m_data.secondStageAcceleration; }
    quint8 getEditable() const { return m_data.editable; }
    quint8 getBezBlokowania() const { return m_data.noBlocking; }
    quint8 getKoincydencjaPozastrefowa() const { return m_data.outerZoneCoincidence; }
    const QString& getOpisUzytkownika() const { return m_data.description; }
    // Zone numbers of a variant whose marker carries a zone list.
    const QVector<int>& getStrefy() const { return m_zones; }

    // Changes only this copy of the record.
    void setNumer(int number) { m_data.number = number; }
    void setOpisUzytkownika(const QString& text) { m_data.description = text; }
    // Replaces the whole list; nothing checks the numbers against the configuration's zones.
    void setStrefy(const QVector<int>& zones) { m_zones = zones; }

private:
    PanelData::AlarmVariant m_data;
    // Kept outside the panel record; empty unless setStrefy was called.
    QVector<int> m_zones;
};
