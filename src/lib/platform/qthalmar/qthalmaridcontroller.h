#pragma once

#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

// Hands out the panel's own identifiers: one per module (keyed by the module's symbol and number) and
// one per exported port or element. An identifier is unique within one panel configuration and stays
// with its owner across saves and loads; renumbering a module keeps its identifier.
class QtHalmarIdController
{
public:
    static const char* const JSON_IDS;     // "ids"
    static const char* const JSON_MODULES; // "modules"
    static const char* const JSON_NEXT_ID; // "nextId"
    static const char* const JSON_OLD_IDS; // "usedIds": the layout of older projects

    QtHalmarIdController() = default;

    // The key under which the panel knows a module: "<symbol>/<number>".
    static QString getModuleCompId(int symbol, int number);

    // The identifier of a module, given one when it has none.
    int moduleId(const QString& moduleCompId);
    // The identifier registered for a module, or 0.
    int existingModuleId(const QString& moduleCompId) const;
    // A module changed its number: its identifier moves to the new key. An identifier already held by
    // the new key is released first.
    void changeModuleNum(const QString& oldModuleCompId, const QString& newModuleCompId);

    // A fresh identifier for a port or element. Identifiers are never reused within a session, so a
    // freed identifier cannot end up on two objects of one exported configuration.
    int getNewId();
    // Releases an identifier (its owner was deleted).
    void freeId(int id);
    bool isUsed(int id) const { return m_used.contains(id); }
    int usedCount() const { return m_used.size(); }

    // While a project is read: an identifier stored with a port. Identifiers outside the range of the
    // panel family are dropped with a warning.
    void appendFromProjectFile(int family, int id);
    // After a project is read: the collected identifiers become used ones; an identifier stored twice
    // is reported. New identifiers continue above the highest one.
    void manageAfterLoadFromProjectFile();
    // Identifiers held twice by the last project read.
    const QVector<int>& duplicatedIds() const { return m_duplicates; }

    void reset();

    QJsonObject toJson() const;
    // Reads the object written by toJson (or, after setReadOldZt7IdsStructure, the older layout that held
    // only the used identifiers). Malformed members are skipped with a warning.
    void fromJson(const QJsonObject& obj);
    void setReadOldZt7IdsStructure() { m_readOldStructure = true; }

    // Highest identifier of a panel family (the K8800 family keeps 16-bit identifiers).
    static int maxId(int family);

private:
    void use(int id);

    QSet<int> m_used;
    QHash<QString, int> m_modules;
    QHash<int, QString> m_moduleOfId;
    QVector<int> m_pending;
    QVector<int> m_duplicates;
    int m_nextId = 1;
    bool m_readOldStructure = false;
};
