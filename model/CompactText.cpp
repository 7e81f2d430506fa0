#include "model/CompactText.h"

#include "platform/Cp1252.h"

#include <cstring>

namespace {

// The byte of the character in the code page, -1 when it has none. ASCII and
// the Latin-1 letters are their own bytes; every byte decodes back to its character.
int codePageByte(QChar character)
{
    const char16_t code = character.unicode();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return code;
    return Cp1252::canEncode(character) ? static_cast<unsigned char>(Cp1252::encodeChar(character)) : -1;
}

}

TCompactText TCompactText::FromCp1252(QByteArrayView bytes)
{
    TCompactText text;
    if (!bytes.isEmpty()) {
        text.m_bytes.reserve(bytes.size() + 1);
        text.m_bytes.append(InCodePage);
        text.m_bytes.append(bytes);
    }
    return text;
}

void TCompactText::assign(QStringView text)
{
    if (text.isEmpty()) {
        m_bytes = QByteArray();
        return;
    }
    // Encoded in one pass; the rare text with a character beyond the code page
    // starts again in UTF-16.
    m_bytes = QByteArray(text.size() + 1, Qt::Uninitialized);
    char *out = m_bytes.data();
    *out++ = InCodePage;
    for (const QChar character : text) {
        const int byte = codePageByte(character);
        if (byte < 0) {
            const auto size = qsizetype(sizeof(char16_t)) * text.size();
            m_bytes = QByteArray(size + 1, Qt::Uninitialized);
            m_bytes[0] = InUtf16;
            std::memcpy(m_bytes.data() + 1, text.utf16(), std::size_t(size));
            return;
        }
        *out++ = char(byte);
    }
}

QString TCompactText::ToString() const
{
    if (m_bytes.isEmpty())
        return {};
    const QByteArrayView rest = QByteArrayView(m_bytes).sliced(1);
    if (m_bytes.front() == InCodePage)
        return Cp1252::decode(rest);
    QString text(rest.size() / qsizetype(sizeof(char16_t)), Qt::Uninitialized);
    std::memcpy(text.data(), rest.data(), std::size_t(rest.size()));
    return text;
}

bool TCompactText::Equals(QStringView text) const
{
    if (m_bytes.isEmpty())
        return text.isEmpty();
    const QByteArrayView rest = QByteArrayView(m_bytes).sliced(1);
    if (m_bytes.front() == InUtf16) {
        return rest.size() == qsizetype(sizeof(char16_t)) * text.size()
               && std::memcmp(rest.data(), text.utf16(), std::size_t(rest.size())) == 0;
    }
    if (rest.size() != text.size())
        return false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const auto byte = static_cast<unsigned char>(rest[i]);
        if ((byte < 0x80 ? QChar(char16_t(byte)) : Cp1252::decodeByte(byte)) != text[i])
            return false;
    }
    return true;
}

std::optional<QByteArrayView> TCompactText::Cp1252Bytes() const
{
    if (m_bytes.isEmpty())
        return QByteArrayView();
    if (m_bytes.front() != InCodePage)
        return std::nullopt;
    return QByteArrayView(m_bytes).sliced(1);
}
