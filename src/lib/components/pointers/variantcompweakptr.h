#pragma once

#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QWeakPointer>

class QDataStream;
class QDebug;

namespace Hardware {

class AbstractComponent;
class ProjectHelper;

// A reference to a component that can sit inside a QVariant, as the value of a component mode
// parameter. It never keeps the component alive. In a data stream it is the component's design
// identifier; a value read from a stream refers to nothing until the project it belongs to is read, and is
// then resolved by the project helper.
//
// The reference lives in a small shared cell: the copies QVariant makes of a value read from a stream
// share it with the value queued for resolution, so resolving reaches them all and the queue never
// holds the address of a value that may have moved or died. set() gives the value a cell of its own.
class VariantCompWeakPtr
{
public:
    VariantCompWeakPtr();
    VariantCompWeakPtr(const QWeakPointer<AbstractComponent>& component);

    void set(const QWeakPointer<AbstractComponent>& component);
    QSharedPointer<AbstractComponent> get() const;

    // The target's design identifier; empty when it is gone.
    QString toString() const;
    // When the target is alive and is a port, a one-element list with the port's fingerprint; otherwise
    // empty.
    QStringList toStringList() const;

    // Registers the type (as "Hardware::VariantCompWeakPtr" and "VariantCompWeakPtr"), its stream and
    // debug operators, its equality and its conversions to QString and QStringList. Runs once, however
    // often called.
    static void registerClass();

    friend bool operator==(const VariantCompWeakPtr& a, const VariantCompWeakPtr& b)
    {
        return a.get() == b.get();
    }

private:
    friend class ProjectHelper;

    struct Cell
    {
        QWeakPointer<AbstractComponent> target;
    };

    // Sets the target in the shared cell, for every copy of a value read from a stream.
    void resolve(const QWeakPointer<AbstractComponent>& component) const { m_cell->target = component; }

    QSharedPointer<Cell> m_cell;
};

// The design identifier as one QString.
QDataStream& operator<<(QDataStream& out, const VariantCompWeakPtr& reference);
// Reads the identifier and queues the value with the project helper for resolution.
QDataStream& operator>>(QDataStream& in, VariantCompWeakPtr& reference);
QDebug operator<<(QDebug debug, const VariantCompWeakPtr& reference);

} // namespace Hardware

Q_DECLARE_METATYPE(Hardware::VariantCompWeakPtr)
