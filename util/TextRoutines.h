#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Free text and number routines every list reader, importer and web-page parser
// relies on. They keep no state and return neutral values (empty text, 0, false)
// on any input instead of failing.

// The one key with which the old settings files scrambled stored passwords.
inline const QString ScrambleKey = QStringLiteral("TarvosKulinaro");

// Cutting and trimming

// Returns the text before the first delimiter (with the delimiter when asked) and
// leaves what follows it in text; without a delimiter returns all and empties text.
QString CutToken(QString &text, QChar delimiter, bool includeDelimiter = false);
[[nodiscard]] QString TrimChar(QChar character, const QString &text);
[[nodiscard]] QString RemoveChar(QChar character, const QString &text);
[[nodiscard]] QString PadLeft(const QString &text, QChar character, std::uint16_t length);
[[nodiscard]] QString IntToStrZero(std::int32_t value, int width);
// A failure's message with the reason after a blank line, when there is one.
[[nodiscard]] QString MessageWithReason(const QString &message, const QString &reason);
// The first few items joined, the rest counted (" ... und 24 weitere"), so
// that a message box holding the list still fits the screen.
[[nodiscard]] QString ShortenedList(const QStringList &items, const QString &separator);
// 1-based position of pattern, searched after the first offset characters; 0 when absent.
[[nodiscard]] int PosFrom(const QString &pattern, const QString &text, int offset);
void CapitalizeWords(const QString &text, QString &result);
[[nodiscard]] QString CapitalizeWords(const QString &text);
[[nodiscard]] QChar LowerChar(QChar character);
[[nodiscard]] QChar UpperChar(QChar character);

// Lists

// Fields between delimiters, trimmed; double quotes protect delimiters and a
// quoted field loses its quotes.
void SplitList(const QString &text, QStringList &list, const QString &delimiter);
// Lines of at most width characters; the six characters "$13$10" force a break.
void WrapTextToList(const QString &text, QStringList &list, int width, bool forceBreak = false);

// Comparison and matching

[[nodiscard]] std::int8_t CompareFloat(double a, double b);
// -1 when a sorts first, else 1; "9:30" sorts before "10:00".
[[nodiscard]] int CompareTimeText(const QString &a, const QString &b);
// "*" any run, "?" one character, everything else case-sensitive.
[[nodiscard]] bool MatchWildcard(const QString &text, const QString &mask);
[[nodiscard]] bool IsValidEmail(const QString &address);

// HTML text

[[nodiscard]] QString DecodeHtmlEntities(const QString &text);
// The character of a known entity ("&auml;"), any other text unchanged.
[[nodiscard]] QString HtmlEntityToChar(const QString &entity);

// Numbers from text

// Tolerant reader for amounts copied from web pages and files; never fails.
// These readers give only finite numbers: one too large to hold is none.
[[nodiscard]] double TextToFloat(const QString &text, std::uint8_t maxDecimals);
// German number or fraction "a/b"; the default for anything else.
[[nodiscard]] double TextToFloatDef(const QString &text, double defaultValue);
// "½", "¼" or "¾", which the number readers take as fractions.
[[nodiscard]] bool IsFractionCharacter(QChar c);
// A number a person typed into a field or cell: a number with decimal comma or
// point and thousands points ("1,5", "1.250"), a fraction ("3/4", "3 / 4"), a
// fraction sign ("½") or a whole number and a fraction ("1 1/2", "1½"), with a
// leading minus. A blank text is 0; anything else ("2-3", "1 2", "1/0", "5 g")
// holds no number, never one glued from its digits; nor does a number too
// large to hold.
[[nodiscard]] std::optional<double> ReadTypedNumber(const QString &text);

// Password scrambling (only for reading values of old settings files)

[[nodiscard]] QString ScrambleText(const QString &text, const QString &key);
[[nodiscard]] QString UnscrambleText(const QString &text, const QString &key);
