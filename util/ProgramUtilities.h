#pragma once

#include "util/AmountText.h"
#include "util/Settings.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Routines that know the program's own vocabulary: amounts, weights and times
// as text, search in recipe texts, dealer names. None keeps state; bad input
// gives a neutral value (0, empty text, -50000).

// Numbers as the settings files and the recipe log write them: up to 15
// significant digits, decimal comma, an exponent only for very large or very
// small values ("0,1", "45000,123456789", "1E20"); "0" for a value that is no
// finite number.
[[nodiscard]] QString GeneralFloatText(double Value);
// Reads such a number, accepting a decimal point too; the default for anything
// unreadable or not finite.
[[nodiscard]] double DecimalTextToFloat(const QString &Text, double Default);

// Amounts, weights and times

// From 2000 g on kilograms with Digits decimals ("2,0 kg"), below whole grams
// ("1.999 g"), both with the thousands point; a weight below half a gram
// keeps the decimals that show it ("0,4 g").
[[nodiscard]] QString WeightToStr(double Grams, int Digits);
// Minutes as a time of day "hh:nn", taken as an unsigned 16-bit count; a
// whole day and more start again at "00:00".
[[nodiscard]] QString MinutesToStr(int Count);
[[nodiscard]] double DaysToSeconds(double Days);
// The low byte as a decimal number.
[[nodiscard]] QString ByteToStr(int Value);
// "name|value": Name is the text before the first "|", Value the number behind
// it, 0 when there is none.
void SplitTextValue(const QString &Text, QString &Name, double &Value);
// The date written between the first and the last digit of a text, as
// TextToDate reads it; -50000 when there is none.
[[nodiscard]] double ExtractNumber(const QString &Text);
// 1 "leicht", 2 "mittel", 3 "schwer", anything else "Keine".
[[nodiscard]] QString SkillToStr(int Skill);

// Texts

// The German umlauts and the sharp s spelt out ("Ä" becomes "AE").
[[nodiscard]] QString ReplaceUmlauts(const QString &Text);
// Text with Count characters from the 1-based Position replaced by NewText.
[[nodiscard]] QString ReplaceAt(const QString &Text, const QString &NewText, int Position, int Count);
// 1-based position of Pattern in Text behind position Start (the whole text when
// Start is below 2); 0 when not found, 1 for an empty pattern. Without the
// case-sensitive option only A to Z are compared without case. With the
// whole-word option a hit next to a letter or digit ends the search with 0.
[[nodiscard]] int FindText(const QString &Pattern, const QString &Text, const TSearchOptions &Options, int Start);
// As FindText, but a hit rejected by the whole-word option does not end the
// search: the first occurrence that stands as a word counts ("Ei" in "Eier mit Ei").
[[nodiscard]] int FindFirstMatch(const QString &Pattern, const QString &Text, const TSearchOptions &Options, int Start);
// Only blanks and letters A to Z, umlauts and sharp s remain.
[[nodiscard]] QString FilterChars(const QString &Text);
// Every byte of the Windows-1252 text except ".", digits and ASCII letters as
// "%" and two upper-case hexadecimal digits.
[[nodiscard]] QString URLEncode(const QString &Text);
// The sentences of Text, each up to and with its end (see NextSentenceEnd).
// Text behind the last sentence end is left out.
void SplitSentences(const QString &Text, QStringList &List);
// One past the end of the first sentence that ends at From or later, -1 when
// none does. A sentence ends at ".", "!" or "?" followed by a blank, a line end
// or the end of the text; closing brackets and quotes right after the mark
// belong to the sentence. So an address or a number ("1.5") ends none, and
// neither does a full stop after "Min", "Std" or after fewer than three
// non-blank characters ("ca.").
[[nodiscard]] qsizetype NextSentenceEnd(QStringView Text, qsizetype From);

// The price-comparison site's spelling of a known shop, compared without case
// with both spellings of the shop table; empty for any other name.
[[nodiscard]] QString NormalizeDealerName(const QString &Name);
