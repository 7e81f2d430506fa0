/*
 * Exercises the recipe-picture dialog through its named child controls: the layout arithmetic
 * around the image frame, stepping through a recipe's pictures with buttons and menu actions, the
 * state when only a loose picture is given, and copying or exporting the shown picture. The
 * fixture builds one recipe with three solid pictures of different sizes and three steps, two of
 * which point at the second picture. It creates a fresh dialog per test and destroys it before the
 * base fixture's teardown. Show sets the recipe before the index and only then shows the window.
 * File answers and messages go through the base fixture's scripted prompts, which record every
 * question asked.
 */
#include "ControlLookup.h"
#include "RecipeEditorFixture.h"

#include "controls/QZLabel.h"
#include "model/OperationList.h"
#include "model/RecipeImage.h"
#include "recipes/RecImageDlg.h"

#include <QAction>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Every pixel gets the one colour, so the tests tell pictures apart by size alone, e.g. 400 x 200
// marks the third picture.
QImage SolidImage(int width, int height, Qt::GlobalColor color)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

// A recipe with three pictures; the second is shown by two steps, the first by none.
struct RecImageDlgTest : RecipeEditorFixture {
    // Set in SetUp from the fixture's data; index 0 is 400 x 300, index 1 the upright 300 x 400,
    // index 2 is 400 x 200.
    TRecipe *cake = nullptr;
    // Held by pointer so TearDown can destroy the dialog before the base fixture tears down the
    // data it was built on.
    std::unique_ptr<TRecImageDlg> dialog;

    void SetUp() override
    {
        RecipeEditorFixture::SetUp();
        cake = data.Recipes().Add();
        cake->SetName(QStringLiteral("Kirschkuchen"));
        cake->AddPicture(SolidImage(400, 300, Qt::red));
        const TRecipeImage *dough = cake->AddPicture(SolidImage(300, 400, Qt::green));
        cake->AddPicture(SolidImage(400, 200, Qt::blue));
        // The first step links to no picture, so it never becomes a caption.
        cake->AddOperation()->SetText(QStringLiteral("Ofen vorheizen."));
        for (const QString &text : {QStringLiteral("Teig kneten und eine Stunde ruhen lassen."),
                                    QStringLiteral("Teig ausrollen.")}) {
            TOperation *step = cake->AddOperation();
            step->SetText(text);
            // Both later steps link to the second picture; the navigation test expects only the
            // first of them as its caption.
            step->SetImageID(dough->ID());
        }
        dialog = std::make_unique<TRecImageDlg>(data, nullptr);
    }
    void TearDown() override
    {
        // Order matters: the dialog goes first, while the data it was given still exists.
        dialog.reset();
        RecipeEditorFixture::TearDown();
    }

    void Show(TRecipe *recipe, int index)
    {
        dialog->SetRecipe(recipe);
        dialog->SetCurrentIndex(index);
        dialog->show();
    }
    // Most layout checks are measured from this frame's geometry.
    [[nodiscard]] QRect Frame() const { return ControlNamed<QFrame>(*dialog, "bvImage").geometry(); }
    // Whether the button is there to be clicked.
    static bool Offered(const QToolButton *button) { return !button->isHidden() && button->isEnabled(); }
};

// The frame is the 400 x 300 picture area plus a one-pixel border on each side, hence 402 x 302
// with the image label at (1, 1); the width is 56 + 402 + 8 = 466. QRect::right() and bottom() are
// one less than the outer edge, so each edge comparison adds 1.
TEST_F(RecImageDlgTest, GeometryFollowsTheFrame)
{
    Show(cake, 1);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Rezeptbild"));
    EXPECT_EQ(Frame().left(), 56);
    EXPECT_EQ(Frame().size(), QSize(402, 302));
    EXPECT_EQ(dialog->width(), 56 + 402 + 8);
    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "imgImage").geometry(), QRect(1, 1, 400, 300));
    EXPECT_EQ(ControlNamed<TQZLabel>(*dialog, "lblRecipeName").width(), 402);
    // The arrows lie inside the frame's lower corners.
    EXPECT_EQ(ControlNamed<QToolButton>(*dialog, "sbPrev").x(), Frame().left() + 3);
    EXPECT_EQ(ControlNamed<QToolButton>(*dialog, "sbNext").geometry().right() + 1, Frame().right() + 1 - 2);
    for (const QToolButton *button :
         {&ControlNamed<QToolButton>(*dialog, "sbPrev"), &ControlNamed<QToolButton>(*dialog, "sbNext")})
        EXPECT_EQ(button->geometry().bottom() + 1, Frame().bottom() + 1 - 2);
    // The step label sits 4 pixels below the frame, the close button 12 below that label, and the
    // dialog ends 8 below the button.
    EXPECT_EQ(ControlNamed<TQZLabel>(*dialog, "lblOperation").y(), Frame().bottom() + 1 + 4);
    EXPECT_EQ(ControlNamed<TQZLabel>(*dialog, "lblOperation").width(), 402);
    EXPECT_EQ(ControlNamed<QPushButton>(*dialog, "btnClose").y(),
              ControlNamed<TQZLabel>(*dialog, "lblOperation").geometry().bottom() + 1 + 12);
    EXPECT_EQ(dialog->height(), ControlNamed<QPushButton>(*dialog, "btnClose").geometry().bottom() + 1 + 8);
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnClose").isDefault());
}

// Index 0 has no linked step, so its caption is empty and there is no previous picture; index 1
// shows the first of its two linked steps; index 2 is the last, so there is no next. The cacheKey
// comparison checks that the recipe's own image is shown, not just one of the same size.
TEST_F(RecImageDlgTest, NavigationShowsEachPictureWithItsFirstStep)
{
    Show(cake, 0);
    EXPECT_EQ(ControlNamed<TQZLabel>(*dialog, "lblRecipeName").Caption(), QStringLiteral("Kirschkuchen"));
    const struct {
        int index;
        QString step;
        bool previous, next;
    } cases[] = {
        {0, QString(), false, true},
        {1, QStringLiteral("Teig kneten und eine Stunde ruhen lassen."), true, true},
        {2, QString(), true, false},
    };
    for (const auto &c : cases) {
        dialog->ShowImageAt(c.index);
        EXPECT_EQ(dialog->CurrentIndex(), c.index);
        EXPECT_EQ(dialog->Picture().cacheKey(), cake->GetImage(c.index)->Picture().cacheKey());
        EXPECT_EQ(ControlNamed<TQZLabel>(*dialog, "lblOperation").Caption(), c.step) << c.index;
        EXPECT_EQ(Offered(&ControlNamed<QToolButton>(*dialog, "sbPrev")), c.previous) << c.index;
        EXPECT_EQ(Offered(&ControlNamed<QToolButton>(*dialog, "sbNext")), c.next) << c.index;
        EXPECT_EQ(ControlNamed<QAction>(*dialog, "mItemPrev").isEnabled(), c.previous) << c.index;
        EXPECT_EQ(ControlNamed<QAction>(*dialog, "mItemNext").isEnabled(), c.next) << c.index;
        EXPECT_TRUE(ControlNamed<QAction>(*dialog, "mItemExportieren").isEnabled());
    }
    // The upright picture keeps its proportions within the 400 x 300 area.
    ControlNamed<QToolButton>(*dialog, "sbPrev").click();
    EXPECT_EQ(dialog->CurrentIndex(), 1);
    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "imgImage").pixmap().size(), QSize(225, 300));
    ControlNamed<QAction>(*dialog, "mItemPrev").trigger();
    EXPECT_EQ(dialog->CurrentIndex(), 0);
    // Indexes past either end are ignored and leave index 0 shown.
    dialog->ShowImageAt(3);
    dialog->ShowImageAt(-1);
    EXPECT_EQ(dialog->CurrentIndex(), 0);
}

TEST_F(RecImageDlgTest, ARecipeWithoutLinkedStepsShowsNoStepLabel)
{
    // With every step unlinked, no picture has a step caption.
    for (int i = 0; i < cake->Operations().Count(); ++i)
        cake->Operations().Items(i)->SetImageID(NoID);
    Show(cake, 2);
    EXPECT_TRUE(ControlNamed<TQZLabel>(*dialog, "lblOperation").isHidden());
    EXPECT_FALSE(ControlNamed<QToolButton>(*dialog, "sbPrev").isHidden());
    // With the step label hidden, the close button sits 12 pixels below the frame itself.
    EXPECT_EQ(ControlNamed<QPushButton>(*dialog, "btnClose").y(), Frame().bottom() + 1 + 12);
}

// No recipe is set; the caption is written straight into the label before the picture is given.
TEST_F(RecImageDlgTest, WithoutRecipeTheGivenPictureStaysAndNothingNavigates)
{
    ControlNamed<TQZLabel>(*dialog, "lblRecipeName").SetCaption(QStringLiteral("Apfelkuchen"));
    dialog->SetPicture(SolidImage(400, 250, Qt::yellow));
    dialog->show();
    EXPECT_TRUE(ControlNamed<QToolButton>(*dialog, "sbPrev").isHidden());
    EXPECT_TRUE(ControlNamed<QToolButton>(*dialog, "sbNext").isHidden());
    EXPECT_TRUE(ControlNamed<TQZLabel>(*dialog, "lblOperation").isHidden());
    EXPECT_FALSE(ControlNamed<QLabel>(*dialog, "imgImage").isHidden());
    // 400 x 250 already fits the 400 x 300 area, so it is shown unscaled.
    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "imgImage").pixmap().size(), QSize(400, 250));
    EXPECT_EQ(ControlNamed<TQZLabel>(*dialog, "lblRecipeName").Caption(), QStringLiteral("Apfelkuchen"));
    EXPECT_EQ(ControlNamed<QPushButton>(*dialog, "btnClose").y(), Frame().bottom() + 1 + 12);
    // The same 466 as with a recipe: 56 + 402 + 8.
    EXPECT_EQ(dialog->width(), 466);
    EXPECT_FALSE(ControlNamed<QAction>(*dialog, "mItemPrev").isEnabled());
    EXPECT_FALSE(ControlNamed<QAction>(*dialog, "mItemNext").isEnabled());
    EXPECT_TRUE(ControlNamed<QAction>(*dialog, "mItemKopieren").isEnabled());
}

TEST_F(RecImageDlgTest, CopyAndExportTakeTheShownPicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Show(cake, 2);
    // Cleared first, so the size check can only pass through the copy.
    QGuiApplication::clipboard()->clear();
    ControlNamed<QAction>(*dialog, "mItemKopieren").trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(400, 200));

    // The proposed file is the recipe name plus .jpg in the initial folder; the scripted answer
    // names another file, so the check proves the picture is written where the user chose.
    data.OpenPicDlg().InitialDir = folder.path();
    const QString target = folder.filePath(QStringLiteral("Blech.jpg"));
    prompts.AnswerFile(target);
    ControlNamed<QAction>(*dialog, "mItemExportieren").trigger();
    // Only the file question is recorded, so a successful save shows no message.
    ASSERT_EQ(prompts.Asked().size(), 1) << "nothing is asked after saving";
    EXPECT_EQ(prompts.Asked().first().File.FileName, folder.filePath(QStringLiteral("Kirschkuchen.jpg")));
    EXPECT_EQ(QImage(target).size(), QSize(400, 200));

    prompts.Clear();
    // The subfolder does not exist, so saving fails and an error message follows the file
    // question.
    const QString unwritable = folder.filePath(QStringLiteral("fehlt/Blech.jpg"));
    prompts.AnswerFile(unwritable);
    ControlNamed<QAction>(*dialog, "mItemExportieren").trigger();
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.").arg(unwritable));
}

// Without a recipe the proposed name comes from the label's caption: an empty caption falls back
// to Rezeptbild.jpg, and the slash in "Zwiebel/Kuchen" is dropped.
TEST_F(RecImageDlgTest, ExportWithoutRecipeNamesTheFileAfterTheLabel)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    data.OpenPicDlg().InitialDir = folder.path();
    dialog->SetPicture(SolidImage(400, 300, Qt::cyan));
    dialog->show();
    const std::pair<QString, QString> cases[] = {
        {QString(), QStringLiteral("Rezeptbild.jpg")},
        {QStringLiteral("Zwiebel/Kuchen"), QStringLiteral("ZwiebelKuchen.jpg")},
    };
    for (const auto &[caption, proposed] : cases) {
        ControlNamed<TQZLabel>(*dialog, "lblRecipeName").SetCaption(caption);
        // Cleared each round, so first() is this round's file question.
        prompts.Clear();
        ControlNamed<QAction>(*dialog, "mItemExportieren").trigger();
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked().first().File.FileName, folder.filePath(proposed));
    }
}

} // namespace
