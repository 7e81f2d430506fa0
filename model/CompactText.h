#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// A text kept in the Windows code page, one byte a character, when each of its
// characters has a byte there, as nearly every recipe text has; else in UTF-16.
// The many long step texts of a large collection then take half the memory.
class TCompactText
{
public:
    TCompactText() = default;
    explicit TCompactText(QStringView text) { assign(text); }
    // The code page bytes as a database record holds them; each byte has its character.
    [[nodiscard]] static TCompactText FromCp1252(QByteArrayView bytes);

    [[nodiscard]] bool IsEmpty() const { return m_bytes.isEmpty(); }
    [[nodiscard]] QString ToString() const;
    [[nodiscard]] bool Equals(QStringView text) const;
    // The text in the code page when it is kept so.
    [[nodiscard]] std::optional<QByteArrayView> Cp1252Bytes() const;

private:
    // The first byte tells how the rest holds the text.
    static constexpr char InCodePage = 'c';
    static constexpr char InUtf16 = 'w';

    void assign(QStringView text);

    QByteArray m_bytes;
};
