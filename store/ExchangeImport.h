#pragma once

#include "platform/PictureBudget.h"
#include "store/ImportOptions.h"
#include "util/PacedProgress.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>
#include <vector>

class TProgressBox;
class TRecipe;
class TRecipeList;
class TSharedText;

// The rules every exchange reader (CookML, Meal-Master, RezKonv) shares: how
// amounts and ingredient texts are read, how preparation text becomes steps,
// and what a new recipe, ingredient or step gets.

// An amount as exchange texts write it: "2", "1,5", "1/2", "1 1/2", "1½"; a
// range "1-2" or "1-1 1/2" gives its first number and keeps the second.
struct TExchangeAmount {
    double Value = 0;
    // The upper end of a range as written, empty for a single amount.
    QString RangeEndText;
    double RangeEnd = 0;
    // The whole amount as written where an ingredient cannot hold its first
    // number (from 10.000.000 on, beyond what a number holds, or written with
    // an exponent): the import keeps it in the ingredient's text. Value is 0 then.
    QString Unheld;

    // Whether the text is an amount, one an ingredient holds or not.
    [[nodiscard]] bool IsAmount() const { return Value > 0 || !Unheld.isEmpty(); }
};

// No amount for text that is none; an amount an ingredient cannot hold keeps
// its text ("12345678", "1" and 400 zeros, the quotient of two such), and so
// does a number written with an exponent ("1e308"), which no amount is read in.
[[nodiscard]] TExchangeAmount ReadExchangeAmount(QStringView text);

// A range written in brackets after the amount, "2 (-3) Knoblauchzehen": the
// bracket is taken off the item and becomes the range's upper end. Nothing
// changes for an item without such a bracket or an amount that has an end.
void TakeBracketedRangeEnd(TExchangeAmount &amount, QStringView &item);

// Splits "Mehl (Type 405)" or "Mehl; Type 405" into name and form. Text after
// the ")" is the name when nothing stands before the "(", else it is added to
// the form; the parts of the form are joined with one ", ", empty ones dropped.
void SplitIngredientForm(QString &Name, QString &Form);

// What SplitIngredientForm finds, as parts of the text: the name, and the
// form's first and second piece, which the form joins with ", ".
struct TIngredientFormParts {
    QStringView Name;
    QStringView Form;
    QStringView FormMore;
};
[[nodiscard]] TIngredientFormParts SplitIngredientFormParts(QStringView item);

// The text without blanks at its ends. Exchange texts trim every line and
// column, and most have none: those are given back without a call.
[[nodiscard]] QStringView TrimmedExchangeText(QStringView text);

// Old DOS programs leave control characters in their texts; no recipe keeps
// them (XML could not carry them either). Tab, CR and LF stay.
[[nodiscard]] bool HasControlCharacters(QStringView text);
// The text without them; the same text, not copied, when it has none.
[[nodiscard]] QString WithoutControlCharacters(const QString &text);

struct TExchangeIngredient {
    TExchangeAmount Amount;
    QString Unit;
    QString Name;
    QString Form;
    QString Group;
};

// One reading of an exchange text into a recipe list, with the caller's
// recipe group, source, options and progress box (none allowed). The text's
// size, in bytes or characters, caps the items of all its recipes together.
class TExchangeImport
{
public:
    TExchangeImport(TRecipeList &target, const QString &recipeGroupName, const QString &source,
                    TImportOptions options, TProgressBox *progress, qint64 textSize);

    // What one import takes at most: a text beyond is damaged or hostile,
    // and holding it would cost many times its size. The largest collections
    // households exchange (200,000 recipes) still import whole.
    static constexpr int MaxRecipes = 250000;
    static constexpr int MaxStepsPerRecipe = 1000;
    static constexpr int MaxIngredientsPerRecipe = 1000;
    static constexpr qsizetype MaxLineLength = 65536;
    // An ingredient or step costs some 100 bytes of memory, and a text can
    // write one in three bytes. Real collections spend 40 bytes of text and
    // more on each: a text with more than one per TextBytesPerItem bytes,
    // beyond the allowance, is hostile.
    static constexpr qint64 TextBytesPerItem = 16;
    static constexpr qint64 ItemAllowance = 100000;
    // The ingredients and steps all recipes of a text of that size may have together.
    [[nodiscard]] static qint64 MaxItemsFor(qint64 textSize);

    [[nodiscard]] TRecipeList &Target() const { return m_target; }

    // Readers stop at the first cap reached; the German reason names it.
    [[nodiscard]] bool Stopped() const { return !m_stopText.isEmpty(); }
    [[nodiscard]] const QString &StopText() const { return m_stopText; }
    // The first reason given stays.
    void Stop(const QString &reason);
    // False, stopping the import, for a line longer than MaxLineLength.
    [[nodiscard]] bool TakesLine(QStringView line);
    // False, stopping the import, for an ingredient's text, with the lines
    // that continue it, longer than MaxLineLength.
    [[nodiscard]] bool TakesItemText(qsizetype length);
    // False, stopping the import, for more than MaxRecipes: for readers that
    // collect recipes before they make them.
    [[nodiscard]] bool TakesRecipes(qsizetype count);
    // False, stopping the import, for more than MaxIngredientsPerRecipe in one
    // recipe: for readers that collect ingredients before they add them.
    [[nodiscard]] bool TakesIngredients(qsizetype count);
    // Lets window messages run, outside the text's picture budget, and
    // tells whether the progress box's Abbruch was left alone; once it was
    // clicked, false, stopping the import. Asked before each picture, the
    // longest steps of a reading, and each time the box moves.
    [[nodiscard]] bool NotCancelled();
    [[nodiscard]] bool Has(TImportOption option) const { return m_options.testFlag(option); }

    // A recipe in the target list, put into the import's recipe group and
    // given its source; none, stopping the import, beyond MaxRecipes.
    [[nodiscard]] TRecipe *NewRecipe();
    // Unit, name and form trimmed; US units are converted when the options ask
    // for it; a range's upper end stands before the form as "bis <end>".
    // Ingredients beyond MaxIngredientsPerRecipe or the text's items are not
    // added and stop the import.
    void AddIngredient(TRecipe &recipe, const TExchangeIngredient &ingredient);
    // The same for fields a reader holds as parts of its own text.
    void AddIngredient(TRecipe &recipe, const TExchangeAmount &amount, QStringView unit, QStringView name,
                       QStringView form, QStringView group);
    // The same with unit and group already shared, as a reader holds its few of them.
    void AddIngredientWithShared(TRecipe &recipe, const TExchangeAmount &amount, const TSharedText &unit,
                                 QStringView name, QStringView form, const TSharedText &group);
    // One step per trimmed sentence of the preparation text, then one for what
    // follows the last sentence end; a sentence longer than a step holds goes
    // on in further steps, cut at blanks. The group only when not empty.
    // Steps beyond MaxStepsPerRecipe or the text's items are not added and
    // stop the import.
    void AddSteps(TRecipe &recipe, QStringView preparation, const QString &group);
    // The steps of each paragraph in turn, added together.
    void AddSteps(TRecipe &recipe, std::span<const QString> paragraphs, const QString &group);
    // The recipe group of that name in the target's groups, added when absent.
    void AddRecipeGroup(TRecipe &recipe, const QString &groupName);
    // The origin of that name in the target's origins, added when absent.
    void SetOrigin(TRecipe &recipe, const QString &originName);
    // A picture left out for its size, which the import's report counts.
    void DropPicture() { ++m_droppedPictures; }
    [[nodiscard]] int DroppedPictures() const { return m_droppedPictures; }
    // Steps the progress box at every tenth line, moved by time.
    void LineRead(int index)
    {
        if (index % 10 == 0 && m_progress.StepIt())
            (void)NotCancelled();
    }
    // The progress box shows every line read.
    void ReadDone() { m_progress.ShowAll(); }

private:
    void collectSteps(QStringView preparation);
    // The recipe's step list grows once for the steps collected.
    void addCollectedSteps(TRecipe &recipe, const QString &group);
    // False, stopping the import, when count more items pass the text's items.
    [[nodiscard]] bool takesItems(qint64 count);
    // The new recipe's clock reading for its items, a fresh one for another recipe.
    [[nodiscard]] double madeAt(const TRecipe &recipe) const;

    TRecipeList &m_target;
    QString m_recipeGroupName;
    QString m_source;
    TImportOptions m_options;
    TPacedProgress m_progress;
    int m_recipesMade = 0;
    qint64 m_maxItems;
    // The text's pictures together, charged while the import reads them.
    TPictureBudget m_pictureBudget;
    qint64 m_itemsMade = 0;
    int m_droppedPictures = 0;
    QString m_stopText;
    // One clock reading per new recipe, for its many ingredients and steps.
    const TRecipe *m_newRecipe = nullptr;
    double m_newRecipeMadeAt = 0;
    // The texts of the steps about to be added; kept for its room.
    std::vector<QStringView> m_stepTexts;
};
