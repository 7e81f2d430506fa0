#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>

// Pieces of product-page lines as the page readers compare and take them.

// The line lower-cased by the rules of the Western code page, byte by byte, and
// trimmed of blanks and control characters: what the readers compare markers with.
[[nodiscard]] QByteArray PageKeyLine(QByteArrayView raw);
// The same for a page in UTF-8: decoded first, then lower-cased and trimmed.
[[nodiscard]] QString PageKeyLineUtf8(QByteArrayView raw);

// How a value taken from a line becomes text: decoded as UTF-8, or with its
// HTML entities replaced (bytes that are no valid UTF-8 then count as the
// Western code page).
enum class TPageValueCoding : std::uint8_t { Utf8, Entities };

// The text between the first ">" and the next "<", trimmed.
[[nodiscard]] QString PageTagText(QByteArrayView line, TPageValueCoding coding);
// The text between the first two quote characters after word, trimmed.
[[nodiscard]] QString PageQuotedValue(QByteArrayView line, QByteArrayView word, char quote, TPageValueCoding coding);

// The number in the text with at most that many decimals; with none every
// separator is skipped, so "1.653" reads 1653.
[[nodiscard]] double PageNumber(QByteArrayView text, std::uint8_t decimals);
