#include "CookMLRecipe.h"

#include "model/Recipe.h"
#include "store/CookML.h"
#include "store/ExchangeImport.h"
#include "util/PictureText.h"

#include <array>

namespace {

// "3,50 €" or "1.234,50 €": the number at the start, to the cent; -1 when there is none.
double costsValue(const QString &text)
{
    qsizetype end = 0;
    const QString trimmed = text.trimmed();
    while (end < trimmed.size()
           && (trimmed.at(end).isDigit() || trimmed.at(end) == QLatin1Char(',') || trimmed.at(end) == QLatin1Char('.')))
        ++end;
    QString number = trimmed.left(end);
    if (number.contains(QLatin1Char(',')))
        number.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? qRound64(value * 100) / 100.0 : -1;
}

const std::array<std::pair<QLatin1String, TCookMLHeadAttribute>, 6> HeadAttributeNames{{
    {QLatin1String("createdate"), TCookMLHeadAttribute::CreateDate},
    {QLatin1String("timeprpqty"), TCookMLHeadAttribute::PreparationTime},
    {QLatin1String("timecookqty"), TCookMLHeadAttribute::CookingTime},
    {QLatin1String("costs"), TCookMLHeadAttribute::Costs},
    {QLatin1String("country"), TCookMLHeadAttribute::Country},
    {QLatin1String("servingqty"), TCookMLHeadAttribute::Portions},
}};

void applyHeadAttribute(TRecipe &recipe, TCookMLHeadAttribute attribute, const QString &value,
                        TExchangeImport &import)
{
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
    ingredient.Amount = ReadExchangeAmount(source.Quantity);
    ingredient.Unit = source.Unit.trimmed();
    ingredient.Name = source.Item;
    SplitIngredientForm(ingredient.Name, ingredient.Form);
    for (const QString &note : source.Notes) {
        QString noteName = note;
        SplitIngredientForm(noteName, ingredient.Form);
        ingredient.Name = (ingredient.Name + QLatin1Char(' ') + noteName).trimmed();
    }
    if (import.Has(TImportOption::Sections))
        ingredient.Group = source.Part;
    import.AddIngredient(recipe, ingredient);
}

}

TCookMLIngredient *TCookMLRecipe::AddIngredient(const QString &quantity, const QString &unit, const QString &item,
                                                const QString &part)
{
    if (item.isEmpty())
        return nullptr;
    Ingredients.append({quantity, unit, item, part, {}});
    return &Ingredients.last();
}

void TCookMLRecipe::AddHeadAttribute(QAnyStringView name, const QString &value)
{
    for (const auto &[key, attribute] : HeadAttributeNames) {
        if (QAnyStringView::compare(name, key, Qt::CaseInsensitive) == 0) {
            HeadAttributes.append({attribute, value});
            return;
        }
    }
}

void TCookMLRecipe::AddPreparation(const QString &text)
{
    if (text.isEmpty())
        return;
    if (!Preparation.isEmpty())
        Preparation += QLatin1Char(' ');
    Preparation += text;
}

void AddCookMLRecipe(const TCookMLRecipe &source, TExchangeImport &import)
{
    TRecipe &recipe = *import.NewRecipe();
    if (!source.Title.isEmpty())
        recipe.SetName(source.Title);
    for (const auto &[attribute, value] : source.HeadAttributes)
        applyHeadAttribute(recipe, attribute, value, import);
    for (const QString &line : source.SourceLines) {
        if (line.isEmpty())
            continue;
        recipe.SetSource(recipe.Source().isEmpty() ? line : recipe.Source() + QStringLiteral(", ") + line);
    }
    if (!source.Hint.isEmpty())
        recipe.SetComment(source.Hint);
    for (const TCookMLPicture &picture : source.Pictures) {
        const GraphicKind kind = GraphicKindFromText(picture.Format);
        if (kind != GraphicKind::None)
            recipe.SetPicture(Base64ToGraphic(picture.Base64, kind));
    }
    if (import.Has(TImportOption::RecipeGroups)) {
        for (const QString &category : source.Categories)
            import.AddRecipeGroup(recipe, category.trimmed());
    }
    for (const TCookMLIngredient &ingredient : source.Ingredients)
        addIngredient(recipe, ingredient, import);
    if (!source.Preparation.isEmpty())
        import.AddSteps(recipe, source.Preparation, QString());
}
