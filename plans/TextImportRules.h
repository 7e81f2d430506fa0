#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TIniList;
class TRecipe;
class TScaleUnitList;

// What importing a recipe from marked text needs without its window: the
// fields a passage can be assigned to, how the passages become recipe data,
// and the template that keeps the passages of one text layout.

inline constexpr int TextFieldCount = 13;

struct TTextField {
    QString Name;
    int FieldCode = 0;
    // 0-based position of the passage's first character; a paragraph break
    // counts as one character.
    int StartPos = 0;
    // 0: not assigned.
    int Length = 0;
    QColor Color;
};

// The field codes in field order, and each field's colour.
[[nodiscard]] int TextFieldCode(int index);
[[nodiscard]] QColor TextFieldColor(int index);

// One ingredient read from a line: "200 g Mehl" gives 200, "g", "Mehl".
struct TTextIngredient {
    double Amount = 0.0;
    QString Unit;
    QString Name;

    bool operator==(const TTextIngredient &) const = default;
};

// Every non-blank line of the passage; a line that begins with an amount as a
// cook writes it ("200", "1 1/2", "½") gives amount, unit (the next word, when
// the units know it) and name (the rest), any other line just a name. A name listing several foods separated by commas gives one ingredient
// each, all with the line's amount and unit.
[[nodiscard]] std::vector<TTextIngredient> ReadIngredientLines(const QString &passage,
                                                         const TScaleUnitList *units = nullptr);
// The trimmed non-blank lines of the passage.
[[nodiscard]] QStringList ReadStepLines(const QString &passage);

// The passage of a field in the pane's text: paragraph and line breaks of the
// text count as "|", which becomes a line break in the passage again, as every
// "|" of the text does; tabs become blanks.
[[nodiscard]] QString FieldPassage(const QString &paneText, int startPos, int length);

// Fills the recipe's field from the passage. The picture field is not read from text.
void ApplyTextField(TRecipe &recipe, int fieldCode, const QString &passage);

// The template file: "; NoTitle", then per field a section named by its code
// with "StartPos" and "Length".
void WriteTextTemplate(const std::array<TTextField, TextFieldCount> &fields, TIniList &ini);
// The passages of the template for a text of the given length: missing keys and
// negative values leave a field unassigned; passages beyond the text are cut
// to it.
void ReadTextTemplate(const TIniList &ini, int textLength, std::array<TTextField, TextFieldCount> &fields);
