#include "model/CompactText.h"

#include "platform/Cp1252.h"

#include <cstring>

namespace {

// Whether the character has a byte of its own that decodes back to it.
bool keepsInCodePage(QChar character)
{
    if (character.unicode() < 0x80)
        return true;
    return Cp1252::canEncode(character)
           && Cp1252::decodeByte(static_cast<unsigned char>(Cp1252::encodeChar(character))) == character;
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
    bool fits = true;
    for (const QChar character : text) {
        if (!keepsInCodePage(character)) {
            fits = false;
            break;
        }
    }
    if (fits) {
        m_bytes = QByteArray(text.size() + 1, Qt::Uninitialized);
        char *out = m_bytes.data();
        *out++ = InCodePage;
        for (const QChar character : text)
            *out++ = character.unicode() < 0x80 ? char(character.unicode()) : Cp1252::encodeChar(character);
    } else {
        const auto size = qsizetype(sizeof(char16_t)) * text.size();
        m_bytes = QByteArray(size + 1, Qt::Uninitialized);
        m_bytes[0] = InUtf16;
        std::memcpy(m_bytes.data() + 1, text.utf16(), std::size_t(size));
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
