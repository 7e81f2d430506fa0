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

TCompactText &TCompactText::operator=(const TCompactText &other)
{
    if (this == &other)
        return *this;
    if (!other.m_block) {
        m_block.reset();
        return *this;
    }
    const QByteArrayView source = other.bytes();
    std::memcpy(allocate(other.kind(), source.size()), source.data(), std::size_t(source.size()));
    return *this;
}

char *TCompactText::allocate(char kind, qsizetype size)
{
    const auto count = std::uint32_t(size);
    auto block = std::make_unique_for_overwrite<char[]>(HeaderSize + std::size_t(size));
    std::memcpy(block.get(), &count, sizeof count);
    block[HeaderSize - 1] = kind;
    m_block = std::move(block);
    return m_block.get() + HeaderSize;
}

QByteArrayView TCompactText::bytes() const
{
    if (!m_block)
        return {};
    std::uint32_t count = 0;
    std::memcpy(&count, m_block.get(), sizeof count);
    return {m_block.get() + HeaderSize, qsizetype(count)};
}

TCompactText TCompactText::FromCp1252(QByteArrayView bytes)
{
    TCompactText text;
    if (!bytes.isEmpty())
        std::memcpy(text.allocate(InCodePage, bytes.size()), bytes.data(), std::size_t(bytes.size()));
    return text;
}

void TCompactText::assign(QStringView text)
{
    if (text.isEmpty()) {
        m_block.reset();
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
        char *out = allocate(InCodePage, text.size());
        for (const QChar character : text)
            *out++ = character.unicode() < 0x80 ? char(character.unicode()) : Cp1252::encodeChar(character);
    } else {
        const auto size = qsizetype(sizeof(char16_t)) * text.size();
        std::memcpy(allocate(InUtf16, size), text.utf16(), std::size_t(size));
    }
}

QString TCompactText::ToString() const
{
    if (!m_block)
        return {};
    const QByteArrayView rest = bytes();
    if (kind() == InCodePage)
        return Cp1252::decode(rest);
    QString text(rest.size() / qsizetype(sizeof(char16_t)), Qt::Uninitialized);
    std::memcpy(text.data(), rest.data(), std::size_t(rest.size()));
    return text;
}

bool TCompactText::Equals(QStringView text) const
{
    if (!m_block)
        return text.isEmpty();
    const QByteArrayView rest = bytes();
    if (kind() == InUtf16) {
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
    if (!m_block)
        return QByteArrayView();
    if (kind() != InCodePage)
        return std::nullopt;
    return bytes();
}
