/*
 * Turns UTF-16 text into the writer's UTF-8 byte buffer, replacing XML's special characters with
 * entities. Attribute and Element only append markup around that escaping. Escaped reserves the
 * worst case first, writes through a raw pointer and then trims the buffer to what was written.
 */
#include "XmlTextWriter.h"

#include <QChar>

#include <cstring>

namespace {

// The longest thing one UTF-16 unit can become: "&quot;".
constexpr qsizetype MostBytesPerUnit = 6;

char *put(char *out, const char *text, std::size_t size)
{
    std::memcpy(out, text, size);
    return out + size;
}

}

void TXmlTextWriter::Escaped(QStringView text)
{
    const qsizetype start = m_bytes.size();
    // Reserving the worst case first lets the loop write with no bounds checks. The 3 units of
    // "a<b" get 18 bytes, and "a&lt;b" ends after 6 of them.
    m_bytes.resize(start + text.size() * MostBytesPerUnit);
    char *out = m_bytes.data() + start;
    const char16_t *unit = text.utf16();
    const char16_t *end = unit + text.size();
    for (; unit != end; ++unit) {
        const char32_t c = *unit;
        if (c < 0x80) {
            switch (c) {
            case '&':
                out = put(out, "&amp;", 5);
                break;
            case '<':
                out = put(out, "&lt;", 4);
                break;
            case '>':
                out = put(out, "&gt;", 4);
                break;
            case '"':
                out = put(out, "&quot;", 6);
                break;
            default:
                // XML cannot carry the other control characters, not even as references.
                if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                    *out++ = char(c);
            }
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && unit + 1 != end && QChar::isLowSurrogate(unit[1])) {
            // A valid pair is one code point above U+FFFF and takes 4 UTF-8 bytes. The low unit is
            // consumed here, so the loop does not see it again.
            const char32_t code = QChar::surrogateToUcs4(char16_t(c), *++unit);
            *out++ = char(0xF0 | (code >> 18));
            *out++ = char(0x80 | ((code >> 12) & 0x3F));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            // A surrogate without its partner has no UTF-8 form, so it becomes the 3 bytes of
            // U+FFFD.
            out = put(out, "\xEF\xBF\xBD", 3);
        } else if (c == 0xFFFE || c == 0xFFFF) {
            // No characters in XML either.
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    // Drops the unused reserve; out never passes it, because no unit writes more than
    // MostBytesPerUnit.
    m_bytes.truncate(out - m_bytes.data());
}

void TXmlTextWriter::Attribute(const char *name, QStringView value)
{
    m_bytes.append(' ');
    m_bytes.append(name);
    m_bytes.append("=\"", 2);
    Escaped(value);
    m_bytes.append('"');
}

void TXmlTextWriter::Element(int indent, const char *name, QStringView text)
{
    m_bytes.append(indent, ' ');
    m_bytes.append('<');
    m_bytes.append(name);
    m_bytes.append('>');
    Escaped(text);
    m_bytes.append("</", 2);
    m_bytes.append(name);
    m_bytes.append('>');
    EndLine();
}
