/*
 * Turns one collected TCookMLRecipe into a recipe of the import, cleaning each text of control
 * characters on the way. The readers fill a TCookMLRecipe through AddIngredient, AddHeadAttribute
 * and AddPreparation. TCookMLReading hands it to the sink at its end or at the next start, and
 * AddCookMLRecipe then applies the values. Head attributes arrive as raw strings and are parsed
 * only here, so a value that does not parse is dropped without touching the recipe.
 */
#include "CookMLRecipe.h"

#include "model/Recipe.h"
#include "model/StoredPicture.h"
#include "store/CookML.h"
#include "store/ExchangeImport.h"
#include "util/PictureText.h"

#include <array>
#include <cmath>

namespace {

// "3,50 €" or "1.234,50 €": the number at the start, to the cent; -1 when there is none.
double costsValue(const QString &text)
{
    // Takes digits, commas and dots from the start. With a comma, dots are thousands separators:
    // "1.234,50 €" gives "1.234,50", then "1234.50", then 1234.5. Without a comma, "3.50" stays a
    // decimal.
    qsizetype end = 0;
    const QString trimmed = text.trimmed();
    while (end < trimmed.size()
           && (trimmed.at(end).isDigit() || trimmed.at(end) == QLatin1Char(',') || trimmed.at(end) == QLatin1Char('.')))
        ++end;
    QString number = trimmed.left(end);
    if (number.contains(QLatin1Char(',')))
        number.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    // Text without a leading number, or one like "1,2,3" that becomes "1.2.3", fails to parse and
    // yields -1.
    bool ok = false;
    const double value = number.toDouble(&ok);
    // A number too large to hold is none.
    const double cents = std::round(value * 100);
    return ok && std::isfinite(cents) ? cents / 100 : -1;
}

// Other programs name the preparation time "timeprepqty", older files "timeprpqty".
const std::array<std::pair<QLatin1String, TCookMLHeadAttribute>, 7> HeadAttributeNames{{
    {QLatin1String("createdate"), TCookMLHeadAttribute::CreateDate},
    {QLatin1String("timeprepqty"), TCookMLHeadAttribute::PreparationTime},
    {QLatin1String("timeprpqty"), TCookMLHeadAttribute::PreparationTime},
    {QLatin1String("timecookqty"), TCookMLHeadAttribute::CookingTime},
    {QLatin1String("costs"), TCookMLHeadAttribute::Costs},
    {QLatin1String("country"), TCookMLHeadAttribute::Country},
    {QLatin1String("servingqty"), TCookMLHeadAttribute::Portions},
}};

void applyHeadAttribute(TRecipe &recipe, TCookMLHeadAttribute attribute, const QString &value,
                        TExchangeImport &import)
{
    // Times are read as whole minutes and stored as seconds: "45" gives 2700.
    bool ok = false;
    switch (attribute) {
    case TCookMLHeadAttribute::CreateDate:
        if (const double created = ParseISODateTime(value); created != -50000)
            recipe.SetAdditionTime(created);
        break;
    case TCookMLHeadAttribute::PreparationTime:
        if (const int minutes = value.trimmed().toInt(&ok); ok && minutes >= 0)
            recipe.SetPreparationTime(minutes * 60.0);
        break;
    case TCookMLHeadAttribute::CookingTime:
        if (const int minutes = value.trimmed().toInt(&ok); ok && minutes >= 0)
            recipe.SetCookingTime(minutes * 60.0);
        break;
    case TCookMLHeadAttribute::Costs:
        if (const double costs = costsValue(value); costs >= 0)
            recipe.SetCostPerPortion(costs);
        break;
    case TCookMLHeadAttribute::Country:
        import.SetOrigin(recipe, value.trimmed());
        break;
    // Only fills portions still at 0, and only within what an 8-bit count holds; negative or
    // non-numeric values are dropped.
    case TCookMLHeadAttribute::Portions:
        if (const int portions = value.trimmed().toInt(&ok);
            ok && recipe.Portions() == 0 && portions >= 0 && portions <= 254)
            recipe.SetPortions(std::uint8_t(portions));
        break;
    }
}

void addIngredient(TRecipe &recipe, const TCookMLIngredient &source, TExchangeImport &import)
{
    TExchangeIngredient ingredient;
    // The name may end in a bracketed range end, which moves into the amount before the form is
    // split off the name.
    ingredient.Amount = ReadExchangeAmount(WithoutControlCharacters(source.Quantity));
    ingredient.Unit = WithoutControlCharacters(source.Unit);
    const QString item = WithoutControlCharacters(source.Item);
    QStringView name = QStringView(item).trimmed();
    TakeBracketedRangeEnd(ingredient.Amount, name);
    ingredient.Name = name.toString();
    SplitIngredientForm(ingredient.Name, ingredient.Form);
    // Each note is appended to the name with one blank, after any form has been split off it.
    for (const QString &note : source.Notes) {
        QString noteName = WithoutControlCharacters(note);
        SplitIngredientForm(noteName, ingredient.Form);
        ingredient.Name = (ingredient.Name + QLatin1Char(' ') + noteName.trimmed()).trimmed();
    }
    // The part title becomes the ingredient's group only when sections are imported; otherwise the
    // parts are merged.
    if (import.Has(TImportOption::Sections))
        ingredient.Group = WithoutControlCharacters(source.Part);
    import.AddIngredient(recipe, ingredient);
}

// Several hints make the comment, one per line.
QString commentOf(const QStringList &hints)
{
    // Hints that are empty after trimming are skipped, so no blank lines appear.
    QString comment;
    for (const QString &hint : hints) {
        const QString text = WithoutControlCharacters(hint).trimmed();
        if (text.isEmpty())
            continue;
        if (!comment.isEmpty())
            comment += QLatin1Char('\n');
        comment += text;
    }
    return comment;
}

}

// The returned pointer points into Ingredients, so the line reader can add notes to the latest
// ingredient.
TCookMLIngredient *TCookMLRecipe::AddIngredient(const QString &quantity, const QString &unit, const QString &item,
                                                const QString &part)
{
    if (item.isEmpty())
        return nullptr;
    Ingredients.append({quantity, unit, item, part, {}});
    return &Ingredients.last();
}

namespace {

// Compares without case against the seven names, so both spellings of the preparation time map to
// one attribute.
const std::pair<QLatin1String, TCookMLHeadAttribute> *headAttributeNamed(QAnyStringView name)
{
    for (const auto &entry : HeadAttributeNames) {
        if (QAnyStringView::compare(name, entry.first, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

}

// Both spellings of one attribute are kept as separate entries, each applied in turn.
void TCookMLRecipe::AddHeadAttribute(QAnyStringView name, const QString &value)
{
    if (const auto *entry = headAttributeNamed(name))
        HeadAttributes.append({entry->second, value});
}

bool TCookMLRecipe::ReadsHeadAttribute(QAnyStringView name)
{
    return headAttributeNamed(name) != nullptr;
}

// An empty text adds nothing, so no doubled blanks arise.
void TCookMLRecipe::AddPreparation(const QString &text)
{
    if (text.isEmpty())
        return;
    if (!Preparation.isEmpty())
        Preparation += QLatin1Char(' ');
    Preparation += text;
}

TCookMLReading::TCookMLReading(const TCookMLRecipeSink &take, TExchangeImport &import)
    : m_take(take)
    , m_import(import)
{
}

TCookMLRecipe &TCookMLReading::StartRecipe()
{
    // Hands on any recipe still open, so a missing end tag does not lose it.
    EndRecipe();
    m_open = true;
    // Counts every recipe started, including unfinished ones, for the cap checked in GoesOn.
    ++m_started;
    return m_recipe;
}

void TCookMLReading::EndRecipe()
{
    if (!m_open)
        return;
    m_open = false;
    // The sink sees the filled recipe before it is reset for the next one.
    m_take(m_recipe);
    m_recipe = TCookMLRecipe();
}

bool TCookMLReading::GoesOn()
{
    // The ingredient cap is checked only while a recipe is open.
    return !m_import.Stopped() && m_import.TakesRecipes(m_started)
           && (!m_open || m_import.TakesIngredients(m_recipe.Ingredients.size()));
}

void TCookMLLineCounter::ReachedLine(qint64 line)
{
    for (; m_linesRead < line; ++m_linesRead) {
        if (m_linesRead % 2 == 0)
            m_import.LineRead(int(m_linesRead / 2));
    }
}

void AddCookMLRecipe(const TCookMLRecipe &source, TExchangeImport &import)
{
    TRecipe *made = import.NewRecipe();
    // When the import makes no recipe, the collected values are dropped.
    if (!made)
        return;
    TRecipe &recipe = *made;
    if (const QString title = WithoutControlCharacters(source.Title).trimmed(); !title.isEmpty())
        recipe.SetName(title);
    for (const auto &[attribute, value] : source.HeadAttributes)
        applyHeadAttribute(recipe, attribute, WithoutControlCharacters(value), import);
    for (const QString &sourceLine : source.SourceLines) {
        const QString line = WithoutControlCharacters(sourceLine).trimmed();
        if (line.isEmpty())
            continue;
        // Several source lines are joined with ", ".
        recipe.SetSource(recipe.Source().isEmpty() ? line : recipe.Source() + QStringLiteral(", ") + line);
    }
    if (const QString comment = commentOf(source.Hints); !comment.isEmpty())
        recipe.SetComment(comment);
    for (const TCookMLPicture &picture : source.Pictures) {
        const GraphicKind kind = GraphicKindFromText(picture.Format);
        // A picture in a format that is not known is skipped.
        if (kind == GraphicKind::None)
            continue;
        // Decoding a picture may be slow, so a cancel is checked before each one and ends the
        // recipe there.
        if (!import.NotCancelled())
            return;
        // Kept as the database keeps pictures: as its bytes, decoded when shown.
        bool tooLarge = false;
        recipe.SetPicture(TStoredPicture::FromOutside(Base64ToPictureBytes(picture.Base64, kind),
                                                      GraphicKindFormat(kind), TRecipe::PictureBox, &tooLarge));
        if (tooLarge)
            import.DropPicture();
    }
    // Categories become recipe groups only when that option is set.
    if (import.Has(TImportOption::RecipeGroups)) {
        for (const QString &category : source.Categories)
            import.AddRecipeGroup(recipe, WithoutControlCharacters(category).trimmed());
    }
    for (const TCookMLIngredient &ingredient : source.Ingredients)
        addIngredient(recipe, ingredient, import);
    if (!source.Preparation.isEmpty())
        import.AddSteps(recipe, WithoutControlCharacters(source.Preparation), QString());
}
