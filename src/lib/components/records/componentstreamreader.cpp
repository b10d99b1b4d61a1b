#include "componentstreamreader.h"

#include "eventpump.h"
#include "projecthelper.h"
#include "recordreader.h"
#include <components/tree/abstractcomponent.h>
#include <components/tree/modellogging.h>
#include <components/tree/systemfactory.h>

#include <componentid.h>
#include <componentmodehelper.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QtDebug>

#include <algorithm>

namespace Hardware {

const QString ComponentStreamReader::RECORD_CONTEXT = QStringLiteral("reading ");

namespace {

// The detail of a thrown status in words: its note, unless that is one of the generic texts, which say no
// more than the status.
QString detailOf(const ExecutionStatus& status)
{
    const QString note = status.getNote();
    switch (status.getStatus()) {
    case ExecutionStatus::InvalidStartDescriptor:
        return QStringLiteral("no start marker where the record begins (%1)").arg(note);
    case ExecutionStatus::InvalidEndDescriptor:
        return QStringLiteral("no end marker where the record should end: it holds more or less data than "
                              "its type reads (%1)")
            .arg(note);
    default:
        break;
    }
    if (note.isEmpty() || note == StatusMessage::name(StatusMessage::FileReadError)) {
        return QStringLiteral("the data ends early or is damaged");
    }
    return note;
}

} // namespace

ComponentStreamReader::ComponentStreamReader(QDataStream& in)
    : m_in(in)
    , m_progressId(in.device() ? in.device()->objectName() : QString())
    , m_reportStep(in.device() ? std::max<qint64>(1, in.device()->size() / 1024) : 1)
{
}

void ComponentStreamReader::read(AbstractComponent& component) const
{
    // The component was made for its type: a record of another type would leave it with a type its class
    // does not stand for.
    const ComponentsData::ComponentType own = component.getComponentType();
    read(component, component.getQsp(), 1, &own, nullptr);
}

QString ComponentStreamReader::recordContext(const AbstractComponent& component,
                                             const AbstractComponent* parent)
{
    const ComponentsData::ComponentType::Part part = component.getPart();
    QString kind = ComponentsData::ComponentType::s_PartIdNames.value(part);
    if (kind.isEmpty()) {
        kind = QStringLiteral("part %1").arg(part);
    }
    const QString id = component.getKorvanId();
    if (!id.isEmpty() && !ComponentsData::ComponentId::isTemporary(id)) {
        return RECORD_CONTEXT + QStringLiteral("the %1 record %2").arg(kind, id);
    }
    if (parent) {
        return RECORD_CONTEXT + QStringLiteral("a %1 record below %2").arg(kind, parent->getKorvanId());
    }
    return RECORD_CONTEXT + QStringLiteral("a %1 record").arg(kind);
}

void ComponentStreamReader::fail(const AbstractComponent& component, const QString& what) const
{
    qCCritical(lcModel).noquote() << "Component record damaged:" << what << "in"
                                  << component.getComponentType().toString() << "id"
                                  << component.getKorvanId();
    throw ExecutionStatus(ExecutionStatus::FileReadError, what);
}

void ComponentStreamReader::checkStream(const AbstractComponent& component) const
{
    if (m_in.status() != QDataStream::Ok) {
        fail(component, QStringLiteral("the data ends early or is damaged"));
    }
}

void ComponentStreamReader::read(AbstractComponent& component, const QSharedPointer<AbstractComponent>& self,
                                 int depth, const ComponentsData::ComponentType* expected,
                                 const AbstractComponent* parent) const
{
    try {
        readRecord(component, self, depth, expected);
    } catch (ExecutionStatus& thrown) {
        // The innermost record names itself; the records around it (and the readers of records nested in
        // this one's own data) leave a note that names its record alone.
        if (!thrown.getNote().startsWith(RECORD_CONTEXT)) {
            thrown.setNote(recordContext(component, parent) + QStringLiteral(": ") + detailOf(thrown));
        }
        throw;
    }
}

void ComponentStreamReader::readRecord(AbstractComponent& component,
                                       const QSharedPointer<AbstractComponent>& self, int depth,
                                       const ComponentsData::ComponentType* expected) const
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
    // A type the catalogue does not define would load, and then be written into a document no reader takes.
    if (!type.isDefined()) {
        fail(component, QStringLiteral("the record names the unknown type [%1, %2]").arg(part).arg(symbol));
    }
    if (expected && *expected != type) {
        // A child's type is written before its record, in its parent's list of children.
        fail(component, QStringLiteral("the record names the type [%1, %2], %3 [%4, %5]")
                            .arg(part)
                            .arg(symbol)
                            .arg(depth == 1 ? QStringLiteral("the component read from it is of type")
                                            : QStringLiteral("its parent's list"))
                            .arg(expected->getPart())
                            .arg(expected->getSymbol()));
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
        fail(component, QStringLiteral("the number of subcomponents is damaged"));
    }
    if (count > 0 && depth >= AbstractComponent::MAX_TREE_DEPTH) {
        fail(component,
             QStringLiteral("the tree is deeper than %1 levels").arg(AbstractComponent::MAX_TREE_DEPTH));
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
            fail(component, QStringLiteral("subcomponent %1 is a system root below the top").arg(i + 1));
        }
        const ComponentsData::ComponentType type(part, symbol);
        // The factory makes a component for any symbol of a part it knows: the catalogue decides.
        if (!type.isDefined()) {
            fail(component, QStringLiteral("subcomponent %1 names the unknown type [%2, %3]")
                                .arg(i + 1)
                                .arg(part)
                                .arg(symbol));
        }
        AbstractComponent* parentArg =
            component.getPart() == ComponentsData::Parts::Cluster ? &component : nullptr;
        // The record brings the identifier and the configuration variant.
        const QSharedPointer<AbstractComponent> child(SystemFactory::createForRecord(type, parentArg));
        if (!child) {
            fail(component, QStringLiteral("subcomponent %1 names the type %2, which cannot be made")
                                .arg(i + 1)
                                .arg(type.toString(true)));
        }
        read(*child, child, depth + 1, &type, &component);
        // Only a child of a cluster is made with its parent set.
        if (child->getParentComponent() && child->getParentComponent() != &component) {
            fail(component, QStringLiteral("subcomponent %1 is refused").arg(i + 1));
        }
        component.enterReadChild(child, self);
    }
}

} // namespace Hardware
