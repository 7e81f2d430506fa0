#pragma once

#include <QString>

#include <optional>

// Amounts at the start of a line as a cook writes them ("1 1/2 Zitronen",
// "½ Zitrone", "3 / 4 Tasse Milch"), for readers of free text.

struct TLeadingAmount {
    double Value = 0.0;
    // Characters the amount takes at the start of the text; a blank or the
    // end of the text follows them.
    qsizetype Length = 0;
};

// The amount the text begins with: a number with decimal comma or point, a
// fraction (also with blanks around the slash), a fraction sign, or a whole
// number followed by a fraction or fraction sign, read as a typed number is.
// None when the first word is no such amount ("2-3", "5-Korn-Brot") or the
// typed-number reader refuses it.
[[nodiscard]] std::optional<TLeadingAmount> ReadLeadingAmount(const QString &text);

// An ingredient line's amount and the text after the blank that ends it.
struct TAmountLine {
    double Amount = 0.0;
    QString Rest;
};

// The amount an ingredient line begins with, as every reader of such lines
// takes it (pasted lines as imported ones): none where ReadLeadingAmount finds
// none, the amount is 0 or one an ingredient cannot hold (from 10.000.000 on),
// so that the whole line is the name.
[[nodiscard]] std::optional<TAmountLine> CutLeadingAmount(const QString &line);

// Whether the text's first word is made of digits, fraction signs and the marks
// that join them ("2-3", "1/2", "0,5"): a name that begins so is an ingredient
// line whose amount was not read, and names no food.
[[nodiscard]] bool BeginsWithAmount(const QString &text);

// The letters glued to the amount the text begins with, up to the blank that
// ends its first word: "g" of "200g Mehl", "l" of "1/2l Sahne"; empty where
// the first word is no amount followed directly by a letter ("7-Up", "200 g").
[[nodiscard]] QString GluedUnitWord(const QString &text);
