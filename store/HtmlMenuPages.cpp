/*
 * Writes the meal plan as HTML, once as a list and once as a week table. The list page walks the
 * plan window's tree model depth-first, writing a grey header row for each day node and a row
 * built by MenuRow for each entry node, so the page keeps the tree's order. The week page copies
 * the entries of seven days from WeekStart into a temporary plan and lays them out with meals as
 * rows and days as columns. Both pages link the symbols and pictures that WriteMenuImages puts
 * into Images: date.bmp, recipe.bmp, each group's <group>.bmp and each recipe's <recipe>.jpg.
 */
#include "store/Html.h"

#include "model/MenuList.h"
#include "model/PersonEnergy.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "platform/DateTimeValue.h"
#include "platform/GermanFormat.h"
#include "store/Data.h"
#include "store/HtmlParts.h"
#include "store/HtmlText.h"
#include "store/RecipeRoutines.h"
#include "util/DateText.h"
#include "util/FileRoutines.h"
#include "util/MealPlanRows.h"
#include "util/NodeData.h"
#include "util/Settings.h"

#include <QAbstractItemModel>

#include <cmath>

using namespace HtmlParts;

namespace {

// Collects the plan's recipe names, which become the page's keywords.
QStringList recipeNames(const TMenuList &plan)
{
    TNameList names;
    plan.GetRecipeNames(names);
    QStringList result;
    for (const TNameEntry &entry : names)
        result << entry.Name;
    return result;
}

// Calls visit for every row below parent, each before its children.
template<typename Visit>
void walkTree(const QAbstractItemModel &model, const QModelIndex &parent, Visit &&visit)
{
    // Visits in pre-order, so a day node's row is written before the rows of its entries.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        visit(index);
        walkTree(model, index, visit);
    }
}

QString listName(const TRecipe &recipe, const TExportSettings &settings)
{
    // Builds the recipe's list name for its main group and the settings, then escapes it.
    return HtmlText(RecipeListName(recipe, recipe.MainGroupName(), settings));
}

QString menuDetails(const TRecipe &recipe, int portions)
{
    // Reads its options from the global Settings, not from the export settings the page writers
    // receive. Each detail is added only when it is chosen and present. The price is the
    // per-portion cost times the portions, so 2.50 per portion for 4 portions shows 10,00 €.
    // Energy is held in kJ and shown as kCal when the caloric scale is calories.
    const TMenuShow show = Settings.MenuShow;
    QStringList details;
    if (show.testFlag(TMenuShowItem::Supplements) && !recipe.PartsText().isEmpty())
        details << HtmlText(recipe.PartsText());
    if (show.testFlag(TMenuShowItem::Cost) && recipe.CostPerPortion() > 0)
        details << QStringLiteral("Preis: ") + GermanFormat::numberGrouped(recipe.CostPerPortion() * portions, 2)
                       + QStringLiteral(" €");
    if (show.testFlag(TMenuShowItem::CaloricValue) && recipe.CaloricValue() > 0) {
        const bool calories = Settings.CaloricScale == std::uint8_t(TCaloricScale::csCalories);
        const double energy = calories ? KJToKCal(recipe.CaloricValue()) : recipe.CaloricValue();
        details << QStringLiteral("Brennwert: ") + GermanFormat::number(energy, 0)
                       + (calories ? QStringLiteral(" kCal / Portion") : QStringLiteral(" kJ / Portion"));
    }
    if (show.testFlag(TMenuShowItem::Comment) && !recipe.Comment().isEmpty())
        details << HtmlText(recipe.Comment());
    return details.join(QStringLiteral("\n\r"));
}

} // namespace

QString THTML::MenuRow(const TMenuList &MenuList, double EntryID, const TExportSettings &Settings, int Portions)
{
    // An ID that is no longer in the plan gives an empty row, which WriteMenuPage leaves out.
    const TMenuListItem *entry = MenuList.FindByID(EntryID);
    if (!entry)
        return {};
    const QString font = Font(Settings, 4);
    const TRecipe *recipe = entry->Recipe();
    // The full row, with symbol, meal and course, name, details and picture, needs a linked recipe
    // and at least one menu option set; otherwise the short row further down is used.
    if (recipe && ::Settings.MenuShow) {
        const TRecipeGroup *group = recipe->MainGroup();
        // Uses the group's symbol file, or the shared recipe.bmp for a recipe without a main
        // group.
        const QString symbol = group ? GroupFileName(*group) + QStringLiteral(".bmp") : QStringLiteral("recipe.bmp");
        // Only recipes with a picture get one written beside the page.
        const QString picture = recipe->ImageCount() > 0
                                    ? QStringLiteral("<IMG width=\"120\" height=\"90\" border=\"0\" src=\"")
                                          + ImageSource(RecipeFileName(*recipe) + QStringLiteral(".jpg"))
                                          + QStringLiteral("\">")
                                    : QString();
        return QStringLiteral("<TR><TD WIDTH=\"20\"><IMG width=\"16\" height=\"16\" border=\"0\" src=\"")
               + ImageSource(symbol) + QStringLiteral("\"></TD><TD>") + font + QStringLiteral("<b>")
               + MealName(int(entry->Meal())) + QStringLiteral(":</b><br>") + RecipeTypeName(entry->Course())
               + QStringLiteral("</FONT></TD><TD>") + font + QStringLiteral("<b>") + listName(*recipe, Settings)
               + QStringLiteral("</b><br>") + menuDetails(*recipe, Portions) + QStringLiteral("</FONT></TD><TD>")
               + picture + QStringLiteral("</TD></TR>");
    }
    // The short row shows the linked recipe's list name, or the name stored in the entry when it
    // has no recipe, always with the recipe symbol.
    const QString text = recipe ? listName(*recipe, Settings) : HtmlText(entry->RecipeName());
    return QStringLiteral("<TR><TD WIDTH=\"20\"><IMG width=\"16\" height=\"16\" border=\"0\" "
                          "src=\"./Images/recipe.bmp\"></TD><TD>")
           + font + QStringLiteral("<b>") + text + QStringLiteral("</b></FONT></TD><TD></TD></TR>");
}

void THTML::WriteMenuPage(const TMenuList &MenuList, const QAbstractItemModel &MenuTree,
                          const TExportSettings &Settings, QStringList &Lines, int Portions)
{
    Lines.clear();
    // The plan is named after its file title, which heads the page and leads its keywords.
    const QString plan = HtmlText(ExtractFileTitle(m_data.MenuListFileName()));
    BeginPage(Lines, QStringLiteral("Speiseplan ") + plan, plan + QLatin1Char(',') + Keywords(recipeNames(MenuList)),
              QStringLiteral("Speiseplan ") + plan);
    Lines << Font(Settings, 2) << QStringLiteral("<P><B>Speiseplan ") + plan + QStringLiteral("</B></P>")
          << QStringLiteral("</FONT>") << QString() << Font(Settings, 4) << QString() << QString()
          << QStringLiteral("<P><TABLE BORDER=\"0\">");
    walkTree(MenuTree, QModelIndex(), [&](const QModelIndex &index) {
        // Rows without node data, and nodes that are neither days nor entries, write nothing.
        const TNodeData *node = NodeDataOf(index);
        if (!node)
            return;
        if (MenuNodeKind(*node) == TMenuNodeKind::Day)
            Lines << QStringLiteral("<TR><TD BGCOLOR=\"#DDDDDD\"><IMG width=\"16\" height=\"16\" border=\"0\" "
                                    "src=\"./Images/date.bmp\"></TD><TD COLSPAN=\"3\" BGCOLOR=\"#DDDDDD\">")
                         + Font(Settings, 4) + HtmlText(node->Texts[0]) + QStringLiteral("</FONT></TD></TR>");
        else if (MenuNodeKind(*node) == TMenuNodeKind::Entry)
            if (const QString row = MenuRow(MenuList, node->ID, Settings, Portions); !row.isEmpty())
                Lines << row;
    });
    Lines << QStringLiteral("</TABLE></P>") << QString() << QStringLiteral("</FONT>") << QString();
    EndPage(Lines);
}

void THTML::WriteWeekPage(const TMenuList &MenuList, QStringList &Lines, const TExportSettings &Settings,
                          double WeekStart)
{
    Lines.clear();
    // Floors the day value to drop any time part, so entries dated firstDay to firstDay + 6 are
    // kept; for a WeekStart of 45000.75 that is 45000 to 45006.
    const auto firstDay = std::int32_t(std::floor(WeekStart));
    TMenuList week;
    week.SetRecipes(&m_data.Recipes());
    for (int i = 0; i < MenuList.Count(); ++i) {
        const TMenuListItem *entry = MenuList.Items(i);
        if (entry->Date() >= firstDay && entry->Date() <= firstDay + 6)
            week.AddCopy(*entry);
    }
    const QDate startDate = DateTimeValue::toDate(firstDay);
    int isoYear = 0;
    // Gives the ISO week number and its year, which can differ from the calendar year in the first
    // or last days of a year.
    const int weekNumber = startDate.weekNumber(&isoYear);
    const QString title = QStringLiteral("Speiseplan für die Woche %1/%2").arg(weekNumber).arg(isoYear);
    BeginPage(Lines, title, QStringLiteral("Speiseplan,") + Keywords(recipeNames(week)), title);
    Lines << Font(Settings, 2) << QStringLiteral("<P><B>") + title + QStringLiteral("</B></P>") << QStringLiteral("</FONT>")
          << QString() << Font(Settings, 4) << QString() << QString() << QStringLiteral("<P><TABLE BORDER=\"1\">");

    // Without weekends only five columns are written, though the keywords still name the weekend
    // recipes copied above.
    const int days = Settings.IncludeWeekends ? 7 : 5;
    QString header = QStringLiteral("<TR><TD></TD>");
    for (int day = 0; day < days; ++day) {
        const QDate date = startDate.addDays(day);
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, and % 7 turns Sunday into 0, so the
        // name table is indexed from Sunday.
        header += QStringLiteral("<TD ALIGN=\"Center\" BGCOLOR=\"#DDDDDD\"><B>") + Font(Settings, 2)
                  + GermanLongDayNames[std::size_t(date.dayOfWeek() % 7)].toUpper() + QStringLiteral("</FONT><BR>")
                  + Font(Settings, 4) + date.toString(QStringLiteral("dd.MM.")) + QStringLiteral("</FONT></B></TD>");
    }
    Lines << header + QStringLiteral("</TR>");

    // Starts at meal 1, and a meal with no entry in the copied week gets no row.
    for (int meal = 1; meal < MealCount; ++meal) {
        if (!week.HasMeal(TMeal(meal)))
            continue;
        QString row = QStringLiteral("<TR><TD ALIGN=\"Center\"><B>") + Font(Settings, 4) + MealName(meal)
                      + QStringLiteral("</B></TD>");
        for (int day = 0; day < days; ++day) {
            row += QStringLiteral("<TD ALIGN=\"Center\">") + Font(Settings, 4);
            // Within a cell, entries are grouped by course in CourseOrder's order. Each entry
            // shows its list name plus supplements when chosen, or the entry's stored name when it
            // has no recipe.
            for (const TRecipeType course : CourseOrder) {
                for (const TMenuListItem *entry : week.FindAll(TMeal(meal), course, firstDay + day)) {
                    if (const TRecipe *recipe = entry->Recipe()) {
                        row += listName(*recipe, Settings) + QStringLiteral("<BR>");
                        if (Settings.Data.testFlag(TRecipeViewElement::Supplements) && !recipe->PartsText().isEmpty())
                            row += HtmlText(recipe->PartsText()) + QStringLiteral("<BR>");
                    } else {
                        row += HtmlText(entry->RecipeName()) + QStringLiteral("<BR>");
                    }
                }
            }
            row += QStringLiteral("</FONT></TD>");
        }
        Lines << row + QStringLiteral("</TR>");
    }
    Lines << QStringLiteral("</TABLE></P>") << QString() << QStringLiteral("</FONT>") << QString();
    EndPage(Lines);
}
