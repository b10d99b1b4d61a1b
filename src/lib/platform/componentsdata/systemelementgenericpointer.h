#pragma once

#include "componenttype.h"

namespace ComponentsData {

// A design element of any kind named by its element kind (a Part) and its address. Not owning.
class SystemElementGenericPointer
{
public:
    SystemElementGenericPointer() = default;
    SystemElementGenericPointer(ComponentType::Part part, void* pointer)
        : m_part(part)
        , m_pointer(pointer)
    {
    }

    ComponentType::Part getPart() const { return m_part; }
    void* getPointer() const { return m_pointer; }
    bool isNull() const { return m_pointer == nullptr; }

    friend bool operator==(const SystemElementGenericPointer& a, const SystemElementGenericPointer& b)
    {
        return a.m_part == b.m_part && a.m_pointer == b.m_pointer;
    }

private:
    ComponentType::Part m_part = ComponentType::NO_PART;
    void* m_pointer = nullptr;
};

} // namespace ComponentsData
