#pragma once

#include "abstractweakpointer.h"

#include <QList>
#include <QSharedPointer>
#include <QVector>

namespace Hardware {

class FireAlarmSystem;

// The references a logical element holds to other elements, in insertion order. Copies share the
// reference objects. A reference whose target was destroyed drops out of the list the next time the
// list is read (size, getElements).
//
// size() and getElements() each walk the list once; code that visits the elements takes getElements()
// once and iterates over the copy instead of indexing up to size().
class SystemElementsPointers
{
public:
    using Pointer = QSharedPointer<AbstractWeakPointer>;

    SystemElementsPointers() = default;
    SystemElementsPointers(const SystemElementsPointers& other) = default;
    SystemElementsPointers(const QVector<Pointer>& elements);
    SystemElementsPointers& operator=(const SystemElementsPointers& other) = default;
    SystemElementsPointers& operator=(const QVector<Pointer>& elements);

    void append(const Pointer& element);
    void append(const QVector<Pointer>& elements);
    void clear() { m_elements.clear(); }

    // byTarget: some element has the same target as p (two references to nothing are equal); otherwise
    // some element has the same kind code and identifier text.
    bool contains(const Pointer& p, bool byTarget) const;
    // Removes the first element contains() would find by the same rule.
    void remove(const Pointer& p, bool byTarget);
    // Removes the first element with the same target as p.
    void remove(const AbstractWeakPointer& p);
    // Removes the first element whose target is at target.
    void remove(const void* target);
    // Removes every element that belongs to system.
    void remove(const FireAlarmSystem* system);

    // The same live elements: each element of this list matches a different element of the other with
    // the same kind code, system and identifier text (order is free).
    bool operator==(const SystemElementsPointers& other) const;
    bool operator!=(const SystemElementsPointers& other) const { return !(*this == other); }

    // The live elements.
    int size() const;
    QVector<Pointer> getElements() const;
    // Drops the null references and those whose target is gone.
    void deleteVoidElements() const;
    void deleteEmptyElements() { deleteVoidElements(); }

    // For each element with a live target, in order, the address of the corresponding element of other
    // (null when other has none).
    QList<void*> getElementsPointersMapToOtherFas(FireAlarmSystem* other) const;
    // The same correspondence as new references in other; an element without counterpart becomes a
    // reference of its kind to nothing.
    QVector<Pointer> getSystemElementPointersMapToOtherFas(FireAlarmSystem* other) const;

    // The element of other that corresponds to the live target of element; null when there is none.
    static void* counterpartIn(const AbstractWeakPointer& element, FireAlarmSystem* other);

private:
    int indexOf(const Pointer& p, bool byTarget) const;

    mutable QVector<Pointer> m_elements;
};

} // namespace Hardware
