#include "componentstreamreader.h"

#include "eventpump.h"
#include "projecthelper.h"
#include "recordreader.h"
#include <components/tree/abstractcomponent.h>
#include <components/tree/modellogging.h>
#include <components/tree/systemfactory.h>

#include <componentmodehelper.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QtDebug>

#include <algorithm>

namespace Hardware {

ComponentStreamReader::ComponentStreamReader(QDataStream& in)
    : m_in(in)
    , m_progressId(in.device() ? in.device()->objectName() : QString())
    , m_reportStep(in.device() ? std::max<qint64>(1, in.device()->size() / 1024) : 1)
{
}

void ComponentStreamReader::read(AbstractComponent& component) const
{
    read(component, component.getQsp(), 1, nullptr);
}

void ComponentStreamReader::fail(const AbstractComponent& component, const char* what) const
{
    qCCritical(lcModel).noquote() << "Component record damaged:" << what << "in"
                                  << component.getComponentType().toString() << "id"
                                  << component.getKorvanId();
    throw ExecutionStatus(ExecutionStatus::FileReadError, StatusMessage::FileReadError);
}

void ComponentStreamReader::checkStream(const AbstractComponent& component) const
{
    if (m_in.status() != QDataStream::Ok) {
        fail(component, "read failed or ended early");
    }
}

void ComponentStreamReader::read(AbstractComponent& component, const QSharedPointer<AbstractComponent>& self,
                                 int depth, const ComponentsData::ComponentType* expected) const
{
    EventPump::processPendingEvents();
    qint16 start = 0;
    m_in >> start;
    checkStream(component);
    if (start != AbstractComponent::START_MARKER) {
        const ExecutionStatus status(ExecutionStatus::InvalidStartDescriptor,
                                     StatusMessage::ComponentDescriptorError);
        qCCritical(lcModel).noquote() << status.statusToString() << component.getComponentType().toString();
        throw status;
    }
    Version version;
    m_in >> version;
    qint32 part = 0;
    qint32 symbol = 0;
    m_in >> part >> symbol;
    checkStream(component);
    const ComponentsData::ComponentType type(part, symbol);
    if (expected && *expected != type) {
        fail(component, "inner type differs from the outer type");
    }
    component.m_componentType = type;
    m_in >> static_cast<ComponentsData::ComponentId&>(component);
    checkStream(component);
    component.prepareSettingsDependingOnType(version);

    bool hasMode = false;
    m_in >> hasMode;
    checkStream(component);
    if (!hasMode) {
        // A universal module read without a mode gets its default mode.
        if (symbol == ComponentsData::Symbols::Module::Qru16) {
            component.setDefaultComponentMode(false, true);
        }
    } else {
        if (!component.m_componentMode) {
            component.m_componentMode = QSharedPointer<ComponentsData::ComponentMode>::create();
        }
        component.m_componentMode->readFrom(m_in, ComponentsData::ComponentModeHelper::instance());
        checkStream(component);
    }
    if (!RecordReader::textFits(m_in)) {
        const QString note =
            RecordReader::tooLongText(QStringLiteral("the name of %1").arg(component.getKorvanId()));
        qCCritical(lcModel).noquote() << "Component record refused:" << note;
        throw ExecutionStatus(ExecutionStatus::FileReadError, note);
    }
    m_in >> component.m_componentName;
    m_in >> component.m_position;
    bool hasVariant = false;
    m_in >> hasVariant;
    checkStream(component);
    // A record without variant reads as such, whatever variant the new component started with.
    QString confId;
    if (hasVariant) {
        m_in >> confId;
        checkStream(component);
    }
    if (!component.setConfigurationVariant(confId)) {
        component.setConfigurationVariant(QString());
    }
    if (const QIODevice* device = m_in.device()) {
        const qint64 position = device->pos();
        if (m_reportedAt < 0 || position - m_reportedAt >= m_reportStep) {
            m_reportedAt = position;
            ProjectHelper::instance()->setProgressCounterAndPostEvent(m_progressId,
                                                                      static_cast<quint64>(position));
        }
    }
    readChildren(component, self, depth);

    component.deserialize(m_in, version);
    checkStream(component);
    component.setStatus(AbstractComponent::StatusReadFromStream);
    qint16 end = 0;
    m_in >> end;
    checkStream(component);
    if (end != AbstractComponent::END_MARKER) {
        const ExecutionStatus status(ExecutionStatus::InvalidEndDescriptor,
                                     StatusMessage::ComponentDescriptorError);
        const QIODevice* device = m_in.device();
        qCCritical(lcModel).noquote()
            << status.statusToString() << component.getComponentType().toString()
            << component.getLogicalNumber() << ", position:" << (device ? device->pos() : -1);
        throw status;
    }
}

void ComponentStreamReader::readChildren(AbstractComponent& component,
                                         const QSharedPointer<AbstractComponent>& self, int depth) const
{
    component.m_subcomponents.clear();
    component.m_currentConfiguration.clear();
    qint32 count = 0;
    if (!RecordReader::readCount(m_in, MIN_CHILD_RECORD_SIZE, &count)) {
        fail(component, "bad number of subcomponents");
    }
    if (count > 0 && depth >= AbstractComponent::MAX_TREE_DEPTH) {
        fail(component, "tree too deep");
    }
    // The count is bounded by the bytes left, so the tables can take every child without growing. A
    // table without children stays unallocated.
    if (count > 0) {
        component.m_subcomponents.reserve(count);
        component.m_currentConfiguration.reserve(count);
    }
    for (qint32 i = 0; i < count; ++i) {
        qint32 part = 0;
        qint32 symbol = 0;
        m_in >> part >> symbol;
        checkStream(component);
        // A system root lives at the top, or directly below a cluster; a cluster only at the top.
        if (part == ComponentsData::Parts::Cluster ||
            (part == ComponentsData::Parts::System &&
             component.getPart() != ComponentsData::Parts::Cluster)) {
            fail(component, "system root below the top");
        }
        const ComponentsData::ComponentType type(part, symbol);
        AbstractComponent* parentArg =
            component.getPart() == ComponentsData::Parts::Cluster ? &component : nullptr;
        // The record brings the identifier and the configuration variant.
        const QSharedPointer<AbstractComponent> child(SystemFactory::createForRecord(type, parentArg));
        if (!child) {
            const ExecutionStatus error(ExecutionStatus::FileReadError, StatusMessage::FileReadError);
            qCCritical(lcModel).noquote() << error.statusToString() << "unknown subcomponent type"
                                          << type.toString(true) << "in" << component.getKorvanId();
            throw error;
        }
        read(*child, child, depth + 1, &type);
        // Only a child of a cluster is made with its parent set.
        if (child->getParentComponent() && child->getParentComponent() != &component) {
            fail(component, "subcomponent refused");
        }
        component.enterReadChild(child, self);
    }
}

} // namespace Hardware
