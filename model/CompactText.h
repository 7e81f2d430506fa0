#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>

// A text kept in the Windows code page, one byte a character, when each of its
// characters has a byte there, as nearly every recipe text has; else in UTF-16.
// The many long step texts of a large collection then take half the memory.
// One block of its own holds the text, without a shared header; blocks of
// like size share slabs, so a million step texts are not a million heap blocks.
class TCompactText
{
public:
    TCompactText() = default;
    explicit TCompactText(QStringView text) { assign(text); }
    TCompactText(const TCompactText &other);
    TCompactText &operator=(const TCompactText &other);
    TCompactText(TCompactText &&) noexcept = default;
    TCompactText &operator=(TCompactText &&) noexcept = default;
    // The code page bytes as a database record holds them; each byte has its character.
    [[nodiscard]] static TCompactText FromCp1252(QByteArrayView bytes);

    [[nodiscard]] bool IsEmpty() const { return !m_block; }
    [[nodiscard]] QString ToString() const;
    [[nodiscard]] bool Equals(QStringView text) const;
    // The text in the code page when it is kept so.
    [[nodiscard]] std::optional<QByteArrayView> Cp1252Bytes() const;

private:
    // The block: a head of two bytes, the text's byte count doubled, plus one
    // for UTF-16; a text of LongText bytes or more has LongText in its head and
    // its count in four bytes after it; then the text. Two bytes, not five,
    // before each of a million step texts.
    using THead = std::uint16_t;
    using TSize = std::uint32_t;
    static constexpr qsizetype LongText = 0x7FFF;
    static constexpr char InCodePage = 'c';
    static constexpr char InUtf16 = 'w';

    [[nodiscard]] static constexpr qsizetype headerSize(qsizetype size)
    {
        return qsizetype(sizeof(THead)) + (size < LongText ? 0 : qsizetype(sizeof(TSize)));
    }
    // The text's byte count in the block.
    [[nodiscard]] static qsizetype sizeOf(const char *block);
    void assign(QStringView text);
    // A block for that many text bytes held that way; the text is left to fill.
    char *allocate(qsizetype size, char kind);
    [[nodiscard]] char kind() const;
    [[nodiscard]] QByteArrayView bytes() const;

    // Gives a block back by the size its header gives.
    struct TBlockRelease {
        void operator()(char *block) const;
    };

    std::unique_ptr<char[], TBlockRelease> m_block;
};
