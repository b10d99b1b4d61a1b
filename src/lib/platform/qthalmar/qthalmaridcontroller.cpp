/*
 * Hands out panel identifiers and tracks them: a set of used numbers, a counter for the next one,
 * and a two-way map between module keys ("symbol/number") and their identifiers. A project load
 * first queues identifiers with appendFromProjectFile(), then calls
 * manageAfterLoadFromProjectFile() to sort them, report duplicates and mark each distinct one
 * used. toJson() and fromJson() save and restore the same state, and fromJson() clears everything
 * first.
 */
#include "qthalmaridcontroller.h"

#include "cataloguenumbers.h"
#include "panellogging.h"

#include <QJsonArray>
#include <QtDebug>

#include <algorithm>
#include <limits>

const char* const QtHalmarIdController::JSON_IDS = "ids";
const char* const QtHalmarIdController::JSON_MODULES = "modules";
const char* const QtHalmarIdController::JSON_NEXT_ID = "nextId";
const char* const QtHalmarIdController::JSON_OLD_IDS = "usedIds";

namespace {

// Accepts only JSON numbers that are whole and lie in 1..INT_MAX, so 3.5, 0 and the string "7" are
// all rejected.
bool readId(const QJsonValue& v, int* id)
{
    const double d = v.toDouble(-1.0);
    if (!v.isDouble() || !(d >= 1.0 && d <= std::numeric_limits<int>::max()) ||
        d != static_cast<double>(static_cast<int>(d))) {
        return false;
    }
    *id = static_cast<int>(d);
    return true;
}

} // namespace

// For example, symbol 12 and number 3 give "12/3".
QString QtHalmarIdController::getModuleCompId(int symbol, int number)
{
    return QString::number(symbol) + QLatin1Char('/') + QString::number(number);
}

int QtHalmarIdController::maxId(int family)
{
    return family == ComponentsData::Families::K8800 ? 0xFFFF : std::numeric_limits<int>::max();
}

void QtHalmarIdController::use(int id)
{
    m_used.insert(id);
    if (id >= m_nextId) {
        // At INT_MAX the counter stays put rather than overflowing, and getNewId() then searches
        // downwards.
        m_nextId = id == std::numeric_limits<int>::max() ? id : id + 1;
    }
}

// With used {1,2,3} and a counter of 4, the result is 4 and the counter moves to 5.
int QtHalmarIdController::getNewId()
{
    // Past the top of the range, search downwards for a gap (only after billions of allocations).
    int id = m_nextId;
    while (m_used.contains(id) && id > 1) {
        --id;
    }
    // The search reached 1 and that number is used too, so the whole range is taken.
    if (m_used.contains(id)) {
        qCCritical(lcPanel) << "No free panel identifier left";
        return 0;
    }
    use(id);
    return id;
}

// Releasing an identifier also forgets the module key that held it.
void QtHalmarIdController::freeId(int id)
{
    m_used.remove(id);
    const auto module = m_moduleOfId.constFind(id);
    if (module != m_moduleOfId.constEnd()) {
        m_modules.remove(module.value());
        m_moduleOfId.erase(module);
    }
}

int QtHalmarIdController::moduleId(const QString& moduleCompId)
{
    const auto it = m_modules.constFind(moduleCompId);
    if (it != m_modules.constEnd()) {
        return it.value();
    }
    // If allocation fails (0), no mapping is stored and 0 goes back to the caller.
    const int id = getNewId();
    if (id > 0) {
        m_modules.insert(moduleCompId, id);
        m_moduleOfId.insert(id, moduleCompId);
    }
    return id;
}

// Unlike moduleId(), this never allocates.
int QtHalmarIdController::existingModuleId(const QString& moduleCompId) const
{
    return m_modules.value(moduleCompId, 0);
}

void QtHalmarIdController::changeModuleNum(const QString& oldModuleCompId, const QString& newModuleCompId)
{
    if (oldModuleCompId == newModuleCompId) {
        return;
    }
    const auto old = m_modules.constFind(oldModuleCompId);
    if (old == m_modules.constEnd()) {
        return;
    }
    const int id = old.value();
    m_modules.remove(oldModuleCompId);
    // Whatever module already sits at the new key gives up its identifier. For example, with
    // "5/1"→10 and "5/2"→11, moving "5/1" to "5/2" leaves "5/2"→10 and frees 11.
    const int displaced = m_modules.value(newModuleCompId, 0);
    if (displaced != 0) {
        m_used.remove(displaced);
        m_moduleOfId.remove(displaced);
    }
    m_modules.insert(newModuleCompId, id);
    m_moduleOfId.insert(id, newModuleCompId);
}

void QtHalmarIdController::appendFromProjectFile(int family, int id)
{
    // The accepted range depends on the family: 65535 for K8800, INT_MAX for the others.
    if (id < 1 || id > maxId(family)) {
        qCWarning(lcPanel) << "Panel identifier" << id << "outside the range of panel family" << family
                           << "- dropped";
        return;
    }
    m_pending.append(id);
}

void QtHalmarIdController::manageAfterLoadFromProjectFile()
{
    m_duplicates.clear();
    // Sorting puts equal identifiers side by side. Pending {4,2,4,4} becomes 2,4,4,4: 2 and 4 are
    // used once each, and 4 is warned about and recorded once.
    std::sort(m_pending.begin(), m_pending.end());
    for (int i = 0; i < m_pending.size(); ++i) {
        const int id = m_pending.at(i);
        if (i > 0 && m_pending.at(i - 1) == id) {
            if (m_duplicates.isEmpty() || m_duplicates.last() != id) {
                qCWarning(lcPanel) << "Panel identifier" << id << "is held by more than one port";
                m_duplicates.append(id);
            }
            continue;
        }
        use(id);
    }
    m_pending.clear();
}

void QtHalmarIdController::reset()
{
    m_used.clear();
    m_modules.clear();
    m_moduleOfId.clear();
    m_pending.clear();
    m_duplicates.clear();
    m_nextId = 1;
}

QJsonObject QtHalmarIdController::toJson() const
{
    // The set has no defined order, so the identifiers are sorted to keep the output stable.
    QVector<int> ids(m_used.cbegin(), m_used.cend());
    std::sort(ids.begin(), ids.end());
    QJsonArray idArray;
    for (const int id : ids) {
        idArray.append(id);
    }
    QJsonObject modules;
    for (auto it = m_modules.cbegin(); it != m_modules.cend(); ++it) {
        modules.insert(it.key(), it.value());
    }
    return QJsonObject{{QLatin1String(JSON_IDS), idArray},
                       {QLatin1String(JSON_MODULES), modules},
                       {QLatin1String(JSON_NEXT_ID), m_nextId}};
}

void QtHalmarIdController::fromJson(const QJsonObject& obj)
{
    reset();
    // The old-structure flag applies to this one read only.
    const bool old = m_readOldStructure;
    m_readOldStructure = false;
    const QJsonArray ids = obj.value(QLatin1String(old ? JSON_OLD_IDS : JSON_IDS)).toArray();
    for (const QJsonValue& v : ids) {
        int id = 0;
        if (readId(v, &id)) {
            use(id);
        } else {
            qCWarning(lcPanel) << "Skipping malformed panel identifier" << v;
        }
    }
    // The old structure has only an identifier list, so there are no modules and no next counter
    // to read.
    if (old) {
        return;
    }
    const QJsonObject modules = obj.value(QLatin1String(JSON_MODULES)).toObject();
    for (auto it = modules.begin(); it != modules.end(); ++it) {
        int id = 0;
        if (readId(it.value(), &id)) {
            // An identifier that an earlier key already claimed is skipped. An identifier from the
            // plain list is used but not mapped, so it is still accepted here.
            if (m_moduleOfId.contains(id)) {
                qCWarning(lcPanel) << "Module identifier" << id << "of" << it.key() << "is already held by"
                                   << m_moduleOfId.value(id);
                continue;
            }
            use(id);
            m_modules.insert(it.key(), id);
            m_moduleOfId.insert(id, it.key());
        } else {
            qCWarning(lcPanel) << "Skipping malformed module identifier of" << it.key();
        }
    }
    int next = 0;
    // The saved counter can only raise the counter. If the identifiers go up to 9 the counter is
    // 10: a stored 15 wins, a stored 3 is ignored.
    if (readId(obj.value(QLatin1String(JSON_NEXT_ID)), &next) && next > m_nextId) {
        m_nextId = next;
    }
}
