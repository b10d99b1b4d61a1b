#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

#include <memory>

// The facts of the panel range, read once from the panel data files (constants.json, maps.json,
// phrases.json, factory.json) and validated as a whole: a file with any fault is refused, and with it
// the whole data set, so the model never works on half-read limits. The built-in files are embedded;
// a host may point at another directory.
class PanelData
{
public:
    struct Family
    {
        int family = 0;
        QString name;
        int otherConstants = 0;
        QHash<int, int> constants;
        int otherModuleMax = 0;
        QHash<int, int> moduleMax; // module or power-supply symbol -> highest module number
    };

    struct AlarmVariant
    {
        int number = 0; // 0 for a template
        quint16 marker = 0;
        quint8 alarmMode = 0;
        quint8 preAlarm = 0;
        quint8 personnelAbsentAlarmMode = 0;
        quint8 callPointAlarmMode = 0;
        quint8 preReset = 0;
        qint16 preResetTime = 0;
        quint8 coincidence = 0;
        quint8 groupsCoincidence = 0;
        qint16 coincidenceTime = 0;
        quint8 interactivity = 0;
        quint8 secondStageAcceleration = 0;
        quint8 editable = 0;
        quint8 noBlocking = 0;
        quint8 outerZoneCoincidence = 0;
        QString description; // templates only; factory variants take theirs from the factory names
    };

    struct CriterionInput
    {
        int number = 0;
        int event = 0;
        int range = 0;
        int logic = 0;
        int coincidence = 0;
        unsigned kOutOfN = 0;
        quint8 mask = 0;
        bool notAcknowledged = false;
        quint16 freezeSeconds = 0;
        int criterionId = 0; // the watched criterion, for inputs of the criterion-state event
    };

    struct Criterion
    {
        int id = 0;
        int logic = 0;
        int coincidence = 0;
        unsigned kOutOfN = 0;
        QVector<CriterionInput> inputs;
    };

    struct OutputsGroup
    {
        int number = 0;
        int criterion = 0;
        int deviceCode = 0;
        bool activeUntilAck = false;
        int delaySeconds = 0;
    };

    struct Timer
    {
        int timer = 0;
        quint16 time = 0;
        int status = 0;
    };

    struct Schedule
    {
        int id = 0;
        QString description;
        bool active = false;
        bool editable = true;
        int type = 0;
        QVector<int> days;
        QVector<QPair<QTime, QTime>> periods;
    };

    // One run of ports in the panel's numbering: count ports of one symbol, numbered 1 .. count.
    struct PortRun
    {
        int port = 0;
        int count = 0;
    };

    struct JsonName
    {
        QString object;
        QString name;
    };

    // The data set in use, loaded on first use; null when it could not be loaded (the faults are logged).
    static const PanelData* instance();
    // Points at another data directory (empty: the built-in data) and drops the loaded data set, so the
    // next instance() reads the new one.
    static void setDataDirectory(const QString& directory);
    static QString dataDirectory();

    // Reads and validates a data set from directory. Returns null and fills faults ("file: entry: fault")
    // when anything is wrong.
    static std::unique_ptr<PanelData> load(const QString& directory, QStringList* faults);

    const Family* family(int family) const;
    QList<int> families() const { return m_families.keys(); }

    const QMap<int, JsonName>& jsonNames() const { return m_jsonNames; }
    const QHash<int, int>& outputsGroupDevices() const { return m_outputsGroupDevices; }
    const QMap<int, QString>& phrases() const { return m_phrases; }
    // Line-element symbol -> the panel's one-byte device type, and back.
    const QHash<int, quint8>& lineElementTypes() const { return m_lineTypes; }
    const QHash<quint8, int>& lineElementSymbols() const { return m_lineSymbols; }
    // Device (or submodule) symbol -> its ports in the order of the panel's port numbers.
    const QHash<int, QVector<PortRun>>& elementPorts() const { return m_elementPorts; }
    const QHash<int, QVector<PortRun>>& modulePorts() const { return m_modulePorts; }
    QString pattern(const QString& name) const { return m_patterns.value(name); }

    const QVector<AlarmVariant>& alarmVariants() const { return m_variants; }
    const QVector<AlarmVariant>& templates() const { return m_templates; }
    const QVector<Criterion>& criteria() const { return m_criteria; }
    const QVector<OutputsGroup>& outputsGroups() const { return m_groups; }
    const QVector<Timer>& timers() const { return m_timers; }
    const QVector<Schedule>& schedules() const { return m_schedules; }

    static const QStringList PATTERN_NAMES;

private:
    PanelData() = default;

    void readConstants(const QString& file, QStringList* faults);
    void readMaps(const QString& file, QStringList* faults);
    void readPhrases(const QString& file, QStringList* faults);
    void readFactory(const QString& file, QStringList* faults);
    void checkConsistency(QStringList* faults) const;

    QMap<int, Family> m_families;
    QMap<int, JsonName> m_jsonNames;
    QHash<int, int> m_outputsGroupDevices;
    QMap<int, QString> m_phrases;
    QHash<int, quint8> m_lineTypes;
    QHash<quint8, int> m_lineSymbols;
    QHash<int, QVector<PortRun>> m_elementPorts;
    QHash<int, QVector<PortRun>> m_modulePorts;
    QHash<QString, QString> m_patterns;
    QVector<AlarmVariant> m_variants;
    QVector<AlarmVariant> m_templates;
    QVector<Criterion> m_criteria;
    QVector<OutputsGroup> m_groups;
    QVector<Timer> m_timers;
    QVector<Schedule> m_schedules;
};
