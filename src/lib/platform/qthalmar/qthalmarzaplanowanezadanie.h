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

// A scheduled task of the panel: an action on a list of elements in the periods of a schedule.
class QtHalmarZaplanowaneZadanie
{
public:
    // Made by QtHalmarConfig, which owns it.
    QtHalmarZaplanowaneZadanie(const QtHalmarConfig* config, int id, Hardware::EventType action)
        : m_config(config)
        , m_id(id)
        , m_action(action)
    {
    }

    int getId() const { return m_id; }
    Hardware::EventType eventType() const { return m_action; }
    bool active() const { return m_active; }
    int scheduleId() const { return m_scheduleId; }
    const QString& getDescription() const { return m_description; }
    const QtHalmarElementRefs& elementRefs() const { return m_elements; }
    // The design elements of the references, through the map (references without a design element are
    // left out).
    QList<ComponentsData::SystemElementGenericPointer>
    getSystemElements(const QtHalmarConfig* config, const ComponentsData::ConfigurationMap& map) const;
    // Replaces the references by those of the design elements that the map knows.
    void setSystemElements(const QList<ComponentsData::SystemElementGenericPointer>& elements,
                           const ComponentsData::ConfigurationMap& map);

    void setEventType(Hardware::EventType action) { m_action = action; }
    void setActive(bool active) { m_active = active; }
    void setScheduleId(const QtHalmarConfig* config, int id);
    void setDescription(const QString& text) { m_description = text; }
    void setElementRefs(const QtHalmarElementRefs& refs) { m_elements = refs; }

private:
    const QtHalmarConfig* m_config;
    int m_id;
    Hardware::EventType m_action;
    bool m_active = false;
    int m_scheduleId = 0;
    QString m_description;
    QtHalmarElementRefs m_elements;
};
