/*
 * Builds, tests and stores the dot-separated design identifiers described with the class. Roots
 * and children get identifiers from generateKorvanId and obtainChildKorvanId. The child counter
 * each parent keeps supplies the numbers of new children, and noteChildKorvanId raises it past
 * numbers found in existing child identifiers. The static helpers work only on the text, through
 * the separator and prefix matching. toJson and fromJson, and the stream operators, carry the
 * identifier together with the counter.
 */
#include "componentid.h"

#include "cataloguelogging.h"
#include "prefixmanager.h"

#include <QDataStream>
#include <QJsonObject>
#include <QtDebug>

#include <atomic>

namespace ComponentsData {

const char* const ComponentId::JSON_KV_ID = "kvId";
const char* const ComponentId::JSON_KV_CHILD_COUNTER = "kvChildCounter";
const QString ComponentId::NO_ID = QStringLiteral("NO_ID");

namespace {

// The last segment of a real identifier, empty for a temporary, empty or missing one.
QString lastSegment(const QString& id)
{
    if (id.isEmpty() || id == ComponentId::NO_ID || ComponentId::isTemporary(id)) {
        return {};
    }
    // Without a separator lastIndexOf gives -1, so a root identifier is returned whole.
    return id.mid(id.lastIndexOf(ComponentId::SEPARATOR) + 1);
}

// The number at the end of a segment ("M12*" -> 12), -1 when there is none.
int segmentNumber(const QString& segment)
{
    int end = segment.size();
    // Trailing clash marks are stripped first and the digits before them are taken. "N2**" gives
    // 2, and "N" gives -1 because the empty text fails toInt.
    while (end > 0 && segment.at(end - 1) == ComponentId::CLASH_MARK) {
        --end;
    }
    int start = end;
    while (start > 0 && segment.at(start - 1).isDigit()) {
        --start;
    }
    bool isNumber = false;
    const int number = segment.mid(start, end - start).toInt(&isNumber);
    return isNumber ? number : -1;
}

} // namespace

QString ComponentId::obtainTemporaryKorvanId(const ComponentType& type)
{
    // The counter is atomic and shared by the whole process, so temporary identifiers do not
    // repeat even across threads.
    static std::atomic<qint64> counter{0};
    return TEMPORARY_MARK + PrefixManager::getPrefix(type) + QString::number(++counter);
}

QString ComponentId::generateKorvanId(const ComponentType& type, const QString& parentId,
                                      const QString& currentId)
{
    if (parentId.isEmpty()) {
        return PrefixManager::getPrefix(type) + QLatin1Char('1');
    }
    const QString own = lastSegment(currentId);
    // A real current identifier keeps its last segment under the new parent. Parent "S1.N2" with
    // current "S7.M3*" gives "S1.N2.M3*", while a temporary or empty one gets the prefix and 1.
    return parentId + SEPARATOR + (own.isEmpty() ? PrefixManager::getPrefix(type) + QLatin1Char('1') : own);
}

QString ComponentId::obtainChildKorvanId(const ComponentType& childType, const QString& currentChildId)
{
    QString segment = lastSegment(currentChildId);
    if (segment.isEmpty()) {
        // Pre-increment: a parent whose counter is 2 names its next fresh child with number 3.
        segment = PrefixManager::getPrefix(childType) + QString::number(++m_childCounter);
    } else {
        // A kept segment still raises the counter, so later fresh children do not reuse its
        // number.
        noteChildKorvanId(segment);
    }
    return m_id + SEPARATOR + segment;
}

void ComponentId::noteChildKorvanId(const QString& childId)
{
    const int number = segmentNumber(lastSegment(childId));
    // The counter only ever rises: noting "M1" after it reached 4 leaves 4, and a segment without
    // a number gives -1 and changes nothing.
    if (number > m_childCounter) {
        m_childCounter = number;
    }
}

QString ComponentId::getChildPartKorvanId(const QString& descendantId) const
{
    return childPartOf(m_id, descendantId);
}

QString ComponentId::childPartOf(const QString& ancestorId, const QString& descendantId)
{
    const int length = ancestorId.size();
    // The separator check after the prefix stops "S1" from matching "S12.N1". The size check
    // requires at least one character after the separator, and the depth check refuses identifiers
    // with more than MAX_DEPTH segments.
    if (length == 0 || descendantId.size() <= length + 1 || !descendantId.startsWith(ancestorId) ||
        descendantId.at(length) != SEPARATOR || depth(descendantId) > MAX_DEPTH) {
        return {};
    }
    const int next = descendantId.indexOf(SEPARATOR, length + 1);
    // An empty segment, as in "S1..N2", yields no child.
    if (next == length + 1) {
        return {};
    }
    // Ancestor "S1" with descendant "S1.N2.M3" gives "S1.N2", and a direct child such as "S1.N2"
    // is returned whole.
    return next < 0 ? descendantId : descendantId.left(next);
}

bool ComponentId::isSameOrDescendant(const QString& id, const QString& ancestorId)
{
    // Equal texts pass through the size test. Otherwise the next character must be the separator,
    // so "S10" is not below "S1".
    return !ancestorId.isEmpty() && id.startsWith(ancestorId) &&
           (id.size() == ancestorId.size() || id.at(ancestorId.size()) == SEPARATOR);
}

int ComponentId::depth(const QString& id)
{
    return id.isEmpty() ? 0 : id.count(SEPARATOR) + 1;
}

QString ComponentId::parentKorvanId(const QString& id)
{
    const int last = id.lastIndexOf(SEPARATOR);
    return last < 0 ? QString() : id.left(last);
}

void ComponentId::toJson(QJsonObject& obj) const
{
    obj.insert(QLatin1String(JSON_KV_ID), m_id);
    // A zero counter is left out; fromJson reads the missing key back as 0.
    if (m_childCounter > 0) {
        obj.insert(QLatin1String(JSON_KV_CHILD_COUNTER), m_childCounter);
    }
}

bool ComponentId::fromJson(const QJsonObject& obj)
{
    const QJsonValue id = obj.value(QLatin1String(JSON_KV_ID));
    if (!id.isString()) {
        qCWarning(lcCatalogue) << "Design identifier missing in JSON object";
        return false;
    }
    m_id = id.toString();
    // A missing or non-numeric counter reads as 0, and setChildCounter clamps a negative one to 0.
    setChildCounter(obj.value(QLatin1String(JSON_KV_CHILD_COUNTER)).toInt(0));
    return true;
}

QDataStream& operator<<(QDataStream& out, const ComponentId& id)
{
    return out << id.getKorvanId() << qint32(id.getChildCounter());
}

QDataStream& operator>>(QDataStream& in, ComponentId& id)
{
    QString text;
    qint32 counter = 0;
    in >> text >> counter;
    // Both fields change only when both were read, so a short or corrupt stream leaves the
    // identifier as it was.
    if (in.status() == QDataStream::Ok) {
        id.setKorvanId(text);
        id.setChildCounter(counter);
    }
    return in;
}

} // namespace ComponentsData
