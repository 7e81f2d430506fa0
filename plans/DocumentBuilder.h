#pragma once

#include "plans/MenuPainter.h"
#include "store/PageList.h"
#include "store/RecipePictureExport.h"
#include "store/RecipeRendering.h"
#include "util/Settings.h"

#include <QDate>
#include <QImage>
#include <QStringList>
#include <QTextDocument>

#include <cstdint>
#include <vector>

class TData;
class TMenuList;
class TMenuTreeModel;
class TRecipe;
class TRecipeGroup;

// The documents the export dialog shows.
enum class TDocKind : std::uint8_t {
    Recipe = 0,
    RecipeHtml = 1,
    RecipePrint = 2,
    ShoppingList = 3,
    PlanListRtf = 4,
    PlanListHtml = 5,
    PlanListPicture = 6,
    WeekRtf = 7,
    WeekHtml = 8,
    WeekCsv = 9,
    UnitTable = 10,
    Tips = 11,
};

// Where the meal-plan documents take the plan's rows from: the meal-plan
// window's tree, its painter and view options, and the tree's width.
struct TPlanSource {
    const TMenuTreeModel *Tree = nullptr;
    TMenuPainter *Painter = nullptr;
    TMenuPaintStyle Style;
    int TreeWidth = 0;
};

// Builds the documents of the export dialog without showing anything: the
// dialog shows them, the recipe book and the database export use them unshown.
// Texts from the data are escaped in the RTF built here, which stays ASCII.
class TDocumentBuilder {
public:
    // The builders use the settings as they stand; the dialog keeps them up to date.
    TDocumentBuilder(TData &data, TExportSettings &settings);

    TDocKind DocKind = TDocKind::Recipe;
    TRecipe *Recipe = nullptr;
    const TRecipeGroup *RecipeGroup = nullptr;
    TPlanSource Plan;
    std::uint16_t NumPortions = 0;
    TRenderMode RenderMode = TRenderMode::Viewer;
    int ImageIndex = -1;
    // The first day of the week documents; taken back to the day without time.
    QDate WeekStart;

    // The text of the shopping list and the hand-built RTF of the plan documents.
    QStringList DocLines;
    // The picture of the plan as a list, every day block one below the other.
    QImage PlanBitmap;
    TPageList Pages;
    // The preview, the book's result and its contents page.
    QTextDocument Preview;
    QTextDocument Result;
    QTextDocument Content;
    // The recipes whose picture the last built document could not show.
    TPicturesLeftOut PicturesLeftOut;

    // Builds the document of DocKind into the preview, then renders Recipe when set.
    void Refresh();
    // Renders the recipe into target in RenderMode with its pictures read
    // first; one it cannot show is named in PicturesLeftOut.
    void RenderRecipe(TRecipe &recipe, QTextDocument &target, int &pageCounter, int imageIndex,
                      const TRecipeGroup *group);

    void BuildShoppingText();
    void BuildPlanListRTF();
    // The plan list as printed: its days and menus as text in the list's table,
    // recipe pictures as pictures.
    void BuildPlanListDocument();
    void BuildPlanImages();
    // The week as CSV lines: a header line and one line per meal of the week.
    void BuildWeekCSV(QStringList &lines) const;
    void BuildWeekRTF();
    void BuildWeekImage();
    // A counter of -1 adds no page number to the book.
    void BuildUnitTable(QTextDocument &target, int &pageCounter);
    void BuildContents(int pageNumber);
    // The open tips window's tips into the target; nothing happens while no
    // tips window is open.
    void BuildTipsDocument(QTextDocument &target);
    void AppendPageBreak();

    // The saved view of the menu item's caption from the database's view file
    // sets the recipe elements; false when the file does not exist.
    bool ApplySavedView(const QString &caption);

    // "Speiseplan für die Woche 1/2026": ISO week and its year.
    [[nodiscard]] static QString WeekTitle(const QDate &start);

private:
    [[nodiscard]] int weekDays() const;
    [[nodiscard]] QString listName(const TRecipe &recipe) const;
    // The plan entries of the week from WeekStart, linked to the recipes.
    void collectWeek(TMenuList &week) const;
    // The dishes of one meal and day in course order, each its recipe name
    // and, with "Beilagen", its side dishes; entries without a recipe, by their
    // stored name, only with withStoredNames.
    [[nodiscard]] std::vector<QStringList> dayDishes(const TMenuList &week, int meal, int dayOffset,
                                                     bool withStoredNames) const;
    // The same, one after the other.
    [[nodiscard]] QStringList dayCell(const TMenuList &week, int meal, int dayOffset, bool withStoredNames) const;
    void showPicture(const QImage &picture);

    TData &m_data;
    TExportSettings &m_settings;
};

// The RTF of a text from the data, as ASCII.
[[nodiscard]] QString RtfText(const QString &text);
