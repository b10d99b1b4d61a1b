/*
 * Keeps a map from accessory symbol to a chosen flag and gives it three forms: symbol lists and
 * texts for callers, a JSON array of symbol/checked objects, and a binary stream of a count
 * followed by symbol/flag pairs. Both readers fill a temporary map first and assign it to the
 * field only after every entry has been read, so a failed read leaves the field as it was.
 * setCheckedByNames clears every choice before choosing by name, so afterwards the chosen set is
 * exactly the named accessories that are offered.
 */
#include "accessoriesfield.h"

#include "cataloguelogging.h"
#include "streamguard.h"

#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QtDebug>

namespace ComponentsData {

namespace {

const QLatin1String JsonSymbol("symbol");
const QLatin1String JsonChecked("checked");

} // namespace

void AccessoriesField::addAccessory(Symbol symbol, bool checked)
{
    // QMap::insert replaces the flag of a symbol that is already offered, so offering the same
    // symbol twice keeps one entry with the latest flag.
    m_accessories.insert(symbol, checked);
}

bool AccessoriesField::setChecked(Symbol symbol, bool checked)
{
    const auto it = m_accessories.find(symbol);
    if (it == m_accessories.end()) {
        return false;
    }
    it.value() = checked;
    return true;
}

bool AccessoriesField::isChecked(Symbol symbol) const
{
    // A symbol that is not offered reads as not chosen, the same as an offered one that is
    // unchecked.
    return m_accessories.value(symbol, false);
}

QVector<AccessoriesField::Symbol> AccessoriesField::getAccessories() const
{
    // QMap keys come in ascending order, which is where the ascending order of the result comes
    // from.
    return m_accessories.keys().toVector();
}

QVector<AccessoriesField::Symbol> AccessoriesField::getChecked() const
{
    QVector<Symbol> checked;
    // Map iteration is ascending by key, so the chosen symbols come out ascending too.
    for (auto it = m_accessories.cbegin(); it != m_accessories.cend(); ++it) {
        if (it.value()) {
            checked.append(it.key());
        }
    }
    return checked;
}

QStringList AccessoriesField::getCheckedTexts() const
{
    QStringList texts;
    for (Symbol symbol : getChecked()) {
        texts << ComponentType(ACCESSORY_PART, symbol).getSymbolText();
    }
    return texts;
}

QStringList AccessoriesField::getCheckedNames() const
{
    QStringList names;
    for (Symbol symbol : getChecked()) {
        names << ComponentType::s_SymbolIdNames.value(symbol);
    }
    return names;
}

int AccessoriesField::setCheckedByNames(const QStringList& names)
{
    // Clearing first makes the names the whole choice: with 3 and 5 offered and both chosen, names
    // holding only the name of 5 leave 5 alone chosen.
    for (auto it = m_accessories.begin(); it != m_accessories.end(); ++it) {
        it.value() = false;
    }
    int resolved = 0;
    for (const QString& name : names) {
        // An unknown name maps to NO_SYMBOL, which setChecked then rejects unless NO_SYMBOL itself
        // is offered. That rejection counts it as not resolved.
        const Symbol symbol = ComponentType::s_SymbolIdNames.key(name, ComponentType::NO_SYMBOL);
        if (!setChecked(symbol, true)) {
            qCWarning(lcCatalogue).noquote() << "Accessory not offered:" << name;
            continue;
        }
        ++resolved;
    }
    return resolved;
}

QJsonValue AccessoriesField::toJson() const
{
    QJsonArray array;
    for (auto it = m_accessories.cbegin(); it != m_accessories.cend(); ++it) {
        array.append(QJsonObject{{JsonSymbol, it.key()}, {JsonChecked, it.value()}});
    }
    return array;
}

bool AccessoriesField::fromJson(const QJsonValue& value, AccessoriesField* field, QString* error)
{
    if (!value.isArray()) {
        *error = QStringLiteral("accessories must be an array");
        return false;
    }
    // Entries go into a local field, so a fault partway through leaves *field unchanged.
    AccessoriesField read;
    for (const QJsonValue& entry : value.toArray()) {
        const QJsonObject obj = entry.toObject();
        Symbol symbol = 0;
        const QJsonValue checked = obj.value(JsonChecked);
        // Exactly two members are allowed, so an entry with any extra member fails even when its
        // symbol and checked members are valid.
        if (!entry.isObject() || obj.size() != 2 || !ComponentType::symbolFromJson(obj, &symbol) ||
            !checked.isBool()) {
            *error = QStringLiteral("an accessory must be {\"symbol\": integer, \"checked\": bool}");
            return false;
        }
        read.addAccessory(symbol, checked.toBool());
    }
    *field = read;
    return true;
}

QDataStream& operator<<(QDataStream& out, const AccessoriesField& field)
{
    // The count and each symbol are written as qint32, and each symbol is followed by its bool
    // flag; operator>> reads the same layout.
    out << qint32(field.m_accessories.size());
    for (auto it = field.m_accessories.cbegin(); it != field.m_accessories.cend(); ++it) {
        out << qint32(it.key()) << it.value();
    }
    return out;
}

QDataStream& operator>>(QDataStream& in, AccessoriesField& field)
{
    qint32 count = 0;
    // When StreamGuard::readCount refuses the count, field keeps its old accessories.
    if (!StreamGuard::readCount(in, 5, &count)) {
        return in;
    }
    QMap<AccessoriesField::Symbol, bool> read;
    for (qint32 i = 0; i < count; ++i) {
        qint32 symbol = 0;
        bool checked = false;
        in >> symbol >> checked;
        // The stream is tested after each pair, so a short or broken stream stops the read before
        // field is touched.
        if (!StreamGuard::ok(in)) {
            return in;
        }
        read.insert(symbol, checked);
    }
    field.m_accessories = read;
    return in;
}

} // namespace ComponentsData
