#include "ProgramScope.h"

#include "app/BackupRestoreDlg.h"
#include "recipes/SavedRecipeViews.h"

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
    EXPECT_EQ(BackupSourceFile(TFileKind::SavedViews), SavedRecipeViews::FileName());
}
