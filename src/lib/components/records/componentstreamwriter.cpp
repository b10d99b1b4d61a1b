/*
 * Writes a component and, recursively, its subtree into a QDataStream as one record between start
 * and end markers, pumping host events and counting progress once per component. The field order
 * here is the record format, so a reader must follow it exactly.
 */
#include "componentstreamwriter.h"

#include "eventpump.h"
#include "projecthelper.h"
#include <components/tree/abstractcomponent.h>

#include <commonfunc.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>

namespace Hardware {

void ComponentStreamWriter::write(const AbstractComponent& component) const
{
    EventPump::processPendingEvents();
    m_out << AbstractComponent::START_MARKER;
    m_out << static_cast<const Version&>(component);
    m_out << qint32(component.getPart()) << qint32(component.getSymbol());
    m_out << static_cast<const ComponentsData::ComponentId&>(component);
    // A presence flag comes before each optional part, so a reader knows whether a mode or variant
    // id follows.
    m_out << bool(component.m_componentMode);
    if (component.m_componentMode) {
        component.m_componentMode->writeTo(m_out);
    }
    m_out << CommonFunc::recordText(component.m_componentName);
    m_out << component.m_position;
    m_out << bool(component.m_configurationVariant);
    if (component.m_configurationVariant) {
        m_out << component.m_configurationVariant->getConfId();
    }
    // The children are taken once: the host may change the tree while events are processed.
    const QVector<AbstractComponent::ComponentQsp> children = component.getSortedSubcomponents();
    m_out << qint32(children.size());
    for (const AbstractComponent::ComponentQsp& child : children) {
        // Each child's part and symbol are written before its own record, which repeats them after
        // its version.
        m_out << qint32(child->getPart()) << qint32(child->getSymbol());
        write(*child);
    }
    // Progress is counted only when the stream has a device, one step per component, after its
    // whole subtree.
    if (const QIODevice* device = m_out.device()) {
        ProjectHelper::instance()->increaseProgressCounterAndPostEvent(device->objectName(), 1);
    }
    component.serialize(m_out);
    m_out << AbstractComponent::END_MARKER;
}

} // namespace Hardware
