/*
 * Implements the component reference that can sit in a QVariant. Each constructor and set give a
 * value a fresh shared cell, copies share that cell, and resolve writes the target into it.
 * Streaming writes only the design identifier, while reading clears the value and queues it with
 * the project helper, which resolves it later. registerClass hooks the type, its streams, equality
 * and conversions into the Qt meta-type system a single time.
 */
#include "variantcompweakptr.h"

#include <components/ports/ioport.h>
#include <components/records/projecthelper.h>
#include <components/tree/abstractcomponent.h>

#include <QDataStream>
#include <QDebug>

namespace Hardware {

VariantCompWeakPtr::VariantCompWeakPtr()
    : m_cell(QSharedPointer<Cell>::create())
{
}

VariantCompWeakPtr::VariantCompWeakPtr(const QWeakPointer<AbstractComponent>& component)
    : m_cell(QSharedPointer<Cell>::create())
{
    m_cell->target = component;
}

void VariantCompWeakPtr::set(const QWeakPointer<AbstractComponent>& component)
{
    // A new cell rather than writing into the old one, so copies taken before, such as one still
    // queued for resolution, keep their own target.
    m_cell = QSharedPointer<Cell>::create();
    m_cell->target = component;
}

QSharedPointer<AbstractComponent> VariantCompWeakPtr::get() const
{
    return m_cell->target.toStrongRef();
}

QString VariantCompWeakPtr::toString() const
{
    const QSharedPointer<AbstractComponent> target = get();
    return target ? target->getKorvanId() : QString();
}

QStringList VariantCompWeakPtr::toStringList() const
{
    const QSharedPointer<AbstractComponent> target = get();
    // Only a component whose kind code is Port and which casts to IOPort yields a fingerprint.
    const auto* port = target && target->getPart() == ComponentsData::Parts::Port
                           ? dynamic_cast<const IOPort*>(target.data())
                           : nullptr;
    return port ? QStringList{port->getFingerprint()} : QStringList();
}

void VariantCompWeakPtr::registerClass()
{
    // A function-local static is initialised once even with concurrent callers, so the
    // registrations run a single time.
    static const bool registered = [] {
        qRegisterMetaType<VariantCompWeakPtr>("Hardware::VariantCompWeakPtr");
        qRegisterMetaType<VariantCompWeakPtr>("VariantCompWeakPtr");
        qRegisterMetaTypeStreamOperators<VariantCompWeakPtr>("Hardware::VariantCompWeakPtr");
        qRegisterMetaTypeStreamOperators<VariantCompWeakPtr>("VariantCompWeakPtr");
        QMetaType::registerDebugStreamOperator<VariantCompWeakPtr>();
        // Two values are equal when they refer to the same component (or both to nothing).
        QMetaType::registerEqualsComparator<VariantCompWeakPtr>();
        QMetaType::registerConverter<VariantCompWeakPtr, QString>(&VariantCompWeakPtr::toString);
        QMetaType::registerConverter<VariantCompWeakPtr, QStringList>(&VariantCompWeakPtr::toStringList);
        return true;
    }();
    Q_UNUSED(registered)
}

QDataStream& operator<<(QDataStream& out, const VariantCompWeakPtr& reference)
{
    return out << reference.toString();
}

QDataStream& operator>>(QDataStream& in, VariantCompWeakPtr& reference)
{
    QString id;
    in >> id;
    // Clearing first also detaches the value from any cell shared before, so a failed or empty
    // read leaves a reference to nothing. Only a good, non-empty identifier is queued.
    reference.set({});
    if (in.status() == QDataStream::Ok && !id.isEmpty()) {
        ProjectHelper::instance()->appendVariantCompWeakPtr(id, &reference);
    }
    return in;
}

QDebug operator<<(QDebug debug, const VariantCompWeakPtr& reference)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "VariantCompWeakPtr(" << reference.toString() << ')';
    return debug;
}

} // namespace Hardware
