#pragma once

#include <components/records/recordreader.h>
#include <components/system/abstractmanager.h>
#include <components/system/systemsection.h>
#include <components/tree/executionstatus.h>
#include <components/tree/modellogging.h>
#include <components/tree/statusmessage.h>

#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSharedPointer>
#include <QVector>

#include <iterator>

namespace Hardware {

// What every manager of numbered logical elements (zones, zone groups, criteria, alarm variants, output
// groups, schedules, buttons, scenarios) does with its elements: owns them in a map ordered by number,
// finds them by number and position, hands out free numbers within the system's limit, renumbers,
// joins and copies them, and writes and reads them as a JSON array under one key and as an int32 count
// followed by the element records. The concrete manager keeps only its own rules.
//
// T provides: a default constructor; int getId() const and void setId(int); T*
// createMemento(FireAlarmSystem*) const; void toJson(QJsonObject&) const and void fromJson(const
// QJsonObject&); void serialize(QDataStream&) const and void deserialize(QDataStream&), the latter throwing
// an ExecutionStatus on a damaged record.
template <class T>
class NumberedManager : public AbstractManager, public SystemSection
{
public:
    using Elements = QMap<int, QSharedPointer<T>>;

    ~NumberedManager() override = default;

    int size() const { return m_elements.size(); }
    const Elements& elements() const { return m_elements; }
    T* element(int number) const { return m_elements.value(number).data(); }
    QSharedPointer<T> elementQsp(int number) const { return m_elements.value(number); }
    bool contains(int number) const { return m_elements.contains(number); }
    // The position of number among the numbers in ascending order; size() when absent.
    int indexOf(int number) const
    {
        const auto it = m_elements.constFind(number);
        return it == m_elements.cend() ? m_elements.size()
                                       : static_cast<int>(std::distance(m_elements.cbegin(), it));
    }
    // The element at position index in ascending order; null outside.
    T* elementAt(int index) const
    {
        return index < 0 || index >= m_elements.size() ? nullptr
                                                       : std::next(m_elements.cbegin(), index).value().data();
    }
    // Up to count numbers from from upwards (at most maxNumber()) that hold no element.
    QVector<int> freeNumbers(int from, int count) const
    {
        QVector<int> free;
        // 64-bit counter: the limit may be as high as the largest int.
        const qint64 last = maxNumber();
        for (qint64 n = qMax<qint64>(from, 1); n <= last && free.size() < count; ++n) {
            if (!m_elements.contains(static_cast<int>(n))) {
                free.append(static_cast<int>(n));
            }
        }
        return free;
    }
    // The highest number the system allows; 0 or less when it sets no limit.
    virtual int maxNumber() const = 0;
    // 1 .. maxNumber(), or every positive number when there is no limit.
    bool acceptsNumber(int number) const
    {
        const int max = maxNumber();
        return number >= 1 && (max <= 0 || number <= max);
    }

    // Adds copies (for this system) of the elements of other whose numbers this manager lacks; the other
    // system's elements keep referring to the other system.
    void joinSection(const SystemSection& other) override
    {
        const auto* manager = dynamic_cast<const NumberedManager*>(&other);
        if (!manager || manager == this) {
            return;
        }
        for (const QSharedPointer<T>& element : manager->m_elements) {
            if (!m_elements.contains(element->getId())) {
                insertElement(QSharedPointer<T>(element->createMemento(getFireAlarmSystem())));
            }
        }
    }

    void writeJson(QJsonObject& obj) const override
    {
        QJsonArray array;
        for (const QSharedPointer<T>& element : m_elements) {
            QJsonObject entry;
            element->toJson(entry);
            array.append(entry);
        }
        obj.insert(jsonKey(), array);
    }

    // Elements of a number the manager may not hold are skipped with a warning; an element of a number
    // read before replaces it.
    void readJson(const QJsonObject& obj, DeserializationHelper* helper) override
    {
        Q_UNUSED(helper)
        for (const QJsonValue& value : obj.value(jsonKey()).toArray()) {
            const QSharedPointer<T> element(new T());
            element->fromJson(value.toObject());
            enterRead(element);
        }
    }

    void writeStream(QDataStream& out) const override
    {
        out << static_cast<qint32>(m_elements.size());
        for (const QSharedPointer<T>& element : m_elements) {
            element->serialize(out);
        }
    }

    void readStream(QDataStream& in) override
    {
        qint32 count = 0;
        if (!RecordReader::readCount(in, minRecordSize(), &count)) {
            throw ExecutionStatus(ExecutionStatus::FileReadError, descriptorError());
        }
        for (qint32 i = 0; i < count; ++i) {
            const QSharedPointer<T> element(new T());
            element->deserialize(in);
            enterRead(element);
        }
    }

protected:
    explicit NumberedManager(FireAlarmSystem* system)
        : AbstractManager(system)
    {
    }
    NumberedManager(const NumberedManager&) = delete;
    NumberedManager& operator=(const NumberedManager&) = delete;

    // A copy's elements: every element of other copied for the copy's system. Called by the concrete
    // manager's copy constructor, once its own indexes exist.
    void copyElementsOf(const NumberedManager& other)
    {
        for (const QSharedPointer<T>& element : other.m_elements) {
            insertElement(QSharedPointer<T>(element->createMemento(getFireAlarmSystem())));
        }
    }

    // Enters element under its number, replacing an element of that number.
    void insertElement(const QSharedPointer<T>& element)
    {
        const auto existing = m_elements.constFind(element->getId());
        if (existing != m_elements.cend()) {
            elementLeaving(*existing.value());
        }
        m_elements.insert(element->getId(), element);
        elementEntered(*element);
    }
    // Takes the element of number out of the manager; null when there is none.
    QSharedPointer<T> takeElement(int number)
    {
        const QSharedPointer<T> element = m_elements.take(number);
        if (element) {
            elementLeaving(*element);
        }
        return element;
    }
    // Moves the element of oldNumber to newNumber. False when there is none, or newNumber is taken or
    // not a number the manager may hold.
    bool renumberElement(int oldNumber, int newNumber)
    {
        const QSharedPointer<T> element = m_elements.value(oldNumber);
        if (!element || m_elements.contains(newNumber) || !acceptsNumber(newNumber)) {
            return false;
        }
        takeElement(oldNumber);
        element->setId(newNumber);
        insertElement(element);
        return true;
    }
    void clearElements()
    {
        m_elements.clear();
        elementsCleared();
    }

    // For indexes kept beside the map.
    virtual void elementEntered(const T& element) { Q_UNUSED(element) }
    virtual void elementLeaving(const T& element) { Q_UNUSED(element) }
    virtual void elementsCleared() {}

    // The JSON member of the array.
    virtual QString jsonKey() const = 0;
    // The smallest binary record of an element, to weigh a count against the bytes that follow.
    virtual qint32 minRecordSize() const = 0;
    // The note of a damaged section.
    virtual StatusMessage::Id descriptorError() const = 0;
    // How warnings name an element and its number: "Detection zone", "zone number".
    virtual const char* elementKind() const = 0;
    virtual const char* numberKind() const = 0;

private:
    void enterRead(const QSharedPointer<T>& element)
    {
        if (!acceptsNumber(element->getId())) {
            qCWarning(lcModel).noquote()
                << elementKind() << element->getId() << "is not a valid" << numberKind() << "and is skipped";
            return;
        }
        insertElement(element);
    }

    Elements m_elements;
};

} // namespace Hardware
