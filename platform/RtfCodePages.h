#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <unordered_map>

// The code pages of an RTF text: the document's own (\ansicpg) and those of
// fonts with a character set of their own (\fcharset). Windows-1252 goes
// through the program's own codec, other code pages through Qt's converters;
// one that Qt does not know is read as Windows-1252.
class RtfCodePages
{
public:
    void setDocumentCodePage(int codePage);
    void setFontCharacterSet(int font, int characterSet);

    // Decodes bytes written in the code page of the font (-1: no font).
    [[nodiscard]] QString decode(QByteArrayView bytes, int font);

private:
    static constexpr std::size_t MaxFonts = 1000;

    [[nodiscard]] int codePageOf(int font) const;

    int m_document = 1252;
    std::unordered_map<int, int> m_fonts;
    std::unordered_map<int, QStringDecoder> m_decoders;
};
