/*
 * Keeps the two maps of a table in step. m_entries maps each number to its component and an
 * optional weak pointer, and m_numbers maps each component back to its number. A tracked entry
 * whose component has died stays stored but reads as absent, so every reader goes through isLive
 * or value. insert replaces such a stale entry, and freeNumber counts its number as free. mapped
 * and join rebuild a table through a component map that the caller supplies.
 */
#include "numberregistry.h"

#include <components/tree/abstractcomponent.h>

#include <algorithm>

namespace Hardware {

bool NumberRegistry::insert(int number, AbstractComponent* component)
{
    if (!component || number < 1 || number > MAX_NUMBER) {
        return false;
    }
    const auto taken = m_entries.constFind(number);
    // A live holder blocks the number. Asking again for the same pair counts as success and
    // changes nothing.
    if (taken != m_entries.cend() && isLive(taken.value())) {
        return taken.value().component == component;
    }
    // Dropping the component's old entry first turns the insert into a move, so the component
    // keeps a single number.
    removeComponent(component);
    // A dead entry still sits under this number, so its component's reverse mapping must go too.
    // Otherwise a later removeComponent of that old pointer would erase the new entry stored here.
    if (taken != m_entries.cend()) {
        m_numbers.remove(taken.value().component);
    }
    Entry entry;
    entry.component = component;
    entry.alive = component->getQsp();
    // A component with no owning shared pointer, one outside any tree, is untracked and counts as
    // live until it is removed.
    entry.tracked = !entry.alive.isNull();
    m_entries.insert(number, entry);
    m_numbers.insert(component, number);
    return true;
}

bool NumberRegistry::remove(int number, const AbstractComponent* component)
{
    const auto it = m_entries.find(number);
    if (it == m_entries.end() || it.value().component != component) {
        return false;
    }
    m_numbers.remove(component);
    m_entries.erase(it);
    return true;
}

void NumberRegistry::removeComponent(const AbstractComponent* component)
{
    const auto it = m_numbers.find(component);
    if (it == m_numbers.end()) {
        return;
    }
    m_entries.remove(it.value());
    m_numbers.erase(it);
}

void NumberRegistry::clear()
{
    m_entries.clear();
    m_numbers.clear();
}

AbstractComponent* NumberRegistry::value(int number) const
{
    const auto it = m_entries.constFind(number);
    return it != m_entries.cend() && isLive(it.value()) ? it.value().component : nullptr;
}

int NumberRegistry::numberOf(const AbstractComponent* component) const
{
    const int number = m_numbers.value(component, 0);
    // The cross-check makes a component whose entry has died read as unregistered (0).
    return number != 0 && value(number) == component ? number : 0;
}

QMap<int, AbstractComponent*> NumberRegistry::entries() const
{
    QMap<int, AbstractComponent*> live;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        if (isLive(it.value())) {
            live.insert(it.key(), it.value().component);
        }
    }
    return live;
}

QList<AbstractComponent*> NumberRegistry::components() const
{
    return entries().values();
}

int NumberRegistry::size() const
{
    return static_cast<int>(std::count_if(m_entries.cbegin(), m_entries.cend(), isLive));
}

int NumberRegistry::freeNumber(int preferred, int highest) const
{
    highest = std::min(highest, MAX_NUMBER);
    // Walks the sorted entries from start. Each live entry at the candidate pushes the candidate
    // one past it, while a gap or a dead entry ends the push. E.g. with live 3, 4 and 5, start 3
    // gives 6; with highest 5 the walk stops at 6 and yields 0.
    const auto firstFreeFrom = [this, highest](int start) {
        int candidate = start;
        for (auto it = m_entries.lowerBound(start); it != m_entries.cend() && candidate <= highest; ++it) {
            if (it.key() > candidate) {
                break;
            }
            if (isLive(it.value())) {
                candidate = it.key() + 1;
            }
        }
        return candidate <= highest ? candidate : 0;
    };
    preferred = std::max(preferred, 1);
    // A preference above highest skips straight to the search from 1.
    if (preferred <= highest) {
        if (const int number = firstFreeFrom(preferred)) {
            return number;
        }
    }
    // After a failed search from 1 a second search from 1 would only repeat it. With live 3, 4 and
    // 5, preferred 3 and highest 5, this fallback returns 1.
    return preferred == 1 ? 0 : firstFreeFrom(1);
}

QVector<int> NumberRegistry::allFreeNumbers(int highest) const
{
    highest = std::min(highest, MAX_NUMBER);
    QVector<int> free;
    // Unlike freeNumber, this checks every number, so its cost grows with highest.
    for (int number = 1; number <= highest; ++number) {
        if (!contains(number)) {
            free.append(number);
        }
    }
    return free;
}

NumberRegistry NumberRegistry::mapped(const std::function<AbstractComponent*(AbstractComponent*)>& map) const
{
    NumberRegistry copy;
    copy.join(*this, map);
    return copy;
}

void NumberRegistry::join(const NumberRegistry& other,
                          const std::function<AbstractComponent*(AbstractComponent*)>& map)
{
    const QMap<int, AbstractComponent*> theirs = other.entries();
    for (auto it = theirs.cbegin(); it != theirs.cend(); ++it) {
        // A number held here by a live component is kept. insert may still move a mapped component
        // that holds another number here onto this one.
        if (contains(it.key())) {
            continue;
        }
        if (AbstractComponent* mine = map(it.value())) {
            insert(it.key(), mine);
        }
    }
}

} // namespace Hardware
