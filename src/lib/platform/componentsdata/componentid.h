#pragma once

#include "componenttype.h"

#include <QString>

class QJsonObject;

namespace ComponentsData {

// The design identifier of a component. Identifiers encode the path from the root: the root's identifier
// is its prefix and a number ("S1"); a child's identifier is its parent's identifier, ".", and a segment
// made of the child's prefix and a number ("S1.N2.M3"). So the root's identifier is a prefix of every
// identifier in its tree, every ancestor can name its direct child on the way to any descendant, and that
// child's identifier is strictly longer than the ancestor's. A clash inside one parent is resolved by
// appending "*" to the child's segment ("S1.N2.M3*"); descendants of that child continue below the
// starred segment, so they resolve to their own subtree. Temporary identifiers (of components not yet in
// a tree) start with "~". Identifiers are plain texts and are stored as they are, so they stay the same
// across save and load.
class ComponentId
{
public:
    using ChildCounter = qint32;

    static const char* const JSON_KV_ID;            // "kvId"
    static const char* const JSON_KV_CHILD_COUNTER; // "kvChildCounter"
    // The identifier text of "no component".
    static const QString NO_ID;
    static constexpr QChar SEPARATOR = QLatin1Char('.');
    static constexpr QChar CLASH_MARK = QLatin1Char('*');
    static constexpr QChar TEMPORARY_MARK = QLatin1Char('~');
    // Trees are never deeper than this; identifiers with more segments are refused by the look-ups.
    static constexpr int MAX_DEPTH = 64;

    ComponentId() = default;
    explicit ComponentId(const QString& id)
        : m_id(id)
    {
    }
    virtual ~ComponentId() = default;
    ComponentId(const ComponentId&) = default;
    ComponentId& operator=(const ComponentId&) = default;

    const QString& getKorvanId() const { return m_id; }
    void setKorvanId(const QString& id) { m_id = id; }
    // Gives the component a fresh temporary identifier for type.
    void setTempKorvanId(const ComponentType& type) { m_id = obtainTemporaryKorvanId(type); }

    // A fresh temporary identifier ("~" + prefix + process-wide number).
    static QString obtainTemporaryKorvanId(const ComponentType& type);
    bool korvanIdIsTemporary() const { return isTemporary(m_id); }
    static bool isTemporary(const QString& id) { return id.startsWith(TEMPORARY_MARK); }

    // A real identifier. Without a parent identifier: the type's prefix and "1" (the identifier of a root).
    // With one: the identifier a child of type gets under that parent (see obtainChildKorvanId).
    QString generateKorvanId(const ComponentType& type, const QString& parentId, const QString& currentId);

    // Called on the parent: the identifier a child of childType must have here. A child that already has
    // a real identifier keeps its own last segment (so a moved subtree keeps its numbers); a child with a
    // temporary or empty identifier gets the type's prefix and the next number of this parent.
    QString obtainChildKorvanId(const ComponentType& childType, const QString& currentChildId);
    // Makes the next numbers of this parent pass the number in a child identifier (so that children read
    // from an older document do not get numbers already taken).
    void noteChildKorvanId(const QString& childId);
    ChildCounter getChildCounter() const { return m_childCounter; }
    void setChildCounter(ChildCounter counter) { m_childCounter = counter < 0 ? 0 : counter; }

    // Called on an ancestor: the identifier of its direct child on the path to descendantId; empty when
    // descendantId is not strictly below this identifier (or is deeper than MAX_DEPTH).
    QString getChildPartKorvanId(const QString& descendantId) const;
    static QString childPartOf(const QString& ancestorId, const QString& descendantId);
    // Whether id is ancestorId or lies in its subtree.
    static bool isSameOrDescendant(const QString& id, const QString& ancestorId);
    // Number of segments of id (a root has 1).
    static int depth(const QString& id);
    // The identifier of the parent encoded in id; empty for a root or a temporary identifier.
    static QString parentKorvanId(const QString& id);

    // Writes "kvId" and, when children were numbered, "kvChildCounter".
    void toJson(QJsonObject& obj) const;
    // Reads them; a missing or non-text "kvId" is refused with a warning (false, identifier unchanged).
    bool fromJson(const QJsonObject& obj);

private:
    QString m_id;
    ChildCounter m_childCounter = 0;
};

// Binary form: the identifier (QString), then the int32 child counter.
QDataStream& operator<<(QDataStream& out, const ComponentId& id);
QDataStream& operator>>(QDataStream& in, ComponentId& id);

} // namespace ComponentsData
