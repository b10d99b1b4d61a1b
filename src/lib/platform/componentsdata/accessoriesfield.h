#pragma once

#include "componenttype.h"

#include <QJsonValue>
#include <QMap>
#include <QMetaType>
#include <QStringList>

class QDataStream;

namespace ComponentsData {

// Accessories of a component (bases, covers, ...: catalogue types of Part 184) and which of them are
// chosen. It is the value of the accessories mode (8448, property 20); the catalogue gives the offered
// accessories as its default value.
class AccessoriesField
{
public:
    using Symbol = ComponentType::Symbol;
    static constexpr ComponentType::Part ACCESSORY_PART = Parts::Accessory;

    AccessoriesField() = default;

    // Offers an accessory (or changes its choice).
    void addAccessory(Symbol symbol, bool checked = false);
    // Chooses or drops an offered accessory; false when it is not offered.
    bool setChecked(Symbol symbol, bool checked);
    bool isChecked(Symbol symbol) const;
    bool isEmpty() const { return m_accessories.isEmpty(); }

    // Offered accessories, ascending.
    QVector<Symbol> getAccessories() const;
    // Chosen accessories, ascending.
    QVector<Symbol> getChecked() const;
    // Symbol texts of the chosen accessories (for the price list).
    QStringList getCheckedTexts() const;
    // Symbol names of the chosen accessories (for the legacy configurator value).
    QStringList getCheckedNames() const;
    // Chooses exactly the offered accessories named in names (symbol names). Names that are no offered
    // accessory are logged and skipped. Returns the number of names resolved.
    int setCheckedByNames(const QStringList& names);

    // [{"symbol": s, "checked": bool}, ...]
    QJsonValue toJson() const;
    // Reads the form of toJson; false with *error set when the value has another form.
    static bool fromJson(const QJsonValue& value, AccessoriesField* field, QString* error);

    friend bool operator==(const AccessoriesField& a, const AccessoriesField& b)
    {
        return a.m_accessories == b.m_accessories;
    }
    friend bool operator!=(const AccessoriesField& a, const AccessoriesField& b) { return !(a == b); }

private:
    friend QDataStream& operator<<(QDataStream& out, const AccessoriesField& field);
    friend QDataStream& operator>>(QDataStream& in, AccessoriesField& field);

    QMap<Symbol, bool> m_accessories;
};

QDataStream& operator<<(QDataStream& out, const AccessoriesField& field);
QDataStream& operator>>(QDataStream& in, AccessoriesField& field);

} // namespace ComponentsData

Q_DECLARE_METATYPE(ComponentsData::AccessoriesField)
