/*
 * Builds the entry lists for TData's context and attribute menus from the current database,
 * settings and files, and prepares the picture lists those entries point into. Each Build method
 * returns a fresh TMenuEntries whose numbers tell the choice back: positions in a list, field
 * codes, or -1 for "all" or "none". The group and origin entries give picture positions into
 * m_ilGroups and m_ilOrigins, so BuildGroupImages and BuildOriginImages must be rerun whenever
 * groups or origins change. RebuildAttributeMenus hands the built menus to the main window.
 */
#include "Data.h"

#include "model/FieldCodes.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/Origin.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/DatabaseFileNames.h"
#include "util/IniList.h"
#include "util/NameOrder.h"
#include "util/ProgramUtilities.h"
#include "util/WindowServices.h"

#include <QFileInfo>

namespace {

// Passed by the group, origin, rating and skill entries, which are mutually exclusive choices, and
// by no plain command entry.
constexpr int ChoiceGroup = 1;
constexpr int RatingCount = 10;
constexpr int SkillCount = 4;

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The symbol with the pixels of its transparent colour left out.
QImage maskedSymbol(const QImage &symbol, const QColor &transparent)
{
    if (symbol.isNull() || !transparent.isValid())
        return symbol;
    // With MaskOutColor, pixels of exactly the transparent colour become the transparent part of
    // the mask and all others stay opaque; the ARGB32 copy gives the mask an alpha channel to go
    // into.
    const QImage mask = symbol.createMaskFromColor(transparent.rgb(), Qt::MaskOutColor);
    QImage result = symbol.convertToFormat(QImage::Format_ARGB32);
    result.setAlphaChannel(mask);
    return result;
}

// Whole names of a comma-separated person text.
QStringList personNames(const QString &text)
{
    QStringList names;
    // "Anna, , Ben " gives "Anna" and "Ben": each part is trimmed and empty parts are dropped.
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

}

TMenuEntries TData::BuildFileHistoryMenu(const QStringList &files) const
{
    TMenuEntries entries;
    for (int i = 0; i < files.size(); ++i) {
        // The number i + 1 after & gives the entry a keyboard accelerator. The caption shows only
        // the file name, while the full path goes where other entries pass their hint text.
        entries.Add(QStringLiteral("&%1: %2").arg(i + 1).arg(QFileInfo(files.at(i)).fileName()), files.at(i), 0);
    }
    entries.Enabled = !files.isEmpty();
    return entries;
}

TMenuEntries TData::BuildFoodValueMenu(const QString &verb) const
{
    TMenuEntries entries;
    entries.Add(QStringLiteral("Alle"), QStringLiteral("Die Nährwerte in allen ausgewählten Rezepten ") + verb, -1);
    entries.AddSeparator();
    // Each nutrient code from FirstNutrient to LastNutrient, both included, becomes one entry
    // tagged with its field code; the -1 entry above stands for all values.
    for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code) {
        const QString caption = FieldCodeShortTitle(code);
        entries.Add(caption,
                    QStringLiteral("Den Anteil von %1 in allen ausgewählten Rezepten %2").arg(caption, verb), code);
    }
    return entries;
}

TMenuEntries TData::BuildGroupMenu(bool withNone) const
{
    TMenuEntries entries;
    entries.Images = &m_ilGroups;
    if (withNone)
        entries.Add(QStringLiteral("[keine]"), QStringLiteral("Alle ausgewählten Rezepte keiner Gruppe zuweisen"), -1,
                    -1, ChoiceGroup);
    TNameList names;
    m_recipeGroups->GetNames(names);
    for (const TNameEntry &group : names) {
        // The picture number is the group index plus the count of default pictures, because
        // BuildGroupImages puts m_ilDefault first and appends one picture per group. With 3
        // default pictures, group 2 uses picture 5; -1 for the none entry means no picture.
        entries.Add(group.Name,
                    QStringLiteral("Alle ausgewählten Rezepte der Gruppe %1 zuweisen").arg(quoted(group.Name)),
                    group.Index, group.Index + int(m_ilDefault.size()), ChoiceGroup);
    }
    return entries;
}

TMenuEntries TData::BuildOriginMenu(bool withNone) const
{
    TMenuEntries entries;
    entries.Images = &m_ilOrigins;
    if (withNone)
        entries.Add(QStringLiteral("[keins]"), QStringLiteral("Alle ausgewählten Rezepte keinem Herkunftsland zuweisen"),
                    -1, -1, ChoiceGroup);
    TNameList names;
    m_origins->GetNames(names);
    // Listed by name, but each entry keeps its list index as tag and picture number, which matches
    // m_ilOrigins: one picture per origin and no defaults before them.
    SortByName(names, [](const TNameEntry &origin) { return origin.Name; });
    for (const TNameEntry &origin : names) {
        entries.Add(origin.Name,
                    QStringLiteral("Allen ausgewählten Rezepten das Herkunftsland %1 zuweisen").arg(quoted(origin.Name)),
                    origin.Index, origin.Index, ChoiceGroup);
    }
    return entries;
}

TMenuEntries TData::BuildRatingMenu() const
{
    TMenuEntries entries;
    entries.Images = &m_ilRating;
    for (int rating = 0; rating < RatingCount; ++rating) {
        entries.Add(QString(),
                    QStringLiteral("Allen ausgewählten Rezepten die Bewertung %1 geben").arg(quoted(QString::number(rating))),
                    rating, rating, ChoiceGroup);
    }
    return entries;
}

TMenuEntries TData::BuildSkillMenu() const
{
    TMenuEntries entries;
    entries.Images = &m_ilSkill;
    for (int skill = 0; skill < SkillCount; ++skill) {
        entries.Add(QString(),
                    QStringLiteral("Allen ausgewählten Rezepten den Schwierigkeitsgrad %1 zuweisen")
                        .arg(quoted(SkillToStr(skill))),
                    skill, skill, ChoiceGroup);
    }
    return entries;
}

TMenuEntries TData::BuildPersonMenu(const QString &current) const
{
    TMenuEntries entries;
    const TPersonList *persons = m_recipes->Persons();
    if (!persons)
        return entries;
    const QStringList chosen = personNames(current);
    for (int j = 0; j < persons->Count(); ++j) {
        const QString name = persons->Items(j)->Name();
        // Names already in the text are left out. The compare is exact and case-sensitive, so
        // "anna" does not hide "Anna". The tag j is the position in the person list, not in the
        // menu.
        if (!chosen.contains(name))
            entries.Add(name, QStringLiteral("Die Person %1 auswählen").arg(quoted(name)), j);
    }
    return entries;
}

TMenuEntries TData::BuildSameIngredientMenu(const TRecipe &recipe) const
{
    TMenuEntries entries;
    for (int i = 0; i < recipe.IngredientCount(); ++i) {
        const TIngredient &ingredient = *recipe.GetIngredient(i);
        // Lighter ingredients are skipped but the tag stays the ingredient's position i, so tags
        // can have gaps.
        if (ingredient.WeightInGrams() < Settings.MinimumIngredientWeight)
            continue;
        const QString name = quoted(ingredient.Name());
        entries.Add(QStringLiteral("mit ") + name,
                    QStringLiteral("Alle Rezepte anzeigen, die auch %1 enthalten").arg(name), i);
    }
    return entries;
}

TMenuEntries TData::BuildReplaceByFoodMenu(const QString &ingredient) const
{
    TMenuEntries entries;
    const QString text = quoted(ingredient);
    entries.Add(QStringLiteral("Auswählen.."),
                QStringLiteral("Die Zutat %1 durch ein ausgewähltes Lebensmittel ersetzen").arg(text), -1);
    entries.AddSeparator();
    // Leading blanks left by the filter would leave no word, and an empty
    // word would be contained in every food's name.
    const QString word = FilterChars(ingredient).trimmed().section(QLatin1Char(' '), 0, 0);
    if (word.isEmpty())
        return entries;
    TNameList foods;
    m_foods->SimilarNames(word, foods);
    SortByName(foods, [](const TNameEntry &food) { return food.Name; });
    for (const TNameEntry &food : foods) {
        entries.Add(food.Name,
                    QStringLiteral("Die Zutat %1 durch das Lebensmittel %2 ersetzen").arg(text, quoted(food.Name)),
                    food.Index);
    }
    return entries;
}

TMenuEntries TData::BuildViewMenu() const
{
    TMenuEntries entries;
    const QString fileName = CurrentSavedViewsFile();
    if (!QFileInfo::exists(fileName))
        return entries;
    TIniList file;
    if (!file.LoadFromFile(fileName))
        return entries;
    QStringList sections;
    file.ReadSections(sections);
    for (int i = 0; i < sections.size(); ++i) {
        // Underscores in section names are shown as blanks: "Nur_Desserts" becomes "Nur Desserts".
        // The tag is the section's position.
        const QString caption = QString(sections.at(i)).replace(QLatin1Char('_'), QLatin1Char(' '));
        entries.Add(caption, QStringLiteral("Rezeptansicht %1 laden").arg(quoted(caption)), i);
    }
    return entries;
}

void TData::BuildGroupImages(const TRecipeGroupList &groups)
{
    // The default pictures come first, then one per group in list order, which is what
    // BuildGroupMenu's picture numbers rely on.
    m_ilGroups = m_ilDefault;
    for (int i = 0; i < groups.Count(); ++i) {
        const TRecipeGroup &group = *groups.Items(i);
        m_ilGroups.append(maskedSymbol(group.Icon(), group.TransparentColor()));
    }
}

void TData::BuildOriginImages(const TOriginList &origins)
{
    m_ilOrigins.clear();
    for (int i = 0; i < origins.Count(); ++i) {
        const TOrigin &origin = *origins.Items(i);
        m_ilOrigins.append(maskedSymbol(origin.Flag(), origin.TransparentColor()));
    }
}

void TData::RebuildAttributeMenus()
{
    TMainWindowServices *main = WindowServices().MainWindow;
    if (!main)
        return;
    // Each menu is built once and given to both the recipe and the list menus, so both show the
    // same entries, including the none choice.
    const TMenuEntries groups = BuildGroupMenu(true);
    const TMenuEntries origins = BuildOriginMenu(true);
    main->SetAttributeMenu(TAttributeMenu::RecipeGroup, groups);
    main->SetAttributeMenu(TAttributeMenu::ListGroup, groups);
    main->SetAttributeMenu(TAttributeMenu::RecipeOrigin, origins);
    main->SetAttributeMenu(TAttributeMenu::ListOrigin, origins);
}
