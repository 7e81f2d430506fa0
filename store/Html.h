#pragma once

#include "store/ExportFileNames.h"
#include "store/PageList.h"
#include "store/RecipePictureExport.h"

#include <QImage>
#include <QString>
#include <QStringList>

class QAbstractItemModel;
class TData;
class TMenuList;
class TRecipe;
class TRecipeGroup;
class TOrigin;
struct TExportSettings;

// The HTML writer: turns recipes, recipe groups and meal plans into HTML 3.2
// pages (lines the caller saves with SaveHtmlLines) and writes the pictures
// they show into the sub-folder "Images" of the export folder. It keeps the
// page list of the current export, from which the contents page is built, and
// the names of the export's files. Texts from the data are escaped.
class THTML
{
public:
    // Recipes, groups and the meal plan's file name come from the data module.
    explicit THTML(const TData &data);

    [[nodiscard]] TPageList &Pages() { return m_pages; }
    // Begins a new export: no pages, no file names handed out yet.
    void StartExport();

    // File names without extension, the same for every page and picture of an
    // item during one export.
    [[nodiscard]] QString RecipeFileName(const TRecipe &recipe);
    // The group's name as its symbol takes it; its page and picture put "GRP_" in front.
    [[nodiscard]] QString GroupFileName(const TRecipeGroup &group);
    [[nodiscard]] QString OriginFileName(const TOrigin &origin);

    // Page writers; each clears Lines first.
    void WriteIndexPage(QStringList &Lines, const TExportSettings &Settings);
    void WriteRecipePage(const TRecipe &Recipe, QStringList &Lines, bool WithContentsLink, bool WithGroupLink,
                         const TExportSettings &Settings);
    void WriteGroupPage(const TRecipeGroup &Group, QStringList &Lines, bool WithContentsLink,
                        const TExportSettings &Settings);
    // The plan as a list in the order of the meal-plan window's tree; prices
    // are for the given number of portions.
    void WriteMenuPage(const TMenuList &MenuList, const QAbstractItemModel &MenuTree, const TExportSettings &Settings,
                       QStringList &Lines, int Portions);
    // The week from WeekStart as a table.
    void WriteWeekPage(const TMenuList &MenuList, QStringList &Lines, const TExportSettings &Settings,
                       double WeekStart);

    // Picture writers into Folder/Images, made when missing; false when it
    // cannot be made or a picture file cannot be written. A recipe's pictures
    // still in the database file are read first; a recipe's picture that
    // cannot be read or made is named in PicturesLeftOut().
    bool WriteRecipeImages(TRecipe &Recipe, const QString &Folder);
    // True at once for a group without a picture.
    bool WriteGroupImage(const TRecipeGroup &Group, const QString &Folder);
    // A null symbol is not written.
    bool WriteMenuImages(const TMenuList &MenuList, const QImage &DateSymbol, const QImage &RecipeSymbol,
                         const QString &Folder);
    // Also false when the picture cannot be read.
    bool WriteTitleImage(const QString &PictureFile, const QString &Folder);
    // The recipes whose picture the export since StartExport left out.
    [[nodiscard]] const TPicturesLeftOut &PicturesLeftOut() const { return m_picturesLeftOut; }

private:
    [[nodiscard]] QString PageRecipeFileName(const TPageInfo &page);
    [[nodiscard]] QString GroupNameFileName(const QString &groupName);
    void WriteRecipeData(const TRecipe &Recipe, QStringList &Lines, const TExportSettings &Settings);
    void WriteIngredientsAndSteps(const TRecipe &Recipe, QStringList &Lines, const TExportSettings &Settings);
    // The recipe's main picture as Images/<recipe>.jpg.
    bool WriteMainPicture(TRecipe &Recipe, const QString &Images);
    [[nodiscard]] QString MenuRow(const TMenuList &MenuList, double EntryID, const TExportSettings &Settings,
                                  int Portions);

    const TData &m_data;
    TPageList m_pages;
    // Recipes and origins share the pictures' names; groups name pages and symbols of their own.
    TExportFileNames m_fileNames;
    TExportFileNames m_groupFileNames;
    TPicturesLeftOut m_picturesLeftOut;
};
