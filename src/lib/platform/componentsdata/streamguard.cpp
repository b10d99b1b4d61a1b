#include "streamguard.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QMetaType>
#include <QVariant>

#include <algorithm>

namespace ComponentsData {

namespace {

// Walks the bytes of one QVariant ahead of the stream's position, as far as its form can be known, and
// checks every length and count against the bytes that follow. Bytes are looked at through peek, in a
// window that grows as the walk needs it.
class VariantScan
{
public:
    explicit VariantScan(QDataStream& in)
        : m_device(in.device())
        , m_bigEndian(in.byteOrder() == QDataStream::BigEndian)
        , m_floatSize(in.floatingPointPrecision() == QDataStream::SinglePrecision ? 4 : 8)
        , m_left(m_device->size() - m_device->pos())
    {
    }

    bool variant(int depth)
    {
        quint32 type = 0;
        if (!u32(&type) || !skip(1)) { // the type and the null flag
            return false;
        }
        switch (type) {
        case QMetaType::UnknownType:
            return true;
        case QMetaType::Bool:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return skip(1);
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::QChar:
            return skip(2);
        case QMetaType::Int:
        case QMetaType::UInt:
            return skip(4);
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::QPoint:
        case QMetaType::QSize:
            return skip(8);
        case QMetaType::QRect:
            return skip(16);
        case QMetaType::Float:
        case QMetaType::Double:
            return skip(m_floatSize);
        case QMetaType::QPointF:
        case QMetaType::QSizeF:
            return skip(2 * m_floatSize);
        case QMetaType::QRectF:
            return skip(4 * m_floatSize);
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return bytes();
        case QMetaType::QStringList:
            return list(depth, [this](int) { return bytes(); });
        case QMetaType::QVariantList:
            return list(depth, [this](int inner) { return variant(inner); });
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash:
            return list(depth, [this](int inner) { return bytes() && variant(inner); });
        case QMetaType::User:
            // A registered type reads itself, with checks of its own; inside a list or map its length is
            // unknown and what follows it could not be checked.
            return depth == 0 && bytes();
        default:
            return false;
        }
    }

private:
    template <class Element>
    bool list(int depth, Element element)
    {
        quint32 count = 0;
        if (depth >= StreamGuard::MAX_VARIANT_DEPTH || !u32(&count) || count > quint64(m_left - m_pos)) {
            return false;
        }
        for (quint32 i = 0; i < count; ++i) {
            if (!element(depth + 1)) {
                return false;
            }
        }
        return true;
    }

    // A text or byte array: its length, 0xFFFFFFFF for a null one, and its bytes.
    bool bytes()
    {
        quint32 length = 0;
        if (!u32(&length)) {
            return false;
        }
        return length == 0xFFFFFFFFU || skip(length);
    }

    bool skip(qint64 n)
    {
        if (n > m_left - m_pos) {
            return false;
        }
        m_pos += n;
        return true;
    }

    bool u32(quint32* value)
    {
        if (!need(m_pos + 4)) {
            return false;
        }
        const auto* data = reinterpret_cast<const uchar*>(m_window.constData() + m_pos);
        quint32 read = 0;
        for (int i = 0; i < 4; ++i) {
            read |= quint32(data[m_bigEndian ? i : 3 - i]) << (8 * (3 - i));
        }
        *value = read;
        m_pos += 4;
        return true;
    }

    bool need(qint64 end)
    {
        if (end > m_left) {
            return false;
        }
        if (end > m_window.size()) {
            const qint64 wanted = std::min(m_left, std::max<qint64>(end, 2 * qint64(m_window.size()) + 64));
            m_window = m_device->peek(wanted);
        }
        return end <= m_window.size();
    }

    QIODevice* m_device;
    const bool m_bigEndian;
    const int m_floatSize;
    const qint64 m_left;
    qint64 m_pos = 0;
    QByteArray m_window;
};

} // namespace

bool StreamGuard::readVariant(QDataStream& in, QVariant* value)
{
    if (!ok(in)) {
        return false;
    }
    // A stream without a known size cannot be measured; its reads fail where its data ends.
    const QIODevice* device = in.device();
    if (!device || device->isSequential()) {
        in >> *value;
        return ok(in);
    }
    VariantScan scan(in);
    if (!scan.variant(0)) {
        markCorrupt(in);
        return false;
    }
    in >> *value;
    return ok(in);
}

bool StreamGuard::readCount(QDataStream& in, qint32 minElementSize, qint32* count)
{
    qint32 value = 0;
    in >> value;
    if (!ok(in)) {
        return false;
    }
    // No count is smaller, and none is more common: nothing to weigh against the bytes left.
    if (value == 0) {
        *count = 0;
        return true;
    }
    qint64 limit = MAX_COUNT_WITHOUT_SIZE;
    const QIODevice* device = in.device();
    if (device && !device->isSequential()) {
        limit = device->bytesAvailable() / qMax<qint32>(1, minElementSize);
    }
    if (value < 0 || value > limit) {
        markCorrupt(in);
        return false;
    }
    *count = value;
    return true;
}

bool StreamGuard::ok(QDataStream& in)
{
    if (in.status() == QDataStream::Ok) {
        return true;
    }
    markCorrupt(in);
    return false;
}

void StreamGuard::markCorrupt(QDataStream& in)
{
    if (in.status() == QDataStream::Ok) {
        in.setStatus(QDataStream::ReadCorruptData);
    }
}

} // namespace ComponentsData
