/*
 * Tests the food group list dialog and the single-group editor over the fixture's data set,
 * driving each control by its object name. The helpers add groups, read group names back in
 * storage order, make one-colour icons, save a second food table to take groups over from, and
 * queue answers for the import dialog. Every modal dialog, prompt or message answer is queued
 * before the click that shows it: ModalTesting::whenShown and the prompts answers act when the
 * dialog appears, not when they are called.
 */
#include "ControlLookup.h"
#include "RecipeGroupTesting.h"

#include "controls/CheckBoxes.h"
#include "controls/FileNameEdit.h"
#include "foods/FoodGroupDlg.h"
#include "foods/FoodGroupsDlg.h"
#include "foods/FoodWindows.h"
#include "foods/ImportDlg.h"
#include "model/DefaultPictures.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/PictureRoutines.h"
#include "util/WindowSlots.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

struct FoodGroupsDlgTest : RecipeGroupTest {
    // Appends to the data's own group list. The colour defaults to yellow so that tests not about
    // colour can leave it out.
    TFoodGroup *addGroup(const QString &name, const QColor &color = QColor(Qt::yellow))
    {
        TFoodGroup *group = data.FoodGroups().Add();
        group->SetName(name);
        group->SetColor(color);
        return group;
    }
    // Lists names in storage order, not in the dialog's sorted display order. Tests compare
    // against this to see which groups were removed or added.
    [[nodiscard]] QStringList names() const
    {
        QStringList list;
        for (int i = 0; i < data.FoodGroups().Count(); ++i)
            list << data.FoodGroups().Items(i)->Name();
        return list;
    }
    // A 16 by 16 picture in one colour, so icons can be compared pixel by pixel after they pass
    // through the editor.
    static QImage solid(Qt::GlobalColor color)
    {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }
    // Another food table holding groups of these names in green.
    [[nodiscard]] QString writeFoodTable(const QStringList &groupNames) const
    {
        // Builds the table in a separate TData with no foods, so only its groups matter. Green
        // differs from addGroup's yellow default, which lets the overwrite case show that the
        // colour came from the file.
        TData other;
        for (const QString &name : groupNames) {
            TFoodGroup *group = other.FoodGroups().Add();
            group->SetName(name);
            group->SetColor(Qt::green);
        }
        const QString path = folder + QStringLiteral("/Andere.lmt");
        // The save result is checked here, so a failed write shows up as such and not as a
        // puzzling take-over message later.
        EXPECT_EQ(other.SaveFoodTable(path, other.Foods(), false, false), TFileResult::Success);
        return path;
    }
    // Queues the answer for the next TImportDlg that appears, so call this before clicking
    // sbImport. It enters the file name, sets whether groups of the same name are overwritten, and
    // confirms.
    static void answerTakeOver(const QString &fileName, bool overwrite)
    {
        ModalTesting::whenShown<TImportDlg>([fileName, overwrite](TImportDlg &box) {
            ControlNamed<TFileNameEdit>(box, "feFileName").SetText(fileName);
            ControlNamed<TEnhancedCheckBox>(box, "cbGroupsOverwrite").SetChecked(overwrite);
            ControlNamed<QPushButton>(box, "btnOK").click();
        });
    }
};

// The list shows the groups sorted by name (Brot, Gemüse, Käse, Obst). Rows 0 and 2 are therefore
// Brot and Käse, although those were added third and fourth.
TEST_F(FoodGroupsDlgTest, DeletingTheFirstAndThirdSortedRowsRemovesThoseGroupsFromTheFoods)
{
    for (const char *name : {"Obst", "Gemüse", "Brot", "Käse"})
        addGroup(QString::fromUtf8(name));
    TFood *apple = data.Foods().Add();
    apple->SetGroup(data.FoodGroups().FindByName(QStringLiteral("Brot")));
    TFood *pear = data.Foods().Add();
    pear->SetGroup(data.FoodGroups().FindByName(QStringLiteral("Obst")));
    TFoodGroupsDlg dialog(data, &opener);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Lebensmittelgruppen bearbeiten"));
    ASSERT_EQ(ControlNamed<QListWidget>(dialog, "lbGroups").item(0)->text(), QStringLiteral("Brot"));
    ASSERT_EQ(ControlNamed<QListWidget>(dialog, "lbGroups").item(2)->text(), QStringLiteral("Käse"));
    // Clearing first leaves exactly the two chosen rows marked, whatever row the dialog selected
    // when it opened.
    ControlNamed<QListWidget>(dialog, "lbGroups").clearSelection();
    ControlNamed<QListWidget>(dialog, "lbGroups").item(0)->setSelected(true);
    ControlNamed<QListWidget>(dialog, "lbGroups").item(2)->setSelected(true);
    // The confirmation is answered Yes before the click, and its text is checked at the end.
    prompts.Answer(TModalResult::mrYes);
    ControlNamed<QToolButton>(dialog, "sbDelete").click();
    // The survivors keep their stored order. A food whose group was deleted loses it (apple),
    // while a food in a kept group still has it (pear).
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Obst"), QStringLiteral("Gemüse")}));
    EXPECT_EQ(apple->Group(), nullptr);
    EXPECT_EQ(pear->GroupName(), QStringLiteral("Obst"));
    EXPECT_EQ(prompts.Asked().constFirst().Text,
              QStringLiteral("Möchten Sie wirklich alle markierten Lebensmittelgruppen löschen?"));
}

TEST_F(FoodGroupsDlgTest, DuplicatingAddsACopyUnlessTheGroupsAreFull)
{
    TFoodGroup *bread = addGroup(QStringLiteral("Brot"), Qt::cyan);
    bread->SetIcon(solid(Qt::red));
    {
        TFoodGroupsDlg dialog(data, &opener);
        dialog.show();
        // The editor answer is queued before sbDuplicate is clicked. It renames the copy of row 0,
        // so the list then holds Brot and Brötchen.
        ControlNamed<QListWidget>(dialog, "lbGroups").setCurrentRow(0);
        ModalTesting::whenShown<TFoodGroupDlg>([](TFoodGroupDlg &editor) {
            ControlNamed<QLineEdit>(editor, "editName").setText(QStringLiteral("Brötchen"));
            ControlNamed<QPushButton>(editor, "btnOK").click();
        });
        ControlNamed<QToolButton>(dialog, "sbDuplicate").click();
        ASSERT_EQ(names(), (QStringList{QStringLiteral("Brot"), QStringLiteral("Brötchen")}));
        // The copy keeps the colour and icon but gets its own ID, and the dialog's current row
        // moves to it.
        const TFoodGroup *copy = data.FoodGroups().Items(1);
        EXPECT_EQ(copy->Color(), QColor(Qt::cyan));
        EXPECT_EQ(copy->Icon(), bread->Icon());
        EXPECT_NE(copy->ID(), bread->ID());
        EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbGroups").currentItem()->text(), QStringLiteral("Brötchen"));
    }
    // Counting from Count() includes the groups that already exist, so the loop fills the list
    // exactly up to TFoodGroupList::MaxCount.
    for (int i = data.FoodGroups().Count(); i < TFoodGroupList::MaxCount; ++i)
        addGroup(QStringLiteral("Gruppe %1").arg(i));
    TFoodGroupsDlg dialog(data, &opener);
    dialog.show();
    ControlNamed<QListWidget>(dialog, "lbGroups").setCurrentRow(0);
    // With the list full, duplicating adds nothing, and the count stays at MaxCount.
    ControlNamed<QToolButton>(dialog, "sbDuplicate").click();
    EXPECT_EQ(data.FoodGroups().Count(), TFoodGroupList::MaxCount);
}

TEST_F(FoodGroupsDlgTest, EditorChangesTheIconOnlyAfterALoadOrReset)
{
    const QImage red = solid(Qt::red);
    const QString redFile = folder + QStringLiteral("/rot.png");
    ASSERT_TRUE(red.save(redFile));
    TFoodGroup *group = addGroup(QStringLiteral("Obst"));
    // Each case starts from a green icon and runs one editor action before OK. Reset and load
    // change the icon, but picking a colour leaves it green.
    struct Case {
        const char *what;
        std::function<void(TFoodGroupDlg &)> step;
        QImage icon;
    };
    const Case cases[] = {
        {"colour only",
         [this](TFoodGroupDlg &editor) {
             // The colour answer is queued before sbColor. The blue it sets stays in the group for
             // the later cases, because each case fills the editor from that group and writes
             // back; this is why blue is checked after the loop.
             prompts.AnswerColor(Qt::blue);
             ControlNamed<QToolButton>(editor, "sbColor").click();
         },
         solid(Qt::green)},
        {"reset", [](TFoodGroupDlg &editor) { ControlNamed<QToolButton>(editor, "sbDelSymbol").click(); },
         DefaultGroupIcon()},
        {"load",
         [this, redFile](TFoodGroupDlg &editor) {
             prompts.AnswerFile(redFile);
             ControlNamed<QToolButton>(editor, "sbLoadSymbol").click();
         },
         red},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        group->SetIcon(solid(Qt::green));
        TFoodGroupDlg editor(data, &opener);
        // FillFrom loads the editor before it is shown. WriteTo copies its state back only after
        // OK has accepted.
        editor.FillFrom(*group);
        editor.show();
        c.step(editor);
        ControlNamed<QPushButton>(editor, "btnOK").click();
        ASSERT_EQ(editor.result(), QDialog::Accepted);
        editor.WriteTo(*group);
        // Both sides are converted to RGB32, because a picture loaded from PNG, or the default
        // icon, can hold the same pixels in another format.
        EXPECT_EQ(group->Icon().convertToFormat(QImage::Format_RGB32), c.icon.convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_EQ(group->Color(), QColor(Qt::blue));
}

TEST_F(FoodGroupsDlgTest, EditorUsesItsOwnPictureDialogsAndChecksTheName)
{
    addGroup(QStringLiteral("Obst"));
    const TFoodGroup *group = addGroup(QStringLiteral("gemüse"));
    TFoodGroupDlg editor(data, &opener);
    // The editor carries its own open and save requests: this title and filter for loading, and
    // bmp as the default extension for saving.
    EXPECT_EQ(editor.OpenRequest().Title, QStringLiteral("Symbol laden"));
    EXPECT_EQ(editor.OpenRequest().Filter,
              QStringLiteral("Bitmap-Dateien (*.bmp)|*.bmp|JPEG-Dateien (*.jpg;*.jpeg)|*.jpg;*.jpeg|GIF-Dateien "
                             "(*.gif)|*.gif|Alle Dateien (*.*)|*.*"));
    EXPECT_EQ(editor.SaveRequest().DefaultExt, QStringLiteral("bmp"));
    editor.FillFrom(*group);
    editor.show();
    const QString saved = folder + QStringLiteral("/symbol.bmp");
    prompts.AnswerFile(saved);
    ControlNamed<QToolButton>(editor, "sbSaveSymbol").click();
    EXPECT_FALSE(ReadPictureFile(saved).Picture.isNull());
    // Saving the symbol writes a picture that reads back, and leaves the data's shared
    // save-picture request with no file name.
    EXPECT_TRUE(data.SavePicDlg().FileName.isEmpty());
    prompts.Clear();
    // Names are compared regardless of letter case, so OBST clashes with the existing Obst. OK
    // then shows the message and the editor stays open.
    ControlNamed<QLineEdit>(editor, "editName").setText(QStringLiteral("OBST"));
    ControlNamed<QPushButton>(editor, "btnOK").click();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Eine Lebensmittelgruppe mit dem Namen \"OBST\" gibt es bereits. "
                                                     "Bitte wählen Sie einen anderen Namen.")});
    // Its own name in other letters is refused as well.
    prompts.Clear();
    ControlNamed<QLineEdit>(editor, "editName").setText(QStringLiteral("Gemüse"));
    ControlNamed<QPushButton>(editor, "btnOK").click();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(messages(), QStringList{DuplicateFoodGroupText(QStringLiteral("Gemüse"))});
    // A name that differs by more than letter case passes, and OK accepts.
    ControlNamed<QLineEdit>(editor, "editName").setText(QStringLiteral("Gemüse, frisch"));
    ControlNamed<QPushButton>(editor, "btnOK").click();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
}

TEST_F(FoodGroupsDlgTest, TakeOverMergesByNameAndReportsTheCount)
{
    addGroup(QStringLiteral("Obst"));
    const QString other = writeFoodTable({QStringLiteral("obst"), QStringLiteral("Brot")});
    struct Case {
        bool overwrite;
        QString message;
        QStringList names;
    };
    // The cases run in order on the same data. The first adds Brot and skips obst as a match for
    // Obst. The second finds nothing new. The third overwrites both, so Obst takes the file's
    // spelling obst and its green colour, checked after the loop.
    for (const Case &c : {Case{false, QStringLiteral("1 Lebensmittelgruppen wurden hinzugefügt."),
                                {QStringLiteral("Obst"), QStringLiteral("Brot")}},
                           Case{false, QStringLiteral("Es wurden keine Lebensmittelgruppen übernommen."),
                                {QStringLiteral("Obst"), QStringLiteral("Brot")}},
                           Case{true, QStringLiteral("2 Lebensmittelgruppen wurden hinzugefügt oder überschrieben."),
                                {QStringLiteral("obst"), QStringLiteral("Brot")}}}) {
        // Clearing the prompts makes messages() hold only this case's report.
        prompts.Clear();
        TFoodGroupsDlg dialog(data, &opener);
        dialog.show();
        answerTakeOver(other, c.overwrite);
        ControlNamed<QToolButton>(dialog, "sbImport").click();
        EXPECT_EQ(messages(), QStringList{c.message});
        EXPECT_EQ(names(), c.names);
    }
    EXPECT_EQ(data.FoodGroups().Items(0)->Color(), QColor(Qt::green));
}

TEST_F(FoodGroupsDlgTest, UnreadableTakeOverLeavesTheGroups)
{
    addGroup(QStringLiteral("Obst"));
    const QString foreign = folder + QStringLiteral("/kaputt.lmt");
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file holds plain text rather than a food table. Reading it fails with a message
        // naming the file, and no group changes, even with overwrite on.
        file.write("keine Lebensmitteltabelle");
    }
    TFoodGroupsDlg dialog(data, &opener);
    dialog.show();
    answerTakeOver(foreign, true);
    ControlNamed<QToolButton>(dialog, "sbImport").click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(foreign)});
    EXPECT_EQ(names(), QStringList{QStringLiteral("Obst")});
}

TEST_F(FoodGroupsDlgTest, SlotsOpenTheListAndTheEditor)
{
    // The fixture's data is made the data set the food slots work with. The scope object keeps the
    // food window slots registered until the test ends.
    SetData(&data);
    const TWindowSlotScope registered = RegisterFoodWindows(WindowSlots());
    ModalTesting::whenShown<TFoodGroupDlg>([](TFoodGroupDlg &editor) {
        ControlNamed<QLineEdit>(editor, "editName").setText(QStringLiteral("Fisch"));
        ControlNamed<QPushButton>(editor, "btnOK").click();
    });
    // AddFoodGroup opens the editor, and after OK it returns the new group with the name typed in.
    const TFoodGroup *added = FoodSlots().AddFoodGroup(&opener);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Name(), QStringLiteral("Fisch"));
    ModalTesting::whenShown<TFoodGroupsDlg>(
        [](TFoodGroupsDlg &dialog) { ControlNamed<QPushButton>(dialog, "btnClose").click(); });
    // Closing the group list with btnClose makes EditFoodGroups return false.
    EXPECT_FALSE(FoodSlots().EditFoodGroups(&opener));
}

} // namespace
