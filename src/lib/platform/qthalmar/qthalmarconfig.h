#pragma once

#include "configurationmap.h"
#include "hardwareenums.h"
#include "paneldata.h"
#include "qthalmarelementref.h"
#include "systemelementgenericpointer.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include <map>
#include <memory>
#include <vector>

class QtHalmarGrupaWyjsc;
class QtHalmarHarmonogram;
class QtHalmarKryterium;
class QtHalmarKryteriumWejscie;
class QtHalmarPrzyciskProgramowalny;
class QtHalmarScenariusz;
class QtHalmarStrefaDozorowa;
class QtHalmarWariantAlarmowania;
class QtHalmarZaplanowaneZadanie;

// The configuration of one panel: its limits (by panel family), its logical elements and texts. The
// component model reads factory content from it when a system is created and exchanges its own logical
// configuration with it through a ComponentsData::ConfigurationMap, which ties each panel object to the
// design element made from it. The configuration owns every element object it hands out; they live
// until they are replaced, until the next createNewSystem() or until the configuration is destroyed.
class QtHalmarConfig : public QObject
{
    Q_OBJECT

public:
    using Timer = PanelData::Timer;
    using Map = ComponentsData::ConfigurationMap;
    using ElementPointer = ComponentsData::SystemElementGenericPointer;
    static constexpr int SERIAL_NUMBER_SIZE = 6;

    // A configuration of the networked panel range (family 1); setFamily() chooses another.
    explicit QtHalmarConfig(int family = 1, QObject* parent = nullptr);
    ~QtHalmarConfig() override;

    int family() const { return m_family; }
    void setFamily(int family) { m_family = family; }

    // Empties the configuration and fills it with the factory content of a new panel: alarm variants,
    // criteria with their inputs, output groups, schedules, timers, an empty vignette and no zones.
    void createNewSystem();

    // A limit of the panel family (see Hardware::SystemConst). Without panel data the result is 0.
    int getConst(Hardware::SystemConst c) const;
    // The highest module number of a module (or power-supply) symbol in one system.
    int getModuleMaxConst(int symbol) const;

    // Logical elements, ascending by number.
    QList<QtHalmarWariantAlarmowania*> getWariantyAlarmowania() const;
    QList<QtHalmarKryterium*> getKryteria() const;
    QList<QtHalmarKryteriumWejscie*> getKryteriaWejscie(const QtHalmarKryterium* kryterium) const;
    QtHalmarKryterium* getKryteriumPtr(int id) const;
    QList<QtHalmarGrupaWyjsc*> getGrupyWyjsc() const;
    QtHalmarGrupaWyjsc* getGrypaWyjscPtr(int number) const;
    QList<QtHalmarStrefaDozorowa*> getStrefyDozorowe() const;
    QtHalmarStrefaDozorowa* getStrefaDozorowaPtr(int id) const;
    QList<ComponentsData::ConfigurationMap::DetectionZoneInfo> getDetectionZoneList() const;
    QList<QtHalmarScenariusz*> getScenariusze() const;
    QList<QtHalmarPrzyciskProgramowalny*> getPrzyciskiProgramowalne() const;
    QList<QtHalmarHarmonogram*> getHarmonogramy() const;
    QList<QtHalmarZaplanowaneZadanie*> getZaplanowaneZadania() const;

    // Adders of the panel's logical elements. Each replaces an element with the same number, and, when a
    // map and a design element are given, registers the pair (panel object, design element) in the map.
    QtHalmarStrefaDozorowa* addStrefaDozorowa(int id, int variant, int personnelAbsentVariant,
                                              const QString& text);
    QtHalmarScenariusz* addScenariusz(int id, Hardware::EventType action, Map* map, void* scenario);
    QtHalmarPrzyciskProgramowalny* addPrzyciskProgramowalny(int id, Hardware::EventType action, Map* map,
                                                            void* button);
    QtHalmarHarmonogram* addHarmonogram(int id, Map* map, void* schedule, int type);
    QtHalmarZaplanowaneZadanie* addZaplanowaneZadanie(int id, Hardware::EventType action, Map* map,
                                                      void* task);
    // Registers a panel object of this configuration and the design element made from it.
    static void appendToLoadConfigurationMap(Map* map, const void* panelObject, const ElementPointer& design);

    // The design element a panel reference stands for: panel objects (zones, groups, criteria, variants,
    // scenarios, buttons, schedules, tasks) through the map's pairs, everything else through the map's
    // numbered elements. A null pointer when there is none.
    ElementPointer resolveElement(const QtHalmarElementRef& ref, const Map& map) const;
    // The panel reference of a design element; part 0 when the map does not know it.
    QtHalmarElementRef elementRef(const ElementPointer& design, const Map& map) const;
    QList<ElementPointer> resolveElements(const QtHalmarElementRefs& refs, const Map& map) const;
    QtHalmarElementRefs elementRefs(const QList<ElementPointer>& elements, const Map& map) const;
    // The element kind (catalogue part) watched by an inputs range; 0 for a range without elements.
    static int partOfRange(Hardware::InputsRange range);

    // The timers of the panel; without includeVoid the timers the panel marks void are left out.
    QVector<Timer> getSystemTimers(bool includeVoid) const;
    void setSystemTimer(const Timer& timer);

    // The installer's vignette: company, contact person, telephone 1, telephone 2, notes.
    void getVignette(QString& company, QString& contactPerson, QString& tel1, QString& tel2,
                     QString& notes) const;
    void setVignette(const QString& company, const QString& contactPerson, const QString& tel1,
                     const QString& tel2, const QString& notes);

    // Texts of the panel for inputs and outputs: "C<node> <module>/<number> WE<port>" for a port on a
    // module, "C<node> L<line> E<element> [P<submodule>] WE<port>" for a port on a line element (line and
    // element are left out when 0 or less, the submodule when 0 or less).
    QString getInputPortPhrase(int node, int moduleSymbol, int moduleNumber, int line, int elementSymbol,
                               int elementNumber, int submoduleNumber, int portSymbol, int portNumber) const;
    QString getOutputPortPhrase(int node, int moduleSymbol, int moduleNumber, int line, int elementSymbol,
                                int elementNumber, int submoduleNumber, int portSymbol, int portNumber) const;
    // The input phrase, preceded by the device-status text when deviceStatus is set.
    QString getDeviceStatusAndInputPortPhrase(bool deviceStatus, int node, int moduleSymbol, int moduleNumber,
                                              int line, int elementSymbol, int elementNumber,
                                              int submoduleNumber, int portSymbol, int portNumber) const;
    // The short name of a port by its kind: "WE3", "WY2", "LD1".
    QString getShortPortPhrase(int ownerSymbol, int portSymbol, int logicalNumber) const;
    // "Strefa 5", followed by ": " and the description when there is one.
    QString getDetectionZonePhrase(int zone, const QString& description = QString()) const;

    // Six bytes <-> twelve lower-case hexadecimal digits, byte 0 first.
    static QString serialNumberToString(const unsigned char* bytes);
    // Reads twelve hexadecimal digits into out (six bytes). Any other text gives false and six zero bytes.
    static bool stringToSerialNumber(const QString& text, unsigned char* out);

private:
    void clear();
    void indexPanelObject(const void* object, int part, int number);
    void unindexPanelObject(const void* object);
    QString portPhrase(bool input, int node, int moduleSymbol, int moduleNumber, int line, int elementNumber,
                       int submoduleNumber, int portSymbol, int portNumber) const;
    const void* panelObject(int part, int number) const;

    int m_family;
    std::map<int, std::unique_ptr<QtHalmarWariantAlarmowania>> m_variants;
    std::map<int, std::unique_ptr<QtHalmarKryterium>> m_criteria;
    std::map<int, std::unique_ptr<QtHalmarGrupaWyjsc>> m_groups;
    std::map<int, std::unique_ptr<QtHalmarStrefaDozorowa>> m_zones;
    std::map<int, std::unique_ptr<QtHalmarScenariusz>> m_scenarios;
    std::map<int, std::unique_ptr<QtHalmarPrzyciskProgramowalny>> m_buttons;
    std::map<int, std::unique_ptr<QtHalmarHarmonogram>> m_schedules;
    std::map<int, std::unique_ptr<QtHalmarZaplanowaneZadanie>> m_tasks;
    // every panel object of this configuration -> its reference (kind and number)
    QHash<const void*, QtHalmarElementRef> m_panelObjects;
    QMap<int, Timer> m_timers;
    QString m_vignette[5];
};
