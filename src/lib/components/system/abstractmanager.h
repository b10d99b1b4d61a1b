#pragma once

namespace Hardware {

class FireAlarmSystem;

// The base of everything a system owns beside its component tree (the registry and the managers of
// the logical configuration): the way back to the owning system. The system outlives what it owns, so
// the plain pointer never dangles.
class AbstractManager
{
public:
    explicit AbstractManager(FireAlarmSystem* system)
        : m_system(system)
    {
    }
    virtual ~AbstractManager();

    FireAlarmSystem* getFireAlarmSystem() const { return m_system; }

protected:
    AbstractManager(const AbstractManager&) = default;
    AbstractManager& operator=(const AbstractManager&) = default;

private:
    FireAlarmSystem* m_system;
};

} // namespace Hardware
