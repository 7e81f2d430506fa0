#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/MachineFaults.h"
#include "recipes/RecEditDlg.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

namespace {

// Gives the recipe a picture through the editor and saves the database: the
// recipe holds it as its file's bytes once it is read again.
void givePictureAndSave(TSampleJourney &scope, TRecipe &recipe)
{
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString fileName = scope.folder + QStringLiteral("/suppe.png");
    ASSERT_TRUE(picture.save(fileName));
    ASSERT_EQ(scope.selectRecipe(recipe.Name()), &recipe);
    ModalTesting::whenShown<TRecEditDlg>([&scope, &fileName](TRecEditDlg &editor) {
        scope.prompts.AnswerFile(fileName);
        ControlNamed<QToolButton>(editor, "sbImageAdd").click();
        editor.Action(TRecEditAction::SBOk)->trigger();
    });
    scope.action("mItemRezBearbeiten")->trigger();
    ASSERT_EQ(recipe.ImageCount(), 1);
    scope.action("mItemDatSpeichern")->trigger();
    ASSERT_FALSE(scope.data().RecipeDBModified());
    recipe.SetPicturesLoaded(false);
}

} // namespace

// The recipe editor whose form fill runs out of memory (here as it decodes the
// recipe's picture) does not stay half filled: the user is told, the editor is
// gone, and the recipe and the database are as they were. The next opening
// shows the recipe whole.
TEST(UnfilledEditorJourney, AnEditorWhoseFillStoppedGoesAndTheRecipeStays)
{
    const auto faultsEnd = qScopeGuard([] { PictureDecodeFaults::NextRefused = false; });
    TSampleJourney scope;
    scope.startOn(QStringLiteral("unfilled-editor"));
    const QString name = QStringLiteral("Kartoffelsuppe");
    TRecipe *recipe = scope.selectRecipe(name);
    ASSERT_NE(recipe, nullptr);
    givePictureAndSave(scope, *recipe);
    if (::testing::Test::HasFatalFailure())
        return;
    const double stamp = recipe->Timestamp();
    const bool modifiedBefore = scope.data().Recipes().Modified();
    ASSERT_FALSE(scope.data().RecipeDBModified());

    // An editor left open is closed after a while, so that the test ends.
    bool stayedOpen = false;
    QTimer leftOpen;
    leftOpen.setSingleShot(true);
    QObject::connect(&leftOpen, &QTimer::timeout, [&stayedOpen] {
        if (auto *editor = qobject_cast<TRecEditDlg *>(QApplication::activeModalWidget())) {
            stayedOpen = true;
            editor->QDialog::done(QDialog::Rejected);
        }
    });
    leftOpen.start(3000);
    scope.prompts.Clear();
    PictureDecodeFaults::NextRefused = true;
    scope.action("mItemRezBearbeiten")->trigger();
    leftOpen.stop();
    ASSERT_FALSE(PictureDecodeFaults::NextRefused) << "the picture was decoded";
    EXPECT_FALSE(stayedOpen) << "the half-filled editor stayed open";
    EXPECT_EQ(scope.errorsAsked(), QStringList{OutOfMemory});
    EXPECT_EQ(scope.prompts.Asked().size(), 1) << "no question about changes";
    EXPECT_EQ(recipe->Name(), name);
    EXPECT_EQ(recipe->Timestamp(), stamp);
    EXPECT_GT(recipe->ImageCount(), 0);
    EXPECT_EQ(scope.data().Recipes().Modified(), modifiedBefore);
    EXPECT_FALSE(scope.data().RecipeDBModified());
    EXPECT_FALSE(scope.action("mItemDatSpeichern")->isEnabled());

    bool whole = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        whole = ControlNamed<QLineEdit>(editor, "editName").text() == name
                && !ControlNamed<QLabel>(editor, "imgImage").isHidden();
        editor.reject();
    });
    scope.action("mItemRezBearbeiten")->trigger();
    EXPECT_TRUE(whole) << "the second opening shows the recipe and its picture";
    EXPECT_EQ(scope.data().Recipes().FindByName(name), recipe);
}
