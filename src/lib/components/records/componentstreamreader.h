#pragma once

#include <componenttype.h>

#include <QSharedPointer>
#include <QString>

class QDataStream;

namespace Hardware {

class AbstractComponent;

// Reads the binary record of a component and its subtree (see ComponentStreamWriter). The stream is not
// trusted: a wrong marker, a failed read, a count larger than the bytes left, a child type that cannot be
// created, a child whose own record names another type, a system root below the top and a tree deeper than
// AbstractComponent::MAX_TREE_DEPTH all stop the reader by throwing an ExecutionStatus
// (InvalidStartDescriptor, InvalidEndDescriptor or FileReadError). What was read before stays in the tree.
class ComponentStreamReader
{
public:
    explicit ComponentStreamReader(QDataStream& in);

    void read(AbstractComponent& component) const;

private:
    // The smallest record a child can have, with the type written before it.
    static constexpr int MIN_CHILD_RECORD_SIZE = 44;

    // self is the owning pointer of component (null when nothing owns it): the children read are linked
    // to it as they are entered.
    void read(AbstractComponent& component, const QSharedPointer<AbstractComponent>& self, int depth,
              const ComponentsData::ComponentType* expected) const;
    void readChildren(AbstractComponent& component, const QSharedPointer<AbstractComponent>& self,
                      int depth) const;
    // Throws FileReadError when the stream failed.
    void checkStream(const AbstractComponent& component) const;
    [[noreturn]] void fail(const AbstractComponent& component, const char* what) const;

    QDataStream& m_in;
    // The project whose progress the reads advance: the name of the stream's device, taken once.
    QString m_progressId;
    // The stream position last reported as progress, and the step between reports: about a thousandth of
    // the stream, so that a large project does not look up its progress data for every record.
    mutable qint64 m_reportedAt = -1;
    qint64 m_reportStep = 1;
};

} // namespace Hardware
