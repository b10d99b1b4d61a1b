/*
 * Converts text between Unicode and the panel's bytes using the Qt codec named 'windows-<code
 * page>'. It falls back to Latin-1 when no codec was found for the default code page.
 */
#include "textconverter.h"

#include "commonlogging.h"

#include <QtDebug>
#include <QTextCodec>

namespace {

QTextCodec* codecFor(int codePage)
{
    // Numbers outside 874..1258 are refused without asking Qt.
    if (codePage < 874 || codePage > 1258) {
        return nullptr;
    }
    return QTextCodec::codecForName("windows-" + QByteArray::number(codePage));
}

} // namespace

TextConverter::TextConverter()
    : m_codec(codecFor(DEFAULT_CODE_PAGE))
{
}

bool TextConverter::setCodePage(int codePage)
{
    QTextCodec* codec = codecFor(codePage);
    if (!codec) {
        qCWarning(lcCommon) << "Unsupported code page" << codePage << "- keeping" << m_codePage;
        return false;
    }
    m_codePage = codePage;
    m_codec = codec;
    return true;
}

bool TextConverter::isCodePageSupported(int codePage)
{
    return codecFor(codePage) != nullptr;
}

QByteArray TextConverter::toPanel(const QString& text) const
{
    // Only possible when the default codec is unavailable, since setCodePage never stores a null
    // codec.
    if (!m_codec) {
        return text.toLatin1();
    }
    return m_codec->fromUnicode(text);
}

QString TextConverter::fromPanel(const QByteArray& bytes) const
{
    if (!m_codec) {
        return QString::fromLatin1(bytes);
    }
    return m_codec->toUnicode(bytes);
}
