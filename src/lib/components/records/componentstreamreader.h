#pragma once

#include <componenttype.h>

#include <QSharedPointer>
#include <QString>

class QDataStream;

namespace Hardware {

class AbstractComponent;

// Reads the binary record of a component and its subtree (see ComponentStreamWriter). The stream is not
// trusted: a wrong marker, a failed read, a count larger than the bytes left, a type the catalogue does not
// define, a child type that cannot be created, a record (the component's own or a child's) that names
// another type than the one its component was made for, a system root below the top and a tree deeper than
// AbstractComponent::MAX_TREE_DEPTH all stop the reader by throwing an ExecutionStatus
// (InvalidStartDescriptor, InvalidEndDescriptor or FileReadError). The note of the thrown status says which
// record was being read and what is wrong with it ("reading the LINE_ELEMENT record S1.N1.M1.P1.E3: the
// data ends early or is damaged"); the innermost record names itself, the records around it leave the note
// alone. What was read before stays in the tree.
class ComponentStreamReader
{
public:
    explicit ComponentStreamReader(QDataStream& in);

    void read(AbstractComponent& component) const;

    // The words a note that names its record starts with.
    static const QString RECORD_CONTEXT;

private:
    // The smallest record a child can have, with the type written before it.
    static constexpr int MIN_CHILD_RECORD_SIZE = 44;

    // self is the owning pointer of component (null when nothing owns it): the children read are linked
    // to it as they are entered.
    // parent is the component whose record lists this one (null for the record read first): it names the
    // place of a record that fails before its own identifier is read.
    void read(AbstractComponent& component, const QSharedPointer<AbstractComponent>& self, int depth,
              const ComponentsData::ComponentType* expected, const AbstractComponent* parent) const;
    void readRecord(AbstractComponent& component, const QSharedPointer<AbstractComponent>& self, int depth,
                    const ComponentsData::ComponentType* expected) const;
    // "reading the KIND record ID", or the record's place when its identifier is not read yet.
    static QString recordContext(const AbstractComponent& component, const AbstractComponent* parent);
    void readChildren(AbstractComponent& component, const QSharedPointer<AbstractComponent>& self,
                      int depth) const;
    // Throws FileReadError when the stream failed.
    void checkStream(const AbstractComponent& component) const;
    // Throws FileReadError with what as the note, after a critical message.
    [[noreturn]] void fail(const AbstractComponent& component, const QString& what) const;

    QDataStream& m_in;
    // The project whose progress the reads advance: the name of the stream's device, taken once.
    QString m_progressId;
    // The stream position last reported as progress, and the step between reports: about a thousandth of
    // the stream, so that a large project does not look up its progress data for every record.
    mutable qint64 m_reportedAt = -1;
    qint64 m_reportStep = 1;
};

} // namespace Hardware
