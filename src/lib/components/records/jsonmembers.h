#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <optional>

namespace Hardware {

// Reads the members of one object of a project document through typed accessors. Documents are read
// leniently, as older or hand-edited ones may differ: an absent (or null) member gives the default the
// caller names, and so does a member of another type, which is also logged once, naming the member and
// the owner ("cableId of S1.N1.P1 is not a text").
class JsonMembers
{
public:
    // owner names the object in messages (a design identifier, or a section's name). The object is read
    // where it is, not copied: it must outlive the reader (a temporary object is refused).
    JsonMembers(const QJsonObject& obj, const QString& owner);
    JsonMembers(QJsonObject&& obj, const QString& owner) = delete;

    const QJsonObject& object() const { return m_obj; }
    // Whether the member is there and not null.
    bool has(const QString& key) const;
    // The member when it is there with that type, in one look-up; nothing when it is absent or null, and
    // nothing (logged once) when it is there with another type.
    std::optional<QString> optionalText(const QString& key) const;
    std::optional<int> optionalInteger(const QString& key) const;
    std::optional<QJsonObject> optionalObject(const QString& key) const;

    QString text(const QString& key, const QString& fallback = QString()) const;
    // A whole number within the range of int.
    int integer(const QString& key, int fallback) const;
    bool flag(const QString& key, bool fallback) const;
    QJsonArray array(const QString& key) const;
    QJsonObject object(const QString& key) const;
    // The texts of an array member; entries that are no text are left out (logged once).
    QStringList texts(const QString& key) const;
    // The design identifiers of an array member of objects {"kvId": identifier}; entries without one
    // are left out (an entry that is no object is logged once).
    QStringList identifierObjects(const QString& key) const;

private:
    // The member, or undefined (logged once) when it is there with another type than expected.
    QJsonValue typed(const QString& key, QJsonValue::Type type, const char* expected) const;
    void mistyped(const QString& key, const char* expected) const;

    const QJsonObject& m_obj;
    QString m_owner;
    mutable QSet<QString> m_logged;
};

} // namespace Hardware
