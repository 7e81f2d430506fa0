#include "ControlLookup.h"
#include "ProgramScope.h"

#include "app/BackupRestoreDlg.h"
#include "plans/ExportDocDlg.h"
#include "plans/ExportListDlg.h"
#include "recipes/SavedRecipeViews.h"

#include <QMenu>

namespace {

// The views a print or export dialog offers under "Ansichten".
QStringList offeredViews(const QWidget &dialog)
{
    QStringList names;
    for (const QAction *view : ControlNamed<QMenu>(dialog, "menuFormats").actions())
        names << view->text();
    return names;
}

} // namespace

// Views saved before the database's first save are the ones the viewer's
// "Laden", the print and export dialogs and the backup find.
TEST(SavedViews, ADatabaseNeverSavedFindsItsViewsEverywhere)
{
    TProgramScope scope;
    scope.start();
    TProgramScope::waitForTheStartInfoToGo();
    ASSERT_TRUE(Settings.Current_FileName.isEmpty());

    ASSERT_TRUE(SavedRecipeViews::Save(QStringLiteral("Mein Standard"), Settings.RecipeView.Data));
    EXPECT_EQ(SavedRecipeViews::Names(), QStringList{QStringLiteral("Mein Standard")});
    const TMenuEntries views = scope.data().BuildViewMenu();
    ASSERT_EQ(views.Items.size(), 1);
    EXPECT_EQ(views.Items.front().Caption, QStringLiteral("Mein Standard"));
    const TExportDocDlg print(scope.data(), TDocKind::RecipePrint, &scope.main());
    EXPECT_EQ(offeredViews(print), QStringList{QStringLiteral("Mein Standard")});
    const TExportListDlg listExport(scope.data(), &scope.main());
    EXPECT_EQ(offeredViews(listExport), QStringList{QStringLiteral("Mein Standard")});
    EXPECT_EQ(BackupSourceFile(TFileKind::SavedViews), SavedRecipeViews::FileName());
}
