#pragma once

#include "hardwareenums.h"
#include "paneldata.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

#include <map>
#include <memory>
#include <vector>

class QtHalmarGrupaWyjsc;
class QtHalmarKryterium;
class QtHalmarKryteriumWejscie;
class QtHalmarStrefaDozorowa;
class QtHalmarWariantAlarmowania;

// The configuration of one panel: its limits (by panel family), its logical elements and texts. The
// component model reads factory content from it when a system is created and exchanges its own logical
// configuration with it. It owns every element object it hands out; they live until the next
// createNewSystem() or until the configuration is destroyed.
class QtHalmarConfig : public QObject
{
    Q_OBJECT

public:
    using Timer = PanelData::Timer;
    static constexpr int SERIAL_NUMBER_SIZE = 6;

    // A configuration of the networked panel range (family 1); setFamily() chooses another.
    explicit QtHalmarConfig(int family = 1, QObject* parent = nullptr);
    ~QtHalmarConfig() override;

    int family() const { return m_family; }
    void setFamily(int family) { m_family = family; }

    // Empties the configuration and fills it with the factory content of a new panel: alarm variants,
    // criteria with their inputs, output groups, timers, an empty vignette and no zones.
    void createNewSystem();

    // A limit of the panel family (see Hardware::SystemConst). Without panel data the result is 0.
    int getConst(Hardware::SystemConst c) const;
    // The highest module number of a module (or power-supply) symbol in one system.
    int getModuleMaxConst(int symbol) const;

    QList<QtHalmarWariantAlarmowania*> getWariantyAlarmowania() const;
    QList<QtHalmarKryterium*> getKryteria() const;
    QList<QtHalmarKryteriumWejscie*> getKryteriaWejscie(const QtHalmarKryterium* kryterium) const;
    QList<QtHalmarGrupaWyjsc*> getGrupyWyjsc() const;
    QtHalmarGrupaWyjsc* getGrypaWyjscPtr(int number) const;
    QList<QtHalmarStrefaDozorowa*> getStrefyDozorowe() const;
    QtHalmarStrefaDozorowa* getStrefaDozorowaPtr(int id) const;
    // Adds (or replaces) a detection zone of the panel configuration.
    QtHalmarStrefaDozorowa* addStrefaDozorowa(int id, int variant, int personnelAbsentVariant,
                                              const QString& text);

    // The timers of the panel; without includeVoid the timers the panel marks void are left out.
    QVector<Timer> getSystemTimers(bool includeVoid) const;
    void setSystemTimer(const Timer& timer);

    // The installer's vignette: company, contact person, telephone 1, telephone 2, notes.
    void getVignette(QString& company, QString& contactPerson, QString& tel1, QString& tel2,
                     QString& notes) const;
    void setVignette(const QString& company, const QString& contactPerson, const QString& tel1,
                     const QString& tel2, const QString& notes);

    // Six bytes <-> twelve lower-case hexadecimal digits, byte 0 first.
    static QString serialNumberToString(const unsigned char* bytes);
    // Reads twelve hexadecimal digits into out (six bytes). Any other text gives false and six zero bytes.
    static bool stringToSerialNumber(const QString& text, unsigned char* out);

private:
    void clear();

    int m_family;
    std::vector<std::unique_ptr<QtHalmarWariantAlarmowania>> m_variants;
    std::vector<std::unique_ptr<QtHalmarKryterium>> m_criteria;
    std::map<int, std::unique_ptr<QtHalmarGrupaWyjsc>> m_groups;
    std::map<int, std::unique_ptr<QtHalmarStrefaDozorowa>> m_zones;
    QMap<int, Timer> m_timers;
    QString m_vignette[5];
};
