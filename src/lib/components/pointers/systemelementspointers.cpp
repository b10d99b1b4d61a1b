/*
 * Keeps an ordered list of shared references to system elements and answers membership, removal,
 * equality and cross-system mapping questions about it. Dead references are pruned lazily: a dead
 * reference is a null one, or one whose target was destroyed. deleteVoidElements does the pruning,
 * and size and getElements call it first, so the list is changed even through const methods.
 * Lookup by target compares raw target addresses, while lookup by identity compares kind code and
 * identifier text. counterpartIn finds the matching element in another fire alarm system, and both
 * mapping methods pass each live element through it.
 */
#include "systemelementspointers.h"

#include "systemelementweakpointer.h"
#include <components/logic/detectionzone.h>
#include <components/logic/detectionzonesmanager.h>
#include <components/system/devicestate.h>
#include <components/system/firealarmsystem.h>
#include <components/tree/abstractcomponent.h>
#include <components/tree/systemfactory.h>

#include <QHash>
#include <QString>

#include <algorithm>

namespace Hardware {

SystemElementsPointers::SystemElementsPointers(const QVector<Pointer>& elements)
    : m_elements(elements)
{
}

SystemElementsPointers& SystemElementsPointers::operator=(const QVector<Pointer>& elements)
{
    m_elements = elements;
    return *this;
}

void SystemElementsPointers::append(const Pointer& element)
{
    m_elements.append(element);
}

void SystemElementsPointers::append(const QVector<Pointer>& elements)
{
    m_elements.append(elements);
}

// Returns the first matching index or -1, and a null p never matches. With byTarget only addresses
// are compared, so two references whose targets are gone both give null and match each other.
// Otherwise kind code and identifier text decide.
int SystemElementsPointers::indexOf(const Pointer& p, bool byTarget) const
{
    if (!p) {
        return -1;
    }
    if (byTarget) {
        const void* target = p->getTarget();
        for (int i = 0; i < m_elements.size(); ++i) {
            const Pointer& element = m_elements.at(i);
            if (element && element->getTarget() == target) {
                return i;
            }
        }
        return -1;
    }
    const QString text = p->getIdText();
    for (int i = 0; i < m_elements.size(); ++i) {
        const Pointer& element = m_elements.at(i);
        if (element && element->getPart() == p->getPart() && element->getIdText() == text) {
            return i;
        }
    }
    return -1;
}

bool SystemElementsPointers::contains(const Pointer& p, bool byTarget) const
{
    return indexOf(p, byTarget) >= 0;
}

void SystemElementsPointers::remove(const Pointer& p, bool byTarget)
{
    const int index = indexOf(p, byTarget);
    if (index >= 0) {
        m_elements.remove(index);
    }
}

void SystemElementsPointers::remove(const AbstractWeakPointer& p)
{
    remove(p.getTarget());
}

// Removes only the first element at that address; later duplicates stay in the list.
void SystemElementsPointers::remove(const void* target)
{
    for (int i = 0; i < m_elements.size(); ++i) {
        const Pointer& element = m_elements.at(i);
        if (element && element->getTarget() == target) {
            m_elements.remove(i);
            return;
        }
    }
}

// remove_if keeps the survivors in their order, and erase then cuts off the moved-from tail.
void SystemElementsPointers::remove(const FireAlarmSystem* system)
{
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                                    [system](const Pointer& element) {
                                        return element && element->getSystem() == system;
                                    }),
                     m_elements.end());
}

bool SystemElementsPointers::operator==(const SystemElementsPointers& other) const
{
    // getElements prunes dead references first, so only live elements take part in the size check
    // and the counting.
    const QVector<Pointer> mine = getElements();
    const QVector<Pointer> theirs = other.getElements();
    if (mine.size() != theirs.size()) {
        return false;
    }
    // Counted as multisets, so that every element is matched once: [A, A] differs from [A, B].
    QHash<QString, int> counts;
    // The key joins kind code, system address in decimal and identifier text, e.g. part 3 in a
    // system at address 4096 with text "7" gives "3|4096|7".
    const auto keyOf = [](const Pointer& element) -> QString {
        return QString::number(element->getPart()) + QLatin1Char('|') +
               QString::number(reinterpret_cast<quintptr>(element->getSystem())) + QLatin1Char('|') +
               element->getIdText();
    };
    for (const Pointer& element : theirs) {
        ++counts[keyOf(element)];
    }
    for (const Pointer& element : mine) {
        auto it = counts.find(keyOf(element));
        if (it == counts.end() || it.value() == 0) {
            return false;
        }
        --it.value();
    }
    return true;
}

// Const because size and getElements prune on read, which is why m_elements is mutable. The first
// scan avoids rebuilding the vector when nothing is dead.
void SystemElementsPointers::deleteVoidElements() const
{
    const auto dead = [](const Pointer& element) { return !element || !element->isValid(); };
    const auto first = std::find_if(m_elements.cbegin(), m_elements.cend(), dead);
    if (first == m_elements.cend()) {
        return;
    }
    QVector<Pointer> live;
    // At least one element is dead once this point is reached, so size minus one is enough.
    live.reserve(m_elements.size() - 1);
    for (const Pointer& element : qAsConst(m_elements)) {
        if (!dead(element)) {
            live.append(element);
        }
    }
    m_elements = live;
}

int SystemElementsPointers::size() const
{
    deleteVoidElements();
    return m_elements.size();
}

QVector<SystemElementsPointers::Pointer> SystemElementsPointers::getElements() const
{
    deleteVoidElements();
    return m_elements;
}

// Components are matched by design identifier and zones by zone id, while device states are the
// same object in both systems. A null other, a dead target or any other kind gives null.
void* SystemElementsPointers::counterpartIn(const AbstractWeakPointer& element, FireAlarmSystem* other)
{
    if (!other || !element.isValid()) {
        return nullptr;
    }
    if (AbstractWeakPointer::isComponentPart(element.getPart())) {
        const auto* component = element.targetAs<AbstractComponent>();
        return component ? other->getSubcomponent(component->getKorvanId()) : nullptr;
    }
    if (const DetectionZone* zone = element.targetAs<DetectionZone>()) {
        const DetectionZonesManager* zones = other->getDetectionZonesManager();
        return zones ? zones->getDetectionZone(zone->getId()) : nullptr;
    }
    if (element.getPart() == ComponentsData::Parts::DevicesState) {
        // The device states are shared by every system.
        return element.getTarget();
    }
    return nullptr;
}

// Walks m_elements directly and skips dead ones without pruning, so the result has one entry per
// live element, in order, with null where other has no counterpart.
QList<void*> SystemElementsPointers::getElementsPointersMapToOtherFas(FireAlarmSystem* other) const
{
    QList<void*> result;
    for (const Pointer& element : qAsConst(m_elements)) {
        if (element && element->isValid()) {
            result.append(counterpartIn(*element, other));
        }
    }
    return result;
}

// An element without counterpart gets a reference of its kind built from an empty identifier. If
// the factory returns null the element is left out, so the result can be shorter than the live
// list.
QVector<SystemElementsPointers::Pointer>
SystemElementsPointers::getSystemElementPointersMapToOtherFas(FireAlarmSystem* other) const
{
    QVector<Pointer> result;
    for (const Pointer& element : qAsConst(m_elements)) {
        if (!element || !element->isValid()) {
            continue;
        }
        void* counterpart = counterpartIn(*element, other);
        const Pointer mapped =
            counterpart
                ? SystemFactory::createSystemElementWeakPointer(other, element->getPart(), counterpart)
                : SystemFactory::createSystemElementWeakPointer(other, element->getPart(), QString());
        if (mapped) {
            result.append(mapped);
        }
    }
    return result;
}

} // namespace Hardware
