#include "model/CompactText.h"

#include "model/ItemPool.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <array>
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

// Every character as a byte; whether each is its own byte: ASCII or Latin-1
// beyond the C1 controls, as nearly every text is. Without a branch per
// character, so that the compiler narrows and tests many at once.
bool narrowOwnBytes(QStringView text, char *out)
{
    const char16_t *in = text.utf16();
    bool other = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const unsigned code = in[i];
        other |= (code > 0xFF) | (code - 0x80 < 0x20);
        out[i] = char(code);
    }
    return !other;
}

// Text blocks are pooled by their size rounded up to a step; longer ones than
// a record's texts are heap blocks of their own.
constexpr std::size_t TextBlockStep = 8;
constexpr std::size_t LargestPooledTextBlock = 65 * TextBlockStep;

TItemPool *textBlockPool(std::size_t size)
{
    if (!ItemPoolsInUse() || size > LargestPooledTextBlock)
        return nullptr;
    // Never destroyed: texts may be held by items that outlive any static.
    static std::array<TItemPool *, LargestPooledTextBlock / TextBlockStep> pools{};
    const std::size_t steps = (size + TextBlockStep - 1) / TextBlockStep;
    TItemPool *&pool = pools[steps - 1];
    if (!pool)
        pool = new TItemPool(steps * TextBlockStep);
    return pool;
}

}

qsizetype TCompactText::sizeOf(const char *block)
{
    THead head = 0;
    std::memcpy(&head, block, sizeof(head));
    if ((head >> 1) < LongText)
        return head >> 1;
    TSize count = 0;
    std::memcpy(&count, block + sizeof(head), sizeof(count));
    return qsizetype(count);
}

void TCompactText::TBlockRelease::operator()(char *block) const
{
    const qsizetype count = sizeOf(block);
    if (TItemPool *pool = textBlockPool(std::size_t(headerSize(count) + count)))
        pool->Free(block);
    else
        delete[] block;
}

TCompactText::TCompactText(const TCompactText &other)
{
    *this = other;
}

TCompactText &TCompactText::operator=(const TCompactText &other)
{
    if (&other == this)
        return *this;
    if (other.IsEmpty()) {
        m_block.reset();
        return *this;
    }
    const QByteArrayView text = other.bytes();
    std::memcpy(allocate(text.size(), other.kind()), text.data(), std::size_t(text.size()));
    return *this;
}

char *TCompactText::allocate(qsizetype size, char kind)
{
    m_block.reset();
    const qsizetype header = headerSize(size);
    const auto bytes = std::size_t(header + size);
    TItemPool *pool = textBlockPool(bytes);
    m_block.reset(pool ? static_cast<char *>(pool->Allocate()) : new char[bytes]);
    const auto head = THead((std::min(size, LongText) << 1) | (kind == InUtf16 ? 1 : 0));
    std::memcpy(m_block.get(), &head, sizeof(head));
    if (size >= LongText) {
        const auto count = TSize(size);
        std::memcpy(m_block.get() + sizeof(head), &count, sizeof(count));
    }
    return m_block.get() + header;
}

char TCompactText::kind() const
{
    THead head = 0;
    std::memcpy(&head, m_block.get(), sizeof(head));
    return (head & 1) != 0 ? InUtf16 : InCodePage;
}

QByteArrayView TCompactText::bytes() const
{
    const qsizetype count = sizeOf(m_block.get());
    return {m_block.get() + headerSize(count), count};
}

TCompactText TCompactText::FromCp1252(QByteArrayView bytes)
{
    TCompactText text;
    if (!bytes.isEmpty())
        std::memcpy(text.allocate(bytes.size(), InCodePage), bytes.data(), std::size_t(bytes.size()));
    return text;
}

void TCompactText::assign(QStringView text)
{
    if (text.isEmpty()) {
        m_block.reset();
        return;
    }
    char *out = allocate(text.size(), InCodePage);
    if (narrowOwnBytes(text, out))
        return;
    // Else encoded again a character at a time; the rare text with a character
    // beyond the code page starts again in UTF-16.
    for (const QChar character : text) {
        const int byte = codePageByte(character);
        if (byte < 0) {
            const auto size = qsizetype(sizeof(char16_t)) * text.size();
            std::memcpy(allocate(size, InUtf16), text.utf16(), std::size_t(size));
            return;
        }
        *out++ = char(byte);
    }
}

QString TCompactText::ToString() const
{
    if (IsEmpty())
        return {};
    const QByteArrayView text = bytes();
    if (kind() == InCodePage)
        return Cp1252::decode(text);
    QString decoded(text.size() / qsizetype(sizeof(char16_t)), Qt::Uninitialized);
    std::memcpy(decoded.data(), text.data(), std::size_t(text.size()));
    return decoded;
}

bool TCompactText::Equals(QStringView text) const
{
    if (IsEmpty())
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
    if (IsEmpty())
        return QByteArrayView();
    if (kind() != InCodePage)
        return std::nullopt;
    return bytes();
}
