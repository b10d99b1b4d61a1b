#pragma once

#include "hardwareenums.h"
#include "qthalmarelementref.h"
#include "systemelementgenericpointer.h"

#include <QList>
#include <QString>

class QtHalmarConfig;

namespace ComponentsData {
class ConfigurationMap;
}

// What the panel's scenarios, programmable keys and scheduled tasks share: a number, an action on a list
// of elements, an active flag and a description. The elements are panel references, resolved to design
// elements through a configuration map.
class QtHalmarActionElement
{
public:
    int getId() const { return m_id; }
    Hardware::EventType eventType() const { return m_action; }
    bool active() const { return m_active; }
    const QString& getDescription() const { return m_description; }
    const QtHalmarElementRefs& elementRefs() const { return m_elements; }

    void setEventType(Hardware::EventType action) { m_action = action; }
    void setActive(bool active) { m_active = active; }
    void setDescription(const QString& text) { m_description = text; }
    void setElementRefs(const QtHalmarElementRefs& refs) { m_elements = refs; }

    // The design elements of the references, through the map (references without a design element are
    // left out). Without a configuration the owning one is used.
    QList<ComponentsData::SystemElementGenericPointer>
    getSystemElements(const QtHalmarConfig* config, const ComponentsData::ConfigurationMap& map) const;
    // Replaces the references by those of the design elements that the map knows.
    void setSystemElements(const QList<ComponentsData::SystemElementGenericPointer>& elements,
                           const ComponentsData::ConfigurationMap& map);

protected:
    // Made by QtHalmarConfig, which owns it.
    QtHalmarActionElement(const QtHalmarConfig* config, int id, Hardware::EventType action)
        : m_config(config)
        , m_id(id)
        , m_action(action)
    {
    }
    ~QtHalmarActionElement() = default;

    const QtHalmarConfig* m_config;

private:
    int m_id;
    Hardware::EventType m_action;
    bool m_active = false;
    QString m_description;
    QtHalmarElementRefs m_elements;
};
