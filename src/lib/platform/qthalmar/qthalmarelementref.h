#pragma once

#include <QHashFunctions>
#include <QVector>

// A reference of the panel configuration to one of its elements: the element's kind (a catalogue part
// code: 259 detection zone, 260 output group, 265 criterion, 176 line element, 257 detection line, ...)
// and the panel's own number of it (zone, group or criterion number, line number, or the panel
// identifier of a port or device).
struct QtHalmarElementRef
{
    int part = 0;
    int number = 0;

    friend bool operator==(const QtHalmarElementRef& a, const QtHalmarElementRef& b)
    {
        return a.part == b.part && a.number == b.number;
    }
    friend bool operator!=(const QtHalmarElementRef& a, const QtHalmarElementRef& b) { return !(a == b); }
};

inline uint qHash(const QtHalmarElementRef& ref, uint seed = 0) noexcept
{
    return ::qHash((quint64(quint32(ref.part)) << 32) | quint32(ref.number), seed);
}

using QtHalmarElementRefs = QVector<QtHalmarElementRef>;
