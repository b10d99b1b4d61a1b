#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QVector>
#include <QWeakPointer>

#include <functional>

namespace Hardware {

class AbstractComponent;

// One table of a system registry: logical number -> component. The table does not own its components.
// An entry made for a component that sits in a tree follows its life: once the component is gone the
// entry reads as empty and its number as free. A component holds at most one number in a table, and a
// number at most one component.
class NumberRegistry
{
public:
    // Numbers of every table lie in 1 .. MAX_NUMBER.
    static constexpr int MAX_NUMBER = 65535;

    // Registers component under number: false (and no change) for a null component, a number outside
    // 1 .. MAX_NUMBER, or a number another live component holds. A component registered under another
    // number moves.
    bool insert(int number, AbstractComponent* component);
    // Drops the entry of number, but only when it holds component.
    bool remove(int number, const AbstractComponent* component);
    // Drops the entry of component, whatever its number.
    void removeComponent(const AbstractComponent* component);
    void clear();

    // The live component of number, or null.
    AbstractComponent* value(int number) const;
    bool contains(int number) const { return value(number) != nullptr; }
    // The number of component, 0 when it is not registered.
    int numberOf(const AbstractComponent* component) const;
    // The live entries in ascending number order.
    QMap<int, AbstractComponent*> entries() const;
    QList<AbstractComponent*> components() const;
    int size() const;

    // The first free number from preferred (a wish below 1 counts as 1) up to highest, else the first
    // free from 1; 0 when none is free. Without a preference only the search from 1 is made. Runs in the
    // number of entries, whatever the limit.
    int freeNumber(int preferred, int highest) const;
    int firstFreeNumber(int highest) const { return freeNumber(1, highest); }
    // Every free number from 1 up to highest (at most MAX_NUMBER), ascending.
    QVector<int> allFreeNumbers(int highest) const;

    // A table of the same numbers whose components are map(component); entries mapped to null are left
    // out.
    NumberRegistry mapped(const std::function<AbstractComponent*(AbstractComponent*)>& map) const;
    // Adds the live entries of other whose number is absent here, each as map(component); entries mapped
    // to null are skipped.
    void join(const NumberRegistry& other, const std::function<AbstractComponent*(AbstractComponent*)>& map);

private:
    struct Entry
    {
        AbstractComponent* component = nullptr;
        QWeakPointer<AbstractComponent> alive;
        bool tracked = false;
    };

    static bool isLive(const Entry& entry) { return !entry.tracked || !entry.alive.isNull(); }

    QMap<int, Entry> m_entries;
    QHash<const AbstractComponent*, int> m_numbers;
};

} // namespace Hardware
