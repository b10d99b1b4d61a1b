/*
 * Encodes the text record a legacy configurator keeps per design element and reads it back.
 * joinList and splitList put backslash escapes around the ";" separator and line breaks inside
 * list elements; getKorvanValue writes one "key:value" line per entry in ascending key order,
 * escaping backslashes and line breaks, and fromKorvanValue undoes that line by line. A port is
 * packed into one int, its symbol in the high and its number in the low 16 bits.
 */
#include "zt7tools.h"

namespace ComponentsData {

const QString Zt7Tools::LIST_ELEMENT_SEPARATOR = QStringLiteral(";");

namespace {

const QChar Escape = QLatin1Char('\\');
const QChar LineBreak = QLatin1Char('\n');

// The backslash and the special character get a backslash in front, and a line break becomes the
// two characters "\n": the element a;b followed by a line break and c becomes a\;b\nc.
QString escaped(const QString& text, QChar special)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == Escape || c == special) {
            out += Escape;
        }
        out += (c == LineBreak) ? QStringLiteral("\\n") : QString(c);
    }
    return out;
}

// Splits text at unescaped separators and removes the escapes.
QStringList unescapedSplit(const QString& text, QChar separator)
{
    QStringList parts;
    QString current;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash as the last character has nothing to escape and is kept as a plain
        // character.
        if (c == Escape && i + 1 < text.size()) {
            const QChar next = text.at(++i);
            current += next == QLatin1Char('n') ? LineBreak : next;
        } else if (c == separator) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The last part is always appended, so "a;" splits into "a" and an empty element.
    parts << current;
    return parts;
}

} // namespace

QString Zt7Tools::joinList(const QStringList& elements)
{
    QStringList parts;
    for (const QString& element : elements) {
        parts << escaped(element, LIST_ELEMENT_SEPARATOR.at(0));
    }
    return parts.join(LIST_ELEMENT_SEPARATOR);
}

QStringList Zt7Tools::splitList(const QString& value)
{
    // An empty value gives an empty list, not a list holding one empty element.
    return value.isEmpty() ? QStringList() : unescapedSplit(value, LIST_ELEMENT_SEPARATOR.at(0));
}

QString Zt7Tools::getKorvanValue() const
{
    QStringList lines;
    // QMap iterates in ascending key order, which gives the ascending lines.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        // Line breaks inside a value are written as "\n" so that every value stays on its line.
        QString value = it.value();
        // Backslashes are doubled before line breaks are replaced, so the backslash written for a
        // line break is not doubled again.
        value.replace(Escape, QStringLiteral("\\\\")).replace(LineBreak, QStringLiteral("\\n"));
        lines << QString::number(it.key()) + QLatin1Char(':') + value;
    }
    return lines.join(LineBreak);
}

bool Zt7Tools::fromKorvanValue(const QString& text, Zt7Tools* record)
{
    Zt7Tools read;
    if (!text.isEmpty()) {
        for (const QString& line : text.split(LineBreak)) {
            // A line without a colon gives -1 and one starting with a colon gives 0; colon < 1
            // rejects both, and a non-numeric key fails toInt.
            const int colon = line.indexOf(QLatin1Char(':'));
            bool isNumber = false;
            const int key = line.left(colon).toInt(&isNumber);
            if (colon < 1 || !isNumber) {
                *record = Zt7Tools();
                return false;
            }
            QString value;
            const QString raw = line.mid(colon + 1);
            for (int i = 0; i < raw.size(); ++i) {
                if (raw.at(i) == Escape && i + 1 < raw.size()) {
                    const QChar next = raw.at(++i);
                    value += next == QLatin1Char('n') ? LineBreak : next;
                } else {
                    value += raw.at(i);
                }
            }
            // A key that appears twice keeps the value of its last line.
            read.insert(key, value);
        }
    }
    *record = read;
    return true;
}

int Zt7Tools::getKorvanValue(const KvPort& port)
{
    // Symbol 3 and number 5 give 0x00030005 = 196613; bits above 16 in either part are masked off,
    // and a symbol of 0x8000 or more gives a negative int.
    return static_cast<int>((static_cast<quint32>(port.getPortSymbol() & 0xFFFF) << 16) |
                            static_cast<quint32>(port.getNumber() & 0xFFFF));
}

KvPort Zt7Tools::portFromKorvanValue(int value)
{
    const auto bits = static_cast<quint32>(value);
    // The cast to quint32 keeps negative ints intact, so the high 16 bits give back the symbol
    // packed by getKorvanValue.
    return KvPort(static_cast<KvPort::Symbol>(bits >> 16), static_cast<int>(bits & 0xFFFF));
}

} // namespace ComponentsData
