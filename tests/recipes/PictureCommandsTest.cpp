/*
 * Exercises the recipe editor's picture commands through its named controls and TRecEditAction
 * actions: adding from a file, a drop or the clipboard, deleting with undo, linking steps,
 * reordering, choosing the main picture, export, memory refusals and the large view. Each test
 * first gives `recipe` its pictures and steps through the PictureCommands helpers, then calls
 * Open() and works on `editor` from then on. Answers to file dialogs and questions are queued in
 * `prompts` before the command that asks them. prompts.Asked() keeps every question in order, and
 * the tests count and compare them. Picture files live in the fixture's own temporary folder, and
 * SetUp empties the clipboard so paste states start the same in every test.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "PictureFixtures.h"
#include "RecipeListsFixture.h"

#include "controls/FileDrag.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "platform/MachineFaults.h"
#include "platform/PictureClipboard.h"
#include "recipes/RecImageDlg.h"
#include "controls/QZLabel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <functional>

namespace {

// Status tip of the step-link button while the selected step is not linked to the shown picture;
// once linked it changes to UnlinkHint, and back again when the link is removed.
const QString LinkHint = QStringLiteral("Den markierten Arbeitsschritt mit dem angezeigten Bild verknüpfen");
const QString UnlinkHint = QStringLiteral("Die Verknüpfung des Arbeitsschrittes mit dem angezeigten Bild aufheben");

// Single-colour test picture; tests tell pictures apart by the colour of one pixel, e.g.
// pixelColor(0, 0), so any pixel carries the colour.
QImage Solid(int width, int height, Qt::GlobalColor color)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

// Error text expected when a file's content cannot be read as a picture; `file` is the full path
// as chosen, inserted for %1.
QString UnreadableText(const QString &file)
{
    return QStringLiteral("Die Grafik aus der Datei \"%1\" konnte nicht geladen werden. Eventuell wird das "
                          "Dateiformat nicht unterstützt.")
        .arg(file);
}

// The recipe "Kuchen" with pictures and steps as a test adds them before it
// opens the editor; picture files in a folder of their own.
struct PictureCommands : RecipeListsFixture {
    // Holds every file a test writes; QTemporaryDir deletes it with its content when the fixture
    // is destroyed.
    QTemporaryDir folder;

    void SetUp() override
    {
        RecipeListsFixture::SetUp();
        // ASSERT_TRUE ends SetUp early, so no test body runs with an unusable folder.
        ASSERT_TRUE(folder.isValid());
        // Paste commands depend on clipboard content, so a picture left by an earlier test would
        // change the expected menu states.
        QGuiApplication::clipboard()->clear();
    }

    // Adds straight to the recipe, so it must run before Open() for the editor to have the
    // picture; the default 40 x 30 is enough for colour checks.
    TRecipeImage *AddPicture(Qt::GlobalColor color, int width = 40, int height = 30)
    {
        return recipe->AddPicture(Solid(width, height, color));
    }
    // Links the new step by picture ID only when a picture is given; without one the step stays
    // unlinked and StepLink reports NoID.
    TOperation *AddStep(const QString &text, const TRecipeImage *picture = nullptr)
    {
        TOperation *step = recipe->AddOperation();
        step->SetText(text);
        if (picture)
            step->SetImageID(picture->ID());
        return step;
    }
    // Builds a path in the temporary folder without creating the file, e.g. for a save target or a
    // dialog's remembered name.
    [[nodiscard]] QString File(const QString &name) const { return folder.filePath(name); }
    // QImage::save picks the format from the file suffix, so "a.png" gives a PNG; the path is
    // returned even if saving failed, with the failure recorded by EXPECT_TRUE.
    QString WritePicture(const QString &name, const QImage &picture) const
    {
        EXPECT_TRUE(picture.save(File(name)));
        return File(name);
    }
    // Writes 300 equal bytes under a picture suffix, so only the content, not the name, keeps the
    // file from loading as a picture.
    QString WriteGarbage(const QString &name) const
    {
        QFile file(File(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(300, '\x5a'));
        return File(name);
    }

    // The editor's picture list, the one its commands change and the tests inspect.
    [[nodiscard]] TRecipeImageList &Images() const { return editor->Images(); }
    // Reads the step row's linked picture ID from its node data; NoID means the step has no
    // picture, and SameID compares a set link with a picture's ID().
    [[nodiscard]] TItemID StepLink(int row) const { return NodeDataOf(Steps().index(row, 0))->Values[3]; }
    // ClearAndSelect with Rows makes the row both current and the only selected row, the step the
    // link and show-step commands act on.
    void SelectStep(int row) const
    {
        ControlNamed<TRecEditTreeView>(*editor, "vtOperations")
            .selectionModel()
            ->setCurrentIndex(Steps().index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The number label is hidden when no picture is shown, so "-" stands for that state and the
    // leftover caption of a hidden label cannot pass for a picture number.
    [[nodiscard]] QString Shown() const
    {
        return ControlNamed<QLabel>(*editor, "lblImgNumber").isHidden()
            ? QStringLiteral("-")
            : ControlNamed<QLabel>(*editor, "lblImgNumber").text();
    }
};

TEST_F(PictureCommands, AddedPicturesAreStoredFourHundredPixelsWideAndTheFirstIsMain)
{
    Open();
    // Setting the save dialog's last file makes its folder the starting folder of the open dialog,
    // which is checked after the loop.
    data.SavePicDlg().FileName = File(QStringLiteral("frueher.jpg"));
    // The stored width is 400 in both cases with the ratio kept: 1000 x 500 shrinks to 400 x 200,
    // and 200 x 100 grows to the same 400 x 200.
    const struct {
        QSize file;
        QString shown;
    } cases[] = {{{1000, 500}, QStringLiteral("Bild 1/1")}, {{200, 100}, QStringLiteral("Bild 2/2")}};
    int index = 0;
    for (const auto &c : cases) {
        // One file answer is queued per click, since each add opens the file dialog once.
        prompts.AnswerFile(WritePicture(QStringLiteral("bild%1.png").arg(index), Solid(c.file.width(),
                                                                                       c.file.height(), Qt::green)));
        ControlNamed<QToolButton>(*editor, "sbImageAdd").click();
        ASSERT_EQ(Images().Count(), index + 1);
        EXPECT_EQ(Images().Items(index)->Picture().size(), QSize(400, 200)) << c.file.width();
        // Only the first picture added to a recipe without pictures becomes the main picture.
        EXPECT_EQ(Images().Items(index)->IsMain(), index == 0);
        EXPECT_EQ(Shown(), c.shown);
        ++index;
    }
    // The open dialog starts where pictures were last saved.
    EXPECT_EQ(prompts.Asked().constFirst().File.InitialDir, folder.path());
    EXPECT_TRUE(editor->Modified());
}

TEST_F(PictureCommands, AFileThatIsNoPictureIsReportedAndAddsNothing)
{
    Open();
    const QString garbage = WriteGarbage(QStringLiteral("kaputt.png"));
    prompts.AnswerFile(garbage);
    editor->Action(TRecEditAction::MItemBildHinzufuegen)->trigger();
    EXPECT_EQ(Images().Count(), 0);
    // Two questions: the open-file dialog, then the error message about the unreadable file.
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
    EXPECT_EQ(prompts.Asked().last().Text, UnreadableText(garbage));
    // A cancelled dialog changes nothing either.
    prompts.Clear();
    // Nothing is queued now, so the file dialog gets no file and counts as cancelled.
    editor->Action(TRecEditAction::MItemBildHinzufuegen)->trigger();
    // Only the file dialog was asked; no error follows a cancel.
    EXPECT_EQ(prompts.Asked().size(), 1);
    // Neither the refused file nor the cancel marked the recipe as modified.
    EXPECT_FALSE(editor->Modified());
}

TEST_F(PictureCommands, DeletingUnlinksItsStepsAndUndoBringsBothBack)
{
    AddPicture(Qt::red);
    AddPicture(Qt::green);
    TRecipeImage *last = AddPicture(Qt::blue);
    // Only the first step is linked, to the last picture, so deleting that picture must clear
    // exactly that link.
    AddStep(QStringLiteral("Teig kneten"), last);
    AddStep(QStringLiteral("Backen"));
    Open();
    editor->ShowImage(2);
    // Delete acts on the shown picture, index 2 here.
    ControlNamed<QToolButton>(*editor, "sbImageDelete").click();
    EXPECT_EQ(Images().Count(), 2);
    // With the last picture gone, the new last one is shown as "Bild 2/2".
    EXPECT_EQ(Shown(), QStringLiteral("Bild 2/2"));
    EXPECT_EQ(StepLink(0), NoID);
    // The undo item names the command it would undo.
    EXPECT_EQ(editor->Action(TRecEditAction::MItemBeaRueckgaengig)->text(), QStringLiteral("Rückgängig: Bild löschen"));
    EXPECT_TRUE(editor->Modified());

    // Undo brings back picture and link together: the blue picture at its old place 2 and the
    // first step pointing at it again.
    editor->Action(TRecEditAction::MItemBeaRueckgaengig)->trigger();
    ASSERT_EQ(Images().Count(), 3);
    EXPECT_TRUE(SameID(StepLink(0), Images().Items(2)->ID()));
    EXPECT_EQ(Images().Items(2)->Picture().pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(PictureCommands, DeletingTheOnlyPictureShowsNone)
{
    AddPicture(Qt::red);
    Open();
    ASSERT_EQ(Shown(), QStringLiteral("Bild 1/1"));
    editor->Action(TRecEditAction::MItemBildLoeschen)->trigger();
    EXPECT_EQ(Images().Count(), 0);
    // With no pictures the index is -1, and the picture, its number label and the delete button
    // are hidden.
    EXPECT_EQ(editor->ImageIndex(), -1);
    EXPECT_EQ(Shown(), QStringLiteral("-"));
    EXPECT_TRUE(ControlNamed<QLabel>(*editor, "imgImage").isHidden());
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbImageDelete").isHidden());
}

TEST_F(PictureCommands, LinkingTheLinkedStepAgainRemovesTheLinkAndTheHintFollows)
{
    AddPicture(Qt::red);
    AddPicture(Qt::green);
    AddStep(QStringLiteral("Teig kneten"));
    Open();
    // A step must be selected and a picture shown before linking; here step 0 and the second
    // picture.
    SelectStep(0);
    editor->ShowImage(1);
    ASSERT_TRUE(ControlNamed<QToolButton>(*editor, "sbLinkOperation").isEnabled());
    EXPECT_EQ(ControlNamed<QToolButton>(*editor, "sbLinkOperation").statusTip(), LinkHint);

    // The first click links the step to the shown picture and turns both link buttons down.
    ControlNamed<QToolButton>(*editor, "sbLinkOperation").click();
    EXPECT_TRUE(SameID(StepLink(0), Images().Items(1)->ID()));
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbLinkOperation").isChecked());
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbImageLink").isChecked());
    EXPECT_EQ(ControlNamed<QToolButton>(*editor, "sbLinkOperation").statusTip(), UnlinkHint);
    // Another picture shown: the buttons are up; back on the linked one they are down.
    ControlNamed<QToolButton>(*editor, "sbImagePrev").click();
    // On the first picture, which the step is not linked to, both buttons are up.
    EXPECT_FALSE(ControlNamed<QToolButton>(*editor, "sbImageLink").isChecked());
    EXPECT_FALSE(ControlNamed<QToolButton>(*editor, "sbLinkOperation").isChecked());
    // Back on the linked picture the buttons are down again, and the show-step item is enabled,
    // since a step now points at this picture.
    ControlNamed<QToolButton>(*editor, "sbImageNext").click();
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbImageLink").isChecked());
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBildVerknuepfen)->isChecked());
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBildArbeitsschritt)->isEnabled());
    EXPECT_TRUE(editor->Modified());

    // Triggering the link item on an already linked step removes the link; the hint returns to
    // LinkHint and show-step is disabled, as no step points here any more.
    editor->Action(TRecEditAction::MItemBildVerknuepfen)->trigger();
    EXPECT_EQ(StepLink(0), NoID);
    EXPECT_FALSE(ControlNamed<QToolButton>(*editor, "sbLinkOperation").isChecked());
    EXPECT_EQ(ControlNamed<QToolButton>(*editor, "sbLinkOperation").statusTip(), LinkHint);
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemBildArbeitsschritt)->isEnabled());
}

TEST_F(PictureCommands, ShowStepSelectsTheFirstStepLinkedToThePicture)
{
    AddPicture(Qt::red);
    TRecipeImage *green = AddPicture(Qt::green);
    AddStep(QStringLiteral("Teig kneten"));
    // Steps 1 and 2 both point at the green picture; step 0 has none and starts selected.
    AddStep(QStringLiteral("Belegen"), green);
    AddStep(QStringLiteral("Backen"), green);
    Open();
    SelectStep(0);
    editor->ShowImage(1);
    // Show-step moves current row and selection to the first linked step, row 1, leaving exactly
    // one selected row.
    editor->Action(TRecEditAction::MItemBildArbeitsschritt)->trigger();
    const QModelIndexList selected
        = ControlNamed<TRecEditTreeView>(*editor, "vtOperations").selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().row(), 1);
    EXPECT_EQ(ControlNamed<TRecEditTreeView>(*editor, "vtOperations").currentIndex().row(), 1);
    // The now selected step is linked to the shown picture, so the link button is down.
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbImageLink").isChecked());
}

TEST_F(PictureCommands, MenuStatesFollowTheShownPicture)
{
    AddPicture(Qt::red);
    AddPicture(Qt::green);
    AddPicture(Qt::blue);
    Open();
    // One row per shown index: forward and previous are off on the first picture, backward and
    // next on the last; the main item is checked and disabled only on index 0, the main picture
    // since it was added first.
    const struct {
        int shown;
        bool forward, backward, previous, next, main;
    } cases[] = {
        {0, false, true, false, true, false},
        {1, true, true, true, true, true},
        {2, true, false, true, false, true},
    };
    for (const auto &c : cases) {
        editor->ShowImage(c.shown);
        EXPECT_EQ(editor->Action(TRecEditAction::MItemBildNachVorne)->isEnabled(), c.forward) << c.shown;
        EXPECT_EQ(editor->Action(TRecEditAction::MItemBildNachHinten)->isEnabled(), c.backward) << c.shown;
        EXPECT_EQ(editor->Action(TRecEditAction::MItemBildVorheriges)->isEnabled(), c.previous) << c.shown;
        EXPECT_EQ(editor->Action(TRecEditAction::MItemBildNaechstes)->isEnabled(), c.next) << c.shown;
        // The main picture's item is checked and cannot be chosen again.
        EXPECT_EQ(editor->Action(TRecEditAction::MItemBildHauptbild)->isEnabled(), c.main) << c.shown;
        EXPECT_EQ(editor->Action(TRecEditAction::MItemBildHauptbild)->isChecked(), !c.main) << c.shown;
        // Export, large view and copy need only a shown picture; paste stays off because SetUp
        // emptied the clipboard.
        EXPECT_TRUE(editor->Action(TRecEditAction::MItemBildExportieren)->isEnabled());
        EXPECT_TRUE(editor->Action(TRecEditAction::MItemBildGross)->isEnabled());
        EXPECT_TRUE(editor->Action(TRecEditAction::MItemImgKopieren)->isEnabled());
        EXPECT_FALSE(editor->Action(TRecEditAction::MItemImgEinfuegen)->isEnabled());
    }
    // The popup has no delete item; the panel's button deletes.
    EXPECT_FALSE(ControlNamed<QMenu>(*editor, "menuImages")
                     .actions()
                     .contains(editor->Action(TRecEditAction::MItemBildLoeschen)));
    // The delete item sits only in the main menu's picture submenu, not in the popup.
    EXPECT_TRUE(ControlNamed<QMenu>(*editor, "mItemBild")
                    .actions()
                    .contains(editor->Action(TRecEditAction::MItemBildLoeschen)));

    // No answer is queued and the pictures stay, so an unanswered question counts as Nein.
    ControlNamed<QToolButton>(*editor, "sbImageClear").click();
    EXPECT_EQ(Images().Count(), 3) << "Nein keeps the pictures";
    // Filling the clipboard first makes paste enabled once all pictures are gone.
    CopyPictureToClipboard(Solid(10, 10, Qt::red));
    // Yes confirms the delete-all question asked by the next command.
    prompts.Answer(TModalResult::mrYes);
    editor->Action(TRecEditAction::MItemBildAlleLoeschen)->trigger();
    EXPECT_EQ(Images().Count(), 0);
    // With no picture every command that needs one is disabled; only add and paste remain.
    for (QAction *item :
         {editor->Action(TRecEditAction::MItemBildLoeschen), editor->Action(TRecEditAction::MItemBildHauptbild),
          editor->Action(TRecEditAction::MItemBildExportieren), editor->Action(TRecEditAction::MItemBildVorheriges),
          editor->Action(TRecEditAction::MItemBildNaechstes), editor->Action(TRecEditAction::MItemBildGross),
          editor->Action(TRecEditAction::MItemBildAlleLoeschen), editor->Action(TRecEditAction::MItemImgKopieren)})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBildHinzufuegen)->isEnabled());
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemImgEinfuegen)->isEnabled());
}

TEST_F(PictureCommands, MainPictureAndMovesChangeTheOrderAndTheMark)
{
    AddPicture(Qt::red);
    AddPicture(Qt::green);
    AddPicture(Qt::blue);
    Open();
    // Encodes the list as one letter per picture colour, r, g or b, with "*" after the main
    // picture; "r*gb" is red as main, then green, then blue.
    const auto order = [this] {
        QString colours;
        for (int i = 0; i < Images().Count(); ++i) {
            const QColor colour = Images().Items(i)->Picture().pixelColor(0, 0);
            colours += colour == QColor(Qt::red) ? QLatin1Char('r') : colour == QColor(Qt::green) ? QLatin1Char('g')
                                                                                                  : QLatin1Char('b');
            if (Images().Items(i)->IsMain())
                colours += QLatin1Char('*');
        }
        return colours;
    };
    ASSERT_EQ(order(), QStringLiteral("r*gb"));
    editor->ShowImage(1);
    // Moving green to the top gives "gr*b": the mark stays on red, and the shown picture follows
    // to place 1.
    ControlNamed<QToolButton>(*editor, "sbImageMoveTop").click();
    EXPECT_EQ(order(), QStringLiteral("gr*b"));
    EXPECT_EQ(Shown(), QStringLiteral("Bild 1/3"));
    // Moving green to the bottom gives "r*bg"; the backward command on the picture at the last
    // place leaves that order, still shown as 3/3.
    ControlNamed<QToolButton>(*editor, "sbImageMoveBottom").click();
    editor->Action(TRecEditAction::MItemBildNachHinten)->trigger();
    EXPECT_EQ(order(), QStringLiteral("r*bg"));
    EXPECT_EQ(Shown(), QStringLiteral("Bild 3/3"));
    // Making the shown green picture main moves only the mark: "rbg*".
    ControlNamed<QToolButton>(*editor, "sbImageMain").click();
    EXPECT_EQ(order(), QStringLiteral("rbg*"));
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbImageMain").isChecked());
    // On blue, which is not main, the main button is up again.
    ControlNamed<QToolButton>(*editor, "sbImagePrev").click();
    EXPECT_EQ(Shown(), QStringLiteral("Bild 2/3"));
    EXPECT_FALSE(ControlNamed<QToolButton>(*editor, "sbImageMain").isChecked());
    editor->Action(TRecEditAction::MItemBildNaechstes)->trigger();
    EXPECT_EQ(Shown(), QStringLiteral("Bild 3/3"));
    EXPECT_TRUE(editor->Modified());
}

TEST_F(PictureCommands, DeleteAllUnlinksEveryStep)
{
    TRecipeImage *red = AddPicture(Qt::red);
    TRecipeImage *green = AddPicture(Qt::green);
    AddStep(QStringLiteral("Teig kneten"), red);
    AddStep(QStringLiteral("Backen"), green);
    Open();
    // Yes is queued for the confirmation the clear button asks.
    prompts.Answer(TModalResult::mrYes);
    ControlNamed<QToolButton>(*editor, "sbImageClear").click();
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Sollen wirklich alle Bilder aus dem Rezept gelöscht werden?"));
    EXPECT_EQ(Images().Count(), 0);
    // Both steps lose their links, each linked to a different picture.
    EXPECT_EQ(StepLink(0), NoID);
    EXPECT_EQ(StepLink(1), NoID);
    EXPECT_EQ(Shown(), QStringLiteral("-"));
    EXPECT_TRUE(editor->Modified());
}

TEST_F(PictureCommands, DropTakesTheFirstFileOnlyAndReportsAFileThatIsNoPicture)
{
    Open();
    const QList<QUrl> files = {QUrl::fromLocalFile(WritePicture(QStringLiteral("a.png"), Solid(80, 40, Qt::red))),
                               QUrl::fromLocalFile(WritePicture(QStringLiteral("b.png"), Solid(80, 40, Qt::green))),
                               QUrl::fromLocalFile(WritePicture(QStringLiteral("c.png"), Solid(80, 40, Qt::blue)))};
    QMimeData three;
    three.setUrls(files);
    // The drop is accepted with three files and FileCount reports all three, but only the first,
    // red, is added, scaled from 80 x 40 to 400 x 200.
    ASSERT_TRUE(ControlNamed<TFileDrag>(*editor, "fileDrag").ApplyDrop(&three, QPoint(5, 5)));
    EXPECT_EQ(ControlNamed<TFileDrag>(*editor, "fileDrag").FileCount(), 3);
    ASSERT_EQ(Images().Count(), 1);
    EXPECT_EQ(Images().Items(0)->Picture().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(Images().Items(0)->Picture().size(), QSize(400, 200));
    // A readable dropped file asks nothing.
    EXPECT_TRUE(prompts.Asked().isEmpty());

    const QString garbage = WriteGarbage(QStringLiteral("kaputt.jpg"));
    QMimeData broken;
    broken.setUrls({QUrl::fromLocalFile(garbage)});
    // A dropped file that is no picture is still accepted as a drop; the error is reported and the
    // list keeps its one picture.
    ASSERT_TRUE(ControlNamed<TFileDrag>(*editor, "fileDrag").ApplyDrop(&broken, QPoint(5, 5)));
    EXPECT_EQ(Images().Count(), 1);
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Kind, TMsgKind::Error);
    EXPECT_EQ(prompts.Asked().first().Text, UnreadableText(garbage));
}

TEST_F(PictureCommands, ExportProposesTheCleanedNameInThePictureFolder)
{
    AddPicture(Qt::red, 400, 200);
    Open();
    // The open dialog's last file decides the export folder, so the proposal lies in the folder
    // pictures were last loaded from.
    data.OpenPicDlg().FileName = File(QStringLiteral("geladen.png"));
    // The recipe name is cleaned into a file name: slashes and dots are dropped ("../Kuchen/Torte"
    // gives "KuchenTorte"), and so are colon, quotes and tab; a name left empty, from "" or "...",
    // becomes "Rezeptbild".
    const struct {
        const char *name;
        const char *proposed;
    } cases[] = {
        {"", "Rezeptbild.jpg"},
        {"../Kuchen/Torte", "KuchenTorte.jpg"},
        {"...", "Rezeptbild.jpg"},
        {"Apfel: \"süß\"\t", "Apfel süß.jpg"},
    };
    for (const auto &c : cases) {
        ControlNamed<QLineEdit>(*editor, "editName").setText(QString::fromUtf8(c.name));
        // Cleared per case so Asked() holds only this export's save dialog; with no file queued
        // the dialog is cancelled and nothing more is asked.
        prompts.Clear();
        editor->Action(TRecEditAction::MItemBildExportieren)->trigger();
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked().first().What, TPromptKind::SaveFile);
        EXPECT_EQ(prompts.Asked().first().File.FileName, File(QString::fromUtf8(c.proposed))) << c.name;
        EXPECT_EQ(prompts.Asked().first().File.InitialDir, folder.path());
    }
}

TEST_F(PictureCommands, ExportWritesAJpegAndOffersToOpenIt)
{
    AddPicture(Qt::red, 400, 200);
    Open();
    const QString target = File(QStringLiteral("Kuchen.jpg"));
    // The save target and Yes for the open question are queued before the single export command.
    prompts.AnswerFile(target);
    prompts.Answer(TModalResult::mrYes);
    editor->Action(TRecEditAction::MItemBildExportieren)->trigger();
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The first three bytes are those every JPEG file begins with, and the reader finds the stored
    // 400 x 200 size.
    EXPECT_EQ(written.read(3), QByteArray("\xFF\xD8\xFF"));
    QImageReader reader(target);
    EXPECT_EQ(reader.size(), QSize(400, 200));
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Soll die Datei \"%1\" jetzt geöffnet werden?").arg(target));
    // Yes makes the editor open the written file by its file URL.
    EXPECT_EQ(prompts.OpenedLinks(), QStringList{QUrl::fromLocalFile(target).toString()});

    // A file that cannot be written is reported, and nothing is offered to open.
    prompts.Clear();
    // The subfolder "fehlt" does not exist, so the file cannot be created.
    const QString unwritable = File(QStringLiteral("fehlt/Kuchen.jpg"));
    prompts.AnswerFile(unwritable);
    editor->Action(TRecEditAction::MItemBildExportieren)->trigger();
    // The save dialog and the error; no open question follows.
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.").arg(unwritable));
    EXPECT_TRUE(prompts.OpenedLinks().isEmpty());
}

// A picture the machine has not the memory to read or write is told so, not
// blamed on its format: taken from a file or the clipboard, or saved alone.
TEST_F(PictureCommands, APictureTheMachineHasNoMemoryForIsToldSo)
{
    AddPicture(Qt::red, 400, 200);
    Open();
    // Resets both fault injections when the scope ends, also when an ASSERT ends the test early,
    // so later tests read and write pictures normally.
    const auto machineWorksAgain = qScopeGuard([] {
        ImageReaderFaults::RefuseSize({});
        ImageWriterFaults::RefuseSize({});
    });
    const QString file = WritePicture(QStringLiteral("foto.png"), Solid(300, 100, Qt::green));
    // Reading a 300 x 100 picture is refused as if memory ran out; the file and the clipboard
    // picture both have that size.
    ImageReaderFaults::RefuseSize(QSize(300, 100));
    prompts.AnswerFile(file);
    editor->Action(TRecEditAction::MItemBildHinzufuegen)->trigger();
    CopyPictureToClipboard(Solid(300, 100, Qt::blue));
    editor->Action(TRecEditAction::MItemBeaEinBild)->trigger();
    // The stored picture is 400 x 200, so refusing that size makes the export fail.
    ImageWriterFaults::RefuseSize(QSize(400, 200));
    editor->Action(TRecEditAction::MItemBildExportieren)->trigger();
    // Neither refused picture was added.
    EXPECT_EQ(Images().Count(), 1);
    QStringList errors;
    // Only error messages are collected; file dialogs and other questions are left out.
    for (const auto &asked : prompts.Asked()) {
        if (asked.Kind == TMsgKind::Error)
            errors.append(asked.Text);
    }
    const QString why = QStringLiteral("weil der Arbeitsspeicher dafür nicht ausreicht.");
    // Three errors in command order, each naming its source and blaming memory rather than the
    // file format.
    EXPECT_EQ(errors, QStringList({QStringLiteral("Die Grafik aus der Datei \"%1\" konnte nicht geladen werden, ").arg(file) + why,
                                   QStringLiteral("Die Grafik aus der Zwischenablage konnte nicht geladen werden, ") + why,
                                   QStringLiteral("Das Bild des Rezepts \"Kuchen\" konnte nicht exportiert werden, ") + why}));
}

TEST_F(PictureCommands, CopyThenPasteAddsAnEqualPicture)
{
    AddPicture(Qt::red, 400, 200);
    Open();
    // Paste is off at first because SetUp emptied the clipboard; copy puts the shown picture there
    // and turns it on.
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemBeaEinBild)->isEnabled());
    ASSERT_TRUE(editor->Action(TRecEditAction::MItemBeaKopBild)->isEnabled());
    editor->Action(TRecEditAction::MItemBeaKopBild)->trigger();
    ASSERT_TRUE(editor->Action(TRecEditAction::MItemBeaEinBild)->isEnabled());
    // The popup's paste item is used here; the pasted picture is added last, keeps size and colour
    // and is not main.
    editor->Action(TRecEditAction::MItemImgEinfuegen)->trigger();
    ASSERT_EQ(Images().Count(), 2);
    EXPECT_EQ(Images().Items(1)->Picture().size(), QSize(400, 200));
    EXPECT_EQ(Images().Items(1)->Picture().pixelColor(10, 10), QColor(Qt::red));
    EXPECT_FALSE(Images().Items(1)->IsMain());
    EXPECT_EQ(Shown(), QStringLiteral("Bild 2/2"));

    // Text on the clipboard pastes nothing, silently.
    QGuiApplication::clipboard()->setText(QStringLiteral("kein Bild"));
    // Text is no picture, so nothing is added and no message is shown.
    editor->Action(TRecEditAction::MItemBeaEinBild)->trigger();
    EXPECT_EQ(Images().Count(), 2);
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

// A recipe reads back at most MaxPictures pictures, so the editor adds no more.
TEST_F(PictureCommands, NoPictureIsAddedBeyondWhatARecipeKeeps)
{
    // Tiny 4 x 4 pictures keep filling the list to its limit cheap.
    for (int i = 0; i < TRecipeImageList::MaxPictures; ++i)
        AddPicture(Qt::red, 4, 4);
    Open();
    CopyPictureToClipboard(Solid(10, 10, Qt::blue));
    // A full list refuses the paste with one message and keeps its count.
    editor->Action(TRecEditAction::MItemBeaEinBild)->trigger();
    EXPECT_EQ(Images().Count(), TRecipeImageList::MaxPictures);
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Ein Rezept kann höchstens 100 Bilder haben."));
}

// A pasted picture is taken only as the bytes of a kind the picture door
// reads, fitted into the recipe's box; the program's own copy comes back so.
TEST_F(PictureCommands, PastedPicturesComeThroughThePictureDoor)
{
    // An 800 x 600 picture, so the program's own copy comes back fitted as 400 x 300.
    AddPicture(Qt::red, 800, 600);
    Open();
    // Puts one format's bytes on the clipboard; QClipboard takes ownership of the QMimeData, so it
    // is not deleted here.
    const auto offer = [](const char *type, const QByteArray &bytes) {
        auto *data = new QMimeData;
        data->setData(QString::fromLatin1(type), bytes);
        QGuiApplication::clipboard()->setMimeData(data);
    };
    // PNG bytes declaring 100,000 x 100,000 are refused as too large, and their first 20 bytes
    // alone as unreadable.
    const QByteArray declaredHuge = PictureFixtures::pngDeclaring(100000, 100000);
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>";
    // `offered` is the paste item's state, `added` the size expected for the new last picture, and
    // `messages` every text asked, in order. For example, 1600 x 1200 fits to 400 x 300, and a 30
    // x 20 bitmap to 400 x 267, as 20 * 400 / 30 = 266.7 rounds up; SVG is not even offered.
    const struct {
        const char *what;
        std::function<void()> put;
        bool offered;
        QSize added;
        QStringList messages;
    } cases[] = {
        {"the program's own copy", [&] { editor->Action(TRecEditAction::MItemBeaKopBild)->trigger(); }, true,
         QSize(400, 300), {}},
        {"an SVG picture", [&] { offer("image/svg+xml", svg); }, false, {}, {}},
        {"a PNG declaring 100,000 x 100,000", [&] { offer("image/png", declaredHuge); }, true, {},
         {ClipboardPictureErrorText(TPictureRefusal::TooLarge)}},
        {"PNG bytes cut short", [&] { offer("image/png", declaredHuge.left(20)); }, true, {},
         {ClipboardPictureErrorText(TPictureRefusal::Unreadable)}},
        {"a large PNG", [&] { offer("image/png", PictureFixtures::encoded(Solid(1600, 1200, Qt::green), "PNG")); }, true,
         QSize(400, 300), {}},
        {"a bitmap", [&] { offer("image/bmp", PictureFixtures::encoded(Solid(30, 20, Qt::yellow), "BMP")); }, true,
         QSize(400, 267), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case so each case's messages stand alone.
        prompts.Clear();
        c.put();
        QAction *paste = editor->Action(TRecEditAction::MItemBeaEinBild);
        EXPECT_EQ(paste->isEnabled(), c.offered);
        const int before = Images().Count();
        paste->trigger();
        // An invalid `added`, the default QSize, means the count must not change.
        EXPECT_EQ(Images().Count(), before + (c.added.isValid() ? 1 : 0));
        if (c.added.isValid()) {
            EXPECT_EQ(Images().Items(Images().Count() - 1)->Picture().size(), c.added);
        }
        QStringList messages;
        for (const auto &asked : prompts.Asked())
            messages.append(asked.Text);
        EXPECT_EQ(messages, c.messages);
    }
}

TEST_F(PictureCommands, LargeViewShowsTheWorkingPicturesWithTheirSteps)
{
    AddPicture(Qt::red, 400, 200);
    AddPicture(Qt::green, 400, 200);
    AddStep(QStringLiteral("Teig kneten"));
    Open();
    // A link made in the editor shows before the recipe is saved.
    SelectStep(0);
    editor->ShowImage(1);
    // The link is made in the editor just before the large view opens, so the view must show it
    // without a save in between.
    ControlNamed<QToolButton>(*editor, "sbImageLink").click();
    ASSERT_TRUE(SameID(StepLink(0), Images().Items(1)->ID()));
    int index = -1;
    QString step;
    bool prevShown = false;
    // The handler runs once the modal dialog is shown, records what it shows and rejects it so the
    // click below returns.
    ModalTesting::whenShown<TRecImageDlg>([&](TRecImageDlg &dialog) {
        index = dialog.CurrentIndex();
        step = ControlNamed<TQZLabel>(dialog, "lblOperation").Caption();
        prevShown = !ControlNamed<QToolButton>(dialog, "sbPrev").isHidden()
            && ControlNamed<QToolButton>(dialog, "sbPrev").isEnabled();
        dialog.reject();
    });
    // Clicking the picture opens the large view on the shown picture.
    QTest::mouseClick(&ControlNamed<QLabel>(*editor, "imgImage"), Qt::LeftButton);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(step, QStringLiteral("Teig kneten"));
    // Index 1 has a picture before it, so the previous button is visible and enabled.
    EXPECT_TRUE(prevShown);
}

} // namespace
