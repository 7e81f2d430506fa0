/*
 * Decodes RTF text bytes by the code page of the font they are written in, or by the document's
 * code page when the font has no character set of its own. UTF-8 and Windows-1252 are decoded
 * directly. Other code pages use Qt decoders that are made on first use and cached per code page,
 * and a code page Qt has no converter for is read as Windows-1252.
 */
#include "RtfCodePages.h"

#include "Cp1252.h"

namespace {

constexpr int Windows1252 = 1252;
constexpr int Utf8 = 65001;

// The Windows character sets of \fcharset and their code pages; 0 (ANSI),
// 1 (default) and 2 (symbol) follow the document.
int codePageOfCharacterSet(int characterSet)
{
    switch (characterSet) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;
    }
}

QByteArray converterName(int codePage)
{
    switch (codePage) {
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "EUC-KR";
    case 950: return "Big5";
    case 10000: return "macintosh";
    default: return "windows-" + QByteArray::number(codePage);
    }
}

}

void RtfCodePages::setDocumentCodePage(int codePage)
{
    // A zero or negative \ansicpg leaves the document at Windows-1252.
    m_document = codePage > 0 ? codePage : Windows1252;
}

void RtfCodePages::setFontCharacterSet(int font, int characterSet)
{
    const int codePage = codePageOfCharacterSet(characterSet);
    if (codePage == 0)
        m_fonts.erase(font);
    else if (m_fonts.size() < MaxFonts || m_fonts.count(font))
        m_fonts[font] = codePage;
}

int RtfCodePages::codePageOf(int font) const
{
    const auto found = m_fonts.find(font);
    return found != m_fonts.end() ? found->second : m_document;
}

QString RtfCodePages::decode(QByteArrayView bytes, int font)
{
    const int codePage = codePageOf(font);
    if (codePage == Utf8)
        return QString::fromUtf8(bytes);
    if (codePage == Windows1252)
        return Cp1252::decode(bytes);
    auto decoder = m_decoders.find(codePage);
    if (decoder == m_decoders.end())
        decoder = m_decoders.emplace(codePage, QStringDecoder(converterName(codePage).constData())).first;
    if (!decoder->second.isValid())
        return Cp1252::decode(bytes);
    // Each call decodes a separate piece of text, so state left by an unfinished multibyte
    // sequence from an earlier call is dropped.
    decoder->second.resetState();
    return decoder->second.decode(bytes);
}
