/*
 * Looks up names by id and ids by name in one catalogue table. Each call fetches that table's Data
 * from the catalogue, so an IdNameTable holds only which table it reads.
 */
#include "idnametable.h"

#include "componentsdatabase.h"

#include <algorithm>

namespace ComponentsData {

bool IdNameTable::Data::insert(int id, const QString& name)
{
    // Either duplicate is refused, so the two hashes always stay exact inverses of each other.
    if (names.contains(id) || ids.contains(name)) {
        return false;
    }
    names.insert(id, name);
    ids.insert(name, id);
    return true;
}

const IdNameTable::Data& IdNameTable::data() const
{
    return ComponentsDatabase::catalogue().names(m_table);
}

QString IdNameTable::value(int id) const
{
    return data().names.value(id);
}

bool IdNameTable::contains(int id) const
{
    return data().names.contains(id);
}

int IdNameTable::key(const QString& name, int defaultId) const
{
    return data().ids.value(name, defaultId);
}

QList<int> IdNameTable::keys() const
{
    QList<int> ids = data().names.keys();
    // Hash order is unspecified, so the ids are sorted to give a stable ascending list.
    std::sort(ids.begin(), ids.end());
    return ids;
}

int IdNameTable::size() const
{
    return data().names.size();
}

const QHash<int, QString>& IdNameTable::names() const
{
    return data().names;
}

} // namespace ComponentsData
