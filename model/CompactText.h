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
class TCompactText
{
public:
    TCompactText() = default;
    explicit TCompactText(QStringView text) { assign(text); }
    TCompactText(const TCompactText &other) { *this = other; }
    TCompactText(TCompactText &&other) noexcept = default;
    TCompactText &operator=(const TCompactText &other);
    TCompactText &operator=(TCompactText &&other) noexcept = default;
    ~TCompactText() = default;
    // The code page bytes as a database record holds them; each byte has its character.
    [[nodiscard]] static TCompactText FromCp1252(QByteArrayView bytes);

    [[nodiscard]] bool IsEmpty() const { return !m_block; }
    [[nodiscard]] QString ToString() const;
    [[nodiscard]] bool Equals(QStringView text) const;
    // The text in the code page when it is kept so.
    [[nodiscard]] std::optional<QByteArrayView> Cp1252Bytes() const;

private:
    // How the bytes hold the text.
    static constexpr char InCodePage = 'c';
    static constexpr char InUtf16 = 'w';
    // The byte count, then the kind.
    static constexpr std::size_t HeaderSize = sizeof(std::uint32_t) + 1;

    void assign(QStringView text);
    // A block for that many bytes of that kind; the bytes are to be filled.
    char *allocate(char kind, qsizetype size);
    [[nodiscard]] char kind() const { return m_block[HeaderSize - 1]; }
    [[nodiscard]] QByteArrayView bytes() const;

    // One block with a short header instead of a QByteArray: the many steps of
    // a large collection then each spend 16 bytes less on the pointer and 13
    // less on the block. Empty without a block.
    std::unique_ptr<char[]> m_block;
};
